/*
 * Turns a run of menu actions into a group with a current index, and provides a bounded counter
 * with optional wrapping; both can be tied to an associate through the link_ they hand to the
 * shared association helpers. Setting the base action collects the run, after which a triggered
 * action goes through Triggered to OnItemClick, which updates the check marks and index and brings
 * the associate to that position. Code that sets an index goes through SetItemIndex instead, which
 * does not call BringToItem. The counter funnels its steps through MoveTo, where the handler can
 * adjust the result.
 */
#include "controls/ui/CmpPackMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

using namespace packagelinks;

namespace {

// The run of items that Base defines.
std::vector<QAction*> RunOf(QAction* base)
{
    QList<QAction*> list;
    qsizetype from = 0;
    // A separator has no submenu, so its run is looked up in the first menu or menu bar that holds
    // it. In A, separator, B, C, separator, D the first separator is at 1, from becomes 2 and the
    // run is B, C.
    if (base->isSeparator()) {
        for (QObject* o : base->associatedObjects())
            if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) {
                list = static_cast<QWidget*>(o)->actions();
                break;
            }
        // indexOf gives -1 when there is no such widget, so 0 here means not found and yields an
        // empty run.
        from = list.indexOf(base) + 1;
        if (from == 0)
            return {};
    } else if (QMenu* sub = base->menu()) {
        list = sub->actions();
    }
    std::vector<QAction*> run;
    // This test also ends a submenu's run at its first separator.
    for (qsizetype k = from; k < list.size() && !list[k]->isSeparator(); ++k)
        run.push_back(list[k]);
    return run;
}

} // namespace

// ------------------------------------------------------------ TPackageList

void TPackageList::Remove(const QAction* item)
{
    // Dead entries go together with the requested one, so Remove(nullptr) just purges items that
    // were destroyed.
    std::erase_if(
        entries_, [item](const TPackageItem& e) { return e.item.isNull() || e.item.data() == item; });
}

// Returns Count() rather than -1 when the item is absent, so callers must test the upper bound.
int TPackageList::PositionOf(const QObject* item) const
{
    for (int k = 0; k < Count(); ++k)
        if (entries_[k].item.data() == item)
            return k;
    return Count();
}

std::vector<TPackageItem> TPackageList::TakeAll()
{
    return std::exchange(entries_, {});
}

// ------------------------------------------------------------ TMenuPackage

TMenuPackage::TMenuPackage(QObject* owner)
    : QObject(owner)
{
}

TMenuPackage::~TMenuPackage()
{
    // The links are undone while the members are still alive, and the actions, which may outlive
    // the package, get their checkable state back.
    UnhookForm(link_);
    LeaveChannel(this, link_);
    ReleaseItems();
}

void TMenuPackage::SetAssociate(QObject* component)
{
    if (WriteAssociate(this, link_, component))
        NotifyChannel(this, opInsert);
}

void TMenuPackage::SetBase(QAction* item)
{
    if (item == base_.data())
        return;
    base_ = item;
    // The new run must be collected before the associate is told, because the notification
    // concerns a package whose items are in place.
    MenuSetPackage();
    if (link_.pending)
        NotifyChannel(this, opInsert);
    else
        FormActivated(this, link_);
}

void TMenuPackage::SetMaster(bool on)
{
    ChangeMaster(this, link_, on);
}

QAction* TMenuPackage::Item(int position) const
{
    return position >= 0 && position < items_.Count() ? items_.At(position).item.data() : nullptr;
}

void TMenuPackage::ReleaseItems()
{
    // Emptying the list first means that signals raised while the actions are restored find no
    // entries here.
    std::vector<TPackageItem> entries = items_.TakeAll();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        disconnect(it->triggered);
        disconnect(it->destroyed);
        // An action destroyed in the meantime leaves a null pointer and has nothing to restore.
        if (it->item)
            it->item->setCheckable(it->wasCheckable);
    }
}

