/*
 * Tests the template editor window together with the item dialog it opens, both built on one
 * FakeTemplateHost. With a document open, the editor works on the document's template and offers
 * changes for applying; without one, it asks whether to save. The host's document and its list of
 * applied calls show what has reached the document. A test calls Make, then OpenDocument if it
 * needs one, then Show, because the editor takes up the document's template when it is shown.
 */
#include "files/ui/EditTmpl.h"
#include "TemplateDialogFixture.h"
#include "controls/ui/EditEx.h"
#include "files/LumTemplateFile.h"
#include "files/ui/EditItem.h"
#include "platform/ui/SjisQt.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// Asked when the changed template belongs to the open document. The question below it is the one
// asked when there is no document.
constexpr const char* kApplyQuestion
    = "このテンプレートは更新されています。\n現在の解析データに適用しますか？";
constexpr const char* kSaveQuestion = "このテンプレートは更新されています。\n保存しますか？";

class EditTmplTest : public ::testing::Test {
protected:
    // Leaves the editor hidden, so that a test can still fill the host's document before Show.
    void Make(int language = 9)
    {
        host = std::make_unique<FakeTemplateHost>(language);
        item = std::make_unique<TEditAtrItemDlg>(*host);
        editor = std::make_unique<TEditTemplateDlg>(*host, *item);
    }
    // The editor shown as the menu command shows it, but without waiting.
    void Show()
    {
        editor->show();
        // A failure here ends only Show, so the tests call it through ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->activateWindow();
        QApplication::processEvents();
    }
    // A document with the depth, one orientation item and a sort item.
    void OpenDocument()
    {
        // Marks the host as having a document. Without it the items added below would not be taken
        // up by the editor.
        host->open = true;
        host->document.AddItem(REC_DEPTH, S("深度").c_str(), ITEM_LENGTH, nullptr);
        host->document.AddItem(REC_DIR_DIP, S("傾斜方位/傾斜").c_str(), ITEM_DIPDIR_DIP, nullptr);
        // Zeroed, then filled from slot 1, as choices are numbered from 1.
        tagItemChoiceList sort {};
        sort.Count = 2;
        std::strcpy(sort.Choices[1].Name, S("開口").c_str());
        std::strcpy(sort.Choices[2].Name, S("密着").c_str());
        host->document.AddItem("ATR_SORT", S("区分").c_str(), ITEM_SORT, &sort);
        host->document.SetTitle(S("現場A").c_str(), 400);
    }
    QAction* Action(const char* name) { return editor->findChild<QAction*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name)
    {
        return editor->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    TLumTemplate& Edited() { return editor->Editing().Template(); }
    // Row `row` of the list chosen by a click.
    void Choose(int row) { ClickCell(editor->AtrSheet(), 1, row); }

    // The order matters at teardown: members are destroyed from the last to the first, so the
    // editor goes before the item dialog and the host it was given.
    std::unique_ptr<FakeTemplateHost> host;
    std::unique_ptr<TEditAtrItemDlg> item;
    std::unique_ptr<TEditTemplateDlg> editor;
};

} // namespace

