/*
 * Keeps components that have a current item in step through a channel, grouped by their owner.
 * Connect puts a component into the TChannelItems group of its owner. An index change goes to the
 * channel's own associate and to the active group, or to every group when generalCalling_ is set.
 * SelectChannel makes another group active and hands an index and count to the associate, which
 * may itself be a channel. Components registered in a TDummyStock are told to connect again by its
 * RelayPass until they are no longer pending.
 */
#include "controls/ui/CmpPack.h"

#include "controls/ui/CmpPackMenu.h"

#include <algorithm>

using namespace packagelinks;

namespace {

bool IsMaster(const QObject* c)
{
    // The casts are unchecked, so each depends on the kind test before it.
    if (IsPackage(c))
        return static_cast<const TPackage*>(c)->Master();
    if (IsMenuPackage(c))
        return static_cast<const TMenuPackage*>(c)->Master();
    if (IsUpDown(c))
        return static_cast<const TPackageUD*>(c)->Master();
    return false;
}

QObject* AssociateOf(const QObject* c)
{
    if (IsPackage(c))
        return static_cast<const TPackage*>(c)->Associate();
    if (IsMenuPackage(c))
        return static_cast<const TMenuPackage*>(c)->Associate();
    if (IsUpDown(c))
        return static_cast<const TPackageUD*>(c)->Associate();
    return nullptr;
}

// The pending flag after the component was told to connect.
bool TellToConnect(QObject* c, QObject* component)
{
    if (IsPackage(c))
        return static_cast<TPackage*>(c)->NotifyChannel(component, opInsert);
    if (IsMenuPackage(c))
        return static_cast<TMenuPackage*>(c)->NotifyChannel(component, opInsert);
    if (IsUpDown(c))
        return static_cast<TPackageUD*>(c)->NotifyChannel(component, opInsert);
    return true;
}

} // namespace

// ---------------------------------------------------------------- TPackage

TPackage::TPackage(QWidget* owner)
    : QFrame(owner)
{
    setFrameShape(QFrame::NoFrame);
}

TPackage::~TPackage()
{
    UnhookForm(link_);
    LeaveChannel(this, link_);
}

void TPackage::SetAssociate(QObject* component)
{
    if (WriteAssociate(this, link_, component))
        NotifyChannel(this, opInsert);
}

bool TPackage::NotifyChannel(QObject* component, TOperation operation)
{
    return NotifyAssociate(this, link_, operation, component);
}

void TPackage::OnParentActivate()
{
    FormActivated(this, link_);
}

void TPackage::OnParentDeactivate()
{
    FormDeactivated(this, link_);
}

// The base package keeps no item list of its own, so it has no item to take.
void TPackage::SetItemIndex(int)
{
}

void TPackage::FirstItem()
{
    SetItemIndex(0);
}

void TPackage::LastItem()
{
    SetItemIndex(GetCount() - 1);
}

int TPackage::NextItem()
{
    // The step is taken without a range check here. What comes back is the index held after the
    // call, not the one asked for, so a step that was not taken shows as an unchanged index.
    SetItemIndex(itemIndex_ + 1);
    return itemIndex_;
}

int TPackage::PreviousItem()
{
    SetItemIndex(itemIndex_ - 1);
    return itemIndex_;
}

void TPackage::Loaded()
{
    NotifyChannel(this, opInsert);
}

void TPackage::FireChanging(QObject* sender, int index)
{
    if (onChanging_)
        onChanging_(sender, index);
}

// ----------------------------------------------------------- TChannelItems

TChannelItems::TChannelItems(TPackageChannel* channel, QObject* first)
    : channel_(channel)
    , members_ { first }
    , master_(first)
    , itemIndex_(ItemOf(first))
{
}

TChannelItems::~TChannelItems() = default;

bool TChannelItems::Contains(const QObject* component) const
{
    return std::find(members_.begin(), members_.end(), component) != members_.end();
}

void TChannelItems::Append(QObject* component)
{
    members_.push_back(component);
}

