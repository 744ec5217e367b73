/*
 * Drives the running program through simulated mouse, keyboard and menu input on a generated
 * sample image, then checks what reached the data records, the window overlays and, after saving
 * and reopening, the document on disk. The base fixture opens a fresh sample before each test, and
 * its helpers turn azimuth and depth into window points, pick popup items and look up records and
 * marks. Tests on several windows also check that an edit redraws just those whose depth range
 * contains it. Record numbers, overlay slots and window numbers count from 1, while the vectors
 * built from them count from 0. Mark kind 1 stands for a discontinuity, 2 for a width and 4 for a
 * comment.
 */
#include "ProgramFixture.h"
#include "core/DataManager.h"
#include "core/DocumentDataSide.h"
#include "core/OrinManager.h"
#include "core/ui/Main.h"
#include "images/DrawLines.h"
#include "images/LumImageWindowControl.h"
#include "images/ui/ImgWnLUM.h"
#include "images/ui/LumTraceController.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/WidthManager.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tools/make-sample/SampleDocument.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sample's second trace: depth(az) = kDepth + kAmplitude sin(az - kPhase),
// azimuth -180 at the image's left edge.
constexpr double kDepth = 10.5;
// The trace swings between 10.45 and 10.55 m, so tests scroll to kDepth - kAmplitude to bring its
// shallowest point into view.
constexpr double kAmplitude = 0.05;
// In degrees. The curve is deepest at azimuth 290, which is -70 in the image, and shallowest at
// 110.
constexpr double kPhase = 200.0;

