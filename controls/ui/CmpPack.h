#pragma once

#include "controls/ui/PackageLinks.h"

#include <QFrame>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Button packages and channels.
//
// A package offers a current item out of a counted range (a row of select
// buttons, a previous/next pair, a run of menu items, an up-down counter)
// and keeps its Associate, another package or a channel, in step with it.
// A channel lets one shared package (its associate, say on the main
// window's tool panel) serve several forms: the packages of one form that
// connect to it form a group; when a form is activated its master package
// shows that form's item and count on the shared package, and operating the
// shared package passes the new item to the active group (or to all).
//
// The kinds know each other only by class name (IsInheritanceClass) and
// call each other through the virtual operations of each kind. A component
// belongs to the form of its window (FormOf). Nothing owns another
// component: a destroyed associate, member or waiting component is
// forgotten through QObject::destroyed, so nothing visits it afterwards.
// Loaded() is the explicit end of a form's setup.

enum enDeactivateAction { mdNoAction = 0, mdFocusBlock = 1, mdHide = 2 };

using TItemClickEvent = std::function<void(QObject* sender, int& index, bool& canChange)>;
using TChangingEvent = std::function<void(QObject* sender, int& index)>;

class TChannelItems;
class TPackageChannel;

// The base of the visible packages: a panel without caption or bevel.
class TPackage : public QFrame {
    Q_OBJECT
public:
    explicit TPackage(QWidget* owner = nullptr);
    ~TPackage() override;

    QObject* Associate() const { return link_.associate.data(); }
    void SetAssociate(QObject* component);
    int ItemIndex() const { return itemIndex_; }
    bool Master() const { return link_.master; }
    void SetMaster(bool on) { link_.master = on; }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on) { multiSelect_ = on; }
    bool Pending() const { return link_.pending; }

    // Fired by the concrete packages when one of their items is clicked.
    void SetOnItemClick(TItemClickEvent handler) { onItemClick_ = std::move(handler); }
    // Fired when the current item changes.
    void SetOnChanging(TChangingEvent handler) { onChanging_ = std::move(handler); }

    virtual int GetCount() const = 0;
    virtual void SetCount(int count) = 0;
    virtual bool NotifyChannel(QObject* component, TOperation operation);
    virtual void OnParentActivate();
    virtual void OnParentDeactivate();
    virtual void SetItemIndex(int index);
    virtual void FirstItem();
    virtual void LastItem();
    virtual int NextItem();
    virtual int PreviousItem();
    virtual void SetItemEnabled(bool on) = 0;
    virtual void Loaded();

    bool IsInheritanceClass(const char* name) const { return ::IsInheritanceClass(this, name); }

protected:
    void FireChanging(QObject* sender, int index);

    int itemIndex_ = -1;
    packagelinks::TAssociation link_;
    TItemClickEvent onItemClick_;
    TChangingEvent onChanging_;

private:
    bool multiSelect_ = false;
};

// One group of a channel: the connected components of one form, in order
// of connection, with the master that receives a new item first and whose
// item is read back as the group's. Owned by its channel; does not own its
// members.
class TChannelItems {
public:
    TChannelItems(TPackageChannel* channel, QObject* first);
    ~TChannelItems();

    QObject* Master() const { return master_; }
    const std::vector<QObject*>& Members() const { return members_; }
    int Count() const { return static_cast<int>(members_.size()); }
    bool Contains(const QObject* component) const;
    int ItemIndex() const { return itemIndex_; }

    void Append(QObject* component);
    virtual void Disconnect(QObject* component);
    void SetItemIndex(int index);
    void SetMaster(QObject* component);

private:
    TPackageChannel* channel_;
    std::vector<QObject*> members_;
    QObject* master_;
    int itemIndex_;
};

// The channel: shares its associate between the groups of several forms.
class TPackageChannel : public QObject {
    Q_OBJECT
public:
    explicit TPackageChannel(QObject* owner = nullptr);
    ~TPackageChannel() override;

    QObject* Associate() const { return link_.associate.data(); }
    void SetAssociate(QObject* component);
    enDeactivateAction DeactivateAction() const { return deactivateAction_; }
    void SetDeactivateAction(enDeactivateAction action) { deactivateAction_ = action; }
    bool GeneralCalling() const { return generalCalling_; }
    void SetGeneralCalling(bool on) { generalCalling_ = on; }
    bool Pending() const { return link_.pending; }

    // Kept for forms that set them; the channel never fires them.
    void SetOnChanging(TChangingEvent handler) { onChanging_ = std::move(handler); }
    void SetOnSelectChannel(TChangingEvent handler) { onSelectChannel_ = std::move(handler); }

    virtual bool NotifyChannel(QObject* component, TOperation operation);
    virtual void SetActive(int group);
    virtual void Connect(QObject* component, int& index);
    virtual void Disconnect(QObject* component);
    virtual int GetCount() const { return itemCount_; }
    virtual int GetItemIndex() const { return itemIndex_; }
    virtual int Next(QObject* component);
    virtual void Deactivate(QObject* component);
    virtual void SelectChannel(QObject* component, int index, int count);
    virtual void SetItemIndex(QObject* component, int index);
    virtual int Previous(QObject* component);
    virtual void SetCount(QObject* component, int count);
    virtual void Loaded();

    int GroupCount() const { return static_cast<int>(groups_.size()); }
    const TChannelItems* Group(int position) const;
    int ActiveGroup() const { return active_; }

private:
    friend class TChannelItems;
    int GroupPositionOf(const QObject* component) const;
    void Forget(QObject* component);
    void RemoveFromGroup(int position, QObject* component);

    packagelinks::TAssociation link_;
    std::vector<std::shared_ptr<TChannelItems>> groups_;
    int active_ = 0;
    int itemIndex_ = -1;
    int itemCount_ = 0;
    enDeactivateAction deactivateAction_ = mdNoAction;
    bool generalCalling_ = false;
    TChangingEvent onChanging_;
    TChangingEvent onSelectChannel_;
};

// The hidden relay panel: components that wait for a connection register
// here; a relay pass (RelayPass, run when a channel is made) tells those
// that have an associate by now to connect, and forgets them once they
// did. Owned and parented by a form, destroyed with it.
class TDummyStock : public QWidget {
    Q_OBJECT
public:
    TDummyStock(QWidget* form, QObject* requester);

    void Regist(QObject* component);
    void RelayPass();
    int RegisteredCount() const;

private:
    std::vector<QPointer<QObject>> registered_;
};
