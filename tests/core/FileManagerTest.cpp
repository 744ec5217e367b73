/*
 * Checks how image links are numbered, found by depth and tied to files on disk.
 * TLumLinkDepthTable maps a depth to a link number, and TFileManager keeps link records in
 * numbered slots and enters them in such tables by kind. Links come in singly, as a loaded set or
 * through a sync with a newer set, and headers and sensor data are then read through the manager.
 * The helpers build link records in memory and small files in a scratch folder.
 */
#include "core/FileManager.h"

#include "files/ImageLinkInfo.h"
#include "model/DataRecords.h"
#include "model/LumImageHeader.h"
#include "model/RecordLists.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
tagImageLinkInfo MakeLink(int kind, const std::string& folder, const std::string& name, double top,
    double bottom, int imageNumber = 0)
{
    // The record starts zeroed and strncpy copies at most one byte less than the field holds, so
    // both texts stay terminated even when a long path is cut off.
    tagImageLinkInfo link {};
    link.Kind = kind;
    std::strncpy(link.Folder, folder.c_str(), sizeof link.Folder - 1);
    std::strncpy(link.FileName, name.c_str(), sizeof link.FileName - 1);
    link.ImageNumber = static_cast<int16_t>(imageNumber);
    link.Values[0] = top;
    link.Values[1] = bottom;
    return link;
}

// Answers whether an image's window is open and notes each question in order. The answer depends
// on the link number alone; the kind is only recorded, so a test must check it through asked.
class FakeWindows : public IImageWindowQuery {
public:
    bool IsImageWindowOpen(int32_t kind, int32_t link) override
    {
        asked.emplace_back(kind, link);
        return open.count(link) != 0;
    }
    std::set<int32_t> open;
    std::vector<std::pair<int32_t, int32_t>> asked;
};

// A 512-byte file with a header written through the header library.
std::string WriteHeaderFile(const ScratchFolder& folder, const std::string& name, double top)
{
    const std::string path = folder.Write(name, std::string(512, '\0'));
    tagLumImageHeader header {};
    header.version = 4.0;
    header.topDepth = top;
    header.direction = 1;
    // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which does
    // not compile in a function that returns a string.
    EXPECT_EQ(WriteLumImageHeader(NativePath(path), &header), 2);
    return path;
}
}

TEST(LumLinkDepthTable, ImageAtDepthPicksTheImageHoldingTheDepthElseTheLast)
{
    struct Case {
        const char* layout;
        std::vector<std::pair<double, double>> ranges; // link i+1
        double depth;
        int32_t expected;
    };
    // The first range in top order that holds the depth wins; if none does, the answer is the
    // range with the greatest top. Depth 25 lies in the gap between 10-20 and 30-40, so link 2
    // answers, and so it does for depth 5, above both. With 10-40 and 20-30 both holding 25, link
    // 1 wins because its top comes first.
    const std::vector<Case> cases = {
        { "apart", { { 10, 20 }, { 30, 40 } }, 15, 1 },
        { "apart", { { 10, 20 }, { 30, 40 } }, 35, 2 },
        { "apart, in the gap", { { 10, 20 }, { 30, 40 } }, 25, 2 },
        { "apart, above all", { { 10, 20 }, { 30, 40 } }, 5, 2 },
        { "apart, below all", { { 10, 20 }, { 30, 40 } }, 45, 2 },
        { "apart, added deepest first", { { 30, 40 }, { 10, 20 } }, 15, 2 },
        { "overlapping, below the last one's bottom", { { 10, 40 }, { 20, 30 } }, 35, 1 },
        { "overlapping, both hold it", { { 10, 40 }, { 20, 30 } }, 25, 1 },
        { "overlapping, below every bottom", { { 10, 40 }, { 20, 30 } }, 45, 2 },
        { "one image, at its bottom", { { 10, 20 } }, 20, 1 },
    };
    for (const Case& c : cases) {
        TLumLinkDepthTable table;
        for (std::size_t i = 0; i < c.ranges.size(); ++i)
            ASSERT_TRUE(table.AddRange(static_cast<int32_t>(i + 1), c.ranges[i].first, c.ranges[i].second));
        EXPECT_EQ(table.ImageAtDepth(c.depth), c.expected) << c.layout << " at " << c.depth;
    }
}

