/*
 * Writes a document's discontinuities to an exchange file chosen by extension, and reads Polnet
 * files back into a checked plan. For an STR export, WriteStrLines feeds a TLineWriter inside
 * WriteThroughTemporary, which replaces the target only after success. For an STR import,
 * ReadStrFile sets the plan's targets, builds a TLineCheck from them and passes the data lines
 * through it under ReadWhole, which empties the plan on a fault. ImportTargetOf gathers the
 * attitudes to compare with beforehand, and ApplyImportPlan stores the accepted rows afterwards.
 */
#include "files/Vnexport.h"

#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "files/MacroPath.h"
#include "files/VnexportSteps.h"
#include "model/CommonHelpers.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/RecordValues.h"
#include "model/ValueText.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {

constexpr int32_t kNumberLimit = 1000000;

// Takes what follows the last dot of the file name, so "a.b.str" gives "STR" and a name without a
// dot gives an empty text.
std::string UpperExtension(const NativePath& path)
{
    const std::string name = path.FileName();
    const std::size_t dot = name.rfind('.');
    std::string upper = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which bytes of non-ASCII names can be.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace

TPolnetImport::TPolnetImport() = default;
TPolnetImport::~TPolnetImport() = default;

int32_t StrClassToChoice(int32_t strClass)
{
    // INT32_MAX is caught as well because adding 1 to it would overflow. Class 0 gives choice 1
    // and class 11 gives choice 12; other values pass through plus one and are left for TLineCheck
    // to judge.
    if (strClass == kStrNoClass || strClass == INT32_MAX)
        return 0;
    return strClass + 1;
}

bool SamePlane(const TOrientationPair& a, const TOrientationPair& b)
{
    if (a.Second != b.Second)
        return false;
    if (a.First == b.First || a.Second == 0)
        return true;
    // The second modulo brings a negative difference into 0..359: 10 and 190 differ by -180, which
    // becomes 180, so 10/90 and 190/90 are one plane.
    const long apart = ((static_cast<long>(a.First) - b.First) % 360 + 360) % 360;
    return a.Second == 90 && apart == 180;
}

// ---- Shared steps ----

bool TLineCursor::Rewind()
{
    // The line number goes back together with the file position, so faults found in a second pass
    // name the right line.
    number_ = 0;
    return file_.Seek(0, FileHandle::Origin::Begin);
}

bool TLineCursor::Next(std::string& line)
{
    // The number grows only after a line was read, so Number() is the last good line and a failed
    // read concerns Number() + 1.
    if (!ReadTextLine(file_, line))
        return false;
    ++number_;
    return true;
}

// Searches from the current position for an exact match and leaves the cursor just after it.
// Without a match the rest of the file has been consumed, so Rewind is needed before another
// search.
bool TLineCursor::Find(const std::string& wanted)
{
    std::string line;
    while (Next(line))
        if (line == wanted)
            return true;
    return false;
}

bool TLineCursor::ReadFailed() const
{
    return file_.ReadFailed();
}

bool TLineWriter::Put(const std::string& line)
{
    if (failed_)
        return false;
    pending_ += line;
    pending_ += "\r\n";
    // Lines are gathered until 64 KB are pending; the rest goes out only when the caller calls
    // Finish at the end.
    return pending_.size() < 64 * 1024 || Finish();
}

bool TLineWriter::Finish()
{
    // A failure sticks: later calls write nothing and keep answering false. The pending text is
    // dropped either way, so no line is written twice.
    if (!failed_ && !pending_.empty())
        failed_ = !file_.Write(pending_.data(), pending_.size());
    pending_.clear();
    return !failed_;
}

const TLumTemplate& LayoutOf(const TImportTarget& target)
{
    // The static empty template lets callers hold the reference for as long as they like and
    // spares them a null check.
    static const TLumTemplate empty;
    return target.layout != nullptr ? *target.layout : empty;
}

// Empties a plan for a new read or after a fault, so rows accepted before a bad line cannot be
// applied. A target of -1 means the value goes nowhere.
void ResetPlan(TPolnetImport& plan)
{
    plan.layout.reset();
    plan.droppedItems.clear();
    plan.rows.clear();
    for (int32_t& slot : plan.targets)
        slot = -1;
}

// Runs a reader's body and turns its outcome into the 1 or 0 and message of the import functions.
// The body fills the fault when it answers false; an overlong line arrives as an exception
// instead.
int ReadWhole(TLineCursor& lines, const std::function<bool(TImportFault&)>& body, int language,
    TPolnetImport& plan, std::string& message)
{
    TImportFault fault;
    bool ok = false;
    try {
        ok = body(fault);
    } catch (const TDataFormatError&) {
        fault = { lines.Number() + 1, "the line is longer than 1 MB.", "行が1MBを超えています。" };
    }
    // A body that reads until Next answers false sees a read error as the end of the file and
    // reports success. This test keeps a half-read file from passing as a whole one.
    if (ok && lines.ReadFailed()) {
        fault = { lines.Number() + 1, "the file could not be read.", "ファイルを読み込めませんでした。" };
        ok = false;
    }
    if (ok)
        return 1;
    ResetPlan(plan);
    message = FaultMessage(language, fault);
    return 0;
}

// The depth is only checked for being a number, not compared or stored. The field is converted
// because the file is Shift-JIS while the message is UTF-8.
bool CheckDepth(long line, const std::string& field, TImportFault& fault)
{
    if (IsRealNumber(field))
        return true;
    fault = { line, "field 1 (depth) \"" + Sjis::ToUtf8(field) + "\" is not a number.",
        "1番目の項目(深度) \"" + Sjis::ToUtf8(field) + "\" が数値ではありません。" };
    return false;
}

std::string InLanguage(int language, const std::string& english, const std::string& japanese)
{
    return language == 17 ? japanese : english;
}

std::string FaultMessage(int language, const TImportFault& fault)
{
    const std::string line = std::to_string(fault.line);
    if (language == 17)
        return "致命的なエラー: 有効なデータではありません。\n" + (fault.line > 0 ? line + "行目: " : "")
            + fault.japanese + "\n何も変更されていません。";
    return "Fatal error : no valid data.\n" + (fault.line > 0 ? "Line " + line + ": " : "") + fault.english
        + "\nNothing was changed.";
}

int WriteThroughTemporary(
    const NativePath& path, const std::function<bool(TLineWriter&)>& write, std::string& error)
{
    const NativePath folder = path.Folder();
    NativePath temporary;
    // The temporary file lies in the target's own folder, so replacing the target needs no move
    // across file systems. A bare file name has an empty folder and uses the current one.
    FileHandle file = FileHandle::CreateUnique(folder.Empty() ? NativePath(".") : folder, "~VN", temporary);
    if (!file.IsOpen()) {
        error = std::string("no file can be created in its folder: ") + std::strerror(file.Error());
        return 0;
    }
    file.SetModeLike(path);
    TLineWriter lines(file);
    // The order matters: the gathered lines are written, flushed and closed before the file takes
    // the target's place, and the first failure stops the chain.
    if (!write(lines) || !lines.Finish() || !file.Flush() || !file.Close()) {
        // The reason is fetched before the file is closed and removed. When the callback gave up
        // without a file error, as WriteStrLines does on an unreadable record, EIO stands in.
        error = std::strerror(file.Error() != 0 ? file.Error() : EIO);
        file.Close();
        RemoveFile(temporary);
        return 0;
    }
    // The target is first touched here. If the replacement fails, the temporary file is removed
    // and error already holds the reason.
    if (!ReplaceFile(temporary, path, error)) {
        RemoveFile(temporary);
        return 0;
    }
    return 1;
}

std::string TrimmedText(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // Compared as unsigned, so control characters and blanks are trimmed but Shift-JIS bytes from
    // 0x80 up, negative in a signed char, are kept.
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

std::string BufferText(const char* buffer, std::size_t size)
{
    return std::string(buffer, strnlen(buffer, size));
}

std::string Utf8Text(const char* buffer, std::size_t size)
{
    return Sjis::ToUtf8(BufferText(buffer, size));
}

// Never throws: a blank, malformed or out-of-range field gives the fallback. "1000001" is beyond
// kNumberLimit, so as an STR class it reads as no class.
int32_t NumberOr(const std::string& field, int32_t fallback)
{
    const std::string text = TrimmedText(field);
    if (text.empty())
        return fallback;
    try {
        const long value = ParseIntegerField(text);
        return value >= -kNumberLimit && value <= kNumberLimit ? static_cast<int32_t>(value) : fallback;
    } catch (const TDataFormatError&) {
        return fallback;
    }
}

// Uses the parser's exception as the answer and discards the value.
bool IsRealNumber(const std::string& field)
{
    try {
        ParseRealField(field);
        return true;
    } catch (const TDataFormatError&) {
        return false;
    }
}

// Turns a 0-based user slot into the 1-based item number, or 0 when there is no such slot. With
// items fixed, user, fixed, user, slot 1 gives item 4.
int UserItemNumber(const TLumTemplate& layout, int slot)
{
    const int items = layout.ItemCount < 0 ? 0 : std::min<int>(layout.ItemCount, kMaxTemplateItems);
    int k = -1;
    // k advances only on user items, because the identifier test short-circuits the increment.
    for (int i = 1; i <= items; ++i)
        if (FixedItemKind(layout.Identifiers[i]) < 0 && ++k == slot)
            return i;
    return 0;
}

// The reverse of UserItemNumber: counts the user items before the named one. Fixed items, unknown
// identifiers and items past the last value slot give -1.
int UserSlotOf(const TLumTemplate& layout, const char* identifier)
{
    const int item = layout.FindItem(identifier);
    if (item < 1 || FixedItemKind(layout.Identifiers[item]) >= 0)
        return -1;
    int slot = 0;
    for (int i = 1; i < item; ++i)
        if (FixedItemKind(layout.Identifiers[i]) < 0)
            ++slot;
    return slot < kUserValueSlots ? slot : -1;
}

int32_t ChoiceCountOf(const TLumTemplate& layout, int item)
{
    if (item < 1 || item > kMaxTemplateItems || layout.ChoiceLists[item] == nullptr)
        return 0;
    // The stored count is clamped so that no caller accepts a choice number beyond the list.
    return std::clamp<int32_t>(layout.ChoiceLists[item]->Count, 0, kMaxItemChoices);
}

bool TakesChoices(int32_t itemType)
{
    return itemType == ITEM_SORT || itemType == ITEM_ATTR;
}

std::vector<std::string> SplitFields(const std::string& text, int count)
{
    std::vector<std::string> fields;
    std::size_t position = 1;
    std::string field;
    // Adds exactly count entries however short the line is, so callers may index the result
    // without checking its size.
    for (int k = 0; k < count; ++k) {
        NextCommaField(text, field, position);
        fields.push_back(field);
    }
    return fields;
}

std::string DepthField(const tagDiscontinuityRecord& record, int32_t depthKind)
{
    return DecimalToString(depthKind == 2 ? record.recordedDepth : record.adjustedDepth, 3);
}

// Converts the stored dip direction and dip to strike and dip; a vertical plane is written with
// dip -90 instead of 90.
TOrientationPair PolnetStrikeDip(const tagDiscontinuityRecord& record)
{
    TOrientationPair strikeDip {};
    ConvertOrientation(
        strikeDip, kNotationStrikeDip, { record.dipDirection, record.dip }, kNotationDipDirection);
    if (strikeDip.Second == 90)
        strikeDip.Second = -90;
    return strikeDip;
}

// Looks up the item and choice count of each target once for all lines, so plan.targets must be
// set before the check is built. An unused target gets item 0 and count 0.
TLineCheck::TLineCheck(const TImportTarget& target, const TLumTemplate& layout, const TPolnetImport& plan,
    const TLineFields& fields)
    : target_(target)
    , layout_(layout)
    , fields_(fields)
{
    for (int k = 0; k < kPolnetValues; ++k) {
        items_[k] = plan.targets[k] < 0 ? 0 : UserItemNumber(layout, plan.targets[k]);
        counts_[k] = ChoiceCountOf(layout, items_[k]);
    }
}

// Checks one data line and appends its row to the plan. False means the fault is filled and
// reading should stop; true does not always mean that a row was added.
bool TLineCheck::Take(long line, int number, const TOrientationPair& strikeDip,
    const int32_t values[kPolnetValues], TPolnetImport& plan, TImportFault& fault) const
{
    const TImportTarget& target = target_;
    const TLineFields& fields = fields_;
    if (number < 1 || static_cast<std::size_t>(number) > target.attitudes.size())
        return true;
    TOrientationPair pair {};
    // The file's strike and dip are converted to the notation of the stored attitudes, and
    // SamePlane allows the two ways of writing a level or vertical plane.
    ConvertOrientation(pair, kNotationDipDirection, strikeDip, kNotationStrikeDip);
    const TOrientationPair& own = target.attitudes[static_cast<std::size_t>(number) - 1];
    if (!SamePlane(pair, own)) {
        const std::string given = std::to_string(strikeDip.First) + "/" + std::to_string(strikeDip.Second);
        const std::string stored = std::to_string(own.First) + "/" + std::to_string(own.Second);
        const std::string n = std::to_string(number);
        fault = { line,
            std::string(fields.pairEnglish) + ": the strike and dip " + given + " (dip direction and dip "
                + std::to_string(pair.First) + "/" + std::to_string(pair.Second)
                + ") do not match discontinuity " + n + " (dip direction and dip " + stored + ").",
            std::string(fields.pairJapanese) + ": 走向傾斜 " + given + "(傾斜方向/傾斜 "
                + std::to_string(pair.First) + "/" + std::to_string(pair.Second) + ")が不連続面 " + n
                + "(傾斜方向/傾斜 " + stored + ")と一致しません。" };
        return false;
    }
    TImportRow row;
    row.number = number;
    for (int k = 0; k < kPolnetValues; ++k) {
        row.choices[k] = values[k];
        // The value is kept in the row but not checked, because ApplyImportPlan skips a target of
        // -1 too.
        if (plan.targets[k] < 0)
            continue;
        const int32_t count = counts_[k];
        // 0 means no choice and is accepted even for an item with an empty list; with 5 choices, 6
        // is a fault.
        if (values[k] >= 0 && values[k] <= count)
            continue;
        const std::string field = std::to_string(fields.values[k]);
        const std::string name = Utf8Text(layout_.DisplayNames[items_[k]], kItemTextSize);
        const std::string choice = std::to_string(values[k]);
        const std::string choices = std::to_string(count);
        fault = { line,
            "field " + field + " (" + name + "): choice " + choice + " is not among the " + choices
                + " choices of the item.",
            field + "番目の項目(" + name + "): 選択肢 " + choice + " は項目の選択肢(" + choices
                + "個)にありません。" };
        return false;
    }
    plan.rows.push_back(row);
    return true;
}

// ---- Entry points ----

int ExportDocumentData(const NativePath& path, const TExchangeDocument& document, int32_t depthKind,
    int language, std::string& message)
{
    // Preset for the case where the store or the template is missing; otherwise the writer called
    // below replaces it.
    std::string error = "the document has no discontinuity store";
    int result = 0;
    if (document.discontinuities != nullptr && document.layout != nullptr) {
        const std::string extension = UpperExtension(path);
        if (extension == "STR")
            result = WriteStrFile(
                path, document.title, *document.discontinuities, depthKind, document.widthDecimals, error);
        else if (extension == "DSD")
            result = WriteDsdFile(path, document.title, *document.discontinuities, *document.layout,
                depthKind, document.widthDecimals, error);
        else if (extension == "HTML" || extension == "HTM")
            result = WriteTableFile(path, document, kHtmlTableFrame, MakeHtmlCell, error);
        else
            result = WriteTableFile(path, document, kTextTableFrame, MakeTextCell, error);
    }
    if (result == 0)
        message = InLanguage(language, "The file " + path.Text() + " could not be written:\n" + error,
            "ファイル " + path.Text() + " を書き込めませんでした:\n" + error);
    return result;
}

int ImportDocumentData(const NativePath& path, const TImportTarget& target, int language, TPolnetImport& plan,
    std::string& message)
{
    // Done before the early returns, so a wrong extension or an unopened file also leaves the plan
    // empty.
    ResetPlan(plan);
    const std::string extension = UpperExtension(path);
    if (extension != "STR" && extension != "DSD") {
        message = InLanguage(language,
            "The file " + path.Text() + " is no Polnet file (.STR or .DSD); nothing was imported.",
            "ファイル " + path.Text()
                + " はPolnetファイル(.STR, .DSD)ではありません。読み込みませんでした。");
        return 0;
    }
    FileHandle file = FileHandle::OpenRead(path);
    if (!file.IsOpen()) {
        const std::string reason = std::strerror(file.Error());
        message = InLanguage(language, "The file " + path.Text() + " could not be opened: " + reason,
            "ファイル " + path.Text() + " を開けませんでした: " + reason);
        return 0;
    }
    return extension == "STR" ? ReadStrFile(file, target, language, plan, message)
                              : ReadDsdFile(file, target, language, plan, message);
}

// ---- STR file ----

int WriteStrFile(const NativePath& path, const std::string& title, TDiscontinuityManager& list,
    int32_t depthKind, int32_t widthDecimals, std::string& error)
{
    return WriteThroughTemporary(
        path, [&](TLineWriter& out) { return WriteStrLines(out, title, list, depthKind, widthDecimals); },
        error);
}

bool WriteStrLines(TLineWriter& out, const std::string& title, TDiscontinuityManager& list, int32_t depthKind,
    int32_t widthDecimals)
{
    if (!out.Put(title))
        return false;
    const int32_t users = list.UserItemCount();
    const int32_t* types = list.UserItemTypes();
    tagDiscontinuityRecord record {};
    // Captures record by reference, so each call reads the record loaded for the current line.
    // Testing the slot against users first keeps types from being read past its end.
    auto strClass = [&](int slot) {
        const bool takes = slot < users && TakesChoices(types[slot]);
        return std::to_string(takes ? ChoiceToOldClass(record.userValues[slot].integer) : kStrNoClass);
    };
    const int32_t count = list.GetCount();
    for (int32_t n = 1; n <= count; ++n) {
        // An unreadable record ends the export with failure instead of leaving a line out, since
        // the reader numbers discontinuities by counting lines.
        if (list.GetRecord(n, record) == 0)
            return false;
        const TOrientationPair strikeDip = PolnetStrikeDip(record);
        // The width stands between the first and second class, which puts the classes in fields 4,
        // 6, 7 and 8 where ReadStrFile expects them.
        const std::string line = DepthField(record, depthKind) + ", " + std::to_string(strikeDip.First) + ", "
            + std::to_string(strikeDip.Second) + ", " + strClass(0) + ", "
            + DecimalToString(record.widthValue, widthDecimals) + ", " + strClass(1) + ", " + strClass(2)
            + ", " + strClass(3);
        if (!out.Put(line))
            return false;
    }
    return true;
}

int ReadStrFile(
    FileHandle& file, const TImportTarget& target, int language, TPolnetImport& plan, std::string& message)
{
    ResetPlan(plan);
    const TLumTemplate& layout = LayoutOf(target);
    for (int k = 0; k < kPolnetValues; ++k) {
        const int item = UserItemNumber(layout, k);
        // Value k goes to user slot k only if that item is of a choice type. If the second user
        // item is a number, targets[1] is -1 and its class is ignored.
        plan.targets[k] = item > 0 && TakesChoices(layout.ItemTypes[item]) ? k : -1;
    }
    static constexpr TLineFields kFields
        = { { 4, 6, 7, 8 }, "fields 2 and 3 (strike, dip)", "2, 3番目の項目(走向, 傾斜)" };
    const TLineCheck check(target, layout, plan, kFields);
    TLineCursor lines(file);
    return ReadWhole(
        lines,
        [&](TImportFault& fault) {
            std::string text;
            // The first line is the title.
            if (!lines.Next(text))
                return true;
            // Counts data lines, not file lines: a blank line takes no number, while the
            // lines.Number() used in faults does include it.
            int n = 0;
            while (lines.Next(text)) {
                if (text.empty())
                    continue;
                ++n;
                const std::vector<std::string> f = SplitFields(text, 8);
                if (!CheckDepth(lines.Number(), f[0], fault))
                    return false;
                const TOrientationPair strikeDip { NumberOr(f[1], 0), NumberOr(f[2], 0) };
                // Fields are 0-based here, so f[3], f[5], f[6] and f[7] are the file's fields 4,
                // 6, 7 and 8; f[4], the width, is not read. A blank class becomes 12 and then
                // choice 0.
                const int32_t values[kPolnetValues] = { StrClassToChoice(NumberOr(f[3], kStrNoClass)),
                    StrClassToChoice(NumberOr(f[5], kStrNoClass)),
                    StrClassToChoice(NumberOr(f[6], kStrNoClass)),
                    StrClassToChoice(NumberOr(f[7], kStrNoClass)) };
                if (!check.Take(lines.Number(), n, strikeDip, values, plan, fault))
                    return false;
            }
            return true;
        },
        language, plan, message);
}

// ---- Applying a plan ----

TImportTarget ImportTargetOf(TDiscontinuityManager& store, const TLumTemplate& layout)
{
    TImportTarget target;
    target.layout = &layout;
    const int32_t count = store.GetCount();
    target.attitudes.reserve(static_cast<std::size_t>(count));
    tagDiscontinuityFixed fixed {};
    for (int32_t n = 1; n <= count; ++n) {
        store.GetFixed(n, fixed);
        // Pushed in record order, so discontinuity n is at index n - 1, where TLineCheck::Take
        // looks for it.
        target.attitudes.push_back({ fixed.dipDirection, fixed.dip });
    }
    return target;
}

int ApplyImportPlan(TDiscontinuityManager& store, const TPolnetImport& plan)
{
    const int32_t users = store.UserItemCount();
    const int32_t* types = store.UserItemTypes();
    int changed = 0;
    tagDiscontinuityRecord record {};
    for (const TImportRow& row : plan.rows) {
        // The whole record is read first so that everything but the targeted slots is written back
        // as it was. A number the store does not know is skipped and not counted.
        if (store.GetRecord(row.number, record) == 0)
            continue;
        for (int k = 0; k < kPolnetValues; ++k) {
            const int32_t slot = plan.targets[k];
            // Slots are tested against the store's current template, which may differ from the one
            // before the plan; a slot that takes no choices keeps its value.
            if (slot < 0 || slot >= users || !TakesChoices(types[slot]))
                continue;
            // Clears the whole slot first, so nothing of the old value stays beside the new choice
            // number.
            record.userValues[slot] = {};
            record.userValues[slot].integer = row.choices[k];
        }
        if (store.SetRecord(row.number, record) != 0)
            ++changed;
    }
    return changed;
}
