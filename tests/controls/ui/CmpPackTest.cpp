/*
 * Exercises a channel that links the packages on several forms to one shared package. Packages
 * join through SetAssociate or Connect and are gathered into one group per form. Activating a form
 * makes its group the active one, whose item and count the channel hands to the shared package,
 * and a click on the shared package travels back to the groups. Further tests cover joining,
 * leaving, destruction, range limits and waiting for a channel.
 */
#include "controls/ui/CmpPack.h"
#include "controls/ui/CmpPackButtons.h"
#include "controls/ui/CmpPackMenu.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Waits until the window is really active, because activation arrives through the event loop and
// the tests depend on its effect. ASSERT_TRUE returns from this helper alone, so after a failed
// wait the calling test is marked failed but runs on.
void Activate(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// A select package of so many buttons, laid out on its shown form.
TSelectPackage* SelectOf(QWidget* form, int buttons, int top = 0)
{
    auto* p = new TSelectPackage(form);
    // The wanted number of buttons is passed through the width alone: 4 buttons need 4 + 29 * 4 =
    // 120 pixels. The check after ResetButtons confirms that the layout came to the same number.
    p->setGeometry(0, top, 4 + 29 * buttons, 33);
    p->show();
    p->Buttons().ResetButtons();
    EXPECT_EQ(p->GetCount(), buttons);
    return p;
}

void ClickButton(TSelectPackage* p, int k)
{
    // at() needs an index inside the list, so k must be below the package's count.
    QTest::mouseClick(p->ButtonList().at(k), Qt::LeftButton);
}

// The main window with the shared package and two forms with a master
// select package each, all on one channel.
struct TwoForms {
    // Members are destroyed in reverse order, so both forms and their packages go before the main
    // window, which was given to the channel as its parent.
    QMainWindow main;
    QWidget formA;
    QWidget formB;
    TPackageChannel* channel = new TPackageChannel(&main);
    TSelectPackage* shared;
    TSelectPackage* a;
    TSelectPackage* b;

    explicit TwoForms(bool generalCalling = false, enDeactivateAction action = mdNoAction)
    {
        main.resize(400, 100);
        formA.resize(300, 100);
        formB.resize(300, 100);
        // The cast gives all three list elements the same type, without which the loop's list type
        // could not be deduced.
        for (QWidget* w : { static_cast<QWidget*>(&main), &formA, &formB })
            w->show();
        shared = SelectOf(&main, 8);
        a = SelectOf(&formA, 4);
        b = SelectOf(&formB, 6);
        channel->SetGeneralCalling(generalCalling);
        channel->SetDeactivateAction(action);
        channel->SetAssociate(shared);
        // The link runs both ways: the channel drives the shared package, and the shared package
        // reports its clicks to the channel. This also makes it a member, so the main window has a
        // group beside those of A and B.
        shared->SetAssociate(channel);
        // The items are chosen before the packages join, because a joining master brings its
        // current item into the group.
        a->SetItemIndex(1);
        b->SetItemIndex(3);
        for (TSelectPackage* p : { a, b }) {
            p->SetMaster(true);
            p->SetAssociate(channel);
        }
    }
};

struct ItemLog {
    std::vector<int> items;
    TChangingEvent Handler()
    {
        return [this](QObject*, int& index) { items.push_back(index); };
    }
};

} // namespace

TEST(PackageChannel, ActivatingAFormShowsItsItemAndCountOnTheSharedPackage)
{
    TwoForms f;
    Activate(&f.formA);
    EXPECT_EQ(f.channel->Group(f.channel->ActiveGroup())->Master(), f.a);
    EXPECT_EQ(f.channel->GetItemIndex(), 1);
    EXPECT_EQ(f.channel->GetCount(), 4);
    EXPECT_EQ(f.shared->ItemIndex(), 1);
    EXPECT_TRUE(f.shared->GetItemEnabled());
    Activate(&f.formB);
    EXPECT_EQ(f.channel->GetItemIndex(), 3);
    EXPECT_EQ(f.channel->GetCount(), 6);
    EXPECT_EQ(f.shared->ItemIndex(), 3);
    // The item index alone would not show that the button itself is pressed.
    EXPECT_TRUE(f.shared->ButtonList().at(3)->Down());
}

