/*
 * Wraps image lines onto a cylinder by walking an ellipse once per size and then copying one
 * source column for each point of its rim. SetImage must come first and Setup3D after it, because
 * the projection, the column queries and EllipsePointAt read the tables Setup3D leaves behind.
 * ColumnAt is the shared step from table point to picture column, so drawing, covered rows and
 * traces agree on where the wall lies. The trace functions take those columns and place a point at
 * the depth each one shows. The rotation helpers hold no state.
 */
#include "images/CylinderView.h"

#include "images/DIBitmap.h"
#include "images/LumScrollMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kArrowRadiansPerDegree = 0.017453292;
constexpr double kTraceRadiansPerDegree = 0.01745329252;
constexpr double kUnitsPerMetre = 100000.0;

// One quadrant of the midpoint ellipse walk; emit(k, x, y) for each point.
// 64-bit steps: the squares of wide pixel-display radii pass 32 bits.
template <typename Emit> int WalkQuadrant(int a, int b, Emit emit)
{
    // The walk starts at (0, b) and ends on the row y = 0. While px < py, x advances at each step
    // and y drops only when p is positive; after that y drops at each step and x advances only
    // when p is negative. For a = 3 and b = 1 it emits (0, 1), (1, 1), (2, 1), (3, 0) and returns
    // 4.
    const std::int64_t hr = a;
    const std::int64_t vr = b;
    const std::int64_t hr2 = hr * hr;
    const std::int64_t vr2 = vr * vr;
    const std::int64_t th = 2 * hr2;
    const std::int64_t tv = 2 * vr2;
    std::int64_t x = 0;
    std::int64_t y = vr;
    std::int64_t p = vr2 - hr2 * vr + hr2 / 4;
    std::int64_t px = 0;
    std::int64_t py = th * vr;
    int k = 0;
    while (px < py) {
        emit(k++, static_cast<int>(x), static_cast<int>(y));
        if (p > 0) {
            --y;
            py -= th;
            p -= py;
        }
        ++x;
        px += tv;
        p += vr2 + px;
    }
    p += (3 * (hr - vr) / 2 - (px + py)) / 2;
    while (y >= 0) {
        emit(k++, static_cast<int>(x), static_cast<int>(y));
        if (p < 0) {
            ++x;
            px += tv;
            p += px;
        }
        --y;
        py -= th;
        p += hr - py;
    }
    return k;
}

} // namespace

void TCylinderView::SetImage(int lineWidth, int orientationReference)
{
    lineWidth_ = lineWidth > 0 ? lineWidth : 0;
    orientationReference_ = orientationReference;
}

TCylinderRadii TCylinderView::Get3DRadii(int shownWidth) const
{
    if (!HasImage() || shownWidth <= 0)
        return { 0, 0 };
    // Truncated twice: a shown width of 600 gives 201, so a is 100 and b is 100 * 26 / 60 = 43.
    // Multiplying before dividing keeps the integer ratio from becoming 0.
    const int a = static_cast<int>(shownWidth * 0.33611111111111114) / 2;
    return { a, a * 26 / 60 };
}

TCylinderSize TCylinderView::Get3DSize(int shownWidth, int height, bool upright) const
{
    if (!HasImage())
        return { 0, 0 };
    const TCylinderRadii r = Get3DRadii(shownWidth);
    return { 2 * r.a + 1, upright ? height : height + r.b };
}

