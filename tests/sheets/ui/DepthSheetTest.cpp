/*
 * Checks the depth correction sheet against the document's list of depth adjustment points, which
 * the manager owns. Keys and values typed into the grid should arrive in the manager, and the
 * tests read them back through Points() or the cell texts. A new point lives in the sheet alone
 * until both of its depths are entered, while a changed depth of an existing point is stored at
 * once. The graph dialog is modal, so WithGraph() queues its inspection before opening it. The
 * tests count on the sample document's two points, at 10.4 and 10.9.
 */
#include "SheetProgramFixture.h"
#include "controls/ui/DrawGrid.h"
#include "model/DataRecords.h"
#include "model/OrinOptionsRecord.h"
#include "sheets/ui/CrcDepGr.h"
#include "sheets/ui/CrcDepth.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>
#include <vector>

namespace {

class DepthSheetTest : public SheetProgramFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, as Open() works through the main window. A fatal
        // failure in SetUp keeps the test body from running, so the tests can use the sheet
        // without a null check.
        SheetProgramFixture::SetUp();
        sheet = Open<TSheetCorrectDepth>("wmnDepthSheet");
        ASSERT_NE(sheet, nullptr);
    }
    std::vector<tagDepthAdjustPoint> Points() const
    {
        std::vector<tagDepthAdjustPoint> points;
        // The manager numbers points from 1 and the vector from 0, so Points()[1] is point 2.
        for (int n = 1; n <= Manager().GetDepthAdjustCount(); ++n) {
            tagDepthAdjustPoint p {};
            Manager().GetDepthAdjustPoint(n, p);
            points.push_back(p);
        }
        return points;
    }
    void At(int col, int row)
    {
        sheet->DataSheet().SetCursor(col, row);
        // Focus goes to the grid for the key presses that callers send next.
        sheet->DataSheet().setFocus();
    }
    // Deletes every point with Select All and Delete.
    void DeleteAll()
    {
        sheet->findChild<QAction*>("emSelAll")->trigger();
        At(1, 1);
        Key(Qt::Key_Delete);
        // A failed ASSERT leaves this helper but not its caller, which therefore wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(Manager().GetDepthAdjustCount(), 0);
    }
    // Runs `inspect` on the graph while it is shown, then closes it with OK.
    void WithGraph(const std::function<void(TCrcDepthGraphDlg&)>& inspect)
    {
        bool shown = false;
        // trigger() below does not return until the modal graph is closed. The zero timer, queued
        // beforehand, fires inside the dialog's own event loop, where the graph is the active
        // modal widget. The captured references stay valid because this function is still waiting
        // in trigger().
        QTimer::singleShot(0, [&] {
            auto* graph = qobject_cast<TCrcDepthGraphDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(graph, nullptr);
            // Set only once the graph is found. The ASSERT above leaves just the lambda, so the
            // check after the trigger reports a graph that did not appear.
            shown = true;
            inspect(*graph);
            QTest::mouseClick(&graph->OKBtn(), Qt::LeftButton);
        });
        sheet->ViewMenu().findChild<QAction*>("vmShowCrcGraph")->trigger();
        EXPECT_TRUE(shown);
    }
    // The depth scale of the Lum window as it paints now.
    QImage LumScale() const
    {
        TImageWndLUM* lum = nullptr;
        // The loop does not stop at a match and subWindowList() defaults to creation order, so the
        // newest Lum window wins. That matters where a test opens a second one with different
        // options. At least one Lum window must be open.
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            if (auto* w = qobject_cast<TImageWndLUM*>(sub->widget()))
                lum = w;
        // Cuts out the strip left of the picture over the full height, so changes in the picture
        // itself do not affect a comparison.
        return lum->RenderClient().copy(0, 0, lum->Layout().pictureLeft, lum->height());
    }

    TSheetCorrectDepth* sheet = nullptr;
};

} // namespace

TEST_F(DepthSheetTest, ShowsThePointsAndTheDocumentsEnds)
{
    EXPECT_EQ(sheet->Grid().LastDataRow(), 2);
    // The row count moves with the points: two points give 35 rows here, one point gives 34 in the
    // next test.
    EXPECT_EQ(sheet->DataSheet().RowCount(), 2 + 33);
    EXPECT_EQ(sheet->CellText(1, 1), "10.400");
    EXPECT_EQ(sheet->CellText(2, 1), "10.420");
    EXPECT_EQ(sheet->CellText(1, 2), "10.900");
    EXPECT_EQ(sheet->CellText(2, 3), "");
    TStringGrid& summary = sheet->SummaryGrid();
    EXPECT_EQ(summary.Cell(0, 0), "Start");
    EXPECT_EQ(summary.Cell(0, 1), "End");
    // Cells are addressed column first: column 1 holds the recorded depth of each end and column 2
    // the adjusted one.
    EXPECT_EQ(summary.Cell(1, 0), "10.000");
    EXPECT_EQ(summary.Cell(2, 0), "10.000");
    EXPECT_EQ(summary.Cell(1, 1), "11.999");
    // The form is as wide as its columns and cannot be made wider.
    EXPECT_EQ(sheet->maximumWidth(), sheet->width());
    // The viewport must hold all columns, as the fixed maximum width leaves no way to widen the
    // form.
    EXPECT_GE(sheet->DataSheet().viewport()->width(), sheet->DataSheet().ColumnsWidth());
}

