/*
 * Checks how the main window, the image windows and the manager work together when real forms sit
 * in the MDI area. SetUp links one generated Lum image and makes a document, so a test starts with
 * one Lum window that has number 1. Tests then activate a window, trigger menu items or tool
 * buttons and read the effect from the window control, the manager, the drawn marks or the files.
 * Activation comes first because the buttons act on the active window, and a closed window counts
 * as gone only after its deferred deletion has run.
 */
#include "core/ui/ImageWindowFrame.h"

#include "ProgramFixture.h"
#include "core/DataManager.h"
#include "core/DocumentDataSide.h"
#include "core/OrinManager.h"
#include "core/OrinOptions.h"
#include "core/ui/LumMarkFiller.h"
#include "core/ui/LumTraceManagerLink.h"
#include "core/ui/Main.h"
#include "files/ImageLinkInfo.h"
#include "images/DrawLines.h"
#include "images/LumImageWindowControl.h"
#include "images/ui/ImgWnBMP.h"
#include "images/ui/ImgWnKIV.h"
#include "images/ui/ImgWnLUM.h"
#include "model/DataRecords.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace {

// The link dialog's answer: the one Lum image of the test.
class OneImageEditor final : public IImageLinkEditor {
public:
    bool EditLinks(std::vector<tagImageLinkInfo>& links) override
    {
        links = { LumLink(folder, "A.LUM") };
        return true;
    }
    std::string folder;
};

// The program's own wiring (real controls, real windows on the main
// window's MDI area) with a document of one generated Lum image.
class ImageWindowFrameTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_EQ(WriteLumImage(images.File("A.LUM"), LinkedLumSpec()), "");
        editor.folder = images.Path() + "/";

        // With this wiring the tests attach the mark filler and the trace document themselves
        // where they need them.
        MakeMain(editor, LumWiring::Bare);
        main->show();

        ASSERT_NO_FATAL_FAILURE(NewDocument());
    }

    TLumImageWindowControl& Lum()
    {
        // A reference cast throws when the manager holds another kind of window control, so a
        // wrong wiring stops the test at once.
        return dynamic_cast<TLumImageWindowControl&>(*main->Manager()->LumWindows());
    }
    QWidget* ActivateLast()
    {
        // Pending events run first so that a window just opened is settled. There must be at least
        // one child, and the last in the list is taken as the newest.
        QApplication::processEvents();
        main->MdiArea()->setActiveSubWindow(Children().back());
        return Children().back()->widget();
    }
    // Picks the file in the open-image command, with the filter of its type.
    void OpenImageFile(const std::string& path)
    {
        const NativePath native(path);
        std::string folder = native.Folder().Text();
        // The folder text ends in a separator, which is cut off here; the path must therefore have
        // a folder part.
        folder.pop_back();
        const int kind = ImageWindowKindOfFile(path);
        const bool tiff
            = path.size() > 4 && QString::fromStdString(path).endsWith(".tif", Qt::CaseInsensitive);
        // Kind 34 takes the header filter 1. Kind 35 covers both picture formats, so the extension
        // decides: Q.tif gives 3, P.bmp gives 2. The rest, Lum files and unknown extensions such
        // as .txt, fall to filter 0.
        const int filter = kind == 34 ? 1 : kind == 35 ? (tiff ? 3 : 2) : 0;
        PickImageFile(folder, filter, native.FileName());
    }

    ScratchFolder images;
    OneImageEditor editor;
};

TEST_F(ImageWindowFrameTest, TheNewDocumentsLumWindowIsAnActiveMdiChildOfItsKind)
{
    ASSERT_EQ(Children().size(), 1);
    QWidget* form = Children().front()->widget();
    ASSERT_NE(dynamic_cast<TImageWndLUM*>(form), nullptr);
    main->MdiArea()->setActiveSubWindow(Children().front());
    TChildFormSeam* child = main->ActiveMdiChild();
    ASSERT_NE(child, nullptr);
    int number = 0;
    EXPECT_EQ(main->Manager()->GetWindowKind(child, &number), 33);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(main->Manager()->GetLastLinkedLumWindow(), 1);
    // Activation set the view buttons of a linked flat window.
    EXPECT_TRUE(Tool("spbImgIn3D")->isEnabled());
    EXPECT_TRUE(Tool("spbCrackMode")->isEnabled());
    EXPECT_FALSE(Tool("spbRotateLeft")->isEnabled());
}

