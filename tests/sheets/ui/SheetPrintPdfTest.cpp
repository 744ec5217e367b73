/*
 * Prints sheets of the sample document with PrintSheet into a PDF and reads the file back, as text
 * per page and, for the right margin, as rendered pixels. ScriptedPrompts answers the save dialog
 * and messages, so each expectation is queued before the print that triggers it. The number of
 * copies is state of the shared TProgramPrinter: SetUp puts it back to 1, and a test that wants
 * more sets it just before printing. Where the default printer is not the PDF one, the tests are
 * skipped.
 */
#include "platform/Sjis.h"
#include "platform/ui/ProgramPrinter.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/sheets/ui/SheetDocument.h"

#include "controls/ui/PrgrsDlg.h"

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace {

class SheetPrintPdfTest : public SheetDocumentTest {
protected:
    void SetUp() override
    {
        SheetDocumentTest::SetUp();
        // Skipping in SetUp keeps the test body from running, so nothing is sent to a real
        // printer; TearDown still runs.
        if (!TProgramPrinter::Instance().IsPdf())
            GTEST_SKIP() << "a system printer is the default here";
        TProgramPrinter::Instance().SetCopies(1);
    }
    // Prints the sheet into out.pdf; its pages' text.
    std::vector<std::string> Print(int type, int first, int last, bool shortNames = false,
        bool collate = false, int startPage = 1, int rows = 0,
        const std::string& title = "Sheet. Discontinuities")
    {
        // The save dialog opens inside PrintSheet, so its answer must be waiting. Callers pass 0,
        // 0 for all rows of the sheet, and rows 0 when they set no number per page.
        prompts.ExpectSaveFile(pdf);
        manager->PrintSheet(type, title, "BH-1", first, last, shortNames, collate, startPage, rows);
        return Pages(PdfText(pdf));
    }
    ScriptedPrompts prompts;
    // The base class members are built first, so folder is ready here. Each test has its own
    // fixture and so its own file.
    std::string pdf = folder.File("out.pdf");
};

} // namespace

TEST_F(SheetPrintPdfTest, EveryDiscontinuityOfTheStandardTemplatePrintsWithHeadsOnEveryPage)
{
    OpenSample();
    FillStandardDiscontinuities(9, 200);
    const std::vector<std::string> pages = Print(5, 0, 0);
    // Several pages are needed for the checks of repeated heads and of page numbers to mean
    // anything.
    ASSERT_GT(pages.size(), 3u);
    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("Sheet. Discontinuities"), std::string::npos) << p;
        EXPECT_NE(pages[p].find("BH-1"), std::string::npos) << p;
        EXPECT_NE(pages[p].find("No."), std::string::npos) << p;
        EXPECT_NE(pages[p].find("- " + std::to_string(p + 1) + " -"), std::string::npos) << p;
        // Joined, so that a row is found whichever page it landed on.
        all += pages[p];
    }
    // Row n: its number, its depth and its attitude on one line.
    for (int n = 1; n <= 200; ++n) {
        char depth[16];
        std::snprintf(depth, sizeof depth, "%.3f", 10 + n * 0.01);
        // For n = 7 the pattern is a line start, blanks, 7, blanks, "10\.070" and a blank. The
        // line start keeps 7 from matching inside 17, and the inner replace escapes the dot so
        // that it matches only a dot.
        const std::regex row("(^|\\n) *" + std::to_string(n) + " +"
            + std::regex_replace(depth, std::regex("\\."), "\\.") + " ");
        EXPECT_TRUE(std::regex_search(all, row)) << n;
    }
    EXPECT_EQ(prompts.Remaining(), 0u);
}

