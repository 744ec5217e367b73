#pragma once

#include "files/ImageLinkInfo.h"
#include "files/LmiData.h"
#include "model/DataRecords.h"
#include "model/LumTemplate.h"

#include <memory>
#include <string>
#include <vector>

class TStaticListSortDouble;
class TVariableListSortDouble;

// A whole document as the data manager holds it, in the record lists the
// files layer reads and writes, with the save and load order of the data
// manager. Owns its lists.
struct TestDocument {
    TestDocument();
    ~TestDocument();

    // Makes the discontinuity list for the template's user items, shaped as
    // the discontinuity manager shapes its own.
    void Shape();

    int32_t version = 405;
    int32_t widthDecimals = 2;
    int32_t widthStep = 50;
    int32_t calcMethod = 1;
    int32_t azimuthFlag = 1;
    TLumTemplate tpl;
    tagBoringInfo boring {};
    tagGeometryInfo geometry {};
    tagAnalysisInfo analysis {};
    int linkCount = 0;
    tagImageLinkInfo links[kMaxImageLinks] {};
    double top[2] {};
    double bottom[2] {};
    unsigned char interpolation = 0;
    int32_t measurement = 0;
    std::unique_ptr<TStaticListSortDouble> depthPoints;
    std::unique_ptr<TStaticListSortDouble> directionPoints;
    std::unique_ptr<TVariableListSortDouble> discontinuities;
    std::unique_ptr<TStaticListSortDouble> widths;
    std::unique_ptr<TStaticListSortDouble> comments;
    int32_t userItemCount = 0;
    int32_t userItemTypes[kUserValueSlots] {};
};

// Every section, every record kind and all ten item types, Shift-JIS texts
// and texts with commas where a text ends its line. folder holds the
// document; cdrom and removable are the fake mount points.
void FillEveryKind(
    TestDocument& doc, const std::string& folder, const std::string& cdrom, const std::string& removable);
// The document form of a native path, as links and the location image hold it.
std::string Stored(const std::string& nativePath);
// n discontinuities, widths and comments of plain values.
void FillRecords(TestDocument& doc, int n);

void AddDiscontinuity(
    TestDocument& doc, const tagDiscontinuityFixed& fixed, const std::vector<tagUserValue>& values);

bool SaveDocument(RLmiData& lmi, const std::string& path, TestDocument& doc);
bool LoadDocument(RLmiData& lmi, const std::string& path, TestDocument& doc);

// Empty when equal, else what differs.
std::string CompareDocuments(TestDocument& a, TestDocument& b);
