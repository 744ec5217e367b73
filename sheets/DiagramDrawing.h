#pragma once

#include <cstdint>

// The drawing operations the pole diagram uses, in pixels relative to the
// drawing's origin. Colours are 0x00BBGGRR. Each operation answers 0 when
// nothing could be drawn (no surface). The drawing layer over a painter
// implements it; the diagram never sees the painter.
class TDiagramDrawing {
public:
    virtual int SetOrigin(int x, int y) = 0;
    virtual int MoveTo(int x, int y) = 0;
    // Leaves out the end pixel, so a path closes without doubling a pixel.
    virtual int LineTo(int x, int y) = 0;
    virtual int Line(int x1, int y1, int x2, int y2) = 0;
    virtual int Ellipse(int left, int top, int right, int bottom) = 0;
    virtual int SetPenColor(uint32_t colour) = 0;
    // Brush style 0 solid, 1 hollow.
    virtual int SetBrushStyle(int style) = 0;
    virtual int SetBrushColor(uint32_t colour) = 0;

protected:
    ~TDiagramDrawing() = default;
};
