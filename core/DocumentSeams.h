#pragma once

#include "images/ImageWindowControl.h"
#include "platform/Messages.h"
#include "platform/Paths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The narrow interfaces through which the document manager reaches the
// parts of the program that live outside it: the document's data side, the
// window controls and dialogs of the image and sheet sides, and the add-on
// list. The manager owns what the factories create (one of each per open
// document, deleted by the document reset); the factories and the add-on
// list belong to the main window and outlive the manager.

class QFont;
class QMainWindow;
class TDataManager;
class TFileManager;
class TOrinManager;
struct TLumTemplate;
struct TPolnetImport;
struct tagLumImageHeader;

// A child form of the main window as the manager sees it. Owned by the
// main form; the manager keeps it only as the remembered active child.
class TChildFormSeam {
public:
    // The form's class or one of its ancestors bears that name.
    virtual bool InheritsFrom(const std::string& className) const = 0;
    virtual int Tag() const = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

protected:
    ~TChildFormSeam() = default;
};

// The main window as the manager sees it: the target of "WM_ORIN_MESSAGES"
// and the owner of the caption and the cursor.
class TMainWindowSeam : public MessageTarget {
public:
    virtual void SetCaption(const std::string& caption) = 0;
    // The hourglass while long work runs; false restores the cursor.
    virtual void SetBusy(bool busy) = 0;
    // The MDI children; a main window without an MDI area has none.
    virtual int MdiChildCount() { return 0; }
    virtual TChildFormSeam* ActiveMdiChild() { return nullptr; }
};

// What the print dialog hands to TOrinManager::PrintSheet; texts are
// Shift-JIS. Rows 0..0: all.
struct TSheetPrintRequest {
    int sheetType = 0;
    std::string title;
    std::string subtitle;
    int firstRow = 0;
    int lastRow = 0;
    bool shortNames = false;
    bool collate = false;
    int startPage = 1;
    int rowsPerPage = 0;
};

// One sheet printout (information page or the rows of one sheet), made
// for one PrintSheet call and destroyed after it.
class TSheetPrintSeam {
public:
    virtual ~TSheetPrintSeam() = default;
    virtual void SetCollate(bool collate) = 0;
    // 0: as many as fit.
    virtual void SetRowsPerPage(int rows) = 0;
    // Discontinuity sheet only.
    virtual void SetShortNames(bool shortNames) = 0;
    virtual void BeginSheetPrint() = 0;
    virtual void Setup(
        const std::string& title, const std::string& subtitle, int startPage, int firstRow, int lastRow)
        = 0;
    virtual void PrintBody() = 0;
    virtual void EndSheetPrint() = 0;
};

// Members of the data-window control.
enum TDataWindowMember : int {
    dwDepthSheet = 0,
    dwDirectionSheet = 1,
    dwDiscontinuitySheet = 2,
    dwWidthSheet = 3,
    dwNone = 4,
    dwAnalysisInfo = 5,
};

// The open data windows of the document (sheets and the analysis
// information window). Deleting it closes each open one, which reports
// 20118 with state 0 to the main window.
class TLumDataWindowControlSeam {
public:
    virtual ~TLumDataWindowControlSeam() = default;
    virtual int OpenDataWindow(int member, const std::string& text) = 0;
    virtual bool CloseDataWindow(int member) = 0;
    virtual bool IsDataWindowOpen(int member) = 0;
    // Stores the information window's open page into the document (before a save).
    virtual void CommitInformationWindow() = 0;
    // Shows the document's width settings again in the information window.
    virtual void RefreshInformationOptions() = 0;
    // Selects record n of kind 1 (discontinuities) or 2 (widths) in its open sheet.
    virtual void ShowRecordInSheet(int kind, int number) { }
    // The document's image links changed.
    virtual void NotifyImageLinksChanged() { }

    // A record changed (kind 1 discontinuity with a tagDiscontinuityRecord,
    // 2 width with a tagWidthRecord, 4 comment with a tagCommentRecord; the
    // record may be null); the open sheet of that kind follows it.
    virtual void NotifyRecordChanged(
        int recordKind, int command, int numberBefore, int numberAfter, const void* record, const char* text)
    {
    }
    // After a correction (reason 31 or 32) the member's open sheet reloads
    // its rows; first and last are the rows that changed.
    virtual void NotifyAdjustmentChanged(int member, int reason, int firstRow, int lastRow) { }
    // The discontinuity sheet refreshes a discontinuity's link; true when closed.
    virtual bool RefreshDiscontinuitySheet(int discontinuity) { return true; }
    virtual bool NotifyWidthLinked(int discontinuity, int width, double widthValue) { return true; }
    virtual bool NotifyTemplateChanged(const TLumTemplate& source) { return true; }
};

