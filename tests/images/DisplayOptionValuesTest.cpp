/*
 * Checks the conversions between stored display options and the state of the controls that edit
 * them. Loading turns options into positions, indexes and enabled states and pulls bad values into
 * range. Reading back writes the edited state into the caller's own options, so members that are
 * not edited there must come through unchanged.
 */
#include "images/DisplayOptionValues.h"

#include <gtest/gtest.h>

// Speeds 1 to 16 sit on track positions 0 to 15, and both directions clamp: speed 40 would be
// position 39 and ends at 15.
TEST(DisplayOptionValues, SpeedTrackBarAndStepEdit)
{
    EXPECT_EQ(SpeedToTrackPosition(8), 7);
    EXPECT_EQ(TrackPositionToSpeed(15), 16);
    EXPECT_EQ(TrackPositionToSpeed(0), 1);
    EXPECT_EQ(SpeedToTrackPosition(0), 0);
    EXPECT_EQ(SpeedToTrackPosition(40), 15);

    const struct {
        const char* text;
        int previous, expect;
    } cases[] = {
        { "45", 5, 45 },
        { "0", 5, 1 },
        { "91", 5, 90 },
        { "-3", 5, 1 },
        { "", 7, 7 },
        { "x", 7, 7 },
        { "99999999999999999999", 7, 90 },
    };
    // Steps are held to 1 to 90. Text without a number keeps the previous step, but a number too
    // long for an int still counts as too large and gives 90.
    for (const auto& c : cases)
        EXPECT_EQ(RotationStepFromText(c.text, c.previous), c.expect) << '"' << c.text << '"';
}

TEST(DisplayOptionValues, LoadEnablesByLinkRangeAndForcedLevel)
{
    tagDisplayOptionValues v;
    v.Linked = 0;
    v.RangeActive = 1;
    v.ForceLevel = 0;
    v.DepthType = 2;
    v.ThreeDType = 1;
    v.DisplayType = 1;
    v.RotationSpeed = 8;
    tagDisplayOptionControls c = LoadDisplayOptionControls(v);
    EXPECT_FALSE(c.drawLinesEnabled);
    EXPECT_FALSE(c.pixelChoiceEnabled);
    EXPECT_TRUE(c.threeDChoiceEnabled);
    EXPECT_EQ(c.depthTypeIndex, 2);
    EXPECT_EQ(c.threeDTypeIndex, 1);
    EXPECT_EQ(c.displayTypeIndex, 1);
    EXPECT_EQ(c.speedPosition, 7);

    v.Linked = 1;
    v.RangeActive = 0;
    v.ForceLevel = 1;
    // Index 7 falls back to the last choice, 2, and -2 to the first, 0.
    v.DepthType = 7;
    v.ThreeDType = -2;
    v.RotationStep = 0;
    c = LoadDisplayOptionControls(v);
    EXPECT_TRUE(c.drawLinesEnabled);
    EXPECT_TRUE(c.pixelChoiceEnabled);
    EXPECT_FALSE(c.threeDChoiceEnabled);
    EXPECT_EQ(c.depthTypeIndex, 2);
    EXPECT_EQ(c.threeDTypeIndex, 0);
    EXPECT_EQ(c.rotationStep, 1);
}

TEST(DisplayOptionValues, ReadBackKeepsTheCallersOwnMembers)
{
    tagDisplayOptionValues v;
    v.Language = 17;
    v.Linked = 1;
    v.ForceLevel = 1;
    v.RangeActive = 1;
    tagDisplayOptionControls c = LoadDisplayOptionControls(v);
    c.speedPosition = 15;
    c.rotationStep = 30;
    c.depthTypeIndex = 1;
    c.showKivFrame = false;
    c.showCuttingLine = true;
    c.textColor = 0x0000FF;
    // Position 15 must come back as speed 16, and the bools as 0 or 1.
    ReadDisplayOptionControls(c, v);
    EXPECT_EQ(v.RotationSpeed, 16);
    EXPECT_EQ(v.RotationStep, 30);
    EXPECT_EQ(v.DepthType, 1);
    EXPECT_EQ(v.ShowKivFrame, 0);
    EXPECT_EQ(v.ShowCuttingLine, 1);
    EXPECT_EQ(v.TextColor, 0x0000FF);
    EXPECT_EQ(v.Language, 17);
    EXPECT_EQ(v.Linked, 1);
    EXPECT_EQ(v.ForceLevel, 1);
    EXPECT_EQ(v.RangeActive, 1);

    EXPECT_STREQ(DisplayOptionCaption(17), "表示設定");
    EXPECT_STREQ(DisplayOptionCaption(9), "View setting...");
    EXPECT_STREQ(DisplayOptionCancelCaption(17), "ｷｬﾝｾﾙ(&C)");
}
