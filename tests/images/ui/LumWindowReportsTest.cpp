/*
 * Checks what a LUM window tells its surroundings: modes, zoom and limits, capture rectangles,
 * moved frames and the direction letters it draws. A recording host turns most calls into short
 * texts, and taking the log empties it, so a test sees just the calls since its previous step.
 * Frames and capture rectangles are stored as values instead, for comparing coordinates. Windows
 * are either linked to the document, whose inclination the tests change, or opened on their own.
 * Modal dialogs are answered by a zero timer set before the call that opens them.
 */
#include "images/ui/ImgWnLUM.h"

#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "images/DrawLines.h"
#include "images/ImageWindows.h"
#include "images/ui/ImageWindowHost.h"
#include "images/ui/LumTraceController.h"
#include "images/ui/LumWnDispOption.h"
#include "images/ui/MoveFrame.h"
#include "model/LumImageHeader.h"
#include "platform/Paths.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kStart = 1000000; // 10 m

// Writes down what the window tells its host, one text per call.
class TTalkHost : public TImageWindowHost {
public:
    // One accepted frame move; depths are in metres and azimuths in degrees.
    struct Frame {
        int link;
        double top;
        double bottom;
        double left;
        double right;
    };

    int Language() const override { return 9; }
    // Logs one number where SetZoomAndAspect logs two, so the texts "zoom 7" and "zoom 7 1" tell
    // the calls apart.
    void SetZoom(int zoomIndex) override { Log("zoom", zoomIndex); }
    void ChildActivated(TImageWindow&) override { calls.push_back("activated"); }
    void CloseActiveChild(TImageWindow&) override { calls.push_back("close"); }
    bool GetKivFrame(int, tagKivFrame&) override { return false; }
    void SetViewDepth(double) override { }
    void ShowImageProperties() override { }
    bool AzimuthEnabled() override { return azimuth; }
    void SetViewMode(int mode) override { Log("view", mode); }
    void SetEditMode(int mode) override { Log("edit", mode); }
    void SetZoomAndAspect(int zoomIndex, int aspectIndex) override { Log("zoom", zoomIndex, aspectIndex); }
    void SetZoomLimits(TImageWindow&, int zoomLimit, int aspectLimit) override
    {
        Log("limits", zoomLimit, aspectLimit);
    }
    void SetCaptureRect(int left, int top, int width, int height) override
    {
        Log("capture", left, top, width, height);
    }
    void OpenImageWindow(int link) override { Log("open", link); }
    // Kept apart from the text log because the values need comparing with a tolerance. A test that
    // expects a frame must look in frames, since calls does not show it.
    bool SetKivFrame(int link, double top, double bottom, double left, double right) override
    {
        frames.push_back({ link, top, bottom, left, right });
        return true;
    }

    // Hands over the log and leaves it empty in one step. Calling it without using the result
    // discards the reports of the set-up.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::vector<Frame> frames;
    bool azimuth = false;

private:
    template <class... Values> void Log(const char* what, Values... values)
    {
        // The fold appends the values from left to right, so Log("limits", 5, 0) becomes "limits 5
        // 0".
        std::string text = what;
        ((text += " " + std::to_string(values)), ...);
        calls.push_back(text);
    }
};

