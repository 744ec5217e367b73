/*
 * Checks the discontinuity sheet, whose columns are built from the document's current template and
 * whose rows are the discontinuity records. The tests act on the grid, its two in-place editors,
 * the example grid of choices and the width link dialog, then read the record back with Row() or
 * look at the trace mark in the Lum window. Edits normally travel from the sheet to the manager
 * and from there to the other windows. Data() reaches the store behind the manager, for counting
 * comments and for a change the sheet is not told about. Applying another template replaces the
 * columns while the records stay.
 */
#include "SheetProgramFixture.h"
#include "core/DataManager.h"
#include "images/DrawLines.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "model/MainCommandCodes.h"
#include "model/ValueText.h"
#include "platform/ui/SjisQt.h"
#include "sheets/ui/MesCrack.h"
#include "sheets/ui/MesCrkWd.h"
#include "tests/sheets/CrackTemplates.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Red, green, blue order, to match Fill(), which masks the alpha byte off the pixel.
constexpr uint32_t kReadOnlyColour = 0xC0DCC0;
// Columns of the sample template.
constexpr int kDepthCol = 1;
// Columns 2 and 3, the adjusted depth and the orientation, appear as plain numbers in the tests.
constexpr int kWidthCol = 4;
constexpr int kClassCol = 5;
constexpr int kFillingCol = 6;
constexpr int kApertureCol = 7;
constexpr int kRemarkCol = 8;
constexpr int kCommentCol = 9;

class DiscontinuitySheetTest : public SheetProgramFixture {
protected:
    void SetUp() override
    {
        SheetProgramFixture::SetUp();
        sheet = Open<TSheetMesCrack>("wmnCrackSheet");
        ASSERT_NE(sheet, nullptr);
    }
    // The store below the manager: a record deleted here does not make the sheet update its rows.
    TDataManager& Data() const { return *Manager().DataSide()->DataStore(); }
    tagCrackRow Row(int n) const
    {
        // An unreadable row is reported with its number, and the test goes on with what was filled
        // in.
        tagCrackRow row;
        EXPECT_TRUE(ReadCrackRow(Manager(), n, row)) << n;
        return row;
    }
    // Counts the comments of the whole document, so tests compare it with a count taken earlier,
    // not with a fixed number.
    int Comments() const { return Data().Comments()->GetCount(); }
    void At(int col, int row)
    {
        sheet->DataSheet().SetCursor(col, row);
        sheet->DataSheet().setFocus();
    }
    QString Caption(int col) const { return QString::fromStdString(sheet->Grid().Column(col).Caption); }
    // Widths and numbered choices use the number editor, STRING columns the text editor; a cell
    // counts as being edited when either is visible.
    bool Editing() const { return sheet->NumEditBox().isVisible() || sheet->TextEditEx().isVisible(); }
    // x is the column and y the row, the same order as in At().
    QPoint Cursor() const { return { sheet->DataSheet().Col(), sheet->DataSheet().Row() }; }
    // The colour a data cell is filled with, from a corner its text leaves free.
    uint32_t Fill(int col, int row, bool right = false) const
    {
        const QImage shot = sheet->DataSheet().viewport()->grab().toImage();
        const QRect cell = sheet->DataSheet().CellRect(col, row);
        const QPoint at = right ? QPoint(cell.right() - 2, cell.top() + 2) : cell.topLeft() + QPoint(2, 2);
        return shot.pixel(at) & 0xFFFFFF;
    }
    // The overlay mark of a discontinuity in the Lum window, null when none.
    static const TOverlayMark* TraceMark(TImageWndLUM& lum, int number)
    {
        // The rendered picture is dropped. The call is made for the painting itself, so that the
        // marks read next are those of the present records. For the same reason callers look a
        // mark up again after an edit instead of keeping the old pointer.
        lum.RenderClient();
        const TDrawLines& overlay = *lum.Overlay();
        for (int slot = 1; slot <= overlay.MarkCount(); ++slot) {
            const TOverlayMark* mark = overlay.GetMark(slot);
            // Slots are numbered from 1 and one may hold no mark, hence the null test before the
            // kind and the record number are compared.
            if (mark && mark->kind == 1 && mark->recordNumber == number)
                return mark;
        }
        return nullptr;
    }
    TImageWndLUM& LumShowingTheTraces()
    {
        TImageWndLUM* lum = Lum();
        EXPECT_NE(lum, nullptr);
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            if (sub->widget() == lum)
                sub->resize(700, 900);
        Settle();
        // Puts 10.1 at the top of the tall window, just above the first discontinuity at 10.2, so
        // that its trace is drawn.
        ScrollTopTo(*lum, 10.1);
        Child<TSheetMesCrack>();
        sheet->DataSheet().setFocus();
        return *lum;
    }
    // Runs the link dialog with `drive` once it is up; a dialog left open is closed.
    void WithLinkDialog(const std::function<void(TLinkWidthDlg&)>& drive)
    {
        bool seen = false;
        // As the dialog is modal, trigger() returns only after it closes; the zero timer runs
        // `drive` from inside the dialog's event loop. The second look at the active modal widget
        // comes outside the first branch, so a different dialog is closed as well and trigger()
        // can return.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<TLinkWidthDlg*>(QApplication::activeModalWidget())) {
                seen = true;
                drive(*dialog);
            }
            if (QWidget* left = QApplication::activeModalWidget())
                left->close();
        });
        sheet->LinkItem().trigger();
        EXPECT_TRUE(seen);
    }
    // The press of a double click chooses the cell, the second one acts.
    static void DoubleClick(TDrawGrid& grid, int col, int row)
    {
        const QPoint at = grid.CellRect(col, row).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    void Apply(const TLumTemplate& tpl)
    {
        // The ASSERT needs a void function, and Settle() follows so that the sheet has taken over
        // the new columns before the caller looks.
        ASSERT_TRUE(Manager().ApplyTemplate(tpl, -1));
        Settle();
    }

    TSheetMesCrack* sheet = nullptr;
};

} // namespace

