/*
 * Lets a test drive a TOrinManager and read back what it did as short lines of text.
 * WindowManagerTest::Open stores the links in the data factory, builds the manager on the two
 * factories and calls NewDocument, which pulls those links through RealStoreSide into the real
 * stores. The window factory gives its controls away but keeps plain pointers to them, so a test
 * can reach them while the manager lives. Sheets, printers and dialogs share the factory's one
 * log, which shows their order among each other; image windows and the main window keep lists of
 * their own.
 */
#pragma once

#include "core/DataManager.h"
#include "core/DocumentSeams.h"
#include "core/FileManager.h"
#include "core/OrinManager.h"
#include "files/ImageLinkInfo.h"
#include "images/BitmapWindowControl.h"
#include "images/KivImageWindowControl.h"
#include "images/LumImageWindowControl.h"
#include "model/LumImageHeader.h"
#include "model/LumTemplate.h"
#include "model/MainCommandCodes.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/images/FakeImageWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A manager on the real image-window controls, the real data and file
// managers, a frame of recording windows and a main window with an MDI
// area of fake forms; every command code sent is logged.

class FakeForm final : public TChildFormSeam {
public:
    FakeForm(std::string className, int tag)
        : classes { std::move(className) }
        , tag(tag)
    {
    }
    // Compares whole names with the list and knows no real class tree. The constructor lists one
    // name; a test that needs a form to pass as a descendant adds the ancestor to classes.
    bool InheritsFrom(const std::string& name) const override
    {
        for (const std::string& c : classes)
            if (c == name)
                return true;
        return false;
    }
    int Tag() const override { return tag; }
    int ClientWidth() const override { return width; }
    int ClientHeight() const override { return height; }

    std::vector<std::string> classes;
    int tag;
    int width = 640;
    int height = 480;
};

class MdiMainWindow final : public TMainWindowSeam {
public:
    intptr_t WndProc(unsigned msg, uintptr_t code, intptr_t value) override
    {
        // Only the program's own message is logged, as "code=value": code 12 with value 3 gives
        // "12=3". Other messages leave no trace.
        if (msg == OrinMessageNumber())
            codes.push_back(std::to_string(code) + "=" + std::to_string(value));
        return 0;
    }
    void SetCaption(const std::string&) override { }
    void SetBusy(bool busy) override { busyCalls.push_back(busy); }
    int MdiChildCount() override { return children; }
    TChildFormSeam* ActiveMdiChild() override { return active; }

    std::vector<std::string> codes;
    std::vector<bool> busyCalls;
    // Set by hand and independent of active: a test that changes one must see to the other, as
    // Activate does.
    int children = 0;
    TChildFormSeam* active = nullptr;
};

