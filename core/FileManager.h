#pragma once

#include "platform/Paths.h"

#include <cstdint>
#include <memory>
#include <string>

class TStaticListSortDouble;
struct tagImageLinkInfo;
struct tagLumImageHeader;

// Which image links take part in depth look-ups, and the depth range each
// covers. Items are kept in order of their top depth. Owned by the file
// manager; owns its list.
class TLumLinkDepthTable {
public:
    static constexpr double kEmptyTop = 99999.999;
    static constexpr double kEmptyBottom = -99999.999;

    TLumLinkDepthTable();
    ~TLumLinkDepthTable();
    TLumLinkDepthTable(const TLumLinkDepthTable&) = delete;
    TLumLinkDepthTable& operator=(const TLumLinkDepthTable&) = delete;

    // False when the link is in the table already or the table is full.
    bool AddRange(int32_t link, double top, double bottom);
    // The link whose range holds the depth (top <= depth < bottom, the first
    // in top order); the last in top order when none holds it; 0 when empty.
    int32_t ImageAtDepth(double depth) const;
    bool ContainsLink(int32_t link) const;
    // False only when the list fails.
    bool RemoveRange(int32_t link);

    int32_t Count() const;
    double LowestTop() const { return top_; }
    double BottomBound() const { return bottom_; }

private:
    int32_t PositionOf(int32_t link) const;
    void UpdateBounds();

    std::unique_ptr<TStaticListSortDouble> list_;
    double top_ = kEmptyTop;
    double bottom_ = kEmptyBottom;
};

// Answers whether an image window still shows a link (kind and number of
// the link). Implemented by the document manager.
class IImageWindowQuery {
public:
    virtual bool IsImageWindowOpen(int32_t kind, int32_t link) = 0;

protected:
    ~IImageWindowQuery() = default;
};

// The working copy of a document's image links that image windows are
// opened from: up to 128 links in fixed slots (a link's number is its slot
// plus 1 and stays while other links come and go), the two depth tables,
// and the header and sensor files of the linked images. Created by the
// document manager for each new or opened document and deleted with it;
// the window query (may be null: no window open) must outlive it. Records
// hold their paths in the document form (files/ImageLinkInfo.h); files are
// opened by the native form.
class TFileManager {
public:
    static constexpr int32_t kSlots = 128;

    explicit TFileManager(IImageWindowQuery* windows = nullptr);
    ~TFileManager();
    TFileManager(const TFileManager&) = delete;
    TFileManager& operator=(const TFileManager&) = delete;

    // The link number, 0 when all slots are used or the path has no document
    // form. Kind 0; tables untouched.
    int32_t AddLink(const NativePath& path);
    int32_t AddLinkRecord(const tagImageLinkInfo& record);
    bool RemoveLink(int32_t link);
    // 0 for window kinds other than 33 (Lum window).
    int32_t ImageAtDepth(int32_t windowKind, double depth) const;
    // The n-th (1-based) link in slot order that is in its depth table, -1
    // when there are fewer.
    int32_t NthTabledLink(int32_t n) const;
    // Exact file name (case counts) and image number; 0 when none.
    int32_t FindLink(const char* fileName, int32_t imageNumber) const;
    bool ReadHeader(int32_t link, tagLumImageHeader& header) const;
    // Shows the failure to the user.
    bool WriteHeader(int32_t link, tagLumImageHeader& header) const;
    bool SaveColorOffsets(int32_t link, int32_t red, int32_t green, int32_t blue) const;
    bool IsLinkTabled(int32_t link) const;
    // For a fresh manager: record i becomes link i + 1 and enters the table
    // of its kind. The first Lum link, -1 when none (or more than 128).
    int32_t LoadLinks(int32_t count, const tagImageLinkInfo* records);
    // Matches the links against the link dialog's new list; true when a Lum
    // link remains. A list of more than 128 is refused (false, unchanged).
    bool SyncLinks(int32_t count, const tagImageLinkInfo* records);
    // Reads the LMS file's direction points into the list (32-byte records).
    bool ReadSensorData(
        const NativePath& path, TStaticListSortDouble& list, int32_t a, int32_t b, int32_t c) const;
    // The native path of folder and file name joined; empty for a link not in
    // use or one whose stored path has no native form.
    NativePath GetLinkPath(int32_t link) const;
    // The link's path for messages: native, else as stored; empty when not in use.
    std::string GetLinkText(int32_t link) const;

    int32_t Count() const { return count_; }
    // Null for a link not in use.
    const tagImageLinkInfo* Link(int32_t link) const;
    const TLumLinkDepthTable& LumTable() const { return *lumTable_; }
    const TLumLinkDepthTable& OtherTable() const { return *otherTable_; }

private:
    bool InUse(int32_t link) const;
    int32_t TakeFreeSlot();
    // The table of a link kind, null for kinds in none.
    TLumLinkDepthTable* TableOf(int32_t kind) const;
    void Clear(tagImageLinkInfo& record) const;

    IImageWindowQuery* windows_;
    std::unique_ptr<TLumLinkDepthTable> lumTable_;
    std::unique_ptr<TLumLinkDepthTable> otherTable_;
    std::unique_ptr<tagImageLinkInfo[]> records_;
    int32_t count_ = 0;
    int32_t slots_[kSlots] {};
};
