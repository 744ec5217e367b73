/*
 * Exercises the text field's keyboard handling inside a real, active dialog and its input filters
 * in a field of its own. Flags and callbacks decide whether Enter, Esc and Tab stay in the field,
 * move the focus or reach the dialog, so the tests look at focus, text and dialog state together.
 * The last two tests cover the byte limit and the refused characters, which apply alike to typing,
 * pasting and setText.
 */
#include "controls/ui/EditEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A dialog with two text fields, controls the next-control search must pass
// over, a panel holding a field, and a default button.
struct EditDialog {
    // The dialog is declared first because members are built in this order and the ones below take
    // it as parent.
    QDialog dialog;
    TEditEx* first = new TEditEx(&dialog);
    QLineEdit* disabled = new QLineEdit(&dialog);
    QLineEdit* hidden = new QLineEdit(&dialog);
    QLabel* label = new QLabel("label", &dialog);
    QFrame* panel = new QFrame(&dialog);
    QLineEdit* inPanel = new QLineEdit(panel);
    TEditEx* second = new TEditEx(&dialog);
    QPushButton* ok = new QPushButton("OK", &dialog);
    int okClicks = 0;

    EditDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::vector<QWidget*> { first, disabled, hidden, label, panel, second, ok })
            layout->addWidget(w);
        (new QVBoxLayout(panel))->addWidget(inPanel);
        disabled->setEnabled(false);
        // An explicit hide() lasts through the later dialog.show(), which would otherwise show
        // this child too.
        hidden->hide();
        // The panel could take the focus itself, so passing over it shows that the search looks
        // inside a container and does not merely skip what cannot be focused.
        panel->setFocusPolicy(Qt::StrongFocus);
        // QDialog clicks its default button on a Return that the focused field lets through;
        // okClicks would reveal that.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

} // namespace

TEST(EditEx, EnterMovesOnOnlyWhenAskedAndNeverFiresTheDefaultButton)
{
    for (bool toExit : { true, false }) {
        SCOPED_TRACE(toExit);
        EditDialog d;
        d.first->SetEnterKeyToExit(toExit);
        int enterEvents = 0;
        d.first->OnEnterKey = [&](TCustomEditEx* sender) {
            EXPECT_EQ(sender, d.first);
            ++enterEvents;
        };
        d.first->setFocus();
        QTest::keyClick(d.first, Qt::Key_Return);
        EXPECT_EQ(enterEvents, toExit ? 1 : 0);
        EXPECT_EQ(d.okClicks, 0);
        EXPECT_TRUE(d.dialog.isVisible());
        // The panel is passed over; the field inside it is the next control.
        EXPECT_EQ(QApplication::focusWidget(), toExit ? static_cast<QWidget*>(d.inPanel) : d.first);
    }
}

TEST(EditEx, EscRestoresTheTextAtEntryAndMovesOnWhenAsked)
{
    struct Case {
        bool reset;
        bool exit;
        bool handlerVetoesReset;
        const char* text;
        bool focusStays;
        bool dialogOpen;
    };
    // Exit implies reset, so the third row loses the typed xy. In the fourth the handler keeps the
    // text, but the exit still goes ahead and the dialog closes. With neither flag Esc changes
    // nothing and does not close the dialog either.
    const std::vector<Case> cases = {
        { false, false, false, "startxy", true, true },
        { true, false, false, "start", true, true },
        { false, true, false, "start", false, false },
        { false, true, true, "startxy", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reset << c.exit << c.handlerVetoesReset);
        EditDialog d;
        d.first->SetEscToReset(c.reset);
        d.first->SetEscToExit(c.exit);
        EXPECT_EQ(d.first->EscToReset(), c.reset || c.exit);
        if (c.handlerVetoesReset)
            d.first->OnEscapeKey = [](TCustomEditEx*, bool& canReset, bool&) { canReset = false; };
        // The focus is parked elsewhere so that the field is entered after its text is set. The
        // text at entry, "start", is what Esc brings back.
        d.second->setFocus();
        d.first->setText("start");
        d.first->setFocus();
        EXPECT_FALSE(d.first->Modified());
        // With the cursor at the end and nothing selected, typing appends and gives "startxy".
        d.first->end(false);
        QTest::keyClicks(d.first, "xy");
        EXPECT_TRUE(d.first->Modified());
        QTest::keyClick(d.first, Qt::Key_Escape);
        EXPECT_EQ(d.first->text().toStdString(), c.text);
        // Only a restore that really happens clears the flag; a vetoed one leaves the field
        // modified.
        EXPECT_EQ(d.first->Modified(), !(c.reset || c.exit) || c.handlerVetoesReset);
        EXPECT_EQ(QApplication::focusWidget() == d.first, c.focusStays && c.dialogOpen);
        EXPECT_EQ(d.dialog.isVisible(), c.dialogOpen);
    }
}

