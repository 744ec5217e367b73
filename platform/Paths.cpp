#include "platform/Paths.h"

#include "platform/Sjis.h"

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return LowerAscii(x) == LowerAscii(y);
    });
}

bool Exists(const std::string& path)
{
    struct stat st { };
    // lstat does not follow links, so a link whose destination is gone still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

// The first entry of the folder, in name order, that matches without case.
std::string FindIgnoringCase(const std::string& folder, std::string_view name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return std::string();
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir)) {
        if (SameIgnoringCase(entry->d_name, name))
            matches.push_back(entry->d_name);
    }
    ::closedir(dir);
    if (matches.empty())
        return std::string();
    // readdir promises no order, so all matches are collected first; of "Data" and "DATA" the byte
    // order picks "DATA".
    return *std::min_element(matches.begin(), matches.end());
}

// A colon separates only at index 1: "D:a.LUM" splits after it, while a later colon is part of a
// name. The caller has to step over double-byte characters.
bool IsDocumentSeparator(const std::string& bytes, std::size_t i)
{
    return bytes[i] == '\\' || bytes[i] == '/' || (i == 1 && bytes[i] == ':');
}

// Offset just past the last separator of a Shift-JIS path, 0 when none.
std::size_t DocumentNameStart(const std::string& bytes)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        // 表 is 0x95 0x5C; skipping both bytes keeps its second one from passing as a backslash. A
        // lead byte at the very end has no partner and is stepped over alone.
        if (IsSjisLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) {
            i += 2;
            continue;
        }
        if (IsDocumentSeparator(bytes, i))
            start = i + 1;
        ++i;
    }
    return start;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A leading "%NAME%": the macros of the document files.
bool StartsWithMacro(const std::string& bytes)
{
    if (bytes.empty() || bytes.front() != '%')
        return false;
    const std::size_t close = bytes.find('%', 1);
    // The closing "%" has to come before any separator: "%CDROM%\a" is a macro, "%a\b%" is not.
    // Without a separator the search gives npos, which is larger than any position.
    return close != std::string::npos && bytes.find_first_of("\\/", 1) > close;
}

// Fills the reason when the caller asked for one and answers an empty optional of either path
// type.
template <class Path> std::optional<Path> Refused(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return std::nullopt;
}

} // namespace

NativePath NativePath::Folder() const
{
    const std::size_t slash = text_.rfind('/');
    return slash == std::string::npos ? NativePath() : NativePath(text_.substr(0, slash + 1));
}

std::string NativePath::FileName() const
{
    const std::size_t slash = text_.rfind('/');
    return slash == std::string::npos ? text_ : text_.substr(slash + 1);
}

NativePath NativePath::Join(std::string_view name) const
{
    // An empty path gives the bare name, which stays relative; adding a "/" would move it to the
    // root.
    if (text_.empty() || text_.back() == '/')
        return NativePath(text_ + std::string(name));
    return NativePath(text_ + "/" + std::string(name));
}

NativePath NativePath::WithoutExtension() const
{
    const std::size_t slash = text_.rfind('/');
    const std::size_t dot = text_.rfind('.');
    // A dot before the last slash belongs to a folder, so "/a.b/c" comes back whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return *this;
    return NativePath(text_.substr(0, dot));
}

NativePath AbsoluteNativePath(const NativePath& path)
{
    if (path.Empty())
        return path;
    if (path.IsAbsolute())
        return NativePath(std::filesystem::path(path.Text()).lexically_normal().string());
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    // Without a readable working folder the path is returned as it came, still relative.
    if (error)
        return path;
    return NativePath((here / path.Text()).lexically_normal().string());
}

NativePath MatchNativeCase(const NativePath& path)
{
    const std::string& text = path.Text();
    if (!path.IsAbsolute() || Exists(text))
        return path;
    // Holds the part already found on disk and ends in "/" until the last component is added. For
    // "/data/Img/a.LUM" stored as "/data/IMG/A.lum" it grows from "/" to "/data/", "/data/IMG/"
    // and "/data/IMG/A.lum".
    std::string resolved = "/";
    std::size_t at = 1;
    while (at <= text.size()) {
        std::size_t end = text.find('/', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view part(text.data() + at, end - at);
        const bool last = end == text.size();
        // Doubled slashes give empty parts, which are skipped; a closing slash survives because
        // resolved already ends in one.
        if (!part.empty()) {
            std::string candidate = resolved + std::string(part);
            if (!Exists(candidate)) {
                const std::string match = FindIgnoringCase(resolved, part);
                // Folders matched so far keep their spelling on disk and the rest is added as
                // given, so the path of a file yet to be created still leads into the existing
                // folder.
                if (match.empty())
                    return NativePath(resolved + text.substr(at));
                candidate = resolved + match;
            }
            resolved = last ? candidate : candidate + "/";
        } else if (last) {
            break;
        }
        at = end + 1;
    }
    return NativePath(resolved);
}

DocumentPath DocumentPath::Folder() const
{
    return DocumentPath(bytes_.substr(0, DocumentNameStart(bytes_)));
}

std::string DocumentPath::FileName() const
{
    return bytes_.substr(DocumentNameStart(bytes_));
}

std::optional<NativePath> ToNativePath(const DocumentPath& path, std::string* error)
{
    const std::string& bytes = path.Bytes();
    if (bytes.empty())
        return Refused<NativePath>(error, "the path is empty");
    // Also refuses "D:a.LUM", which has no separator after the drive.
    if (bytes.size() >= 2 && bytes[1] == ':' && IsAsciiLetter(bytes[0]))
        return Refused<NativePath>(
            error, "the path names the drive " + bytes.substr(0, 2) + " of another machine");
    if (bytes.size() >= 2 && bytes[0] == '\\' && bytes[1] == '\\')
        return Refused<NativePath>(error, "the path names a network folder of another machine");
    if (StartsWithMacro(bytes))
        return Refused<NativePath>(error,
            "the path names a place that is not there (" + bytes.substr(0, bytes.find('%', 1) + 1) + ")");
    std::optional<std::string> text = Sjis::ExactToUtf8(bytes);
    if (!text)
        return Refused<NativePath>(error, "the path is not Shift-JIS text");
    // On characters now: in UTF-8 the byte 0x5C is the backslash and nothing else.
    std::replace(text->begin(), text->end(), '\\', '/');
    return MatchNativeCase(NativePath(std::move(*text)));
}

std::optional<DocumentPath> ToDocumentPath(const NativePath& path, std::string* error)
{
    const std::string& text = path.Text();
    // Has to come before the replacement below, after which such a backslash could not be told
    // from a separator.
    if (text.find('\\') != std::string::npos)
        return Refused<DocumentPath>(
            error, "a name in the path holds \"\\\", which a document takes for a separator");
    std::string separated = text;
    std::replace(separated.begin(), separated.end(), '/', '\\');
    std::optional<std::string> bytes = Sjis::ExactFromUtf8(separated);
    if (!bytes)
        return Refused<DocumentPath>(error, "the path holds a character that Shift-JIS cannot write");
    return DocumentPath(std::move(*bytes));
}

std::string DisplayText(const DocumentPath& path)
{
    const std::optional<NativePath> native = path.Empty() ? std::nullopt : ToNativePath(path);
    // The native form follows the spelling on disk where a match was found, so the text shown may
    // differ in case from the stored bytes.
    return native ? native->Text() : Sjis::ToUtf8(path.Bytes());
}
