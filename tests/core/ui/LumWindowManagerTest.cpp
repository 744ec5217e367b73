/*
 * Drives the Lum image windows through a shown main window: tool buttons, menu items and clicks on
 * the picture go in, and the window, the manager or the document is read back. The images are
 * written to a scratch folder first, then the main window is made, and the new document then gets
 * its links from a fake link editor and opens its first Lum window as child 0. Tests that meet a
 * modal dialog queue their answer with a zero timer beforehand, since the call that opens the
 * dialog does not return while it is up.
 */
#include "ProgramFixture.h"
#include "core/DocumentDataSide.h"
#include "core/OrinManager.h"
#include "core/ui/Main.h"
#include "files/ImageLinkInfo.h"
#include "images/DrawLines.h"
#include "images/ui/ImgWnKIV.h"
#include "images/ui/ImgWnLUM.h"
#include "images/ui/Lum3DView.h"
#include "images/ui/LumWnDispOption.h"
#include "images/ui/MoveFrame.h"
#include "images/ui/SelImg.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr double kKivCentre = 10.06; // metres, near the top of the Lum window's first view

// The link dialog's answer: one Lum image and one KIV image beside it.
class LumAndKivEditor final : public IImageLinkEditor {
public:
    bool EditLinks(std::vector<tagImageLinkInfo>& links) override
    {
        tagImageLinkInfo kiv {};
        kiv.Kind = 1;
        // Copies at most one character less than the field holds; the record starts zeroed, so the
        // last byte stays zero and even a cut text is terminated.
        std::strncpy(kiv.Folder, folder.c_str(), sizeof kiv.Folder - 1);
        std::strncpy(kiv.FileName, "K.HDR", sizeof kiv.FileName - 1);
        kiv.Values[0] = kKivCentre;
        kiv.Values[1] = kKivCentre;
        kiv.Values[2] = 0.0;
        kiv.Values[3] = 30.0;
        // The order gives the link numbers, counted from 1: A.LUM is link 1 and the KIV image link
        // 2, the number the tests below ask for.
        links = { LumLink(folder, "A.LUM"), kiv };
        return true;
    }
    // Has to be set before a document is made, and ends with a slash because file names are joined
    // directly to it.
    std::string folder;
};

// The program's wiring of the Lum windows (as the program makes them: with
// the manager's mark edits and marks) on a shown main window.
class LumWindowManagerTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        const tagLumImageSpec spec = LinkedLumSpec();
        ASSERT_EQ(WriteLumImage(images.File("A.LUM"), spec), "");
        // The same image except for its width, depth step and line count. The document does not
        // link it at first; tests that need a second, pixel-display image bring it in themselves.
        tagLumImageSpec wide = spec;
        wide.width = 721;
        wide.depthStep = 250;
        wide.lines = 400;
        ASSERT_EQ(WriteLumImage(images.File("W.LUM"), wide), "");
        tagKivImageSpec kiv;
        kiv.width = 320;
        kiv.height = 240;
        // The image spans 0.1 m around the centre used in the link, 10.01 to 10.11 m, inside the
        // 10 to 12 m that the choice list shows for A.LUM.
        kiv.topDepth = kKivCentre - 0.05;
        kiv.bottomDepth = kKivCentre + 0.05;
        ASSERT_EQ(WriteKivImage(images.File("K.HDR"), kiv), "");
        editor.folder = images.Path() + "/";

        MakeMain(editor);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));

        // A fatal check inside a helper leaves only the helper, so the wrapper is needed to stop
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(NewDocument());
        // Two images are linked but one window opens: the KIV image gets its window only when its
        // frame is clicked.
        ASSERT_EQ(Children().size(), 1);
        Activate(0);
    }
    // Gives null when the child holds another kind of window, so callers check before they use it.
    TImageWndLUM* Lum(int index) { return dynamic_cast<TImageWndLUM*>(Children().at(index)->widget()); }
    // Events run before the switch to settle windows just made, and after it so that the main
    // window has reacted before its buttons are read.
    TImageWndLUM* Activate(int index)
    {
        QApplication::processEvents();
        main->MdiArea()->setActiveSubWindow(Children().at(index));
        QApplication::processEvents();
        return Lum(index);
    }
    QAction* Item(TImageWndLUM& w, const char* name)
    {
        return w.findChild<QAction*>(QString::fromLatin1(name));
    }
    // The tool button of the main window's modes that is checked, or none.
    std::string CheckedMode()
    {
        for (const char* name : { "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode" })
            if (Tool(name)->isChecked())
                return name;
        return "none";
    }

    ScratchFolder images;
    LumAndKivEditor editor;
};