TEST_F(EditTmplTest, CaptionsFollowTheLanguage)
{
    struct Case {
        int language;
        const char* caption;
        const char* edit;
        const char* file;
        const char* apply;
    };
    for (const Case& c : std::vector<Case> {
             { 17, "属性ﾃﾝﾌﾟﾚｰﾄ編集", "項目編集(&E)", "ﾌｧｲﾙ(&F)", "現在の解析ﾃﾞｰﾀに適用(&P)" },
             { 9, "Edit Attribute Template", "&Edit", "&File", "A&pply to Current Document" },
         }) {
        SCOPED_TRACE(c.language);
        Make(c.language);
        EXPECT_EQ(editor->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(Button("EditItem")->text().toStdString(), c.edit);
        EXPECT_EQ(editor->findChild<QMenu*>("EtFileMenu")->title().toStdString(), c.file);
        EXPECT_EQ(editor->findChild<QMenu*>("fmAppliNow")->title().toStdString(), c.apply);
        EXPECT_EQ(Action("fmSaveAtr")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        EXPECT_EQ(editor->font().pointSize(), 11);
        EXPECT_EQ(editor->AtrSheet().font().pointSize(), 10);
        // The editor is never shown in this test, so isVisible would be false for every child.
        // isVisibleTo asks whether the group would appear if the editor did.
        EXPECT_FALSE(editor->findChild<QGroupBox*>("GrpDepthType")->isVisibleTo(editor.get()));
        EXPECT_FALSE(editor->findChild<QCheckBox*>("EqualizeDepth")->isEnabled());
    }
}

TEST_F(EditTmplTest, ShownWithADocumentItListsTheDocumentsTemplate)
{
    Make(17);
    OpenDocument();
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_TRUE(editor->Editing().IsDocumentTemplate());
    EXPECT_EQ(Edited().GetItemCount(), 3);
    EXPECT_EQ(editor->EditExplain().text(), QStringLiteral("現場A"));
    EXPECT_EQ(editor->AtrSheet().Row(), 1);
    // The buttons follow the chosen row by the editor's rule.
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        Choose(row);
        EXPECT_EQ(editor->AtrSheet().Row(), row);
        // The expected states come from the rule function itself, so this checks that the buttons
        // are wired to the rule for the chosen row, not that the rule is right.
        const TTemplateListButtons rule = TemplateListButtons(Edited(), row);
        EXPECT_TRUE(Button("EditItem")->isEnabled());
        EXPECT_EQ(Button("DelItem")->isEnabled(), rule.remove);
        EXPECT_EQ(Button("UpItem")->isEnabled(), rule.up);
        EXPECT_EQ(Button("DownItem")->isEnabled(), rule.down);
    }
    // A row past the items takes the cursor to the last one.
    Choose(7);
    EXPECT_EQ(editor->AtrSheet().Row(), 3);
    // The apply submenu is there with a document.
    editor->EtFileMenuClick();
    // The file menu's handler sets these states, so it was called first, in place of opening the
    // menu.
    EXPECT_TRUE(editor->findChild<QMenu*>("fmAppliNow")->isEnabled());
    // A template taken from the document has no file name to save under, which leaves only the
    // command that asks for one.
    EXPECT_FALSE(Action("fmSaveAtr")->isEnabled()) << "no name";
    EXPECT_TRUE(Action("fmSaveAsAtr")->isEnabled());
}

TEST_F(EditTmplTest, NewAfterADeleteAppliesTheTemplateToTheDocumentFirst)
{
    struct Case {
        const char* name;
        PromptAnswer question;
        PromptAnswer reset;
        std::vector<int> applied;
        bool newFollows;
    };
    // host->applied gets one entry for each apply: 1 with the item data reset, 0 without. The
    // reset answer matters only after Yes, so in the last two cases it is a filler that is never
    // queued.
    const std::vector<Case> cases = {
        { "yes, reset", PromptAnswer::Yes, PromptAnswer::Yes, { 1 }, true },
        { "yes, names", PromptAnswer::Yes, PromptAnswer::No, { 0 }, true },
        { "no", PromptAnswer::No, PromptAnswer::Ok, {}, true },
        { "cancel", PromptAnswer::Cancel, PromptAnswer::Ok, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(17);
        OpenDocument();
        ASSERT_NO_FATAL_FAILURE(Show());
        Choose(3);
        QTest::mouseClick(Button("DelItem"), Qt::LeftButton);
        EXPECT_EQ(Edited().GetItemCount(), 2);
        // The deleted row was the last, so the cursor falls back to the new last row.
        EXPECT_EQ(editor->AtrSheet().Row(), 2);
        ScriptedPrompts prompts;
        prompts.ExpectMessage(c.question, kApplyQuestion);
        // The second question comes only once applying has been agreed to.
        if (c.question == PromptAnswer::Yes)
            prompts.ExpectMessage(c.reset, "項目データをリセットしますか?");
        Action("fmNewAtr")->trigger();
        EXPECT_EQ(host->applied, c.applied);
        if (!c.applied.empty()) {
            // The document goes from three items to two, the state after the delete. Had the new
            // template been started before applying, the document would have been left with none.
            EXPECT_EQ(host->document.GetItemCount(), 2);
        }
        // Cancel gives up the whole command: the two items and the title stay. After the other
        // answers the list and the title are empty.
        EXPECT_EQ(Edited().GetItemCount(), c.newFollows ? 0 : 2);
        EXPECT_EQ(editor->EditExplain().text().isEmpty(), c.newFollows);
        if (c.question == PromptAnswer::Yes) {
            EXPECT_EQ(prompts.Asked()[1].caption, "Save Template");
        }
    }
}

TEST_F(EditTmplTest, TheCloseBoxAfterChangesAsksAsExitDoes)
{
    struct Case {
        const char* name;
        PromptAnswer answer;
        bool closes;
    };
    for (const Case& c :
        std::vector<Case> { { "cancel", PromptAnswer::Cancel, false }, { "no", PromptAnswer::No, true } }) {
        SCOPED_TRACE(c.name);
        Make(17);
        ASSERT_NO_FATAL_FAILURE(Show());
        editor->EditExplain().setFocus();
        TypeOnFocus(QStringLiteral("説明文"));
        // The typed comment is the template's title, and a change.
        EXPECT_EQ(std::string(Edited().Title), S("説明文"));
        EXPECT_TRUE(editor->Editing().Modified());
        ScriptedPrompts prompts;
        // No document was opened here, so the question is about saving and not about applying.
        prompts.ExpectMessage(c.answer, kSaveQuestion);
        editor->close();
        EXPECT_EQ(editor->isVisible(), !c.closes);
        // Answering No also clears the changed state, so the dropped changes are not asked about
        // again.
        EXPECT_EQ(editor->Editing().Modified(), !c.closes);
        // Esc closes nothing.
        if (!c.closes) {
            KeyOnFocus(Qt::Key_Escape);
            EXPECT_TRUE(editor->isVisible());
        }
    }
    // Unchanged, it closes unasked.
    Make(9);
    ASSERT_NO_FATAL_FAILURE(Show());
    ScriptedPrompts prompts;
    // No answer is queued, as an unchanged template must close without asking.
    editor->close();
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditTmplTest, WithoutADocumentTheLastTemplateIsShownAgainAndCannotBeApplied)
{
    Make(9);
    ASSERT_NO_FATAL_FAILURE(Show());
    ScriptedPrompts prompts;
    Action("fmReadBasic")->trigger();
    // Kept to compare with the count after the editor has been closed and shown again.
    const int standard = Edited().GetItemCount();
    ASSERT_GT(standard, 1);
    EXPECT_TRUE(Button("DelItem")->isEnabled() == false) << "row 1 is the depth";
    // No question is expected: reading the standard template does not count as a change.
    Action("fmExit")->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // The same editor is shown a second time. Without a document to take over, it has to keep the
    // template it had.
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(Edited().GetItemCount(), standard);
    editor->EtFileMenuClick();
    EXPECT_FALSE(editor->findChild<QMenu*>("fmAppliNow")->isEnabled());
    // A full template takes no more items.
    while (Edited().GetItemCount() < kMaxTemplateItems)
        editor->Editing().AddItem("MY_TEXT", "t", ITEM_STRING, nullptr);
    // The items were added past the window, so its buttons are out of date until a row is chosen
    // again.
    Choose(2);
    EXPECT_FALSE(Button("AddItem")->isEnabled());
    // The added items count as changes, so leaving now asks. No lets the editor close without
    // writing a file.
    prompts.ExpectMessage(PromptAnswer::No, kSaveQuestion);
    Action("fmExit")->trigger();
}

TEST_F(EditTmplTest, EditAndAddGoThroughTheItemDialog)
{
    Make(17);
    OpenDocument();
    ASSERT_NO_FATAL_FAILURE(Show());
    // The edit button works on the chosen row, so the row has to be picked before the dialog is
    // opened.
    Choose(3);
    // Edit: the item's choices come along; OK takes the changed name back.
    const bool edited = WhileModal<TEditAtrItemDlg>(
        [](TEditAtrItemDlg& d) {
            EXPECT_EQ(d.Item().ChoiceRows(), 2);
            EXPECT_EQ(d.EditDispName().text(), QStringLiteral("区分"));
            EXPECT_TRUE(d.EditIdentName().isReadOnly()) << "ATR_SORT is the program's own";
            d.EditDispName().setText(QStringLiteral("区分け"));
            QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(Button("EditItem"), Qt::LeftButton); });
    ASSERT_TRUE(edited);
    EXPECT_EQ(std::string(Edited().DisplayNames[3]), S("区分け"));
    // The choices were not touched in the dialog, but they pass through it with the name and have
    // to come back whole.
    EXPECT_EQ(Edited().ChoiceLists[3]->Count, 2);
    EXPECT_TRUE(editor->Editing().Modified());
    // Cancel leaves the item as it was.
    WhileModal<TEditAtrItemDlg>([](TEditAtrItemDlg& d) { d.reject(); },
        [&] { QTest::mouseClick(Button("EditItem"), Qt::LeftButton); });
    EXPECT_EQ(std::string(Edited().DisplayNames[3]), S("区分け"));
    // Add: a new item after the last, the cursor on it.
    const bool added = WhileModal<TEditAtrItemDlg>(
        [](TEditAtrItemDlg& d) {
            EXPECT_TRUE(d.EditDispName().text().isEmpty());
            // Type 0 means that none is chosen yet, which is why the type button has to be clicked
            // before OK is accepted.
            EXPECT_EQ(d.Item().Type(), 0);
            d.EditDispName().setText(QStringLiteral("備考"));
            d.EditIdentName().setText(QStringLiteral("MY_NOTE"));
            ClickRadio(d.TypeButton(ITEM_STRING));
            QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(Button("AddItem"), Qt::LeftButton); });
    ASSERT_TRUE(added);
    ASSERT_EQ(Edited().GetItemCount(), 4);
    EXPECT_STREQ(Edited().Identifiers[4], "MY_NOTE");
    EXPECT_EQ(Edited().ItemTypes[4], ITEM_STRING);
    // The cursor on the new row is also what lets the up button below move that item without
    // another click.
    EXPECT_EQ(editor->AtrSheet().Row(), 4);
    // Up moves it, the cursor along.
    QTest::mouseClick(Button("UpItem"), Qt::LeftButton);
    EXPECT_STREQ(Edited().Identifiers[3], "MY_NOTE");
    EXPECT_EQ(editor->AtrSheet().Row(), 3);
    // Save with the document's template applies it, asking how.
    ScriptedPrompts prompts;
    // The document's template is applied when saved, so the only question is about resetting the
    // data. No is recorded as the 0 expected below.
    prompts.ExpectMessage(PromptAnswer::No, "項目データをリセットしますか?");
    // Called directly, because the file menu turns the save action off for a document's template
    // without a file name.
    editor->fmSaveAtrClick();
    EXPECT_EQ(host->applied, std::vector { 0 });
    EXPECT_STREQ(host->document.Identifiers[3], "MY_NOTE");
    // Applying counts as saving, so the changes are no longer pending.
    EXPECT_FALSE(editor->Editing().Modified());
}

TEST_F(EditTmplTest, OpeningADataFileFailsAndKeepsTheList)
{
    ScratchFolder folder;
    TLumTemplate other;
    other.AddItem("FROM_FILE", "x", ITEM_STRING, nullptr);
    TLumTemplateFile file;
    // The file is really written, and the result 1 is asserted, so the failure below cannot come
    // from a missing file.
    ASSERT_EQ(file.SaveToFile(NativePath(folder.File("doc.LMI")), other), 1);
    Make(17);
    OpenDocument();
    ASSERT_NO_FATAL_FAILURE(Show());
    ScriptedPrompts prompts;
    // Both prompts come from one command: the file is chosen first, then the failure is reported.
    prompts.ExpectOpenFile(folder.File("doc.LMI"))
        .ExpectMessage(PromptAnswer::Ok, "テンプレートの読込みに失敗しました。");
    Action("fmOpenAtr")->trigger();
    // The file was written from a template with a single item, so a count of three shows that
    // nothing of it replaced the list.
    EXPECT_EQ(Edited().GetItemCount(), 3);
    // The link to the document has to survive the failed read too, or a later save would no longer
    // apply the template to it.
    EXPECT_TRUE(editor->Editing().IsDocumentTemplate());
}