TEST(PackageChannel, ClickingTheSharedPackageReachesTheActiveFormOrEveryForm)
{
    struct Case {
        bool generalCalling;
        int itemOfA;
        int itemOfB;
    };
    // Form B is activated last and is therefore the active one. Without general calling the click
    // moves only B, from 3 to 2, and A keeps 1; with it A follows to 2 as well.
    for (const Case& c : { Case { false, 1, 2 }, Case { true, 2, 2 } }) {
        TwoForms f(c.generalCalling);
        Activate(&f.formA);
        Activate(&f.formB);
        ClickButton(f.shared, 2);
        EXPECT_EQ(f.shared->ItemIndex(), 2);
        EXPECT_EQ(f.a->ItemIndex(), c.itemOfA) << c.generalCalling;
        EXPECT_EQ(f.b->ItemIndex(), c.itemOfB) << c.generalCalling;
        EXPECT_EQ(f.channel->GetItemIndex(), 2);
    }
}

TEST(PackageChannel, DeactivatingTheFormHidesBlocksOrLeavesTheSharedPackage)
{
    struct Case {
        enDeactivateAction action;
        bool visible;
        bool enabled;
    };
    // Visibility and blocking are separate states: mdFocusBlock leaves the package visible, and
    // mdHide leaves it enabled.
    for (const Case& c : { Case { mdNoAction, true, true }, Case { mdFocusBlock, true, false },
             Case { mdHide, false, true } }) {
        TwoForms f(false, c.action);
        Activate(&f.formA);
        // The main window has no master: the shared package stays as A left it.
        Activate(&f.main);
        EXPECT_EQ(f.shared->isVisible(), c.visible) << c.action;
        EXPECT_EQ(f.shared->GetItemEnabled(), c.enabled) << c.action;
        // Activating a form that has a master undoes both the hiding and the blocking, whichever
        // action was set.
        Activate(&f.formB);
        EXPECT_TRUE(f.shared->isVisible());
        EXPECT_TRUE(f.shared->GetItemEnabled());
    }
}

TEST(PackageChannel, MdiChildrenSwitchTheSharedPackageAsTheyAreActivated)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(600, 400);
    auto* panel = new QWidget(&main);
    panel->setGeometry(0, 0, 400, 40);
    TPackageChannel channel(&main);
    auto* formA = new QWidget;
    auto* formB = new QWidget;
    // addSubWindow returns the frame around the form. Later activation is asked of this frame,
    // while the packages sit on the inner form.
    QMdiSubWindow* subA = area->addSubWindow(formA);
    QMdiSubWindow* subB = area->addSubWindow(formB);
    Activate(&main);
    auto* shared = SelectOf(panel, 8);
    channel.SetAssociate(shared);
    auto* a = SelectOf(formA, 4);
    auto* b = SelectOf(formB, 6);
    a->SetItemIndex(2);
    b->SetItemIndex(5);
    for (TSelectPackage* p : { a, b }) {
        p->SetMaster(true);
        p->SetAssociate(&channel);
    }
    // Both forms live in the same top-level window, yet each has its own group, so the grouping
    // goes by MDI child. The shared package was never associated with the channel here and adds no
    // third group.
    EXPECT_EQ(channel.GroupCount(), 2);
    area->setActiveSubWindow(subA);
    EXPECT_EQ(shared->ItemIndex(), 2);
    area->setActiveSubWindow(subB);
    EXPECT_EQ(shared->ItemIndex(), 5);
    EXPECT_EQ(channel.GetCount(), 6);
}

TEST(PackageChannel, GroupsJoinLeaveAndChooseTheirMaster)
{
    QWidget form;
    form.show();
    TPackageChannel channel;
    auto* first = SelectOf(&form, 5);
    auto* plain = SelectOf(&form, 5, 40);
    auto* second = SelectOf(&form, 5, 80);
    first->SetItemIndex(3);
    first->SetAssociate(&channel);
    ASSERT_EQ(channel.GroupCount(), 1);
    // A non-master member joins silently and is handed the group's item.
    int handed = -1;
    channel.Connect(plain, handed);
    EXPECT_EQ(handed, 3);
    // Connect only reports the group's item through its reference argument. Applying it is left to
    // the caller, so the package still has no item.
    EXPECT_EQ(plain->ItemIndex(), -1);
    // A master that joins pushes its own item to the group.
    second->SetItemIndex(4);
    second->SetMaster(true);
    second->SetAssociate(&channel);
    EXPECT_EQ(first->ItemIndex(), 4);
    EXPECT_EQ(plain->ItemIndex(), 4);
    EXPECT_EQ(channel.Group(0)->Count(), 3);

    // The master leaves: a member with Master set takes over, else the first.
    delete first;
    // plain joined before second, so joining order alone would have picked it; the Master setting
    // takes precedence.
    EXPECT_EQ(channel.Group(0)->Master(), second);
    channel.Disconnect(second);
    EXPECT_EQ(channel.Group(0)->Master(), plain);
    // The last member leaves: the group goes.
    delete plain;
    EXPECT_EQ(channel.GroupCount(), 0);
}

