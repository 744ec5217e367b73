/*
 * Keeps two lists of points ordered by recorded depth and converts between recorded and adjusted
 * depth. The depth manager interpolates between its points or, in uniform mode, uses one slope
 * that UpdateSlope() must refresh after a change of points or range. The direction manager holds a
 * direction from one point to the next; UpdateAdjustedDepths() renews its adjusted depths from the
 * owner's depth manager, so it belongs after a change there. Points are numbered from 1, and the
 * insert, modify and delete calls report the span of recorded depth they affect.
 */
#include "model/AdjustManagers.h"

#include "model/DataModelInterfaces.h"
#include "model/DataRecords.h"
#include "model/RecordLists.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNear = 1e-7;
constexpr double kSnap = 0.001;
constexpr uint32_t kCapacity = 32000;
constexpr uint32_t kStep = 128;

bool Near(double a, double b)
{
    return std::fabs(a - b) < kNear;
}

// The lists search their keys with a tolerance: a depth within it of
// another is the same depth, so neither may follow the other.
bool Deeper(double deeper, double than)
{
    return deeper - than > kKeyTolerance;
}

bool Follows(const tagDepthAdjustPoint& later, const tagDepthAdjustPoint& earlier)
{
    return Deeper(later.recordedDepth, earlier.recordedDepth)
        && Deeper(later.adjustedDepth, earlier.adjustedDepth);
}

} // namespace

// Without an owner or a depth manager the recorded depth is returned as it is.
double ConvertToAdjusted(IRecordStoreOwner* owner, double recorded)
{
    const TDepthAdjustManager* depth = owner != nullptr ? owner->DepthAdjust() : nullptr;
    return depth != nullptr ? depth->RecordedToAdjusted(recorded) : recorded;
}

TDepthAdjustManager::TDepthAdjustManager(IRecordStoreOwner* owner)
    : owner_(owner)
    , points_(
          std::make_unique<TStaticListSortDouble>(sizeof(tagDepthAdjustPoint), kCapacity, kStep, kStep, 0))
{
}

TDepthAdjustManager::~TDepthAdjustManager() = default;

void TDepthAdjustManager::SetRange(double top, double bottom)
{
    top_ = top;
    bottom_ = bottom;
    UpdateSlope();
}

int32_t TDepthAdjustManager::GetCount() const
{
    return points_->Count();
}

tagDepthAdjustPoint TDepthAdjustManager::PointAt(int32_t n) const
{
    tagDepthAdjustPoint point;
    points_->Get(n, &point);
    return point;
}

int32_t TDepthAdjustManager::GetPoint(int32_t n, tagDepthAdjustPoint& point) const
{
    if (n < 1 || n > GetCount())
        return 0;
    point = PointAt(n);
    return n;
}

// Makes one line for the whole range: the summed adjusted distances from the top divided by the
// summed recorded ones, so deep points weigh more than shallow ones. With no points nothing is
// set, as both conversions then return their input.
void TDepthAdjustManager::UpdateSlope()
{
    const int32_t count = GetCount();
    if (count == 0)
        return;
    const tagDepthAdjustPoint first = PointAt(1);
    int32_t from = 1;
    adjustedTop_ = top_;
    // A point exactly on the top moves the start of the line and adds nothing to the sums. Top
    // 100, bottom 300, points (100, 102) and (200, 212): the start is 102, the slope 110 / 100 =
    // 1.1, the adjusted bottom 200 * 1.1 + 102 = 322.
    if (first.recordedDepth == top_) {
        adjustedTop_ = first.adjustedDepth;
        from = 2;
    }
    double sumR = 0;
    double sumA = 0;
    for (int32_t i = from; i <= count; ++i) {
        const tagDepthAdjustPoint p = PointAt(i);
        sumR += p.recordedDepth - top_;
        sumA += p.adjustedDepth - adjustedTop_;
    }
    slope_ = sumR == 0 ? sumA : sumA / sumR;
    adjustedBottom_ = (bottom_ - top_) * slope_ + adjustedTop_;
}

// The recorded depth of the neighbour, or the end of the range where there is none; a point's
// influence on the interpolation stops there.
double TDepthAdjustManager::StartBefore(int32_t n) const
{
    return n > 1 ? PointAt(n - 1).recordedDepth : top_;
}

double TDepthAdjustManager::EndAfter(int32_t n) const
{
    return n < GetCount() ? PointAt(n + 1).recordedDepth : bottom_;
}

