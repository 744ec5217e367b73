/*
 * Works the template dialogs through the main window's menu actions, on the sample document and
 * with real dialogs in place of the fixture's. WhileModal takes what to do in a dialog and the
 * action that should open it, and tells whether the dialog appeared. Message boxes and file
 * choices are answered from the prompts queue, which must be filled before the action that shows
 * them. Edits go through EditAndApply and are then read back from the manager by ExpectValues,
 * both before and after a save and reopen.
 */
#include "ProgramFixture.h"
#include "controls/ui/EditEx.h"
#include "core/ui/TemplateDialogs.h"
#include "files/FileHandle.h"
#include "files/LumTemplateFile.h"
#include "files/ui/EditItem.h"
#include "files/ui/EditTmpl.h"
#include "files/ui/SelTempl.h"
#include "files/ui/SvDphDlg.h"
#include "model/DataRecords.h"
#include "tests/files/ui/TemplateDialogFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// The program with its data dialogs and its template editor as the start-up
// wires them, on the sample document.
class TemplateProgramTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The dialogs and the extra service are chosen before OpenSample, and the main window is
        // used only after it.
        dataDialogs = &realDialogs;
        moreServices = [this](TAppMainServices& s) {
            s.editTemplate = [this] {
                // Looked up when the command runs, not when the service is set, because the editor
                // is made only at the end of SetUp.
                if (editor)
                    editor->exec();
            };
        };
        ASSERT_NO_FATAL_FAILURE(OpenSample(tagSampleDocumentSpec {}, QSize(1000, 700)));
        realDialogs.SetOwner(main.get());
        item = std::make_unique<TEditAtrItemDlg>(host);
        // The editor is built on a reference to the item dialog, so the item dialog comes first
        // here and goes last in TearDown.
        editor = std::make_unique<TEditTemplateDlg>(host, *item);
    }
    void TearDown() override
    {
        // Both dialogs go before the fixture takes the program down.
        editor.reset();
        item.reset();
        ProgramFixture::TearDown();
    }
    TOrinManager& Manager() const { return *main->Manager(); }
    std::unique_ptr<TLumTemplate> DocumentTemplate() const
    {
        // Each call fetches a new copy from the manager, so a template held from before an edit
        // does not show the edit. Callers keep the pointer in a variable as long as they use a
        // reference into it.
        auto tpl = std::make_unique<TLumTemplate>();
        EXPECT_TRUE(Manager().GetTemplate(*tpl));
        return tpl;
    }
    // The value of a user item of discontinuity n, by identifier.
    tagUserValue Value(int n, const char* identifier) const
    {
        const auto held = DocumentTemplate();
        const TLumTemplate& tpl = *held;
        const int slot = UserValueSlot(tpl, tpl.FindItem(identifier));
        // The function returns a value, so a fatal ASSERT cannot be used here. A missing item is
        // reported and then answered with an empty value, and the negative slot never reaches the
        // array.
        EXPECT_GE(slot, 0) << identifier;
        double depth[2] = {};
        int attitude[2] = {};
        int widthLink = 0;
        double widthValue = 0;
        tagUserValue values[32] {};
        char text[129] = "";
        EXPECT_TRUE(Manager().GetDiscontinuity(n, depth, attitude, widthLink, widthValue, values, text));
        return slot >= 0 ? values[slot] : tagUserValue {};
    }
    // File > Template > Edit: swaps the first two class choices, drops the
    // remark, adds a note and applies the template in the mode.
    void EditAndApply(int mode)
    {
        const bool shown = WhileModal<TEditTemplateDlg>(
            [&](TEditTemplateDlg& e) {
                EXPECT_TRUE(e.Editing().IsDocumentTemplate());
                ASSERT_EQ(e.Editing().Template().FindItem("CLASS"), 5);
                // The last argument is the row, which is the item's number: CLASS is item 5 and so
                // sits in row 5.
                ClickCell(e.AtrSheet(), 1, 5);
                const bool moved = WhileModal<TEditAtrItemDlg>(
                    [](TEditAtrItemDlg& d) {
                        // Picks the first choice and moves it down one place. Open crack was
                        // choice 1 and Hair crack 2; afterwards Hair crack is 1 and Open crack 2.
                        ClickCell(d.DataSheet(), 0, 1);
                        QTest::mouseClick(d.findChild<QPushButton*>("DownItem"), Qt::LeftButton);
                        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
                    },
                    [&] { QTest::mouseClick(e.findChild<QPushButton*>("EditItem"), Qt::LeftButton); });
                EXPECT_TRUE(moved);
                // The row is looked up by identifier, so it need not be known in advance as it is
                // for CLASS.
                ClickCell(e.AtrSheet(), 1, e.Editing().Template().FindItem("REMARK"));
                QTest::mouseClick(e.findChild<QPushButton*>("DelItem"), Qt::LeftButton);
                const bool added = WhileModal<TEditAtrItemDlg>(
                    [](TEditAtrItemDlg& d) {
                        d.EditDispName().setText(QStringLiteral("メモ"));
                        d.EditIdentName().setText(QStringLiteral("NOTE"));
                        ClickRadio(d.TypeButton(ITEM_STRING));
                        QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
                    },
                    [&] { QTest::mouseClick(e.findChild<QPushButton*>("AddItem"), Qt::LeftButton); });
                EXPECT_TRUE(added);
                // Queued before the trigger, because the question comes up while the action is
                // still running.
                prompts.ExpectMessage(PromptAnswer::No, "All update line style?");
                e.findChild<QAction*>(mode == 0 ? "fmaChangeItemName" : "fmaPositionAdjust")->trigger();
                // Applying clears the editor's modified mark, and no prompt is queued for the exit
                // that follows.
                EXPECT_FALSE(e.Editing().Modified());
                e.findChild<QAction*>("fmExit")->trigger();
            },
            [&] { main->Item("fmEditAtr")->trigger(); });
        // A fatal failure leaves only this helper, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(shown);
    }
    // The class choice numbers of the three traces and their fillings and apertures.
    void ExpectValues(const std::vector<int>& classes)
    {
        const auto held = DocumentTemplate();
        const TLumTemplate& tpl = *held;
        const int cls = tpl.FindItem("CLASS");
        ASSERT_GT(cls, 0);
        // The swapped order must have reached the document's template, not just the editor's copy.
        // Choices are read from index 1.
        EXPECT_STREQ(tpl.ChoiceLists[cls]->Choices[1].Name, "Hair crack");
        EXPECT_STREQ(tpl.ChoiceLists[cls]->Choices[2].Name, "Open crack");
        // FindItem answers 0 for an identifier the template lacks, so real items are numbered from
        // 1.
        EXPECT_EQ(tpl.FindItem("REMARK"), 0);
        EXPECT_GT(tpl.FindItem("NOTE"), 0);
        ASSERT_EQ(Manager().GetDiscontinuityCount(), 3);
        // These stay the same in both modes: dropping one item and adding another must not shift
        // the values of the rest.
        const int fillings[] = { 2, 1, 3 };
        const double apertures[] = { 0.5, 2.0, 1.0 };
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            // Traces are numbered from 1 and the vector from 0, so trace 1 is compared with
            // classes[0].
            EXPECT_EQ(Value(n, "CLASS").integer, classes[n - 1]);
            EXPECT_EQ(Value(n, "FILLING").integer, fillings[n - 1]);
            EXPECT_DOUBLE_EQ(Value(n, "APERTURE").real, apertures[n - 1]);
        }
    }

    TDataDialogs realDialogs;
    // Is given no manager or document; the first test checks that it finds the open one by itself.
    // It is declared before the dialogs built on it and so outlives them.
    TTemplateDialogHost host;
    std::unique_ptr<TEditAtrItemDlg> item;
    std::unique_ptr<TEditTemplateDlg> editor;
};

} // namespace

