// The old data format (LMD): the document written as one, and built from one.
#include "core/DataManager.h"

#include "files/ImageLinkInfo.h"
#include "files/LmdGeometry.h"
#include "files/LumDataOLD.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/RecordLists.h"
#include "model/WidthManager.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kJapanese = 17;
// Classes in the file count from 0, so the twelve choices take 0..11 and 12 stands for no choice.
constexpr int16_t kNoClass = 12;
constexpr int kClassItems = 4;

// The writer's merge of widths and discontinuities in depth order.
struct MergeItem {
    // Depth by which the list is sorted; for a width it is the middle of its two ends.
    double key;
    int32_t discontinuity; // number, 0 none
    int32_t width; // number, 0 none
};
static_assert(sizeof(MergeItem) == 16);

std::unique_ptr<TStaticListSortDouble> TemporaryList(uint32_t recordSize)
{
    return std::make_unique<TStaticListSortDouble>(recordSize, 32000, 128, 128, 0);
}

// Only items of these two types hold a choice number in their integer value, which is what the
// file's classes can take.
bool CarriesClass(int32_t type)
{
    return type == ITEM_SORT || type == ITEM_ATTR;
}

// Document azimuths 0..360 are written 180 degrees round.
int16_t FileAzimuth(double azimuth)
{
    // The fraction is cut off and one turn is taken away only above 360: 10.7 gives 190, 270 gives
    // 90, and 180 gives 360, not 0.
    int32_t shifted = static_cast<int32_t>(std::trunc(azimuth + 180.0));
    if (shifted > 360)
        shifted -= 360;
    return static_cast<int16_t>(shifted);
}

// Turns FileAzimuth back, apart from the lost fraction: 90 gives 270, 360 gives 180 and 180 gives
// 0.
double DocumentAzimuth(int16_t fileAzimuth)
{
    const double azimuth = fileAzimuth - 180.0;
    return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
}

// Always carries the recorded depths and starts without a link; a negative LinkedDiscontinuity is
// what the import reads as none.
tagLmdWidth OldWidth(const tagWidthRecord& record)
{
    tagLmdWidth width {};
    width.Depth1 = record.recordedDepth1;
    width.Azimuth1 = FileAzimuth(record.azimuth1);
    width.Depth2 = record.recordedDepth2;
    width.Azimuth2 = FileAzimuth(record.azimuth2);
    width.Width = record.widthValue;
    width.LinkedDiscontinuity = -1;
    return width;
}

std::string Pick(int32_t language, const std::string& english, const std::string& japanese)
{
    return language == kJapanese ? japanese : english;
}

} // namespace

