#pragma once

#include "sheets/DiagramDrawing.h"

#include <QBrush>
#include <QPen>
#include <QPolygon>

#include <cstdint>
#include <string>
#include <string_view>

class QFontMetrics;
class QPainter;
struct QSize;

// The drawing layer of the pole diagram over a QPainter, in the manner of
// a device context: a pen and a brush are selected into the painter while
// attached, and whatever the painter held before comes back on detach.
// Lines leave out their end pixel. Colours are 0x00BBGGRR; pen styles 0
// solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none; brush styles 0
// solid, 1 hollow, 2 hatched. The painter belongs to the caller, who
// detaches (or destroys the layer) before ending it.

class TVnPen {
public:
    TVnPen();
    virtual ~TVnPen();
    TVnPen(const TVnPen&) = delete;
    TVnPen& operator=(const TVnPen&) = delete;

    virtual uint32_t GetColor() const { return colour_; }
    virtual int GetWidth() const { return width_; }
    virtual int GetStyle() const { return style_; }
    virtual const QPen& GetHandle() const { return handle_; }
    virtual const QPen& GetPreviousPen() const { return previous_; }
    // Takes the other pen's description and remembered pen; not selected anywhere.
    virtual int Assign(const TVnPen& other);
    // Each answers the value now in force.
    virtual uint32_t SetColor(uint32_t colour);
    virtual int SetWidth(int width);
    virtual int SetStyle(int style);
    virtual int SetAll(uint32_t colour, int width, int style);
    virtual QPainter* GetDC() const { return dc_; }
    virtual QPainter* Attach(QPainter* dc);
    virtual int Detach();
    virtual int GetPosition(int& x, int& y) const;
    virtual int MoveTo(int x, int y);
    // Thick and styled pens draw as parallel one-pixel lines, side by side
    // for a vertical line and one below the other for any other.
    virtual int LineTo(int x, int y);

private:
    int Recreate();
    void MakePens();
    // One line from (x1, y1) to, not including, (x2, y2).
    void DrawLine(int x1, int y1, int x2, int y2);

    QPainter* dc_ = nullptr;
    QPen handle_;
    // One device pixel in the pen's colour.
    QPen pointPen_;
    QPolygon points_;
    QPen previous_;
    bool hasPrevious_ = false;
    int width_ = 1;
    int x_ = 0;
    int y_ = 0;
    int style_ = 0;
    int logicalWidth_ = 1;
    uint32_t colour_ = 0;
};

class TVnBrush {
public:
    TVnBrush();
    virtual ~TVnBrush();
    TVnBrush(const TVnBrush&) = delete;
    TVnBrush& operator=(const TVnBrush&) = delete;

    virtual uint32_t GetColor() const { return colour_; }
    virtual int GetStyle() const { return style_; }
    virtual const QBrush& GetHandle() const { return handle_; }
    virtual const QBrush& GetPreviousBrush() const { return previous_; }
    virtual int Assign(const TVnBrush& other);
    virtual uint32_t SetColor(uint32_t colour);
    virtual int SetStyle(int style);
    virtual QPainter* GetDC() const { return dc_; }
    virtual QPainter* Attach(QPainter* dc);
    virtual int Detach();

private:
    int Recreate();

    QPainter* dc_ = nullptr;
    QBrush handle_;
    QBrush previous_;
    bool hasPrevious_ = false;
    int style_ = 0;
    uint32_t colour_ = 0;
    int hatch_ = 0;
};

// Pixel operations add the origin to every point; millimetre ones convert
// by the pixels per millimetre and truncate. Texts are Shift-JIS bytes,
// placed by their top-left corner.
class TVnDrawing : public TDiagramDrawing {
public:
    TVnDrawing();
    virtual ~TVnDrawing();
    TVnDrawing(const TVnDrawing&) = delete;
    TVnDrawing& operator=(const TVnDrawing&) = delete;

    virtual QPainter* GetDC() const { return dc_; }
    virtual QPainter* SetDC(QPainter* dc);
    virtual double GetDpi() const { return dpi_; }
    virtual double GetPixelsPerMm() const { return pixelsPerMm_; }
    virtual double SetDpi(double dpi);
    virtual double SetPixelsPerMm(double pixelsPerMm);
    virtual TVnPen& GetPen() { return *pen_; }
    virtual TVnBrush& GetBrush() { return *brush_; }
    virtual int GetOrigin(int& x, int& y) const;
    int SetOrigin(int x, int y) override;
    virtual int GetPosition(int& x, int& y) const;
    int MoveTo(int x, int y) override;
    int LineTo(int x, int y) override;
    int Line(int x1, int y1, int x2, int y2) override;
    virtual int TextOut(int x, int y, const std::string& text);
    virtual int DrawWrappedText(int x, int y, int width, const std::string& text);
    int Ellipse(int left, int top, int right, int bottom) override;
    virtual int Rectangle(int left, int top, int right, int bottom);
    // The number of lines the text takes in that width.
    virtual int CountWrappedLines(int width, const std::string& text);
    virtual int GetTextExtent(const std::string& text, QSize& size);
    virtual int GetOriginMm(double& x, double& y) const;
    virtual int SetOriginMm(double x, double y);
    virtual int GetPositionMm(double& x, double& y) const;
    virtual int MoveToMm(double x, double y);
    virtual int LineToMm(double x, double y);
    virtual int LineMm(double x1, double y1, double x2, double y2);
    virtual int TextOutMm(double x, double y, const std::string& text);
    virtual int DrawWrappedTextMm(double x, double y, double width, const std::string& text);
    virtual int EllipseMm(double left, double top, double right, double bottom);
    virtual int RectangleMm(double left, double top, double right, double bottom);
    virtual int CountWrappedLinesMm(double width, const std::string& text);

    int SetPenColor(uint32_t colour) override;
    int SetBrushStyle(int style) override;
    int SetBrushColor(uint32_t colour) override;

private:
    int Px(double mm) const { return static_cast<int>(mm * pixelsPerMm_); }

    QPainter* dc_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    int x_ = 0;
    int y_ = 0;
    double pixelsPerMm_ = 3.779527559;
    double dpi_ = 96.0;
    TVnPen* pen_;
    TVnBrush* brush_;
};

// Bytes of the Shift-JIS text whose characters fit the width in that font.
long FitBytes(const QFontMetrics& metrics, std::string_view text, int width);
