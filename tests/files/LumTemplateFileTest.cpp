#include "files/LumTemplateFile.h"
#include "files/DataLine.h"
#include "files/FileHandle.h"
#include "model/LumTemplate.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/TextLines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const std::string kSample = CrLfLines({ "@BEGIN_TEMPLATE@", "[HEADER]", "Title, Sample", "Version, 400",
    "Column, 2", "MeasureDepth, 0", "DepthAdjust, 0", "End", "[COLUMN]", "Name, Depth", "Tag, REC_DEPTH",
    "Type, 1", "End", "[COLUMN]", "Name, Sort", "Tag, ATR_SORT", "Type, 3", "Num, 2", "Item, Open,Op,1,0,1,2",
    "Item, Closed,Cl,0,1,1,1", "End", "@END_TEMPLATE@" });

class LumTemplateFileTest : public ::testing::Test {
protected:
    int Load(const std::string& bytes, TLumTemplate& tpl)
    {
        dir_.Write("t.tpl", bytes);
        return file_.LoadFromFile(NativePath(dir_.File("t.tpl")), tpl);
    }

    ScratchFolder dir_;
    TLumTemplateFile file_;
};

} // namespace

TEST_F(LumTemplateFileTest, TheSampleBlockReadsIntoItsItemsAndChoicesAndIsWrittenBackAsIs)
{
    TLumTemplate tpl;
    ASSERT_EQ(Load(kSample, tpl), 1) << file_.GetError();
    EXPECT_STREQ(tpl.Title, "Sample");
    EXPECT_EQ(tpl.Version, 400);
    ASSERT_EQ(tpl.ItemCount, 2);
    EXPECT_STREQ(tpl.DisplayNames[1], "Depth");
    EXPECT_STREQ(tpl.Identifiers[1], "REC_DEPTH");
    EXPECT_EQ(tpl.ItemTypes[1], ITEM_LENGTH);
    EXPECT_TRUE(tpl.ChoiceLists[1] == nullptr || tpl.ChoiceLists[1]->Count == 0);
    ASSERT_NE(tpl.ChoiceLists[2], nullptr);
    ASSERT_EQ(tpl.ChoiceLists[2]->Count, 2);
    const tagItemChoice& open = tpl.ChoiceLists[2]->Choices[1];
    EXPECT_STREQ(open.Name, "Open");
    EXPECT_STREQ(open.ShortName, "Op");
    EXPECT_EQ((std::vector<int> { open.Property, open.LineType, open.LineWidth, open.Color }),
        (std::vector<int> { 1, 0, 1, 0x0000FF }));
    EXPECT_EQ(tpl.ChoiceLists[2]->Choices[2].Color, 0xFF0000);

    ASSERT_EQ(file_.SaveToFile(NativePath(dir_.File("out.tpl")), tpl), 1) << file_.GetError();
    EXPECT_EQ(dir_.Read("out.tpl"), kSample);
    EXPECT_EQ(dir_.List(), "out.tpl t.tpl");
}

TEST_F(LumTemplateFileTest, HeaderValuesCommentsAndLimitsAsTheBlockIsRead)
{
    std::string columns;
    for (int i = 1; i <= 33; ++i)
        columns += CrLfLines({ "[COLUMN]", "Name, item " + std::to_string(i), "Tag, U" + std::to_string(i),
            "Type, 8", "End" });
    TLumTemplate tpl;
    ASSERT_EQ(Load(CrLfLines({ "text before the block", "@BEGIN_TEMPLATE@", "; a comment", "", "[HEADER]",
                       "; another", "", "Title, " + std::string(70, 't') + ", with a comma", "Version, 100",
                       "MeasureDepth, 1", "DepthAdjust, 5", "End", "[HEADER]", "Title, ignored", "End",
                       "[COLUMN]", "Name, " + std::string(40, 'n'), "Tag, Tag, with comma", "Type, 3",
                       "Item, " + std::string(40, 'c') + "," + std::string(20, 's') + ",3,4,2,9", "End" })
                      + columns,
                  tpl),
        1);
    EXPECT_EQ(std::string(tpl.Title), std::string(65, 't'));
    EXPECT_EQ(tpl.Version, 400);
    EXPECT_EQ(tpl.MeasureDepth, 1);
    EXPECT_EQ(tpl.DepthAdjust, 5);
    ASSERT_EQ(tpl.ItemCount, 32);
    EXPECT_EQ(std::string(tpl.DisplayNames[1]), std::string(31, 'n'));
    EXPECT_STREQ(tpl.Identifiers[1], "Tag, with comma");
    const tagItemChoice& c = tpl.ChoiceLists[1]->Choices[1];
    EXPECT_EQ(std::string(c.Name), std::string(32, 'c'));
    EXPECT_EQ(std::string(c.ShortName), std::string(14, 's'));
    EXPECT_EQ(c.Color, 0);
    EXPECT_STREQ(tpl.Identifiers[32], "U31");

    struct Case {
        const char* version;
        int expected;
    };
    for (const Case& v : { Case { "401", 401 }, Case { "0", 400 }, Case { "", 400 } }) {
        TLumTemplate t;
        ASSERT_EQ(
            Load(CrLfLines({ "@BEGIN_TEMPLATE@", "[HEADER]", std::string("Version, ") + v.version, "End" }),
                t),
            1);
        EXPECT_EQ(t.Version, v.expected) << v.version;
    }
}