// Builds an RLumDataOLD from the document and writes it. Widths and discontinuities are first
// merged into one list, so that linked ones are added together and all go out in order of depth.
// The document itself is not changed.
bool TDataManager::WriteOldFormat(const NativePath& path, int32_t depthKind, std::string* reason)
{
    // Callers may pass no reason; every failure goes through here so that a null pointer is not
    // written to.
    auto failed = [reason](const std::string& why) {
        if (reason != nullptr)
            *reason = why;
        return false;
    };
    const bool recorded = depthKind == 2;
    try {
        auto merge = TemporaryList(sizeof(MergeItem));
        auto lmd = std::make_unique<RLumDataOLD>();
        lmd->ClearAll();
        lmd->Header = OldHeaderTexts();
        lmd->StartDepth = RoundToFiveDecimals(top_);
        lmd->EndDepth = RoundToFiveDecimals(bottom_);
        lmd->Diameter = diameter_;

        for (int32_t n = 1; n <= depthAdjust_->GetCount(); ++n) {
            tagDepthAdjustPoint point {};
            depthAdjust_->GetPoint(n, point);
            if (!lmd->AddDepthPair({ point.recordedDepth, point.adjustedDepth }))
                return failed("out of memory");
        }
        for (int32_t n = 1; n <= directionAdjust_->GetCount(); ++n) {
            tagDirectionPoint point {};
            directionAdjust_->GetPoint(n, point);
            if (!lmd->AddDirection({ point.recordedDepth, static_cast<double>(point.azimuth),
                    static_cast<double>(point.inclination) }))
                return failed("out of memory");
        }

        const int32_t widthCount = widths_->GetCount();
        for (int32_t n = 1; n <= widthCount; ++n) {
            tagWidthRecord width {};
            widths_->GetRecord(n, width);
            // Ends at 12.0 and 12.4 give the key 12.2. The widths are added in number order before
            // anything else, which puts width n at position n.
            const MergeItem item { (width.recordedDepth1 + width.recordedDepth2) * 0.5, 0, n };
            merge->Add(&item);
        }
        tagDiscontinuityRecord record {};
        for (int32_t d = 1; d <= discontinuities_->GetCount(); ++d) {
            discontinuities_->GetRecord(d, record);
            const MergeItem own { recorded ? record.recordedDepth : record.adjustedDepth, d, 0 };
            // A discontinuity without a usable link, 0 included, gets an item of its own.
            if (record.widthLink < 1 || record.widthLink > widthCount) {
                merge->Add(&own);
                continue;
            }
            // The merge item of width w is still at position w. Of two
            // discontinuities on one width the later makes the pair; the
            // earlier goes on with its own width value.
            MergeItem item {};
            // If discontinuities 3 and 7 both name width 2, 3 is stored in the width's item first;
            // when 7 comes, 3 is added again as an item alone and 7 takes its place. No
            // discontinuity is dropped and no width is written twice.
            merge->Get(record.widthLink, &item);
            if (item.discontinuity != 0) {
                tagDiscontinuityRecord earlier {};
                discontinuities_->GetRecord(item.discontinuity, earlier);
                const MergeItem alone { recorded ? earlier.recordedDepth : earlier.adjustedDepth,
                    item.discontinuity, 0 };
                merge->Add(&alone);
            }
            item.discontinuity = d;
            merge->Set(record.widthLink, &item);
        }
        // Sorting ends the match of position and width number, so all links must be worked out
        // before it.
        merge->Sort();

        const int32_t userItems = discontinuities_->UserItemCount();
        const int32_t* userTypes = discontinuities_->UserItemTypes();
        for (int32_t position = 1; position <= merge->Count(); ++position) {
            MergeItem item {};
            merge->Get(position, &item);
            tagWidthRecord width {};
            if (item.width != 0)
                widths_->GetRecord(item.width, width);
            // A width that no discontinuity claimed is written alone.
            if (item.discontinuity == 0) {
                if (!lmd->AddWidth(OldWidth(width)))
                    return failed("out of memory");
                continue;
            }
            discontinuities_->GetRecord(item.discontinuity, record);
            tagLmdDiscontinuity a {};
            // The width's item keeps the middle of the width as its sort key, but the depth
            // written here is the discontinuity's own.
            a.Depth = recorded ? record.recordedDepth : record.adjustedDepth;
            TOrientationPair strikeDip {};
            ConvertOrientation(
                strikeDip, kNotationStrikeDip, { record.dipDirection, record.dip }, kNotationDipDirection);
            a.Strike = static_cast<int16_t>(strikeDip.First);
            // A vertical dip is written as -90; the import accepts either sign.
            a.Dip = static_cast<int16_t>(strikeDip.Second == 90 ? -90 : strikeDip.Second);
            a.Width = record.widthValue;
            int16_t classes[kClassItems] = { kNoClass, kNoClass, kNoClass, kNoClass };
            // Choices 1..12 go out as 0..11, so choice 5 becomes class 4. Items of another type,
            // an unset value of 0 and choices past 12 stay at kNoClass. OldFormatLosses repeats
            // this rule and must change with it.
            for (int k = 0; k < kClassItems && k < userItems; ++k) {
                const int32_t choice = record.userValues[k].integer;
                if (CarriesClass(userTypes[k]) && choice >= 1 && choice <= 12)
                    classes[k] = static_cast<int16_t>(choice - 1);
            }
            a.Class1 = classes[0];
            a.Class2 = classes[1];
            a.Class3 = classes[2];
            a.Class4 = classes[3];
            // The mark's azimuth step on the trace, within 0..359.
            const int32_t mark = static_cast<int32_t>(std::trunc(record.markAzimuth + 180.0));
            // The second remainder brings negative values into range: an azimuth of 200 gives 380
            // and then 20, while -200 gives -20 and then 340.
            a.Mark = static_cast<int16_t>(((mark % 360) + 360) % 360);
            a.LinkedWidth = -1;
            bool added = false;
            if (item.width != 0) {
                const tagLmdWidth w = OldWidth(width);
                // In a pair both records carry the width measured by the width record; the
                // discontinuity's own value counts only when it is written alone.
                a.Width = w.Width;
                added = lmd->AddLinkedPair(a, w);
            } else {
                added = lmd->AddDiscontinuity(a);
            }
            if (!added)
                return failed("out of memory");
        }
        if (!lmd->WriteOldDataFile(path))
            return failed(lmd->GetError());
        return true;
    } catch (int code) {
        // The record lists report failure by throwing an int, which is turned into an ordinary
        // failed result here.
        return failed("a record list failed (" + std::to_string(code) + ")");
    }
}

