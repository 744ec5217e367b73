#pragma once

// The binary interface between Orin and its add-on libraries: the one
// header an add-on includes. It needs nothing but the C++ standard library.
//
// An add-on is a shared library listed in the registry under the machine
// key "\Software\Vorn\OrinW\AddOn" (one subkey per add-on with the string
// values "Execute", the full path of the library or "X.DLL" for libX.so
// beside the program, and "Version"). It exports, with C linkage:
//
//   int  LibraryType(void);                            1: class library
//   void CreateEntryVcl(TOrinAddOnEntry** entry);      or CreateEntryNoneVcl
//   void FreeEntryVcl(TOrinAddOnEntry** entry);        or FreeEntryNoneVcl
//
// The entry object starts with a pointer to its table of operations
// (TOrinAddOnEntryTable, places 0 to 28); Orin calls them with the object
// first. A slot left null is not called: the host takes the default answer
// (nothing refused, nothing handled). In return the add-on receives the
// manager interface, TOrinManagerIF, a table of 122 operations it calls
// with the interface object first. The places never move; their arguments
// never change.
//
// Conventions:
// - int is 32 bits; message parameters and handles are pointer-sized.
// - Texts are NUL-terminated Shift-JIS bytes. Text results go into the
//   caller's buffer: where a size pointer is passed, the size protocol
//   applies (no buffer: the needed size, text length + 1, is written and 1
//   answered; a buffer with a size below the needed one: the needed size
//   is written back and 0 answered; else the text is copied and 1
//   answered); elsewhere the buffer has the size named below and the text
//   is cut there, never inside a double-byte character.
// - Records are passed by pointer in the layouts below.
// - Yes/no results are 1 or 0. While no document manager exists (between
//   the Close command and the next manager), every place answers 0, false
//   or nothing.
// - Class-library objects (QApplication, QScreen, QMenuBar, QMenu, QAction,
//   forms and panels as QWidget) are Qt objects of the program; a plain
//   add-on treats them as opaque pointers.
// - Everything runs on the user-interface thread. Orin catches exceptions
//   at the boundary; an add-on should not rely on that.
// - A class-library add-on shares the program's Qt and may use the classes
//   the program exports (the button packages TStepPackage, TSelectPackage).

#include <cstddef>
#include <cstdint>

class QAction;
class QApplication;
class QMenu;
class QMenuBar;
class QObject;
class QScreen;
class QWidget;