TEST(LumLinkDepthTable, BoundsFollowFirstAndLastInTopOrder)
{
    TLumLinkDepthTable table;
    // An empty table answers 0, which is no link number, and its bounds are two fixed constants.
    EXPECT_EQ(table.ImageAtDepth(10), 0);
    EXPECT_EQ(table.LowestTop(), TLumLinkDepthTable::kEmptyTop);
    EXPECT_EQ(table.BottomBound(), TLumLinkDepthTable::kEmptyBottom);

    // Added out of order on purpose: by top the links stand as 2, 4, 7. The bottom bound is link
    // 7's 35, although link 4 reaches down to 50, so it is not the greatest bottom.
    ASSERT_TRUE(table.AddRange(4, 20, 50));
    ASSERT_TRUE(table.AddRange(7, 30, 35));
    ASSERT_TRUE(table.AddRange(2, 10, 15));
    EXPECT_EQ(table.LowestTop(), 10);
    EXPECT_EQ(table.BottomBound(), 35) << "the bottom of the item with the greatest top";

    // The refused second entry must not touch the first one: had its top of 0 been taken, the
    // lowest top would no longer be 10.
    EXPECT_FALSE(table.AddRange(4, 0, 1)) << "a link enters once";
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.LowestTop(), 10);

    EXPECT_TRUE(table.RemoveRange(7));
    EXPECT_FALSE(table.ContainsLink(7));
    // With link 7 gone, link 4 has the greatest top, so the bound moves down from 35 to 50.
    EXPECT_EQ(table.BottomBound(), 50);
    // Removing a link that was never entered also answers true; the result does not tell whether
    // something was removed.
    EXPECT_TRUE(table.RemoveRange(99));
    EXPECT_TRUE(table.RemoveRange(2));
    EXPECT_TRUE(table.RemoveRange(4));
    EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(table.LowestTop(), TLumLinkDepthTable::kEmptyTop);
    EXPECT_EQ(table.BottomBound(), TLumLinkDepthTable::kEmptyBottom);
}

TEST(FileManager, LinkNumbersAreSlotsThatStayWhileOthersComeAndGo)
{
    TFileManager files;
    // AddLink answers the slot number, counted from 1, and 0 when the path is refused or no slot
    // is free.
    EXPECT_EQ(files.AddLink(NativePath("/data/hole/a.LUM")), 1);
    EXPECT_EQ(files.AddLink(NativePath("/data/hole/b.LUM")), 2);
    EXPECT_EQ(files.AddLink(NativePath("/data/調査/ソ.LUM")), 3);
    // Records keep the document form: Shift-JIS, "\" separators.
    EXPECT_STREQ(files.Link(1)->Folder, "\\data\\hole\\");
    EXPECT_STREQ(files.Link(1)->FileName, "a.LUM");
    EXPECT_STREQ(files.Link(3)->Folder, "\\data\\\x92\xB2\x8D\xB8\\");
    // The second byte of this character is 0x5C, the same as the separator. The split into folder
    // and name must go by characters; a search for the byte would cut the name in two.
    EXPECT_STREQ(files.Link(3)->FileName, "\x83\x5C.LUM");
    EXPECT_EQ(files.AddLink(NativePath("/data/a\\b.LUM")), 0) << "a name the document would split";
    EXPECT_EQ(files.AddLink(NativePath("/data/zo\xC3\xAB.LUM")), 0) << "no Shift-JIS form";
    EXPECT_EQ(files.FindLink("a.LUM", 0), 1);
    EXPECT_EQ(files.FindLink("A.LUM", 0), 0) << "case counts";
    // The image number must match as well as the name; this link carries number 0.
    EXPECT_EQ(files.FindLink("a.LUM", 1), 0);

    EXPECT_FALSE(files.RemoveLink(0));
    EXPECT_FALSE(files.RemoveLink(5));
    EXPECT_TRUE(files.RemoveLink(2));
    EXPECT_FALSE(files.RemoveLink(2));
    EXPECT_EQ(files.Count(), 2);
    // Link 3 keeps its number although only two links remain, so a link number can be greater than
    // Count().
    EXPECT_EQ(files.GetLinkPath(3).Text(), "/data/調査/ソ.LUM");
    EXPECT_EQ(files.AddLink(NativePath("/x/d.LUM")), 2) << "the freed slot comes back first";
    EXPECT_STREQ(files.Link(2)->FileName, "d.LUM");

    // Slots 1 to 3 are taken, so the loop fills the rest. The same path goes in again and again:
    // adding does not look for duplicates.
    for (int i = 4; i <= TFileManager::kSlots; ++i)
        ASSERT_EQ(files.AddLink(NativePath("/x/e.LUM")), i);
    EXPECT_EQ(files.AddLink(NativePath("/x/f.LUM")), 0);
    tagImageLinkInfo extra = MakeLink(0, "/x/", "g.LUM", 0, 1);
    // Records added whole meet the same limit as paths.
    EXPECT_EQ(files.AddLinkRecord(extra), 0);
    EXPECT_EQ(files.Count(), TFileManager::kSlots);
    EXPECT_EQ(files.FindLink("f.LUM", 0), 0);
}