void TChannelItems::Disconnect(QObject* component)
{
    // Erased first, so that a leaving master cannot be chosen as its own successor. The next
    // master is the first member with its own Master flag set, else the oldest member, and null
    // once the group is empty.
    std::erase(members_, component);
    if (component != master_)
        return;
    master_ = nullptr;
    for (QObject* m : members_)
        if (IsMaster(m)) {
            master_ = m;
            return;
        }
    if (!members_.empty())
        master_ = members_.front();
}

void TChannelItems::SetItemIndex(int index)
{
    // A member's handler may make others leave: each is looked up again.
    const std::vector<QPointer<QObject>> members(members_.begin(), members_.end());
    if (QObject* master = master_) {
        // The master goes first, and the group records the item the master ended on, which need
        // not be the index asked for. If a handler replaced the master meanwhile, the old pointer
        // may be dead and is not read again.
        BringToItem(master, channel_, index);
        if (master == master_)
            itemIndex_ = ItemOf(master);
    }
    // The QPointer catches members destroyed during the pass, Contains those that merely left the
    // group.
    for (const QPointer<QObject>& m : members)
        if (m && m.data() != master_ && Contains(m.data()))
            BringToItem(m.data(), channel_, index);
}

void TChannelItems::SetMaster(QObject* component)
{
    if (Contains(component))
        master_ = component;
}

// --------------------------------------------------------- TPackageChannel

TPackageChannel::TPackageChannel(QObject* owner)
    : QObject(owner)
{
    // Components waiting in the main form's relay panel try again.
    if (QWidget* main = MainForm()) {
        // Collected before any pass runs, because a pass may change the main form's children while
        // they are being walked; a stock deleted by an earlier pass turns null here.
        std::vector<QPointer<TDummyStock>> stocks;
        for (QObject* child : main->children())
            if (IsInheritanceClass(child, "TDummyStock"))
                stocks.emplace_back(static_cast<TDummyStock*>(child));
        for (const QPointer<TDummyStock>& stock : stocks)
            if (stock)
                stock->RelayPass();
    }
}

TPackageChannel::~TPackageChannel()
{
    LeaveChannel(this, link_);
}

void TPackageChannel::SetAssociate(QObject* component)
{
    if (WriteAssociate(this, link_, component))
        NotifyChannel(this, opInsert);
}

const TChannelItems* TPackageChannel::Group(int position) const
{
    // The group stays owned by the channel, so the pointer is good only until that group is
    // removed.
    return position >= 0 && position < GroupCount() ? groups_[position].get() : nullptr;
}

int TPackageChannel::GroupPositionOf(const QObject* component) const
{
    // Membership is looked for first, then a group of the same owner. A result therefore does not
    // prove that the component is a member. Master() is not null here, since an emptied group is
    // erased at once.
    for (int g = 0; g < GroupCount(); ++g)
        if (groups_[g]->Contains(component))
            return g;
    const QObject* owner = OwnerOf(component);
    for (int g = 0; g < GroupCount(); ++g)
        if (OwnerOf(groups_[g]->Master()) == owner)
            return g;
    return -1;
}

bool TPackageChannel::NotifyChannel(QObject* component, TOperation operation)
{
    if (operation != opInsert)
        return link_.pending;
    // Any associate ends the pending state, but only a channel is connected to; other kinds are
    // driven directly by SelectChannel. itemIndex_ goes by reference, so Connect can replace it
    // with the index of the group joined.
    if (QObject* associate = link_.associate.data()) {
        if (IsChannel(associate))
            static_cast<TPackageChannel*>(associate)->Connect(this, itemIndex_);
        link_.pending = false;
    } else if (link_.pending) {
        RequestRelay(this);
    }
    return link_.pending;
}