namespace OrinAddOn {

// ------------------------------------------------------------------ Records

struct tagDepthAdjustPoint {
    double recordedDepth;
    double adjustedDepth;
};

struct tagDirectionPoint {
    double recordedDepth;
    double adjustedDepth;
    int32_t azimuth;
    int32_t inclination;
    int32_t origin;
    int32_t extra;
};

// The fixed part of a discontinuity, as image windows and places 26 and 39
// pass it. Depths in metres, angles in degrees, widths in millimetres.
struct tagDiscontinuityFixed {
    double recordedDepth;
    double adjustedDepth;
    int32_t dipDirection;
    int32_t dip;
    double tracePhase;
    double traceAmplitude;
    double markAzimuth;
    double widthValue;
    int32_t widthLink;
    int32_t commentLink;
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour; // 0x00BBGGRR
    int32_t pad;
};

// One user item value (8 bytes): a double for LENGTH and WIDTH items, an
// integer for SORT, ATTR, ANGLE1 and ANGLE2, two integers for orientations.
union tagUserValue {
    double real;
    int32_t integer;
    int32_t pair[2];
    unsigned char bytes[8];
};

constexpr int kUserValueSlots = 32;

struct tagWidthRecord {
    double recordedDepth1;
    double adjustedDepth1;
    double recordedDepth2;
    double adjustedDepth2;
    double azimuth1;
    double azimuth2;
    double widthValue;
    int32_t commentLink;
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour;
};

constexpr int kCommentTextSize = 129;

struct tagCommentRecord {
    int32_t type;
    int32_t owner;
    double recordedDepth1;
    double adjustedDepth1;
    double recordedDepth2;
    double adjustedDepth2;
    double azimuth1;
    double azimuth2;
    int32_t lineType;
    int32_t lineWidth;
    int32_t colour;
    char text[kCommentTextSize];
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
    double Diameter;
    double Slope;
    char Machine[256];
};

struct tagGeometryInfo {
    char Locality[256];
    int32_t Loctype;
    int32_t Latitude[3];
    int32_t Longitude[3];
    double Height;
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
    char TemplateText[260];
};

struct tagImageLinkInfo {
    int32_t Kind; // 0 Lum, 1 KIV, 5 BMP, 6 TIF
    int32_t FileVersion;
    char Folder[260];
    char FileName[260];
    int16_t ImageNumber;
    int32_t SensorFile;
    double Values[4];
};

// The Lum image header record (the file's 512-byte header, decoded).
struct tagLumImageHeader {
    double version;
    char date[9];
    char time[9];
    char locality[129];
    char boreholeNo[129];
    char operatorName[11];
    char reserved295[1];
    double diameter;
    double topDepth;
    double bottomDepth;
    int32_t azimuth;
    int32_t inclination;
    char reserved328[28];
    int32_t orientationRef;
    char reserved360[8];
    int32_t direction;
    int32_t oriented;
    int32_t colorRed;
    int32_t colorGreen;
    int32_t colorBlue;
    int32_t kivAzimuthOffset;
    char reserved392[8];
    int16_t imageNumber;
    char reserved402[134];
    int32_t fileSize;
    char reserved540[12];
    int32_t lineCount;
    int32_t startDepth;
    int32_t endDepth;
    int32_t depthStep;
    int32_t width;
    int32_t bytesPerPixel;
    int32_t colorOrder;
    char reserved580[4];
};

constexpr int kMaxTemplateItems = 32;
constexpr int kMaxItemChoices = 32;

struct tagItemChoice {
    char Name[33];
    char ShortName[15];
    int32_t Property;
    int32_t LineType;
    int32_t LineWidth;
    int32_t Color;
};

// Entries 1..Count are the choices.
struct tagItemChoiceList {
    int32_t Count;
    tagItemChoice Choices[kMaxItemChoices + 1];
};

// The attribute template: items 1..ItemCount; entry 0 is scratch space.
// Templates that Orin writes into a record of the add-on (places 58, 75,
// 76) fill the choice lists that the record points at and leave null
// pointers null: the add-on provides the lists it wants. A template made
// by place 1 belongs to Orin (its lists included) and goes back by place 2.
struct TLumTemplate {
    char Header[128];
    char Name[266];
    char Title[66];
    int32_t Version;
    int32_t ItemCount;
    char DisplayNames[kMaxTemplateItems + 1][33];
    char Identifiers[kMaxTemplateItems + 1][33];
    int32_t ItemTypes[kMaxTemplateItems + 1];
    tagItemChoiceList* ChoiceLists[kMaxTemplateItems + 1];
    int32_t MeasureDepth;
    int32_t DepthAdjust;
    int32_t Reserve;
};

static_assert(sizeof(tagDepthAdjustPoint) == 16);
static_assert(sizeof(tagDirectionPoint) == 32);
static_assert(sizeof(tagDiscontinuityFixed) == 80);
static_assert(offsetof(tagDiscontinuityFixed, widthLink) == 56);
static_assert(sizeof(tagUserValue) == 8);
static_assert(sizeof(tagWidthRecord) == 72);
static_assert(sizeof(tagCommentRecord) == 200 && offsetof(tagCommentRecord, text) == 68);
static_assert(sizeof(tagBoringInfo) == 1512 && offsetof(tagBoringInfo, St_dir) == 1216);
static_assert(sizeof(tagGeometryInfo) == 584 && offsetof(tagGeometryInfo, Height) == 288);
static_assert(sizeof(tagAnalysisInfo) == 568 && offsetof(tagAnalysisInfo, TemplateText) == 305);
static_assert(sizeof(tagImageLinkInfo) == 568 && offsetof(tagImageLinkInfo, Values) == 536);
static_assert(sizeof(tagLumImageHeader) == 584 && offsetof(tagLumImageHeader, diameter) == 296);
static_assert(offsetof(tagLumImageHeader, colorRed) == 376 && offsetof(tagLumImageHeader, lineCount) == 552);
static_assert(sizeof(tagItemChoice) == 64 && sizeof(tagItemChoiceList) == 4 + 33 * 64);
static_assert(offsetof(TLumTemplate, ItemTypes) == 2648);
static_assert(offsetof(TLumTemplate, ChoiceLists) % alignof(void*) == 0);

// Buffer sizes of the text outputs that take no size.
constexpr int kItemValuesSize = kUserValueSlots * 8; // place 38: 256 bytes
constexpr int kChosenPathSize = 512; // place 96
constexpr int kOrientationTextSize = 64; // place 19
constexpr int kStrikeDipTextSize = 32; // place 24, each of the two texts
constexpr int kLumHeaderSize = 584; // places 48 and 92

// Place 99: the bitmap is width x height pixels of 4 bytes (blue, green,
// red, unused), rows from the top; Orin copies it.
constexpr int kBitmapBytesPerPixel = 4;
constexpr int kMaxBitmapSide = 16384;

// ----------------------------------------------------------- Callbacks

// The marker lines of an add-on's own block in the LMI file (place 5).
using RegisterBlockFn = void (*)(const char* beginMarker, const char* endMarker);

// A class-library click handler: a function and its data.
using ClickCode = void (*)(void* data, QObject* sender);
// Inserts a new item right after an existing one; the new item.
using InsertMenuItemAfterFn
    = QAction* (*)(QAction* existing, const char* caption, ClickCode code, void* data);
// Gives the form a menu of its own, a copy of the given one, merged into
// the main window's menu while the form is the active MDI child.
using SetFormMenuFn = void (*)(QWidget* form, QMenu* menu);
// Kind 0 a plain panel, 1 a TStepPackage, 2 a TSelectPackage, placed at the
// left of the tool panel; null for another kind.
using CreateToolPanelFn = void (*)(QWidget** control, int kind);

// A plain add-on's click callback: the item's caption and its tag (0).
using PlainClickFn = void (*)(const char* caption, int tag);
// Items found by name in the main menu (in the English menu with the
// suffix "1"). -1 when the name is not found; 0 for a separator; else the
// item's index for the four callbacks below.
using InsertMenuAfterNamedFn
    = int (*)(const char* itemName, const char* caption, int identifier, PlainClickFn click);
using AppendMenuUnderNamedFn
    = int (*)(const char* itemName, const char* caption, int identifier, PlainClickFn click);

// Handed to a plain add-on at place 25. Each answers 0 for an index or a
// name it does not know. value null: only the state is answered.
struct TPlainMenuCallbacks {
    int (*EnableMenuByIndex)(int index, int* value);
    // No buffer: the needed size; buffer and size: the size protocol; a
    // buffer without size renames the item.
    int (*MenuCaptionByIndex)(int index, char* buffer, int* size);
    int (*CheckMenuByIndex)(int index, int* value);
    int (*EnableNamedMainMenuItem)(const char* itemName, int* value);
};

// ------------------------------------------------------ Manager interface

struct TOrinManagerIF;
using IF = TOrinManagerIF*;

// The 122 places, in their fixed order.
struct TOrinManagerIFTable {
    int (*DocumentPath)(IF, char* buffer, int* size); // 0
    int (*CreateTemplateCopy)(IF, TLumTemplate** copy); // 1
    int (*FreeTemplate)(IF, TLumTemplate** copy); // 2
    int (*ChildActivated)(IF); // 3
    int (*SetActiveChild)(IF, QWidget* form); // 4
    void (*ParseCommandLine)(
        IF, int* language, int* lengthUnit, int* documentArgument, int* windowState); // 5
    void (*SetInformation)(IF, int blockKind, const void* block); // 6
    int (*StrikeDipOfTrace)(IF, const double* depthPair, double phase, double amplitude, int* attitude); // 7
    double (*WallDistance)(
        IF, const double* depthPair1, const double* depthPair2, double azimuth1, double azimuth2); // 8
    int (*SetEditMode)(IF, int sourceKind, int mode); // 9
    int (*SetViewMode)(IF, int sourceKind, int mode); // 10
    int (*SetLinkImageAndSheet)(IF, int flag); // 11
    int (*CloseDocument)(IF); // 12
    int (*NewDocument)(IF); // 13
    int (*CloseActiveChild)(IF); // 14
    int (*CloseActiveChildOfKind)(IF, int kind); // 15
    int (*CloseWindow)(IF, int kind, int windowNumber); // 16
    int (*EditAttachedComment)(IF, int command, int ownerKind, int* owner, const char* text); // 17
    int (*EditComment)(IF, int command, int* number, const tagCommentRecord* record); // 18
    int (*FormatOrientationText)(
        IF, char* text, int notation, const int* pair, int storedNotation, int separator); // 19
    int (*OpenWindowOfKind)(IF, int kind); // 20
    int (*OpenFileWindow)(IF, int kind, const char* path); // 21
    int (*EditDepthAdjustPoint)(IF, int command, int* number, const tagDepthAdjustPoint* point); // 22
    int (*EditDirectionAdjustPoint)(IF, int command, int* number, const tagDirectionPoint* point); // 23
    int (*FormatStrikeDip)(IF, int dipDirection, int dip, char* strike, char* dipText); // 24
    int (*EditDiscontinuityRow)(
        IF, int command, int* number, const double* widthValue, const tagUserValue* values); // 25
    int (*EditDiscontinuity)(IF, int command, int* number, const tagDiscontinuityFixed* record); // 26
    void (*Reserved27)(IF, int); // 27
    void (*GetInformation)(
        IF, tagBoringInfo* boring, tagGeometryInfo* geometry, tagAnalysisInfo* analysis); // 28
    void (*DirectionAtRecordedDepth)(IF, double recordedDepth, int* azimuthAndInclination); // 29
    int (*GetNextVisibleComment)(IF, int* number, tagCommentRecord* record); // 30
    int (*GetComment)(IF, int number, tagCommentRecord* record); // 31
    int (*GetCommentText)(IF, int number, char* text); // 32: kCommentTextSize
    int (*GetDepthAdjustPoint)(IF, int number, tagDepthAdjustPoint* point); // 33
    int (*GetDepthRange)(IF, double* topPair, double* bottomPair); // 34
    int (*Reserved35)(IF, int, int, int); // 35
    int (*GetDirectionAdjustPoint)(IF, int number, tagDirectionPoint* point); // 36
    void (*GetDirectionAtDepth)(IF, double recordedDepth, int* azimuthAndInclination); // 37
    int (*GetDiscontinuity)(IF, int number, double* depthPair, int* attitude, int* widthLink,
        double* widthValue, tagUserValue* values,
        char* comment); // 38: values kItemValuesSize, comment kCommentTextSize
    int (*GetNextVisibleDiscontinuity)(IF, int* number, tagDiscontinuityFixed* summary); // 39
    int (*NewDocument2)(IF, int, int); // 40
    int (*ImageAtWindowTop)(IF, int kind, int windowNumber); // 41
    int (*FindImageAtDepth)(IF, int kind, double depth); // 42
    int (*ImageAtDepthForWindow)(IF, int kind, int windowNumber, double depth); // 43
    int (*GetLumWindowFile)(IF, int kind, int windowNumber, char* buffer, int* size, int* red, int* green,
        int* blue); // 44: without a buffer, 1 and the size untouched
    int (*GetWindowDepthRange)(IF, int windowNumber, double* top, double* bottom); // 45
    int (*GetNextKivFrame)(IF, int, double* top, double* bottom, double* left, double* right); // 46
    int (*GetKivFrame)(IF, int link, double* top, double* bottom, double* left, double* right); // 47
    int (*ReadActiveImageHeader)(IF, tagLumImageHeader* header); // 48
    int (*GetImageLink)(IF, int number, tagImageLinkInfo* link); // 49
    int (*GetLanguage)(IF); // 50: 9 English, 17 Japanese
    int (*GetOrientationNotation)(IF); // 51
    int (*GetDepthAdjustCount)(IF); // 52
    int (*GetDirectionAdjustCount)(IF); // 53
    int (*GetDiscontinuityCount)(IF); // 54
    int (*GetWidthCount)(IF); // 55
    int (*GetImageLinkCount)(IF); // 56
    void* (*GetProcessHandle)(IF); // 57: the main window, after a message
    int (*GetTemplate)(IF, TLumTemplate* target); // 58
    int (*Reserved59)(IF, char* buffer, int* size); // 59
    int (*GetWidthSummary)(IF, int number, double* meanDepthPair, double* widthValue, char* comment); // 60
    int (*GetNextVisibleWidth)(IF, int* number, tagWidthRecord* record); // 61
    int (*SendCode20105)(IF); // 62
    void (*ColorAdjustClosed)(IF); // 63
    int (*SetImageViewSize)(IF, int height, int width); // 64
    int (*SetZoom)(IF, int zoomIndex, int aspectIndex); // 65
    int (*SetZoomLimits)(IF, int zoomLimit, int aspectLimit); // 66
    int (*SetLanguage)(IF, int language, int lengthUnit); // 67
    int (*IsDepthEqualized)(IF); // 68
    int (*IsImageLinked)(IF, int windowNumber); // 69
    int (*FindDiscontinuityOfWidth)(IF, int width); // 70
    int (*IsImageWindowOpen)(IF, int linkKind, int imageNumber); // 71
    int (*GetWindowKind)(IF, QWidget* form, int* windowNumber); // 72
    int (*GetActiveWindow)(IF, QWidget** form); // 73
    int (*LinkWidth)(IF, int discontinuity, int width); // 74
    void (*LoadStandardTemplate)(IF, TLumTemplate* target); // 75
    int (*LoadTemplateFile)(IF, const char* path, TLumTemplate* target); // 76
    int (*ImportSensorData)(IF, const char* path); // 77
    int (*NewDocument3)(IF); // 78
    int (*OpenDocument)(IF, const char* path); // 79
    void (*SendCode20106)(IF, int, const char*); // 80
    int (*SendCode20107)(IF); // 81
    int (*SendCode20108)(IF); // 82
    int (*PassActiveFormToAddOns)(IF); // 83
    int (*PrintAddOnForm)(IF); // 84
    void (*PrintSheet)(IF, int sheetType, const char* title, const char* subtitle, int firstRow, int lastRow,
        int shortNames, int collate, int startPage); // 85
    void (*PrintImageCapture)(IF); // 86
    void (*RotateRight)(IF); // 87
    void (*RotateLeft)(IF); // 88
    int (*SetColorOffsets)(IF, int red, int green, int blue); // 89
    void (*SaveDocument)(IF, const char* path); // 90
    int (*SaveImageCapture)(IF); // 91
    int (*WriteImageHeader)(IF, const tagLumImageHeader* header); // 92
    int (*SaveColorOffsets)(IF); // 93
    int (*SaveTemplateFile)(IF, char* buffer, int* size, int mode); // 94
    int (*ShowRowInImage)(IF, int row); // 95
    int (*ChooseLumImage)(IF, char* path, int lumOnly); // 96: path kChosenPathSize
    void (*SetViewDepth)(IF, double depth); // 97
    void (*SetDepthEqualize)(IF, int flag); // 98
    int (*SetBitmapSource)(IF, const void* bitmap, int width, int height); // 99
    void (*SetCaptureRect)(IF, int left, int top, int width, int height); // 100
    int (*SetKivFrame)(IF, int link, const double* top, const double* bottom, const double* left,
        const double* right); // 101
    void (*SetImageLinks)(IF, int count, const tagImageLinkInfo* links); // 102
    void (*SetDataLanguage)(IF, int language); // 103
    int (*ApplyTemplate)(IF, const TLumTemplate* source); // 104
    void (*OpenImageWindow)(IF, int link); // 105
    void (*ShowColorAdjust)(IF); // 106
    int (*ShowImageDisplayOptions)(IF); // 107
    int (*ShowImageProperties)(IF); // 108
    void (*EditImageLinks)(IF); // 109
    void (*Reserved110)(IF); // 110
    unsigned char (*ShowBitmapWindow)(IF, int imageNumber); // 111
    int (*ConvertDepth)(IF, int mode, double* depthPair); // 112
    int (*UnlinkWidth)(IF, int discontinuity); // 113
    void (*RefreshRecordViews)(IF); // 114
    int (*EditWidthRow)(IF, int command, int* number); // 115
    int (*EditWidth)(IF, int command, int* number, tagWidthRecord* record); // 116
    int (*ZoomIn)(IF); // 117
    int (*ZoomOut)(IF); // 118
    int (*RequestNewDocument)(IF); // 119
    int (*RequestOpenDocument)(IF); // 120
    int (*RequestCloseDocument)(IF); // 121
};

constexpr int kManagerPlaces = 122;

// The object an add-on receives; only its table is the add-on's business.
struct TOrinManagerIF {
    const TOrinManagerIFTable* table;
};

// --------------------------------------------------------- Add-on entry

struct TOrinAddOnEntry;
using Entry = TOrinAddOnEntry*;

// The operations Orin calls on an add-on, by place. Places 0 and 15 to 17
// are never called.
struct TOrinAddOnEntryTable {
    void (*Reserved0)(Entry); // 0
    void (*BeforeDocument)(Entry, TOrinManagerIF* manager); // 1
    void (*DocumentClosing)(Entry); // 2
    // 3 before an LMI file is read (handle 0); 0 and 1 after, with a
    // descriptor open for reading the file just read; 4 when it is open.
    void (*NotifyEvent)(Entry, int code, intptr_t handle); // 3
    // 1 after the record sections, 0 after the template block; the
    // descriptor of the file being written, at its end.
    void (*WriteBlocks)(Entry, int code, int descriptor, int zero); // 4
    void (*RegisterBlocks)(Entry, RegisterBlockFn registerBlock); // 5
    int (*TakeActiveForm)(Entry, QWidget* form); // 6
    int (*PrintForm)(Entry, QWidget* form); // 7
    void (*SetManager)(Entry, TOrinManagerIF* manager); // 8
    void (*Finish)(Entry); // 9
    // 1: handled, the result written.
    int (*HandleMessage)(
        Entry, int zero, unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t* result); // 10
    int (*HandleCopyData)(Entry, int zero, uintptr_t wParam, intptr_t lParam, intptr_t* result); // 11
    int (*CanStartDocument)(Entry); // 12: 0 refuses
    int (*CanNewDocument)(Entry); // 13
    int (*CanOpenDocument)(Entry, const char* path); // 14
    void (*Reserved15)(Entry); // 15
    void (*Reserved16)(Entry); // 16
    void (*Reserved17)(Entry); // 17
    int (*CanStartSave)(Entry); // 18
    int (*DocumentSaved)(Entry, const char* path); // 19: 0 keeps it marked modified
    int (*CanStartClose)(Entry); // 20
    int (*CanCloseDocument)(Entry); // 21
    void (*DiscontinuityChanged)(Entry, int command, int number); // 22: 2 add, 4 update, 8 delete
    void (*WidthChanged)(Entry, int command, int number); // 23
    void (*CommentChanged)(Entry, int command, int number); // 24
    // Class library: QApplication*, QScreen*, null. Plain: the
    // InsertMenuAfterNamedFn, the AppendMenuUnderNamedFn and the
    // TPlainMenuCallbacks*, decoded by the helpers below.
    void (*Attach)(Entry, void* first, void* second, void* third); // 25
    // 0 refuses the load.
    int (*SetupVcl)(Entry, QMenuBar* mainMenu, QWidget* toolPanel, InsertMenuItemAfterFn insertMenuItem,
        SetFormMenuFn setFormMenu, CreateToolPanelFn createPanel); // 26
    void (*ReleaseVcl)(Entry); // 27
    int (*CanReleaseVcl)(Entry); // 28
};

constexpr int kEntryPlaces = 29;

struct TOrinAddOnEntry {
    const TOrinAddOnEntryTable* table;
};

inline InsertMenuAfterNamedFn AttachedInsertAfter(void* first)
{
    return reinterpret_cast<InsertMenuAfterNamedFn>(first);
}
inline AppendMenuUnderNamedFn AttachedAppendUnder(void* second)
{
    return reinterpret_cast<AppendMenuUnderNamedFn>(second);
}
inline TPlainMenuCallbacks* AttachedCallbacks(void* third)
{
    return static_cast<TPlainMenuCallbacks*>(third);
}

// The library's entry points.
using LibraryTypeFn = int (*)();
using CreateEntryFn = void (*)(TOrinAddOnEntry** entry);
using FreeEntryFn = void (*)(TOrinAddOnEntry** entry);
constexpr int kClassLibrary = 1;

#define ORIN_ADDON_EXPORT extern "C" __attribute__((visibility("default")))

// Every place at its fixed offset.
#define ORIN_PLACE(table, name, place) static_assert(offsetof(table, name) == (place) * sizeof(void*))
static_assert(sizeof(TOrinManagerIFTable) == kManagerPlaces * sizeof(void*));
static_assert(sizeof(TOrinAddOnEntryTable) == kEntryPlaces * sizeof(void*));
ORIN_PLACE(TOrinManagerIFTable, DocumentPath, 0);
ORIN_PLACE(TOrinManagerIFTable, SetActiveChild, 4);
ORIN_PLACE(TOrinManagerIFTable, WallDistance, 8);
ORIN_PLACE(TOrinManagerIFTable, CloseDocument, 12);
ORIN_PLACE(TOrinManagerIFTable, NewDocument, 13);
ORIN_PLACE(TOrinManagerIFTable, FormatOrientationText, 19);
ORIN_PLACE(TOrinManagerIFTable, FormatStrikeDip, 24);
ORIN_PLACE(TOrinManagerIFTable, EditDiscontinuity, 26);
ORIN_PLACE(TOrinManagerIFTable, GetInformation, 28);
ORIN_PLACE(TOrinManagerIFTable, GetCommentText, 32);
ORIN_PLACE(TOrinManagerIFTable, Reserved35, 35);
ORIN_PLACE(TOrinManagerIFTable, GetDiscontinuity, 38);
ORIN_PLACE(TOrinManagerIFTable, NewDocument2, 40);
ORIN_PLACE(TOrinManagerIFTable, GetLumWindowFile, 44);
ORIN_PLACE(TOrinManagerIFTable, ReadActiveImageHeader, 48);
ORIN_PLACE(TOrinManagerIFTable, GetLanguage, 50);
ORIN_PLACE(TOrinManagerIFTable, GetImageLinkCount, 56);
ORIN_PLACE(TOrinManagerIFTable, GetProcessHandle, 57);
ORIN_PLACE(TOrinManagerIFTable, Reserved59, 59);
ORIN_PLACE(TOrinManagerIFTable, GetWidthSummary, 60);
ORIN_PLACE(TOrinManagerIFTable, SetLanguage, 67);
ORIN_PLACE(TOrinManagerIFTable, GetWindowKind, 72);
ORIN_PLACE(TOrinManagerIFTable, LoadStandardTemplate, 75);
ORIN_PLACE(TOrinManagerIFTable, NewDocument3, 78);
ORIN_PLACE(TOrinManagerIFTable, OpenDocument, 79);
ORIN_PLACE(TOrinManagerIFTable, PrintSheet, 85);
ORIN_PLACE(TOrinManagerIFTable, SaveDocument, 90);
ORIN_PLACE(TOrinManagerIFTable, SaveTemplateFile, 94);
ORIN_PLACE(TOrinManagerIFTable, ChooseLumImage, 96);
ORIN_PLACE(TOrinManagerIFTable, SetBitmapSource, 99);
ORIN_PLACE(TOrinManagerIFTable, ApplyTemplate, 104);
ORIN_PLACE(TOrinManagerIFTable, ShowImageProperties, 108);
ORIN_PLACE(TOrinManagerIFTable, Reserved110, 110);
ORIN_PLACE(TOrinManagerIFTable, ShowBitmapWindow, 111);
ORIN_PLACE(TOrinManagerIFTable, EditWidth, 116);
ORIN_PLACE(TOrinManagerIFTable, RequestNewDocument, 119);
ORIN_PLACE(TOrinManagerIFTable, RequestCloseDocument, 121);
ORIN_PLACE(TOrinAddOnEntryTable, BeforeDocument, 1);
ORIN_PLACE(TOrinAddOnEntryTable, SetManager, 8);
ORIN_PLACE(TOrinAddOnEntryTable, HandleMessage, 10);
ORIN_PLACE(TOrinAddOnEntryTable, CanOpenDocument, 14);
ORIN_PLACE(TOrinAddOnEntryTable, CanStartSave, 18);
ORIN_PLACE(TOrinAddOnEntryTable, CommentChanged, 24);
ORIN_PLACE(TOrinAddOnEntryTable, Attach, 25);
ORIN_PLACE(TOrinAddOnEntryTable, CanReleaseVcl, 28);

} // namespace OrinAddOn
