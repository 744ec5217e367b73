/*
 * Links components that keep a current item to a channel and lets a master follow the activation
 * of its form. WriteAssociate records the wanted associate and marks the link pending;
 * NotifyAssociate completes it by connecting to the channel, or calls RequestRelay while the
 * associate is still unknown. For a master, a TFormHook turns window events into the component's
 * OnParentActivate and OnParentDeactivate calls, while FormActivated and FormDeactivated pass such
 * a change on to the channel. The TAssociation handed to these functions holds the shared state:
 * associate, master, pending and hook.
 */
#include "controls/ui/PackageLinks.h"

#include "controls/ui/CmpPack.h"
#include "controls/ui/CmpPackMenu.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindowStateChangeEvent>

// Goes by the class name in Qt's meta-object, so derived classes match too; a null component gives
// false.
bool IsInheritanceClass(const QObject* component, const char* name)
{
    return component && component->inherits(name);
}

// Watches a master's form: a top-level form by its activation events, an
// MDI child by the active state of its sub-window. Belongs to the
// package's link state, so it leaves with the package.
class TFormHook : public QObject {
public:
    TFormHook(QObject* component, QWidget* form)
        : component_(component)
    {
        // The form may be the sub-window itself or the widget placed in it. Both cases end up
        // watching the sub-window, whose state shows which MDI child is active.
        QWidget* sub = qobject_cast<QMdiSubWindow*>(form);
        if (!sub)
            sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        mdi_ = sub != nullptr;
        watched_ = mdi_ ? sub : form;
        watched_->installEventFilter(this);
    }
    ~TFormHook() override
    {
        if (watched_)
            watched_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The pointer is null once the window has been destroyed, so a late event stops here
        // before windowState is called through it.
        if (watched != watched_.data())
            return false;
        if (mdi_) {
            if (event->type() == QEvent::WindowStateChange) {
                // This event also reports minimizing and maximizing. Comparing the active bit
                // before and after means that maximizing a child that is already active tells the
                // component nothing.
                const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowActive;
                const bool is = watched_->windowState() & Qt::WindowActive;
                if (!was && is)
                    Tell(true);
                else if (was && !is)
                    Tell(false);
            }
        } else if (event->type() == QEvent::WindowActivate) {
            Tell(true);
        } else if (event->type() == QEvent::WindowDeactivate) {
            Tell(false);
        }
        // The hook only listens; the window still handles the event itself.
        return false;
    }

private:
    void Tell(bool activated)
    {
        if (auto* package = qobject_cast<TPackage*>(component_)) {
            activated ? package->OnParentActivate() : package->OnParentDeactivate();
        } else if (auto* menu = qobject_cast<TMenuPackage*>(component_)) {
            activated ? menu->OnParentActivate() : menu->OnParentDeactivate();
        } else if (auto* upDown = qobject_cast<TPackageUD*>(component_)) {
            activated ? upDown->OnParentActivate() : upDown->OnParentDeactivate();
        }
    }

    // A plain pointer, which relies on the hook being destroyed along with the component's link.
    QObject* component_;
    // Only QWidget is known of the watched window: it may be in its destructor.
    QPointer<QWidget> watched_;
    bool mdi_ = false;
};

