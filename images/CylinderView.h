#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class RDIBitmap;

// The 3-D cylinder view of a Lum image: the image lines of a view wrapped
// onto a cylinder, the inner wall (far half, seen from inside) or the outer
// wall (near half, seen from outside), tilted so the rim shows as an ellipse
// or upright. Embedded in the window beside its reader; it knows the open
// image by its line width and orientation reference (SetImage) and does
// nothing, or answers zeros, while it knows none.
//
// Ellipse tables. Setup3D walks one quadrant of the rim ellipse (radii a, b)
// with integer midpoint steps and mirrors it into 4n + 1 points ordered
// counter-clockwise on the screen: index 0 the right end (a, 0), n the top
// (0, -b), 2n the left end, 3n the bottom (0, b), 4n the right end again; Y
// grows downward. The tables and each point's screen angle are kept per
// size and only grow, so a projection (every rotation step) allocates
// nothing and takes no inverse cosine.

struct TCylinderRadii {
    int a; // half-width of the cylinder
    int b; // half-height of the tilted rim
    bool operator==(const TCylinderRadii&) const = default;
};

struct TCylinderSize {
    int width;
    int height;
    bool operator==(const TCylinderSize&) const = default;
};

struct TEllipsePoint {
    bool ok;
    int x;
    int y;
    bool operator==(const TEllipsePoint&) const = default;
};

struct TFigurePoint {
    int x;
    int y;
    bool operator==(const TFigurePoint&) const = default;
};

// The compass figure above the 3-D view in window pixels: an ellipse and
// the shaft, the two head lines and the cross bar.
struct TArrowFigure {
    TFigurePoint centre;
    int radiusX;
    int radiusY;
    std::array<std::array<TFigurePoint, 2>, 4> lines;
};

// One picture column as the projection fills it from one table point.
struct TCylinderColumn {
    int column;
    int firstRow; // picture row of the first source row
    int rows; // picture rows written
    double sourceColumn; // where on a line the column looks; its whole part is the pixel copied
};

class TCylinderView {
public:
    // Line width in pixels and orientation reference (0 absolute, 1..4
    // relative: a line spans half a turn) of the open image; a width of 0 or
    // less stands for no image.
    void SetImage(int lineWidth, int orientationReference);
    bool HasImage() const { return lineWidth_ > 0; }

    TCylinderRadii Get3DRadii(int shownWidth) const;
    // Picture width 2a + 1; height the cylinder's plus b when tilted.
    TCylinderSize Get3DSize(int shownWidth, int height, bool upright) const;
    void Setup3D(int shownWidth, int height);

    // Image azimuth (degrees) a table point stands for at a rotation angle.
    double AzimuthOfPoint(int x, int y, int angle) const;
    // Draws the view into target from the image lines in source; target
    // columns no table point reaches are left as they are. Nothing happens
    // for an angle outside 0..360, bitmaps of different pixel forms, or
    // before Setup3D.
    void Project3D(RDIBitmap& source, RDIBitmap& target, int angle, bool upright, bool outer) const;
    // Rows [top, bottom) of each target column that Project3D writes into a
    // target this wide and high (the span of all the table points that fall
    // into the column); top == bottom for a column it leaves alone.
    void CoveredRows(int targetWidth, int targetHeight, bool upright, bool outer, std::vector<int>& top,
        std::vector<int>& bottom) const;

    // The columns of a target this wide and high that Project3D fills, left
    // to right, each from the table point it draws last into the column:
    // that point's pixels show there from its first row down.
    void VisibleColumns(int targetWidth, int targetHeight, int angle, bool upright, bool outer,
        std::vector<TCylinderColumn>& out) const;
    // Source rows one picture row advances, in 1/1024ths of a row.
    std::int64_t RowStep(int sourceHeight) const;

    // The table point standing for a screen angle (degrees).
    TEllipsePoint EllipsePointAt(int angle) const;

    void BuildDirectionArrow(int size, int angle);
    // Nothing to draw while no image is known.
    std::optional<TArrowFigure> DirectionArrow(int left, int centreY, int width, int height) const;
    const std::array<TFigurePoint, 6>& ArrowPoints() const { return arrow_; }

    int RadiusA() const { return a_; }
    int RadiusB() const { return b_; }
    int QuarterCount() const { return n_; }
    int CylinderHeight() const { return cylinderHeight_; }
    int ShownWidth() const { return shownWidth_; }
    // Table point i of 0..4n.
    TFigurePoint TablePoint(int i) const { return { xs_[i], ys_[i] }; }

private:
    // False for a table point whose column Project3D leaves alone.
    bool ColumnAt(int i, int targetWidth, int targetHeight, int angle, bool upright, bool outer,
        TCylinderColumn& c) const;
    double PolarAngle(int x, int y) const;
    double AzimuthFromPolar(double polar, int angle) const;

    int lineWidth_ = 0;
    int orientationReference_ = 0;
    int shownWidth_ = 0;
    int cylinderHeight_ = 0;
    int a_ = 0;
    int b_ = 0;
    int n_ = 0;
    std::vector<int> xs_;
    std::vector<int> ys_;
    std::vector<double> polar_;
    std::array<TFigurePoint, 6> arrow_ {};
};

// Rotation of the view: step 1..90 degrees, speed 1..16 steps a second,
// whatever the options held.
int ClampRotationStep(int step);
int ClampRotationSpeed(int speed);
// One step: right adds, left subtracts, within 0..359.
int RotateAngle(int angle, int step, bool left);
// Timer interval of auto-rotation in milliseconds.
int AutoRotateInterval(int speed);

// Where the projection's source lines lie on the wall.
struct TShownWall {
    int width; // pixels of a line
    int rows; // source rows
    double leftAzimuth; // wall azimuth at the left edge of a line as the image holds it
    double turn; // degrees a line spans
    bool turned; // rows and columns turned by 180 degrees (an upward hole)
    double firstDepth; // metres: the line read into the first row
    double rowDepth; // metres from one row read to the next
};

// The lines read from `from` (1e-5 m), every lineStep-th line of an image
// whose lines start at startDepth and follow each other by depthStep.
TShownWall ShownWall(int width, int rows, int orientationReference, bool turned, std::int64_t from,
    int startDepth, int depthStep, int lineStep);

// Geometry of the discontinuity traces drawn over a 3-D picture: the picture
// as Project3D drew it and the client point of its top left corner.
struct TTrace3DInputs {
    TShownWall wall;
    int pictureWidth;
    int pictureHeight;
    int angle;
    bool upright;
    bool outer;
    int left;
    int top;
};

struct TTrace3DGeometry {
    TShownWall wall;
    std::int64_t rowStep;
    int left;
    int top;
    // The columns the projection fills, left to right, and the sine and
    // cosine of the wall azimuth each shows: every trace of a frame shares them.
    std::vector<TCylinderColumn> columns;
    std::vector<double> sinAzimuth;
    std::vector<double> cosAzimuth;
};

// g's storage is kept from frame to frame.
void Prepare3DTraces(const TCylinderView& view, const TTrace3DInputs& in, TTrace3DGeometry& g);

// One trace (depth and amplitude in metres, phase in degrees: the wall lies
// at depth + amplitude x sin(azimuth - phase)) as polylines in client
// pixels, one point in each picture column, at the pixel where the
// projection shows the wall point; broken where the trace leaves the
// picture. out is cleared and refilled so a caller can keep its storage.
void Trace3DPaths(const TTrace3DGeometry& g, double amplitude, double phase, double depth,
    std::vector<std::vector<TFigurePoint>>& out);