TEST_F(LumWindowManagerTest, TheMainWindowsButtonsShowTheModesOfTheActiveLumWindow)
{
    TImageWndLUM* first = Lum(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CheckedMode(), "spbCrackMode");
    EXPECT_TRUE(Tool("spbImgFlat")->isChecked());

    // The window's own menu changes its mode; the buttons follow.
    Item(*first, "emRange")->trigger();
    EXPECT_EQ(CheckedMode(), "spbRangeMode");
    // The 3D view and the marking modes exclude each other: rotation is enabled while crack mode
    // is not, and going back to flat reverses both.
    Item(*first, "vmImgIn3D")->trigger();
    EXPECT_TRUE(Tool("spbImgIn3D")->isChecked());
    EXPECT_TRUE(Tool("spbRotateLeft")->isEnabled());
    EXPECT_FALSE(Tool("spbCrackMode")->isEnabled());
    Item(*first, "vmImgFlat")->trigger();
    EXPECT_TRUE(Tool("spbImgFlat")->isChecked());
    EXPECT_FALSE(Tool("spbRotateLeft")->isEnabled());
    EXPECT_TRUE(Tool("spbCrackMode")->isEnabled());
    // Leaves the first window in a mode other than the one a new window starts in, so the switches
    // below can tell the two apart.
    Item(*first, "emComment")->trigger();
    EXPECT_EQ(CheckedMode(), "spbCommentMode");

    // A second window of the image measures; going back brings the first one's mode back.
    main->Item("wmnNewLUM")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Children().size(), 2);
    Activate(1);
    EXPECT_EQ(CheckedMode(), "spbCrackMode");
    Activate(0);
    EXPECT_EQ(CheckedMode(), "spbCommentMode");
}

TEST_F(LumWindowManagerTest, ZoomButtonsAreEnabledExactlyWithinTheActiveWindowsLimits)
{
    PickImageFile(images.Path(), 0, "W.LUM");
    ASSERT_EQ(Children().size(), 2);

    // A normal image zooms from 2/1 (index 5) to 1/10 (13).
    TImageWndLUM* normal = Activate(0);
    EXPECT_TRUE(Tool("spbMagn")->isEnabled());
    EXPECT_TRUE(Tool("spbRedu")->isEnabled());
    // Clicks until the button turns itself off. The limit of 20 keeps a button that never does
    // from hanging the test; the whole way from index 5 to 13 is only eight steps.
    for (int i = 0; i < 20 && Tool("spbMagn")->isEnabled(); ++i)
        Tool("spbMagn")->click();
    EXPECT_EQ(normal->ZoomIndex(), 5);
    EXPECT_FALSE(Tool("spbMagn")->isEnabled());
    EXPECT_TRUE(Tool("spbRedu")->isEnabled());
    for (int i = 0; i < 20 && Tool("spbRedu")->isEnabled(); ++i)
        Tool("spbRedu")->click();
    EXPECT_EQ(normal->ZoomIndex(), 13);
    EXPECT_FALSE(Tool("spbRedu")->isEnabled());
    EXPECT_TRUE(Tool("spbMagn")->isEnabled());

    // A wide pixel-display image stays at 1/1: nothing to zoom to either way.
    TImageWndLUM* wide = Activate(1);
    ASSERT_TRUE(wide->PixelDisplay());
    // Index 7 stands for 1/1 and is the lowest and the highest index for this image at once, which
    // is why both buttons are off.
    EXPECT_EQ(wide->ZoomIndex(), 7);
    EXPECT_FALSE(Tool("spbMagn")->isEnabled());
    EXPECT_FALSE(Tool("spbRedu")->isEnabled());

    // Each window keeps its own limits.
    Activate(0);
    // This window was left at index 13, its smallest scale, so only enlarging is possible.
    EXPECT_TRUE(Tool("spbMagn")->isEnabled());
    EXPECT_FALSE(Tool("spbRedu")->isEnabled());
}

