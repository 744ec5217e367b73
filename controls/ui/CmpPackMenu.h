#pragma once

#include "controls/ui/CmpPack.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QAction;

// One menu item collected by a menu package, with what the package
// changed on it: it is made checkable and the package listens to it.
struct TPackageItem {
    QPointer<QAction> item;
    bool wasCheckable = false;
    QMetaObject::Connection triggered;
    QMetaObject::Connection destroyed;
};

// The entries of a menu package, in menu order. Owns its entries.
class TPackageList {
public:
    void Add(const TPackageItem& entry) { entries_.push_back(entry); }
    void Remove(const QAction* item);
    int Count() const { return static_cast<int>(entries_.size()); }
    const TPackageItem& At(int position) const { return entries_[position]; }
    int PositionOf(const QObject* item) const;
    std::vector<TPackageItem> TakeAll();

private:
    std::vector<TPackageItem> entries_;
};

// A run of existing menu items as the items of a package: the sub-items of
// the Base item, or, when Base is a separator, the items that follow it up
// to the next separator. When an item is triggered the package checks it
// (or toggles it) and passes the chosen item to its associate. An item's
// own click handlers are the receivers of its triggered signal: they run
// as the item is triggered, before the package's work. Destroying the
// package, or collecting a new run, leaves the items as they were.
class TMenuPackage : public QObject {
    Q_OBJECT
public:
    explicit TMenuPackage(QObject* owner = nullptr);
    ~TMenuPackage() override;

    QObject* Associate() const { return link_.associate.data(); }
    void SetAssociate(QObject* component);
    QAction* Base() const { return base_.data(); }
    void SetBase(QAction* item);
    bool DefaultAction() const { return defaultAction_; }
    void SetDefaultAction(bool on) { defaultAction_ = on; }
    bool Enabled() const { return enabled_; }
    bool Visible() const { return visible_; }
    int ItemIndex() const { return itemIndex_; }
    bool Master() const { return link_.master; }
    void SetMaster(bool on);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on) { multiSelect_ = on; }
    bool Pending() const { return link_.pending; }

    // An item was clicked; the handler may change the item and whether the
    // package checks it.
    void SetOnClick(TItemClickEvent handler) { onClick_ = std::move(handler); }
    void SetOnChanging(TChangingEvent handler) { onChanging_ = std::move(handler); }

    virtual int GetCount() const { return items_.Count(); }
    // The count follows from the menu.
    virtual void SetCount(int) { }
    virtual bool NotifyChannel(QObject* component, TOperation operation);
    virtual void OnItemClick(QObject* sender);
    virtual void OnParentActivate();
    virtual void OnParentDeactivate();
    virtual void SetEnabled(bool on);
    virtual void SetItemIndex(int index);
    virtual void SetVisible(bool on);
    virtual void FirstItem();
    virtual void LastItem();
    virtual int NextItem();
    virtual int PreviousItem();
    virtual void Loaded();

    void MenuSetPackage();
    QAction* Item(int position) const;
    bool IsInheritanceClass(const char* name) const { return ::IsInheritanceClass(this, name); }

private:
    void ReleaseItems();
    void CheckOnly(int position);
    void Triggered(QAction* item, bool checked);
    void ItemGone();

    packagelinks::TAssociation link_;
    QPointer<QAction> base_;
    TPackageList items_;
    bool collected_ = false;
    TItemClickEvent onClick_;
    TChangingEvent onChanging_;
    int itemIndex_ = -1;
    bool defaultAction_ = true;
    bool enabled_ = true;
    bool visible_ = true;
    bool multiSelect_ = false;
};

// An up-down counter: a position between Min and Max that steps by
// Increment, optionally wrapping. Its item is Position - Min and its item
// count Max - Min + 1.
class TPackageUD : public QObject {
    Q_OBJECT
public:
    explicit TPackageUD(QObject* owner = nullptr);
    ~TPackageUD() override;

    QObject* Associate() const { return link_.associate.data(); }
    void SetAssociate(QObject* component);
    int Increment() const { return increment_; }
    void SetIncrement(int value);
    bool Master() const { return link_.master; }
    void SetMaster(bool on);
    int Max() const { return max_; }
    void SetMax(int value);
    int Min() const { return min_; }
    void SetMin(int value);
    int Position() const { return position_; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    bool Pending() const { return link_.pending; }

    // Index is the position itself: a handler may change it.
    void SetOnChanging(TChangingEvent handler) { onChanging_ = std::move(handler); }

    virtual bool NotifyChannel(QObject* component, TOperation operation);
    virtual void OnParentActivate();
    virtual void OnParentDeactivate();
    virtual void SetPosition(int value);
    virtual int Next();
    virtual int Previous();
    virtual void Loaded();

    bool IsInheritanceClass(const char* name) const { return ::IsInheritanceClass(this, name); }

private:
    void MoveTo(int value);

    packagelinks::TAssociation link_;
    TChangingEvent onChanging_;
    int increment_ = 1;
    int max_ = 10;
    int min_ = 0;
    int position_ = 0;
    bool wrap_ = false;
};
