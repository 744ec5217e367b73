/*
 * Checks two controls that work alone or together: TMenuPackage makes a choice out of a run of
 * menu items, with a current index from 0, and TPackageUD is a counter that steps between two
 * limits. SetBase decides what the run is: the items between a separator and the next one, or the
 * contents of a submenu. RunMenu builds the menu for this and logs the clicks its own handlers
 * receive, which shows that the package leaves those handlers working. SetAssociate links the two,
 * so that a click on an item moves the counter.
 */
#include "controls/ui/CmpPackMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A menu A, B, -, C, D, -, E whose items count their own clicks.
struct RunMenu {
    QWidget form;
    QMenu* menu = new QMenu(&form);
    // Sorted by name, so Checked lists the letters in the order of the menu.
    std::map<std::string, QAction*> items;
    std::vector<std::string> ownClicks;
    QAction* base = nullptr;
    TMenuPackage* package = new TMenuPackage(&form);

    RunMenu()
    {
        for (const char* name : { "A", "B", "-", "C", "D", "-", "E" }) {
            if (std::string(name) == "-") {
                QAction* separator = menu->addSeparator();
                // The first separator is the base, so the run is C and D; the second one ends it
                // and leaves E outside.
                if (!base)
                    base = separator;
                continue;
            }
            QAction* a = menu->addAction(name);
            items[name] = a;
            // name points to a string literal and so outlives the lambda. The captured this ties
            // the handlers to this very object, which must therefore not be copied or moved.
            QObject::connect(a, &QAction::triggered, [this, name] { ownClicks.push_back(name); });
        }
    }
    std::string Checked() const
    {
        std::string checked;
        for (const auto& [name, a] : items)
            if (a->isChecked())
                checked += name;
        return checked;
    }
};

} // namespace

TEST(MenuPackage, ClicksOnTheRunAfterASeparatorCheckAndMoveTheItem)
{
    struct Case {
        bool multiSelect;
        bool defaultAction;
        // -2 means that no handler is installed, since -1 is an index that a handler may choose.
        int setIndex;
        std::vector<const char*> clicks;
        std::string checked;
        int item;
    };
    // With multiple selection each click toggles its own item: C, D, C leaves just D checked,
    // while the index is 0 for C, the last one clicked. Without the default action nothing gets
    // checked, but the index still follows the click.
    const std::vector<Case> cases = {
        { false, true, -2, { "C", "D" }, "D", 1 },
        { true, true, -2, { "C", "D", "C" }, "D", 0 },
        { false, false, -2, { "C", "D" }, "", 1 },
        // A handler that sets -1: nothing checked, the item stays.
        { false, true, -1, { "D" }, "", -1 },
        // A handler that names the other item: that one is checked.
        { false, true, 0, { "D" }, "C", 0 },
    };
    for (const Case& c : cases) {
        RunMenu m;
        m.package->SetMultiSelect(c.multiSelect);
        m.package->SetDefaultAction(c.defaultAction);
        // The handler receives the index by reference, and what it leaves there decides which item
        // is checked.
        if (c.setIndex != -2)
            m.package->SetOnClick([&c](QObject*, int& index, bool&) { index = c.setIndex; });
        m.package->SetBase(m.base);
        ASSERT_EQ(m.package->GetCount(), 2);
        EXPECT_EQ(m.package->Item(0), m.items["C"]);
        EXPECT_EQ(m.package->Item(1), m.items["D"]);
        std::vector<std::string> expectedOwn;
        for (const char* name : c.clicks) {
            m.items[name]->trigger();
            expectedOwn.push_back(name);
        }
        EXPECT_EQ(m.Checked(), c.checked) << c.multiSelect << c.defaultAction << c.setIndex;
        EXPECT_EQ(m.package->ItemIndex(), c.item) << c.multiSelect << c.defaultAction << c.setIndex;
        // The items' own handlers ran, once per click.
        EXPECT_EQ(m.ownClicks, expectedOwn);
    }
}

TEST(MenuPackage, TheRunOfABaseItemIsItsSubMenuAndANewBaseReleasesTheOldRun)
{
    RunMenu m;
    QMenu* sub = m.menu->addMenu("Sub");
    QAction* x = sub->addAction("X");
    QAction* y = sub->addAction("Y");
    // Checked before the package takes the submenu over, so that SetBase finds a current item to
    // adopt.
    y->setCheckable(true);
    y->setChecked(true);
    m.package->SetBase(m.base);
    EXPECT_TRUE(m.items["C"]->isCheckable());
    m.package->SetBase(sub->menuAction());
    EXPECT_EQ(m.package->GetCount(), 2);
    EXPECT_EQ(m.package->ItemIndex(), 1) << "the checked item";
    // The old run is as it was and no longer the package's.
    EXPECT_FALSE(m.items["C"]->isCheckable());
    // C works as a plain menu item again, and its click must not reach the package.
    m.items["C"]->trigger();
    EXPECT_EQ(m.package->ItemIndex(), 1);
    x->trigger();
    EXPECT_TRUE(x->isChecked());
    EXPECT_FALSE(y->isChecked());
    EXPECT_EQ(m.package->ItemIndex(), 0);
    // A destroyed item leaves the run.
    delete x;
    // The destroyed item was the current one, so no index is left, and Y moves up from 1 to 0.
    EXPECT_EQ(m.package->GetCount(), 1);
    EXPECT_EQ(m.package->ItemIndex(), -1);
    EXPECT_EQ(m.package->Item(0), y);
}

