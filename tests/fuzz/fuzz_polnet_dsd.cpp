// The DSD attribute reader on any bytes: a plan with its template or a
// message, never a crash; the plan's template and values apply.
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
    const int fd = ::memfd_create("polnet_dsd", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    FileHandle file = FileHandle::Adopt(fd);
    if (size > 0 && !file.Write(data, size))
        return 0;
    file.Seek(0, FileHandle::Origin::Begin);

    TLumTemplate layout;
    tagItemChoiceList fill {};
    fill.Count = 1;
    layout.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    layout.AddItem(ADJ_DEPTH, "Adjusted", ITEM_LENGTH, nullptr);
    layout.AddItem(REC_DIR_DIP, "Dip dir", ITEM_DIPDIR_DIP, nullptr);
    layout.AddItem("ATR_FILL", "Filling", ITEM_ATTR, &fill);
    layout.AddItem(WRT_COMMENT, "Comment", ITEM_STRING, nullptr);
    TDiscontinuityManager store(nullptr);
    store.SetTemplate(layout);
    TImportTarget target;
    target.layout = &layout;
    const int attitudes[][2] = { { 45, 90 }, { 200, 30 } };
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
    if (ReadDsdFile(file, target, 9, plan, message) == 1 && plan.layout) {
        store.RemapToTemplate(*plan.layout, 0);
        ApplyImportPlan(store, plan);
    }
    return 0;
}
