/*
 * Holds the data of one open document and answers questions of geometry and lookup by combining
 * its stores. The image links supply the depth range while it is empty, and SpreadRange hands it
 * to the depth-based managers. Elevation and trace attitude are worked out from the direction
 * store, the elevation also from the range top and the attitude from the diameter. BeginIteration
 * sets the cursors that NextRecordIndex and GetNextKivFrame then advance, so a new walk starts
 * there.
 */
#include "core/DataManager.h"

#include "files/ImageLinkInfo.h"
#include "model/AdjustManagers.h"
#include "model/CommentManager.h"
#include "model/DataRecords.h"
#include "model/DiscontinuityManager.h"
#include "model/InformationManager.h"
#include "model/LumTemplate.h"
#include "model/Orientation.h"
#include "model/RecordLists.h"
#include "model/ValueText.h"
#include "model/WidthManager.h"
#include "platform/Sjis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kRadian = 0.01745329252;
constexpr int32_t kKindLum = 0;
constexpr int32_t kKindKiv = 1;

}

tagOldHeaderTexts& OldHeaderTexts()
{
    static tagOldHeaderTexts texts {};
    return texts;
}

void KivHalfExtent(double diameter, double& halfHeight, double& halfAngle)
{
    tagCameraFrame frame {};
    frame.Diameter = diameter == 0 ? 70.0 : diameter;
    CalcCameraFrame(frame, tagCameraGeometry(), 1.0);
    // The frame height is in millimetres: 50 gives a half height of 0.025 metres.
    halfHeight = frame.Height * 0.001 * 0.5;
    halfAngle = frame.HalfAngle;
}

// The stores receive this while members declared after them are not yet built, so a store's
// constructor must not reach for its siblings through the owner.
TDataManager::TDataManager(const TDataSideHooks& hooks)
    : hooks_(hooks)
    , links_(std::make_unique<tagImageLinkInfo[]>(kMaxLinks + 1))
    , depthAdjust_(std::make_unique<TDepthAdjustManager>(this))
    , directionAdjust_(std::make_unique<TDirectionAdjustManager>(this))
    , discontinuities_(std::make_unique<TDiscontinuityManager>(this))
    , widths_(std::make_unique<TWidthManager>(this))
    , comments_(std::make_unique<TCommentManager>(this))
    , information_(std::make_unique<TInformationManager>(this))
    , template_(std::make_unique<TLumTemplate>())
{
}

TDataManager::~TDataManager()
{
    // The explicit resets release the stores in declaration order, where implicit destruction
    // would go the other way. A released pointer is null, so a store destroyed later gets null
    // from the accessor of an earlier one.
    depthAdjust_.reset();
    directionAdjust_.reset();
    discontinuities_.reset();
    widths_.reset();
    comments_.reset();
    information_.reset();
    template_.reset();
    linkCount_ = 0;
}

void TDataManager::RecordsRecomputed()
{
    if (hooks_.views != nullptr)
        hooks_.views->RecordsRecomputed();
}

bool TDataManager::SetImageLinks(int32_t count, const tagImageLinkInfo* records)
{
    // A refused call leaves the stored links and the range untouched. A null pointer is accepted
    // with count 0, which empties the list.
    if (count < 0 || count > kMaxLinks || (count > 0 && records == nullptr))
        return false;
    std::copy(records, records + count, links_.get());
    linkCount_ = count;
    // The range must be taken before it is spread, or the stores would get the old bounds. A range
    // that is already filled stays as it is, even when the new links reach further.
    TakeRangeOfLumLinks();
    SpreadRange();
    return true;
}

bool TDataManager::GetImageLinks(int32_t& count, tagImageLinkInfo* records) const
{
    count = linkCount_;
    std::copy(links_.get(), links_.get() + linkCount_, records);
    return true;
}

bool TDataManager::GetImageLink(int32_t n, tagImageLinkInfo& record) const
{
    if (n < 1 || n > linkCount_)
        return false;
    record = links_[n - 1];
    return true;
}

void TDataManager::TakeRangeOfLumLinks()
{
    if (!RangeEmpty())
        return;
    // Without Lum links the range stays empty with the same bounds, so a
    // document saved before it had links reads back as it was.
    double top = kEmptyTop;
    double bottom = kEmptyBottom;
    for (int32_t i = 0; i < linkCount_; ++i) {
        if (links_[i].Kind != kKindLum)
            continue;
        // For a Lum link Values[0] is the top and Values[1] the bottom depth. Links of 0 to 10 and
        // 8 to 25 give the range 0 to 25; gaps between links are not kept.
        top = std::min(top, links_[i].Values[0]);
        bottom = std::max(bottom, links_[i].Values[1]);
    }
    top_ = top;
    bottom_ = bottom;
}

