#pragma once

#include "core/DataSideSeams.h"
#include "core/DocumentSeams.h"
#include "files/LumDataOLD.h"
#include "model/DataModelInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>

class RLmiData;
class TDirectionAdjustManager;
class TInformationManager;
class TStaticListSortDouble;
struct TLumTemplate;
struct TOrientationPair;
struct tagImageLinkInfo;

// The data model of one open document: the six record managers, the
// document template, the image link list in stored order, the depth range,
// the borehole diameter, the width settings and the file version; the hole
// geometry the windows and sheets need; the walk over the records in the
// depth window of the active image window; and the reading and saving of
// the document file.
//
// Created by the document manager for New and Open and deleted when the
// document is reset. Owns the managers and the template (the managers reach
// their siblings through this object, which outlives them). The hooks are
// not owned and must outlive it.
//
// Results of reading and saving reach the caller: a failed section gives 0
// (or Partial / Failed) and a message; a failed save leaves the previous
// file in place.
class TDataManager final : public IRecordStoreOwner {
public:
    static constexpr double kEmptyTop = 99999.999;
    static constexpr double kEmptyBottom = -99999.999;
    static constexpr int32_t kMaxLinks = 128;

    explicit TDataManager(const TDataSideHooks& hooks = {});
    ~TDataManager();
    TDataManager(const TDataManager&) = delete;
    TDataManager& operator=(const TDataManager&) = delete;

    // Links, numbered 1..count. A count outside 0..128 is refused.
    bool SetImageLinks(int32_t count, const tagImageLinkInfo* records);
    // records has room for 128.
    bool GetImageLinks(int32_t& count, tagImageLinkInfo* records) const;
    // False for n outside 1..count.
    bool GetImageLink(int32_t n, tagImageLinkInfo& record) const;
    int32_t GetImageLinkCount() const { return linkCount_; }

    void GetRange(double& top, double& bottom) const;
    double GetTopDepth() const { return top_; }
    // Pairs of recorded and adjusted depth; false while the range is empty.
    bool GetAdjustedRange(double top[2], double bottom[2]) const;
    bool GetDepthAdjustEnds(double top[2], double bottom[2]) const;
    int32_t GetFileVersion() const { return fileVersion_; }
    void SetFileVersion(int32_t version) { fileVersion_ = version; }
    bool GetTemplate(TLumTemplate& target) const;
    // 5, 6 or 7: the notation of the template's first orientation item.
    int32_t RecorderConvention() const;
    void SetOldHeaderTexts(const char* title1, const char* title2, const char* text1, const char* text2);

    // Geometry.
    double WallDistance(double depth1, double depth2, double azimuth1, double azimuth2) override;
    double ElevationAtDepth(double depth) const;
    bool StrikeDipOfTrace(double depth, TOrientationPair& attitude, double phase, double amplitude) const;
    void StrikeDipOfTrace(
        double depth, int32_t& dipDirection, int32_t& dip, double phase, double amplitude) override;

    // The depth window walk.
    bool BeginIteration(double bottom, double top);
    // Kind 1 discontinuity, 2 width, 4 comment; other kinds leave number.
    void NextRecordIndex(int32_t kind, int32_t& number);
    int32_t GetNextKivFrame(double& top, double& bottom, double& left, double& right);
    int32_t GetKivFrame(int32_t n, double& top, double& bottom, double& left, double& right) const;
    int32_t SetKivFrame(int32_t n, double top, double bottom, double left, double right);

    // Discontinuity-width links.
    bool HasLinkedWidth(int32_t n);
    int32_t FindDiscontinuityOfWidth(int32_t width);
    bool SetWidthLink(int32_t n, int32_t width, double widthValue);
    bool ClearWidthLink(int32_t n);
    // Points refused by the direction store are dropped.
    bool AddSensorDirectionPoints(TStaticListSortDouble& points);

    // Document files. Messages are in the language of the hooks.
    void SetLanguage(int32_t language) { hooks_.language = language; }
    TDocumentRead OpenDataFile(const NativePath& path, std::string& message);
    // False with the reason when the file was not (completely) written.
    bool SaveDataFile(const NativePath& path, std::string& message);
    int32_t WriteDocument(const NativePath& path, std::string& message);
    int32_t ReadDocument(const NativePath& path, std::string& message);
    bool LoadStandardTemplate(int32_t language, TLumTemplate& target) const;
    bool LoadTemplateFile(const NativePath& path, TLumTemplate& target) const;
    bool SaveTemplateFile(const NativePath& path) const;
    // Mode -1 asks nothing; otherwise the user may restyle every record.
    bool ApplyTemplate(const TLumTemplate& source, int32_t mode);
    // Depth kind 2 recorded, 1 adjusted.
    bool PrepareExport(int32_t& depthKind);
    // The last SaveDataFile wrote the old format and lost parts of the
    // document (the document stays modified).
    bool LastSaveLostData() const { return lastSaveLostData_; }

