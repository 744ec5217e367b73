#pragma once

#include <string>

// The move frame's arithmetic: the range box of a Lum window moved by its
// arrow buttons, once per press and again on every tick of the 200 ms
// auto-repeat timer while a button is held. The form owns one model for its
// lifetime and copies the box's place in and out around each call.
//
// The image is cyclic in azimuth, so the box's left edge wraps modulo the
// area width and stays within the area; vertically the box is held inside
// the area. A frame taken from the box's corners thus always lies on the
// image (its right corner may pass the right edge, which the frame reads as
// an azimuth past 360).

// Client pixels of the image area the box moves in.
struct tagMoveArea {
    int top;
    int left;
    int height;
    int width;
};

// The box's place and size in client pixels.
struct tagMoveBox {
    int left;
    int top;
    int width;
    int height;
};

enum TMoveDirection { MoveNone = -1, MoveUp = 0, MoveRight = 1, MoveDown = 2, MoveLeft = 3 };

inline constexpr int kMoveRepeatIntervalMs = 200;

// One move of `step` pixels in `direction`; any other direction leaves the
// box where it is. An area without width or height moves nothing.
void MoveBoxOnce(tagMoveBox& box, int direction, int step, const tagMoveArea& area);

// The box centre relative to the area's top left corner.
struct tagMovePoint {
    int x;
    int y;
};
tagMovePoint BoxCentre(const tagMoveBox& box, const tagMoveArea& area);

// The labels after a move: "0.000m" and "000(deg)", rounded half away from
// zero.
std::string MoveDepthLabel(double depthMetres);
std::string MoveAzimuthLabel(double azimuthDegrees);

// Press, repeat and release of the arrow buttons.
class TMoveFrameModel {
public:
    void SetArea(const tagMoveArea& area) { area_ = area; }
    const tagMoveArea& Area() const { return area_; }

    // A press sets the direction, the step (the button's tag) and Moved,
    // starts the repeat timer and moves once at once.
    void Press(int direction, int step, tagMoveBox& box);
    // The timer's tick: moves again while a button is held; returns whether
    // a button is held.
    bool Tick(tagMoveBox& box);
    // Release of any arrow button: no direction, timer stopped.
    void Release();

    bool TimerEnabled() const { return timerEnabled_; }
    int Direction() const { return direction_; }
    int Step() const { return step_; }

    // Set by any press; the caller clears it before showing the frame and
    // reads it afterwards to learn whether the box was moved.
    int Moved = 0;

private:
    tagMoveArea area_ {};
    int direction_ = MoveNone;
    int step_ = 1;
    bool timerEnabled_ = false;
};