TEST_F(DiscontinuitySheetTest, ListsEveryDiscontinuityInTheColumnsOfTheTemplate)
{
    EXPECT_EQ(sheet->windowTitle(), "Discontinuities");
    EXPECT_EQ(sheet->Grid().LastDataRow(), 3);
    // The heading and three records. Unlike the depth and direction sheets this one has no entry
    // row.
    EXPECT_EQ(sheet->DataSheet().RowCount(), 4);
    // The row number column and nine template items.
    ASSERT_EQ(sheet->DataSheet().ColCount(), 10);
    const QStringList captions = { "No.", "Depth", "Adjusted depth", "Dip direction/dip", "Width", "Class",
        "Filling", "Aperture", "Remark", "Comment" };
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(Caption(c), captions[c]) << c;
    // The number of decimals is the sheet's own setting, so expected widths are built with the
    // same conversion instead of being written out.
    const int decimals = sheet->WidthDecimals();
    struct Cell {
        int col, row;
        QString text;
    };
    // Orientation reads dip direction/dip, with the direction padded to three digits: 29 and 24
    // give "029/24".
    for (const Cell& c :
        std::vector<Cell> { { kDepthCol, 1, "10.200" }, { 2, 1, "10.210" }, { 3, 1, "150/34" },
            { 3, 3, "029/24" }, { kWidthCol, 1, QString::fromStdString(WidthToString(0.5, decimals, false)) },
            { kClassCol, 1, "Open crack" }, { kClassCol, 3, "Fracture zone" },
            { kFillingCol, 1, "Clay filled" },
            // A user LENGTH item shows nothing; every STRING column the attached comment.
            { kApertureCol, 1, "" }, { kRemarkCol, 1, "Stained surface" },
            { kCommentCol, 1, "Stained surface" }, { kCommentCol, 2, "" } })
        EXPECT_EQ(sheet->CellText(c.col, c.row), c.text) << c.col << "," << c.row;
    // Cells that edit are white, the others read-only green; a linked width is read-only.
    EXPECT_EQ(Fill(kDepthCol, 2), kReadOnlyColour);
    EXPECT_EQ(Fill(kWidthCol, 1), 0xFFFFFFu);
    // Rows 1 and 3 have widths of their own, while row 2 takes its width from a linked record.
    // Read-only is therefore decided cell by cell, not for the whole column.
    EXPECT_EQ(Fill(kWidthCol, 2), kReadOnlyColour);
    EXPECT_EQ(Fill(kClassCol, 2, true), 0xFFFFFFu);
    EXPECT_EQ(Fill(kApertureCol, 2), kReadOnlyColour);
    EXPECT_TRUE(sheet->Grid().IsReadOnlyCell(kWidthCol, 2));
    EXPECT_FALSE(sheet->Grid().IsReadOnlyCell(kWidthCol, 3));
    // Columns are wide enough for their caption and their choices.
    const QFontMetrics metrics(sheet->DataSheet().font());
    EXPECT_GE(sheet->DataSheet().ColWidth(kClassCol), metrics.horizontalAdvance("Fracture zone") + 4);
    EXPECT_GE(sheet->DataSheet().ColWidth(2), metrics.horizontalAdvance("Adjusted depth") + 4);
    // 45 is the least width. A caption 30 pixels wide would ask for 34 and get 45; one of 50 would
    // get 54.
    EXPECT_EQ(sheet->DataSheet().ColWidth(kWidthCol), std::max(45, metrics.horizontalAdvance("Width") + 4));
    EXPECT_EQ(sheet->DataSheet().ColWidth(0), 40);
    // The form is no wider than its columns.
    EXPECT_LE(sheet->width(), sheet->DataSheet().ColumnsWidth() + 60);
    EXPECT_GT(sheet->MaxTrackWidth(), 0);
}

