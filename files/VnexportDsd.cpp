/*
 * Writes a discontinuity list as a DSD text file and reads such a file back into an import plan.
 * The file holds a section defining seven fields, then one data line per discontinuity, then an
 * empty text section. The table kFields drives both directions, so the lines written for a field
 * and the lines the reader counts off must change together. Reading passes over the file twice:
 * the field section builds a new template and fixes the value slots, and the data lines are then
 * checked against both. A failed step returns false and stops the rest.
 */
#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "files/Vnexport.h"
#include "files/VnexportSteps.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/ValueText.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cstring>

namespace {

// What stands between a field's title and its "[E_FIELD]": a UNIT line, one blank line, or a COUNT
// line followed by pairs of name and flag lines.
enum class After { Unit, EmptyLine, Choices };

// The seven fields of a DSD file, always in this order.
struct DsdField {
    // The template identifier under which the writer looks up the title and the reader adds the
    // item. The type pair and the width are only written, never compared on reading; itemType is
    // only used on reading, and the units only with After::Unit.
    const char* identifier;
    int type1;
    int type2;
    int width;
    int itemType;
    After after;
    int unit1;
    int unit2;
};

// These must match the template's identifiers exactly, since items are found by this text alone.
constexpr char ATR_SORT[] = "ATR_SORT";
constexpr char ATR_FORM[] = "ATR_FORM";
constexpr char ATR_CONDITION[] = "ATR_CONDITION";
constexpr char ATR_REMARK[] = "ATR_REMARK";

// The position in this table is the position in the file, both for the field blocks and for the
// comma fields of a data line. Moving a row also means changing kValueItems, the line built in
// WriteDsdDataLines and the indexes used in ReadDsdDataLines.
constexpr DsdField kFields[7] = {
    { REC_DEPTH, 1, 100, 72, ITEM_LENGTH, After::Unit, 3, 3 },
    { REC_STR_DIP, 2, 101, 68, ITEM_STRIKE_DIP, After::EmptyLine, 0, 0 },
    { ATR_SORT, 4, 104, 68, ITEM_SORT, After::Choices, 0, 0 },
    { REC_WIDTH, 3, 105, 58, ITEM_WIDTH, After::Unit, 2, 1 },
    { ATR_FORM, 4, 106, 68, ITEM_ATTR, After::Choices, 0, 0 },
    { ATR_CONDITION, 4, 107, 68, ITEM_ATTR, After::Choices, 0, 0 },
    { ATR_REMARK, 4, 108, 68, ITEM_ATTR, After::Choices, 0, 0 },
};

// The items whose values the data lines carry, in the order of their fields 3, 5, 6 and 7.
constexpr const char* kValueItems[kPolnetValues] = { ATR_SORT, ATR_FORM, ATR_CONDITION, ATR_REMARK };

// No blank follows the comma: Pair(1, 100) gives "1,100", which makes the depth field's line
// "TYPE,1,100".
std::string Pair(int a, int b)
{
    return std::to_string(a) + "," + std::to_string(b);
}

// Stops at the first line that cannot be written, so the lines before it may already be out when
// this returns false.
bool WriteLines(TLineWriter& out, std::initializer_list<std::string> lines)
{
    for (const std::string& line : lines)
        if (!out.Put(line))
            return false;
    return true;
}

// The user value slots of the four value items; -1 for one that is missing
// or takes no choices.
void ValueSlots(const TLumTemplate& layout, int32_t slots[kPolnetValues])
{
    for (int k = 0; k < kPolnetValues; ++k) {
        slots[k] = UserSlotOf(layout, kValueItems[k]);
        const int item = layout.FindItem(kValueItems[k]);
        // The slot is tested first because an item that was not found has no valid index into
        // ItemTypes.
        if (slots[k] >= 0 && !TakesChoices(layout.ItemTypes[item]))
            slots[k] = -1;
    }
}

// Takes the 0-based table index and shows it 1-based: k = 2 gives "field 3 (ATR_SORT)".
std::string FieldName(int k)
{
    return "field " + std::to_string(k + 1) + " (" + kFields[k].identifier + ")";
}

std::string FieldNameJapanese(int k)
{
    return std::to_string(k + 1) + "番目の項目(" + kFields[k].identifier + ")";
}

// A line that a field without its "[E_FIELD]" runs into.
bool StartsAnother(const std::string& line)
{
    return line == "[B_FIELD]" || line == "[B_TITLE]" || line == "[END_FIELD_DEFINE]";
}

// Type and identifier must both agree. A document item ATR_FORM of type ITEM_SORT is therefore not
// continued by the file's ATR_FORM, which is read as ITEM_ATTR. The comparison is bounded because
// the buffers may lack a terminator.
bool SameUserItem(const TLumTemplate& a, int i, const TLumTemplate& b, int j)
{
    return a.ItemTypes[i] == b.ItemTypes[j]
        && std::strncmp(a.Identifiers[i], b.Identifiers[j], kItemTextSize) == 0;
}

// The document's user items that no user item of the new template continues.
std::vector<std::string> DroppedItems(const TLumTemplate& document, const TLumTemplate& layout)
{
    std::vector<std::string> dropped;
    const int items = std::clamp<int>(document.ItemCount, 0, kMaxTemplateItems);
    const int newItems = std::clamp<int>(layout.ItemCount, 0, kMaxTemplateItems);
    for (int i = 1; i <= items; ++i) {
        // Fixed items cannot be dropped, as AddMissingFixedItems carries them over; only user
        // items are compared, on both sides.
        if (FixedItemKind(document.Identifiers[i]) >= 0)
            continue;
        bool kept = false;
        for (int j = 1; j <= newItems && !kept; ++j)
            kept = FixedItemKind(layout.Identifiers[j]) < 0 && SameUserItem(document, i, layout, j);
        if (!kept)
            dropped.push_back(Utf8Text(document.DisplayNames[i], kItemTextSize));
    }
    return dropped;
}

} // namespace

