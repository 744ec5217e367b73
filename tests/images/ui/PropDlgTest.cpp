/*
 * Shows an image header in the property dialog, edits it the way a user would and checks which
 * bytes of the header change. Header is set before show(), which fills the panel of the chosen
 * language, and Shown() gives access to that panel's fields. OK writes back only if something was
 * changed and the question is answered with Yes. Text is stored as Shift-JIS in fixed fields, so
 * the tests watch byte lengths as well as characters.
 */
#include "images/ui/PropDlg.h"

#include "ScreenShot.h"
#include "controls/ui/NumEdit.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

tagLumImageHeader SampleHeader()
{
    // Zeroing the whole header matters: memset() below writes no terminator, so the hole number
    // ends at the zero left here. It also gives the byte comparison of two headers a defined
    // start.
    tagLumImageHeader h {};
    std::strcpy(h.date, "26/12/31");
    std::strcpy(h.time, "10:20:30");
    // "東京都" in Shift-JIS, and a hole number longer than any old field.
    std::strcpy(h.locality, "\x93\x8C\x8B\x9E\x93\x73");
    std::memset(h.boreholeNo, 'H', 120);
    std::strcpy(h.operatorName, "Tanaka");
    h.diameter = 86;
    h.topDepth = 10;
    h.bottomDepth = 12.5;
    h.colorRed = 5;
    h.colorGreen = -3;
    h.colorBlue = 0;
    return h;
}

// Types each character as a key press carrying it, as an input method hands
// Japanese text to the field.
void Type(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        // Key code 0 with a text attached makes the field take the character itself, whatever
        // keyboard is present. sendEvent() returns after the field has handled it, so each
        // character meets the result of the one before.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

class PropDlgTest : public ::testing::Test {
protected:
    ScriptedPrompts prompts;
};

TEST_F(PropDlgTest, ShowsTheHeaderInThePanelOfItsLanguage)
{
    struct Case {
        int language;
        const char* panel;
        const char* depth;
        const char* localityLabel;
    };
    // Depths get three decimals and are padded on the left; only the word or sign between them
    // depends on the language.
    const Case cases[] = {
        { 9, "PropPanelE", "  10.000m  to   12.500m", "&Locality:" },
        { 17, "PropPanelJ", "  10.000m ～   12.500m", "地名(&L) :" },
    };
    for (const Case& c : cases) {
        TPropertyDlg d(c.language);
        d.Header = SampleHeader();
        d.show();
        QApplication::processEvents();
        const TPropertyDlg::TPanel& p = d.Shown();
        EXPECT_EQ(p.panel->objectName(), QString::fromLatin1(c.panel));
        EXPECT_TRUE(p.panel->isVisible());
        // The title is the same for both languages, unlike the labels.
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("ﾌﾟﾛﾊﾟﾃｨ"));
        EXPECT_EQ(p.place->text(), QString::fromUtf8("東京都"));
        EXPECT_EQ(p.hole->text(), QString(120, QLatin1Char('H')));
        EXPECT_EQ(p.operatorName->text(), QStringLiteral("Tanaka"));
        EXPECT_EQ(p.date->text(), QStringLiteral("26/12/31"));
        EXPECT_EQ(p.time->text(), QStringLiteral("10:20:30"));
        EXPECT_EQ(p.depth->text(), QString::fromUtf8(c.depth));
        EXPECT_EQ(p.colour->text(), QStringLiteral("R:5  G:-3  B:0"));
        EXPECT_DOUBLE_EQ(p.diameter->Real(), 86);
        // Filling the fields from the header must not count as an edit, or OK would ask about
        // changes nobody made.
        EXPECT_FALSE(d.Changed());
        QLabel* label = nullptr;
        // The label is found through the field it is buddy of, which also proves that its shortcut
        // leads to that field.
        for (QLabel* l : p.panel->findChildren<QLabel*>())
            if (l->buddy() == p.place)
                label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.localityLabel));
        ScreenShot(d, QStringLiteral("property-%1").arg(c.language));
    }
}