namespace packagelinks {

// Defined below TFormHook because the unique_ptr in hook needs the complete type to delete it.
TAssociation::TAssociation() = default;
TAssociation::~TAssociation() = default;

QWidget* FormOf(const QObject* component)
{
    const QObject* o = component;
    while (o && !o->isWidgetType())
        o = o->parent();
    auto* w = const_cast<QWidget*>(static_cast<const QWidget*>(o));
    // Stops at an MDI sub-window or at the widget directly inside one; otherwise the climb would
    // run on to the window that holds the MDI area. The result is null when no widget is found
    // among the parents.
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)
        && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

QObject* OwnerOf(const QObject* component)
{
    if (QWidget* form = FormOf(component))
        return form;
    // Without a form, the topmost parent counts as the owner, which is the component itself if it
    // has no parent.
    const QObject* o = component;
    while (o && o->parent())
        o = o->parent();
    return const_cast<QObject*>(o);
}

QWidget* MainForm()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

bool IsPackage(const QObject* c)
{
    return IsInheritanceClass(c, "TPackage");
}

bool IsMenuPackage(const QObject* c)
{
    return IsInheritanceClass(c, "TMenuPackage");
}

bool IsUpDown(const QObject* c)
{
    return IsInheritanceClass(c, "TPackageUD");
}

bool IsChannel(const QObject* c)
{
    return IsInheritanceClass(c, "TPackageChannel");
}

bool IsItemKeeper(const QObject* c)
{
    return IsPackage(c) || IsMenuPackage(c) || IsUpDown(c);
}

int ItemOf(const QObject* c)
{
    if (IsPackage(c))
        return static_cast<const TPackage*>(c)->ItemIndex();
    if (IsMenuPackage(c))
        return static_cast<const TMenuPackage*>(c)->ItemIndex();
    if (IsUpDown(c)) {
        const auto* upDown = static_cast<const TPackageUD*>(c);
        // Items count from zero whatever the range: Min 5 and Position 7 give item 2. BringToItem
        // adds Min again, and CountOf includes both ends, so 5..9 has 5 items.
        return upDown->Position() - upDown->Min();
    }
    if (IsChannel(c))
        return static_cast<const TPackageChannel*>(c)->GetItemIndex();
    return -1;
}

int CountOf(const QObject* c)
{
    if (IsPackage(c))
        return static_cast<const TPackage*>(c)->GetCount();
    if (IsMenuPackage(c))
        return static_cast<const TMenuPackage*>(c)->GetCount();
    if (IsUpDown(c)) {
        const auto* upDown = static_cast<const TPackageUD*>(c);
        return upDown->Max() - upDown->Min() + 1;
    }
    if (IsChannel(c))
        return static_cast<const TPackageChannel*>(c)->GetCount();
    return 0;
}

void BringToItem(QObject* target, QObject* caller, int i)
{
    if (IsPackage(target)) {
        static_cast<TPackage*>(target)->SetItemIndex(i);
    } else if (IsMenuPackage(target)) {
        static_cast<TMenuPackage*>(target)->SetItemIndex(i);
    } else if (IsUpDown(target)) {
        auto* upDown = static_cast<TPackageUD*>(target);
        upDown->SetPosition(upDown->Min() + i);
    } else if (IsChannel(target)) {
        static_cast<TPackageChannel*>(target)->SetItemIndex(caller, i);
    }
}

bool WriteAssociate(QObject* self, TAssociation& link, QObject* value)
{
    if (value == self)
        return false;
    // Stays set until NotifyAssociate completes the link. Clearing the associate needs no second
    // step, so a null value resets it at once.
    link.pending = true;
    QObject* previous = link.associate.data();
    if (!value) {
        link.associate = nullptr;
        link.pending = false;
    } else if (IsItemKeeper(value) || IsChannel(value)) {
        link.associate = value;
    }
    // A channel no longer named would go on driving the component.
    if (previous && previous != link.associate.data() && IsChannel(previous))
        static_cast<TPackageChannel*>(previous)->Disconnect(self);
    return link.pending;
}

bool NotifyAssociate(QObject* self, TAssociation& link, TOperation operation, QObject* component)
{
    if (operation == opRemove) {
        if (component == link.associate.data())
            link.associate = nullptr;
        return link.pending;
    }
    if (QObject* associate = link.associate.data()) {
        if (IsChannel(associate)) {
            auto* channel = static_cast<TPackageChannel*>(associate);
            // A master gets its hook when the link is completed; one that becomes master later
            // gets it from ChangeMaster.
            if (link.master && link.pending)
                HookForm(self, link);
            // The group's item that comes back is not taken over.
            int index = ItemOf(self);
            channel->Connect(self, index);
            // The link is tested again because Connect may have led to a change of it. A master
            // then puts its own item and count to the channel.
            if (link.master && link.associate == associate)
                channel->SelectChannel(self, ItemOf(self), CountOf(self));
        }
        // An associate that is not a channel needs no connection, so its link counts as complete
        // too.
        link.pending = false;
    } else if (link.pending) {
        RequestRelay(self);
    }
    return link.pending;
}

void ChangeMaster(QObject* self, TAssociation& link, bool on)
{
    if (on == link.master)
        return;
    link.master = on;
    if (!link.associate)
        return;
    // While the link is pending no hook is set here, since NotifyAssociate does that on completing
    // it.
    if (!on)
        UnhookForm(link);
    else if (!link.pending)
        HookForm(self, link);
}

void HookForm(QObject* self, TAssociation& link)
{
    // One hook per link: a second filter on the same form would report each activation twice.
    if (link.hook)
        return;
    if (QWidget* form = FormOf(self))
        link.hook = std::make_unique<TFormHook>(self, form);
}

void UnhookForm(TAssociation& link)
{
    link.hook.reset();
}

void FormActivated(QObject* self, const TAssociation& link)
{
    // IsChannel is false for null, so a link whose associate is unset or already deleted is passed
    // over.
    if (link.master && IsChannel(link.associate.data()))
        static_cast<TPackageChannel*>(link.associate.data())
            ->SelectChannel(self, ItemOf(self), CountOf(self));
}

void FormDeactivated(QObject* self, const TAssociation& link)
{
    if (link.master && IsChannel(link.associate.data()))
        static_cast<TPackageChannel*>(link.associate.data())->Deactivate(self);
}

void LeaveChannel(QObject* self, const TAssociation& link)
{
    // Does not ask for master, unlike the two functions above, because followers are connected to
    // the channel as well.
    if (IsChannel(link.associate.data()))
        static_cast<TPackageChannel*>(link.associate.data())->Disconnect(self);
}

namespace {

TDummyStock* StockOn(QWidget* form)
{
    if (!form)
        return nullptr;
    // Looks at the form's direct children only and takes the first match.
    for (QObject* child : form->children())
        if (IsInheritanceClass(child, "TDummyStock"))
            return static_cast<TDummyStock*>(child);
    return nullptr;
}

} // namespace

void RequestRelay(QObject* requester)
{
    QWidget* form = FormOf(requester);
    // The main form's stock is preferred, so that components on different forms can meet in one
    // place; the requester's own form comes second.
    TDummyStock* stock = StockOn(MainForm());
    if (!stock)
        stock = StockOn(form);
    if (stock) {
        stock->Regist(requester);
        stock->RelayPass();
    } else if (form) {
        // Reached when neither form has a stock yet. With no form either, nothing happens and the
        // requester's link stays pending.
        new TDummyStock(form, requester);
    }
}

} // namespace packagelinks
