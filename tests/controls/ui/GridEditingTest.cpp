/*
 * Drives a real grid window with simulated keys and clicks and checks how an editor is laid over a
 * cell, takes what is typed and hands it back to the records. ListForm is both the window and the
 * source of the data: the editing object has it load a record, asks it for the value of the cell,
 * and calls CommitEdit when an entry is accepted. Shown brings that form up with the focus in the
 * grid, which the key events need. Records count from 1 in the grid and from 0 in the vectors.
 */
#include "controls/ui/GridEditing.h"
#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/GridCells.h"
#include "controls/ui/NumEdit.h"
#include "platform/ui/SjisQt.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form with a grid of 40 records: column 1 numbers, column 2 texts.
class ListForm : public QWidget, public TGridSheet {
public:
    // Members are built in the order written, so the grid, both editors and the menu exist before
    // editing is given them. They are children of the form, which deletes them after its own
    // members, editing included, are gone.
    TDrawGrid* grid = new TDrawGrid(this);
    TNumEdit* number = new TNumEdit(this);
    TEditEx* text = new TEditEx(this);
    QMenu* menu = new QMenu(this);
    TGridEditing editing { *this, *grid, *number, *text, menu, TGridCopy::WidthSheet(), *this };
    std::vector<double> values;
    std::vector<std::string> texts;
    // The record loaded last. EditNumber, EditText and CommitEdit work on it, so a load must come
    // first: at 0 the index row - 1 would lie outside the vectors.
    int row = 0;
    // One "column,row" entry per commit, which lets a test prove that nothing was stored.
    std::vector<std::string> commits;

    ListForm()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        grid->SetColCount(3);
        grid->SetDefaultRowHeight(20);
        grid->SetColWidth(0, 40);
        grid->SetColWidth(1, 90);
        grid->SetColWidth(2, 160);
        grid->SetOptions(grid->Options() | TDrawGrid::goTabs);
        for (int i = 1; i <= 40; ++i) {
            // Record i holds i * 1.5; the tests count on 3 in row 2 and 4.5 in row 3.
            values.push_back(i * 1.5);
            texts.push_back("");
        }
        TGridController& c = editing.Controller();
        c.Column(0).Fixed = 1;
        c.Column(0).Numeric = 1;
        c.Column(1).Numeric = 1;
        c.Column(1).Decimals = 3;
        c.Column(1).RealMin = -100;
        c.Column(1).RealMax = 100;
        c.Column(1).Negative = 1;
        // For a text column this limit counts bytes and becomes the MaxBytes of the text editor.
        c.Column(2).IntMax = 8;
        c.Column(1).Caption = "Value";
        c.Column(2).Caption = "コメント";
        c.ResetGridState();
        // Leaves row 41, one below the last record, as the entry row.
        c.SetLastDataRow(40);
        // Numbers are drawn right-aligned (1) and texts left-aligned (0). Texts are stored as
        // Shift-JIS and converted just for painting.
        editing.DrawCellValue = [this](QPainter& canvas, int col, int r, const QRect& rect) {
            const QString t = col == 1 ? QString::number(values[r - 1], 'f', 3) : SjisToQString(texts[r - 1]);
            DrawCellText(canvas, t, rect, col == 1 ? 1 : 0);
        };
        resize(330, 300);
    }

    bool LoadEditRecord(int r, bool entryRow, int) override
    {
        // Kept for the calls that follow. The result says whether there is a record to edit, which
        // the entry row does not have.
        row = r;
        return !entryRow;
    }
    bool EditNumber(int col, double& value) override
    {
        // The value is set for any column; the result tells whether the column takes a number.
        // EditText answers the same way for column 2, so a cell never gets both editors.
        value = values[row - 1];
        return col == 1;
    }
    bool EditText(int col, std::string& sjis) override
    {
        sjis = texts[row - 1];
        return col == 2;
    }
    void CommitEdit() override
    {
        // The column comes from the controller and the record from the last load. The entry is
        // read from the editor here, so the editor must still hold it when this is called.
        const int col = editing.Controller().State().EditCol;
        if (col == 1)
            values[row - 1] = editing.NumberValue();
        else
            texts[row - 1] = editing.TextValue();
        commits.push_back(std::to_string(col) + "," + std::to_string(row));
    }
    void DeleteSelection() override { }
};

// Typing as an input method commits it: one key event per character.
void Type(QWidget* widget, const QString& text)
{
    // keyClicks derives a key code from each character, which kanji do not have, so the text
    // travels in an event with an unknown key.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct Shown {
    ListForm form;
    Shown()
    {
        form.show();
        form.activateWindow();
        // Activation takes its time, and a widget gets the keyboard focus only in an active
        // window, so the wait comes before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.grid->setFocus();
        form.grid->SetCursor(1, 1);
    }
};

} // namespace

