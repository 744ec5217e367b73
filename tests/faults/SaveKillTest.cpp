#include "tests/faults/FaultShim.h"
#include "tests/faults/SaveFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 200;

// Saves version in a child process that is killed with SIGKILL at the nth
// file call of the save, before it or once it returned; true when the child
// died that way (or saved to the end when the save makes fewer calls).
bool SaveKilledAt(SaveFolder& folder, int version, long nth, bool after, bool noLinks)
{
    const pid_t child = ::fork();
    if (child == 0) {
        orin_fault_always(kFaultLink, noLinks ? 1 : 0);
        orin_fault_arm(kFaultNone, 0, 0);
        orin_fault_kill_at(nth, after ? 1 : 0);
        std::string error;
        const bool saved = folder.Save(version, error);
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace

TEST(SaveKills, SavesKilledAtEveryStepNeverLeaveTheDocumentMissingOrUnreadable)
{
    if (!FaultShimLoaded())
        GTEST_SKIP() << "needs the fault shim preloaded";
    SaveFolder folder;
    for (const bool noLinks : { false, true }) {
        const char* how = noLinks ? "without hard links" : "with hard links";
        folder.Reset();
        orin_fault_always(kFaultLink, noLinks ? 1 : 0);
        orin_fault_arm(kFaultNone, 0, 0);
        std::string error;
        ASSERT_TRUE(folder.Save(1, error)) << error;
        orin_fault_disarm();
        orin_fault_always(kFaultLink, 0);
        const long calls = orin_fault_count(kFaultNone);
        ASSERT_GT(calls, 0);
        // From the last call of a save backwards, where the files change
        // names: each point killed before and after its call, saving either
        // version over the other.
        for (int round = 0; round < kRounds; ++round) {
            const long nth = calls - (round / 4) % calls;
            const bool after = (round / 2) % 2 == 1;
            ASSERT_TRUE(SaveKilledAt(folder, round % 2, nth, after, noLinks)) << how << " round " << round;
            const std::string document = folder.Document();
            ASSERT_FALSE(document.empty()) << how << ": no document after round " << round;
            ASSERT_NE(folder.VersionOf(document), -1) << how << ": another document after round " << round;
            ASSERT_TRUE(folder.DocumentReads()) << how << " round " << round;
        }
        // What the killed saves left is theirs and goes with the next save.
        folder.AgeFiles();
        ASSERT_TRUE(folder.Save(0, error)) << error;
        EXPECT_EQ(folder.List(), "site.BAK site.LMI") << how;
    }
}

TEST(SaveKills, OnlyStaleScratchFilesOfTheSameDocumentAreRemoved)
{
    SaveFolder folder;
    folder.Reset();
    const std::string doc = folder.Path().substr(0, folder.Path().size() - 8);
    const char* const stale[] = { "~VNsite.LMI.a1B2c3.TMP", "~VNsite.LMI.a1B2c3.BAK" };
    const char* const kept[] = { "~VNsite.LMI.a1B2.TMP", "~VNother.LMI.a1B2c3.TMP", "~VNx1Y2z3.TMP",
        "~VNsite.LMI.a1B2c3.TMP.old", "site.LMI.a1B2c3.TMP" };
    const auto touch = [&doc](const char* name) {
        std::FILE* f = std::fopen((doc + name).c_str(), "w");
        ASSERT_TRUE(f != nullptr && std::fclose(f) == 0) << name;
    };
    for (const char* name : stale)
        touch(name);
    for (const char* name : kept)
        touch(name);
    folder.AgeFiles();
    touch("~VNsite.LMI.Fresh1.TMP");
    std::string error;
    ASSERT_TRUE(folder.Save(1, error)) << error;
    EXPECT_EQ(folder.List(),
        "site.BAK site.LMI site.LMI.a1B2c3.TMP ~VNother.LMI.a1B2c3.TMP ~VNsite.LMI.Fresh1.TMP "
        "~VNsite.LMI.a1B2.TMP ~VNsite.LMI.a1B2c3.TMP.old ~VNx1Y2z3.TMP");
}
