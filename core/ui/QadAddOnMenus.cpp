/*
 * Lets add-ons put menu items, form menus and tool panels into the main window through plain
 * function pointers. Each callback reaches the current TAddOnUi through one global pointer and
 * passes on its own return address, from which the host finds the add-on that called. Whatever is
 * made is remembered with that owner, so that one add-on's objects, or all of them, can be deleted
 * later. Items added by name also get a relay, whose index the add-on uses afterwards to change
 * the item. Clicks run add-on code inside a bracket of host calls that swallows exceptions.
 */
#include "core/ui/QadAddOnMenus.h"

#include "controls/ui/CmpPackButtons.h"
#include "core/OrinManagerIF.h"
#include "core/ui/ImageWindowFrame.h"
#include "platform/Prompts.h"
#include "platform/Sjis.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstring>

namespace {

// The one instance, for the plain callbacks add-ons receive.
TAddOnUi* gAddOnUi = nullptr;

// What a VCL panel measures when nobody sizes it.
constexpr int kPanelWidth = 185;

const char* const kFormMenuName = "OrinFormMenu";

// Null becomes an empty text, and at most 4096 bytes are read, so a text without a terminator
// cannot be followed without end.
QString FromSjis(const char* text)
{
    return QString::fromStdString(
        Sjis::ToUtf8(text ? std::string(text, strnlen(text, 4096)) : std::string()));
}

std::string ToSjis(const QString& text)
{
    return Sjis::FromUtf8(text.toStdString());
}

// The menu or menu bar an item sits in.
QWidget* ContainerOf(QAction* item)
{
    for (QObject* o : item->associatedObjects())
        if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o))
            return static_cast<QWidget*>(o);
    return nullptr;
}

// An item that sits in no menu has no place to insert after, and the new one is then left
// unplaced. Qt inserts before a given action and appends for null: with three actions, existing at
// 0 inserts before the one at 1, while existing at 2 appends.
void InsertAfter(QAction* existing, QAction* item)
{
    QWidget* container = ContainerOf(existing);
    if (!container)
        return;
    const QList<QAction*> actions = container->actions();
    const qsizetype at = actions.indexOf(existing);
    container->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, item);
}

// The English twin of a Japanese item name: most carry the suffix "1".
QString EnglishName(const QString& name)
{
    static const QRegularExpression stack(QStringLiteral("^fmStackJ(\\d)$"));
    if (const auto match = stack.match(name); match.hasMatch())
        return QStringLiteral("fmStackE") + match.captured(1);
    // These names do not follow the suffix rule and must be tested before it: N4 gives N11,
    // whereas the rule alone would give N41.
    if (name == QLatin1String("KU1"))
        return QStringLiteral("UpdataAllData1");
    if (name == QLatin1String("N4"))
        return QStringLiteral("N11");
    if (name == QLatin1String("WindowMenuJ"))
        return QStringLiteral("WindowMenuE");
    return name + QLatin1Char('1');
}

// Lays the controls of a panel side by side from the left, each as wide as
// it is and as high as the panel, in the order they were made.
class TLeftAligner final : public QObject {
public:
    explicit TLeftAligner(QWidget* panel)
        : panel_(panel)
    {
        panel->installEventFilter(this);
    }

