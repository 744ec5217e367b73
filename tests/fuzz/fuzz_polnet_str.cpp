// The STR attribute reader on any bytes: a plan or a message, never a
// crash; a plan applies to the document it was made for.
#include "files/FileHandle.h"
#include "files/Vnexport.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int fd = ::memfd_create("polnet_str", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    FileHandle file = FileHandle::Adopt(fd);
    if (size > 0 && !file.Write(data, size))
        return 0;
    file.Seek(0, FileHandle::Origin::Begin);

    TLumTemplate layout;
    tagItemChoiceList sort {};
    sort.Count = 3;
    tagItemChoiceList fill {};
    fill.Count = 2;
    layout.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    layout.AddItem(REC_DIR_DIP, "Dip dir", ITEM_DIPDIR_DIP, nullptr);
    layout.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sort);
    layout.AddItem("ATR_LEN", "Length", ITEM_LENGTH, nullptr);
    layout.AddItem("ATR_FILL", "Filling", ITEM_ATTR, &fill);
    TDiscontinuityManager store(nullptr);
    store.SetTemplate(layout);
    TImportTarget target;
    target.layout = &layout;
    const int attitudes[][2] = { { 45, 90 }, { 200, 30 }, { 0, 0 } };
    for (const auto& a : attitudes) {
        tagDiscontinuityRecord record {};
        record.recordedDepth = 10 + a[1];
        record.dipDirection = a[0];
        record.dip = a[1];
        store.AddRecord(record);
    }
    tagDiscontinuityFixed fixed {};
    for (int n = 1; n <= store.GetCount(); ++n) {
        store.GetFixed(n, fixed);
        target.attitudes.push_back({ fixed.dipDirection, fixed.dip });
    }

    TPolnetImport plan;
    std::string message;
    if (ReadStrFile(file, target, 9, plan, message) == 1)
        ApplyImportPlan(store, plan);
    return 0;
}