// Gives an empty name for an item the template lacks. The field is still written then, with an
// empty title line, so the file keeps its seven fields and the reader's count of lines still fits.
std::string DisplayNameOfItem(const TLumTemplate& layout, const char* identifier)
{
    const int item = layout.FindItem(identifier);
    return item > 0 ? BufferText(layout.DisplayNames[item], kItemTextSize) : std::string();
}

// Clears both results before the lookup, so a caller that ignores the return value, as
// WriteDsdFieldDefine does, gets an empty name and no choices for a missing item.
bool ItemWithChoices(
    const TLumTemplate& layout, const char* identifier, std::string& displayName, tagItemChoiceList& choices)
{
    std::memset(&choices, 0, sizeof choices);
    displayName.clear();
    const int item = layout.FindItem(identifier);
    if (item < 1)
        return false;
    displayName = BufferText(layout.DisplayNames[item], kItemTextSize);
    if (layout.ChoiceLists[item] != nullptr) {
        choices = *layout.ChoiceLists[item];
        // The copied Count is replaced by the helper's figure, so loops over the copy use the same
        // number as the other steps.
        choices.Count = ChoiceCountOf(layout, item);
    }
    return true;
}

// ---- Writing ----

int WriteDsdFile(const NativePath& path, const std::string& title, TDiscontinuityManager& list,
    const TLumTemplate& layout, int32_t depthKind, int32_t widthDecimals, std::string& error)
{
    // The sections are joined by &&, so the first failure ends the writing and makes the whole
    // file fail. The order is the order in the file.
    return WriteThroughTemporary(
        path,
        [&](TLineWriter& out) {
            return WriteDsdFieldDefine(out, layout, title, list.GetCount())
                && WriteDsdDataLines(out, list, layout, depthKind) && WriteDsdTextLines(out);
        },
        error);
}

