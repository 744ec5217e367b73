/*
 * Runs the pole diagram within the main window and judges it by the pixels of its picture. The
 * menu item reaches TPoleDiagramWindow through the callbacks set on windowFactory, which create,
 * redraw and release the form; edits go through the manager, and the picture is then expected to
 * have changed. Marker colours are counted to tell which classes were drawn. Calls to the print
 * dialog are recorded in a list instead of opening one. One test uses the form alone, without a
 * program or document.
 */
#include "core/DataManager.h"
#include "model/DiscontinuityManager.h"
#include "model/LumTemplate.h"
#include "sheets/StereoProjection.h"
#include "sheets/ui/ShowStr.h"
#include "tests/core/ui/ProgramFixture.h"
#include "tools/make-sample/SampleDocument.h"

#include <QMdiSubWindow>
#include <QTest>

#include <optional>

namespace {

QRgb Rgb(uint32_t ref)
{
    // The marker colours have red in the lowest byte and QRgb has it in the third, so the bytes
    // are taken apart: 0x0000FF becomes red 255, green 0, blue 0.
    return qRgb(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// How many pixels of the picture have that marker colour.
int CountColour(const QImage& image, uint32_t ref)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == Rgb(ref);
    return n;
}

// The program as Orin.cpp wires the pole diagram and the Print Data
// command, on the sample document (three traces of class 1, 2 and 3).
class PaiDiagramProgramTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        tagSampleDocumentSpec sample;
        sample.folder = folder.File("sample");
        ASSERT_EQ(MakeSampleDocument(sample), "");
        // Set before MakeMain, so that the replaced dialog is in place when the main window gets
        // its services. It notes the language and returns false.
        moreServices = [this](TAppMainServices& services) {
            services.sheetPrintDialog = [this](int language, TSheetPrintRequest&) {
                dialogLanguages.push_back(language);
                return false;
            };
        };
        MakeMain(linkEditor);
        // The diagram needs the main window's MDI area, which is why it is an optional filled in
        // here. The callbacks below use it, so it must exist before one of them runs.
        diagram.emplace(*main->MdiArea());
        windowFactory.showPaiDiagram = [this] { return diagram->Show(); };
        windowFactory.releasePaiDiagram = [this] { diagram->Release(); };
        windowFactory.redrawPoleDiagram = [this] { diagram->Redraw(); };
        main->resize(1000, 800);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        prompts.ExpectOpenFile(sample.folder + "/SAMPLE.LMI");
        main->Item("fmOpenDoc")->trigger();
        Settle();
        ASSERT_TRUE(main->DocumentShown());
    }
    void TearDown() override
    {
        // The main window goes first: its callbacks reach into diagram, which therefore has to
        // outlive it.
        main.reset();
        diagram.reset();
        ProgramFixture::TearDown();
    }
    static void Settle()
    {
        QApplication::processEvents();
        // processEvents does not carry out deleteLater when called outside an event loop, so those
        // deletions are sent explicitly. The second pass handles the events they cause.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    TPaiDiagramFrm* ShowDiagram()
    {
        main->Item("wmnPaiDiagram")->trigger();
        Settle();
        return diagram->Form();
    }
    TDataManager& Data() { return *main->Manager()->DataSide()->DataStore(); }

    ScratchFolder folder;
    std::optional<TPoleDiagramWindow> diagram;
    std::vector<int> dialogLanguages;
};

} // namespace

TEST_F(PaiDiagramProgramTest, WindowMenuShowsThePolesInTheColoursOfTheirClass)
{
    TPaiDiagramFrm* form = ShowDiagram();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Pai-Diagram");
    const QImage& picture = form->Picture();
    EXPECT_EQ(picture.width(), picture.height());
    for (int kind : { 1, 2, 3 })
        EXPECT_GT(CountColour(picture, PoleMarkerColour(kind)), 3) << kind;
    // The sample has traces of classes 1, 2 and 3, so a class 4 colour would mean that the count
    // picks up something other than markers.
    EXPECT_EQ(CountColour(picture, PoleMarkerColour(4)), 0);
    // Asked again, the same window comes to the front.
    EXPECT_EQ(ShowDiagram(), form);
    EXPECT_EQ(main->MdiArea()->activeSubWindow()->widget(), form);
}

