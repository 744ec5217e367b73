#pragma once

#include "platform/Paths.h"

#include <string>

// The file system steps of a document save that keeps the document under its
// name at every instant. The scratch files of a save carry the document's
// name: "~VN<name>.XXXXXX.TMP" for the new file and the same with ".BAK" for
// the backup on its way, so that those a crash left behind are recognised
// and removed at the next save of that document. Every failure comes with a
// message for the user that names each file it leaves behind.

// "~VN<name>." for the document at path, the name cut to 96 bytes without
// splitting a character.
std::string SaveScratchPrefix(const NativePath& documentPath);
// The backup stage that goes with a temporary file: ".TMP" becomes ".BAK".
NativePath BackupStageOf(const NativePath& temporaryPath);
// Removes the scratch files of earlier saves of the document that are older
// than the running program; no other file is touched.
void RemoveStaleScratchFiles(const NativePath& documentPath);
// Makes backup a copy of document through stage: a second name of the same
// file where the file system has hard links, else a copy with the
// document's permissions, flushed to disk; then stage takes the backup's
// name in one rename.
bool BackUpDocument(
    const NativePath& document, const NativePath& backup, const NativePath& stage, std::string& error);
// Flushes the folder itself, so that the renames in it are on the disk.
bool SyncFolder(const NativePath& folder, std::string& error);
// Removes a scratch file; true also when there was none. On failure the
// message says the file is left behind.
bool RemoveScratchFile(const NativePath& path, std::string& error);
