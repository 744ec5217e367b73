/*
 * Checks a number field in its two states: idle, with decimals, prefix and suffix around the
 * value, and in edit mode, from entry to exit, with the bare number selected for typing. The
 * stored double is kept apart from the text, so rounding for display does not change it, and it
 * follows the text once the user types. Range limits, a handler for values beyond them, a key
 * filter and Esc then decide what becomes of the entry. The last two tests change windows, where
 * losing the keyboard focus is not yet leaving the field.
 */
#include "controls/ui/NumEdit.h"

#include "tests/controls/ui/FieldForm.h"

#include <QApplication>
#include <QClipboard>

#include <clocale>
#include <string>
#include <vector>

using NumForm = FieldForm<TNumEdit>;

TEST(NumEdit, ShowsDecimalsPrefixAndSuffixOutsideEditingAndTheBareNumberInside)
{
    struct Case {
        int decimals;
        const char* prefix;
        const char* suffix;
        double value;
        const char* shown;
        const char* editing;
    };
    // A negative number of decimals works as 0. The sign stays with the number, behind the prefix,
    // as in "No.-3.14mm". During editing the decimals remain and just prefix and suffix go.
    const std::vector<Case> cases = {
        { 3, "", "m", 12.46, "12.460m", "12.460" },
        { 0, "", "m", 12.46, "12m", "12" },
        { 1, "", "m", 12.46, "12.5m", "12.5" },
        { -2, "", "", 12.46, "12", "12" },
        { 0, "", "行/ページ", 50, "50行/ページ", "50" },
        { 2, "No.", "mm", -3.14159, "No.-3.14mm", "-3.14" },
    };
    // A user locale with a decimal comma must not change the texts.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // On a machine without this locale the call changes nothing and the cases run under the old
    // one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        NumForm f;
        // The setters may come in any order.
        f.field->SetReal(c.value);
        f.field->SetSuffix(QString::fromUtf8(c.suffix));
        f.field->SetNumDecimals(c.decimals);
        f.field->SetPrefix(c.prefix);
        EXPECT_EQ(f.field->NumDecimals(), std::max(c.decimals, 0));
        EXPECT_EQ(f.Text(), c.shown);
        f.Enter();
        EXPECT_TRUE(f.field->IsEditMode());
        EXPECT_EQ(f.Text(), c.editing);
        // The whole number is selected on entry, so the first key replaces it.
        EXPECT_EQ(f.field->selectedText().toStdString(), c.editing);
        f.Leave();
        EXPECT_EQ(f.Text(), c.shown);
    }
    // The locale belongs to the whole process and would carry over into later tests.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(NumEdit, VisitingARoundedFieldKeepsTheStoredValue)
{
    NumForm f;
    // Finishes the set-up and with it opens the default range, without which typed numbers would
    // be pulled back to 0.
    f.field->Loaded();
    f.field->SetNumDecimals(3);
    f.field->SetSuffix("m");
    f.field->SetReal(12.4567);
    f.Enter();
    EXPECT_EQ(f.Text(), "12.457");
    // The text is rounded but not read back; reading it would turn 12.4567 into 12.457 by a mere
    // visit.
    EXPECT_DOUBLE_EQ(f.field->Real(), 12.4567);
    f.field->SetReal(1.23456);
    EXPECT_DOUBLE_EQ(f.field->Real(), 1.23456);
    f.Leave();
    EXPECT_DOUBLE_EQ(f.field->Real(), 1.23456);
    EXPECT_EQ(f.Text(), "1.235m");

    // Once the user types, the value follows the text.
    f.Enter();
    // Drops the selection and goes behind the last digit; otherwise Backspace would delete the
    // whole number.
    f.field->end(false);
    QTest::keyClick(f.field, Qt::Key_Backspace);
    // Backspace turns the text 1.235 into 1.23, and the digits of 1.23456 that were never shown
    // are now gone.
    EXPECT_DOUBLE_EQ(f.field->Real(), 1.23);
    f.Leave();
    EXPECT_EQ(f.Text(), "1.230m");
}