double TDepthAdjustManager::RecordedToAdjusted(double x) const
{
    const int32_t count = GetCount();
    if (count == 0)
        return x;
    if (uniform_)
        return (x - top_) * slope_ + adjustedTop_;
    const double T = top_;
    const double B = bottom_;
    // The result is read as 0 past the last point, 1 also for a depth above the first point, and
    // otherwise the last point not deeper than x.
    const int32_t n = points_->FindPosition(x);
    if (n == 0) {
        const tagDepthAdjustPoint last = PointAt(count);
        const double r = last.recordedDepth;
        const double a = last.adjustedDepth;
        // Past the last point a line runs to the bottom of the range, which maps onto itself: with
        // (100, 110) and bottom 200, x 150 gives (50 * 200 + 50 * 110) / 100 = 155. If the point
        // is adjusted to below the bottom, that line would run backwards, and if it lies on the
        // bottom, the divisor would be 0; both keep the point's shift instead.
        if (a > B || Near(r, B))
            return x + (a - r);
        return ((x - r) * B - (x - B) * a) / (B - r);
    }
    const tagDepthAdjustPoint p = PointAt(n);
    const double r = p.recordedDepth;
    const double a = p.adjustedDepth;
    if (n == 1) {
        if (Near(x, r))
            return a;
        if (x < r) {
            // Above the first point the line starts at the top, which maps onto itself, unless the
            // point is adjusted to the top or above it; then its shift is used.
            if (a <= T)
                return x + (a - r);
            if (Near(r, T))
                return r;
            return ((x - T) * a - (x - r) * T) / (r - T);
        }
        if (count == 1) {
            if (a > B)
                return x + (a - r);
            if (Near(r, B))
                return r;
            return ((x - r) * B - (x - B) * a) / (B - r);
        }
        const tagDepthAdjustPoint q = PointAt(2);
        if (Near(q.recordedDepth, r))
            return r;
        return ((x - r) * q.adjustedDepth - (x - q.recordedDepth) * a) / (q.recordedDepth - r);
    }
    if (Near(r, B) || Near(x, r) || n == count)
        return a;
    const tagDepthAdjustPoint q = PointAt(n + 1);
    // Plain interpolation: between (100, 110) and (200, 230), x 150 gives 120 * 50 / 100 + 110 =
    // 170.
    return (q.adjustedDepth - a) * (x - r) / (q.recordedDepth - r) + a;
}

// The inverse picks its segment by the adjusted depths of the points and
// uses the same segment rule as RecordedToAdjusted, so the two stay inverse
// also for points whose adjusted depth lies outside the range.
double TDepthAdjustManager::AdjustedToRecorded(double y) const
{
    const int32_t count = GetCount();
    if (count == 0)
        return y;
    // A slope of 0 has no inverse; y then comes back unchanged instead of being divided by 0.
    if (uniform_)
        return slope_ == 0 ? y : (y - adjustedTop_) / slope_ + top_;
    const double T = top_;
    const double B = bottom_;
    int32_t i = 1;
    // FindPosition works on recorded depths, so the adjusted ones are searched one by one.
    // Afterwards y lies between the points i - 1 and i.
    while (i <= count && PointAt(i).adjustedDepth < y)
        ++i;
    if (i > count) {
        const tagDepthAdjustPoint last = PointAt(count);
        const double r = last.recordedDepth;
        const double a = last.adjustedDepth;
        if (a > B || Near(r, B) || Near(a, B))
            return y + (r - a);
        // Undoes the line to the bottom: with (100, 110) and bottom 200, y 155 gives (45 * 200 +
        // 45 * 100) / 90 = 150.
        return ((y - a) * B - (y - B) * r) / (B - a);
    }
    const tagDepthAdjustPoint p = PointAt(i);
    const double r = p.recordedDepth;
    const double a = p.adjustedDepth;
    if (Near(y, a))
        return r;
    if (i == 1) {
        if (a <= T || Near(r, T))
            return y + (r - a);
        return ((y - T) * r - (y - a) * T) / (a - T);
    }
    const tagDepthAdjustPoint prev = PointAt(i - 1);
    if (Near(prev.adjustedDepth, a))
        return r;
    return ((y - prev.adjustedDepth) * r - (y - a) * prev.recordedDepth) / (a - prev.adjustedDepth);
}

