/*
 * Tests the dialog that edits one template item: its names, its type and its grid of choices with
 * in-place editors. Keys go to whichever widget has the focus, so each step first puts the focus
 * and the cursor where the keys are meant to land. Results are mostly read back from the dialog's
 * item, which shows whether an edit was really stored. The fixture's Show builds a fresh dialog,
 * so each pass of a case loop starts from the same choices.
 */
#include "files/ui/EditItem.h"
#include "TemplateDialogFixture.h"
#include "controls/GridController.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/NumEdit.h"
#include "files/LumTemplateFile.h"
#include "platform/ui/SjisQt.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// n choices named "選択1".. with colour n mod 8 and line type n mod 5.
tagItemChoiceList Choices(int n)
{
    // Zeroed first, so the properties and the unused slots are 0. Choices are numbered from 1, and
    // slot 0 is left empty.
    tagItemChoiceList list {};
    list.Count = n;
    for (int k = 1; k <= n; ++k) {
        tagItemChoice& c = list.Choices[k];
        std::strcpy(c.Name, S(("選択" + std::to_string(k)).c_str()).c_str());
        std::strcpy(c.ShortName, ("C" + std::to_string(k)).c_str());
        c.Color = ColorValueOf(k % 8);
        // The tests lean on these remainders: choice 3 has line type 3, choice 4 has 4, and choice
        // 5 wraps round to 0, the solid line.
        c.LineType = k % 5;
        c.LineWidth = 1;
    }
    return list;
}

class EditItemTest : public ::testing::Test {
protected:
    // The dialog shown on an item of that type with n choices.
    void Show(int type, int n, int language = 9, const char* identifier = "MY_ITEM")
    {
        host = std::make_unique<FakeTemplateHost>(language);
        dialog = std::make_unique<TEditAtrItemDlg>(*host);
        const tagItemChoiceList list = Choices(n);
        dialog->SetItem(S("項目").c_str(), identifier, &list, &type);
        dialog->show();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap Show in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Focus follows the active window, so the dialog is activated and the pending events are
        // handled before the first key is sent.
        dialog->activateWindow();
        QApplication::processEvents();
    }
    TDrawGrid& Sheet() { return dialog->DataSheet(); }
    TGridController& Grid() { return dialog->Grid(); }
    int N() { return dialog->Item().ChoiceRows(); }
    // Takes the focus away from an editor or a button first, so that the next KeyOnFocus reaches
    // the grid, then moves the cursor without a click.
    void At(int col, int row)
    {
        Sheet().setFocus();
        Sheet().SetCursor(col, row);
    }
    // Looks through every possible row and not only the first N(), so a selected entry row below
    // the choices is reported too: with three choices that is row 4.
    std::vector<int> Selected()
    {
        std::vector<int> rows;
        for (int r = 1; r <= kMaxItemChoices; ++r)
            if (Grid().IsRowSelected(r))
                rows.push_back(r);
        return rows;
    }
    std::string Name(int n) { return dialog->Item().ChoiceText(n, ccName); }
    QPushButton* Button(const char* name)
    {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Number columns open NumEditBox and text columns TextEditEx, so both have to be hidden for no
    // editor to be open.
    bool EditorOpen() { return dialog->NumEditBox().isVisible() || dialog->TextEditEx().isVisible(); }

    // Declared before the dialog that is built on it, so that at teardown members go in reverse
    // order and the dialog is destroyed first.
    std::unique_ptr<FakeTemplateHost> host;
    std::unique_ptr<TEditAtrItemDlg> dialog;
};

} // namespace