// Copies the file's contents into the caller's lists without converting depths or widths. On a
// file that cannot be read nothing is set; if a list fails later, the header values and the
// records added so far remain with the caller.
bool TDataManager::ReadOldFormat(const NativePath& path, tagOldHeaderTexts& header, double& startDepth,
    double& endDepth, double& diameter, TStaticListSortDouble& depthPoints,
    TStaticListSortDouble& directionPoints, TStaticListSortDouble& widths,
    TStaticListSortDouble& discontinuities, std::string* reason)
{
    auto lmd = std::make_unique<RLumDataOLD>();
    if (!lmd->ReadOldDataFile(path)) {
        if (reason != nullptr)
            *reason = lmd->GetError();
        return false;
    }
    header = lmd->Header;
    startDepth = lmd->StartDepth;
    endDepth = lmd->EndDepth;
    diameter = lmd->Diameter;
    try {
        // Records of RLumDataOLD are numbered from 0, whereas those of the document's lists are
        // numbered from 1.
        for (int32_t i = 0; i < lmd->GetDepthPairCount(); ++i) {
            tagLmdDepthPair pair {};
            lmd->GetDepthPair(i, pair);
            const tagDepthAdjustPoint point { pair.RecordedDepth, pair.AdjustedDepth };
            depthPoints.Add(&point);
        }
        for (int32_t i = 0; i < lmd->GetDirectionCount(); ++i) {
            tagLmdDirection direction {};
            lmd->GetDirection(i, direction);
            tagDirectionPoint point {};
            point.recordedDepth = direction.Depth;
            // The document keeps hole directions in whole degrees, so fractions are cut off: 45.9
            // becomes 45.
            point.azimuth = static_cast<int32_t>(std::trunc(direction.Azimuth));
            point.inclination = static_cast<int32_t>(std::trunc(direction.Inclination));
            point.origin = 1;
            directionPoints.Add(&point);
        }
        for (int32_t i = 0; i < lmd->GetWidthCount(); ++i) {
            tagLmdWidth width {};
            lmd->GetWidth(i, width);
            widths.Add(&width);
        }
        for (int32_t i = 0; i < lmd->GetDiscontinuityCount(); ++i) {
            tagLmdDiscontinuity discontinuity {};
            lmd->GetDiscontinuity(i, discontinuity);
            discontinuities.Add(&discontinuity);
        }
    } catch (int code) {
        if (reason != nullptr)
            *reason = "the file holds more records than a document can (" + std::to_string(code) + ")";
        return false;
    }
    return true;
}