    void Watch(QWidget* control)
    {
        control->installEventFilter(this);
        Arrange();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the panel and on each watched control, so a control that is resized,
        // shown, hidden or removed closes or opens its gap at once. Events are only observed and
        // still reach their target.
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ChildRemoved:
            Arrange();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Arrange()
    {
        // setGeometry below sends resize events that come back through the filter; the flag stops
        // that recursion.
        if (arranging_ || !panel_)
            return;
        arranging_ = true;
        int left = 0;
        for (QObject* child : panel_->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Hidden controls take no room. With two controls 185 wide the second starts at 185,
            // and at 0 once the first is hidden.
            if (!w || w->isWindow() || w->isHidden())
                continue;
            w->setGeometry(left, 0, w->width(), panel_->height());
            left += w->width();
        }
        arranging_ = false;
    }

    QPointer<QWidget> panel_;
    bool arranging_ = false;
};

// ---------------------------------------------------------------- callbacks

QAction* InsertMenuItemAfterCallback(
    QAction* existing, const char* caption, OrinAddOn::ClickCode code, void* data)
{
    TAddOnUi* ui = gAddOnUi;
    // The return address must be taken in the callback itself, because only there does it lie in
    // the code of the add-on that called. One level deeper it would point into this program and
    // the owner would be lost.
    return ui ? ui->InsertMenuItemAfter(existing, caption, code, data, __builtin_return_address(0)) : nullptr;
}

void SetFormMenuCallback(QWidget* form, QMenu* menu)
{
    if (TAddOnUi* ui = gAddOnUi)
        ui->SetFormMenu(form, menu, __builtin_return_address(0));
}

void CreateToolPanelCallback(QWidget** control, int kind)
{
    // The panel is handed back through the pointer, which is set to null when no TAddOnUi exists,
    // so the add-on never reads a stale value.
    if (!control)
        return;
    TAddOnUi* ui = gAddOnUi;
    *control = ui ? ui->CreateToolPanel(kind, __builtin_return_address(0)) : nullptr;
}

int InsertMenuAfterNamedCallback(
    const char* itemName, const char* caption, int identifier, OrinAddOn::PlainClickFn click)
{
    TAddOnUi* ui = gAddOnUi;
    return ui ? ui->InsertNamed(false, itemName, caption, identifier, click, __builtin_return_address(0))
              : -1;
}

int AppendMenuUnderNamedCallback(
    const char* itemName, const char* caption, int identifier, OrinAddOn::PlainClickFn click)
{
    TAddOnUi* ui = gAddOnUi;
    return ui ? ui->InsertNamed(true, itemName, caption, identifier, click, __builtin_return_address(0)) : -1;
}

// The enabled or checked state of an item, set first when a value is given.
int ItemState(QAction* item, int* value, bool checked)
{
    // A null value only reads the state. Otherwise the state is set and then read back, so a value
    // of 5 with checked true makes the item checkable, checks it and returns 1. A missing item
    // returns 0, the same as one that is off.
    if (!item)
        return 0;
    if (value) {
        if (checked) {
            item->setCheckable(true);
            item->setChecked(*value != 0);
        } else {
            item->setEnabled(*value != 0);
        }
    }
    return (checked ? item->isChecked() : item->isEnabled()) ? 1 : 0;
}

QAction* RelayItem(int index)
{
    TAddOnUi* ui = gAddOnUi;
    TNoneVCLMenu* relay = ui ? ui->Relay(index) : nullptr;
    return relay ? relay->Item() : nullptr;
}

int EnableMenuByIndex(int index, int* value)
{
    return ItemState(RelayItem(index), value, false);
}

int MenuCaptionByIndex(int index, char* buffer, int* size)
{
    QAction* item = RelayItem(index);
    if (!item)
        return 0;
    // A buffer without a size means a new caption; every other combination asks for the present
    // one, in Shift-JIS.
    if (buffer && !size) {
        item->setText(FromSjis(buffer));
        return 1;
    }
    return addoninterface::TextBySize(ToSjis(item->text()), buffer, size);
}

int CheckMenuByIndex(int index, int* value)
{
    return ItemState(RelayItem(index), value, true);
}

int EnableNamedMainMenuItem(const char* itemName, int* value)
{
    TAddOnUi* ui = gAddOnUi;
    if (!ui || !itemName)
        return 0;
    return ItemState(ui->FindMenuItemByName(FromSjis(itemName)), value, false);
}

} // namespace

// ------------------------------------------------------------ TNoneVCLMenu

