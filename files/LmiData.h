#pragma once

#include "files/FileHandle.h"
#include "files/MacroPath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataLine;
class TStaticListSortDouble;
class TVariableListSortDouble;
struct TLumTemplate;
struct tagAnalysisInfo;
struct tagBoringInfo;
struct tagGeometryInfo;
struct tagImageLinkInfo;

// The LMI data file: the program's block "@BEGIN_LUMO_DATA@" .. "@END_LUMO_DATA@"
// with its sections, the template block after it, the add-ons' blocks, and
// the lines of the replaced file that belong to none of these.
//
// Reading: ReadHeader opens the file once, reads it into memory when it is
// no larger than a full document's several times over, and notes where each
// section of the first program block and the template block begin (the
// first of each name, so sections may stand in any order); each further
// reader reads its section from there up to the line "End". A missing
// section, a number field that is not a number, a section cut off by the end
// of the file or a line over 1 MB makes the reader answer false with a
// message in GetError() naming the line. An image line that cannot be taken
// is passed over and named in GetWarnings(), so the read is not complete.
// Reading never writes. A relative path of the data file is made absolute
// first, so that the links below its folder are read and stored with
// "%LMIDIR%".
//
// Saving is all or nothing for the document file. BeginSave removes the
// scratch files that earlier, interrupted saves of the same document left
// (SaveSteps.h) and creates a temporary file "~VN<name>.XXXXXX.TMP" in the
// target's folder with the target's permissions; the writers append to it,
// and MergeForeignBlocks carries over the previous file's foreign lines,
// flushes the temporary file to disk and only then puts it in place: a copy
// of the previous file becomes the ".BAK" file (the target's last three
// characters replaced) and the new one takes the document's name in one
// rename, so the document is under its name, old or new, at every instant.
// Any failed step answers false with a message, leaves the previous file as
// it was and removes the temporary file, except when that last rename fails:
// then the new document stays in the temporary file, which the message
// names, as it names every file left behind. A failure to flush the folder
// after the rename is reported too, the new document being in place.
// Deleting the object before the save finished removes the temporary file.
//
// One object serves one load or one save; it owns the temporary file of its
// save and the handle to it.

struct tagFileDateTime {
    int32_t Year, Month, Day, Hour, Minute, Second;
};

struct tagLmiHeader {
    std::string Filename;
    int32_t Version = 0;
    tagFileDateTime Date {};
    tagFileDateTime Time {};
    std::string Code;
    int32_t WidthDecimals = 0;
    int32_t WidthStep = 0;
    int32_t CalcMethodOfWidth = 0;
    // 1 when the document's azimuth information is on; the file holds the
    // inverse under "EnableAzimuth".
    int32_t AzimuthFlag = 0;
};

class RLmiData {
public:
    // volumes finds the mounts that "%CDROM%" and "%REMOVABLE%" stand for.
    explicit RLmiData(VolumeRootLookup volumes = SystemVolumeRoots());
    virtual ~RLmiData();
    RLmiData(const RLmiData&) = delete;
    RLmiData& operator=(const RLmiData&) = delete;

    const std::string& GetError() const { return error_; }
    // Lines that the readers passed over, one message a line; empty when none.
    const std::string& GetWarnings() const { return warnings_; }
    tagLmiHeader& Header() { return header_; }
    // The temporary file of the save in progress, empty when none.
    const NativePath& TemporaryPath() const { return temporary_; }

    // Reading.
    bool OpenForRead(FileHandle& handle);
    bool ReadHeader(const NativePath& dataFilePath);
    bool ReadTemplate(TLumTemplate& tpl);
    // links holds room for kMaxImageLinks records.
    bool ReadImageList(int& count, tagImageLinkInfo* links);
    bool ReadInformation(tagBoringInfo& boring, tagGeometryInfo& geometry, tagAnalysisInfo& analysis);
    bool ReadBoring(FileHandle& handle, tagBoringInfo& boring);
    bool ReadGeometry(FileHandle& handle, tagGeometryInfo& geometry);
    bool ReadAnalysis(FileHandle& handle, tagAnalysisInfo& analysis);
    // Pairs are recorded and adjusted depth.
    bool ReadDepthAdjust(double top[2], double bottom[2], TStaticListSortDouble& points,
        unsigned char& interpolation, int32_t& measurement);
    bool ReadDirAdjust(TStaticListSortDouble& points);
    // The list's columns: the fixed part, then one tagUserValue per user item.
    bool ReadDiscontinuities(
        TVariableListSortDouble& list, int32_t userItemCount, const int32_t* userItemTypes);
    bool ReadWidths(TStaticListSortDouble& widths);
    bool ReadComments(TStaticListSortDouble& comments);

