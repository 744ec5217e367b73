/*
 * Keeps discontinuity records in a list sorted by recorded depth, with one column for the fixed
 * part and one for each user item of the current template. Nearly all record traffic passes
 * through one staging record: Stage loads a row into stagedFixed_ and stagedValues_, a method
 * edits them, and Unstage or AddStaged writes all columns back. Any call that stages another row
 * therefore overwrites what was staged before. Edits call RecordsChanged to drop the cached link
 * positions and trace reach, while link shifts work through the position caches. SetTemplate must
 * succeed before records can be added.
 */
#include "model/DiscontinuityManager.h"

#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataModelInterfaces.h"
#include "model/LumTemplate.h"
#include "model/RecordLists.h"
#include "model/WidthManager.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kCapacity = 32000;
constexpr uint32_t kStep = 128;

// The identifier decides this, not the item type: a SORT item whose identifier names a fixed kind
// gets no column of its own.
bool IsUserItem(const TLumTemplate& t, int item)
{
    return FixedItemKind(t.Identifiers[item]) < 0;
}

// Must agree with how tagUserValue is read: the four types listed use only its first 4 bytes, the
// rest take the full 8. A new integer type left out here would get an 8-byte column.
uint32_t ColumnSize(int32_t type)
{
    switch (type) {
    case ITEM_SORT:
    case ITEM_ATTR:
    case ITEM_ANGLE1:
    case ITEM_ANGLE2:
        return 4;
    default:
        return 8;
    }
}

// Colour codes 0..7 of a choice stand for the eight basic colours.
int32_t ChoiceColour(int32_t colour)
{
    // Colours are 0x00BBGGRR, so code 1 becomes 0xFF0000, which is blue, and code 4 becomes
    // 0xFF00, green. Values outside 0..7 are taken as colours already.
    static constexpr int32_t kBasic[8] = { 0, 0xFF0000, 0xFF, 0xFF00FF, 0xFF00, 0xFFFF00, 0xFFFF, 0xFFFFFF };
    return colour >= 0 && colour <= 7 ? kBasic[colour] : colour;
}

// Gives a count that is usable as a loop bound and as an upper index: a null list or a negative
// count reads as 0, and a count above kMaxItemChoices is cut to it.
int32_t ChoiceCount(const tagItemChoiceList* choices)
{
    if (choices == nullptr)
        return 0;
    return choices->Count < 0 ? 0 : (choices->Count > kMaxItemChoices ? kMaxItemChoices : choices->Count);
}

// The number of the first new choice named like old choice `b`, 0 when none.
int32_t TranslateChoice(int32_t b, const tagItemChoiceList* from, const tagItemChoiceList* to)
{
    // Also guards the pointers: a null `from` has count 0, so every b is turned away here, and a
    // null `to` leaves the loop below without a pass.
    if (b < 1 || b > ChoiceCount(from))
        return 0;
    // Names are compared over at most kChoiceNameSize bytes, case included. With duplicate names
    // in the new list the lowest number wins.
    for (int32_t j = 1; j <= ChoiceCount(to); ++j)
        if (std::strncmp(from->Choices[b].Name, to->Choices[j].Name, kChoiceNameSize) == 0)
            return j;
    return 0;
}

} // namespace

