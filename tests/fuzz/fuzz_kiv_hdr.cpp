// A KIV header file as the KIV window takes it: the header block through
// the header library, the picture it names, its colour correction and the
// frame it puts on the window.
#include "images/KivWindowLayout.h"
#include "model/LumImageHeader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("frame.HDR", data, size);
    tagLumImageHeader header {};
    if (ReadLumImageHeader(NativePath(path), &header) != 8)
        return 0;
    ChooseKivPicture(NativePath(path));
    KivColorOffsets(header);
    NormalizeKivFrame({ header.topDepth, header.bottomDepth, static_cast<double>(header.azimuth),
        static_cast<double>(header.kivAzimuthOffset) });
    return 0;
}
