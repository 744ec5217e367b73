/*
 * Converts between the two fixed character fields of an image link record and the path types of
 * platform/Paths.h. The record's folder and name are first joined into one document path, from
 * which both the native and the display form are derived. Storing goes the other way and touches
 * the record after both parts are known to fit. LinkablePath applies the same size limits before a
 * file is linked, so a path it accepts also fits a record.
 */
#include "files/ImageLinkInfo.h"

#include "platform/Paths.h"

#include <cstring>

namespace {

std::string FieldText(const char* field, std::size_t size)
{
    // strnlen stops at the field's size, so a field filled to its last byte without a zero is not
    // read past its end.
    return std::string(field, strnlen(field, size));
}

bool EndsWithSeparator(const std::string& folder)
{
    // The last byte alone proves nothing: in Shift-JIS the second byte of a character can equal
    // "\". The path's own split must also find no name behind it.
    return !folder.empty() && (folder.back() == '\\' || folder.back() == '/' || folder.back() == ':')
        && DocumentPath(folder).FileName().empty();
}

} // namespace

DocumentPath LinkDocumentPath(const tagImageLinkInfo& link)
{
    const std::string folder = FieldText(link.Folder, sizeof link.Folder);
    const std::string name = FieldText(link.FileName, sizeof link.FileName);
    if (folder.empty() || EndsWithSeparator(folder))
        return DocumentPath(folder + name);
    return DocumentPath(folder + "\\" + name);
}

bool SetLinkDocumentPath(tagImageLinkInfo& link, const DocumentPath& path)
{
    const std::string folder = path.Folder().Bytes();
    const std::string name = path.FileName();
    // The >= keeps one byte for the closing zero: 259 bytes fit, 260 do not.
    if (folder.size() >= sizeof link.Folder || name.size() >= sizeof link.FileName)
        return false;
    // Clears what a longer earlier path left behind and supplies the closing zeros, which the
    // copies below do not write.
    std::memset(link.Folder, 0, sizeof link.Folder);
    std::memset(link.FileName, 0, sizeof link.FileName);
    std::memcpy(link.Folder, folder.data(), folder.size());
    std::memcpy(link.FileName, name.data(), name.size());
    return true;
}

NativePath LinkNativePath(const tagImageLinkInfo& link, std::string* error)
{
    const std::optional<NativePath> native = ToNativePath(LinkDocumentPath(link), error);
    return native ? *native : NativePath();
}

std::string LinkDisplayText(const tagImageLinkInfo& link)
{
    return DisplayText(LinkDocumentPath(link));
}

std::optional<DocumentPath> LinkablePath(const NativePath& path, int language, std::string& reason)
{
    const bool japanese = language == 17;
    std::string why;
    const std::optional<DocumentPath> stored = ToDocumentPath(path, &why);
    if (!stored) {
        reason = japanese
            ? path.Text() + "はドキュメントに保存できないパスのため、リンクできません(" + why + ")。"
            : "The path " + path.Text() + " cannot be stored in a document: " + why + ".";
        return std::nullopt;
    }
    if (stored->Bytes().find(',') != std::string::npos) {
        reason = japanese ? path.Text() + "はパスにカンマ(,)を含むため、リンクできません。"
                          : "The path " + path.Text()
                + " holds a comma (,), which the document cannot store: rename the file or its folder to "
                  "link it.";
        return std::nullopt;
    }
    if (stored->Folder().Bytes().size() >= sizeof tagImageLinkInfo::Folder
        || stored->FileName().size() >= sizeof tagImageLinkInfo::FileName) {
        reason = japanese ? "パスが長すぎるため、" + path.Text() + "はリンクできません。"
                          : "The path " + path.Text() + " is too long to be linked.";
        return std::nullopt;
    }
    return stored;
}
