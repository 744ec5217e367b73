/*
 * Checks the list of image links that a document keeps: adding files, finding duplicates, the
 * limit on their number, deleting and the texts of the table cells. Real image files are written
 * into a temporary folder, because AddFile reads a file's header before it records the link. Links
 * that need no file are built by StoredLink and go in through Append. A link keeps its path in
 * document form, so several tests convert between that form and the native one. Rows are counted
 * from 1.
 */
#include "images/ImageLinkList.h"

#include "files/MacroPath.h"
#include "images/DIBitmap.h"
#include "platform/Heap.h"
#include "platform/Paths.h"
#include "platform/Sjis.h"
#include "tests/images/PlainBitmap.h"
#include "tests/images/TempDir.h"
#include "tools/make-lum/LumImageMaker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A link whose folder is stored in the document form, as the dialog and an
// LMI file keep it.
tagImageLinkInfo StoredLink(const std::string& folder, const std::string& name)
{
    // The converted path is dereferenced without a test, so folder and name must be ones the
    // document form can hold. Everything but the path stays zero, and callers set the kind and
    // values they need.
    tagImageLinkInfo link {};
    SetLinkDocumentPath(link, *ToDocumentPath(NativePath(folder + "/" + name)));
    return link;
}

class ImageLinkListTest : public ::testing::Test {
protected:
    TLinkAdd Add(int kind, const std::string& name)
    {
        // Clearing the text first means that a reason found afterwards comes from this call and
        // not from an earlier one.
        refusal.clear();
        return list.AddFile(kind, NativePath(dir.File(name)), work, heap, 9, refusal);
    }
    TempDir dir;
    TImageLinkList list;
    RDIBitmap work;
    Heap heap;
    std::string refusal;
};

} // namespace

