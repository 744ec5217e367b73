#pragma once

#include "model/Orientation.h"
#include "platform/Paths.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FileHandle;
class TCommentManager;
class TDiscontinuityManager;
struct TLumTemplate;
struct tagItemChoiceList;

// The exchange files: the Polnet STR file (a title and one line per
// discontinuity with four attribute classes), the Polnet DSD file (a field
// definition block with the template's choice lists, one data line per
// discontinuity, an empty text block) and the HTML and comma-separated
// tables of every template item. Lines are Shift-JIS and end with CR LF.
//
// Export is all or nothing: a writer fills a temporary file "~VN*.TMP" in the
// target's folder and renames it over the target only when every line was
// written, so a failed export leaves an existing file as it was and no
// partial file.
//
// Import is in two steps, so that a bad file never changes the document. The
// reader reads and checks the whole file against the document (every line
// parsed, every existing discontinuity's orientation compared, every choice
// number within its item's choices) into a plan: the template a DSD file
// brings and the four attribute values of each discontinuity that a line
// reaches. Only a complete plan comes back; the document manager applies it
// (the template first, as the document's own template change, then
// ApplyImportPlan). A fault is one message in the language asked for, naming
// the line and the field.
//
// Attribute values are those of user items (items whose identifier is not a
// fixed one) of type SORT or ATTR: choice numbers 1..n, 0 for none. The STR
// file carries the first four user items as classes 0..11, 12 for none; the
// DSD file the items ATR_SORT, ATR_FORM, ATR_CONDITION and ATR_REMARK as
// choice numbers. Other items write no class and take nothing.

inline constexpr int kPolnetValues = 4;
inline constexpr int32_t kStrNoClass = 12;

// Class 12 is no choice (0), every other class k the choice k + 1. The
// writer's way back is ChoiceToOldClass: choices 1..12 give 0..11, anything
// else 12.
int32_t StrClassToChoice(int32_t strClass);

// ---- Export ----

// What the exporters read of a document. Not owned; outlives the call.
struct TExchangeDocument {
    TDiscontinuityManager* discontinuities = nullptr;
    const TCommentManager* comments = nullptr;
    const TLumTemplate* layout = nullptr;
    // The borehole information's "Title": the title of the Polnet files.
    std::string title;
    int32_t widthDecimals = 0;
    // The document's file version; 400 and 401 snap the orientation texts.
    int32_t fileVersion = 0;
    // Elevation at a recorded depth (the table's ELEVATION column).
    std::function<double(double)> elevationAtDepth;
};

// By the path's extension in upper case: ".STR", ".DSD", ".HTML" or ".HTM",
// any other (or none) the comma-separated table. Depth kind 2 writes
// recorded depths, 1 adjusted depths. 1 when written; 0 with the reason in
// message (language 17 Japanese, else English).
int ExportDocumentData(const NativePath& path, const TExchangeDocument& document, int32_t depthKind,
    int language, std::string& message);

// Whole lines, each ending in CR LF, gathered into large writes on an open
// file. Put and Finish answer false once a write failed.
class TLineWriter {
public:
    explicit TLineWriter(FileHandle& file)
        : file_(file)
    {
    }
    bool Put(const std::string& line);
    // Writes what is gathered.
    bool Finish();

private:
    FileHandle& file_;
    std::string pending_;
    bool failed_ = false;
};

// The writers of lines answer true when every line was put; the path forms
// write through a temporary file and give the system's reason.
bool WriteStrLines(TLineWriter& out, const std::string& title, TDiscontinuityManager& list, int32_t depthKind,
    int32_t widthDecimals);
int WriteStrFile(const NativePath& path, const std::string& title, TDiscontinuityManager& list,
    int32_t depthKind, int32_t widthDecimals, std::string& error);

// The width decimals are not used: DSD widths always carry two.
int WriteDsdFile(const NativePath& path, const std::string& title, TDiscontinuityManager& list,
    const TLumTemplate& layout, int32_t depthKind, int32_t widthDecimals, std::string& error);
