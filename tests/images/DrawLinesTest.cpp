/*
 * Drives the overlay class through its public calls and checks the numbers it produces: pixel
 * positions, label rows, links between marks, and the paths and texts of a drawn scene. Most tests
 * build the same small view, add records as marks, lay out the labels or draw, and then read the
 * marks back by slot. Slots count from 1 and are not the same as record numbers, which count
 * separately for each kind of mark. Label rows and button positions are results of layout and
 * drawing, so the tests repeat those calls after changing links or flips.
 */
#include "images/DrawLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {
// Depth of overlay pixel row y; 2048 px a metre keep the sums exact.
constexpr double D(double y)
{
    return 10.0 + y / 2048.0;
}

// A 360 x 280 px view from 10 m, one pixel a degree, rows of 14 px (20 label
// rows), the label column 20 to 90 px right of the image.
TDrawLines View(int height = 280)
{
    // The view starts at 50, 30 in the window. Scene points are relative to the view, while button
    // positions include this offset, which is why later checks add 50 or 30. A row is the font
    // height of 12 plus 2 px, so 280 px hold 20 rows.
    TDrawLines o;
    o.SetFontHeight(12);
    o.SetViewGeometry(50, 30, 360, height, 90, 20, 10.0, 2048.0, 1.0);
    return o;
}

tagDiscontinuityRecord Crack(
    double depth, double amplitude = 0.0, double phase = 0.0, double labelAzimuth = 0.0)
{
    // Zeroing the record leaves its width and comment links at 0, meaning no link.
    tagDiscontinuityRecord r {};
    r.recordedDepth = depth;
    r.traceAmplitude = amplitude;
    r.tracePhase = phase;
    r.markAzimuth = labelAzimuth;
    r.dipDirection = 120;
    r.dip = 45;
    r.lineWidth = 1;
    r.colour = 0x00FF00;
    return r;
}

tagWidthRecord Width(double depth, double azimuth1, double azimuth2)
{
    tagWidthRecord r {};
    r.recordedDepth1 = depth;
    // The second depth lies 4 px lower, so the depth midway between the two is 2 px below the
    // given one.
    r.recordedDepth2 = depth + 4 / 2048.0;
    r.azimuth1 = azimuth1;
    r.azimuth2 = azimuth2;
    r.widthValue = 1.5;
    return r;
}

tagCommentRecord Comment(int type, double depth, const char* text)
{
    tagCommentRecord r {};
    r.type = type;
    r.recordedDepth1 = depth;
    r.recordedDepth2 = depth + 20 / 2048.0;
    // At most size - 1 bytes are copied into a zeroed record, so the text keeps its terminating
    // zero even when it is cut.
    std::strncpy(r.text, text, sizeof r.text - 1);
    return r;
}

bool Inside(const std::vector<std::vector<TOverlayPoint>>& paths, int height)
{
    for (const auto& p : paths)
        for (const TOverlayPoint& q : p)
            if (q.y < 0 || q.y > height || q.x < 0)
                return false;
    return true;
}
}

TEST(DrawLines, MapsWallPointsToPixelsBothWays)
{
    // Azimuth -180 is the left edge and 180 the right. Mirroring turns x into 360 - x and
    // reversing turns y into 280 - y, so depth row 80 lands on 200.
    TDrawLines o = View();
    EXPECT_DOUBLE_EQ(o.BottomDepth(), D(280));
    EXPECT_DOUBLE_EQ(o.RightAzimuth(), 180.0);
    EXPECT_EQ(o.RowHeight(), 14);
    EXPECT_EQ(o.LabelRowCount(), 20);
    const struct {
        bool mirror, reverse;
        double depth, azimuth;
        TOverlayPoint expect;
    } cases[] = {
        { false, false, D(0), -180.0, { 0, 0 } },
        { false, false, D(100), 0.0, { 180, 100 } },
        { false, false, D(100), 270.0, { 90, 100 } }, // folded to -90
        { false, false, 9.9995, -179.5, { 0, -1 } }, // truncated toward zero
        { true, false, D(100), -90.0, { 270, 100 } },
        { false, true, D(80), 0.0, { 180, 200 } },
        { true, true, D(280), 180.0, { 0, 0 } },
    };
    for (const auto& c : cases) {
        // Flips stay set on the object until they are changed, so each case sets both.
        o.SetFlips(c.mirror, c.reverse);
        const TOverlayPoint p = o.AzDepthToPixel(c.depth, c.azimuth);
        EXPECT_EQ(p, c.expect) << c.depth << " " << c.azimuth << " " << c.mirror << c.reverse;
        // The pair comes back as azimuth then depth, the opposite of the argument order of
        // AzDepthToPixel. Truncation to whole pixels loses the fraction, so the round trip may be
        // one pixel off.
        const auto [azimuth, depth] = o.PixelToAzDepth(p.x, p.y);
        EXPECT_NEAR(o.AzDepthToPixel(depth, azimuth).x, p.x, 1);
        EXPECT_NEAR(o.AzDepthToPixel(depth, azimuth).y, p.y, 1);
    }
    o.SetFlips(false, false);
    // An amplitude of 0.01 m is 20.48 px; a quarter turn past the phase all of it is added to row
    // 100, and 120.48 truncates to 120.
    EXPECT_EQ(o.TracePixelY(0.01, D(100), 0.0, 90.0), 120);
    // Moving the top keeps the height, so the bottom moves along: 200 + 280 = 480.
    o.SetTopDepth(D(200));
    EXPECT_DOUBLE_EQ(o.BottomDepth(), D(480));
    o.SetHorizontalRange(180, 0.0);
    EXPECT_DOUBLE_EQ(o.RightAzimuth(), 180.0);
}

