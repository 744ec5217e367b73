#pragma once

#include "model/DataRecords.h"

class IRecordStoreOwner;

// The borehole, location and analysis blocks of a document, held by copy.
// Owned by the data manager; all blocks are zero when created.
class TInformationManager {
public:
    explicit TInformationManager(IRecordStoreOwner* owner);

    void GetBoringInfo(tagBoringInfo& block) const { block = boring_; }
    void GetGeometryInfo(tagGeometryInfo& block) const { block = geometry_; }
    void GetAnalysisInfo(tagAnalysisInfo& block) const { block = analysis_; }
    // Null recomputes and redraws as for a changed diameter.
    void SetBoringInfo(const tagBoringInfo* block);
    void SetGeometryInfo(const tagGeometryInfo& block) { geometry_ = block; }
    void SetAnalysisInfo(const tagAnalysisInfo& block) { analysis_ = block; }
    void SetRange(double top, double bottom);
    void SetTemplateText(const char* text);
    double GetHeight() const { return geometry_.Height; }
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }

private:
    double top_ = 0;
    double bottom_ = 0;
    IRecordStoreOwner* owner_;
    tagBoringInfo boring_ {};
    tagGeometryInfo geometry_ {};
    tagAnalysisInfo analysis_ {};
};
