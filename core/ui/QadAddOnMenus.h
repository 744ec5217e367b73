#pragma once

#include "core/QadAddOn.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The relay of one menu item made for a plain add-on: a click calls the
// add-on's callback with the item's caption (Shift-JIS) and its tag (0).
// Destroying the relay detaches it from the item.
class TNoneVCLMenu final : public QObject {
public:
    TNoneVCLMenu(QAction* item, OrinAddOn::PlainClickFn click, const TOrinAddOn* owner);
    ~TNoneVCLMenu() override;

    QAction* Item() const { return item_.data(); }
    const TOrinAddOn* Owner() const { return owner_; }

private:
    QPointer<QAction> item_;
    OrinAddOn::PlainClickFn click_;
    const TOrinAddOn* owner_;
    QMetaObject::Connection connection_;
};

// The menu and panel parts of the add-on host, and what else it asks of
// the user interface. One instance for the run (the callbacks add-ons
// receive are plain functions and reach it globally); made before the
// host, destroyed after it. The main window attaches itself while it lives.
//
// Everything made for an add-on (menu items with their relays, form menus,
// tool panel controls) is remembered with the add-on whose code asked for
// it, found by the caller's address, and destroyed when that add-on is
// unloaded or its load fails, before its library goes.
class TAddOnUi final : public TAddOnUiSeam {
public:
    TAddOnUi();
    ~TAddOnUi();
    TAddOnUi(const TAddOnUi&) = delete;
    TAddOnUi& operator=(const TAddOnUi&) = delete;

    void AttachHost(TOrinAddOns* host) { host_ = host; }

    // The main menu's item of that name, in the English menu by its twin's
    // name; null when there is none.
    QAction* FindMenuItemByName(const QString& name) const;
    // The relay of an index, null when there is none.
    TNoneVCLMenu* Relay(int index) const;
    int RelayCount() const { return static_cast<int>(relays_.size()); }
    QWidget* SubToolPanel() const;

    // TAddOnUiSeam
    void AttachMainWindow(QMainWindow* window) override;
    QApplication* Application() override;
    QScreen* Screen() override;
    QMenuBar* MainMenu() override;
    QWidget* ToolPanel() override;
    Callbacks AddOnCallbacks() override;
    void ReleaseMadeFor(const TOrinAddOn* addOn) override;
    void ReleaseAllMade() override;
    void ProcessPendingMessages() override;
    void Post(std::function<void()> work) override;
    void CancelPosted() override;
    QWidget* WidgetOf(TChildFormSeam* form) override;
    TChildFormSeam* FormOf(QWidget* widget) override;
    void* ProcessHandle() override;
    std::vector<std::string> CommandLine() override;

    // The callbacks' work; caller is the address the add-on called from.
    QAction* InsertMenuItemAfter(
        QAction* existing, const char* caption, OrinAddOn::ClickCode code, void* data, const void* caller);
    void SetFormMenu(QWidget* form, QMenu* menu, const void* caller);
    QWidget* CreateToolPanel(int kind, const void* caller);
    int InsertNamed(bool underIt, const char* itemName, const char* caption, int identifier,
        OrinAddOn::PlainClickFn click, const void* caller);
    // Runs add-on code as a call of the host.
    void RunAddOnCode(const std::function<void()>& code);

    static TAddOnUi* Current();

private:
    struct Made {
        const TOrinAddOn* owner;
        QPointer<QObject> object;
    };
    void Remember(const void* caller, QObject* object);
    void CopyMenuItems(QMenu* from, QMenu* to);
    void Release(bool all, const TOrinAddOn* addOn);

    TOrinAddOns* host_ = nullptr;
    QPointer<QMainWindow> window_;
    std::vector<Made> made_;
    // A relay's index is its place here, which stays when relays go.
    std::vector<std::unique_ptr<TNoneVCLMenu>> relays_;
    std::unique_ptr<QObject> postContext_;
    std::unique_ptr<QObject> aligner_;
};