// On failure `list` and `userItemCount` are left alone, but `userItemTypes` may already be partly
// filled, so pass a scratch array as SetTemplate does.
bool CreateDiscontinuityList(std::unique_ptr<TVariableListSortDouble>& list, const TLumTemplate& source,
    int32_t& userItemCount, int32_t* userItemTypes)
{
    try {
        auto made = std::make_unique<TVariableListSortDouble>(sizeof(tagDiscontinuityFixed), kCapacity, kStep,
            kStep, offsetof(tagDiscontinuityFixed, recordedDepth));
        int32_t count = 0;
        const int items = source.ItemCount < 0 ? 0 : std::min<int>(source.ItemCount, kMaxTemplateItems);
        // Template items are numbered from 1, user values from 0. User items past the first
        // kUserValueSlots get no column, because the staging record has no slot for them.
        for (int i = 1; i <= items && count < kUserValueSlots; ++i) {
            if (!IsUserItem(source, i))
                continue;
            made->AddColumn(ColumnSize(source.ItemTypes[i]), nullptr);
            userItemTypes[count++] = source.ItemTypes[i];
        }
        // Clears the unused tail so that no types from an earlier template remain in the caller's
        // array.
        for (int32_t k = count; k < kUserValueSlots; ++k)
            userItemTypes[k] = 0;
        userItemCount = count;
        list = std::move(made);
        return true;
    } catch (int) {
        return false;
    }
}

TDiscontinuityManager::TDiscontinuityManager(IRecordStoreOwner* owner)
    : owner_(owner)
{
    // The list reads and writes through these pointers, column 0 being the fixed part and column k
    // + 1 user value k. They point into this object, so it must not be copied or moved.
    columns_[0] = &stagedFixed_;
    for (int k = 0; k < kUserValueSlots; ++k)
        columns_[k + 1] = &stagedValues_[k];
}

// Defined here because the header only forward-declares the template and list types, and
// unique_ptr needs them complete to delete them.
TDiscontinuityManager::~TDiscontinuityManager() = default;

// Picks the item whose choice sets the line style: the first SORT item or, when the template has
// none, the first ATTR item. styleValueIndex_ is its 1-based place among user items,
// styleItemNumber_ its place among all items. With items fixed, LENGTH (user), SORT (user) they
// become 2 and 3.
void TDiscontinuityManager::ChooseStyleItem()
{
    styleValueIndex_ = 0;
    styleItemNumber_ = 0;
    const TLumTemplate& t = *template_;
    const int items = t.ItemCount < 0 ? 0 : std::min<int>(t.ItemCount, kMaxTemplateItems);
    for (int32_t wanted : { ITEM_SORT, ITEM_ATTR }) {
        int32_t userIndex = 0;
        for (int i = 1; i <= items; ++i) {
            const bool user = IsUserItem(t, i);
            if (user)
                ++userIndex;
            if (t.ItemTypes[i] != wanted)
                continue;
            // The first item of the wanted type settles the search even when it has no value
            // column; both numbers then stay 0, which turns automatic styling off.
            if (user && userIndex <= kUserValueSlots) {
                styleValueIndex_ = userIndex;
                styleItemNumber_ = i;
            }
            return;
        }
    }
}

// Replaces the list with an empty one, so existing records are dropped; RemapToTemplate is the way
// to keep them. The new template and list are built in locals first, so a list error leaves the
// current ones in place.
bool TDiscontinuityManager::SetTemplate(const TLumTemplate& source)
{
    RecordsChanged();
    auto copy = std::make_unique<TLumTemplate>();
    copy->Assign(source);
    std::unique_ptr<TVariableListSortDouble> list;
    int32_t count = 0;
    int32_t types[kUserValueSlots] {};
    if (!CreateDiscontinuityList(list, *copy, count, types))
        return false;
    template_ = std::move(copy);
    list_ = std::move(list);
    userItemCount_ = count;
    std::memcpy(userItemTypes_, types, sizeof types);
    // Reads template_, so it has to run after the new template is installed.
    ChooseStyleItem();
    return true;
}