// Only the capture rectangle matters here; every edit is refused.
class TCaptureOnly : public TLumTraceDocument {
public:
    void StrikeDipOfTrace(const double*, double, double, int attitude[2]) override
    {
        attitude[0] = attitude[1] = 0;
    }
    bool ConvertDepth(int, double*) override { return false; }
    double WallDistance(const double*, const double*, double, double) override { return 0.0; }
    int EditDiscontinuity(int, int&, const tagDiscontinuityFixed&) override { return 0; }
    int EditWidth(int, int&, tagWidthRecord&) override { return 0; }
    int EditComment(int, int&, const tagCommentRecord&) override { return 0; }
    int EditAttachedComment(int, int, int&, const char*) override { return 0; }
    bool LinkWidth(int, int) override { return false; }
    bool UnlinkWidth(int) override { return false; }
    void SetCaptureRect(int left, int top, int right, int bottom) override
    {
        // Right and bottom arrive as exclusive edges, while QRect stores the last pixel inside.
        // Edges 150, 80, 230, 140 become a rectangle of 80 by 60 pixels ending at (229, 139).
        captures.push_back(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    }

    std::vector<QRect> captures;
};

// The window's display options with one choice of a group picked, then OK.
void PickDisplayOption(TImageWndLUM& window, QButtonGroup* TLumWnDispOption::*group, int id)
{
    // The timer must be set before ShowDisplayOptions, which does not return until the dialog
    // closes; the timer fires inside the dialog's own event loop. The member pointer selects which
    // button group is clicked.
    QTimer::singleShot(0, [group, id] {
        auto* dialog = qobject_cast<TLumWnDispOption*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        (dialog->*group)->button(id)->click();
        dialog->OKButton->click();
    });
    window.ShowDisplayOptions();
}

class LumWindowReportsTest : public ::testing::Test {
protected:
    // Writes 2000 lines, 2 m at the default step of 1 mm. The file name is fixed, so a later call
    // in the same test replaces the earlier image.
    std::string Write(int depthStep = 100, int width = 360, bool oriented = false)
    {
        tagLumImageSpec spec;
        spec.width = width;
        spec.lines = 2000;
        spec.startDepth = kStart;
        spec.depthStep = depthStep;
        spec.textured = true;
        const std::string path = dir.File("hole.LUM");
        EXPECT_EQ(WriteLumImage(path, spec), "");
        if (oriented) {
            // The existing header is read first so that changing the two direction fields keeps
            // the rest of it. The 8 and 2 are the results these calls are expected to return.
            tagLumImageHeader header {};
            EXPECT_EQ(ReadLumImageHeader(NativePath(path), &header), 8);
            header.oriented = 1;
            header.inclination = -90;
            EXPECT_EQ(WriteLumImageHeader(NativePath(path), &header), 2);
        }
        return path;
    }

    // Leaves the image unopened, so that a test can attach a trace document or mark filler first.
    std::unique_ptr<TImageWndLUM> Make()
    {
        auto window = std::make_unique<TImageWndLUM>(9, &document, &host);
        window->resize(800, 600);
        return window;
    }

    // A value of 1 opens the window linked to the document, 2 opens it on its own.
    std::unique_ptr<TImageWndLUM> Open(const std::string& path, int linked)
    {
        auto window = Make();
        EXPECT_EQ(window->OpenImage(NativePath(path), linked), 1);
        return window;
    }

    // The calls whose text starts with one of the words.
    std::vector<std::string> Only(const std::vector<std::string>& calls, std::vector<std::string> words)
    {
        // Keeps the calls in their order. A word must be the whole text or be followed by a space,
        // so "zoom" keeps "zoom 7 1" but would not keep "zoomed 7".
        std::vector<std::string> kept;
        for (const std::string& call : calls)
            for (const std::string& word : words)
                if (call.rfind(word + " ", 0) == 0 || call == word)
                    kept.push_back(call);
        return kept;
    }

