/*
 * Checks the rules behind a depth entry: captions and range text chosen by a language number, and
 * the conversion between metres and stored whole units of 0.00001 m.
 */
#include "images/DepthChoiceValues.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(DepthChoiceValues, RangeTextAndCaptions)
{
    EXPECT_EQ(DepthRangeText(9, 10.5, 120.25), "10.500 to 120.250 (m)");
    EXPECT_EQ(DepthRangeText(17, -1.0, 2.0), "-1.000 ～ 2.000 (m)");
    EXPECT_STREQ(SpecifyDepthCaption(17), "深度指定");
    EXPECT_STREQ(SpecifyDepthCaption(9), "Read From...");
    EXPECT_STREQ(SpecifyDepthCancelCaption(3), "&Cancel");
}

TEST(DepthChoiceValues, TypedDepthIsHeldToTheRangeAndRoundedAwayFromZero)
{
    const tagDepthChoiceValues values { 10.0, 120.0, 1234567 };
    // 1234567 units divided by 100000 give 12.34567 m.
    EXPECT_DOUBLE_EQ(InitialDepthMetres(values), 12.34567);
    const struct {
        double typed;
        int expect;
    } cases[] = {
        { 12.34567, 1234567 },
        { 12.345671, 1234568 }, // away from zero
        { 50.0, 5000000 },
        { 0.1, 1000000 }, // below the range
        { 500.0, 12000000 },
        { NAN, 1000000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenDepthUnits(c.typed, values), c.expect) << c.typed;

    const tagDepthChoiceValues negative { -5.0, -1.0, 0 };
    EXPECT_EQ(ChosenDepthUnits(-2.000001, negative), -200001);
    // With the limits reversed the first one wins: 30.0 is held to 20.0 m, which is 2000000 units.
    const tagDepthChoiceValues reversed { 20.0, 10.0, 0 };
    EXPECT_EQ(ChosenDepthUnits(30.0, reversed), 2000000);
}
