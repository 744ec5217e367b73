/*
 * Checks that scrambling and decoding undo each other and pins down the stored form byte by byte.
 * An ordinary byte is stored minus a key that then falls by one; a run of blanks becomes pairs of
 * a blank minus the current key and a count. Stored builds expected bytes without
 * ScrambleScriptText, so an error shared by scrambler and decoder can still show. The last test
 * takes the same text through files.
 */
#include "setup/ScriptText.h"
#include "tests/fixtures/ScratchFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Stored bytes for plain bytes without blanks, from the given key on.
std::string Stored(std::string_view plain, uint8_t key = kScriptStartKey)
{
    // With key 10, "ab" becomes 87 and 89: 97 - 10, then 98 - 9. Key and result both wrap at 256.
    std::string out;
    for (char c : plain)
        out += static_cast<char>(static_cast<uint8_t>(c) - key--);
    return out;
}

TEST(ScriptText, RandomTextsWithLongBlankRunsComeBackThroughScramblerAndReader)
{
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // reported round can be found again.
    std::mt19937 random(20260101);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int chunks = std::uniform_int_distribution<int>(0, 40)(random);
        for (int p = 0; p < chunks; ++p) {
            // Runs of up to 300 blanks need more than one pair, and the letters below cover the
            // full byte range, zero and blank included.
            if (random() % 2)
                text.append(std::uniform_int_distribution<std::size_t>(1, 300)(random), ' ');
            const int letters = std::uniform_int_distribution<int>(1, 12)(random);
            for (int i = 0; i < letters; ++i)
                text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        const std::string stored = ScrambleScriptText(text);
        ASSERT_EQ(DecodeScriptBytes(stored), text) << "round " << round;
    }
}

TEST(ScriptText, BlanksAreStoredAsBlankAndCountPairsOfAtMost127)
{
    const std::string blank(1, static_cast<char>(' ' - kScriptStartKey));
    EXPECT_EQ(ScrambleScriptText(" "), blank + '\x01');
    // 300 blanks split into 127 + 127 + 46, and 46 is 0x2e.
    EXPECT_EQ(ScrambleScriptText(std::string(300, ' ')), blank + '\x7f' + blank + '\x7f' + blank + '\x2e');
    // A blank leaves the key where it was.
    EXPECT_EQ(ScrambleScriptText("a  b"),
        Stored("a") + std::string(1, static_cast<char>(' ' - (kScriptStartKey - 1))) + '\x02'
            + Stored("b", kScriptStartKey - 1));
}

TEST(ScriptText, DecodingFollowsTheStoredCounts)
{
    const char blank = static_cast<char>(' ' - kScriptStartKey);
    // Braces make std::string { blank, 5 } the two bytes blank and 5; parentheses would take the
    // first value as a repeat count.
    const struct {
        const char* what;
        std::string stored;
        std::string text;
    } cases[] = {
        { "empty file", "", "" },
        { "letters", Stored("[install]\r\n"), "[install]\r\n" },
        { "count 5", std::string { blank, 5 }, "     " },
        { "count 0", std::string { blank, 0 }, "" },
        { "count 127", std::string { blank, 127 }, std::string(127, ' ') },
        { "count 128 stands for none", std::string { blank, static_cast<char>(128) }, "" },
        { "count 255 stands for none", std::string { blank, static_cast<char>(255) }, "" },
        { "blank as the last byte ends the text",
            Stored("ab") + static_cast<char>(' ' - (kScriptStartKey - 2)), "ab" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeScriptBytes(c.stored), c.text) << c.what;
}

TEST(ScriptText, ReadsScriptFilesAndRefusesMissingOrOversizedOnes)
{
    ScratchFolder folder;
    // The old content shows that a refused read leaves the caller's text as it was.
    std::string text = "kept";
    EXPECT_FALSE(ReadScriptText(folder.File("none.IN_"), text));
    EXPECT_FALSE(ReadScriptText(folder.Path(), text)) << "a folder";
    folder.Write("big.IN_", std::string(kMaxScriptFileBytes + 1, 'x'));
    EXPECT_FALSE(ReadScriptText(folder.File("big.IN_"), text));
    EXPECT_EQ(text, "kept");
    // The 1000 blanks take eight pairs, seven of 127 and one of 111.
    const std::string plain = "[application]\r\napplication = オリン\r\n" + std::string(1000, ' ') + "\r\n";
    folder.Write("ok.IN_", ScrambleScriptText(plain));
    ASSERT_TRUE(ReadScriptText(folder.File("ok.IN_"), text));
    EXPECT_EQ(text, plain);
}

}