TEST_F(PaiDiagramProgramTest, ATraceAddedAClassSetInTheSheetAndADirectionCorrectionRedrawIt)
{
    TPaiDiagramFrm* form = ShowDiagram();
    ASSERT_NE(form, nullptr);
    const int blackBefore = CountColour(form->Picture(), 0);
    // A confirmed trace comes through the manager as the Lum window sends it.
    tagDiscontinuityFixed trace {};
    trace.recordedDepth = trace.adjustedDepth = 10.9;
    trace.dipDirection = 300;
    trace.dip = 60;
    trace.traceAmplitude = 0.01;
    int n = 0;
    // n comes back as the number of the new trace and is used below to read and edit its row.
    ASSERT_GT(main->Manager()->EditDiscontinuity(2, n, trace), 0);
    double x = 0;
    double y = 0;
    form->Diagram().ProjectPole(300, 60, x, y);
    const int px = form->Diagram().CentreX() + static_cast<int>(x);
    // The diagram's y grows upwards and the rows of a picture downwards, so y is subtracted from
    // the centre while x is added.
    const int py = form->Diagram().CentreY() - static_cast<int>(y);
    EXPECT_GT(CountColour(form->Picture(), 0), blackBefore);
    // The trace was added without a class and its marker is black, colour 0, at the projected
    // pole.
    EXPECT_EQ(form->Picture().pixel(px, py), Rgb(0)) << px << "," << py;

    // The sheet sets the new trace's class to 5 (green bow tie).
    TLumTemplate tpl;
    ASSERT_TRUE(main->Manager()->GetTemplate(tpl));
    tagUserValue values[kUserValueSlots] = {};
    double depth[2];
    int attitude[2];
    int link = 0;
    double width = 0;
    char text[kCommentTextSize];
    // The row is read before it is written, so that the width and the other values go back
    // unchanged and only slot 0, the class, differs.
    ASSERT_TRUE(main->Manager()->GetDiscontinuity(n, depth, attitude, link, width, values, text));
    values[0].integer = 5;
    ASSERT_GT(main->Manager()->EditDiscontinuityRow(4, n, width, values), 0);
    EXPECT_GT(CountColour(form->Picture(), PoleMarkerColour(5)), 3);

    // A turned hole direction turns the poles.
    const QImage before = form->Picture();
    tagDirectionPoint point {};
    point.recordedDepth = point.adjustedDepth = 10.1;
    point.azimuth = 90;
    point.inclination = -60;
    point.origin = 1;
    int p = 0;
    ASSERT_TRUE(main->Manager()->EditDirectionAdjustPoint(2, p, point));
    // before is a copy of its own: QImage shares pixels only until one side is changed, so a
    // redraw does not alter it.
    EXPECT_NE(form->Picture(), before);
}