TEST_F(SheetPrintPdfTest, RowsPerPageStartPageAndJapaneseHeads)
{
    OpenSample(17);
    FillStandardDiscontinuities(17, 200);
    const std::vector<std::string> pages
        = Print(5, 0, 0, false, false, 3, 20, Sjis::FromUtf8("表.     不連続面一覧表"));
    // 200 rows at 20 a page make 10 pages; numbering starts at 3, so the last page carries 3 + 9 =
    // 12.
    ASSERT_EQ(pages.size(), 10u);
    // pdftotext writes UTF-8, so the literal is compared as it stands, although the title was
    // passed in Shift-JIS.
    EXPECT_NE(pages[0].find("番号"), std::string::npos);
    EXPECT_NE(pages[0].find("不連続面一覧表"), std::string::npos);
    EXPECT_NE(pages[0].find("- 3 -"), std::string::npos);
    EXPECT_NE(pages[9].find("- 12 -"), std::string::npos);
}

TEST_F(SheetPrintPdfTest, CollatedCopiesRepeatTheWholeSheetAndEachEndsWithItsLegend)
{
    OpenSample();
    FillStandardDiscontinuities(9, 30);
    TProgramPrinter::Instance().SetCopies(3);
    std::vector<std::string> pages = Print(5, 0, 0, false, true, 1, 20);
    // 30 rows at 20 a page take 2 pages, times 3 copies. Collated, the page numbers run 1, 2, 1,
    // 2, 1, 2, starting over with each copy.
    ASSERT_EQ(pages.size(), 6u);
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_NE(pages[p].find(p % 2 == 0 ? "- 1 -" : "- 2 -"), std::string::npos) << p;
    TProgramPrinter::Instance().SetCopies(2);
    // Short names add a legend page, so a copy has 3 pages and two copies have 6. The legends are
    // the third and the sixth, at index 2 and 5.
    pages = Print(5, 0, 0, true, true, 1, 20);
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_NE(pages[2].find("Legend"), std::string::npos);
    EXPECT_NE(pages[5].find("Legend"), std::string::npos);
    EXPECT_EQ(pages[0].find("Legend"), std::string::npos);
}

TEST_F(SheetPrintPdfTest, ADeviceThatCannotMakeCopiesGetsThemFromTheProgram)
{
    OpenSample();
    TProgramPrinter::Instance().SetCopies(2);
    const std::vector<std::string> pages = Print(2, 0, 0, false, false, 1, 0, "Depth points");
    // The sample's depth points fit on one page, so the second page is the second copy.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[1].find("Depth points"), std::string::npos);
}

TEST_F(SheetPrintPdfTest, TheDirectionSheetPadsItsDegrees)
{
    OpenSample();
    tagDirectionPoint point {};
    point.recordedDepth = point.adjustedDepth = 10.5;
    point.azimuth = 5;
    point.inclination = -7;
    point.origin = 1;
    int n = 0;
    ASSERT_TRUE(manager->EditDirectionAdjustPoint(2, n, point));
    const std::vector<std::string> pages = Print(3, 0, 0, false, false, 1, 0, "Direction");
    ASSERT_EQ(pages.size(), 1u);
    // Azimuth 5 is filled up to three digits, inclination -7 to two digits after its sign.
    EXPECT_NE(pages[0].find(" 005"), std::string::npos);
    EXPECT_NE(pages[0].find("-07"), std::string::npos);
    EXPECT_NE(pages[0].find("Dir.Adj."), std::string::npos);
    EXPECT_NE(pages[0].find("(deg)"), std::string::npos);
}

TEST_F(SheetPrintPdfTest, RowsOutsideTheDocumentAreNotPrinted)
{
    OpenSample();
    FillStandardDiscontinuities(9, 5);
    // The range -3 to 99 is cut down to the rows that exist, 1 to 5; the two patterns check that
    // row 5 is there and no row 6 follows.
    const std::vector<std::string> pages = Print(5, -3, 99);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(std::regex_search(pages[0], std::regex("\\n *5 +10\\.050 ")));
    EXPECT_FALSE(std::regex_search(pages[0], std::regex("\\n *6 +")));
}

