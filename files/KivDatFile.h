#pragma once

#include <string>

class NativePath;

// One width measured on a KIV picture, relative to the picture's centre, in
// the places of a width record: [0] first row, [2] second row, [4] first
// column, [5] second column, [6] width; the other places stay 0 for the
// importer to fill.
struct tagKivWidthData {
    double Value[9];
};

constexpr int kKivMaxWidths = 12;
constexpr int kKivMaxMemoLines = 9;

// Reads the side file of a KIV image (its path with the extension ".DAT",
// found without regard to case):
// the "[CrackWidth]" lines (up to 12) into widths, and the "[DataMemo]"
// lines (up to 9) appended to memo. 1 when the side file was read, 0 when it
// is missing, cannot be opened or holds a number that is not one (nothing
// is taken then).
int ReadKivDatFile(const NativePath& kivImagePath, int& widthCount, tagKivWidthData* widths, int& memoCount,
    std::string& memo);