// The program's form font and grid font, one pair per document manager,
// held by the user-interface side so that the manager needs no widgets.
// Made by the window factory for the manager, which owns them.
class TProgramFontsSeam {
public:
    virtual ~TProgramFontsSeam() = default;
    // Copy the font into a window's or a grid's font.
    virtual void AssignFormFont(QFont& font) const = 0;
    virtual void AssignGridFont(QFont& font) const = 0;
};

// One row of the image choice form.
struct TImageChoiceRow {
    std::string path;
    double top = 0;
    double bottom = 0;
};

// Creates the window controls of one document and reaches the dialogs
// that outlive documents. Implemented by the main window's side.
class TDocumentWindowFactory {
public:
    virtual ~TDocumentWindowFactory() = default;
    virtual std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() = 0;
    virtual std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() = 0;
    virtual std::unique_ptr<TLumImageWindowControlBase> CreateKivControl() = 0;
    virtual std::unique_ptr<TLumImageWindowControlBase> CreateBitmapControl() = 0;
    // The fonts of one manager; none leaves windows with their own.
    virtual std::unique_ptr<TProgramFontsSeam> CreateFonts() { return nullptr; }
    virtual void HideColorAdjustDialog() = 0;
    // The modeless colour adjustment dialog with those offsets, tagged with the window number.
    virtual void ShowColorAdjustDialog(int red, int green, int blue, int windowNumber) { }
    virtual void ReleasePaiDiagram() = 0;
    // Makes the pole diagram window once and shows it; true when shown.
    virtual bool ShowPaiDiagram() { return false; }
    // Redraws the pole diagram window when it is open.
    virtual void RedrawPoleDiagram() { }
    // Prints (or saves as a picture) the rectangle of the window's client
    // area; the caption heads the printout. Save gives its own result.
    virtual void PrintImageCapture(
        TChildFormSeam& window, const std::string& caption, int left, int top, int width, int height)
    {
    }
    virtual int SaveImageCapture(TChildFormSeam& window, int left, int top, int width, int height)
    {
        return 0;
    }
    // The image choice form, modal: the row chosen with OK, -1 otherwise.
    virtual int ChooseImage(const std::vector<TImageChoiceRow>& rows) { return -1; }
    // The image property dialog on the header, modal, in that language: 1
    // (OK) with the edits in the header, 2 when nothing is to be written.
    virtual int ShowImageProperties(tagLumImageHeader& header, int language) { return 2; }
    // The printer of a sheet type (1 information, 2 depth adjustment, 3
    // direction adjustment, 4 widths, 5 discontinuities); null when none.
    virtual std::unique_ptr<TSheetPrintSeam> CreateSheetPrinter(int sheetType) { return nullptr; }
};

// Outcome of reading a document file.
enum class TDocumentRead {
    Complete,
    // A section failed: the document holds what was read before it.
    Partial,
    // Nothing could be read.
    Failed,
};

// The data side of one document: the data manager with the file manager
// (image links and image headers). Texts given back are UTF-8 messages in
// the language asked for.
class TDocumentDataSeam {
public:
    virtual ~TDocumentDataSeam() = default;

    // The image link dialog in link-editing mode; true on OK. The links
    // chosen are kept for TakeDialogLinks.
    virtual bool RunLinkEditor() = 0;
    // Loads the standard template of the language and applies it to the
    // document without a question.
    virtual bool LoadStandardTemplate(int language) = 0;
    // Hands the links chosen in the dialog (New, LMD import) or stored in
    // the document (LMI) to the file manager and the data manager; the
    // number of the first Lum image link, below 1 when there is none.
    virtual int LoadLinks(bool fromDialog) = 0;
    // Full path of a link to open it by; empty when it has no native form.
    virtual NativePath LinkPath(int link) = 0;
    // The same for messages: native, else as the document stores it.
    virtual std::string LinkText(int link) = 0;
    // Reads that link's image header; false while the file cannot be read.
    virtual bool ReadHeader(int link) = 0;
    // The header's locality, hole number, date, time and oriented flag;
    // New also takes its diameter (70 mm for 0).
    virtual void TakeHeaderTexts(bool newDocument) = 0;
    // The header has neither azimuth nor inclination.
    virtual bool HeaderLacksDirection() = 0;
    // New: the first direction point (inclination -90 for an unoriented
    // image without direction) and the borehole and analysis records.
    virtual void TakeHeaderDirectionForNew() = 0;
    // Open: a first direction point from the header when there is none.
    virtual void TakeHeaderDirectionIfNone() = 0;
    virtual void HeaderColorOffsets(int& red, int& green, int& blue) = 0;
    virtual double TopDepth() = 0;