TNoneVCLMenu::TNoneVCLMenu(QAction* item, OrinAddOn::PlainClickFn click, const TOrinAddOn* owner)
    : item_(item)
    , click_(click)
    , owner_(owner)
{
    connection_ = QObject::connect(item, &QAction::triggered, this, [this] {
        TAddOnUi* ui = gAddOnUi;
        if (!click_ || !item_ || !ui)
            return;
        // The caption is read at the moment of the click, so a text changed through
        // MenuCaptionByIndex is what the add-on receives. The string is a local that lives until
        // click_ returns; the add-on must copy it to keep it.
        const std::string caption = ToSjis(item_->text());
        ui->RunAddOnCode([&] { click_(caption.c_str(), 0); });
    });
}

TNoneVCLMenu::~TNoneVCLMenu()
{
    // The action may outlive its relay, and a click on it must then no longer reach the add-on.
    QObject::disconnect(connection_);
}

// ---------------------------------------------------------------- TAddOnUi

TAddOnUi::TAddOnUi()
    : postContext_(std::make_unique<QObject>())
{
    gAddOnUi = this;
}

TAddOnUi::~TAddOnUi()
{
    // Release comes first, while the global pointer still leads here. The pointer is cleared only
    // if it is still this instance, so a later one stays registered.
    Release(true, nullptr);
    if (gAddOnUi == this)
        gAddOnUi = nullptr;
}

TAddOnUi* TAddOnUi::Current()
{
    return gAddOnUi;
}

void TAddOnUi::AttachMainWindow(QMainWindow* window)
{
    // The aligner is tied to the old window's panel. Without the reset CreateToolPanel would go on
    // using it for the new window.
    window_ = window;
    aligner_.reset();
}

QApplication* TAddOnUi::Application()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

QScreen* TAddOnUi::Screen()
{
    return Application() ? QGuiApplication::primaryScreen() : nullptr;
}

QMenuBar* TAddOnUi::MainMenu()
{
    return window_ ? window_->menuBar() : nullptr;
}

QWidget* TAddOnUi::ToolPanel()
{
    return window_ ? window_->findChild<QWidget*>(QStringLiteral("ToolPanel")) : nullptr;
}

QWidget* TAddOnUi::SubToolPanel() const
{
    return window_ ? window_->findChild<QWidget*>(QStringLiteral("SubToolPanel")) : nullptr;
}

TAddOnUiSeam::Callbacks TAddOnUi::AddOnCallbacks()
{
    // These functions hold no object and look up the current instance on each call. With none left
    // they answer null, -1 or 0, or do nothing.
    Callbacks c;
    c.insertMenuItem = InsertMenuItemAfterCallback;
    c.setFormMenu = SetFormMenuCallback;
    c.createPanel = CreateToolPanelCallback;
    c.insertAfter = InsertMenuAfterNamedCallback;
    c.appendUnder = AppendMenuUnderNamedCallback;
    c.menuCallbacks = { EnableMenuByIndex, MenuCaptionByIndex, CheckMenuByIndex, EnableNamedMainMenuItem };
    return c;
}

QAction* TAddOnUi::FindMenuItemByName(const QString& name) const
{
    QMenuBar* bar = window_ ? window_->menuBar() : nullptr;
    if (!bar || name.isEmpty())
        return nullptr;
    // The language is told from the caption of the first menu, not from a setting, so changing
    // that caption changes the lookup. Add-ons pass the Japanese name in both cases: N4 finds N4
    // in a Japanese menu and N11 in any other.
    const QList<QAction*> top = bar->actions();
    const bool japanese = !top.isEmpty() && top.front()->text() == QStringLiteral("ﾌｧｲﾙ(&F)");
    return bar->findChild<QAction*>(japanese ? name : EnglishName(name));
}

TNoneVCLMenu* TAddOnUi::Relay(int index) const
{
    return index >= 0 && index < RelayCount() ? relays_[static_cast<std::size_t>(index)].get() : nullptr;
}

void TAddOnUi::Remember(const void* caller, QObject* object)
{
    // The caller's address is resolved to its add-on now, as the object itself does not tell who
    // asked for it. Without a host the owner is null, and the object goes when everything is
    // released.
    made_.push_back({ host_ ? host_->OwnerOf(caller) : nullptr, object });
}