TEST_F(ImageWindowFrameTest, TheActiveChildsMenusStandInTheMenuBarAndTheLumWindowKeepsItsDesignSize)
{
    // Reads the bar as the user sees it: hidden menus are left out, the shortcut marks are
    // stripped and the titles are joined with spaces.
    auto titles = [this] {
        QStringList list;
        for (QAction* action : main->menuBar()->actions())
            if (action->isVisible())
                list << action->text().remove(QLatin1Char('&'));
        return list.join(QLatin1Char(' '));
    };
    main->MdiArea()->setActiveSubWindow(Children().front());
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringLiteral("File Edit View Color Option Window Help"));
    EXPECT_EQ(Children().front()->widget()->size(), QSize(595, 453));

    // With `tiff` off, the writer puts P.bmp beside the header P.HDR; the picture is what gets
    // opened.
    tagKivImageSpec bmp;
    bmp.tiff = false;
    bmp.width = 320;
    bmp.height = 240;
    ASSERT_EQ(WriteKivImage(images.File("P.HDR"), bmp), "");
    OpenImageFile(images.File("P.bmp"));
    ActivateLast();
    QApplication::processEvents();
    // The bitmap window brings no Color menu, so that title goes when it becomes active.
    EXPECT_EQ(titles(), QStringLiteral("File Edit View Option Window Help"));

    // Another program window taking the focus leaves the child's menus in place.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    EXPECT_EQ(titles(), QStringLiteral("File Edit View Option Window Help"));
    other.close();

    // The loop ends when Children() is empty, so the deletions posted by a close are flushed
    // inside it; processEvents() alone does not deliver them. A close that is refused ends the
    // test.
    while (!Children().isEmpty()) {
        main->MdiArea()->setActiveSubWindow(Children().back());
        ASSERT_TRUE(main->Manager()->CloseActiveChild());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_EQ(titles(), QStringLiteral("File Option Window Help"));
}

TEST_F(ImageWindowFrameTest, SensorDataTemplateAndUpdateItemsReachTheDocument)
{
    TOrinManager& m = *main->Manager();
    // A sensor file of one direction packet at 10 m.
    std::string stream = std::string(512, '\0');
    const unsigned char packets[]
        = { 0x10, 0x06, 0, 0, 0, 0, 'C', 'Q', 0x20, 8, 0, 0, 0x03, 0xE8, 0, 30, 0xFF, 0xC4 };
    stream.append(reinterpret_cast<const char*>(packets), sizeof packets);
    const std::string sensor = images.File("B.LMS");
    {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the header is written to the same file.
        std::ofstream(sensor, std::ios::binary) << stream;
    }
    tagLumImageHeader header {};
    header.topDepth = 10.0;
    header.direction = 1;
    ASSERT_EQ(WriteLumImageHeader(NativePath(sensor), &header), 2);
    ASSERT_TRUE(main->Item("fmSensorData")->isEnabled());
    const int points = m.GetDirectionAdjustCount();
    prompts.ExpectOpenFile(std::nullopt);
    main->Item("fmSensorData")->trigger();
    EXPECT_EQ(m.GetDirectionAdjustCount(), points);
    prompts.ExpectOpenFile(sensor);
    main->Item("fmSensorData")->trigger();
    EXPECT_EQ(m.GetDirectionAdjustCount(), points + 1);

    const std::string stored = images.File("T.TPL");
    // The template is saved from the open document itself, so the load further down has a real
    // file to read.
    ASSERT_TRUE(m.SaveTemplateFile(NativePath(stored), 0));
    ASSERT_TRUE(main->Item("fmOpenAtr")->isEnabled());
    // Declining to use the template reads nothing.
    prompts.ExpectOpenFile(images.File("missing.TPL"))
        .ExpectMessage(PromptAnswer::No, "Will you use this Templete in Document?");
    // The file does not exist, yet no error is expected: the question comes before the read.
    main->Item("fmOpenAtr")->trigger();
    // An unreadable file says so and asks nothing more.
    prompts.ExpectOpenFile(images.File("missing.TPL"))
        .ExpectMessage(PromptAnswer::Yes, "Will you use this Templete in Document?")
        .ExpectMessage(PromptAnswer::Ok, "Failed to load template.");
    // The same missing file after a Yes: the read fails, and the two questions about item data and
    // line style are not asked.
    main->Item("fmOpenAtr")->trigger();
    prompts.ExpectOpenFile(stored)
        .ExpectMessage(PromptAnswer::Yes, "Will you use this Templete in Document?")
        .ExpectMessage(PromptAnswer::No, "Will you reset item data?")
        .ExpectMessage(PromptAnswer::No, "All update line style?");
    main->Item("fmOpenAtr")->trigger();
    EXPECT_TRUE(m.IsModified());

    ASSERT_TRUE(main->Item("KU1")->isEnabled());
    main->Item("KU1")->trigger();
}

