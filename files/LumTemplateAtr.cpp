// Conversion between attribute templates and old attribute files.
#include "files/AttributeOLD.h"
#include "files/LumTemplateFile.h"
#include "model/LumTemplate.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kJapanese = 17;

struct StandardItem {
    const char* identifier;
    int type;
    const char* japanese; // UTF-8 here, Shift-JIS in the template
    const char* english;
    int list; // -1 for an item without choices
};

constexpr StandardItem kItems[] = {
    { REC_DEPTH, ITEM_LENGTH, "深度", "Depth", -1 },
    { REC_STR_DIP, ITEM_STRIKE_DIP, "走向傾斜", "Strike/Dip", -1 },
    { "ATR_SORT", ITEM_SORT, "区分", "Sort", alSort },
    { REC_WIDTH, ITEM_WIDTH, "開口量", "Width", -1 },
    { "ATR_FORM", ITEM_ATTR, "形状", "Form", alForm },
    { "ATR_CONDITION", ITEM_ATTR, "状態", "Condition", alCondition },
    { "ATR_REMARK", ITEM_ATTR, "備考", "Remark", alRemark },
};

// The names of a list in slot order, empty slots left out; the marked
// name keeps its mark.
void FillChoices(const RAttributeOLD& atr, int list, tagItemChoiceList& choices)
{
    std::memset(&choices, 0, sizeof choices);
    const int mark = atr.GetMark(list);
    for (int slot = 0; slot < kAtrNameCount; ++slot) {
        const std::string name = atr.GetName(list, slot);
        if (name.empty())
            continue;
        tagItemChoice& choice = choices.Choices[++choices.Count];
        Sjis::CopyToBuffer(choice.Name, sizeof choice.Name, name.c_str());
        Sjis::CopyToBuffer(choice.ShortName, sizeof choice.ShortName, name.c_str());
        choice.Property = slot == mark ? 1 : 0;
        choice.LineType = 0;
        choice.LineWidth = 1;
        choice.Color = 0;
    }
}

} // namespace

int TLumTemplateFile::ImportAtrFile(const NativePath& fileName, TLumTemplate& tpl, int language)
{
    RAttributeOLD atr;
    if (atr.ReadAtrFile(fileName) == 0) {
        error_ = atr.GetError();
        return 0;
    }
    auto choices = std::make_unique<tagItemChoiceList>();
    for (const StandardItem& item : kItems) {
        const std::string name = language == kJapanese ? Sjis::FromUtf8(item.japanese) : item.english;
        if (item.list >= 0)
            FillChoices(atr, item.list, *choices);
        tpl.AddItem(item.identifier, name.c_str(), item.type, item.list >= 0 ? choices.get() : nullptr);
    }
    error_.clear();
    return 1;
}

int TLumTemplateFile::ExportAtrFile(const NativePath& fileName, const TLumTemplate& tpl)
{
    RAttributeOLD atr;
    atr.ClearLists();
    for (const StandardItem& item : kItems) {
        const int n = item.list >= 0 ? tpl.FindItem(item.identifier) : 0;
        const tagItemChoiceList* choices = n > 0 ? tpl.ChoiceLists[n] : nullptr;
        if (choices == nullptr)
            continue;
        const int count = std::min(choices->Count, kMaxItemChoices);
        for (int i = 0; i < count; ++i) {
            const tagItemChoice& choice = choices->Choices[i + 1];
            const std::string shortName(choice.ShortName, strnlen(choice.ShortName, sizeof choice.ShortName));
            const int landed = atr.SetName(item.list, i, shortName);
            if (landed >= 0 && choice.Property == 1)
                atr.SetMark(item.list, landed, item.list == alSort ? kAtrSortMark : kAtrRemarkMark);
        }
    }
    atr.SetFormat(TAtrFormat::Bytes704);
    if (atr.WriteAtrFile(fileName) == 0) {
        error_ = atr.GetError();
        return 0;
    }
    error_.clear();
    return 1;
}