void TCylinderView::Setup3D(int shownWidth, int height)
{
    if (!HasImage())
        return;
    shownWidth_ = shownWidth;
    cylinderHeight_ = height;
    const TCylinderRadii r = Get3DRadii(shownWidth);
    a_ = r.a;
    b_ = r.b;
    // This first walk only counts, because the mirrored indexes below need n before any point can
    // be stored.
    const int n = WalkQuadrant(a_, b_, [](int, int, int) {});
    n_ = n;
    const std::size_t count = static_cast<std::size_t>(4 * n + 1);
    // The vectors may be longer than the present size needs, so n_ and not their length tells
    // which entries are current.
    if (xs_.size() < count) {
        xs_.resize(count);
        ys_.resize(count);
        polar_.resize(count);
    }
    // k runs from 0 to n - 1, so the mirrored quadrants do not reach indexes 0, 2n and 4n; the
    // axis loop below supplies them. With a = 3, b = 1 and n = 4, index 0 holds (3, 0) and index 4
    // holds (0, -1).
    WalkQuadrant(a_, b_, [&](int k, int x, int y) {
        xs_[n - k] = x;
        ys_[n - k] = -y;
        xs_[n + k] = -x;
        ys_[n + k] = -y;
        xs_[3 * n - k] = -x;
        ys_[3 * n - k] = y;
        xs_[3 * n + k] = x;
        ys_[3 * n + k] = y;
    });
    const int axisX[] = { a_, 0, -a_, 0, a_ };
    const int axisY[] = { 0, -b_, 0, b_, 0 };
    for (int q = 0; q <= 4; ++q) {
        xs_[q * n] = axisX[q];
        ys_[q * n] = axisY[q];
    }
    for (std::size_t i = 0; i < count; ++i)
        polar_[i] = PolarAngle(xs_[i], ys_[i]);
}

// Only x sets the angle; y just selects the upper or lower half, with 0 at the right end and 90 at
// the top of the screen. For a = 100, x = 50 gives 60 above the axis and 300 below it. The ratio
// is capped at 1 because AzimuthOfPoint passes on points that may lie outside the rim, where acos
// has no value.
double TCylinderView::PolarAngle(int x, int y) const
{
    // A rim of radius 0 (views narrower than 6 px) has only its centre.
    const double ratio = a_ > 0 ? std::min(1.0, std::abs(x) / static_cast<double>(a_)) : 0.0;
    const double e = std::acos(ratio) * kDegreesPerRadian;
    if (x < 0)
        return y < 0 ? 180.0 - e : 180.0 + e;
    return y > 0 ? 360.0 - e : e;
}

// Relative images ignore the rotation angle and fold both halves onto 0..180: 240 and 120 both
// give 60. Absolute ones shift by 270 and subtract the angle: 180 at angle 30 goes through 450 and
// 90 to 60. Exactly 360 is a possible answer, for example 90 at angle 0.
double TCylinderView::AzimuthFromPolar(double d, int angle) const
{
    if (orientationReference_ != 0)
        return d >= 180.0 ? d - 180.0 : 180.0 - d;
    double s = d + 270.0;
    if (s > 360.0)
        s -= 360.0;
    s -= angle;
    if (s < 0.0)
        s += 360.0;
    return s;
}

double TCylinderView::AzimuthOfPoint(int x, int y, int angle) const
{
    if (!HasImage())
        return 0.0;
    return AzimuthFromPolar(PolarAngle(x, y), angle);
}

// When tilted with b = 43, the outer wall starts at row 0 at its ends and row 43 in the middle,
// the inner wall at row 43 at its ends and row 0 in the middle. c is filled in even when the
// answer is false and must not be used then.
bool TCylinderView::ColumnAt(
    int i, int targetWidth, int targetHeight, int angle, bool upright, bool outer, TCylinderColumn& c) const
{
    const int startRow = outer ? 0 : b_;
    c.column = targetWidth / 2 + xs_[i];
    c.firstRow = upright ? 0 : startRow - ys_[i];
    c.rows = std::min(cylinderHeight_, targetHeight - c.firstRow);
    // A relative line covers 180 degrees, so its pixels lie twice as dense: 720 pixels make 4 per
    // degree instead of 2.
    const double perDegree = lineWidth_ / 360.0 * (orientationReference_ != 0 ? 2.0 : 1.0);
    c.sourceColumn = AzimuthFromPolar(polar_[i], angle) * perDegree;
    return c.column >= 0 && c.column < targetWidth && c.firstRow >= 0 && c.rows > 0;
}

std::int64_t TCylinderView::RowStep(int sourceHeight) const
{
    if (cylinderHeight_ <= 0)
        return 0;
    // 300 source rows on a cylinder 200 high give 1536, so successive picture rows read source
    // rows 0, 1, 3, 4.
    return static_cast<std::int64_t>(static_cast<double>(sourceHeight) / cylinderHeight_ * 1024.0);
}