// The program as Orin.cpp wires it (real manager, main window, Lum windows
// editing through the current manager), on a generated sample document.
class LumDocumentRoundTripTest : public ProgramFixture {
protected:
    // Opens a sample 2 m long, read from sampleTop and sampleStep. With the defaults that is 10 to
    // 12 m at 1 mm a line. A derived fixture has to change those two fields before it calls this,
    // since the sample is generated here.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        tagSampleDocumentSpec spec;
        spec.top = sampleTop;
        spec.bottom = sampleTop + 2.0;
        spec.step = sampleStep;
        ASSERT_NO_FATAL_FAILURE(OpenSample(spec, QSize(1200, 900)));
    }
    // Asks the manager anew on each call, so it also works after SaveCloseAndReopen. EXPECT is
    // used because ASSERT needs a function that returns void.
    TDataManager& Data() const
    {
        TDataManager* data = main->Manager()->DataSide()->DataStore();
        EXPECT_NE(data, nullptr);
        return *data;
    }
    TLumImageWindowControl& LumControl() const
    {
        // The cast to a reference throws std::bad_cast if the manager holds another type, so a
        // wrong type ends the test here and not at some later use.
        return dynamic_cast<TLumImageWindowControl&>(*main->Manager()->LumWindows());
    }
    // The Lum window of the given number, activated.
    TImageWndLUM* LumWindow(int number = 1) const
    {
        // Matches on the window's own number, not on its place in the list, because closing a
        // window renumbers the others. Activating is part of the job: toolbar buttons such as the
        // zoom button act on the active window. Returns null after recording a failure when no
        // window has the number.
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList()) {
            auto* lum = dynamic_cast<TImageWndLUM*>(sub->widget());
            if (lum && lum->Tag() == number) {
                main->MdiArea()->setActiveSubWindow(sub);
                QApplication::processEvents();
                return lum;
            }
        }
        ADD_FAILURE() << "no Lum window " << number;
        return nullptr;
    }
    // Window point of a wall point.
    static QPoint At(TImageWndLUM& window, double azimuth, double depth)
    {
        // The overlay works in its own pixels, so the controller's origin is added to get a point
        // of the widget. Note the swapped order: depth goes first here, azimuth first in At.
        const TOverlayPoint p = window.Overlay()->AzDepthToPixel(depth, azimuth);
        return window.TraceController()->Origin() + QPoint(p.x, p.y);
    }
    static double SampleTraceDepth(double azimuth)
    {
        // Converts degrees to radians for std::sin. Azimuth 0 gives 10.5 + 0.05 * sin(-200) =
        // 10.517 m.
        return kDepth + kAmplitude * std::sin((azimuth - kPhase) * M_PI / 180.0);
    }
    static QAction* Item(QMenu* menu, const char* name)
    {
        // Looks the action up by object name, not by its visible text. A misspelt name is recorded
        // as a failure with the name in it, and null is returned.
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // Scrolls the window by its scroll bar until the depth (m) is near its top.
    static void ShowDepth(TImageWndLUM& window, double depth) { ScrollTopTo(window, depth - 0.06); }
    // Opens further windows of the image until there is one a depth, and
    // makes each `height` high and scrolled to its depth, in number order.
    void OpenWindowsAt(
        const std::vector<double>& depths, std::vector<TImageWndLUM*>& windows, int height = 800)
    {
        // Starts at 2 because opening the document already shows window 1.
        for (std::size_t k = 2; k <= depths.size(); ++k) {
            main->Item("wmnNewLUM")->trigger();
            Settle();
        }
        for (int k = 1; k <= static_cast<int>(depths.size()); ++k) {
            // Going in number order leaves the last window active, so a caller that wants to edit
            // in another one must activate it with LumWindow first.
            TImageWndLUM* lum = LumWindow(k);
            ASSERT_NE(lum, nullptr);
            Enlarge(*lum, height);
            // Scrolling comes after resizing so that the position is set at the window's final
            // height.
            ShowDepth(*lum, depths[k - 1]);
            windows.push_back(lum);
        }
    }
    // Makes the window tall enough to show a whole trace.
    void Enlarge(TImageWndLUM& window, int height = 800)
    {
        // Resizes the MDI frame around the window, not the window itself, so the visible image is
        // somewhat smaller than 700 by `height`.
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            if (sub->widget() == &window)
                sub->resize(700, height);
        Settle();
    }
    // Traces the sample's second sinusoid with three clicks and accepts it
    // from the trace's popup.
    static void TraceSampleSinusoid(TImageWndLUM& window)
    {
        // The three clicks lie at about 10.532, 10.517 and 10.451 m. Three points a third of a
        // turn apart fix the depth, amplitude and phase of a sinusoid with a period of 360
        // degrees.
        for (double azimuth : { -120.0, 0.0, 120.0 })
            QTest::mouseClick(&window, Qt::LeftButton, {}, At(window, azimuth, SampleTraceDepth(azimuth)));
        // Checks that the clicks were taken as a trace measurement before the popup is asked to
        // accept it.
        ASSERT_EQ(window.TraceController()->MeasureState(), kMeasureTrace);
        // The right click need not hit the curve: at azimuth 60 the trace lies at 10.468 m, about
        // 3 cm above the point used.
        ASSERT_NO_FATAL_FAILURE(AcceptMeasurement(window, At(window, 60.0, kDepth)));
    }
    // Presses, moves by way of the midpoint and releases, so the widget sees movement before it
    // reaches the end. What the gesture does depends on the mode: it measures a width by default,
    // draws a comment in comment mode, and moves a label if it starts on one.
    static void Drag(QWidget* widget, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        QTest::mouseMove(widget, (from + to) / 2);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
        Settle();
    }
    // Overlay slot of a record's mark, 0 when the window shows none.
    static int SlotOf(const TImageWndLUM& window, int kind, int number)
    {
        // Translates a record number into a slot of this one window. Slots belong to the overlay
        // and may change when it is rebuilt, so tests look them up again after each edit and don't
        // keep them.
        const TDrawLines& o = *window.Overlay();
        for (int slot = 1; slot <= o.MarkCount(); ++slot)
            if (o.GetMark(slot)->kind == kind && o.GetMark(slot)->recordNumber == number)
                return slot;
        return 0;
    }
    static int MarksOf(const TImageWndLUM& window, int kind)
    {
        int count = 0;
        // Adds the comparison itself, true counting as 1.
        for (int slot = 1; slot <= window.Overlay()->MarkCount(); ++slot)
            count += window.Overlay()->GetMark(slot)->kind == kind;
        return count;
    }
    // Right click on a mark's label: its popup.
    static QMenu* OpenLabelPopup(TImageWndLUM& window, int slot)
    {
        // The label must exist and be visible, otherwise the click at its centre would land on
        // something else. A label at x 40 with size 12 is clicked at x 46.
        const TOverlayButton& b = window.Overlay()->GetMark(slot)->button;
        EXPECT_TRUE(b.exists && b.visible);
        QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(b.x + b.size / 2, b.y + b.size / 2));
        QMenu* popup = window.TraceMenus()->MeasurePopupMenu();
        EXPECT_TRUE(popup->isVisible());
        return popup;
    }
    // Picks an item of a mark label's popup; the popup goes.
    static void ChooseOnLabel(TImageWndLUM& window, int slot, const char* item)
    {
        // The slot must be a real one, from 1 up. SlotOf gives 0 for a record the window doesn't
        // show, so scroll to the record first.
        QMenu* popup = OpenLabelPopup(window, slot);
        ASSERT_TRUE(popup->isVisible());
        Item(popup, item)->trigger();
        popup->hide();
    }
    // Types a comment into the open comment box and enters it.
    static void TypeComment(QLineEdit* box, const char* text)
    {
        ASSERT_TRUE(box->isVisible());
        // Keys are added to whatever the box holds, so this suits a record that has no comment
        // yet. Return is what enters the text.
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
    }
    // Ends a measurement with a right click at the point and OK in its popup.
    static void AcceptMeasurement(TImageWndLUM& window, const QPoint& at)
    {
        // The popup is hidden by hand after the choice because triggering a QAction from code
        // doesn't close the menu that shows it.
        QTest::mouseClick(&window, Qt::RightButton, {}, at);
        QMenu* popup = window.TraceMenus()->DiscoPopupMenu();
        ASSERT_TRUE(popup->isVisible());
        Item(popup, "pmOk")->trigger();
        popup->hide();
        Settle();
    }
    std::vector<tagDiscontinuityFixed> Discontinuities() const
    {
        // Copies the fixed part of each record in number order, so record n is element n - 1. The
        // copies don't follow later edits, which lets tests compare before and after.
        std::vector<tagDiscontinuityFixed> all;
        TDiscontinuityManager& store = *Data().Discontinuities();
        for (int n = 1; n <= store.GetCount(); ++n) {
            tagDiscontinuityFixed r {};
            EXPECT_NE(store.GetFixed(n, r), 0);
            all.push_back(r);
        }
        return all;
    }
    // Number of the discontinuity whose trace lies near the sample's second
    // one and is not exactly `other`'s; 0 none.
    int TracedNumber(const tagDiscontinuityFixed* other = nullptr) const
    {
        // Accepts a trace whose depth and amplitude both lie within 5 mm of the sample's second
        // one. After a test has traced that curve again, two records qualify, and passing the
        // generated one as `other` leaves the new one. The exclusion compares for exact equality,
        // so `other` must be an unchanged copy from the store.
        const std::vector<tagDiscontinuityFixed> all = Discontinuities();
        for (int n = 1; n <= static_cast<int>(all.size()); ++n) {
            const tagDiscontinuityFixed& r = all[n - 1];
            if (other && r.recordedDepth == other->recordedDepth && r.tracePhase == other->tracePhase)
                continue;
            if (std::abs(r.recordedDepth - kDepth) < 0.005 && std::abs(r.traceAmplitude - kAmplitude) < 0.005)
                return n;
        }
        return 0;
    }
    std::string CommentText(int n) const
    {
        // The buffer starts zeroed. A link of 0 means no comment and gives an empty string, the
        // same as a number the store can't read.
        char text[kCommentTextSize] = {};
        if (n <= 0 || Data().Comments()->GetText(n, text) == 0)
            return {};
        return text;
    }

    // Window 1 edits; window 2 shows the same depth; window 3 shows the
    // sample's third trace below it; window 4 lies far away. Windows are
    // `height` pixels high.
    void ExpectEditsToReachTheWindowsAtTheirDepthOnly(int height)
    {
        std::vector<TImageWndLUM*> windows;
        // With the 0.06 m margin the windows start near 10.39, 10.39, 10.60 and 11.44 m. The edits
        // below all lie between 10.45 and 10.60 m, so the first two windows must show them and the
        // last two must not.
        ASSERT_NO_FATAL_FAILURE(
            OpenWindowsAt({ kDepth - kAmplitude, kDepth - kAmplitude, 10.66, 11.5 }, windows, height));
        ASSERT_EQ(LumControl().WindowCount(), 4);
        // Each window's entry in its control follows what it shows.
        for (int k = 1; k <= 4; ++k) {
            double top = 0;
            double bottom = 0;
            // The control picks the windows to refresh by depth, so its stored range has to match
            // what each overlay really shows after resizing and scrolling.
            ASSERT_TRUE(LumControl().GetDepthRange(k, top, bottom));
            EXPECT_NEAR(top, windows[k - 1]->Overlay()->TopDepth(), 1e-9);
            EXPECT_NEAR(bottom, windows[k - 1]->Overlay()->BottomDepth(), 1e-9);
        }
        TImageWndLUM& editor = *LumWindow(1);
        TImageWndLUM& same = *windows[1];
        TImageWndLUM& below = *windows[2];
        ASSERT_LT(below.Overlay()->TopDepth(), 10.8);
        ASSERT_GT(below.Overlay()->TopDepth(), kDepth + 0.01);
        // The third window must have had marks before it is cleared, otherwise finding none later
        // would prove nothing.
        ASSERT_GT(below.Overlay()->MarkCount(), 0);
        // An emptied overlay stays empty unless its window is told to rebuild.
        below.Overlay()->ClearAll();
        windows[3]->Overlay()->ClearAll();
        // The count before the edit is the baseline. Comparing against it, and not a fixed number,
        // keeps the check valid for both window heights and line spacings used.
        const int shown = MarksOf(same, 1);
        ASSERT_EQ(MarksOf(editor, 1), shown);

        // Copied before tracing, while the sample's trace is the sole match. It is needed further
        // down to tell the new record from this one.
        const tagDiscontinuityFixed generated = Discontinuities()[TracedNumber() - 1];
        ASSERT_NO_FATAL_FAILURE(TraceSampleSinusoid(editor));
        ASSERT_EQ(Data().Discontinuities()->GetCount(), 4);
        EXPECT_EQ(MarksOf(editor, 1), shown + 1);
        EXPECT_EQ(MarksOf(same, 1), shown + 1);
        EXPECT_EQ(below.Overlay()->MarkCount(), 0);
        EXPECT_EQ(windows[3]->Overlay()->MarkCount(), 0);

        // A width dragged and a comment drawn in the first window.
        const int widths = MarksOf(same, 2);
        // A vertical drag of 2 cm, still above the third window's top at about 10.60 m.
        Drag(&editor, At(editor, 30.0, 10.56), At(editor, 30.0, 10.58));
        EXPECT_EQ(MarksOf(editor, 2), widths + 1);
        EXPECT_EQ(MarksOf(same, 2), widths + 1);
        // Without comment mode the next drag would measure another width, as the one above did.
        main->Button(QStringLiteral("spbCommentMode"))->click();
        Settle();
        const int comments = MarksOf(same, 4);
        Drag(&editor, At(editor, -150.0, 10.59), At(editor, -60.0, 10.595));
        ASSERT_NO_FATAL_FAILURE(TypeComment(editor.TraceMenus()->CommentBox(), "seen twice"));
        EXPECT_EQ(MarksOf(editor, 4), comments + 1);
        EXPECT_EQ(MarksOf(same, 4), comments + 1);
        EXPECT_EQ(below.Overlay()->MarkCount(), 0);
        EXPECT_EQ(windows[3]->Overlay()->MarkCount(), 0);

        // The new trace deleted from the second window leaves the first.
        LumWindow(2);
        // The slot must come from the second window's own overlay, since the same record can have
        // another slot in the first. The record number is shared by both.
        ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(same, SlotOf(same, 1, TracedNumber(&generated)), "pmDelete"));
        Settle();
        EXPECT_EQ(TracedNumber(&generated), 0);
        EXPECT_EQ(MarksOf(same, 1), shown);
        EXPECT_EQ(MarksOf(editor, 1), shown);
        EXPECT_EQ(below.Overlay()->MarkCount(), 0);
        EXPECT_EQ(windows[3]->Overlay()->MarkCount(), 0);
    }

    // Depth in metres of the image's first line, read in SetUp.
    double sampleTop = 10.0;
    // Distance in metres between image lines, also read in SetUp.
    double sampleStep = 0.001;
};

