/*
 * Stands in for the document manager's neighbours: main window, image and data windows, document
 * data and add-ons. The fakes write their calls as text lines into one shared CallLog, so a test
 * can compare the order of calls across objects. The factories pass that log on to what they
 * create, and FakeDocumentScript holds the answers the fake documents give. Log and script are
 * held by reference and must outlive the fakes, some of which write to the log while being
 * destroyed. A temporary registry and two log searches complete the set.
 */
#pragma once

#include "core/DocumentDataSide.h"
#include "core/DocumentSeams.h"
#include "core/OrinManager.h"
#include "images/DIBitmap.h"
#include "images/ImageLinkList.h"
#include "model/MainCommandCodes.h"
#include "platform/Heap.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The link dialog's answer: the Lum files named, linked as the dialog adds
// them; cancelled while none is named.
class FileLinkEditor final : public IImageLinkEditor {
public:
    bool EditLinks(std::vector<tagImageLinkInfo>& links) override
    {
        // A cancelled dialog returns before the caller's links are touched. Otherwise they are
        // replaced by the new list, not added to.
        if (files.empty())
            return false;
        TImageLinkList list;
        RDIBitmap work;
        Heap heap;
        std::string refusal;
        for (const std::string& file : files)
            list.AddFile(kLumLink, NativePath(file), work, heap, 9, refusal);
        links = list.Links();
        return true;
    }
    std::vector<std::string> files;
};

// Fakes of the manager's neighbours that write every call, in order, into
// one shared log, so tests assert the order of notifications.
using CallLog = std::vector<std::string>;

class FakeMainWindow : public TMainWindowSeam {
public:
    explicit FakeMainWindow(CallLog& log)
        : log_(log)
    {
    }
    // Only the manager's own message number is logged, as "main code=value"; other messages get 0
    // and leave no line. A save request is answered by onSave when a test has set it, and by 0
    // otherwise.
    intptr_t WndProc(unsigned msg, uintptr_t code, intptr_t value) override
    {
        if (msg != OrinMessageNumber())
            return 0;
        log_.push_back("main " + std::to_string(code) + "=" + std::to_string(value));
        if (code == mccSaveDocument && onSave)
            return onSave() ? 1 : 0;
        return 0;
    }
    void SetCaption(const std::string& caption) override
    {
        // The parameter hides the member of the same name, so this-> is needed to store the text.
        this->caption = caption;
        log_.push_back("caption " + caption);
    }
    void SetBusy(bool) override { }
    std::function<bool()> onSave;
    std::string caption;

private:
    CallLog& log_;
};

// One class serves the Lum, KIV and bitmap controls; the name given at creation starts its log
// lines and tells them apart. It implements the larger Lum interface, which also converts to the
// base that the other two need.
class FakeImageControl : public TLumImageWindowControlSeam {
public:
    FakeImageControl(CallLog& log, std::string name)
        : log_(log)
        , name_(std::move(name))
    {
    }
    // The line lets a test check when the control was torn down relative to other calls.
    ~FakeImageControl() override { log_.push_back("delete " + name_); }
    int OpenWindow(int image, const NativePath& path, double) override
    {
        // Gives lines such as "lum open 0 /img/hole1.LUM". The depth is left out, so a test cannot
        // check it here.
        log_.push_back(name_ + " open " + std::to_string(image) + " " + path.Text());
        return 1;
    }
    bool CloseWindow(int) override { return true; }
    int ImageNumberOf(int) override { return -1; }
    // Opening is not remembered: even after OpenWindow no image counts as open and ImageNumberOf
    // stays at -1.
    bool IsImageOpen(int) override { return false; }
    void ZoomIn(int) override { }
    void ZoomOut(int) override { }
    void StoreColorOffsets(int w, int r, int g, int b) override
    {
        log_.push_back(name_ + " offsets " + std::to_string(w) + " " + std::to_string(r) + " "
            + std::to_string(g) + " " + std::to_string(b));
    }

private:
    CallLog& log_;
    std::string name_;
};

class FakeDataWindows : public TLumDataWindowControlSeam {
public:
    explicit FakeDataWindows(CallLog& log)
        : log_(log)
    {
    }
    ~FakeDataWindows() override { log_.push_back("delete datawindows"); }
    int OpenDataWindow(int member, const std::string& text) override
    {
        // Gives lines such as "datawindow 5 /a/x.LMI", the member number followed by the text
        // passed in.
        log_.push_back("datawindow " + std::to_string(member) + " " + text);
        return 1;
    }
    bool CloseDataWindow(int) override { return true; }
    bool IsDataWindowOpen(int) override { return false; }
    void CommitInformationWindow() override { log_.push_back("commit info"); }
    void RefreshInformationOptions() override { log_.push_back("refresh info options"); }

private:
    CallLog& log_;
};

