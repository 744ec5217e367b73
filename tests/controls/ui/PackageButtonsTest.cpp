/*
 * Checks two button rows on a shown form: one selects an item by its button, the other steps
 * through a range with a previous and a next button. Most tests set a geometry, click real buttons
 * and compare the item index with what the handlers were told. Click handlers can alter the index
 * or refuse the click, and change handlers see the resulting item or direction. Associates carry
 * the result on to another package or to an up-down control. Layout tests work out button places
 * and glyph counts from widths and heights.
 */
#include "controls/ui/CmpPackButtons.h"
#include "controls/ui/CmpPackMenu.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Gives each package a visible parent. It is declared before the package in every test, so the
// package is destroyed first and the form does not delete a child that lives on the stack.
struct Shown {
    QWidget form;
    Shown()
    {
        form.resize(400, 100);
        form.show();
    }
};

struct Changes {
    std::vector<int> items;
    TChangingEvent Handler()
    {
        // The handler keeps a pointer to this object, so the object must stay in place for as long
        // as the handler can be called. The index comes by reference but is only recorded.
        return [this](QObject*, int& index) { items.push_back(index); };
    }
};

} // namespace

TEST(SelectPackage, LaysOutAsManyButtonsAsFitLeftOrCentred)
{
    struct Case {
        int width;
        bool horizJustify;
        bool vertJustify;
        int count;
        int firstLeft;
        int top;
    };
    // Buttons are 25 wide with 4 between them and 4 at the left, so each takes 29. Six need 6 * 25
    // + 5 * 4 = 170; a seventh would start at 178 and end past 185. Centred, the row starts at
    // (185 - 170) / 2 = 7, and the top is (45 - 25) / 2 = 10. A width of 28 is one short of the 4
    // + 25 for a single button.
    const std::vector<Case> cases = {
        { 185, false, true, 6, 4, 10 },
        { 185, true, true, 6, 7, 10 },
        { 185, false, false, 6, 4, 4 },
        // Narrower than one button.
        { 20, false, true, 0, 0, 0 },
        { 28, true, true, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        Shown s;
        TSelectPackage p(&s.form);
        p.Buttons().SetVertJustify(c.vertJustify);
        p.Buttons().SetHorizJustify(c.horizJustify);
        p.setGeometry(0, 0, c.width, 45);
        p.show();
        const auto buttons = p.ButtonList();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.count) << c.width << c.horizJustify;
        ASSERT_EQ(p.GetCount(), c.count);
        for (int k = 0; k < c.count; ++k) {
            EXPECT_EQ(buttons[k]->geometry(), QRect(c.firstLeft + 29 * k, c.top, 25, 25));
            EXPECT_EQ(buttons[k]->GroupIndex(), 101);
            EXPECT_FALSE(buttons[k]->Down());
        }
        EXPECT_EQ(p.GetItemEnabled(), c.count > 0);
    }
}

TEST(SelectPackage, WithoutButtonsRefusesEveryItemButStillReportsTheChange)
{
    Shown s;
    TSelectPackage p(&s.form);
    Changes changes;
    p.SetOnChanging(changes.Handler());
    p.setGeometry(0, 0, 10, 33);
    p.show();
    p.SetItemIndex(0);
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_EQ(changes.items, std::vector<int> { 0 });
}

TEST(SelectPackage, TakesGlyphsFromItsImageList)
{
    struct Case {
        int width;
        int height;
        int glyphs;
    };
    // The glyph count is the width divided by the height: 32 / 16 gives 2. It is held to at most
    // 4, so 100 / 10 gives 4, and a height of 0 counts as one glyph.
    for (const Case& c : { Case { 32, 16, 2 }, Case { 16, 16, 1 }, Case { 100, 10, 4 }, Case { 16, 0, 1 } }) {
        Shown s;
        TSelectPackage p(&s.form);
        p.setGeometry(0, 0, 120, 33);
        p.show();
        TImageList images(c.width, c.height);
        for (int k = 0; k < 3; ++k) {
            // A pixmap without height is null and could not hold the colour that is checked below,
            // so it gets at least one row.
            QPixmap picture(c.width, std::max(c.height, 1));
            // The red values 0, 80 and 160 tell which picture a button received.
            picture.fill(QColor(k * 80, 0, 0));
            images.Add(picture);
        }
        p.Buttons().SetImages(&images);
        const auto buttons = p.ButtonList();
        // The width of 120 holds four buttons, the last ending at 116. With three pictures in the
        // list the fourth button stays without a glyph.
        ASSERT_EQ(buttons.size(), 4u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(buttons[k]->NumGlyphs(), c.glyphs) << c.width << "x" << c.height;
            EXPECT_EQ(buttons[k]->Glyph().toImage().pixelColor(0, 0), QColor(k * 80, 0, 0));
        }
        EXPECT_TRUE(buttons[3]->Glyph().isNull());
        // A new layout assigns them again.
        p.Buttons().SetSpacing(2);
        EXPECT_EQ(p.ButtonList().front()->NumGlyphs(), c.glyphs);
    }
}

