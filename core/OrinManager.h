#pragma once

#include "core/OrinOptions.h"
#include "platform/Paths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QFont;
class TMainWindowSeam;
class TDocumentDataFactory;
class TDocumentWindowFactory;
class TDocumentDataSeam;
class TLumDataWindowControlSeam;
class TLumImageWindowControlSeam;
class TLumImageWindowControlBase;
class TOrinAddOnsSeam;
class TProgramFontsSeam;
class TChildFormSeam;
class TLumImageWindowControl;
class TKivImageWindowControl;
class TBitmapWindowControl;
class TDataManager;
class TFileManager;
struct tagImageLinkInfo;
struct tagLumImageHeader;
struct tagDiscontinuityFixed;
struct tagWidthRecord;
struct tagCommentRecord;
class TDataExchangeSeam;
struct TLumTemplate;
struct tagDepthAdjustPoint;
struct tagDirectionPoint;
struct tagBoringInfo;
struct tagGeometryInfo;
struct tagAnalysisInfo;
union tagUserValue;

// Number of the registered "WM_ORIN_MESSAGES" (0x3325 when registration
// failed); set by every construction of the manager.
unsigned OrinMessageNumber();

// The document manager: the one facade through which the main window,
// windows, sheets, dialogs and add-ons reach the open document.
//
// Made by the main window (which stays its owner) with the main window as
// its message target and the two factories, which outlive it. It owns the
// document's objects (data side and window controls), created by New and
// Open and deleted together by every reset. It tells the main window what
// to enable, check or show, and asks it to save, start a new document, open
// or close, by sending it "WM_ORIN_MESSAGES" synchronously.
class TOrinManager {
public:
    TOrinManager(TMainWindowSeam& mainWindow, TDocumentDataFactory& dataFactory,
        TDocumentWindowFactory& windowFactory);
    ~TOrinManager();
    TOrinManager(const TOrinManager&) = delete;
    TOrinManager& operator=(const TOrinManager&) = delete;

    // The one instance while the main window exists (null otherwise).
    static TOrinManager* Current();
    static void SetCurrent(TOrinManager* manager);

    void AttachAddOns(TOrinAddOnsSeam* addOns);
    TOrinAddOnsSeam* GetAddOnList() const { return addOns_; }

    bool ResetDocument();
    bool SetLanguage(int language, int lengthUnit);
    int GetLanguage() const { return language_; }
    int GetLengthUnit() const { return lengthUnit_; }
    void SetDataLanguage(int language) { dataLanguage_ = language; }
    int GetDataLanguage() const { return dataLanguage_; }

    void SetModified();
    bool IsModified() const { return modified_; }
    bool IsDocumentOpen() const { return documentOpen_; }
    bool HasDocument() const { return data_ != nullptr; }
    // Absolute, or "Untitled" for a new document.
    const NativePath& GetDocumentPath() const { return documentPath_; }
    // Only the stored path: neither the caption nor the file changes.
    void SetDocumentPath(const NativePath& path) { documentPath_ = path; }
    void SetCaptionBase(const std::string& base) { captionBase_ = base; }
    const std::string& GetCaptionBase() const { return captionBase_; }
    void SetLinkImageAndSheet(bool on) { linkImageAndSheet_ = on; }
    bool GetLinkImageAndSheet() const { return linkImageAndSheet_; }
    void SetColorDialogShown(bool shown) { colorDialogShown_ = shown; }
    // Copy the program's form font or grid font into the given font; without
    // fonts from the window factory the font stays as it is.
    void AssignFormFont(QFont& font) const;
    void AssignGridFont(QFont& font) const;

    // One command code to the main window, synchronously; its result. The
    // data-window control reports its windows this way (20118).
    intptr_t SendMainCommand(int code, int value) { return Tell(code, value); }

    bool RequestNewDocument();
    bool RequestOpenDocument();
    bool RequestCloseDocument();

    // The save question of Close: Yes saves through the main window.
    enum class TSaveAnswer { Unchanged, Saved, Discarded, Stop };
    TSaveAnswer AskToSaveChanges();

    bool NewDocument();
    // A relative path is taken against the working folder.
    bool OpenDocument(const NativePath& path);
    // True when the document was written and the add-ons took it.
    // An empty path saves under the document's own.
    bool SaveDocument(const NativePath& path);
    bool CloseDocument();

