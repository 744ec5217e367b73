#pragma once

#include <cstddef>
#include <string>

// Writes all size bytes to the descriptor, going on after interruptions.
bool WriteAllBytes(int fd, const char* data, std::size_t size);

// Replaces file by bytes: written to a temporary file beside it with the
// given permission bits, synced, then renamed over it, so readers see the
// old or the new whole file. False, with the reason in error, when it fails;
// file is then as it was.
bool ReplaceFileContents(
    const std::string& file, const std::string& bytes, unsigned mode, std::string& error);
