#include "platform/Sjis.h"

#include <gtest/gtest.h>

#include <cstring>

static_assert(IsSjisLeadByte(0x81) && IsSjisLeadByte(0x9F) && IsSjisLeadByte(0xE0) && IsSjisLeadByte(0xFC));
static_assert(!IsSjisLeadByte(0x80) && !IsSjisLeadByte(0xA0) && !IsSjisLeadByte(0xB1) && !IsSjisLeadByte(0xDF)
    && !IsSjisLeadByte(0xFD) && !IsSjisLeadByte('A'));

TEST(Sjis, JapaneseTextRoundTrips)
{
    const struct {
        const char* sjis;
        const char* utf8;
    } cases[] = {
        { "\x93\xfa\x96\x7b\x8c\xea", "日本語" },
        // Trail bytes that are ASCII backslash must not be taken for separators.
        { "\x83\x5c\x83\x74\x83\x67\x95\x5c", "ソフト表" },
        { "\xb1\xb2\xb3", "ｱｲｳ" },
        // Characters only CP932 has, beyond plain Shift-JIS.
        { "\x87\x40\x81\x60", "①～" },
        { "C:\\data\\a.lum", "C:\\data\\a.lum" },
        { "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sjis::ToUtf8(c.sjis), c.utf8) << c.utf8;
        EXPECT_EQ(Sjis::FromUtf8(c.utf8), c.sjis) << c.utf8;
    }
}

TEST(Sjis, InvalidInputIsReplacedNotThrown)
{
    const std::string bad = "\xEF\xBF\xBD";
    const struct {
        std::string sjis;
        std::string utf8;
    } toUtf8[] = {
        { "a\x93", "a" + bad }, // lead byte cut off at the end
        { "\x93\n", bad + "\n" }, // lead byte with an impossible trail byte keeps the trail
        { std::string("\x80z", 2), bad + "z" },
        { std::string("x\0y", 3), std::string("x\0y", 3) },
    };
    for (const auto& c : toUtf8)
        EXPECT_EQ(Sjis::ToUtf8(c.sjis), c.utf8);

    const struct {
        std::string utf8;
        std::string sjis;
    } fromUtf8[] = {
        { "a😀b", "a?b" }, // no CP932 code
        { "a\xC3", "a?" }, // truncated sequence
        { "\xFF\xFE"
          "c",
            "??c" },
        { "é日", "?\x93\xfa" },
    };
    for (const auto& c : fromUtf8)
        EXPECT_EQ(Sjis::FromUtf8(c.utf8), c.sjis) << c.utf8;
}

TEST(Sjis, LongInputConvertsWhole)
{
    std::string sjis;
    std::string utf8;
    for (int i = 0; i < 1000; ++i) {
        sjis += "\x93\xfa"
                "a";
        utf8 += "日a";
    }
    EXPECT_EQ(Sjis::ToUtf8(sjis), utf8);
    EXPECT_EQ(Sjis::FromUtf8(utf8), sjis);
}

TEST(Sjis, CutsNeverSplitADoubleByteCharacter)
{
    const char* text = "a\x93\xfa\x96\x7b"
                       "b"; // a 日 本 b
    const struct {
        const char* text;
        std::size_t max;
        std::size_t length;
    } cases[] = {
        { text, 0, 0 },
        { text, 1, 1 },
        { text, 2, 1 }, // would end on the lead byte of 日
        { text, 3, 3 },
        { text, 4, 3 },
        { text, 5, 5 },
        { text, 6, 6 },
        { text, 100, 6 },
        { "\xb1\xb2", 1, 1 }, // half-width katakana are single bytes
        { "a\x93", 10, 1 }, // a dangling lead byte is not a character
        { nullptr, 10, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sjis::CutLength(c.text, c.max), c.length) << c.max;
}

TEST(Sjis, CopyToBufferIsBoundedAndTerminated)
{
    const char* text = "a\x93\xfa\x96\x7b";
    const struct {
        const char* source;
        std::size_t size;
        const char* expect;
    } cases[] = {
        { text, 1, "" },
        { text, 3, "a" }, // room for two bytes, but the second is a lead byte
        { text, 4, "a\x93\xfa" },
        { text, 6, text },
        { text, 33, text },
        { nullptr, 8, "" },
    };
    for (const auto& c : cases) {
        char buffer[40];
        std::memset(buffer, 'X', sizeof buffer);
        std::size_t n = Sjis::CopyToBuffer(buffer, c.size, c.source);
        EXPECT_STREQ(buffer, c.expect) << c.size;
        EXPECT_EQ(n, std::strlen(c.expect));
        EXPECT_EQ(buffer[c.size], 'X') << "wrote past the buffer of " << c.size;
    }
    char untouched = 'X';
    EXPECT_EQ(Sjis::CopyToBuffer(&untouched, 0, text), 0u);
    EXPECT_EQ(untouched, 'X');
}