TEST(NumEdit, OutOfRangeEntryIsRepairedAsTheHandlerSays)
{
    struct Case {
        bool handler;
        enNumEdit_OutOfRange mode;
        double real;
        int integer;
        const char* shownAfter;
    };
    // 12 is typed into a range of 0 to 10. orBound, also the rule without a handler, gives 10, and
    // orValue lets 12 stand. orKeep gives 1, the value after the first key, which was still in
    // range.
    const std::vector<Case> cases = {
        { false, orBound, 10, 10, "10" },
        { true, orBound, 10, 10, "10" },
        { true, orValue, 12, 12, "12" },
        { true, orKeep, 1, 1, "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handler << " " << c.mode);
        NumForm f;
        f.field->SetMin(0);
        f.field->SetMax(10);
        std::vector<double> reported;
        if (c.handler) {
            f.field->OnOutOfRange = [&](TCustomNumEdit*, double& num, enNumEdit_OutOfRange& mode) {
                // The handler is offered orBound, so one that leaves the mode alone gets the same
                // repair as no handler.
                EXPECT_EQ(mode, orBound);
                reported.push_back(num);
                mode = c.mode;
            };
        }
        f.Enter();
        f.Type("12");
        // The repair concerns the value; the text stays as typed until the field is left.
        EXPECT_EQ(f.Text(), "12");
        EXPECT_DOUBLE_EQ(f.field->Real(), c.real);
        EXPECT_EQ(f.field->Integer(), c.integer);
        f.Leave();
        EXPECT_EQ(f.Text(), c.shownAfter);
        // The handler is asked twice, both times about the typed 12 and not about a repaired
        // number. The first key alone made 1, which needs no question.
        const std::vector<double> expected
            = c.handler ? std::vector<double> { 12, 12 } : std::vector<double> {};
        EXPECT_EQ(reported, expected);
    }
}

TEST(NumEdit, HandlerMayChangeTheTypedValue)
{
    NumForm f;
    f.field->SetMax(10);
    f.field->SetNumDecimals(1);
    // Half of 25 is 12.5, still above the maximum of 10, but with orValue the number from the
    // handler is taken without a second check.
    f.field->OnOutOfRange = [](TCustomNumEdit*, double& num, enNumEdit_OutOfRange& mode) {
        num = num / 2;
        mode = orValue;
    };
    f.Enter();
    f.Type("25");
    EXPECT_DOUBLE_EQ(f.field->Real(), 12.5);
    EXPECT_EQ(f.field->Integer(), 12);
}

TEST(NumEdit, FieldBuiltInCodeGetsTheDefaultRangeOnlyWhenSetupIsFinished)
{
    NumForm f;
    // Before Loaded the range runs from 0 to 0, so the typed 5 comes back as 0.
    f.Enter();
    f.Type("5");
    EXPECT_DOUBLE_EQ(f.field->Real(), 0);

    f.field->Loaded();
    EXPECT_DOUBLE_EQ(f.field->Min(), -1000000);
    EXPECT_DOUBLE_EQ(f.field->Max(), 1000000);
    f.Type("5");
    EXPECT_DOUBLE_EQ(f.field->Real(), 5);
    f.Type("-2000000");
    EXPECT_DOUBLE_EQ(f.field->Real(), -1000000);

    // Bounds set before finishing stay.
    NumForm g;
    // One bound set by hand is enough to keep the default range out: the minimum stays 0 and does
    // not become -1000000.
    g.field->SetMax(3);
    g.field->Loaded();
    EXPECT_DOUBLE_EQ(g.field->Min(), 0);
    EXPECT_DOUBLE_EQ(g.field->Max(), 3);
}

TEST(NumEdit, OnlyTheCharactersOfANumberCanBeTyped)
{
    struct Case {
        const char* start;
        int selStart;
        int selLength;
        int decimals;
        bool negative;
        const char* typed;
        const char* result;
    };
    // A minus goes in just at the very start and nothing may stand before it, so "-7" is refused
    // whole at the front of "-5". What is selected counts as already gone: over a selected "-5" a
    // new minus fits, and over "1.5" a new point. Without decimals the point is dropped and ".2"
    // after 5 gives 52; with them a second point is dropped, so ".2.3" gives 5.23.
    const std::vector<Case> cases = {
        { "-5", 0, 0, 0, true, "-7", "-5" },
        { "-5", 0, 2, 0, true, "-", "-" },
        { "-5", 0, 2, 0, true, "7", "7" },
        { "5", 0, 0, 0, true, "-", "-5" },
        { "5", 1, 0, 0, true, "-", "5" },
        { "5", 0, 0, 0, false, "-", "5" },
        { "5", 1, 0, 0, true, ".2", "52" },
        { "5", 1, 0, 2, true, ".2.3", "5.23" },
        { "1.5", 0, 3, 2, true, "2.5", "2.5" },
        { "5", 1, 0, 2, true, "a+,e /", "5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.typed);
        NumForm f;
        f.field->Loaded();
        f.field->SetNumDecimals(c.decimals);
        f.field->SetEnableNegative(c.negative);
        f.Enter();
        // setText is not filtered like typing, so the starting text stands whatever the options
        // say.
        f.field->setText(c.start);
        f.field->setSelection(c.selStart, c.selLength);
        // With nothing selected the case is about the cursor alone, which is therefore placed
        // explicitly.
        if (c.selLength == 0)
            f.field->setCursorPosition(c.selStart);
        QTest::keyClicks(f.field, c.typed);
        EXPECT_EQ(f.Text(), c.result);
    }
}

TEST(NumEdit, ClipboardShortcutsAreDiscardedButEditingKeysWork)
{
    NumForm f;
    f.field->Loaded();
    // Differs from the typed text, so a paste that got through would show.
    QApplication::clipboard()->setText("999");
    f.Enter();
    f.Type("123");
    QTest::keyClick(f.field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Text(), "123");
    // Delete at the front takes the 1 and Backspace at the end takes the 3, which leaves 2.
    f.field->setCursorPosition(0);
    QTest::keyClick(f.field, Qt::Key_Delete);
    f.field->end(false);
    QTest::keyClick(f.field, Qt::Key_Backspace);
    EXPECT_EQ(f.Text(), "2");
    EXPECT_DOUBLE_EQ(f.field->Real(), 2);
}

TEST(NumEdit, ClearStartShowsNothingUntilTheFieldWasEnteredAndLeft)
{
    NumForm f;
    f.field->SetReal(7);
    f.field->SetSuffix("mm");
    // This empties the text only; the value stays and shows again on entry.
    f.field->SetClearStart(true);
    EXPECT_EQ(f.Text(), "");
    EXPECT_DOUBLE_EQ(f.field->Real(), 7);
    f.Enter();
    EXPECT_EQ(f.Text(), "7");
    f.Leave();
    EXPECT_EQ(f.Text(), "7mm");
    // Clear likewise removes the text and keeps the value.
    f.field->Clear();
    EXPECT_EQ(f.Text(), "");
    EXPECT_DOUBLE_EQ(f.field->Real(), 7);
}

TEST(NumEdit, EscRestoresTheValueAtEntry)
{
    for (const char* prefix : { "", "No." }) {
        SCOPED_TRACE(prefix);
        NumForm f;
        f.field->Loaded();
        f.field->SetPrefix(prefix);
        f.field->SetSuffix("m");
        f.field->SetNumDecimals(1);
        // More digits than the one decimal shows, so a value restored from the shown text would
        // not pass.
        f.field->SetReal(42.25);
        f.field->SetEscToReset(true);
        // Read from the field and not written out, as it depends on the prefix and on the rounding
        // of 42.25, which lies halfway between two results.
        const std::string shown = f.Text();
        f.Enter();
        f.Type("3");
        EXPECT_DOUBLE_EQ(f.field->Real(), 3);
        QTest::keyClick(f.field, Qt::Key_Escape);
        // Esc brings back the idle text, prefix and suffix included, before the focus has moved.
        // Leaving afterwards must not take a new value from that text.
        EXPECT_EQ(f.Text(), shown);
        EXPECT_DOUBLE_EQ(f.field->Real(), 42.25);
        f.Leave();
        EXPECT_DOUBLE_EQ(f.field->Real(), 42.25);
        EXPECT_EQ(f.Text(), shown);
    }
}

TEST(NumEdit, ChangeAndExitHandlersSeeTheValueAlreadyTaken)
{
    NumForm f;
    f.field->Loaded();
    f.field->SetSuffix("m");
    std::vector<double> changes;
    std::string exitText;
    bool exitInEditMode = false;
    double exitValue = 0;
    // Reads the value inside the handler: if it were told before the value was taken, the list
    // would lag one key behind.
    f.field->OnChange = [&](TCustomEditEx*) { changes.push_back(f.field->Real()); };
    f.field->OnExit = [&](TCustomEditEx*) {
        exitText = f.Text();
        exitInEditMode = f.field->IsEditMode();
        exitValue = f.field->Real();
    };
    f.Enter();
    // Entry changes the text as well, so the list is emptied to hold the typed keys alone.
    changes.clear();
    // The cursor goes behind the starting 0, so the typing makes "012", which reads as 12.
    f.field->end(false);
    QTest::keyClicks(f.field, "12");
    EXPECT_EQ(changes, (std::vector<double> { 1, 12 }));
    f.Leave();
    // The exit handler runs while the field is still in edit mode and has its raw text; the
    // formatted "12m" comes after it.
    EXPECT_EQ(exitText, "012");
    EXPECT_TRUE(exitInEditMode);
    EXPECT_DOUBLE_EQ(exitValue, 12);
    EXPECT_EQ(f.Text(), "12m");
}

TEST(NumEdit, IntegerIsTheTruncationAndSaturatesAt32Bits)
{
    NumForm f;
    // The fraction is cut towards zero, so the result is -2 and not -3. Loaded was not called
    // here, which shows that a value set in code is not held to the range.
    f.field->SetReal(-2.9);
    EXPECT_EQ(f.field->Integer(), -2);
    f.field->SetInteger(5);
    EXPECT_DOUBLE_EQ(f.field->Real(), 5);
    // Far beyond a 32-bit int, where a plain C++ conversion would be undefined; the largest int is
    // returned.
    f.field->SetReal(1e12);
    EXPECT_EQ(f.field->Integer(), 2147483647);
}

TEST(NumEdit, AnotherWindowTakingOverDoesNotEndTheEditing)
{
    for (bool focusMovesMeanwhile : { false, true }) {
        SCOPED_TRACE(focusMovesMeanwhile);
        NumForm f;
        f.field->Loaded();
        f.field->SetSuffix("m");
        f.field->SetReal(4);
        f.field->SetEscToReset(true);
        f.Enter();
        f.Type("7");
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        // The keyboard focus goes with the window, but the field remains the one that the window
        // will give it back to, so the visit goes on.
        EXPECT_FALSE(f.field->hasFocus());
        EXPECT_TRUE(f.field->IsEditMode());
        EXPECT_EQ(f.Text(), "7");
        if (focusMovesMeanwhile)
            f.other->setFocus();
        // Moving the focus inside an inactive window ends nothing yet. The visit closes when the
        // window is active again and the focus arrives at the other widget.
        EXPECT_TRUE(f.field->IsEditMode());
        f.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
        EXPECT_EQ(f.field->IsEditMode(), !focusMovesMeanwhile);
        if (focusMovesMeanwhile) {
            EXPECT_EQ(f.Text(), "7m");
        } else {
            // Still the same visit: Esc goes back to the value at entry.
            QTest::keyClick(f.field, Qt::Key_Escape);
            EXPECT_DOUBLE_EQ(f.field->Real(), 4);
        }
    }
}

TEST(NumEdit, ClosingTheWindowEndsTheVisit)
{
    for (bool awayFirst : { false, true }) {
        SCOPED_TRACE(awayFirst);
        NumForm f;
        f.field->Loaded();
        f.field->SetSuffix("m");
        int exits = 0;
        f.field->OnExit = [&](TCustomEditEx*) { ++exits; };
        f.Enter();
        f.Type("7");
        // Shown in the second pass only, where the window of the field is already inactive when it
        // is hidden.
        QWidget elsewhere;
        if (awayFirst) {
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        }
        // Hiding has to end the visit in both passes, with one exit event and the idle text
        // restored.
        f.window.hide();
        EXPECT_FALSE(f.field->IsEditMode());
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(f.Text(), "7m");
        f.window.show();
        // Showing a window again does not promise that it becomes active, so this is requested
        // before the wait.
        QApplication::setActiveWindow(&f.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
        f.Enter();
        EXPECT_TRUE(f.field->IsEditMode());
        EXPECT_EQ(f.Text(), "7");
        // Still one exit: the new entry must not bring a late second event from the earlier visit.
        EXPECT_EQ(exits, 1);
    }
}