TEST_F(DiscontinuitySheetTest, AClickedSortCellTakesANumberAndTheLumWindowRestylesTheTrace)
{
    TImageWndLUM& lum = LumShowingTheTraces();
    const TOverlayMark* mark = TraceMark(lum, 1);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->lineColour, 0x0000FF);
    ClickCell(*sheet, kClassCol, 1);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    // The editor works on the number of the choice while the cell shows its text: 1 is "Open
    // crack", 2 is "Hair crack", and 3, the highest it takes, "Fracture zone".
    EXPECT_EQ(sheet->NumEditBox().Real(), 1);
    EXPECT_EQ(sheet->NumEditBox().Max(), 3);
    Enter(*sheet, "2");
    EXPECT_EQ(Row(1).values[0].integer, 2);
    EXPECT_EQ(sheet->CellText(kClassCol, 1), "Hair crack");
    EXPECT_TRUE(Manager().IsModified());
    // Looked up afresh, because the first pointer belongs to the overlay as it was before the
    // edit.
    mark = TraceMark(lum, 1);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->lineType, 1);
    EXPECT_EQ(mark->lineColour, 0x00FF00);
}

TEST_F(DiscontinuitySheetTest, TheExampleGridListsTheColumnsChoicesAndADoubleClickStoresOne)
{
    TImageWndLUM& lum = LumShowingTheTraces();
    ClickCell(*sheet, kDepthCol, 1);
    // A column without choices lists none, and none can be chosen.
    TStringGrid& example = sheet->ExampleSheet();
    EXPECT_EQ(example.RowCount(), 1);
    ClickCell(*sheet, kClassCol, 1);
    // Entry 0 for no choice, then the three choices of the class column.
    ASSERT_GE(example.ColCount(), 4);
    EXPECT_EQ(example.RowCount(), 1);
    example.FocusCell(0, 0);
    // Entry 4 lies past the last choice, so the cursor has to stay on entry 0.
    example.FocusCell(4, 0);
    EXPECT_EQ(example.Col(), 0);

    // The column in the example grid is the number that gets stored, so a double click on column 2
    // stores 2 in the class cell chosen before.
    DoubleClick(example, 2, 0);
    Settle();
    EXPECT_EQ(Row(1).values[0].integer, 2);
    EXPECT_EQ(sheet->CellText(kClassCol, 1), "Hair crack");
    // The value is stored directly; no editor is left open on the cell.
    EXPECT_FALSE(Editing());
    const TOverlayMark* mark = TraceMark(lum, 1);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->lineType, 1);
    EXPECT_EQ(mark->lineColour, 0x00FF00);
    // Entry 0 clears the choice.
    DoubleClick(example, 0, 0);
    Settle();
    EXPECT_EQ(Row(1).values[0].integer, 0);
    EXPECT_EQ(sheet->CellText(kClassCol, 1), "");
}