TEST_F(ImageLinkListTest, EachKindIsRecordedWithItsHeaderValues)
{
    // Depths here count 100000 to the metre: 1000000 is 10 m. The last of 200 lines lies 199 steps
    // of 100 further, at 1019900, which gives the 10.199 expected below.
    tagLumImageSpec lum;
    lum.startDepth = 1000000;
    lum.lines = 200;
    lum.depthStep = 100;
    tagLumImageSpec old = lum;
    old.version = 3.1;
    tagLumImageSpec next = lum;
    next.version = 4.1;
    ASSERT_EQ(WriteLumImage(dir.File("A.LUM"), lum), "");
    ASSERT_EQ(WriteLumImage(dir.File("old.LUM"), old), "");
    ASSERT_EQ(WriteLumImage(dir.File("next.LUM"), next), "");
    tagKivImageSpec kiv;
    kiv.topDepth = 10.25;
    kiv.bottomDepth = 10.75;
    kiv.azimuthOffset = 45;
    ASSERT_EQ(WriteKivImage(dir.File("K.HDR"), kiv), "");
    WritePlainBitmap(dir.File("P.BMP"), 8, 4, false);
    WritePlainBitmap(dir.File("P.TIF"), 8, 4, true);
    std::ofstream(dir.File("junk.LUM")) << "not an image";
    std::ofstream(dir.File("junk.BMP")) << "BM not a bitmap";

    struct Case {
        int kind;
        const char* name;
        TLinkAdd result;
        int version;
        double values[4];
    };
    const Case cases[] = {
        { kLumLink, "A.LUM", TLinkAdd::Added, 400, { 10, 10.199, 0, 0 } },
        // The version code is rounded: 3.1 and 4.1 are not 309 and 409.
        { kLumLink, "old.LUM", TLinkAdd::Added, 310, { 10, 10.199, 0, 0 } },
        { kLumLink, "next.LUM", TLinkAdd::Added, 410, { 10, 10.199, 0, 0 } },
        { kKivLink, "K.HDR", TLinkAdd::Added, 400, { 10.25, 10.25, 45, 30.0 } },
        { kBmpLink, "P.BMP", TLinkAdd::Added, 0, { 0, 0, 0, 0 } },
        { kTifLink, "P.TIF", TLinkAdd::Added, 0, { 0, 0, 0, 0 } },
        { kLumLink, "junk.LUM", TLinkAdd::Unreadable, 0, {} },
        { kBmpLink, "junk.BMP", TLinkAdd::Unreadable, 0, {} },
        // A Lum file is no TIFF.
        { kTifLink, "junk.LUM", TLinkAdd::Unreadable, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file that cannot be read must leave the list as long as it was.
        const int before = list.Count();
        ASSERT_EQ(Add(c.kind, c.name), c.result);
        if (c.result != TLinkAdd::Added) {
            EXPECT_EQ(list.Count(), before);
            continue;
        }
        // Rows start at 1, so the count is also the number of the link just added.
        const tagImageLinkInfo& link = *list.Link(list.Count());
        EXPECT_EQ(link.Kind, c.kind);
        EXPECT_EQ(link.FileVersion, c.version);
        // The stored folder ends with its separator, hence the "/" added before converting.
        EXPECT_EQ(std::string(link.Folder), ToDocumentPath(NativePath(dir.Path() + "/"))->Bytes());
        EXPECT_STREQ(link.FileName, c.name);
        EXPECT_EQ(link.SensorFile, 0);
        for (int v = 0; v < 4; ++v)
            EXPECT_NEAR(link.Values[v], c.values[v], 1e-9) << v;
        // The way back from document form has to give exactly the path that was added.
        EXPECT_EQ(LinkNativePath(link), NativePath(dir.File(c.name)));
    }
    EXPECT_EQ(LinkVersionCode(4.0), 400);
    EXPECT_EQ(LinkVersionCode(2.0), 200);
}

TEST_F(ImageLinkListTest, AFileIsLinkedOnceHoweverItsStoredPathIsWritten)
{
    tagLumImageSpec spec;
    ASSERT_EQ(WriteLumImage(dir.File("a.lum"), spec), "");
    ASSERT_EQ(Add(kLumLink, "a.lum"), TLinkAdd::Added);
    EXPECT_EQ(Add(kLumLink, "a.lum"), TLinkAdd::Duplicate);

    // Links read from a document: in another case, and below the document's folder.
    TImageLinkList read;
    // Only a.lum exists at this point, so the stored "A.LUM" can mean no other file. The real
    // A.LUM is written at the end of the test for this reason.
    read.Append(StoredLink(dir.Path(), "A.LUM"));
    EXPECT_TRUE(read.Contains(NativePath(dir.File("a.lum"))));
    TImageLinkList macro;
    tagImageLinkInfo expanded {};
    // The macro stands for the folder of the document, here that of doc.LMI. That file is never
    // created; only its path is used.
    const DocumentPath stored(std::string("%LMIDIR%\\A.LUM"));
    SetLinkDocumentPath(
        expanded, ExpandMacroPath(NativePath(dir.File("doc.LMI")), stored, VolumeRootLookup()));
    macro.Append(expanded);
    EXPECT_TRUE(macro.Contains(NativePath(dir.File("a.lum"))));

    // Two files whose names differ only in case are two images.
    ASSERT_EQ(WriteLumImage(dir.File("A.LUM"), spec), "");
    // This needs a file system that tells upper from lower case, otherwise both names would be one
    // file.
    EXPECT_EQ(Add(kLumLink, "A.LUM"), TLinkAdd::Added);
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(ImageLinkListTest, The128thLinkIsTheLastAndDeletingMovesTheCursorUp)
{
    tagLumImageSpec spec;
    ASSERT_EQ(WriteLumImage(dir.File("last.LUM"), spec), "");
    ASSERT_EQ(WriteLumImage(dir.File("more.LUM"), spec), "");
    // Appends 127 links, one below the limit, so that the next AddFile takes the last place. The
    // names belong to no files, which Append accepts.
    for (int n = 1; n < kMaxImageLinks; ++n)
        ASSERT_TRUE(list.Append(StoredLink(dir.Path(), "n" + std::to_string(n) + ".LUM")));
    EXPECT_EQ(Add(kLumLink, "last.LUM"), TLinkAdd::Added);
    EXPECT_EQ(list.Count(), 128);
    EXPECT_EQ(Add(kLumLink, "more.LUM"), TLinkAdd::Full);
    EXPECT_EQ(list.Count(), 128);

    // "<" on the last row: the cursor goes to the new last link.
    EXPECT_EQ(list.Delete(128), 127);
    EXPECT_EQ(Add(kLumLink, "more.LUM"), TLinkAdd::Added);
    // In the middle the cursor stays, on the link that moved up.
    EXPECT_EQ(list.Delete(5), 5);
    EXPECT_STREQ(list.Link(5)->FileName, "n6.LUM");
    // Past the end nothing happens.
    EXPECT_EQ(list.Delete(200), 200);
    EXPECT_EQ(list.Count(), 127);

    TImageLinkList one;
    one.Append(StoredLink(dir.Path(), "x.LUM"));
    // The cursor stays on row 1 even when the list becomes empty, so the returned row need not
    // hold a link.
    EXPECT_EQ(one.Delete(1), 1);
    EXPECT_EQ(one.Count(), 0);
    tagImageLinkInfo out {};
    // The 99 marks the struct, to show that a failed GetLink leaves it untouched.
    out.Kind = 99;
    EXPECT_FALSE(one.GetLink(1, out));
    EXPECT_EQ(out.Kind, 99);
}

TEST_F(ImageLinkListTest, APathThatTheDocumentCannotKeepIsRefusedWithAReason)
{
    tagLumImageSpec spec;
    // A folder of more than 259 bytes does not fit the link's field.
    std::string longName;
    // Three folder names of 100 bytes with their separators make 303 bytes, too long for the
    // field, while each name alone is short enough for the file system.
    for (int i = 0; i < 3; ++i)
        longName += std::string(100, 'x') + "/";
    std::filesystem::create_directories(dir.File(longName));
    longName += "a.LUM";
    ASSERT_EQ(WriteLumImage(dir.File(longName), spec), "");
    // Both files are valid images, so the refusals below come from their paths and not from their
    // contents.
    ASSERT_EQ(WriteLumImage(dir.File("a,b.LUM"), spec), "");
    EXPECT_EQ(Add(kLumLink, longName), TLinkAdd::Refused);
    EXPECT_NE(refusal.find("too long"), std::string::npos) << refusal;
    EXPECT_EQ(Add(kLumLink, "a,b.LUM"), TLinkAdd::Refused);
    EXPECT_NE(refusal.find("comma"), std::string::npos) << refusal;
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageLinkListTest, CellsShowThePathAndTheDepthsOfTheKind)
{
    const std::string folder = dir.Path() + "/画像";
    tagImageLinkInfo lum = StoredLink(folder, "表.LUM");
    lum.Kind = kLumLink;
    lum.Values[0] = 10;
    lum.Values[1] = 12.5;
    tagImageLinkInfo kiv = StoredLink(folder, "K.HDR");
    kiv.Kind = kKivLink;
    kiv.Values[0] = 10.25;
    kiv.Values[1] = 10.25;
    tagImageLinkInfo bmp = StoredLink(folder, "P.BMP");
    bmp.Kind = kBmpLink;
    EXPECT_EQ(LinkCellText(lum, 1), folder + "/表.LUM");
    // Each depth takes nine columns with three decimals. A LUM link shows a range, a KIV link one
    // depth, and a bitmap has none.
    EXPECT_EQ(LinkCellText(lum, 2), "   10.000 ...    12.500 m");
    EXPECT_EQ(LinkCellText(kiv, 2), "   10.250 m");
    EXPECT_EQ(LinkCellText(bmp, 2), "");
    // Column 0 gets no text from the link itself, although it has a heading.
    EXPECT_EQ(LinkCellText(lum, 0), "");
    EXPECT_EQ(LinkHeadingText(0, 9), "No.");
    EXPECT_EQ(LinkHeadingText(1, 9), "File Name");
    EXPECT_EQ(LinkHeadingText(2, 9), "Rec. Depth");
    EXPECT_EQ(LinkHeadingText(1, 17), "ファイル名");
    EXPECT_EQ(LinkHeadingText(2, 17), "記録深度");
    EXPECT_EQ(LinkHeadingText(3, 9), "");
}