TEST_F(DepthSheetTest, ANewPointIsStoredAfterBothDepthsAndTheLumScaleFollows)
{
    tagOrinOptions options {};
    // The options are read, changed in one field and written back whole, so the other settings
    // keep their values.
    Manager().GetOptions(options);
    options.DepthType = 2;
    prompts.ExpectMessage(PromptAnswer::No, "Will you change current document option?");
    Manager().ApplyOptions(options);
    // A window opened now shows adjusted depths on its scale.
    main->Item("wmnNewLUM")->trigger();
    Settle();
    sheet = Child<TSheetCorrectDepth>();
    ASSERT_NO_FATAL_FAILURE(DeleteAll());
    // Taken with no points left, so a difference at the end of the test is due to the new point
    // alone.
    const QImage before = LumScale();

    At(1, 1);
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    // With no points the new one starts at the document's top.
    EXPECT_DOUBLE_EQ(sheet->NumEditBox().Real(), 10.0);
    Enter(*sheet, "10.05");
    // A recorded depth by itself is not a point yet: the manager still counts 0, the 10.050 is
    // seen only in the sheet, and the editor moves on to column 2. Entering 10.1 there completes
    // the pair and stores it.
    EXPECT_EQ(Manager().GetDepthAdjustCount(), 0);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    EXPECT_EQ(sheet->DataSheet().Col(), 2);
    EXPECT_EQ(sheet->CellText(1, 1), "10.050");
    Enter(*sheet, "10.1");
    ASSERT_EQ(Manager().GetDepthAdjustCount(), 1);
    const tagDepthAdjustPoint stored = Points()[0];
    EXPECT_DOUBLE_EQ(stored.recordedDepth, 10.05);
    EXPECT_DOUBLE_EQ(stored.adjustedDepth, 10.1);
    EXPECT_EQ(sheet->DataSheet().RowCount(), 1 + 33);
    EXPECT_TRUE(Manager().IsModified());
    // On to column 1 of the new entry row, no editor.
    EXPECT_EQ(sheet->DataSheet().Row(), 2);
    EXPECT_FALSE(sheet->NumEditBox().isVisible());
    EXPECT_NE(LumScale(), before);
}

TEST_F(DepthSheetTest, EscOnTheEntryRowLeavesNothingBehind)
{
    // With two points, row 3 is the entry row.
    At(1, 3);
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    // Preset from the last point.
    EXPECT_DOUBLE_EQ(sheet->NumEditBox().Real(), 10.9);
    // While its editor is open the entry row counts as data, so the last data row goes from 2 to
    // 3. Esc must take it back to 2.
    EXPECT_EQ(sheet->Grid().LastDataRow(), 3);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(sheet->NumEditBox().isVisible());
    EXPECT_EQ(sheet->Grid().LastDataRow(), 2);
    EXPECT_EQ(sheet->DataSheet().Row(), 3);
    EXPECT_EQ(sheet->DataSheet().Col(), 1);
    EXPECT_EQ(Manager().GetDepthAdjustCount(), 2);
    EXPECT_FALSE(Manager().IsModified());
}

TEST_F(DepthSheetTest, AChangedDepthStaysWithItsPointsRow)
{
    // Point 2 cannot pass point 1: its adjusted depth keeps it below.
    At(1, 2);
    Key(Qt::Key_Return);
    Enter(*sheet, "10.95");
    EXPECT_DOUBLE_EQ(Points()[1].recordedDepth, 10.95);
    EXPECT_EQ(sheet->DataSheet().Row(), 2);
    EXPECT_EQ(sheet->DataSheet().Col(), 2);
    // A refused change leaves the point as it was.
    Enter(*sheet, "10.3");
    // 10.3 would lie above point 1's adjusted depth of 10.42 and break the order of the points, so
    // 10.89 stands.
    EXPECT_DOUBLE_EQ(Points()[1].adjustedDepth, 10.89);
    EXPECT_EQ(sheet->CellText(2, 2), "10.890");
}

TEST_F(DepthSheetTest, ShiftDownAndDeleteRemoveTheSelectedRows)
{
    At(1, 1);
    QTest::keyPress(&sheet->DataSheet(), Qt::Key_Shift, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    // Two steps down from row 1 take in both point rows, 1 and 2.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(&sheet->DataSheet(), Qt::Key_Shift);
    EXPECT_TRUE(sheet->Grid().IsRowSelected(1));
    EXPECT_TRUE(sheet->Grid().IsRowSelected(2));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Manager().GetDepthAdjustCount(), 0);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 0);
    // With no points left, row 1 is the entry row again and the cursor waits there.
    EXPECT_EQ(sheet->DataSheet().Row(), 1);
    EXPECT_FALSE(sheet->Grid().HasSelection());
}

