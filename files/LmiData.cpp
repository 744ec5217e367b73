/*
 * Reads and saves the sectioned text document that holds the header, the image list and the
 * template. ReadHeader opens the file, keeps it open and indexes its sections, so later section
 * reads can seek straight to their lines. A save runs in order: BeginSave opens a temporary file
 * and writes the header, the Write methods add to it, and MergeForeignBlocks carries over the
 * previous file's other lines and renames the result into place. Reading and saving share target_
 * and error_. The functions at the end convert date, time and coordinate texts.
 */
#include "files/LmiData.h"

#include "files/DataLine.h"
#include "files/ImageLinkInfo.h"
#include "files/LumTemplateFile.h"
#include "files/SaveSteps.h"
#include "model/GeoCoordinates.h"
#include "platform/Sjis.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char kBegin[] = "@BEGIN_LUMO_DATA@";
// Full stores make files of about 11 MB; larger ones are read as they go.
constexpr std::size_t kWholeFileLimit = 64u << 20;
const char kEnd[] = "@END_LUMO_DATA@";

// tail must be in upper case, since the letters of text alone are folded.
bool EndsWithIgnoringCase(const std::string& text, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    if (text.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[text.size() - n + i];
        const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (u != tail[i])
            return false;
    }
    return true;
}

std::string Keyed(const char* key, const std::string& value)
{
    return std::string(key) + ", " + value;
}

// The platform's shortest general form with up to 15 significant digits.
std::string GeneralReal(double value)
{
    char buffer[64];
    // With 17 digits 0.1 would print as 0.10000000000000001; 15 keep it "0.1".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string Hex4(int16_t number)
{
    char buffer[8];
    // The step through uint16_t keeps a negative number to four digits: -1 gives "FFFF", not
    // "FFFFFFFF", and ReadVersionField turns that back into -1.
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(static_cast<uint16_t>(number)));
    return buffer;
}

// "V3.10" for 310; "V3.00" below 1.
std::string OldVersionText(int version)
{
    if (version < 1)
        return "V3.00";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "V%d.%02d", version / 100, version % 100);
    return buffer;
}