// A trace that leaves the view is drawn only inside it: the pen runs along
// the edge and every drawn point lies in the view.
TEST(DrawLines, SinusoidStaysInsideTheView)
{
    TDrawLines o = View();
    // 0.1 m is 204.8 px, so a curve centred on row 140 swings from about -65 to 345 and leaves the
    // 280 px view at both ends.
    const auto paths = o.SinusoidPaths(0, 0.1, 0.0, D(140));
    ASSERT_FALSE(paths.empty());
    EXPECT_TRUE(Inside(paths, 280));
    EXPECT_GT(paths.size(), 1u); // broken where it leaves the view
    // Inside the view the line follows the sine column by column.
    std::set<int> columns;
    for (const auto& p : paths)
        for (const TOverlayPoint& q : p)
            columns.insert(q.x);
    // Column 1 is close to a zero crossing of the sine, so the curve is near row 140 there and
    // must be drawn.
    EXPECT_TRUE(columns.count(1));
    EXPECT_FALSE(columns.count(90)); // D(140) + 0.1 lies below the view
    o.SetFlips(true, true);
    EXPECT_TRUE(Inside(o.SinusoidPaths(0, 0.1, 30.0, D(140)), 280));

    // A plane along the hole: two full-height lines 180 degrees apart.
    const auto along = o.SinusoidPaths(0, -1.0, 200.0, D(140));
    ASSERT_EQ(along.size(), 2u);
    o.SetFlips(false, false);
    const auto straight = o.SinusoidPaths(0, -1.0, 200.0, D(140));
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight[0].front().x, 20); // 200 folds to -160
    EXPECT_EQ(straight[1].front().x, 200);
    for (const auto& p : straight) {
        EXPECT_EQ(p.front().y, 0);
        EXPECT_EQ(p.back().y, 280);
    }
}

TEST(DrawLines, DashPatternsRepeatByLineType)
{
    TDrawLines o = View();
    const struct {
        int type;
        std::vector<int> pattern;
    } cases[] = {
        { 0, { 1 } },
        { 1, { 1, 1, 1, 1, 0, 0 } },
        { 2, { 1, 1, 0, 0 } },
        { 3, { 1, 1, 1, 1, 0, 0, 1, 1, 0, 0 } },
        { 4, { 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0 } },
        { 9, { 1 } },
    };
    for (const auto& c : cases) {
        // The trace is flat and well inside the view, so gaps can come from the dash pattern
        // alone.
        std::set<int> drawn; // columns a segment ends in
        for (const auto& p : o.SinusoidPaths(c.type, 0.0, 0.0, D(100)))
            for (std::size_t k = 1; k < p.size(); ++k)
                drawn.insert(p[k].x);
        for (int i = 1; i < 360; ++i)
            EXPECT_EQ(drawn.count(i), std::size_t(c.pattern[i % c.pattern.size()]))
                << c.type << " column " << i;
    }
}

TEST(DrawLines, AddsRenumberLaterRecordsOfTheSameKind)
{
    TDrawLines o = View();
    // A successful add returns the new number of marks, which is also the slot of the new mark.
    EXPECT_EQ(o.AddCrackMark(3, Crack(D(40))), 1);
    EXPECT_EQ(o.AddCrackMark(4, Crack(D(60))), 2);
    EXPECT_EQ(o.AddWidthMark(3, Width(D(80), 10, 20)), 3);
    // Inserting record 3 moves the existing records 3 and 4 of this kind up to 4 and 5. Their
    // slots stay, so only the record numbers change.
    EXPECT_EQ(o.AddCrackMark(3, Crack(D(20))), 4);
    EXPECT_EQ(o.GetMark(1)->recordNumber, 4);
    EXPECT_EQ(o.GetMark(2)->recordNumber, 5);
    EXPECT_EQ(o.GetMark(3)->recordNumber, 3); // other kind unchanged
    EXPECT_EQ(o.GetMark(4)->recordNumber, 3);
    EXPECT_EQ(o.GetMark(0), nullptr);
    EXPECT_EQ(o.GetMark(5), nullptr);
    EXPECT_TRUE(o.GetMark(1)->button.exists);
}

