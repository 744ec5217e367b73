/*
 * Keeps a document's image links in 128 fixed records and answers which image covers a depth.
 * slots_ is a permutation of the record indexes whose first count_ entries are in use, so adding
 * takes the entry at count_ and removing moves one back behind the used part. Links of a kind
 * known to TableOf can also have a range in one of two depth tables, stored by link number.
 * Records and tables change separately, so code that drops a tabled link has to update both.
 * LoadLinks fills a new manager, and SyncLinks later matches it against an edited list.
 */
#include "core/FileManager.h"

#include "files/ImageLinkInfo.h"
#include "files/LmsData.h"
#include "model/CommonHelpers.h"
#include "model/LumImageHeader.h"
#include "model/RecordLists.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cstring>

namespace {
// The list is given the item size and the byte offset of top as its sort key, so top has to stay a
// double. The sizes add up to 8 + 8 + 4 + 4 = 24, with pad written out to leave no hidden bytes.
struct DepthItem {
    double top; // key
    double bottom;
    int32_t link;
    int32_t pad;
};
static_assert(sizeof(DepthItem) == 24);

// One more than TFileManager::kSlots. As a link enters a table at most once, a table has room for
// all links of a manager.
constexpr uint32_t kTableCapacity = 129;

// Compares without regard to case of single-byte letters; double-byte
// characters compare exactly.
bool SameNameIgnoringCase(const char* a, const char* b)
{
    for (;;) {
        const auto ca = static_cast<unsigned char>(*a);
        const auto cb = static_cast<unsigned char>(*b);
        // The second byte of a Shift-JIS character can equal an ASCII letter: 83 41 and 83 61 are
        // different characters, yet folding 41 to 61 would make them equal. So both bytes are
        // compared as they are.
        if (IsSjisLeadByte(ca)) {
            if (ca != cb || a[1] != b[1])
                return false;
            // A lead byte right before the terminator ends the text; stepping on by two would pass
            // the NUL.
            if (a[1] == '\0')
                return true;
            a += 2;
            b += 2;
            continue;
        }
        auto lower
            = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
        if (lower(ca) != lower(cb))
            return false;
        if (ca == '\0')
            return true;
        ++a;
        ++b;
    }
}

// The folder is left out, so a file that moved still counts as the same image. SyncLinks relies on
// this to take over the new folder.
bool SameImage(const tagImageLinkInfo& a, const tagImageLinkInfo& b)
{
    return a.ImageNumber == b.ImageNumber && SameNameIgnoringCase(a.FileName, b.FileName);
}

const tagImageLinkInfo* FindAmong(
    const tagImageLinkInfo& link, int32_t count, const tagImageLinkInfo* records)
{
    for (int32_t i = 0; i < count; ++i)
        if (SameImage(link, records[i]))
            return &records[i];
    return nullptr;
}
}

TLumLinkDepthTable::TLumLinkDepthTable()
    : list_(std::make_unique<TStaticListSortDouble>(
        sizeof(DepthItem), kTableCapacity, kTableCapacity, kTableCapacity, offsetof(DepthItem, top)))
{
}

TLumLinkDepthTable::~TLumLinkDepthTable() = default;

int32_t TLumLinkDepthTable::Count() const
{
    return list_->Count();
}

// Positions are 1-based, which leaves 0 for an absent link. The list is ordered by depth, not by
// link, hence the walk through the items.
int32_t TLumLinkDepthTable::PositionOf(int32_t link) const
{
    DepthItem item {};
    for (int32_t i = 1; i <= list_->Count(); ++i) {
        list_->Get(i, &item);
        if (item.link == link)
            return i;
    }
    return 0;
}