TEST_F(DiscontinuitySheetTest, EnterMovesRightOrDownToTheNextCellThatEditsAndStopsAtTheEnd)
{
    EXPECT_TRUE(sheet->EnterRightItem().isChecked());
    EXPECT_FALSE(sheet->EnterDownItem().isChecked());
    At(kWidthCol, 1);
    // The first Return opens the editor on the current cell. Later ones store, move on and open
    // the next cell's editor.
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    // Right: past the read-only aperture, round to the next row past its
    // read-only depths and linked width.
    const std::vector<QPoint> right
        = { { kClassCol, 1 }, { kFillingCol, 1 }, { kRemarkCol, 1 }, { kCommentCol, 1 }, { kClassCol, 2 } };
    for (const QPoint& next : right) {
        Key(Qt::Key_Return);
        EXPECT_EQ(Cursor(), next);
        EXPECT_TRUE(Editing()) << next.x() << "," << next.y();
    }
    Key(Qt::Key_Escape);
    At(kCommentCol, 3);
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->TextEditEx().isVisible());
    Key(Qt::Key_Return);
    // The last editable cell of the last row: Return closes the editor and does not wrap round to
    // the top.
    EXPECT_EQ(Cursor(), QPoint(kCommentCol, 3));
    EXPECT_FALSE(Editing());

    sheet->EnterDownItem().trigger();
    // The two direction items exclude each other, so choosing one must clear the other.
    EXPECT_FALSE(sheet->EnterRightItem().isChecked());
    At(kClassCol, 1);
    Key(Qt::Key_Return);
    // Downwards, the bottom of a column leads to the top of the next column that edits: class in
    // row 3 is followed by filling in row 1.
    const std::vector<QPoint> down = { { kClassCol, 2 }, { kClassCol, 3 }, { kFillingCol, 1 } };
    for (const QPoint& next : down) {
        Key(Qt::Key_Return);
        EXPECT_EQ(Cursor(), next);
        EXPECT_TRUE(Editing()) << next.x() << "," << next.y();
    }
    Key(Qt::Key_Escape);
    At(kCommentCol, 2);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cursor(), QPoint(kCommentCol, 3));
    // The same stop as in the other direction: from the last column's bottom cell there is nowhere
    // further to go.
    Key(Qt::Key_Return);
    EXPECT_EQ(Cursor(), QPoint(kCommentCol, 3));
    EXPECT_FALSE(Editing());
}

TEST_F(DiscontinuitySheetTest, TheWidthOfAnUnlinkedRowIsTypedALinkedOneIsNot)
{
    ClickCell(*sheet, kWidthCol, 2);
    EXPECT_FALSE(Editing());
    ClickCell(*sheet, kWidthCol, 3);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    EXPECT_EQ(sheet->NumEditBox().Real(), 1.0);
    Enter(*sheet, "2.5");
    EXPECT_EQ(Row(3).width, 2.5);
    // widthLink holds the number of the linked width, 0 when the row has a width of its own.
    // Typing a value must not create a link.
    EXPECT_EQ(Row(3).widthLink, 0);
    EXPECT_EQ(sheet->CellText(kWidthCol, 3),
        QString::fromStdString(WidthToString(2.5, sheet->WidthDecimals(), false)));
}

