/*
 * Runs the image revision dialog on LUM files generated for each test: paging, preview and undo,
 * saving under a new name, and leaving. A preview turns the shown page into a revised one and
 * enables Undo and Save As; undoing it, or leaving the dialog, is where that revision can be lost.
 * Messages and file choices are scripted in advance through the fixture's prompts, so they have to
 * be queued before the click that raises them. The last test reaches the dialog through the menu
 * of an image window and opens the saved result again.
 */
#include "images/ui/Optimas.h"

#include "../TempDir.h"
#include "ScreenShot.h"
#include "controls/ui/NumEdit.h"
#include "images/LumImageFile.h"
#include "images/ui/DepthChoiceDlg.h"
#include "images/ui/ImgWnLUM.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Depths are whole numbers here, 100000 to the metre: this one is shown as 10.000. With a step of
// 100 a line, ten lines make a centimetre.
constexpr int kStart = 1000000;

class OptimasTest : public ::testing::Test {
protected:
    std::string Write(const char* name, int lines, int bytesPerPixel = 3)
    {
        tagLumImageSpec spec;
        spec.width = 360;
        spec.lines = lines;
        spec.startDepth = kStart;
        spec.depthStep = 100;
        spec.textured = true;
        spec.bytesPerPixel = bytesPerPixel;
        const std::string path = dir.File(name);
        EXPECT_EQ(WriteLumImage(path, spec), "");
        return path;
    }
    // Hands over a dialog that has its image open and is visible. The events are processed so that
    // showing and painting are done before a test looks at the page.
    std::unique_ptr<TOptimasDlg> Show(const std::string& path, int language = 9)
    {
        auto dialog = std::make_unique<TOptimasDlg>(language);
        EXPECT_EQ(dialog->OpenImage(NativePath(path), 0, 0, 0), 1);
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    // The test framework builds a new fixture for each test, which is why file names such as a.LUM
    // can recur.
    TempDir dir;
    ScriptedPrompts prompts;
};

TEST_F(OptimasTest, ShowsItsTextsInEitherLanguage)
{
    const std::string path = Write("a.LUM", 400);
    struct Case {
        int language;
        const char* caption;
        const char* type;
        const char* second;
        const char* base;
        const char* saveAs;
        const char* exit;
        const char* depth;
    };
    const Case cases[] = {
        { 9, "LUM Image Revision", "Revision &Type", "Filter 2", "&Brightness Standard", "Save&As...",
            "E&xit", "Read &From..." },
        { 17, "LUM画像補正", "補正種別(&T)", "ﾗﾝﾌﾟﾑﾗ補正(2)", "基準輝度(&B)", "保存(&A)...", "終了(&X)",
            "指定深度(&F)..." },
    };
    for (const Case& c : cases) {
        auto d = Show(path, c.language);
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d->GrpType->title(), QString::fromUtf8(c.type));
        EXPECT_EQ(d->RbAdjustB->text(), QString::fromUtf8(c.second));
        EXPECT_EQ(d->GrpBase->title(), QString::fromUtf8(c.base));
        EXPECT_EQ(d->SaveAs->text(), QString::fromUtf8(c.saveAs));
        EXPECT_EQ(d->Exit->text(), QString::fromUtf8(c.exit));
        EXPECT_EQ(d->ImgPopupMenu->findChild<QAction*>(QStringLiteral("pmDepth"))->text(),
            QString::fromUtf8(c.depth));
        EXPECT_TRUE(d->RbAdjustA->isChecked());
        EXPECT_TRUE(d->RbRGB->isChecked());
        EXPECT_FALSE(d->Undo->isEnabled());
        EXPECT_FALSE(d->SaveAs->isEnabled());
        EXPECT_TRUE(d->Exit->isDefault());
        ScreenShot(*d, QStringLiteral("revision-%1").arg(c.language));
        // A revision is previewed as well, so that the second screenshot shows the dialog with a
        // revised page.
        d->RbMedian->setChecked(true);
        d->PreviewClick();
        ScreenShot(*d, QStringLiteral("revision-%1-preview").arg(c.language));
    }
}