TEST_F(ImageWindowFrameTest, ViewAndModeButtonsActOnTheActiveLumWindow)
{
    main->MdiArea()->setActiveSubWindow(Children().front());
    Tool("spbImgIn3D")->click();
    // The 3D view is mode 17 and the flat view mode 1; the rotate buttons are enabled in 3D and
    // disabled again in the flat view.
    EXPECT_EQ(Lum().ViewModeOf(1), 17);
    EXPECT_TRUE(Tool("spbRotateLeft")->isEnabled());
    Tool("spbImgFlat")->click();
    EXPECT_EQ(Lum().ViewModeOf(1), 1);
    EXPECT_FALSE(Tool("spbRotateRight")->isEnabled());

    Tool("spbCommentMode")->click();
    EXPECT_EQ(Lum().EditModeOf(1), 32);
    Tool("spbRangeMode")->click();
    EXPECT_EQ(Lum().EditModeOf(1), 64);
}

TEST_F(ImageWindowFrameTest, ZoomButtonsStepTheActiveWindowAndFollowItsLimits)
{
    main->MdiArea()->setActiveSubWindow(Children().front());
    auto* window = dynamic_cast<TImageWndLUM*>(Children().front()->widget());
    ASSERT_NE(window, nullptr);
    const int before = window->ZoomIndex();
    ASSERT_TRUE(Tool("spbRedu")->isEnabled() || Tool("spbMagn")->isEnabled());
    // The starting zoom may stand at a limit, so the test takes a direction that is still open.
    QToolButton* step = Tool("spbRedu")->isEnabled() ? Tool("spbRedu") : Tool("spbMagn");
    step->click();
    EXPECT_NE(window->ZoomIndex(), before);
    bool in = false;
    bool out = false;
    ASSERT_TRUE(Lum().GetZoomButtonStates(1, in, out));
    EXPECT_EQ(Tool("spbMagn")->isEnabled(), in);
    EXPECT_EQ(Tool("spbRedu")->isEnabled(), out);
}