void TPackageChannel::Connect(QObject* component, int& index)
{
    if (!component)
        return;
    const QObject* owner = OwnerOf(component);
    std::shared_ptr<TChannelItems> group;
    for (const auto& g : groups_)
        if (OwnerOf(g->Master()) == owner) {
            group = g;
            break;
        }
    auto watch = [this, component] {
        // The unique connection keeps Forget from being called twice for a component that joins
        // again.
        connect(component, &QObject::destroyed, this, &TPackageChannel::Forget, Qt::UniqueConnection);
    };
    if (!group) {
        groups_.push_back(std::make_shared<TChannelItems>(this, component));
        watch();
        return;
    }
    if (group->Contains(component))
        return;
    // Decides whose item wins. With the group on item 2, a joining master on item 4 moves the
    // group to 4; any other newcomer gets 2 back through index. Appending comes afterwards, so the
    // newcomer is not sent its own index.
    if (IsItemKeeper(component) && IsMaster(component))
        group->SetItemIndex(ItemOf(component));
    else
        index = group->ItemIndex();
    group->Append(component);
    watch();
}

void TPackageChannel::Forget(QObject* component)
{
    // Runs on destroyed, when only the QObject part of the component is left, so it is found by
    // address and not through its owner. Counting down keeps the remaining positions valid when a
    // group is erased.
    for (int g = GroupCount() - 1; g >= 0; --g)
        if (g < GroupCount() && groups_[g]->Contains(component))
            RemoveFromGroup(g, component);
}

void TPackageChannel::Disconnect(QObject* component)
{
    const int g = GroupPositionOf(component);
    if (g >= 0)
        RemoveFromGroup(g, component);
}

void TPackageChannel::RemoveFromGroup(int position, QObject* component)
{
    // Holds the group beyond its removal from groups_ below.
    const std::shared_ptr<TChannelItems> group = groups_[position];
    group->Disconnect(component);
    bool member = false;
    for (const auto& g : groups_)
        member = member || g->Contains(component);
    // The watch on destroyed ends only when no other group holds the component.
    if (!member)
        disconnect(component, &QObject::destroyed, this, &TPackageChannel::Forget);
    if (group->Count() > 0)
        return;
    groups_.erase(groups_.begin() + position);
    // The active form keeps its group when one before it goes.
    if (position < active_)
        --active_;
    // With three groups and active_ 2, removing group 0 gives 1, still the same group; removing
    // group 2 itself also gives 1, now the last group. With none left the result is -1, which is
    // set back to 0.
    active_ = std::min(active_, GroupCount() - 1);
    if (active_ >= 0)
        itemIndex_ = groups_[active_]->ItemIndex();
    else
        active_ = 0;
}

void TPackageChannel::SetItemIndex(QObject* component, int index)
{
    QObject* associate = link_.associate.data();
    // The associate is not told about a change it reported itself, which would send the call back
    // to its source.
    if (component != associate)
        BringToItem(associate, this, index);
    if (groups_.empty())
        return;
    if (generalCalling_) {
        // A handler may remove groups while they are visited; the copied shared pointers keep both
        // the list and the groups alive.
        const auto groups = groups_;
        for (const auto& g : groups)
            g->SetItemIndex(index);
    } else if (active_ < GroupCount()) {
        const std::shared_ptr<TChannelItems> group = groups_[active_];
        group->SetItemIndex(index);
    }
    // Tested again because the calls above may have removed groups. The channel takes the index
    // the group ended on.
    if (active_ < GroupCount())
        itemIndex_ = groups_[active_]->ItemIndex();
}

void TPackageChannel::SelectChannel(QObject* component, int index, int count)
{
    const int g = GroupPositionOf(component);
    if (g < 0)
        return;
    // The channel's state is set before the associate is touched, so a handler that calls back in
    // already meets the new group.
    active_ = g;
    itemIndex_ = index;
    itemCount_ = count;
    QObject* associate = link_.associate.data();
    // The count first, so that the item is inside the new range.
    if (IsPackage(associate)) {
        auto* package = static_cast<TPackage*>(associate);
        package->SetItemEnabled(true);
        // A package not yet placed must not become a window of its own.
        if (package->parentWidget())
            package->setVisible(true);
        package->SetCount(count);
        package->SetItemIndex(index);
    } else if (IsMenuPackage(associate)) {
        auto* menu = static_cast<TMenuPackage*>(associate);
        menu->SetEnabled(true);
        menu->SetVisible(true);
        menu->SetCount(count);
        menu->SetItemIndex(index);
    } else if (IsUpDown(associate)) {
        auto* upDown = static_cast<TPackageUD*>(associate);
        // Items count from 0, positions from Min: with Min 1, count 5 and index 2 the range ends
        // at 5 and the position is 3.
        upDown->SetMax(upDown->Min() + count - 1);
        upDown->SetPosition(index + upDown->Min());
    } else if (IsChannel(associate)) {
        // The next channel looks up the group of this channel, and so on along the chain.
        static_cast<TPackageChannel*>(associate)->SelectChannel(this, index, count);
    }
}

