#pragma once

#include <string>

// The results below zero of a copy, as the LZ expansion library numbers them.
inline constexpr long kLzErrorBadInHandle = -1; // the source cannot be opened
inline constexpr long kLzErrorBadOutHandle = -2; // no file can be created beside the target
inline constexpr long kLzErrorRead = -3; // reading failed, or the compressed data are damaged or short
inline constexpr long kLzErrorWrite = -4; // writing or putting the target in place failed
inline constexpr long kLzErrorGlobalAlloc = -5; // out of memory

// Copies source to target as LZCopy does: a source in the "SZDD" format
// (COMPRESS.EXE, mscompress) is expanded, any other file is copied as it is.
// The result goes to a temporary file in the target's folder, is checked
// against the length the SZDD header promises, gets the source's permission
// bits and is then renamed over the target, so a failed copy leaves an old
// target as it was. Returns the number of bytes of the target, or one of the
// codes above.
long LzCopyFile(const std::string& source, const std::string& target);
