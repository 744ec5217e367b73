#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class DocumentPath;
class NativePath;

// One image link of a document: copied whole between the file manager, the
// data manager, the link dialog and the LMI image list, so its layout is fixed.
struct tagImageLinkInfo {
    // 0 Lum, 1 KIV, 5 BMP, 6 TIF; the image list also knows 12 and 13 (movies).
    std::int32_t Kind;
    // Version word of the linked file: 400 and above, or an old V-form times 100.
    std::int32_t FileVersion;
    // Folder with its trailing separator, and the name with its extension:
    // the document form of platform/Paths.h, macros expanded.
    char Folder[260];
    char FileName[260];
    std::int16_t ImageNumber;
    // 1 when an LMS sensor file accompanies the image.
    std::int32_t SensorFile;
    // Lum: top depth, bottom depth (metres) and two more values.
    // KIV: centre depth, a second depth, centre azimuth (degrees), a fourth value.
    double Values[4];
};

static_assert(sizeof(tagImageLinkInfo) == 568, "image link records are exchanged whole");
static_assert(offsetof(tagImageLinkInfo, ImageNumber) == 528);
static_assert(offsetof(tagImageLinkInfo, SensorFile) == 532);
static_assert(offsetof(tagImageLinkInfo, Values) == 536);

constexpr int kMaxImageLinks = 128;

// Kinds of image link.
constexpr int kLumLink = 0;
constexpr int kKivLink = 1;
constexpr int kBmpLink = 5;
constexpr int kTifLink = 6;

// Folder and file name joined, with a "\" between them when the folder ends
// in no separator.
DocumentPath LinkDocumentPath(const tagImageLinkInfo& link);
// Folder and file name from a stored path; false, the record unchanged, when
// a part does not fit its field.
bool SetLinkDocumentPath(tagImageLinkInfo& link, const DocumentPath& path);
// The path to open the linked file by; empty, with the reason in error, when
// the stored path has no native form.
NativePath LinkNativePath(const tagImageLinkInfo& link, std::string* error = nullptr);
// The link's path for messages and captions: native, else the stored text.
std::string LinkDisplayText(const tagImageLinkInfo& link);
// The stored form of a file the user links; none, with a message in the
// language (17 Japanese, else English) in reason, when a document cannot
// store it: no Shift-JIS form, a part too long, or a comma, which ends the
// image list's path field.
std::optional<DocumentPath> LinkablePath(const NativePath& path, int language, std::string& reason);
