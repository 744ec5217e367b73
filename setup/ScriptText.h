#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Setup scripts are stored scrambled by an additive byte code: a key starts
// at kScriptStartKey and each stored byte plus the key (modulo 256) is the
// plain byte; the key then steps down by one. A plain blank is followed by a
// raw count byte (signed; 128 or more stands for none) and covers that many
// blanks without stepping the key, so every run of blanks, also a single
// one, is a blank and its count, at most 127 to a pair. The writer of
// scripts (tools/scramble-script) and the reader share this start key.
inline constexpr uint8_t kScriptStartKey = 0xA5;

// Stored bytes to text. A blank as the last stored byte ends the text.
std::string DecodeScriptBytes(std::string_view stored);
// Text to stored bytes; DecodeScriptBytes gives the text back.
std::string ScrambleScriptText(std::string_view text);

// The largest script file read; no script of the system comes near it.
inline constexpr std::size_t kMaxScriptFileBytes = 1 << 20;

// Reads and decodes one script file. False when it cannot be read or is
// larger than kMaxScriptFileBytes.
bool ReadScriptText(const std::string& path, std::string& text);