TEST_F(OptimasTest, PagesThroughTheImageAQuarterPageAPosition)
{
    auto d = Show(Write("a.LUM", 1000));
    // A page is 360 lines and a scroll position a quarter of that, 90 lines. The second label is
    // one position down: 90 lines of 100 units are 9000, or 0.090 m.
    EXPECT_EQ(d->LinesRead(), 360);
    EXPECT_EQ(d->DepthLabel(0), "10.000");
    EXPECT_EQ(d->DepthLabel(1), "10.090");
    // A full page on is 360 lines, so 36000 units of depth and four scroll positions.
    d->PageClick(1);
    EXPECT_EQ(d->PageTopDepth(), kStart + 36000);
    EXPECT_EQ(d->DepthScroll->value(), 4);
    d->PageClick(3);
    // 1000 lines: the last page holds what is left, black below.
    EXPECT_EQ(d->DepthScroll->value(), d->DepthScroll->maximum());
    EXPECT_EQ(d->LinesRead(), 1000 - d->DepthScroll->value() * 90);
    EXPECT_EQ(d->ShownPage().pixel(10, 359), qRgb(0, 0, 0));
    d->PageClick(2);
    EXPECT_EQ(d->PageTopDepth(), kStart);
    // ReadFromClick() does not return until its dialog is closed, so the answer is queued first
    // and runs inside that dialog's event loop.
    QTimer::singleShot(0, [] {
        if (auto* depth = qobject_cast<TSpecifyDepthDlg*>(QApplication::activeModalWidget())) {
            depth->EditDepth->SetReal(10.5);
            depth->accept();
        }
    });
    d->ReadFromClick();
    EXPECT_EQ(d->DepthScroll->value(), 5);
    EXPECT_EQ(d->PageTopDepth(), kStart + 45000);
}

TEST_F(OptimasTest, PreviewRevisesThePageAndUndoTakesItBack)
{
    auto d = Show(Write("a.LUM", 500));
    // Kept for comparison: undo, and later a refused preview, must give back exactly these pixels.
    const QImage plain = d->ShownPage();
    d->RbMedian->setChecked(true);
    d->PreviewClick();
    EXPECT_TRUE(d->Revised());
    EXPECT_TRUE(d->Undo->isEnabled());
    EXPECT_TRUE(d->SaveAs->isEnabled());
    EXPECT_NE(d->ShownPage(), plain);
    d->UndoClick();
    EXPECT_FALSE(d->Revised());
    EXPECT_FALSE(d->SaveAs->isEnabled());
    EXPECT_EQ(d->ShownPage(), plain);

    // Lamp correction 2 measures the first 1000 lines; 500 are too few.
    d->RbAdjustB->setChecked(true);
    prompts.ExpectMessage(PromptAnswer::Ok, "first 1000 lines");
    d->PreviewClick();
    EXPECT_FALSE(d->Revised());
    EXPECT_FALSE(d->Undo->isEnabled());
    EXPECT_EQ(d->ShownPage(), plain);

    // Exactly 1000 lines are enough, so the limit includes its own value.
    auto longer = Show(Write("b.LUM", 1000));
    longer->RbAdjustB->setChecked(true);
    longer->RbBrtHSL->setChecked(true);
    longer->PreviewClick();
    EXPECT_TRUE(longer->Revised());
    EXPECT_EQ(longer->RevisionKind(), 1);
    EXPECT_EQ(longer->Standard(), 2);
}

TEST_F(OptimasTest, SaveAsWritesANewFileOnlyWhereNoneIs)
{
    const std::string source = Write("a.LUM", 700);
    auto d = Show(source);
    d->RbMedian->setChecked(true);
    d->PreviewClick();
    const std::string target = dir.File("revised");
    // The name is given without an extension on purpose; the file is looked for with .LUM
    // appended.
    prompts.ExpectSaveFile(target);
    ASSERT_TRUE(d->SaveAsClick());
    EXPECT_TRUE(d->Saved());
    RLumImageFile written;
    ASSERT_EQ(written.Open(NativePath((target + ".LUM")), 0), 8) << "a name without extension gets .LUM";
    // The saved image has more records than the 700 lines of the source: 768, the next multiple of
    // 256.
    EXPECT_EQ(written.RecordCount(), 768);
    EXPECT_EQ(d->LinesRead(), 360) << "the page shown again after the save";

    // Choosing a file that exists, here the open source itself, ends in a message and no save.
    prompts.ExpectSaveFile(source).ExpectMessage(PromptAnswer::Ok, "Selected file already exist.");
    EXPECT_FALSE(d->SaveAsClick());
    // An empty answer plays a file dialog left without a choice. That returns false too, but
    // without a message.
    prompts.ExpectSaveFile(std::nullopt);
    EXPECT_FALSE(d->SaveAsClick());
    // The source must keep its size after the refused save: 512 + 700 * 1084 = 759312 bytes, each
    // line having three bytes for each of its 360 pixels.
    EXPECT_EQ(ReadWholeFile(source).size(), 512u + 700u * (4 + 3 * 360));
}