TEST_F(ImageWindowFrameTest, NewLumWindowItemOpensTheOnlyLinkedImageAgainAndClosingForgetsTheChild)
{
    main->Item("wmnNewLUM")->trigger();
    QApplication::processEvents();
    // The one linked image leaves nothing to choose, so the item opens the second window without a
    // dialog.
    ASSERT_EQ(Children().size(), 2);
    EXPECT_EQ(Lum().WindowCount(), 2);
    EXPECT_EQ(Lum().ImageNumberOf(2), Lum().ImageNumberOf(1));

    main->MdiArea()->setActiveSubWindow(Children().back());
    EXPECT_TRUE(main->Manager()->CloseActiveChild());
    // The form is deleted later, not inside CloseActiveChild(), so the deletion is sent here
    // before the windows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(Children().size(), 1);
    EXPECT_EQ(Lum().WindowCount(), 1);
    // The remembered child went with its form.
    TChildFormSeam* remembered = nullptr;
    // With no active window the manager can answer only from what it remembers. That must be the
    // window still open, with tag 1, and not the form just deleted.
    main->MdiArea()->setActiveSubWindow(nullptr);
    main->Manager()->GetActiveWindow(remembered);
    EXPECT_NE(remembered, nullptr);
    EXPECT_EQ(remembered->Tag(), 1);
}

TEST_F(ImageWindowFrameTest, KindsWithoutAFormAreRefused)
{
    // A frame given nothing but the MDI area has no forms to create, so the three requests return
    // null and add no child.
    TMdiImageFrame frame(*main->MdiArea());
    EXPECT_EQ(frame.CreateLumWindow(), nullptr);
    EXPECT_EQ(frame.CreateKivWindow(false), nullptr);
    EXPECT_EQ(frame.CreateBitmapWindow(), nullptr);
    EXPECT_EQ(Children().size(), 1);
}

TEST_F(ImageWindowFrameTest, OpenImageFileOpensEachKindInItsWindow)
{
    tagKivImageSpec bmp;
    bmp.tiff = false;
    bmp.width = 320;
    bmp.height = 240;
    ASSERT_EQ(WriteKivImage(images.File("P.HDR"), bmp), "");
    // A spec with `tiff` left at its default writes Q.tif beside Q.HDR, so one pair of files
    // serves both the picture window and the KIV window.
    tagKivImageSpec tif;
    tif.width = 640;
    tif.height = 480;
    ASSERT_EQ(WriteKivImage(images.File("Q.HDR"), tif), "");
    ASSERT_TRUE(main->Item("fmOpenLUM")->isEnabled());

    struct Case {
        std::string file;
        const char* form; // nullptr: nothing opens
    };
    for (const Case& c : { Case { "P.bmp", "TImageWndBMP" }, Case { "Q.tif", "TImageWndBMP" },
             Case { "Q.HDR", "TImageWndKIV" }, Case { "Q.txt", nullptr } }) {
        SCOPED_TRACE(c.file);
        const auto before = Children().size();
        OpenImageFile(images.File(c.file));
        if (!c.form) {
            EXPECT_EQ(Children().size(), before);
            continue;
        }
        ASSERT_EQ(Children().size(), before + 1);
        // The new window is made active because the zoom buttons further down act on the active
        // one.
        auto* window = dynamic_cast<TImageWindow*>(ActivateLast());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(Children().back()->widget()->inherits(c.form));
        // The frame fits the window around its picture.
        const QSize client = Children().back()->widget()->size();
        EXPECT_GE(client.width(), 80);
        EXPECT_GE(client.height(), 60);
        EXPECT_TRUE(Children().back()->contentsRect().size() == client);
        // A picture that fits the area opens whole, without scroll bars.
        QWidget* form = Children().back()->widget();
        for (QScrollBar* bar : form->findChildren<QScrollBar*>())
            EXPECT_FALSE(bar->isVisible()) << client.width() << "x" << client.height();
        // The zoom buttons step the new window.
        const int zoom = window->ZoomIndex();
        QToolButton* step = Tool("spbMagn")->isEnabled() ? Tool("spbMagn") : Tool("spbRedu");
        ASSERT_TRUE(step->isEnabled());
        step->click();
        EXPECT_NE(window->ZoomIndex(), zoom);
    }
    // A file no window can read opens nothing and says so.
    {
        std::ofstream(images.File("Bad.LUM"), std::ios::binary) << "not an image";
        const auto before = Children().size();
        prompts.ExpectMessage(PromptAnswer::Ok, "The image file could not be opened.");
        OpenImageFile(images.File("Bad.LUM"));
        // A window that failed to load may still be waiting for deletion; flushing makes the count
        // final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(Children().size(), before);
    }
    // A cancelled choice opens nothing.
    const auto before = Children().size();
    WhenShown(linkDialog, [](TImageLinkDlg& d) { d.CancelBtn->click(); });
    main->Item("fmOpenLUM")->trigger();
    EXPECT_EQ(Children().size(), before);
}