TEST(FileManager, LoadLinksFillsTheTablesByKind)
{
    // A record's place in the list, counted from 1, becomes its link number. Kind 0 is a Lum image
    // and enters the Lum table; kinds 1 and 5 are tabled as well, kind 12 is not.
    const std::vector<tagImageLinkInfo> links = {
        MakeLink(1, "/k/", "a.HDR", 12, 0),
        MakeLink(0, "/l/", "b.LUM", 10, 20),
        MakeLink(12, "/m/", "c.AVI", 0, 0),
        MakeLink(5, "/b/", "d.BMP", 30, 0),
        MakeLink(0, "/l/", "e.LUM", 20, 30),
    };
    TFileManager files;
    // The result is the number of the first Lum link: record 1 is of kind 1, so b.LUM in slot 2 is
    // the answer.
    EXPECT_EQ(files.LoadLinks(static_cast<int32_t>(links.size()), links.data()), 2);
    EXPECT_EQ(files.Count(), 5);
    EXPECT_TRUE(files.IsLinkTabled(1));
    EXPECT_TRUE(files.IsLinkTabled(2));
    EXPECT_FALSE(files.IsLinkTabled(3)) << "movies enter no table";
    EXPECT_TRUE(files.OtherTable().ContainsLink(4));
    // The first argument selects which images are searched. With 33, depth 25 falls in the range
    // 20-30 of link 5; with 34 no image answers.
    EXPECT_EQ(files.ImageAtDepth(33, 25), 5);
    EXPECT_EQ(files.ImageAtDepth(34, 25), 0);
    // Counts through the tabled links in number order, here 1, 2, 4, 5. The third is therefore
    // link 4, since the movie in slot 3 is passed over, and a fifth does not exist.
    EXPECT_EQ(files.NthTabledLink(1), 1);
    EXPECT_EQ(files.NthTabledLink(3), 4);
    EXPECT_EQ(files.NthTabledLink(4), 5);
    EXPECT_EQ(files.NthTabledLink(5), -1);

    // A link numbered past the count is still a link.
    ASSERT_TRUE(files.RemoveLink(2));
    ASSERT_TRUE(files.RemoveLink(3));
    EXPECT_TRUE(files.IsLinkTabled(5));

    TFileManager none;
    // Loading links without a Lum image gives -1, the same answer as a refused load.
    EXPECT_EQ(none.LoadLinks(1, links.data()), -1);
    std::vector<tagImageLinkInfo> tooMany(129, links[1]);
    TFileManager refused;
    EXPECT_EQ(refused.LoadLinks(129, tooMany.data()), -1);
    // A set that is too large is refused as a whole; no part of it is stored.
    EXPECT_EQ(refused.Count(), 0);
    EXPECT_EQ(refused.LoadLinks(-1, tooMany.data()), -1);
}

