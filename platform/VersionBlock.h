#pragma once

#include <cstdint>
#include <string>

// The version block of a program: product name, legal notice and the product
// version as four numbers. The build places it into the executable as an ELF
// note (cmake/VersionBlock.cmake); ReadVersionBlock finds it again by the
// program's path, so a library can show the texts of the program that calls it.
//
// Note layout: owner name "Orin", type kVersionNoteType, descriptor
//   uint32 format (= kVersionNoteFormat)
//   uint16 major, minor, build, revision
//   uint32 product name size, uint32 legal notice size (bytes, no terminator)
//   product name bytes, legal notice bytes (UTF-8), zero padding.
struct TVersionBlock {
    std::string productName;
    std::string legalNotice;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t build = 0;
    uint16_t revision = 0;
};

inline constexpr uint32_t kVersionNoteType = 0x4f56; // "VO"
inline constexpr uint32_t kVersionNoteFormat = 1;
inline constexpr char kVersionNoteOwner[] = "Orin";

// Reads the block of the ELF64 program file at programPath. False, with out
// left empty, when the file cannot be read, is no ELF64 file of this machine's
// byte order, or holds no intact block.
bool ReadVersionBlock(const std::string& programPath, TVersionBlock& out);

// The file of the running program (/proc/self/exe); empty when unknown.
std::string CurrentProgramPath();
