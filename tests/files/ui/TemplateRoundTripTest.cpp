/*
 * Drives the template editor and its item dialog by keyboard and mouse to build a ten-item
 * template, then follows it through two file formats. Items() is the single source: FillItem types
 * each spec into the modal dialog, and the test compares the stored template with the same specs.
 * The template is next saved and reopened as TPL, where ExpectEqual compares it field by field,
 * and last as ATR, where short names and one marked sort choice remain. The stages build on each
 * other, since each save writes what the editor holds at that point.
 */
#include "TemplateDialogFixture.h"
#include "controls/ui/EditEx.h"
#include "files/FileHandle.h"
#include "files/LumTemplateFile.h"
#include "files/ui/EditItem.h"
#include "files/ui/EditTmpl.h"
#include "tests/fixtures/ScratchFolder.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ChoiceSpec {
    QString name;
    QString shortName;
    // Runs from 0 to 3 in these specs; 1 is the value counted as marked after the ATR round trip.
    int property;
    // The number typed into the cell, not what is stored: the template holds ColorValueOf(color).
    int color;
    int lineType;
};

struct ItemSpec {
    QString name;
    QString identifier;
    int type;
    std::vector<ChoiceSpec> choices;
};

// Twelve sort choices through every colour and line style, Japanese names.
std::vector<ChoiceSpec> SortChoices()
{
    std::vector<ChoiceSpec> choices;
    // The remainders have different periods, so k = 9 gives property 1, colour 1 and line type 4.
    // Property 1 falls on k = 1, 5 and 9, which leaves the ATR stage three candidates for its one
    // marked choice.
    for (int k = 1; k <= 12; ++k)
        choices.push_back(
            { QStringLiteral("亀裂%1").arg(k), QStringLiteral("亀%1").arg(k), k % 4, k % 8, k % 5 });
    return choices;
}

// Every type once; identifiers the program's own where it has one.
std::vector<ItemSpec> Items()
{
    // ATR_SORT and ATR_FORM are looked up by identifier after the ATR reload, and the test expects
    // ten items, with twelve and three choices on those two, so a change here has to be carried
    // over there.
    return {
        { QStringLiteral("深度"), QStringLiteral("REC_DEPTH"), ITEM_LENGTH, {} },
        { QStringLiteral("開口量"), QStringLiteral("REC_WIDTH"), ITEM_WIDTH, {} },
        { QStringLiteral("区分"), QStringLiteral("ATR_SORT"), ITEM_SORT, SortChoices() },
        { QStringLiteral("形状"), QStringLiteral("ATR_FORM"), ITEM_ATTR,
            { { QStringLiteral("平滑"), QStringLiteral("平"), 1, 2, 0 },
                { QStringLiteral("粗い"), QStringLiteral("粗"), 2, 3, 1 },
                { QStringLiteral("階段状"), QStringLiteral("階"), 3, 7, 2 } } },
        { QStringLiteral("走向傾斜"), QStringLiteral("REC_STR_DIP"), ITEM_STRIKE_DIP, {} },
        { QStringLiteral("傾斜方位"), QStringLiteral("REC_DIR_DIP"), ITEM_DIPDIR_DIP, {} },
        { QStringLiteral("右落ち"), QStringLiteral("REC_STR_RIGHT"), ITEM_STR_RIGHT, {} },
        { QStringLiteral("角度一"), QStringLiteral("MY_ANGLE1"), ITEM_ANGLE1, {} },
        { QStringLiteral("角度二"), QStringLiteral("MY_ANGLE2"), ITEM_ANGLE2, {} },
        { QStringLiteral("所見"), QStringLiteral("WRT_COMMENT"), ITEM_STRING, {} },
    };
}

void TypeInto(QWidget& field, const QString& text)
{
    // TypeOnFocus sends to whatever has the focus, so the focus moves first; selecting all makes
    // the text replace what a line edit already holds.
    field.setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        edit->selectAll();
    TypeOnFocus(text);
}

// Types the value into the editor the last key opened and stores it with Enter.
void EnterValue(const QString& text)
{
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << "no cell editor open";
    qobject_cast<QLineEdit*>(editor)->selectAll();
    TypeOnFocus(text);
    KeyOnFocus(Qt::Key_Return);
}