// The data side with real managers; New loads the links the test set.
class RealStoreSide final : public TDocumentDataSeam {
public:
    using Editor = std::function<bool(std::vector<tagImageLinkInfo>&)>;
    // The links are copied, but the editor is kept by reference, so an editor the test sets later
    // still takes effect. The factory that owns it must outlive this object.
    RealStoreSide(const std::vector<tagImageLinkInfo>& links, Editor& editor)
        : files_(std::make_unique<TFileManager>())
        , links_(links)
        , editor_(editor)
    {
    }
    // New takes the links set; later the editor edits the document's.
    bool RunLinkEditor() override
    {
        // Without an editor the links stay as they are and the answer counts as accepted.
        if (!editor_)
            return true;
        // GetImageLinks fills an array given by the caller, so there must be room for the largest
        // possible count; the list is cut to the real count afterwards.
        std::vector<tagImageLinkInfo> links(TDataManager::kMaxLinks);
        int32_t count = 0;
        data_.GetImageLinks(count, links.data());
        links.resize(static_cast<size_t>(count));
        // If the editor returns false, the store is not touched. Otherwise the edited list
        // replaces the old one, and the store's own answer is returned.
        return editor_(links) && data_.SetImageLinks(static_cast<int32_t>(links.size()), links.data());
    }
    bool LoadStandardTemplate(int) override
    {
        // An empty template is applied whatever number is asked for, so no template file is
        // needed.
        TLumTemplate empty;
        return data_.ApplyTemplate(empty, -1);
    }
    int LoadLinks(bool) override
    {
        // The same list goes to both stores, so a link index means the same image in each. It is
        // the list copied at construction, not one edited since.
        data_.SetImageLinks(static_cast<int32_t>(links_.size()), links_.data());
        return files_->LoadLinks(static_cast<int32_t>(links_.size()), links_.data());
    }
    NativePath LinkPath(int link) override { return files_->GetLinkPath(link); }
    std::string LinkText(int link) override { return files_->GetLinkText(link); }
    bool ReadHeader(int) override { return true; }
    void TakeHeaderTexts(bool) override { }
    bool HeaderLacksDirection() override { return false; }
    void TakeHeaderDirectionForNew() override { }
    void TakeHeaderDirectionIfNone() override { }
    void HeaderColorOffsets(int& r, int& g, int& b) override { r = g = b = 0; }
    double TopDepth() override { return data_.GetTopDepth(); }
    TDocumentRead OpenDataFile(const NativePath&, int, std::string&) override
    {
        // Reading fails here and so does saving below, so tests on this side work with new
        // documents and not with data files.
        return TDocumentRead::Failed;
    }
    bool SaveDataFile(const NativePath&, int, std::string&) override { return false; }
    int GetFileVersion() override { return 0; }
    void GetWidthSettings(int& d, int& s, int& m) override { d = s = m = 0; }
    void SetWidthSettings(int, int, int) override { }
    int GetAzimuthEnabled() override { return 1; }
    void SetAzimuthEnabled(int) override { }
    // Lends the store; it stays owned here and ends with this object.
    TDataManager* DataStore() override { return &data_; }
    TFileManager* FileStore() override { return files_.get(); }

private:
    TDataManager data_;
    std::unique_ptr<TFileManager> files_;
    std::vector<tagImageLinkInfo> links_;
    Editor& editor_;
};

class RealStoreFactory final : public TDocumentDataFactory {
public:
    std::unique_ptr<TDocumentDataSeam> CreateDocumentData() override
    {
        // Copies the links as they are at this moment, so they must be set before the manager asks
        // for its data side.
        return std::make_unique<RealStoreSide>(links, editor);
    }
    std::vector<tagImageLinkInfo> links;
    RealStoreSide::Editor editor;
};

