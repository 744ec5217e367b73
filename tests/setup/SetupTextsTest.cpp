/*
 * Checks the texts setup shows and the values its background window is painted with: messages in
 * two languages, the option that selects between them, font heights, gradient levels and the
 * title. The functions are called directly, so no window is opened.
 */
#include "setup/SetupTexts.h"
#include "setup/BackgroundLayout.h"
#include "setup/SetupRecord.h"

#include <gtest/gtest.h>

namespace {

// Callers ask by the English number and Japanese subtracts 10000, so 20001 is read as 10001. A
// number without a text gives an empty string instead of an error, as 20044 does.
TEST(SetupTexts, JapaneseTakesTheTwinTenThousandLower)
{
    EXPECT_EQ(LoadScriptText(20001, kSetupEnglish), "Warining");
    EXPECT_EQ(LoadScriptText(20001, kSetupJapanese), "警告");
    EXPECT_EQ(LoadScriptText(10001, kSetupEnglish), "警告") << "a twin asked by its own number";
    EXPECT_EQ(LoadScriptText(20023, kSetupJapanese), "ｾｯﾄｱｯﾌﾟに必要なﾌｧｲﾙが足りません\nｾｯﾄｱｯﾌﾟを終了します");
    EXPECT_EQ(LoadScriptText(20013, 0), "Next >") << "any other language is English";
    EXPECT_EQ(LoadScriptText(20044, kSetupJapanese), "");
    // Catches a message that was added in one language and forgotten in the other. Numbers that
    // are empty in both pass.
    for (int id = 20001; id <= 20041; ++id)
        EXPECT_EQ(LoadScriptText(id, kSetupEnglish).empty(), LoadScriptText(id, kSetupJapanese).empty())
            << id;
}

TEST(SetupTexts, PatternsTakeTheirArgumentsInOrder)
{
    EXPECT_EQ(FormatScriptText(LoadScriptText(20029, kSetupEnglish), { "/media/disk/Orin_", "2" }),
        "File /media/disk/Orin_ not found. Please insert disk 2.");
    EXPECT_EQ(FormatScriptText(LoadScriptText(20029, kSetupJapanese), { "/media/ディスク/Orin_", "1" }),
        "/media/ディスク/Orin_が見つかりません。 ディスク1を入れてください。");
    // Arguments are texts even where the pattern says %ld, so numbers have to be converted by the
    // caller.
    EXPECT_EQ(
        FormatScriptText("Error %ld: Failed to copy file.", { "-3" }), "Error -3: Failed to copy file.");
    EXPECT_EQ(FormatScriptText("100%% of %s %s", { "%s", "x" }), "100% of %s x")
        << "arguments are not patterns";
    // A placeholder with no argument left is replaced by nothing.
    EXPECT_EQ(FormatScriptText("%s and %s", { "one" }), "one and ");
}

TEST(SetupTexts, TheLastLanguageOptionWins)
{
    using A = std::vector<std::string>;
    // An option is a dash or slash followed by exactly JP or US in capitals. Other arguments, such
    // as /jp or -JPN, are skipped without an error and leave the language as it was.
    const struct {
        A arguments;
        int language;
    } cases[] = {
        { A {}, kSetupEnglish },
        { A { "/JP" }, kSetupJapanese },
        { A { "-US", "/JP", "-US" }, kSetupEnglish },
        { A { "-JP", "file" }, kSetupJapanese },
        { A { "JP", "/jp", "-JPN", "/" }, kSetupEnglish },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSetupCommandLine(c.arguments, kSetupEnglish), c.language)
            << testing::PrintToString(c.arguments);
    EXPECT_EQ(ParseSetupCommandLine({}, kSetupJapanese), kSetupJapanese) << "the user's language by default";
}

TEST(BackgroundLayout, FontHeightsFollowTheScreenWidth)
{
    const struct {
        int width;
        int title;
        int notice;
    } cases[] = { { 640, 24, 16 }, { 800, 32, 22 }, { 801, 38, 26 }, { 1024, 38, 26 }, { 1920, 48, 33 } };
    // The heights change in steps and not in proportion: a width of 800 still gets 32, and 801
    // already gets 38.
    for (const auto& c : cases) {
        EXPECT_EQ(TitleFontHeight(c.width), c.title) << c.width;
        EXPECT_EQ(NoticeFontHeight(c.width), c.notice) << c.width;
    }
}

TEST(BackgroundLayout, TheGradientRunsFromBrightBlueToBlack)
{
    // The first row has the full 255 and the last row reaches 0 whatever the height. With 256
    // rows, row 1 is one level darker than row 0 and row 255 is black.
    EXPECT_EQ(GradientLevel(0, 600), 255);
    EXPECT_EQ(GradientLevel(300, 600), 127);
    EXPECT_EQ(GradientLevel(599, 600), 0);
    EXPECT_EQ(GradientLevel(255, 256), 0);
    EXPECT_EQ(GradientLevel(1, 256), 254);
    TSetupRecord record;
    record.application = "Orin";
    record.version = 1.5;
    EXPECT_EQ(BackgroundTitle(record), "Orin v1.50");
    // The mode adds the last word of the title; a record whose mode was not set gets none, as the
    // check above shows.
    record.mode = TSetupMode::Uninstall;
    EXPECT_EQ(BackgroundTitle(record), "Orin v1.50 Uninstall");
}

}