TEST_F(SheetPrintPdfTest, CancelStopsTheJobAndLeavesNoFile)
{
    OpenSample();
    // With few rows the job could be over before the click reaches it.
    FillStandardDiscontinuities(9, 3000);
    const std::string old = folder.Write("out.pdf", "earlier");
    // Cancel as soon as the progress window lets events through.
    QTimer::singleShot(0, [] {
        // The dialog is created inside PrintSheet and no pointer to it comes out, so it is looked
        // for among the top-level windows while the job runs.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TProgressDlg*>(w))
                dialog->CancelBtn()->click();
    });
    prompts.ExpectSaveFile(pdf);
    // Drops the calls recorded so far, so that only those of the print job are compared.
    main.busyCalls.clear();
    manager->PrintSheet(5, "Sheet", "", 0, 0, false, false, 1, 0);
    // The earlier content must survive a cancelled job, and the folder listing shows that no
    // partial file is left beside it.
    EXPECT_EQ(folder.Read("out.pdf"), "earlier");
    EXPECT_EQ(folder.List(), "out.pdf sample");
    EXPECT_EQ(main.busyCalls, std::vector<bool>({ true, false }));
    EXPECT_FALSE(TProgramPrinter::Instance().Printing());
    // A progress window still listed here would have outlived its job.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TProgressDlg*>(w), nullptr);
}

TEST_F(SheetPrintPdfTest, ALongCommentWrapsWholeOntoTheNextPageAndNothingInksPastThePrintableArea)
{
    OpenSample();
    // 19 rows are fewer than the 20 allowed per page, so the page break can come only from the
    // height of the wrapped comment on row 19.
    FillStandardDiscontinuities(9, 19);
    std::string comment;
    for (int i = 0; i < 7; ++i)
        comment += "clay band " + std::to_string(i) + " ";
    comment += Sjis::FromUtf8("粘土を挟む割れ目");
    ASSERT_GT(Data().Discontinuities()->AttachComment(19, comment.c_str()), 0);
    const std::vector<std::string> pages = Print(5, 0, 0, false, false, 1, 20);
    ASSERT_EQ(pages.size(), 2u);
    // Row 19 does not fit below row 18 on the first page: it starts the second.
    EXPECT_EQ(pages[0].find("clay band"), std::string::npos);
    // Both the start and the Japanese end of the comment are on page two, so the row moved as a
    // whole and was not split.
    EXPECT_NE(pages[1].find("clay band 0"), std::string::npos);
    EXPECT_NE(pages[1].find("粘土を挟む"), std::string::npos);
    EXPECT_TRUE(std::regex_search(pages[1], std::regex("\\n *19 +10\\.190 ")));

    // Render the first page; the printable area lies inside the paper's margins.
    QPrinter& printer = TProgramPrinter::Instance().Printer();
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF printable = printer.pageLayout().paintRectPoints();
    // At 72 dpi one pixel is one point, so pixel columns compare directly with the page layout's
    // rectangles in points.
    ASSERT_EQ(
        std::system(("pdftoppm -r 72 -f 1 -l 1 -png '" + pdf + "' '" + folder.File("page") + "'").c_str()),
        0);
    QImage image(QString::fromStdString(folder.File("page-1.png")));
    ASSERT_FALSE(image.isNull());
    ASSERT_NEAR(image.width(), paper.width(), 2);
    // Finds the rightmost dark pixel of the page; values of 128 and above count as paper or soft
    // edges.
    int rightmost = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                rightmost = std::max(rightmost, x);
    // Guards against an empty or nearly empty page, which would pass the margin check without
    // proving anything.
    EXPECT_GT(rightmost, image.width() / 2);
    EXPECT_LE(rightmost, printable.right() + 1);
}

