#pragma once

#include "core/DataSideSeams.h"
#include "core/DocumentSeams.h"
#include "core/OrinAddOnInterface.h"
#include "core/OrinManagerIF.h"
#include "platform/DynamicLibrary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The add-on host.
//
// The registry's machine key "\Software\Vorn\OrinW\AddOn" lists the add-on
// libraries (LoadAddOnList, once at start). Each document reset loads the
// listed ones not loaded yet (LoadAll): the library is opened, its entry
// object made and given the manager interface, and, for a class-library
// add-on, the application, screen, main menu and tool panel with three
// callbacks (menu item, form menu, tool panel control), for a plain one
// callbacks that edit the main menu. The host then calls the add-ons around
// New, Open, Save and Close, with some window messages and on record
// changes, always from the last in the list to the first; a question stops
// at the first refusal. The main window's end destroys the host, which
// unloads them.
//
// Safety rules the host keeps: a call into an add-on never lets an
// exception through and never calls a null entry or an empty slot (the
// default answer stands in); while such a call runs, nothing changes the
// add-on list, resets the document or replaces the manager (that work
// waits until the call returns); a load that fails undoes what it made
// (the entry through its free entry point, the host's menu items and
// panels) and drops the add-on; what the host made for an add-on goes
// before its library. Class-library add-ons hand Qt objects of their own to
// the program, so their libraries stay loaded until the program ends; a
// plain add-on's library is closed when it is unloaded.

class TOrinAddOns;

// One listed add-on. Owned by the list.
class TOrinAddOn {
public:
    TOrinAddOn(std::string path, double version);
    ~TOrinAddOn();
    TOrinAddOn(const TOrinAddOn&) = delete;
    TOrinAddOn& operator=(const TOrinAddOn&) = delete;

    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }
    double Version() const { return version_; }
    int LibraryType() const { return type_; }
    bool IsClassLibrary() const { return type_ == OrinAddOn::kClassLibrary; }
    OrinAddOn::TOrinAddOnEntry* Entry() const { return entry_; }
    // The add-on's code or data is at the address.
    bool Contains(const void* address) const { return library_.Contains(address); }

private:
    friend class TOrinAddOns;

    bool loaded_ = false;
    DynamicLibrary library_;
    OrinAddOn::TPlainMenuCallbacks callbacks_ {};
    std::string path_;
    double version_;
    int type_ = 0;
    OrinAddOn::TOrinAddOnEntry* entry_ = nullptr;
};

// What the host needs of the program's user interface: the objects and
// callbacks it hands to add-ons, the menu items and panels it made for
// them, and the event loop. Implemented in core/ui; outlives the host.
class TAddOnUiSeam {
public:
    struct Callbacks {
        OrinAddOn::InsertMenuItemAfterFn insertMenuItem = nullptr;
        OrinAddOn::SetFormMenuFn setFormMenu = nullptr;
        OrinAddOn::CreateToolPanelFn createPanel = nullptr;
        OrinAddOn::InsertMenuAfterNamedFn insertAfter = nullptr;
        OrinAddOn::AppendMenuUnderNamedFn appendUnder = nullptr;
        OrinAddOn::TPlainMenuCallbacks menuCallbacks {};
    };

    virtual void AttachMainWindow(QMainWindow* window) = 0;
    virtual QApplication* Application() = 0;
    virtual QScreen* Screen() = 0;
    virtual QMenuBar* MainMenu() = 0;
    virtual QWidget* ToolPanel() = 0;
    virtual Callbacks AddOnCallbacks() = 0;
    // Destroys the menu items, relays and panels made for the add-on, or
    // all that remain.
    virtual void ReleaseMadeFor(const TOrinAddOn* addOn) = 0;
    virtual void ReleaseAllMade() = 0;
    virtual void ProcessPendingMessages() = 0;
    // Runs the work from the event loop; nothing posted runs after
    // CancelPosted.
    virtual void Post(std::function<void()> work) = 0;
    virtual void CancelPosted() = 0;
    virtual QWidget* WidgetOf(TChildFormSeam* form) = 0;
    virtual TChildFormSeam* FormOf(QWidget* widget) = 0;
    // The main window after the message of place 57; null without one.
    virtual void* ProcessHandle() = 0;
    virtual std::vector<std::string> CommandLine() = 0;

protected:
    ~TAddOnUiSeam() = default;
};

// A listed add-on as the registry gives it.
struct TAddOnListing {
    std::string path;
    double version = 0;
};

// Reads the add-on list from the registry (missing key: none): subkeys in
// registry order, those without "Execute" skipped; "Version" a decimal
// text, 0 when it is not one. "VnRqd" below 1.3 is skipped with the message
// that asks to renew it.
std::vector<TAddOnListing> ReadAddOnList();
// The version text as a number, 0 when it is not one.
double AddOnVersion(const std::string& text);

