#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two forms of a path, kept apart by type.
//
// A DocumentPath is a path as a document stores it: the file's own bytes,
// Shift-JIS, with "\" separators as the Windows program writes them, maybe led
// by a macro ("%LMIDIR%\表示\画像.LUM") or by a drive of another machine
// ("D:\Survey\a.LUM"). The program keeps those bytes as they were read, so a
// document saved again writes the same bytes; only a path the user gives
// anew is converted into this form.
//
// A NativePath is a path as this system takes it: UTF-8 with "/" separators.
// Every open, stat, rename and directory listing of the program takes a
// NativePath, so handing a stored path or any other raw text to one is a
// compile error: both types are made only explicitly. Paths from the user
// (file dialogs, the command line, dropped files, options) are native
// already; wrap them with NativePath(text) where they come in.
//
// The conversion between the two lives here and nowhere else. Document to
// native decodes the Shift-JIS bytes to characters first and only then maps
// "\" to "/": the second byte of 表, ソ, 十, 能, 予 or 構 is 0x5C and is no
// separator. Where a component of an absolute path does not exist under its
// exact name, the entry of its folder that matches it without regard to case
// is taken, as Windows would find it. Native to document is the reverse, for
// paths that Shift-JIS can write. Macros are expanded and made by the
// document files (files/MacroPath.h), on document forms.
class NativePath {
public:
    NativePath() = default;
    explicit NativePath(std::string text)
        : text_(std::move(text))
    {
    }

    // UTF-8: for system calls, and for the user's eyes (QString::fromUtf8).
    const std::string& Text() const { return text_; }
    const char* CStr() const { return text_.c_str(); }
    bool Empty() const { return text_.empty(); }
    bool IsAbsolute() const { return !text_.empty() && text_.front() == '/'; }

    // The folder with its closing "/" ("/a/b/" of "/a/b/c.LUM"); empty when
    // the path holds no "/".
    NativePath Folder() const;
    // The last component ("c.LUM").
    std::string FileName() const;
    // A name in this folder, with one "/" between them.
    NativePath Join(std::string_view name) const;
    // The path without the extension of its last component ("/a/b.HDR" gives
    // "/a/b").
    NativePath WithoutExtension() const;

    friend bool operator==(const NativePath&, const NativePath&) = default;

private:
    std::string text_;
};

// Made absolute against the working folder, without "." and ".." steps (as
// the shell takes them); an empty path stays empty.
NativePath AbsoluteNativePath(const NativePath& path);

// Where a component of an absolute path is missing under its exact name, the
// entry of its folder (the first in name order) that matches it without
// regard to case; paths that exist, relative paths and unmatched tails stay.
NativePath MatchNativeCase(const NativePath& path);

class DocumentPath {
public:
    DocumentPath() = default;
    explicit DocumentPath(std::string bytes)
        : bytes_(std::move(bytes))
    {
    }

    // Shift-JIS bytes, as stored.
    const std::string& Bytes() const { return bytes_; }
    bool Empty() const { return bytes_.empty(); }

    // The folder with its closing separator ("\" or "/", or the ":" of a bare
    // drive), found without taking a trail byte 0x5C for one; empty when
    // there is none.
    DocumentPath Folder() const;
    // The rest after the folder: the file name, Shift-JIS.
    std::string FileName() const;

    friend bool operator==(const DocumentPath&, const DocumentPath&) = default;

private:
    std::string bytes_;
};

// The native form of a stored path; none, with the reason in error, for
// bytes that are not Shift-JIS, a drive of another machine ("D:\..."), an
// unexpanded macro ("%CDROM%\...") or an empty path. A relative path stays
// relative.
std::optional<NativePath> ToNativePath(const DocumentPath& path, std::string* error = nullptr);

// The document form of a native path: Shift-JIS with "\" separators; none,
// with the reason in error, for text that is not UTF-8, a character that
// Shift-JIS cannot write, or a "\" inside a name, which the document would
// take for a separator.
std::optional<DocumentPath> ToDocumentPath(const NativePath& path, std::string* error = nullptr);

// A stored path as readable UTF-8 for messages and fields: its native form
// where it has one, else the stored text with bytes that are not Shift-JIS
// shown as U+FFFD.
std::string DisplayText(const DocumentPath& path);
