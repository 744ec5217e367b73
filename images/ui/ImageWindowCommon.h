#pragma once

#include "images/BitmapZoom.h"

#include <QColor>

class QActionGroup;
class QScrollBar;
class QString;
class QWidget;
class TImageWindowHost;

// Pieces the bitmap and KIV image windows share. Nothing here owns the
// widgets it is given.

// A record's or option's RGB value (0x00BBGGRR) as a colour, and back.
QColor RgbColour(int rgb);
int RgbValue(const QColor& colour);

// The host's language, English without a host.
int ImageWindowLanguage(const TImageWindowHost* host);
QString ImageWindowText(int language, const char* japanese, const char* english);

// Ends a window (its MDI frame when it has one) once control returns to the event loop.
void ReleaseImageWindow(QWidget& window);
// Brings the window's MDI frame to the front and gives the window the focus.
void FocusImageWindow(QWidget& window);

// Grows or shrinks the window (its MDI frame when it has one) so its client
// area becomes `client`.
void ResizeImageClient(QWidget& window, tagExtent client);

// Lays out both bars along the window's edges for a picture shown at
// `shown`. `layingOut` is set while the bars are changed so the window
// ignores their value signals.
void LayoutImageBars(QWidget& window, QScrollBar& vert, QScrollBar& horz, tagExtent shown,
    tagScrollBars& bars, bool& layingOut);

// Takes the bars' positions; returns whether either moved.
bool TakeBarPositions(const QScrollBar& vert, const QScrollBar& horz, tagScrollBars& bars);

void CheckZoomItems(QActionGroup& items, int zoomIndex);

// Keeps the wait cursor up while long work runs, whatever way it ends.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
