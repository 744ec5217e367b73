/*
 * Checks the conversions between zero-based old classes and one-based choices: class 11 becomes
 * choice 12 of 12, but 0 when there are 11 classes.
 */
#include "model/RecordValues.h"

#include <gtest/gtest.h>

TEST(RecordValues, OldClassesAndChoices)
{
    struct Case {
        int32_t oldClass, classCount, choice;
    };
    for (const Case& c : { Case { 0, 12, 1 }, Case { 11, 12, 12 }, Case { 11, 11, 0 }, Case { -1, 12, 0 } })
        EXPECT_EQ(OldClassToChoice(c.oldClass, c.classCount), c.choice) << c.oldClass << "/" << c.classCount;
    struct Back {
        int32_t choice, oldClass;
    };
    // Choices 0, 13 and -4 all fall back to 12.
    for (const Back& b : { Back { 1, 0 }, Back { 12, 11 }, Back { 0, 12 }, Back { 13, 12 }, Back { -4, 12 } })
        EXPECT_EQ(ChoiceToOldClass(b.choice), b.oldClass) << b.choice;
}