TEST_F(DiscontinuitySheetTest, LinkRefusesALinkedWidthAndUnlinkLeavesTheValueEditable)
{
    At(kWidthCol, 1);
    // The item states are worked out from the current cell and selection, so they are refreshed
    // before the test reads them.
    sheet->SetEditItemStates();
    EXPECT_TRUE(sheet->SetupLinkItem().isEnabled());
    EXPECT_TRUE(sheet->LinkItem().isEnabled());
    EXPECT_FALSE(sheet->UnlinkItem().isEnabled());
    // Width 1 is the second discontinuity's.
    prompts.ExpectMessage(PromptAnswer::Ok, "This width is already linked.");
    WithLinkDialog([&](TLinkWidthDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Specify Width");
        EXPECT_EQ(dialog.WidthNum().Real(), 1);
        EXPECT_EQ(dialog.WidthNum().Min(), 1);
        // The numbers offered run from 1 to 2, the width records of the sample.
        EXPECT_EQ(dialog.WidthNum().Max(), 2);
        dialog.OKBtn().click();
        // A refusal leaves the dialog open so that another number can be tried; width 2 is still
        // free and closes it.
        EXPECT_TRUE(dialog.isVisible());
        dialog.WidthNum().SetReal(2);
        dialog.OKBtn().click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // No expected message is left over, which shows that the refusal really came up.
    EXPECT_EQ(prompts.Remaining(), 0u);
    EXPECT_EQ(Row(1).widthLink, 2);
    // Remembered to show that unlinking removes only the link: the linked value stays behind as
    // the row's own and can then be edited.
    const double linked = Row(1).width;
    EXPECT_TRUE(sheet->Grid().IsReadOnlyCell(kWidthCol, 1));
    sheet->SetEditItemStates();
    EXPECT_FALSE(sheet->LinkItem().isEnabled());
    EXPECT_TRUE(sheet->UnlinkItem().isEnabled());

    sheet->UnlinkItem().trigger();
    EXPECT_EQ(Row(1).widthLink, 0);
    EXPECT_FALSE(sheet->Grid().IsReadOnlyCell(kWidthCol, 1));
    EXPECT_EQ(Row(1).width, linked);
    ClickCell(*sheet, kWidthCol, 1);
    EXPECT_TRUE(sheet->NumEditBox().isVisible());

    // Cancel links nothing; other columns and selected rows offer no link.
    QTest::keyClick(&sheet->NumEditBox(), Qt::Key_Escape);
    At(kWidthCol, 3);
    // trigger() does nothing on a disabled QAction, and Link was last seen disabled. Without this
    // refresh the dialog might not open.
    sheet->SetEditItemStates();
    WithLinkDialog([](TLinkWidthDlg& dialog) { dialog.CancelBtn().click(); });
    EXPECT_EQ(Row(3).widthLink, 0);
    At(kClassCol, 1);
    sheet->SetEditItemStates();
    EXPECT_FALSE(sheet->SetupLinkItem().isEnabled());
    At(kWidthCol, 1);
    // Space selects the row. The cursor is still on an unlinked width, so it is the selection
    // alone that now rules out a link.
    QTest::keyClick(&sheet->DataSheet(), Qt::Key_Space);
    ASSERT_TRUE(sheet->Grid().HasSelection());
    sheet->SetEditItemStates();
    EXPECT_FALSE(sheet->SetupLinkItem().isEnabled());
}

TEST_F(DiscontinuitySheetTest, StringCellsAddChangeAndClearTheAttachedComment)
{
    const int before = Comments();
    ClickCell(*sheet, kRemarkCol, 2);
    ASSERT_TRUE(sheet->TextEditEx().isVisible());
    EXPECT_EQ(sheet->TextEditEx().MaxBytes(), 128);
    Enter(*sheet, QStringLiteral("亀裂の記録"));
    EXPECT_EQ(Comments(), before + 1);
    // Comments are stored as Shift-JIS, so the expected text is converted first. These five
    // characters take 10 bytes there, against 15 in UTF-8, and the editor's limit of 128 is in
    // bytes too.
    EXPECT_EQ(std::string(Row(2).comment), QStringToSjis(QStringLiteral("亀裂の記録")));
    EXPECT_EQ(sheet->CellText(kCommentCol, 2), QStringLiteral("亀裂の記録"));

    ClickCell(*sheet, kCommentCol, 2);
    Enter(*sheet, QStringLiteral("changed"));
    // Both STRING columns show the one comment attached to the row. An edit in the other column
    // changes that comment and does not add a second.
    EXPECT_EQ(Comments(), before + 1);
    EXPECT_EQ(sheet->CellText(kRemarkCol, 2), QStringLiteral("changed"));

    main->Item("fmSaveDoc")->trigger();
    // Saving clears the modified flag, so the next step can show that Return on an unchanged text
    // stores nothing.
    ASSERT_FALSE(Manager().IsModified());
    ClickCell(*sheet, kRemarkCol, 2);
    Key(Qt::Key_Return);
    EXPECT_FALSE(Manager().IsModified());

    ClickCell(*sheet, kRemarkCol, 2);
    sheet->TextEditEx().clear();
    Key(Qt::Key_Return);
    // An emptied text deletes the comment, so the count returns to where it began instead of
    // leaving a blank comment attached.
    EXPECT_EQ(Comments(), before);
    EXPECT_EQ(std::string(Row(2).comment), "");
}

TEST_F(DiscontinuitySheetTest, DeleteRemovesTheSelectedRowsWithTheirComments)
{
    TImageWndLUM& lum = LumShowingTheTraces();
    ASSERT_NE(TraceMark(lum, 1), nullptr);
    const int before = Comments();
    At(kDepthCol, 1);
    Key(Qt::Key_Space);
    sheet->SetEditItemStates();
    EXPECT_FALSE(sheet->SetupLinkItem().isEnabled());
    Key(Qt::Key_Delete);
    EXPECT_EQ(Manager().GetDiscontinuityCount(), 2);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 2);
    EXPECT_EQ(Comments(), before - 1);
    // The records behind a deleted one move up: 10.500 was number 2 and is now number 1.
    EXPECT_EQ(sheet->CellText(kDepthCol, 1), "10.500");
    // Two records are left, numbered 1 and 2, so a trace with number 3 must have gone from the
    // overlay.
    EXPECT_EQ(TraceMark(lum, 3), nullptr);

    // Select All and Delete leave the heading and one blank row.
    Child<TSheetMesCrack>();
    sheet->findChild<QAction*>("emSelAll")->trigger();
    sheet->DataSheet().setFocus();
    Key(Qt::Key_Delete);
    EXPECT_EQ(Manager().GetDiscontinuityCount(), 0);
    EXPECT_EQ(sheet->DataSheet().RowCount(), 2);
    EXPECT_EQ(sheet->CellText(kDepthCol, 1), "");
}

TEST_F(DiscontinuitySheetTest, TracesAddedOrDeletedByTheManagerComeAndGo)
{
    tagDiscontinuityFixed record {};
    record.recordedDepth = record.adjustedDepth = 10.3;
    record.dipDirection = 90;
    record.dip = 45;
    record.traceAmplitude = 0.02;
    record.lineWidth = 1;
    int n = 0;
    // The return value is the new record's number. 10.3 sorts between 10.2 and 10.5, so it becomes
    // 2, whatever n held on the way in.
    ASSERT_EQ(Manager().EditDiscontinuity(rcAdd, n, record), 2);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 4);
    EXPECT_EQ(sheet->DataSheet().RowCount(), 5);
    EXPECT_EQ(sheet->CellText(kDepthCol, 2), "10.300");
    // Deletes the record at 10.2. The one just added then moves up to row 1, and the sheet follows
    // without being touched.
    n = 1;
    ASSERT_GT(Manager().EditDiscontinuity(rcDelete, n, record), 0);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 3);
    EXPECT_EQ(sheet->CellText(kDepthCol, 1), "10.300");
}

