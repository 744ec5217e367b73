#pragma once

#include <cstdint>

class TDiagramDrawing;
class TOrinManager;

// Equal-area projection of the lower hemisphere onto a circle of radius R
// centred in a drawing area, with the frame (circle, axes, north and east
// arrowheads) and the pole markers. It draws on a drawing that its owner
// gives it and keeps alive for as long as the projection lives.
class TStereoProjection {
public:
    explicit TStereoProjection(TDiagramDrawing& drawing);
    virtual ~TStereoProjection();
    TStereoProjection(const TStereoProjection&) = delete;
    TStereoProjection& operator=(const TStereoProjection&) = delete;

    virtual void UpdateCentre();
    virtual void DrawFrame();

    // Dip direction and dip in degrees; the pole relative to the centre in
    // pixels, y upwards. The outputs stay untouched while disabled.
    void ProjectEqualArea(double dipDirection, double dip, double& x, double& y) const;
    void ProjectPole(double dipDirection, double dip, double& x, double& y) const;
    void SetGeometry(int originX, int originY, int radius, int width, int height);
    // kind 0..5 (any other value draws the plus); colour 0x00BBGGRR.
    void DrawMarker(double x, double y, int kind, uint32_t colour);
    void PlotPole(double dipDirection, double dip, int kind, uint32_t colour);

    int Radius() const { return radius_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int CentreX() const { return centreX_; }
    int CentreY() const { return centreY_; }
    TDiagramDrawing& Drawing() const { return drawing_; }

private:
    int radius_ = 100;
    int width_ = 220;
    int height_ = 220;
    int centreX_ = 0;
    int centreY_ = 0;
    unsigned char kind_ = 0; // 0 equal-area
    unsigned char enabled_ = 1;
    TDiagramDrawing& drawing_;
};

class TCustomDiagram : public TStereoProjection {
public:
    using TStereoProjection::TStereoProjection;
    ~TCustomDiagram() override;
};

// The pole diagram of a document: one marker per discontinuity, shape and
// colour by the first user value when the template's first user item is a
// choice item.
class TPaiDiagram : public TCustomDiagram {
public:
    using TCustomDiagram::TCustomDiagram;
    ~TPaiDiagram() override;

    // Every discontinuity of the manager's document.
    void PlotPoles(TOrinManager& manager);
};

// Marker kind and colour of a first user value: its remainder modulo 6,
// taken as 0..5 for negative values too.
int PoleMarkerIndex(int firstUserValue);
uint32_t PoleMarkerColour(int index);

// The radius the diagram gives a square client of that width.
int DiagramRadiusForWidth(int clientWidth);
