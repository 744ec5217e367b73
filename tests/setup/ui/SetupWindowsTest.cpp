/*
 * Checks the progress window and the background window by themselves, without a wizard or a script
 * file. The first is operated with simulated input while scripted prompts answer its question; the
 * second is rendered to an image whose pixels are examined.
 */
#include "setup/BackgroundLayout.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"
#include "setup/ui/InstallWnd.h"
#include "setup/ui/ProgressWnd.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ProgressWindow, ShowsTheStatusAndStepsAndCancelAsksFirst)
{
    // The 3 is the number of steps and becomes the bar's maximum; StepIt adds one to its value.
    TSetupProgressWnd progress(nullptr, QStringLiteral("Orin"), 3, kSetupJapanese);
    progress.show();
    progress.SetStatus("Copy 読んでね.txt");
    progress.StepIt();
    EXPECT_EQ(progress.Status()->text(), QStringLiteral("Copy 読んでね.txt"));
    EXPECT_EQ(progress.Bar()->maximum(), 3);
    EXPECT_EQ(progress.Bar()->value(), 1);
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Orin"));
    EXPECT_GT(progress.CancelButton()->y(), progress.Bar()->geometry().bottom())
        << "laid out in dialog units";

    ScriptedPrompts prompts;
    // The same question is asked twice. Answering Cancel declines to stop and the work goes on;
    // answering Ok confirms the stop.
    prompts.ExpectMessage(PromptAnswer::Cancel, LoadScriptText(20002, kSetupJapanese))
        .ExpectMessage(PromptAnswer::Ok, LoadScriptText(20002, kSetupJapanese));
    QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    // PumpMessages tells the caller whether to go on. It stays true after a declined question and
    // turns false once the stop is confirmed, when the window is hidden too.
    EXPECT_TRUE(progress.PumpMessages()) << "Cancel to the question goes on";
    EXPECT_TRUE(progress.isVisible());
    // Escape has to lead to the same question as the Cancel button.
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_FALSE(progress.PumpMessages());
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(prompts.Asked()[0].caption, LoadScriptText(20001, kSetupJapanese));
    EXPECT_EQ(prompts.Asked()[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompts.Asked()[0].icon, PromptIcon::Warning);
}

TEST(BackgroundWindow, FillsTheScreenWithTheGradientTitleAndNotice)
{
    TSetupRecord record;
    record.application = "Orin";
    record.version = 1.5;
    for (const int language : { kSetupEnglish, kSetupJapanese }) {
        // The window gets a job that just returns 0, since its looks are what is tested.
        TInstallWnd window(record, language, [](TInstallWnd&) { return 0; });
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        EXPECT_EQ(window.size(), screen);
        EXPECT_EQ(window.Title(), QStringLiteral("Orin v1.50"));
        // The real font may be up to two pixels lower than asked but not higher. On a screen 1024
        // wide, 38 is asked for, so 36 to 38 pass.
        EXPECT_LE(QFontMetrics(window.TitleFont()).height(), TitleFontHeight(screen.width()));
        EXPECT_GE(QFontMetrics(window.TitleFont()).height(), TitleFontHeight(screen.width()) - 2);
        EXPECT_TRUE(window.TitleFont().italic());
        EXPECT_EQ(window.TitleFont().weight(), QFont::Bold);

        const QImage image = window.grab().toImage();
        const int h = image.height();
        // The rightmost column is sampled to stay clear of the title and notice, whose pixels are
        // counted at the left edge below.
        EXPECT_EQ(image.pixelColor(image.width() - 1, 0), QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(image.width() - 1, h / 2), QColor(0, 0, GradientLevel(h / 2, h)));
        EXPECT_EQ(image.pixelColor(image.width() - 1, h - 1), QColor(0, 0, 0));
        // The white title over its black shadow, and the light notice near the bottom.
        int white = 0, black = 0, light = 0;
        // The gradient is still blue this near the top, so black pixels here come from the shadow.
        // The counts just ask that some text was drawn, because its exact shape depends on the
        // font.
        for (int y = 0; y < 15 + TitleFontHeight(screen.width()); ++y)
            for (int x = 0; x < 200; ++x) {
                white += image.pixelColor(x, y) == Qt::white;
                black += image.pixelColor(x, y) == Qt::black;
            }
        // The gradient has no red or green, so this grey can only come from the notice.
        for (int y = h - 27; y < h; ++y)
            for (int x = 0; x < 200; ++x)
                light += image.pixelColor(x, y) == QColor(200, 200, 200);
        EXPECT_GT(white, 50);
        EXPECT_GT(black, 50);
        EXPECT_GT(light, 20);
    }
}

}