// Rebuilds the list for a new template and copies each record across, matching user items by type
// and identifier. Returns 1 on success; on a list error it puts the old state back and returns 0.
int32_t TDiscontinuityManager::RemapToTemplate(const TLumTemplate& source, int32_t choiceMode)
{
    RecordsChanged();
    // With no records there is nothing to carry over, so setting the template is enough.
    if (!list_ || list_->Count() == 0)
        return SetTemplate(source) ? 1 : 0;

    // Value position of each new user item in the old record, -1 for none,
    // and the choice lists to translate between.
    struct Mapping {
        int32_t oldIndex = -1;
        bool translate = false;
        const tagItemChoiceList* from = nullptr;
        const tagItemChoiceList* to = nullptr;
    };
    std::vector<Mapping> mapping;
    const TLumTemplate& old = *template_;
    const int oldItems = std::min<int>(std::max(old.ItemCount, 0), kMaxTemplateItems);
    const int newItems = std::min<int>(std::max(source.ItemCount, 0), kMaxTemplateItems);
    // Builds one entry per new user item, in column order. If the old user items are A, B and the
    // new ones B, C, A, the oldIndex values are 1, -1, 0.
    for (int i = 1; i <= newItems; ++i) {
        if (!IsUserItem(source, i))
            continue;
        Mapping m;
        int32_t oldUser = -1;
        for (int j = 1; j <= oldItems; ++j) {
            const bool user = IsUserItem(old, j);
            // Counted before the match test, so that oldUser is the value position of item j even
            // when earlier user items did not match.
            if (user)
                ++oldUser;
            if (!user || old.ItemTypes[j] != source.ItemTypes[i]
                || std::strncmp(old.Identifiers[j], source.Identifiers[i], kItemTextSize) != 0)
                continue;
            if (oldUser < kUserValueSlots)
                m.oldIndex = oldUser;
            // Only SORT and ATTR values are choice numbers that another template may number
            // differently; other types are copied as they are.
            if (choiceMode > 0 && (source.ItemTypes[i] == ITEM_SORT || source.ItemTypes[i] == ITEM_ATTR)) {
                m.translate = true;
                m.from = old.ChoiceLists[j];
                m.to = source.ChoiceLists[i];
            }
            break;
        }
        mapping.push_back(m);
    }

    // Moving the pointers keeps the old template object alive at the same address, which the
    // `from` pointers in the mapping depend on. It also keeps the old records for restore.
    auto oldTemplate = std::move(template_);
    auto oldList = std::move(list_);
    const int32_t oldCount = userItemCount_;
    int32_t oldTypes[kUserValueSlots];
    std::memcpy(oldTypes, userItemTypes_, sizeof oldTypes);
    const int32_t oldStyleIndex = styleValueIndex_;
    const int32_t oldStyleItem = styleItemNumber_;
    // Used both when the new list can't be made and when copying stops halfway; in the second case
    // the partly filled new list is discarded.
    auto restore = [&] {
        template_ = std::move(oldTemplate);
        list_ = std::move(oldList);
        userItemCount_ = oldCount;
        std::memcpy(userItemTypes_, oldTypes, sizeof oldTypes);
        styleValueIndex_ = oldStyleIndex;
        styleItemNumber_ = oldStyleItem;
    };
    if (!SetTemplate(source)) {
        restore();
        return 0;
    }

    tagDiscontinuityFixed fixed;
    tagUserValue values[kUserValueSlots];
    void* oldColumns[1 + kUserValueSlots];
    oldColumns[0] = &fixed;
    for (int k = 0; k < kUserValueSlots; ++k)
        oldColumns[k + 1] = &values[k];
    try {
        for (int32_t n = 1; n <= oldList->Count(); ++n) {
            // 4-byte columns have no data for the upper half of their slot, so the slots are
            // cleared before each read.
            std::memset(values, 0, sizeof values);
            oldList->Get(n, oldColumns);
            tagUserValue mapped[kUserValueSlots] {};
            for (size_t k = 0; k < mapping.size(); ++k) {
                const Mapping& m = mapping[k];
                // A new item without an old counterpart keeps the zero set above, which for a
                // choice means none.
                if (m.oldIndex < 0)
                    continue;
                mapped[k] = values[m.oldIndex];
                // If old choice 2 has the name of new choice 3, the value becomes 3; with no
                // choice of that name it becomes 0.
                if (m.translate) {
                    mapped[k] = {};
                    mapped[k].integer = TranslateChoice(values[m.oldIndex].integer, m.from, m.to);
                }
            }
            stagedFixed_ = fixed;
            // The record's current classification is that of the old style item.
            std::memset(stagedValues_, 0, sizeof stagedValues_);
            if (styleValueIndex_ > 0 && oldStyleIndex > 0)
                stagedValues_[styleValueIndex_ - 1] = values[oldStyleIndex - 1];
            // Compares the new choice with the old one staged above, so it must run before the
            // mapped values are copied in. A record whose choice number is the same keeps its line
            // style, while one going from 2 to 3 takes the style of new choice 3.
            ApplyLineStyle(mapped);
            std::memcpy(stagedValues_, mapped, sizeof mapped);
            AddStaged();
        }
    } catch (int) {
        restore();
        return 0;
    }
    return 1;
}