    // Saving, in this order: BeginSave, the section writers, WriteEndMarker,
    // WriteTemplate, the add-ons' blocks, MergeForeignBlocks.
    bool BeginSave(const NativePath& dataFilePath, FileHandle*& handle);
    bool WriteInformation(FileHandle& handle, const tagBoringInfo& boring, const tagGeometryInfo& geometry,
        const tagAnalysisInfo& analysis);
    bool WriteImageList(FileHandle& handle, int count, const tagImageLinkInfo* links);
    bool WriteDepthAdjust(FileHandle& handle, const double top[2], const double bottom[2],
        TStaticListSortDouble& points, unsigned char interpolation, int32_t measurement);
    bool WriteDirAdjust(FileHandle& handle, TStaticListSortDouble& points);
    bool WriteDiscontinuities(FileHandle& handle, TVariableListSortDouble& list, int32_t userItemCount,
        const int32_t* userItemTypes);
    bool WriteWidths(FileHandle& handle, TStaticListSortDouble& widths);
    bool WriteComments(FileHandle& handle, TStaticListSortDouble& comments);
    bool WriteEndMarker(FileHandle& handle);
    bool WriteTemplate(FileHandle& handle, const TLumTemplate& tpl);
    // An add-on's block: its old copy in the replaced file is not carried over.
    void RegisterBlockMarkers(const std::string& begin, const std::string& end);
    bool MergeForeignBlocks(FileHandle& handle);

private:
    struct Block {
        std::string begin;
        std::string end;
    };
    // Reads the lines of one section on an open handle, calling take for each
    // key line; false with the message set on any failure.
    using LineTaker = std::function<void(TDataLine&)>;
    // On the file read by ReadHeader a section starts where the index says.
    bool ReadSectionOn(FileHandle& handle, const char* section, const LineTaker& take);
    // Notes where the sections begin, in one pass over the read file.
    void IndexSections();
    // After the section's line; -1 when the file has none, -2 when the
    // index cannot tell (it stopped at a line that is not text).
    std::int64_t IndexedSection(const std::string& section) const;
    const std::int64_t* Indexed(const std::string& section) const;
    bool ReadSection(const char* section, const LineTaker& take);
    bool Fail(const std::string& message);
    void Warn(const std::string& message);
    bool WriteFailed(FileHandle& handle);
    bool CopyForeignLines(FileHandle& out);
    bool PutInPlace(bool previousExists);
    // Gives the save up: the temporary file goes, or the message names it.
    bool Abandon(const std::string& message);
    void DiscardSave();

    VolumeRootLookup volumes_;
    NativePath target_;
    NativePath temporary_;
    FileHandle saving_;
    // The file ReadHeader read, whole in memory, and where its parts begin.
    FileHandle reading_;
    std::vector<std::pair<std::string, std::int64_t>> sections_;
    std::int64_t templateBlock_ = -1;
    bool indexComplete_ = false;
    std::vector<Block> blocks_;
    std::unique_ptr<TDataLine> line_;
    tagLmiHeader header_;
    std::string error_;
    std::string warnings_;
};

// "%4d/%2d/%2d" and "%2d:%2d:%2d".
std::string FormatFileDate(const tagFileDateTime& when);
std::string FormatFileTime(const tagFileDateTime& when);
// Three groups of digits with one separator (and any blanks) between them; a
// two-digit year below 70 is 20xx, else 19xx. An invalid date gives now.
tagFileDateTime ParseLooseDate(const std::string& text);
// Hours, minutes, seconds separated by ":", blanks allowed; else now.
tagFileDateTime ParseFileTime(const std::string& text);
tagFileDateTime CurrentDateTime();

// "N.35.41.07" and "W.005.00.09": the hemisphere of the three parts (the
// sign of the first that is not zero), then their magnitudes; read back the
// same way, so that "S.00.30.00" is 0 degrees and -30 minutes.
std::string FormatLatitudeText(int degrees, int minutes, int seconds);
std::string FormatLongitudeText(int degrees, int minutes, int seconds);
void ParseLatitudeText(const std::string& text, int32_t& degrees, int32_t& minutes, int32_t& seconds);
void ParseLongitudeText(const std::string& text, int32_t& degrees, int32_t& minutes, int32_t& seconds);