TEST_F(DiscontinuitySheetTest, ARowTheDocumentCannotGiveDrawsNothingAndTakesNoEdit)
{
    // Gone from the store behind the sheet's back.
    ASSERT_NE(Data().Discontinuities()->DeleteRecord(3), 0);
    // The sheet still counts three rows while the store has two records, so reading row 3 fails
    // and its cells must stay blank.
    EXPECT_EQ(sheet->Grid().LastDataRow(), 3);
    EXPECT_EQ(sheet->CellText(kDepthCol, 3), "");
    EXPECT_EQ(sheet->CellText(kClassCol, 3), "");
    ClickCell(*sheet, kClassCol, 3);
    EXPECT_FALSE(Editing());
    // With no record behind the row, choosing an example must neither write to another record nor
    // create a new one.
    DoubleClick(sheet->ExampleSheet(), 1, 0);
    EXPECT_EQ(Manager().GetDiscontinuityCount(), 2);
}

TEST_F(DiscontinuitySheetTest, AnotherTemplateRebuildsTheColumns)
{
    TLumTemplate standard;
    ASSERT_TRUE(Data().LoadStandardTemplate(17, standard));
    // Opens an editor first, because the change of template has to close it: its column may not
    // exist afterwards.
    ClickCell(*sheet, kClassCol, 2);
    Apply(standard);
    EXPECT_FALSE(Editing());
    // The row number column and seven items.
    ASSERT_EQ(sheet->DataSheet().ColCount(), 8);
    const QStringList captions
        = { "No.", "深度", "補正深度", "走向/傾斜", "幅", "種別", "充填物", "コメント" };
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(Caption(c), captions[c]) << c;
    EXPECT_EQ(sheet->DataSheet().RowCount(), 4);
    EXPECT_EQ(sheet->CellText(7, 1), "Stained surface");
    EXPECT_TRUE(sheet->Grid().IsReadOnlyCell(3, 1));
    EXPECT_FALSE(sheet->Grid().IsReadOnlyCell(5, 1));
    const QFontMetrics metrics(sheet->DataSheet().font());
    // The column is sized by its choices and not only by its short caption.
    EXPECT_GE(sheet->DataSheet().ColWidth(5), metrics.horizontalAdvance(QStringLiteral("ヘアクラック")) + 4);
    // A template without items leaves the row numbers.
    TLumTemplate empty;
    empty.Reset();
    Apply(empty);
    // No template column is left, yet the grid has two, so code working on grid columns must allow
    // for one without a template item.
    EXPECT_EQ(sheet->Columns().Count(), 0);
    // The grid keeps one scrolling column, blank and read-only.
    EXPECT_EQ(sheet->DataSheet().ColCount(), 2);
    EXPECT_EQ(Caption(1), "");
    EXPECT_TRUE(sheet->Grid().IsReadOnlyCell(1, 1));
    EXPECT_EQ(sheet->CellText(1, 1), "");
    EXPECT_EQ(sheet->ExampleSheet().RowCount(), 1);
}

