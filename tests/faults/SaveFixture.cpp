/*
 * Keeps a folder with an old document and its backup, and two versions of the records to save
 * there. The constructor makes the files by real saves and remembers their bytes, which Reset puts
 * back before each trial. Versions are told apart by text without the save stamp.
 */
#include "tests/faults/SaveFixture.h"

#include "files/LmiData.h"
#include "tests/fixtures/TextLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

SaveFolder::SaveFolder()
{
    // Writing a file and removing it leaves the empty doc folder behind.
    dir_.Write("doc/.keep", "");
    std::filesystem::remove(dir_.File("doc/.keep"));
    FillRecords(versions_[0], 1);
    FillRecords(versions_[1], 2);
    std::strcpy(versions_[1].boring.Title, "the new one");
    // What each version is on disk, and the old document with its backup.
    std::string error;
    // Version 1 is saved first and version 0 over it, so the old document ends up in place with a
    // backup beside it.
    for (int version : { 1, 0 }) {
        EXPECT_TRUE(Save(version, error)) << error;
        unstamped_[version] = WithoutSaveStamp(Document(), true);
    }
    oldBytes_ = Document();
    oldBackup_ = Backup();
    // VersionOf could not tell two equal texts apart.
    EXPECT_NE(unstamped_[0], unstamped_[1]);
}

void SaveFolder::Reset() const
{
    for (const auto& entry : std::filesystem::directory_iterator(dir_.File("doc")))
        std::filesystem::remove(entry.path());
    dir_.Write("doc/site.LMI", oldBytes_);
    dir_.Write("doc/site.BAK", oldBackup_);
    ::chmod(dir_.File("doc/site.LMI").c_str(), kDocumentMode);
    ::chmod(dir_.File("doc/site.BAK").c_str(), kDocumentMode);
}

bool SaveFolder::Save(int version, std::string& error)
{
    RLmiData lmi;
    const bool saved = SaveDocument(lmi, Path(), versions_[version]);
    error = lmi.GetError();
    return saved;
}

std::string SaveFolder::Read(const std::string& name) const
{
    return dir_.Exists("doc/" + name) ? dir_.Read("doc/" + name) : std::string();
}

unsigned SaveFolder::Mode(const std::string& name) const
{
    struct stat st { };
    // Drops the file type bits: 0100644 gives 0644. A missing file gives 0.
    return ::stat(dir_.File("doc/" + name).c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

int SaveFolder::VersionOf(const std::string& bytes) const
{
    const std::string text = WithoutSaveStamp(bytes, true);
    // Text that matches neither version gives -1.
    return text == unstamped_[0] ? 0 : text == unstamped_[1] ? 1 : -1;
}

bool SaveFolder::DocumentReads() const
{
    TestDocument read;
    RLmiData lmi;
    return LoadDocument(lmi, Path(), read);
}

void SaveFolder::AgeFiles() const
{
    // Access and modification time, both set back 3600 seconds.
    const timespec hourAgo[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
    for (const auto& entry : std::filesystem::directory_iterator(dir_.File("doc")))
        ::utimensat(AT_FDCWD, entry.path().c_str(), hourAgo, 0);
}