// Finds the phase and amplitude of the trace a plane leaves on the image, from its attitude, the
// hole's direction at that depth and the diameter. It relies on oriented_ and the direction points
// being up to date.
void TDataManager::TraceOfAttitude(
    double depth, int32_t dipDirection, int32_t dip, double& phase, double& amplitude) const
{
    int32_t azimuth = 0;
    int32_t inclination = -90;
    directionAdjust_->DirectionAtDepth(depth, azimuth, inclination);
    // The diameter is kept in millimetres: 66 gives 0.066 m.
    const double metres = diameter_ * 0.001;
    if (oriented_ != 0 || inclination == 90 || inclination == -90) {
        // An oriented image takes the hole azimuth into the conversion. For a vertical hole with
        // an image that is not oriented the azimuth is given as 0.
        TrueAttitudeToTrace(
            amplitude, phase, dip, dipDirection, inclination, oriented_ != 0 ? azimuth : 0, metres);
        return;
    }
    // StrikeDipOfTrace turns the phase of an image that is not oriented by
    // the hole azimuth first; the trace turns it back.
    TrueAttitudeToTrace(amplitude, phase, dip, dipDirection, inclination, azimuth, metres);
    // With azimuth 30 and a negative inclination a phase of 350 gives 380 and then 20; with a
    // positive inclination a phase of 10 gives -20 and then 340. One turn of correction is enough
    // while both angles lie within a turn.
    phase += inclination > 0 ? -azimuth : azimuth;
    if (phase < 0.0)
        phase += 360.0;
    else if (phase >= 360.0)
        phase -= 360.0;
}