TEST_F(ImageWindowFrameTest, GoToLumCentresTheLumWindowOnTheKivImage)
{
    tagKivImageSpec kiv;
    kiv.width = 320;
    kiv.height = 240;
    kiv.topDepth = 11.0;
    kiv.bottomDepth = 11.2;
    ASSERT_EQ(WriteKivImage(images.File("K.HDR"), kiv), "");
    main->MdiArea()->setActiveSubWindow(Children().front());
    auto* lum = dynamic_cast<TImageWndLUM*>(Children().front()->widget());
    ASSERT_NE(lum, nullptr);
    // The positions are in units of 1/100000 m: 1000000 is 10 m, so the picture's centre at 11.1 m
    // is 1110000.
    ASSERT_EQ(lum->TopDepth(), 1000000);

    OpenImageFile(images.File("K.HDR"));
    ASSERT_EQ(Children().size(), 2);
    QWidget* form = ActivateLast();
    ASSERT_TRUE(form->inherits("TImageWndKIV"));
    auto* go = form->findChild<QToolButton*>(QStringLiteral("GoLUMBtn"));
    ASSERT_NE(go, nullptr);
    go->click();
    QApplication::processEvents();
    // The picture's frame, 11.0 to 11.2 m, has its centre in the middle of the view.
    EXPECT_LT(lum->TopDepth(), 1110000);
    EXPECT_GT(lum->TopDepth() + lum->DepthSpan(), 1110000);
    // Together the three checks put the picture's centre inside the view and show that the view
    // has moved down from 10 m.
    EXPECT_GT(lum->TopDepth(), 1000000);
}

TEST_F(ImageWindowFrameTest, ColourAdjustmentDuringAMeasurementAsksToCancelIt)
{
    int shown = 0;
    windowFactory.showColorAdjust = [&](int, int, int, int) { ++shown; };
    main->MdiArea()->setActiveSubWindow(Children().front());
    auto* window = dynamic_cast<TImageWndLUM*>(Children().front()->widget());
    ASSERT_NE(window, nullptr);
    TLumTraceManagerLink link;
    // Attached so that the click below can start a measurement. `link` is a local and the window
    // outlives it, so the last line of the test detaches it again.
    window->SetTraceDocument(&link);
    TLumTraceController& trace = *window->TraceController();
    QTest::mouseClick(window, Qt::LeftButton, {}, trace.Origin() + QPoint(60, 40));
    ASSERT_EQ(trace.MeasureState(), kMeasureTrace);
    QAction* item = window->findChild<QAction*>(QStringLiteral("cmColorAdjust"));

    // No keeps the measurement and drops the command; Yes ends the measurement first and then runs
    // it.
    prompts.ExpectMessage(PromptAnswer::No, "Now in Measuring. Do you cancel measurement?");
    item->trigger();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(trace.MeasureState(), kMeasureTrace);
    prompts.ExpectMessage(PromptAnswer::Yes, "Now in Measuring. Do you cancel measurement?");
    item->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(trace.MeasureState(), kMeasureNothing);
    // Nothing in progress: no question.
    item->trigger();
    EXPECT_EQ(shown, 2);
    window->SetTraceDocument(nullptr);
}

