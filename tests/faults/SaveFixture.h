#pragma once

#include "tests/files/DocumentFixture.h"
#include "tests/fixtures/ScratchFolder.h"

#include <string>

// A document folder for the save tests that run under the fault shim: the
// document "site.LMI" with its backup, the two versions of the document the
// tests save in turn, and what each looks like on disk.
class SaveFolder {
public:
    SaveFolder();

    std::string Path() const { return dir_.File("doc/site.LMI"); }
    // Puts the old document, its backup and nothing else in the folder.
    void Reset() const;
    // Saves version (0 or 1) of the document over the folder's document.
    bool Save(int version, std::string& error);

    // The document file's bytes, "" when there is none.
    std::string Document() const { return Read("site.LMI"); }
    std::string Backup() const { return Read("site.BAK"); }
    std::string Read(const std::string& name) const;
    // The folder's names, sorted, space-separated.
    std::string List() const { return dir_.List("doc"); }
    unsigned Mode(const std::string& name) const;
    // Which version the bytes hold (their name, date and time lines aside):
    // 0 or 1, -1 for neither.
    int VersionOf(const std::string& bytes) const;
    // Whether the folder's document reads back whole.
    bool DocumentReads() const;
    // Sets the time of every file in the folder an hour back.
    void AgeFiles() const;

    const std::string& OldBytes() const { return oldBytes_; }
    const std::string& OldBackup() const { return oldBackup_; }

    static constexpr unsigned kDocumentMode = 0640;

private:
    ScratchFolder dir_;
    TestDocument versions_[2];
    std::string unstamped_[2];
    std::string oldBytes_;
    std::string oldBackup_;
};