bool WriteDsdFieldDefine(
    TLineWriter& out, const TLumTemplate& layout, const std::string& title, int32_t lineCount)
{
    if (!WriteLines(out, { "[BEGIN_FIELD_DEFINE]", "VER, 100", "FIELD_CODE, 0", "FIELD_COUNT, 7" }))
        return false;
    for (const DsdField& field : kFields) {
        std::string name;
        tagItemChoiceList choices {};
        if (field.after == After::Choices)
            ItemWithChoices(layout, field.identifier, name, choices);
        else
            name = DisplayNameOfItem(layout, field.identifier);
        if (!WriteLines(out,
                { "[B_FIELD]", "TYPE," + Pair(field.type1, field.type2), "CODE, 4294967295",
                    "WIDTH, " + std::to_string(field.width), "TITLE", name }))
            return false;
        bool ok = true;
        if (field.after == After::Unit) {
            ok = out.Put("UNIT," + Pair(field.unit1, field.unit2));
        } else if (field.after == After::EmptyLine) {
            ok = out.Put("");
        } else {
            // COUNT includes a leading entry with an empty name and the flag line "0,-1", which
            // stands for no choice. With two choices the lines are "COUNT, 3", the empty name,
            // "0,-1", then two pairs whose flag lines end in 1 and 2.
            ok = WriteLines(out, { "COUNT, " + std::to_string(choices.Count + 1), "", "0,-1" });
            for (int i = 1; ok && i <= choices.Count; ++i) {
                const tagItemChoice& choice = choices.Choices[i];
                // Only a Property of 1 is written as 1; other values become 0. The second number
                // is the choice's 1-based place, the same number that the data lines carry as the
                // value.
                ok = WriteLines(
                    out, { BufferText(choice.Name, kChoiceNameSize), Pair(choice.Property == 1 ? 1 : 0, i) });
            }
        }
        if (!ok || !out.Put("[E_FIELD]"))
            return false;
    }
    return WriteLines(out,
        { "[B_TITLE]", title, "[E_TITLE]", "[B_MEMO]", "", "[E_MEMO]",
            "LINE_COUNT, " + std::to_string(lineCount), "[END_FIELD_DEFINE]" });
}

// Writes the seven comma fields of each record in the order of kFields. A recorded depth of 12.5,
// strike 120, dip 90, width 1.5 and the choices 2, 1, 0, 0 give "12.500,120/-90,2,1.50,1,0,0".
bool WriteDsdDataLines(
    TLineWriter& out, TDiscontinuityManager& list, const TLumTemplate& layout, int32_t depthKind)
{
    if (!out.Put("[BEGIN_DATA_LINE]"))
        return false;
    int32_t slots[kPolnetValues];
    ValueSlots(layout, slots);
    tagDiscontinuityRecord record {};
    // Captures the record by reference, so it reads whichever record the loop fetched last. A slot
    // that is -1, or not below the list's count of user items, gives 0; the field is never left
    // out, which would shift the ones after it.
    auto value = [&](int k) {
        const bool present = slots[k] >= 0 && slots[k] < list.UserItemCount();
        return std::to_string(present ? record.userValues[slots[k]].integer : 0);
    };
    const int32_t count = list.GetCount();
    for (int32_t n = 1; n <= count; ++n) {
        if (list.GetRecord(n, record) == 0)
            return false;
        const TOrientationPair strikeDip = PolnetStrikeDip(record);
        const std::string line = DepthField(record, depthKind) + "," + std::to_string(strikeDip.First) + "/"
            + std::to_string(strikeDip.Second) + "," + value(0) + "," + DecimalToString(record.widthValue, 2)
            + "," + value(1) + "," + value(2) + "," + value(3);
        if (!out.Put(line))
            return false;
    }
    return out.Put("[END_DATA_LINE]");
}

bool WriteDsdTextLines(TLineWriter& out)
{
    return WriteLines(out, { "[BEGIN_TEXT_LINE]", "[END_TEXT_LINE]" });
}

// ---- Reading ----

int ReadDsdFile(
    FileHandle& file, const TImportTarget& target, int language, TPolnetImport& plan, std::string& message)
{
    // The plan is emptied first, so nothing of an earlier import remains if this one stops early.
    ResetPlan(plan);
    const TLumTemplate& document = LayoutOf(target);
    auto layout = std::make_unique<TLumTemplate>();
    TLineCursor lines(file);
    const int read = ReadWhole(
        lines,
        [&](TImportFault& fault) {
            if (!ReadDsdFieldDefine(lines, *layout, fault))
                return false;
            // The order matters: the template must be complete before the slots are taken from it,
            // and the slots must be in the plan before ReadDsdDataLines makes its TLineCheck from
            // them.
            AddMissingFixedItems(*layout, document);
            ValueSlots(*layout, plan.targets);
            return ReadDsdDataLines(lines, target, *layout, plan, fault);
        },
        language, plan, message);
    if (read == 0)
        return 0;
    // The comparison needs the new template, so it comes before the move that hands it to the
    // plan.
    plan.droppedItems = DroppedItems(document, *layout);
    plan.layout = std::move(layout);
    return 1;
}