TEST(DrawLines, AnchorsByKind)
{
    TDrawLines o = View();
    // The leader starts on the trace at the label's azimuth: at 90 degrees with phase 0 the full
    // amplitude is added to the centre depth.
    o.AddCrackMark(1, Crack(D(100), 0.01, 0.0, 90.0));
    EXPECT_DOUBLE_EQ(o.GetMark(1)->anchorDepth, D(100) + 0.01);
    EXPECT_DOUBLE_EQ(o.GetMark(1)->anchorAzimuth, 90.0);
    // A plane along the hole has no sinusoid: its leader starts at the centre depth.
    o.AddCrackMark(2, Crack(D(100), -1.0, 30.0, 300.0));
    EXPECT_DOUBLE_EQ(o.GetMark(2)->anchorDepth, D(100));
    // The label azimuth is kept as given, 300, whereas the mean azimuth of a width comes folded,
    // 210 as -150.
    EXPECT_DOUBLE_EQ(o.GetMark(2)->anchorAzimuth, 300.0);
    const struct {
        double a1, a2, expect;
    } widths[] = { { 350, 10, 0 }, { 10.9, 20.9, 15 }, { 200, 220, -150 }, { 90, 91, 90 } };
    for (const auto& w : widths) {
        // Every pass inserts record 1 again and so renumbers the earlier widths, but the returned
        // count still leads to the newest slot.
        const int count = o.AddWidthMark(1, Width(D(100), w.a1, w.a2));
        ASSERT_GT(count, 0);
        EXPECT_DOUBLE_EQ(o.GetMark(count)->anchorAzimuth, w.expect) << w.a1 << " " << w.a2;
        EXPECT_DOUBLE_EQ(o.GetMark(count)->anchorDepth, D(102));
    }
    const int before = o.MarkCount();
    // Azimuths above 360 are refused with 0, and nothing is added.
    EXPECT_EQ(o.AddWidthMark(1, Width(D(100), 361, 10)), 0);
    EXPECT_EQ(o.AddWidthMark(1, Width(D(100), 10, 400)), 0);
    EXPECT_EQ(o.MarkCount(), before);

    TDrawLines c = View();
    c.AddCommentMark(1, Comment(0, D(60), "a"));
    c.AddCommentMark(2, Comment(1, D(60), "b"));
    c.AddCommentMark(3, Comment(3, D(140), "c"));
    c.AddCommentMark(4, Comment(5, D(140), "d"));
    // A comment of type 1 is anchored midway between its two depths, 60 and 80, and at a fixed
    // azimuth of its own.
    EXPECT_DOUBLE_EQ(c.GetMark(2)->anchorDepth, D(70));
    EXPECT_DOUBLE_EQ(c.GetMark(2)->anchorAzimuth, 170.0);
    EXPECT_DOUBLE_EQ(c.GetMark(3)->anchorAzimuth, 175.0);
    EXPECT_TRUE(c.GetMark(3)->button.exists);
    // Type 5 is the one used for comments attached to a discontinuity; such a comment has no
    // button of its own.
    EXPECT_FALSE(c.GetMark(4)->button.exists);
}

TEST(DrawLines, RefusesBeyondThreeHundredMarksAndBoxes)
{
    TDrawLines o = View(5000); // more rows than the table holds
    EXPECT_EQ(o.LabelRowCount(), kMaxLabelRows);
    // The depths are only 0.4 px apart, so hundreds of wrapped labels compete for the same rows
    // and the table overflows.
    for (int i = 1; i <= kMaxMarks; ++i)
        ASSERT_EQ(o.AddCommentMark(i, Comment(0, D(0) + i * 0.0002, "two line text that wraps")), i);
    // A full list answers with its unchanged count and not with 0, so a caller must compare counts
    // to notice that nothing was added.
    EXPECT_EQ(o.AddCrackMark(1, Crack(D(0))), kMaxMarks);
    EXPECT_EQ(o.AddWidthMark(1, Width(D(0), 1, 2)), kMaxMarks);
    const TOverlayScene scene = o.DrawMarks();
    // Rows count from 0, so this index is one past the table and reads as free.
    EXPECT_EQ(o.RowEntry(kMaxLabelRows), 0);
    EXPECT_FALSE(scene.texts.empty());

    for (int i = 1; i <= kMaxRangeBoxes; ++i)
        ASSERT_EQ(o.AddRangeBox(i, 10, -10, D(200), D(0)), i);
    // The number 1000 is new, so it is the full list that refuses this box and not a duplicate
    // number.
    EXPECT_EQ(o.AddRangeBox(1000, 10, -10, D(200), D(0)), kMaxRangeBoxes);
    o.ClearAll();
    EXPECT_EQ(o.MarkCount(), 0);
    EXPECT_EQ(o.RangeBoxCount(), 0);
    EXPECT_EQ(o.AddRangeBox(7, 10, -10, D(200), D(0)), 1);
    // A number already in use and a limit above 360 on either side are both refused with 0.
    EXPECT_EQ(o.AddRangeBox(7, 20, -20, D(200), D(0)), 0);
    EXPECT_EQ(o.AddRangeBox(8, 361, -20, D(200), D(0)), 0);
    EXPECT_EQ(o.AddRangeBox(8, 20, 370, D(200), D(0)), 0);
}