TEST_F(ImageWindowFrameTest, ColourAdjustmentChangesTheLumWindowAndSaveWritesTheHeader)
{
    std::vector<std::array<int, 4>> shown;
    windowFactory.showColorAdjust = [&](int r, int g, int b, int window) {
        shown.push_back({ r, g, b, window });
    };
    main->MdiArea()->setActiveSubWindow(Children().front());
    QWidget* form = Children().front()->widget();
    auto* item = form->findChild<QAction*>(QStringLiteral("cmColorAdjust"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::array<int, 4> { 0, 0, 0, 1 }));

    TOrinManager& manager = *main->Manager();
    EXPECT_EQ(manager.SetColorOffsets(12, -4, 7), 1);
    int r = 0;
    int g = 0;
    int b = 0;
    ASSERT_TRUE(Lum().GetColorOffsets(1, r, g, b));
    EXPECT_EQ((std::array<int, 3> { r, g, b }), (std::array<int, 3> { 12, -4, 7 }));
    tagLumImageHeader header {};
    ASSERT_EQ(ReadLumImageHeader(NativePath(images.File("A.LUM")), &header), 8);
    // Setting the offsets changes what the window shows; the file keeps its 0 until
    // SaveColorOffsets().
    EXPECT_EQ(header.colorRed, 0);

    // A second window of the image follows the saved offsets.
    main->Item("wmnNewLUM")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Lum().WindowCount(), 2);
    // The offsets to save are those of window 1, so it is made active again after the new window
    // was opened.
    main->MdiArea()->setActiveSubWindow(Children().front());
    ASSERT_TRUE(manager.SaveColorOffsets());
    ASSERT_EQ(ReadLumImageHeader(NativePath(images.File("A.LUM")), &header), 8);
    EXPECT_EQ((std::array<int, 3> { header.colorRed, header.colorGreen, header.colorBlue }),
        (std::array<int, 3> { 12, -4, 7 }));
    // Window 2 was open before the save and was given no offsets by this test; it takes them over
    // from the saved image.
    ASSERT_TRUE(Lum().GetColorOffsets(2, r, g, b));
    EXPECT_EQ((std::array<int, 3> { r, g, b }), (std::array<int, 3> { 12, -4, 7 }));

    // Showing it again for the active window gives that window's offsets.
    item->trigger();
    EXPECT_EQ(shown.back(), (std::array<int, 4> { 12, -4, 7, 1 }));
}

} // namespace

TEST_F(ImageWindowFrameTest, LumWindowShowsTheDocumentsDiscontinuitiesInItsDepthWindowOnly)
{
    auto* lum = dynamic_cast<TImageWndLUM*>(Children().front()->widget());
    ASSERT_NE(lum, nullptr);
    // The overlay is asked for its depth range after a first fill; the records are then placed by
    // that range.
    lum->SetMarkFiller(FillLumMarks);
    ASSERT_NE(lum->Overlay(), nullptr);
    const double top = lum->Overlay()->TopDepth();
    const double bottom = lum->Overlay()->BottomDepth();
    ASSERT_LT(top, bottom);
    // One record in the middle of the view and one 0.5 m below it. The amplitude of 0.01 is too
    // small for the second to reach up into the view.
    for (double depth : { (top + bottom) / 2, bottom + 0.5 }) {
        tagDiscontinuityFixed record {};
        record.recordedDepth = record.adjustedDepth = depth;
        record.tracePhase = 60;
        record.traceAmplitude = 0.01;
        int n = 0;
        ASSERT_GT(main->Manager()->EditDiscontinuity(2, n, record), 0);
    }
    // The records came after the first fill, so the filler is set again to draw them.
    lum->SetMarkFiller(FillLumMarks);
    ASSERT_EQ(lum->Overlay()->MarkCount(), 1);
    EXPECT_EQ(lum->Overlay()->GetMark(1)->recordNumber, 1);
}

