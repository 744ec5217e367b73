/*
 * Reads, edits and writes an old attribute file by way of a copy in memory: header bytes, name
 * slots, counts and the two marks. ReadAtrFile checks the file's size and format text before it
 * fills that copy, and WriteAtrFile lays the copy out again as a full file image. The setters
 * touch only memory. The format decides where the lists lie in the file, not how many names are
 * kept. SetFormat or a successful read must come before writing, as nothing else puts the format
 * text in the header.
 */
#include "files/AttributeOLD.h"

#include "files/FileHandle.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kSortFlag = 120;
constexpr std::size_t kSortPosition = 121;
constexpr std::size_t kRemarkFlag = 122;
constexpr std::size_t kRemarkPosition = 123;

bool ValidList(int list)
{
    return list >= 0 && list < kAtrListCount;
}

bool ValidPosition(int position)
{
    return position >= 0 && position < kAtrNameCount;
}

std::string CutName(const char* bytes, std::size_t size)
{
    // A name that fills its slot has no zero byte after it, so the search for the end stops at
    // size. A 13-byte name of one single-byte and six double-byte characters is cut to 11 bytes,
    // not 12.
    const std::string raw(bytes, strnlen(bytes, size));
    return raw.substr(0, Sjis::CutLength(raw.c_str(), kAtrNameBytes));
}

} // namespace

RAttributeOLD::RAttributeOLD() = default;

std::size_t RAttributeOLD::FileSize(TAtrFormat format)
{
    return format == TAtrFormat::Bytes704 ? 704 : 752;
}

const char* RAttributeOLD::FormatText(TAtrFormat format)
{
    return format == TAtrFormat::Bytes704 ? "Lumo ver3.1 Atr File" : "Lumo ver3.0 Atr File";
}

std::size_t RAttributeOLD::ListOffset(TAtrFormat format, int list)
{
    // List 3 starts at 128 + 3 * 12 * 12 = 560 in the short file and at 128 + 3 * 13 * 12 = 596 in
    // the long one.
    const std::size_t slots = format == TAtrFormat::Bytes704 ? 12 : 13;
    return kAtrHeaderBytes + static_cast<std::size_t>(list) * slots * kAtrNameBytes;
}

// Returns 0 so that callers can hand it on as their own result. Success leaves *error untouched.
int RAttributeOLD::Fail(int32_t* error, int32_t code, const std::string& reason)
{
    if (error != nullptr)
        *error = code;
    error_ = reason;
    return 0;
}

void RAttributeOLD::Reset()
{
    fileName_ = NativePath();
    std::memset(header_, 0, sizeof header_);
    ClearLists();
}

void RAttributeOLD::ClearLists()
{
    for (int list = 0; list < kAtrListCount; ++list) {
        for (std::string& name : names_[list])
            name.clear();
        counts_[list] = 0;
    }
    sortMark_ = Mark();
    remarkMark_ = Mark();
}

void RAttributeOLD::Recount(int list)
{
    counts_[list] = 0;
    for (const std::string& name : names_[list])
        counts_[list] += name.empty() ? 0 : 1;
}

void RAttributeOLD::SetFormat(TAtrFormat format)
{
    format_ = format;
    // 21 bytes are the 20 characters of either text and a closing zero; the rest of the header
    // stays as it is.
    std::memset(header_, 0, 21);
    std::memcpy(header_, FormatText(format), std::strlen(FormatText(format)));
}

int RAttributeOLD::GetCount(int list) const
{
    return ValidList(list) ? counts_[list] : 0;
}

std::string RAttributeOLD::GetName(int list, int position) const
{
    return ValidList(list) && ValidPosition(position) ? names_[list][position] : std::string();
}

int RAttributeOLD::SetName(int list, int position, const std::string& name)
{
    if (!ValidList(list) || !ValidPosition(position) || name.empty())
        return -1;
    // With names at 0 and 1, afterLast is 2: position 5 becomes 2, while position 1 replaces the
    // name there. A gap that a file brought along is not closed.
    int afterLast = 0;
    for (int k = 0; k < kAtrNameCount; ++k) {
        if (!names_[list][k].empty())
            afterLast = k + 1;
    }
    if (afterLast < position)
        position = afterLast;
    if (!ValidPosition(position))
        return -1;
    names_[list][position] = CutName(name.c_str(), name.size() + 1);
    Recount(list);
    return position;
}

int RAttributeOLD::GetMark(int list) const
{
    const Mark* mark = list == alSort ? &sortMark_ : list == alRemark ? &remarkMark_ : nullptr;
    return mark != nullptr && mark->set ? mark->position : -1;
}