    void GetOptions(tagOrinOptions& options) const { options = options_; }
    void ApplyOptions(const tagOrinOptions& options);
    void GetDocumentOptions(tagOrinOptions& options);
    void SetDocumentOptions(const tagOrinOptions& options);
    int GetAzimuthEnabled();
    int SetAzimuthEnabled(int flag);
    bool ReadLastDirectory(std::string& folder) const;
    int ReadHistoryEntry(int number, std::string& text) const;

    TDocumentDataSeam* DataSide() const { return data_.get(); }
    TLumDataWindowControlSeam* DataWindows() const { return dataWindows_.get(); }
    TLumImageWindowControlSeam* LumWindows() const { return lumWindows_.get(); }

    // ---- Child windows, modes and printing (OrinManagerWindows.cpp) ----
    // The kind code of a form by its class or an ancestor's; the number
    // (its tag) is written for the three image kinds only.
    int GetWindowKind(const TChildFormSeam* form, int* windowNumber = nullptr) const;
    // The active MDI child, else the remembered one; its kind.
    int GetActiveWindow(TChildFormSeam*& form);
    void SetActiveChild(TChildFormSeam* form);
    void ChildActivated();
    void SetEditMode(int sourceKind, int mode);
    void SetViewMode(int sourceKind, int mode);
    bool CloseWindow(int kind, int windowNumber);
    bool CloseActiveChildOfKind(int kind);
    bool CloseActiveChild();
    bool OpenWindowOfKind(int kind);
    bool OpenFileWindow(int kind, const NativePath& path);
    void ShowBitmapWindow(int imageNumber);
    // Copies width x height pixels of 4 bytes; false for a null bitmap or
    // a side outside 1..16384.
    bool SetBitmapSource(const void* bitmap, int width, int height);
    void ZoomIn();
    void ZoomOut();
    void RotateRight();
    void RotateLeft();
    void ShowColorAdjust();
    void ColorAdjustClosed() { colorDialogShown_ = false; }
    void ShowImageDisplayOptions();
    void PrintSheet(int sheetType, const std::string& title, const std::string& subtitle, int firstRow,
        int lastRow, bool shortNames, bool collate, int startPage, int rowsPerPage);
    void RefreshRecordViews();
    bool ShowPaiDiagram();
    void ReleasePaiDiagramForm();
    intptr_t PassActiveFormToAddOns();
    intptr_t PrintAddOnForm();
    void SendCode20105() { Tell(20105, 0); }
    void SendCode20106() { Tell(20106, 0); }
    void SendCode20107() { Tell(20107, 0); }
    void SendCode20108() { Tell(20108, 0); }
    int GetLastLinkedLumWindow() const { return lastLinkedLumNumber_; }
    int GetLastLumWindow() const { return lastLumNumber_; }

    // ---- Image links and views (OrinManagerViews.cpp) ----
    bool GetImageLink(int n, tagImageLinkInfo& record);
    int GetImageLinkCount();
    bool SetImageLinks(int count, const tagImageLinkInfo* records);
    void EditImageLinks();
    bool ReadActiveImageHeader(tagLumImageHeader& header);
    bool WriteImageHeader(tagLumImageHeader& header);
    // The property dialog on the active Lum or KIV window's header, which is
    // written back after OK: 0 then, the dialog's result minus 1 when it
    // ended otherwise, -1 when no header could be read or written.
    int ShowImageProperties();
    void GetLumWindowFile(
        int windowKind, int windowNumber, NativePath& path, int& red, int& green, int& blue);
    // 0-based position of the chosen link in the document's list, or -1.
    int ChooseLumImage(NativePath& path, bool lumOnly);
    void OpenImageWindow(int n);
    bool IsImageWindowOpen(int linkKind, int imageNumber);
    bool IsImageLinked(int lumWindowNumber);
    int FindImageAtDepth(int windowKind, double depth);
    int ImageAtWindowTop(int windowKind, int windowNumber);
    int ImageAtDepthForWindow(int windowKind, int windowNumber, double depth);
    bool GetWindowDepthRange(int lumWindowNumber, double& top, double& bottom);
    void SetViewDepth(double top);
    int ShowRowInImage(int row);
    bool SetImageViewSize(int height, int width);
    bool SetZoom(int zoomIndex, int aspectIndex);
    bool SetZoomLimits(int zoomLimit, int aspectLimit);
    int SetColorOffsets(int red, int green, int blue);
    bool SaveColorOffsets();
    bool GetNextVisibleDiscontinuity(int& number, tagDiscontinuityFixed& summary);
    bool GetNextVisibleWidth(int& number, tagWidthRecord& record);
    bool GetNextVisibleComment(int& number, tagCommentRecord& record);
    bool GetComment(int n, tagCommentRecord& record);
    bool GetCommentText(int n, std::string& text);
    int GetNextKivFrame(double& top, double& bottom, double& left, double& right);
    int GetKivFrame(int n, double& top, double& bottom, double& left, double& right);
    int SetKivFrame(int n, double top, double bottom, double left, double right);
    void SetCaptureRect(int left, int top, int width, int height);
    void GetCaptureRect(int& left, int& top, int& width, int& height) const;
    void PrintImageCapture();
    int SaveImageCapture();
    // The frame of the KIV link that shows as that image number; 0 when none.
    int GetKivFrameOfImage(int imageNumber, double& top, double& bottom, double& left, double& right);
    // A child form is going: it is no longer remembered.
    void ForgetChild(const TChildFormSeam* form);