TEST(DrawLines, LabelRowsFollowDepthOrder)
{
    TDrawLines o = View();
    // Anchors 100 px down want row (100 - 50) / 14 = 3.
    o.AddCrackMark(1, Crack(D(100)));
    o.AddCrackMark(2, Crack(D(100)));
    o.AddCrackMark(3, Crack(D(20))); // anchor 20 px: row 0
    o.LayoutLabels();
    EXPECT_EQ(o.GetMark(1)->labelRow, 3);
    // Both marks want row 3; the earlier slot gets it and the next moves down one.
    EXPECT_EQ(o.GetMark(2)->labelRow, 4);
    // The wanted row (20 - 50) / 14 is negative and is held at row 0.
    EXPECT_EQ(o.GetMark(3)->labelRow, 0);
    EXPECT_EQ(o.RowEntry(3), 1);
    EXPECT_EQ(o.RowEntry(4), 2);
    // The lookup takes a window coordinate: 30 for the top of the view, 42 to reach row 3, and 5
    // px into it.
    EXPECT_EQ(o.LabelAtY(30 + 3 * 14 + 5), 1);
    EXPECT_EQ(o.LabelBaseY(2), 70);

    // At the bottom the labels above move up to make room.
    TDrawLines b = View();
    for (int i = 1; i <= 3; ++i)
        b.AddCrackMark(i, Crack(D(330))); // below the view: the last row
    b.LayoutLabels();
    EXPECT_EQ(b.GetMark(1)->labelRow, 17);
    EXPECT_EQ(b.GetMark(2)->labelRow, 18);
    EXPECT_EQ(b.GetMark(3)->labelRow, 19);

    // Reversed depth: the deepest first, rows counted from the bottom.
    o.SetFlips(false, true);
    o.LayoutLabels();
    EXPECT_LT(o.GetMark(1)->labelRow, o.GetMark(3)->labelRow);
    EXPECT_EQ(o.LabelRowOffset(3), (20 - o.GetMark(3)->labelRow) * 14);
}

TEST(DrawLines, WrappedCommentTakesRowsAndPushesTheNextLabel)
{
    TDrawLines o = View();
    // 6 px a byte: 13 bytes a line of at most 78 px, so 30 bytes take 3 rows.
    o.AddCommentMark(1, Comment(0, D(100), "aaaaaaaaaaaaabbbbbbbbbbbbbcccc"));
    // 10.0502 m is about 102.8 px down and also wants row 3, but the comment holds rows 3 to 5.
    o.AddCrackMark(1, Crack(10.0502));
    EXPECT_EQ(o.GetMark(1)->labelRows, 3);
    o.LayoutLabels();
    EXPECT_EQ(o.GetMark(1)->labelRow, 3);
    // A negative entry marks a row that continues the label of that slot, here slot 1; a positive
    // one marks its first row.
    EXPECT_EQ(o.RowEntry(4), -1);
    EXPECT_EQ(o.RowEntry(5), -1);
    EXPECT_EQ(o.GetMark(2)->labelRow, 6);

    const TOverlayScene scene = o.DrawMarks();
    std::vector<std::string> lines;
    for (const auto& t : scene.texts)
        if (t.kind == TOverlayTextKind::Plain)
            lines.push_back(t.text);
    EXPECT_EQ(lines, (std::vector<std::string> { "aaaaaaaaaaaaa", "bbbbbbbbbbbbb", "cccc" }));
}

TEST(DrawLines, LinkingAWidthAddsTheRowBelowAndUnlinkingFreesIt)
{
    TDrawLines o = View();
    o.AddCrackMark(1, Crack(D(100)));
    o.AddWidthMark(1, Width(D(100), 10, 20));
    o.AddCrackMark(2, Crack(10.0502));
    // The arguments are record numbers, discontinuity first and then width, and 0 means success.
    // GetPartner and UnlinkMark take slots instead.
    EXPECT_EQ(o.LinkWidthMark(1, 1), 0);
    EXPECT_EQ(o.GetPartner(1), 2);
    // The sign tells the roles apart: the owner holds the width's slot as a positive number, and
    // the width holds its owner's slot as a negative one.
    EXPECT_EQ(o.GetPartner(2), -1);
    EXPECT_EQ(o.GetMark(1)->labelRows, 2);
    o.LayoutLabels();
    EXPECT_EQ(o.GetMark(1)->labelRow, 3);
    // The width takes the second row of its owner's label, so the next label starts at row 5.
    EXPECT_EQ(o.GetMark(2)->labelRow, 4);
    EXPECT_EQ(o.GetMark(3)->labelRow, 5);

    // The width moves to the other discontinuity: the first loses it.
    EXPECT_EQ(o.LinkWidthMark(2, 1), 0);
    EXPECT_EQ(o.GetPartner(1), 0);
    EXPECT_EQ(o.GetMark(1)->labelRows, 1);
    EXPECT_EQ(o.GetPartner(3), 2);
    EXPECT_EQ(o.GetPartner(2), -3);
    // -1 reports that either record number does not exist.
    EXPECT_EQ(o.LinkWidthMark(9, 1), -1);
    EXPECT_EQ(o.LinkWidthMark(1, 9), -1);

    EXPECT_EQ(o.UnlinkMark(3), 1);
    // The first call returned 1 for a link that was cut; without a link the answer is 0.
    EXPECT_EQ(o.UnlinkMark(3), 0);
    EXPECT_EQ(o.GetPartner(2), 0);
    o.LayoutLabels();
    EXPECT_EQ(o.GetMark(1)->labelRow, 3);
    EXPECT_EQ(o.GetMark(2)->labelRow, 4); // the width owns a label again
    EXPECT_EQ(o.GetMark(3)->labelRow, 5);
    EXPECT_EQ(o.RowEntry(6), 0);
}