void TAddOnUi::RunAddOnCode(const std::function<void()>& code)
{
    if (host_)
        host_->EnterCall();
    // Nothing thrown by the code gets past this point, so LeaveCall always follows EnterCall and
    // no exception runs through Qt's event handling.
    try {
        code();
    } catch (...) {
    }
    if (host_)
        host_->LeaveCall();
}

QAction* TAddOnUi::InsertMenuItemAfter(
    QAction* existing, const char* caption, OrinAddOn::ClickCode code, void* data, const void* caller)
{
    if (!existing)
        return nullptr;
    // The new item shares the parent of the existing one and so dies with it at the latest.
    auto* item = new QAction(FromSjis(caption), existing->parent());
    InsertAfter(existing, item);
    if (code) {
        QPointer<QAction> self(item);
        QObject::connect(item, &QAction::triggered, item,
            [this, code, data, self] { RunAddOnCode([&] { code(data, self.data()); }); });
    }
    Remember(caller, item);
    return item;
}

void TAddOnUi::CopyMenuItems(QMenu* from, QMenu* to)
{
    // The copy is a snapshot: captions and states changed later on the original do not show in it.
    // Submenus are copied recursively, and their own entry gets no click connection.
    for (QAction* original : from->actions()) {
        if (original->isSeparator()) {
            to->addSeparator();
            continue;
        }
        auto* copy = new QAction(original->text(), to);
        copy->setObjectName(original->objectName());
        copy->setCheckable(original->isCheckable());
        copy->setChecked(original->isChecked());
        copy->setEnabled(original->isEnabled());
        copy->setStatusTip(original->statusTip());
        copy->setToolTip(original->toolTip());
        copy->setShortcut(original->shortcut());
        copy->setVisible(original->isVisible());
        if (QMenu* sub = original->menu()) {
            auto* subCopy = new QMenu(original->text(), to);
            subCopy->setObjectName(sub->objectName());
            CopyMenuItems(sub, subCopy);
            copy->setMenu(subCopy);
        } else {
            // The copy's click is the original's.
            QPointer<QAction> source(original);
            // The original is held weakly, so a copy whose original has been deleted simply does
            // nothing.
            QObject::connect(copy, &QAction::triggered, copy, [this, source] {
                if (source)
                    RunAddOnCode([&] { source->trigger(); });
            });
        }
        to->addAction(copy);
    }
}

void TAddOnUi::SetFormMenu(QWidget* form, QMenu* menu, const void* caller)
{
    if (!form || !menu)
        return;
    // A form has one such menu, found by its object name among its direct children. The earlier
    // one is deleted first, and its remembered entry turns null by itself.
    delete form->findChild<QMenu*>(QString::fromLatin1(kFormMenuName), Qt::FindDirectChildrenOnly);
    auto* holder = new QMenu(form);
    holder->setObjectName(QString::fromLatin1(kFormMenuName));
    CopyMenuItems(menu, holder);
    Remember(caller, holder);
}

QWidget* TAddOnUi::CreateToolPanel(int kind, const void* caller)
{
    QWidget* panel = SubToolPanel();
    QWidget* tools = ToolPanel();
    if (!panel || !tools || kind < 0 || kind > 2)
        return nullptr;
    // Made with the tool panel's owner, then placed on the panel.
    QWidget* owner = tools->parentWidget() ? tools->parentWidget() : tools;
    QWidget* control = nullptr;
    if (kind == 0) {
        auto* frame = new QFrame(owner);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        control = frame;
    } else if (kind == 1) {
        control = new TStepPackage(owner);
    } else {
        control = new TSelectPackage(owner);
    }
    // Its own font, not the panel's.
    control->setFont(control->font());
    control->setParent(panel);
    control->resize(kPanelWidth, panel->height());
    if (!aligner_)
        aligner_ = std::make_unique<TLeftAligner>(panel);
    // Changing the parent hides a widget in Qt. It must be shown before Watch arranges the panel,
    // since hidden controls are skipped.
    control->show();
    static_cast<TLeftAligner*>(aligner_.get())->Watch(control);
    Remember(caller, control);
    return control;
}