TEST_F(LumDocumentRoundTripTest, TracedWidthAndCommentsSurviveSaveAndReopen)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    ShowDepth(*lum, kDepth - kAmplitude);
    ASSERT_EQ(Data().Discontinuities()->GetCount(), 3);
    const int sample = TracedNumber();
    ASSERT_GT(sample, 0);
    // A copy taken before tracing. Both the lookup of the new record and the comparison of its dip
    // rely on it.
    const tagDiscontinuityFixed generated = Discontinuities()[sample - 1];

    ASSERT_NO_FATAL_FAILURE(TraceSampleSinusoid(*lum));
    ASSERT_EQ(Data().Discontinuities()->GetCount(), 4);
    const int traced = TracedNumber(&generated);
    ASSERT_GT(traced, 0);
    const tagDiscontinuityFixed made = Discontinuities()[traced - 1];
    // std::remainder folds the difference into -180 to 180, so directions on both sides of north
    // compare as close: 359.7 against 0.2 gives -0.5, not 359.5.
    EXPECT_NEAR(std::remainder(made.dipDirection - generated.dipDirection, 360.0), 0.0, 1.0);
    EXPECT_NEAR(made.dip, generated.dip, 1.0);
    EXPECT_NEAR(made.recordedDepth, kDepth, 0.002);
    // The phase is folded the same way, so 200 and -160 both pass.
    EXPECT_NEAR(std::remainder(made.tracePhase - kPhase, 360.0), 0.0, 2.0);
    EXPECT_EQ(made.widthLink, 0);
    EXPECT_EQ(made.commentLink, 0);
    // The sample's depth correction runs through 10.4 -> 10.42 and 10.9 -> 10.89.
    EXPECT_NEAR(made.adjustedDepth, Data().DepthAdjust()->RecordedToAdjusted(made.recordedDepth), 1e-9);
    // On a straight line between those two points the shift at 10.5 m is 0.02 - 0.03 * 0.2 = 0.014
    // m, so the adjusted depth lies deeper. An adjusted depth left equal to the recorded one would
    // fail here.
    EXPECT_GT(made.adjustedDepth, made.recordedDepth);
    EXPECT_TRUE(main->Manager()->IsModified());
    EXPECT_GT(SlotOf(*lum, 1, traced), 0);

    // Line type and colour chosen on the new trace's label.
    for (const char* choice : { "pmpDashDotDot", "pmlBlue" }) {
        // The slot is looked up for each choice because the first choice may have rebuilt the
        // overlay. The record number holds, since no record is added or removed.
        ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, SlotOf(*lum, 1, traced), choice));
        Settle();
    }
    EXPECT_EQ(Discontinuities()[traced - 1].lineType, 4);
    // Blue sits in the highest of the three colour bytes, the reverse of Qt's 0xRRGGBB order.
    EXPECT_EQ(Discontinuities()[traced - 1].colour, 0xFF0000);

    // A comment typed for the new trace through its label's popup.
    ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, SlotOf(*lum, 1, traced), "pmComment"));
    QLineEdit* box = lum->TraceMenus()->CommentBox();
    ASSERT_NO_FATAL_FAILURE(TypeComment(box, "traced joint, open"));

    // A width dragged across the wall.
    const int widthsBefore = Data().Widths()->GetCount();
    Drag(lum, At(*lum, 30.0, 10.56), At(*lum, 30.0, 10.58));
    ASSERT_EQ(Data().Widths()->GetCount(), widthsBefore + 1);

    // A free comment drawn in comment mode.
    main->Button(QStringLiteral("spbCommentMode"))->click();
    Settle();
    const int commentsBefore = Data().Comments()->GetCount();
    Drag(lum, At(*lum, -150.0, 10.6), At(*lum, -60.0, 10.605));
    ASSERT_NO_FATAL_FAILURE(TypeComment(box, "open joint"));
    ASSERT_EQ(Data().Comments()->GetCount(), commentsBefore + 1);

    // From here to the save, all three stores are copied. The reopened document is compared with
    // these copies, so no edit may come between them and the save.
    const std::vector<tagDiscontinuityFixed> discontinuities = Discontinuities();
    const int tracedComment = discontinuities[traced - 1].commentLink;
    ASSERT_GT(tracedComment, 0);
    EXPECT_EQ(CommentText(tracedComment), "traced joint, open");
    std::vector<tagWidthRecord> widths(Data().Widths()->GetCount());
    for (int n = 1; n <= static_cast<int>(widths.size()); ++n)
        ASSERT_NE(Data().Widths()->GetRecord(n, widths[n - 1]), 0);
    std::vector<tagCommentRecord> comments(Data().Comments()->GetCount());
    for (int n = 1; n <= static_cast<int>(comments.size()); ++n)
        ASSERT_NE(Data().Comments()->GetRecord(n, comments[n - 1]), 0);
    // Finds the width by its upper depth, so the test doesn't depend on the number the store gave
    // the new record.
    auto dragged = std::find_if(widths.begin(), widths.end(),
        [](const tagWidthRecord& w) { return std::abs(w.recordedDepth1 - 10.56) < 0.002; });
    ASSERT_NE(dragged, widths.end());
    // The drag ran straight down from 10.56 to 10.58 m, so 0.02 m is expected as 20: the value is
    // in millimetres.
    EXPECT_NEAR(dragged->widthValue, 20.0, 1.0);
    EXPECT_NEAR(
        dragged->adjustedDepth1, Data().DepthAdjust()->RecordedToAdjusted(dragged->recordedDepth1), 1e-9);
    auto drawn = std::find_if(comments.begin(), comments.end(),
        [](const tagCommentRecord& c) { return std::string(c.text) == "open joint"; });
    ASSERT_NE(drawn, comments.end());
    EXPECT_EQ(drawn->type, 2);

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    // Saving leaves a backup file beside the document.
    EXPECT_TRUE(folder.Exists("SAMPLE.BAK"));
    ASSERT_NE(main->Manager()->DataSide(), nullptr);
    const std::vector<tagDiscontinuityFixed> reread = Discontinuities();
    ASSERT_EQ(reread.size(), discontinuities.size());
    // Records must come back in the same order, since they are compared by position and the links
    // hold record numbers. Links, style and dip have to match exactly, while depths and phase may
    // differ by rounding in the sixth decimal.
    for (std::size_t k = 0; k < reread.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(reread[k].recordedDepth, discontinuities[k].recordedDepth, 1e-6);
        EXPECT_NEAR(reread[k].tracePhase, discontinuities[k].tracePhase, 1e-6);
        EXPECT_NEAR(reread[k].traceAmplitude, discontinuities[k].traceAmplitude, 1e-6);
        EXPECT_EQ(reread[k].dipDirection, discontinuities[k].dipDirection);
        EXPECT_EQ(reread[k].dip, discontinuities[k].dip);
        EXPECT_EQ(reread[k].commentLink, discontinuities[k].commentLink);
        EXPECT_EQ(reread[k].widthLink, discontinuities[k].widthLink);
        EXPECT_EQ(reread[k].lineType, discontinuities[k].lineType);
        EXPECT_EQ(reread[k].colour, discontinuities[k].colour);
        EXPECT_NEAR(reread[k].adjustedDepth, discontinuities[k].adjustedDepth, 1e-5);
    }
    // The link number matching isn't enough: it must still lead to the same text.
    EXPECT_EQ(CommentText(reread[traced - 1].commentLink), "traced joint, open");
    ASSERT_EQ(Data().Widths()->GetCount(), static_cast<int>(widths.size()));
    for (int n = 1; n <= static_cast<int>(widths.size()); ++n) {
        SCOPED_TRACE(n);
        tagWidthRecord w {};
        ASSERT_NE(Data().Widths()->GetRecord(n, w), 0);
        EXPECT_NEAR(w.recordedDepth1, widths[n - 1].recordedDepth1, 1e-6);
        EXPECT_NEAR(w.recordedDepth2, widths[n - 1].recordedDepth2, 1e-6);
        EXPECT_NEAR(w.azimuth1, widths[n - 1].azimuth1, 1e-6);
        EXPECT_NEAR(w.widthValue, widths[n - 1].widthValue, 1e-3);
    }
    ASSERT_EQ(Data().Comments()->GetCount(), static_cast<int>(comments.size()));
    for (int n = 1; n <= static_cast<int>(comments.size()); ++n) {
        SCOPED_TRACE(n);
        tagCommentRecord c {};
        ASSERT_NE(Data().Comments()->GetRecord(n, c), 0);
        EXPECT_STREQ(c.text, comments[n - 1].text);
        EXPECT_EQ(c.type, comments[n - 1].type);
        EXPECT_NEAR(c.recordedDepth1, comments[n - 1].recordedDepth1, 1e-6);
    }

    // The reopened Lum window shows the traced mark at its depth.
    TImageWndLUM* again = LumWindow();
    ASSERT_NE(again, nullptr);
    Enlarge(*again);
    ShowDepth(*again, kDepth - kAmplitude);
    EXPECT_GT(SlotOf(*again, 1, traced), 0);
}

