/*
 * Saves a document over and over, each time with another file call failing, and checks what is
 * left in the folder. A first save that only counts tells how many calls of each kind there are;
 * the sweep then fails each in turn. SaveArmed resets the folder and runs one save under the shim,
 * and CheckOutcome judges the result with the shim disarmed.
 */
#include "tests/faults/FaultShim.h"
#include "tests/faults/SaveFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Indexed by FaultKind, so the order must follow the enum.
const char* const kKindNames[kFaultKinds]
    = { "open", "stat", "read", "write", "fsync", "close", "link", "rename", "unlink", "fchmod" };

// The folder's names other than the document and its backup.
std::vector<std::string> Others(const std::string& listing)
{
    std::istringstream in(listing);
    std::vector<std::string> others;
    std::string name;
    // Splits at white space, so a name with a blank in it would come out as several.
    while (in >> name) {
        if (name != "site.LMI" && name != "site.BAK")
            others.push_back(name);
    }
    return others;
}

struct Outcome {
    bool saved;
    std::string error;
};

// One save of the new version with the shim armed as asked; with
// noRemovals no file can be removed either, so whatever the save gives up
// stays in the folder.
Outcome SaveArmed(
    SaveFolder& folder, int kind, long nth, bool persistent, bool noLinks, bool noRemovals = false)
{
    // Done before arming, so the calls that rebuild the folder are neither counted nor refused.
    folder.Reset();
    orin_fault_always(kFaultLink, noLinks ? 1 : 0);
    orin_fault_always(kFaultUnlink, noRemovals ? 1 : 0);
    orin_fault_arm(kind, nth, persistent ? 1 : 0);
    Outcome outcome {};
    outcome.saved = folder.Save(1, outcome.error);
    // Disarmed before the result is looked at; the counts remain for the caller. The two standing
    // refusals are lifted separately, as disarming does not clear them.
    orin_fault_disarm();
    orin_fault_always(kFaultLink, 0);
    orin_fault_always(kFaultUnlink, 0);
    return outcome;
}

// What every save leaves, whichever call failed.
void CheckOutcome(const SaveFolder& folder, const Outcome& outcome, const std::string& what)
{
    const std::string document = folder.Document();
    const int version = folder.VersionOf(document);
    // The old document must be untouched to the byte, while the new one is recognised without its
    // save stamp, which differs from save to save.
    ASSERT_TRUE(version == 1 || document == folder.OldBytes()) << what << ": the document is neither version";
    EXPECT_TRUE(folder.DocumentReads()) << what;
    EXPECT_EQ(folder.Mode("site.LMI"), SaveFolder::kDocumentMode) << what;
    if (outcome.saved) {
        EXPECT_EQ(version, 1) << what << ": a save that says so leaves the new document";
        EXPECT_EQ(folder.Backup(), folder.OldBytes()) << what;
        EXPECT_EQ(folder.Mode("site.BAK"), SaveFolder::kDocumentMode) << what;
        EXPECT_EQ(folder.List(), "site.BAK site.LMI") << what;
        return;
    }
    EXPECT_FALSE(outcome.error.empty()) << what;
    // The backup is the one before or a copy of the old document.
    const std::string backup = folder.Backup();
    EXPECT_TRUE(backup == folder.OldBackup() || backup == folder.OldBytes()) << what;
    // A failed save may leave working files behind, but its message must name each one.
    for (const std::string& name : Others(folder.List()))
        EXPECT_NE(outcome.error.find(name), std::string::npos)
            << what << ": " << name << " left unnamed in \"" << outcome.error << "\"";
}

} // namespace

TEST(SaveFaults, EveryFailingCallOfASaveLeavesTheOldOrTheNewDocumentAndNamesWhatItLeaves)
{
    if (!FaultShimLoaded())
        GTEST_SKIP() << "needs the fault shim preloaded";
    SaveFolder folder;
    for (const bool noLinks : { false, true }) {
        const Outcome plain = SaveArmed(folder, kFaultNone, 0, false, noLinks);
        ASSERT_TRUE(plain.saved) << plain.error;
        CheckOutcome(folder, plain, noLinks ? "without hard links" : "with hard links");
        long counts[kFaultKinds];
        // Copied out, because the next SaveArmed sets the shim's counts back to zero.
        for (int kind = 0; kind < kFaultKinds; ++kind)
            counts[kind] = orin_fault_count(kind);
        EXPECT_GT(counts[kFaultRename], 0);
        EXPECT_GT(counts[kFaultWrite], 50);
        EXPECT_GT(counts[kFaultFsync], 0);
        for (int kind = 0; kind < kFaultKinds; ++kind) {
            // Each call is tried three ways: failing once, failing from there on, and failing once
            // with no removal possible. Two renames thus give six saves.
            for (long nth = 1; nth <= counts[kind]; ++nth) {
                for (int variant = 0; variant < 3; ++variant) {
                    const bool persistent = variant == 1;
                    const bool noRemovals = variant == 2;
                    const std::string what = std::string(kKindNames[kind]) + " #" + std::to_string(nth)
                        + (persistent ? " and after" : " once") + (noLinks ? ", no hard links" : "")
                        + (noRemovals ? ", no file removed" : "");
                    const Outcome outcome = SaveArmed(folder, kind, nth, persistent, noLinks, noRemovals);
                    CheckOutcome(folder, outcome, what);
                    // Stops at the first failing case, so its message is not buried under those of
                    // later ones.
                    if (::testing::Test::HasFailure())
                        return;
                }
            }
        }
    }
}