TEST_F(EditItemTest, EnterOnTheLastColumnOfRowThreeAppendsChoiceFourAsASolidBlackLine)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 3));
    At(5, 3);
    KeyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(dialog->NumEditBox().isVisible());
    // Choice 3 was made with line type 3 % 5 = 3, so the editor has loaded the cell's own value.
    EXPECT_EQ(dialog->NumEditBox().Real(), 3);
    KeyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(dialog->TextEditEx().isVisible());
    // The second Enter leaves the last column, so the cursor wraps to column 1 of the next row.
    // Row 4 is the entry row below three choices, and opening its editor is what adds choice 4.
    EXPECT_EQ(Sheet().Col(), 1);
    EXPECT_EQ(Sheet().Row(), 4);
    ASSERT_EQ(N(), 4);
    const tagItemChoice& added = dialog->Item().Choice(4);
    EXPECT_EQ(added.LineType, 0);
    EXPECT_EQ(added.LineWidth, 1);
    EXPECT_EQ(added.Color, 0);
    EXPECT_EQ(added.Property, 0);
    // Esc keeps the new choice, nameless.
    KeyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(N(), 4);
    EXPECT_EQ(Name(4), "");
    // The focus has to return to the grid when the editor closes, or the next key would go nowhere
    // useful.
    EXPECT_TRUE(Sheet().hasFocus());
}

TEST_F(EditItemTest, TypedTextIsKeptByEnterOrTabAndDroppedByAClickElsewhere)
{
    struct Case {
        const char* name;
        std::function<void()> finish;
        bool kept;
    };
    const std::vector<Case> cases = {
        { "enter", [] { KeyOnFocus(Qt::Key_Return); }, true },
        { "tab", [] { KeyOnFocus(Qt::Key_Tab); }, true },
        { "shift+tab", [] { KeyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier); }, true },
        { "click on another row", [this] { ClickCell(Sheet(), 2, 1); }, false },
        { "click on the number cell", [this] { ClickCell(Sheet(), 0, 2); }, false },
        { "esc", [] { KeyOnFocus(Qt::Key_Escape); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so choice 2 has its first name again and a dropped edit can be
        // told from one kept by an earlier case.
        ASSERT_NO_FATAL_FAILURE(Show(ITEM_ATTR, 3, 17));
        At(1, 2);
        KeyOnFocus(Qt::Key_Return);
        ASSERT_TRUE(dialog->TextEditEx().hasFocus());
        // Selects the old name so that the typed text replaces it and is not added to it.
        dialog->TextEditEx().selectAll();
        TypeOnFocus(QStringLiteral("粘土質"));
        c.finish();
        EXPECT_EQ(Name(2), c.kept ? S("粘土質") : S("選択2"));
    }
}

TEST_F(EditItemTest, ShiftRangesAndDeletingTheSelectedChoices)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 5));
    At(1, 2);
    // Shift is pressed on its own and released only after the arrows, as a held key is. A keyClick
    // would release it at once.
    QTest::keyPress(&Sheet(), Qt::Key_Shift, Qt::ShiftModifier);
    KeyOnFocus(Qt::Key_Down, Qt::ShiftModifier);
    KeyOnFocus(Qt::Key_Down, Qt::ShiftModifier);
    // Each step selects the row it leaves, not the one it reaches: going from row 2 to row 4
    // selects 2 and 3, with the cursor one row past the range.
    EXPECT_EQ(Selected(), (std::vector { 2, 3 }));
    EXPECT_EQ(Sheet().Row(), 4);
    // Several rows: deletable, not movable.
    EXPECT_TRUE(Button("DelItem")->isEnabled());
    EXPECT_FALSE(Button("UpItem")->isEnabled());
    EXPECT_FALSE(Button("DownItem")->isEnabled());
    // Going back over the same rows takes them out of the selection again, so two steps up empty
    // it.
    KeyOnFocus(Qt::Key_Up, Qt::ShiftModifier);
    KeyOnFocus(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(Button("DelItem")->isEnabled());
    QTest::keyRelease(&Sheet(), Qt::Key_Shift);

    // Rows 2 to 4 of 5 go; choices 1 and 5 stay as 1 and 2.
    At(1, 2);
    QTest::keyPress(&Sheet(), Qt::Key_Shift, Qt::ShiftModifier);
    // Three steps from row 2 leave rows 2, 3 and 4 and end on row 5, which gives the range
    // asserted below.
    for (int i = 0; i < 3; ++i)
        KeyOnFocus(Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyRelease(&Sheet(), Qt::Key_Shift);
    ASSERT_EQ(Selected(), (std::vector { 2, 3, 4 }));
    ASSERT_EQ(Sheet().Row(), 5);
    KeyOnFocus(Qt::Key_Delete);
    ASSERT_EQ(N(), 2);
    EXPECT_EQ(Name(1), S("選択1"));
    EXPECT_EQ(Name(2), S("選択5"));
    // The cursor goes to the place of the first deleted row, where the old choice 5 now stands.
    EXPECT_EQ(Sheet().Row(), 2);
    EXPECT_EQ(Sheet().Col(), 1);
    EXPECT_TRUE(Selected().empty());
}

// With three choices, row 4 is the entry row: it can be selected but holds no choice. Deleting it
// must clear the selection and leave the count alone, not remove choice 3 or count down.
TEST_F(EditItemTest, DeletingAnEntryRowSelectionKeepsEveryChoice)
{
    struct Case {
        const char* name;
        std::function<void()> select;
    };
    const std::vector<Case> cases = {
        { "space",
            [this] {
                At(1, 4);
                KeyOnFocus(Qt::Key_Space);
            } },
        { "click in its number cell", [this] { ClickCell(Sheet(), 0, 4); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 3));
        c.select();
        // Asserted before the delete, because with nothing selected the checks below would pass
        // without testing anything.
        ASSERT_EQ(Selected(), std::vector { 4 });
        KeyOnFocus(Qt::Key_Delete);
        EXPECT_EQ(N(), 3);
        EXPECT_EQ(Name(3), S("選択3"));
        EXPECT_TRUE(Selected().empty());
        // The delete button of the selection stays off too.
        dialog->DelItemClick();
        // The handler was called directly, past any disabled button, so it has to refuse by
        // itself.
        EXPECT_EQ(N(), 3);
    }
}

TEST_F(EditItemTest, MovesKeepToTheChoicesAndSelectTheMovedOne)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 4));
    // Up on row 1 and Down on row N do nothing.
    At(1, 1);
    KeyOnFocus(Qt::Key_Space);
    EXPECT_FALSE(Button("UpItem")->isEnabled());
    EXPECT_TRUE(Button("DownItem")->isEnabled());
    // A click on the disabled button would not reach the handler. The direct call shows that the
    // handler keeps to the first row by itself, and DownItemClick below does the same for the
    // last.
    dialog->UpItemClick();
    EXPECT_EQ(Name(1), S("選択1"));
    At(1, 4);
    KeyOnFocus(Qt::Key_Space);
    EXPECT_FALSE(Button("DownItem")->isEnabled());
    dialog->DownItemClick();
    EXPECT_EQ(Name(4), S("選択4"));
    // Up on row 4 swaps every field with row 3; the row goes along, selected.
    QTest::mouseClick(Button("UpItem"), Qt::LeftButton);
    EXPECT_EQ(Name(3), S("選択4"));
    EXPECT_EQ(Name(4), S("選択3"));
    // Choice 4 was made with line type 4 and choice 3 with 3, so a 4 here shows that more than the
    // name has moved.
    EXPECT_EQ(dialog->Item().Choice(3).LineType, 4);
    EXPECT_EQ(Sheet().Row(), 3);
    EXPECT_EQ(Selected(), std::vector { 3 });
    // The menu's Ctrl+Down moves it back while the grid has the focus.
    Sheet().setFocus();
    KeyOnFocus(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Name(4), S("選択4"));
    EXPECT_EQ(Sheet().Row(), 4);
    EXPECT_EQ(Selected(), std::vector { 4 });
}

