#pragma once

#include <QPointer>

#include <memory>

class QObject;
class QWidget;
class TFormHook;

enum TOperation { opInsert, opRemove };

// The kind test of the packages: the component's class or one of its
// ancestors bears the name. The packages recognise each other only so.
bool IsInheritanceClass(const QObject* component, const char* name);

namespace packagelinks {

// The form a component belongs to: the window of its nearest widget, or
// the form inside an MDI child window. Packages on one form form one group.
QWidget* FormOf(const QObject* component);
// The form, or for a component on no widget its top-most parent.
QObject* OwnerOf(const QObject* component);
// The program's main window (the first main window among the top-level
// widgets); null when there is none.
QWidget* MainForm();

bool IsPackage(const QObject* c);
bool IsMenuPackage(const QObject* c);
bool IsUpDown(const QObject* c);
bool IsChannel(const QObject* c);
// A package of any of the three kinds that keep an item.
bool IsItemKeeper(const QObject* c);

// A component's current item and item count by its kind; 0 for others.
int ItemOf(const QObject* c);
int CountOf(const QObject* c);
// Brings a package, menu package or up-down package to item i; a channel
// hears SetItemIndex (caller, i). Other kinds are left alone.
void BringToItem(QObject* target, QObject* caller, int i);

// The connection state that every package kind and the channel keep: the
// associate (forgotten when it is destroyed), the pending connection and,
// for a master, the hook on its form's activation. The hook goes with the
// state, so a destroyed package is never called by its form.
struct TAssociation {
    TAssociation();
    ~TAssociation();
    QPointer<QObject> associate;
    bool pending = false;
    bool master = false;
    std::unique_ptr<TFormHook> hook;
};

// Writing the associate: true when the writer is to notify its channel.
// A component leaves the channel it no longer names.
bool WriteAssociate(QObject* self, TAssociation& link, QObject* value);
// The connection of a package, menu package or up-down package, which
// shows its own item and count; the pending flag afterwards.
bool NotifyAssociate(QObject* self, TAssociation& link, TOperation operation, QObject* component);
// The Master writer of the menu and up-down packages: a master with a
// connection hooks its form, one that stops being master unhooks it.
void ChangeMaster(QObject* self, TAssociation& link, bool on);
// Installs (once) or removes the hook on the self's form.
void HookForm(QObject* self, TAssociation& link);
void UnhookForm(TAssociation& link);
// A master's form was activated or deactivated.
void FormActivated(QObject* self, const TAssociation& link);
void FormDeactivated(QObject* self, const TAssociation& link);
// The component leaves the channel it is associated with.
void LeaveChannel(QObject* self, const TAssociation& link);
// A component without associate whose connection is pending asks the
// relay panel to wait with it.
void RequestRelay(QObject* requester);

} // namespace packagelinks