TEST_F(DiscontinuitySheetTest, EveryItemTypeShowsItsValue)
{
    TLumTemplate tpl;
    EveryTypeTemplate(tpl);
    Apply(tpl);
    ASSERT_EQ(sheet->DataSheet().ColCount(), 17);
    // The row is read, changed and written back with its own width, so only the value slots
    // differ. Each slot holds a real or an integer, depending on the item it belongs to.
    tagCrackRow row = Row(1);
    row.values[0].real = 3.25;
    row.values[1].real = 7.5;
    row.values[2].integer = 2;
    row.values[3].integer = 1;
    row.values[4].integer = 45;
    row.values[5].integer = -30;
    int n = 1;
    ASSERT_GT(Manager().EditDiscontinuityRow(rcUpdate, n, row.width, row.values), 0);
    // The elevation is worked out from the recorded and the adjusted depth together, so both are
    // passed.
    const double depth[2] = { 10.2, Row(1).adjustedDepth };
    const QString elevation = QString::fromStdString(DepthToString(Manager().ElevationAtDepth(depth), false));
    const QString width = QString::fromStdString(WidthToString(0.5, sheet->WidthDecimals(), false));
    // Three notations of one plane: the strike is the dip direction less 90 degrees, so 150 with a
    // dip of 34 reads "N60E 34S", "150/34" and "060/34".
    const QStringList texts = { "10.200", "10.210", elevation, "", "N60E 34S", "150/34", "060/34", width,
        width, "Closed", "Clay", "", "", "Stained surface", "Stained surface", "" };
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(sheet->CellText(c, 1), texts[c - 1]) << c;
    // The widths in columns 8 and 9 are missing from the list because row 1 is not linked; for a
    // linked row they would be read-only.
    const std::vector<int> readOnly = { 1, 2, 3, 4, 5, 6, 7, 12, 13 };
    // Compared in both directions, so a column outside the list has to be editable.
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(sheet->Grid().IsReadOnlyCell(c, 1), std::count(readOnly.begin(), readOnly.end(), c) == 1)
            << c;
    // With the azimuth off the orientation columns show the dip alone.
    Manager().SetAzimuthEnabled(0);
    for (int c : { 5, 6, 7 })
        EXPECT_EQ(sheet->CellText(c, 1), "34") << c;
}

TEST_F(DiscontinuitySheetTest, AChoiceEditKeepsTheUserLengthBeforeItAlsoAfterSaveAndReopen)
{
    TLumTemplate tpl;
    EveryTypeTemplate(tpl);
    Apply(tpl);
    tagCrackRow row = Row(1);
    row.values[0].real = 3.25;
    int n = 1;
    ASSERT_GT(Manager().EditDiscontinuityRow(rcUpdate, n, row.width, row.values), 0);
    // Column and slot numbers differ, since depths, orientations and widths take no value slot.
    // Column 10 belongs to slot 2.
    constexpr int kSortCol = 10;
    ClickCell(*sheet, kSortCol, 1);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    Enter(*sheet, "3");
    // Storing one choice must not disturb its neighbours: the length in slot 0 has to survive an
    // edit of slot 2.
    EXPECT_EQ(Row(1).values[0].real, 3.25);
    EXPECT_EQ(Row(1).values[2].integer, 3);
    EXPECT_EQ(sheet->CellText(kSortCol, 1), "Hair");

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Row(1).values[0].real, 3.25);
    EXPECT_EQ(Row(1).values[2].integer, 3);
    // The old sheet closed with the document, so the pointer has to be renewed before it is used.
    sheet = Open<TSheetMesCrack>("wmnCrackSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->CellText(kSortCol, 1), "Hair");
}