void TDataManager::SpreadRange()
{
    depthAdjust_->SetRange(top_, bottom_);
    directionAdjust_->SetRange(top_, bottom_);
    discontinuities_->SetRange(top_, bottom_);
    widths_->SetRange(top_, bottom_);
    comments_->SetRange(top_, bottom_);
}

void TDataManager::GetRange(double& top, double& bottom) const
{
    top = top_;
    bottom = bottom_;
}

bool TDataManager::GetAdjustedRange(double top[2], double bottom[2]) const
{
    if (RangeEmpty())
        return false;
    top[0] = top_;
    top[1] = depthAdjust_->RecordedToAdjusted(top_);
    bottom[0] = bottom_;
    bottom[1] = depthAdjust_->RecordedToAdjusted(bottom_);
    return true;
}

bool TDataManager::GetDepthAdjustEnds(double top[2], double bottom[2]) const
{
    top[0] = depthAdjust_->Top();
    // An end without an adjustment repeats its recorded depth, so both values of the pair are
    // equal and show no shift.
    top[1] = depthAdjust_->OnTop() ? depthAdjust_->AdjustedTop() : depthAdjust_->Top();
    bottom[0] = depthAdjust_->Bottom();
    bottom[1] = depthAdjust_->OnBottom() ? depthAdjust_->AdjustedBottom() : depthAdjust_->Bottom();
    return true;
}

bool TDataManager::GetTemplate(TLumTemplate& target) const
{
    if (!template_)
        return false;
    target.Assign(*template_);
    return true;
}

int32_t TDataManager::RecorderConvention() const
{
    if (!template_)
        return kNotationStrikeDip;
    // Items are numbered from 1, and the first orientation identifier found decides even if others
    // follow. A template with none of the three counts as strike and dip.
    for (int i = 1; i <= template_->ItemCount; ++i) {
        const char* id = template_->Identifiers[i];
        if (std::strcmp(id, REC_STR_DIP) == 0)
            return kNotationStrikeDip;
        if (std::strcmp(id, REC_DIR_DIP) == 0)
            return kNotationDipDirection;
        if (std::strcmp(id, REC_STR_RIGHT) == 0)
            return kNotationRightHandStrike;
    }
    return kNotationStrikeDip;
}

void TDataManager::SetOldHeaderTexts(
    const char* title1, const char* title2, const char* text1, const char* text2)
{
    tagOldHeaderTexts& texts = OldHeaderTexts();
    // Clearing the whole block keeps the rest of a longer earlier text from surviving behind a
    // shorter new one.
    std::memset(&texts, 0, sizeof texts);
    Sjis::CopyToBuffer(texts.Title1, sizeof texts.Title1, title1);
    Sjis::CopyToBuffer(texts.Title2, sizeof texts.Title2, title2);
    Sjis::CopyToBuffer(texts.Text1, sizeof texts.Text1, text1);
    Sjis::CopyToBuffer(texts.Text2, sizeof texts.Text2, text2);
}

// Takes the depths in metres and the azimuths in degrees and gives millimetres, as the diameter is
// in millimetres. The height and the distance round the wall are joined as the sides of a right
// triangle.
double TDataManager::WallDistance(double depth1, double depth2, double azimuth1, double azimuth2)
{
    const double d = (depth2 - depth1) * 1000.0;
    auto fold = [](double a) { return a > 180.0 ? a - 360.0 : a; };
    double h = std::fabs(fold(azimuth1) - fold(azimuth2));
    // Across the seam the short way round is the distance on the wall.
    if (h > 180.0)
        h = 360.0 - h;
    if (d == 0.0 && h == 0.0)
        return 0.0;
    // Either the arc along the wall or the straight chord. For a diameter of 70 and azimuths 350
    // and 10, h is 20 degrees: the arc is about 12.22 and the chord about 12.16.
    const double a
        = CalcMethodOfWidth != 0 ? diameter_ * 0.5 * h * kRadian : diameter_ * std::sin(h * 0.5 * kRadian);
    const double w = std::sqrt(d * d + a * a);
    return TruncateToStep(w, WidthStep);
}

