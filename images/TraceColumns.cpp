/*
 * Computes per-column pixel offsets and sines for drawing traces, and keeps the rows between
 * overlay builds. Offsets and Sines both pass through Select, which drops what was kept when the
 * view changes. Sine rows live in two generations, and NextBuild, called between builds, ages the
 * current one and discards the older.
 */
#include "images/TraceColumns.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {
constexpr double kRadiansPerDegree = 0.01745329252;

bool SameBits(double a, double b)
{
    // Comparing bits lets a NaN match itself and keeps 0.0 apart from -0.0, so a kept row answers
    // just the exact input it was made from.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameView(const TTraceColumns::View& a, const TTraceColumns::View& b)
{
    return SameBits(a.leftAzimuth, b.leftAzimuth) && SameBits(a.rightAzimuth, b.rightAzimuth)
        && a.columns == b.columns && SameBits(a.pixelsPerDegree, b.pixelsPerDegree)
        && a.mirrored == b.mirrored;
}

double ColumnAzimuth(const TTraceColumns::View& view, double span, int column)
{
    return view.leftAzimuth + column * span / view.columns;
}

std::size_t RowLength(const TTraceColumns::View& view)
{
    return static_cast<std::size_t>(std::max(view.columns, 0));
}
} // namespace

void TTraceColumns::FillOffsets(const View& view, double* offsets)
{
    const double span = view.rightAzimuth - view.leftAzimuth;
    for (int i = 0; i < view.columns; ++i) {
        const double azimuth = ColumnAzimuth(view, span, i);
        // In a mirrored view from 0 to 360 at 2 pixels per degree, column 0 lies at offset 720 and
        // later columns run leftwards.
        offsets[i] = view.mirrored ? (view.rightAzimuth - azimuth) * view.pixelsPerDegree
                                   : (azimuth - view.leftAzimuth) * view.pixelsPerDegree;
    }
}

void TTraceColumns::FillSines(const View& view, double phase, double* sines)
{
    const double span = view.rightAzimuth - view.leftAzimuth;
    for (int i = 0; i < view.columns; ++i)
        sines[i] = std::sin((ColumnAzimuth(view, span, i) - phase) * kRadiansPerDegree);
}

void TTraceColumns::Select(const View& view)
{
    if (chosen_ && SameView(view, view_))
        return;
    chosen_ = true;
    view_ = view;
    // The offsets are just marked stale and remade on demand, while the sine rows must go at once
    // because their key holds the phase alone, not the view.
    offsetsMade_ = false;
    current_.clear();
    previous_.clear();
}

const double* TTraceColumns::Offsets(const View& view)
{
    Select(view);
    if (!offsetsMade_) {
        offsets_.assign(RowLength(view), 0.0);
        FillOffsets(view, offsets_.data());
        offsetsMade_ = true;
    }
    return offsets_.data();
}

const double* TTraceColumns::Sines(const View& view, double phase)
{
    Select(view);
    const std::uint64_t key = std::bit_cast<std::uint64_t>(phase);
    if (auto kept = current_.find(key); kept != current_.end())
        return kept->second.data();
    if (auto kept = previous_.find(key); kept != previous_.end()) {
        // Moving the row into the current generation saves it from the next NextBuild. The
        // reference stays good after the erase, which touches the other map.
        std::vector<double>& row = current_[key] = std::move(kept->second);
        previous_.erase(kept);
        return row.data();
    }
    std::vector<double>& row = current_[key];
    row.resize(RowLength(view));
    FillSines(view, phase, row.data());
    return row.data();
}

void TTraceColumns::NextBuild()
{
    previous_ = std::move(current_);
    // A moved-from map has unspecified contents, so it is cleared before the new build fills it.
    current_.clear();
}