// Needs no fixture: the sheet and the dialog are built from a language number alone, with no
// document behind them, and only their texts and shortcuts are read.
TEST(DiscontinuitySheetTexts, MenusAndCaptionsFollowTheLanguage)
{
    struct Case {
        int language;
        const char* caption;
        const char* link;
        const char* setup;
        const char* down;
    };
    for (const Case c :
        { Case { 9, "Discontinuities", "&Link", "Width &Linkage Setup", "press Enter-Key move down" },
            Case { 17, "不連続面", "ﾘﾝｸ(&L)", "開口幅ﾘﾝｸ設定(&L)", "Enterキーで下に移動" } }) {
        TSheetMesCrack sheet(c.language);
        EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(sheet.LinkItem().text(), QString::fromUtf8(c.link));
        EXPECT_EQ(sheet.SetupLinkItem().text(), QString::fromUtf8(c.setup));
        EXPECT_EQ(sheet.EnterDownItem().text(), QString::fromUtf8(c.down));
        // The shortcuts must be the same in both languages although the captions differ.
        EXPECT_EQ(sheet.LinkItem().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        EXPECT_EQ(sheet.UnlinkItem().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
        TLinkWidthDlg dialog(c.language);
        EXPECT_EQ(
            dialog.windowTitle(), QString::fromUtf8(c.language == 17 ? "開口幅データ指定" : "Specify Width"));
        EXPECT_EQ(dialog.CancelBtn().text(), QString::fromUtf8(c.language == 17 ? "ｷｬﾝｾﾙ(&C)" : "&Cancel"));
    }
}

TEST_F(DiscontinuitySheetTest, TabStoresTheValueBeforeItMovesOn)
{
    ClickCell(*sheet, kClassCol, 2);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    sheet->NumEditBox().selectAll();
    QTest::keyClicks(&sheet->NumEditBox(), "3");
    // Sent to the editor, which has the focus at this moment, not to the grid.
    QTest::keyClick(&sheet->NumEditBox(), Qt::Key_Tab);
    EXPECT_EQ(Row(2).values[0].integer, 3);
    EXPECT_EQ(Cursor(), QPoint(kFillingCol, 2));
    EXPECT_TRUE(sheet->NumEditBox().isVisible());
    // Esc stores nothing.
    sheet->NumEditBox().selectAll();
    QTest::keyClicks(&sheet->NumEditBox(), "3");
    QTest::keyClick(&sheet->NumEditBox(), Qt::Key_Escape);
    // Slot 1 belongs to the filling column that Tab moved to. It keeps its 1 although a 3 had been
    // typed.
    EXPECT_EQ(Row(2).values[1].integer, 1);
    EXPECT_FALSE(Editing());
}

TEST_F(DiscontinuitySheetTest, LinkedToTheImageAChosenRowCentresTheLumWindow)
{
    TImageWndLUM& lum = LumShowingTheTraces();
    main->Item("omLinkImageAndSheet")->trigger();
    ASSERT_TRUE(Manager().GetLinkImageAndSheet());
    // Row 3 is the discontinuity at 10.8, the depth the Lum window should move to.
    ClickCell(*sheet, kDepthCol, 3);
    Settle();
    // The window counts depth in steps of 1/100000, so dividing gives the sheet's unit: a top of
    // 1060000 and a span of 40000 put the centre at 1080000, or 10.8. The tolerance is a quarter
    // of the span, 0.1 in this example.
    const double centre = (lum.TopDepth() + lum.DepthSpan() / 2.0) / 100000.0;
    EXPECT_NEAR(centre, 10.8, lum.DepthSpan() / 100000.0 / 4);
    // The Lum window scrolls without coming to the front, so work in the sheet can go on.
    EXPECT_EQ(main->MdiArea()->activeSubWindow()->widget(), sheet);
    // The grid's design font: a proportional Japanese gothic of 12 pixels.
    EXPECT_EQ(sheet->DataSheet().font().pixelSize(), 12);
    EXPECT_EQ(sheet->DataSheet().font().families().value(0), "IPAPGothic");
}