// Has to run after each change, once the list is sorted: the top comes from the first item, the
// bottom from the last one in top order. An empty table gets a top greater than its bottom, a
// range that holds no depth.
void TLumLinkDepthTable::UpdateBounds()
{
    if (list_->Count() == 0) {
        top_ = kEmptyTop;
        bottom_ = kEmptyBottom;
        return;
    }
    DepthItem item {};
    list_->Get(1, &item);
    top_ = item.top;
    list_->Get(list_->Count(), &item);
    bottom_ = item.bottom;
}

bool TLumLinkDepthTable::AddRange(int32_t link, double top, double bottom)
{
    if (PositionOf(link) != 0)
        return false;
    const DepthItem item { top, bottom, link, 0 };
    // A failure in the list arrives as a thrown int and turns into false; exceptions of other
    // types pass through.
    try {
        list_->Add(&item);
        if (list_->Count() > 1)
            list_->Sort();
    } catch (int) {
        return false;
    }
    UpdateBounds();
    return true;
}

int32_t TLumLinkDepthTable::ImageAtDepth(double depth) const
{
    const int32_t count = list_->Count();
    if (count == 0)
        return 0;
    DepthItem item {};
    // With ranges 0 to 10 and 10 to 20, depth 10 fails the test 10 < 10 and goes to the second.
    // Depth 25, a depth in a gap or one less than the first top matches nothing and gets the last
    // item below.
    for (int32_t i = 1; i <= count; ++i) {
        list_->Get(i, &item);
        if (item.top <= depth && depth < item.bottom)
            return item.link;
    }
    list_->Get(count, &item);
    return item.link;
}

bool TLumLinkDepthTable::ContainsLink(int32_t link) const
{
    return PositionOf(link) != 0;
}

bool TLumLinkDepthTable::RemoveRange(int32_t link)
{
    try {
        // A link that is not in the table is no error: nothing is deleted and the result is still
        // true.
        if (const int32_t at = PositionOf(link); at != 0)
            list_->Delete(at);
        if (list_->Count() > 0)
            list_->Sort();
    } catch (int) {
        return false;
    }
    UpdateBounds();
    return true;
}

TFileManager::TFileManager(IImageWindowQuery* windows)
    : windows_(windows)
    , lumTable_(std::make_unique<TLumLinkDepthTable>())
    , otherTable_(std::make_unique<TLumLinkDepthTable>())
    , records_(std::make_unique<tagImageLinkInfo[]>(kSlots + 1))
{
    // Starting in plain order gives the first links of a new manager the numbers 1, 2, 3 as they
    // are added.
    for (int32_t i = 0; i < kSlots; ++i)
        slots_[i] = i;
}

TFileManager::~TFileManager() = default;

void TFileManager::Clear(tagImageLinkInfo& record) const
{
    // The version outlives the wipe because AddLink hands the slot's old value to the next record
    // placed there.
    const int32_t version = record.FileVersion;
    std::memset(&record, 0, sizeof record);
    record.FileVersion = version;
}

bool TFileManager::InUse(int32_t link) const
{
    if (link < 1 || link > kSlots)
        return false;
    return std::find(slots_, slots_ + count_, link - 1) != slots_ + count_;
}

const tagImageLinkInfo* TFileManager::Link(int32_t link) const
{
    return InUse(link) ? &records_[link - 1] : nullptr;
}

TLumLinkDepthTable* TFileManager::TableOf(int32_t kind) const
{
    switch (kind) {
    case 0:
        return lumTable_.get();
    case 1:
    case 5:
    case 6:
        return otherTable_.get();
    default:
        return nullptr;
    }
}

int32_t TFileManager::TakeFreeSlot()
{
    if (count_ >= kSlots)
        return -1;
    return slots_[count_++];
}

int32_t TFileManager::AddLink(const NativePath& path)
{
    const std::optional<DocumentPath> stored = ToDocumentPath(path);
    if (!stored || count_ >= kSlots)
        return 0;
    tagImageLinkInfo record {};
    if (!SetLinkDocumentPath(record, *stored))
        return 0;
    // Path and free space were checked above, so the slot is valid here and a refused path uses up
    // none.
    const int32_t slot = TakeFreeSlot();
    record.FileVersion = records_[slot].FileVersion;
    records_[slot] = record;
    return slot + 1;
}