TEST(PackageChannel, TheActiveGroupStaysWithItsFormWhenAnEarlierGroupGoes)
{
    QWidget forms[3];
    TPackageChannel channel;
    std::vector<TSelectPackage*> packages;
    for (int k = 0; k < 3; ++k) {
        forms[k].show();
        // The counts 3, 4, 5 and the items 0, 1, 2 all differ, so a mix-up of groups shows in the
        // values.
        packages.push_back(SelectOf(&forms[k], 3 + k));
        packages.back()->SetItemIndex(k);
        packages.back()->SetAssociate(&channel);
    }
    channel.SelectChannel(packages[1], 1, 4);
    ASSERT_EQ(channel.ActiveGroup(), 1);
    // Removing group 0 moves the later groups down one position. The active position has to follow
    // from 1 to 0, which is why the check compares the master and not the number.
    delete packages[0];
    EXPECT_EQ(channel.GroupCount(), 2);
    EXPECT_EQ(channel.Group(channel.ActiveGroup())->Master(), packages[1]);
    // The last group pulls the active position back into range.
    channel.SelectChannel(packages[2], 2, 5);
    delete packages[2];
    // Before the deletion the active group stood at position 1 of two. One group is left, that of
    // packages[1], so the position drops to 0 and the item becomes 1.
    EXPECT_EQ(channel.ActiveGroup(), 0);
    EXPECT_EQ(channel.GetItemIndex(), 1);
}

TEST(PackageChannel, UpDownPackagesAsMemberAndAsAssociate)
{
    QWidget form;
    TPackageChannel channel(&form);
    auto* driver = new TPackageUD(&form);
    driver->SetMax(20);
    driver->SetPosition(2);
    driver->SetMaster(true);
    driver->SetAssociate(&channel);
    auto* member = new TPackageUD(&form);
    // An up-down counts its items from Min: with 5 to 9, item 0 is position 5 and item 4 is
    // position 9.
    member->SetMin(5);
    member->SetMax(9);
    member->SetMaster(true);
    member->SetAssociate(&channel);
    // Joining as a master pushed 5 - 5 = 0 to the group; stepping the
    // channel to item 2 brings the member to 5 + 2.
    channel.SetItemIndex(nullptr, 2);
    EXPECT_EQ(member->Position(), 7);

    TPackageChannel second;
    auto* shown = new TPackageUD(&form);
    shown->SetMin(5);
    shown->SetMax(30);
    second.SetAssociate(shown);
    int handed = 0;
    second.Connect(driver, handed);
    // The associate's Max follows from its own Min and the count: 5 + 5 - 1 = 9, down from 30.
    // Item 2 lands on position 5 + 2 = 7.
    second.SelectChannel(driver, 2, 5);
    EXPECT_EQ(shown->Max(), 9);
    EXPECT_EQ(shown->Position(), 7);
    // A count of 1 would give Max 5 + 1 - 1 = 5, equal to Min, so the earlier 9 stays.
    second.SelectChannel(driver, 0, 1);
    EXPECT_EQ(shown->Max(), 9) << "a Max not above Min is refused";
}

TEST(PackageChannel, SetCountAndSetActiveKeepTheItemInsideTheRange)
{
    QWidget formA;
    QWidget formB;
    formA.show();
    formB.show();
    TPackageChannel channel;
    auto* shared = new TStepPackage(&formA);
    channel.SetAssociate(shared);
    auto* a = SelectOf(&formA, 4, 40);
    auto* b = SelectOf(&formB, 6);
    a->SetItemIndex(2);
    b->SetItemIndex(5);
    a->SetAssociate(&channel);
    b->SetAssociate(&channel);
    channel.SelectChannel(a, 2, 4);
    // The count comes before the item, so the shared step package takes it.
    EXPECT_EQ(shared->GetCount(), 4);
    EXPECT_EQ(shared->ItemIndex(), 2);
    // With two items the valid range is 0 to 1, so item 2 is pulled back to 1 and the member
    // follows.
    channel.SetCount(nullptr, 2);
    EXPECT_EQ(channel.GetCount(), 2);
    EXPECT_EQ(channel.GetItemIndex(), 1) << "n equal to the item";
    EXPECT_EQ(a->ItemIndex(), 1);
    // SetActive hands over the chosen group's item count, not its members.
    channel.SetActive(1);
    EXPECT_EQ(channel.ActiveGroup(), 1);
    // The 6 comes from the buttons of b; the group itself has a single member.
    EXPECT_EQ(channel.GetCount(), 6);
    EXPECT_EQ(shared->GetCount(), 6);
    EXPECT_EQ(shared->ItemIndex(), 5);
    // The channel steps without bounds; the receivers refuse what they lack.
    EXPECT_EQ(channel.Next(nullptr), 5);
    // Item 5 is the last of b's six, so the step forward leaves b where it was.
    EXPECT_EQ(b->ItemIndex(), 5);
}