// Finds the number a new point would get, or 0 to refuse it. The adjusted depth must fit between
// the same neighbours as the recorded one: between (100, 105) and (200, 210) a point (150, 150)
// gets 2, while (150, 220) gets 0. The range is tested only while the list is empty.
int32_t TDepthAdjustManager::PlaceFor(double recorded, double adjusted) const
{
    const int32_t count = GetCount();
    if (count == 0)
        return top_ <= recorded && recorded <= bottom_ ? 1 : 0;
    const int32_t g = points_->FindPosition(recorded);
    if (g == 0)
        return adjusted > PointAt(count).adjustedDepth ? count + 1 : 0;
    const tagDepthAdjustPoint pg = PointAt(g);
    if (recorded == pg.recordedDepth)
        return 0;
    if (g == 1) {
        if (recorded < pg.recordedDepth)
            return adjusted < pg.adjustedDepth ? 1 : 0;
        if (adjusted <= pg.adjustedDepth)
            return 0;
        if (count >= 2 && adjusted >= PointAt(2).adjustedDepth)
            return 0;
        return 2;
    }
    if (adjusted <= pg.adjustedDepth)
        return 0;
    if (g >= count || adjusted >= PointAt(g + 1).adjustedDepth)
        return 0;
    return g + 1;
}

// position, start and end are written only on success. The span reaches from the neighbour before
// to the neighbour after: a point at 150 between 100 and 200 reports 100 to 200.
int32_t TDepthAdjustManager::InsertPoint(
    int32_t& position, double& start, double& end, double recorded, double adjusted)
{
    const int32_t place = PlaceFor(recorded, adjusted);
    if (place == 0)
        return 0;
    // Both depths stay strictly increasing.
    const tagDepthAdjustPoint point { recorded, adjusted };
    // PlaceFor compares exactly; this test also refuses points that the tolerant search could not
    // tell apart.
    if ((place > 1 && !Follows(point, PointAt(place - 1)))
        || (place <= GetCount() && !Follows(PointAt(place), point)))
        return 0;
    try {
        if (place > GetCount())
            points_->Add(&point);
        else
            points_->Insert(place, &point);
    } catch (int) {
        return 0;
    }
    position = place;
    start = std::min(StartBefore(place), recorded);
    end = std::max(EndAfter(place), recorded);
    // In uniform mode a new point changes the one slope and with it the whole range.
    if (uniform_) {
        start = std::min(start, top_);
        end = std::max(end, bottom_);
    }
    if (recorded == top_)
        onTop_ = true;
    else if (recorded == bottom_)
        onBottom_ = true;
    UpdateSlope();
    return 1;
}

// A change of adjusted depth alone is stored in place. A new recorded depth may change the order,
// so the point is taken out and inserted again, and the span joins its old and new surroundings.
// With points at 100, 200 and 300 and bottom 400, moving 200 to 350 turns position 2 into 3 and
// reports 100 to 400.
int32_t TDepthAdjustManager::ModifyPoint(
    int32_t& position, double& start, double& end, const tagDepthAdjustPoint& point)
{
    const int32_t p = position;
    if (p < 1 || p > GetCount())
        return 0;
    const tagDepthAdjustPoint old = PointAt(p);
    const double oldStart = StartBefore(p);
    const double oldEnd = EndAfter(p);
    if (point.recordedDepth == old.recordedDepth) {
        if (p > 1 && point.adjustedDepth <= PointAt(p - 1).adjustedDepth)
            return 0;
        if (p < GetCount() && point.adjustedDepth >= PointAt(p + 1).adjustedDepth)
            return 0;
        points_->Set(p, &point);
        start = oldStart;
        end = oldEnd;
    } else {
        points_->Delete(p);
        int32_t moved = 0;
        double newStart = 0;
        double newEnd = 0;
        if (InsertPoint(moved, newStart, newEnd, point.recordedDepth, point.adjustedDepth) == 0) {
            // The freed slot is still committed, so putting the point back
            // cannot fail.
            if (p > GetCount())
                points_->Add(&old);
            else
                points_->Insert(p, &old);
            UpdateSlope();
            return 0;
        }
        position = moved;
        start = std::min(oldStart, newStart);
        end = std::max(oldEnd, newEnd);
    }
    if (uniform_) {
        start = std::min(start, top_);
        end = std::max(end, bottom_);
    }
    // Needed for the change in place; InsertPoint() has already done it for a moved point.
    UpdateSlope();
    return 1;
}

int32_t TDepthAdjustManager::DeletePoint(int32_t position, double& start, double& end)
{
    if (position < 1 || position > GetCount())
        return 0;
    // Read before the delete, while the neighbours still have their numbers.
    start = StartBefore(position);
    end = EndAfter(position);
    if (uniform_) {
        start = std::min(start, top_);
        end = std::max(end, bottom_);
    }
    points_->Delete(position);
    UpdateSlope();
    return 1;
}

