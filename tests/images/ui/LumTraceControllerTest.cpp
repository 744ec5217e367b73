/*
 * Drives the trace controller with mouse steps over a real overlay and checks what reaches a fake
 * document that logs its calls. A press, move and release build a pending trace, width, comment or
 * range box; Ok or CommitComment then turns a pending trace, comment or re-measurement into an
 * edit call, while a new width is stored as soon as its drag ends. For a mark already on the
 * overlay, LabelPress picks it by its slot and the next popup command acts on it. The fixture's
 * scale makes a column a degree and a row half a millimetre, so expected values can be worked out
 * by hand.
 */
#include "images/ui/LumTraceController.h"
#include "images/DrawLines.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kTop = 10.0;
constexpr double kPixelsPerMetre = 2000.0;

// One logged call. The two numbers change meaning with the kind: an edit keeps its command and the
// record number, L the discontinuity and then the width, R the left and top edges. Kind A is an
// attached comment, with its owner's number in n.
struct TCall {
    char kind; // D discontinuity, W width, C comment, L link, U unlink, R capture rect
    int command;
    int n;
};

// Logs the calls in order and keeps the last record of each kind. Its answers are easy to
// recognise (dip 45, depth plus 0.5, comment number 9), so a test can tell which stored field came
// from which answer.
class TFakeDocument : public TLumTraceDocument {
public:
    void StrikeDipOfTrace(const double*, double phase, double, int attitude[2]) override
    {
        attitude[0] = static_cast<int>(phase) % 360;
        attitude[1] = 45;
    }
    bool ConvertDepth(int, double depth[2]) override
    {
        // The half metre offset keeps an adjusted depth from being mistaken for the recorded one.
        depth[1] = depth[0] + 0.5;
        return true;
    }
    double WallDistance(const double* d1, const double* d2, double a1, double a2) override
    {
        // Millimetres along the hole combined with plain degrees across it. Two points at one
        // azimuth therefore give the depth difference alone: 0.02 m gives 20.
        return std::hypot((d2[0] - d1[0]) * 1000.0, a2 - a1);
    }
    int EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record) override
    {
        calls.push_back({ 'D', command, n });
        discontinuity = record;
        // The call and its record are logged even when refused, so a test for a refusal must look
        // at what Ok() returns.
        return refuse ? 0 : 1;
    }
    int EditWidth(int command, int& n, tagWidthRecord& record) override
    {
        calls.push_back({ 'W', command, n });
        width = record;
        return 1;
    }
    int EditComment(int command, int& n, const tagCommentRecord& record) override
    {
        calls.push_back({ 'C', command, n });
        comment = record;
        return 1;
    }
    int EditAttachedComment(int command, int ownerKind, int& owner, const char* text) override
    {
        calls.push_back({ 'A', command, owner });
        attachedKind = ownerKind;
        attachedText = text;
        // Taken by the controller as the number of the attached comment, which it then writes into
        // the owner's commentLink.
        return 9;
    }
    bool LinkWidth(int d, int w) override
    {
        calls.push_back({ 'L', d, w });
        return true;
    }
    bool UnlinkWidth(int d) override
    {
        calls.push_back({ 'U', 0, d });
        return unlinks;
    }
    void SetCaptureRect(int left, int top, int right, int bottom) override
    {
        calls.push_back({ 'R', left, top });
        capture = { left, top, right, bottom };
    }

    std::vector<TCall> calls;
    tagDiscontinuityFixed discontinuity {};
    tagWidthRecord width {};
    tagCommentRecord comment {};
    std::vector<int> capture;
    int attachedKind = 0;
    std::string attachedText;
    bool unlinks = true;
    bool refuse = false;
};

// Sets up an overlay, a document and a controller with no window around them. Each test gets a
// fresh set, but loops inside a test share one and must clear the calls or marks themselves.
class LumTraceControllerTest : public ::testing::Test {
protected:
    LumTraceControllerTest()
    {
        overlay.SetFontHeight(12);
        overlay.SetViewGeometry(0, 0, 360, 400, 500, 380, kTop, kPixelsPerMetre, 1.0);
        // 360 columns starting at azimuth 0, so x equals the azimuth in degrees until a test moves
        // the start of the axis.
        overlay.SetHorizontalRange(360, 0.0);
        controller.SetViewWidths(360, 360);
        // The mask is wider than the 360 picture columns, so a drag can end to the right of the
        // picture and still be inside it.
        controller.SetMaskSize(500, 400);
    }

