/*
 * Checks window titles, column heads and menu texts of the correction and width sheets in English
 * (9) and Japanese (17), without a document. A Texts value holds what one sheet should show in one
 * language, and ExpectTexts compares a sheet with it. The depth graph is checked on its own, for
 * texts and sizes. The language goes into the constructor, so each round of a loop builds its
 * windows anew.
 */
#include "controls/GridController.h"
#include "controls/ui/DrawGrid.h"
#include "sheets/ui/CrcDepGr.h"
#include "sheets/ui/CrcDepth.h"
#include "sheets/ui/CrcDirDp.h"
#include "sheets/ui/MesWidth.h"

#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QShowEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Texts {
    const char* caption;
    // Heads in grid order from column 0; just the columns listed here are compared.
    std::vector<std::string> columns;
    // Pairs of an action's object name and the text it should show.
    std::vector<std::pair<const char*, const char*>> items;
};

QString ItemText(QWidget& form, const char* name)
{
    auto* item = form.findChild<QAction*>(QString::fromLatin1(name));
    return item ? item->text() : QStringLiteral("<none>");
}

void ExpectTexts(TGridSheetForm& sheet, const Texts& t)
{
    EXPECT_EQ(sheet.windowTitle().toStdString(), t.caption);
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        EXPECT_EQ(sheet.Grid().Column(static_cast<int>(c)).Caption, t.columns[c]) << c;
    for (const auto& [name, text] : t.items)
        EXPECT_EQ(ItemText(sheet, name).toStdString(), text) << name;
    // The Delete key is expected in both languages, so it is not part of Texts.
    EXPECT_EQ(sheet.findChild<QAction*>("emDelete")->shortcut(), QKeySequence(Qt::Key_Delete));
}

} // namespace

TEST(SheetTexts, DepthSheetInBothLanguages)
{
    const Texts english { "Depth Adjustment", { "No.", "Rec. Depth", "Adj. Depth" },
        { { "emDelete", "&Delete" }, { "emSelAll", "Select &All" }, { "smDelete", "&Delete" },
            { "vmShowCrcGraph", "Interpolation &Graph" }, { "vmEqualizeDepth", "&Interpolation" } } };
    // Some katakana here is half-width. The comparison is exact, so the full-width forms would not
    // match.
    const Texts japanese { "深度補正", { "No.", "記録深度", "補正深度" },
        { { "emDelete", "削除(&D)" }, { "emSelAll", "全選択(&A)" }, { "smDelete", "削除(&D)" },
            { "vmShowCrcGraph", "補正ｸﾞﾗﾌ(&G)" }, { "vmEqualizeDepth", "深度補正均一化(&I)" } } };
    for (const int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        TSheetCorrectDepth sheet(language);
        sheet.show();
        ExpectTexts(sheet, language == 17 ? japanese : english);
        EXPECT_EQ(sheet.EditMenu().title(), language == 17 ? "編集(&E)" : "&Edit");
        EXPECT_EQ(sheet.ViewMenu().title(), language == 17 ? "表示(&V)" : "&View");
        EXPECT_EQ(sheet.SummaryGrid().Cell(0, 0), language == 17 ? "開始" : "Start");
        EXPECT_EQ(sheet.SummaryGrid().Cell(0, 1), language == 17 ? "終了" : "End");
        // Without a document the sheet shows the entry row and 32 blank rows.
        EXPECT_EQ(sheet.Grid().LastDataRow(), 0);
    }
}

TEST(SheetTexts, DirectionAndWidthSheetsInBothLanguages)
{
    // Both sheets have the same three actions, so one list per language serves the two.
    const std::vector<std::pair<const char*, const char*>> englishItems
        = { { "emDelete", "&Delete" }, { "emSelAll", "Select &All" }, { "smDelete", "&Delete" } };
    const std::vector<std::pair<const char*, const char*>> japaneseItems
        = { { "emDelete", "削除(&D)" }, { "emSelAll", "全選択(&A)" }, { "smDelete", "削除(&D)" } };
    for (const int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        const bool jp = language == 17;
        TSheetCorrectDirDip direction(language);
        // This sheet is not shown first, so its texts must already be in place after construction.
        ExpectTexts(direction,
            jp ? Texts { "方位傾斜補正", { "No.", "記録深度", "補正深度", "方位", "傾斜" }, japaneseItems }
               : Texts { "Azimuth & Inc. Adjustment",
                   { "No.", "Rec. Depth", "Adj. Depth", "Azimuth", "Inclination" }, englishItems });
        TSheetMesWidth width(language);
        width.show();
        ExpectTexts(width,
            jp ? Texts { "計測幅", { "No.", "記録深度", "補正深度", "計測幅", "コメント" }, japaneseItems }
               : Texts { "Width", { "No.", "Rec. Depth", "Adj. Depth", "Width", "Comment" }, englishItems });
        // The width sheet has no View menu, unlike the depth sheet, so the lookup is expected to
        // find nothing.
        EXPECT_EQ(width.findChild<QMenu*>("ViewMenu"), nullptr);
    }
}

TEST(SheetTexts, GraphInBothLanguages)
{
    for (const int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        TCrcDepthGraphDlg graph(language);
        const bool jp = language == 17;
        EXPECT_EQ(graph.windowTitle(), jp ? "補正深度グラフ" : "Adjusted Depth Graph");
        EXPECT_EQ(graph.DispSupLine().text(), jp ? "補助線表示" : "Display Additional Line");
        // The sizes are the same in both languages: the window is as wide as the drawing area, and
        // 394 - 350 leaves 44 pixels of height for the rest.
        EXPECT_EQ(graph.GrArea().size(), QSize(512, 350));
        EXPECT_EQ(graph.size(), QSize(512, 394));
    }
}