TEST(DrawLines, MoreLabelsThanRowsKeepTheirRows)
{
    TDrawLines o = View(42); // three rows
    for (int i = 1; i <= 4; ++i)
        o.AddCrackMark(i, Crack(D(0) + 0.001 * (5 - i)));
    // Adding already assigns provisional rows. With none left, the fourth mark is given row 0
    // although another label is there.
    EXPECT_EQ(o.GetMark(4)->labelRow, 0); // rows 0..2 taken by the first three
    o.LayoutLabels();
    // Shallowest first: marks 4, 3, 2 get rows; mark 1 keeps row 0 it never had.
    EXPECT_EQ(o.GetMark(4)->labelRow, 0);
    EXPECT_EQ(o.GetMark(3)->labelRow, 1);
    EXPECT_EQ(o.GetMark(2)->labelRow, 2);
    EXPECT_EQ(o.GetMark(1)->labelRow, 0);
    // Two marks now report row 0, so labelRow alone does not prove ownership. The row table does,
    // and it names mark 4.
    EXPECT_EQ(o.RowEntry(0), 4);
}

TEST(DrawLines, RemovingAMarkKeepsLinksAndSlotsConsistent)
{
    TDrawLines o = View();
    o.AddCrackMark(1, Crack(D(40))); // slot 1
    o.AddWidthMark(1, Width(D(60), 10, 20)); // slot 2
    o.AddCrackMark(2, Crack(D(80))); // slot 3
    o.AddCrackMark(3, Crack(D(120))); // slot 4
    o.LinkWidthMark(1, 1);
    // The mark refers to its comment by slot, 5, while the stored record refers to it by record
    // number, 7.
    EXPECT_EQ(o.AddAttachedComment(1, 7, Comment(5, D(40), "note")), 5);
    EXPECT_EQ(o.GetMark(1)->attachedComment, 5);
    // One row each for the discontinuity, the linked width and the one-line comment.
    EXPECT_EQ(o.GetMark(1)->labelRows, 3);
    EXPECT_EQ(std::get<tagDiscontinuityRecord>(o.GetMark(1)->record).commentLink, 7);
    o.LinkWidthMark(3, 1); // width moves on; mark 1 keeps its comment
    EXPECT_EQ(o.GetMark(1)->labelRows, 2);
    EXPECT_EQ(o.LinkWidthMark(1, 1), 0);

    // The attached comment is removed together with its discontinuity, so five marks become three.
    // The width survives and must lose its link, or it would point at a slot that now holds
    // another mark.
    const TRemovedMark removed = o.RemoveMark(1);
    EXPECT_EQ(removed.kind, 1);
    EXPECT_EQ(removed.recordNumber, 1);
    // This is the slot the comment had before the removal.
    EXPECT_EQ(removed.attachedComment, 5);
    EXPECT_EQ(o.MarkCount(), 3);
    for (int s = 1; s <= o.MarkCount(); ++s) {
        const TOverlayMark* m = o.GetMark(s);
        EXPECT_NE(m->kind, 4);
        EXPECT_EQ(m->partner, 0) << s;
    }
    EXPECT_EQ(o.GetMark(o.MarkCount() + 1), nullptr);

    // A linked width removed: its discontinuity loses the row and the link.
    TDrawLines w = View();
    w.AddCrackMark(1, Crack(D(40)));
    w.AddCrackMark(2, Crack(D(60)));
    w.AddWidthMark(1, Width(D(60), 10, 20));
    tagDiscontinuityRecord linked = Crack(D(80));
    linked.widthLink = 1;
    w.AddCrackMark(3, linked);
    w.LinkWidthMark(3, 1);
    EXPECT_EQ(w.RemoveMark(3).ownerRecordNumber, 3);
    EXPECT_EQ(w.MarkCount(), 3);
    // The last slot fills the gap, so record 3 moves from slot 4 to slot 3. Slot numbers kept from
    // before a removal can therefore name another mark.
    EXPECT_EQ(w.GetMark(3)->recordNumber, 3); // the last slot moved in
    EXPECT_EQ(w.GetPartner(3), 0);
    EXPECT_EQ(w.GetMark(3)->labelRows, 1);
    // The link is cleared in the stored record as well as in the mark; otherwise the record would
    // still name the removed width.
    EXPECT_EQ(std::get<tagDiscontinuityRecord>(w.GetMark(3)->record).widthLink, 0);
}

