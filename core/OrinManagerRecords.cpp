/*
 * Serves the windows' requests on the open document: it reads adjustment points, discontinuities,
 * widths, comments, information and templates, edits them, and runs the imports and exports.
 * Requests reach the data manager through Store(), which is null while there is no data, so the
 * getters then answer with 0, false or a default. An edit changes the store first, then tells the
 * sheets, image windows and add-ons, and sets the modified mark last. Record numbers start at 1,
 * so 0 can stand for no link. Deletes shift later numbers, so links and attached comments are
 * looked up before the record goes.
 */
#include "core/OrinManager.h"

#include "core/DataManager.h"
#include "core/DocumentSeams.h"
#include "core/FileManager.h"
#include "files/Vnexport.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/MainCommandCodes.h"
#include "model/Orientation.h"
#include "model/RecordLists.h"
#include "model/WidthManager.h"
#include "platform/Prompts.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Record kinds passed to the window notifications. The owner numbers below are a separate set used
// by EditAttachedComment: 4 is a comment here but a width there, so the two must not be mixed.
constexpr int kKindDiscontinuity = 1;
constexpr int kKindWidth = 2;
constexpr int kKindComment = 4;

constexpr int kOwnerWidth = 4;
constexpr int kOwnerDiscontinuity = 5;

const std::string kCaption = "LUMO Data Processing Program";

void Say(int language, const char* english, const char* japanese)
{
    Prompts::Current().Message(kCaption, language == kLanguageJapanese ? japanese : english,
        PromptButtons::Ok, PromptIcon::Information);
}

// The hourglass for the lifetime of the object.
class BusyCursor {
public:
    // Holds a reference, so the main window must outlive the cursor object.
    explicit BusyCursor(TMainWindowSeam& main)
        : main_(main)
    {
        main_.SetBusy(true);
    }
    ~BusyCursor() { main_.SetBusy(false); }
    // A copy would switch the hourglass off when it is destroyed, while the first object still
    // expects it to be on.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    TMainWindowSeam& main_;
};

// The linked comment's text, empty when none is linked.
void LinkedText(TDataManager& data, int comment, char* text)
{
    // No size is passed in, so the caller must supply a buffer large enough for a comment text, as
    // NotifyRecordEdit does with kCommentTextSize.
    text[0] = '\0';
    if (comment != 0 && data.Comments()->GetText(comment, text) == 0)
        text[0] = '\0';
}

// Tells the open windows of a discontinuity or width edit: the sheet gets the
// stored record with its comment text (`removed` after a delete), the image
// windows the old and new depths.
template <class Record, class Records>
void NotifyRecordEdit(TLumDataWindowControlSeam* dataWindows, TLumImageWindowControlSeam* lumWindows,
    TDataManager& data, Records& records, int kind, int command, int given, int result, const Record* removed,
    double oldDepth, double newDepth)
{
    if (dataWindows) {
        if (command == rcDelete) {
            // After a delete the record can no longer be read from the store, so the caller's copy
            // goes out. It may be null, as it is for discontinuities.
            dataWindows->NotifyRecordChanged(kind, rcDelete, given, result, removed, "");
        } else {
            // Read back by `result`, not `given`, because an edit can move the record to another
            // number, and because the store may hold derived values that the caller's record
            // lacks.
            Record stored {};
            char text[kCommentTextSize];
            records.GetRecord(result, stored);
            LinkedText(data, stored.commentLink, text);
            dataWindows->NotifyRecordChanged(kind, command, given, result, &stored, text);
        }
    }
    // Image windows need both depths to erase the old mark and draw the new one. A delete has no
    // new place and sends 0.
    if (lumWindows)
        lumWindows->NotifyRecordChange(
            kind, command, given, result, oldDepth, command == rcDelete ? 0 : newDepth);
}

} // namespace

int TOrinManager::GetDepthAdjustCount()
{
    TDataManager* data = Store();
    return data ? data->DepthAdjust()->GetCount() : 0;
}

bool TOrinManager::GetDepthAdjustEnds(double top[2], double bottom[2])
{
    TDataManager* data = Store();
    return data && data->GetDepthAdjustEnds(top, bottom);
}

bool TOrinManager::GetDepthAdjustPoint(int n, tagDepthAdjustPoint& point)
{
    TDataManager* data = Store();
    return data && data->DepthAdjust()->GetPoint(n, point) != 0;
}

int TOrinManager::GetDirectionAdjustCount()
{
    TDataManager* data = Store();
    return data ? data->DirectionAdjust()->GetCount() : 0;
}

bool TOrinManager::GetDirectionAdjustPoint(int n, tagDirectionPoint& point)
{
    TDataManager* data = Store();
    return data && data->DirectionAdjust()->GetPoint(n, point) != 0;
}

void TOrinManager::GetDirectionAtDepth(double recordedDepth, int& azimuth, int& inclination)
{
    // Defaults for when there is no data manager, so the caller gets defined values in both
    // outputs.
    azimuth = 0;
    inclination = -90;
    if (TDataManager* data = Store())
        data->DirectionAdjust()->DirectionAtDepth(recordedDepth, azimuth, inclination);
}

void TOrinManager::DirectionAtRecordedDepth(double recordedDepth, int& azimuth, int& inclination)
{
    GetDirectionAtDepth(recordedDepth, azimuth, inclination);
}

