#include "files/TemplateEditing.h"

#include "TemplateFakes.h"

#include "files/LumTemplateFile.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using FakeDocument = FakeTemplateDocument;

void AddItems(TLumTemplate& tpl, std::initializer_list<std::pair<const char*, int>> items)
{
    for (const auto& [identifier, type] : items)
        tpl.AddItem(identifier, identifier, type, nullptr);
}

constexpr const char* kApplyQuestion
    = "このテンプレートは更新されています。\n現在の解析データに適用しますか？";
constexpr const char* kSaveQuestion = "このテンプレートは更新されています。\n保存しますか？";

} // namespace

TEST(TemplateEditing, FileKindsFollowTheExtensionInAnyCase)
{
    struct Case {
        const char* path;
        TTemplateFileKind kind;
    };
    const std::vector<Case> cases = {
        { "/d/a.ATR", TTemplateFileKind::OldAttribute },
        { "/d/a.atr", TTemplateFileKind::OldAttribute },
        { "/d/テンプレート.Tpl", TTemplateFileKind::Template },
        { "/d/表.LMI", TTemplateFileKind::DataFile },
        { "/d/a.LMD", TTemplateFileKind::None },
        { "/d/a.TPLX", TTemplateFileKind::None },
        { "/d/a.TP", TTemplateFileKind::None },
        { "/d.TPL/a", TTemplateFileKind::None },
        { "/d/TPL", TTemplateFileKind::None },
        { "", TTemplateFileKind::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateFileKindOf(c.path), c.kind) << c.path;
}

TEST(TemplateEditing, ListButtonsKeepTheDepthAndTheLastOrientationItem)
{
    TLumTemplate tpl;
    TTemplateListButtons b = TemplateListButtons(tpl, 1);
    EXPECT_FALSE(b.edit || b.remove || b.up || b.down);
    EXPECT_TRUE(b.add);

    AddItems(
        tpl, { { REC_DEPTH, ITEM_LENGTH }, { REC_DIR_DIP, ITEM_DIPDIR_DIP }, { "ATR_SORT", ITEM_SORT } });
    struct Case {
        int row;
        bool remove;
        bool up;
        bool down;
    };
    for (const Case& c :
        std::vector<Case> { { 1, false, false, true }, { 2, false, true, true }, { 3, true, true, false } }) {
        SCOPED_TRACE(c.row);
        b = TemplateListButtons(tpl, c.row);
        EXPECT_TRUE(b.edit);
        EXPECT_EQ(b.remove, c.remove);
        EXPECT_EQ(b.up, c.up);
        EXPECT_EQ(b.down, c.down);
    }
    // Two orientation items of different notations: either may go.
    AddItems(tpl, { { "MY_STRIKE", ITEM_STRIKE_DIP } });
    EXPECT_TRUE(TemplateListButtons(tpl, 2).remove);
    EXPECT_TRUE(TemplateListButtons(tpl, 4).remove);
    // A full template takes no more items.
    while (tpl.GetItemCount() < kMaxTemplateItems)
        AddItems(tpl, { { "MY_TEXT", ITEM_STRING } });
    EXPECT_FALSE(TemplateListButtons(tpl, 32).add);
    EXPECT_FALSE(TemplateListButtons(tpl, 32).down);
}

TEST(TemplateEditing, ReplacingAModifiedDocumentTemplateAppliesItFirst)
{
    struct Case {
        const char* name;
        PromptAnswer question;
        PromptAnswer reset;
        bool applies;
        bool newFollows;
        std::vector<int> applied;
    };
    const std::vector<Case> cases = {
        { "yes, reset", PromptAnswer::Yes, PromptAnswer::Yes, true, true, { 1 } },
        { "yes, keep numbers", PromptAnswer::Yes, PromptAnswer::No, true, true, { 0 } },
        { "yes, refused", PromptAnswer::Yes, PromptAnswer::Yes, false, false, { 1 } },
        { "no", PromptAnswer::No, PromptAnswer::Ok, true, true, {} },
        { "cancel", PromptAnswer::Cancel, PromptAnswer::Ok, true, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocument doc;
        doc.applies = c.applies;
        AddItems(doc.document, { { REC_DEPTH, ITEM_LENGTH }, { "MY_TEXT", ITEM_STRING } });
        TTemplateEditing editing(doc);
        editing.TakeDocumentTemplate();
        ASSERT_TRUE(editing.IsDocumentTemplate());
        ASSERT_EQ(editing.Template().GetItemCount(), 2);
        editing.DeleteItem(2);
        ASSERT_TRUE(editing.Modified());

        ScriptedPrompts prompts;
        prompts.ExpectMessage(c.question, kApplyQuestion);
        if (c.question == PromptAnswer::Yes)
            prompts.ExpectMessage(c.reset, "項目データをリセットしますか?");
        if (c.question == PromptAnswer::Yes && !c.applies)
            prompts.ExpectMessage(PromptAnswer::Ok, "テンプレートの適用に失敗しました。");
        EXPECT_EQ(editing.New(), c.newFollows);
        EXPECT_EQ(doc.applied, c.applied);
        EXPECT_EQ(editing.Template().GetItemCount(), c.newFollows ? 0 : 1);
        EXPECT_EQ(editing.Modified(), !c.newFollows);
        // New clears the document flag; a stopped New leaves it.
        EXPECT_EQ(editing.IsDocumentTemplate(), !c.newFollows);
        ASSERT_FALSE(prompts.Asked().empty());
        EXPECT_EQ(prompts.Asked()[0].caption, "属性ﾃﾝﾌﾟﾚｰﾄ編集");
        EXPECT_EQ(prompts.Asked()[0].buttons, PromptButtons::YesNoCancel);
        EXPECT_EQ(prompts.Asked()[0].icon, PromptIcon::Information);
    }
}

TEST(TemplateEditing, SaveWithoutANameRunsSaveAsAndWritesByTheExtension)
{
    ScratchFolder folder;
    FakeDocument doc;
    doc.open = false;
    doc.language = 9;
    TTemplateEditing editing(doc);
    editing.TakeDocumentTemplate();
    EXPECT_FALSE(editing.IsDocumentTemplate());
    tagItemChoiceList sort {};
    sort.Count = 1;
    std::strcpy(sort.Choices[1].ShortName, "OP");
    editing.AddItem("ATR_SORT", "Sort", ITEM_SORT, &sort);
    ASSERT_TRUE(editing.Modified());
    {
        ScriptedPrompts prompts;
        prompts.ExpectSaveFile(std::nullopt);
        EXPECT_FALSE(editing.Save());
        EXPECT_TRUE(editing.Modified());
        EXPECT_EQ(prompts.Asked()[0].caption, "Save Attribute Template...");
        EXPECT_EQ(prompts.Asked()[0].filter,
            "Attriute Template(*.TPL) (*.TPL *.tpl);;Old Attribute(*.ATR) (*.ATR *.atr)");
    }
    {
        ScriptedPrompts prompts;
        prompts.ExpectSaveFile(folder.File("旧.atr"));
        EXPECT_TRUE(editing.Save());
    }
    EXPECT_EQ(folder.Read("旧.atr").size(), 704u) << folder.List();
    EXPECT_FALSE(editing.Modified());
    EXPECT_EQ(editing.Path(), folder.File("旧.atr"));
    char name[kTemplateNameSize] = "";
    ASSERT_TRUE(editing.Template().GetName(name));
    // Save writes to the name from now on, in its kind.
    editing.SetTitle("title");
    EXPECT_TRUE(editing.Modified());
    {
        ScriptedPrompts prompts;
        EXPECT_TRUE(editing.Save());
    }
    EXPECT_FALSE(editing.Modified());
    // A name without an extension becomes a template file; one that exists is asked about.
    folder.Write("t.TPL", "old");
    {
        ScriptedPrompts prompts;
        prompts.ExpectSaveFile(folder.File("t")).ExpectMessage(PromptAnswer::No, "t.TPL already exists.");
        EXPECT_FALSE(editing.SaveAs());
        EXPECT_EQ(folder.Read("t.TPL"), "old");
        prompts.ExpectSaveFile(folder.File("t")).ExpectMessage(PromptAnswer::Yes, "t.TPL");
        EXPECT_TRUE(editing.SaveAs());
    }
    TLumTemplate back;
    TLumTemplateFile file;
    ASSERT_EQ(file.LoadFromFile(NativePath(folder.File("t.TPL")), back), 1);
    EXPECT_STREQ(back.Title, "title");
    EXPECT_STREQ(back.Identifiers[1], "ATR_SORT");
    // Any other kind fails and says so.
    {
        ScriptedPrompts prompts;
        prompts.ExpectSaveFile(folder.File("t.txt"))
            .ExpectMessage(PromptAnswer::Ok, "テンプレートの保存に失敗しました。");
        EXPECT_FALSE(editing.SaveAs());
    }
    EXPECT_EQ(editing.Path(), folder.File("t.TPL"));
}

TEST(TemplateEditing, OpeningADataFileFailsAndKeepsTheTemplate)
{
    ScratchFolder folder;
    FakeDocument doc;
    TTemplateEditing editing(doc);
    editing.AddItem(REC_DEPTH, "Depth", ITEM_LENGTH, nullptr);
    TLumTemplate saved;
    AddItems(saved, { { "FROM_FILE", ITEM_STRING } });
    TLumTemplateFile file;
    ASSERT_EQ(file.SaveToFile(NativePath(folder.File("doc.LMI")), saved), 1);
    ASSERT_EQ(file.SaveToFile(NativePath(folder.File("ok.tpl")), saved), 1);
    ScriptedPrompts prompts;
    prompts.ExpectMessage(PromptAnswer::No, kSaveQuestion)
        .ExpectOpenFile(folder.File("doc.LMI"))
        .ExpectMessage(PromptAnswer::Ok, "テンプレートの読込みに失敗しました。");
    EXPECT_FALSE(editing.Open());
    EXPECT_STREQ(editing.Template().Identifiers[1], REC_DEPTH);
    EXPECT_TRUE(editing.Modified());
    EXPECT_EQ(prompts.Asked()[1].caption, "属性ﾃﾝﾌﾟﾚｰﾄの読み込み");
    EXPECT_EQ(prompts.Asked()[1].filter,
        "属性ﾃﾝﾌﾟﾚｰﾄﾌｧｲﾙ(*.TPL) (*.TPL *.tpl);;計測ﾃﾞｰﾀﾌｧｲﾙ(*.LMI) (*.LMI *.lmi);;"
        "旧形式属性ﾌｧｲﾙ(*.ATR) (*.ATR *.atr)");
    // A template file opens and clears both flags.
    prompts.ExpectMessage(PromptAnswer::No, kSaveQuestion).ExpectOpenFile(folder.File("ok.tpl"));
    EXPECT_TRUE(editing.Open());
    EXPECT_STREQ(editing.Template().Identifiers[1], "FROM_FILE");
    EXPECT_FALSE(editing.Modified());
    EXPECT_FALSE(editing.IsDocumentTemplate());
    EXPECT_FALSE(editing.HasName());
}

TEST(TemplateEditing, StandardTemplateKeepsTheDocumentFlagAndApplyingSetsIt)
{
    FakeDocument doc;
    AddItems(doc.document, { { REC_DEPTH, ITEM_LENGTH } });
    TTemplateEditing editing(doc);
    editing.TakeDocumentTemplate();
    ScriptedPrompts prompts;
    ASSERT_TRUE(editing.ReadStandard());
    EXPECT_TRUE(editing.IsDocumentTemplate());
    EXPECT_GT(editing.Template().GetItemCount(), 1);
    EXPECT_FALSE(editing.Modified());
    // Without a document applying fails and says so; the flags stay.
    doc.open = false;
    editing.SetTitle("x");
    prompts.ExpectMessage(PromptAnswer::Ok, "テンプレートの適用に失敗しました。");
    EXPECT_FALSE(editing.Apply(0));
    EXPECT_TRUE(editing.Modified());
    doc.open = true;
    EXPECT_TRUE(editing.Apply(1));
    EXPECT_FALSE(editing.Modified());
    EXPECT_EQ(doc.document.GetItemCount(), editing.Template().GetItemCount());
    EXPECT_EQ(doc.applied, (std::vector { 0, 1 }));
    // Without a document the template of the last showing stays.
    doc.open = false;
    editing.TakeDocumentTemplate();
    EXPECT_EQ(editing.Template().GetItemCount(), doc.document.GetItemCount());
    // Exit asks, and clears the modified flag when it goes on.
    editing.SetTitle("y");
    prompts.ExpectMessage(PromptAnswer::Cancel, kApplyQuestion);
    EXPECT_FALSE(editing.Exit());
    EXPECT_TRUE(editing.Modified());
    prompts.ExpectMessage(PromptAnswer::No, kApplyQuestion);
    EXPECT_TRUE(editing.Exit());
    EXPECT_FALSE(editing.Modified());
}
