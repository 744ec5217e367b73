#pragma once

#include <string>
#include <vector>

struct TSetupRecord;

// Starts a program without waiting for it. The user interface gives the
// real one; tests record the call.
class TProgramStarter {
public:
    virtual ~TProgramStarter() = default;
    // False, with an error number, when the program could not be started.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
        const std::string& workingFolder, int& error)
        = 0;
};

// Where the uninstaller copy lives: DataHomeFolder()/Vorn, the stand-in for
// the Windows folder.
std::string UninstallerFolder();
inline constexpr char kUninstallerName[] = "VnUninst";

// Whether both name one existing folder.
bool IsSameFolder(const std::string& a, const std::string& b);

// An uninstaller started from the folder it installed cannot delete itself
// there: it hands over to a copy of itself in UninstallerFolder(). Not for
// the copy itself, which runs from that folder.
bool ShouldHandOver(const TSetupRecord& record, const std::string& programPath);

// Copies the program and its script to "VnUninst" and "VnUninst.INF" in
// UninstallerFolder(), checks both copies and starts the copy there with
// that folder as its current folder. A failure is shown as
// "<source> <copy> <error number>" with the caption "Error"; false then.
bool HandOverToUninstaller(
    const TSetupRecord& record, const std::string& programPath, TProgramStarter& starter);