TEST(EditEx, TabCanBeKeptInTheFieldAndStillReachesKeyDown)
{
    for (bool toExit : { true, false }) {
        SCOPED_TRACE(toExit);
        EditDialog d;
        d.first->SetTabKeyToExit(toExit);
        int tabEvents = 0;
        std::vector<int> keys;
        d.first->OnTabKey = [&](TCustomEditEx*) { ++tabEvents; };
        d.first->OnKeyDown = [&](TCustomEditEx*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
        d.first->setFocus();
        QTest::keyClick(d.first, Qt::Key_Tab);
        EXPECT_EQ(tabEvents, 1);
        // OnTabKey fires either way, but OnKeyDown sees the Tab only when the field keeps it.
        if (toExit) {
            EXPECT_NE(QApplication::focusWidget(), d.first);
            EXPECT_TRUE(keys.empty());
        } else {
            EXPECT_EQ(QApplication::focusWidget(), d.first);
            EXPECT_EQ(keys, std::vector<int> { Qt::Key_Tab });
        }
    }
}

TEST(EditEx, GridEditorSeesEnterEscAndArrowsInKeyDown)
{
    EditDialog d;
    std::vector<int> keys;
    std::vector<int> cursorKeys;
    d.first->SetTabKeyToExit(false);
    d.first->OnKeyDown = [&](TCustomEditEx*, int& key, Qt::KeyboardModifiers) { keys.push_back(key); };
    d.first->OnCursorKey = [&](TCustomEditEx*, int key) { cursorKeys.push_back(key); };
    d.first->setText("abc");
    d.first->setFocus();
    d.first->end(false);
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Down })
        QTest::keyClick(d.first, key);
    EXPECT_EQ(keys, (std::vector<int> { Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Down }));
    EXPECT_EQ(cursorKeys, (std::vector<int> { Qt::Key_Left, Qt::Key_Down }));
    // The cursor starts behind "abc" at 3. Left moves it to 2, and Down moves nothing in a
    // single-line field.
    EXPECT_EQ(d.first->cursorPosition(), 2);
    EXPECT_EQ(d.first->text(), "abc");
    EXPECT_EQ(QApplication::focusWidget(), d.first);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(d.okClicks, 0);
}

TEST(EditEx, NextControlSearchWrapsAndIgnoresTabStops)
{
    EditDialog d;
    // Out of the Tab order, still reached by Enter.
    d.second->setFocusPolicy(Qt::ClickFocus);
    d.inPanel->setEnabled(false);
    // With the field in the panel disabled, neither the panel nor its content qualifies, and the
    // search goes on to the next field.
    EXPECT_EQ(d.first->SearchNextControl(), d.second);
    // From the last control the search wraps to the first.
    EXPECT_EQ(d.second->SearchNextControl(), d.ok);
    d.ok->hide();
    // With the button hidden nothing follows the field, so the search starts again at the top.
    EXPECT_EQ(d.second->SearchNextControl(), d.first);

    // Nothing else can take the focus: the field keeps it.
    d.first->hide();
    d.second->setFocus();
    d.second->SetEnterKeyToExit(true);
    QTest::keyClick(d.second, Qt::Key_Return);
    // The first field and the button are hidden and the panel's field is disabled, so Enter finds
    // no target.
    EXPECT_EQ(QApplication::focusWidget(), d.second);
}

TEST(EditEx, ByteLimitCountsShiftJisBytesOfTypedAndPastedText)
{
    TEditEx field;
    field.SetMaxBytes(5);
    field.show();
    field.setFocus();
    QApplication::clipboard()->setText(QStringLiteral("あいうえ"));
    field.paste();
    // Two double-byte characters fit, a third would need six bytes.
    EXPECT_EQ(field.text(), QStringLiteral("あい"));
    // Four of the five bytes are used: x takes the fifth and y no longer fits.
    QTest::keyClicks(&field, "xy");
    EXPECT_EQ(field.text(), QStringLiteral("あいx"));
    // Text set from code is cut at the limit as well, and not turned down as a whole.
    field.setText(QStringLiteral("あいうえお"));
    EXPECT_EQ(field.text(), QStringLiteral("あい"));
    // No limit after 0.
    field.SetMaxBytes(0);
    field.setText(QString());
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("あいうえ"));
}

TEST(EditEx, RefusedCharactersAreLeftOutOfTypedPastedAndSetText)
{
    TEditEx field;
    field.SetMaxBytes(6);
    field.SetRefusedCharacters(QStringLiteral(","));
    field.show();
    field.setFocus();
    QTest::keyClicks(&field, "a,b");
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    // A refused comma must not advance the cursor, which stands behind the two characters kept.
    EXPECT_EQ(field.cursorPosition(), 2);
    // After "ab" four bytes are free. Cutting first would spend them on a comma, あ and another
    // comma and leave only あ; removing the commas first makes room for あ and い.
    QApplication::clipboard()->setText(QStringLiteral(",あ,い,う"));
    field.paste();
    // The commas go first, then what the byte limit cannot hold.
    EXPECT_EQ(field.text(), QStringLiteral("abあい"));
    field.setText(QStringLiteral("x,y"));
    EXPECT_EQ(field.text(), QStringLiteral("xy"));
    // The byte limit and the refusal are independent.
    field.SetMaxBytes(0);
    // Five double-byte characters take ten bytes, more than the old limit of six, while the comma
    // is still refused.
    field.setText(QStringLiteral("あいうえ,お"));
    EXPECT_EQ(field.text(), QStringLiteral("あいうえお"));
    field.SetRefusedCharacters(QString());
    field.setText(QStringLiteral("p,q"));
    EXPECT_EQ(field.text(), QStringLiteral("p,q"));
}