// Clears the values first because 4-byte columns fill only half a slot, and the other half would
// otherwise keep bytes of the record staged before.
bool TDiscontinuityManager::Stage(int32_t n)
{
    if (!list_)
        return false;
    std::memset(stagedValues_, 0, sizeof stagedValues_);
    return list_->Get(n, columns_) != 0;
}

// Writes every column, so the whole record must have been staged first. The list is ordered by
// recorded depth, so a changed depth can give the record a new number, which is why the result
// matters.
int32_t TDiscontinuityManager::Unstage(int32_t n)
{
    return list_->Set(n, columns_);
}

int32_t TDiscontinuityManager::AddStaged()
{
    return list_->Add(columns_);
}

// Call this while stagedValues_ still holds the old values: the style is replaced only when the
// choice differs. A style set by hand thus survives an edit of other values.
void TDiscontinuityManager::ApplyLineStyle(const tagUserValue* newValues)
{
    if (styleValueIndex_ == 0)
        return;
    const int32_t b = newValues[styleValueIndex_ - 1].integer;
    if (b == stagedValues_[styleValueIndex_ - 1].integer)
        return;
    const tagItemChoiceList* choices = template_->ChoiceLists[styleItemNumber_];
    stagedFixed_.lineWidth = 1;
    // No valid choice, including 0 for none, gives a solid black line of width 1.
    if (b < 1 || b > ChoiceCount(choices)) {
        stagedFixed_.lineType = 0;
        stagedFixed_.colour = 0;
        return;
    }
    const tagItemChoice& choice = choices->Choices[b];
    stagedFixed_.lineType = choice.LineType >= 1 && choice.LineType <= 4 ? choice.LineType : 0;
    stagedFixed_.colour = ChoiceColour(choice.Color);
}

// Copies the record as given, width value and style included, without asking the width store or
// the template. Returns the new record number, or 0 without a template or on a list error.
int32_t TDiscontinuityManager::AddRecord(const tagDiscontinuityRecord& record)
{
    RecordsChanged();
    if (!list_)
        return 0;
    stagedFixed_ = {};
    stagedFixed_.recordedDepth = record.recordedDepth;
    stagedFixed_.adjustedDepth = record.adjustedDepth;
    stagedFixed_.dipDirection = record.dipDirection;
    stagedFixed_.dip = record.dip;
    stagedFixed_.tracePhase = record.tracePhase;
    stagedFixed_.traceAmplitude = record.traceAmplitude;
    stagedFixed_.markAzimuth = record.markAzimuth;
    stagedFixed_.widthValue = record.widthValue;
    stagedFixed_.widthLink = record.widthLink;
    stagedFixed_.commentLink = record.commentLink;
    stagedFixed_.lineType = record.lineType;
    stagedFixed_.lineWidth = record.lineWidth;
    stagedFixed_.colour = record.colour;
    std::memset(stagedValues_, 0, sizeof stagedValues_);
    // Only the values that have a column are taken; the remaining slots stay zero.
    std::memcpy(stagedValues_, record.userValues, sizeof(tagUserValue) * userItemCount_);
    try {
        return AddStaged();
    } catch (int) {
        return 0;
    }
}