    // The cast cuts towards zero, so a depth can land one row high: 10.1 - 10.0 is slightly under
    // 0.1 in a double and gives row 199, not 200. Depths read back from clicks are therefore
    // compared within one row.
    static int Row(double depth) { return static_cast<int>((depth - kTop) * kPixelsPerMetre); }
    void Click(int x, int y)
    {
        controller.Press(x, y, false);
        controller.Release(x, y);
    }
    // The last move already reaches the end point, so the release adds no further distance.
    void Drag(int x1, int y1, int x2, int y2)
    {
        controller.Press(x1, y1, false);
        controller.Move((x1 + x2) / 2, (y1 + y2) / 2);
        controller.Move(x2, y2);
        controller.Release(x2, y2);
    }

    TDrawLines overlay;
    TFakeDocument document;
    int rebuilds = 0;
    // Must stay the last member: it holds the overlay, the document and a callback that counts in
    // rebuilds, and members are built in order of declaration and destroyed in reverse.
    TLumTraceController controller { overlay, &document, [this] { ++rebuilds; }, [] {} };
};

TEST_F(LumTraceControllerTest, ThreeClicksOnASinusoidFitAndOkStoresIt)
{
    struct Case {
        double centre, amplitude, phase;
    };
    // An upright case, one whose phase lies near the end of the turn, and a flat trace with no
    // amplitude.
    const Case cases[] = { { 10.1, 0.02, 90.0 }, { 10.05, 0.01, 300.0 }, { 10.1, 0.0, 0.0 } };
    for (const Case& c : cases) {
        document.calls.clear();
        auto depthAt
            = [&](int az) { return c.centre + c.amplitude * std::sin((az - c.phase) * M_PI / 180.0); };
        // The clicks are a third of a turn apart, where the first one puts the handles. For the
        // first case, azimuth 30 gives 10.1 + 0.02 * sin(-60) = 10.0827 m, which is row 165.
        Click(30, Row(depthAt(30)));
        ASSERT_EQ(controller.MeasureState(), kMeasureTrace);
        controller.Press(150, Row(depthAt(150)), false);
        controller.Release(150, Row(depthAt(150)));
        controller.Press(270, Row(depthAt(270)), false);
        controller.Release(270, Row(depthAt(270)));
        const TSineTrace t = controller.Trace().Trace();
        EXPECT_NEAR(t.centre, c.centre, 1.0 / kPixelsPerMetre) << c.phase;
        EXPECT_NEAR(t.amplitude, c.amplitude, 1.0 / kPixelsPerMetre) << c.phase;
        // A flat trace has no meaningful phase. For the others, remainder folds the difference
        // into -180 to 180, so 359 against 0 counts as one degree.
        if (c.amplitude > 0) {
            EXPECT_NEAR(std::remainder(t.phase - c.phase, 360.0), 0.0, 2.0) << c.phase;
        }

        controller.Ok();
        EXPECT_EQ(controller.MeasureState(), kMeasureNothing);
        ASSERT_EQ(document.calls.size(), 1u);
        EXPECT_EQ(document.calls[0].kind, 'D');
        // Command 2 adds a record; the tests below see 4 when an existing one is changed and 8
        // when it is deleted.
        EXPECT_EQ(document.calls[0].command, 2);
        const tagDiscontinuityFixed& r = document.discontinuity;
        EXPECT_DOUBLE_EQ(r.recordedDepth, t.centre);
        EXPECT_DOUBLE_EQ(r.adjustedDepth, t.centre + 0.5);
        EXPECT_DOUBLE_EQ(r.traceAmplitude, t.amplitude);
        EXPECT_EQ(r.dip, 45);
        EXPECT_EQ(r.widthLink, 0);
        EXPECT_EQ(r.commentLink, 0);
        EXPECT_EQ(r.lineWidth, 1);
        EXPECT_EQ(r.colour, 0xFFFFFF);
    }
    // Counted over all three cases, so at least one rebuild for each stored trace on average.
    EXPECT_GE(rebuilds, 3);
}