// A Lum window that reports its scrolls as the real one does.
class EchoLumWindow final : public FakeWindow<TLumImageWindow> {
public:
    int OpenImage(const NativePath& path, int linked) override
    {
        // An entry reads like "open /images/a.lum 1 tag 3": path, linked flag, then the window's
        // tag.
        calls.push_back("open " + path.Text() + " " + std::to_string(linked) + " tag " + std::to_string(tag));
        return 1;
    }
    bool SetEditMode(int mode) override
    {
        calls.push_back("edit " + std::to_string(mode));
        return true;
    }
    bool SetViewMode(int mode) override
    {
        calls.push_back("view " + std::to_string(mode));
        return true;
    }
    // Calls onScroll before it returns, so a handler that leads back into the control runs inside
    // the control's own scroll call. A test can use this to check that two windows do not keep
    // scrolling each other. Scrolls are counted and not added to calls.
    bool ScrollToDepth(bool, double depth) override
    {
        ++scrolls;
        if (onScroll)
            onScroll(depth);
        return true;
    }
    bool RecordChanged(int, int, int, int) override { return true; }
    bool RefreshMarks() override
    {
        calls.push_back("marks");
        return true;
    }
    bool DirectionChanged() override { return true; }
    void SetColorOffsets(int red, int green, int blue) override
    {
        calls.push_back(
            "colours " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    int ShowDisplayOptions() override
    {
        calls.push_back("options");
        return 1;
    }
    void RotateByCode(int direction) override { calls.push_back("rotate " + std::to_string(direction)); }
    void HideRangeMask() override { calls.push_back("hide mask"); }

    int scrolls = 0;
    std::function<void(double)> onScroll;
};

// The recording frame with echoing Lum windows; the active child is the
// window the test names.
class EchoFrame final : public TImageWindowFrame {
public:
    // Windows are held by pointer, so the addresses given out stay good as the list grows. Nothing
    // here removes one, so a test can still read the calls of a window that was closed.
    TLumImageWindow* CreateLumWindow() override
    {
        lum.push_back(std::make_unique<EchoLumWindow>());
        return lum.back().get();
    }
    TKivImageWindow* CreateKivWindow(bool applicationForm) override
    {
        return inner.CreateKivWindow(applicationForm);
    }
    TBitmapImageWindow* CreateBitmapWindow() override { return inner.CreateBitmapWindow(); }
    // Compares plain addresses, so active must hold the window's address as a TImageWindow.
    bool IsActiveChild(const TImageWindow& window) const override { return &window == active; }
    const void* ActiveChild() const override { return active; }
    // Leaves active as it is; only the test changes it.
    void Reactivate(const void*, const TImageWindow&) override { }

    FakeFrame inner;
    std::vector<std::unique_ptr<EchoLumWindow>> lum;
    const void* active = nullptr;
};

class RecordingDataWindows final : public TLumDataWindowControlSeam {
public:
    explicit RecordingDataWindows(std::vector<std::string>& log)
        : log_(log)
    {
    }
    int OpenDataWindow(int member, const std::string&) override
    {
        log_.push_back("open sheet " + std::to_string(member));
        // The member is used as an index and must be 0 to 5, the size of open_.
        open_[member] = true;
        return 1;
    }
    bool CloseDataWindow(int member) override
    {
        log_.push_back("close sheet " + std::to_string(member));
        return true;
    }
    bool IsDataWindowOpen(int member) override { return open_[member]; }
    void CommitInformationWindow() override { }
    void RefreshInformationOptions() override { }
    void ShowRecordInSheet(int kind, int number) override
    {
        log_.push_back("sheet row " + std::to_string(kind) + " " + std::to_string(number));
        // Runs after the line is logged and inside the manager's call, so a handler can send the
        // row change back at once, as a real sheet would.
        if (onRow)
            onRow(kind, number);
    }
    void NotifyAdjustmentChanged(int member, int reason, int, int) override
    {
        log_.push_back("sheet adjust " + std::to_string(member) + " " + std::to_string(reason));
    }
    void NotifyImageLinksChanged() override { log_.push_back("links changed"); }
    // What a sheet does when its row changes.
    std::function<void(int, int)> onRow;

private:
    std::vector<std::string>& log_;
    // Zeroed at the start, so each sheet counts as closed until it is opened.
    bool open_[6] = {};
};

class RecordingPrinter final : public TSheetPrintSeam {
public:
    explicit RecordingPrinter(std::vector<std::string>& log)
        : log_(log)
    {
    }
    // Puts the printer's end into the log, so a test can see that it was released, also after a
    // failed print. The log must therefore outlive the printer.
    ~RecordingPrinter() override { log_.push_back("printer gone"); }
    void SetCollate(bool c) override { log_.push_back("collate " + std::to_string(c)); }
    void SetRowsPerPage(int r) override { log_.push_back("rows per page " + std::to_string(r)); }
    void SetShortNames(bool s) override { log_.push_back("short names " + std::to_string(s)); }
    void BeginSheetPrint() override { log_.push_back("begin"); }
    void Setup(const std::string& title, const std::string& subtitle, int page, int first, int last) override
    {
        // Title "T", subtitle "S", page 2 and rows 41 to 80 give "setup T/S page 2 rows 41..80".
        log_.push_back("setup " + title + "/" + subtitle + " page " + std::to_string(page) + " rows "
            + std::to_string(first) + ".." + std::to_string(last));
    }
    void PrintBody() override
    {
        log_.push_back("body");
        // Thrown after "body" is logged, so the log shows how far the print came and what was
        // still done after the failure.
        if (throwInBody)
            throw std::runtime_error("printer failed");
    }
    bool throwInBody = false;
    void EndSheetPrint() override { log_.push_back("end"); }

private:
    std::vector<std::string>& log_;
};

// The document services the controls call, answered by the manager.
class ManagerDocument final : public TImageWindowDocument {
public:
    int FindImageAtDepth(int kind, double depth) override
    {
        // Before Open has set the manager there is no document to search, and the answer is 0.
        return manager ? manager->FindImageAtDepth(kind, depth) : 0;
    }
    // The same direction at every depth, so results do not depend on direction data.
    void GetDirectionAtDepth(double, int& azimuth, int& inclination) override
    {
        azimuth = 0;
        inclination = -90;
    }
    void RedrawPoleDiagram() override { }
    TOrinManager* manager = nullptr;
};

class RealControlFactory final : public TDocumentWindowFactory {
public:
    std::unique_ptr<TLumDataWindowControlSeam> CreateDataWindowControl() override
    {
        // The caller becomes the owner; the plain pointer kept here is good only as long as the
        // caller keeps the control, and points to the newest one made. The three image controls
        // below work the same way.
        auto made = std::make_unique<RecordingDataWindows>(log);
        dataWindows = made.get();
        return made;
    }
    std::unique_ptr<TLumImageWindowControlSeam> CreateLumControl() override
    {
        auto made = std::make_unique<TLumImageWindowControl>(frame, document);
        lum = made.get();
        return made;
    }
    std::unique_ptr<TLumImageWindowControlBase> CreateKivControl() override
    {
        auto made = std::make_unique<TKivImageWindowControl>(frame, document);
        kiv = made.get();
        return made;
    }
    std::unique_ptr<TLumImageWindowControlBase> CreateBitmapControl() override
    {
        auto made = std::make_unique<TBitmapWindowControl>(frame, document);
        bitmap = made.get();
        return made;
    }
    void HideColorAdjustDialog() override { log.push_back("hide colours"); }
    void ShowColorAdjustDialog(int r, int g, int b, int n) override
    {
        log.push_back("show colours " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b)
            + " tag " + std::to_string(n));
    }
    void ReleasePaiDiagram() override { log.push_back("release diagram"); }
    // Counted instead of logged, so redraws do not get in among the lines a test compares.
    void RedrawPoleDiagram() override { ++poleRedraws; }
    int poleRedraws = 0;
    bool ShowPaiDiagram() override
    {
        log.push_back("show diagram");
        return true;
    }
    std::unique_ptr<TSheetPrintSeam> CreateSheetPrinter(int type) override
    {
        log.push_back("printer " + std::to_string(type));
        auto printer = std::make_unique<RecordingPrinter>(log);
        // Copied when the printer is made, so a test must set throwingPrinter before printing
        // starts.
        printer->throwInBody = throwingPrinter;
        return printer;
    }
    void PrintImageCapture(
        TChildFormSeam& window, const std::string& caption, int left, int top, int width, int height) override
    {
        // A form with tag 3 printed whole at its default size gives "print tag 3 'caption' 0 0 640
        // 480".
        log.push_back("print tag " + std::to_string(window.Tag()) + " '" + caption + "' "
            + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " "
            + std::to_string(height));
    }
    int SaveImageCapture(TChildFormSeam& window, int, int, int, int) override
    {
        log.push_back("save tag " + std::to_string(window.Tag()));
        // A fixed number that a test can recognise when it comes back through the manager.
        return 7;
    }
    // Answers with propertyAnswer, having changed the locality.
    int ShowImageProperties(tagLumImageHeader& header, int language) override
    {
        // Logged before the change, so the line shows the locality that was handed in.
        log.push_back("properties '" + std::string(header.locality) + "' " + std::to_string(language));
        // Changes the header whatever propertyAnswer is, so a test can tell whether the caller
        // keeps or drops the edit for a given answer. strncpy fills the rest with zeros, which
        // ends the text.
        std::strncpy(header.locality, "Edited", sizeof header.locality - 1);
        return propertyAnswer;
    }
    int propertyAnswer = 1;
    int ChooseImage(const std::vector<TImageChoiceRow>& rows) override
    {
        std::string text = "choose";
        for (const TImageChoiceRow& row : rows)
            text += " " + row.path;
        // One line for the whole list: rows with paths /a and /b give "choose /a /b", and no rows
        // give "choose".
        log.push_back(text);
        return choice;
    }

    // The controls get references to frame and document, so this factory must outlive the controls
    // it made.
    EchoFrame frame;
    ManagerDocument document;
    std::vector<std::string> log;
    RecordingDataWindows* dataWindows = nullptr;
    TLumImageWindowControl* lum = nullptr;
    TKivImageWindowControl* kiv = nullptr;
    TBitmapWindowControl* bitmap = nullptr;
    int choice = -1;
    bool throwingPrinter = false;
};

inline tagImageLinkInfo MakeLink(
    int kind, const std::string& name, double top, double bottom, int imageNumber = 0)
{
    // Starts zeroed: the copies below stop one byte short of each field, so the last zero stays
    // and ends the text. A longer name is cut.
    tagImageLinkInfo link {};
    link.Kind = kind;
    std::strncpy(link.Folder, "/images/", sizeof link.Folder - 1);
    std::strncpy(link.FileName, name.c_str(), sizeof link.FileName - 1);
    link.ImageNumber = static_cast<int16_t>(imageNumber);
    // The depth range of the image: top 10.0 and bottom 12.5 go into Values[0] and Values[1].
    link.Values[0] = top;
    link.Values[1] = bottom;
    return link;
}

class WindowManagerTest : public testing::Test {
protected:
    WindowManagerTest()
    {
        const char* old = std::getenv("ORIN_REGISTRY_DIR");
        // Copied before setenv below, which may make the pointer from getenv invalid.
        if (old)
            oldRegistry_ = old;
        // Kept apart from the text, so that a variable set to nothing can be told from one not set
        // at all.
        hadRegistry_ = old != nullptr;
        setenv("ORIN_REGISTRY_DIR", registry_.Path().c_str(), 1);
    }
    ~WindowManagerTest() override
    {
        // The manager ends while the variable still names the scratch folder, so anything it does
        // with the registry on its way out stays off the user's own.
        manager.reset();
        if (hadRegistry_)
            setenv("ORIN_REGISTRY_DIR", oldRegistry_.c_str(), 1);
        else
            unsetenv("ORIN_REGISTRY_DIR");
    }