// For records that come without user values: those start at zero, and the incoming width value is
// dropped too, while a width link is kept.
int32_t TDiscontinuityManager::AddFixedRecord(const tagDiscontinuityFixed& fixed)
{
    RecordsChanged();
    if (!list_)
        return 0;
    stagedFixed_ = fixed;
    stagedFixed_.widthValue = 0;
    stagedFixed_.pad = 0;
    std::memset(stagedValues_, 0, sizeof stagedValues_);
    try {
        return AddStaged();
    } catch (int) {
        return 0;
    }
}

int32_t TDiscontinuityManager::ModifyFixed(int32_t n, const tagDiscontinuityFixed& fixed)
{
    RecordsChanged();
    // Staging first loads the user values, which Unstage writes back along with the new fixed
    // part; without it they would be replaced by those of another record.
    if (!Stage(n))
        return 0;
    stagedFixed_ = fixed;
    stagedFixed_.pad = 0;
    return Unstage(n);
}

// Takes only the links, the width value and the user values from `record`; depths, dip, trace and
// line style keep their stored values.
int32_t TDiscontinuityManager::SetRecord(int32_t n, const tagDiscontinuityRecord& record)
{
    RecordsChanged();
    if (!Stage(n))
        return 0;
    if (record.widthLink != stagedFixed_.widthLink) {
        TWidthManager* widths = owner_ != nullptr ? owner_->Widths() : nullptr;
        if (widths != nullptr)
            widths->GetWidthValue(record.widthLink, stagedFixed_.widthValue);
    } else {
        stagedFixed_.widthValue = record.widthValue;
    }
    stagedFixed_.widthLink = record.widthLink;
    stagedFixed_.commentLink = record.commentLink;
    std::memcpy(stagedValues_, record.userValues, sizeof(tagUserValue) * userItemCount_);
    return Unstage(n);
}

int32_t TDiscontinuityManager::SetRowValues(int32_t n, double widthValue, const tagUserValue* userValues)
{
    RecordsChanged();
    if (!Stage(n))
        return 0;
    // Has to come before the copy of the new values below, since it detects a change by comparing
    // them with the staged ones.
    ApplyLineStyle(userValues);
    // A linked width governs the value, so a typed one is accepted only while no width is linked.
    if (stagedFixed_.widthLink == 0)
        stagedFixed_.widthValue = widthValue;
    std::memcpy(stagedValues_, userValues, sizeof(tagUserValue) * userItemCount_);
    return Unstage(n);
}

int32_t TDiscontinuityManager::GetRecord(int32_t n, tagDiscontinuityRecord& record)
{
    if (!Stage(n))
        return 0;
    record = {};
    record.recordedDepth = stagedFixed_.recordedDepth;
    record.adjustedDepth = stagedFixed_.adjustedDepth;
    record.dipDirection = stagedFixed_.dipDirection;
    record.dip = stagedFixed_.dip;
    record.widthLink = stagedFixed_.widthLink;
    record.widthValue = stagedFixed_.widthValue;
    // For a linked record the value is asked from the width store, replacing the stored copy in
    // the answer only. GetFixed, by contrast, returns the stored copy.
    if (stagedFixed_.widthLink != 0) {
        TWidthManager* widths = owner_ != nullptr ? owner_->Widths() : nullptr;
        if (widths != nullptr)
            widths->GetWidthValue(stagedFixed_.widthLink, record.widthValue);
    }
    record.commentLink = stagedFixed_.commentLink;
    record.tracePhase = stagedFixed_.tracePhase;
    record.traceAmplitude = stagedFixed_.traceAmplitude;
    record.markAzimuth = stagedFixed_.markAzimuth;
    std::memcpy(record.userValues, stagedValues_, sizeof(tagUserValue) * userItemCount_);
    record.lineType = stagedFixed_.lineType;
    record.lineWidth = stagedFixed_.lineWidth;
    record.colour = stagedFixed_.colour;
    return 1;
}

