/*
 * Drives a LUM window with simulated mouse and key input over a generated image that holds one
 * known sinusoidal trace, and checks the records that come out. The fixture hands the window an
 * in-memory document and a mark filler before opening the image. Input goes through the window to
 * its trace controller, which calls the document's edit methods; the filler then copies the stored
 * records back into the overlay. A test can therefore compare both the stored record and the drawn
 * mark with the geometry the image was made from.
 */
#include "../TempDir.h"
#include "FakeHoleDirection.h"
#include "VerticalHoleAttitude.h"
#include "images/DrawLines.h"
#include "images/ImageWindows.h"
#include "images/ui/ImgWnLUM.h"
#include "images/ui/LumTraceController.h"
#include "model/Orientation.h"
#include "platform/Paths.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

// Counted in 1/100000 m, so 1000000 / 100000 = 10.0 m, and a depth step of 100 is 1 mm per image
// line.
constexpr int kStart = 1000000; // 10 m
constexpr double kDiameter = 86.0; // mm, the maker's header
// With 1 mm lines the trace is centred at 10.0 + 0.200 = 10.2 m and swings 30 mm to either side.
constexpr int kTraceCentreLine = 200;
constexpr int kTraceAmplitudeLines = 30;
constexpr double kTracePhase = 120.0; // deepest azimuth

// A vertical hole's records kept as the document would, with the commands seen.
class TRecords : public TLumTraceDocument {
public:
    // The direction argument is ignored: the hole is taken as vertical with the fixed diameter, so
    // phase and amplitude alone decide the attitude.
    void StrikeDipOfTrace(const double*, double phase, double amplitude, int attitude[2]) override
    {
        VerticalHoleAttitude(phase, amplitude, kDiameter, attitude);
    }
    // The second depth is simply a copy of the first, so a test can compare recorded depths
    // directly with image depths.
    bool ConvertDepth(int, double depth[2]) override
    {
        depth[1] = depth[0];
        return true;
    }
    // Ignores the azimuths and turns the depth difference from metres into millimetres: 10.10 to
    // 10.14 m gives 40.
    double WallDistance(const double* d1, const double* d2, double, double) override
    {
        return std::abs(d2[0] - d1[0]) * 1000.0;
    }
    // Command 2 adds under a new number, passed back through n; command 8 deletes. Other commands
    // are merely logged. A delete also erases the comment stored under the same number, which is
    // where Fill looks for an attached one.
    int EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record) override
    {
        commands.push_back(command);
        if (command == 2) {
            n = next++;
            discontinuities[n] = record;
        } else if (command == 8) {
            discontinuities.erase(n);
            comments.erase(n);
        }
        return n;
    }
    int EditWidth(int command, int& n, tagWidthRecord& record) override
    {
        commands.push_back(command);
        if (command == 2)
            widths[n = next++] = record;
        return n;
    }
    int EditComment(int command, int& n, const tagCommentRecord& record) override
    {
        commands.push_back(command);
        if (command == 2)
            comments[n = next++] = record;
        return n;
    }
    int EditAttachedComment(int, int, int&, const char*) override { return 0; }
    bool LinkWidth(int, int) override { return true; }
    bool UnlinkWidth(int) override { return true; }
    void SetCaptureRect(int, int, int, int) override { }

    // Rebuilds the overlay's marks from the stored discontinuities. A comment is attached when its
    // key equals the discontinuity's number; widths and free comments are not passed on.
    void Fill(TDrawLines& overlay) const
    {
        for (const auto& [n, d] : discontinuities) {
            // Value-initialised, so the fields not copied below are zero rather than
            // indeterminate.
            tagDiscontinuityRecord r {};
            r.recordedDepth = d.recordedDepth;
            r.traceAmplitude = d.traceAmplitude;
            r.tracePhase = d.tracePhase;
            r.markAzimuth = d.markAzimuth;
            r.dipDirection = d.dipDirection;
            r.dip = d.dip;
            r.commentLink = d.commentLink;
            const int slot = overlay.AddCrackMark(n, r);
            if (const auto c = comments.find(n); c != comments.end())
                overlay.AddAttachedComment(slot, n, c->second);
        }
    }

    // Shared by the three maps, so a newly added free comment cannot land on a discontinuity's
    // number and be taken for its attached comment. Tests that seed records by hand must move it
    // past their numbers.
    int next = 1;
    std::vector<int> commands;
    std::map<int, tagDiscontinuityFixed> discontinuities;
    std::map<int, tagWidthRecord> widths;
    std::map<int, tagCommentRecord> comments;
};