TEST(DrawLines, KivFramesSplitAtTheSeam)
{
    TDrawLines o = View();
    // The limits are passed right azimuth first, then left, and bottom depth before top.
    o.AddRangeBox(3, 60, 30, D(200), D(100));
    // From 170 on the left to -170 on the right the box crosses the seam at 180, giving columns
    // 350 to 360 and 0 to 10.
    o.AddRangeBox(4, -170, 170, D(200), D(100));
    // GetRangeBoxRect looks up by box number, while GetRangeBox counts slots from 1, so slot 2
    // below is box 4.
    const auto rect = o.GetRangeBoxRect(3);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, 210);
    EXPECT_EQ(rect->y, 100);
    EXPECT_EQ(rect->width, 30);
    EXPECT_EQ(rect->height, 100);
    EXPECT_FALSE(o.GetRangeBoxRect(5));

    const TOverlayScene scene = o.DrawMarks();
    std::vector<std::vector<TOverlayPoint>> red;
    for (const auto& p : scene.paths)
        if (p.pen.colour == 0x0000FF)
            red.push_back(p.points);
    ASSERT_EQ(red.size(), 3u);
    EXPECT_EQ(red[0],
        (std::vector<TOverlayPoint> {
            { 210, 100 }, { 240, 100 }, { 240, 200 }, { 210, 200 }, { 210, 100 } }));
    // Each half has four points and stays open towards the seam, so no line runs down the view
    // edge inside the frame.
    EXPECT_EQ(red[1], (std::vector<TOverlayPoint> { { 0, 100 }, { 10, 100 }, { 10, 200 }, { 0, 200 } }));
    EXPECT_EQ(
        red[2], (std::vector<TOverlayPoint> { { 360, 100 }, { 350, 100 }, { 350, 200 }, { 360, 200 } }));
    EXPECT_TRUE(o.GetRangeBox(2)->button.visible);
    // The button sits 6 px back from the true left edge at 350, not from the part that begins at
    // 0.
    EXPECT_EQ(o.GetRangeBox(2)->button.x, 50 + 350 - 6);

    o.SetShowKivFrame(false);
    const TOverlayScene hidden = o.DrawMarks();
    EXPECT_TRUE(hidden.paths.empty());
    EXPECT_FALSE(o.GetRangeBox(1)->button.visible);
}

TEST(DrawLines, AFrameTallerThanTheViewIsDrawnWithItsButtonInView)
{
    TDrawLines o = View();
    // From 50 px above the view to 50 px below it (the view is 280 high).
    o.AddRangeBox(3, 60, 30, D(330), D(-50));
    const TOverlayScene scene = o.DrawMarks();
    int red = 0;
    for (const auto& p : scene.paths)
        if (p.pen.colour == 0x0000FF)
            ++red;
    EXPECT_GT(red, 0);
    const TOverlayRangeBox* box = o.GetRangeBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->button.visible);
    // The frame's top at -50 px is held to the view's top edge, and from there the button is 6 px
    // higher.
    EXPECT_EQ(box->button.y, 30 - 6);
}

TEST(DrawLines, AViewFrom90To270ShowsTheAzimuthsOfThatHalfTurn)
{
    TDrawLines o = View();
    EXPECT_EQ(o.AzDepthToPixel(D(0), 200).x, 20); // -160 in the default turn
    // Reference 3: the picture's half turn starts at 90.
    o.SetHorizontalRange(180, 90.0);
    // The fold must start where the picture starts. With the default turn 200 would become -160
    // and fall left of the picture; from 90 on it stays 200 and lands at 200 - 90 = 110.
    o.SetTurnStart(90.0);
    EXPECT_EQ(o.AzDepthToPixel(D(0), 200).x, 110);
    EXPECT_EQ(o.AzDepthToPixel(D(0), -160).x, 110);
    EXPECT_EQ(o.AzDepthToPixel(D(0), 90).x, 0);
    EXPECT_EQ(o.AzDepthToPixel(D(0), 270).x, 180);
    // 30 folds to 390, which is 300 px from the left edge and beyond the 180 px picture.
    EXPECT_GT(o.AzDepthToPixel(D(0), 30).x, 180); // the other half lies off the picture
}