TEST_F(LumDocumentRoundTripTest, DeletingFromTheLabelPopupRemovesTheRecordWithItsAttachedComment)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    ShowDepth(*lum, kDepth - kAmplitude);

    // The sample's width across the second trace gets a comment first.
    const int width = 1;
    tagWidthRecord kept {};
    ASSERT_NE(Data().Widths()->GetRecord(width, kept), 0);
    // The width is linked to discontinuity 2, so deleting it later also tests that this link is
    // cleared.
    ASSERT_EQ(Data().Discontinuities()->FindDiscontinuityOfWidth(width), 2);
    ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, SlotOf(*lum, 2, width), "pmComment"));
    ASSERT_NO_FATAL_FAILURE(TypeComment(lum->TraceMenus()->CommentBox(), "measured twice"));
    // Read again because `kept` is a copy and doesn't see the link that entering the comment has
    // just set.
    ASSERT_NE(Data().Widths()->GetRecord(width, kept), 0);
    ASSERT_EQ(CommentText(kept.commentLink), "measured twice");

    struct Case {
        int kind;
        int number;
        double depth; // where the window shows it
        std::string comment; // its attached comment's text
    };
    // Between them the two cases cover deletion from both stores. The number of the second stays
    // valid after the first, because deleting a width doesn't renumber discontinuities.
    for (const Case& c : { Case { 2, width, kDepth - kAmplitude, "measured twice" },
             Case { 1, 1, 10.15, "Stained surface" } }) {
        SCOPED_TRACE(c.comment);
        ShowDepth(*lum, c.depth);
        const int slot = SlotOf(*lum, c.kind, c.number);
        ASSERT_GT(slot, 0);
        // The comment has to be on show next to its owner, otherwise the later drop in comment
        // marks couldn't happen.
        ASSERT_GT(lum->Overlay()->GetMark(slot)->attachedComment, 0);
        const int records = c.kind == 1 ? Data().Discontinuities()->GetCount() : Data().Widths()->GetCount();
        const int comments = Data().Comments()->GetCount();
        const int marks = MarksOf(*lum, c.kind);
        const int attached = MarksOf(*lum, 4);

        ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, slot, "pmDelete"));
        Settle();

        EXPECT_EQ(
            c.kind == 1 ? Data().Discontinuities()->GetCount() : Data().Widths()->GetCount(), records - 1);
        ASSERT_EQ(Data().Comments()->GetCount(), comments - 1);
        // A matching count alone could hide the wrong comment being removed, so the text is
        // searched for as well.
        for (int n = 1; n <= Data().Comments()->GetCount(); ++n)
            EXPECT_NE(CommentText(n), c.comment);
        EXPECT_EQ(MarksOf(*lum, c.kind), marks - 1);
        EXPECT_EQ(MarksOf(*lum, 4), attached - 1);
        EXPECT_TRUE(main->Manager()->IsModified());
    }
    // What was left keeps valid links: no discontinuity names the deleted
    // width, every comment link names a comment of its owner.
    for (const tagDiscontinuityFixed& d : Discontinuities()) {
        EXPECT_EQ(d.widthLink, 0);
        EXPECT_EQ(d.commentLink, 0);
    }
    ASSERT_EQ(Data().Comments()->GetCount(), 1);
    // The sample's free comment has no owner, so neither deletion may take it along.
    EXPECT_EQ(CommentText(1), "Core loss reported here");

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Data().Discontinuities()->GetCount(), 2);
    EXPECT_EQ(Data().Widths()->GetCount(), 1);
    ASSERT_EQ(Data().Comments()->GetCount(), 1);
    EXPECT_EQ(CommentText(1), "Core loss reported here");
}