class LumTraceWindowTest : public ::testing::Test {
protected:
    // The document and filler are set before OpenImage so that they are in place when the image
    // loads. The window must be exposed before the tests send mouse input and read its layout.
    void SetUp() override
    {
        tagLumImageSpec spec;
        spec.width = 360;
        spec.lines = 400;
        spec.startDepth = kStart;
        spec.depthStep = 100;
        spec.textured = true;
        spec.traces.push_back({ kTraceCentreLine, kTraceAmplitudeLines, kTracePhase });
        const std::string path = dir.File("trace.LUM");
        ASSERT_EQ(WriteLumImage(path, spec), "");
        window = std::make_unique<TImageWndLUM>(9, &directions);
        window->resize(800, 700);
        window->SetTraceDocument(&records);
        window->SetMarkFiller([this](TDrawLines& overlay) { records.Fill(overlay); });
        ASSERT_EQ(window->OpenImage(NativePath(path), 1), 1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        controller = window->TraceController();
        ASSERT_NE(controller, nullptr);
    }

    // Window point of an image column at a depth (metres).
    QPoint At(int column, double depth) const
    {
        const TDrawLines& o = *window->Overlay();
        // Scales the image's 360 columns to the shown width in whole pixels: at a shown width of
        // 720, column 40 lands on x = 80.
        const int x = column * window->Layout().shownWidth / 360;
        return controller->Origin() + QPoint(x, o.AzDepthToPixel(depth, 0.0).y);
    }
    // Depth of the generated trace at an image column.
    static double TraceDepth(int column)
    {
        const double line
            = kTraceCentreLine + kTraceAmplitudeLines * std::cos((column - kTracePhase) * M_PI / 180.0);
        return kStart / 100000.0 + line * 0.001;
    }
    // The stop half way gives the window a move before the end point, as a real drag would.
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window.get(), (from + to) / 2);
        QTest::mouseMove(window.get(), to);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
    }
    QAction* Item(QMenu* menu, const char* name) const
    {
        // A non-fatal EXPECT is used because gtest's ASSERT macros need a function returning void.
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // Members are destroyed in reverse order, so the window goes before the records and directions
    // it points to. The controller is borrowed from the window and is not deleted here.
    TempDir dir;
    FakeHoleDirection directions;
    TRecords records;
    std::unique_ptr<TImageWndLUM> window;
    TLumTraceController* controller = nullptr;
};

TEST_F(LumTraceWindowTest, ThreeHandlesOnTheImagesTraceGiveItsPlane)
{
    // A sinusoid of one turn has three unknowns (centre depth, amplitude and phase), so three
    // points settle it. Columns 120 degrees apart spread them evenly round the wall.
    for (int column : { 40, 160, 280 })
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, At(column, TraceDepth(column)));
    ASSERT_EQ(controller->MeasureState(), kMeasureTrace);

    QTest::mouseClick(window.get(), Qt::RightButton, {}, At(200, 10.05));
    QMenu* popup = window->TraceMenus()->DiscoPopupMenu();
    ASSERT_TRUE(popup->isVisible());
    Item(popup, "pmOk")->trigger();
    // Triggering an action from code does not close its menu, so the popup is hidden by hand.
    popup->hide();

    ASSERT_EQ(records.discontinuities.size(), 1u);
    const tagDiscontinuityFixed& r = records.discontinuities.begin()->second;
    // The generator's plane in the window's azimuths (column 0 at the view's left azimuth).
    const double left = window->Overlay()->PixelToAzDepth(0, 0).first;
    double dipDirection = 0;
    double dip = 0;
    // The phase passed is 90 degrees before the deepest point, 120 - 90 = 30, shifted by the
    // view's left azimuth. The amplitude is in millimetres: 30 lines of 1 mm.
    TraceToTrueAttitude(
        dipDirection, dip, kTracePhase - 90.0 + left, kTraceAmplitudeLines * 1.0, -90, 0, kDiameter);
    // The remainder compares directions across north: 359.8 against 0.3 differs by 0.5, not 359.5.
    EXPECT_NEAR(std::remainder(r.dipDirection - dipDirection, 360.0), 0.0, 1.0);
    EXPECT_NEAR(r.dip, dip, 1.0);
    // At column 120 + 90 = 210 the cosine is zero, so the expected depth is the centre line,
    // 10.200 m, within one image line.
    EXPECT_NEAR(r.recordedDepth, TraceDepth(static_cast<int>(kTracePhase) + 90), 0.001);
    EXPECT_EQ(r.colour, 0xFFFFFF);
    // Its mark shows at once.
    EXPECT_EQ(window->Overlay()->MarkCount(), 1);
    EXPECT_EQ(controller->MeasureState(), kMeasureNothing);
}

TEST_F(LumTraceWindowTest, MeasuringStartsOnlyOnTheImageAndEscDropsATraceInProgress)
{
    const QPoint origin = controller->Origin();
    // The depth scale left of the image, the direction band above it, and
    // a point below its shown end.
    for (const QPoint& outside :
        { QPoint(origin.x() - 20, At(100, 10.1).y()), QPoint(At(100, 10.1).x(), origin.y() - 5),
            QPoint(At(100, 10.1).x(), origin.y() + window->Layout().imageHeight + 3) }) {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, outside);
        EXPECT_EQ(controller->MeasureState(), kMeasureNothing) << outside.x() << "," << outside.y();
    }
    // The ASSERT after this click proves that a trace is in progress; without it the state check
    // after Esc could pass with nothing to drop.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, At(40, TraceDepth(40)));
    ASSERT_EQ(controller->MeasureState(), kMeasureTrace);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(controller->MeasureState(), kMeasureNothing);
    EXPECT_TRUE(records.discontinuities.empty());
}

