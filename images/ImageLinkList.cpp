/*
 * Keeps the image links in a vector addressed by 1-based rows, makes link records from image files
 * and formats them for the grid. Adding a file checks for a duplicate, then for room, then reads
 * the header or checks the picture, and last converts the path. Each failed step has its own
 * result and leaves the list as it was.
 */
#include "images/ImageLinkList.h"

#include "images/DIBitmap.h"
#include "model/LumImageHeader.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

int LinkKindOfFilter(int filterIndex)
{
    // The position in this table is the filter index, so its order must follow the dialog's filter
    // list.
    static const int kKinds[] = { kLumLink, kKivLink, kBmpLink, kTifLink };
    return filterIndex >= 0 && filterIndex < 4 ? kKinds[filterIndex] : -1;
}

int LinkVersionCode(double version)
{
    // Rounding matters because 4.1 * 100 can land just below 410 and a plain cast would give 409.
    // Values that are not finite or do not fit an int give 0.
    const double code = std::round(version * 100);
    return std::isfinite(code) && std::fabs(code) < 2e9 ? static_cast<int>(code) : 0;
}

bool SameFileOnDisk(const NativePath& a, const NativePath& b)
{
    struct stat sa { };
    struct stat sb { };
    // Inode numbers are unique only within one device, so both are compared. Two hard links, or a
    // symbolic link and its target, count as one file.
    if (::stat(a.CStr(), &sa) == 0 && ::stat(b.CStr(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return MatchNativeCase(AbsoluteNativePath(a)) == MatchNativeCase(AbsoluteNativePath(b));
}

const tagImageLinkInfo* TImageLinkList::Link(int n) const
{
    // The pointer goes into the vector, so it must not be kept across Append, Delete or Clear.
    return n >= 1 && n <= Count() ? &links_[static_cast<std::size_t>(n - 1)] : nullptr;
}

bool TImageLinkList::GetLink(int n, tagImageLinkInfo& out) const
{
    const tagImageLinkInfo* link = Link(n);
    if (!link)
        return false;
    out = *link;
    return true;
}

bool TImageLinkList::Append(const tagImageLinkInfo& record)
{
    if (Count() >= kMaxImageLinks)
        return false;
    links_.push_back(record);
    return true;
}

bool TImageLinkList::Contains(const NativePath& file) const
{
    for (const tagImageLinkInfo& link : links_) {
        const NativePath linked = LinkNativePath(link);
        // A link without a usable native path is passed over and never counts as a duplicate.
        if (!linked.Empty() && SameFileOnDisk(linked, file))
            return true;
    }
    return false;
}

int TImageLinkList::Delete(int row)
{
    if (row < 1 || row > Count())
        return row;
    links_.erase(links_.begin() + (row - 1));
    // Deleting row 3 of 3 leaves two links and gives row 2; deleting the only link gives 1.
    if (row > Count())
        row = Count() > 0 ? Count() : 1;
    return row;
}

bool TImageLinkList::HasLumLink() const
{
    for (const tagImageLinkInfo& link : links_)
        if (link.Kind == kLumLink)
            return true;
    return false;
}

bool ReadLinkRecord(int kind, const NativePath& file, RDIBitmap& work, Heap& heap, tagImageLinkInfo& record)
{
    record = {};
    record.Kind = kind;
    int status = 0;
    switch (kind) {
    case kLumLink:
    case kKivLink: {
        tagLumImageHeader header {};
        // 8 is the reader's success result; anything else makes the file unreadable.
        if (ReadLumImageHeader(file, &header) != 8)
            return false;
        record.FileVersion = LinkVersionCode(header.version);
        record.ImageNumber = header.imageNumber;
        record.Values[0] = header.topDepth;
        if (kind == kLumLink) {
            record.Values[1] = header.bottomDepth;
        } else {
            // A KIV record has no bottom depth: the top depth is stored twice, followed by the
            // azimuth offset and a fixed 30.0.
            record.Values[1] = header.topDepth;
            record.Values[2] = header.kivAzimuthOffset;
            record.Values[3] = 30.0;
        }
        return true;
    }
    case kBmpLink:
        return work.CheckBmp(&heap, file, status);
    case kTifLink:
        return work.CheckTiff(&heap, file, status) == 1;
    default:
        return false;
    }
}

TLinkAdd TImageLinkList::AddFile(
    int kind, const NativePath& file, RDIBitmap& work, Heap& heap, int language, std::string& refusal)
{
    // Tested before the room check, so a file already linked is reported as a duplicate even when
    // the list is full.
    if (Contains(file))
        return TLinkAdd::Duplicate;
    if (Count() >= kMaxImageLinks)
        return TLinkAdd::Full;
    tagImageLinkInfo record {};
    if (!ReadLinkRecord(kind, file, work, heap, record))
        return TLinkAdd::Unreadable;
    // A path cut to its field would name another file.
    const std::optional<DocumentPath> stored = LinkablePath(file, language, refusal);
    if (!stored || !SetLinkDocumentPath(record, *stored))
        return TLinkAdd::Refused;
    // The result can be ignored because the room was checked above.
    Append(record);
    return TLinkAdd::Added;
}

std::string LinkHeadingText(int column, int language)
{
    const bool japanese = language == 17;
    switch (column) {
    case 0:
        return "No.";
    case 1:
        return japanese ? "ファイル名" : "File Name";
    case 2:
        return japanese ? "記録深度" : "Rec. Depth";
    default:
        return {};
    }
}

std::string LinkCellText(const tagImageLinkInfo& link, int column)
{
    char text[96];
    if (column == 1)
        return LinkDisplayText(link);
    if (column != 2)
        return {};
    // Depths are padded to nine characters so that the numbers line up: 12.5 is written as three
    // spaces and "12.500".
    if (link.Kind == kLumLink)
        std::snprintf(text, sizeof text, "%9.3f ... %9.3f m", link.Values[0], link.Values[1]);
    else if (link.Kind == kKivLink)
        std::snprintf(text, sizeof text, "%9.3f m", link.Values[0]);
    else
        return {};
    return text;
}