// The item dialog's part: texts, type and the choices by keyboard, each
// choice started on the entry row; the last line style by a double click on
// the example sheet, so that no choice is left over.
void FillItem(TEditAtrItemDlg& d, const ItemSpec& item)
{
    TypeInto(d.EditDispName(), item.name);
    TypeInto(d.EditIdentName(), item.identifier);
    ClickRadio(d.TypeButton(item.type));
    TDrawGrid& grid = d.DataSheet();
    for (std::size_t k = 0; k < item.choices.size(); ++k) {
        const ChoiceSpec& c = item.choices[k];
        // Only the first cell needs a key to open it. From there the Enter in EnterValue moves on
        // to the next cell, and after the line type to the next choice's row.
        if (k == 0) {
            grid.setFocus(Qt::TabFocusReason);
            KeyOnFocus(Qt::Key_Return);
        }
        ASSERT_EQ(grid.Row(), static_cast<int>(k) + 1);
        // A fatal failure only leaves the helper it occurs in; the wrapper makes FillItem return
        // as well, and WhileModal then closes the dialog.
        ASSERT_NO_FATAL_FAILURE(EnterValue(c.name));
        ASSERT_NO_FATAL_FAILURE(EnterValue(c.shortName));
        ASSERT_NO_FATAL_FAILURE(EnterValue(QString::number(c.property)));
        ASSERT_NO_FATAL_FAILURE(EnterValue(QString::number(c.color)));
        if (k + 1 < item.choices.size()) {
            ASSERT_NO_FATAL_FAILURE(EnterValue(QString::number(c.lineType)));
            continue;
        }
        // The fourth Enter left the line type editor open; Escape closes it so that the style can
        // come from the sheet, four to a row: type 2 is column 2, row 0, and type 4 would be
        // column 0, row 1.
        KeyOnFocus(Qt::Key_Escape);
        ASSERT_EQ(d.ExampleColumn(), ccLineType);
        DoubleClickCell(d.ExampleSheet(), c.lineType % 4, c.lineType / 4);
    }
    QTest::mouseClick(d.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
}

void ExpectEqual(const TLumTemplate& a, const TLumTemplate& b)
{
    EXPECT_STREQ(a.Title, b.Title);
    ASSERT_EQ(a.GetItemCount(), b.GetItemCount());
    for (int n = 1; n <= a.GetItemCount(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_STREQ(a.DisplayNames[n], b.DisplayNames[n]);
        EXPECT_STREQ(a.Identifiers[n], b.Identifiers[n]);
        EXPECT_EQ(a.ItemTypes[n], b.ItemTypes[n]);
        // A null list counts as 0 choices, so an item with no list and one with an empty list
        // compare equal.
        const int count = a.ChoiceLists[n] ? a.ChoiceLists[n]->Count : 0;
        ASSERT_EQ(count, b.ChoiceLists[n] ? b.ChoiceLists[n]->Count : 0);
        for (int k = 1; k <= count; ++k) {
            const tagItemChoice& x = a.ChoiceLists[n]->Choices[k];
            const tagItemChoice& y = b.ChoiceLists[n]->Choices[k];
            EXPECT_STREQ(x.Name, y.Name);
            EXPECT_STREQ(x.ShortName, y.ShortName);
            EXPECT_EQ((std::vector { x.Property, x.LineType, x.LineWidth, x.Color }),
                (std::vector { y.Property, y.LineType, y.LineWidth, y.Color }));
        }
    }
}

} // namespace

TEST(TemplateRoundTrip, ATemplateMadeInTheDialogsReopensAsTplAndAsWhatAtrKeeps)
{
    ScratchFolder folder;
    FakeTemplateHost host(17);
    TEditAtrItemDlg item(host);
    TEditTemplateDlg editor(host, item);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    TypeInto(editor.EditExplain(), QStringLiteral("試験用テンプレート"));
    const std::vector<ItemSpec> items = Items();
    for (const ItemSpec& spec : items) {
        SCOPED_TRACE(spec.identifier.toStdString());
        // The click does not return until the modal dialog has closed; FillItem runs meanwhile
        // from WhileModal's timer.
        const bool shown = WhileModal<TEditAtrItemDlg>([&](TEditAtrItemDlg& d) { FillItem(d, spec); },
            [&] { QTest::mouseClick(editor.findChild<QPushButton*>("AddItem"), Qt::LeftButton); });
        ASSERT_TRUE(shown);
        ASSERT_FALSE(item.isVisible()) << "the item dialog did not close";
    }
    const TLumTemplate& made = editor.Editing().Template();
    ASSERT_EQ(made.GetItemCount(), 10);
    EXPECT_EQ(std::string(made.Title), S("試験用テンプレート"));
    // What the dialogs stored is what was typed.
    for (int n = 1; n <= 10; ++n) {
        const ItemSpec& spec = items[n - 1];
        EXPECT_EQ(std::string(made.DisplayNames[n]), S(spec.name.toUtf8().constData()));
        EXPECT_EQ(made.ItemTypes[n], spec.type);
        const int count = made.ChoiceLists[n] ? made.ChoiceLists[n]->Count : 0;
        ASSERT_EQ(count, static_cast<int>(spec.choices.size())) << n;
        for (int k = 1; k <= count; ++k) {
            const ChoiceSpec& c = spec.choices[k - 1];
            const tagItemChoice& got = made.ChoiceLists[n]->Choices[k];
            EXPECT_EQ(std::string(got.Name), S(c.name.toUtf8().constData()));
            EXPECT_EQ(std::string(got.ShortName), S(c.shortName.toUtf8().constData()));
            // The line width is never typed, yet 1 is expected for each choice.
            EXPECT_EQ((std::vector { got.Property, got.Color, got.LineType, got.LineWidth }),
                (std::vector { c.property, ColorValueOf(c.color), c.lineType, 1 }));
        }
    }

    // As a template file it reopens equal.
    ScriptedPrompts prompts;
    const std::string tpl = folder.File("試験.TPL");
    prompts.ExpectSaveFile(tpl);
    editor.findChild<QAction*>("fmSaveAsAtr")->trigger();
    ASSERT_FALSE(editor.Editing().Modified());
    TLumTemplate back;
    TLumTemplateFile file;
    ASSERT_EQ(file.LoadFromFile(NativePath(tpl), back), 1) << file.GetError();
    ExpectEqual(made, back);
    prompts.ExpectOpenFile(tpl);
    // New comes before Open so that the match has to come from the file. The yardstick is back, a
    // separate object that these actions leave alone.
    editor.findChild<QAction*>("fmNewAtr")->trigger();
    editor.findChild<QAction*>("fmOpenAtr")->trigger();
    ExpectEqual(editor.Editing().Template(), back);

    // As an old attribute file: the short names of the sort and form
    // choices, one marked sort choice.
    const std::string atr = folder.File("試験.ATR");
    prompts.ExpectSaveFile(atr);
    editor.findChild<QAction*>("fmSaveAsAtr")->trigger();
    ASSERT_EQ(folder.Read("試験.ATR").size(), 704u);
    prompts.ExpectOpenFile(atr);
    editor.findChild<QAction*>("fmOpenAtr")->trigger();
    const TLumTemplate& old = editor.Editing().Template();
    // The result serves as an index into lists that count from 1, hence the checks for more than
    // 0.
    const int sortItem = old.FindItem("ATR_SORT");
    const int formItem = old.FindItem("ATR_FORM");
    ASSERT_GT(sortItem, 0);
    ASSERT_GT(formItem, 0);
    const tagItemChoiceList& sort = *old.ChoiceLists[sortItem];
    ASSERT_EQ(sort.Count, 12);
    int marked = 0;
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(
            std::string(sort.Choices[k].ShortName), S(QStringLiteral("亀%1").arg(k).toUtf8().constData()));
        // The long name is not kept: 亀裂3 comes back as 亀3 in both fields.
        EXPECT_EQ(std::string(sort.Choices[k].Name), std::string(sort.Choices[k].ShortName));
        if (sort.Choices[k].Property == 1) {
            ++marked;
            EXPECT_EQ(k % 4, 1) << "a choice that had the first property";
        }
        // Typed colours are not kept either; each choice comes back with 0.
        EXPECT_EQ(sort.Choices[k].Color, 0);
    }
    EXPECT_EQ(marked, 1);
    ASSERT_EQ(old.ChoiceLists[formItem]->Count, 3);
    EXPECT_EQ(std::string(old.ChoiceLists[formItem]->Choices[3].ShortName), S("階"));
}