TEST(FileManager, SyncLinksMatchesByNameAndNumberAndFollowsMovedImages)
{
    FakeWindows windows;
    TFileManager files(&windows);
    // These take slots 1 to 4 in order. The sync below keeps a in slot 1, leaves b in slot 2 for
    // its open window, frees slot 3 by dropping c, and does not touch the KIV link in slot 4.
    const std::vector<tagImageLinkInfo> before = {
        MakeLink(0, "/old/", "a.LUM", 10, 20),
        MakeLink(0, "/old/", "b.LUM", 20, 30),
        MakeLink(0, "/old/", "c.LUM", 30, 40),
        MakeLink(1, "/old/", "k.HDR", 15, 0),
    };
    ASSERT_EQ(files.LoadLinks(4, before.data()), 1);
    windows.open = { 2 };

    // a moved, b and c and the KIV image dropped, d new; b still shown.
    const std::vector<tagImageLinkInfo> after = {
        MakeLink(0, "/new/place/", "A.lum", 10, 20),
        MakeLink(0, "/new/", "d.LUM", 40, 50, 3),
    };
    EXPECT_TRUE(files.SyncLinks(2, after.data()));

    // The new record spells the name "A.lum" and still matches, so a sync ignores case where
    // FindLink does not. Only the folder is taken over; the old spelling of the name stays.
    EXPECT_EQ(files.GetLinkPath(1).Text(), "/new/place/a.LUM") << "same number, new folder";
    EXPECT_TRUE(files.IsLinkTabled(1));
    ASSERT_NE(files.Link(2), nullptr) << "kept while its window is open";
    // The slot and the table entry part ways here: the record stays for the open window, but the
    // image no longer answers for a depth.
    EXPECT_FALSE(files.LumTable().ContainsLink(2));
    EXPECT_EQ(files.FindLink("c.LUM", 0), 0);
    EXPECT_NE(files.Link(4), nullptr) << "only Lum links are dropped";
    EXPECT_EQ(files.FindLink("d.LUM", 3), 3) << "the new image takes the first free slot";
    EXPECT_TRUE(files.IsLinkTabled(3));
    // Depth 25 belonged to b. What remains is a with 10-20 and d with 40-50, neither holds it, and
    // the image with the greatest top, link 3, answers.
    EXPECT_EQ(files.ImageAtDepth(33, 25), 3) << "no longer the dropped image";
    // Only Lum links missing from the new set are asked about, once each and in number order. The
    // matched link 1 and the KIV link 4 raise no question.
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>> { { 0, 2 }, { 0, 3 } }), windows.asked);

    // Bringing b back puts it into the table again under its number.
    const std::vector<tagImageLinkInfo> again = { after[0], MakeLink(0, "/old/", "b.LUM", 20, 30) };
    EXPECT_TRUE(files.SyncLinks(2, again.data()));
    // The record was still in slot 2, so it is matched there and gets its range back instead of a
    // new number.
    EXPECT_TRUE(files.LumTable().ContainsLink(2));
    EXPECT_EQ(files.ImageAtDepth(33, 25), 2);

    windows.open.clear();
    const std::vector<tagImageLinkInfo> kivOnly = { MakeLink(1, "/old/", "k.HDR", 15, 0) };
    EXPECT_FALSE(files.SyncLinks(1, kivOnly.data())) << "no Lum link is left";

    std::vector<tagImageLinkInfo> tooMany(129, after[0]);
    // A set that is too large must be refused before links are dropped or added, so the count is
    // compared with the one taken here.
    const int32_t count = files.Count();
    EXPECT_FALSE(files.SyncLinks(129, tooMany.data()));
    EXPECT_EQ(files.Count(), count);
}

TEST(FileManager, HeadersAreReadAndWrittenThroughTheLibrary)
{
    ScratchFolder folder;
    WriteHeaderFile(folder, "a.LUM", 12.5);
    TFileManager files;
    tagImageLinkInfo link = MakeLink(0, folder.Path(), "a.LUM", 0, 0);
    ASSERT_EQ(files.AddLinkRecord(link), 1) << "folder stored without its closing separator";

    tagLumImageHeader header {};
    ASSERT_TRUE(files.ReadHeader(1, header));
    EXPECT_EQ(header.topDepth, 12.5);

    ASSERT_TRUE(files.SaveColorOffsets(1, 5, -7, 99));
    tagLumImageHeader again {};
    ASSERT_TRUE(files.ReadHeader(1, again));
    EXPECT_EQ(again.colorRed, 5);
    EXPECT_EQ(again.colorGreen, -7);
    EXPECT_EQ(again.colorBlue, 99);
    // Saving the colours must leave the rest of the header alone, so the top depth is checked
    // again after the write.
    EXPECT_EQ(again.topDepth, 12.5);

    // Slot 2 is empty at this point; below it holds a link whose file does not exist. Both give a
    // plain false.
    EXPECT_FALSE(files.ReadHeader(2, header));
    ASSERT_EQ(files.AddLinkRecord(MakeLink(0, folder.Path(), "missing.LUM", 0, 0)), 2);
    EXPECT_FALSE(files.ReadHeader(2, header));
    EXPECT_FALSE(files.SaveColorOffsets(2, 1, 1, 1)) << "nothing to write without a header";

    ScriptedPrompts prompts;
    // A failed header write is shown to the user, so the expected message has to be queued before
    // the call.
    prompts.ExpectMessage(PromptAnswer::Ok, "Fail : LUM file header. May be read-only.");
    EXPECT_FALSE(files.WriteHeader(2, header));
}

