/*
 * Stands in for the real windows, their frame and their document, so that code controlling them
 * can be tested without a user interface. The frame creates and owns the fake windows and hands
 * out plain pointers; each window writes the calls it receives as text into its own list, in
 * order. Tests set the public fields to choose answers and read them, or the list, to see what was
 * asked. The document answers with preset values and notes its questions in the same way.
 */
#pragma once

#include "images/ImageWindows.h"

#include <memory>
#include <string>
#include <vector>

// Windows, frame and document that record what the controls ask of them.

template <class Interface> class FakeWindow : public Interface {
public:
    void SetTag(int tag) override { this->tag = tag; }
    int Tag() const override { return tag; }
    // Only sets a flag. The frame still owns the object, so a test can inspect it after its
    // release.
    void Release() override { released = true; }
    void Focus() override { ++focused; }
    int ZoomIndex() const override { return zoom; }
    // Scales with the zoom index so that a stale zoom shows in the range.
    double DepthSpanFor(int viewHeight, int zoomIndex) const override
    {
        // Uses the index passed in and not the window's own zoom. For 400 px, index 3 gives 400 *
        // 0.0005 * 4 / 8 = 0.1 m and index 0 a quarter of that.
        return viewHeight * metresPerPixel * (zoomIndex + 1) / 8.0;
    }
    // The step is logged but zoom stays the same; a test that needs another index sets it
    // directly.
    bool ZoomInStep() override
    {
        calls.push_back("zoom in");
        return true;
    }
    bool ZoomOutStep() override
    {
        calls.push_back("zoom out");
        return true;
    }

    int tag = 0;
    bool released = false;
    int focused = 0;
    int zoom = 0;
    double metresPerPixel = 0.0005;
    std::vector<std::string> calls;
};

class FakeLumWindow final : public FakeWindow<TLumImageWindow> {
public:
    int OpenImage(const NativePath& path, int linked) override
    {
        // The tag is written as it stands at this moment, so a tag set after opening shows up as
        // the old value.
        calls.push_back("open " + path.Text() + " " + std::to_string(linked) + " tag " + std::to_string(tag));
        return 1;
    }
    bool SetEditMode(int mode) override
    {
        calls.push_back("edit " + std::to_string(mode));
        return true;
    }
    bool SetViewMode(int mode) override
    {
        calls.push_back("view " + std::to_string(mode));
        return true;
    }
    bool ScrollToDepth(bool upward, double depth) override
    {
        // The arguments go into fields, where a test can compare the depth as a number; the list
        // only shows when the scroll happened.
        scrolledUpward = upward;
        scrolledTo = depth;
        calls.push_back("scroll");
        return true;
    }
    bool RecordChanged(int kind, int command, int before, int after) override
    {
        // Only kind and command are logged; the before and after values are dropped.
        calls.push_back("record " + std::to_string(kind) + " " + std::to_string(command));
        return recordAnswer;
    }
    bool RefreshMarks() override
    {
        calls.push_back("marks");
        return marksAnswer;
    }
    bool DirectionChanged() override
    {
        calls.push_back("direction");
        return true;
    }
    void SetColorOffsets(int red, int green, int blue) override
    {
        calls.push_back(
            "colours " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    int ShowDisplayOptions() override
    {
        calls.push_back("options");
        return 1;
    }
    void RotateByCode(int direction) override { calls.push_back("rotate " + std::to_string(direction)); }
    void HideRangeMask() override { calls.push_back("hide mask"); }

    // Set either answer to false to see how the caller handles a window that reports failure.
    bool recordAnswer = true;
    bool marksAnswer = true;
    bool scrolledUpward = false;
    double scrolledTo = -1;
};

class FakeKivWindow final : public FakeWindow<TKivImageWindow> {
public:
    // Each window kind starts with a different zoom index, 0, 3 or 2, so a span computed with the
    // wrong window's zoom differs.
    FakeKivWindow() { zoom = 3; }
    void SetImageNumber(int imageNumber) override { this->imageNumber = imageNumber; }
    int OpenImage(const NativePath& path) override
    {
        // As with the tag, the image number has to be set before opening to appear here.
        calls.push_back("open " + path.Text() + " image " + std::to_string(imageNumber));
        return 1;
    }
    void Refresh(double centreDepth, double centreAzimuth) override
    {
        calls.push_back("refresh " + std::to_string(centreDepth) + " " + std::to_string(centreAzimuth));
    }

    int imageNumber = 0;
    bool applicationForm = false;
};

class FakeBitmapWindow final : public FakeWindow<TBitmapImageWindow> {
public:
    FakeBitmapWindow() { zoom = 2; }
    int OpenImage(const NativePath& path) override
    {
        calls.push_back("open " + path.Text());
        return 1;
    }
};

class FakeFrame final : public TImageWindowFrame {
public:
    TLumImageWindow* CreateLumWindow() override
    {
        lum.push_back(std::make_unique<FakeLumWindow>());
        // The vector holds pointers to separate objects, so the returned address stays valid when
        // later windows make the vector grow.
        return lum.back().get();
    }
    TKivImageWindow* CreateKivWindow(bool applicationForm) override
    {
        kiv.push_back(std::make_unique<FakeKivWindow>());
        kiv.back()->applicationForm = applicationForm;
        return kiv.back().get();
    }
    TBitmapImageWindow* CreateBitmapWindow() override
    {
        bitmap.push_back(std::make_unique<FakeBitmapWindow>());
        return bitmap.back().get();
    }
    // Compares addresses, so active must be set to the window object itself.
    bool IsActiveChild(const TImageWindow& window) const override { return &window == active; }
    const void* ActiveChild() const override { return active; }
    void Reactivate(const void* child, const TImageWindow& by) override
    {
        // Records the request without changing active; a test that expects the switch to take
        // effect has to set that field.
        reactivated = child;
        reactivatedBy = &by;
    }

    std::vector<std::unique_ptr<FakeLumWindow>> lum;
    std::vector<std::unique_ptr<FakeKivWindow>> kiv;
    std::vector<std::unique_ptr<FakeBitmapWindow>> bitmap;
    const void* active = nullptr;
    const void* reactivated = nullptr;
    const TImageWindow* reactivatedBy = nullptr;
};

class FakeDocument final : public TImageWindowDocument {
public:
    int FindImageAtDepth(int windowKind, double depth) override
    {
        askedKinds.push_back(windowKind);
        // Only window kind 33 can find an image, whatever the depth. The list of asked kinds shows
        // which kinds were tried and in what order.
        return windowKind == 33 ? imageAtDepth : 0;
    }
    void GetDirectionAtDepth(double depth, int& azimuth, int& inclination) override
    {
        directionDepth = depth;
        azimuth = 0;
        // The parameter hides the field of the same name, so without this-> the line would assign
        // the parameter to itself.
        inclination = this->inclination;
    }
    void RedrawPoleDiagram() override { ++poleRedraws; }

    int imageAtDepth = 0;
    int inclination = -90;
    double directionDepth = -1;
    int poleRedraws = 0;
    std::vector<int> askedKinds;
};
