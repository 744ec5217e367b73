#pragma once

#include <string>

// The recent-file history under the options key of the current user:
// "LastDirectory", "NumHistory" and "Load1".."Load5", newest first. Paths
// are kept as typed and compared with case, as the file system does.

// Puts the path at the head of the history; an equal entry moves up, the
// oldest of five drops out. False (with a reason) when the registry fails.
bool AddToHistory(const std::string& path, std::string& error);

// "NumHistory" (0 when the key or value is missing or not an integer);
// with a number 1..5 and a non-zero count also the text of "Load" + number.
int ReadHistoryEntry(int number, std::string& text);
int ReadHistoryCount();

// True with "LastDirectory" when the key exists and the value is not empty.
bool ReadLastDirectory(std::string& folder);

// Folder of a path with its trailing separator ("" when it has none).
std::string HistoryFolderOf(const std::string& path);
