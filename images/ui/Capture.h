#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// The image capture: a rectangle of an image window's client area printed
// at its physical size on the program's printer (scaled down to fit inside
// the page's margins when larger), or saved as a BMP or TIFF file.
//
// The rectangle is rendered from the window rather than read off the
// screen, so the capture is the same on any display and whatever covers
// the window. Made by its caller for one capture; asks the user only
// through Prompts (and the system print dialog of a real printer).
class TImgCaptureWnd {
public:
    // language 17 shows the Japanese texts.
    explicit TImgCaptureWnd(int language);

    // 0 without a window or on failure (said to the user); 1 when printed
    // or declined by the user.
    int PrintImage(QWidget* window, const QString& caption, int left, int top, int width, int height);
    // 0 without a window or on failure (said to the user); nonzero when
    // saved or declined by the user.
    int SaveImage(QWidget* window, int left, int top, int width, int height);

    // The window's client rectangle as the window paints it now.
    static QImage Grab(QWidget& window, const QRect& rect);

private:
    void Fail(QWidget& window, bool printing) const;

    int language_;
};