int32_t TFileManager::AddLinkRecord(const tagImageLinkInfo& record)
{
    const int32_t slot = TakeFreeSlot();
    if (slot < 0)
        return 0;
    records_[slot] = record;
    // The caller's record may fill these fields to the last byte; the name comparisons need a
    // terminator to stop at.
    records_[slot].Folder[sizeof record.Folder - 1] = '\0';
    records_[slot].FileName[sizeof record.FileName - 1] = '\0';
    return slot + 1;
}

// Closes the gap among the used entries and makes the freed slot the first free one. With slots 0,
// 1, 2 in use, removing link 2 gives 0, 2, 1 and count_ 2: links 1 and 3 keep their numbers and
// the next link added is 2 again. The depth tables are not touched, so a tabled link needs
// RemoveRange as well, or ImageAtDepth could still return it.
bool TFileManager::RemoveLink(int32_t link)
{
    if (!InUse(link))
        return false;
    const int32_t slot = link - 1;
    int32_t* at = std::find(slots_, slots_ + count_, slot);
    std::copy(at + 1, slots_ + count_, at);
    slots_[count_ - 1] = slot;
    Clear(records_[slot]);
    --count_;
    return true;
}

int32_t TFileManager::ImageAtDepth(int32_t windowKind, double depth) const
{
    return windowKind == 33 ? lumTable_->ImageAtDepth(depth) : 0;
}

int32_t TFileManager::NthTabledLink(int32_t n) const
{
    int32_t seen = 0;
    for (int32_t i = 0; i < count_; ++i) {
        const int32_t link = slots_[i] + 1;
        // Links of both tables are counted. As seen is at least 1 when compared, an n below 1 ends
        // in -1.
        if (IsLinkTabled(link) && ++seen == n)
            return link;
    }
    return -1;
}

int32_t TFileManager::FindLink(const char* fileName, int32_t imageNumber) const
{
    if (fileName == nullptr)
        return 0;
    for (int32_t i = 0; i < count_; ++i) {
        const tagImageLinkInfo& record = records_[slots_[i]];
        // Stricter than SameImage: names that differ only in case do not match here.
        if (record.ImageNumber == imageNumber && std::strcmp(record.FileName, fileName) == 0)
            return slots_[i] + 1;
    }
    return 0;
}

NativePath TFileManager::GetLinkPath(int32_t link) const
{
    const tagImageLinkInfo* record = Link(link);
    return record != nullptr ? LinkNativePath(*record) : NativePath();
}

std::string TFileManager::GetLinkText(int32_t link) const
{
    const tagImageLinkInfo* record = Link(link);
    return record != nullptr ? LinkDisplayText(*record) : std::string();
}

bool TFileManager::ReadHeader(int32_t link, tagLumImageHeader& header) const
{
    if (!InUse(link))
        return false;
    return ReadLumImageHeader(GetLinkPath(link), &header) == 8;
}

bool TFileManager::WriteHeader(int32_t link, tagLumImageHeader& header) const
{
    // A link not in use skips the write and ends in the message too.
    if (InUse(link) && WriteLumImageHeader(GetLinkPath(link), &header) == 2)
        return true;
    Prompts::Current().Message("LUMO Data Processing Program", "Fail : LUM file header. May be read-only.",
        PromptButtons::Ok, PromptIcon::None);
    return false;
}

bool TFileManager::SaveColorOffsets(int32_t link, int32_t red, int32_t green, int32_t blue) const
{
    // The header is written back as a whole, so it is read first to keep the fields other than the
    // three colours. A failed read returns without a message, a failed write shows one.
    tagLumImageHeader header {};
    if (!ReadHeader(link, header))
        return false;
    header.colorRed = red;
    header.colorGreen = green;
    header.colorBlue = blue;
    return WriteHeader(link, header);
}

