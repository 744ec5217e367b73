/*
 * Checks an integer field that can show its value in one number base while idle and take it in
 * another while being edited. The tests, mostly run from tables of cases, enter the field, type or
 * set a text, leave it again, and compare text and stored integer along the way. The stored
 * integer is what counts: grouping, fill, prefix and suffix belong to the idle text alone, and a
 * text that cannot be read leaves the integer as it was.
 */
#include "controls/ui/IntEdit.h"

#include "tests/controls/ui/FieldForm.h"

#include <string>
#include <vector>

using IntForm = FieldForm<TIntEdit>;

TEST(IntEdit, ShowsTheValueInTheOutputBaseAndEditsItInTheInputBase)
{
    struct Case {
        int value;
        enIntEdit_IOMode output;
        enIntEdit_HexChar hc;
        enIntEdit_IOMode input;
        const char* shown;
        const char* editing;
    };
    // Decimal shows a negative value with its sign, the other bases show its 32-bit pattern. So -1
    // is 32 ones in binary, eight Fs in hexadecimal, and in octal a 3 from the top two bits
    // followed by ten 7s.
    const std::vector<Case> cases = {
        { 255, imHex, hcLower, imDec, "ff", "255" },
        { 255, imHex, hcUpper, imDec, "FF", "255" },
        { 255, imDec, hcUpper, imHex, "255", "FF" },
        { 0, imBin, hcUpper, imOct, "0", "0" },
        { 0, imOct, hcUpper, imBin, "0", "0" },
        { -1, imBin, hcUpper, imDec, "11111111111111111111111111111111", "-1" },
        { -1, imOct, hcUpper, imDec, "37777777777", "-1" },
        { -1, imHex, hcUpper, imBin, "FFFFFFFF", "11111111111111111111111111111111" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        IntForm f;
        // The value goes in before the letter case and the bases, so each later setter has to
        // bring the shown text up to date.
        f.field->SetInteger(c.value);
        f.field->SetHexChar(c.hc);
        f.field->SetOutputMode(c.output);
        f.field->SetInputMode(c.input);
        EXPECT_EQ(f.Text(), c.shown);
        f.Enter();
        EXPECT_EQ(f.Text(), c.editing);
        // A visit without typing must not change the value, even where the text is the bit pattern
        // of a negative number.
        EXPECT_EQ(f.field->Integer(), c.value);
        f.Leave();
        EXPECT_EQ(f.Text(), c.shown);
        EXPECT_EQ(f.field->Integer(), c.value);
    }
}

TEST(IntEdit, GroupsAndFillsTheShownTextOnly)
{
    struct Case {
        int value;
        enIntEdit_Insertion insertion;
        int maxLength;
        const char* fill;
        enIntEdit_FillType type;
        const char* prefix;
        const char* suffix;
        const char* shown;
    };
    // Thousands are grouped by three with commas, ten thousands by four with blanks, and the sign
    // does not count as a digit. The fill brings the whole text to maxLength, prefix, suffix and
    // separators included: "#" and "42" leave room for five zeros in 8, and "1,234" for three
    // stars. Of a longer fill text such as "xyz" the first character is used.
    const std::vector<Case> cases = {
        { 999, inThousand, 0, "", ftFillNone, "", "", "999" },
        { 1000, inThousand, 0, "", ftFillNone, "", "", "1,000" },
        { -1000, inThousand, 0, "", ftFillNone, "", "", "-1,000" },
        { 123456789, inTenThousand, 0, "", ftFillNone, "", "", "1 2345 6789" },
        { 42, inNone, 8, "0", ftLeftFillB, "#", "", "#0000042" },
        { 42, inNone, 8, "0", ftRightFillB, "", "h", "4200000h" },
        { 42, inNone, 8, "xyz", ftLeftFillA, "", "", "xxxxxx42" },
        { 1234, inThousand, 8, "*", ftRightFillA, "", "", "1,234***" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        IntForm f;
        f.field->Loaded();
        f.field->SetInteger(c.value);
        f.field->SetInsertion(c.insertion);
        f.field->SetMaxLength(c.maxLength);
        f.field->SetFillChar(c.fill);
        f.field->SetFillType(c.type);
        f.field->SetPrefix(c.prefix);
        f.field->SetSuffix(c.suffix);
        EXPECT_EQ(f.Text(), c.shown);
        f.Enter();
        // to_string gives the bare decimal number, so nothing of the decoration may show during
        // editing.
        EXPECT_EQ(f.Text(), std::to_string(c.value));
        f.Leave();
        EXPECT_EQ(f.field->Integer(), c.value);
    }
    IntForm f;
    f.field->SetFillChar("xyz");
    EXPECT_EQ(f.field->FillChar(), "x");
}

TEST(IntEdit, TypedCharactersFollowTheInputBase)
{
    struct Case {
        enIntEdit_IOMode input;
        const char* typed;
        const char* result;
        int value;
    };
    // Characters that do not fit the base are dropped one by one and the rest goes in. Decimal
    // takes a leading minus but no point; the other bases take no minus at all. Thus "-1021" in
    // binary loses the minus and the 2, and 101 is 5; "78176" in octal loses the 8.
    const std::vector<Case> cases = {
        { imDec, "-12.3a", "-123", -123 },
        { imBin, "-1021", "101", 5 },
        { imOct, "78176", "7176", 07176 },
        { imHex, "-fF9g.", "fF9", 0xff9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        IntForm f;
        f.field->Loaded();
        f.field->SetInputMode(c.input);
        f.Enter();
        // With all selected, the first accepted character replaces the starting text.
        f.field->selectAll();
        QTest::keyClicks(f.field, c.typed);
        EXPECT_EQ(f.Text(), c.result);
        EXPECT_EQ(f.field->Integer(), c.value);
        EXPECT_DOUBLE_EQ(f.field->Real(), c.value);
    }
    // Hexadecimal letters go in at any position, even before a minus-free start.
    IntForm f;
    f.field->Loaded();
    f.field->SetInputMode(imHex);
    f.Enter();
    f.Type("12");
    f.field->setCursorPosition(0);
    QTest::keyClick(f.field, Qt::Key_A);
    EXPECT_EQ(f.Text(), "a12");
    EXPECT_EQ(f.field->Integer(), 0xa12);
}

TEST(IntEdit, OutOfRangeRepairKeepsOrRestoresTheValue)
{
    struct Case {
        enNumEdit_OutOfRange mode;
        const char* prefix;
        int value;
    };
    // Each case starts from 7 and types 99 against a maximum of 16.7. orBound takes the bound, cut
    // to the integer 16; orValue lets 99 stand; orKeep returns to 7, although a single 9 would
    // have been in range.
    const std::vector<Case> cases = {
        { orBound, "", 16 },
        { orValue, "", 99 },
        { orKeep, "", 7 },
        // The value at entry comes back, not a reading of the prefixed text.
        { orKeep, "#", 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << c.prefix);
        IntForm f;
        f.field->SetMin(4);
        f.field->SetMax(16.7);
        f.field->SetPrefix(c.prefix);
        f.field->SetInteger(7);
        f.field->OnOutOfRange = [&](TCustomNumEdit*, double&, enNumEdit_OutOfRange& mode) { mode = c.mode; };
        f.Enter();
        f.Type("99");
        // The repaired value already holds during editing, and leaving the field must not alter it
        // again.
        EXPECT_EQ(f.field->Integer(), c.value);
        f.Leave();
        EXPECT_EQ(f.field->Integer(), c.value);
        EXPECT_EQ(f.Text(), c.prefix + std::to_string(c.value));
    }
}

TEST(IntEdit, MalformedTextKeepsTheValueInsteadOfThrowing)
{
    for (enIntEdit_IOMode input : { imBin, imOct, imHex }) {
        SCOPED_TRACE(input);
        IntForm f;
        f.field->Loaded();
        f.field->SetInteger(3);
        f.field->SetInputMode(input);
        f.field->SetInsertion(inThousand);
        f.Enter();
        // What a paste can put into the field.
        f.field->setText("1,0G");
        EXPECT_EQ(f.field->Integer(), 3);
        f.Leave();
        EXPECT_EQ(f.field->Integer(), 3);
        EXPECT_EQ(f.Text(), "3");
    }
    IntForm f;
    f.field->SetInteger(9);
    // Each text has a digit beyond its base. The setter reports that with false and the 9 stays.
    EXPECT_FALSE(f.field->SetHex("zz"));
    EXPECT_FALSE(f.field->SetBin("12"));
    EXPECT_FALSE(f.field->SetOct("9"));
    EXPECT_EQ(f.field->Integer(), 9);
}

TEST(IntEdit, BaseTextPropertiesReadAndWriteTheInteger)
{
    IntForm f;
    f.field->SetInteger(2);
    EXPECT_EQ(f.field->Bin(), "10");
    EXPECT_EQ(f.field->Hex(), "2");
    EXPECT_EQ(f.field->Oct(), "2");
    // Binary 101 is 5, octal 17 is 8 + 7 = 15, and eight hexadecimal fs fill all 32 bits and so
    // read as -1, the reverse of how -1 is shown.
    EXPECT_TRUE(f.field->SetBin("101"));
    EXPECT_EQ(f.field->Integer(), 5);
    EXPECT_TRUE(f.field->SetOct("17"));
    EXPECT_EQ(f.field->Integer(), 15);
    EXPECT_TRUE(f.field->SetHex("ffffffff"));
    EXPECT_EQ(f.field->Integer(), -1);
    EXPECT_DOUBLE_EQ(f.field->Real(), -1);
    EXPECT_EQ(f.Text(), "-1");
    f.field->SetHexChar(hcLower);
    EXPECT_EQ(f.field->Hex(), "ffffffff");
}
