#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every harness needs around its reader: a private folder for the
// files the readers open by path, removed when the process ends.

// The harness's own folder under the temporary folder, made on first use
// (which also keeps the header library loaded, see FuzzSupport.cpp).
const std::string& FuzzFolder();
// Writes the bytes to name in that folder, replacing what was there; the
// file's path.
std::string FuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size);
// The input cut into parts at each byte 0x00, for harnesses that take
// several values (arguments, names) from one input.
std::vector<std::string> SplitAtZeros(const std::uint8_t* data, std::size_t size);