// Fields are recognised by their order alone: the first block becomes the depth, the second strike
// and dip, and so on, whatever their TYPE lines say. The title is taken from the file, while the
// identifier and item type come from kFields.
bool ReadDsdFieldDefine(TLineCursor& lines, TLumTemplate& layout, TImportFault& fault)
{
    if (!lines.Rewind() || !lines.Find("[BEGIN_FIELD_DEFINE]")) {
        fault = { 0, "the file has no line \"[BEGIN_FIELD_DEFINE]\".",
            "ファイルに \"[BEGIN_FIELD_DEFINE]\" の行がありません。" };
        return false;
    }
    for (int k = 0; k < 7; ++k) {
        const DsdField& field = kFields[k];
        std::string title;
        if (!ReadDsdFieldTitle(lines, title)) {
            fault = { lines.Number(), "the file ends before the title of " + FieldName(k) + ".",
                "ファイルが" + FieldNameJapanese(k) + "の表題の前で終わっています。" };
            return false;
        }
        if (field.after == After::Choices) {
            tagItemChoiceList choices {};
            if (!ReadDsdChoices(lines, choices)) {
                fault = { lines.Number(),
                    "the choices of " + FieldName(k)
                        + " end without their line \"[E_FIELD]\", or a choice lacks its flag line.",
                    FieldNameJapanese(k) + "の選択肢が \"[E_FIELD]\" の行なしで終わっているか、"
                        + "選択肢にフラグの行がありません。" };
                return false;
            }
            layout.AddItem(field.identifier, title.c_str(), field.itemType, &choices);
            // ReadDsdChoices has already consumed this field's "[E_FIELD]"; searching for it again
            // would run into the next field.
            continue;
        }
        layout.AddItem(field.identifier, title.c_str(), field.itemType, nullptr);
        std::string line;
        bool closed = false;
        // Lines such as UNIT are skipped unread. The loop ends at the field's own end line, at a
        // line that belongs to something else, or at the end of the file; only the first counts as
        // closed.
        while (!closed && lines.Next(line) && !StartsAnother(line))
            closed = line == "[E_FIELD]";
        if (!closed) {
            fault = { lines.Number(), FieldName(k) + " has no line \"[E_FIELD]\".",
                FieldNameJapanese(k) + "に \"[E_FIELD]\" の行がありません。" };
            return false;
        }
    }
    return true;
}

bool ReadDsdFieldTitle(TLineCursor& lines, std::string& title)
{
    if (!lines.Find("[B_FIELD]"))
        return false;
    // TYPE, CODE, WIDTH and TITLE come before the title itself.
    for (int k = 0; k < 5; ++k)
        if (!lines.Next(title))
            return false;
    return true;
}

