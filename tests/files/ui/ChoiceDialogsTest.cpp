/*
 * Drives the template chooser and the depth chooser with real mouse and key events and checks what
 * they answer. ScriptedPrompts takes the place of message boxes and file dialogs: a test queues
 * the answers before the click that needs them and reads afterwards what was asked. The chooser is
 * run once through ChooseTemplate inside WhileModal, which covers the returned string, and is
 * otherwise built directly so that its widgets can be inspected.
 */
#include "TemplateDialogFixture.h"
#include "files/ui/SelTempl.h"
#include "files/ui/SvDphDlg.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>
#include <vector>

// The typed path counts only while the user-selection button is on. A missing file under the
// default button closes the dialog and gives an empty string, while under the other button it
// brings the message and the dialog stays open.
TEST(SelTemplateDialog, OkClosesOnlyWithTheStandardTemplateOrAnExistingFile)
{
    ScratchFolder folder;
    // A Japanese name takes the path through the text conversions in both directions, so a lossy
    // one would show in the last case.
    const std::string file = folder.Write("テンプレート.TPL", "@BEGIN_TEMPLATE@\r\n");
    struct Case {
        const char* name;
        bool userSel;
        std::string typed;
        bool closes;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        { "standard, empty box", false, "", true, "" },
        { "standard, a missing file named", false, "/no/such.TPL", true, "" },
        { "named, empty box", true, "", false, "" },
        { "named, missing", true, folder.File("missing.TPL"), false, "" },
        { "named, a folder", true, folder.Path(), false, "" },
        { "named, existing", true, file, true, file },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        if (!c.closes)
            prompts.ExpectMessage(PromptAnswer::Ok, "Invalid file name. please re-choose template.");
        // Differs from both possible answers, so an expected "" proves that ChooseTemplate
        // returned it and was not skipped.
        std::string chosen = "unset";
        const bool shown = WhileModal<TSelTemplateDialog>(
            [&](TSelTemplateDialog& d) {
                (c.userSel ? d.UserSelRadio() : d.UseDefaultRadio())->setChecked(true);
                d.TemplateNameBox()->setText(QString::fromStdString(c.typed));
                QTest::mouseClick(d.OkButton(), Qt::LeftButton);
                EXPECT_EQ(d.isVisible(), !c.closes);
                // A refused dialog has to be closed some other way, or ChooseTemplate would not
                // return. The default button makes OK acceptable, which is why the refused cases
                // also expect an empty choice.
                if (!c.closes) {
                    d.UseDefaultRadio()->setChecked(true);
                    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
                }
            },
            [&] { chosen = ChooseTemplate(9); });
        EXPECT_TRUE(shown);
        EXPECT_EQ(chosen, c.chosen);
    }
}

TEST(SelTemplateDialog, NoCloseBoxNoCancelAndEscStaysOpen)
{
    for (const int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        TSelTemplateDialog d(language);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("set template"));
        EXPECT_TRUE(d.UseDefaultRadio()->isChecked());
        EXPECT_TRUE(d.TemplateNameBox()->text().isEmpty());
        // OK and the refer button make up the two; a third would be a way to cancel.
        EXPECT_EQ(d.findChildren<QPushButton*>().size(), 2);
        EXPECT_EQ(d.ReferButton()->text(),
            language == 17 ? QStringLiteral("参照(&R)") : QStringLiteral("&Refer to..."));
        EXPECT_EQ(d.UserSelRadio()->text(),
            language == 17 ? QStringLiteral("指定したテンプレートを使う")
                           : QStringLiteral("Use select template."));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
        // Esc and close() are tried one after the other, and the single check below covers both,
        // since either one taking effect would hide the dialog.
        d.close();
        EXPECT_TRUE(d.isVisible());
    }
}

TEST(SelTemplateDialog, ReferFillsTheBoxButTheRadioButtonDecides)
{
    ScratchFolder folder;
    const std::string file = folder.Write("a.ATR", std::string(704, '\0'));
    TSelTemplateDialog d(17);
    d.TemplateNameBox()->setText(QStringLiteral("/start/here.TPL"));
    ScriptedPrompts prompts;
    // Answers are used in the order queued: the first click gets the file, the second gets
    // nullopt, which is a cancelled file dialog.
    prompts.ExpectOpenFile(file).ExpectOpenFile(std::nullopt);
    QTest::mouseClick(d.ReferButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.Asked()[0].caption, "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙを開く");
    EXPECT_EQ(prompts.Asked()[0].filter, "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ (*.TPL *.tpl);;旧形式属性ﾌｧｲﾙ (*.ATR *.atr)");
    EXPECT_EQ(prompts.Asked()[0].initialPath, "/start/here.TPL");
    EXPECT_EQ(d.TemplateNameBox()->text().toStdString(), file);
    EXPECT_TRUE(d.UseDefaultRadio()->isChecked());
    // Choosing a file fills the box but leaves the default button on, so the answer stays empty
    // until the user-selection button is checked below.
    EXPECT_EQ(d.Chosen(), "");
    // Cancelling the file dialog keeps the box.
    QTest::mouseClick(d.ReferButton(), Qt::LeftButton);
    EXPECT_EQ(d.TemplateNameBox()->text().toStdString(), file);
    d.UserSelRadio()->setChecked(true);
    EXPECT_EQ(d.Chosen(), file);
}

TEST(LmdDepthCheckDlg, AdjustedDepthWarnsAtEveryClickAndTheRadioButtonsAnswer)
{
    struct Case {
        int language;
        const char* label;
        const char* warning;
    };
    for (const Case& c : std::vector<Case> { { 9, "Select saving depth...", "This file not use in Orin." },
             { 17, "保存する深度を選んでください", "保存したファイルはOrinでは使えなくなります" } }) {
        SCOPED_TRACE(c.language);
        TLmdDepthCheckDlg d(c.language);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Depth"));
        EXPECT_EQ(d.Label1()->text().toStdString(), c.label);
        EXPECT_TRUE(d.RecordDepth()->isChecked());
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        ScriptedPrompts prompts;
        // Queued twice because the second click lands on a button that is already checked. A
        // warning tied to the change of state would come only once.
        prompts.ExpectMessage(PromptAnswer::Ok, c.warning).ExpectMessage(PromptAnswer::Ok, c.warning);
        ClickRadio(d.AdjustedDepth());
        ClickRadio(d.AdjustedDepth());
        EXPECT_TRUE(d.AdjustedDepth()->isChecked());
        EXPECT_FALSE(d.RecordDepth()->isChecked());
        // Back to recorded depth: no warning.
        ClickRadio(d.RecordDepth());
        EXPECT_TRUE(d.RecordDepth()->isChecked());
        QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }
}