// Adds up the height change of each stretch between direction points, so the points must come in
// rising depth. Inclination is negative downwards: with height 100, top 0 and points 10 at -90 and
// 20 at -30, depth 25 gives 100 - 10 - 10 - 2.5 = 77.5.
double TDataManager::ElevationAtDepth(double depth) const
{
    double height = information_->GetHeight();
    const int32_t count = directionAdjust_->GetCount();
    // Without direction points the hole counts as vertical, so depth is simply subtracted.
    if (count == 0)
        return height - depth;
    double previousDepth = 0.0;
    int32_t previousInclination = -90;
    tagDirectionPoint point {};
    for (int32_t n = 1; n <= count; ++n) {
        directionAdjust_->GetPoint(n, point);
        // A stretch that starts above the document's top takes the slope of
        // the point at its lower end, also when it ends at the depth asked.
        const int32_t slope = previousDepth < top_ ? point.inclination : previousInclination;
        // The depth lies in this stretch, so just the part from the previous point down to it is
        // added.
        if (point.recordedDepth >= depth) {
            return height + std::sin(slope * kRadian) * (depth - previousDepth);
        }
        height += std::sin(slope * kRadian) * (point.recordedDepth - previousDepth);
        previousDepth = point.recordedDepth;
        previousInclination = point.inclination;
    }
    // Below the last point the hole keeps that point's inclination.
    return height + std::sin(previousInclination * kRadian) * (depth - previousDepth);
}

bool TDataManager::StrikeDipOfTrace(
    double depth, TOrientationPair& attitude, double phase, double amplitude) const
{
    int32_t azimuth = 0;
    int32_t inclination = -90;
    directionAdjust_->DirectionAtDepth(depth, azimuth, inclination);
    // The amplitude comes in metres and is brought to the unit of the diameter.
    const double millimetres = amplitude * 1000.0;
    double dipDirection = 0;
    double dip = 0;
    if (oriented_ != 0) {
        TraceToTrueAttitude(dipDirection, dip, phase, millimetres, inclination, azimuth, diameter_);
    } else if (inclination == 90 || inclination == -90) {
        // A vertical hole has no azimuth of its own, so 0 is passed in place of the stored one.
        TraceToTrueAttitude(dipDirection, dip, phase, millimetres, inclination, 0, diameter_);
    } else {
        // The phase is turned by the hole's azimuth, with the sign set by the inclination: phase
        // 30 and azimuth 100 give 130 for a rising hole and -70 for a falling one. Inclination 0
        // takes the minus branch.
        const double shifted = inclination > 0 ? phase + azimuth : phase - azimuth;
        TraceToTrueAttitude(dipDirection, dip, shifted, millimetres, inclination, azimuth, diameter_);
    }
    // The casts cut toward zero, so 44.9 becomes 44.
    attitude.First = static_cast<int32_t>(dipDirection);
    attitude.Second = static_cast<int32_t>(dip);
    return true;
}

void TDataManager::StrikeDipOfTrace(
    double depth, int32_t& dipDirection, int32_t& dip, double phase, double amplitude)
{
    TOrientationPair attitude {};
    StrikeDipOfTrace(depth, attitude, phase, amplitude);
    dipDirection = attitude.First;
    dip = attitude.Second;
}

// Takes the bottom first, unlike GetRange and the stores' GetRangeIndexes.
bool TDataManager::BeginIteration(double bottom, double top)
{
    windowTop_ = top;
    windowBottom_ = bottom;
    auto begin = [&](WalkCursor& cursor, int32_t found, int32_t first, int32_t last) {
        // A store that finds nothing or answers with unusable indexes gets a cursor of zeros,
        // which NextRecordIndex reports as the end.
        cursor = found != 0 && first >= 1 && first <= last ? WalkCursor { first, last } : WalkCursor {};
    };
    int32_t first = 0;
    int32_t last = 0;
    int32_t found = discontinuities_->GetRangeIndexes(top, bottom, first, last);
    begin(discontinuityWalk_, found, first, last);
    // Cleared between the stores so that one store's indexes cannot pass for the answer of the
    // next.
    first = last = 0;
    found = widths_->GetRangeIndexes(top, bottom, first, last);
    begin(widthWalk_, found, first, last);
    first = last = 0;
    found = comments_->GetRangeIndexes(top, bottom, first, last);
    begin(commentWalk_, found, first, last);
    // The KIV walk starts at the first link and is not limited to the depth window.
    kivCursor_ = 0;
    return true;
}

void TDataManager::NextRecordIndex(int32_t kind, int32_t& number)
{
    WalkCursor* cursor = nullptr;
    switch (kind) {
    case 1:
        cursor = &discontinuityWalk_;
        break;
    case 2:
        cursor = &widthWalk_;
        break;
    case 4:
        cursor = &commentWalk_;
        break;
    default:
        return;
    }
    // Hands out the current number before moving on. A cursor from 3 to 4 gives 3, 4 and then 0 on
    // every further call until BeginIteration sets it again.
    number = cursor->current;
    if (cursor->current == 0)
        return;
    if (++cursor->current > cursor->last)
        cursor->current = 0;
}

