// The STR attribute reader on any bytes: a plan or a message, never a
// crash; a plan applies to the document it was made for.
#include "PolnetFuzzTarget.h"
#include "model/LumTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<FileHandle> input = MemoryFile("polnet_str", data, size);
    if (!input)
        return 0;
    FileHandle& file = *input;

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
    AddAttitudes(store, { { 45, 90 }, { 200, 30 }, { 0, 0 } });
    const TImportTarget target = ImportTargetOf(store, layout);

    TPolnetImport plan;
    std::string message;
    if (ReadStrFile(file, target, 9, plan, message) == 1)
        ApplyImportPlan(store, plan);
    return 0;
}