// Fills the document from an old file. The template must be set and oriented_ read beforehand,
// since the classes go into the template's items and the traces depend on the orientation. False
// can mean that nothing was read or that only some records were stored.
bool TDataManager::ImportOldFormat(const NativePath& path, std::string* reason)
{
    auto widthList = TemporaryList(sizeof(tagLmdWidth));
    auto discontinuityList = TemporaryList(sizeof(tagLmdDiscontinuity));
    tagOldHeaderTexts header {};
    double start = 0.0;
    double end = 0.0;
    double diameter = 0.0;
    const bool read = ReadOldFormat(path, header, start, end, diameter, depthAdjust_->PointList(),
        directionAdjust_->PointList(), *widthList, *discontinuityList, reason);
    WidthDecimals = 2;
    if (!read)
        return false;

    // Set only once the file has been read. OpenOldFormat puts 1 here before, and by that
    // difference tells a failed import from a partial one.
    fileVersion_ = 310;
    OldHeaderTexts() = header;
    // A file without a range keeps the range of the linked images.
    if (start < end) {
        top_ = start;
        bottom_ = end;
    }
    SpreadRange();
    diameter_ = diameter;
    tagGeometryInfo geometry {};
    information_->GetGeometryInfo(geometry);
    // The field is cleared first because the copy brings no terminator of its own and a longer
    // earlier text would leave its tail behind.
    std::memset(geometry.Locality, 0, sizeof geometry.Locality);
    std::memcpy(geometry.Locality, header.Title1, Sjis::CutLength(header.Title1, sizeof header.Title1));
    information_->SetGeometryInfo(geometry);
    tagBoringInfo boring {};
    information_->GetBoringInfo(boring);
    std::memset(boring.Boring, 0, sizeof boring.Boring);
    std::memcpy(boring.Boring, header.Title2, Sjis::CutLength(header.Title2, sizeof header.Title2));
    boring.Diameter = diameter;
    information_->SetBoringInfo(&boring);

    // The depth points were added in file order. They are sorted before the direction points,
    // widths and discontinuities get their adjusted depths from them.
    depthAdjust_->PointList().Sort();
    directionAdjust_->Sort();
    int32_t first = 0;
    int32_t last = 0;
    directionAdjust_->UpdateAdjustedDepths(DepthAdjustChanged, first, last, bottom_, top_);

    bool stored = true;
    // The width each discontinuity of the file is linked to, by its index.
    const int32_t discontinuityCount = discontinuityList->Count();
    std::vector<int32_t> widthOf(static_cast<std::size_t>(discontinuityCount), 0);
    // The widths are put in order before they are added, so the numbers noted in widthOf remain
    // valid as links. The discontinuities must stay in file order, because the links name them by
    // their index there.
    widthList->Sort();
    for (int32_t i = 1; i <= widthList->Count(); ++i) {
        tagLmdWidth old {};
        widthList->Get(i, &old);
        tagWidthRecord width {};
        width.recordedDepth1 = old.Depth1;
        width.recordedDepth2 = old.Depth2;
        width.adjustedDepth1 = depthAdjust_->RecordedToAdjusted(old.Depth1);
        width.adjustedDepth2 = depthAdjust_->RecordedToAdjusted(old.Depth2);
        width.azimuth1 = DocumentAzimuth(old.Azimuth1);
        width.azimuth2 = DocumentAzimuth(old.Azimuth2);
        width.widthValue = old.Width;
        width.lineType = 0;
        width.lineWidth = 1;
        width.colour = kDefaultRecordColour;
        try {
            // A list that takes no more throws; what was stored so far stays, and with stored
            // false the loop over the discontinuities does not start.
            widths_->List().Add(&width);
        } catch (int) {
            stored = false;
            break;
        }
        // The file's index counts from 0 and the document's width number from 1: if the third
        // width names discontinuity 0, widthOf[0] becomes 3. When two widths name the same one,
        // the later in sorted order wins. An index out of range is taken as no link.
        if (old.LinkedDiscontinuity >= 0 && old.LinkedDiscontinuity < discontinuityCount)
            widthOf[static_cast<std::size_t>(old.LinkedDiscontinuity)] = widths_->GetCount();
    }

    // Class 12 (none) exists only in files of the newer convention; without
    // it the user says which one the file follows.
    bool newerConvention = false;
    // One class of 12 or more settles the question, so the search ends there and the user is not
    // asked.
    for (int32_t i = 1; i <= discontinuityCount && !newerConvention; ++i) {
        tagLmdDiscontinuity old {};
        discontinuityList->Get(i, &old);
        newerConvention = old.Class1 >= 12 || old.Class2 >= 12 || old.Class3 >= 12 || old.Class4 >= 12;
    }
    if (!newerConvention) {
        newerConvention = Prompts::Current().Message("LUMO Data Processing Program",
                              Pick(hooks_.language, "Is This LMD saved by Orin before version 2.6?",
                                  "このLMDファイルはORIN2.6以前で保存されたものですか?"),
                              PromptButtons::YesNo, PromptIcon::Question)
            != PromptAnswer::Yes;
    }
    // The conventions differ for class 11: in the newer one it is the twelfth choice, in the older
    // one it lies outside the valid 0..10 and leaves the value unset.
    const int32_t classCount = newerConvention ? 12 : 11;

    const int32_t userItems = discontinuities_->UserItemCount();
    const int32_t* userTypes = discontinuities_->UserItemTypes();
    for (int32_t i = 1; stored && i <= discontinuityCount; ++i) {
        tagLmdDiscontinuity old {};
        discontinuityList->Get(i, &old);
        tagDiscontinuityRecord record {};
        record.recordedDepth = old.Depth;
        record.adjustedDepth = depthAdjust_->RecordedToAdjusted(old.Depth);
        TOrientationPair attitude {};
        // Reverses the conversion of WriteOldFormat: the file holds strike and dip, the document
        // dip direction and dip.
        ConvertOrientation(attitude, kNotationDipDirection, { old.Strike, old.Dip }, kNotationStrikeDip);
        record.dipDirection = attitude.First;
        record.dip = attitude.Second;
        record.widthLink = widthOf[static_cast<std::size_t>(i - 1)];
        record.widthValue = old.Width;
        TraceOfAttitude(old.Depth, record.dipDirection, record.dip, record.tracePhase, record.traceAmplitude);
        // A vertical plane gets the fixed amplitude -1.0 in place of the calculated one; the phase
        // is kept.
        if (old.Dip == 90 || old.Dip == -90)
            record.traceAmplitude = -1.0;
        // Undoes the half turn of the writer: a mark of 20 becomes 200.
        record.markAzimuth = DocumentAzimuth(old.Mark);
        const int16_t classes[kClassItems] = { old.Class1, old.Class2, old.Class3, old.Class4 };
        for (int k = 0; k < kClassItems && k < userItems; ++k) {
            // Back from the file's 0-based class to the 1-based choice: 4 becomes 5. Any other
            // value leaves the item at 0, unset.
            if (CarriesClass(userTypes[k]) && classes[k] >= 0 && classes[k] < classCount)
                record.userValues[k].integer = classes[k] + 1;
        }
        record.lineType = 0;
        record.lineWidth = 1;
        record.colour = kDefaultRecordColour;
        // AddRecord answers 0 when the record cannot be taken, which ends the loop and makes the
        // import partial.
        stored = discontinuities_->AddRecord(record) != 0;
    }
    // Done after a partial import too, so that the points which were read have their ends marked.
    depthAdjust_->MarkEnds();
    directionAdjust_->MarkEnds();
    if (!stored && reason != nullptr)
        *reason = "the file holds more records than a document can";
    return stored;
}