// Reads pairs of lines until "[E_FIELD]" stands where a name is due. The first pair goes to
// Choices[0] and does not raise Count, the later ones to 1, 2 and so on: three pairs give Count =
// 2, mirroring the COUNT of 3 on writing.
bool ReadDsdChoices(TLineCursor& lines, tagItemChoiceList& choices)
{
    std::memset(&choices, 0, sizeof choices);
    std::string name;
    // The COUNT line is not needed: the list ends at "[E_FIELD]".
    if (!lines.Next(name))
        return false;
    bool first = true;
    for (;;) {
        if (!lines.Next(name))
            return false;
        if (name == "[E_FIELD]")
            return true;
        std::string flagLine;
        if (StartsAnother(name) || !lines.Next(flagLine) || flagLine == "[E_FIELD]"
            || StartsAnother(flagLine))
            return false;
        // Only the first number is used: "1,3" gives the flag 1. The choice's number follows from
        // its place in the list.
        const int32_t flag = NumberOr(SplitFields(flagLine, 1)[0], 0);
        tagItemChoice* choice = nullptr;
        if (first)
            choice = &choices.Choices[0];
        else if (choices.Count < kMaxItemChoices)
            choice = &choices.Choices[++choices.Count];
        first = false;
        // A pair beyond kMaxItemChoices is read but not stored, so the loop still gets to
        // "[E_FIELD]" and the next field is found.
        if (choice == nullptr)
            continue;
        Sjis::CopyToBuffer(choice->Name, sizeof choice->Name, name.c_str());
        Sjis::CopyToBuffer(choice->ShortName, sizeof choice->ShortName, name.c_str());
        // A flag outside 0 to 3 becomes 0; so does one that is no number.
        choice->Property = flag >= 0 && flag <= 3 ? flag : 0;
        // The pair of lines holds only a name and a flag, so the drawing attributes get fixed
        // starting values.
        choice->LineType = 1;
        choice->LineWidth = 1;
        choice->Color = 0;
    }
}

// Brings over the document's fixed items that the seven fields do not cover, with their names,
// types and choices. An item already read from the file keeps the file's title. Each is inserted
// under its number in the document.
void AddMissingFixedItems(TLumTemplate& layout, const TLumTemplate& document)
{
    const int items = std::clamp<int>(document.ItemCount, 0, kMaxTemplateItems);
    for (int i = 1; i <= items; ++i) {
        const std::string identifier = BufferText(document.Identifiers[i], kItemTextSize);
        if (FixedItemKind(identifier.c_str()) < 0 || layout.FindItem(identifier.c_str()) > 0)
            continue;
        const std::string name = BufferText(document.DisplayNames[i], kItemTextSize);
        layout.InsertItem(
            i, identifier.c_str(), name.c_str(), document.ItemTypes[i], document.ChoiceLists[i]);
    }
}

bool ReadDsdDataLines(TLineCursor& lines, const TImportTarget& target, const TLumTemplate& layout,
    TPolnetImport& plan, TImportFault& fault)
{
    if (!lines.Rewind() || !lines.Find("[BEGIN_DATA_LINE]")) {
        fault = { 0, "the file has no line \"[BEGIN_DATA_LINE]\".",
            "ファイルに \"[BEGIN_DATA_LINE]\" の行がありません。" };
        return false;
    }
    static constexpr TLineFields kLineFields
        = { { 3, 5, 6, 7 }, "field 2 (strike/dip)", "2番目の項目(走向/傾斜)" };
    // The check keeps references to the template, the target and kLineFields, so all three must
    // outlive it.
    const TLineCheck check(target, layout, plan, kLineFields);
    std::string text;
    int n = 0;
    while (lines.Next(text) && text != "[END_DATA_LINE]") {
        if (text.empty())
            continue;
        // Counts only lines with content, as n pairs the line with discontinuity n; a blank line
        // must not shift that pairing. Messages use the line number in the file instead.
        ++n;
        // Missing fields come back empty, so the indexes up to 6 are valid even on a short line.
        // "12.5,120/45" passes with four values of 0.
        const std::vector<std::string> f = SplitFields(text, 7);
        if (!CheckDepth(lines.Number(), f[0], fault))
            return false;
        const std::size_t slash = f[1].rfind('/');
        if (slash == std::string::npos) {
            fault = { lines.Number(), "field 2 (strike/dip) \"" + Sjis::ToUtf8(f[1]) + "\" has no \"/\".",
                "2番目の項目(走向/傾斜) \"" + Sjis::ToUtf8(f[1]) + "\" に \"/\" がありません。" };
            return false;
        }
        const TOrientationPair strikeDip { NumberOr(f[1].substr(0, slash), 0),
            NumberOr(f[1].substr(slash + 1), 0) };
        // f[3], the width, is skipped: it is not among the values checked here.
        const int32_t values[kPolnetValues]
            = { NumberOr(f[2], 0), NumberOr(f[4], 0), NumberOr(f[5], 0), NumberOr(f[6], 0) };
        if (!check.Take(lines.Number(), n, strikeDip, values, plan, fault))
            return false;
    }
    return true;
}