// depth[0] is the recorded depth and depth[1] the adjusted one. Mode 2 computes the recorded depth
// from the adjusted one, and other modes go the opposite way. Without data the pair stays
// unchanged and the result is still true.
bool TOrinManager::ConvertDepth(int mode, double depth[2])
{
    if (TDataManager* data = Store()) {
        if (mode == 2)
            depth[0] = data->DepthAdjust()->AdjustedToRecorded(depth[1]);
        else
            depth[1] = data->DepthAdjust()->RecordedToAdjusted(depth[0]);
    }
    return true;
}

bool TOrinManager::GetDepthRange(double top[2], double bottom[2])
{
    TDataManager* data = Store();
    return data && data->GetAdjustedRange(top, bottom);
}

bool TOrinManager::IsDepthEqualized()
{
    TDataManager* data = Store();
    return data && data->GetInterpolation() != 0;
}

int TOrinManager::GetDiscontinuityCount()
{
    TDataManager* data = Store();
    return data ? data->Discontinuities()->GetCount() : 0;
}

// The outputs are written only when the record exists. `values` must have room for the complete
// userValues array of a record, since it is copied as one block, and `text` for a full comment.
bool TOrinManager::GetDiscontinuity(int n, double depth[2], int attitude[2], int& widthLink,
    double& widthValue, tagUserValue* values, char* text)
{
    TDataManager* data = Store();
    tagDiscontinuityRecord record {};
    if (!data || data->Discontinuities()->GetRecord(n, record) == 0)
        return false;
    depth[0] = record.recordedDepth;
    depth[1] = record.adjustedDepth;
    attitude[0] = record.dipDirection;
    attitude[1] = record.dip;
    widthLink = record.widthLink;
    widthValue = record.widthValue;
    std::memcpy(values, record.userValues, sizeof record.userValues);
    LinkedText(*data, record.commentLink, text);
    return true;
}

int TOrinManager::FindDiscontinuityOfWidth(int width)
{
    TDataManager* data = Store();
    return data ? data->FindDiscontinuityOfWidth(width) : 0;
}

int TOrinManager::GetWidthCount()
{
    TDataManager* data = Store();
    return data ? data->Widths()->GetCount() : 0;
}

// Means of the two end depths, recorded in [0] and adjusted in [1]: ends at 10.0 and 10.4 give
// 10.2. The adjusted mean is taken from the adjusted ends, not converted from the recorded mean,
// which could differ where the adjustment is not linear between them.
bool TOrinManager::GetWidthSummary(int n, double meanDepth[2], double& widthValue, char* text)
{
    TDataManager* data = Store();
    tagWidthRecord record {};
    if (!data || data->Widths()->GetRecord(n, record) == 0)
        return false;
    meanDepth[0] = (record.recordedDepth1 + record.recordedDepth2) / 2;
    meanDepth[1] = (record.adjustedDepth1 + record.adjustedDepth2) / 2;
    widthValue = record.widthValue;
    LinkedText(*data, record.commentLink, text);
    return true;
}

// A null pointer skips that block, so a caller can ask for just the ones it needs. Without data
// the blocks stay as they were.
void TOrinManager::GetInformation(tagBoringInfo* boring, tagGeometryInfo* geometry, tagAnalysisInfo* analysis)
{
    TDataManager* data = Store();
    if (!data)
        return;
    if (boring)
        data->Information()->GetBoringInfo(*boring);
    if (geometry)
        data->Information()->GetGeometryInfo(*geometry);
    if (analysis)
        data->Information()->GetAnalysisInfo(*analysis);
}

bool TOrinManager::GetTemplate(TLumTemplate& target)
{
    TDataManager* data = Store();
    return data && data->GetTemplate(target);
}

// On true the caller owns the copy and must hand it back to FreeTemplate. On false `copy` is null,
// whether the allocation or the template read failed.
bool TOrinManager::CreateTemplateCopy(TLumTemplate*& copy)
{
    copy = new (std::nothrow) TLumTemplate;
    if (copy == nullptr)
        return false;
    if (GetTemplate(*copy))
        return true;
    // Nobody would free a copy handed out with false.
    delete copy;
    copy = nullptr;
    return false;
}

bool TOrinManager::FreeTemplate(TLumTemplate* copy)
{
    // Deleting null does nothing, so the null left by a failed CreateTemplateCopy may be passed
    // here too.
    delete copy;
    return true;
}

int TOrinManager::GetOrientationNotation()
{
    TDataManager* data = Store();
    return data ? data->RecorderConvention() : 0;
}

// Only the recorded depth, depth[0], goes into the calculation. Without data `attitude` keeps the
// caller's values.
void TOrinManager::StrikeDipOfTrace(const double depth[2], double phase, double amplitude, int attitude[2])
{
    if (TDataManager* data = Store())
        data->StrikeDipOfTrace(depth[0], attitude[0], attitude[1], phase, amplitude);
}

double TOrinManager::WallDistance(
    const double depth1[2], const double depth2[2], double azimuth1, double azimuth2)
{
    TDataManager* data = Store();
    return data ? data->WallDistance(depth1[0], depth2[0], azimuth1, azimuth2) : 0;
}

double TOrinManager::ElevationAtDepth(const double depth[2])
{
    TDataManager* data = Store();
    return data ? data->ElevationAtDepth(depth[0]) : 0;
}