// Gathers what the import depends on, in order: a linked LUM image, its orientation, and a
// template. If the image or the template is missing the file is not read at all.
TDocumentRead TDataManager::OpenOldFormat(const NativePath& path, std::string& message)
{
    fileVersion_ = 1;
    bool hasLum = false;
    for (int32_t i = 0; i < linkCount_ && !hasLum; ++i)
        hasLum = links_[i].Kind == 0;
    if (!hasLum) {
        message = Pick(hooks_.language,
            "The old data file " + path.Text()
                + " is opened only with a linked LUM image; it was not opened.",
            "旧形式データファイル" + path.Text() + "はLUM画像をリンクしないと開けません。開きませんでした");
        return TDocumentRead::Failed;
    }
    // Must come before the import, as TraceOfAttitude calculates differently for an oriented
    // image.
    ReadFirstLumHeaderFlag();
    // No dialogs, or no choice made, leads to the standard template.
    const std::string chosen
        = hooks_.dialogs != nullptr ? hooks_.dialogs->ChooseTemplate(hooks_.language) : "";
    TLumTemplate loaded;
    bool ok = chosen.empty() ? LoadStandardTemplate(hooks_.language, loaded)
                             : LoadTemplateFile(NativePath(chosen), loaded);
    if (!ok) {
        Prompts::Current().Message("LUMO Data Processing Program",
            Pick(hooks_.language, "Failed to load Template.", "ﾃﾝﾌﾟﾚｰﾄの読み込みに失敗しました"),
            PromptButtons::Ok, PromptIcon::None);
        // Without a template the discontinuities have no place: the
        // standard one stands in for a chosen one that fails.
        if (!chosen.empty()) {
            // Clears whatever the failed template file may have left before the standard one is
            // loaded into the same object.
            loaded.Reset();
            ok = LoadStandardTemplate(hooks_.language, loaded);
        }
    }
    if (!ok) {
        message = Pick(hooks_.language,
            "No attribute template could be loaded, so the old data file " + path.Text() + " was not opened.",
            "属性テンプレートを読み込めないため、旧形式データファイル" + path.Text() + "を開きませんでした");
        return TDocumentRead::Failed;
    }
    // The document's template is replaced only now, with a loaded one in hand, so the failures
    // above leave it as it was.
    template_->Assign(loaded);
    discontinuities_->SetTemplate(*template_);
    UpdateTemplateText();
    std::string reason;
    if (ImportOldFormat(path, &reason))
        return TDocumentRead::Complete;
    // The version tells whether the file was read before a record failed.
    return ReadFailure(path, reason, fileVersion_ == 1, message);
}