    // A new document with these links; New opens the first Lum window.
    void Open(const std::vector<tagImageLinkInfo>& links)
    {
        dataFactory.links = links;
        manager = std::make_unique<TOrinManager>(main, dataFactory, windows);
        // Set before NewDocument, because the controls may ask for images by depth while the first
        // window opens.
        windows.document.manager = manager.get();
        // An editor left from an earlier Open would change the links during New. A test that needs
        // one sets it after Open.
        dataFactory.editor = nullptr;
        manager->NewDocument();
        // Drops what opening itself caused, so tests compare only what follows. The busy calls and
        // the windows' own lists are kept.
        main.codes.clear();
        windows.log.clear();
    }
    // Makes the form the active MDI child (one more child in the area).
    void Activate(FakeForm& form)
    {
        main.active = &form;
        // Raises the count to at least 1: 0 becomes 1, while 3 stays 3. A second form is not
        // counted by itself.
        main.children = std::max(main.children, 1);
        // The manager learns of the change through this call, so both fields must be set before
        // it.
        manager->ChildActivated();
    }
    // Store and Files reach into the manager's data side, so Open must have run. The references
    // end with that manager and must not be kept across another Open.
    TDataManager& Store() { return *manager->DataSide()->DataStore(); }
    TFileManager& Files() { return *manager->DataSide()->FileStore(); }

    // Declared before the manager, so the folder is still there when the destructor body resets
    // it.
    ScratchFolder registry_;
    std::string oldRegistry_;
    bool hadRegistry_ = false;
    MdiMainWindow main;
    RealStoreFactory dataFactory;
    RealControlFactory windows;
    // Built on main, dataFactory and windows by reference, so it stands after them.
    std::unique_ptr<TOrinManager> manager;
};

// Builds the expected list to compare with main.codes, such as Codes({ "12=3" }).
inline std::vector<std::string> Codes(std::initializer_list<const char*> list)
{
    return std::vector<std::string>(list.begin(), list.end());
}