TEST_F(LumTemplateFileTest, TitlesAndNamesWithCommasComeBackWhole)
{
    TLumTemplate tpl;
    tpl.SetTitle("Survey, east wall", 405);
    tpl.AddItem("ID, 1", "Name, with, commas", ITEM_STRING, nullptr);
    ASSERT_EQ(file_.SaveToFile(NativePath(dir_.File("c.tpl")), tpl), 1);
    TLumTemplate back;
    ASSERT_EQ(file_.LoadFromFile(NativePath(dir_.File("c.tpl")), back), 1);
    EXPECT_STREQ(back.Title, "Survey, east wall");
    EXPECT_STREQ(back.Identifiers[1], "ID, 1");
    EXPECT_STREQ(back.DisplayNames[1], "Name, with, commas");
}

TEST_F(LumTemplateFileTest, ColoursOutsideTheTableBecomeBlack)
{
    EXPECT_EQ(ColorCodeOf(0x123456), 0);
    EXPECT_EQ(ColorCodeOf(0x00FFFF), 6);
    EXPECT_EQ(ColorValueOf(9), 0);
    EXPECT_EQ(ColorValueOf(-1), 0);
    EXPECT_EQ(ColorValueOf(7), 0xFFFFFF);
}

TEST_F(LumTemplateFileTest, FilesWithoutABlockOrWithBadNumbersAreRefused)
{
    struct Case {
        std::string bytes;
        std::string message;
        int items;
    };
    const std::vector<Case> cases = {
        { CrLfLines({ "[HEADER]", "Title, x", "End" }), "no template block", 0 },
        { CrLfLines({ "@BEGIN_TEMPLATE@", "@END_TEMPLATE@", "[HEADER]" }), "no template block", 0 },
        { CrLfLines({ "@BEGIN_TEMPLATE@", "[HEADER]", "Version, x1", "End" }),
            "line 3: 'x1' is not a valid integer value", 0 },
        { CrLfLines({ "@BEGIN_TEMPLATE@", "[HEADER]", "End", "[COLUMN]", "Type, 3", "End", "[COLUMN]",
              "Type, three" }),
            "line 8: 'three' is not a valid integer value", 1 },
    };
    for (const Case& c : cases) {
        TLumTemplate tpl;
        EXPECT_EQ(Load(c.bytes, tpl), 0) << c.bytes;
        EXPECT_NE(file_.GetError().find(c.message), std::string::npos) << file_.GetError();
        EXPECT_EQ(tpl.ItemCount, c.items);
    }
    TLumTemplate tpl;
    EXPECT_EQ(file_.LoadFromFile(NativePath(dir_.File("missing.tpl")), tpl), 0);
    EXPECT_NE(file_.GetError().find("Cannot open"), std::string::npos);
}

TEST_F(LumTemplateFileTest, ReadingFromAHandleRewindsAndAMissingEndMarkerStillReads)
{
    dir_.Write("lmi",
        "@BEGIN_LUMO_DATA@\r\n[Header]\r\nEnd\r\n@END_LUMO_DATA@\r\n"
            + kSample.substr(0, kSample.size() - std::string("@END_TEMPLATE@\r\n").size()));
    FileHandle handle = FileHandle::OpenRead(NativePath(dir_.File("lmi")));
    std::string line;
    ASSERT_TRUE(ReadTextLine(handle, line));
    TLumTemplate tpl;
    ASSERT_EQ(file_.ReadFromHandle(handle, tpl), 1);
    EXPECT_EQ(tpl.ItemCount, 2);
    EXPECT_EQ(CurrentBeginMarker(), "@BEGIN_TEMPLATE@");
}

TEST_F(LumTemplateFileTest, AFailedSaveLeavesTheExistingFile)
{
    dir_.Write("t.tpl", kSample);
    TLumTemplate tpl;
    EXPECT_EQ(file_.SaveToFile(NativePath(dir_.File("missing/t.tpl")), tpl), 0);
    EXPECT_FALSE(file_.GetError().empty());
    FileHandle closed;
    EXPECT_EQ(file_.WriteToHandle(closed, tpl), 0);
    EXPECT_EQ(dir_.Read("t.tpl"), kSample);
    EXPECT_EQ(dir_.List(), "t.tpl");
}

TEST_F(LumTemplateFileTest, TheStandardTemplatesNextToTheProgramLoad)
{
    for (const char* name : { "StandrdJ.tpl", "StandrdE.tpl" }) {
        TLumTemplate tpl;
        ASSERT_EQ(file_.LoadFromFile(NativePath(std::string(ORIN_BINARY_DIR) + "/" + name), tpl), 1)
            << file_.GetError();
        EXPECT_EQ(tpl.ItemCount, 7) << name;
        EXPECT_EQ(tpl.FindItem(REC_DEPTH), 1);
        const int sort = tpl.FindItem("ATR_SORT");
        ASSERT_GT(sort, 0);
        ASSERT_NE(tpl.ChoiceLists[sort], nullptr);
        EXPECT_EQ(tpl.ChoiceLists[sort]->Count, 4);
        EXPECT_GT(tpl.FindItem(WRT_COMMENT), 0);
    }
}