void TMenuPackage::MenuSetPackage()
{
    ReleaseItems();
    if (!base_)
        return;
    // Stays set once a base has been collected, so with a later null base the range checks are
    // what reject an index.
    collected_ = true;
    for (QAction* item : RunOf(base_.data())) {
        TPackageItem entry;
        entry.item = item;
        // Must be read before setCheckable below, or ReleaseItems would restore the wrong state.
        entry.wasCheckable = item->isCheckable();
        // A check mark needs a checkable item.
        item->setCheckable(true);
        entry.triggered = connect(
            item, &QAction::triggered, this, [this, item](bool checked) { Triggered(item, checked); });
        entry.destroyed = connect(item, &QObject::destroyed, this, &TMenuPackage::ItemGone);
        // Count() is the position this entry is about to take, so the test has to precede Add.
        // With several checked items the last one becomes the index.
        if (item->isChecked() && !multiSelect_)
            itemIndex_ = items_.Count();
        items_.Add(entry);
    }
}

// QPointers are already cleared when destroyed is emitted, so the lost item is found as the first
// null entry. With index 2, losing item 1 moves the index to 1, and losing item 2 itself resets it
// to -1.
void TMenuPackage::ItemGone()
{
    const int before = items_.Count();
    int gone = before;
    for (int k = 0; k < before; ++k)
        if (items_.At(k).item.isNull()) {
            gone = k;
            break;
        }
    items_.Remove(nullptr);
    if (itemIndex_ == gone)
        itemIndex_ = -1;
    else if (itemIndex_ > gone)
        --itemIndex_;
}

// An unchecked item arrives with checked true and is set back to unchecked, so OnItemClick starts
// from the state before the click. setChecked does not emit triggered, so this does not recurse.
void TMenuPackage::Triggered(QAction* item, bool checked)
{
    // The item toggled itself as it was triggered; the package decides.
    item->setChecked(!checked);
    OnItemClick(item);
}

void TMenuPackage::CheckOnly(int position)
{
    for (int k = 0; k < items_.Count(); ++k)
        if (QAction* item = items_.At(k).item.data())
            item->setChecked(k == position);
}

void TMenuPackage::OnItemClick(QObject* sender)
{
    // The click handler runs before the check marks change and can veto that change through
    // canChange; the index and the associate are updated even so.
    bool canChange = defaultAction_;
    if (!collected_)
        return;
    int i = items_.PositionOf(sender);
    if (i < items_.Count() && onClick_)
        onClick_(sender, i, canChange);
    // Tested after the handler because the handler may have changed i, and because PositionOf
    // reports an unknown sender as Count().
    if (i < 0 || i >= items_.Count())
        return;
    if (canChange) {
        if (!multiSelect_)
            CheckOnly(i);
        else if (QAction* item = items_.At(i).item.data())
            item->setChecked(!item->isChecked());
    }
    itemIndex_ = i;
    QObject* associate = link_.associate.data();
    if (IsItemKeeper(associate) && onChanging_) {
        int index = i;
        onChanging_(sender, index);
    }
    BringToItem(associate, this, itemIndex_);
}

// Out-of-range requests are ignored, which the stepping methods below rely on. In multi-select
// mode the call toggles the item, so selecting the same index twice restores its check mark.
void TMenuPackage::SetItemIndex(int index)
{
    if (!collected_ || index < 0 || index >= items_.Count())
        return;
    QAction* item = items_.At(index).item.data();
    if (!multiSelect_)
        CheckOnly(index);
    else if (item)
        item->setChecked(!item->isChecked());
    int changed = index;
    if (onChanging_)
        onChanging_(item, changed);
    itemIndex_ = changed;
}

void TMenuPackage::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    for (int k = 0; k < items_.Count(); ++k)
        if (QAction* item = items_.At(k).item.data())
            item->setEnabled(on);
}

void TMenuPackage::SetVisible(bool on)
{
    if (on == visible_)
        return;
    visible_ = on;
    for (int k = 0; k < items_.Count(); ++k)
        if (QAction* item = items_.At(k).item.data())
            item->setVisible(on);
}