TEST_F(EditItemTest, TheRightButtonOpensTheMenuWithTheButtonsStates)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 3));
    At(1, 2);
    KeyOnFocus(Qt::Key_Space);
    // Only the release is sent, which is enough to open the menu. The event goes to the viewport
    // because CellRect gives positions in it.
    QTest::mouseRelease(Sheet().viewport(), Qt::RightButton, {}, Sheet().CellRect(2, 2).center());
    QMenu& menu = dialog->SheetMenu();
    ASSERT_TRUE(menu.isVisible());
    std::vector<std::string> names;
    for (QAction* a : menu.actions()) {
        names.push_back(a->objectName().toStdString());
        // Row 2 of three can be deleted and has a neighbour on both sides, so all three actions
        // apply.
        EXPECT_TRUE(a->isEnabled()) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string> { "smDelete", "smMoveUp", "smMoveDown" }));
    menu.close();
    // Without a selection the menu offers nothing.
    KeyOnFocus(Qt::Key_Escape);
    QTest::mouseRelease(Sheet().viewport(), Qt::RightButton, {}, Sheet().CellRect(2, 2).center());
    ASSERT_TRUE(menu.isVisible());
    for (QAction* a : menu.actions())
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    menu.close();
}

TEST_F(EditItemTest, OnlySortAndAttrItemsOpenEditors)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 3));
    ClickRadio(dialog->TypeButton(ITEM_LENGTH));
    EXPECT_EQ(dialog->Item().Type(), ITEM_LENGTH);
    // The count is 0 for a type without choices, although the list itself is kept: N() gives 3
    // again once a choice type is picked below.
    EXPECT_EQ(N(), 0);
    At(1, 1);
    KeyOnFocus(Qt::Key_Return);
    EXPECT_FALSE(EditorOpen());
    // Double-clicking is the second way to open an editor and has to be refused as well, without
    // moving the cursor or adding a choice.
    DoubleClickCell(Sheet(), 1, 1);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Sheet().Col(), 1);
    EXPECT_EQ(Sheet().Row(), 1);
    EXPECT_EQ(N(), 0);
    // The same choices come back with a choice type, their properties editable.
    ClickRadio(dialog->TypeButton(ITEM_ATTR));
    EXPECT_EQ(dialog->Item().Type(), ITEM_ATTR);
    EXPECT_EQ(N(), 3);
    EXPECT_FALSE(Grid().Column(ccProperty).Fixed);
    At(3, 2);
    KeyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(dialog->NumEditBox().isVisible());
    EXPECT_EQ(dialog->NumEditBox().Max(), kPropertyMax);
    // A type change while editing closes the editor unstored.
    ClickRadio(dialog->TypeButton(ITEM_STRING));
    EXPECT_FALSE(EditorOpen());
    // The column follows the type in both directions: open for ITEM_ATTR above, fixed again once
    // the item is a string.
    EXPECT_TRUE(Grid().Column(ccProperty).Fixed);
}