TEST_F(ImageWindowFrameTest, LumWindowMarksRecordsThatReachItsViewFromOutsideIt)
{
    auto* lum = dynamic_cast<TImageWndLUM*>(Children().front()->widget());
    ASSERT_NE(lum, nullptr);
    TDataManager& store = *main->Manager()->DataSide()->DataStore();
    // The template writes orientations as dip direction and dip, and the overlay must take its
    // notation from there.
    TLumTemplate dipDirection;
    dipDirection.AddItem(REC_DEPTH, REC_DEPTH, ITEM_LENGTH, nullptr);
    dipDirection.AddItem(REC_DIR_DIP, REC_DIR_DIP, ITEM_DIPDIR_DIP, nullptr);
    ASSERT_TRUE(store.ApplyTemplate(dipDirection, -1));
    lum->SetMarkFiller(FillLumMarks);
    ASSERT_NE(lum->Overlay(), nullptr);
    EXPECT_EQ(lum->Overlay()->Notation(), kNotationDipDirection);
    const double top = lum->Overlay()->TopDepth();
    const double bottom = lum->Overlay()->BottomDepth();
    ASSERT_LT(top, bottom);

    // Centred 0.3 m above the view: only the steep trace reaches down into it.
    const struct {
        // Depths grow downwards, and a trace reaches its amplitude to either side of its centre.
        // Centred at top - 0.3, amplitude 0.5 gets down to top + 0.2 and is shown, while 0.1 ends
        // at top - 0.2. Below the view, bottom + 0.3 with 0.5 comes up to bottom - 0.2, but with
        // 0.2 just to bottom + 0.1. The amplitude of -1.0 is expected to stay hidden, although its
        // size would reach.
        double centre, amplitude;
        bool shown;
    } cracks[] = { { top - 0.3, 0.5, true }, { top - 0.3, 0.1, false }, { top - 0.3, -1.0, false },
        { bottom + 0.3, 0.5, true }, { bottom + 0.3, 0.2, false } };
    for (const auto& c : cracks) {
        tagDiscontinuityFixed record {};
        record.recordedDepth = record.adjustedDepth = c.centre;
        record.tracePhase = 60;
        record.traceAmplitude = c.amplitude;
        int n = 0;
        ASSERT_GT(main->Manager()->EditDiscontinuity(2, n, record), 0);
    }
    // Widths and a band comment that start above the view and end in it, or lie wholly outside.
    const struct {
        // A span is shown when a part of it lies in the view: the first ends 0.01 m below the top
        // edge, the second 0.01 m above it.
        double depth1, depth2;
        bool shown;
    } spans[] = { { top - 0.05, top + 0.01, true }, { top - 0.05, top - 0.01, false },
        { bottom - 0.01, bottom + 0.05, true } };
    for (const auto& s : spans) {
        tagWidthRecord width {};
        width.recordedDepth1 = width.adjustedDepth1 = s.depth1;
        width.recordedDepth2 = width.adjustedDepth2 = s.depth2;
        width.azimuth1 = 10;
        width.azimuth2 = 20;
        int n = 0;
        ASSERT_GT(main->Manager()->EditWidth(2, n, width), 0);
        tagCommentRecord band {};
        band.type = 1;
        band.recordedDepth1 = band.adjustedDepth1 = s.depth1;
        band.recordedDepth2 = band.adjustedDepth2 = s.depth2;
        std::strcpy(band.text, "band");
        // Reset so that the comment does not start from whatever number the width edit left in
        // `n`.
        n = 0;
        ASSERT_GT(main->Manager()->EditComment(2, n, band), 0);
    }
    lum->SetMarkFiller(FillLumMarks);
    const TDrawLines& overlay = *lum->Overlay();
    // A mark becomes its kind and one number made of two record fields, such as depth * 1000 +
    // amplitude. Expected values go through the same arithmetic on the same inputs, so they can be
    // compared exactly. A multiset ignores the order of the marks but still notices one drawn
    // twice.
    std::multiset<std::pair<int, double>> shown;
    for (int slot = 1; slot <= overlay.MarkCount(); ++slot) {
        const TOverlayMark& m = *overlay.GetMark(slot);
        if (const auto* r = std::get_if<tagDiscontinuityRecord>(&m.record))
            shown.insert({ m.kind, r->recordedDepth * 1000 + r->traceAmplitude });
        else if (const auto* r = std::get_if<tagWidthRecord>(&m.record))
            shown.insert({ m.kind, r->recordedDepth1 * 1000 + r->recordedDepth2 });
        else if (const auto* r = std::get_if<tagCommentRecord>(&m.record))
            shown.insert({ m.kind, r->recordedDepth1 * 1000 + r->recordedDepth2 });
    }
    std::multiset<std::pair<int, double>> expected;
    for (const auto& c : cracks)
        if (c.shown)
            expected.insert({ 1, c.centre * 1000 + c.amplitude });
    for (const auto& s : spans)
        if (s.shown) {
            // A shown span gives two marks, kind 2 for the width and kind 4 for the comment; with
            // the two shown cracks that makes six.
            expected.insert({ 2, s.depth1 * 1000 + s.depth2 });
            expected.insert({ 4, s.depth1 * 1000 + s.depth2 });
        }
    EXPECT_EQ(shown, expected);
}

