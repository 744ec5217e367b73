#include "setup/ScriptReader.h"

#include "platform/UserFolders.h"
#include "setup/SetupRecord.h"

#include <charconv>
#include <functional>
#include <vector>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// At most max bytes, never ending inside a UTF-8 sequence.
std::string_view CutText(std::string_view s, std::size_t max)
{
    if (s.size() <= max)
        return s;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return s.substr(0, end);
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// The leading decimal number of a field, 0 when there is none.
long LeadingInteger(std::string_view s)
{
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    long value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

double LeadingNumber(std::string_view s)
{
    s = Trim(s);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

struct TScriptLine {
    std::string key;
    std::vector<std::string> fields;
    std::string rest; // everything after the key's separator
};

TScriptLine Split(const std::string& line)
{
    TScriptLine out;
    int next = ReadScriptToken(line, 0, out.key);
    if (next >= 0 && static_cast<std::size_t>(next) <= line.size())
        out.rest = line.substr(static_cast<std::size_t>(next));
    while (next >= 0 && static_cast<std::size_t>(next) < line.size()) {
        std::string field;
        next = ReadScriptToken(line, next, field);
        out.fields.push_back(std::move(field));
    }
    return out;
}

std::string Field(const TScriptLine& line, std::size_t i)
{
    return i < line.fields.size() ? line.fields[i] : std::string();
}

// The lines of a section; false when the section is not there.
bool SectionLines(std::string_view text, std::string_view name, std::vector<TScriptLine>& lines)
{
    std::size_t pos = 0;
    std::string line;
    bool inside = false;
    while (ReadScriptLine(text, pos, line)) {
        const std::string_view trimmed = Trim(line);
        if (!inside) {
            inside = SameText(trimmed, name);
            continue;
        }
        if (!trimmed.empty() && trimmed.front() == '[')
            break;
        lines.push_back(Split(line));
    }
    return inside;
}

// "count" keys and entry lines of one kind must agree and stay in bounds.
struct TCounted {
    long declared = 0;
    std::size_t lines = 0;
    bool Complete(std::size_t max) const
    {
        return declared >= 0 && static_cast<std::size_t>(declared) == lines && lines <= max;
    }
};

bool ReadRegistryEntry(const TScriptLine& line, TScriptRegistry& entry)
{
    const std::optional<RegistryRoot> root = RegistryRootOf(Field(line, 0));
    entry.subkey = Field(line, 1);
    entry.valueName = Field(line, 2);
    entry.data = Field(line, 3);
    if (root)
        entry.root = *root;
    return root && !entry.subkey.empty();
}

int CompressedFlag(const std::string& field)
{
    return !field.empty() && (field.front() == 'C' || field.front() == 'c') ? 1 : 0;
}

using TEntryReader = std::function<bool(const TScriptLine&)>;

// A section of counted entries: "files", "regists" and "links" give the
// counts of the "file", "regist" and "link" lines, each line read by its
// reader, which says whether it is valid.
bool ReadEntrySection(std::string_view text, std::string_view name, const TEntryReader& file,
    const TEntryReader& registry, const TEntryReader& link)
{
    std::vector<TScriptLine> lines;
    if (!SectionLines(text, name, lines))
        return false;
    struct TKind {
        const char* countKey;
        const char* entryKey;
        std::size_t max;
        const TEntryReader& read;
        TCounted counted {};
    } kinds[] = {
        { "files", "file", kMaxScriptFiles, file },
        { "regists", "regist", kMaxScriptRegistries, registry },
        { "links", "link", kMaxScriptLinks, link },
    };
    bool valid = true;
    for (const TScriptLine& line : lines) {
        for (TKind& kind : kinds) {
            if (SameText(line.key, kind.countKey))
                kind.counted.declared = LeadingInteger(Field(line, 0));
            else if (SameText(line.key, kind.entryKey) && ++kind.counted.lines <= kind.max)
                valid = kind.read(line) && valid;
        }
    }
    for (const TKind& kind : kinds)
        valid = valid && kind.counted.Complete(kind.max);
    return valid;
}

std::string InstallFolderOf(std::string_view folder)
{
    std::string native = NativeScriptPath(folder);
    if (native == "~" || native.starts_with("~/"))
        native = HomeFolder() + native.substr(1);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

}

bool ReadScriptLine(std::string_view text, std::size_t& pos, std::string& line)
{
    for (;;) {
        line.clear();
        if (pos >= text.size())
            return false;
        const std::size_t cr = text.find('\r', pos);
        if (cr == std::string_view::npos)
            return false;
        std::string_view raw = text.substr(pos, cr - pos);
        pos = cr + 1;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
        if (!raw.empty() && raw.front() == ';')
            continue;
        raw = raw.substr(0, raw.find_first_of(std::string_view(";\0", 2)));
        line = CutText(raw, kMaxScriptLine);
        return true;
    }
}

int ReadScriptToken(const std::string& line, int start, std::string& token)
{
    token.clear();
    if (start < 0 || start > 260)
        return -1;
    std::size_t i = std::min(static_cast<std::size_t>(start), line.size());
    const std::size_t from = i;
    while (i < line.size() && line[i] != ',' && line[i] != '=')
        ++i;
    token = CutText(Trim(std::string_view(line).substr(from, i - from)), kMaxScriptLine);
    return static_cast<int>(i < line.size() ? i + 1 : i);
}

std::optional<RegistryRoot> RegistryRootOf(std::string_view name)
{
    const struct {
        const char* name;
        RegistryRoot root;
    } roots[] = {
        { "HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot },
        { "HKEY_CURRENT_USER", RegistryRoot::CurrentUser },
        { "HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine },
        { "HKEY_USERS", RegistryRoot::Users },
    };
    for (const auto& r : roots)
        if (SameText(name, r.name))
            return r.root;
    return std::nullopt;
}

bool IsInsidePath(std::string_view path)
{
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "..")
            return false;
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

std::string NativeScriptPath(std::string_view path)
{
    std::string native(path);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

bool IsLinkName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos)
        return false;
    for (char c : name)
        if (IsSeparator(c))
            return false;
    return true;
}

std::optional<std::string> GroupFolderName(std::string_view group)
{
    if (!group.empty() && IsSeparator(group.front()))
        group.remove_prefix(1);
    if (group.empty() || IsLinkName(group))
        return std::string(group);
    return std::nullopt;
}

bool ReadApplicationSection(TSetupRecord& record, std::string_view text)
{
    std::vector<TScriptLine> lines;
    if (!SectionLines(text, "[application]", lines))
        return false;
    bool application = false, version = false, product = false, folder = false, japanese = false,
         english = false;
    for (const TScriptLine& line : lines) {
        if (SameText(line.key, "application")) {
            record.application = Field(line, 0);
            application = IsLinkName(record.application);
        } else if (SameText(line.key, "version")) {
            record.version = LeadingNumber(line.rest);
            version = true;
        } else if (SameText(line.key, "defreg")) {
            const std::optional<RegistryRoot> root = RegistryRootOf(Field(line, 0));
            record.productKey = Field(line, 1);
            if (root)
                record.productRoot = *root;
            product = root && !record.productKey.empty();
        } else if (SameText(line.key, "defdir")) {
            record.installFolder = InstallFolderOf(Field(line, 0));
            folder = true;
        } else if (SameText(line.key, "shortcutj") || SameText(line.key, "shortcutu")) {
            const bool isJapanese = SameText(line.key, "shortcutj");
            const std::optional<std::string> group = GroupFolderName(Field(line, 0));
            (isJapanese ? record.groupJapanese : record.groupEnglish) = group.value_or(std::string());
            (isJapanese ? japanese : english) = group.has_value();
        }
    }
    return application && version && product && folder && japanese && english;
}

bool ReadInstallSection(TSetupRecord& record, std::string_view text)
{
    record.installFiles.clear();
    record.installRegistry.clear();
    record.installLinks.clear();
    return ReadEntrySection(
        text, "[install]",
        [&](const TScriptLine& line) {
            record.installFiles.push_back(
                { NativeScriptPath(Field(line, 0)), NativeScriptPath(Field(line, 1)),
                    CompressedFlag(Field(line, 2)), static_cast<int>(LeadingInteger(Field(line, 3))) });
            return IsInsidePath(Field(line, 0)) && IsInsidePath(Field(line, 1));
        },
        [&](const TScriptLine& line) {
            record.installRegistry.emplace_back();
            return ReadRegistryEntry(line, record.installRegistry.back());
        },
        [&](const TScriptLine& line) {
            record.installLinks.push_back({ NativeScriptPath(Field(line, 0)), Field(line, 1) });
            return IsInsidePath(Field(line, 0)) && IsLinkName(Field(line, 1));
        });
}

bool ReadUninstallSection(TSetupRecord& record, std::string_view text)
{
    record.uninstallFiles.clear();
    record.uninstallRegistry.clear();
    record.uninstallLinks.clear();
    return ReadEntrySection(
        text, "[uninstall]",
        [&](const TScriptLine& line) {
            record.uninstallFiles.push_back(
                { NativeScriptPath(Field(line, 0)), CompressedFlag(Field(line, 1)) });
            return IsInsidePath(Field(line, 0));
        },
        [&](const TScriptLine& line) {
            record.uninstallRegistry.emplace_back();
            return ReadRegistryEntry(line, record.uninstallRegistry.back());
        },
        [&](const TScriptLine& line) {
            record.uninstallLinks.push_back(Field(line, 0));
            return IsLinkName(Field(line, 0));
        });
}