TEST_F(EditItemTest, WithThirtyTwoChoicesThereIsNoEntryRow)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 32));
    // Scrolls the last rows into view, so that the editor opens on a cell that can be seen.
    Sheet().SetTopRow(25);
    At(5, 32);
    KeyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(dialog->NumEditBox().isVisible());
    KeyOnFocus(Qt::Key_Return);
    // The second Enter stores the value but has no row 33 to go on to. The editor closes, the
    // cursor stays in the last cell and no choice is added.
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(N(), 32);
    EXPECT_EQ(Sheet().Row(), 32);
    EXPECT_EQ(Sheet().Col(), 5);
}

TEST_F(EditItemTest, EditorsTakeTheColumnsLimitsAndRefuseCommasInNames)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 1, 17));
    struct Case {
        int col;
        QString typed;
        std::string stored;
    };
    // The first text is cut at a whole character. Column 2 is shorter: of seven double-byte
    // characters six are kept, which is 12 bytes. Commas are left out while the text around them
    // stays, so "a,b,c" becomes "abc".
    const std::vector<Case> cases = {
        // 32 bytes: sixteen double-byte characters of twenty.
        { 1, QString(20, QChar(0x5CA9)), S(QString(16, QChar(0x5CA9)).toUtf8().constData()) },
        { 1, QStringLiteral("a,b,c"), "abc" },
        { 2, QStringLiteral("短縮名前ですね"), S("短縮名前です") },
        { 2, QStringLiteral("x,y"), "xy" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        At(c.col, 1);
        KeyOnFocus(Qt::Key_Return);
        ASSERT_TRUE(dialog->TextEditEx().hasFocus());
        dialog->TextEditEx().selectAll();
        TypeOnFocus(c.typed);
        KeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(dialog->Item().ChoiceText(1, c.col), c.stored);
        // Enter has stored the text and may have gone on to edit the next cell. Esc closes that
        // editor, so the next case starts from the grid.
        KeyOnFocus(Qt::Key_Escape);
    }
    // Number columns: their range, no minus sign, whole numbers.
    const int limits[] = { 0, 0, 0, kPropertyMax, kColorIndexMax, kLineTypeMax };
    for (int col = ccProperty; col <= ccLineType; ++col) {
        At(col, 1);
        KeyOnFocus(Qt::Key_Return);
        ASSERT_TRUE(dialog->NumEditBox().isVisible());
        EXPECT_EQ(dialog->NumEditBox().Min(), 0);
        EXPECT_EQ(dialog->NumEditBox().Max(), limits[col]);
        EXPECT_FALSE(dialog->NumEditBox().EnableNegative());
        EXPECT_EQ(dialog->NumEditBox().NumDecimals(), 0);
        KeyOnFocus(Qt::Key_Escape);
    }
    // The display name and identifier keep to what the template file reads back.
    dialog->EditDispName().setFocus();
    dialog->EditDispName().selectAll();
    TypeOnFocus(QString(20, QChar(0x3042)));
    // Twenty characters of two bytes would take 40 bytes; the box stops at 30, which is fifteen of
    // them.
    EXPECT_EQ(QStringToSjis(dialog->EditDispName().text()).size(), 30u);
}