int TAddOnUi::InsertNamed(bool underIt, const char* itemName, const char* caption, int identifier,
    OrinAddOn::PlainClickFn click, const void* caller)
{
    QAction* named = itemName ? FindMenuItemByName(FromSjis(itemName)) : nullptr;
    if (!named)
        return -1;
    const QString text = FromSjis(caption);
    auto* item = new QAction(text, named->parent());
    // The name is built from the named item and the identifier: fmOpen with identifier 3 gives
    // fmOpenDLL3.
    item->setObjectName(named->objectName() + QStringLiteral("DLL") + QString::number(identifier));
    Remember(caller, item);
    if (text == QLatin1String("-")) {
        item->setSeparator(true);
        if (underIt) {
            if (QWidget* container = ContainerOf(named))
                container->insertAction(named, item);
        } else {
            InsertAfter(named, item);
        }
        return 0;
    }
    // The named item's states, but not its short-cut, which two items
    // cannot share.
    item->setCheckable(named->isCheckable());
    item->setChecked(named->isChecked());
    item->setEnabled(named->isEnabled());
    item->setStatusTip(named->statusTip());
    item->setVisible(named->isVisible());
    if (underIt) {
        // An item without a submenu gets one on first use, remembered under the add-on that caused
        // it; later calls add to the same submenu.
        QMenu* sub = named->menu();
        if (!sub) {
            sub = new QMenu(named->text(), ContainerOf(named));
            named->setMenu(sub);
            Remember(caller, sub);
        }
        sub->addAction(item);
    } else {
        InsertAfter(named, item);
    }
    // The index returned is the add-on's handle for the callbacks by index, so relays may be
    // appended but never moved.
    relays_.push_back(std::make_unique<TNoneVCLMenu>(item, click, host_ ? host_->OwnerOf(caller) : nullptr));
    return RelayCount() - 1;
}

void TAddOnUi::Release(bool all, const TOrinAddOn* addOn)
{
    // Relays go before their items, and only the slot is emptied. If the middle one of 0, 1 and 2
    // is released, 2 still means the same item and Relay(1) gives null.
    for (auto& relay : relays_)
        if (relay && (all || relay->Owner() == addOn))
            relay.reset();
    // The newest objects are deleted first. Entries are weak pointers, so one already deleted by
    // its parent reads as null and deleting it again has no effect.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (all || it->owner == addOn)
            delete it->object.data();
    std::erase_if(made_, [&](const Made& m) { return all || m.owner == addOn || m.object.isNull(); });
}

void TAddOnUi::ReleaseMadeFor(const TOrinAddOn* addOn)
{
    Release(false, addOn);
}

void TAddOnUi::ReleaseAllMade()
{
    Release(true, nullptr);
}

void TAddOnUi::ProcessPendingMessages()
{
    // Only what was released: other posted work must not run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TAddOnUi::Post(std::function<void()> work)
{
    // The work runs from the event loop, not inside this call, and is bound to the context object.
    QTimer::singleShot(0, postContext_.get(), std::move(work));
}

void TAddOnUi::CancelPosted()
{
    // Destroying the old context drops all work still waiting on it, and the fresh one takes what
    // is posted afterwards.
    postContext_ = std::make_unique<QObject>();
}

QWidget* TAddOnUi::WidgetOf(TChildFormSeam* form)
{
    auto* qt = dynamic_cast<TQtChildForm*>(form);
    return qt ? &qt->Form() : nullptr;
}

TChildFormSeam* TAddOnUi::FormOf(QWidget* widget)
{
    return widget ? TQtChildForm::Of(*widget) : nullptr;
}

void* TAddOnUi::ProcessHandle()
{
    if (!Application())
        return nullptr;
    Prompts::Current().Message("", "GetProcessHandle Ready", PromptButtons::Ok, PromptIcon::None);
    return window_.data();
}

std::vector<std::string> TAddOnUi::CommandLine()
{
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments())
        args.push_back(a.toStdString());
    return args;
}
