#pragma once

#include "model/DataRecords.h"
#include "model/LinkedRecords.h"

#include <cstdint>
#include <memory>

class IRecordStoreOwner;
class TVariableListSortDouble;
struct TLumTemplate;

// The discontinuities of a document in one multi-column list whose first
// column is the fixed part and whose further columns hold one value per user
// item of the document's template (STRING items too, so every user item keeps
// its own value position). Owned by the data manager; owns its template copy
// and its list, both absent until a template is set. Every list access goes
// through the staging record. Record numbers are 1-based list positions;
// list errors answer 0 and leave the list as it was.
//
// Width links are shifted by the document manager after width inserts and
// deletes (ShiftWidthLinksUp, ClearWidthLinks, ShiftWidthLinksDown) and by
// the width store when a width moves; comment links only by the comment
// store (see TCommentManager).
class TDiscontinuityManager {
public:
    explicit TDiscontinuityManager(IRecordStoreOwner* owner);
    ~TDiscontinuityManager();
    TDiscontinuityManager(const TDiscontinuityManager&) = delete;
    TDiscontinuityManager& operator=(const TDiscontinuityManager&) = delete;

    bool SetTemplate(const TLumTemplate& source);
    // choiceMode 0 keeps choice numbers, above 0 maps them by choice name.
    int32_t RemapToTemplate(const TLumTemplate& source, int32_t choiceMode);

    int32_t AddRecord(const tagDiscontinuityRecord& record);
    int32_t AddFixedRecord(const tagDiscontinuityFixed& fixed);
    int32_t ModifyFixed(int32_t n, const tagDiscontinuityFixed& fixed);
    int32_t SetRecord(int32_t n, const tagDiscontinuityRecord& record);
    int32_t SetRowValues(int32_t n, double widthValue, const tagUserValue* userValues);
    int32_t GetRecord(int32_t n, tagDiscontinuityRecord& record);
    int32_t GetFixed(int32_t n, tagDiscontinuityFixed& fixed);
    int32_t GetCount() const;
    double GetRecordedDepth(int32_t n);
    bool HasRecords(bool& flag, int32_t& count) const;
    int32_t DeleteRecord(int32_t n);
    void SetRange(double top, double bottom);

    // Records from the first at or below top to the last at or above bottom.
    int32_t GetRangeIndexes(double top, double bottom, int32_t& first, int32_t& last) const;
    int32_t FindDiscontinuityOfWidth(int32_t w);
    // The largest trace amplitude, 0 when none: a depth window widened by
    // it finds by depth every trace that reaches into it.
    double WidestTraceReach();

    void ShiftWidthLinksUp(int32_t w);
    void ClearWidthLinks(int32_t w);
    void ShiftWidthLinksDown(int32_t w);
    // A width moved from number `from` to `to`; the ones between shift by one.
    void MoveWidthLinks(int32_t from, int32_t to);
    void ShiftCommentLinksUp(int32_t c);
    void ShiftCommentLinksDown(int32_t c);
    void MoveCommentLinks(int32_t from, int32_t to);
    void RefreshWidthValues();

    int32_t AttachComment(int32_t n, const char* text);
    int32_t DeleteLinkedComment(int32_t n);

    int32_t RecomputeAfterAdjust(
        int32_t reason, int32_t& first, int32_t& last, double endDepth, double startDepth);
    int32_t RecomputeAll();
    void RestyleAll();

    // The list and its shape, for the document reader and writer; null list
    // until a template is set.
    TVariableListSortDouble* List()
    {
        RecordsChanged();
        return list_.get();
    }
    int32_t UserItemCount() const { return userItemCount_; }
    const int32_t* UserItemTypes() const { return userItemTypes_; }
    const TLumTemplate* Template() const { return template_.get(); }
    int32_t StyleValueIndex() const { return styleValueIndex_; }
    double Top() const { return top_; }
    double Bottom() const { return bottom_; }

private:
    // Reads record n into the staging record; false when there is none.
    bool Stage(int32_t n);
    // Stores the staging record as record n; the new number.
    int32_t Unstage(int32_t n);
    int32_t AddStaged();
    void ApplyLineStyle(const tagUserValue* newValues);
    void ChooseStyleItem();
    // Applies `change` to every record's fixed part, storing changed ones.
    template <typename Change> void ForEachFixed(Change change);
    // Any change but a link shift: the linked records and the reach are
    // found again.
    void RecordsChanged();
    // Applies `rule` (old number to new) to one link of every record.
    template <typename Rule>
    void ShiftLinks(TLinkedRecords& linked, int32_t tagDiscontinuityFixed::*field, Rule rule);

    double top_ = 0;
    double bottom_ = 0;
    IRecordStoreOwner* owner_;
    std::unique_ptr<TLumTemplate> template_;
    std::unique_ptr<TVariableListSortDouble> list_;
    tagDiscontinuityFixed stagedFixed_ {};
    tagUserValue stagedValues_[kUserValueSlots] {};
    void* columns_[1 + kUserValueSlots] {};
    int32_t userItemCount_ = 0;
    int32_t userItemTypes_[kUserValueSlots] {};
    int32_t styleValueIndex_ = 0;
    int32_t styleItemNumber_ = 0;
    TLinkedRecords commentLinked_;
    TLinkedRecords widthLinked_;
    bool reachKnown_ = false;
    double widestReach_ = 0;
};

// A new empty list shaped for the template: the fixed part, then one column
// per user item in template order.
bool CreateDiscontinuityList(std::unique_ptr<TVariableListSortDouble>& list, const TLumTemplate& source,
    int32_t& userItemCount, int32_t* userItemTypes);