TEST_F(TemplateProgramTest, TheMenuCommandShowsTheEditorAndItsHostIsTheCurrentManager)
{
    QAction* edit = main->Item("fmEditAtr");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(host.GetLanguage(), 9);
    EXPECT_TRUE(host.HasDocument());
    const bool shown = WhileModal<TEditTemplateDlg>(
        [](TEditTemplateDlg& e) {
            EXPECT_EQ(e.Editing().Template().GetItemCount(), 9);
            EXPECT_EQ(e.EditExplain().text(), QStringLiteral("Sample template"));
            e.findChild<QAction*>("fmExit")->trigger();
        },
        [&] { edit->trigger(); });
    EXPECT_TRUE(shown);
    // Looking at the template and leaving again must not mark the document as changed.
    EXPECT_FALSE(Manager().IsModified());
}

TEST_F(TemplateProgramTest, ChangingItemNamesKeepsTheChoiceNumbersThroughASave)
{
    ASSERT_NO_FATAL_FAILURE(EditAndApply(0));
    EXPECT_TRUE(Manager().IsModified());
    // The numbers stay and the names move under them: trace 1 keeps choice 1, which was Open crack
    // and now reads Hair crack.
    ASSERT_NO_FATAL_FAILURE(ExpectValues({ 1, 2, 3 }));
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    ASSERT_NO_FATAL_FAILURE(ExpectValues({ 1, 2, 3 }));
}

TEST_F(TemplateProgramTest, AdjustingItemPositionsFollowsTheChoiceNamesThroughASave)
{
    ASSERT_NO_FATAL_FAILURE(EditAndApply(1));
    // Here the names stay and the numbers move: trace 1 is still Open crack, now choice 2, and
    // trace 2 is still Hair crack, now choice 1. The third choice was not moved.
    ASSERT_NO_FATAL_FAILURE(ExpectValues({ 2, 1, 3 }));
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    ASSERT_NO_FATAL_FAILURE(ExpectValues({ 2, 1, 3 }));
}