void TDepthAdjustManager::MarkEnds()
{
    const int32_t count = GetCount();
    if (count > 0) {
        // The ends are enough to look at, because the list is in order of recorded depth.
        if (PointAt(1).recordedDepth == top_)
            onTop_ = true;
        if (PointAt(count).recordedDepth == bottom_)
            onBottom_ = true;
    }
    UpdateSlope();
}

TDirectionAdjustManager::TDirectionAdjustManager(IRecordStoreOwner* owner)
    : owner_(owner)
    , points_(std::make_unique<TStaticListSortDouble>(sizeof(tagDirectionPoint), kCapacity, kStep, kStep, 0))
{
}

TDirectionAdjustManager::~TDirectionAdjustManager() = default;

void TDirectionAdjustManager::SetRange(double top, double bottom)
{
    top_ = top;
    bottom_ = bottom;
}

int32_t TDirectionAdjustManager::GetCount() const
{
    return points_->Count();
}

tagDirectionPoint TDirectionAdjustManager::PointAt(int32_t n) const
{
    tagDirectionPoint point;
    points_->Get(n, &point);
    return point;
}

int32_t TDirectionAdjustManager::GetPoint(int32_t n, tagDirectionPoint& point) const
{
    if (n < 1 || n > GetCount())
        return 0;
    point = PointAt(n);
    return n;
}

// Moves a depth less than 0.001 below the top onto it, and a depth above the top as well: with top
// 100 both 100.0005 and 99 become 100. The exact comparisons with top_ rely on this.
double TDirectionAdjustManager::SnapToTop(double recorded) const
{
    return recorded - top_ < kSnap ? top_ : recorded;
}

double TDirectionAdjustManager::StartBefore(int32_t n) const
{
    return n > 1 ? PointAt(n - 1).recordedDepth : top_;
}

double TDirectionAdjustManager::EndAfter(int32_t n) const
{
    return n < GetCount() ? PointAt(n + 1).recordedDepth : bottom_;
}

// Where a point goes in a list with points (its depth already snapped), or
// 0 when its depth repeats a point's or its adjusted depth breaks the order.
int32_t TDirectionAdjustManager::PlaceFor(const tagDirectionPoint& point) const
{
    const int32_t count = GetCount();
    const int32_t g = points_->FindPosition(point.recordedDepth);
    if (g == 0)
        return count + 1;
    const tagDirectionPoint pg = PointAt(g);
    if (point.recordedDepth == pg.recordedDepth)
        return 0;
    // Next to the first point only the recorded depth decides; from the second on the adjusted
    // depth must fit between the neighbours too.
    if (g == 1)
        return point.recordedDepth < pg.recordedDepth ? 1 : 2;
    if (point.adjustedDepth <= pg.adjustedDepth)
        return 0;
    if (g < count && point.adjustedDepth >= PointAt(g + 1).adjustedDepth)
        return 0;
    return g + 1;
}

// Applies the same checks as PlaceFor() but picks no place and reports no span; Sort() is there to
// bring the list into order afterwards.
int32_t TDirectionAdjustManager::AddPoint(const tagDirectionPoint& point)
{
    tagDirectionPoint stored = point;
    if (GetCount() == 0) {
        // Tested before snapping, which would pull a depth above the range onto its top.
        if (point.recordedDepth < top_ || point.recordedDepth > bottom_)
            return 0;
        stored.recordedDepth = SnapToTop(point.recordedDepth);
    } else {
        stored.recordedDepth = SnapToTop(point.recordedDepth);
        const int32_t g = points_->FindPosition(stored.recordedDepth);
        if (g != 0) {
            const tagDirectionPoint pg = PointAt(g);
            if (stored.recordedDepth == pg.recordedDepth)
                return 0;
            if (g >= 2) {
                if (stored.adjustedDepth <= pg.adjustedDepth)
                    return 0;
                if (g < GetCount() && stored.adjustedDepth >= PointAt(g + 1).adjustedDepth)
                    return 0;
            }
        }
    }
    try {
        return points_->Add(&stored);
    } catch (int) {
        return 0;
    }
}

void TDirectionAdjustManager::Sort()
{
    if (GetCount() >= 2)
        points_->Sort();
}