    // The windows hold pointers to the host and document. They are locals of the tests or members
    // of a derived fixture, so they are destroyed before these.
    TempDir dir;
    TTalkHost host;
    FakeHoleDirection document;
};

using Calls = std::vector<std::string>;

TEST_F(LumWindowReportsTest, ModesGoToTheHostOnOpeningActivationAndEveryModeChange)
{
    auto w = Open(Write(), 1);
    EXPECT_EQ(Only(host.Take(), { "view", "edit", "limits" }), (Calls { "view 1", "edit 16", "limits 5 0" }));
    w->Activated();
    // Compares the whole log without a filter, so an additional report would fail too. Activation
    // repeats the opening state and adds the zoom.
    EXPECT_EQ(host.Take(), (Calls { "activated", "view 1", "edit 16", "limits 5 0", "zoom 7 1" }));

    struct Step {
        std::function<void()> act;
        Calls reported;
    };
    // The steps build on one another. The repeated 32 is silent because the step before it set
    // that mode, and returning to the flat view gives edit 16 rather than the 64 in use before the
    // 3-D view.
    const Step steps[] = {
        { [&] { w->SetEditMode(32); }, { "view 1", "edit 32" } },
        { [&] { w->SetEditMode(32); }, {} }, // already the mode
        { [&] { w->SetEditMode(48); }, {} }, // RQD is not offered
        { [&] { w->SetEditMode(64); }, { "view 1", "edit 64" } },
        { [&] { w->SetViewMode(17); }, { "view 17", "edit 0" } },
        { [&] { w->SetViewMode(1); }, { "view 1", "edit 16" } }, // the flat view measures again
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Names the failing step by its index, as the comparison below is the same line for them
        // all.
        SCOPED_TRACE(i);
        steps[i].act();
        EXPECT_EQ(Only(host.Take(), { "view", "edit" }), steps[i].reported);
    }

    // A window opened on its own has no edit modes.
    auto single = Open(Write(), 2);
    EXPECT_EQ(Only(host.Take(), { "view", "edit" }), (Calls { "view 1", "edit 0" }));
    // The mode is refused without a report, so the log stays empty.
    single->SetEditMode(32);
    EXPECT_EQ(Only(host.Take(), { "view", "edit" }), Calls {});
}

TEST_F(LumWindowReportsTest, ZoomAndAspectChangesAndTheLimitsOfWideImagesGoToTheHost)
{
    auto w = Open(Write(), 1);
    host.Take();
    w->SelectZoom(9);
    w->SelectAspect(0);
    w->SelectAspect(0); // unchanged
    w->ZoomInStep();
    // A lower index is a larger scale: 9 is 1/3, 7 is 1/1 and 5 is 2/1. Zooming in from 9
    // therefore reports 8, and the repeated aspect adds no entry.
    EXPECT_EQ(Only(host.Take(), { "zoom" }), (Calls { "zoom 9 1", "zoom 9 0", "zoom 8 0" }));

    // Pixel display of an image wider than 720 pixels stays at 1/1, 1:1 at most.
    auto wide = Open(Write(250, 721), 1);
    EXPECT_EQ(Only(host.Take(), { "limits" }), (Calls { "limits 7 1" }));
    // Neither choice is reported, because the zoom is held at 7 and aspect 2 lies beyond the limit
    // of 1.
    wide->SelectZoom(9);
    wide->SelectAspect(2);
    EXPECT_EQ(Only(host.Take(), { "zoom" }), Calls {});

    // Turning pixel display on for a wide image reports its new limits and
    // brings a zoom from either side (1/3, 2/1) to 1/1.
    for (const int zoom : { 9, 5 }) {
        SCOPED_TRACE(zoom);
        // 721 columns is one more than the width up to which pixel display may be scaled. With a
        // step of 100 the image still accepts another zoom until the dialog turns pixel display
        // on.
        auto scaled = Open(Write(100, 721), 1);
        scaled->SelectZoom(zoom);
        // Drops the reports of opening and of SelectZoom, leaving those caused by the dialog.
        host.Take();
        PickDisplayOption(*scaled, &TLumWnDispOption::DispType, 1);
        ASSERT_TRUE(scaled->PixelDisplay());
        EXPECT_EQ(Only(host.Take(), { "limits", "zoom" }), (Calls { "limits 7 1", "zoom 7 1" }));
        EXPECT_EQ(scaled->ZoomIndex(), 7);
    }
}

TEST_F(LumWindowReportsTest, ShowingCapturesTheWholeClientAndLosingActivationCancelsATrace)
{
    auto w = Open(Write(), 1);
    // Drops what opening reported, so the calls below come from showing the window.
    host.Take();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(Only(host.Take(), { "activated", "capture" }),
        (Calls {
            "activated", "capture 0 0 " + std::to_string(w->width()) + " " + std::to_string(w->height()) }));
    EXPECT_FALSE(w->ShowTraceLineButton()->isHidden());

    TLumTraceController* trace = w->TraceController();
    ASSERT_NE(trace, nullptr);
    const QPoint click = trace->Origin() + QPoint(100, 60);
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, click);
    ASSERT_EQ(trace->MeasureState(), kMeasureTrace);
    // Gaining activation must leave the trace alone, which shows that the drop further down comes
    // from losing it.
    w->ActivationChanged(true);
    EXPECT_EQ(trace->MeasureState(), kMeasureTrace);
    w->ActivationChanged(false);
    EXPECT_EQ(trace->MeasureState(), kMeasureNothing);
}