TEST_F(TemplateProgramTest, OldFormatSavesAskForTheDepthOnlyWithDepthPoints)
{
    // The sample must have depth points, or the dialog would not come up in the loop below.
    ASSERT_GT(Manager().GetDepthAdjustCount(), 0);
    // Recorded and adjusted depths give different files; adjusted ones warn first.
    for (const bool adjusted : { false, true }) {
        SCOPED_TRACE(adjusted);
        const std::string path = folder.File(adjusted ? "adjusted.LMD" : "recorded.LMD");
        prompts.ExpectSaveFile(path).ExpectMessage(PromptAnswer::Ok, "loses");
        if (adjusted)
            prompts.ExpectMessage(PromptAnswer::Ok, "This file not use in Orin.");
        const bool asked = WhileModal<TLmdDepthCheckDlg>(
            [&](TLmdDepthCheckDlg& d) {
                EXPECT_EQ(d.Label1()->text(), QStringLiteral("Select saving depth..."));
                // Only the adjusted pass touches the radio buttons; the recorded pass takes the
                // dialog's preset choice.
                if (adjusted)
                    ClickRadio(d.AdjustedDepth());
                QTest::mouseClick(d.BitBtn1(), Qt::LeftButton);
            },
            [&] { main->Item("fmSaveAsDoc")->trigger(); });
        EXPECT_TRUE(asked);
        ASSERT_TRUE(folder.Exists(adjusted ? "adjusted.LMD" : "recorded.LMD"));
    }
    EXPECT_NE(folder.Read("recorded.LMD"), folder.Read("adjusted.LMD"));
    // Without depth points nothing is asked.
    while (Manager().GetDepthAdjustCount() > 0) {
        // Point 1 is taken out on every pass until none is left. Both variables are made afresh
        // each time, so nothing the call writes to them carries over.
        int n = 1;
        tagDepthAdjustPoint point {};
        ASSERT_TRUE(Manager().EditDepthAdjustPoint(8, n, point));
    }
    prompts.ExpectSaveFile(folder.File("plain.LMD")).ExpectMessage(PromptAnswer::Ok, "loses");
    // The handler would close the dialog if it did appear, so a wrong question fails the check
    // below instead of blocking the test.
    const bool asked = WhileModal<TLmdDepthCheckDlg>(
        [](TLmdDepthCheckDlg& d) { d.accept(); }, [&] { main->Item("fmSaveAsDoc")->trigger(); });
    EXPECT_FALSE(asked);
    EXPECT_TRUE(folder.Exists("plain.LMD"));
}

TEST_F(TemplateProgramTest, AnOldDocumentTakesTheTemplateFileChosenForIt)
{
    // A template of its own, and the sample as an old document.
    TLumTemplate own;
    own.SetTitle("own", 400);
    own.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    own.AddItem(REC_DIR_DIP, "Dip", ITEM_DIPDIR_DIP, nullptr);
    own.AddItem("OWN_TEXT", "Own", ITEM_STRING, nullptr);
    TLumTemplateFile file;
    const std::string tpl = folder.File("own.TPL");
    // SaveToFile reports success as 1.
    ASSERT_EQ(file.SaveToFile(NativePath(tpl), own), 1);
    prompts.ExpectSaveFile(folder.File("old.LMD")).ExpectMessage(PromptAnswer::Ok, "loses");
    // The sample still has its depth points, so this save brings up the depth dialog, which is
    // accepted as it stands.
    WhileModal<TLmdDepthCheckDlg>(
        [](TLmdDepthCheckDlg& d) { d.accept(); }, [&] { main->Item("fmSaveAsDoc")->trigger(); });
    ASSERT_TRUE(folder.Exists("old.LMD"));

    // The old format keeps less, so the document still counts as changed.
    prompts.ExpectMessage(PromptAnswer::No, "Document is changed. Do you save?");
    main->Item("fmCloseDoc")->trigger();
    Settle();
    ASSERT_FALSE(main->DocumentShown());
    // The first answer goes to the open command for the document, the second to the refer button
    // in the template dialog.
    prompts.ExpectOpenFile(folder.File("old.LMD")).ExpectOpenFile(tpl);
    // Set up before the open command, as the image link dialog comes up while the document is
    // being opened.
    WhenShown(linkDialog, [&](TImageLinkDlg& d) { LinkFiles(d, folder.Path(), 0, { "SAMPLE.LUM" }); });
    const bool chosen = WhileModal<TSelTemplateDialog>(
        [&](TSelTemplateDialog& d) {
            // The owner handed over by SetOwner in SetUp becomes the dialog's parent.
            EXPECT_EQ(d.parentWidget(), main.get());
            ClickRadio(d.UserSelRadio());
            QTest::mouseClick(d.ReferButton(), Qt::LeftButton);
            QTest::mouseClick(d.OkButton(), Qt::LeftButton);
        },
        [&] { main->Item("fmOpenDoc")->trigger(); });
    Settle();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(main->DocumentShown());
    const auto held = DocumentTemplate();
    const TLumTemplate& taken = *held;
    // Three items, against the nine of the sample's own template, show that the chosen file was
    // taken.
    EXPECT_EQ(taken.GetItemCount(), 3);
    EXPECT_GT(taken.FindItem("OWN_TEXT"), 0);
    // The traces survive the change of template.
    EXPECT_EQ(Manager().GetDiscontinuityCount(), 3);
}
