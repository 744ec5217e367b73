#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class FileHandle;

// The line layer under every text format: lines, sections inside a marked
// block, comma fields and their numbers.
//
// Readers take turns on one open handle (a section search, line reads, a
// rewind and the next search), so every read leaves the handle exactly after
// the last byte it consumed. The layer never closes a handle; its owner does.
//
// The current block markers are one pair for the whole program: each reader
// sets its own right before it searches.

// A field that should hold a number and does not, or a line that no reader
// should take (over kMaxLineBytes). Readers catch it and report the line.
class TDataFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Longer lines are refused as not being text of ours.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;

// True with the line, blanks and control characters removed from both ends;
// false at the end of the file or on a read error. A last line without a line
// end is returned too.
bool ReadTextLine(FileHandle& handle, std::string& text);
// True when the text and CR LF were written completely.
bool WriteTextLine(FileHandle& handle, const std::string& text);

enum class SeekOrigin { Begin, Current, End };
// A failed seek leaves the handle open; its owner closes it.
bool SeekFile(FileHandle& handle, std::int64_t distance, SeekOrigin origin);

int SetBlockMarkers(const std::string& begin, const std::string& end);
const std::string& CurrentBeginMarker();

// Searches from the start of the file, inside the first block that opens
// with the current begin marker; the handle then stands after the line.
bool FindSection(FileHandle& handle, const std::string& section);
// Reads on until the wanted line (true) or the current end marker (false).
bool FindLineInBlock(FileHandle& handle, const std::string& wanted);

// position is 1-based and moves past the field and its comma.
bool NextCommaField(const std::string& text, std::string& field, std::size_t& position);

// True when cutting the text after n bytes would split a double-byte character.
bool CutsDoubleByteChar(const std::string& text, std::size_t n);

// The 1-based number of the line that starts at or holds offset; moves the
// handle.
long LineNumberAt(FileHandle& handle, std::int64_t offset);

// Strict number texts: optional sign, decimal digits (and for reals a point
// and an exponent); anything else throws TDataFormatError.
long ParseIntegerField(const std::string& text);
double ParseRealField(const std::string& text);

// Reads one comma field from a handle; used by TDataLine::Read.
class TDataColumn {
public:
    enum Status { Comma = 0, LineEnd = 1, FileEnd = 2 };

    virtual ~TDataColumn() = default;

    // Collects the field's bytes up to a comma, a line end or the end of the
    // file (a read error counts as the end).
    bool Read(FileHandle& handle, Status& status);
    const std::string& GetRaw() const { return text_; }
    // The field without its leading blanks and trailing blanks (code 32 only).
    std::string GetTrimmed() const;
    // Bytes taken by the last Read, the comma or line end included.
    std::size_t BytesRead() const { return bytesRead_; }

private:
    std::string text_;
    std::size_t leadingBlanks_ = 0;
    std::size_t bytesRead_ = 0;
};

// One line of comma fields. Each reader owns one. Field indexes are 0-based;
// an index below 0 means the field after the current one, and every access
// makes the field it reads the current one.
class TDataLine {
public:
    virtual ~TDataLine() = default;

    // True when a line was read (a last line without a line end counts).
    bool Read(FileHandle& handle);
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    void Clear();

    std::size_t FieldCount() const { return count_; }
    int SelectField(int i);
    // Empty for a missing field; holds until the next read of the line.
    const std::string& GetField(int i);
    // 0 for a missing or empty field; a non-number throws TDataFormatError.
    long GetInt(int i);
    double GetReal(int i);
    // Copies at most size - 1 bytes and a NUL, never splitting a double-byte
    // character; a missing field leaves the buffer as it was.
    void CopyField(char* buffer, std::size_t size, int i);
    // The raw rest of the line from field i on, commas and blanks included,
    // less the one blank that follows the writer's comma: a text written last
    // on its line comes back whole.
    std::string GetRest(int i);
    // The raw text of the read line's fields first..last with the commas
    // between them, blanks (code 32) trimmed at both ends; empty when a field
    // is missing. A text that held commas comes back whole.
    std::string GetSpan(int first, int last) const;
    // Offset in the file where the last line read began.
    std::int64_t LineOffset() const { return lineOffset_; }

private:
    void AddField(std::size_t start, std::string_view field);

    std::string text_;
    // The first count_ are the line's fields.
    std::vector<std::string> fields_;
    std::size_t count_ = 0;
    std::vector<std::size_t> starts_;
    int current_ = 0;
    std::int64_t lineOffset_ = 0;
};

// Copies at most size - 1 bytes of text and a NUL into the buffer, cut before
// a double-byte character that would not fit whole.
void CopyTextToBuffer(char* buffer, std::size_t size, const std::string& text);