// Writes strike and dip as text from direction `a` and dip `b` in degrees. For a = 120 and b = 45
// the strike is N30E (120 - 90) and the dip 45E, since 120 still falls in the E sector. A
// one-digit number is padded with a space: a = 85 gives "N 5W".
void TOrinManager::FormatStrikeDip(int a, int b, std::string& strike, std::string& dipText)
{
    char text[32];
    // One turn is added, so -30 becomes 330, giving strike N60E and sector NW.
    if (a < 0)
        a += 360;
    strike.clear();
    // A level plane has no strike, so `strike` stays empty.
    if (b == 0) {
        dipText = "LEVEL";
        return;
    }
    // The axis directions get fixed names first. The ranges below would otherwise turn 0 into N90W
    // and 90 into "N 0E".
    if (a == 0)
        strike = "EW";
    else if (a == 90 || a == 270)
        strike = "NS";
    else if (a == 180)
        strike = "WE";
    else {
        if (a < 90)
            std::snprintf(text, sizeof text, "N%2dW", 90 - a);
        else if (a < 180)
            std::snprintf(text, sizeof text, "N%2dE", a - 90);
        else if (a < 270)
            std::snprintf(text, sizeof text, "N%2dW", 270 - a);
        else
            std::snprintf(text, sizeof text, "N%2dE", a - 270);
        strike = text;
    }
    // A vertical plane keeps its strike but gets no sector letter, because it leans to neither
    // side.
    if (b == 90) {
        dipText = "V";
        return;
    }
    // Upper bounds are inclusive and tested in rising order: 30 is still N, 31 is NE. N covers
    // both ends of the circle, 0 to 30 and 331 upward.
    const char* sector = a <= 30 ? "N"
        : a <= 60                ? "NE"
        : a <= 120               ? "E"
        : a <= 150               ? "SE"
        : a <= 210               ? "S"
        : a <= 240               ? "SW"
        : a <= 300               ? "W"
        : a <= 330               ? "NW"
                                 : "N";
    std::snprintf(text, sizeof text, "%2d%s", b, sector);
    dipText = text;
}

void TOrinManager::FormatOrientationText(
    std::string& text, int notation, const int pair[2], int storedNotation, int separator)
{
    TDataManager* data = Store();
    char buffer[64] = "";
    // With the azimuth disabled in the data only the second number of the pair is shown, and the
    // notation and separator play no part.
    if (data && data->EnableAzimuth == 0) {
        std::snprintf(buffer, sizeof buffer, "%d", pair[1]);
    } else {
        // File versions 400 and 401 are formatted under a flag of their own. Without data the
        // version counts as 0, so the flag is off. The leading :: below selects the free function;
        // a plain name would find this method instead.
        const int version = data ? data->GetFileVersion() : 0;
        ::FormatOrientationText(buffer, sizeof buffer, notation, TOrientationPair { pair[0], pair[1] },
            storedNotation, separator != 0, version == 400 || version == 401);
    }
    text = buffer;
}

// Brings everything that carries an adjusted depth up to date between `start` and `end`. Callers
// must have checked Store() already, since it is dereferenced here without a test. Note that the
// managers take `end` before `start`.
void TOrinManager::RecomputeAfterDepthChange(double start, double end)
{
    TDataManager& data = *Store();
    int32_t first = 0;
    int32_t last = 0;
    // The update stands left of the && on purpose: it must run even when no data windows exist,
    // and only the notification depends on them. The same holds for the discontinuities and widths
    // below.
    if (data.DirectionAdjust()->UpdateAdjustedDepths(DepthAdjustChanged, first, last, end, start) != 0
        && dataWindows_)
        dataWindows_->NotifyAdjustmentChanged(dwDirectionSheet, DepthAdjustChanged, first, last);
    // first and last come back from each manager as the range of rows to refresh, so they are
    // cleared to keep one sheet's range from reaching the next.
    first = last = 0;
    if (data.Discontinuities()->RecomputeAfterAdjust(DepthAdjustChanged, first, last, end, start) != 0
        && dataWindows_)
        dataWindows_->NotifyAdjustmentChanged(dwDiscontinuitySheet, DepthAdjustChanged, first, last);
    first = last = 0;
    if (data.Widths()->RecomputeAfterAdjust(DepthAdjustChanged, first, last, end, start) != 0 && dataWindows_)
        dataWindows_->NotifyAdjustmentChanged(dwWidthSheet, DepthAdjustChanged, first, last);
    first = last = 0;
    // No sheet is told about comments here; the image windows learn of the change through the call
    // that follows.
    data.Comments()->RecomputeAfterAdjust(DepthAdjustChanged, first, last, end);
    if (lumWindows_)
        lumWindows_->NotifyAdjustChangeToOthers(DepthAdjustChanged, start, end);
    windowFactory_.RedrawPoleDiagram();
    SetModified();
}