TEST(DrawLines, LeadersLabelsAndCommentKinds)
{
    TDrawLines o = View();
    o.AddCrackMark(1, Crack(D(100), 0.0, 0.0, 0.0));
    o.AddCommentMark(1, Comment(2, D(240), "level"));
    o.AddCommentMark(2, Comment(3, D(200), "water"));
    TOverlayScene scene = o.DrawMarks();

    // Discontinuity: leader from the anchor to the column, then to its end.
    const int row = o.GetMark(1)->labelRow;
    // The base is the lower edge of the label's row. Row 3 ends at 56, so the leader runs at 54
    // and the button is at 30 + 56 - 6 = 80.
    const int base = (row + 1) * 14;
    // The lambda refers to scene itself, so after each redraw it searches the new paths.
    auto has = [&](std::vector<TOverlayPoint> points) {
        return std::any_of(
            scene.paths.begin(), scene.paths.end(), [&](const auto& p) { return p.points == points; });
    };
    EXPECT_TRUE(has({ { 180, 100 }, { 380, base - 2 }, { 450, base - 2 } }));
    EXPECT_EQ(o.GetMark(1)->button.x, 50 + 380);
    EXPECT_EQ(o.GetMark(1)->button.y, 30 + base - 6);
    EXPECT_TRUE(o.GetMark(1)->button.visible);
    const auto attitude = std::find_if(scene.texts.begin(), scene.texts.end(),
        [](const auto& t) { return t.kind == TOverlayTextKind::Attitude; });
    ASSERT_NE(attitude, scene.texts.end());
    EXPECT_EQ(attitude->x, 386);
    EXPECT_EQ(attitude->y, base - 14);
    EXPECT_EQ(attitude->dipDirection, 120);

    // Horizontal line comment and the water level with its symbol.
    EXPECT_TRUE(has({ { 0, 240 }, { 380, 240 } }));
    EXPECT_TRUE(has({ { 0, 200 }, { 380, 200 } }));
    // The symbol is a triangle with its tip on the water line at row 200, and two shorter strokes
    // below it.
    EXPECT_TRUE(has({ { 348, 195 }, { 358, 195 }, { 353, 200 }, { 348, 195 } }));
    EXPECT_TRUE(has({ { 348, 202 }, { 358, 202 } }));
    EXPECT_TRUE(has({ { 350, 204 }, { 356, 204 } }));
    const auto depth = std::find_if(scene.texts.begin(), scene.texts.end(),
        [](const auto& t) { return t.kind == TOverlayTextKind::Depth; });
    ASSERT_NE(depth, scene.texts.end());
    EXPECT_DOUBLE_EQ(depth->value, D(200));
    const auto water = std::find_if(
        scene.texts.begin(), scene.texts.end(), [](const auto& t) { return t.text == "water"; });
    ASSERT_NE(water, scene.texts.end());
    EXPECT_EQ(water->y, (o.GetMark(3)->labelRow + 1) * 14);

    // Without leaders only the traces remain; the symbol stays.
    o.SetShowDrawLine(false);
    scene = o.DrawMarks();
    EXPECT_TRUE(scene.texts.empty());
    EXPECT_FALSE(o.GetMark(1)->button.visible);
    EXPECT_TRUE(has({ { 348, 202 }, { 358, 202 } }));
    EXPECT_FALSE(has({ { 180, 100 }, { 380, base - 2 }, { 450, base - 2 } }));
    o.SetShowCuttingLine(false);
    scene = o.DrawMarks();
    EXPECT_FALSE(has({ { 0, 240 }, { 380, 240 } }));
    EXPECT_TRUE(has({ { 348, 202 }, { 358, 202 } }));
}

TEST(DrawLines, CommentTextNeverSplitsADoubleByteCharacter)
{
    const TTextWidth sixEach = [](std::string_view s) { return int(6 * s.size()); };
    // 12 bytes fit 78 px with a double-byte character at bytes 12..13.
    const std::string text = std::string(12, 'a') + "\x82\xa0" + "bb";
    // Thirteen bytes would fit, but the thirteenth is only the first half of the character, so the
    // line ends after twelve.
    const auto lines = WrapCommentText(text, 78, sixEach);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(12, 'a'));
    // The literal is split because a hex escape would otherwise take the following b's as further
    // hex digits.
    EXPECT_EQ(lines[1],
        "\x82\xa0"
        "bb");
    // A trail byte in the lead range is no lead byte when scanned from the start.
    const std::string pairs = "\x82\x82\x82\x82";
    EXPECT_EQ(WrapCommentText(pairs, 12, sixEach), (std::vector<std::string> { "\x82\x82", "\x82\x82" }));
    EXPECT_TRUE(WrapCommentText("", 78, sixEach).empty());
    // A character wider than the limit still gets its own line.
    EXPECT_EQ(WrapCommentText("ab", 3, sixEach).size(), 2u);
    // 128 bytes at 13 per line make nine full lines and one of 11 bytes.
    EXPECT_EQ(WrapCommentText(std::string(200, 'x'), 78, sixEach).size(), 10u); // 128 bytes kept
}