void TCylinderView::Project3D(RDIBitmap& source, RDIBitmap& target, int angle, bool upright, bool outer) const
{
    if (!HasImage() || angle < 0 || angle > 360 || n_ == 0 || cylinderHeight_ <= 0)
        return;
    const int bits = source.BitCount();
    if (bits != target.BitCount() || (bits != 8 && bits != 24))
        return;
    const int sourceHeight = source.Height();
    const int targetWidth = target.Width();
    const int targetHeight = target.Height();
    if (sourceHeight <= 0 || source.Width() <= 0 || targetWidth <= 0 || targetHeight <= 0)
        return;
    const int bytes = bits / 8;
    const int lastColumn = std::min(lineWidth_, source.Width()) - 1;
    const std::int64_t step = RowStep(sourceHeight);
    // Rows are stored bottom row first: a row further down lies one stride lower.
    const std::ptrdiff_t sourceStride = source.Stride();
    const std::ptrdiff_t targetStride = target.Stride();
    const std::uint8_t* sourceTop = source.RowPointer(0);
    std::uint8_t* targetTop = target.RowPointer(0);

    // Points 0 to 2n - 1 are the upper arc, used for the outer wall, and 2n to 4n - 1 the lower
    // arc, used for the inner one. Where several points share a column the later overwrites the
    // earlier; VisibleColumns relies on the same order.
    const int first = outer ? 0 : 2 * n_;
    TCylinderColumn c {};
    for (int i = first; i < first + 2 * n_; ++i) {
        if (!ColumnAt(i, targetWidth, targetHeight, angle, upright, outer, c))
            continue;
        // An azimuth of a full turn gives a column equal to the line width, one past the last
        // pixel, so it is held at lastColumn.
        const int m = std::clamp(static_cast<int>(c.sourceColumn), 0, lastColumn);
        const std::uint8_t* sourceColumn = sourceTop + static_cast<std::ptrdiff_t>(m) * bytes;
        std::uint8_t* t
            = targetTop - c.firstRow * targetStride + static_cast<std::ptrdiff_t>(c.column) * bytes;
        std::int64_t accumulator = 0;
        int r = 0;
        for (int j = 0; j < c.rows; ++j) {
            const std::uint8_t* s = sourceColumn - r * sourceStride;
            if (bytes == 1) {
                *t = *s;
            } else {
                t[0] = s[0];
                t[1] = s[1];
                t[2] = s[2];
            }
            t -= targetStride;
            accumulator += step;
            r = std::min(static_cast<int>(accumulator / 1024), sourceHeight - 1);
        }
    }
}

void TCylinderView::CoveredRows(int targetWidth, int targetHeight, bool upright, bool outer,
    std::vector<int>& top, std::vector<int>& bottom) const
{
    const std::size_t width = static_cast<std::size_t>(std::max(targetWidth, 0));
    top.assign(width, 0);
    bottom.assign(width, 0);
    if (!HasImage() || n_ == 0 || cylinderHeight_ <= 0 || targetHeight <= 0)
        return;
    const int first = outer ? 0 : 2 * n_;
    TCylinderColumn c {};
    for (int i = first; i < first + 2 * n_; ++i) {
        // Angle 0 will do here, since rotation changes only the source column and not the rows.
        if (!ColumnAt(i, targetWidth, targetHeight, 0, upright, outer, c))
            continue;
        // Several table points may share a column; together they cover its span.
        const std::size_t x = static_cast<std::size_t>(c.column);
        // Equal top and bottom mean that no point has reached the column yet; taking the minimum
        // then would keep the initial 0.
        top[x] = top[x] == bottom[x] ? c.firstRow : std::min(top[x], c.firstRow);
        bottom[x] = std::max(bottom[x], c.firstRow + c.rows);
    }
}

void TCylinderView::VisibleColumns(int targetWidth, int targetHeight, int angle, bool upright, bool outer,
    std::vector<TCylinderColumn>& out) const
{
    out.assign(static_cast<std::size_t>(std::max(targetWidth, 0)), TCylinderColumn { 0, 0, 0, 0.0 });
    if (!HasImage() || n_ == 0 || cylinderHeight_ <= 0 || targetHeight <= 0) {
        out.clear();
        return;
    }
    const int first = outer ? 0 : 2 * n_;
    TCylinderColumn c {};
    for (int i = first; i < first + 2 * n_; ++i) {
        // Storing by column number puts the result in order from left to right, whichever way the
        // arc is walked; entries still at 0 rows are removed afterwards.
        if (ColumnAt(i, targetWidth, targetHeight, angle, upright, outer, c))
            out[static_cast<std::size_t>(c.column)] = c;
    }
    std::erase_if(out, [](const TCylinderColumn& c) { return c.rows <= 0; });
}

