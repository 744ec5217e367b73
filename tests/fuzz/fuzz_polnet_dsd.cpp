// The DSD attribute reader on any bytes: a plan with its template or a
// message, never a crash; the plan's template and values apply.
#include "PolnetFuzzTarget.h"
#include "model/LumTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<FileHandle> input = MemoryFile("polnet_dsd", data, size);
    if (!input)
        return 0;
    FileHandle& file = *input;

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
    AddAttitudes(store, { { 45, 90 }, { 200, 30 } });
    const TImportTarget target = ImportTargetOf(store, layout);

    TPolnetImport plan;
    std::string message;
    if (ReadDsdFile(file, target, 9, plan, message) == 1 && plan.layout) {
        store.RemapToTemplate(*plan.layout, 0);
        ApplyImportPlan(store, plan);
    }
    return 0;
}