TEST_F(PropDlgTest, OkWithoutAChangeOrWithoutYesKeepsTheHeader)
{
    TPropertyDlg d(9);
    d.Header = SampleHeader();
    d.show();
    d.OKBtn->click();
    // With nothing changed, OK ends as Rejected and asks no question, so a caller sees no new
    // header to store.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(prompts.Asked().empty());

    TPropertyDlg e(9);
    e.Header = SampleHeader();
    e.show();
    e.Shown().operatorName->setText(QStringLiteral("Sato"));
    // The answer No also ends as Rejected, and the header keeps its old name even though the field
    // shows the new one.
    prompts.ExpectMessage(PromptAnswer::No, "Property is changed. Do you save?");
    e.OKBtn->click();
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_STREQ(e.Header.operatorName, "Tanaka");
}

TEST_F(PropDlgTest, AnEditChangesOnlyItsOwnFieldAndNeverSplitsACharacter)
{
    TPropertyDlg d(17);
    // An untouched copy, needed because accepting the dialog writes into its own Header.
    const tagLumImageHeader before = SampleHeader();
    d.Header = before;
    d.show();
    QApplication::processEvents();
    const TPropertyDlg::TPanel& p = d.Shown();
    p.operatorName->setFocus();
    p.operatorName->selectAll();
    // Ten bytes fit: four double-byte characters and two letters; the next
    // character would not, and typing it is refused.
    Type(p.operatorName, QString::fromUtf8("佐藤一郎ab佐"));
    EXPECT_EQ(p.operatorName->text(), QString::fromUtf8("佐藤一郎ab"));
    p.date->setFocus();
    // Typing replaces the digits from the start and steps over the slashes: 270102 turns 26/12/31
    // into 27/01/02.
    p.date->setCursorPosition(0);
    Type(p.date, QStringLiteral("270102"));
    prompts.ExpectMessage(PromptAnswer::Yes, "ﾌﾟﾛﾊﾟﾃｨが変更されてます。保存しますか?");
    d.OKBtn->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    // The literal is split because a hex escape runs on over any hex digits after it; without the
    // break, a and b would be read as part of \x59.
    EXPECT_STREQ(d.Header.operatorName,
        "\x8D\xB2\x93\xA1\x88\xEA\x98\x59"
        "ab");
    EXPECT_STREQ(d.Header.date, "27/01/02");
    // Everything else as it was, byte for byte.
    tagLumImageHeader expected = before;
    // The two edited fields are copied over whole, including the bytes behind their terminators,
    // so the comparison judges only the rest of the header, such as the long hole number and the
    // Japanese locality.
    std::memcpy(expected.operatorName, d.Header.operatorName, sizeof expected.operatorName);
    std::memcpy(expected.date, d.Header.date, sizeof expected.date);
    EXPECT_EQ(std::memcmp(&expected, &d.Header, sizeof expected), 0);
}

TEST_F(PropDlgTest, TheTimeKeepsItsSeparatorsAndTheDiameterItsNewValue)
{
    TPropertyDlg d(9);
    d.Header = SampleHeader();
    d.show();
    const TPropertyDlg::TPanel& p = d.Shown();
    // The six digits are set at once without colons, and the field puts them in: 081500 is stored
    // as 08:15:00.
    p.time->setText(QStringLiteral("081500"));
    p.diameter->SetReal(66.5);
    // Part of the question is enough for the script to match.
    prompts.ExpectMessage(PromptAnswer::Yes, "Do you save?");
    d.OKBtn->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_STREQ(d.Header.time, "08:15:00");
    EXPECT_DOUBLE_EQ(d.Header.diameter, 66.5);
    // Changing time and diameter leaves the date alone, although it is a field with separators
    // too.
    EXPECT_STREQ(d.Header.date, "26/12/31");
}

} // namespace
