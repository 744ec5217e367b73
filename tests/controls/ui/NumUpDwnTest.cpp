/*
 * Clicks and types into an up-down control linked to an edit field, then checks that the field's
 * integer, its shown text and the control's position agree. A small form builds the pair on one
 * window and links them, so a test sets just the range, the value and the suffix. Values travel
 * both ways: a step starts from the field's value where that lies in range, and a new position is
 * pushed into the field.
 */
#include "controls/ui/NumUpDwn.h"
#include "controls/ui/IntEdit.h"
#include "controls/ui/NumEdit.h"

#include "tests/controls/ui/FieldForm.h"

#include <QToolButton>

#include <vector>

namespace {

struct UpDownForm : FieldForm<TNumEdit> {
    TNumUpDown* upDown = new TNumUpDown(&window);

    UpDownForm()
    {
        window.layout()->addWidget(upDown);
        upDown->SetAssociate(field);
        field->Loaded();
    }
    void Click(const char* button)
    {
        // The buttons are found by their object names, "up" and "down". Another name gives a null
        // widget, and there is nothing to click.
        QTest::mouseClick(upDown->findChild<QToolButton*>(button), Qt::LeftButton);
    }
};

} // namespace

TEST(NumUpDown, StepsTheIntegerValueWhateverTheFieldShows)
{
    UpDownForm f;
    f.upDown->SetMax(10);
    f.field->SetNumDecimals(2);
    f.field->SetSuffix("行/ページ");
    f.field->SetInteger(6);
    // Decimals and suffix change the text alone: the integer 6 reads "6.00" plus the suffix, and
    // the step still adds 1 to 6.
    EXPECT_EQ(f.field->text(), "6.00行/ページ");
    f.Click("up");
    EXPECT_EQ(f.field->Integer(), 7);
    EXPECT_EQ(f.upDown->Position(), 7);
    EXPECT_EQ(f.field->text(), "7.00行/ページ");
    f.Click("down");
    f.Click("down");
    EXPECT_EQ(f.field->Integer(), 5);
    EXPECT_EQ(f.field->text(), "5.00行/ページ");
    // The buttons leave the focus where it was.
    EXPECT_EQ(QApplication::focusWidget(), f.other);
}

TEST(NumUpDown, StaysOrWrapsAtTheBounds)
{
    struct Case {
        bool wrap;
        int start;
        const char* button;
        int result;
    };
    const std::vector<Case> cases = {
        { false, 2, "up", 2 },
        { true, 2, "up", 0 },
        { false, 0, "down", 0 },
        { true, 0, "down", 2 },
        { false, 1, "up", 2 },
        // A field value outside the up-down's range steps from its position.
        { false, 50, "down", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wrap << c.start << c.button);
        UpDownForm f;
        f.upDown->SetMax(2);
        f.upDown->SetWrap(c.wrap);
        // The position is set before the field, because setting it writes the field too. For a
        // start of 50 the position stops at 2; SetInteger then puts 50 in the field alone, and
        // "down" gives 2 - 1 = 1.
        f.upDown->SetPosition(c.start);
        f.field->SetInteger(c.start);
        f.Click(c.button);
        EXPECT_EQ(f.field->Integer(), c.result);
        EXPECT_EQ(f.upDown->Position(), c.result);
    }
}

TEST(NumUpDown, SteppingWhileTheFieldHasTheFocusTakesTheTypedValue)
{
    UpDownForm f;
    f.upDown->SetMax(100);
    f.field->SetSuffix("mm");
    f.Enter();
    f.Type("41");
    f.Click("up");
    EXPECT_EQ(QApplication::focusWidget(), f.field);
    // The step takes the typed 41 before the field is left. While the field has the focus its text
    // goes without the suffix, which returns on leaving.
    EXPECT_EQ(f.field->text(), "42");
    EXPECT_EQ(f.field->Integer(), 42);
    f.Leave();
    EXPECT_EQ(f.field->text(), "42mm");
    EXPECT_EQ(f.field->Integer(), 42);
}

TEST(NumUpDown, SetupAndPositionPushTheValueIntoTheField)
{
    UpDownForm f;
    f.upDown->SetMin(4);
    f.upDown->SetMax(16);
    // The raised minimum pulls the position up to 4 with it; the field gets that value from
    // Loaded.
    EXPECT_EQ(f.upDown->Position(), 4);
    f.upDown->Loaded();
    EXPECT_EQ(f.field->Integer(), 4);
    f.upDown->SetPosition(12);
    EXPECT_EQ(f.field->Integer(), 12);
    EXPECT_EQ(f.field->text(), "12");
    f.upDown->SetPosition(40);
    EXPECT_EQ(f.field->Integer(), 16);

    // An integer field in another base still exchanges decimal numbers.
    FieldForm<TIntEdit> g;
    auto* upDown = new TNumUpDown(&g.window);
    upDown->SetMax(300);
    upDown->SetAssociate(g.field);
    g.field->Loaded();
    g.field->SetOutputMode(imHex);
    g.field->SetInteger(255);
    QTest::mouseClick(upDown->findChild<QToolButton*>("up"), Qt::LeftButton);
    EXPECT_EQ(g.field->Integer(), 256);
    // 256 is 100 in base 16, so the step counted on the number and not on the digits shown.
    EXPECT_EQ(g.field->text(), "100");
}

TEST(NumUpDown, ForgetsADeletedField)
{
    UpDownForm f;
    // The field goes first while the control lives on. The control has to drop its pointer, or the
    // click below would reach a deleted field.
    delete f.field;
    EXPECT_EQ(f.upDown->Associate(), nullptr);
    f.Click("up");
    EXPECT_EQ(f.upDown->Position(), 1);
}

TEST(NumUpDown, ArrowKeysInTheFieldStepToo)
{
    UpDownForm f;
    f.upDown->SetMax(5);
    std::vector<int> cursorKeys;
    f.field->OnCursorKey = [&](TCustomEditEx*, int key) { cursorKeys.push_back(key); };
    f.field->SetSuffix("mm");
    f.Enter();
    f.Type("3");
    QTest::keyClick(f.field, Qt::Key_Up);
    QTest::keyClick(f.field, Qt::Key_Up);
    // The third press finds 5, the maximum, and changes nothing, yet the handler still gets the
    // key. Down then gives 4, and Left is reported without a step.
    QTest::keyClick(f.field, Qt::Key_Up);
    EXPECT_EQ(f.field->Integer(), 5);
    QTest::keyClick(f.field, Qt::Key_Down);
    QTest::keyClick(f.field, Qt::Key_Left);
    EXPECT_EQ(f.field->text(), "4");
    EXPECT_EQ(
        cursorKeys, (std::vector<int> { Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left }));
    f.Leave();
    EXPECT_EQ(f.field->text(), "4mm");
}