TEllipsePoint TCylinderView::EllipsePointAt(int angle) const
{
    if (!HasImage() || n_ == 0)
        return { false, 0, 0 };
    // Angle 90 lands on index 0, the right end, while angle 0 becomes 270, three quarters of the
    // way round at the bottom. One wrap is enough for 0..359; the clamp below keeps other angles
    // inside the table.
    int k = angle - 90;
    if (k < 0)
        k += 360;
    const int index = std::clamp(static_cast<int>(4 * n_ * (1.0 / 360.0) * k), 0, 4 * n_);
    return { true, xs_[index], ys_[index] };
}

void TCylinderView::BuildDirectionArrow(int size, int angle)
{
    if (!HasImage())
        return;
    int s = size - 8;
    if (s < 0)
        s = 1;
    const int q = s / 4;
    const TFigurePoint points[6]
        = { { 0, -s / 2 }, { -q / 2, -s / 4 }, { q / 2, -s / 4 }, { -q, 0 }, { q, 0 }, { 0, s / 2 } };
    // Point 0 is the tip and point 5 the tail of an upright arrow, at (0, -20) and (0, 20) for
    // size 48. As Y grows downward, a positive angle turns the arrow clockwise.
    const double c = std::cos(angle * kArrowRadiansPerDegree);
    const double n = std::sin(angle * kArrowRadiansPerDegree);
    for (int i = 0; i < 6; ++i) {
        const double x = points[i].x;
        const double y = points[i].y;
        arrow_[i] = { static_cast<int>(c * x - n * y), static_cast<int>(n * x + c * y) };
    }
}

// Uses the points the last BuildDirectionArrow left; before the first such call they are zero and
// the lines shrink to the centre.
std::optional<TArrowFigure> TCylinderView::DirectionArrow(int left, int centreY, int width, int height) const
{
    if (!HasImage())
        return std::nullopt;
    const int hx = width / 2 - 1;
    const int hy = height / 2 - 1;
    const TFigurePoint centre { left + hx, centreY };
    const auto at = [&](int i) { return TFigurePoint { centre.x + arrow_[i].x, centre.y + arrow_[i].y }; };
    return TArrowFigure { centre, hx, hy,
        { { { at(0), at(5) }, { at(0), at(1) }, { at(1), at(2) }, { at(3), at(4) } } } };
}

int ClampRotationStep(int step)
{
    return std::clamp(step, 1, 90);
}

int ClampRotationSpeed(int speed)
{
    return std::clamp(speed, 1, 16);
}

int RotateAngle(int angle, int step, bool left)
{
    // With a step of at most 90 a single correction is enough, provided angle starts within
    // 0..359: 350 plus 15 gives 5, and 5 minus 15 gives 350.
    step = ClampRotationStep(step);
    if (left) {
        angle -= step;
        if (angle < 0)
            angle += 360;
    } else {
        angle += step;
        if (angle >= 360)
            angle -= 360;
    }
    return angle;
}

int AutoRotateInterval(int speed)
{
    // The clamp also keeps the divisor from being 0; speed 16 gives 62 ms.
    return 1000 / ClampRotationSpeed(speed);
}

TShownWall ShownWall(int width, int rows, int orientationReference, bool turned, std::int64_t from,
    int startDepth, int depthStep, int lineStep)
{
    TShownWall w {};
    w.width = std::max(width, 0);
    w.rows = std::max(rows, 0);
    w.leftAzimuth = UnscrolledLeftAzimuth(orientationReference);
    w.turn = orientationReference != 0 ? 180.0 : 360.0;
    w.turned = turned;
    // A depth between two lines reads the upper one.
    const std::int64_t step = std::max(depthStep, 1);
    const std::int64_t line = std::max<std::int64_t>(from - startDepth, 0) / step;
    w.firstDepth = static_cast<double>(startDepth + line * step) / kUnitsPerMetre;
    w.rowDepth = static_cast<double>(std::max(lineStep, 1) * step) / kUnitsPerMetre;
    return w;
}