TEST_F(DepthSheetTest, EqualizeStartsAsTheDocumentIsAndSwitchesIt)
{
    QAction* equalize = sheet->ViewMenu().findChild<QAction*>("vmEqualizeDepth");
    EXPECT_EQ(equalize->isChecked(), Manager().IsDepthEqualized());
    // The starting state belongs to the document, so the test compares with its opposite instead
    // of a fixed value.
    const bool was = equalize->isChecked();
    equalize->trigger();
    EXPECT_EQ(Manager().IsDepthEqualized(), !was);
    qobject_cast<QMdiSubWindow*>(sheet->parentWidget())->close();
    Settle();
    sheet = Open<TSheetCorrectDepth>("wmnDepthSheet");
    // The reopened sheet is a new object; it can show the switched state only by taking it from
    // the document.
    EXPECT_EQ(sheet->ViewMenu().findChild<QAction*>("vmEqualizeDepth")->isChecked(), !was);
}

TEST_F(DepthSheetTest, GraphWithSixPointsDrawsAdditionalLinesAndItsCrosses)
{
    // The new points fit in with the two existing ones without crossing: the adjusted depths run
    // 10.21, 10.42, 10.63, 10.89, 11.2, 11.52.
    for (const tagDepthAdjustPoint& p : std::vector<tagDepthAdjustPoint> {
             { 10.2, 10.21 }, { 10.6, 10.63 }, { 11.2, 11.2 }, { 11.5, 11.52 } }) {
        int n = 0;
        ASSERT_TRUE(Manager().EditDepthAdjustPoint(2, n, p));
    }
    ASSERT_EQ(Manager().GetDepthAdjustCount(), 6);
    WithGraph([](TCrcDepthGraphDlg& graph) {
        EXPECT_EQ(graph.windowTitle(), "Adjusted Depth Graph");
        EXPECT_TRUE(graph.DispSupLine().isChecked());
        const tagDepthGraph layout = graph.CurrentLayout();
        // A failure here leaves only the lambda; WithGraph() still clicks OK, so the dialog
        // closes.
        ASSERT_TRUE(layout.mapped);
        const QImage picture = graph.GrArea().grab().toImage();
        int crosses = 0;
        for (const tagGraphLine& line : layout.lines) {
            // A cross is counted by its vertical stroke, the Mark line whose two x values are
            // equal. Its other stroke is skipped, so it is not counted twice.
            if (line.pen != TGraphPen::Mark || line.x1 != line.x2)
                continue;
            ++crosses;
            // Above the centre, which the top's ticks cross.
            const int y = line.y1 + 1;
            // The grabbed picture is in device pixels and the layout in widget coordinates. On a
            // display with a ratio of 2, x = 100 in a widget 400 wide is read at 100 * 800 / 400 =
            // 200.
            const QColor at = picture.pixelColor(line.x1 * picture.width() / graph.GrArea().width(),
                y * picture.height() / graph.GrArea().height());
            EXPECT_GT(at.red(), 200) << line.x1 << "," << y;
            EXPECT_LT(at.green(), 80) << line.x1 << "," << y;
        }
        // The document's ends and the six points.
        EXPECT_EQ(crosses, 8);
        int dotted = 0;
        // The comparison adds 1 for an additional line and 0 for any other.
        for (const tagGraphLine& line : layout.lines)
            dotted += line.pen == TGraphPen::Additional;
        EXPECT_EQ(dotted, 16);
    });
}

TEST_F(DepthSheetTest, GraphWithSevenPointsStartsWithoutAdditionalLines)
{
    // Five new points and the document's two make seven, one more than the six with which the box
    // starts checked.
    for (double d : { 10.1, 10.2, 10.3, 10.5, 10.6 }) {
        int n = 0;
        ASSERT_TRUE(Manager().EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { d, d + 0.01 }));
    }
    WithGraph([](TCrcDepthGraphDlg& graph) {
        EXPECT_FALSE(graph.DispSupLine().isChecked());
        // Only the starting state depends on the number of points; the lines can still be switched
        // on by hand.
        graph.DispSupLine().setChecked(true);
        EXPECT_TRUE(graph.CurrentLayout().lines.size() > 0);
    });
}

TEST_F(DepthSheetTest, SaveAndReopenKeepANewPoint)
{
    At(1, 3);
    Key(Qt::Key_Return);
    Enter(*sheet, "11.5");
    // An adjusted depth may be smaller than the recorded one, as long as it stays below the
    // previous point, here 10.89.
    Enter(*sheet, "11.45");
    ASSERT_EQ(Manager().GetDepthAdjustCount(), 3);
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    // The document was closed in between and its sheets with it, so from here on only the manager
    // is read, not the sheet pointer.
    ASSERT_EQ(Manager().GetDepthAdjustCount(), 3);
    EXPECT_DOUBLE_EQ(Points()[2].recordedDepth, 11.5);
    EXPECT_DOUBLE_EQ(Points()[2].adjustedDepth, 11.45);
}
