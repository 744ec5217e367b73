/*
 * Reads and writes comma separated text, finds sections in it and turns fields into numbers.
 * NextLine feeds ReadTextLine, which trims, and TDataLine::Read, which splits at commas and
 * remembers where each field starts; TDataColumn fetches single fields straight from the file
 * instead. The block markers are shared by the whole program and must be set before FindSection if
 * a section is to be sought inside a block. Overlong lines and malformed numbers throw
 * TDataFormatError, while the end of the file makes the readers return false.
 */
#include "files/DataLine.h"

#include "files/FileHandle.h"
#include "platform/Sjis.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

struct BlockMarkers {
    std::string begin;
    std::string end;
};

BlockMarkers& Markers()
{
    static BlockMarkers markers;
    return markers;
}

bool IsTrimmed(unsigned char c)
{
    return c <= 32;
}

std::string_view TrimControl(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(static_cast<unsigned char>(text[first])))
        ++first;
    while (last > first && IsTrimmed(static_cast<unsigned char>(text[last - 1])))
        --last;
    return text.substr(first, last - first);
}

void RefuseLongLine(std::size_t size)
{
    if (size > kMaxLineBytes)
        throw TDataFormatError("a line is longer than 1 MB; the file is not a text file of this program");
}

// After a CR: an LF belongs to the same line end, any other byte is given back.
void SkipLineFeed(FileHandle& handle, std::size_t& bytes)
{
    // At the end of the file there is nothing to give back. Otherwise the step back needs a file
    // that can be repositioned.
    unsigned char next = 0;
    if (!handle.ReadByte(next))
        return;
    if (next == '\n')
        ++bytes;
    else
        handle.Seek(-1, FileHandle::Origin::Current);
}

const char* SkipSign(const char* first, const char* last, bool& negative)
{
    negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    return first;
}

// The raw bytes of the next line; false at the end of the file.
bool NextLine(FileHandle& handle, std::string_view& line)
{
    const FileHandle::LineRead read = handle.ReadLine(line, kMaxLineBytes);
    if (read == FileHandle::LineRead::TooLong)
        RefuseLongLine(kMaxLineBytes + 1);
    return read == FileHandle::LineRead::Line;
}

} // namespace

bool ReadTextLine(FileHandle& handle, std::string& text)
{
    text.clear();
    std::string_view line;
    if (!NextLine(handle, line))
        return false;
    // Bytes up to 32 are taken off both ends, so markers and section names are compared without
    // them: a marker set with a blank at its end would never match.
    text.assign(TrimControl(line));
    return true;
}

bool WriteTextLine(FileHandle& handle, const std::string& text)
{
    std::string line;
    line.reserve(text.size() + 2);
    line += text;
    line += "\r\n";
    return handle.Write(line.data(), line.size());
}

bool SeekFile(FileHandle& handle, std::int64_t distance, SeekOrigin origin)
{
    const auto how = origin == SeekOrigin::Begin ? FileHandle::Origin::Begin
        : origin == SeekOrigin::Current          ? FileHandle::Origin::Current
                                                 : FileHandle::Origin::End;
    return handle.Seek(distance, how);
}

int SetBlockMarkers(const std::string& begin, const std::string& end)
{
    Markers().begin = begin;
    Markers().end = end;
    return 1;
}

const std::string& CurrentBeginMarker()
{
    return Markers().begin;
}

bool FindSection(FileHandle& handle, const std::string& section)
{
    if (!SeekFile(handle, 0, SeekOrigin::Begin))
        return false;
    const std::string& begin = Markers().begin;
    // Without a begin marker the search starts at the file's first line. With one, the lines ahead
    // of it are passed over, even a line equal to the section.
    if (!begin.empty()) {
        std::string line;
        do {
            if (!ReadTextLine(handle, line))
                return false;
        } while (line != begin);
    }
    return FindLineInBlock(handle, section);
}

bool FindLineInBlock(FileHandle& handle, const std::string& wanted)
{
    const std::string& end = Markers().end;
    std::string line;
    while (ReadTextLine(handle, line)) {
        // Tested before the end marker, so a search for the end marker itself succeeds. The handle
        // is left just after the line found, ready for the lines that follow it.
        if (line == wanted)
            return true;
        if (!end.empty() && line == end)
            return false;
    }
    return false;
}