TEST(PackageChannel, AssociateAcceptsOnlyPackageKindsAndLeavesAChannelItNoLongerNames)
{
    QWidget form;
    TPackageChannel first(&form);
    TPackageChannel second(&form);
    QLabel label(&form);
    auto* p = new TStepPackage(&form);
    // A label is no package kind, so the name is refused, but the package then counts as pending.
    p->SetAssociate(&label);
    EXPECT_EQ(p->Associate(), nullptr);
    EXPECT_TRUE(p->Pending());
    p->SetAssociate(&first);
    EXPECT_EQ(p->Associate(), &first);
    EXPECT_FALSE(p->Pending());
    EXPECT_EQ(first.GroupCount(), 1);
    // Naming another channel leaves the old one first. p was the only member there, so that group
    // disappears too.
    p->SetAssociate(&second);
    EXPECT_EQ(first.GroupCount(), 0);
    EXPECT_EQ(second.GroupCount(), 1);
    // A package cannot be its own associate; the refusal keeps the previous one.
    p->SetAssociate(p);
    EXPECT_EQ(p->Associate(), &second);
    // Null is a plain release and not a refused name, so the package does not go on waiting.
    p->SetAssociate(nullptr);
    EXPECT_FALSE(p->Pending());
    EXPECT_EQ(second.GroupCount(), 0);
}

TEST(PackageChannel, APackageWaitsInTheRelayPanelUntilItConnects)
{
    QMainWindow main;
    QLabel label(&main);
    auto* waiting = new TStepPackage(&main);
    waiting->SetAssociate(&label);
    const auto stocks = main.findChildren<TDummyStock*>();
    // An ASSERT is needed here because front() must not be called on an empty list.
    ASSERT_EQ(stocks.size(), 1);
    TDummyStock* stock = stocks.front();
    EXPECT_TRUE(stock->isHidden());
    EXPECT_EQ(stock->RegisteredCount(), 1);
    // A later requester waits in the same panel.
    auto* later = new TPackageUD(&main);
    later->SetAssociate(&label);
    EXPECT_EQ(main.findChildren<TDummyStock*>().size(), 1);
    EXPECT_EQ(stock->RegisteredCount(), 2);
    // A waiting component that is destroyed is never visited again.
    delete later;
    EXPECT_EQ(stock->RegisteredCount(), 1);

    TPackageChannel channel(&main);
    waiting->SetAssociate(&channel);
    // Connecting does not take the package off the waiting list by itself; that happens when the
    // next channel is created.
    EXPECT_EQ(channel.GroupCount(), 1);
    // The next channel's relay pass finds it connected and lets it go.
    TPackageChannel another(&main);
    EXPECT_EQ(stock->RegisteredCount(), 0);
    // The relay pass must not connect the package a second time, so the group still has one
    // member.
    EXPECT_EQ(channel.Group(0)->Count(), 1);
}

TEST(PackageChannel, ADestroyedMasterIsNeitherHookedNorVisited)
{
    TwoForms f;
    Activate(&f.formA);
    delete f.a;
    // a was the only member of its group, so the group went with it.
    EXPECT_EQ(f.channel->GroupCount(), 2) << "the main window's group and B's";
    Activate(&f.formB);
    Activate(&f.formA);
    // Without a group for form A the activation changes nothing: the shared package keeps B's item
    // 3, and B's group stays the one that clicks reach.
    EXPECT_EQ(f.shared->ItemIndex(), 3) << "form A has no master any more";
    ClickButton(f.shared, 0);
    EXPECT_EQ(f.b->ItemIndex(), 0);
    // A destroyed shared package is forgotten by the channel.
    delete f.shared;
    EXPECT_EQ(f.channel->Associate(), nullptr);
    // No check follows: the activation must simply run through with no shared package left to
    // update.
    Activate(&f.formB);
}