int32_t TDirectionAdjustManager::InsertPoint(
    int32_t& position, double& start, double& end, const tagDirectionPoint& point)
{
    tagDirectionPoint stored = point;
    int32_t place;
    if (GetCount() == 0) {
        if (point.recordedDepth < top_ || point.recordedDepth > bottom_)
            return 0;
        place = 1;
    } else {
        stored.recordedDepth = SnapToTop(point.recordedDepth);
        place = PlaceFor(stored);
        if (place == 0 || (place > 1 && !Deeper(stored.recordedDepth, PointAt(place - 1).recordedDepth))
            || (place <= GetCount() && !Deeper(PointAt(place).recordedDepth, stored.recordedDepth)))
            return 0;
    }
    try {
        if (place > GetCount())
            points_->Add(&stored);
        else
            points_->Insert(place, &stored);
    } catch (int) {
        return 0;
    }
    position = place;
    start = std::min(StartBefore(place), stored.recordedDepth);
    end = std::max(EndAfter(place), stored.recordedDepth);
    if (stored.recordedDepth == top_)
        onTop_ = true;
    else if (stored.recordedDepth == bottom_)
        onBottom_ = true;
    return 1;
}

int32_t TDirectionAdjustManager::ModifyPoint(
    int32_t& position, double& start, double& end, const tagDirectionPoint& point)
{
    const int32_t p = position;
    if (p < 1 || p > GetCount())
        return 0;
    const tagDirectionPoint old = PointAt(p);
    const double oldStart = StartBefore(p);
    const double oldEnd = EndAfter(p);
    tagDirectionPoint stored = point;
    // Snapped before the comparison, so a point at the top stays in place when its new depth is
    // within 0.001 of it.
    stored.recordedDepth = SnapToTop(point.recordedDepth);
    if (stored.recordedDepth == old.recordedDepth) {
        points_->Set(p, &stored);
        start = oldStart;
        end = oldEnd;
        return 1;
    }
    points_->Delete(p);
    int32_t moved = 0;
    double newStart = 0;
    double newEnd = 0;
    if (InsertPoint(moved, newStart, newEnd, stored) == 0) {
        // The freed slot is still committed, so putting the point back
        // cannot fail.
        if (p > GetCount())
            points_->Add(&old);
        else
            points_->Insert(p, &old);
        return 0;
    }
    position = moved;
    start = std::min(oldStart, newStart);
    end = std::max(oldEnd, newEnd);
    return 1;
}

int32_t TDirectionAdjustManager::DeletePoint(int32_t position, double& start, double& end)
{
    if (position < 1 || position > GetCount())
        return 0;
    start = StartBefore(position);
    end = EndAfter(position);
    points_->Delete(position);
    return 1;
}

// Renews the adjusted depths of the points from startDepth to endDepth; the end comes first in the
// arguments. With points at 100, 200 and 300 and a span of 200 to 250, point 2 is rewritten, 300
// stops the loop, and first and last are both 2. A startDepth past the last point gives 0 and
// leaves them untouched.
int32_t TDirectionAdjustManager::UpdateAdjustedDepths(
    int32_t reason, int32_t& first, int32_t& last, double endDepth, double startDepth)
{
    const int32_t count = GetCount();
    const int32_t i = points_->FindPosition(startDepth);
    if (count == 0 || i == 0)
        return 0;
    first = i;
    last = i;
    int32_t n = i;
    for (; n <= count; ++n) {
        tagDirectionPoint p = PointAt(n);
        if (p.recordedDepth > endDepth)
            break;
        p.adjustedDepth = ConvertToAdjusted(owner_, p.recordedDepth);
        points_->Set(n, &p);
        last = n;
    }
    if (n > count)
        last = count;
    return 1;
}

// Each direction holds from its point down to the next, without interpolation. With points at 100
// and 200, depth 150 takes the first, 250 the second, and 50 keeps the defaults 0 and -90.
void TDirectionAdjustManager::DirectionAtDepth(double depth, int32_t& azimuth, int32_t& inclination) const
{
    const int32_t count = GetCount();
    azimuth = 0;
    inclination = -90;
    if (count == 0)
        return;
    const int32_t n = points_->FindPosition(depth);
    tagDirectionPoint p;
    if (n == 0) {
        p = PointAt(count);
    } else {
        p = PointAt(n);
        // If the point found is deeper than depth, the one before it applies. A depth less than
        // 1e-7 short of a point counts as reaching it.
        if (depth <= p.recordedDepth - kNear) {
            if (n == 1)
                return;
            p = PointAt(n - 1);
        }
    }
    azimuth = p.azimuth;
    inclination = p.inclination;
}

void TDirectionAdjustManager::MarkEnds()
{
    const int32_t count = GetCount();
    if (count == 0)
        return;
    if (PointAt(1).recordedDepth == top_)
        onTop_ = true;
    if (PointAt(count).recordedDepth == bottom_)
        onBottom_ = true;
}