bool NextCommaField(const std::string& text, std::string& field, std::size_t& position)
{
    // position counts from 1, with 0 also meaning the start. In "a,b" the first call gives "a" and
    // 3, the second "b" and 5, the third finds nothing.
    std::size_t at = position == 0 ? 0 : position - 1;
    std::size_t comma = at < text.size() ? text.find(',', at) : std::string::npos;
    const std::size_t stop = comma == std::string::npos ? text.size() : comma;
    // An empty field returns false as well, but with position moved past its comma; at the end of
    // the text position stays.
    if (at >= stop) {
        field.clear();
        if (comma != std::string::npos)
            position = comma + 2;
        return false;
    }
    field.assign(TrimControl(std::string_view(text).substr(at, stop - at)));
    position = stop + 2;
    return true;
}

bool CutsDoubleByteChar(const std::string& text, std::size_t n)
{
    // The walk begins at the start, as a byte alone does not tell whether it is the second half of
    // a character. With "A", a double-byte character and n = 2, at goes 0, 1, 3 and ends beyond n,
    // so the result is true.
    std::size_t at = 0;
    while (at < n)
        at += at < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    return at > n;
}

long LineNumberAt(FileHandle& handle, std::int64_t offset)
{
    long line = 1;
    if (!handle.Seek(0, FileHandle::Origin::Begin))
        return 0;
    unsigned char c = 0;
    bool afterCr = false;
    while (handle.Position() < offset && handle.ReadByte(c)) {
        if (c == '\r' || (c == '\n' && !afterCr))
            ++line;
        afterCr = c == '\r';
    }
    return line;
}

long ParseIntegerField(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = false;
    const char* digits = SkipSign(first, last, negative);
    unsigned long magnitude = 0;
    const auto [end, error] = std::from_chars(digits, last, magnitude);
    // The magnitude of LONG_MIN is one more than LONG_MAX: with a 32-bit long, -2147483648 passes
    // and 2147483648 is refused. Unsigned arithmetic keeps this and the negation below from
    // overflowing.
    const unsigned long limit = negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : LONG_MAX;
    if (digits == last || error != std::errc() || end != last || magnitude > limit)
        throw TDataFormatError("'" + text + "' is not a valid integer value");
    return negative ? static_cast<long>(0UL - magnitude) : static_cast<long>(magnitude);
}