TEST(SelectPackage, AClickSelectsTheButtonAndTheAssociateFollows)
{
    Shown s;
    TSelectPackage p(&s.form);
    TSelectPackage follower(&s.form);
    // The follower sits 40 lower, so the two rows do not overlap and a click meets the intended
    // package.
    for (TSelectPackage* q : { &p, &follower }) {
        q->setGeometry(0, q == &p ? 0 : 40, 120, 33);
        q->show();
    }
    p.SetAssociate(&follower);
    Changes changes;
    p.SetOnChanging(changes.Handler());
    QTest::mouseClick(p.ButtonList()[2], Qt::LeftButton);
    EXPECT_EQ(p.ItemIndex(), 2);
    EXPECT_TRUE(p.ButtonList()[2]->Down());
    EXPECT_EQ(changes.items, std::vector<int> { 2 });
    EXPECT_EQ(follower.ItemIndex(), 2);
    EXPECT_TRUE(follower.ButtonList()[2]->Down());
    // The other button of the group goes up; a down button stays down.
    QTest::mouseClick(p.ButtonList()[1], Qt::LeftButton);
    EXPECT_FALSE(p.ButtonList()[2]->Down());
    QTest::mouseClick(p.ButtonList()[1], Qt::LeftButton);
    EXPECT_TRUE(p.ButtonList()[1]->Down());
}

TEST(SelectPackage, ClickHandlersCanMoveTheItemOrRefuseTheClick)
{
    // What the click handler writes back, and what must follow from a click on button 3. The
    // second case moves the click to item 1, so that index is reported and button 3 does not stay
    // down.
    struct Case {
        int setIndex;
        bool canChange;
        int item;
        std::vector<int> changes;
        bool clickedDown;
    };
    const std::vector<Case> cases = {
        // An index past the buttons: the clicked button is down, nothing else.
        { 5, true, -1, {}, true },
        { 1, true, 1, { 1 }, false },
        // Refused: the current item's button shows again.
        { 3, false, 0, {}, false },
    };
    for (const Case& c : cases) {
        Shown s;
        TSelectPackage p(&s.form);
        p.setGeometry(0, 0, 120, 33);
        p.show();
        // The refused case needs a current item to fall back on. It is set before the change
        // handler is attached, so the list of changes stays empty.
        if (!c.canChange)
            p.SetItemIndex(0);
        Changes changes;
        p.SetOnChanging(changes.Handler());
        p.SetOnItemClick([&c](QObject*, int& index, bool& canChange) {
            index = c.setIndex;
            canChange = c.canChange;
        });
        QTest::mouseClick(p.ButtonList()[3], Qt::LeftButton);
        EXPECT_EQ(p.ItemIndex(), c.item) << c.setIndex;
        EXPECT_EQ(changes.items, c.changes) << c.setIndex;
        EXPECT_EQ(p.ButtonList()[3]->Down(), c.clickedDown) << c.setIndex;
    }
}

TEST(SelectPackage, AHandlerThatRelaysOutTheButtonsDuringItsClickIsSafe)
{
    Shown s;
    TSelectPackage p(&s.form);
    p.setGeometry(0, 0, 185, 33);
    p.show();
    // The new width replaces the buttons while one of them is still handling its click. At 40 wide
    // each takes 44, so four fit in 185 instead of six, and the clicked button 4 has no successor
    // to select.
    p.SetOnItemClick([&p](QObject*, int&, bool&) { p.Buttons().SetWidth(40); });
    QTest::mouseClick(p.ButtonList()[4], Qt::LeftButton);
    EXPECT_EQ(p.GetCount(), 4);
    EXPECT_EQ(p.ItemIndex(), -1);
    EXPECT_EQ(p.ButtonList()[0]->width(), 40);
    // The old buttons go once their click has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Counts the speed buttons of the whole application, so an old button left alive would raise
    // the count above 4.
    const auto widgets = QApplication::allWidgets();
    EXPECT_EQ(std::count_if(
                  widgets.begin(), widgets.end(), [](QWidget* w) { return qobject_cast<TSpeedButton*>(w); }),
        4);
}