int32_t TDiscontinuityManager::GetFixed(int32_t n, tagDiscontinuityFixed& fixed)
{
    if (!Stage(n))
        return 0;
    fixed = stagedFixed_;
    return n;
}

int32_t TDiscontinuityManager::GetCount() const
{
    return list_ ? list_->Count() : 0;
}

// Returns 0 for a missing record as well, so a caller that must tell this from a depth of 0 has to
// check the number first.
double TDiscontinuityManager::GetRecordedDepth(int32_t n)
{
    return Stage(n) ? stagedFixed_.recordedDepth : 0;
}

bool TDiscontinuityManager::HasRecords(bool& flag, int32_t& count) const
{
    count = GetCount();
    flag = count > 0;
    return flag;
}

int32_t TDiscontinuityManager::DeleteRecord(int32_t n)
{
    RecordsChanged();
    // GetCount is 0 without a list, so this test also covers the null list.
    if (n < 1 || n > GetCount())
        return 0;
    return list_->Delete(n);
}

// Only stores the two depths for Top and Bottom; GetRangeIndexes works from its own arguments.
void TDiscontinuityManager::SetRange(double top, double bottom)
{
    top_ = top;
    bottom_ = bottom;
}

int32_t TDiscontinuityManager::GetRangeIndexes(double top, double bottom, int32_t& first, int32_t& last) const
{
    const int32_t count = GetCount();
    if (count == 0)
        return 0;
    const int32_t from = list_->LowerBound(top);
    const int32_t to = list_->UpperBound(bottom);
    // A window that falls between two records gives to < from: with depths 1, 2 and 3, the window
    // 1.2 to 1.8 gives from 2 and to 1. `first` and `last` are not written in that case.
    if (from > count || to < from)
        return 0;
    first = from;
    last = to;
    return 1;
}

int32_t TDiscontinuityManager::FindDiscontinuityOfWidth(int32_t w)
{
    if (w < 1)
        return 0;
    // The position cache narrows the search to linked records; each link is then read again from
    // the list, so the answer rests on the current value.
    for (const int32_t n : widthLinked_.Positions(GetCount(), [this](int32_t p) {
             Stage(p);
             return stagedFixed_.widthLink;
         }))
        if (Stage(n) && stagedFixed_.widthLink == w)
            return n;
    return 0;
}

// `change` returns true to have the record stored. It must leave recordedDepth alone, because a
// new key could move the record while the loop counts through positions.
template <typename Change> void TDiscontinuityManager::ForEachFixed(Change change)
{
    for (int32_t n = 1; n <= GetCount(); ++n)
        if (Stage(n) && change(stagedFixed_))
            Unstage(n);
}

// Call this in every edit that adds, removes or reorders records or sets a link directly;
// otherwise later link shifts and searches would use outdated positions.
void TDiscontinuityManager::RecordsChanged()
{
    commentLinked_.Forget();
    widthLinked_.Forget();
    reachKnown_ = false;
}

// Computed once and kept until RecordsChanged. A trace centred at 10.3 with amplitude 0.4 starts
// at 9.9, so a window ending at 10.0 finds it once widened to 10.4. The scan overwrites the
// staging record.
double TDiscontinuityManager::WidestTraceReach()
{
    if (!reachKnown_) {
        widestReach_ = 0;
        for (int32_t n = 1; n <= GetCount(); ++n)
            if (Stage(n) && stagedFixed_.traceAmplitude > widestReach_)
                widestReach_ = stagedFixed_.traceAmplitude;
        reachKnown_ = true;
    }
    return widestReach_;
}