TEST_F(SheetPrintPdfTest, TheInformationPagePrintsTheBoreholeBlocksOncePerCopy)
{
    OpenSample();
    tagGeometryInfo geometry {};
    std::snprintf(geometry.Locality, sizeof geometry.Locality, "%s", Sjis::FromUtf8("山の上").c_str());
    // The sign gives the hemisphere: -35 and 20 print as S35deg.20min.
    geometry.Latitude[0] = -35;
    geometry.Latitude[1] = 20;
    // Zero degrees cannot carry a sign, so the minutes do: 0 and -15 print as W0deg.15min.
    geometry.Longitude[0] = 0;
    geometry.Longitude[1] = -15;
    geometry.Loctype = 1;
    geometry.Loc_y = 12.5;
    Data().Information()->SetGeometryInfo(geometry);
    TProgramPrinter::Instance().SetCopies(3);
    std::vector<std::string> pages = Print(1, 0, 0, false, true, 1, 0, "ignored");
    // One page per copy. This page uses neither the title passed in nor a page number, as the last
    // two checks confirm.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].find("Title. Sample borehole survey"), std::string::npos);
    EXPECT_TRUE(std::regex_search(pages[2], std::regex("Boring +: BH-1")));
    EXPECT_NE(pages[0].find("S35deg.20min.0sec."), std::string::npos);
    EXPECT_NE(pages[0].find("W0deg.15min.0sec."), std::string::npos);
    EXPECT_NE(pages[0].find("Angle :12.5(deg)"), std::string::npos);
    EXPECT_EQ(pages[0].find("ignored"), std::string::npos);
    EXPECT_EQ(pages[0].find("- 1 -"), std::string::npos);
}

TEST_F(SheetPrintPdfTest, ATargetThatCannotBeWrittenIsReported)
{
    OpenSample();
    // The parent folders do not exist, so the file cannot be created. The prompts come in this
    // order: first the file name, then the message.
    prompts.ExpectSaveFile(folder.File("no/such/folder/out.pdf"))
        .ExpectMessage(PromptAnswer::Ok, "could not start");
    main.busyCalls.clear();
    manager->PrintSheet(2, "Depth", "", 0, 0, false, false, 1, 0);
    // The busy state must be ended even when the job does not start.
    EXPECT_EQ(main.busyCalls, std::vector<bool>({ true, false }));
    // Opened again in Japanese, because the message follows the document manager's language.
    OpenSample(17);
    prompts.ExpectSaveFile(folder.File("no/such/folder/out.pdf"))
        .ExpectMessage(PromptAnswer::Ok, "印刷を開始できません");
    manager->PrintSheet(2, "Depth", "", 0, 0, false, false, 1, 0);
}

TEST_F(SheetPrintPdfTest, ColumnsPastTheRightEdgeAreCutAndNothingPrintsBeyondIt)
{
    OpenSample();
    TLumTemplate wide;
    // A depth column and fourteen remark columns are together wider than the page.
    wide.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    for (int i = 0; i < 14; ++i) {
        const std::string name = "Remark number " + std::to_string(i);
        wide.AddItem(("R" + std::to_string(i)).c_str(), name.c_str(), ITEM_LENGTH, nullptr);
    }
    ASSERT_TRUE(Data().ApplyTemplate(wide, -1));
    // A count of 0 leaves the list empty, but the call also applies the standard template, so the
    // wide one is applied again before records are added.
    FillStandardDiscontinuities(9, 0);
    ASSERT_TRUE(Data().ApplyTemplate(wide, -1));
    for (int i = 1; i <= 3; ++i) {
        tagDiscontinuityRecord record {};
        record.recordedDepth = 10 + i;
        for (int k = 0; k < 14; ++k)
            record.userValues[k].real = 1234.5 + k;
        ASSERT_GT(Data().Discontinuities()->AddRecord(record), 0);
    }
    const std::vector<std::string> pages = Print(5, 0, 0);
    // Columns that do not fit are left out and do not move to a further page: the first remark's
    // head is printed, the last one's is not.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Remark number 0"), std::string::npos);
    EXPECT_EQ(pages[0].find("Remark number 13"), std::string::npos);
    const QRectF printable = TProgramPrinter::Instance().Printer().pageLayout().paintRectPoints();
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png '" + pdf + "' '" + folder.File("page") + "'").c_str()), 0);
    QImage image(QString::fromStdString(folder.File("page-1.png")));
    ASSERT_FALSE(image.isNull());
    // The same scan as in the long comment test, but the limit of 160 also counts somewhat lighter
    // pixels as ink.
    int rightmost = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                rightmost = std::max(rightmost, x);
    // Ink must come within 20 points of the right edge, which shows that the columns really fill
    // the width, and may pass it by no more than a point of rounding.
    EXPECT_GT(rightmost, printable.right() - 20);
    EXPECT_LE(rightmost, printable.right() + 1);
}