double ParseRealField(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = false;
    const char* digits = SkipSign(first, last, negative);
    double value = 0.0;
    // SkipSign has taken one sign, but from_chars would accept a further minus, and also "inf" and
    // "nan"; asking for a digit or a point first refuses "+-5" and those words.
    const bool startsWell
        = digits != last && (std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.');
    const auto [end, error] = std::from_chars(digits, last, value, std::chars_format::general);
    if (!startsWell || error != std::errc() || end != last || !std::isfinite(value))
        throw TDataFormatError("'" + text + "' is not a valid floating point value");
    return negative ? -value : value;
}

bool TDataColumn::Read(FileHandle& handle, Status& status)
{
    text_.clear();
    leadingBlanks_ = 0;
    bytesRead_ = 0;
    bool onlyBlanks = true;
    unsigned char c = 0;
    for (;;) {
        if (!handle.ReadByte(c)) {
            status = FileEnd;
            return false;
        }
        ++bytesRead_;
        if (c == ',') {
            status = Comma;
            return true;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r')
                SkipLineFeed(handle, bytesRead_);
            status = LineEnd;
            return true;
        }
        if (c == ' ' && onlyBlanks)
            ++leadingBlanks_;
        else
            onlyBlanks = false;
        text_.push_back(static_cast<char>(c));
        RefuseLongLine(text_.size());
    }
}

std::string TDataColumn::GetTrimmed() const
{
    // For "  ab " leadingBlanks_ is 2 and last goes from 5 to 4, leaving "ab". Stopping at
    // leadingBlanks_ makes an all-blank field empty instead of letting the length wrap round.
    std::size_t last = text_.size();
    while (last > leadingBlanks_ && text_[last - 1] == ' ')
        --last;
    return text_.substr(leadingBlanks_, last - leadingBlanks_);
}

bool TDataLine::Read(FileHandle& handle)
{
    Clear();
    lineOffset_ = handle.Position();
    std::string_view raw;
    if (!NextLine(handle, raw))
        return false;
    text_.assign(raw);
    std::size_t start = 0;
    for (;;) {
        // There is one field more than there are commas: "a, b ,," gives "a", "b" and two empty
        // ones, and an empty line gives a single empty field. The start kept is the byte after the
        // comma, blanks included.
        const std::size_t comma = raw.find(',', start);
        const std::size_t stop = comma == std::string_view::npos ? raw.size() : comma;
        std::size_t first = start;
        std::size_t last = stop;
        while (first < last && raw[first] == ' ')
            ++first;
        while (last > first && raw[last - 1] == ' ')
            --last;
        AddField(start, raw.substr(first, last - first));
        if (comma == std::string_view::npos)
            return true;
        start = comma + 1;
    }
}

// count_ and not fields_.size() tells how many fields the line has; strings past it are left over
// from longer lines.
void TDataLine::AddField(std::size_t start, std::string_view field)
{
    // The strings of earlier lines are kept, so most fields cost no allocation.
    if (count_ == fields_.size())
        fields_.emplace_back();
    fields_[count_].assign(field);
    ++count_;
    starts_.push_back(start);
}

void TDataLine::SetText(const std::string& text)
{
    Clear();
    text_ = text;
    std::size_t at = 0;
    const std::size_t size = text.size();
    while (at < size) {
        // Unlike in Read, a field's start lies after its leading blanks, and an end of nothing but
        // blanks adds no field: "a, " gives one field here and two there.
        while (at < size && text[at] == ' ')
            ++at;
        if (at == size)
            break;
        const std::size_t start = at;
        std::size_t comma = text.find(',', start + 1);
        if (comma == std::string::npos)
            comma = size;
        std::size_t last = comma;
        while (last > start && text[last - 1] == ' ')
            --last;
        AddField(start, std::string_view(text).substr(start, last - start));
        at = comma + 1;
    }
}

void TDataLine::Clear()
{
    text_.clear();
    count_ = 0;
    starts_.clear();
    current_ = 0;
}

int TDataLine::SelectField(int i)
{
    // A negative i asks for the field after the last one selected. As Clear sets current_ to 0,
    // the first such call on a new line gives field 1, not 0. A refused choice leaves current_ as
    // it was.
    const int wanted = i < 0 ? current_ + 1 : i;
    if (wanted >= static_cast<int>(count_))
        return -1;
    current_ = wanted;
    return wanted;
}

const std::string& TDataLine::GetField(int i)
{
    static const std::string none;
    const int at = SelectField(i);
    return at < 0 ? none : fields_[static_cast<std::size_t>(at)];
}

long TDataLine::GetInt(int i)
{
    const std::string& field = GetField(i);
    // An empty or missing field counts as 0; only text that is there can be refused.
    return field.empty() ? 0 : ParseIntegerField(field);
}

double TDataLine::GetReal(int i)
{
    const std::string& field = GetField(i);
    return field.empty() ? 0.0 : ParseRealField(field);
}

void TDataLine::CopyField(char* buffer, std::size_t size, int i)
{
    const int at = SelectField(i);
    // Without such a field the buffer is left untouched.
    if (at >= 0)
        CopyTextToBuffer(buffer, size, fields_[static_cast<std::size_t>(at)]);
}

std::string TDataLine::GetRest(int i)
{
    const int at = SelectField(i);
    if (at < 0)
        return std::string();
    std::string rest = text_.substr(starts_[static_cast<std::size_t>(at)]);
    if (!rest.empty() && rest.front() == ' ')
        rest.erase(0, 1);
    return rest;
}

std::string TDataLine::GetSpan(int first, int last) const
{
    const int count = static_cast<int>(starts_.size());
    if (first < 0 || first > last || last >= count)
        return std::string();
    std::size_t begin = starts_[static_cast<std::size_t>(first)];
    // In a line split by Read, the byte before the next field's start is its comma. For "a, b ,c"
    // the starts are 0, 2 and 6, so for fields 0 to 1 end is 5, and with the blank trimmed the
    // span is "a, b".
    std::size_t end = last + 1 < count ? starts_[static_cast<std::size_t>(last + 1)] - 1 : text_.size();
    while (begin < end && text_[begin] == ' ')
        ++begin;
    while (end > begin && text_[end - 1] == ' ')
        --end;
    return text_.substr(begin, end - begin);
}

void CopyTextToBuffer(char* buffer, std::size_t size, const std::string& text)
{
    Sjis::CopyToBuffer(buffer, size, text.c_str());
}
