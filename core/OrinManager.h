#pragma once

#include "core/OrinOptions.h"

#include <cstdint>
#include <memory>
#include <string>

class TMainWindowSeam;
class TDocumentDataFactory;
class TDocumentWindowFactory;
class TDocumentDataSeam;
class TLumDataWindowControlSeam;
class TLumImageWindowControlSeam;
class TLumImageWindowControlBase;
class TOrinAddOnsSeam;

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
    const std::string& GetDocumentPath() const { return documentPath_; }
    void SetCaptionBase(const std::string& base) { captionBase_ = base; }
    const std::string& GetCaptionBase() const { return captionBase_; }
    void SetLinkImageAndSheet(bool on) { linkImageAndSheet_ = on; }
    bool GetLinkImageAndSheet() const { return linkImageAndSheet_; }
    void SetColorDialogShown(bool shown) { colorDialogShown_ = shown; }

    // One command code to the main window, synchronously; its result. The
    // data-window control reports its windows this way (20118).
    intptr_t SendMainCommand(int code, int value) { return Tell(code, value); }

    bool RequestNewDocument();
    bool RequestOpenDocument();
    bool RequestCloseDocument();

    bool NewDocument();
    bool OpenDocument(const std::string& path);
    // True when the document was written and the add-ons took it.
    bool SaveDocument(const std::string& path);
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

private:
    intptr_t Tell(int code, int value);
    void CreateDocumentObjects();
    bool ReadFirstHeader(int link, bool newDocument);
    void RecordInHistory(const std::string& path);
    void SetDocumentCaption();

    TMainWindowSeam& main_;
    TDocumentDataFactory& dataFactory_;
    TDocumentWindowFactory& windowFactory_;
    TOrinAddOnsSeam* addOns_ = nullptr;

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
    std::string documentPath_;
    std::string captionBase_;
    // A file read only in part: the first save over it asks first.
    std::string partlyReadPath_;
};