// `n` goes in as the point's number and comes back as the position the store settled on, even if
// the edit failed. An unknown command leaves it alone. The store also reports the depth range
// touched, and only that range is recomputed.
bool TOrinManager::EditDepthAdjustPoint(int command, int& n, const tagDepthAdjustPoint& point)
{
    TDataManager* data = Store();
    if (!data)
        return false;
    BusyCursor busy(main_);
    TDepthAdjustManager& points = *data->DepthAdjust();
    int32_t position = n;
    double start = 0;
    double end = 0;
    int32_t done = 0;
    switch (command) {
    case rcAdd:
        done = points.InsertPoint(position, start, end, point.recordedDepth, point.adjustedDepth);
        break;
    case rcUpdate:
        done = points.ModifyPoint(position, start, end, point);
        break;
    case rcDelete:
        done = points.DeletePoint(position, start, end);
        break;
    default:
        return false;
    }
    n = position;
    if (done == 0)
        return false;
    RecomputeAfterDepthChange(start, end);
    return true;
}

void TOrinManager::SetDepthEqualize(bool flag)
{
    TDataManager* data = Store();
    // An unchanged flag returns early, sparing a full recompute and keeping the document from
    // being marked as modified.
    if (!data || (data->GetInterpolation() != 0) == flag)
        return;
    BusyCursor busy(main_);
    // The file writer saves the data manager's flag; the store converts by its own.
    data->SetInterpolation(flag);
    data->DepthAdjust()->SetUniform(flag);
    double top = 0;
    double bottom = 0;
    // Switching the interpolation can move any depth between adjustment points, so the recompute
    // spans the full data range rather than part of it.
    data->GetRange(top, bottom);
    RecomputeAfterDepthChange(top, bottom);
}

// Works like EditDepthAdjustPoint, but a direction change leaves depths alone: only the
// discontinuities are recomputed, under DirectionAdjustChanged, while widths and comments stay as
// they are.
bool TOrinManager::EditDirectionAdjustPoint(int command, int& n, const tagDirectionPoint& point)
{
    TDataManager* data = Store();
    if (!data)
        return false;
    TDirectionAdjustManager& points = *data->DirectionAdjust();
    int32_t position = n;
    double start = 0;
    double end = 0;
    int32_t done = 0;
    switch (command) {
    case rcAdd:
        done = points.InsertPoint(position, start, end, point);
        break;
    case rcUpdate:
        done = points.ModifyPoint(position, start, end, point);
        break;
    case rcDelete:
        done = points.DeletePoint(position, start, end);
        break;
    default:
        return false;
    }
    n = position;
    BusyCursor busy(main_);
    if (position == 1 && point.inclination == 90)
        Say(language_, "Borehole waas set as vertical upward.Reopen all image window.",
            "鉛直上向き孔に設定されました。全ての画像ウィンドウを開きなおしてください。");
    if (done == 0)
        return false;
    int32_t first = 0;
    int32_t last = 0;
    if (data->Discontinuities()->RecomputeAfterAdjust(DirectionAdjustChanged, first, last, end, start) != 0
        && dataWindows_)
        dataWindows_->NotifyAdjustmentChanged(dwDiscontinuitySheet, DirectionAdjustChanged, first, last);
    if (lumWindows_)
        lumWindows_->NotifyAdjustChangeToOthers(DirectionAdjustChanged, start, end);
    windowFactory_.RedrawPoleDiagram();
    SetModified();
    return true;
}

// Returns 0 before any point is added when there is no data, no file manager or the file cannot be
// read, and 1 after the import.
int TOrinManager::ImportSensorData(const NativePath& path)
{
    TDataManager* data = Store();
    TFileManager* files = Files();
    if (!data || !files)
        return 0;
    // Elements are sized as tagDirectionPoint, the type the data manager takes its sensor points
    // in; reader and consumer both depend on that size.
    TStaticListSortDouble points(sizeof(tagDirectionPoint), 32000, 128, 128, 0);
    if (!files->ReadSensorData(path, points, 0, 0, 0))
        return 0;
    data->AddSensorDirectionPoints(points);
    double top = 0;
    double bottom = 0;
    data->GetRange(top, bottom);
    int32_t first = 0;
    int32_t last = 0;
    // The imported points need adjusted depths of their own, so the direction list is updated over
    // the full range before the discontinuities are recomputed from it.
    data->DirectionAdjust()->UpdateAdjustedDepths(DepthAdjustChanged, first, last, bottom, top);
    // New hole directions change the attitudes of the traces, as a direction edit does.
    if (data->Discontinuities()->RecomputeAfterAdjust(DirectionAdjustChanged, first, last, bottom, top) != 0
        && dataWindows_)
        dataWindows_->NotifyAdjustmentChanged(dwDiscontinuitySheet, DirectionAdjustChanged, first, last);
    if (lumWindows_)
        lumWindows_->NotifyAdjustChangeToOthers(DirectionAdjustChanged, top, bottom);
    windowFactory_.RedrawPoleDiagram();
    // An open direction sheet is closed and opened again so that it is built from the new set of
    // points. A sheet that was closed stays closed.
    if (dataWindows_ && dataWindows_->IsDataWindowOpen(dwDirectionSheet)) {
        dataWindows_->CloseDataWindow(dwDirectionSheet);
        dataWindows_->OpenDataWindow(dwDirectionSheet, "");
    }
    SetModified();
    return 1;
}

