/*
 * Checks both ends of the prompt interface: the fallback that answers when nothing is installed,
 * and the scripted object that takes its place in tests. A ScriptedPrompts installs itself on
 * construction, so code reaching Prompts::Current() gets its queued answers in order. It logs the
 * questions, turns a mismatch into a test failure and puts the previous prompts back when
 * destroyed.
 */
#include "platform/Prompts.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Prompts, WithoutInstalledPromptsEveryQuestionIsCancelled)
{
    // A script left installed by another test would answer instead of the fallback, so the test
    // stops here.
    ASSERT_EQ(Prompts::Installed(), nullptr);
    Prompts& p = Prompts::Current();
    // The fallback picks the button that declines: No for YesNo, since that set has no Cancel, and
    // Ok where it is the sole button.
    const struct {
        PromptButtons buttons;
        PromptAnswer answer;
    } cases[] = {
        { PromptButtons::Ok, PromptAnswer::Ok },
        { PromptButtons::OkCancel, PromptAnswer::Cancel },
        { PromptButtons::YesNo, PromptAnswer::No },
        { PromptButtons::YesNoCancel, PromptAnswer::Cancel },
        { PromptButtons::RetryCancel, PromptAnswer::Cancel },
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.Message("c", "t", c.buttons, PromptIcon::Question), c.answer);
    std::string path = "kept";
    EXPECT_FALSE(p.OpenFile("c", "All files (*)", "/tmp", path));
    EXPECT_FALSE(p.SaveFile("c", "All files (*)", "/tmp", path));
    EXPECT_FALSE(p.ChooseFolder("c", "/tmp", path));
    EXPECT_EQ(path, "kept");
}

TEST(ScriptedPrompts, AnswersInOrderAndRecordsTheQuestions)
{
    ScriptedPrompts script;
    // The optional text only has to occur within the message: "new window" is found in "Open in a
    // new window?". A std::nullopt path scripts a cancelled dialog.
    script.ExpectMessage(PromptAnswer::Yes, "new window")
        .ExpectOpenFile("/data/a.LMI")
        .ExpectSaveFile(std::nullopt)
        .ExpectChooseFolder("/data")
        .ExpectMessage(PromptAnswer::Retry);
    Prompts& p = Prompts::Current();
    EXPECT_EQ(&p, &script);
    EXPECT_EQ(p.Message("Orin", "Open in a new window?", PromptButtons::YesNoCancel, PromptIcon::Question),
        PromptAnswer::Yes);
    std::string path;
    EXPECT_TRUE(p.OpenFile("Open", "LMI files (*.LMI *.lmi)", "/data", path));
    EXPECT_EQ(path, "/data/a.LMI");
    // A cancelled dialog returns false and leaves path as the open dialog set it.
    EXPECT_FALSE(p.SaveFile("Save", "LMI files (*.LMI *.lmi)", "/data/a.LMI", path));
    EXPECT_EQ(path, "/data/a.LMI");
    EXPECT_TRUE(p.ChooseFolder("Folder", "/", path));
    EXPECT_EQ(path, "/data");
    EXPECT_EQ(p.Message("Orin", "File missing", PromptButtons::RetryCancel, PromptIcon::Warning),
        PromptAnswer::Retry);
    EXPECT_EQ(script.Remaining(), 0u);

    const auto& asked = script.Asked();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(asked[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(asked[1].filter, "LMI files (*.LMI *.lmi)");
    EXPECT_EQ(asked[2].initialPath, "/data/a.LMI");
    EXPECT_EQ(asked[3].kind, ScriptedPrompts::Kind::ChooseFolder);
    EXPECT_EQ(asked[4].icon, PromptIcon::Warning);
}

TEST(ScriptedPrompts, RestoresThePreviousPromptsWhenDestroyed)
{
    ScriptedPrompts outer;
    {
        ScriptedPrompts inner;
        EXPECT_EQ(Prompts::Installed(), &inner);
    }
    EXPECT_EQ(Prompts::Installed(), &outer);
}

TEST(ScriptedPrompts, UnexpectedOrMismatchedQuestionsFailTheTest)
{
    // The macro wants exactly one non-fatal failure containing the given text. The script lives
    // inside the braces so that a failure raised by its destructor is counted too.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            EXPECT_EQ(Prompts::Current().Message(
                          "c", "Save changes?", PromptButtons::YesNoCancel, PromptIcon::Question),
                PromptAnswer::Cancel);
        },
        "unexpected message box");
    // The rejected save dialog leaves the open expectation queued. The later OpenFile call uses it
    // up; otherwise the destructor would report a second failure and the macro would not accept
    // the result.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            script.ExpectOpenFile("/a");
            std::string path;
            EXPECT_FALSE(Prompts::Current().SaveFile("c", "", "", path));
            script.OpenFile("c", "", "", path);
        },
        "expected open dialog, asked save dialog");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            script.ExpectMessage(PromptAnswer::Ok, "disk full");
            EXPECT_EQ(
                Prompts::Current().Message("c", "File missing", PromptButtons::OkCancel, PromptIcon::Error),
                PromptAnswer::Cancel);
            Prompts::Current().Message("c", "The disk full", PromptButtons::Ok, PromptIcon::Error);
        },
        "expected a message with \"disk full\"");
    // Retry does not belong to YesNo, so the answer falls back to No. The entry is used up all the
    // same, as the destructor adds no second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            script.ExpectMessage(PromptAnswer::Retry);
            EXPECT_EQ(Prompts::Current().Message("c", "t", PromptButtons::YesNo, PromptIcon::None),
                PromptAnswer::No);
        },
        "not one of the buttons");
    // Nothing asks for the folder, so this failure comes from the destructor.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts script;
            script.ExpectChooseFolder("/x");
        },
        "expected folder dialog");
    EXPECT_EQ(Prompts::Installed(), nullptr);
}

TEST(Prompts, AChosenDefaultButtonReachesThePromptsAndTheFirstOneOtherwise)
{
    ScriptedPrompts script;
    script.ExpectMessage(PromptAnswer::Yes).ExpectMessage(PromptAnswer::No).ExpectMessage(PromptAnswer::Ok);
    Prompts& p = Prompts::Current();
    p.Message("c", "Start?", PromptButtons::YesNo, PromptIcon::Warning, PromptAnswer::No);
    p.Message("c", "Again?", PromptButtons::YesNoCancel, PromptIcon::Question);
    p.Message("c", "Done", PromptButtons::OkCancel, PromptIcon::None);
    const auto& asked = script.Asked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].defaultButton, PromptAnswer::No);
    // With no default given, the first button of the set is recorded: Yes for YesNoCancel, Ok for
    // OkCancel.
    EXPECT_EQ(asked[1].defaultButton, PromptAnswer::Yes);
    EXPECT_EQ(asked[2].defaultButton, PromptAnswer::Ok);
}

TEST(Prompts, WithoutInstalledPromptsADefaultButtonChangesNoAnswer)
{
    ASSERT_EQ(Prompts::Installed(), nullptr);
    // Even Yes as the default button does not turn the fallback's No into consent.
    EXPECT_EQ(Prompts::Current().Message("c", "t", PromptButtons::YesNo, PromptIcon::None, PromptAnswer::Yes),
        PromptAnswer::No);
}