TEST(FileManager, ReadSensorDataAnswersWhatTheReaderGave)
{
    ScratchFolder folder;
    // A valid header but no packet stream: no first reading.
    const std::string empty = WriteHeaderFile(folder, "a.LMS", 10.0);
    // Fills the header's place with zeros; the packets follow it at byte 512, and the real header
    // is written over the zeros further down.
    std::string stream = std::string(512, '\0');
    const unsigned char packets[]
        = { 0x10, 0x06, 0, 0, 0, 0, 'C', 'Q', 0x20, 8, 0, 0, 0x03, 0xE8, 0, 30, 0xFF, 0xC4 };
    // The length is passed along because the packets contain zero bytes, at which a plain C string
    // would end.
    stream.append(reinterpret_cast<const char*>(packets), sizeof packets);
    const std::string good = folder.Write("b.LMS", stream);
    tagLumImageHeader header {};
    header.topDepth = 10.0;
    header.direction = 1;
    ASSERT_EQ(WriteLumImageHeader(NativePath(good), &header), 2);

    TFileManager files;
    TStaticListSortDouble list(sizeof(tagDirectionPoint), 100, 10, 10, 0);
    EXPECT_FALSE(files.ReadSensorData(NativePath(folder.File("none.LMS")), list, 0, 0, 0));
    EXPECT_FALSE(files.ReadSensorData(NativePath(empty), list, 0, 0, 0));
    // Neither a missing file nor a header without packets may leave an entry in the list.
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(files.ReadSensorData(NativePath(good), list, 0, 0, 0));
    ASSERT_EQ(list.Count(), 1);
    tagDirectionPoint point {};
    list.Get(1, &point);
    // The depth is a computed fraction and is compared with a tolerance; the angles are whole
    // numbers and compare exactly.
    EXPECT_NEAR(point.recordedDepth, 10.01, 1e-9);
    EXPECT_EQ(point.azimuth, 30);
    EXPECT_EQ(point.inclination, -60);

    TStaticListSortDouble full(sizeof(tagDirectionPoint), 0, 0, 1, 0);
    // The same good file as above, so the failure can come only from the list.
    EXPECT_FALSE(files.ReadSensorData(NativePath(good), full, 0, 0, 0)) << "a full list is a failed read";
}

TEST(FileManager, ALinksPathPutsOneSeparatorBetweenFolderAndName)
{
    const auto joined = [](const char* folder, const char* name) {
        tagImageLinkInfo link {};
        std::strcpy(link.Folder, folder);
        std::strcpy(link.FileName, name);
        return LinkDocumentPath(link).Bytes();
    };
    // The folder has no closing separator, so one is added; the two cases after it already end in
    // one and get no second.
    EXPECT_EQ(joined("\\a\\b", "c.LUM"), "\\a\\b\\c.LUM");
    EXPECT_EQ(joined("/a/b/", "c.LUM"), "/a/b/c.LUM");
    EXPECT_EQ(joined("D:\\img\\", "c.LUM"), "D:\\img\\c.LUM");
    EXPECT_EQ(joined("\\\x95\\", "c.LUM"), "\\\x95\\\\c.LUM"); // 表 ends with 0x5C, no separator
    // An empty folder gets no separator, otherwise the bare name would turn into a path from the
    // root.
    EXPECT_EQ(joined("", "c.LUM"), "c.LUM");
}