// Returns the record's number after the edit, 0 if it failed and -1 for an unknown command. `n`
// changes only on an add; after an update the caller must take the new number from the result,
// since the store may have moved the record.
int TOrinManager::EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record)
{
    TDataManager* data = Store();
    if (!data)
        return 0;
    TDiscontinuityManager& store = *data->Discontinuities();
    // The notification needs the number the record had before the edit, and an add overwrites `n`.
    const int given = n;
    // A window that showed only the old place must drop its mark.
    double oldDepth = record.recordedDepth;
    int result = 0;
    switch (command) {
    case rcAdd:
        result = store.AddFixedRecord(record);
        if (result != 0)
            n = result;
        break;
    case rcUpdate: {
        tagDiscontinuityFixed old {};
        if (store.GetFixed(n, old) != 0)
            oldDepth = old.recordedDepth;
        result = store.ModifyFixed(n, record);
        break;
    }
    case rcDelete: {
        tagDiscontinuityFixed old {};
        if (store.GetFixed(n, old) == 0)
            return 0;
        // The comment goes first: EditAttachedComment finds it through the owner's number, which
        // after DeleteRecord would name another record or none. `owner` is a separate copy because
        // that method takes it by reference.
        if (old.commentLink != 0) {
            int owner = n;
            EditAttachedComment(rcDelete, kOwnerDiscontinuity, owner, "");
        }
        oldDepth = old.recordedDepth;
        result = store.DeleteRecord(n);
        break;
    }
    default:
        return -1;
    }
    if (result == 0)
        return 0;
    // The record type is spelled out because it cannot be deduced from the nullptr passed as the
    // removed record.
    NotifyRecordEdit<tagDiscontinuityRecord>(dataWindows_.get(), lumWindows_.get(), *data, store,
        kKindDiscontinuity, command, given, result, nullptr, oldDepth, record.recordedDepth);
    if (addOns_)
        addOns_->DiscontinuityChanged(command, n);
    SetModified();
    return result;
}

// Variant for edits of a row's width and user values. It sends no record change to the data
// windows itself, only to the image windows. Results are as in EditDiscontinuity, except that an
// add is not handled and gives -1.
int TOrinManager::EditDiscontinuityRow(int command, int& n, double widthValue, const tagUserValue* values)
{
    TDataManager* data = Store();
    if (!data)
        return 0;
    TDiscontinuityManager& store = *data->Discontinuities();
    const int given = n;
    int result = 0;
    if (command == rcUpdate) {
        tagDiscontinuityFixed old {};
        const double oldDepth = store.GetFixed(n, old) != 0 ? old.recordedDepth : 0;
        result = store.SetRowValues(n, widthValue, values);
        if (result == 0)
            return 0;
        // Read back from the new number, so the image windows get the depth the store now holds.
        tagDiscontinuityFixed fixed {};
        store.GetFixed(result, fixed);
        if (lumWindows_)
            lumWindows_->NotifyRecordChange(
                kKindDiscontinuity, rcUpdate, given, result, oldDepth, fixed.recordedDepth);
    } else if (command == rcDelete) {
        tagDiscontinuityFixed old {};
        if (store.GetFixed(n, old) == 0)
            return 0;
        // Width link and comment are both released while `n` still names this record. UnlinkWidth
        // also tells the windows, which clearing the link in the store alone would not do.
        if (old.widthLink != 0)
            UnlinkWidth(n);
        if (old.commentLink != 0) {
            int owner = n;
            EditAttachedComment(rcDelete, kOwnerDiscontinuity, owner, "");
        }
        result = store.DeleteRecord(n);
        if (result == 0)
            return 0;
        if (lumWindows_)
            lumWindows_->NotifyRecordChange(
                kKindDiscontinuity, rcDelete, given, result, old.recordedDepth, old.recordedDepth);
    } else {
        return -1;
    }
    SetModified();
    return result;
}

// Shared by EditWidth and EditWidthRow, which check Store() first. Hands back the removed record
// and its mean recorded depth for their notifications, and repairs the links that discontinuities
// hold to widths.
int TOrinManager::DeleteWidth(int n, tagWidthRecord& record, double& meanDepth)
{
    TDataManager& data = *Store();
    TWidthManager& widths = *data.Widths();
    if (widths.GetRecord(n, record) == 0)
        return 0;
    // Must be asked before the delete, when `n` still names this width.
    const int linked = data.FindDiscontinuityOfWidth(n);
    if (record.commentLink != 0) {
        int owner = n;
        EditAttachedComment(rcDelete, kOwnerWidth, owner, "");
        // Deleting the comment changed the stored record, so it is read again; the caller's copy
        // would otherwise still carry a link to a comment that is gone.
        widths.GetRecord(n, record);
    }
    meanDepth = (record.recordedDepth1 + record.recordedDepth2) / 2;
    const int result = widths.DeleteRecord(n);
    if (result == 0)
        return 0;
    TDiscontinuityManager& discontinuities = *data.Discontinuities();
    // Links to the deleted width are cleared before the higher ones move down. With width 3
    // deleted, a link to 4 becomes 3; clearing after the shift would wipe that valid link too.
    if (linked != 0)
        discontinuities.ClearWidthLinks(n);
    discontinuities.ShiftWidthLinksDown(n);
    if (linked != 0 && dataWindows_)
        dataWindows_->RefreshDiscontinuitySheet(linked);
    return result;
}