TEST(SelectPackage, GroupIndexStartsAboveTheOwnersButtonGroups)
{
    Shown s;
    TSpeedButton other(&s.form);
    other.SetGroupIndex(140);
    TSelectPackage p(&s.form);
    EXPECT_EQ(p.Buttons().GroupIndex(), 140);
    p.setGeometry(0, 30, 120, 33);
    p.show();
    QTest::mouseClick(p.ButtonList()[0], Qt::LeftButton);
    // A down button of the group can be raised only with all up allowed.
    p.ButtonList()[0]->SetDown(false);
    EXPECT_TRUE(p.ButtonList()[0]->Down());
    p.Buttons().SetAllowAllUp(true);
    p.ButtonList()[0]->SetDown(false);
    EXPECT_FALSE(p.ButtonList()[0]->Down());
}

TEST(StepPackage, ButtonsFollowThePlaceOfTheItemInTheRange)
{
    struct Case {
        int count;
        int index;
        int item;
        bool previous;
        bool next;
    };
    const std::vector<Case> cases = {
        { 1, 0, 0, false, false },
        { 3, 2, 2, true, false },
        { 3, 0, 0, false, true },
        { 3, 1, 1, true, true },
        // Outside the range: refused.
        { 3, 3, -1, true, true },
        { 0, 0, -1, true, true },
    };
    // Previous is disabled at index 0 and next at count - 1, so a range of one item disables both.
    // A refused index such as 3 of 3 leaves the item at -1 and both buttons enabled.
    for (const Case& c : cases) {
        Shown s;
        TStepPackage p(&s.form);
        p.SetCount(c.count);
        p.SetItemIndex(c.index);
        EXPECT_EQ(p.ItemIndex(), c.item) << c.count << "/" << c.index;
        EXPECT_EQ(p.PreviousButton()->isEnabled(), c.previous) << c.count << "/" << c.index;
        EXPECT_EQ(p.NextButton()->isEnabled(), c.next) << c.count << "/" << c.index;
    }
}

TEST(StepPackage, SetCountKeepsTheItemInsideTheNewRange)
{
    struct Case {
        int from;
        int count;
        int item;
        bool next;
    };
    // Items run from 0 to count - 1, so item 4 becomes 1 for a count of 2 and 3 for a count of 4.
    // A count of 0 leaves no item, and a negative count is ignored: item 4 and the range of 10
    // remain.
    const std::vector<Case> cases = {
        { 4, 2, 1, false },
        // n equal to the item.
        { 4, 4, 3, false },
        { 4, 8, 4, true },
        { 4, 0, -1, true },
        { 4, -1, 4, true },
    };
    for (const Case& c : cases) {
        Shown s;
        TStepPackage p(&s.form);
        // The range has to come first, since an index outside it is refused.
        p.SetCount(10);
        p.SetItemIndex(c.from);
        p.SetCount(c.count);
        EXPECT_EQ(p.ItemIndex(), c.item) << c.count;
        EXPECT_EQ(p.NextButton()->isEnabled(), c.next) << c.count;
    }
    // A grown range frees the next button again.
    Shown s;
    TStepPackage p(&s.form);
    p.SetCount(1);
    p.SetItemIndex(0);
    p.SetCount(3);
    EXPECT_TRUE(p.NextButton()->isEnabled());
}