// Finds the button on the KIV frame in the Lum window's own pixels, so that the tests can press it
// where a user would. The overlay is read only after a render.
class LumWindowKivFrameManagerTest : public LumWindowManagerTest {
protected:
    void SetUp() override
    {
        LumWindowManagerTest::SetUp();
        lum = Lum(0);
        ASSERT_NE(lum, nullptr);
        lum->RenderClient();
        ASSERT_EQ(lum->Overlay()->RangeBoxCount(), 1);
        // Boxes are counted from 1, while the identifier is the number of the linked image, here
        // 2.
        const TOverlayRangeBox& box = *lum->Overlay()->GetRangeBox(1);
        EXPECT_EQ(box.identifier, 2);
        ASSERT_TRUE(box.button.visible);
        // The button's position is its top left corner, so half its size is added to hit the
        // middle: x 40 with size 16 gives 48.
        button = QPoint(box.button.x + box.button.size / 2, box.button.y + box.button.size / 2);
    }

    TImageWndLUM* lum = nullptr;
    QPoint button;
};

TEST_F(LumWindowKivFrameManagerTest, AClickOnTheFrameOpensTheKivImagesWindow)
{
    QTest::mouseClick(lum, Qt::LeftButton, {}, button);
    QApplication::processEvents();
    ASSERT_EQ(Children().size(), 2);
    EXPECT_TRUE(Children().back()->widget()->inherits("TImageWndKIV"));
}

TEST_F(LumWindowKivFrameManagerTest, MovingTheFrameStoresItsNewCentreInTheDocument)
{
    TOrinManager& manager = *main->Manager();
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
    ASSERT_EQ(manager.GetKivFrame(2, top, bottom, left, right), 2);
    const double centreBefore = (left + right) / 2;

    // The right press brings up a modal frame, so the moves are queued before it. A fatal check in
    // here ends the lambda, not the test.
    QTimer::singleShot(0, [] {
        auto* frame = qobject_cast<TMoveFrame*>(QApplication::activeModalWidget());
        ASSERT_NE(frame, nullptr);
        // Ten pixels right: ten degrees at 1/1.
        emit frame->HorzHighRight->pressed();
        // No events run between press and release, so only the step made by the press itself
        // counts and no repeat can add to it.
        emit frame->HorzHighRight->released();
        frame->BitBtn1->click();
    });
    QTest::mousePress(lum, Qt::RightButton, {}, button);
    QApplication::processEvents();

    ASSERT_EQ(manager.GetKivFrame(2, top, bottom, left, right), 2);
    // Ten pixels are ten degrees here, and 1.5 leaves room for rounding to pixels. A sideways move
    // must not touch the depth, which therefore has to agree to a millimetre.
    EXPECT_NEAR((left + right) / 2, centreBefore + 10.0, 1.5);
    EXPECT_NEAR((top + bottom) / 2, kKivCentre, 0.001);
    EXPECT_TRUE(manager.IsModified());
    // The overlay shows the frame where it went.
    lum->RenderClient();
    ASSERT_EQ(lum->Overlay()->RangeBoxCount(), 1);
    EXPECT_NEAR(lum->Overlay()->GetRangeBox(1)->leftAzimuth, left, 1.0);
    // The mask belongs to the move and may not stay on the picture once the frame has closed.
    EXPECT_TRUE(lum->RangeMask()->isHidden());
}

} // namespace