// `record` is also an output: an update writes the newly calculated width into it. The result is
// the number after the edit, 0 on failure and -1 for an unknown command.
int TOrinManager::EditWidth(int command, int& n, tagWidthRecord& record)
{
    TDataManager* data = Store();
    if (!data)
        return 0;
    TWidthManager& widths = *data->Widths();
    TDiscontinuityManager& discontinuities = *data->Discontinuities();
    const int given = n;
    double oldDepth = record.recordedDepth1;
    tagWidthRecord removed {};
    int result = 0;
    switch (command) {
    case rcAdd:
        result = widths.InsertRecord(record);
        if (result != 0) {
            n = result;
            // The new width takes its place in the list and pushes later ones up a number, so the
            // links to those must follow or they would point at the wrong width.
            discontinuities.ShiftWidthLinksUp(result);
        }
        break;
    case rcUpdate: {
        // The width follows from the two depths and azimuths, so whatever value the caller put in
        // is replaced before the record is stored.
        record.widthValue = data->WallDistance(
            record.recordedDepth1, record.recordedDepth2, record.azimuth1, record.azimuth2);
        tagWidthRecord old {};
        if (widths.GetRecord(n, old) != 0)
            oldDepth = old.recordedDepth1;
        // Looked up before the store re-sorts, which renumbers the links.
        const int linked = data->FindDiscontinuityOfWidth(n);
        result = widths.ModifyRecord(n, record);
        tagDiscontinuityFixed fixed {};
        // A discontinuity keeps its own copy of the linked width's value. It is rewritten here so
        // that both records agree, and its sheet row is refreshed.
        if (result != 0 && linked != 0 && discontinuities.GetFixed(linked, fixed) != 0) {
            fixed.widthValue = record.widthValue;
            discontinuities.ModifyFixed(linked, fixed);
            tagDiscontinuityRecord stored {};
            discontinuities.GetRecord(linked, stored);
            if (dataWindows_)
                dataWindows_->NotifyRecordChanged(kKindDiscontinuity, rcUpdate, linked, linked, &stored, "");
        }
        break;
    }
    case rcDelete:
        // Passing oldDepth as the last argument makes it the mean depth of the removed width,
        // whereas add and update use the first end's depth.
        result = DeleteWidth(n, removed, oldDepth);
        break;
    default:
        return -1;
    }
    if (result == 0)
        return 0;
    NotifyRecordEdit(dataWindows_.get(), lumWindows_.get(), *data, widths, kKindWidth, command, given, result,
        &removed, oldDepth, record.recordedDepth1);
    if (addOns_)
        addOns_->WidthChanged(command, n);
    SetModified();
    return result;
}

// Only deletion is possible on a width row; other commands give -1. The row's own sheet gets no
// record notification from here, and the image windows receive the mean depth as both old and new
// depth.
int TOrinManager::EditWidthRow(int command, int& n)
{
    if (command != rcDelete)
        return -1;
    if (!Store())
        return 0;
    const int given = n;
    tagWidthRecord removed {};
    double meanDepth = 0;
    const int result = DeleteWidth(n, removed, meanDepth);
    if (result == 0)
        return 0;
    if (lumWindows_)
        lumWindows_->NotifyRecordChange(kKindWidth, rcDelete, given, result, meanDepth, meanDepth);
    SetModified();
    return result;
}

// Unlike the other edit methods this one reports every failure as -1, never 0. After an add or
// update `n` holds the comment's new number.
int TOrinManager::EditComment(int command, int& n, const tagCommentRecord& record)
{
    TDataManager* data = Store();
    if (!data)
        return -1;
    TCommentManager& comments = *data->Comments();
    const int given = n;
    double oldDepth = record.recordedDepth1;
    tagCommentRecord removed {};
    bool deleted = false;
    int result = 0;
    switch (command) {
    case rcAdd:
        result = comments.AddRecord(record);
        if (result != 0)
            n = result;
        break;
    case rcUpdate:
        // An update with empty text counts as a delete and falls through to it, so a comment is
        // not left without text by this path.
        if (record.text[0] != '\0') {
            tagCommentRecord old {};
            if (comments.GetRecord(n, old) != 0)
                oldDepth = old.recordedDepth1;
            result = comments.ModifyRecord(n, record);
            if (result != 0)
                n = result;
            break;
        }
        [[fallthrough]];
    case rcDelete:
        // The record is saved before deletion, because the sheet notification below still needs
        // it.
        if (comments.GetRecord(n, removed) == 0)
            return -1;
        oldDepth = removed.recordedDepth1;
        result = comments.DeleteRecord(n);
        deleted = true;
        break;
    default:
        return -1;
    }
    if (result == 0)
        return -1;
    if (dataWindows_) {
        tagCommentRecord stored {};
        // `deleted` decides, not `command`, since an update with empty text has removed the record
        // as well and there is nothing left to read back.
        if (deleted)
            stored = removed;
        else
            comments.GetRecord(result, stored);
        dataWindows_->NotifyRecordChanged(kKindComment, command, given, result, &stored, "");
    }
    if (lumWindows_)
        lumWindows_->NotifyRecordChange(
            kKindComment, command, given, result, oldDepth, command == rcDelete ? 0 : record.recordedDepth1);
    if (addOns_)
        addOns_->CommentChanged(command, n);
    SetModified();
    return result;
}

