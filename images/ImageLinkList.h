#pragma once

#include "files/ImageLinkInfo.h"

#include <string>
#include <vector>

class Heap;
class NativePath;
class RDIBitmap;

// The link list of the image link dialog and the records it makes of the
// files a user adds. Pure values; the dialog owns one list and fills it
// from the document on every showing in link mode.

// The link kind of the dialog's file-type filter (0 Lum, 1 KIV, 2 BMP,
// 3 TIF); -1 for any other index.
int LinkKindOfFilter(int filterIndex);

// A header's version number as the link's version code: 3.1 gives 310 and
// 4.1 gives 410 (rounded, as the LMI image list reads them back).
int LinkVersionCode(double version);

// True when both paths name the same file: the same inode where both
// exist, else the same resolved native path.
bool SameFileOnDisk(const NativePath& a, const NativePath& b);

// What adding one file gave.
enum class TLinkAdd { Added, Duplicate, Full, Unreadable, Refused };

class TImageLinkList {
public:
    int Count() const { return static_cast<int>(links_.size()); }
    // 1-based; null outside 1..Count.
    const tagImageLinkInfo* Link(int n) const;
    // Copies link n whole; false, out untouched, outside 1..Count.
    bool GetLink(int n, tagImageLinkInfo& out) const;
    const std::vector<tagImageLinkInfo>& Links() const { return links_; }

    // False, nothing added, when 128 links are there.
    bool Append(const tagImageLinkInfo& record);
    // Whether a link names the file (on disk, whatever the stored case).
    bool Contains(const NativePath& file) const;
    // Removes the link shown in row (1-based) and returns the row the grid's
    // cursor moves to: the same row, the new last one when it was past the
    // end, 1 when no link is left. Rows past the list change nothing.
    int Delete(int row);
    void Clear() { links_.clear(); }
    bool HasLumLink() const;

    // Adds one file of a folder as a link of the kind: skipped when linked
    // already or when the list is full, unreadable when its header or picture
    // check fails, refused (with the reason in the language) when the
    // document could not store its path. work and heap serve the picture
    // checks.
    TLinkAdd AddFile(
        int kind, const NativePath& file, RDIBitmap& work, Heap& heap, int language, std::string& refusal);

private:
    std::vector<tagImageLinkInfo> links_;
};

// The record of a file of the kind with its header values, path not set;
// false when the header cannot be read or the picture is no usable BMP or
// TIFF file.
bool ReadLinkRecord(int kind, const NativePath& file, RDIBitmap& work, Heap& heap, tagImageLinkInfo& record);

// The grid's heading of a column (0 "No.", 1 the file name, 2 the depth) in
// the language; empty for any other column. UTF-8.
std::string LinkHeadingText(int column, int language);
// A link's cell text (UTF-8): column 1 the full path, column 2 the depth
// range of a Lum link ("%9.3f ... %9.3f m"), the top depth of a KIV link
// ("%9.3f m"), nothing for a bitmap; empty for other columns.
std::string LinkCellText(const tagImageLinkInfo& link, int column);