TEST_F(LumTraceControllerTest, DraggingAHandleRefitsAndTheLabelHandleOnlyMovesTheLabel)
{
    Click(30, 200);
    const THandlePoint h1 = controller.Trace().Handle(1);
    Drag(h1.x, h1.y, h1.x, h1.y + 40);
    EXPECT_GT(controller.Trace().Trace().amplitude, 0.0);
    const TSineTrace before = controller.Trace().Trace();
    const THandlePoint label = controller.Trace().Handle(kLabelHandleTag);
    Drag(label.x, label.y, 100, label.y);
    EXPECT_NEAR(controller.Trace().LabelAzimuth(), 100.0, 0.01);
    // Compared exactly: any refit, even one with the same handles, could change the last digits.
    EXPECT_EQ(controller.Trace().Trace().amplitude, before.amplitude);
}

TEST_F(LumTraceControllerTest, SteepTracesAreStoredAndARefusedOneIsReported)
{
    Click(30, 200);
    // Handles 1 and 2 far apart in depth over a short azimuth span: the
    // fit gives a plane nearly along the hole, many hole diameters tall.
    controller.Press(150, 0, false);
    controller.Release(150, 0);
    const THandlePoint h2 = controller.Trace().Handle(2);
    // Handle 1 is at azimuth 150 on row 0, so this leaves 399 rows, almost 0.2 m, between two
    // handles only two degrees apart. The fitted amplitude is then larger than the whole view is
    // tall.
    Drag(h2.x, h2.y, 152, 399);
    ASSERT_GT(controller.Trace().Trace().amplitude, 4 * 0.066);
    EXPECT_EQ(controller.Ok(), TLumConfirm::Done);
    ASSERT_EQ(document.calls.size(), 1u);
    EXPECT_EQ(document.calls[0].kind, 'D');
    EXPECT_GT(document.discontinuity.traceAmplitude, 4 * 0.066);
    EXPECT_EQ(controller.MeasureState(), kMeasureNothing);

    // A document that refuses the record (a full store) is told apart.
    document.refuse = true;
    Click(30, 200);
    EXPECT_EQ(controller.Ok(), TLumConfirm::Refused);
}

