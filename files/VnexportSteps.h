#pragma once

// The exchange unit's shared inner steps; only its own files include this.

#include "files/Vnexport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class FileHandle;
struct TLumTemplate;
struct tagItemChoiceList;
struct tagDiscontinuityRecord;

// Lines of an open file with their 1-based numbers; Rewind starts again at
// the first line. A line over 1 MB throws TDataFormatError.
class TLineCursor {
public:
    explicit TLineCursor(FileHandle& file)
        : file_(file)
    {
    }
    bool Rewind();
    bool Next(std::string& line);
    // Reads on until the wanted line (true) or the end of the file.
    bool Find(const std::string& wanted);
    // The number of the line read last.
    long Number() const { return number_; }
    bool ReadFailed() const;

private:
    FileHandle& file_;
    long number_ = 0;
};

// What is wrong with a file, in both languages; line 0 names no line.
struct TImportFault {
    long line = 0;
    std::string english;
    std::string japanese;
};

// The target's template; an empty one when it has none.
const TLumTemplate& LayoutOf(const TImportTarget& target);
// No template, no dropped items, no slots, no rows.
void ResetPlan(TPolnetImport& plan);
// Runs a reader's body on the lines: a line over 1 MB or a read error is its
// fault too; on a fault the plan is emptied and the message made. 1 or 0.
int ReadWhole(TLineCursor& lines, const std::function<bool(TImportFault&)>& body, int language,
    TPolnetImport& plan, std::string& message);
// A line's first field must be a real number (the depth).
bool CheckDepth(long line, const std::string& field, TImportFault& fault);

std::string InLanguage(int language, const std::string& english, const std::string& japanese);
std::string FaultMessage(int language, const TImportFault& fault);

// Writes the file through a temporary file in its folder; 1 when it is in
// place, else 0 with the reason.
int WriteThroughTemporary(
    const NativePath& path, const std::function<bool(TLineWriter&)>& write, std::string& error);

// Without the blanks and control characters at both ends.
std::string TrimmedText(const std::string& text);
// The text of a fixed buffer, which may lack its terminator.
std::string BufferText(const char* buffer, std::size_t size);
std::string Utf8Text(const char* buffer, std::size_t size);

// A whole number of a field; `fallback` for an empty field, a field that is
// no number or one outside +-1000000.
int32_t NumberOr(const std::string& field, int32_t fallback);
// True when the field is a real number.
bool IsRealNumber(const std::string& field);

// The template's item number (1-based) of user value slot k (0-based), 0 when none.
int UserItemNumber(const TLumTemplate& layout, int slot);
// The user value slot of the item with that identifier, -1 when it is no user item.
int UserSlotOf(const TLumTemplate& layout, const char* identifier);
// Number of choices of item n (0 when it has none).
int32_t ChoiceCountOf(const TLumTemplate& layout, int item);
bool TakesChoices(int32_t itemType);

// The first `count` comma fields of a line, trimmed; missing ones empty.
std::vector<std::string> SplitFields(const std::string& text, int count);
// Recorded (depth kind 2) or adjusted depth with three decimals.
std::string DepthField(const tagDiscontinuityRecord& record, int32_t depthKind);
// The record's strike and dip as the Polnet files carry it: a dip of 90 as -90.
TOrientationPair PolnetStrikeDip(const tagDiscontinuityRecord& record);

// Names of a line's fields for the messages: the fields of the four values
// and the strike and dip field (English, Japanese).
struct TLineFields {
    int values[kPolnetValues];
    const char* pairEnglish;
    const char* pairJapanese;
};

// Checks the lines of one file against the document: the strike and dip
// (notation 5) of line n against discontinuity n and each value against the
// choices of the item its plan slot goes to in `layout` (the template the
// slots are of). Made once the plan's slots are set; the template and target
// outlive it. A sound line adds its row to the plan; lines past the last
// discontinuity add nothing.
class TLineCheck {
public:
    TLineCheck(const TImportTarget& target, const TLumTemplate& layout, const TPolnetImport& plan,
        const TLineFields& fields);
    bool Take(long line, int number, const TOrientationPair& strikeDip, const int32_t values[kPolnetValues],
        TPolnetImport& plan, TImportFault& fault) const;

private:
    const TImportTarget& target_;
    const TLumTemplate& layout_;
    const TLineFields& fields_;
    int items_[kPolnetValues] {};
    int32_t counts_[kPolnetValues] {};
};

bool ReadDsdFieldDefine(TLineCursor& lines, TLumTemplate& layout, TImportFault& fault);
bool ReadDsdFieldTitle(TLineCursor& lines, std::string& title);
bool ReadDsdChoices(TLineCursor& lines, tagItemChoiceList& choices);
void AddMissingFixedItems(TLumTemplate& layout, const TLumTemplate& document);
bool ReadDsdDataLines(TLineCursor& lines, const TImportTarget& target, const TLumTemplate& layout,
    TPolnetImport& plan, TImportFault& fault);