// The list of add-ons. Owned by the program for the whole run; it owns the
// manager interface object that every add-on receives.
class TOrinAddOns final : public TOrinAddOnsSeam, public IDataAddOnHost, private TAddOnInterfaceHost {
public:
    explicit TOrinAddOns(TAddOnUiSeam& ui);
    ~TOrinAddOns() override;
    TOrinAddOns(const TOrinAddOns&) = delete;
    TOrinAddOns& operator=(const TOrinAddOns&) = delete;

    void LoadAddOnList();
    // Appends one add-on to the list (as the registry reading does).
    void Add(const std::string& path, double version);
    int Count() const { return static_cast<int>(list_.size()); }
    TOrinAddOn& At(int position) const { return *list_[position]; }
    TOrinManagerIF& Interface() { return interface_; }

    // One add-on; false when it cannot be loaded (what it made is undone).
    bool LoadAddOn(TOrinAddOn& addOn);
    // 1 when the add-on was unloaded and agreed, 0 otherwise.
    int UnloadAddOn(TOrinAddOn& addOn);

    // The add-on whose library holds the address (the caller of a callback).
    TOrinAddOn* OwnerOf(const void* address) const;
    // A call from the program into add-on code (a menu relay, a handler);
    // while one runs, work that would change the list or the manager waits.
    void EnterCall() { ++depth_; }
    void LeaveCall();
    bool InAddOnCall() const override { return depth_ > 0; }

    // TOrinAddOnsSeam
    bool Empty() const override { return list_.empty(); }
    void LoadAll(TOrinManager& manager) override;
    void BindManager(TOrinManager* manager) override { interface_.Bind(manager); }
    void AttachMainWindow(QMainWindow* window) override { ui_.AttachMainWindow(window); }
    void BeforeDocument() override;
    bool CanStartDocument() override;
    bool CanNewDocument() override;
    bool CanOpenDocument(const std::string& path) override;
    bool CanStartSave() override;
    bool DocumentSaved(const std::string& path) override;
    bool CanStartClose() override;
    bool CanCloseDocument() override;
    void DocumentClosing() override;
    void NotifyEvent(int code) override;
    bool PassMessage(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result) override;
    bool PassCopyData(uintptr_t wParam, intptr_t lParam, intptr_t& result) override;
    void DiscontinuityChanged(int command, int number) override;
    void WidthChanged(int command, int number) override;
    void CommentChanged(int command, int number) override;
    intptr_t PassActiveForm(TChildFormSeam* form) override;
    intptr_t PrintForm(TChildFormSeam* form) override;

    // IDataAddOnHost
    void FileRead(int32_t stage, FileHandle* file) override;
    void FileWrite(int32_t stage, FileHandle* file, int32_t value) override;
    void HandBlockRegistration(TRegisterAddOnBlock callback) override;

private:
    using Table = OrinAddOn::TOrinAddOnEntryTable;

    // TAddOnInterfaceHost
    QWidget* WidgetOf(TChildFormSeam* form) override { return ui_.WidgetOf(form); }
    TChildFormSeam* FormOf(QWidget* widget) override { return ui_.FormOf(widget); }
    void* ProcessHandle() override { return ui_.ProcessHandle(); }
    std::vector<std::string> CommandLine() override { return ui_.CommandLine(); }
    void Defer(std::function<void()> work) override;

    // A call into one add-on by place: the default answer for an add-on
    // without entry or slot, and for one that throws.
    template <class Fn, class R, class... Args>
    R Ask(TOrinAddOn& addOn, Fn Table::*slot, R fallback, Args... args);
    template <class Fn, class... Args> void Tell(TOrinAddOn& addOn, Fn Table::*slot, Args... args);
    // Loaded add-ons from the last to the first; the visit stops where the
    // visitor answers false.
    void Visit(const std::function<bool(TOrinAddOn&)>& visitor);
    // All are told.
    template <class Fn, class... Args> void TellAll(Fn Table::*slot, Args... args);
    // A question: the first refusal stops it and answers false.
    template <class Fn, class... Args> bool Veto(Fn Table::*slot, Args... args);
    // A message: the first add-on that answers 1 gives the result.
    template <class Fn, class... Args> bool FirstHandling(Fn Table::*slot, intptr_t& result, Args... args);
    // The form for every add-on; the first in the list has the last word.
    intptr_t AskAllAboutForm(int (*Table::*slot)(OrinAddOn::Entry, QWidget*), TChildFormSeam* form);
    // Undoes a load that failed.
    void FailLoad(TOrinAddOn& addOn);
    // Its host-made objects, then its library (kept for a class library).
    void CloseLibrary(TOrinAddOn& addOn);
    void FreeEntry(TOrinAddOn& addOn, const char* name);
    void SchedulePending();
    void RunDeferred();

    TAddOnUiSeam& ui_;
    TOrinManagerIF interface_;
    std::vector<std::unique_ptr<TOrinAddOn>> list_;
    int depth_ = 0;
    bool passingForm_ = false;
    std::vector<std::function<void()>> deferred_;
    bool scheduled_ = false;
};