// A version field: the V form, or the image number in hexadecimal (0 when
// it is not one) with version 400.
void ReadVersionField(const std::string& field, tagImageLinkInfo& link)
{
    if (!field.empty() && field.front() == 'V') {
        double number = 0.0;
        try {
            number = field.size() > 1 ? ParseRealField(field.substr(1)) : 0.0;
        } catch (const TDataFormatError&) {
            number = 0.0;
        }
        // Rounded, not cut, because a product such as 3.10 * 100 may fall just beside 310.
        link.FileVersion = static_cast<int32_t>(std::lround(number * 100.0));
        link.ImageNumber = 0;
        return;
    }
    link.FileVersion = 400;
    unsigned long number = 0;
    // Eight hexadecimal digits fill 32 bits, so number cannot overflow. The low 16 bits are kept:
    // "12345" gives 0x2345.
    bool valid = !field.empty() && field.size() <= 8;
    for (char c : field) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
            : c >= 'A' && c <= 'F'             ? c - 'A' + 10
            : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                                               : -1;
        if (digit < 0) {
            valid = false;
            break;
        }
        number = number * 16 + static_cast<unsigned long>(digit);
    }
    link.ImageNumber = valid ? static_cast<int16_t>(static_cast<uint16_t>(number)) : 0;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsValidDate(int year, int month, int day)
{
    static const int kDays[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    return day <= kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Digits from at; -1 when there are none. Stops at 9 digits.
int DigitGroup(const std::string& text, std::size_t& at)
{
    int value = -1;
    int digits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Digits past the ninth are stepped over without being added, so value fits an int and at
        // still ends behind the whole group.
        if (digits++ < 9)
            value = (value < 0 ? 0 : value * 10) + (text[at] - '0');
        ++at;
    }
    return value;
}

void SkipBlanks(const std::string& text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
}

// The digits of characters first..last (1-based) as a number, 0 when any is
// not a digit or the text is too short.
int DigitsAt(const std::string& text, std::size_t first, std::size_t last)
{
    if (text.size() < last)
        return 0;
    int value = 0;
    for (std::size_t i = first - 1; i < last; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The last width digits of the magnitude: -5 at width 2 gives "05", 123 gives "23". The sign is
// dropped because the hemisphere letter of a coordinate carries it.
std::string Digits(int value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value < 0 ? -value : value);
    std::string text = buffer;
    return text.size() > static_cast<std::size_t>(width) ? text.substr(text.size() - width) : text;
}

} // namespace

// The two blocks registered here are the ones this class writes itself, so a save leaves their old
// contents out of the lines it carries over.
RLmiData::RLmiData(VolumeRootLookup volumes)
    : volumes_(std::move(volumes))
    , blocks_ { { kBegin, kEnd }, { "@BEGIN_TEMPLATE@", "@END_TEMPLATE@" } }
    , line_(std::make_unique<TDataLine>())
{
}

// Removes the temporary file of a save that was begun and not finished. After a finished save
// temporary_ is empty and nothing is deleted.
RLmiData::~RLmiData()
{
    DiscardSave();
}

// Returns false so that a caller can report and leave in one statement. A later failure replaces
// the text, whereas warnings add up.
bool RLmiData::Fail(const std::string& message)
{
    error_ = message;
    return false;
}

void RLmiData::Warn(const std::string& message)
{
    warnings_ += (warnings_.empty() ? "" : "\n") + message;
}

bool RLmiData::OpenForRead(FileHandle& handle)
{
    handle = FileHandle::OpenRead(target_);
    if (!handle.IsOpen())
        return Fail("Cannot open " + target_.Text() + ": " + std::strerror(handle.Error()));
    return true;
}

// Walks the file once and notes the position just behind each section heading of the first data
// block and behind the template's begin marker. Every document read through reading_ relies on
// these positions, so they must be rebuilt whenever that handle gets another file.
void RLmiData::IndexSections()
{
    sections_.clear();
    templateBlock_ = -1;
    indexComplete_ = false;
    if (!reading_.Seek(0, FileHandle::Origin::Begin))
        return;
    bool blockSeen = false;
    bool inBlock = false;
    std::string line;
    try {
        while (ReadTextLine(reading_, line)) {
            if (!blockSeen && line == kBegin) {
                blockSeen = inBlock = true;
                continue;
            }
            if (inBlock) {
                if (line == kEnd) {
                    // When a heading occurs twice, the first one stands.
                    inBlock = false;
                } else if (!line.empty() && line.front() == '[' && !Indexed(line)) {
                    sections_.emplace_back(line, reading_.Position());
                }
            }
            if (templateBlock_ < 0 && line == "@BEGIN_TEMPLATE@")
                templateBlock_ = reading_.Position();
            // Stops early once the data block has closed and the template is found; a document
            // without a template is read to its end.
            if (blockSeen && !inBlock && templateBlock_ >= 0)
                break;
        }
        // Set after an undisturbed walk. Otherwise a section not in the index counts as unknown
        // rather than missing, and the reader searches the file for it.
        indexComplete_ = true;
    } catch (const TDataFormatError&) {
        // The readers meet the same line and name it.
    }
}

// The pointer leads into sections_ and is good until that list changes.
const std::int64_t* RLmiData::Indexed(const std::string& section) const
{
    for (const auto& [name, at] : sections_) {
        if (name == section)
            return &at;
    }
    return nullptr;
}

// Gives the position behind the heading, -1 when the complete index lacks the section, or -2 when
// the index is incomplete and the file must be searched.
std::int64_t RLmiData::IndexedSection(const std::string& section) const
{
    const std::int64_t* at = Indexed(section);
    return at ? *at : indexComplete_ ? -1 : -2;
}

// Hands each data line of the section to take, passing over empty lines and those starting with
// ";", until the "End" line. Lines are handed on as they are read, so what take stored before a
// failure stays with the caller.
bool RLmiData::ReadSectionOn(FileHandle& handle, const char* section, const LineTaker& take)
{
    // KivDatFile.cpp sets other markers through the same call, so they are set again before each
    // search.
    SetBlockMarkers(kBegin, kEnd);
    std::int64_t at = -1;
    try {
        // The index describes reading_; for another handle -2 forces a search.
        const std::int64_t start = &handle == &reading_ ? IndexedSection(section) : -2;
        if (start == -1
            || (start >= 0 ? !handle.Seek(start, FileHandle::Origin::Begin) : !FindSection(handle, section)))
            return Fail(target_.Text() + ": the section " + section + " is missing.");
        for (;;) {
            // Taken before the line is read, so that a message names the line that failed and not
            // the one after it.
            at = handle.Position();
            if (!line_->Read(handle))
                return Fail(target_.Text() + ", line " + std::to_string(LineNumberAt(handle, at))
                    + ": the section " + section + " ends without its End line.");
            const std::string& text = line_->GetText();
            if (text == "End")
                return true;
            if (text.empty() || text.front() == ';')
                continue;
            take(*line_);
        }
    } catch (const TDataFormatError& e) {
        // at is still -1 when the search itself failed; the handle's present position then stands
        // in for it.
        const std::int64_t where = at >= 0 ? at : handle.Position();
        return Fail(target_.Text() + ", line " + std::to_string(LineNumberAt(handle, where)) + " in "
            + section + ": " + e.what());
    } catch (const int code) {
        return Fail(target_.Text() + ", line " + std::to_string(LineNumberAt(handle, at)) + " in " + section
            + ": the records do not fit the document (list error " + std::to_string(code) + ").");
    }
}

// Uses the file ReadHeader left open, or else opens target_ for this one read, without an index.
bool RLmiData::ReadSection(const char* section, const LineTaker& take)
{
    if (reading_.IsOpen())
        return ReadSectionOn(reading_, section, take);
    FileHandle handle;
    if (!OpenForRead(handle))
        return false;
    return ReadSectionOn(handle, section, take);
}

bool RLmiData::ReadHeader(const NativePath& dataFilePath)
{
    target_ = AbsoluteNativePath(dataFilePath);
    warnings_.clear();
    // The defaults set here remain for keys the section does not hold.
    header_ = tagLmiHeader();
    header_.WidthDecimals = 2;
    header_.WidthStep = 50;
    header_.CalcMethodOfWidth = 1;
    header_.AzimuthFlag = 1;
    reading_.Close();
    if (!OpenForRead(reading_))
        return false;
    if (!reading_.BufferRest(kWholeFileLimit))
        return Fail("Cannot read " + target_.Text() + ": " + std::strerror(reading_.Error()));
    IndexSections();
    bool versionSeen = false;
    const bool found = ReadSection("[Header]", [&](TDataLine& line) {
        const std::string key = line.GetField(0);
        if (key == "Filename") {
            header_.Filename = line.GetRest(1);
        } else if (key == "Version") {
            header_.Version = static_cast<int32_t>(line.GetInt(1));
            versionSeen = true;
        } else if (key == "Date") {
            header_.Date = ParseLooseDate(line.GetField(1));
        } else if (key == "Time") {
            header_.Time = ParseFileTime(line.GetField(1));
        } else if (key == "Code") {
            header_.Code = line.GetRest(1);
        } else if (key == "WidthDecimals") {
            header_.WidthDecimals = static_cast<int32_t>(line.GetInt(1));
        } else if (key == "WidthStep") {
            header_.WidthStep = static_cast<int32_t>(line.GetInt(1));
        } else if (key == "CalcMethodOfWidth") {
            header_.CalcMethodOfWidth = static_cast<int32_t>(line.GetInt(1));
        } else if (key == "EnableAzimuth") {
            // The file stores the opposite of the flag: "EnableAzimuth, 0" gives AzimuthFlag 1.
            // BeginSave inverts it again when writing.
            header_.AzimuthFlag = line.GetInt(1) == 0 ? 1 : 0;
        }
    });
    // A header without a Version line counts as 405; a failed read leaves the version alone.
    if (found && !versionSeen)
        header_.Version = 405;
    return found;
}

bool RLmiData::ReadTemplate(TLumTemplate& tpl)
{
    FileHandle own;
    if (!reading_.IsOpen() && !OpenForRead(own))
        return false;
    FileHandle& handle = reading_.IsOpen() ? reading_ : own;
    TLumTemplateFile reader;
    // The noted position lies behind the begin marker, so the block is read from there. Without
    // one, or with a handle of its own, the reader is given the handle as it stands.
    const bool read = templateBlock_ >= 0 && &handle == &reading_
        ? handle.Seek(templateBlock_, FileHandle::Origin::Begin) && reader.ReadBlockFrom(handle, tpl)
        : reader.ReadFromHandle(handle, tpl);
    if (!read)
        return Fail(target_.Text() + ": " + reader.GetError());
    return true;
}

// links must have room for kMaxImageLinks entries; lines beyond that are ignored. The number of
// links comes from the lines themselves, since the LumNum, KivNum, ImgNum and MovNum lines match
// no key and are skipped.
bool RLmiData::ReadImageList(int& count, tagImageLinkInfo* links)
{
    count = 0;
    return ReadSection("[ImageList]", [&](TDataLine& line) {
        if (count >= kMaxImageLinks)
            return;
        const std::string key = line.GetField(0);
        const bool lum = key == "Lum";
        const bool kiv = key == "Kiv";
        if (!lum && !kiv && key != "Img" && key != "Mov")
            return;
        // The fields after the path are fixed, so a path that holds commas
        // (from a writer that let them through) spans the fields before them.
        const int fixedFields = lum ? 5 : kiv ? 4 : 0;
        const int fields = static_cast<int>(line.FieldCount());
        // Counted back from the end of the line: "Kiv, a,b.kiv, 0012, 1.5, 90, 0" has 7 fields, so
        // the path spans fields 1 to 2 and the image number is field 3. The lower bound of 1 keeps
        // a path field for a line that is too short.
        const int pathEnd = std::max(1, fields - 1 - fixedFields);
        const int at = pathEnd + 1;
        const auto passOver = [&](const std::string& why) {
            Warn("[ImageList]: the line \"" + Sjis::ToUtf8(line.GetText()) + "\" was passed over: " + why
                + ".");
        };
        tagImageLinkInfo link;
        // Clears the padding as well as the members, as records are copied whole.
        std::memset(&link, 0, sizeof link);
        const DocumentPath path = ExpandMacroPath(target_, DocumentPath(line.GetSpan(1, pathEnd)), volumes_);
        // A line that is passed over costs one link and a warning; the rest of the list is still
        // read.
        if (!SetLinkDocumentPath(link, path))
            return passOver("its path is too long");
        const std::string name = path.FileName();
        if (lum) {
            link.Kind = 0;
            const std::string version = line.GetField(at);
            ReadVersionField(version, link);
            // Old V-form lines leave the two fields after the version empty, so the LUM and LMS
            // checks apply to the newer form alone. The depths sit at the same places in both.
            if (version.empty() || version.front() != 'V') {
                if (line.GetField(at + 1) != "LUM")
                    return passOver("it names no Lum image (no field LUM after the image number)");
                const std::string mark = line.GetField(at + 2);
                link.SensorFile = mark == "LMS" || mark == "+LMS" ? 1 : 0;
            }
            link.Values[0] = line.GetReal(at + 3);
            link.Values[1] = line.GetReal(at + 4);
        } else if (kiv) {
            link.Kind = 1;
            ReadVersionField(line.GetField(at), link);
            // The line holds a single depth, which fills both depth values.
            link.Values[0] = link.Values[1] = line.GetReal(at + 1);
            link.Values[2] = line.GetReal(at + 2);
            link.Values[3] = line.GetReal(at + 3);
        } else if (key == "Img") {
            // The key "Img" covers both picture kinds, so the extension decides: "a.tif" gives 6,
            // and other names give 5. Movies are split the same way by ".AVI".
            link.Kind = EndsWithIgnoringCase(name, ".TIF") ? 6 : 5;
        } else {
            link.Kind = EndsWithIgnoringCase(name, ".AVI") ? 12 : 13;
        }
        // Reached after all checks, so count covers complete links and a rejected line leaves no
        // gap.
        links[count++] = link;
    });
}

// Starts a save from the current header_, which must be filled beforehand. On success handle
// points at the member saving_, so it belongs to this object and must not be used once the save
// has ended. On failure it is null.
bool RLmiData::BeginSave(const NativePath& dataFilePath, FileHandle*& handle)
{
    DiscardSave();
    // The kept file is about to be replaced; later section reads open the target afresh.
    reading_.Close();
    handle = nullptr;
    target_ = AbsoluteNativePath(dataFilePath);
    error_.clear();
    RemoveStaleScratchFiles(target_);
    const NativePath folder = target_.Folder();
    // The temporary file lies in the target's own folder, so the closing rename stays within one
    // file system.
    saving_ = FileHandle::CreateUnique(
        folder.Empty() ? NativePath(".") : folder, SaveScratchPrefix(target_), temporary_);
    if (!saving_.IsOpen())
        return Fail("Cannot create a temporary file in the folder of " + target_.Text() + ": "
            + std::strerror(saving_.Error()));
    // The new file takes the old one's place, so it needs the same permissions.
    if (!saving_.SetModeLike(target_))
        return Abandon("Cannot give the temporary file " + temporary_.Text() + " the permissions of "
            + target_.Text() + ": " + std::strerror(saving_.Error()));
    const tagFileDateTime now = CurrentDateTime();
    // A target with no stored form does not stop the save; its Filename line is left empty. Date
    // and Time are the moment of saving, not the values read into header_.
    const std::optional<DocumentPath> storedTarget = ToDocumentPath(target_);
    const std::vector<std::string> lines = {
        kBegin,
        ";",
        "[Header]",
        Keyed("Filename", storedTarget ? storedTarget->Bytes() : std::string()),
        Keyed("Version", std::to_string(header_.Version)),
        Keyed("Date", FormatFileDate(now)),
        Keyed("Time", FormatFileTime(now)),
        Keyed("WidthDecimals", std::to_string(header_.WidthDecimals)),
        Keyed("WidthStep", std::to_string(header_.WidthStep)),
        Keyed("CalcMethodOfWidth", std::to_string(header_.CalcMethodOfWidth)),
        Keyed("EnableAzimuth", header_.AzimuthFlag ? "0" : "1"),
        "End",
        ";",
    };
    for (const std::string& text : lines) {
        if (!WriteTextLine(saving_, text))
            return WriteFailed(saving_);
    }
    handle = &saving_;
    return true;
}

bool RLmiData::WriteFailed(FileHandle& handle)
{
    // Fetched first, because Abandon closes saving_, which is often this very handle. An error of
    // 0 means that nothing went wrong in the file itself, as when the handle is not that of a
    // running save.
    const int error = handle.Error();
    return Abandon("Cannot write " + (temporary_.Empty() ? target_ : temporary_).Text() + ": "
        + (error ? std::strerror(error) : "no save in progress"));
}

// Writes the counts and then one line per link. Kinds outside those counted get no line either, so
// the counts agree with the lines.
bool RLmiData::WriteImageList(FileHandle& handle, int count, const tagImageLinkInfo* links)
{
    int lum = 0, kiv = 0, img = 0, mov = 0;
    for (int i = 0; i < count; ++i) {
        const int kind = links[i].Kind;
        lum += kind == 0;
        kiv += kind == 1;
        img += kind == 5 || kind == 6;
        mov += kind == 12 || kind == 13;
    }
    std::vector<std::string> lines = {
        "[ImageList]",
        Keyed("LumNum", std::to_string(lum)),
        Keyed("KivNum", std::to_string(kiv)),
        Keyed("ImgNum", std::to_string(img)),
        Keyed("MovNum", std::to_string(mov)),
    };
    for (int i = 0; i < count; ++i) {
        const tagImageLinkInfo& link = links[i];
        // The counterpart of ExpandMacroPath in ReadImageList: both work from target_ and the same
        // volume lookup.
        const std::string stored = MakeMacroPath(target_, LinkDocumentPath(link), volumes_).Bytes();
        const bool current = link.FileVersion >= 400;
        switch (link.Kind) {
        case 0:
            // Image number 18 with a sensor file and depths 0 and 12.5 gives "0012, LUM, +LMS, 0,
            // 12.5" after the path; version 310 gives "V3.10, , , 0, 12.5". The empty fields keep
            // the depths in place for the reader.
            lines.push_back("Lum, " + stored + ", "
                + (current ? Hex4(link.ImageNumber) + ", LUM, " + (link.SensorFile ? "+LMS" : "-LMS")
                           : OldVersionText(link.FileVersion) + ", , ")
                + ", " + GeneralReal(link.Values[0]) + ", " + GeneralReal(link.Values[1]));
            break;
        case 1:
            // Values[1] is not written, as the reader fills it from the one depth.
            lines.push_back("Kiv, " + stored + ", "
                + (current ? Hex4(link.ImageNumber) : OldVersionText(link.FileVersion)) + ", "
                + GeneralReal(link.Values[0]) + ", " + GeneralReal(link.Values[2]) + ", "
                + GeneralReal(link.Values[3]));
            break;
        case 5:
        case 6:
            lines.push_back("Img, " + stored);
            break;
        case 12:
        case 13:
            lines.push_back("Mov, " + stored);
            break;
        default:
            break;
        }
    }
    // ReadSectionOn reports a section without this line as broken.
    lines.push_back("End");
    lines.push_back(";");
    for (const std::string& text : lines) {
        if (!WriteTextLine(handle, text))
            return WriteFailed(handle);
    }
    return true;
}

// Closes the data block, so it belongs after the last section: headings behind it are not indexed.
bool RLmiData::WriteEndMarker(FileHandle& handle)
{
    if (!WriteTextLine(handle, kEnd) || !WriteTextLine(handle, " "))
        return WriteFailed(handle);
    return true;
}

bool RLmiData::WriteTemplate(FileHandle& handle, const TLumTemplate& tpl)
{
    TLumTemplateFile writer;
    // The template goes behind everything written so far, wherever the handle stands.
    if (!SeekFile(handle, 0, SeekOrigin::End) || !writer.WriteToHandle(handle, tpl))
        return WriteFailed(handle);
    return true;
}

// Declares a block as rewritten by the caller: its old contents are dropped at the next merge
// instead of being carried over. Call it before MergeForeignBlocks. A begin marker already known
// keeps its first end marker.
void RLmiData::RegisterBlockMarkers(const std::string& begin, const std::string& end)
{
    for (const Block& block : blocks_) {
        if (block.begin == begin)
            return;
    }
    blocks_.push_back({ begin, end });
}

// The last step of a save, which accepts no handle but the one BeginSave gave out. After it,
// whether it succeeds or fails, that handle is closed or the save is over.
bool RLmiData::MergeForeignBlocks(FileHandle& handle)
{
    if (&handle != &saving_ || !saving_.IsOpen())
        return WriteFailed(handle);
    int error = 0;
    const FileState previous = StateOfFile(target_, error);
    // Taking an unknown state for an absent file would drop the previous document's other lines,
    // so the save stops here.
    if (previous == FileState::Unknown)
        return Abandon("Cannot tell whether " + target_.Text() + " exists: " + std::strerror(error));
    if (previous == FileState::Present && !CopyForeignLines(saving_))
        return false;
    // Flushed and closed before the rename, so that a late write error shows while the previous
    // document is still in place.
    if (!saving_.Flush() || !saving_.Close())
        return WriteFailed(saving_);
    return PutInPlace(previous == FileState::Present);
}

bool RLmiData::CopyForeignLines(FileHandle& out)
{
    FileHandle previous = FileHandle::OpenRead(target_);
    if (!previous.IsOpen())
        return Abandon("Cannot read the previous " + target_.Text()
            + " to carry its other lines over: " + std::strerror(previous.Error()));
    // One read of the whole file, and the lines kept go out in one write.
    if (!previous.BufferRest(kWholeFileLimit))
        return Abandon("Cannot read the previous " + target_.Text() + ": " + std::strerror(previous.Error()));
    const Block* skipping = nullptr;
    std::string line;
    std::string kept;
    try {
        while (ReadTextLine(previous, line)) {
            if (skipping) {
                if (line == skipping->end)
                    skipping = nullptr;
                continue;
            }
            // Both marker lines are dropped with the contents between them, and the search for the
            // next begin marker resumes after the end marker.
            for (const Block& block : blocks_) {
                if (line == block.begin)
                    skipping = &block;
            }
            if (skipping || line.empty())
                continue;
            kept += line;
            kept += "\r\n";
        }
    } catch (const TDataFormatError& e) {
        return Abandon("The previous " + target_.Text() + " cannot be carried over: " + e.what());
    }
    // The loop ends alike at the end of the file and on a read error; without this test a
    // half-read document would replace the whole one.
    if (previous.ReadFailed())
        return Abandon("Cannot read the previous " + target_.Text() + ": " + std::strerror(previous.Error()));
    if (!kept.empty() && !out.Write(kept.data(), kept.size()))
        return WriteFailed(out);
    return true;
}

// The previous document keeps its name until the new one takes it in one
// rename; a copy of it becomes the backup first.
bool RLmiData::PutInPlace(bool previousExists)
{
    std::string message;
    const std::string& target = target_.Text();
    // "hole.LMD" is backed up as "hole.BAK". A target that already ends in "BAK" equals its own
    // backup name and gets none.
    const NativePath backup(
        target.size() >= 3 ? target.substr(0, target.size() - 3) + "BAK" : target + ".BAK");
    if (previousExists && backup != target_
        && !BackUpDocument(target_, backup, BackupStageOf(temporary_), message))
        return Abandon(message);
    if (!ReplaceFile(temporary_, target_, message)) {
        // The new document is all there: it stays for the user to rescue.
        Fail(message + " The new document is kept as " + temporary_.Text() + "; " + target_.Text()
            + " is as it was.");
        // Forgetting the name keeps DiscardSave, which the destructor also calls, from deleting
        // the file the message has just promised to keep.
        temporary_ = NativePath();
        return false;
    }
    temporary_ = NativePath();
    // The rename is done by now, so false here does not mean that the old document is back; it
    // says the folder entry may not have reached the disk.
    if (!SyncFolder(target_.Folder(), message))
        return Fail(
            "The document " + target_.Text() + " was saved, but it may not be on the disk yet: " + message);
    return true;
}

// Ends the save with an error and removes the temporary file, closing it first. If the removal
// fails too, its message is added to the first one.
bool RLmiData::Abandon(const std::string& message)
{
    error_ = message;
    saving_.Close();
    std::string left;
    if (!temporary_.Empty() && !RemoveScratchFile(temporary_, left))
        error_ += " " + left;
    temporary_ = NativePath();
    return false;
}

// Drops an unfinished save without touching error_. It does nothing harmful when no save is
// running, so BeginSave can call it every time.
void RLmiData::DiscardSave()
{
    saving_.Close();
    if (!temporary_.Empty())
        RemoveFile(temporary_);
    temporary_ = NativePath();
}

std::string FormatFileDate(const tagFileDateTime& when)
{
    char buffer[64];
    // Pads with blanks, not zeros, which ParseLooseDate allows for by skipping blanks before each
    // group.
    std::snprintf(buffer, sizeof buffer, "%4d/%2d/%2d", when.Year, when.Month, when.Day);
    return buffer;
}

std::string FormatFileTime(const tagFileDateTime& when)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%2d:%2d:%2d", when.Hour, when.Minute, when.Second);
    return buffer;
}