TEST(DrawLines, CommentTextWrapsAtWordsAndBetweenJapaneseCharacters)
{
    const TTextWidth sixEach = [](std::string_view s) { return int(6 * s.size()); };
    struct Case {
        const char* text;
        int limit;
        std::vector<std::string> lines;
    };
    // 78 px hold 13 single-byte characters.
    const Case cases[] = {
        { "Stained surface", 78, { "Stained", "surface" } },
        { "open joint, clay filled", 78, { "open joint,", "clay filled" } },
        { "abcdefghijklmnopq", 78, { "abcdefghijklm", "nopq" } }, // one word longer than a line
        { "ab  cd", 24, { "ab", "cd" } },
        // Shift-JIS: 粘土 (two characters, four bytes) then "clay": breaks between characters.
        { "\x94\x53\x93\x79\x94\x53\x93\x79\x94\x53\x93\x79\x94\x53", 24,
            { "\x94\x53\x93\x79", "\x94\x53\x93\x79", "\x94\x53\x93\x79", "\x94\x53" } },
        { "ab\x94\x53"
          "cdef",
            36, { "ab\x94\x53", "cdef" } },
    };
    // Spaces at a break are dropped, even two in a row. In the last case the limit is six bytes,
    // so the Latin word moves down whole after the Japanese character.
    for (const Case& c : cases)
        EXPECT_EQ(WrapCommentText(c.text, c.limit, sixEach), c.lines) << c.text;
}

TEST(DrawLines, AllRowsOfALongCommentAreKeptFromTheNextLabel)
{
    TDrawLines o = View(600);
    tagCommentRecord long_ {};
    long_.type = 1;
    long_.recordedDepth1 = long_.recordedDepth2 = D(60);
    // Twelve short words: twelve rows in a 78 px column.
    std::strcpy(long_.text,
        "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd eeeeeeeeee ffffffffff gggggggggg hhhhhhhhhh "
        "iiiiiiiiii jjjjjjjjjj kkkkkkkkkk llllllllll");
    const int first = o.AddCommentMark(1, long_);
    tagCommentRecord next {};
    next.type = 1;
    next.recordedDepth1 = next.recordedDepth2 = D(62);
    std::strcpy(next.text, "next");
    const int second = o.AddCommentMark(2, next);
    o.LayoutLabels();
    ASSERT_EQ(o.GetMark(first)->labelRows, 12);
    // Both comments want row 0, so the second has to start after all twelve rows of the first. 600
    // px leave 42 rows, enough for both.
    EXPECT_GE(o.GetMark(second)->labelRow, o.GetMark(first)->labelRow + 12);
}

TEST(DrawLines, LabelsNearAButtonAndMovingALabel)
{
    TDrawLines o = View();
    o.AddCrackMark(1, Crack(D(100)));
    o.AddWidthMark(1, Width(D(120), 10, 20));
    o.AddCommentMark(1, Comment(0, D(180), "c"));
    o.DrawMarks();
    // Button positions are set by drawing, so they are read only after DrawMarks.
    const int crackButton = o.GetMark(1)->button.y;
    EXPECT_EQ(o.FindLabelNear(crackButton, 2), 1);
    // The second argument is the slot to leave out of the search, here the label that is asking.
    EXPECT_EQ(o.FindLabelNear(crackButton, 1), 0); // only its own button is there
    EXPECT_EQ(o.FindLabelNear(o.GetMark(2)->button.y - 5, 1), 2);
    // A comment is reported with a negative slot; discontinuities and widths come back positive.
    // An offset of 5 px, as above, still counts as near.
    EXPECT_EQ(o.FindLabelNear(o.GetMark(3)->button.y, 1), -3);

    o.LinkWidthMark(1, 1);
    o.DrawMarks();
    // A linked width's button is indented by 10 px beside that of its owner.
    EXPECT_EQ(o.GetMark(2)->button.x, 50 + 380 + 10);
    EXPECT_TRUE(o.MoveLabelToRow(1)); // its own rows are free to it
    EXPECT_EQ(o.RowEntry(o.GetMark(1)->labelRow + 1), -1);
    o.HideButtons();
    EXPECT_FALSE(o.GetMark(1)->button.visible);
}

TEST(DrawLines, StraightLinesAreCutAtTheViewEdges)
{
    TDrawLines o = View();
    const struct {
        double d1, a1, d2, a2;
        std::vector<TOverlayPoint> expect;
    } cases[] = {
        { D(10), -170, D(20), -160, { { 10, 10 }, { 20, 20 } } },
        { D(-100), -80, D(100), -80, { { 100, 0 }, { 100, 100 } } },
        { D(200), 0, D(400), 20, { { 180, 200 }, { 188, 280 } } }, { D(-100), 0, D(-10), 20, {} },
        { D(100), 200, D(100), 210, { { 20, 100 }, { 30, 100 } } }, // folded
    };
    for (const auto& c : cases)
        EXPECT_EQ(o.LineAzDepth(c.d2, c.a2, c.d1, c.a1), c.expect) << c.d1 << " " << c.a1;
    // Left of the image only the part from its left edge remains.
    o.SetHorizontalRange(360, -170);
    EXPECT_EQ(
        o.LineAzDepth(D(100), -160, D(100), -180), (std::vector<TOverlayPoint> { { 0, 100 }, { 10, 100 } }));
}
