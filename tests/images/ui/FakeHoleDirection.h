#pragma once

#include "images/ImageWindows.h"

// A document that knows only the hole's direction: azimuth 0 and the
// inclination a test sets, vertical until then; it links no other images.
class FakeHoleDirection final : public TImageWindowDocument {
public:
    int FindImageAtDepth(int, double) override { return 0; }
    void GetDirectionAtDepth(double, int& azimuth, int& inc) override
    {
        azimuth = 0;
        inc = inclination;
    }
    void RedrawPoleDiagram() override { }

    int inclination = -90;
};