    // The old data format (LMD, files/LumDataOLD.h). Depth kind 2 writes the
    // discontinuities at their recorded depth, any other at their adjusted
    // depth. Failures answer false with the reason when one is asked for.
    bool WriteOldFormat(const NativePath& path, int32_t depthKind, std::string* reason = nullptr);
    // Builds the fresh document (template and links set) from the file; on
    // a failure it holds what was stored before it. WidthDecimals becomes 2.
    bool ImportOldFormat(const NativePath& path, std::string* reason = nullptr);
    // The file's head, range and diameter, its depth and direction points
    // appended to the two point lists, its widths (tagLmdWidth) and
    // discontinuities (tagLmdDiscontinuity) in file order.
    bool ReadOldFormat(const NativePath& path, tagOldHeaderTexts& header, double& startDepth,
        double& endDepth, double& diameter, TStaticListSortDouble& depthPoints,
        TStaticListSortDouble& directionPoints, TStaticListSortDouble& widths,
        TStaticListSortDouble& discontinuities, std::string* reason = nullptr);
    // The widths and memos kept in the side files of the linked KIV images,
    // at each picture's place; false when no KIV link gave any.
    bool ImportKivData();

    // The stores.
    TDepthAdjustManager* DepthAdjust() override { return depthAdjust_.get(); }
    TDirectionAdjustManager* DirectionAdjust() { return directionAdjust_.get(); }
    TDiscontinuityManager* Discontinuities() override { return discontinuities_.get(); }
    TWidthManager* Widths() override { return widths_.get(); }
    TCommentManager* Comments() override { return comments_.get(); }
    TInformationManager* Information() { return information_.get(); }
    const TLumTemplate& Template() const { return *template_; }

    double BoreholeDiameter() const override { return diameter_; }
    void SetBoreholeDiameter(double millimetres) override { diameter_ = millimetres; }
    void RecordsRecomputed() override;

    int32_t WidthDecimals = 0;
    int32_t WidthStep = 0;
    int32_t CalcMethodOfWidth = 1;
    int32_t EnableAzimuth = 1;

    int32_t GetOrientedFlag() const { return oriented_; }
    void SetOrientedFlag(int32_t flag) { oriented_ = flag; }
    unsigned char GetInterpolation() const { return interpolation_; }
    // The uniform depth adjustment flag the file keeps; the depth store converts by it.
    void SetInterpolation(bool uniform) { interpolation_ = uniform ? 1 : 0; }
    int32_t GetMeasurement() const { return measurement_; }

private:
    struct WalkCursor {
        int32_t current = 0;
        int32_t last = 0;
    };
    bool RangeEmpty() const { return top_ > bottom_; }
    // The range of the Lum links when the range is empty, then handed on.
    void TakeRangeOfLumLinks();
    void SpreadRange();
    void RepairWidthLinks();
    bool ReadFirstLumHeaderFlag();
    void UpdateTemplateText();
    void Frame(const tagImageLinkInfo& link, double& top, double& bottom, double& left, double& right) const;
    bool WriteSections(RLmiData& lmi, const NativePath& path);
    TDocumentRead OpenOldFormat(const NativePath& path, std::string& message);
    // The message of a read that failed (nothing read) or stopped part way.
    TDocumentRead ReadFailure(
        const NativePath& path, const std::string& reason, bool nothing, std::string& message) const;
    // What the old format cannot keep of this document, one line each.
    std::string OldFormatLosses() const;
    // The trace of a plane in the notation of the image windows: the inverse
    // of StrikeDipOfTrace.
    void TraceOfAttitude(
        double depth, int32_t dipDirection, int32_t dip, double& phase, double& amplitude) const;
    // 1 when every section was read; warnings names the lines passed over.
    int32_t ReadLmi(const NativePath& path, std::string& message, bool& headerRead, std::string& warnings);

    TDataSideHooks hooks_;
    int32_t fileVersion_ = 1;
    int32_t measurement_ = 0;
    std::unique_ptr<tagImageLinkInfo[]> links_;
    int32_t linkCount_ = 0;
    double windowTop_ = 0;
    double windowBottom_ = 0;
    WalkCursor discontinuityWalk_;
    WalkCursor widthWalk_;
    WalkCursor commentWalk_;
    int32_t kivCursor_ = 0;
    unsigned char interpolation_ = 0;
    double diameter_ = 70.0;
    double top_ = kEmptyTop;
    double bottom_ = kEmptyBottom;
    int32_t oriented_ = 0;
    bool lastSaveLostData_ = false;
    std::unique_ptr<TDepthAdjustManager> depthAdjust_;
    std::unique_ptr<TDirectionAdjustManager> directionAdjust_;
    std::unique_ptr<TDiscontinuityManager> discontinuities_;
    std::unique_ptr<TWidthManager> widths_;
    std::unique_ptr<TCommentManager> comments_;
    std::unique_ptr<TInformationManager> information_;
    std::unique_ptr<TLumTemplate> template_;
};

// Half height (metres) and half angle (degrees) of a KIV camera picture on
// the wall of a hole of that diameter (0 counts as 70 mm).
void KivHalfExtent(double diameter, double& halfHeight, double& halfAngle);

// The titles of the old data format (files/LumDataOLD.h), filled from a Lum
// header and put at the head of an LMD file; the one block of the program.
tagOldHeaderTexts& OldHeaderTexts();

// The add-ons' block-marker callback: registers the pair with the save in
// progress; does nothing while no save runs.
void RegisterAddOnBlock(const char* beginMarker, const char* endMarker);