bool WriteDsdFieldDefine(
    TLineWriter& out, const TLumTemplate& layout, const std::string& title, int32_t lineCount);
bool WriteDsdDataLines(
    TLineWriter& out, TDiscontinuityManager& list, const TLumTemplate& layout, int32_t depthKind);
bool WriteDsdTextLines(TLineWriter& out);

// Display name of the item with that identifier; empty when there is none.
std::string DisplayNameOfItem(const TLumTemplate& layout, const char* identifier);
// The item's display name and its choice list (no choices when it has
// none); false, with both emptied, when the template has no such item.
bool ItemWithChoices(
    const TLumTemplate& layout, const char* identifier, std::string& displayName, tagItemChoiceList& choices);

// The texts of a table: head, head-row start, head-cell separator, row end,
// row start, cell separator, table end.
struct TTableFrame {
    const char* texts[7];
};
extern const TTableFrame kHtmlTableFrame;
extern const TTableFrame kTextTableFrame;

// Alignment -1 left, 0 centre, 1 right.
using TCellMaker = std::string (*)(const std::string& text, int alignment);
// The text as it is; quoted with inner quotes doubled when it holds a comma,
// a double quote or a line break.
std::string MakeTextCell(const std::string& text, int alignment);
// "\t\t\t<TD align=\"...\">text</TD>" with &, <, > and " escaped, or
// ">&nbsp</TD>" for a text that is empty after trimming blanks.
std::string MakeHtmlCell(const std::string& text, int alignment);

bool WriteTableLines(
    TLineWriter& out, const TExchangeDocument& document, const TTableFrame& frame, TCellMaker cellMaker);
int WriteTableFile(const NativePath& path, const TExchangeDocument& document, const TTableFrame& frame,
    TCellMaker cellMaker, std::string& error);

// ---- Import ----

// The document as an import checks a file against it. Not owned.
struct TImportTarget {
    const TLumTemplate* layout = nullptr;
    // Dip direction and dip (notation 6) of discontinuity 1, 2, ...
    std::vector<TOrientationPair> attitudes;
};

// The target of an import into the store's records under that template.
TImportTarget ImportTargetOf(TDiscontinuityManager& store, const TLumTemplate& layout);

// The four values a line gives discontinuity `number`.
struct TImportRow {
    int32_t number = 0;
    int32_t choices[kPolnetValues] {};
};

// A checked import, applied by the document manager.
struct TPolnetImport {
    TPolnetImport();
    ~TPolnetImport();
    TPolnetImport(const TPolnetImport&) = delete;
    TPolnetImport& operator=(const TPolnetImport&) = delete;

    // A DSD file's template, with the document's fixed items it lacks; it
    // becomes the document's template before the values are stored.
    std::unique_ptr<TLumTemplate> layout;
    // Display names (UTF-8) of the document's user items that the new
    // template drops, together with their values.
    std::vector<std::string> droppedItems;
    // The user value slot (0-based, in the template current when the plan
    // is applied) that takes each of the four values; -1 for none.
    int32_t targets[kPolnetValues] { -1, -1, -1, -1 };
    std::vector<TImportRow> rows;
};

// Reads an ".STR" or ".DSD" file (extension in any case) into the plan. 1
// when the whole file is sound; 0 with the message otherwise (also for a
// file that cannot be opened or read, or of another extension).
int ImportDocumentData(const NativePath& path, const TImportTarget& target, int language, TPolnetImport& plan,
    std::string& message);
int ReadStrFile(
    FileHandle& file, const TImportTarget& target, int language, TPolnetImport& plan, std::string& message);
int ReadDsdFile(
    FileHandle& file, const TImportTarget& target, int language, TPolnetImport& plan, std::string& message);

// Stores the plan's values into the store's records in place; the number of
// records changed. The store's template must be the one the plan was made for.
int ApplyImportPlan(TDiscontinuityManager& store, const TPolnetImport& plan);

// Two attitudes of one plane: equal pairs, or both dips 0 (a level plane has
// no direction), or both dips 90 with the directions 180 degrees apart.
bool SamePlane(const TOrientationPair& a, const TOrientationPair& b);
