/*
 * Checks the direction correction sheet against the manager's direction points. In contrast to the
 * depth sheet, a row typed into the entry row becomes a point with its first value, and the
 * remaining columns then edit that stored point. The origin field decides what may be edited:
 * points with origin 1 were made in the sheet, others are read-only there but can be deleted. The
 * sample document brings one point of the second kind, so points added by the tests start at
 * number 2.
 */
#include "SheetProgramFixture.h"
#include "model/DataRecords.h"
#include "sheets/ui/CrcDirDp.h"

#include <vector>

namespace {

class DirectionSheetTest : public SheetProgramFixture {
protected:
    void SetUp() override
    {
        SheetProgramFixture::SetUp();
        sheet = Open<TSheetCorrectDirDip>("wmnDirecSheet");
        ASSERT_NE(sheet, nullptr);
    }
    tagDirectionPoint Point(int n) const
    {
        tagDirectionPoint p {};
        // EXPECT, because an ASSERT cannot be used in a function that returns a value. On failure
        // the caller gets the zeroed point and the message names its number.
        EXPECT_TRUE(Manager().GetDirectionAdjustPoint(n, p)) << n;
        return p;
    }
    void At(int col, int row)
    {
        sheet->DataSheet().SetCursor(col, row);
        sheet->DataSheet().setFocus();
    }
    // A point typed into the entry row: its recorded depth, then, when
    // given, its azimuth; Esc ends.
    void AddInEntryRow(const char* depth, const char* azimuth = nullptr)
    {
        // The entry row is the one after the last data row. It is worked out on each call, so
        // repeated calls append further points.
        At(1, sheet->Grid().LastDataRow() + 1);
        Key(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(Enter(*sheet, depth));
        if (azimuth) {
            // After the recorded depth the editor stands on the adjusted depth; Return passes over
            // it unchanged to reach the azimuth.
            Key(Qt::Key_Return);
            ASSERT_NO_FATAL_FAILURE(Enter(*sheet, azimuth));
        }
        // Closes the editor that opened on the next column. The point was stored with its first
        // value, so Esc does not take it back.
        Key(Qt::Key_Escape);
    }

    TSheetCorrectDirDip* sheet = nullptr;
};

} // namespace

TEST_F(DirectionSheetTest, TheEntryRowBecomesAPointWithItsFirstValue)
{
    ASSERT_EQ(sheet->Grid().LastDataRow(), 1);
    At(1, 2);
    Key(Qt::Key_Return);
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    Enter(*sheet, "10.5");
    // The recorded depth alone is enough to store the point.
    ASSERT_EQ(Manager().GetDirectionAdjustCount(), 2);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 2);
    EXPECT_EQ(sheet->DataSheet().RowCount(), 2 + 33);
    const tagDirectionPoint added = Point(2);
    EXPECT_DOUBLE_EQ(added.recordedDepth, 10.5);
    EXPECT_EQ(added.origin, 1);
    // Taken over from the point above.
    EXPECT_EQ(added.inclination, -90);
    // On through the row: adjusted depth, then azimuth and inclination.
    ASSERT_TRUE(sheet->NumEditBox().isVisible());
    EXPECT_EQ(sheet->DataSheet().Col(), 2);
    Key(Qt::Key_Return);
    Enter(*sheet, "123.45");
    EXPECT_EQ(Point(2).azimuth, 123);
    EXPECT_EQ(sheet->CellText(3, 2), "123.00");
    Enter(*sheet, "-45.7");
    // Angles are kept as whole degrees, cut toward zero: 123.45 gives 123 and -45.7 gives -45,
    // where rounding would give -46.
    EXPECT_EQ(Point(2).inclination, -45);
    EXPECT_EQ(sheet->CellText(4, 2), "-45.00");
    EXPECT_TRUE(Manager().IsModified());
}

TEST_F(DirectionSheetTest, APointTheSheetDidNotMakeIsReadOnlyButDeletes)
{
    // Point 1 came from the image header.
    ASSERT_NE(Point(1).origin, 1);
    for (int col = 1; col <= 4; ++col)
        EXPECT_TRUE(sheet->Grid().IsReadOnlyCell(col, 1)) << col;
    At(3, 1);
    Key(Qt::Key_Return);
    EXPECT_FALSE(sheet->NumEditBox().isVisible());
    ClickCell(*sheet, 2, 1, true);
    EXPECT_FALSE(sheet->NumEditBox().isVisible());
    // Space selects the row and Delete removes it: read-only protects the values of a point, not
    // the point itself.
    Key(Qt::Key_Space);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Manager().GetDirectionAdjustCount(), 0);
    EXPECT_EQ(sheet->Grid().LastDataRow(), 0);
}

TEST_F(DirectionSheetTest, ARecordedDepthThatSortsElsewhereTakesTheCursorAlong)
{
    ASSERT_NO_FATAL_FAILURE(AddInEntryRow("10.5", "10"));
    ASSERT_NO_FATAL_FAILURE(AddInEntryRow("11", "20"));
    ASSERT_EQ(Point(3).azimuth, 20);
    At(1, 3);
    Key(Qt::Key_Return);
    Enter(*sheet, "10.2");
    // The points are kept in order of recorded depth. Moving 11 to 10.2 puts it before 10.5, so
    // point 3 becomes point 2; its azimuth of 20 shows that it is the same point.
    EXPECT_DOUBLE_EQ(Point(2).recordedDepth, 10.2);
    EXPECT_EQ(Point(2).azimuth, 20);
    EXPECT_EQ(sheet->DataSheet().Row(), 2);
    EXPECT_EQ(sheet->DataSheet().Col(), 2);
}

TEST_F(DirectionSheetTest, AfterADepthAdjustmentTheAdjustedRangeFollows)
{
    ASSERT_NO_FATAL_FAILURE(AddInEntryRow("11.5"));
    int n = 0;
    // The adjustment goes to the manager directly, not through a sheet, so the open direction
    // sheet has to follow a change it did not make.
    ASSERT_TRUE(Manager().EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { 11.0, 11.5 }));
    double top[2] = { 0, 0 };
    double bottom[2] = { 0, 0 };
    ASSERT_TRUE(Manager().GetDepthRange(top, bottom));
    // Element 1 of each pair is the adjusted depth, and column 2 must accept values in exactly
    // that range.
    EXPECT_DOUBLE_EQ(sheet->Grid().Column(2).RealMax, bottom[1]);
    EXPECT_DOUBLE_EQ(sheet->Grid().Column(2).RealMin, top[1]);
}

TEST_F(DirectionSheetTest, SaveAndReopenKeepThePoints)
{
    ASSERT_NO_FATAL_FAILURE(AddInEntryRow("10.7", "45"));
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    // The point from the image header and the added one.
    ASSERT_EQ(Manager().GetDirectionAdjustCount(), 2);
    EXPECT_EQ(Point(2).azimuth, 45);
    EXPECT_EQ(Point(2).origin, 1);
}
