#include "platform/Sjis.h"
#include "platform/ui/ProgramPrinter.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/sheets/ui/SheetDocument.h"

#include <QPrinter>

#include <algorithm>
#include <regex>

namespace {

class SheetPrintPdfTest : public SheetDocumentTest {
protected:
    void SetUp() override
    {
        SheetDocumentTest::SetUp();
        if (!TProgramPrinter::Instance().IsPdf())
            GTEST_SKIP() << "a system printer is the default here";
        TProgramPrinter::Instance().SetCopies(1);
    }
    // Prints the sheet into out.pdf; its pages' text.
    std::vector<std::string> Print(int type, int first, int last, bool shortNames = false,
        bool collate = false, int startPage = 1, int rows = 0,
        const std::string& title = "Sheet. Discontinuities")
    {
        prompts.ExpectSaveFile(pdf);
        manager->PrintSheet(type, title, "BH-1", first, last, shortNames, collate, startPage, rows);
        return Pages(PdfText(pdf));
    }
    ScriptedPrompts prompts;
    std::string pdf = folder.File("out.pdf");
};

} // namespace

TEST_F(SheetPrintPdfTest, EveryDiscontinuityOfTheStandardTemplatePrintsWithHeadsOnEveryPage)
{
    OpenSample();
    FillStandardDiscontinuities(9, 200);
    const std::vector<std::string> pages = Print(5, 0, 0);
    ASSERT_GT(pages.size(), 3u);
    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_NE(pages[p].find("Sheet. Discontinuities"), std::string::npos) << p;
        EXPECT_NE(pages[p].find("BH-1"), std::string::npos) << p;
        EXPECT_NE(pages[p].find("No."), std::string::npos) << p;
        EXPECT_NE(pages[p].find("- " + std::to_string(p + 1) + " -"), std::string::npos) << p;
        all += pages[p];
    }
    // Row n: its number, its depth and its attitude on one line.
    for (int n = 1; n <= 200; ++n) {
        char depth[16];
        std::snprintf(depth, sizeof depth, "%.3f", 10 + n * 0.01);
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
    ASSERT_EQ(pages.size(), 10u);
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
    ASSERT_EQ(pages.size(), 6u);
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_NE(pages[p].find(p % 2 == 0 ? "- 1 -" : "- 2 -"), std::string::npos) << p;
    TProgramPrinter::Instance().SetCopies(2);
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
    EXPECT_NE(pages[0].find(" 005"), std::string::npos);
    EXPECT_NE(pages[0].find("-07"), std::string::npos);
    EXPECT_NE(pages[0].find("Dir.Adj."), std::string::npos);
    EXPECT_NE(pages[0].find("(deg)"), std::string::npos);
}

TEST_F(SheetPrintPdfTest, RowsOutsideTheDocumentAreNotPrinted)
{
    OpenSample();
    FillStandardDiscontinuities(9, 5);
    const std::vector<std::string> pages = Print(5, -3, 99);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(std::regex_search(pages[0], std::regex("\\n *5 +10\\.050 ")));
    EXPECT_FALSE(std::regex_search(pages[0], std::regex("\\n *6 +")));
}