TEST_F(PaiDiagramProgramTest, MinimisedItDrawsNoPoleAndRestoredItDrawsThemAll)
{
    TPaiDiagramFrm* form = ShowDiagram();
    ASSERT_NE(form, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->showMinimized();
    Settle();
    // Draws on purpose while minimised, so the zero counts describe a new drawing and not one left
    // from before.
    form->DrawDiagram();
    for (int kind : { 1, 2, 3 })
        EXPECT_EQ(CountColour(form->Picture(), PoleMarkerColour(kind)), 0) << kind;
    frame->showNormal();
    Settle();
    for (int kind : { 1, 2, 3 })
        EXPECT_GT(CountColour(form->Picture(), PoleMarkerColour(kind)), 0) << kind;
}

TEST_F(PaiDiagramProgramTest, TheClientStaysSquareOfTheSmallerSide)
{
    TPaiDiagramFrm* form = ShowDiagram();
    ASSERT_NE(form, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    EXPECT_EQ(form->size(), QSize(320, 320));
    EXPECT_EQ(form->Diagram().Radius(), 145);
    // Frame size less form size is the border and title bar. Adding 400 and 300 to it offers the
    // form 400 by 300, of which it takes a square of 300.
    frame->resize(frame->width() - form->width() + 400, frame->height() - form->height() + 300);
    Settle();
    EXPECT_EQ(form->size(), QSize(300, 300));
    EXPECT_EQ(form->Picture().size(), QSize(300, 300));
    EXPECT_EQ(form->Diagram().Radius(), 136);
}

TEST_F(PaiDiagramProgramTest, ClosingReleasesItAndPrintDataWithItActiveOpensTheDialog)
{
    TPaiDiagramFrm* form = ShowDiagram();
    ASSERT_NE(form, nullptr);
    main->Item("fmPrintData")->trigger();
    EXPECT_EQ(dialogLanguages, std::vector<int>({ 9 }));
    // The button leads to the same dialog as the menu item, so a second entry is recorded.
    main->Button(QStringLiteral("spbPrintData"))->click();
    EXPECT_EQ(dialogLanguages.size(), 2u);
    // The MDI frame is closed, not the form inside it. The form pointer must not be used
    // afterwards, as the diagram has released its form.
    form->parentWidget()->close();
    Settle();
    EXPECT_EQ(diagram->Form(), nullptr);
    EXPECT_NE(ShowDiagram(), nullptr);
    // Closing the document takes the window with it.
    main->Item("fmCloseDoc")->trigger();
    Settle();
    EXPECT_EQ(diagram->Form(), nullptr);
    // With no document open the manager refuses to show the diagram.
    EXPECT_FALSE(main->Manager()->ShowPaiDiagram());
}

TEST(PaiDiagramFormTest, AnEmptyDiagramIsTheFrameAndTheArrowheadsOnly)
{
    TPaiDiagramFrm form;
    form.resize(320, 320);
    form.show();
    const QImage& picture = form.Picture();
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Every pixel is pure black or pure white, which rules out smoothed edges as well as
            // marker colours.
            EXPECT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
            black += p == qRgb(0, 0, 0);
        }
    // The axes and the north and east arrowheads.
    EXPECT_EQ(picture.pixel(1, 160), qRgb(0, 0, 0));
    // Row 160 and column 160 are the middle of the 320 pixel picture, where the axes run out to
    // its edges.
    EXPECT_EQ(picture.pixel(160, 2), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(156, 8), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(312, 163), qRgb(0, 0, 0));
    // South and west have none.
    EXPECT_EQ(picture.pixel(156, 312), qRgb(255, 255, 255));
    // These points mirror the arrowhead at the opposite end of each axis, so an arrowhead drawn at
    // all four ends would be noticed.
    EXPECT_EQ(picture.pixel(8, 156), qRgb(255, 255, 255));
    // A range instead of an exact count; the single pixels above fix the positions.
    EXPECT_GT(black, 1300);
    EXPECT_LT(black, 1700);
}

TEST_F(PaiDiagramProgramTest, PrintDataLeavesAnAddOnsFormToTheAddOns)
{
    // A plain widget that is not one of the program's own forms. The MDI area takes ownership of
    // it, so the test does not delete it.
    auto* form = new QWidget;
    QMdiSubWindow* sub = main->MdiArea()->addSubWindow(form);
    sub->show();
    // The print command goes by the active window, so this one is made active before the command
    // is triggered.
    main->MdiArea()->setActiveSubWindow(sub);
    Settle();
    main->Item("fmPrintData")->trigger();
    EXPECT_TRUE(dialogLanguages.empty());
    sub->close();
    Settle();
}