TEST(StepPackage, ClicksStepTheItemAndTellTheDirection)
{
    Shown s;
    TStepPackage p(&s.form);
    p.setGeometry(0, 0, 100, 33);
    p.show();
    p.SetCount(3);
    std::vector<int> directions;
    p.SetOnChanging([&directions](QObject*, int& d) { directions.push_back(d); });
    // On its own it stays inside its range.
    for (int k = 0; k < 4; ++k)
        QTest::mouseClick(p.NextButton(), Qt::LeftButton);
    EXPECT_EQ(p.ItemIndex(), 2);
    EXPECT_FALSE(p.NextButton()->isEnabled());
    // The first click goes from -1 to 0 and two more reach 2. The fourth meets a disabled button
    // and reports nothing. Direction 1 means next, and 0 means previous.
    EXPECT_EQ(directions, std::vector<int>({ 1, 1, 1 }));
    QTest::mouseClick(p.PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(p.ItemIndex(), 1);
    EXPECT_EQ(directions.back(), 0);
    // A handler that turns the direction steps the other way.
    p.SetOnChanging([](QObject*, int& d) { d = 1; });
    QTest::mouseClick(p.PreviousButton(), Qt::LeftButton);
    // Previous reports 0, the handler writes 1, and the item goes from 1 up to 2 instead of down
    // to 0.
    EXPECT_EQ(p.ItemIndex(), 2);
    // A click handler that refuses stops the step.
    p.SetOnItemClick([](QObject*, int&, bool& canChange) { canChange = false; });
    QTest::mouseClick(p.PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(p.ItemIndex(), 2);
}

TEST(StepPackage, DrivesAnUpDownPackageThroughItsRange)
{
    Shown s;
    TPackageUD upDown(&s.form);
    upDown.SetMax(14);
    upDown.SetMin(10);
    TStepPackage p(&s.form);
    p.setGeometry(0, 0, 100, 33);
    p.show();
    p.SetAssociate(&upDown);
    // The range 10 to 14 includes both ends, which makes 14 - 10 + 1 = 5 items. An item is the
    // position less the minimum, so position 11 is item 1.
    EXPECT_EQ(p.GetCount(), 5);
    QTest::mouseClick(p.NextButton(), Qt::LeftButton);
    EXPECT_EQ(upDown.Position(), 11);
    EXPECT_EQ(p.ItemIndex(), 1);
    for (int k = 0; k < 5; ++k)
        QTest::mouseClick(p.NextButton(), Qt::LeftButton);
    // Of the five clicks three take effect, from position 11 to 14. The next button is then
    // disabled and the other two do nothing.
    EXPECT_EQ(p.ItemIndex(), 4);
    EXPECT_FALSE(p.NextButton()->isEnabled());
    QTest::mouseClick(p.PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(upDown.Position(), 13);
    EXPECT_TRUE(p.NextButton()->isEnabled());
}

TEST(StepPackage, LayoutAndGlyphs)
{
    Shown s;
    TStepPackage p(&s.form);
    // Until written, the buttons keep the speed button's own size.
    EXPECT_EQ(p.PreviousButton()->size(), QSize(23, 22));
    p.setGeometry(0, 0, 100, 45);
    p.show();
    EXPECT_EQ(p.PreviousButton()->pos(), QPoint(4, 10));
    // The second button follows the first after its width and the gap: 4 + 25 + 4 = 33. Centred,
    // the pair is 54 wide and starts at (100 - 54) / 2 = 23.
    EXPECT_EQ(p.NextButton()->pos(), QPoint(33, 10));
    p.Buttons().SetHorizJustify(true);
    EXPECT_EQ(p.PreviousButton()->pos(), QPoint(23, 10));
    p.Buttons().SetWidth(30);
    EXPECT_EQ(p.NextButton()->width(), 30);

    struct Case {
        int width;
        int height;
        int glyphs;
    };
    // Same rule as for the image list: 200 / 20 is held to 4. A glyph narrower than it is high, 10
    // / 20, still counts as one.
    for (const Case& c : { Case { 40, 20, 2 }, Case { 200, 20, 4 }, Case { 20, 0, 1 }, Case { 10, 20, 1 } }) {
        QPixmap glyph(c.width, c.height);
        p.Buttons().SetNextGlyph(glyph);
        EXPECT_EQ(p.NextButton()->NumGlyphs(), c.glyphs) << c.width << "x" << c.height;
    }
    p.SetNumGlyph(3);
    EXPECT_EQ(p.GetNumGlyph(), 3);
    // Loaded works the count out again from the previous button's glyph and so replaces the 3.
    // Only the next glyph was set above, and an empty one counts as 1.
    p.Loaded();
    EXPECT_EQ(p.GetNumGlyph(), 1) << "the empty previous glyph";
}
