#pragma once

#include "images/SineFit.h"

#include <array>

class TDrawLines;

// Handle rules of a discontinuity trace being placed on a flat Lum view:
// three trace handles (tags 0, 1, 2) the sinusoid is fitted through and a
// label handle (tag 3) that only chooses the label azimuth. Points are the
// handles' centres in overlay pixels (relative to the image mask); the
// overlay maps them to wall points. A handle button is 7 x 7 px with its
// centre 4 px right of and below its top left corner.

inline constexpr int kTraceHandleCount = 3;
inline constexpr int kLabelHandleTag = 3;
inline constexpr int kHandleCentreOffset = 4;

struct THandlePoint {
    int x;
    int y;
    bool operator==(const THandlePoint&) const = default;
};

// Columns of the three handles of a new trace clicked at x on a turn of
// turnWidth pixels: x, x + W/3 and x + 2W/3, wrapped into the turn.
std::array<int, kTraceHandleCount> NewTraceHandleColumns(int clickX, int turnWidth);

// The trace handle a press moves: the nearest by horizontal distance. Of
// handles 0 and 1 the strictly nearer wins, a tie goes to 1; handle 2 then
// wins a tie against 0 but must be strictly nearer than 1.
int NearestTraceHandle(int pressX, const std::array<int, kTraceHandleCount>& handleX);

// Label azimuth of a new trace, by mirroring of the azimuth axis and, for an
// image with relative orientation, its orientation reference 1..4.
double DefaultLabelAzimuth(bool mirrored, bool relativeOrientation, int orientationReference);

// A dragged handle's centre stays between the mask's left edge and the end
// of one turn.
int ClampHandleCentreX(int x, int maskLeft, int turnWidth);
// A handle shows only while its centre lies inside the mask.
bool HandleVisible(const THandlePoint& centre, int maskWidth, int maskHeight);
THandlePoint HandleTopLeft(const THandlePoint& centre);

// The trace in progress with its handles. Owned by the window for one edit;
// every operation takes the window's overlay for the pixel <-> wall mapping
// and leaves the overlay unchanged.
class TTraceEdit {
public:
    // A click at (x, y) starts a flat trace at the clicked depth.
    void Start(const THandlePoint& click, int turnWidth, double labelAzimuth, const TDrawLines& overlay);
    // An existing trace to re-measure: handles are placed for the view.
    void Resume(const TSineTrace& trace, double labelAzimuth, const TDrawLines& overlay, int viewWidth);

    // A press left of the turn's end moves the nearest handle there and
    // refits. Returns whether the trace changed.
    bool Press(const THandlePoint& press, int turnWidth, const TDrawLines& overlay);
    // End of a handle drag: the label handle takes its azimuth, any other
    // handle refits.
    void ReleaseHandle(int tag, const THandlePoint& centre, const TDrawLines& overlay);
    // After scrolling, zooming or resizing: handles at 1/6, 1/2 and 5/6 of
    // the view, on the trace.
    void PlaceForView(const TDrawLines& overlay, int viewWidth);

    const TSineTrace& Trace() const { return trace_; }
    double LabelAzimuth() const { return labelAzimuth_; }
    int ActiveHandle() const { return activeHandle_; }
    // Tags 0..3; the label handle is 3.
    const THandlePoint& Handle(int tag) const { return handles_[tag]; }

private:
    void Refit(const TDrawLines& overlay);
    void PutLabelOnTrace(const TDrawLines& overlay);

    TSineTrace trace_ {};
    double labelAzimuth_ = 0.0;
    int activeHandle_ = 0;
    std::array<THandlePoint, kTraceHandleCount + 1> handles_ {};
};
