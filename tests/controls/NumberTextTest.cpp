/*
 * Checks conversions between numbers and their texts, and the filters that decide which typed
 * characters a number field takes. Most tests run a table of inputs with expected results. Integer
 * display is tested as a chain: IntValueText writes the digits, InsertionIn groups them, and
 * ComposeIntText adds prefix, suffix and fill.
 */
#include "controls/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(NumberText, FormatsFixedDecimalsInTheCLocale)
{
    // A decimal-comma locale, where the system has one, must not leak into the texts.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // Where the locale is missing, setlocale changes nothing and the checks run in the current
    // one. The old name was copied into a string because later setlocale calls may overwrite the
    // returned buffer.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Negative decimals count as 0. The values -0.25, 2.5 and 3.5 are exact in binary, so they are
    // true ties and go to the even digit: -0.2, 2 and 4.
    const std::vector<Case> cases = {
        { 12.46, 3, "12.460" },
        { 12.46, 0, "12" },
        { 12.46, -2, "12" },
        { 12.46, 1, "12.5" },
        { -0.25, 1, "-0.2" },
        { 2.5, 0, "2" },
        { 3.5, 0, "4" },
        { 1e6, 2, "1000000.00" },
        { -1234.5678, 2, "-1234.57" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatReal(c.value, c.decimals), c.text);
    }
    // Texts are cut at 255 characters. 1e300 with 3 decimals would need 301 digits, a point and 3
    // more, 305 in all.
    EXPECT_EQ(FormatReal(1e300, 3).size(), 255u);
    EXPECT_EQ(FormatReal(1.0, 100000).size(), 255u);
    // Must run before the locale is restored: with a decimal comma in force, reading still has to
    // stop at the comma.
    EXPECT_DOUBLE_EQ(LeadingNumber("12,5"), 12.0);
    EXPECT_DOUBLE_EQ(LeadingNumber("12.5"), 12.5);
    // The locale belongs to the whole process, so later tests would otherwise inherit this one.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumberText, ReadsTheLeadingNumberAsAtofDoes)
{
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that does not fit, and a text without a leading number
    // gives 0. An exponent without digits is ignored, so "1e" is 1. Hexadecimal "0x10" is read as
    // 16, while "nan" gives 0 and not a NaN.
    const std::vector<Case> cases = {
        { "", 0 },
        { "-", 0 },
        { ".", 0 },
        { "12", 12 },
        { "  -3.5x", -3.5 },
        { "+2", 2 },
        { "1e3", 1000 },
        { "1e", 1 },
        { "12.460m", 12.46 },
        { "#42", 0 },
        { "0x10", 16 },
        { "1,234", 1 },
        { "nan", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value);
    }
    // Overflow gives infinity, not a clamped value or 0.
    EXPECT_TRUE(std::isinf(LeadingNumber("1e999")));
}

TEST(NumberText, DecimalIntegersAndSaturatingTruncation)
{
    EXPECT_EQ(DecimalInteger("42"), 42);
    EXPECT_EQ(DecimalInteger("-7"), -7);
    EXPECT_EQ(DecimalInteger("+7"), 7);
    EXPECT_EQ(DecimalInteger("2147483647"), 2147483647);
    EXPECT_EQ(DecimalInteger("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // Unlike LeadingNumber, the whole text must be an integer: blanks, separators and trailing
    // characters are refused. 2147483648 is one above the 32-bit maximum and is refused rather
    // than clamped.
    for (const char* bad : { "", "-", "12a", " 1", "1.0", "1,000", "2147483648", "+-1" })
        EXPECT_FALSE(DecimalInteger(bad).has_value()) << bad;

    // Cuts toward zero on both sides, so -2.9 becomes -2 and not -3.
    EXPECT_EQ(TruncateToInt(2.9), 2);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    // Values out of range stop at the limits and a NaN gives 0; a plain cast would be undefined
    // behaviour for these inputs.
    EXPECT_EQ(TruncateToInt(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TruncateToInt(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

TEST(NumberText, NumberFieldCharacterFilter)
{
    struct Case {
        char16_t c;
        const char16_t* text;
        int selStart;
        int selLength;
        int decimals;
        bool negative;
        bool accepted;
    };
    // The typed character replaces the selection, so the outcome depends on what remains. In "1.2"
    // a new point is accepted when the old one is selected (start 1, length 1) and refused when
    // only the "1" is. A digit may not go before a minus that stays, and a point needs at least
    // one decimal place.
    const std::vector<Case> cases = {
        { u'5', u"", 0, 0, 0, true, true },
        { u'5', u"-5", 0, 0, 0, true, false },
        { u'5', u"-5", 0, 2, 0, true, true },
        { u'5', u"-5", 1, 0, 0, true, true },
        { u'-', u"-5", 0, 0, 0, true, false },
        { u'-', u"-5", 0, 2, 0, true, true },
        { u'-', u"5", 0, 0, 0, true, true },
        { u'-', u"5", 1, 0, 0, true, false },
        { u'-', u"5", 0, 0, 0, false, false },
        { u'-', u"5", 0, 1, 0, false, false },
        { u'.', u"12", 2, 0, 0, true, false },
        { u'.', u"12", 2, 0, 1, true, true },
        { u'.', u"1.2", 3, 0, 1, true, false },
        { u'.', u"1.2", 1, 1, 1, true, true },
        { u'.', u"1.2", 0, 1, 1, true, false },
        { u'.', u"1.2", 0, 3, 1, true, true },
        { u'a', u"", 0, 0, 3, true, false },
        { u'+', u"", 0, 0, 3, true, false },
        { u',', u"1", 1, 0, 3, true, false },
        { u' ', u"1", 1, 0, 3, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << static_cast<char>(c.c) << " at " << c.selStart << "+" << c.selLength);
        const NumCharContext context { c.text, c.selStart, c.selLength, c.decimals, c.negative };
        EXPECT_EQ(NumCharAccepted(c.c, context), c.accepted);
    }
}

TEST(NumberText, IntegerFieldCharacterFilterByInputBase)
{
    using V = IntCharVerdict;
    struct Case {
        char16_t c;
        V dec, bin, oct, hex;
    };
    // AsNumber hands the character on to the number rule, Insert takes it at once and Refuse drops
    // it. Hex letters need Insert, because the number rule would refuse them. A character such as
    // 'g' is passed on and turned down there.
    const std::vector<Case> cases = {
        { u'-', V::AsNumber, V::Refuse, V::Refuse, V::Refuse },
        { u'.', V::Refuse, V::Refuse, V::Refuse, V::Refuse },
        { u'0', V::AsNumber, V::AsNumber, V::AsNumber, V::AsNumber },
        { u'1', V::AsNumber, V::AsNumber, V::AsNumber, V::AsNumber },
        { u'2', V::AsNumber, V::Refuse, V::AsNumber, V::AsNumber },
        { u'7', V::AsNumber, V::Refuse, V::AsNumber, V::AsNumber },
        { u'8', V::AsNumber, V::Refuse, V::Refuse, V::AsNumber },
        { u'9', V::AsNumber, V::Refuse, V::Refuse, V::AsNumber },
        { u'a', V::Refuse, V::Refuse, V::Refuse, V::Insert },
        { u'F', V::Refuse, V::Refuse, V::Refuse, V::Insert },
        { u'g', V::AsNumber, V::AsNumber, V::AsNumber, V::AsNumber },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.c));
        EXPECT_EQ(IntCharFilter(c.c, imDec), c.dec);
        EXPECT_EQ(IntCharFilter(c.c, imBin), c.bin);
        EXPECT_EQ(IntCharFilter(c.c, imOct), c.oct);
        EXPECT_EQ(IntCharFilter(c.c, imHex), c.hex);
    }
    // Left to the number rule, a letter is still discarded there.
    EXPECT_FALSE(NumCharAccepted(u'g', NumCharContext { u"", 0, 0, 0, true }));
}

TEST(NumberText, IntegerTextsInEveryBaseWithGroupingAndFill)
{
    struct Case {
        std::int32_t value;
        enIntEdit_IOMode mode;
        enIntEdit_HexChar hc;
        enIntEdit_Insertion insertion;
        const char16_t* prefix;
        const char16_t* suffix;
        int maxLength;
        const char16_t* fill;
        enIntEdit_FillType type;
        const char16_t* text;
    };
    // Negative values in bases other than ten appear as 32-bit two's complement: -123 is ffffff85,
    // grouped from the right as ff,fff,f85. The B fills go between the affixes and the number, the
    // A fills outside the affixes. "#42" filled to 8 gives "#" + five zeros + "42". A text already
    // at or over maxLength is neither filled nor cut, and an empty fill adds nothing.
    const std::vector<Case> cases = {
        { 255, imHex, hcLower, inNone, u"", u"", 0, u"", ftFillNone, u"ff" },
        { 255, imHex, hcUpper, inNone, u"", u"", 0, u"", ftFillNone, u"FF" },
        { 0, imBin, hcUpper, inNone, u"", u"", 0, u"", ftFillNone, u"0" },
        { -1, imOct, hcUpper, inNone, u"", u"", 0, u"", ftFillNone, u"37777777777" },
        { -1000, imDec, hcUpper, inThousand, u"", u"", 0, u"", ftFillNone, u"-1,000" },
        { 123456789, imDec, hcUpper, inTenThousand, u"", u"", 0, u"", ftFillNone, u"1 2345 6789" },
        { -123, imHex, hcLower, inThousand, u"", u"", 0, u"", ftFillNone, u"ff,fff,f85" },
        { 255, imBin, hcUpper, inTenThousand, u"", u"b", 0, u"", ftFillNone, u"1111 1111b" },
        { 42, imDec, hcUpper, inNone, u"#", u"", 8, u"0", ftLeftFillB, u"#0000042" },
        { 42, imDec, hcUpper, inNone, u"", u"h", 8, u"0", ftRightFillB, u"4200000h" },
        { 42, imDec, hcUpper, inNone, u"#", u"h", 8, u"*", ftLeftFillA, u"****#42h" },
        { 42, imDec, hcUpper, inNone, u"#", u"h", 8, u"*", ftRightFillA, u"#42h****" },
        { 42, imDec, hcUpper, inNone, u"#", u"h", 8, u"*", ftFillNone, u"#42h" },
        { 42, imDec, hcUpper, inNone, u"#", u"h", 4, u"*", ftLeftFillA, u"#42h" },
        { 42, imDec, hcUpper, inNone, u"#", u"h", 3, u"*", ftLeftFillA, u"#42h" },
        { 42, imDec, hcUpper, inNone, u"#", u"h", 8, u"", ftLeftFillA, u"#42h" },
        { 4096, imHex, hcUpper, inThousand, u"0x", u"", 10, u"0", ftLeftFillB, u"0x0001,000" },
        { 5, imOct, hcUpper, inNone, u"行", u"頁", 5, u"・", ftRightFillB, u"行5・・頁" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string number = IntValueText(c.value, c.mode, c.hc).value();
        // Grouping comes before filling, so fill characters get no separators: 4096 in hex becomes
        // 1,000 and then 0x0001,000.
        const std::string grouped = InsertionIn(number, c.insertion, c.mode, c.value);
        // Digits and separators are plain ASCII, so widening them one by one to UTF-16 is enough.
        const std::u16string text = ComposeIntText(
            c.prefix, std::u16string(grouped.begin(), grouped.end()), c.suffix, c.maxLength, c.fill, c.type);
        EXPECT_EQ(text, c.text);
    }
    // A mode without a known base gives no text at all, which is why the loop above can call
    // value() only for its listed modes.
    EXPECT_FALSE(IntValueText(1, 4, hcUpper).has_value());
}

TEST(NumberText, ReadsIntegerTextsByBase)
{
    EXPECT_EQ(ReadIntText("-42", imDec), -42);
    // Decimal reading is lenient: a text that does not start with a number gives 0, not an empty
    // result.
    EXPECT_EQ(ReadIntText("#42", imDec), 0);
    EXPECT_EQ(ReadIntText("101", imBin), 5);
    EXPECT_EQ(ReadIntText("17", imOct), 15);
    // The counterpart of writing negatives in hex: all 32 bits set are read back as -1.
    EXPECT_EQ(ReadIntText("FFFFFFFF", imHex), -1);
    // An unknown mode reads as 0, whereas IntValueText returns no value for one.
    EXPECT_EQ(ReadIntText("12", 7), 0);
    // In binary and hex an unfitting character makes the whole text unreadable. Grouped texts must
    // therefore lose their separators before they are read.
    EXPECT_FALSE(ReadIntText("12", imBin).has_value());
    EXPECT_FALSE(ReadIntText("1,000", imHex).has_value());
}
