/*
 * Checks how the options travel to the registry and back. Reading goes through the values in a
 * fixed order and stops at the first one that is missing or is not an integer, leaving that one
 * and the later ones at their defaults; numbers out of range are brought back into it. The tests
 * compare whole option blocks, so a wrong value in a field that was not under test shows as well.
 */
#include "ManagerFakes.h"

#include "core/OrinOptions.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the options as 16 adjacent int32_t values starting at TipSize. Adding or moving a field
// changes what the expected lists mean.
std::vector<int32_t> BlockOf(const tagOrinOptions& o)
{
    const int32_t* p = &o.TipSize;
    return std::vector<int32_t>(p, p + 16);
}

TEST(OptionsTest, WithoutTheKeyAllDefaultsInBlockOrder)
{
    TempRegistry registry;
    EXPECT_EQ(BlockOf(ReadOrinOptions()),
        (std::vector<int32_t> { 7, 0, 0, 0, 0, 5, 8, 1, 0, 1, 0xC8C8C8, 0, 0, 0, 0, 0 }));
}

TEST(OptionsTest, AStringValueEndsTheReadingInReadOrder)
{
    TempRegistry registry;
    {
        TRegistry r(RegistryRoot::CurrentUser);
        ASSERT_TRUE(r.OpenKey(kOrinRegistryKey, true));
        ASSERT_TRUE(r.WriteInteger("TipSize", 9));
        ASSERT_TRUE(r.WriteInteger("WidthDecimals", 2));
        // The text looks like a valid step, but its type is wrong: it is not converted, and
        // reading ends here.
        ASSERT_TRUE(r.WriteString("WidthStep", "25"));
        // Read after the string, so it keeps its default.
        ASSERT_TRUE(r.WriteInteger("MoveDown", 1));
        ASSERT_TRUE(r.WriteInteger("ThreeDStep", 30));
    }
    tagOrinOptions expected = DefaultOrinOptions();
    expected.TipSize = 9;
    expected.WidthDecimals = 2;
    EXPECT_EQ(BlockOf(ReadOrinOptions()), BlockOf(expected));
}

TEST(OptionsTest, AMissingValueEndsTheReading)
{
    TempRegistry registry;
    {
        TRegistry r(RegistryRoot::CurrentUser);
        ASSERT_TRUE(r.OpenKey(kOrinRegistryKey, true));
        ASSERT_TRUE(r.WriteInteger("TipSize", 10));
        // Stored but never reached: WidthDecimals comes earlier in the reading order and is
        // missing, so WidthStep keeps its default.
        ASSERT_TRUE(r.WriteInteger("WidthStep", 50));
    }
    tagOrinOptions expected = DefaultOrinOptions();
    expected.TipSize = 10;
    EXPECT_EQ(BlockOf(ReadOrinOptions()), BlockOf(expected));
}

TEST(OptionsTest, ValuesAreClampedToTheirRanges)
{
    struct Case {
        const char* name;
        int32_t stored;
        int32_t expected;
    };
    // Most rows go to the nearest bound, such as TipSize 40 to 16 and 2 to 4. WidthStep does not:
    // 20 becomes 0 although 25 is valid and nearer.
    const Case cases[] = {
        { "TipSize", 2, 4 },
        { "TipSize", 40, 16 },
        { "WidthDecimals", -1, 0 },
        { "WidthDecimals", 3, 2 },
        { "WidthStep", 20, 0 },
        { "WidthStep", 25, 25 },
        { "CalcMethodOfWidth", 5, 1 },
        { "DisplayType", 2, 1 },
        { "DepthType", 3, 2 },
        { "ThreeDType", -4, 0 },
        { "ThreeDStep", 0, 1 },
        { "ThreeDStep", 91, 90 },
        { "RotationSpeed", 0, 1 },
        { "RotationSpeed", 16, 16 },
        { "RotationSpeed", 17, 16 },
        { "ShowDrawLine", 7, 1 },
        { "BackGroundColor", -1, 0 },
        { "BackGroundColor", 0x1FFFFFF, 0xFFFFFF },
        { "GridColor", 0x123456, 0x123456 },
        { "MoveDown", 2, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(c.stored));
        TempRegistry registry;
        // The other options are written with their defaults, since a missing one could end the
        // reading before the value under test.
        tagOrinOptions written = DefaultOrinOptions();
        for (const OrinOptionField& f : kOrinOptionOrder)
            if (std::string(f.name) == c.name)
                written.*f.field = c.stored;
        std::string error;
        ASSERT_TRUE(WriteOrinOptions(written, error)) << error;
        const tagOrinOptions read = ReadOrinOptions();
        for (const OrinOptionField& f : kOrinOptionOrder) {
            if (std::string(f.name) == c.name) {
                EXPECT_EQ(read.*f.field, c.expected);
            }
        }
    }
}

TEST(OptionsTest, WriteAndReadRoundTrip)
{
    TempRegistry registry;
    // Each value is within its range and differs from its default, for example 16 against 7 for
    // TipSize, so a field lost on the way cannot pass unnoticed.
    tagOrinOptions o { 16, 2, 1, 2, 1, 90, 16, 0, 1, 0, 0x102030, 0xFFFFFF, 0x0000FF, 1, 100, 1 };
    std::string error;
    ASSERT_TRUE(WriteOrinOptions(o, error)) << error;
    EXPECT_EQ(BlockOf(ReadOrinOptions()), BlockOf(o));
}

} // namespace
