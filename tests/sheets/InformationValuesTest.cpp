/*
 * Calls free functions with literal inputs and compares what they return; no test opens a window
 * or leaves state for another. The cases sit at the edges: empty or extreme photo sizes, list
 * entries out of range, each link kind, and program paths with either separator.
 */
#include "sheets/InformationValues.h"
#include "files/ImageLinkInfo.h"

#include <gtest/gtest.h>

TEST(InformationValuesTest, APhotoKeepsItsProportionsInTheFrame)
{
    struct Case {
        int photoWidth, photoHeight, width, height;
    };
    // A 245 x 169 frame: landscape at the frame's width, too high a
    // landscape and any portrait at the frame's height.
    for (const Case c : { Case { 400, 100, 245, 61 }, Case { 300, 250, 202, 169 }, Case { 100, 200, 84, 169 },
             Case { 200, 200, 169, 169 }, Case { 245, 169, 245, 169 }, Case { 0, 100, 0, 0 },
             Case { 100000, 1, 245, 0 }, Case { 1, 100000, 0, 169 } }) {
        // Starting at -1 lets the 0 x 0 case show that both outputs were written. For 300 x 250,
        // the full width 245 would need a height of 204, over 169, so the height rules and 169 *
        // 300 / 250 = 202.8 is cut to 202.
        int width = -1;
        int height = -1;
        FitPhotoSize(245, 169, c.photoWidth, c.photoHeight, width, height);
        EXPECT_EQ(width, c.width) << c.photoWidth << "x" << c.photoHeight;
        EXPECT_EQ(height, c.height) << c.photoWidth << "x" << c.photoHeight;
    }
}

TEST(InformationValuesTest, WidthStepsAndTheirListEntries)
{
    const int steps[] = { 0, 10, 25, 50, 100 };
    for (int entry = 0; entry < 5; ++entry) {
        EXPECT_EQ(WidthStepOfEntry(entry), steps[entry]);
        EXPECT_EQ(WidthStepEntry(steps[entry]), entry);
    }
    // A width that is no step falls back to entry 0, and an entry outside 0 to 4 to step 0.
    EXPECT_EQ(WidthStepEntry(30), 0);
    EXPECT_EQ(WidthStepOfEntry(5), 0);
    EXPECT_EQ(WidthStepOfEntry(-1), 0);
}

TEST(InformationValuesTest, LinkDepthsByKind)
{
    tagImageLinkInfo link {};
    link.Values[0] = 10;
    link.Values[1] = 11.5;
    link.Kind = kLumLink;
    // Link depths are padded to nine characters; the record range below is not padded.
    EXPECT_EQ(LinkDepthText(link), "   10.000 ...    11.500 m");
    link.Kind = kKivLink;
    EXPECT_EQ(LinkDepthText(link), "   10.000 m");
    link.Kind = kBmpLink;
    EXPECT_EQ(LinkDepthText(link), "");
    EXPECT_EQ(RecordRangeText(10, 11.999), "10.000 ... 11.999 m");
}

TEST(InformationValuesTest, TheAzimuthSwitchBelongsToOneProgramName)
{
    EXPECT_TRUE(OffersAzimuthSwitch("/opt/zelk/ZELK.EXE"));
    EXPECT_TRUE(OffersAzimuthSwitch("C:\\Programs\\Zelk.exe"));
    EXPECT_TRUE(OffersAzimuthSwitch("zelk.exe"));
    EXPECT_FALSE(OffersAzimuthSwitch("/opt/orin/Orin"));
    // Just the last path component counts, so a directory with the matching name does not.
    EXPECT_FALSE(OffersAzimuthSwitch("/opt/ZELK.EXE/Orin"));
    EXPECT_FALSE(OffersAzimuthSwitch("ZELK.EXE.bak"));
}
