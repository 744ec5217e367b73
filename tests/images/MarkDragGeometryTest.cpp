/*
 * Checks the functions that turn mouse drags into marks, fill and change the mark records, and
 * decide which marks the overlay shows. Tables of inputs sit on both sides of each limit, with the
 * failing input streamed into the message. The last test joins pixels and records through a
 * TDrawLines view, whose geometry and horizontal range are set before any point is converted.
 */
#include "images/MarkDragGeometry.h"

#include "images/DrawLines.h"
#include "images/SineFit.h"
#include "model/DataRecords.h"

#include <gtest/gtest.h>

#include <cstring>

// With the press at 100,100 a measurement is ignored while neither axis has moved more than one
// pixel, so 101,99 is ignored and 102,100 is not. The comment column is true where either axis is
// off by exactly one pixel, however far the other went: 130,101 is ignored, a move of zero is not.
TEST(MarkDragGeometry, SmallMovesDrawNothing)
{
    const struct {
        TDragPoint mouse;
        bool measureIgnored, commentIgnored;
    } cases[] = {
        { { 100, 100 }, true, false },
        { { 101, 99 }, true, true },
        { { 101, 110 }, false, true },
        { { 102, 100 }, false, false },
        { { 130, 101 }, false, true },
        { { 130, 140 }, false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeasureMoveIgnored({ 100, 100 }, c.mouse), c.measureIgnored)
            << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(CommentMoveIgnored({ 100, 100 }, c.mouse), c.commentIgnored)
            << c.mouse.x << "," << c.mouse.y;
    }
}

// An x up to and including 300 is kept; from 301 on the end jumps to 360. The y value passes
// through unchanged.
TEST(MarkDragGeometry, RubberEndStopsAtTheTurn)
{
    EXPECT_EQ(RubberEnd({ 200, 30 }, 300, 360), (TDragPoint { 200, 30 }));
    EXPECT_EQ(RubberEnd({ 300, 30 }, 300, 360), (TDragPoint { 300, 30 }));
    EXPECT_EQ(RubberEnd({ 301, 30 }, 300, 360), (TDragPoint { 360, 30 }));
    // The limit is strict: a width of exactly 0.01 is not stored.
    EXPECT_FALSE(WidthWorthStoring(0.01));
    EXPECT_TRUE(WidthWorthStoring(0.011));
}

// The larger absolute offset picks the type, so 50,60 (50 across, 40 down) gives 2 although both
// offsets are negative, and a tie gives 1. A release at x 400, past the 360 limit, gives type 0
// and puts the second point back on the press.
TEST(MarkDragGeometry, CommentShapeFromTheDrag)
{
    const struct {
        TDragPoint release;
        int type;
        TDragPoint point2;
    } cases[] = {
        { { 400, 50 }, 0, { 100, 100 } }, // in the label column: points at the press
        { { 200, 130 }, 2, { 200, 130 } }, // more across
        { { 120, 200 }, 1, { 120, 200 } }, // more down
        { { 150, 150 }, 1, { 150, 150 } }, // equal: band
        { { 50, 60 }, 2, { 50, 60 } }, // left and up
    };
    for (const auto& c : cases) {
        const TCommentShape s = CommentShapeOfDrag({ 100, 100 }, c.release, 360);
        EXPECT_EQ(s.type, c.type) << c.release.x << "," << c.release.y;
        EXPECT_EQ(s.point2, c.point2) << c.release.x << "," << c.release.y;
    }
}

TEST(MarkDragGeometry, RangeBoxIsNormalisedAndAnEmptyOneIgnored)
{
    const struct {
        TDragPoint press, mouse;
        TRangeRect rect;
        bool captured;
    } cases[] = {
        { { 10, 20 }, { 50, 80 }, { 10, 20, 40, 60 }, true },
        { { 50, 80 }, { 10, 20 }, { 10, 20, 40, 60 }, true }, // up and left
        { { 50, 20 }, { 10, 80 }, { 10, 20, 40, 60 }, true }, // left only
        { { 10, 20 }, { 10, 20 }, { 10, 20, 0, 0 }, false },
        { { 10, 20 }, { 40, 20 }, { 10, 20, 30, 0 }, false },
    };
    for (const auto& c : cases) {
        const TRangeRect r = RangeRectOfDrag(c.press, c.mouse);
        EXPECT_EQ(r, c.rect);
        // The range holds left, top, width and height, the capture holds the right and bottom
        // edges: 10 + 40 = 50 and 20 + 60 = 80. One zero side is enough for no capture.
        const auto capture = CaptureRectOfRange(r);
        ASSERT_EQ(capture.has_value(), c.captured);
        if (capture) {
            EXPECT_EQ(*capture, (TCaptureRect { 10, 20, 50, 80 }));
        }
    }
}