TEST_F(LumDocumentRoundTripTest, AnEditRefreshesTheOtherLumWindowsThatShowItsDepthOnly)
{
    ExpectEditsToReachTheWindowsAtTheirDepthOnly(800);
}

TEST_F(LumDocumentRoundTripTest, AfterAWindowClosesTheOthersAreStillToldByWhatTheyShow)
{
    // The pointers keep the opening order while the numbers change: once the first window has
    // closed, windows[1] is number 1 and windows[2] is number 2. windows[0] isn't used after that.
    std::vector<TImageWndLUM*> windows;
    ASSERT_NO_FATAL_FAILURE(
        OpenWindowsAt({ kDepth - kAmplitude, kDepth - kAmplitude, kDepth - kAmplitude }, windows));
    // The first window closes as the user closes it; the others move up.
    LumWindow(1);
    main->MdiArea()->activeSubWindow()->close();
    Settle();
    ASSERT_EQ(LumControl().WindowCount(), 2);
    TImageWndLUM* editor = windows[1];
    TImageWndLUM* other = windows[2];
    ASSERT_EQ(editor->Tag(), 1);
    ASSERT_EQ(other->Tag(), 2);
    // The other scrolls below the edit's depth; its emptied overlay shows
    // whether it is told.
    LumWindow(2);
    // Scrolling happens after the renumbering, so the new range must be filed under the window's
    // new number. Filed under the old one, the edit below would reach this window although it
    // starts near 10.60 m.
    ShowDepth(*other, 10.66);
    ASSERT_GT(other->Overlay()->TopDepth(), kDepth + 0.01);
    ASSERT_GT(other->Overlay()->MarkCount(), 0);
    other->Overlay()->ClearAll();

    LumWindow(1);
    ASSERT_NO_FATAL_FAILURE(TraceSampleSinusoid(*editor));
    ASSERT_EQ(Data().Discontinuities()->GetCount(), 4);
    EXPECT_EQ(other->Overlay()->MarkCount(), 0);
    // The sample's own second trace and the new one on top of it.
    EXPECT_EQ(MarksOf(*editor, 1), 2);
}

TEST_F(LumDocumentRoundTripTest, AZoomedOutWindowIsToldOfEditsInItsWiderView)
{
    main->Item("wmnNewLUM")->trigger();
    Settle();
    TImageWndLUM* editor = LumWindow(1);
    ASSERT_NE(editor, nullptr);
    Enlarge(*editor);
    ShowDepth(*editor, kDepth - kAmplitude);
    TImageWndLUM* other = LumWindow(2);
    ASSERT_NE(other, nullptr);
    Enlarge(*other);
    ShowDepth(*other, 10.2);
    // The view has to end above the trace before zooming, so that the trace comes into range
    // through the zoom alone.
    ASSERT_LT(other->Overlay()->BottomDepth(), kDepth);
    QToolButton* out = main->Button(QStringLiteral("spbRedu"));
    // The zoom button acts on window 2, the one activated last. The loop also stops when the
    // button is disabled at the end of the zoom range, and the assertions after it then report the
    // failure instead of the test hanging.
    while (other->Overlay()->BottomDepth() < kDepth + 0.01 && out->isEnabled()) {
        out->click();
        Settle();
    }
    ASSERT_GT(other->Overlay()->BottomDepth(), kDepth + 0.01);
    ASSERT_LT(other->Overlay()->TopDepth(), kDepth - 0.01);
    // Counted after zooming, because the wider view already holds the sample's trace.
    const int shown = MarksOf(*other, 1);

    ASSERT_NO_FATAL_FAILURE(TraceSampleSinusoid(*LumWindow(1)));
    ASSERT_EQ(Data().Discontinuities()->GetCount(), 4);
    EXPECT_EQ(MarksOf(*other, 1), shown + 1);
}

