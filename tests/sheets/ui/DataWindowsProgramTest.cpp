/*
 * Drives the data sheets from the main window's menu items and checks that the menu, the live
 * sheet widgets and the manager's record of open windows agree. A test triggers an item by its
 * object name, lets Settle() run where the result needs it, then reads the sheet count, the item's
 * check mark or IsDataWindowOpen(). Closing is tried from both ends, by the sheet's own subwindow
 * and by the document command, and the menu bar is compared as different windows become active.
 */
#include "SheetProgramFixture.h"
#include "core/DocumentSeams.h"
#include "sheets/ui/CrcDepth.h"
#include "sheets/ui/CrcDirDp.h"
#include "sheets/ui/MesCrack.h"
#include "sheets/ui/MesWidth.h"

namespace {

class DataWindowsProgramTest : public SheetProgramFixture {
protected:
    QStringList MenuTitles() const
    {
        // The titles keep their mnemonic marker, so callers have to look for "&Edit", not "Edit".
        QStringList titles;
        for (QAction* a : main->menuBar()->actions())
            titles << a->text();
        return titles;
    }
};

} // namespace

TEST_F(DataWindowsProgramTest, WindowMenuOpensEachSheetOnceAndChecksItsItem)
{
    struct Case {
        const char* item;
        int member;
        // Count is a template on the sheet type, so each row wraps its own instantiation in a
        // std::function to let one loop body serve all four sheets.
        std::function<int()> count;
    };
    const std::vector<Case> cases = {
        { "wmnDepthSheet", dwDepthSheet, [this] { return Count<TSheetCorrectDepth>(); } },
        { "wmnDirecSheet", dwDirectionSheet, [this] { return Count<TSheetCorrectDirDip>(); } },
        { "wmnWidthSheet", dwWidthSheet, [this] { return Count<TSheetMesWidth>(); } },
        { "wmnCrackSheet", dwDiscontinuitySheet, [this] { return Count<TSheetMesCrack>(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        QAction* item = main->Item(QString::fromLatin1(c.item));
        ASSERT_TRUE(item->isEnabled());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        Settle();
        EXPECT_EQ(c.count(), 1);
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(Manager().DataWindows()->IsDataWindowOpen(c.member));
        // Again: the open sheet comes to the front, no second one opens.
        Lum(true);
        item->trigger();
        Settle();
        EXPECT_EQ(c.count(), 1);
        // Triggering a checked QAction flips its mark, so this second look makes sure the item is
        // checked again while its sheet stays open.
        EXPECT_TRUE(item->isChecked());
        QWidget* active = main->MdiArea()->activeSubWindow()->widget();
        EXPECT_TRUE(active->inherits("TGridSheetForm"));
    }
}

TEST_F(DataWindowsProgramTest, ASheetsOwnCloseReleasesItsMemberActiveOrNot)
{
    auto* depth = Open<TSheetCorrectDepth>("wmnDepthSheet");
    auto* width = Open<TSheetMesWidth>("wmnWidthSheet");
    ASSERT_TRUE(depth && width);
    // The depth sheet is behind the width sheet when it is closed.
    ASSERT_EQ(main->MdiArea()->activeSubWindow()->widget(), width);
    // The subwindow that holds the sheet is closed, not the active one, so the release must follow
    // the closed sheet and leave the width sheet's entry alone.
    qobject_cast<QMdiSubWindow*>(depth->parentWidget())->close();
    Settle();
    EXPECT_EQ(Count<TSheetCorrectDepth>(), 0);
    EXPECT_FALSE(Manager().DataWindows()->IsDataWindowOpen(dwDepthSheet));
    EXPECT_FALSE(main->Item("wmnDepthSheet")->isChecked());
    EXPECT_TRUE(Manager().DataWindows()->IsDataWindowOpen(dwWidthSheet));
    EXPECT_TRUE(main->Item("wmnWidthSheet")->isChecked());
    // Reopened, it is a new one.
    EXPECT_NE(Open<TSheetCorrectDepth>("wmnDepthSheet"), nullptr);
    EXPECT_EQ(Count<TSheetCorrectDepth>(), 1);
}

TEST_F(DataWindowsProgramTest, ClosingTheDocumentClosesTheSheetsAndClearsTheirItems)
{
    Open<TSheetCorrectDepth>("wmnDepthSheet");
    Open<TSheetCorrectDirDip>("wmnDirecSheet");
    Open<TSheetMesCrack>("wmnCrackSheet");
    main->Item("fmCloseDoc")->trigger();
    Settle();
    // Counts are not negative, so a sum of zero means zero of each type.
    EXPECT_EQ(Count<TSheetCorrectDepth>() + Count<TSheetCorrectDirDip>() + Count<TSheetMesCrack>(), 0);
    EXPECT_FALSE(main->Item("wmnCrackSheet")->isChecked());
    EXPECT_FALSE(main->Item("wmnAnalyzInfo")->isChecked());
    EXPECT_FALSE(main->Item("wmnDepthSheet")->isChecked());
    EXPECT_FALSE(main->Item("wmnDirecSheet")->isChecked());
}

TEST_F(DataWindowsProgramTest, ActiveSheetMergesItsMenusIntoTheMainMenu)
{
    Open<TSheetCorrectDepth>("wmnDepthSheet");
    EXPECT_TRUE(MenuTitles().contains("&Edit"));
    EXPECT_TRUE(MenuTitles().contains("&View"));
    Open<TSheetMesWidth>("wmnWidthSheet");
    EXPECT_TRUE(MenuTitles().contains("&Edit"));
    // "&View" came from the depth sheet. It has to leave with that sheet's deactivation, or merged
    // menus would pile up.
    EXPECT_FALSE(MenuTitles().contains("&View"));
    // The information window has no menus of its own.
    main->Item("wmnAnalyzInfo")->trigger();
    Settle();
    EXPECT_FALSE(MenuTitles().contains("&Edit"));
}

TEST_F(DataWindowsProgramTest, NewDocumentOpensTheDirectionSheet)
{
    // The link dialog links the sample's Lum image.
    prompts.ExpectMessage(PromptAnswer::No, "");
    // The expected answer and the dialog handler are both in place before the trigger, because the
    // prompts come up while the command runs.
    WhenShown(linkDialog, [this](TImageLinkDlg& d) { LinkFiles(d, folder.Path(), 0, { "SAMPLE.LUM" }); });
    main->Item("fmNewDoc")->trigger();
    Settle();
    EXPECT_EQ(Count<TSheetCorrectDirDip>(), 1);
    EXPECT_TRUE(main->Item("wmnDirecSheet")->isChecked());
}