TEST(MarkDragGeometry, NewRecordsCarryTheDefaultLine)
{
    // Arguments run recorded depth, adjusted depth, azimuth for the first point, then the same for
    // the second, then the width. Neighbouring doubles swapped by mistake would still compile, so
    // distinct values are used.
    const tagWidthRecord w = NewWidthRecord(10.1, 10.2, -30.0, 10.3, 10.4, 40.0, 2.5);
    EXPECT_EQ(w.recordedDepth1, 10.1);
    EXPECT_EQ(w.adjustedDepth2, 10.4);
    EXPECT_EQ(w.azimuth1, -30.0);
    EXPECT_EQ(w.widthValue, 2.5);
    EXPECT_EQ(w.commentLink, 0);
    EXPECT_EQ(w.lineType, 0);
    EXPECT_EQ(w.lineWidth, 1);
    EXPECT_EQ(w.colour, 0xFFFFFF);

    const tagDiscontinuityRecord d = NewDiscontinuityRecord({ 12.0, 0.04, 210.5 }, 140.0);
    EXPECT_EQ(d.recordedDepth, 12.0);
    EXPECT_EQ(d.traceAmplitude, 0.04);
    EXPECT_EQ(d.tracePhase, 210.5);
    EXPECT_EQ(d.markAzimuth, 140.0);
    EXPECT_EQ(d.widthLink, 0);
    EXPECT_EQ(d.commentLink, 0);
    EXPECT_EQ(d.widthValue, 0.0);
    EXPECT_EQ(d.lineWidth, 1);
    EXPECT_EQ(d.colour, 0xFFFFFF);

    const tagCommentRecord c = NewCommentRecord(2, 10.0, 5.0, 10.5, 60.0);
    EXPECT_EQ(c.type, 2);
    EXPECT_EQ(c.recordedDepth2, 10.5);
    EXPECT_EQ(c.azimuth2, 60.0);
    EXPECT_EQ(c.text[0], '\0');
    EXPECT_EQ(c.colour, 0xFFFFFF);
}

// Digits past the fifth decimal are cut, not rounded: 10.1234567 gives 10.12345. A negative
// azimuth is cut before 360 is added, giving 269.87655; adding first would give 269.87654.
TEST(MarkDragGeometry, RemeasuredWidthIsCutAndTurnedPositive)
{
    tagWidthRecord w = NewWidthRecord(10.1234567, 0, -90.1234567, 10.3000004, 0, 45.5, 1.0);
    FinishRemeasuredWidth(w);
    EXPECT_DOUBLE_EQ(w.recordedDepth1, 10.12345);
    EXPECT_DOUBLE_EQ(w.recordedDepth2, 10.3);
    EXPECT_DOUBLE_EQ(w.azimuth1, 360.0 - 90.12345);
    EXPECT_DOUBLE_EQ(w.azimuth2, 45.5);
}

TEST(MarkDragGeometry, MenuTagsToLineTypeAndColour)
{
    const int types[][2] = { { 0, 0 }, { 1, 1 }, { 4, 4 }, { 5, 0 }, { -1, 0 } };
    for (const auto& t : types)
        EXPECT_EQ(LineTypeOfTag(t[0]), t[1]) << t[0];
    // Tags outside 0 to 15 fall back to 0xFFFFFF, the colour of tag 15.
    const int colours[][2] = { { 0, 0x000000 }, { 1, 0x000080 }, { 9, 0x0000FF }, { 12, 0xFF0000 },
        { 15, 0xFFFFFF }, { 16, 0xFFFFFF }, { -1, 0xFFFFFF } };
    for (const auto& c : colours)
        EXPECT_EQ(LineColourOfTag(c[0]), c[1]) << c[0];
}