// Adds, changes or deletes the comment that hangs on a width or discontinuity. The result is the
// number of the comment concerned, or 0 if nothing was done. Null text counts as empty, and an
// update with empty text becomes a delete.
int TOrinManager::EditAttachedComment(int command, int ownerKind, int& owner, const char* text)
{
    TDataManager* data = Store();
    if (!data || (ownerKind != kOwnerWidth && ownerKind != kOwnerDiscontinuity))
        return 0;
    const char* given = text != nullptr ? text : "";
    if (command == rcUpdate && given[0] == '\0')
        command = rcDelete;
    // The owner's comment link, 0 when the owner is missing or has none.
    int link = 0;
    if (ownerKind == kOwnerDiscontinuity) {
        tagDiscontinuityFixed fixed {};
        if (data->Discontinuities()->GetFixed(owner, fixed) != 0)
            link = fixed.commentLink;
    } else {
        tagWidthRecord width {};
        if (data->Widths()->GetRecord(owner, width) != 0)
            link = width.commentLink;
    }
    int result = 0;
    switch (command) {
    case rcAdd:
        result = ownerKind == kOwnerDiscontinuity ? data->Discontinuities()->AttachComment(owner, given)
                                                  : data->Widths()->AttachComment(owner, given);
        break;
    // An update needs an existing comment; for an owner without one the result stays 0 and nothing
    // is marked as modified.
    case rcUpdate:
        if (link != 0 && data->Comments()->SetText(link, given) != 0)
            result = link;
        break;
    case rcDelete:
        // `link` was read before the deletion, so it can still serve as the non-zero result once
        // the owner's link is gone.
        if (link != 0
            && (ownerKind == kOwnerDiscontinuity ? data->Discontinuities()->DeleteLinkedComment(owner)
                                                 : data->Widths()->DeleteLinkedComment(owner))
                != 0)
            result = link;
        break;
    default:
        return 0;
    }
    if (result == 0)
        return 0;
    SetModified();
    // When a width or discontinuity sheet is the active window, the data windows are not told.
    // ActiveKind also fills in a window number, which is of no use here.
    int number = 0;
    const int kind = ActiveKind(number);
    if (kind != wkWidthSheet && kind != wkDiscontinuitySheet && dataWindows_)
        dataWindows_->NotifyRecordChanged(kKindComment, command, owner, owner, nullptr, given);
    if (lumWindows_)
        lumWindows_->NotifyAdjustChange(-1);
    return result;
}

// Ties a width to a discontinuity and copies the width's value into the link. A discontinuity
// holds one width at a time, so an existing link is dropped first, and a refusal by any window or
// the store ends the call with false.
bool TOrinManager::LinkWidth(int discontinuity, int width)
{
    TDataManager* data = Store();
    if (!data)
        return false;
    int number = 0;
    const int kind = ActiveKind(number);
    // When the request comes from an image window, that window's number is passed on so the
    // notification can leave it out; -1 leaves out none.
    const int skip = kind == wkLumWindow ? number : -1;
    if (data->HasLinkedWidth(discontinuity)) {
        if (dataWindows_ && !dataWindows_->RefreshDiscontinuitySheet(discontinuity))
            return false;
        if (lumWindows_ && !lumWindows_->NotifyUnlink(discontinuity, skip))
            return false;
        if (!data->ClearWidthLink(discontinuity))
            return false;
    }
    double widthValue = 0;
    if (data->Widths()->GetWidthValue(width, widthValue) == 0
        || !data->SetWidthLink(discontinuity, width, widthValue))
        return false;
    // The data windows are told only if an image window was active.
    if (kind == wkLumWindow && dataWindows_)
        dataWindows_->NotifyWidthLinked(discontinuity, width, widthValue);
    if (lumWindows_)
        lumWindows_->NotifyLink(discontinuity, width, widthValue, skip);
    SetModified();
    return true;
}

// Also returns true when no width was linked, so callers need not check first.
// EditDiscontinuityRow uses it ahead of a delete.
bool TOrinManager::UnlinkWidth(int discontinuity)
{
    TDataManager* data = Store();
    if (!data)
        return false;
    if (data->HasLinkedWidth(discontinuity)) {
        if (dataWindows_ && !dataWindows_->RefreshDiscontinuitySheet(discontinuity))
            return false;
        if (!data->ClearWidthLink(discontinuity))
            return false;
        int number = 0;
        const int kind = ActiveKind(number);
        if (lumWindows_)
            lumWindows_->NotifyUnlink(discontinuity, kind == wkLumWindow ? number : -1);
    }
    SetModified();
    return true;
}

// `kind` names the type behind `block`: 1 boring, 2 geometry, 4 analysis. The cast is unchecked,
// so the two must match. Null is passed on for kind 1, but for 2 and 4 it changes nothing.
void TOrinManager::SetInformation(int kind, const void* block)
{
    TDataManager* data = Store();
    if (!data)
        return;
    TInformationManager& information = *data->Information();
    if (kind == 1)
        information.SetBoringInfo(static_cast<const tagBoringInfo*>(block));
    else if (kind == 2 && block)
        information.SetGeometryInfo(*static_cast<const tagGeometryInfo*>(block));
    else if (kind == 4 && block)
        information.SetAnalysisInfo(*static_cast<const tagAnalysisInfo*>(block));
    SetModified();
}

bool TOrinManager::ApplyTemplate(const TLumTemplate& source, int mode)
{
    TDataManager* data = Store();
    if (!data || !data->ApplyTemplate(source, mode))
        return false;
    // The image windows are asked only if the data windows agreed. Missing window controls count
    // as agreement.
    bool answer = !dataWindows_ || dataWindows_->NotifyTemplateChanged(source);
    if (answer)
        answer = !lumWindows_ || lumWindows_->NotifyAdjustChange(99);
    // The markers follow the template's first user item.
    windowFactory_.RedrawPoleDiagram();
    if (answer)
        SetModified();
    return answer;
}