TEST_F(EditItemTest, ClosingChecksAskInTheirOrderAndAFixedItemNeedsOnlyItsName)
{
    struct Case {
        const char* name;
        const char* identifier;
        int type;
        QString typedName;
        QString typedIdentifier;
        const char* message;
    };
    // Each of the first cases fills in one thing more than the one before, so the message moves
    // from name to identifier to type and then stays away. That fixes the order of the checks.
    const std::vector<Case> cases = {
        { "new, empty", "", 0, "", "", "表示名を指定してください。" },
        { "new, a name", "", 0, "名前", "", "識別子を指定してください。" },
        { "new, both texts", "", 0, "名前", "MY_ID", "識別形式を指定してください。" },
        { "new, complete", "", ITEM_STRING, "名前", "MY_ID", nullptr },
        { "depth, emptied", REC_DEPTH, ITEM_LENGTH, "", "", "表示名を指定してください。" },
        { "depth, named", REC_DEPTH, ITEM_LENGTH, "記録深度", "", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Show(ITEM_LENGTH, 0, 9, c.identifier));
        const int type = c.type;
        // Replaces the item that Show has set. Null stands for no name and no choices, and a type
        // of 0 is passed as null too, so that a new item starts with no type chosen.
        dialog->SetItem(nullptr, c.identifier, nullptr, type != 0 ? &type : nullptr);
        const bool fixed = std::string(c.identifier) == REC_DEPTH;
        EXPECT_EQ(dialog->EditIdentName().isReadOnly(), fixed);
        EXPECT_EQ(dialog->TypeButton(ITEM_SORT)->isEnabled(), !fixed);
        dialog->EditDispName().setText(c.typedName);
        // setText also writes into a read-only box, so for the fixed item it is left out.
        // Otherwise the empty case text would wipe the identifier expected below.
        if (!fixed)
            dialog->EditIdentName().setText(c.typedIdentifier);
        ScriptedPrompts prompts;
        if (c.message)
            prompts.ExpectMessage(PromptAnswer::Ok, c.message);
        QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
        EXPECT_EQ(dialog->isVisible(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(prompts.Asked()[0].caption, "Edit Item");
            EXPECT_EQ(prompts.Asked()[0].icon, PromptIcon::Information);
            // A refused dialog is still open and has no result to read.
            continue;
        }
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        char name[kItemTextSize] = "";
        char identifier[kItemTextSize] = "";
        // The last two arguments are null because only the texts are wanted here.
        dialog->GetItem(name, identifier, nullptr, nullptr);
        EXPECT_EQ(std::string(name), QStringToSjis(c.typedName));
        EXPECT_STREQ(identifier, fixed ? REC_DEPTH : "MY_ID");
    }
    // ELEVATION is a user item: its identifier and type stay editable.
    const int length = ITEM_LENGTH;
    dialog->SetItem("Elev", ELEVATION, nullptr, &length);
    EXPECT_FALSE(dialog->EditIdentName().isReadOnly());
    EXPECT_TRUE(dialog->TypeButton(ITEM_SORT)->isEnabled());
}

TEST_F(EditItemTest, CancelAndTheCloseBoxDropTheChangesUnchecked)
{
    for (const bool closeBox : { false, true }) {
        SCOPED_TRACE(closeBox);
        ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 2));
        // OK would refuse an empty name with a message. That nothing is asked below therefore
        // shows that neither way out runs the checks.
        dialog->EditDispName().setText(QString());
        ScriptedPrompts prompts;
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(prompts.Asked().empty());
    }
}