TEST_F(LumDocumentRoundTripTest, ARemeasuredTraceLeavesTheWindowsOfItsOldDepthAndReachesThoseOfItsNew)
{
    // Window 1 shows both places, window 2 only the old one (the sample's
    // second trace), window 3 only the new one, 0.18 m deeper.
    constexpr double kShift = 0.18;
    std::vector<TImageWndLUM*> windows;
    // The tops come to about 10.39, 10.30 and 10.61 m. The second window starts 0.09 m higher than
    // the first, so at equal height it ends before 10.68 m, while the third starts below 10.5 m.
    // The three assertions on `holds` confirm this layout.
    ASSERT_NO_FATAL_FAILURE(
        OpenWindowsAt({ kDepth - kAmplitude, kDepth - 0.14, kDepth + kShift - 0.01 }, windows));
    auto holds = [](const TImageWndLUM* w, double depth) {
        return w->Overlay()->TopDepth() <= depth && depth <= w->Overlay()->BottomDepth();
    };
    ASSERT_TRUE(holds(windows[0], kDepth) && holds(windows[0], kDepth + kShift));
    ASSERT_TRUE(holds(windows[1], kDepth) && !holds(windows[1], kDepth + kShift));
    ASSERT_TRUE(!holds(windows[2], kDepth) && holds(windows[2], kDepth + kShift));
    auto showsTraceAt = [](const TImageWndLUM* w, double depth) {
        for (int slot = 1; slot <= w->Overlay()->MarkCount(); ++slot) {
            const TOverlayMark& m = *w->Overlay()->GetMark(slot);
            // The kind is tested first because std::get throws when a variant holds another record
            // type.
            if (m.kind == 1
                && std::abs(std::get<tagDiscontinuityRecord>(m.record).recordedDepth - depth) < 0.003)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(showsTraceAt(windows[1], kDepth));

    TImageWndLUM& editor = *LumWindow(1);
    const int sample = TracedNumber();
    tagDiscontinuityRecord before {};
    // The full record is read, not the fixed part, because the item values are compared later.
    ASSERT_NE(Data().Discontinuities()->GetRecord(sample, before), 0);
    ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(editor, SlotOf(editor, 1, sample), "pmReMeasurement"));
    Settle();
    ASSERT_EQ(editor.TraceController()->MeasureState(), kMeasureTrace);
    // Each click is the sample's point moved down by 0.18 m, for azimuth 0 from 10.517 to 10.697
    // m. The curve keeps its shape and only its depth changes.
    for (double azimuth : { -120.0, 0.0, 120.0 })
        QTest::mouseClick(
            &editor, Qt::LeftButton, {}, At(editor, azimuth, SampleTraceDepth(azimuth) + kShift));
    ASSERT_NO_FATAL_FAILURE(AcceptMeasurement(editor, At(editor, 60.0, kDepth)));

    // Remeasuring replaces the trace in its record, so the count stays at 3 and nothing is left
    // near 10.5 m.
    ASSERT_EQ(Data().Discontinuities()->GetCount(), 3);
    EXPECT_EQ(TracedNumber(), 0);
    EXPECT_TRUE(showsTraceAt(windows[0], kDepth + kShift));
    EXPECT_FALSE(showsTraceAt(windows[0], kDepth));
    // The old depth must be refreshed as well as the new one. Were just the new depth announced,
    // the second window would keep showing a trace that is no longer there.
    EXPECT_FALSE(showsTraceAt(windows[1], kDepth));
    EXPECT_TRUE(showsTraceAt(windows[2], kDepth + kShift));

    // The trace moved; the record keeps its width, comment and item values.
    const std::vector<tagDiscontinuityFixed> all = Discontinuities();
    auto moved = std::find_if(all.begin(), all.end(),
        [](const tagDiscontinuityFixed& d) { return std::abs(d.recordedDepth - (kDepth + kShift)) < 0.003; });
    ASSERT_NE(moved, all.end());
    tagDiscontinuityRecord after {};
    // The iterator's offset counts from 0 and record numbers from 1, hence the added 1.
    ASSERT_NE(Data().Discontinuities()->GetRecord(static_cast<int>(moved - all.begin()) + 1, after), 0);
    EXPECT_EQ(after.widthLink, before.widthLink);
    EXPECT_EQ(after.commentLink, before.commentLink);
    EXPECT_EQ(std::memcmp(after.userValues, before.userValues, sizeof before.userValues), 0);
    EXPECT_NEAR(after.adjustedDepth, Data().DepthAdjust()->RecordedToAdjusted(after.recordedDepth), 1e-9);
}

TEST_F(LumDocumentRoundTripTest, ALinkedWidthShowsWithItsTraceAndIsUnlinkedFromTheLabelPopup)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    ShowDepth(*lum, kDepth - kAmplitude);
    const int traced = TracedNumber();
    ASSERT_EQ(Discontinuities()[traced - 1].widthLink, 1);
    const int slot = SlotOf(*lum, 1, traced);
    ASSERT_GT(slot, 0);
    // `partner` holds the slot of the other mark in the same overlay, not its record number.
    EXPECT_EQ(lum->Overlay()->GetMark(slot)->partner, SlotOf(*lum, 2, 1));

    QMenu* popup = OpenLabelPopup(*lum, slot);
    ASSERT_TRUE(popup->isVisible());
    QAction* unlink = Item(popup, "pmUnlink");
    // The item is offered only while a link exists. The same lookup finds it hidden once the link
    // is gone.
    ASSERT_TRUE(unlink->isVisible());
    unlink->trigger();
    popup->hide();
    Settle();
    EXPECT_EQ(Discontinuities()[traced - 1].widthLink, 0);
    EXPECT_EQ(lum->Overlay()->GetMark(SlotOf(*lum, 1, traced))->partner, 0);
    EXPECT_TRUE(main->Manager()->IsModified());
    // Unlinking clears the link on the trace and leaves both widths in place.
    EXPECT_EQ(Data().Widths()->GetCount(), 2);

    popup = OpenLabelPopup(*lum, SlotOf(*lum, 1, traced));
    EXPECT_FALSE(Item(popup, "pmUnlink")->isVisible());
    popup->hide();
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Discontinuities()[traced - 1].widthLink, 0);

    // Dragging the width's label onto the trace's links them again.
    lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    ShowDepth(*lum, kDepth - kAmplitude);
    // Copies of the two label rectangles, taken before the drag moves anything.
    const TOverlayButton from = lum->Overlay()->GetMark(SlotOf(*lum, 2, 1))->button;
    const TOverlayButton to = lum->Overlay()->GetMark(SlotOf(*lum, 1, traced))->button;
    ASSERT_TRUE(from.exists && from.visible && to.exists && to.visible);
    // The drop keeps the column of the width's label and takes just the height of the trace's
    // label.
    Drag(lum, QPoint(from.x + from.size / 2, from.y + from.size / 2),
        QPoint(from.x + from.size / 2, to.y + to.size / 2));
    Settle();
    EXPECT_EQ(Discontinuities()[traced - 1].widthLink, 1);
    EXPECT_EQ(lum->Overlay()->GetMark(SlotOf(*lum, 1, traced))->partner, SlotOf(*lum, 2, 1));
    EXPECT_TRUE(main->Manager()->IsModified());
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Discontinuities()[traced - 1].widthLink, 1);
}