// A file that fails to load brings up a message, while missing data returns 0 silently. The
// template goes into `target` only; the document changes when ApplyTemplate is called.
int TOrinManager::LoadTemplateFile(const NativePath& path, TLumTemplate& target)
{
    TDataManager* data = Store();
    if (!data)
        return 0;
    if (!data->LoadTemplateFile(path, target)) {
        Say(language_, "Failed to load template.", "ﾃﾝﾌﾟﾚｰﾄの読み込みに失敗しました");
        return 0;
    }
    return 1;
}

bool TOrinManager::SaveTemplateFile(const NativePath& path, int mode)
{
    TDataManager* data = Store();
    if (!data || !data->SaveTemplateFile(path)) {
        Say(language_, "Failed to save template.", "ﾃﾝﾌﾟﾚｰﾄの保存に失敗しました");
        return false;
    }
    return true;
}

void TOrinManager::LoadStandardTemplate(TLumTemplate& target)
{
    TDataManager* data = Store();
    // Two languages are in play: dataLanguage_ selects the template, language_ the wording of the
    // message.
    if (!data || !data->LoadStandardTemplate(dataLanguage_, target))
        Say(language_, "Failed to load template.", "ﾃﾝﾌﾟﾚｰﾄの読み込みに失敗しました");
}

int TOrinManager::ExportData(const NativePath& path)
{
    TDataManager* data = Store();
    if (!data)
        return 0;
    // The exporter receives just the data manager, so the decimals option is copied there before
    // the export starts.
    data->WidthDecimals = options_.WidthDecimals;
    if (!exchange_)
        return 0;
    std::string message;
    const int result = exchange_->ExportData(*data, path, language_, message);
    if (result == 0) {
        // The hourglass is switched off before the message, which waits for the user's answer.
        main_.SetBusy(false);
        Prompts::Current().Message(kCaption, message, PromptButtons::Ok, PromptIcon::Error);
    }
    return result;
}

// Runs in three stages: read into a plan, ask about items that would be lost, then apply the
// template and the records. Every failure or a No before the last stage returns 0 with the
// document unchanged.
int TOrinManager::ImportPolnetData(const NativePath& path)
{
    TDataManager* data = Store();
    if (!data || !exchange_)
        return 0;
    // The whole file is read and checked before anything changes.
    TPolnetImport plan;
    std::string message;
    if (exchange_->ReadPolnetData(*data, path, language_, plan, message) == 0) {
        main_.SetBusy(false);
        Prompts::Current().Message(kCaption, message, PromptButtons::Ok, PromptIcon::Error);
        return 0;
    }
    main_.SetBusy(false);
    // Dropped items are listed one to a line in the question. Without any, the import goes ahead
    // unasked.
    if (!plan.droppedItems.empty()) {
        std::string names;
        for (const std::string& name : plan.droppedItems)
            names += "\n    " + name;
        const bool japanese = language_ == kLanguageJapanese;
        const std::string question = japanese
            ? "このファイルのテンプレートには次の項目がありません。項目とその値は失われます:" + names
                + "\n読み込みますか?"
            : "The template of this file lacks these items of the document; they and their values will be "
              "lost:"
                + names + "\nImport the file?";
        if (Prompts::Current().Message(kCaption, question, PromptButtons::YesNo, PromptIcon::Question)
            != PromptAnswer::Yes)
            return 0;
    }
    // The template comes before the records, whose user values belong to its items. A plan without
    // a layout keeps the present template.
    if (plan.layout && !ApplyTemplate(*plan.layout, 0))
        return 0;
    // Created only now, so that the hourglass does not cover the question above.
    BusyCursor busy(main_);
    // The views are rebuilt if records came in or the template changed. A plan that brings neither
    // leaves the document unmodified and still returns 1.
    if (ApplyImportPlan(*data->Discontinuities(), plan) > 0 || plan.layout) {
        RefreshRecordViews();
        SetModified();
    }
    return 1;
}

int TOrinManager::ImportKivSideData()
{
    TDataManager* data = Store();
    if (!data)
        return 0;
    // Set by hand instead of through BusyCursor, because the hourglass must end before the message
    // below rather than at the end of the method.
    main_.SetBusy(true);
    const bool imported = data->ImportKivData();
    main_.SetBusy(false);
    if (!imported) {
        Say(language_, "No linked KIV image has width or comment data beside it.",
            "リンクされたKIV画像に開口量やコメントのデータがありません");
        return 0;
    }
    // Widths came in before linked ones: every sheet row and mark may move.
    if (dataWindows_) {
        // The range from 1 to the count covers the complete sheet. Widths and discontinuities are
        // both refreshed, since the latter refer to widths by number.
        dataWindows_->NotifyAdjustmentChanged(
            dwWidthSheet, DepthAdjustChanged, 1, data->Widths()->GetCount());
        dataWindows_->NotifyAdjustmentChanged(
            dwDiscontinuitySheet, DepthAdjustChanged, 1, data->Discontinuities()->GetCount());
    }
    if (lumWindows_)
        lumWindows_->NotifyAdjustChange(DepthAdjustChanged);
    SetModified();
    return 1;
}