    // ---- Record operations ----
    // Record edits answer the record's 1-based number after the edit, 0 when
    // the store refused, -1 for a command the operation does not take
    // (commands: 2 add, 4 update, 8 delete). Each tells the views in a fixed
    // order and marks the document modified. Without a document every
    // operation answers 0, false or nothing.
    void AttachExchange(TDataExchangeSeam* exchange) { exchange_ = exchange; }

    int GetDepthAdjustCount();
    bool GetDepthAdjustEnds(double top[2], double bottom[2]);
    bool GetDepthAdjustPoint(int n, tagDepthAdjustPoint& point);
    int GetDirectionAdjustCount();
    bool GetDirectionAdjustPoint(int n, tagDirectionPoint& point);
    // 0 and -90 when no point lies at or above the depth.
    void GetDirectionAtDepth(double recordedDepth, int& azimuth, int& inclination);
    void DirectionAtRecordedDepth(double recordedDepth, int& azimuth, int& inclination);
    // Pairs of (recorded, adjusted); mode 2 converts adjusted to recorded,
    // every other mode recorded to adjusted.
    bool ConvertDepth(int mode, double depth[2]);
    bool GetDepthRange(double top[2], double bottom[2]);
    bool IsDepthEqualized();
    int GetDiscontinuityCount();
    // values: 32 slots; text: 129 bytes, the linked comment's or empty.
    bool GetDiscontinuity(int n, double depth[2], int attitude[2], int& widthLink, double& widthValue,
        tagUserValue* values, char* text);
    int FindDiscontinuityOfWidth(int width);
    int GetWidthCount();
    bool GetWidthSummary(int n, double meanDepth[2], double& widthValue, char* text);
    void GetInformation(tagBoringInfo* boring, tagGeometryInfo* geometry, tagAnalysisInfo* analysis);
    bool GetTemplate(TLumTemplate& target);
    // The copy belongs to the caller until FreeTemplate.
    bool CreateTemplateCopy(TLumTemplate*& copy);
    bool FreeTemplate(TLumTemplate* copy);
    int GetOrientationNotation();
    void StrikeDipOfTrace(const double depth[2], double phase, double amplitude, int attitude[2]);
    double WallDistance(const double depth1[2], const double depth2[2], double azimuth1, double azimuth2);
    double ElevationAtDepth(const double depth[2]);
    static void FormatStrikeDip(int dipDirection, int dip, std::string& strike, std::string& dipText);
    // The stored pair (two ints) in the display notation, the last two
    // values passed on (stored notation, separator flag); the dip alone
    // while the document's azimuth is switched off.
    void FormatOrientationText(
        std::string& text, int notation, const int pair[2], int storedNotation, int separator);