bool TFileManager::IsLinkTabled(int32_t link) const
{
    const tagImageLinkInfo* record = Link(link);
    if (record == nullptr)
        return false;
    const TLumLinkDepthTable* table = TableOf(record->Kind);
    return table != nullptr && table->ContainsLink(link);
}

int32_t TFileManager::LoadLinks(int32_t count, const tagImageLinkInfo* records)
{
    // Tested against the free slots before anything is added, so AddLinkRecord cannot return 0 in
    // the loop and link - 1 stays a valid index. With 100 links in use, a count of 29 is refused
    // whole.
    if (count < 0 || count > kSlots - count_ || (count > 0 && records == nullptr))
        return -1;
    int32_t firstLum = -1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t link = AddLinkRecord(records[i]);
        const tagImageLinkInfo& record = records_[link - 1];
        if (TLumLinkDepthTable* table = TableOf(record.Kind))
            table->AddRange(link, record.Values[0], record.Values[1]);
        if (record.Kind == 0 && firstLum < 0)
            firstLum = link;
    }
    return firstLum;
}

bool TFileManager::SyncLinks(int32_t count, const tagImageLinkInfo* records)
{
    if (count < 0 || count > kSlots || (count > 0 && records == nullptr))
        return false;
    // The loop needs a copy since RemoveLink shifts slots_: removing the first of 0, 1, 2 would
    // move 1 to index 0, and a loop over slots_ itself would skip it.
    int32_t used[kSlots];
    const int32_t usedCount = count_;
    std::copy(slots_, slots_ + count_, used);
    for (int32_t i = 0; i < usedCount; ++i) {
        const int32_t link = used[i] + 1;
        tagImageLinkInfo& record = records_[used[i]];
        const tagImageLinkInfo* match = FindAmong(record, count, records);
        if (match != nullptr)
            std::memcpy(record.Folder, match->Folder, sizeof record.Folder);
        if (lumTable_->ContainsLink(link)) {
            if (match == nullptr) {
                lumTable_->RemoveRange(link);
                // An open window keeps the record and its number alive; only the range goes. If a
                // later list names the image again, the branch below restores the range from the
                // record's own Values.
                if (windows_ == nullptr || !windows_->IsImageWindowOpen(record.Kind, link))
                    RemoveLink(link);
            }
        } else if (match != nullptr) {
            if (TLumLinkDepthTable* table = TableOf(record.Kind))
                table->AddRange(link, record.Values[0], record.Values[1]);
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        bool known = false;
        // Links added earlier in this loop are compared too, so an image listed twice enters once.
        for (int32_t k = 0; k < count_ && !known; ++k)
            known = SameImage(records_[slots_[k]], records[i]);
        if (known)
            continue;
        const int32_t link = AddLinkRecord(records[i]);
        // Links kept for open windows take slots as well: with 2 of those and 128 different images
        // in the list, 126 fit and the rest are left out.
        if (link == 0)
            break;
        if (TLumLinkDepthTable* table = TableOf(records[i].Kind))
            table->AddRange(link, records[i].Values[0], records[i].Values[1]);
    }
    // Goes by the records, not the Lum table, so a Lum link kept only for its open window counts
    // as well.
    for (int32_t k = 0; k < count_; ++k)
        if (records_[slots_[k]].Kind == 0)
            return true;
    return false;
}

bool TFileManager::ReadSensorData(
    const NativePath& path, TStaticListSortDouble& list, int32_t a, int32_t b, int32_t c) const
{
    RLmsData reader;
    if (reader.SetFileName(path) == 0)
        return false;
    // A thrown int and a result other than 1 both end as false, the same answer as for a refused
    // file name.
    try {
        return reader.ReadSensorRecords(a, b, c, list) == 1;
    } catch (int) {
        return false;
    }
}