TEST(GridEditing, EnterLaysTheNumberEditorOverTheCellAndStoresTheValue)
{
    Shown s;
    ListForm& f = s.form;
    f.grid->SetCursor(1, 3);
    QTest::keyClick(f.grid, Qt::Key_Return);
    ASSERT_TRUE(f.number->isVisible());
    EXPECT_TRUE(f.number->hasFocus());
    const QRect cell = f.grid->CellRect(1, 3);
    // The cell rectangle is in viewport coordinates and the editor is placed in those of the form;
    // the way through global coordinates joins the two.
    EXPECT_EQ(f.number->geometry(),
        QRect(f.mapFromGlobal(f.grid->viewport()->mapToGlobal(cell.topLeft())), cell.size()));
    EXPECT_DOUBLE_EQ(f.number->Real(), 4.5);
    // The typed text has to replace the old 4.5, not be added to it.
    QTest::keyClicks(f.number, "-12.25");
    QTest::keyClick(f.number, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(f.values[2], -12.25);
    // On to the text column of the same row.
    ASSERT_TRUE(f.text->isVisible());
    EXPECT_FALSE(f.number->isVisible());
    EXPECT_EQ(f.grid->Col(), 2);
}

TEST(GridEditing, OneTabPressMovesOneCellAndStoresNothing)
{
    Shown s;
    ListForm& f = s.form;
    f.grid->SetCursor(1, 2);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QTest::keyClicks(f.number, "7");
    QTest::keyClick(f.number, Qt::Key_Tab);
    EXPECT_EQ(f.grid->Col(), 2);
    EXPECT_EQ(f.grid->Row(), 2);
    EXPECT_TRUE(f.text->isVisible());
    EXPECT_TRUE(f.commits.empty());
    // Qt reports Shift+Tab as a key of its own, Backtab, with the modifier still set.
    QTest::keyClick(f.text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.grid->Col(), 1);
    EXPECT_TRUE(f.number->isVisible());
    QTest::keyClick(f.number, Qt::Key_Escape);
    EXPECT_FALSE(f.number->isVisible());
    EXPECT_TRUE(f.grid->hasFocus());
    // Row 2 still has 2 * 1.5 = 3: the typed 7 was dropped when Tab left the cell.
    EXPECT_DOUBLE_EQ(f.values[1], 3.0);
}

TEST(GridEditing, TextEditorTakesNoMoreShiftJisBytesThanTheColumnHolds)
{
    Shown s;
    ListForm& f = s.form;
    f.grid->SetCursor(2, 1);
    QTest::keyClick(f.grid, Qt::Key_Return);
    ASSERT_TRUE(f.text->isVisible());
    EXPECT_EQ(f.text->MaxBytes(), 8);
    // Each of these kanji takes two bytes in Shift-JIS, so four of them fill the 8 bytes and a, b
    // and c find no room.
    Type(f.text, QStringLiteral("深度補正abc"));
    EXPECT_EQ(f.text->text(), QStringLiteral("深度補正"));
    QTest::keyClick(f.text, Qt::Key_Return);
    EXPECT_EQ(f.texts[0], QStringToSjis(QStringLiteral("深度補正")));
    EXPECT_EQ(f.texts[0].size(), 8u);
}

TEST(GridEditing, ScrollingTheGridClosesTheEditor)
{
    Shown s;
    ListForm& f = s.form;
    QTest::keyClick(f.grid, Qt::Key_Return);
    ASSERT_TRUE(f.number->isVisible());
    // Row 10 becomes the top row and the edited cell moves away; an editor left open would lie
    // over another record.
    f.grid->verticalScrollBar()->setValue(10);
    EXPECT_EQ(f.grid->TopRow(), 10);
    EXPECT_FALSE(f.number->isVisible());
    EXPECT_FALSE(f.editing.Controller().IsEditing());
    EXPECT_TRUE(f.commits.empty());
}

TEST(GridEditing, SelectedRowsArePaintedInTheSelectionColours)
{
    Shown s;
    ListForm& f = s.form;
    f.grid->SetCursor(1, 4);
    // Shift goes down by itself and stays down over both Down keys, as it does for a user, while
    // the cursor moves from row 4 to row 6.
    QTest::keyPress(f.grid, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyClick(f.grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(f.grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(f.grid, Qt::Key_Shift);
    EXPECT_EQ(f.grid->Row(), 6);
    QImage picture(f.grid->viewport()->size(), QImage::Format_RGB32);
    QPainter canvas(&picture);
    f.grid->PaintCells(canvas);
    canvas.end();
    const QColor highlight = f.grid->palette().color(QPalette::Highlight);
    // One pixel in from the corner lies past the frame line of a fixed cell and before the inset
    // where text starts, so it shows the plain fill.
    auto fill = [&](int col, int row) {
        const QRect r = f.grid->CellRect(col, row);
        return picture.pixelColor(r.left() + 1, r.top() + 1);
    };
    EXPECT_EQ(fill(2, 4), highlight);
    EXPECT_EQ(fill(2, 5), highlight);
    // The cursor row is not painted as selected, just rows 4 and 5 which it passed.
    EXPECT_NE(fill(2, 6), highlight);
    EXPECT_NE(fill(2, 3), highlight);
    // The number column stays a fixed cell.
    EXPECT_EQ(fill(0, 4), f.grid->palette().color(QPalette::Button));
}

TEST(GridEditing, GridCursorKeysAskTheSelectCellRule)
{
    Shown s;
    ListForm& f = s.form;
    // Row 41 is the entry row: column 1 only.
    f.grid->SetCursor(2, 40);
    // Straight down would be column 2 of row 41, which is refused; the cursor goes to column 1
    // there instead of staying in row 40.
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->Row(), 41);
    EXPECT_EQ(f.grid->Col(), 1);
    QTest::keyClick(f.grid, Qt::Key_Right);
    EXPECT_EQ(f.grid->Col(), 1);
    QTest::keyClick(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid->Row(), 41);
}

TEST(GridEditing, DoubleClickOpensTheCellAndHideIfVisibleHides)
{
    Shown s;
    ListForm& f = s.form;
    const QRect cell = f.grid->CellRect(2, 2);
    // The first click of the two moves the cursor, the second opens.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(f.text->isVisible());
    EXPECT_EQ(f.grid->Row(), 2);
    HideIfVisible(*f.text);
    EXPECT_FALSE(f.text->isVisible());
    // The second call meets an editor that is already hidden and must leave it so.
    HideIfVisible(*f.text);
    EXPECT_FALSE(f.text->isVisible());
}