    bool EditDepthAdjustPoint(int command, int& n, const tagDepthAdjustPoint& point);
    void SetDepthEqualize(bool flag);
    bool EditDirectionAdjustPoint(int command, int& n, const tagDirectionPoint& point);
    // 1 when the file was read and its points added, 0 otherwise.
    int ImportSensorData(const NativePath& path);
    int EditDiscontinuity(int command, int& n, const tagDiscontinuityFixed& record);
    int EditDiscontinuityRow(int command, int& n, double widthValue, const tagUserValue* values);
    int EditWidth(int command, int& n, tagWidthRecord& record);
    int EditWidthRow(int command, int& n);
    int EditComment(int command, int& n, const tagCommentRecord& record);
    // Owner kind 4 width, 5 discontinuity; the comment's number, 0 when
    // nothing was done.
    int EditAttachedComment(int command, int ownerKind, int& owner, const char* text);
    bool LinkWidth(int discontinuity, int width);
    // False when the link stayed.
    bool UnlinkWidth(int discontinuity);
    // Kind 1 borehole (null: recompute every record), 2 geometry, 4 analysis.
    void SetInformation(int kind, const void* block);
    bool ApplyTemplate(const TLumTemplate& source, int mode);
    int LoadTemplateFile(const NativePath& path, TLumTemplate& target);
    bool SaveTemplateFile(const NativePath& path, int mode);
    void LoadStandardTemplate(TLumTemplate& target);
    // 1 when written; a failure is shown to the user.
    int ExportData(const NativePath& path);
    // Reads and checks the whole file first: a fault is shown and changes
    // nothing. A DSD file's template replaces the document's (after asking
    // when user items would go); then the classes go into the existing
    // discontinuities, the views refresh and the document is modified. 1
    // when imported.
    int ImportPolnetData(const NativePath& path);
    int ImportKivSideData();
    // ---- End of record operations ----

private:
    // ---- Child windows and views ----
    TLumImageWindowControl* LumControl() const;
    TKivImageWindowControl* KivControl() const;
    TBitmapWindowControl* BitmapControl() const;
    // The control of an image window kind, nullptr for other kinds.
    TLumImageWindowControlBase* ImageControl(int kind) const;
    TDataManager* Store() const;
    TFileManager* Files() const;
    // The active child's kind with its window number.
    int ActiveKind(int& windowNumber);
    // The file manager's number of the document's link n (1-based), 0 when none.
    int FileNumberOfLink(int n) const;
    void SendZoomStates(int kind, int windowNumber, bool outFirst);
    void ZoomActive(void (TLumImageWindowControlBase::*zoom)(int windowNumber));
    void ClearWindowState();

    TChildFormSeam* activeChild_ = nullptr;
    int lastLumNumber_ = 0;
    int lastLinkedLumNumber_ = 0;
    std::vector<unsigned char> bitmapSource_;
    int bitmapWidth_ = 0;
    int bitmapHeight_ = 0;
    int viewSync_ = 0;
    bool sheetGuard_ = false;
    int captureLeft_ = 0;
    int captureTop_ = 0;
    int captureWidth_ = 0;
    int captureHeight_ = 0;

    // ---- Document lifecycle ----
    intptr_t Tell(int code, int value);
    void CreateDocumentObjects();
    bool ReadFirstHeader(int link, bool newDocument);
    void RecordInHistory(const std::string& path);
    void SetDocumentCaption();
    // Record operations' helpers.
    void RecomputeAfterDepthChange(double start, double end);
    // Deletes width n with its comment and repairs the width links; the
    // store's answer, with the deleted record and its mean depth.
    int DeleteWidth(int n, tagWidthRecord& record, double& meanDepth);

    TMainWindowSeam& main_;
    TDocumentDataFactory& dataFactory_;
    TDocumentWindowFactory& windowFactory_;
    TOrinAddOnsSeam* addOns_ = nullptr;
    TDataExchangeSeam* exchange_ = nullptr;
    std::unique_ptr<TProgramFontsSeam> fonts_;

    std::unique_ptr<TDocumentDataSeam> data_;
    std::unique_ptr<TLumDataWindowControlSeam> dataWindows_;
    std::unique_ptr<TLumImageWindowControlSeam> lumWindows_;
    std::unique_ptr<TLumImageWindowControlBase> kivWindows_;
    std::unique_ptr<TLumImageWindowControlBase> bitmapWindows_;

    int language_ = 9;
    int lengthUnit_ = 1;
    int dataLanguage_ = 9;
    bool linkImageAndSheet_ = false;
    bool colorDialogShown_ = false;
    tagOrinOptions options_;
    bool modified_ = false;
    bool documentOpen_ = false;
    NativePath documentPath_;
    std::string captionBase_;
    // A file read only in part: the first save over it asks first.
    NativePath partlyReadPath_;
};