TEST(MenuPackage, SetItemIndexEnabledAndVisibleReachEveryItem)
{
    RunMenu m;
    std::vector<int> changes;
    m.package->SetOnChanging([&changes](QObject*, int& index) { changes.push_back(index); });
    m.package->SetItemIndex(0);
    EXPECT_EQ(m.package->ItemIndex(), -1) << "nothing collected yet";
    m.package->SetBase(m.base);
    m.package->SetItemIndex(1);
    EXPECT_EQ(m.Checked(), "D");
    m.package->FirstItem();
    EXPECT_EQ(m.Checked(), "C");
    // The first call goes from C to D; the second stays there, because the run ends with D.
    EXPECT_EQ(m.package->NextItem(), 1);
    EXPECT_EQ(m.package->NextItem(), 1);
    // The entries come from SetItemIndex(1), FirstItem and the first NextItem. The call before
    // SetBase and the second NextItem changed nothing and are not reported.
    EXPECT_EQ(changes, std::vector<int>({ 1, 0, 1 }));
    m.package->SetEnabled(false);
    m.package->SetVisible(false);
    for (const char* name : { "C", "D" }) {
        EXPECT_FALSE(m.items[name]->isEnabled());
        EXPECT_FALSE(m.items[name]->isVisible());
    }
    // E lies behind the second separator and so outside the run.
    EXPECT_TRUE(m.items["E"]->isVisible());
}

TEST(MenuPackage, AClickPassesTheItemToTheAssociate)
{
    RunMenu m;
    TPackageUD upDown(&m.form);
    upDown.SetMin(3);
    upDown.SetMax(9);
    std::vector<int> changes;
    m.package->SetOnChanging([&changes](QObject*, int& index) { changes.push_back(index); });
    m.package->SetAssociate(&upDown);
    m.package->SetBase(m.base);
    m.items["D"]->trigger();
    // The index counts from the minimum of the counter: D is item 1, and 3 + 1 gives 4. The
    // handler of the package still gets the plain index.
    EXPECT_EQ(upDown.Position(), 4);
    EXPECT_EQ(changes, std::vector<int> { 1 });
}

TEST(PackageUD, StepsStopOrWrapAtTheEnds)
{
    struct Case {
        int position;
        int increment;
        bool wrap;
        bool next;
        int result;
        int events;
    };
    // The range here is the default of 0 to 10. Without wrap a step past an end stops on it, so 9
    // + 3 gives 10, and a step that moves nothing raises no event. With wrap such a step lands
    // exactly on the other end, not on a remainder: 1 - 3 gives 10.
    const std::vector<Case> cases = {
        { 9, 3, false, true, 10, 1 },
        { 10, 3, false, true, 10, 0 },
        { 10, 3, true, true, 0, 1 },
        { 1, 3, false, false, 0, 1 },
        { 1, 3, true, false, 10, 1 },
        { 5, 1, false, false, 4, 1 },
    };
    for (const Case& c : cases) {
        TPackageUD u;
        u.SetPosition(c.position);
        u.SetIncrement(c.increment);
        u.SetWrap(c.wrap);
        int events = 0;
        // Installed after SetPosition, so only the step itself is counted.
        u.SetOnChanging([&events](QObject*, int&) { ++events; });
        EXPECT_EQ(c.next ? u.Next() : u.Previous(), c.result) << c.position << c.wrap << c.next;
        EXPECT_EQ(events, c.events) << c.position << c.wrap << c.next;
    }
}

TEST(PackageUD, RangeWritersRefuseEmptyRangesAndMoveThePositionSilently)
{
    TPackageUD u;
    u.SetPosition(8);
    int events = 0;
    std::vector<int> seen;
    u.SetOnChanging([&](QObject*, int& index) {
        ++events;
        seen.push_back(index);
    });
    // The position has to follow from 8 down to 5, but a change of the range raises no event.
    u.SetMax(5);
    EXPECT_EQ(u.Position(), 5);
    EXPECT_EQ(events, 0);
    // The minimum is 0 too, so the range would be empty: the call is ignored and 5 stays.
    // SetMin(5) below fails the same way from the other side.
    u.SetMax(0);
    EXPECT_EQ(u.Max(), 5);
    u.SetMin(5);
    EXPECT_EQ(u.Min(), 0);
    // A step of 0 is refused as well, and the increment remains 1.
    u.SetIncrement(0);
    EXPECT_EQ(u.Increment(), 1);
    u.SetMin(2);
    // -4 is raised to the minimum before the handler sees it. The same call again leaves the
    // position at 2 and raises no second event.
    u.SetPosition(-4);
    EXPECT_EQ(u.Position(), 2);
    u.SetPosition(-4);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(seen, std::vector<int> { 2 });
    // A handler may move the position, within the range.
    u.SetOnChanging([](QObject*, int& index) { index = 99; });
    u.SetPosition(3);
    // The 99 from the handler is cut to the maximum, so the limits hold after the handler too.
    EXPECT_EQ(u.Position(), 5);
}
