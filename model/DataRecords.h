#pragma once

#include <cstddef>
#include <cstdint>

// The records of the data model. Add-ons and the document files rely on
// their sizes and field offsets, which are asserted below. Texts are
// Shift-JIS bytes in fixed NUL-terminated buffers.

// Why a record changed (depth points: adjusted depths; direction points:
// strike and dip).
enum TAdjustReason : int32_t {
    DepthAdjustChanged = 31,
    DirectionAdjustChanged = 32,
};

struct tagDepthAdjustPoint {
    double recordedDepth; // list key
    double adjustedDepth;
};

struct tagDirectionPoint {
    double recordedDepth; // list key
    double adjustedDepth;
    int32_t azimuth; // degrees clockwise from north
    int32_t inclination; // degrees; -90 straight down
    int32_t origin; // 2 from the first Lum header, 3 from an LMS sensor file
    int32_t extra; // carried with the point, not stored in the document file
};

// Line style of a drawn record: type 0 solid, 1..4 dash, dot, dash-dot,
// dash-dot-dot; colour 0x00BBGGRR.
constexpr int32_t kDefaultRecordColour = 0xFFFFFF;

// The part of a discontinuity kept in the first column of its store, and the
// form in which image windows pass a record.
struct tagDiscontinuityFixed {
    double recordedDepth; // centre of the sinusoid; list key
    double adjustedDepth;
    int32_t dipDirection; // 0..359
    int32_t dip; // 0..90
    double tracePhase; // degrees
    double traceAmplitude; // metres, half the depth span
    double markAzimuth;
    double widthValue; // millimetres, used when no width is linked
    int32_t widthLink; // width number, 0 none
    int32_t commentLink; // comment number, 0 none
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour;
    int32_t pad;
};

constexpr int kUserValueSlots = 32;

// One user value of 8 bytes; its reading depends on the item type: LENGTH and
// WIDTH a double; SORT and ATTR a 1-based choice (0 none), ANGLE1 and ANGLE2
// an integer, in the first 4 bytes; STRIKE_DIP, DIPDIR_DIP and STR_RIGHT two
// integers.
union tagUserValue {
    double real;
    int32_t integer;
    int32_t pair[2];
    unsigned char bytes[8];
};

#pragma pack(push, 4)
// The exchanged form of a whole discontinuity. Packed to 4 so that no
// trailing pad follows; the explicit pads keep the doubles on 8 bytes.
struct tagDiscontinuityRecord {
    double recordedDepth;
    double adjustedDepth;
    int32_t dipDirection;
    int32_t dip;
    int32_t widthLink;
    int32_t pad1;
    double widthValue;
    int32_t commentLink;
    int32_t pad2;
    double tracePhase;
    double traceAmplitude;
    double markAzimuth;
    tagUserValue userValues[kUserValueSlots]; // k-th user item of the template
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour;
};
#pragma pack(pop)

struct tagWidthRecord {
    double recordedDepth1; // list key
    double adjustedDepth1;
    double recordedDepth2;
    double adjustedDepth2;
    double azimuth1;
    double azimuth2;
    double widthValue; // millimetres along the wall
    int32_t commentLink; // comment number, 0 none
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour;
};

constexpr int kCommentTextSize = 129;

enum TCommentType : int32_t {
    CommentOfWidth = 4,
    CommentOfDiscontinuity = 5,
};

struct tagCommentRecord {
    int32_t type; // 0..5
    int32_t owner; // width or discontinuity number when attached
    double recordedDepth1; // list key
    double adjustedDepth1;
    double recordedDepth2;
    double adjustedDepth2;
    double azimuth1;
    double azimuth2;
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour;
    char text[kCommentTextSize]; // up to 128 bytes and a NUL
};

struct tagBoringInfo {
    char Title[256];
    char Subtitle[256];
    char Boring[256];
    char Index[256];
    char Operator[33];
    char Client[33];
    char Agent[33];
    char Coreman[33];
    char Boreman[33];
    char Datefrom[11];
    char Dateto[11];
    double St_dir;
    double St_inc;
    double Length;
    double Diameter; // millimetres
    double Slope;
    char Machine[256];
};

struct tagGeometryInfo {
    char Locality[256];
    int32_t Loctype;
    int32_t Latitude[3];
    int32_t Longitude[3];
    double Height; // collar elevation
    double Loc_x;
    double Loc_y;
    double Loc_z;
    char Loc_img[260];
};

struct tagAnalysisInfo {
    double RecordTop;
    double RecordBottom;
    char Vnindex[256];
    char Lumoman[33];
    char TemplateText[260]; // title and path of the template last applied
};

static_assert(sizeof(tagDepthAdjustPoint) == 16);
static_assert(sizeof(tagDirectionPoint) == 32);
static_assert(offsetof(tagDirectionPoint, azimuth) == 16 && offsetof(tagDirectionPoint, extra) == 28);

static_assert(sizeof(tagUserValue) == 8);
static_assert(sizeof(tagDiscontinuityFixed) == 80);
static_assert(offsetof(tagDiscontinuityFixed, dipDirection) == 16);
static_assert(offsetof(tagDiscontinuityFixed, tracePhase) == 24);
static_assert(offsetof(tagDiscontinuityFixed, widthValue) == 48);
static_assert(offsetof(tagDiscontinuityFixed, widthLink) == 56);
static_assert(offsetof(tagDiscontinuityFixed, commentLink) == 60);
static_assert(offsetof(tagDiscontinuityFixed, colour) == 72);

static_assert(sizeof(tagDiscontinuityRecord) == 340);
static_assert(offsetof(tagDiscontinuityRecord, widthLink) == 24);
static_assert(offsetof(tagDiscontinuityRecord, widthValue) == 32);
static_assert(offsetof(tagDiscontinuityRecord, commentLink) == 40);
static_assert(offsetof(tagDiscontinuityRecord, tracePhase) == 48);
static_assert(offsetof(tagDiscontinuityRecord, markAzimuth) == 64);
static_assert(offsetof(tagDiscontinuityRecord, userValues) == 72);
static_assert(offsetof(tagDiscontinuityRecord, lineType) == 328);
static_assert(offsetof(tagDiscontinuityRecord, colour) == 336);

static_assert(sizeof(tagWidthRecord) == 72);
static_assert(offsetof(tagWidthRecord, widthValue) == 48 && offsetof(tagWidthRecord, commentLink) == 56);

static_assert(sizeof(tagCommentRecord) == 200);
static_assert(offsetof(tagCommentRecord, recordedDepth1) == 8);
static_assert(offsetof(tagCommentRecord, lineType) == 56 && offsetof(tagCommentRecord, text) == 68);

static_assert(offsetof(tagBoringInfo, Operator) == 1024 && offsetof(tagBoringInfo, Datefrom) == 1189);
static_assert(offsetof(tagBoringInfo, St_dir) == 1216 && offsetof(tagBoringInfo, Machine) == 1256);
static_assert(sizeof(tagBoringInfo) == 1512);
static_assert(offsetof(tagGeometryInfo, Height) == 288 && offsetof(tagGeometryInfo, Loc_img) == 320);
static_assert(sizeof(tagGeometryInfo) == 584);
static_assert(offsetof(tagAnalysisInfo, Vnindex) == 16 && offsetof(tagAnalysisInfo, TemplateText) == 305);
static_assert(sizeof(tagAnalysisInfo) == 568);