TEST_F(LumWindowReportsTest, ARangeDrawnEnablesClipAndSetsTheCaptureUntilTheModeChanges)
{
    TCaptureOnly capture;
    auto w = Make();
    w->SetTraceDocument(&capture);
    ASSERT_EQ(w->OpenImage(NativePath(Write()), 1), 1);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QMenu* clip = w->EditMenu()->findChild<QMenu*>(QStringLiteral("emCopy"));
    ASSERT_NE(clip, nullptr);
    QAction* toFile = w->EditMenu()->findChild<QAction*>(QStringLiteral("emCopyToFile"));
    ASSERT_NE(toFile, nullptr);

    // Selects drawing a range; Clip must be off until there is one.
    w->SetEditMode(64);
    EXPECT_FALSE(clip->menuAction()->isEnabled());
    const QPoint from(150, 80);
    const QPoint to(230, 140);
    // Taken before the drag as a reference for the inverted outline. The mask removes the alpha
    // byte, because inversion concerns the colour alone: 0x102030 becomes 0xEFDFCF.
    const QRgb corner = w->RenderClient().pixel(from) & 0xFFFFFF;
    // The middle of the range, (190, 110), lies off the outline and must keep its colour.
    const QRgb inside = w->RenderClient().pixel((from + to) / 2);
    QTest::mousePress(w.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(w.get(), (from + to) / 2);
    QTest::mouseMove(w.get(), to);
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(w->HasClipRange());
    // Clipping to a file needs the image capture, which this window does not
    // offer, so the submenu does not open onto nothing.
    EXPECT_FALSE(toFile->isEnabled());
    EXPECT_FALSE(clip->menuAction()->isEnabled());
    ASSERT_FALSE(capture.captures.empty());
    // QRect(from, to) counts both corner points and is 81 by 61 pixels; taking one off the right
    // and bottom gives the 80 by 60 that was captured.
    EXPECT_EQ(capture.captures.back(), QRect(from, to).adjusted(0, 0, -1, -1));
    // The box stays drawn in inverted pixels round the range.
    EXPECT_EQ(w->RenderClient().pixel(from) & 0xFFFFFF, ~corner & 0xFFFFFF);
    EXPECT_EQ(w->RenderClient().pixel((from + to) / 2), inside);

    // Hidden for a capture, the box leaves the picture; the capture and Clip stay.
    const std::size_t captures = capture.captures.size();
    // Hiding the outline must not report another capture, hence the count taken just before.
    w->HideRangeMask();
    EXPECT_EQ(w->RenderClient().pixel(from) & 0xFFFFFF, corner);
    EXPECT_EQ(capture.captures.size(), captures);
    EXPECT_TRUE(w->HasClipRange());

    // A click without a drag draws no range: the one before is gone, Clip is off.
    w->ShowRangeMask(QRect(from, to));
    // The range is shown again first so that the click has something to take away. The capture
    // count must stay the same, as a click reports no rectangle.
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(w->RangeMask()->isHidden());
    EXPECT_FALSE(w->HasClipRange());
    EXPECT_EQ(capture.captures.size(), captures);

    // Draws a new range, so that the mode change below has one to clear.
    QTest::mousePress(w.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(w.get(), to);
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(w->HasClipRange());
    w->SetEditMode(16);
    EXPECT_TRUE(w->RangeMask()->isHidden());
    EXPECT_FALSE(w->HasClipRange());
}

TEST_F(LumWindowReportsTest, ARangeIsDrawnOnA3DViewWhereTracesAreNotEdited)
{
    TCaptureOnly capture;
    auto w = Make();
    w->SetTraceDocument(&capture);
    ASSERT_EQ(w->OpenImage(NativePath(Write()), 1), 1);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QMenu* clip = w->EditMenu()->findChild<QMenu*>(QStringLiteral("emCopy"));
    ASSERT_NE(clip, nullptr);

    w->SetViewMode(17);
    // The drag below draws a range without a call to SetEditMode(64), so the controller must
    // already be in this state after the switch to view 17.
    ASSERT_EQ(w->TraceController()->EditModeIndex(), 3);
    const QPoint from(150, 80);
    const QPoint to(230, 140);
    // Taken after the view switch, so that later differences come from the range and not from the
    // change of view.
    const QImage before = w->RenderClient();
    QTest::mousePress(w.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(w.get(), (from + to) / 2);
    QTest::mouseMove(w.get(), to);
    // The box follows the mouse while it is drawn.
    EXPECT_EQ(w->RenderClient().pixel(from) & 0xFFFFFF, ~before.pixel(from) & 0xFFFFFF);
    QTest::mouseRelease(w.get(), Qt::LeftButton, {}, to);
    ASSERT_FALSE(capture.captures.empty());
    EXPECT_EQ(capture.captures.back(), QRect(from, to).adjusted(0, 0, -1, -1));
    EXPECT_TRUE(w->HasClipRange());
    const QImage marked = w->RenderClient();
    EXPECT_EQ(marked.pixel(from) & 0xFFFFFF, ~before.pixel(from) & 0xFFFFFF);
    EXPECT_EQ(marked.pixel((from + to) / 2), before.pixel((from + to) / 2));

    // Another view takes the range away with Clip.
    w->SetViewMode(18);
    EXPECT_FALSE(w->HasClipRange());
    w->SetViewMode(17);
    // Back in view 17 the picture must equal the one before the drag, so the range was removed and
    // not just hidden by the other view.
    EXPECT_EQ(w->RenderClient().pixel(from), before.pixel(from));

    // Measuring on the cylinder starts no trace.
    w->SetEditMode(16);
    QTest::mouseClick(w.get(), Qt::LeftButton, {}, (from + to) / 2);
    EXPECT_EQ(w->TraceController()->MeasureState(), kMeasureNothing);
}

class LumWindowKivFrameTest : public LumWindowReportsTest {
protected:
    void SetUp() override
    {
        // Set before the image is opened, so the window starts with the hole direction under test.
        document.inclination = inclination;
        window = Make();
        window->SetMarkFiller([this](TDrawLines& overlay) {
            // The box covers azimuths -90 to -30, which is 270 to 330 within one turn, and depths
            // from 20 to 40 mm past the top depth. Being relative to the top, it lies in the shown
            // part.
            const double top = overlay.TopDepth();
            overlay.AddRangeBox(kLink, -30.0, -90.0, top + 0.04, top + 0.02);
        });
        ASSERT_EQ(window->OpenImage(NativePath(Write()), 1), 1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Rendering gives the box's button its place; the coordinates below are read after it.
        window->RenderClient();
        const TOverlayRangeBox* box = window->Overlay()->GetRangeBox(1);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->button.visible);
        button = QPoint(box->button.x + box->button.size / 2, box->button.y + box->button.size / 2);
        // Clears the reports of opening and showing, so a test can compare the complete log of its
        // own action.
        host.Take();
    }

    // Differs from the box's place in the overlay, 1, so a report of 3 proves that the link is
    // passed on.
    static constexpr int kLink = 3;
    int inclination = -90;
    std::unique_ptr<TImageWndLUM> window;
    QPoint button;
};

TEST_F(LumWindowKivFrameTest, AClickOnTheFramesButtonOpensItsImage)
{
    // The click is used up by the button: the log holds the opening alone and no trace is started
    // underneath.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, button);
    EXPECT_EQ(host.Take(), (Calls { "open 3" }));
    EXPECT_EQ(window->TraceController()->MeasureState(), kMeasureNothing);
}

// The turned view of an upward hole: OK without a move keeps the frame as it was.
class LumWindowUpwardKivFrameTest : public LumWindowKivFrameTest {
protected:
    // Constructors run before gtest calls SetUp, so the base fixture already opens the image with
    // this value.
    LumWindowUpwardKivFrameTest() { inclination = 90; }
};

TEST_F(LumWindowUpwardKivFrameTest, OkWithoutAMoveKeepsTheFrameWhole)
{
    ASSERT_TRUE(window->UpwardHole());
    // Set before the press, because the press opens the dialog and returns after it has closed.
    QTimer::singleShot(0, [] {
        auto* frame = qobject_cast<TMoveFrame*>(QApplication::activeModalWidget());
        ASSERT_NE(frame, nullptr);
        frame->BitBtn1->click();
    });
    QTest::mousePress(window.get(), Qt::RightButton, {}, button);
    QTest::mouseRelease(window.get(), Qt::RightButton, {}, button);
    ASSERT_EQ(host.frames.size(), 1u);
    const TTalkHost::Frame& f = host.frames[0];
    const double top = window->Overlay()->TopDepth();
    // Although the view is turned, the reported top must remain the smaller depth.
    EXPECT_LT(f.top, f.bottom);
    // The unmoved box runs from 0.02 to 0.04 m past the top, so its centre is at 0.03 and its
    // height is 0.02.
    EXPECT_NEAR((f.top + f.bottom) / 2, top + 0.03, 0.001);
    EXPECT_NEAR(f.bottom - f.top, 0.02, 0.001);
    EXPECT_NEAR(f.left, 270.0, 1.0);
    EXPECT_NEAR(f.right, 330.0, 1.0);
}

TEST_F(LumWindowKivFrameTest, TheMoveFrameMovesTheFrameOnOkOnly)
{
    struct Case {
        const char* name;
        bool accept;
    };
    // The filler adds the same box at every rebuild, so the accepted move does not shift the
    // starting place of the cancelled one.
    for (const Case& c : { Case { "ok", true }, Case { "cancel", false } }) {
        SCOPED_TRACE(c.name);
        host.frames.clear();
        bool maskShown = false;
        // Capturing locals by reference works because the lambda runs during the mousePress below,
        // while they still exist.
        QTimer::singleShot(0, [&] {
            auto* frame = qobject_cast<TMoveFrame*>(QApplication::activeModalWidget());
            ASSERT_NE(frame, nullptr);
            // Noted while the dialog is open and checked after it has closed, when the mask must
            // be hidden again.
            maskShown = !window->RangeMask()->isHidden();
            // Ten pixels right and one down: ten degrees and half a millimetre at 1/1.
            emit frame->HorzHighRight->pressed();
            // The move buttons act on the pressed and released signals, so these are emitted in
            // pairs instead of using click().
            emit frame->HorzHighRight->released();
            emit frame->VertBottom->pressed();
            emit frame->VertBottom->released();
            (c.accept ? frame->BitBtn1 : frame->BitBtn2)->click();
        });
        window->RenderClient(); // places the frame's button again after the last rebuild
        QTest::mousePress(window.get(), Qt::RightButton, {}, button);
        EXPECT_TRUE(maskShown);
        EXPECT_TRUE(window->RangeMask()->isHidden());
        // The press's own context menu event opens no navigation popup at the button.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, button, window->mapToGlobal(button));
        QApplication::sendEvent(window.get(), &menuEvent);
        EXPECT_FALSE(window->ImagePopupMenu()->isVisible());
        QTest::mouseRelease(window.get(), Qt::RightButton, {}, button);
        if (!c.accept) {
            EXPECT_TRUE(host.frames.empty());
            continue;
        }
        ASSERT_EQ(host.frames.size(), 1u);
        const TTalkHost::Frame& f = host.frames[0];
        const double top = window->Overlay()->TopDepth();
        EXPECT_EQ(f.link, kLink);
        // Stored in one turn, edges round the centre.
        EXPECT_NEAR(f.left, 280.0, 1.0);
        // The right edge moves with the left: 330 + 10 = 340, so the width stays 60 degrees.
        EXPECT_NEAR(f.right, 340.0, 1.0);
        // The top edge goes from 0.0200 to 0.0205 m past the top and the bottom edge from 0.0400
        // to 0.0405, so the height is kept.
        EXPECT_NEAR(f.top, top + 0.0205, 0.001);
        EXPECT_NEAR(f.bottom, top + 0.0405, 0.001);
    }
}

TEST_F(LumWindowReportsTest, DirectionLettersFollowTheDocumentsInclinationAtTheTopDepth)
{
    host.azimuth = true;
    const std::string path = Write(100, 360, true);
    // Cuts out the strip above the image, where the letters stand, so that differences in the
    // image itself do not count.
    auto band = [](TImageWndLUM& w) { return w.RenderClient().copy(0, 0, w.width(), w.Layout().imageTop); };

    auto linked = Open(path, 1);
    const QImage vertical = band(*linked);
    document.inclination = -60;
    // The test changes the inclination behind the window's back, so it has to announce the change
    // before rendering.
    linked->DirectionChanged();
    EXPECT_NE(band(*linked), vertical);
    document.inclination = -90;
    linked->DirectionChanged();
    // Going back to -90 must give the first picture again, which ties the difference above to the
    // inclination alone.
    EXPECT_EQ(band(*linked), vertical);

    // The front labels of the level 3-D view take the same row.
    PickDisplayOption(*linked, &TLumWnDispOption::Type3D, 1);
    linked->SetViewMode(17);
    const QImage upright = linked->RenderClient();
    document.inclination = -60;
    linked->DirectionChanged();
    EXPECT_NE(linked->RenderClient(), upright);
    linked->SetViewMode(1);

    // A window opened on its own keeps the direction of its image header.
    document.inclination = -90;
    auto single = Open(path, 2);
    const QImage own = band(*single);
    document.inclination = -60;
    single->DirectionChanged();
    EXPECT_EQ(band(*single), own);
    // The header was written with -90 as well, so both sources must draw the same band.
    EXPECT_EQ(own, vertical);
}

} // namespace

namespace {

TEST_F(LumWindowReportsTest, LettersAndPicksAgreeDownAndUpTheHole)
{
    struct Case {
        int inclination;
        const char* letters;
    };
    host.azimuth = true;
    // From left to right the letters run S, W, N, E, S down the hole and in the opposite order up
    // it. South appears at both ends because the view spans a full turn.
    for (const Case c : { Case { -90, "SWNES" }, Case { 90, "SENWS" } }) {
        SCOPED_TRACE(c.letters);
        document.inclination = c.inclination;
        auto w = Open(Write(), 1);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const auto labels = w->ShownDirectionLabels();
        std::string letters;
        for (const TDirectionLabel& l : labels)
            letters += l.text;
        EXPECT_EQ(letters, c.letters);
        // The wall point under each letter is the azimuth the letter names.
        const std::map<char, double> azimuths { { 'S', 180.0 }, { 'W', 270.0 }, { 'N', 0.0 }, { 'E', 90.0 } };
        for (const TDirectionLabel& l : labels) {
            // Keeps the letters at the two ends one pixel inside the image, where the pick is
            // made.
            const int x = std::clamp(l.x, 1, w->Layout().shownWidth - 1);
            const double picked = w->Overlay()->PixelToAzDepth(x, 10).first;
            // Brings a negative azimuth into one turn: -30 + 720 = 690, which leaves 330.
            const double wall = std::fmod(picked + 720.0, 360.0);
            // The remainder lets a pick of 359.5 match north at 0 with a difference of half a
            // degree.
            EXPECT_NEAR(std::remainder(wall - azimuths.at(l.text[0]), 360.0), 0.0, 2.0)
                << l.text << " at " << x;
        }
    }
}

} // namespace