TEST_F(LumDocumentRoundTripTest, DeletingALinkedTraceKeepsItsWidthUnlinked)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    ShowDepth(*lum, kDepth - kAmplitude);
    const int traced = TracedNumber();
    // Confirms the link before the deletion, so that the 0 expected afterwards means it was
    // cleared and not that it never existed.
    ASSERT_EQ(Data().Discontinuities()->FindDiscontinuityOfWidth(1), traced);
    ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, SlotOf(*lum, 1, traced), "pmDelete"));
    Settle();

    EXPECT_EQ(Data().Discontinuities()->GetCount(), 2);
    EXPECT_EQ(TracedNumber(), 0);
    ASSERT_EQ(Data().Widths()->GetCount(), 2);
    EXPECT_EQ(Data().Discontinuities()->FindDiscontinuityOfWidth(1), 0);
    const int width = SlotOf(*lum, 2, 1);
    ASSERT_GT(width, 0);
    // The width's mark stays, but with no partner slot left over from the deleted trace.
    EXPECT_EQ(lum->Overlay()->GetMark(width)->partner, 0);
}

TEST_F(LumDocumentRoundTripTest, ARemeasuredWidthAndAChangedCommentTypeSurviveSave)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    ShowDepth(*lum, 10.68);
    // The sample's free width, from azimuth 350 to 10 at 10.70 and 10.71 m.
    const int width = 2;
    tagWidthRecord old {};
    ASSERT_NE(Data().Widths()->GetRecord(width, old), 0);
    // Guards the assumption that record 2 is the free width, on which the drag below depends.
    ASSERT_NEAR(old.recordedDepth1, 10.7, 1e-9);
    ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, SlotOf(*lum, 2, width), "pmReMeasurement"));
    Settle();
    ASSERT_EQ(lum->TraceController()->MeasureState(), kMeasureWidth);
    // Its second point is dragged west and deeper.
    Drag(lum, At(*lum, old.azimuth2, old.recordedDepth2), At(*lum, -30.0, 10.74));
    ASSERT_NO_FATAL_FAILURE(AcceptMeasurement(*lum, At(*lum, 90.0, 10.75)));

    tagWidthRecord w {};
    ASSERT_NE(Data().Widths()->GetRecord(width, w), 0);
    EXPECT_NEAR(w.recordedDepth1, old.recordedDepth1, 1e-9);
    EXPECT_NEAR(w.recordedDepth2, 10.74, 0.002);
    // Image azimuth -30 is stored as 330, since records use 0 to below 360.
    EXPECT_NEAR(w.azimuth2, 330.0, 1.5);
    for (double value : { w.recordedDepth1, w.recordedDepth2, w.azimuth1, w.azimuth2 }) {
        // Stored values are rounded to five decimals: 10.74 times 1e5 is the whole number 1074000,
        // while an unrounded 10.740004 would give 1074000.4 and fail.
        EXPECT_NEAR(value * 1e5, std::round(value * 1e5), 1e-4) << value;
        EXPECT_GE(value, 0.0);
    }
    EXPECT_LT(w.azimuth1, 360.0);
    EXPECT_LT(w.azimuth2, 360.0);
    // WallDistance takes each point as a pair, recorded depth first and adjusted depth second.
    const double d1[2] = { w.recordedDepth1, w.adjustedDepth1 };
    const double d2[2] = { w.recordedDepth2, w.adjustedDepth2 };
    EXPECT_NEAR(w.widthValue, main->Manager()->WallDistance(d1, d2, w.azimuth1, w.azimuth2), 1e-9);
    // Both widths span 20 degrees, 350 to 10 before and 350 to 330 now, but the depth difference
    // grows from 0.01 to 0.04 m, so the distance must grow.
    EXPECT_GT(w.widthValue, old.widthValue);
    EXPECT_NEAR(w.adjustedDepth2, Data().DepthAdjust()->RecordedToAdjusted(w.recordedDepth2), 1e-9);

    // The free comment at 10.65 m becomes a band.
    int comment = 0;
    // Comments are found by text because their numbers aren't fixed by the test.
    for (int n = 1; n <= Data().Comments()->GetCount(); ++n)
        if (CommentText(n) == "Core loss reported here")
            comment = n;
    ASSERT_GT(comment, 0);
    QMenu* popup = OpenLabelPopup(*lum, SlotOf(*lum, 4, comment));
    ASSERT_TRUE(popup->isVisible());
    QAction* band = Item(popup, "pmcBanding");
    ASSERT_TRUE(band->isVisible());
    band->trigger();
    popup->hide();
    Settle();
    tagCommentRecord c {};
    ASSERT_NE(Data().Comments()->GetRecord(comment, c), 0);
    EXPECT_EQ(c.type, 1);

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    tagWidthRecord reread {};
    ASSERT_NE(Data().Widths()->GetRecord(width, reread), 0);
    // Tighter than in the first test's comparison, since values already rounded to five decimals
    // should lose nothing in the document. The width value itself is allowed 0.005.
    EXPECT_NEAR(reread.recordedDepth2, w.recordedDepth2, 1e-9);
    EXPECT_NEAR(reread.azimuth2, w.azimuth2, 1e-9);
    EXPECT_NEAR(reread.widthValue, w.widthValue, 0.005);
    ASSERT_NE(Data().Comments()->GetRecord(comment, c), 0);
    EXPECT_EQ(c.type, 1);
}