    virtual TDocumentRead OpenDataFile(const NativePath& path, int language, std::string& message) = 0;
    // false with the reason when nothing (or not all) was written.
    virtual bool SaveDataFile(const NativePath& path, int language, std::string& message) = 0;
    // 0 for nothing read, 2 and more for an LMI file.
    virtual int GetFileVersion() = 0;

    // The document's width settings.
    virtual void GetWidthSettings(int& decimals, int& step, int& calcMethod) = 0;
    virtual void SetWidthSettings(int decimals, int step, int calcMethod) = 0;
    virtual int GetAzimuthEnabled() = 0;
    virtual void SetAzimuthEnabled(int flag) = 0;

    // The document's data and file managers for the window and view
    // operations; null for a data side that has none.
    virtual TDataManager* DataStore() { return nullptr; }
    virtual TFileManager* FileStore() { return nullptr; }
};

class TDocumentDataFactory {
public:
    virtual ~TDocumentDataFactory() = default;
    virtual std::unique_ptr<TDocumentDataSeam> CreateDocumentData() = 0;
};

// The loaded add-ons, asked from the last to the first; a question stops
// at the first refusal. Owned by the main window.
class TOrinAddOnsSeam {
public:
    virtual ~TOrinAddOnsSeam() = default;
    virtual bool Empty() const = 0;
    // Loads the add-ons not yet loaded, handing them the manager.
    virtual void LoadAll(TOrinManager& manager) = 0;
    // The manager the add-ons reach from now on; null while there is none.
    virtual void BindManager(TOrinManager* manager) { }
    // The main window whose menu and tool panel add-ons use; null when it goes.
    virtual void AttachMainWindow(QMainWindow* window) { }
    virtual void BeforeDocument() = 0;
    virtual bool CanStartDocument() = 0;
    virtual bool CanNewDocument() = 0;
    virtual bool CanOpenDocument(const std::string& path) = 0;
    virtual bool CanStartSave() = 0;
    virtual bool DocumentSaved(const std::string& path) = 0;
    virtual bool CanStartClose() = 0;
    virtual bool CanCloseDocument() = 0;
    virtual void DocumentClosing() = 0;
    virtual void NotifyEvent(int code) = 0;
    // true when an add-on handled the message, with its result.
    virtual bool PassMessage(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result) = 0;
    virtual bool PassCopyData(uintptr_t wParam, intptr_t lParam, intptr_t& result) = 0;
    // A record edit from an image window or an add-on (command, number).
    virtual void DiscontinuityChanged(int command, int number) { }
    virtual void WidthChanged(int command, int number) { }
    virtual void CommentChanged(int command, int number) { }
    // Hands a child form to the add-ons, or asks them to print it.
    virtual intptr_t PassActiveForm(TChildFormSeam* form) { return 0; }
    virtual intptr_t PrintForm(TChildFormSeam* form) { return 0; }
};

// The data exchange files and the KIV side data, read and written for the
// document manager. Owned by the main window's side; outlives the manager.
class TDataExchangeSeam {
public:
    virtual ~TDataExchangeSeam() = default;
    // By the path's extension; 1 when written, else 0 with the reason in
    // message, in the language given.
    virtual int ExportData(TDataManager& data, const NativePath& path, int language, std::string& message)
        = 0;
    // An STR or DSD file read and checked into the plan of its attributes;
    // the document is not changed. 1, else 0 with the reason in message.
    virtual int ReadPolnetData(
        TDataManager& data, const NativePath& path, int language, TPolnetImport& plan, std::string& message)
        = 0;
};