// Only the position is checked; the slot it points to may hold no name. A new mark replaces the
// list's former one.
void RAttributeOLD::SetMark(int list, int position, int kind)
{
    if (!ValidPosition(position))
        return;
    if (list == alSort && kind == kAtrSortMark)
        sortMark_ = Mark { true, position };
    else if (list == alRemark && kind == kAtrRemarkMark)
        remarkMark_ = Mark { true, position };
}

int RAttributeOLD::ReadAtrFile(const NativePath& fileName, int32_t* error)
{
    FileHandle file = FileHandle::OpenRead(fileName);
    if (!file.IsOpen())
        return Fail(error, 1, "Cannot open " + fileName.Text() + ": " + std::strerror(file.Error()));
    std::int64_t size = -1;
    if (file.Seek(0, FileHandle::Origin::End))
        size = file.Position();
    if (size < 0 || !file.Seek(0, FileHandle::Origin::Begin))
        return Fail(error, 2, "Cannot read " + fileName.Text() + ": " + std::strerror(file.Error()));
    if (size != 704 && size != 752)
        return Fail(error, 4,
            fileName.Text() + " is not an old attribute file: it is neither 704 nor 752 bytes long.");
    std::vector<char> bytes(static_cast<std::size_t>(size));
    if (file.Read(bytes.data(), bytes.size()) != size)
        return Fail(error, 2, "Cannot read " + fileName.Text() + ": the file ended early.");

    // From here on the former contents are gone, even if the format text then proves wrong; the
    // failures above leave them as they were.
    Reset();
    const TAtrFormat format = size == 704 ? TAtrFormat::Bytes704 : TAtrFormat::Bytes752;
    if (std::string(bytes.data(), strnlen(bytes.data(), kAtrHeaderBytes)) != FormatText(format))
        return Fail(error, 4,
            fileName.Text() + " is not an old attribute file: it does not begin with \"" + FormatText(format)
                + "\".");
    format_ = format;
    std::memcpy(header_, bytes.data(), kAtrHeaderBytes);
    for (int list = 0; list < kAtrListCount; ++list) {
        const char* slots = bytes.data() + ListOffset(format, list);
        for (int k = 0; k < kAtrNameCount; ++k)
            names_[list][k] = CutName(slots + static_cast<std::size_t>(k) * kAtrNameBytes, kAtrNameBytes);
        Recount(list);
    }
    fileName_ = fileName;
    // Stray bytes are zeroed, which keeps positions inside the lists: flag 2 means no mark, and
    // flag 1 with position 200 marks position 0.
    const auto takeMark = [this](std::size_t flag, std::size_t position, Mark& mark) {
        if (header_[flag] > 1)
            header_[flag] = 0;
        if (header_[position] >= kAtrNameCount)
            header_[position] = 0;
        mark = Mark { header_[flag] == 1, header_[position] };
    };
    takeMark(kSortFlag, kSortPosition, sortMark_);
    takeMark(kRemarkFlag, kRemarkPosition, remarkMark_);
    error_.clear();
    return 1;
}

int RAttributeOLD::WriteAtrFile(const NativePath& fileName, int32_t* error)
{
    // Starting from zeros fills up short names and leaves the thirteenth slots of the longer
    // format empty.
    std::vector<char> bytes(FileSize(format_), 0);
    std::memcpy(bytes.data(), header_, kAtrHeaderBytes);
    // SetMark and ClearLists change the marks, and SetMark does so without touching header_, so
    // these four header bytes may be out of date and are written from the marks.
    bytes[kSortFlag] = sortMark_.set ? 1 : 0;
    bytes[kSortPosition] = static_cast<char>(sortMark_.set ? sortMark_.position : 0);
    bytes[kRemarkFlag] = remarkMark_.set ? 1 : 0;
    bytes[kRemarkPosition] = static_cast<char>(remarkMark_.set ? remarkMark_.position : 0);
    for (int list = 0; list < kAtrListCount; ++list) {
        char* slots = bytes.data() + ListOffset(format_, list);
        for (int k = 0; k < kAtrNameCount; ++k) {
            const std::string& name = names_[list][k];
            std::memcpy(slots + static_cast<std::size_t>(k) * kAtrNameBytes, name.data(),
                std::min(name.size(), kAtrNameBytes));
        }
    }
    std::string reason;
    const TReplaceResult result = WriteReplacing(
        fileName, [&bytes](FileHandle& handle) { return handle.Write(bytes.data(), bytes.size()); }, reason);
    if (result != TReplaceResult::Written)
        return Fail(error, result == TReplaceResult::CannotCreate ? 1 : 3, reason);
    error_.clear();
    fileName_ = fileName;
    return 1;
}