TEST_F(LumDocumentRoundTripTest, TheCommentBoxEditsAndClearsCommentsThroughSave)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    int free = 0;
    for (int n = 1; n <= Data().Comments()->GetCount(); ++n)
        if (CommentText(n) == "Core loss reported here")
            free = n;
    ASSERT_GT(free, 0);
    // The second case relies on discontinuity 1 having an attached comment.
    ASSERT_GT(Discontinuities()[0].commentLink, 0);

    struct Case {
        int kind;
        int number;
        std::string shown; // the box's text as it opens
        std::string typed;
        double depth; // where the window shows it
    };
    // The free comment is edited first, while its number still holds. Clearing the other one may
    // remove a record and shift the numbers.
    for (const Case& c : { Case { 4, free, "Core loss reported here", "Core loss, 0.3 m", 10.6 },
             Case { 1, 1, "Stained surface", "", 10.15 } }) {
        SCOPED_TRACE(c.shown);
        ShowDepth(*lum, c.depth);
        const int slot = SlotOf(*lum, c.kind, c.number);
        ASSERT_GT(slot, 0);
        ASSERT_NO_FATAL_FAILURE(ChooseOnLabel(*lum, slot, "pmComment"));
        QLineEdit* box = lum->TraceMenus()->CommentBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text().toStdString(), c.shown);
        // The box opens with the old text, so it is selected and deleted before typing. For the
        // second case, which types nothing, this deletion is the whole edit, and Return on the
        // empty box clears the comment.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromStdString(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        Settle();
        EXPECT_FALSE(box->isVisible());
    }
    // Counted after both edits, so the reopened document is compared with the edited state and not
    // with the sample.
    const int comments = Data().Comments()->GetCount();
    EXPECT_EQ(Discontinuities()[0].commentLink, 0);
    for (int n = 1; n <= comments; ++n)
        EXPECT_NE(CommentText(n), "Stained surface");

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Data().Comments()->GetCount(), comments);
    EXPECT_EQ(Discontinuities()[0].commentLink, 0);
    bool edited = false;
    for (int n = 1; n <= Data().Comments()->GetCount(); ++n) {
        EXPECT_NE(CommentText(n), "Stained surface");
        // Collects over all comments, since one match anywhere is enough.
        edited = edited || CommentText(n) == "Core loss, 0.3 m";
    }
    EXPECT_TRUE(edited);
}

TEST_F(LumDocumentRoundTripTest, ClosingAChangedDocumentAsksWhetherToSaveIt)
{
    struct Case {
        PromptAnswer answer;
        bool stillOpen; // Cancel keeps the document
        int countAfterReopen;
    };
    // The order matters, as each case starts from what the one before left. Cancel keeps the
    // document with its 4 traces, No drops the new trace so that reopening gives 3, and Yes saves
    // a newly made one so that it gives 4.
    for (const Case& c : { Case { PromptAnswer::Cancel, true, 3 }, Case { PromptAnswer::No, false, 3 },
             Case { PromptAnswer::Yes, false, 4 } }) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        TImageWndLUM* lum = LumWindow();
        ASSERT_NE(lum, nullptr);
        Enlarge(*lum);
        ShowDepth(*lum, kDepth - kAmplitude);
        // After Cancel the trace is still there, so a second one is drawn only when the document
        // is back at 3.
        if (Data().Discontinuities()->GetCount() == 3) {
            ASSERT_NO_FATAL_FAILURE(TraceSampleSinusoid(*lum));
        }
        ASSERT_EQ(Data().Discontinuities()->GetCount(), 4);
        ASSERT_TRUE(main->Manager()->IsModified());

        // The answer is set up before the close is triggered, because the question comes up while
        // the close is running.
        prompts.ExpectMessage(c.answer, "Document is changed");
        main->Item("fmCloseDoc")->trigger();
        Settle();
        EXPECT_EQ(main->DocumentShown(), c.stillOpen);
        if (c.stillOpen) {
            EXPECT_EQ(Data().Discontinuities()->GetCount(), 4);
            // The document is still open, so there is nothing to reopen and this case's
            // countAfterReopen isn't compared.
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Data().Discontinuities()->GetCount(), c.countAfterReopen);
        EXPECT_FALSE(main->Manager()->IsModified());
    }
}

// A document whose image starts at the surface: attached comments, stored
// without depths, lie in its first view.
class LumDocumentAtSurfaceTest : public LumDocumentRoundTripTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which generates the sample from it.
        sampleTop = 0.0;
        LumDocumentRoundTripTest::SetUp();
    }
};

// Lines 2.5 mm apart: the window shows one line a pixel.
class LumDocumentInPixelDisplayTest : public LumDocumentRoundTripTest {
protected:
    void SetUp() override
    {
        // Must come before the base SetUp as well. The 2 m image then has about 800 lines in place
        // of 2000.
        sampleStep = 0.0025;
        LumDocumentRoundTripTest::SetUp();
    }
};

TEST_F(LumDocumentInPixelDisplayTest, AnEditRefreshesTheOtherLumWindowsThatShowItsDepthOnly)
{
    // Makes sure the wider line spacing really led to the one line a pixel display, otherwise the
    // test would repeat the one at 1 mm.
    ASSERT_TRUE(LumWindow()->PixelDisplay());
    // At 2.5 mm a pixel, 800 pixels would cover the whole 2 m and every window would show the
    // edit. 300 pixels cover at most 0.75 m, which keeps the windows apart.
    ExpectEditsToReachTheWindowsAtTheirDepthOnly(300);
}

TEST_F(LumDocumentAtSurfaceTest, AttachedCommentsShowOnlyWithTheirOwners)
{
    TImageWndLUM* lum = LumWindow();
    ASSERT_NE(lum, nullptr);
    Enlarge(*lum);
    // The view must include depth 0, where a comment without a depth of its own would wrongly turn
    // up.
    ASSERT_LE(lum->Overlay()->TopDepth(), 0.0);
    const int owner = SlotOf(*lum, 1, 1);
    ASSERT_GT(owner, 0);
    const TDrawLines& o = *lum->Overlay();
    ASSERT_GT(o.GetMark(owner)->attachedComment, 0);
    for (int slot = 1; slot <= o.MarkCount(); ++slot) {
        SCOPED_TRACE(slot);
        if (o.GetMark(slot)->kind == 4) {
            // The one comment mark allowed is the one attached to discontinuity 1.
            // `attachedComment` is a slot number, so it can be compared with `slot` directly.
            EXPECT_EQ(slot, o.GetMark(owner)->attachedComment);
        }
    }
}

} // namespace