void TMenuPackage::FirstItem()
{
    SetItemIndex(0);
}

void TMenuPackage::LastItem()
{
    // An empty package asks for -1, which SetItemIndex ignores.
    SetItemIndex(GetCount() - 1);
}

// Does not wrap: with three items and index 2 it asks for 3, which is refused, and returns 2. From
// the initial -1 it selects item 0.
int TMenuPackage::NextItem()
{
    SetItemIndex(itemIndex_ + 1);
    return itemIndex_;
}

int TMenuPackage::PreviousItem()
{
    SetItemIndex(itemIndex_ - 1);
    return itemIndex_;
}

bool TMenuPackage::NotifyChannel(QObject* component, TOperation operation)
{
    return NotifyAssociate(this, link_, operation, component);
}

void TMenuPackage::OnParentActivate()
{
    FormActivated(this, link_);
}

void TMenuPackage::OnParentDeactivate()
{
    FormDeactivated(this, link_);
}

void TMenuPackage::Loaded()
{
    // Collecting again picks up actions added to the menu since the base was set.
    MenuSetPackage();
    NotifyChannel(this, opInsert);
}

// -------------------------------------------------------------- TPackageUD

TPackageUD::TPackageUD(QObject* owner)
    : QObject(owner)
{
}

TPackageUD::~TPackageUD()
{
    UnhookForm(link_);
    LeaveChannel(this, link_);
}

void TPackageUD::SetAssociate(QObject* component)
{
    if (WriteAssociate(this, link_, component))
        NotifyChannel(this, opInsert);
}

void TPackageUD::SetIncrement(int value)
{
    if (value > 0)
        increment_ = value;
}

void TPackageUD::SetMaster(bool on)
{
    ChangeMaster(this, link_, on);
}

// Min stays strictly below Max, so a limit that would meet or cross the other is ignored. Lowering
// Max pulls the position down without calling the handler.
void TPackageUD::SetMax(int value)
{
    if (value <= min_)
        return;
    max_ = value;
    position_ = std::min(position_, max_);
}

void TPackageUD::SetMin(int value)
{
    if (value >= max_)
        return;
    min_ = value;
    position_ = std::max(position_, min_);
}

// Callers pass a value already in range. The position is stored first so the handler can read it,
// and the handler's result is then clamped and stored over whatever it set through SetPosition
// meanwhile.
void TPackageUD::MoveTo(int value)
{
    position_ = value;
    if (onChanging_) {
        // The handler may move the position, inside the range.
        int changed = position_;
        onChanging_(this, changed);
        position_ = std::clamp(changed, min_, max_);
    }
}

void TPackageUD::SetPosition(int value)
{
    const int v = value < min_ ? min_ : std::min(value, max_);
    if (v != position_)
        MoveTo(v);
}

int TPackageUD::Next()
{
    // The wider type keeps the sum from overflowing near the int limits. With range 0 to 10, step
    // 3 and position 9 the sum is 12, giving 0 when wrapping and 10 otherwise.
    long long a = static_cast<long long>(position_) + increment_;
    if (a > max_)
        a = wrap_ ? min_ : max_;
    if (a != position_)
        MoveTo(static_cast<int>(a));
    // May differ from the computed step, since the handler can move the position.
    return position_;
}

int TPackageUD::Previous()
{
    long long a = static_cast<long long>(position_) - increment_;
    if (a < min_)
        a = wrap_ ? max_ : min_;
    if (a != position_)
        MoveTo(static_cast<int>(a));
    return position_;
}

bool TPackageUD::NotifyChannel(QObject* component, TOperation operation)
{
    return NotifyAssociate(this, link_, operation, component);
}

void TPackageUD::OnParentActivate()
{
    FormActivated(this, link_);
}

void TPackageUD::OnParentDeactivate()
{
    FormDeactivated(this, link_);
}

void TPackageUD::Loaded()
{
    NotifyChannel(this, opInsert);
}
