#pragma once

#include "platform/Registry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TSetupRecord;

// The syntax of a decoded setup script. Lines end with CR (an LF after it
// is taken too); a line that reaches the end of the text without one is
// lost. A line starting with ";" is a comment, a ";" later ends the line's
// data. A line is key=field,field,...: "=" and "," both separate, fields are
// trimmed of blanks. Sections "[application]", "[install]", "[uninstall]"
// run to the next line starting with "[". Key and section names are
// compared without case. Texts are UTF-8, at most kMaxScriptLine bytes to a
// line or field.

inline constexpr std::size_t kMaxScriptLine = 259;

// The next line from pos (comment lines skipped), cut to kMaxScriptLine
// bytes without splitting a character; pos moves past its line end. False
// at the end of the text or for a last line without CR.
bool ReadScriptLine(std::string_view text, std::size_t& pos, std::string& line);
// The field at start: up to the line end, "," or "=", trimmed. Returns the
// index after its separator; -1 (token empty) when start is past 260.
int ReadScriptToken(const std::string& line, int start, std::string& token);
// The registry root of a root name in any case, none for other texts.
std::optional<RegistryRoot> RegistryRootOf(std::string_view name);

// Script paths use "\" or "/" between parts. A path is acceptable when it is
// relative and none of its parts is empty or "..": it then stays inside the
// folder it is joined to. The native form has "/" only.
bool IsInsidePath(std::string_view path);
std::string NativeScriptPath(std::string_view path);
// A program-group or link name: one part, no separator, not "." or "..".
// The group may be empty (shortcuts then lie in the programs folder itself)
// and may start with a separator.
bool IsLinkName(std::string_view name);
std::optional<std::string> GroupFolderName(std::string_view group);

// Each true when its section was found and is complete: every required key
// there and valid, every path inside its root, as many entries as counted,
// at most the limits of the record.
bool ReadApplicationSection(TSetupRecord& record, std::string_view text);
bool ReadInstallSection(TSetupRecord& record, std::string_view text);
bool ReadUninstallSection(TSetupRecord& record, std::string_view text);