class FakeWindowFactory : public TDocumentWindowFactory {
public:
    explicit FakeWindowFactory(CallLog& log)
        : log_(log)
    {
    }
    // Each call makes a new control that the caller owns; the factory keeps no pointer to it.
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override
    {
        return std::make_unique<FakeDataWindows>(log_);
    }
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override
    {
        return std::make_unique<FakeImageControl>(log_, "lum");
    }
    std::unique_ptr<TLumImageWindowControlBase> CreateKivControl() override
    {
        return std::make_unique<FakeImageControl>(log_, "kiv");
    }
    std::unique_ptr<TLumImageWindowControlBase> CreateBitmapControl() override
    {
        return std::make_unique<FakeImageControl>(log_, "bitmap");
    }
    void HideColorAdjustDialog() override { log_.push_back("hide color dialog"); }
    void ReleasePaiDiagram() override { log_.push_back("release pai"); }

private:
    CallLog& log_;
};

// How the fake document behaves; shared by every document the factory makes.
struct FakeDocumentScript {
    // The fields are read at the moment of each call, so a test can change them while a document
    // is alive and the next call follows.
    bool linkDialogOk = true;
    bool templateLoads = true;
    int firstLumLink = 1;
    // Counted for each document anew: with 2, the first two reads of a document fail and the third
    // succeeds.
    int headerFailures = 0; // reads that fail before one succeeds
    std::string imageFolder = "/img"; // where the linked images are
    bool lacksDirection = false;
    TDocumentRead read = TDocumentRead::Complete;
    std::string readMessage;
    bool saveOk = true;
    std::string saveMessage = "disk full";
    int version = 404;
    // SetWidthSettings writes into these, so the values outlive the document that set them and the
    // next document starts with them.
    int decimals = 0, step = 0, method = 0;
    // Paths of the saves that succeeded, in order; failed ones show up only in the log.
    std::vector<std::string> saved;
};

// Plays the document data by a script instead of files. Its only state of its own is the number of
// header reads; the rest lives in the shared script.
class FakeDocument : public TDocumentDataSeam {
public:
    FakeDocument(CallLog& log, FakeDocumentScript& s)
        : log_(log)
        , s_(s)
    {
        log_.push_back("create data");
    }
    ~FakeDocument() override { log_.push_back("delete data"); }
    bool RunLinkEditor() override
    {
        log_.push_back("link dialog");
        return s_.linkDialogOk;
    }
    bool LoadStandardTemplate(int language) override
    {
        log_.push_back("template " + std::to_string(language));
        return s_.templateLoads;
    }
    int LoadLinks(bool fromDialog) override
    {
        log_.push_back(std::string("load links ") + (fromDialog ? "dialog" : "document"));
        return s_.firstLumLink;
    }
    NativePath LinkPath(int link) override { return NativePath(LinkText(link)); }
    std::string LinkText(int link) override
    {
        // Link 1 with the default folder gives "/img/hole1.LUM". LinkPath is built from this text,
        // so the two agree.
        return s_.imageFolder + "/hole" + std::to_string(link) + ".LUM";
    }
    bool ReadHeader(int) override
    {
        log_.push_back("read header");
        // The old value is compared and then raised. With headerFailures at 1, the first read
        // compares 0 < 1 and fails, the second compares 1 < 1 and succeeds.
        if (headerReads_++ < s_.headerFailures)
            return false;
        return true;
    }
    void TakeHeaderTexts(bool isNew) override
    {
        log_.push_back(std::string("header texts ") + (isNew ? "new" : "open"));
    }
    bool HeaderLacksDirection() override { return s_.lacksDirection; }
    void TakeHeaderDirectionForNew() override { log_.push_back("header direction new"); }
    void TakeHeaderDirectionIfNone() override { log_.push_back("header direction if none"); }
    void HeaderColorOffsets(int& r, int& g, int& b) override
    {
        // Three different values, so channels passed on in the wrong order show up in the logged
        // offsets.
        r = 1;
        g = 2;
        b = 3;
    }
    double TopDepth() override { return 10.0; }
    TDocumentRead OpenDataFile(const NativePath& path, int, std::string& message) override
    {
        log_.push_back("read " + path.Text());
        // The message is handed over whatever the result, so a test can pair a text with any
        // outcome of the read.
        message = s_.readMessage;
        return s_.read;
    }
    bool SaveDataFile(const NativePath& path, int, std::string& message) override
    {
        log_.push_back("write " + path.Text());
        // The message is set even when the save succeeds; the returned value alone tells the
        // outcome.
        message = s_.saveMessage;
        if (s_.saveOk)
            s_.saved.push_back(path.Text());
        return s_.saveOk;
    }
    int GetFileVersion() override { return s_.version; }
    void GetWidthSettings(int& d, int& st, int& m) override
    {
        d = s_.decimals;
        st = s_.step;
        m = s_.method;
    }
    void SetWidthSettings(int d, int st, int m) override
    {
        s_.decimals = d;
        s_.step = st;
        s_.method = m;
    }
    int GetAzimuthEnabled() override { return 1; }
    // The setting is dropped: GetAzimuthEnabled answers 1 whatever was set.
    void SetAzimuthEnabled(int) override { }

private:
    CallLog& log_;
    FakeDocumentScript& s_;
    int headerReads_ = 0;
};