// Lists what WriteOldFormat would leave out, one line for each kind of loss. An empty result tells
// SaveDataFile that it need not ask, so whatever the writer drops must be reported here.
std::string TDataManager::OldFormatLosses() const
{
    const bool japanese = hooks_.language == kJapanese;
    std::string losses;
    auto lose = [&losses, japanese](const char* english, const char* inJapanese) {
        losses += std::string("- ") + (japanese ? inJapanese : english) + "\n";
    };
    if (comments_->GetCount() > 0)
        lose("the comments", "コメント");
    if (template_->ItemCount > 0)
        lose("the attribute template", "属性テンプレート");
    if (linkCount_ > 0)
        lose("the image links", "画像のリンク");

    bool values = false;
    bool fractions = false;
    const int32_t userItems = discontinuities_->UserItemCount();
    const int32_t* userTypes = discontinuities_->UserItemTypes();
    tagDiscontinuityRecord record {};
    // The records are searched only until both flags are set, as one example of each is enough for
    // the message.
    for (int32_t d = 1; d <= discontinuities_->GetCount() && !(values && fractions); ++d) {
        if (discontinuities_->GetRecord(d, record) == 0)
            continue;
        // A width of 2.5 counts as a loss and one of 3.0 does not.
        fractions = fractions || record.widthValue != std::trunc(record.widthValue);
        for (int32_t k = 0; k < userItems && k < kUserValueSlots; ++k) {
            const tagUserValue& value = record.userValues[k];
            // A value with all bytes zero counts as unset and loses nothing. Any other value must
            // be one that the writer can turn into a class: a choice of 1..12 in one of the first
            // four items.
            const bool empty = std::all_of(
                std::begin(value.bytes), std::end(value.bytes), [](unsigned char b) { return b == 0; });
            const bool kept
                = k < kClassItems && CarriesClass(userTypes[k]) && value.integer >= 1 && value.integer <= 12;
            values = values || (!empty && !kept);
        }
    }
    for (int32_t n = 1; n <= widths_->GetCount() && !fractions; ++n) {
        tagWidthRecord width {};
        widths_->GetRecord(n, width);
        fractions = width.widthValue != std::trunc(width.widthValue);
    }
    if (values)
        lose("the attribute values other than choices of the first four attribute items",
            "最初の4項目の選択肢以外の属性値");
    if (fractions)
        lose("the fractions of the widths (whole millimetres are kept)", "開口量の小数部(整数mmは残ります)");

    // Of the borehole information the file keeps the locality, the borehole
    // name and the diameter.
    tagBoringInfo boring {};
    information_->GetBoringInfo(boring);
    // The fields that the file does keep are cleared in these local copies, so whatever is still
    // set in them afterwards is lost by the save.
    std::memset(boring.Boring, 0, sizeof boring.Boring);
    boring.Diameter = 0.0;
    tagGeometryInfo geometry {};
    information_->GetGeometryInfo(geometry);
    std::memset(geometry.Locality, 0, sizeof geometry.Locality);
    // The recorded range comes from the image and the template text goes
    // with the template.
    tagAnalysisInfo analysis {};
    information_->GetAnalysisInfo(analysis);
    analysis.RecordTop = analysis.RecordBottom = 0.0;
    std::memset(analysis.TemplateText, 0, sizeof analysis.TemplateText);
    // Testing the whole block by bytes means that a field added to one of these types counts as a
    // loss without a change here, until it is cleared above as kept.
    const auto blank = [](const void* block, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(block);
        return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
    };
    if (!blank(&boring, sizeof boring) || !blank(&geometry, sizeof geometry)
        || !blank(&analysis, sizeof analysis))
        lose("the borehole and analysis information other than the locality, the borehole name and the "
             "diameter",
            "地点名・孔名・孔径以外の孔の情報と解析情報");
    return losses;
}