TEST(MarkDragGeometry, WhatTheOverlayShows)
{
    tagWidthRecord w = NewWidthRecord(9.9, 0, 0, 10.05, 0, 0, 1);
    EXPECT_TRUE(WidthInView(w, 10.0, 11.0));
    // The ends are now 9.9 and 11.0. The bottom limit is exclusive and a mark spanning the whole
    // view has no end inside it, so it is not shown.
    w.recordedDepth2 = 11.0;
    EXPECT_FALSE(WidthInView(w, 10.0, 11.0));

    // Depth plus or minus amplitude must reach the view: 9.95 + 0.05 just touches the top and
    // counts, while 11.05 - 0.05 only meets the bottom and does not.
    EXPECT_TRUE(TraceInView(9.95, 0.05, 10.0, 11.0));
    EXPECT_FALSE(TraceInView(9.9, 0.05, 10.0, 11.0)); // wholly above
    EXPECT_FALSE(TraceInView(11.05, 0.05, 10.0, 11.0)); // at the bottom
    EXPECT_TRUE(TraceInView(11.04, 0.05, 10.0, 11.0));

    tagCommentRecord c = NewCommentRecord(1, 10.2, 0, 10.3, 0);
    EXPECT_FALSE(CommentInView(c, 10.0, 11.0)); // no text
    std::strcpy(c.text, "joint");
    EXPECT_TRUE(CommentInView(c, 10.0, 11.0));
    // These types stay hidden even though the text and depths would pass.
    for (int type : { 4, 5 }) {
        c.type = type;
        EXPECT_FALSE(CommentInView(c, 10.0, 11.0)) << type;
    }

    EXPECT_TRUE(KivFrameInView(9.0, 10.5, 10.0, 11.0)); // only its bottom inside
    EXPECT_TRUE(KivFrameInView(10.5, 12.0, 10.0, 11.0));
    EXPECT_FALSE(KivFrameInView(9.0, 12.0, 10.0, 11.0));
}

TEST(MarkDragGeometry, HandlesOfAWidthOrCommentMoveItsPoints)
{
    TDrawLines overlay;
    // The view starts at depth 10.0 with 2000 pixels per depth unit, and x 0 stands for azimuth
    // -180 at one pixel per degree.
    overlay.SetViewGeometry(0, 0, 360, 400, 460, 365, 10.0, 2000.0, 1.0);
    overlay.SetHorizontalRange(360, -180.0);

    tagWidthRecord w = NewWidthRecord(10.05, 0, -90.0, 10.1, 0, 90.0, 1.0);
    // Depth 10.1 gives row 199, not 200, because 10.1 - 10.0 is slightly below 0.1 in binary and
    // the product is truncated.
    EXPECT_EQ(WidthHandlePoints(w, overlay), (std::array<TDragPoint, 2> { { { 90, 100 }, { 270, 199 } } }));
    MoveWidthPoint(w, 1, { 300, 40 }, overlay);
    EXPECT_DOUBLE_EQ(w.azimuth2, 120.0);
    EXPECT_DOUBLE_EQ(w.recordedDepth2, 10.02);
    EXPECT_EQ(w.azimuth1, -90.0);
    // Point indexes are 0 and 1; index 2 must leave the record as it was.
    MoveWidthPoint(w, 2, { 0, 0 }, overlay);
    EXPECT_DOUBLE_EQ(w.azimuth2, 120.0);

    tagCommentRecord c = NewCommentRecord(1, 10.05, 0.0, 10.1, 0.0);
    EXPECT_EQ(CommentHandlePoints(c, overlay)[0], (TDragPoint { 180, 100 }));
    MoveCommentPoint(c, 0, { 0, 20 }, overlay);
    EXPECT_DOUBLE_EQ(c.azimuth1, -180.0);
    EXPECT_DOUBLE_EQ(c.recordedDepth1, 10.01);
    EXPECT_EQ(c.recordedDepth2, 10.1);
}