tagFileDateTime CurrentDateTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    // localtime_r counts years from 1900 and months from 0.
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
        local.tm_sec };
}

tagFileDateTime ParseLooseDate(const std::string& text)
{
    std::size_t at = 0;
    SkipBlanks(text, at);
    int year = DigitGroup(text, at);
    // Steps over one separator, whatever character it is. at may run past the end; the helpers
    // check it, and the missing parts come back as -1.
    ++at;
    SkipBlanks(text, at);
    int month = DigitGroup(text, at);
    ++at;
    SkipBlanks(text, at);
    int day = DigitGroup(text, at);
    year = year < 0 ? 0 : year;
    month = month < 0 ? 1 : month;
    day = day < 0 ? 1 : day;
    // Two-digit years turn at 70: 70 becomes 1970, 69 becomes 2069. An empty text has year 0 and
    // so gives the first day of 2000, not the current date.
    if (year < 100)
        year += year >= 70 ? 1900 : 2000;
    if (!IsValidDate(year, month, day))
        return CurrentDateTime();
    return { year, month, day, 0, 0, 0 };
}

// Stricter than the date: three groups parted by colons, with nothing but blanks around them.
// "9:5" lacks its second colon and gives the current date and time, while a valid time has a date
// of zeros.
tagFileDateTime ParseFileTime(const std::string& text)
{
    int parts[3] = { 0, 0, 0 };
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        SkipBlanks(text, at);
        parts[i] = DigitGroup(text, at);
        SkipBlanks(text, at);
        if (parts[i] < 0 || (i < 2 && (at >= text.size() || text[at++] != ':')))
            return CurrentDateTime();
    }
    if (at != text.size() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return CurrentDateTime();
    return { 0, 0, 0, parts[0], parts[1], parts[2] };
}