TEST_F(LumTraceControllerTest, WidthDragAddsAWidthUnlessTooShort)
{
    Drag(100, 100, 100, 140);
    ASSERT_EQ(document.calls.size(), 1u);
    EXPECT_EQ(document.calls[0].kind, 'W');
    EXPECT_EQ(document.calls[0].command, 2);
    // 40 rows at 2000 a metre are 0.02 m, and with no azimuth difference the fake's distance is
    // 20.
    EXPECT_NEAR(document.width.widthValue, 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(document.width.recordedDepth1, kTop + 100 / kPixelsPerMetre);
    EXPECT_DOUBLE_EQ(document.width.adjustedDepth2, kTop + 140 / kPixelsPerMetre + 0.5);
    EXPECT_EQ(document.width.colour, 0xFFFFFF);
    EXPECT_EQ(controller.MeasureState(), kMeasureNothing);

    document.calls.clear();
    controller.Press(100, 100, false);
    controller.Move(100, 100);
    controller.Release(100, 100);
    // Only a width is ruled out here; a press without movement may lead to some other call.
    EXPECT_TRUE(document.calls.empty() || document.calls[0].kind != 'W');
}

TEST_F(LumTraceControllerTest, CommentDragTakesItsTypeFromTheDrag)
{
    struct Case {
        int x2, y2;
        int type;
    };
    // A mostly sideways drag gives type 2 and a mostly downward one type 1. The last ends at
    // column 420, beyond the 360 picture columns, and gives type 0, which keeps a single depth.
    const Case cases[] = { { 200, 110, 2 }, { 110, 200, 1 }, { 420, 150, 0 } };
    for (const Case& c : cases) {
        controller.SetEditModeIndex(1);
        document.calls.clear();
        Drag(100, 100, c.x2, c.y2);
        ASSERT_TRUE(controller.CommentPending()) << c.type;
        // The text is longer than a record holds and must arrive cut to 128 characters, with its
        // end mark intact.
        controller.CommitComment(std::string(200, 'x'));
        ASSERT_EQ(document.calls.size(), 1u);
        EXPECT_EQ(document.calls[0].command, 2);
        EXPECT_EQ(document.comment.type, c.type);
        EXPECT_EQ(std::strlen(document.comment.text), 128u);
        if (c.type == 0) {
            EXPECT_EQ(document.comment.recordedDepth2, document.comment.recordedDepth1);
        }
    }
    Drag(100, 100, 200, 110);
    // Cleared after the drag, so that only the calls made by the empty commit are counted.
    document.calls.clear();
    controller.CommitComment("");
    EXPECT_TRUE(document.calls.empty());
}

TEST_F(LumTraceControllerTest, NewWidthsAndCommentsKeepTheirAzimuthsInOneTurn)
{
    // As the window sets it: the axis starts at -180, so x 60 and 80 give -120 and -100.
    overlay.SetHorizontalRange(360, -180.0);
    Drag(60, 100, 80, 140);
    ASSERT_EQ(document.calls.size(), 1u);
    // -120 and -100 gain a full turn and become 240 and 260, while column 200 in the comment below
    // is already 20 and stays as it is.
    EXPECT_NEAR(document.width.azimuth1, 240.0, 1.0);
    EXPECT_NEAR(document.width.azimuth2, 260.0, 1.0);

    controller.SetEditModeIndex(1);
    Drag(60, 100, 200, 110);
    controller.CommitComment("note");
    EXPECT_NEAR(document.comment.azimuth1, 240.0, 1.0);
    EXPECT_NEAR(document.comment.azimuth2, 20.0, 1.0);
}

TEST_F(LumTraceControllerTest, DeleteRemovesTheMarkAndUnlinkDropsTheLink)
{
    tagDiscontinuityRecord d {};
    d.recordedDepth = kTop + 0.05;
    d.traceAmplitude = 0.01;
    d.widthLink = 1;
    // The slot is the mark's place in the overlay, and 3 is its record number. LabelPress takes
    // the slot, but the document must be given the number.
    const int slot = overlay.AddCrackMark(3, d);
    tagWidthRecord w {};
    w.recordedDepth1 = kTop + 0.06;
    w.recordedDepth2 = kTop + 0.07;
    overlay.AddWidthMark(1, w);
    overlay.LinkWidthMark(3, 1);
    ASSERT_GT(overlay.GetMark(slot)->partner, 0);

    // A link the document refuses to drop stays shown.
    document.unlinks = false;
    EXPECT_EQ(controller.LabelPress(slot, 0, true), TLumPopup::Measure);
    controller.Unlink();
    EXPECT_GT(overlay.GetMark(slot)->partner, 0);
    document.unlinks = true;

    // The label is pressed again before each popup command, since the press is what chooses the
    // mark the command works on.
    EXPECT_EQ(controller.LabelPress(slot, 0, true), TLumPopup::Measure);
    controller.Unlink();
    ASSERT_FALSE(document.calls.empty());
    EXPECT_EQ(document.calls.back().kind, 'U');
    EXPECT_EQ(document.calls.back().n, 3);

    controller.LabelPress(slot, 0, true);
    controller.SetLineType(4);
    EXPECT_EQ(document.calls.back().kind, 'D');
    EXPECT_EQ(document.calls.back().command, 4);
    EXPECT_EQ(document.discontinuity.lineType, 4);

    controller.LabelPress(slot, 0, true);
    controller.Delete();
    EXPECT_EQ(document.calls.back().kind, 'D');
    EXPECT_EQ(document.calls.back().command, 8);
    EXPECT_EQ(document.calls.back().n, 3);
}

TEST_F(LumTraceControllerTest, RangeBoxesReachTheCaptureAndEmptyOnesAreIgnored)
{
    controller.SetEditModeIndex(3);
    document.calls.clear();
    // Dragged from the lower right to the upper left: the capture must still get its edges in
    // order, left before right and top before bottom.
    Drag(200, 150, 100, 50);
    EXPECT_EQ(document.capture, (std::vector<int> { 100, 50, 200, 150 }));
    document.calls.clear();
    // A box with height but no width is empty, so it must neither reach the document nor remain as
    // the range.
    Drag(100, 50, 100, 90);
    EXPECT_TRUE(document.calls.empty());
    EXPECT_TRUE(controller.RangeBox().isEmpty());
}

TEST_F(LumTraceControllerTest, RemeasuredWidthStoresCutDepthsAndTurnedAzimuths)
{
    overlay.SetHorizontalRange(360, -180.0);
    tagWidthRecord w {};
    w.recordedDepth1 = kTop + 0.05;
    w.recordedDepth2 = kTop + 0.06;
    // The axis starts at -180, so this is column 90. The stored record must hold the same
    // direction as 270.
    w.azimuth1 = -90.0;
    w.azimuth2 = -90.0;
    w.colour = 0x0000FF;
    const int slot = overlay.AddWidthMark(7, w);
    controller.LabelPress(slot, 0, true);
    controller.Remeasure();
    ASSERT_EQ(controller.MeasureState(), kMeasureWidth);
    ASSERT_EQ(controller.EditedRecord(), 7);
    // Handle 1 sits on point 2; drag it 20 px down.
    const TOverlayPoint p2 = overlay.AzDepthToPixel(w.recordedDepth2, w.azimuth2);
    Drag(p2.x, p2.y, p2.x, p2.y + 20);
    // While a measurement is open the same press gives another popup than the Measure one of an
    // idle mark.
    EXPECT_EQ(controller.LabelPress(slot, 0, true), TLumPopup::Disco);
    controller.Ok();
    ASSERT_FALSE(document.calls.empty());
    EXPECT_EQ(document.calls.back().kind, 'W');
    EXPECT_EQ(document.calls.back().command, 4);
    EXPECT_EQ(document.calls.back().n, 7);
    const tagWidthRecord& r = document.width;
    // The handle that was not dragged keeps its recorded depth exactly. The dragged one takes the
    // depth of its new row, cut to five decimals.
    EXPECT_DOUBLE_EQ(r.recordedDepth1, kTop + 0.05);
    EXPECT_DOUBLE_EQ(r.recordedDepth2, CutDecimals(kTop + (p2.y + 20) / kPixelsPerMetre, 5));
    EXPECT_GE(r.azimuth1, 0.0);
    EXPECT_LT(r.azimuth2, 360.0);
    EXPECT_NEAR(r.azimuth1, 270.0, 1.0);
    // An edit keeps the mark's own colour, where a new width gets 0xFFFFFF.
    EXPECT_EQ(r.colour, 0x0000FF);
    EXPECT_EQ(controller.EditedRecord(), 0);
}

TEST_F(LumTraceControllerTest, ClearingAnAttachedCommentRemovesIt)
{
    tagDiscontinuityRecord d {};
    d.recordedDepth = kTop + 0.05;
    d.commentLink = 4;
    const int slot = overlay.AddCrackMark(3, d);
    tagCommentRecord c {};
    c.type = CommentOfDiscontinuity;
    std::strcpy(c.text, "old");
    overlay.AddAttachedComment(slot, 4, c);
    controller.LabelPress(slot, 0, true);
    controller.BeginMarkComment();
    EXPECT_EQ(controller.PopupCommentText(), "old");
    controller.CommitComment("");
    // The comment is emptied first and its owner stored second, so that the owner no longer links
    // to it.
    ASSERT_EQ(document.calls.size(), 2u);
    EXPECT_EQ(document.calls[0].kind, 'A');
    EXPECT_EQ(document.calls[0].command, 4);
    EXPECT_EQ(document.calls[0].n, 3);
    EXPECT_EQ(document.attachedKind, CommentOfDiscontinuity);
    EXPECT_EQ(document.attachedText, "");
    EXPECT_EQ(document.calls[1].kind, 'D');
    // The fake answers 9 here as well, so the zero shows that a cleared text drops the link
    // whatever number comes back.
    EXPECT_EQ(document.discontinuity.commentLink, 0);
}

TEST_F(LumTraceControllerTest, ATextForAWidthWithoutCommentAttachesOne)
{
    tagWidthRecord w {};
    w.recordedDepth1 = kTop + 0.05;
    w.recordedDepth2 = kTop + 0.06;
    const int slot = overlay.AddWidthMark(2, w);
    controller.LabelPress(slot, 0, true);
    controller.BeginMarkComment();
    controller.CommitComment("wet");
    ASSERT_EQ(document.calls.size(), 2u);
    EXPECT_EQ(document.calls[0].kind, 'A');
    EXPECT_EQ(document.calls[0].command, 2);
    EXPECT_EQ(document.attachedKind, CommentOfWidth);
    EXPECT_EQ(document.attachedText, "wet");
    EXPECT_EQ(document.calls[1].kind, 'W');
    // The attached comment has to be stored first, because its number is only known from the
    // document's answer and goes into the width stored after it.
    EXPECT_EQ(document.width.commentLink, 9);
}

TEST_F(LumTraceControllerTest, DroppingAWidthLabelOnADiscontinuityLabelLinksThem)
{
    tagDiscontinuityRecord d {};
    d.recordedDepth = kTop + 0.05;
    d.traceAmplitude = 0.01;
    const int disco = overlay.AddCrackMark(5, d);
    tagWidthRecord w {};
    w.recordedDepth1 = kTop + 0.1;
    w.recordedDepth2 = kTop + 0.11;
    w.azimuth1 = w.azimuth2 = 90.0;
    const int width = overlay.AddWidthMark(6, w);
    // Label buttons get their positions when the marks are drawn, so the drawing must come before
    // they are read.
    overlay.DrawMarks();
    const TOverlayButton target = overlay.GetMark(disco)->button;
    const TOverlayButton dragged = overlay.GetMark(width)->button;
    ASSERT_TRUE(target.exists && dragged.exists);
    ASSERT_NE(target.y, dragged.y);

    controller.MousePress(dragged.x + 1, dragged.y + 1, false);
    controller.MouseMove(dragged.x + 1, dragged.y + 200);
    // 200 pixels down there is no discontinuity label under the mouse, so the cursor offers no
    // link.
    EXPECT_EQ(controller.LabelDropCursor(), 0);
    controller.MouseMove(dragged.x + 1, target.y + 1);
    EXPECT_TRUE(controller.LinkDropAllowed());
    EXPECT_EQ(controller.LabelDropCursor(), 1);
    controller.MouseRelease(dragged.x + 1, target.y + 1);
    ASSERT_FALSE(document.calls.empty());
    EXPECT_EQ(document.calls.back().kind, 'L');
    EXPECT_EQ(document.calls.back().command, 5);
    EXPECT_EQ(document.calls.back().n, 6);
    // The permission to drop ends with the release and must not carry over into the next drag.
    EXPECT_FALSE(controller.LinkDropAllowed());
}

TEST_F(LumTraceControllerTest, TwoHandlesAtOneAzimuthStoreAParallelPlane)
{
    Click(30, 200);
    const THandlePoint h1 = controller.Trace().Handle(1);
    // Handle 0 is already at azimuth 30 on row 200. No sine passes through two depths at one
    // azimuth, so the trace gets the fixed amplitude for a plane parallel to the hole.
    Drag(h1.x, h1.y, 30, 260);
    ASSERT_EQ(controller.Trace().Trace().amplitude, kParallelAmplitude);
    controller.Ok();
    ASSERT_EQ(document.calls.size(), 1u);
    EXPECT_EQ(document.discontinuity.traceAmplitude, kParallelAmplitude);
    // The phase must remain a real number although the fit has no solution; a NaN would otherwise
    // be stored with the record.
    EXPECT_TRUE(std::isfinite(document.discontinuity.tracePhase));
}

TEST_F(LumTraceControllerTest, ARemeasuredTracesHandlesMoveInMeasureAndCommentMode)
{
    for (int mode : { 0, 1 }) {
        SCOPED_TRACE(mode);
        // Both rounds use the same record number, so the mark of the first is removed before the
        // second adds its own.
        overlay.ClearAll();
        controller.SetEditModeIndex(mode);
        tagDiscontinuityRecord d {};
        d.recordedDepth = kTop + 0.1;
        d.traceAmplitude = 0.02;
        d.tracePhase = 90.0;
        d.markAzimuth = 140.0;
        const int slot = overlay.AddCrackMark(4, d);
        controller.LabelPress(slot, 0, true);
        controller.Remeasure();
        ASSERT_EQ(controller.MeasureState(), kMeasureTrace);
        const TSineTrace before = controller.Trace().Trace();
        const THandlePoint h1 = controller.Trace().Handle(1);
        Drag(h1.x, h1.y, h1.x, h1.y + 40);
        // Elsewhere on the picture this drag would start a width or a comment. The exact handle
        // position and the unchanged state show that the handle took the press instead.
        EXPECT_EQ(controller.Trace().Handle(1), (THandlePoint { h1.x, h1.y + 40 }));
        EXPECT_NE(controller.Trace().Trace().centre, before.centre);
        EXPECT_EQ(controller.MeasureState(), kMeasureTrace);
        controller.Cancel();
    }
}

TEST_F(LumTraceControllerTest, HandlesOutsideTheMaskAreNeitherDrawnNorGrabbed)
{
    const QRgb handle = QColor(Qt::cyan).rgb();
    // Rows painted above the picture, as a header would take. With this offset a handle just
    // outside the view still falls inside the test image, where a wrongly drawn one can be seen.
    constexpr int kOriginY = 50;
    auto paint = [this] {
        QImage image(500, 500, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        controller.Paint(painter, 0, kOriginY);
        return image;
    };

    // A trace reaching above the view: its handle at 300 degrees lies over the header.
    tagDiscontinuityRecord d {};
    d.recordedDepth = kTop + 0.01;
    d.traceAmplitude = 0.03;
    // The centre is on row 20 and the amplitude is 60 rows, so at 300 degrees the trace is at 20 -
    // 52 = -32, which is row 18 of the painted image.
    d.markAzimuth = 140.0;
    int slot = overlay.AddCrackMark(4, d);
    controller.LabelPress(slot, 0, true);
    controller.Remeasure();
    ASSERT_EQ(controller.MeasureState(), kMeasureTrace);
    const THandlePoint inside = controller.Trace().Handle(0);
    const THandlePoint above = controller.Trace().Handle(2);
    ASSERT_GE(inside.y, 0);
    ASSERT_LT(above.y, 0);
    QImage image = paint();
    EXPECT_EQ(image.pixel(inside.x, inside.y + kOriginY), handle);
    EXPECT_NE(image.pixel(above.x, above.y + kOriginY), handle);
    controller.Cancel();

    // A re-measured width whose second point lies below the image keeps it.
    overlay.ClearAll();
    tagWidthRecord w {};
    w.recordedDepth1 = kTop + 0.05;
    // Row 420 lies below the 400 rows of the mask but, with the offset, at row 470 of the 500
    // painted.
    w.recordedDepth2 = kTop + 0.21;
    w.azimuth1 = w.azimuth2 = 100.0;
    slot = overlay.AddWidthMark(7, w);
    controller.LabelPress(slot, 0, true);
    controller.Remeasure();
    ASSERT_EQ(controller.MeasureState(), kMeasureWidth);
    const TOverlayPoint p1 = overlay.AzDepthToPixel(w.recordedDepth1, w.azimuth1);
    const TOverlayPoint p2 = overlay.AzDepthToPixel(w.recordedDepth2, w.azimuth2);
    ASSERT_GE(p2.y, 400);
    image = paint();
    EXPECT_EQ(image.pixel(p1.x, p1.y + kOriginY), handle);
    EXPECT_NE(image.pixel(p2.x, p2.y + kOriginY), handle);
    // The press falls outside the mask, so it must not take hold of the handle: the depth stored
    // below is still 10.21, not that of row 300.
    Drag(p2.x, p2.y, p2.x, 300);
    controller.LabelPress(slot, 0, true);
    controller.Ok();
    ASSERT_FALSE(document.calls.empty());
    EXPECT_EQ(document.calls.back().kind, 'W');
    EXPECT_DOUBLE_EQ(document.width.recordedDepth2, CutDecimals(kTop + 0.21, 5));
}

TEST_F(LumTraceControllerTest, ADraggedLabelButtonFollowsTheMouseAndDropsOnTheRowUnderIt)
{
    tagDiscontinuityRecord d {};
    d.recordedDepth = kTop + 0.05;
    d.traceAmplitude = 0.01;
    const int slot = overlay.AddCrackMark(5, d);
    overlay.DrawMarks();
    const TOverlayButton start = overlay.GetMark(slot)->button;
    const int row = overlay.GetMark(slot)->labelRow;
    const int rows = 5;
    const int moved = start.y + rows * overlay.RowHeight();

    // Grabbed two pixels below the button's top. That distance is kept during the drag, so a mouse
    // at moved + 2 puts the top at moved.
    controller.MousePress(start.x + 1, start.y + 2, false);
    controller.MouseMove(start.x + 1, moved + 2);
    EXPECT_EQ(overlay.GetMark(slot)->button.y, moved);
    EXPECT_EQ(controller.LabelDropCursor(), 0);
    // A repaint while dragging keeps the button at the mouse.
    overlay.DrawMarks();
    EXPECT_EQ(overlay.GetMark(slot)->button.y, moved);

    controller.MouseRelease(start.x + 1, moved + 2);
    // Moving a label only changes its row in the overlay; no record is edited.
    EXPECT_TRUE(document.calls.empty());
    EXPECT_EQ(overlay.GetMark(slot)->labelRow, row + rows);
    EXPECT_EQ(overlay.GetMark(slot)->button.y, moved);
    EXPECT_FALSE(controller.LabelDragging());
}

} // namespace