TEST_F(ImageWindowFrameTest, ANewLumWindowsMarksTakeTheProgramsMarkOptions)
{
    TOrinManager& manager = *main->Manager();
    tagOrinOptions options {};
    // Starting from the current options keeps the fields not listed here as they are.
    manager.GetOptions(options);
    options.ShowDrawLine = 0;
    options.ShowCuttingLine = 0;
    options.ShowKivFrame = 0;
    options.TipSize = 9;
    options.WidthDecimals = 1;
    // The options must be in place before the new window opens, which picks them up for its marks.
    manager.SetDocumentOptions(options);
    main->MdiArea()->setActiveSubWindow(Children().front());
    main->Item("wmnNewLUM")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Children().size(), 2);
    TImageWndLUM* lum = nullptr;
    for (QMdiSubWindow* sub : Children())
        if (auto* w = dynamic_cast<TImageWndLUM*>(sub->widget()); w && w != Children().front()->widget())
            lum = w;
    ASSERT_NE(lum, nullptr);
    ASSERT_NE(lum->Overlay(), nullptr);
    const TDrawLines& overlay = *lum->Overlay();
    EXPECT_FALSE(overlay.ShowDrawLine());
    EXPECT_FALSE(overlay.ShowCuttingLine());
    EXPECT_FALSE(overlay.ShowKivFrame());
    EXPECT_EQ(overlay.ButtonSize(), 9);
    EXPECT_EQ(overlay.WidthDecimals(), 1);
    // The window's own toggle starts in line with the option that hides the trace lines.
    EXPECT_FALSE(lum->ShowTraceLineButton()->isChecked());
}

TEST_F(ImageWindowFrameTest, LumWindowAttitudeLabelsAreWrittenAsTheDocumentWritesThem)
{
    TImageWindowHost& host = main->WindowHost();
    TDataManager& store = *main->Manager()->DataSide()->DataStore();
    std::string text;
    ASSERT_TRUE(host.FormatAttitudeText(text, kNotationDipDirection, 120, 45));
    EXPECT_EQ(text, "120/45");
    // Without azimuth information the dip alone.
    store.EnableAzimuth = 0;
    ASSERT_TRUE(host.FormatAttitudeText(text, kNotationDipDirection, 120, 45));
    EXPECT_EQ(text, "45");
    store.EnableAzimuth = 1;
    // Old documents snap a dip of 89 to vertical.
    char plain[64] = {};
    // The expected text for an unchanged dip of 89, made by calling the formatter directly.
    FormatOrientationText(
        plain, sizeof plain, kNotationStrikeDip, { 120, 89 }, kNotationDipDirection, true, false);
    // Version 400 is old enough for the snap and 405 is not, so the first text must differ from
    // the reference and the second equal it.
    store.SetFileVersion(400);
    ASSERT_TRUE(host.FormatAttitudeText(text, kNotationStrikeDip, 120, 89));
    EXPECT_NE(text, plain);
    store.SetFileVersion(405);
    ASSERT_TRUE(host.FormatAttitudeText(text, kNotationStrikeDip, 120, 89));
    EXPECT_EQ(text, plain);
}