namespace {

// "N.dd.mm.ss" or "E.ddd.mm.ss": the hemisphere letter, then the magnitudes.
std::string CoordinateText(
    int degrees, int minutes, int seconds, int degreeDigits, const char* positive, const char* negative)
{
    const int32_t parts[3] = { degrees, minutes, seconds };
    // The letter alone tells the hemisphere, as Digits writes magnitudes: 35, 41, 22 gives
    // "N.35.41.22".
    return std::string(IsSouthOrWest(parts) ? negative : positive) + "." + Digits(degrees, degreeDigits) + "."
        + Digits(minutes, 2) + "." + Digits(seconds, 2);
}

void ParseCoordinateText(const std::string& text, int degreeDigits, char negative, int32_t& degrees,
    int32_t& minutes, int32_t& seconds)
{
    const std::size_t d = static_cast<std::size_t>(degreeDigits);
    int32_t parts[3] = {};
    // Works by fixed places, counted from 1: with two degree digits the parts are characters 3-4,
    // 6-7 and 9-10, with three they are 3-5, 7-8 and 10-11. The dots are not checked, and a part
    // that is cut off or holds another character becomes 0 by itself.
    SetCoordinateParts(parts, DigitsAt(text, 3, 2 + d), DigitsAt(text, 4 + d, 5 + d),
        DigitsAt(text, 7 + d, 8 + d), !text.empty() && text.front() == negative);
    degrees = parts[0];
    minutes = parts[1];
    seconds = parts[2];
}

} // namespace

std::string FormatLatitudeText(int degrees, int minutes, int seconds)
{
    return CoordinateText(degrees, minutes, seconds, 2, "N", "S");
}

std::string FormatLongitudeText(int degrees, int minutes, int seconds)
{
    // Longitudes reach 180, hence three digits against two for latitudes; the parser below must
    // use the same width.
    return CoordinateText(degrees, minutes, seconds, 3, "E", "W");
}

void ParseLatitudeText(const std::string& text, int32_t& degrees, int32_t& minutes, int32_t& seconds)
{
    ParseCoordinateText(text, 2, 'S', degrees, minutes, seconds);
}

void ParseLongitudeText(const std::string& text, int32_t& degrees, int32_t& minutes, int32_t& seconds)
{
    ParseCoordinateText(text, 3, 'W', degrees, minutes, seconds);
}