template <typename Rule>
void TDiscontinuityManager::ShiftLinks(
    TLinkedRecords& linked, int32_t tagDiscontinuityFixed::*field, Rule rule)
{
    linked.Shift(
        GetCount(),
        [this, field](int32_t n) {
            Stage(n);
            return stagedFixed_.*field;
        },
        [this, field](int32_t n, int32_t link) {
            // Stages again before writing, because Unstage stores all columns and the staging
            // record may hold another row by then.
            Stage(n);
            stagedFixed_.*field = link;
            Unstage(n);
        },
        rule);
}

// For a width inserted as number w, which is 1 or more, so that 0 for no link stays 0. With w = 3,
// links 2, 3 and 5 become 2, 4 and 6.
void TDiscontinuityManager::ShiftWidthLinksUp(int32_t w)
{
    ShiftLinks(widthLinked_, &tagDiscontinuityFixed::widthLink,
        [w](int32_t link) { return link < w ? link : link + 1; });
}

void TDiscontinuityManager::ClearWidthLinks(int32_t w)
{
    ShiftLinks(
        widthLinked_, &tagDiscontinuityFixed::widthLink, [w](int32_t link) { return link == w ? 0 : link; });
}

// Run ClearWidthLinks(w) first: a link equal to w is left as it is here and would then point to
// the width that moved down into number w. After deleting 3, link 5 becomes 4.
void TDiscontinuityManager::ShiftWidthLinksDown(int32_t w)
{
    ShiftLinks(widthLinked_, &tagDiscontinuityFixed::widthLink,
        [w](int32_t link) { return link <= w ? link : link - 1; });
}

// Moving width 2 to 5 turns link 2 into 5 and links 3, 4 and 5 into 2, 3 and 4.
void TDiscontinuityManager::MoveWidthLinks(int32_t from, int32_t to)
{
    if (from != to)
        ShiftLinks(widthLinked_, &tagDiscontinuityFixed::widthLink,
            [from, to](int32_t link) { return MovedNumber(link, from, to); });
}

void TDiscontinuityManager::ShiftCommentLinksUp(int32_t c)
{
    ShiftLinks(commentLinked_, &tagDiscontinuityFixed::commentLink,
        [c](int32_t link) { return link == 0 || link < c ? link : link + 1; });
}

// Clears and closes the gap in one pass, unlike the width pair: deleting comment 3 turns links 2,
// 3 and 5 into 2, 0 and 4.
void TDiscontinuityManager::ShiftCommentLinksDown(int32_t c)
{
    ShiftLinks(commentLinked_, &tagDiscontinuityFixed::commentLink,
        [c](int32_t link) { return link == c ? 0 : (link > c ? link - 1 : link); });
}

void TDiscontinuityManager::MoveCommentLinks(int32_t from, int32_t to)
{
    if (from != to)
        ShiftLinks(commentLinked_, &tagDiscontinuityFixed::commentLink,
            [from, to](int32_t link) { return MovedNumber(link, from, to); });
}

void TDiscontinuityManager::RefreshWidthValues()
{
    RecordsChanged();
    TWidthManager* widths = owner_ != nullptr ? owner_->Widths() : nullptr;
    if (widths == nullptr)
        return;
    // Records without a link keep their own value, and nothing is stored when the width store
    // answers 0.
    ForEachFixed([widths](tagDiscontinuityFixed& f) {
        return f.widthLink != 0 && widths->GetWidthValue(f.widthLink, f.widthValue) != 0;
    });
}

int32_t TDiscontinuityManager::AttachComment(int32_t n, const char* text)
{
    TCommentManager* comments = owner_ != nullptr ? owner_->Comments() : nullptr;
    if (comments == nullptr || n < 1 || n > GetCount())
        return 0;
    const int32_t c = comments->CreateAttached(CommentOfDiscontinuity, n, text);
    // Staged only after the comment exists: inserting it can shift the comment links of other
    // records, which goes through the same staging record.
    if (c == 0 || !Stage(n))
        return 0;
    stagedFixed_.commentLink = c;
    Unstage(n);
    // The record has gained a link that the cached positions don't know of, so they must be found
    // again.
    RecordsChanged();
    return c;
}

