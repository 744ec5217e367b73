/*
 * Drives PDF jobs from the file question to the finished file, with scripted answers in place of
 * dialogs and a scratch folder as the target. A job draws into a hidden part file beside the
 * target; EndDoc puts it under the chosen name, and Abort drops it. The printer is one shared
 * instance, so a test has to leave it with no job running.
 */
#include "platform/ui/ProgramPrinter.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

class ProgramPrinterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The jobs below need PDF output. Skipping in SetUp keeps the test body from running, so
        // no page goes to a real printer.
        if (!TProgramPrinter::Instance().IsPdf())
            GTEST_SKIP() << "a system printer is the default here";
    }
    TProgramPrinter& printer = TProgramPrinter::Instance();
    ScratchFolder folder;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(ProgramPrinterTest, APdfJobAsksForItsFileAndAppearsThereWhenItEnds)
{
    const std::string target = folder.File("印刷.pdf");
    prompts.ExpectSaveFile(target);
    ASSERT_EQ(printer.BeginDoc("Sheet", "Print to file"), TProgramPrinter::BeginResult::Started);
    EXPECT_EQ(prompts.Asked().at(0).caption, "Print to file");
    printer.Painter()->drawText(100, 100, "page one");
    // Nothing at the target while the job runs.
    EXPECT_EQ(folder.List(), ".印刷.pdf.part");
    EXPECT_TRUE(printer.NewPage());
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(folder.List(), "印刷.pdf");
    EXPECT_EQ(folder.Read("印刷.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(printer.DeviceName(), "PDF");
    EXPECT_EQ(printer.Location().toStdString(), target);
}

TEST_F(ProgramPrinterTest, AnAbortedOrDeclinedJobLeavesAnEarlierFileAsItWas)
{
    const std::string target = folder.Write("old.pdf", "earlier");
    // The first job gets a file name; the second gets no value, which counts as declining.
    prompts.ExpectSaveFile(target).ExpectSaveFile(std::nullopt);
    ASSERT_EQ(printer.BeginDoc("Sheet", "Print to file"), TProgramPrinter::BeginResult::Started);
    printer.Painter()->drawText(100, 100, "never");
    printer.Abort();
    EXPECT_TRUE(printer.Aborted());
    EXPECT_EQ(folder.List(), "old.pdf");
    EXPECT_EQ(folder.Read("old.pdf"), "earlier");
    EXPECT_EQ(printer.BeginDoc("Sheet", "Print to file"), TProgramPrinter::BeginResult::Cancelled);
    EXPECT_FALSE(printer.Printing());
    // The name asked last is offered again.
    EXPECT_EQ(prompts.Asked().at(1).initialPath, target);
}

TEST_F(ProgramPrinterTest, AFolderThatCannotBeWrittenFailsTheJob)
{
    // The parent folders do not exist. A name was given, so the result is Failed, not Cancelled.
    prompts.ExpectSaveFile(folder.File("missing/sub/out.pdf"));
    EXPECT_EQ(printer.BeginDoc("Sheet", "Print to file"), TProgramPrinter::BeginResult::Failed);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(folder.List(), "");
}
