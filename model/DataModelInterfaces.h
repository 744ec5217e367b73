#pragma once

#include <cstdint>

class TCommentManager;
class TDepthAdjustManager;
class TDiscontinuityManager;
class TWidthManager;

// What the record managers need from the data manager that owns them: their
// sibling stores and the geometry of the borehole. The data manager
// implements it and outlives every manager it hands itself to; tests give
// the managers a fake. A sibling that does not exist is answered with null.
class IRecordStoreOwner {
public:
    virtual TDepthAdjustManager* DepthAdjust() = 0;
    virtual TDiscontinuityManager* Discontinuities() = 0;
    virtual TWidthManager* Widths() = 0;
    virtual TCommentManager* Comments() = 0;

    // Dip direction and dip, whole degrees, of the trace at a recorded depth
    // with the hole's direction there.
    virtual void StrikeDipOfTrace(
        double depth, int32_t& dipDirection, int32_t& dip, double phase, double amplitude)
        = 0;
    // Distance along the wall in millimetres between two points (depths in
    // metres, azimuths in degrees).
    virtual double WallDistance(double depth1, double depth2, double azimuth1, double azimuth2) = 0;

    virtual double BoreholeDiameter() const = 0;
    virtual void SetBoreholeDiameter(double millimetres) = 0;
    // Every discontinuity and width has been recomputed; the views redraw.
    virtual void RecordsRecomputed() = 0;

protected:
    ~IRecordStoreOwner() = default;
};

// The number a link to record `link` gets after the record numbered `from`
// moved to number `to`, the records between moving by one; 0 (none) stays.
constexpr int32_t MovedNumber(int32_t link, int32_t from, int32_t to)
{
    if (link == 0 || from == to)
        return link;
    if (link == from)
        return to;
    if (from < to && link > from && link <= to)
        return link - 1;
    if (to < from && link >= to && link < from)
        return link + 1;
    return link;
}