TEST_F(LumTraceWindowTest, WidthAndCommentDragsAddTheirRecords)
{
    // In the mode the window opens with, a drag measures a width where a click would start a
    // trace.
    Drag(At(100, 10.1), At(100, 10.14));
    ASSERT_EQ(records.widths.size(), 1u);
    const tagWidthRecord& w = records.widths.begin()->second;
    EXPECT_NEAR(w.widthValue, 40.0, 1.0);
    EXPECT_NEAR(w.recordedDepth1, 10.1, 0.001);

    window->SetEditMode(32);
    Drag(At(50, 10.2), At(150, 10.21));
    QLineEdit* box = window->TraceMenus()->CommentBox();
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box, "open joint");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(records.comments.size(), 1u);
    const tagCommentRecord& c = records.comments.begin()->second;
    EXPECT_STREQ(c.text, "open joint");
    EXPECT_EQ(c.type, 2);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(LumTraceWindowTest, DeleteFromTheLabelRemovesTheRecordAndItsComment)
{
    tagDiscontinuityFixed d {};
    d.recordedDepth = 10.2;
    d.traceAmplitude = 0.02;
    d.commentLink = 1;
    records.discontinuities[1] = d;
    tagCommentRecord c {};
    c.type = CommentOfDiscontinuity;
    c.owner = 1;
    std::strcpy(c.text, "healed");
    records.comments[1] = c;
    // Keeps the number of a later added record clear of the seeded record 1.
    records.next = 2;
    window->RefreshMarks();
    // The label's button gets its position during rendering, so its coordinates are read after
    // this call.
    window->RenderClient();
    ASSERT_GE(window->Overlay()->MarkCount(), 1);
    // Refers into the overlay, so it is read before the delete empties the marks.
    const TOverlayButton& b = window->Overlay()->GetMark(1)->button;
    ASSERT_TRUE(b.exists && b.visible);

    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(b.x + b.size / 2, b.y + b.size / 2));
    QMenu* popup = window->TraceMenus()->MeasurePopupMenu();
    ASSERT_TRUE(popup->isVisible());
    Item(popup, "pmDelete")->trigger();
    popup->hide();
    EXPECT_TRUE(records.discontinuities.empty());
    EXPECT_TRUE(records.comments.empty());
    EXPECT_EQ(window->Overlay()->MarkCount(), 0);
}

TEST_F(LumTraceWindowTest, ACancelledEditTakesTheCommentBoxAwayWithItsText)
{
    QLineEdit* box = window->TraceMenus()->CommentBox();
    QMenu* disco = window->TraceMenus()->DiscoPopupMenu();
    const std::function<void()> cancels[] = {
        [&] { window->SetEditMode(16); },
        [&] { Item(disco, "pmCancel")->trigger(); },
    };
    for (const auto& cancel : cancels) {
        // Set again on each pass, because the first way of cancelling leaves the window in mode
        // 16.
        window->SetEditMode(32);
        Drag(At(50, 10.2), At(150, 10.21));
        ASSERT_TRUE(box->isVisible());
        QTest::keyClicks(box, "lost");
        cancel();
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_TRUE(records.comments.empty());
    }
    // The next comment is taken as usual.
    window->SetEditMode(32);
    Drag(At(50, 10.2), At(150, 10.21));
    ASSERT_TRUE(box->isVisible());
    QTest::keyClicks(box, "kept");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(records.comments.size(), 1u);
    // Also shows that the box started empty; text left from a cancelled edit would be stored in
    // front of "kept".
    EXPECT_STREQ(records.comments.begin()->second.text, "kept");
}

TEST_F(LumTraceWindowTest, TheCommentBoxOpensAtTheLabelColumnsLeftEdge)
{
    tagDiscontinuityFixed d {};
    d.recordedDepth = 10.2;
    d.traceAmplitude = 0.02;
    records.discontinuities[1] = d;
    records.next = 2;
    window->RefreshMarks();
    window->RenderClient();
    ASSERT_EQ(window->Overlay()->MarkCount(), 1);
    // A label's button stands at the label column's left edge.
    const TOverlayButton b = window->Overlay()->GetMark(1)->button;
    ASSERT_TRUE(b.exists && b.visible);

    QTest::mouseClick(window.get(), Qt::RightButton, {}, QPoint(b.x + b.size / 2, b.y + b.size / 2));
    QMenu* popup = window->TraceMenus()->MeasurePopupMenu();
    ASSERT_TRUE(popup->isVisible());
    Item(popup, "pmComment")->trigger();
    popup->hide();
    QLineEdit* box = window->TraceMenus()->CommentBox();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->x(), b.x);
    QTest::keyClick(box, Qt::Key_Escape);
    window->SetEditMode(16);

    window->SetEditMode(32);
    // The depth differs from the label's 10.2 m, so the box may open at another height; the left
    // edge alone must agree.
    Drag(At(50, 10.25), At(150, 10.26));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->x(), b.x);
}

} // namespace