void TPackageChannel::Deactivate(QObject* component)
{
    if (deactivateAction_ == mdNoAction)
        return;
    // SelectChannel undoes either choice, as it both enables and shows the associate.
    const bool hide = deactivateAction_ == mdHide;
    QObject* associate = link_.associate.data();
    if (IsPackage(associate)) {
        auto* package = static_cast<TPackage*>(associate);
        if (hide)
            package->setVisible(false);
        else
            package->SetItemEnabled(false);
    } else if (IsMenuPackage(associate)) {
        auto* menu = static_cast<TMenuPackage*>(associate);
        if (hide)
            menu->SetVisible(false);
        else
            menu->SetEnabled(false);
    } else if (IsChannel(associate)) {
        // The next channel applies its own deactivateAction_, not the one of this channel.
        static_cast<TPackageChannel*>(associate)->Deactivate(this);
    }
}

void TPackageChannel::SetActive(int group)
{
    if (group < 0 || group >= GroupCount() || group == active_)
        return;
    const std::shared_ptr<TChannelItems> g = groups_[group];
    // The master stands for its group: its position leads back to the group, and its count becomes
    // the channel's.
    SelectChannel(g->Master(), g->ItemIndex(), CountOf(g->Master()));
}

int TPackageChannel::Next(QObject* component)
{
    SetItemIndex(component, itemIndex_ + 1);
    return itemIndex_;
}

int TPackageChannel::Previous(QObject* component)
{
    SetItemIndex(component, itemIndex_ - 1);
    return itemIndex_;
}

void TPackageChannel::SetCount(QObject* component, int count)
{
    if (count < 0)
        return;
    itemCount_ = count;
    // A shorter list pulls the item back to its new end: count 3 with index 4 asks for 2. A count
    // of 0 asks for -1.
    if (count <= itemIndex_)
        SetItemIndex(component, count - 1);
}

void TPackageChannel::Loaded()
{
    NotifyChannel(this, opInsert);
}

// ------------------------------------------------------------- TDummyStock

TDummyStock::TDummyStock(QWidget* form, QObject* requester)
    : QWidget(form)
{
    setVisible(false);
    registered_.emplace_back(requester);
}

void TDummyStock::Regist(QObject* component)
{
    for (const QPointer<QObject>& c : registered_)
        if (c.data() == component)
            return;
    registered_.emplace_back(component);
}

void TDummyStock::RelayPass()
{
    std::erase_if(registered_, [](const QPointer<QObject>& c) { return !c; });
    // Connecting may register or remove components, so a copy is walked, the latest registration
    // first.
    const std::vector<QPointer<QObject>> visit = registered_;
    for (auto it = visit.rbegin(); it != visit.rend(); ++it) {
        QObject* c = it->data();
        if (!c || !IsItemKeeper(c) || !AssociateOf(c))
            continue;
        // A false answer means the component is no longer pending, so it leaves the list; the
        // others wait for the next pass.
        if (!TellToConnect(c, this))
            std::erase_if(registered_, [c](const QPointer<QObject>& r) { return r.data() == c; });
    }
}

int TDummyStock::RegisteredCount() const
{
    // Destroyed components stay in the list as null entries until the next pass and are not
    // counted.
    return static_cast<int>(std::count_if(
        registered_.begin(), registered_.end(), [](const QPointer<QObject>& c) { return !c.isNull(); }));
}
