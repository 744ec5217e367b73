/*
 * Checks the list of recently used documents, which is kept in the registry together with the
 * folder used last. Each test first creates a TempRegistry, so it starts with no entries and
 * leaves the user's own list alone. Paths go in through AddToHistory and are read back in order
 * through ReadHistoryEntry.
 */
#include "ManagerFakes.h"

#include "core/History.h"
#include "core/OrinOptions.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Entries()
{
    std::vector<std::string> out;
    std::string text;
    // Entry numbers start at 1. Number 0 is passed just to get the stored count, which the call
    // returns whichever entry is asked for.
    const int n = ReadHistoryEntry(0, text);
    for (int k = 1; k <= n; ++k) {
        ReadHistoryEntry(k, text);
        out.push_back(text);
    }
    return out;
}

void Add(const std::string& path)
{
    std::string error;
    ASSERT_TRUE(AddToHistory(path, error)) << error;
}

TEST(HistoryTest, EmptyWithoutTheKey)
{
    TempRegistry registry;
    // The text starts filled to show that a failed read clears it.
    std::string text = "x";
    EXPECT_EQ(ReadHistoryEntry(1, text), 0);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(ReadLastDirectory(text));
}

TEST(HistoryTest, FirstEntryIsKeptAsTyped)
{
    TempRegistry registry;
    Add("/data/Hole A.LMI");
    EXPECT_EQ(Entries(), (std::vector<std::string> { "/data/Hole A.LMI" }));
    std::string folder;
    EXPECT_TRUE(ReadLastDirectory(folder));
    EXPECT_EQ(folder, "/data/");
}

TEST(HistoryTest, NewestFirstDuplicatesMoveUpAtMostFive)
{
    TempRegistry registry;
    for (const char* p : { "/a/1.LMI", "/a/2.LMI", "/a/3.LMI", "/a/4.LMI", "/a/5.LMI" })
        Add(p);
    EXPECT_EQ(
        Entries(), (std::vector<std::string> { "/a/5.LMI", "/a/4.LMI", "/a/3.LMI", "/a/2.LMI", "/a/1.LMI" }));
    // A path already in the list moves to the front and the others close up, so the count stays at
    // five. The new path added next pushes out the oldest, "/a/1.LMI".
    Add("/a/3.LMI");
    EXPECT_EQ(
        Entries(), (std::vector<std::string> { "/a/3.LMI", "/a/5.LMI", "/a/4.LMI", "/a/2.LMI", "/a/1.LMI" }));
    Add("/a/6.LMI");
    EXPECT_EQ(
        Entries(), (std::vector<std::string> { "/a/6.LMI", "/a/3.LMI", "/a/5.LMI", "/a/4.LMI", "/a/2.LMI" }));
}

TEST(HistoryTest, PathsDifferingInCaseAreDifferentFiles)
{
    TempRegistry registry;
    Add("/a/x.LMI");
    Add("/a/X.LMI");
    EXPECT_EQ(Entries(), (std::vector<std::string> { "/a/X.LMI", "/a/x.LMI" }));
}

TEST(HistoryTest, CountIsReadAsStored)
{
    TempRegistry registry;
    Add("/a/1.LMI");
    {
        // The braces end the key object's life before the history is read again.
        TRegistry r(RegistryRoot::CurrentUser);
        ASSERT_TRUE(r.OpenKey(kOrinRegistryKey, false));
        ASSERT_TRUE(r.WriteInteger("NumHistory", 7));
        ASSERT_TRUE(r.DeleteValue("Load2"));
    }
    std::string text = "x";
    // The count 7 comes back unchanged although the list keeps at most five. A deleted value and a
    // number never written both read as empty text.
    EXPECT_EQ(ReadHistoryEntry(2, text), 7);
    EXPECT_EQ(text, "");
    EXPECT_EQ(ReadHistoryEntry(6, text), 7);
    EXPECT_EQ(text, "");
}

} // namespace