TEST_F(LumWindowManagerTest, AdjustedDepthLabelsFollowTheDocumentsDepthCorrection)
{
    TOrinManager& m = *main->Manager();
    tagOrinOptions options {};
    m.GetOptions(options);
    options.DepthType = 2;
    // The question is answered No, and the labels are then read in a window opened afterwards, not
    // in the one open at the time.
    prompts.ExpectMessage(PromptAnswer::No, "Will you change current document option?");
    m.ApplyOptions(options);
    main->Item("wmnNewLUM")->trigger();
    TImageWndLUM* w = Activate(static_cast<int>(Children().size()) - 1);
    // Renders anew at each call and keeps only the strip left of the picture, so a change in the
    // picture itself cannot make the two copies differ.
    const auto scale = [w] { return w->RenderClient().copy(0, 0, w->Layout().pictureLeft, w->height()); };
    const QImage uncorrected = scale();
    // A correction of one metre at 10.5 m moves every adjusted label.
    int n = 1;
    ASSERT_TRUE(m.EditDepthAdjustPoint(2, n, tagDepthAdjustPoint { 10.5, 11.5 }));
    QApplication::processEvents();
    EXPECT_NE(scale(), uncorrected);
}

TEST_F(LumWindowManagerTest, ClickingAnotherWindowStopsTheTurningOneAndLeavesItBehind)
{
    main->Item("wmnNewLUM")->trigger();
    ASSERT_EQ(Children().size(), 2u);
    TImageWndLUM* turning = Activate(0);
    turning->SetViewMode(17);
    turning->ThreeDView()->StartAutoRotation();
    ASSERT_TRUE(turning->ThreeDView()->AutoRotating());
    Activate(1);
    EXPECT_FALSE(turning->ThreeDView()->AutoRotating());
    // The turning stops during the switch. If stopping activated its own window again, child 1
    // would lose the place it has just been given.
    EXPECT_EQ(main->MdiArea()->activeSubWindow(), Children().at(1));
    // Its bars are back, without taking the focus from the window clicked.
    EXPECT_FALSE(turning->VertScroll()->isHidden());
}

TEST_F(LumWindowManagerTest, ARotateButtonTurnsTheViewAtOnceAndRepeatsWhileHeld)
{
    TImageWndLUM* w = Lum(0);
    Item(*w, "vmImgIn3D")->trigger();
    const int start = w->ThreeDView()->Angle();
    QTest::mouseClick(Tool("spbRotateRight"), Qt::LeftButton);
    const int once = w->ThreeDView()->Angle();
    EXPECT_NE(once, start);
    // One step left must undo one step right exactly, so both directions use the same step.
    QTest::mouseClick(Tool("spbRotateLeft"), Qt::LeftButton);
    EXPECT_EQ(w->ThreeDView()->Angle(), start);

    QTest::mousePress(Tool("spbRotateRight"), Qt::LeftButton);
    // The press alone already turns to the angle in once, because the view is back at its start;
    // only repeats during the wait can take it further.
    QTest::qWait(350);
    QTest::mouseRelease(Tool("spbRotateRight"), Qt::LeftButton);
    const int held = w->ThreeDView()->Angle();
    EXPECT_NE(held, once) << "held for three ticks, the view turned further";
    // If three ticks fit into the 350 ms above, 250 ms is enough for a timer still running to show
    // itself.
    QTest::qWait(250);
    EXPECT_EQ(w->ThreeDView()->Angle(), held) << "the release stops it";
}

