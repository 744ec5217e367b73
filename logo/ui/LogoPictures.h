#pragma once

class QImage;

// The library's own pictures, drawn in code. The emblem and the mark are
// drawn on black so they can be combined by OR; the mask is white where the
// mark leaves the background and black under the mark.
QImage LogoEmblem(); // 204 x 210
QImage LogoBackgroundPattern(); // brush tile
QImage LogoMark(); // 124 x 21
QImage LogoMarkMask(); // 124 x 21
