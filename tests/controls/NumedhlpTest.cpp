/*
 * Checks the number readers and writers with tables of cases: each value is written as binary,
 * octal and hexadecimal text, and each text is read back to the same value. A second test pins
 * down what the readers do with empty text, more than 32 bits and characters outside the base. A
 * third groups digits with separators and strips them again.
 */
#include "controls/Numedhlp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Numedhlp, WritesEveryBaseOfThe32BitPattern)
{
    struct Case {
        std::uint32_t value;
        const char* bin;
        const char* oct;
        const char* hexUpper;
        const char* hexLower;
    };
    // Negative numbers go in as their two's complement pattern, so no text has a minus sign: -123
    // is 2^32 - 123 = 4294967173, or FFFFFF85.
    const std::vector<Case> cases = {
        { 0, "0", "0", "0", "0" },
        { 1, "1", "1", "1", "1" },
        { 2, "10", "2", "2", "2" },
        { 8, "1000", "10", "8", "8" },
        { 255, "11111111", "377", "FF", "ff" },
        { 0x7fffffffu, "1111111111111111111111111111111", "17777777777", "7FFFFFFF", "7fffffff" },
        { static_cast<std::uint32_t>(-1), "11111111111111111111111111111111", "37777777777", "FFFFFFFF",
            "ffffffff" },
        { static_cast<std::uint32_t>(-123), "11111111111111111111111110000101", "37777777605", "FFFFFF85",
            "ffffff85" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IntToBinEx(c.value), c.bin);
        EXPECT_EQ(IntToOctEx(c.value), c.oct);
        EXPECT_EQ(IntToHexEx(c.value, hcUpper), c.hexUpper);
        EXPECT_EQ(IntToHexEx(c.value, hcLower), c.hexLower);
        EXPECT_EQ(BinToIntEx(c.bin), c.value);
        EXPECT_EQ(OctToIntEx(c.oct), c.value);
        EXPECT_EQ(HexToIntEx(c.hexUpper), c.value);
        EXPECT_EQ(HexToIntEx(c.hexLower), c.value);
    }
}

TEST(Numedhlp, ReadersWrapAt32BitsAndThrowMinusOneOnForeignCharacters)
{
    EXPECT_EQ(BinToIntEx(""), 0u);
    EXPECT_EQ(OctToIntEx(""), 0u);
    EXPECT_EQ(HexToIntEx(""), 0u);
    EXPECT_EQ(HexToIntEx("7fffffff"), 2147483647u);
    // Nine hex digits reach past the top bit: 2^32 leaves 0 in 32 bits. Overflow wraps and does
    // not throw.
    EXPECT_EQ(HexToIntEx("100000000"), 0u);
    EXPECT_EQ(HexToIntEx("aBcD"), 0xabcdu);
    EXPECT_EQ(BinToIntEx("1" + std::string(32, '0')), 0u);

    struct Bad {
        std::uint32_t (*reader)(const std::string&);
        const char* text;
    };
    const std::vector<Bad> bad = {
        { BinToIntEx, "102" },
        { BinToIntEx, "-1" },
        { BinToIntEx, " 1" },
        { OctToIntEx, "8" },
        { OctToIntEx, "1,0" },
        { HexToIntEx, "fg" },
        { HexToIntEx, "0x10" },
        { HexToIntEx, "ff ff" },
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            // Reaching the next line means the reader accepted the text. ADD_FAILURE does not
            // leave the test, so the remaining rows still run.
            b.reader(b.text);
            ADD_FAILURE() << "no throw";
        } catch (int code) {
            EXPECT_EQ(code, -1);
        }
    }
}

TEST(Numedhlp, InsertionGroupsDigitsFromTheRight)
{
    struct Case {
        const char* text;
        enIntEdit_Insertion insertion;
        enIntEdit_IOMode mode;
        std::int32_t value;
        const char* grouped;
    };
    // Groups are counted from the right over the digits alone, so a sign gets no separator after
    // it: -123456 becomes -123,456, while -123 stays whole. Hex, octal and binary text shows the
    // bit pattern, so -123 is grouped as ff,fff,f85.
    const std::vector<Case> cases = {
        { "1234567", inNone, imDec, 1234567, "1234567" },
        { "1234567", inThousand, imDec, 1234567, "1,234,567" },
        { "999", inThousand, imDec, 999, "999" },
        { "1000", inThousand, imDec, 1000, "1,000" },
        { "-1000", inThousand, imDec, -1000, "-1,000" },
        { "-123456", inThousand, imDec, -123456, "-123,456" },
        { "-123", inThousand, imDec, -123, "-123" },
        { "0", inThousand, imDec, 0, "0" },
        { "123456789", inTenThousand, imDec, 123456789, "1 2345 6789" },
        { "-12345", inTenThousand, imDec, -12345, "-1 2345" },
        { "ffffff85", inThousand, imHex, -123, "ff,fff,f85" },
        { "11111111", inTenThousand, imBin, 255, "1111 1111" },
        { "37777777605", inThousand, imOct, -123, "37,777,777,605" },
        { "", inThousand, imDec, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string grouped = InsertionIn(c.text, c.insertion, c.mode, c.value);
        EXPECT_EQ(grouped, c.grouped);
        EXPECT_EQ(InsertionOut(grouped, c.insertion), c.text);
    }
    // Each insertion removes just its own separator: the space for inTenThousand, the comma for
    // inThousand, nothing for inNone.
    EXPECT_EQ(InsertionOut("1,234 567", inTenThousand), "1,234567");
    EXPECT_EQ(InsertionOut("1,234 567", inThousand), "1234 567");
    EXPECT_EQ(InsertionOut("1,234 567", inNone), "1,234 567");
}
