/*
 * Stands in for a window's host: calls are logged in public lists and counters, and answers come
 * from fields a test may change at any moment, also between two clicks.
 */
#pragma once

#include "images/KivWindowLayout.h"
#include "images/ui/ImageWindowHost.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

// Records what a window asks of its host.
class FakeImageWindowHost : public TImageWindowHost {
public:
    int Language() const override { return language; }
    void SetZoom(int zoomIndex) override { zooms.push_back(zoomIndex); }
    void ChildActivated(TImageWindow&) override { ++activations; }
    void CloseActiveChild(TImageWindow&) override { ++closes; }
    bool GetKivFrame(int imageNumber, tagKivFrame& result) override
    {
        // Logged before the answer, so a request counts even when hasFrame is false; the frame is
        // copied out in that case too.
        frameRequests.push_back(imageNumber);
        result = frame;
        return hasFrame;
    }
    void SetViewDepth(double depth) override { viewDepths.push_back(depth); }
    void ShowImageProperties() override { ++propertyRequests; }

    int language = 9;
    std::vector<int> zooms;
    int activations = 0;
    int closes = 0;
    tagKivFrame frame { 10.0, 10.5, 0.0, 359.0 };
    bool hasFrame = true;
    std::vector<int> frameRequests;
    std::vector<double> viewDepths;
    int propertyRequests = 0;
};

// Saves a picture of the widget where ORIN_SCREENSHOT_DIR points, if set.
inline void SaveScreen(QWidget& widget, const char* name)
{
    const QByteArray dir = qgetenv("ORIN_SCREENSHOT_DIR");
    // Unset or empty, nothing is grabbed or written. With /tmp, the name kiv-quarter gives
    // /tmp/bmpkiv-kiv-quarter.png.
    if (!dir.isEmpty())
        widget.grab().save(QString::fromUtf8(dir) + QStringLiteral("/bmpkiv-") + QLatin1String(name)
            + QStringLiteral(".png"));
}