int32_t TDiscontinuityManager::DeleteLinkedComment(int32_t n)
{
    TCommentManager* comments = owner_ != nullptr ? owner_->Comments() : nullptr;
    if (comments == nullptr || !Stage(n) || stagedFixed_.commentLink == 0)
        return 0;
    // The link isn't cleared here; that is left to the comment store, which adjusts comment links
    // through ShiftCommentLinksDown.
    return comments->DeleteRecord(stagedFixed_.commentLink);
}

// Redoes the values that depend on the changed adjustment for records from startDepth to endDepth;
// note that endDepth comes first in the arguments. Returns 0, with `first` and `last` untouched,
// when no record lies at or below startDepth.
int32_t TDiscontinuityManager::RecomputeAfterAdjust(
    int32_t reason, int32_t& first, int32_t& last, double endDepth, double startDepth)
{
    RecordsChanged();
    const int32_t count = GetCount();
    if (count == 0)
        return 0;
    int32_t n = list_->LowerBound(startDepth);
    if (n > count)
        return 0;
    first = n;
    for (; n <= count; ++n) {
        Stage(n);
        // Records are in recorded depth order, so the first one past endDepth ends the work.
        if (stagedFixed_.recordedDepth > endDepth)
            break;
        if (reason == DepthAdjustChanged)
            stagedFixed_.adjustedDepth = ConvertToAdjusted(owner_, stagedFixed_.recordedDepth);
        else if (reason == DirectionAdjustChanged && owner_ != nullptr)
            owner_->StrikeDipOfTrace(stagedFixed_.recordedDepth, stagedFixed_.dipDirection, stagedFixed_.dip,
                stagedFixed_.tracePhase, stagedFixed_.traceAmplitude);
        Unstage(n);
    }
    // When no record lies in the range this is one less than `first`, for example 4 and 3, so a
    // loop from first to last does nothing.
    last = n - 1;
    return 1;
}

int32_t TDiscontinuityManager::RecomputeAll()
{
    RecordsChanged();
    if (!list_)
        return 0;
    const int32_t count = GetCount();
    for (int32_t n = 1; n <= count; ++n) {
        Stage(n);
        stagedFixed_.adjustedDepth = ConvertToAdjusted(owner_, stagedFixed_.recordedDepth);
        if (owner_ != nullptr)
            owner_->StrikeDipOfTrace(stagedFixed_.recordedDepth, stagedFixed_.dipDirection, stagedFixed_.dip,
                stagedFixed_.tracePhase, stagedFixed_.traceAmplitude);
        Unstage(n);
    }
    // One more than the number of records, so an empty list answers 1 and only a missing list
    // answers 0.
    return count + 1;
}

// Overwrites the line style of every record from its current choice, including styles set by hand,
// whereas ApplyLineStyle acts only on a changed choice. Does nothing when the template has no
// style item.
void TDiscontinuityManager::RestyleAll()
{
    RecordsChanged();
    if (styleValueIndex_ == 0)
        return;
    const tagItemChoiceList* choices = template_->ChoiceLists[styleItemNumber_];
    for (int32_t n = 1; n <= GetCount(); ++n) {
        Stage(n);
        const int32_t b = stagedValues_[styleValueIndex_ - 1].integer;
        if (b >= 1 && b <= ChoiceCount(choices)) {
            stagedFixed_.lineType = choices->Choices[b].LineType;
            stagedFixed_.lineWidth = choices->Choices[b].LineWidth;
            stagedFixed_.colour = choices->Choices[b].Color;
        } else {
            stagedFixed_.lineType = 0;
            stagedFixed_.lineWidth = 1;
            stagedFixed_.colour = 0;
        }
        Unstage(n);
    }
}