TEST_F(OptimasTest, ExitAsksToSaveAndStaysWhenTheSaveDoesNotHappen)
{
    auto d = Show(Write("a.LUM", 400));
    d->RbMedian->setChecked(true);
    d->PreviewClick();
    // The same open dialog goes through three exits. Cancel keeps it open, Yes without a file name
    // keeps it open, and only Yes with a name saves and closes it.
    prompts.ExpectMessage(PromptAnswer::Cancel, "Do you want to save the changes ?");
    d->Exit->click();
    EXPECT_TRUE(d->isVisible());
    prompts.ExpectMessage(PromptAnswer::Yes, "save the changes").ExpectSaveFile(std::nullopt);
    d->Exit->click();
    EXPECT_TRUE(d->isVisible()) << "a save that did not happen keeps the revision";
    prompts.ExpectMessage(PromptAnswer::Yes, "save the changes").ExpectSaveFile(dir.File("b.LUM"));
    d->Exit->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->Saved());

    auto again = Show(Write("c.LUM", 400));
    again->RbMedian->setChecked(true);
    again->PreviewClick();
    again->CancelBtn->click();
    EXPECT_FALSE(again->isVisible()) << "Cancel asks nothing";
    // No closes the dialog like a save would, but gives up the revision.
    auto no = Show(Write("d.LUM", 400));
    no->RbMedian->setChecked(true);
    no->PreviewClick();
    prompts.ExpectMessage(PromptAnswer::No, "save the changes");
    no->Exit->click();
    EXPECT_FALSE(no->isVisible());
}

TEST_F(OptimasTest, GreyAndUnreadableImagesAreNotOpened)
{
    TOptimasDlg d(9);
    prompts.ExpectMessage(PromptAnswer::Ok, "one byte a pixel");
    EXPECT_EQ(d.OpenImage(NativePath(Write("grey.LUM", 100, 1)), 0, 0, 0), 0);
    // 600 bytes of one letter are longer than the 512 counted ahead of the lines above, so the
    // file is not turned down merely for being short.
    WriteWholeFile(dir.File("junk.LUM"), std::string(600, 'x'));
    EXPECT_EQ(d.OpenImage(NativePath(dir.File("junk.LUM")), 0, 0, 0), 0);
}

TEST_F(OptimasTest, FilteringFromALumWindowSavesAnImageThatOpens)
{
    const std::string source = Write("hole.LUM", 800);
    std::unique_ptr<TImageWndLUM> window(CreateLumImageWindow(nullptr, nullptr, nullptr));
    ASSERT_EQ(window->OpenImage(NativePath(source), 2), 1);
    QAction* filtering = window->CorrectMenu()->findChild<QAction*>(QStringLiteral("cmSpecial"));
    ASSERT_TRUE(filtering->isEnabled());
    const std::string target = dir.File("smooth.LUM");
    bool ran = false;
    // trigger() runs the dialog modally and returns once it has closed. The steps are therefore
    // queued beforehand, and the locals captured by reference are still alive when they run.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TOptimasDlg*>(QApplication::activeModalWidget());
        if (!d)
            return;
        // Set only when the expected dialog was really in front; otherwise the test would pass
        // over the steps below unnoticed.
        ran = true;
        d->RbMedian->setChecked(true);
        d->Preview->click();
        prompts.ExpectSaveFile(target);
        d->SaveAs->click();
        // The revision has been saved by now, so no question is scripted for leaving.
        d->Exit->click();
    });
    filtering->trigger();
    EXPECT_TRUE(ran);
    std::unique_ptr<TImageWndLUM> revised(CreateLumImageWindow(nullptr, nullptr, nullptr));
    EXPECT_EQ(revised->OpenImage(NativePath(target), 2), 1);
}

} // namespace