TEST_F(EditItemTest, TheExampleSheetShowsTheColumnsValuesAndSetsThemByDoubleClick)
{
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 2));
    struct Case {
        int col;
        int count;
        int rows;
    };
    // The example sheet has four cells to a row: 4 values fill one row, while 5 and 8 need two. A
    // text column has no values but keeps one empty row. Column 2 comes last to show that the
    // sheet shrinks again.
    for (const Case& c :
        std::vector<Case> { { 1, 0, 1 }, { 3, 4, 1 }, { 4, 8, 2 }, { 5, 5, 2 }, { 2, 0, 1 } }) {
        SCOPED_TRACE(c.col);
        ClickCell(Sheet(), c.col, 2);
        EXPECT_EQ(dialog->ExampleColumn(), c.col);
        EXPECT_EQ(dialog->ExampleCount(), c.count);
        EXPECT_EQ(dialog->ExampleSheet().RowCount(), c.rows);
    }
    // Colour 5 (cyan) for choice 2, from the second row of the sheet.
    ClickCell(Sheet(), 4, 2);
    // Column 1 of row 1 is value 1 * 4 + 1 = 5. Choice 2 started with colour 2, so the check below
    // sees a real change.
    DoubleClickCell(dialog->ExampleSheet(), 1, 1);
    EXPECT_EQ(dialog->Item().Choice(2).Color, 0xFFFF00);
    // A cell past the values does nothing.
    ClickCell(Sheet(), 3, 2);
    dialog->ExampleSheetDblClick(0, 1);
    // The property has four values, 0 to 3, and the cell in column 0 of row 1 would be number 4.
    EXPECT_EQ(dialog->Item().Choice(2).Property, 0);
    // An open editor closes unstored first.
    ClickCell(Sheet(), 5, 1);
    KeyOnFocus(Qt::Key_Return);
    ASSERT_TRUE(dialog->NumEditBox().isVisible());
    dialog->ExampleSheetDblClick(3, 0);
    EXPECT_FALSE(EditorOpen());
    // Choice 1 started with line type 1. If the open editor stored its text after the
    // double-click, the 1 would come back over the 3.
    EXPECT_EQ(dialog->Item().Choice(1).LineType, 3);
}

TEST_F(EditItemTest, CellsShowSwatchesAndLineStyles)
{
    // Five choices are the fewest that give both a solid line, 5 % 5 = 0, and a dotted one, 2 % 5
    // = 2.
    ASSERT_NO_FATAL_FAILURE(Show(ITEM_SORT, 5, 17));
    QApplication::processEvents();
    const QImage image = Sheet().viewport()->grab().toImage();
    // The swatch of choice 2 is red, inside a two-pixel margin.
    const QRect swatch = Sheet().CellRect(ccColor, 2);
    EXPECT_EQ(image.pixelColor(swatch.center()), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(swatch.topLeft()), QColor(Qt::red));
    // A solid line (choice 5) inks every pixel of its run, a dotted one (choice 2) about half.
    auto inked = [&](int row) {
        const QRect cell = Sheet().CellRect(ccLineType, row);
        int n = 0;
        for (int x = cell.left() + 4; x <= cell.right() - 4; ++x)
            n += image.pixelColor(x, cell.center().y()).lightness() < 64;
        return std::pair(n, cell.width() - 8);
    };
    const auto [solid, run] = inked(5);
    // One pixel may be missing, so a line that stops just short of the end still counts as solid.
    EXPECT_GE(solid, run - 1);
    const auto [dotted, unused] = inked(2);
    // The band from a quarter to three quarters leaves room for where the dots happen to start,
    // yet shuts out both a solid line and an empty cell.
    EXPECT_LT(dotted, run * 3 / 4);
    EXPECT_GT(dotted, run / 4);
    // The property column names the choice's property by the item type.
    EXPECT_EQ(Grid().Column(ccProperty).Caption, "特性");
}
