// A BMP file, checked and loaded at both depths the program uses.
#include "images/DIBitmap.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("picture.bmp", data, size);
    Heap heap;
    int status = 0;
    RDIBitmap check;
    check.CheckBmp(&heap, NativePath(path), status);
    for (int bits : { 8, 24 }) {
        RDIBitmap bitmap;
        bitmap.LoadBmp(&heap, NativePath(path), bits, 96, status);
    }
    return 0;
}