TEST_F(LumWindowManagerTest, NewLumImageWindowSaysWhyItOpensNothing)
{
    const std::string folder = images.Path() + "/";
    tagImageLinkInfo kiv {};
    // Fetched before the loop, whose first round replaces the document's links.
    ASSERT_TRUE(main->Manager()->GetImageLink(2, kiv));
    // A null message marks the case in which the choice dialog comes up and is cancelled. With a
    // single Lum link no choice is offered, and with none the message comes at once.
    struct Case {
        std::vector<tagImageLinkInfo> links;
        const char* message;
    };
    // A declined choice among several says nothing.
    const Case cases[] = {
        { { kiv }, "The document links no Lum image." },
        { { LumLink(folder, "A.LUM"), LumLink(folder, "W.LUM") }, nullptr },
        { { LumLink(folder, "GONE.LUM") }, "The image file could not be opened." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "declined");
        ASSERT_TRUE(main->Manager()->SetImageLinks(static_cast<int>(c.links.size()), c.links.data()));
        const auto before = Children().size();
        if (c.message)
            prompts.ExpectMessage(PromptAnswer::Ok, c.message);
        bool chose = false;
        // The lambda refers to a local of this round and must run before the round ends. If no
        // dialog comes up, processEvents below runs it, the cast gives null and chose stays false.
        QTimer::singleShot(0, [&] {
            if (auto* form = qobject_cast<TImageSelectFrm*>(QApplication::activeModalWidget())) {
                chose = true;
                form->CancelButton->click();
            }
        });
        main->Item("wmnNewLUM")->trigger();
        QApplication::processEvents();
        // processEvents leaves deferred deletions waiting, so a window made and then dropped would
        // still be counted without this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Children().size(), before);
        EXPECT_EQ(chose, c.message == nullptr);
    }
}

TEST_F(LumWindowManagerTest, NewLumImageWindowOffersTheLinkedImagesAndOpensTheOneChosen)
{
    const std::string folder = images.Path() + "/";
    const tagImageLinkInfo links[] = { LumLink(folder, "A.LUM"), LumLink(folder, "W.LUM") };
    ASSERT_TRUE(main->Manager()->SetImageLinks(2, links));
    const auto before = Children().size();
    QStringList rows;
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TImageSelectFrm*>(QApplication::activeModalWidget());
        // Without the dialog rows stays empty, and the check of its size fails after the command.
        if (!form)
            return;
        QTableWidget* list = form->ImgFileList;
        for (int r = 0; r < form->Count(); ++r)
            rows << list->item(r, 0)->text() + QStringLiteral(" | ") + list->item(r, 1)->text();
        // The headings go last, which makes three entries: two images and one heading line.
        rows << list->horizontalHeaderItem(0)->text() + QStringLiteral(" | ")
                + list->horizontalHeaderItem(1)->text();
        // Row 1 is the second image, so a program that just opened the first one would fail. The
        // rectangle is in viewport coordinates, hence the clicks go to the viewport.
        const QRect cell = list->visualItemRect(list->item(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    });
    main->Item("wmnNewLUM")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QString::fromStdString(folder) + QStringLiteral("A.LUM | 10 - 12 m"));
    EXPECT_EQ(rows[1], QString::fromStdString(folder) + QStringLiteral("W.LUM | 10 - 12 m"));
    EXPECT_EQ(rows[2], QString::fromUtf8("ﾌｧｲﾙ名 | 範囲"));
    ASSERT_EQ(Children().size(), before + 1);
    auto* opened = qobject_cast<TImageWndLUM*>(main->MdiArea()->activeSubWindow()->widget());
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->windowTitle().contains(QStringLiteral("W.LUM")));
}

TEST_F(LumWindowManagerTest, OptionImageOpensTheActiveWindowsDisplayOptions)
{
    main->OnManagerCommand(20119, 0);
    QAction* item = main->Item("omImage");
    ASSERT_TRUE(item->isVisible());
    ASSERT_TRUE(item->isEnabled());
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TLumWnDispOption*>(QApplication::activeModalWidget())) {
            // The parent shows whose options are open: it has to be the active Lum window, not the
            // main window.
            shown = dialog->parentWidget() == Lum(0);
            dialog->reject();
        }
    });
    item->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(LumWindowManagerTest, AWindowActivatedFromItsTitleBarTakesThePagingKeys)
{
    main->Item("wmnNewLUM")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Children().size(), 2);
    Activate(1);
    QMdiSubWindow* first = Children().at(0);
    TImageWndLUM* window = Lum(0);
    const auto top = window->TopDepth();
    // The frame's title bar lies above its widget.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() / 2, window->y() / 2));
    QApplication::processEvents();
    ASSERT_EQ(main->MdiArea()->activeSubWindow(), first);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Focus may lie on the window or on a widget inside it. The key goes to whichever has it, so
    // the test also covers the way from there to the paging.
    EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_GT(window->TopDepth(), top);
}