// Makes document sides of type Side (a FakeDocument); last is the newest.
template <class Side = FakeDocument> class FakeDataFactory : public TDocumentDataFactory {
public:
    FakeDataFactory(CallLog& log, FakeDocumentScript& s)
        : log_(log)
        , s_(s)
    {
    }
    std::unique_ptr<TDocumentDataSeam> CreateDocumentData() override
    {
        auto side = std::make_unique<Side>(log_, s_);
        // Only a view: the caller owns the document, and last is not cleared when it is destroyed.
        // Use it only while that document is alive.
        last = side.get();
        return side;
    }
    Side* last = nullptr;

private:
    CallLog& log_;
    FakeDocumentScript& s_;
};

// Add-ons that agree to everything except the one question named in refuse. Questions and
// notifications are logged with the prefix "addons ".
class FakeAddOns : public TOrinAddOnsSeam {
public:
    explicit FakeAddOns(CallLog& log)
        : log_(log)
    {
    }
    bool Empty() const override { return false; }
    void LoadAll(TOrinManager&) override { log_.push_back("addons load"); }
    void BeforeDocument() override { log_.push_back("addons before"); }
    bool CanStartDocument() override { return Ask("can start document"); }
    bool CanNewDocument() override { return Ask("can new"); }
    bool CanOpenDocument(const std::string& path) override { return Ask("can open " + path); }
    bool CanStartSave() override { return Ask("can start save"); }
    bool DocumentSaved(const std::string& path) override { return Ask("saved " + path); }
    bool CanStartClose() override { return Ask("can start close"); }
    bool CanCloseDocument() override { return Ask("can close"); }
    void DocumentClosing() override { log_.push_back("addons closing"); }
    void NotifyEvent(int code) override { log_.push_back("addons event " + std::to_string(code)); }
    bool PassMessage(unsigned msg, uintptr_t, intptr_t, intptr_t& result) override
    {
        log_.push_back("addons message " + std::to_string(msg));
        // The result is set even when the message is not taken. 77 here and 78 for copied data
        // show which of the two calls an answer came from.
        result = 77;
        return handleMessages;
    }
    bool PassCopyData(uintptr_t, intptr_t, intptr_t& result) override
    {
        log_.push_back("addons copydata");
        result = 78;
        return handleMessages;
    }
    // The question (by its log text) that an add-on refuses.
    std::string refuse;
    bool handleMessages = false;

private:
    bool Ask(const std::string& what)
    {
        log_.push_back("addons " + what);
        return what != refuse;
    }
    CallLog& log_;
};

// Points the registry at a fresh folder for one test and removes it after.
class TempRegistry {
public:
    TempRegistry()
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/orin-mainwin-XXXXXX";
        dir_ = mkdtemp(pattern);
        const char* old = std::getenv("ORIN_REGISTRY_DIR");
        hadOld_ = old != nullptr;
        if (old)
            old_ = old;
        // The variable belongs to the whole process, so the object must exist before the code
        // under test looks for the registry.
        setenv("ORIN_REGISTRY_DIR", dir_.c_str(), 1);
    }
    ~TempRegistry()
    {
        // hadOld_ keeps a variable that was set but empty apart from one that was not set, so each
        // is put back as it was.
        if (hadOld_)
            setenv("ORIN_REGISTRY_DIR", old_.c_str(), 1);
        else
            unsetenv("ORIN_REGISTRY_DIR");
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing, since an
        // exception leaving a destructor would end the program.
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
    std::string old_;
    bool hadOld_ = false;
};

// Index of the first log line equal to text, -1 when absent.
inline int Find(const CallLog& log, const std::string& text)
{
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i] == text)
            return static_cast<int>(i);
    return -1;
}

inline int Count(const CallLog& log, const std::string& text)
{
    int n = 0;
    for (const auto& line : log)
        n += line == text;
    return n;
}