void TDataManager::Frame(
    const tagImageLinkInfo& link, double& top, double& bottom, double& left, double& right) const
{
    double halfHeight = 0;
    double halfAngle = 0;
    KivHalfExtent(diameter_, halfHeight, halfAngle);
    // For a KIV link Values[0] is the centre depth and Values[2] the centre azimuth; the extent is
    // derived from the diameter each time.
    const double centre = link.Values[0];
    const double azimuth = link.Values[2];
    top = centre - halfHeight;
    bottom = centre + halfHeight;
    // Whole degrees toward zero; a value a rounding error short of a whole
    // degree (the 30-degree half angle) counts as that degree.
    auto wrap = [](double a) {
        const double near = std::round(a);
        a = std::fabs(a - near) < 1e-6 ? near : std::trunc(a);
        // The bounds themselves stay, so results run from -180 to 360. With a half angle of 30,
        // azimuth 10 gives -20 and 40, while azimuth 350 gives 320 and 20: left can be greater
        // than right.
        if (a < -180.0)
            a += 360.0;
        else if (a > 360.0)
            a -= 360.0;
        return a;
    };
    left = wrap(azimuth - halfAngle);
    right = wrap(azimuth + halfAngle);
}

int32_t TDataManager::GetNextKivFrame(double& top, double& bottom, double& left, double& right)
{
    while (kivCursor_ < linkCount_) {
        // The cursor moves on before the kind is tested, so links of other kinds are passed over
        // and the next call resumes behind the frame found. The result is the link's number from
        // 1; 0 means the end.
        const int32_t i = kivCursor_++;
        if (links_[i].Kind == kKindKiv) {
            Frame(links_[i], top, bottom, left, right);
            return i + 1;
        }
    }
    return 0;
}

int32_t TDataManager::GetKivFrame(int32_t n, double& top, double& bottom, double& left, double& right) const
{
    if (n < 1 || n > linkCount_ || links_[n - 1].Kind != kKindKiv)
        return 0;
    Frame(links_[n - 1], top, bottom, left, right);
    return n;
}

int32_t TDataManager::SetKivFrame(int32_t n, double top, double bottom, double left, double right)
{
    if (n < 1 || n > linkCount_ || links_[n - 1].Kind != kKindKiv)
        return 0;
    // Just the centre is stored. The height and width of the given frame are lost, as Frame works
    // them out again from the diameter.
    links_[n - 1].Values[0] = (top + bottom) / 2.0;
    links_[n - 1].Values[2] = (left + right) / 2.0;
    return n;
}

bool TDataManager::HasLinkedWidth(int32_t n)
{
    tagDiscontinuityFixed fixed {};
    return discontinuities_->GetFixed(n, fixed) != 0 && fixed.widthLink != 0;
}

int32_t TDataManager::FindDiscontinuityOfWidth(int32_t width)
{
    return discontinuities_->FindDiscontinuityOfWidth(width);
}

bool TDataManager::SetWidthLink(int32_t n, int32_t width, double widthValue)
{
    try {
        // The record is read, changed in two fields and written back, so its other fields keep
        // their values.
        tagDiscontinuityFixed fixed {};
        if (discontinuities_->GetFixed(n, fixed) == 0)
            return false;
        fixed.widthLink = width;
        fixed.widthValue = widthValue;
        // An int thrown by the store becomes a plain false; exceptions of other types pass through
        // to the caller.
        return discontinuities_->ModifyFixed(n, fixed) != 0;
    } catch (int) {
        return false;
    }
}

bool TDataManager::ClearWidthLink(int32_t n)
{
    try {
        tagDiscontinuityFixed fixed {};
        if (discontinuities_->GetFixed(n, fixed) == 0)
            return false;
        // A link of 0 means no width, which is what HasLinkedWidth tests. The widthValue stays in
        // the record.
        fixed.widthLink = 0;
        return discontinuities_->ModifyFixed(n, fixed) != 0;
    } catch (int) {
        return false;
    }
}

bool TDataManager::AddSensorDirectionPoints(TStaticListSortDouble& points)
{
    tagDirectionPoint point {};
    for (int32_t i = 1; i <= points.Count(); ++i) {
        // Get fills the point through an untyped pointer, so the list must hold tagDirectionPoint
        // records.
        points.Get(i, &point);
        directionAdjust_->AddPoint(point);
    }
    // One sort after all additions restores the depth order that ElevationAtDepth relies on.
    directionAdjust_->Sort();
    return true;
}