void Prepare3DTraces(const TCylinderView& view, const TTrace3DInputs& in, TTrace3DGeometry& g)
{
    g.wall = in.wall;
    g.left = in.left;
    g.top = in.top;
    g.rowStep = view.RowStep(in.wall.rows);
    // Picture size, angle, upright and outer must be those given to Project3D, with no Setup3D in
    // between, or the traces leave the wall they belong to.
    view.VisibleColumns(in.pictureWidth, in.pictureHeight, in.angle, in.upright, in.outer, g.columns);
    g.sinAzimuth.resize(g.columns.size());
    g.cosAzimuth.resize(g.columns.size());
    const TShownWall& w = in.wall;
    for (std::size_t k = 0; k < g.columns.size(); ++k) {
        // A turned line runs from its last column.
        const double u = g.columns[k].sourceColumn;
        // u is a position along the line and not a pixel index, so the turned position is width -
        // u without a further 1.
        const double imageColumn = w.turned ? w.width - u : u;
        const double azimuth = w.leftAzimuth + (w.width > 0 ? imageColumn * w.turn / w.width : 0.0);
        g.sinAzimuth[k] = std::sin(azimuth * kTraceRadiansPerDegree);
        g.cosAzimuth[k] = std::cos(azimuth * kTraceRadiansPerDegree);
    }
}

void Trace3DPaths(const TTrace3DGeometry& g, double amplitude, double phase, double depth,
    std::vector<std::vector<TFigurePoint>>& out)
{
    // Paths already in out are refilled in place, so their storage is kept.
    std::size_t used = 0;
    auto next = [&]() -> std::vector<TFigurePoint>& {
        if (used == out.size())
            out.emplace_back();
        std::vector<TFigurePoint>& path = out[used++];
        path.clear();
        return path;
    };
    const TShownWall& w = g.wall;
    if (g.rowStep <= 0 || w.rows <= 0 || !(w.rowDepth > 0.0) || !std::isfinite(amplitude)
        || !std::isfinite(phase) || !std::isfinite(depth)) {
        out.clear();
        return;
    }
    const double sinPhase = std::sin(phase * kTraceRadiansPerDegree);
    const double cosPhase = std::cos(phase * kTraceRadiansPerDegree);
    // Picture row j shows source row trunc(j x step / 1024): a source row
    // shown on several picture rows lies in their middle; where rows are
    // skipped, on the picture row showing the nearest one.
    const double rowsPerSourceRow = 1024.0 / static_cast<double>(g.rowStep);
    // With rowStep 512, source row 3 fills picture rows 6 and 7 and exact becomes 6.5, drawn on
    // row 7; with 2048, source row 6 falls on picture row 3.
    const double rowShift = rowsPerSourceRow >= 1.0 ? 0.5 : 0.0;
    std::vector<TFigurePoint>* current = &next();
    for (std::size_t k = 0; k < g.columns.size(); ++k) {
        const TCylinderColumn& c = g.columns[k];
        // This is sin(azimuth - phase) expanded, so a trace needs one sine and one cosine of its
        // own, whatever the number of columns.
        const double sine = g.sinAzimuth[k] * cosPhase - g.cosAzimuth[k] * sinPhase;
        const double line = (depth + amplitude * sine - w.firstDepth) / w.rowDepth;
        const double sourceRow = w.turned ? w.rows - 1 - line : line;
        // Rounded half away from zero, the row lies on the picture exactly
        // when the unrounded one lies in (-0.5, rows - 0.5).
        const double exact = (sourceRow + rowShift) * rowsPerSourceRow - rowShift;
        // The negated form also ends the line on NaN, and it keeps values an int cannot hold away
        // from the cast below.
        if (!(exact > -0.5 && exact < c.rows - 0.5)) {
            // Off the picture: the line so far ends; one of a single point is dropped.
            if (current->size() >= 2)
                current = &next();
            else
                current->clear();
            continue;
        }
        int row = static_cast<int>(exact);
        if (exact - row >= 0.5)
            ++row;
        current->push_back({ g.left + c.column, g.top + c.firstRow + row });
    }
    // current is the path handed out last, so lowering used drops it; resize then removes it along
    // with paths left over from an earlier call.
    if (current->size() < 2)
        --used;
    out.resize(used);
}
