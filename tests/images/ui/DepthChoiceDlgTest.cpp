/*
 * Drives the depth dialog through open(), which returns at once, so that a test can read the
 * widgets, type or click, and then check result() and Depth. MinDepth and MaxDepth are in metres,
 * while Depth counts 100000 to the metre; all three are set before open().
 */
#include "images/ui/DepthChoiceDlg.h"

#include "controls/ui/NumEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/images/ui/FakeImageWindowHost.h"

TEST(SpecifyDepthDlg, ShowsTheRangeAndReturnsTheTypedDepthHeldToIt)
{
    struct Case {
        int language;
        const char* typed;
        int depth;
    };
    // A depth outside the range is not refused but held to the limit: 25 m with MaxDepth 20 comes
    // back as 2000000.
    const Case cases[] = {
        { 9, "15.5", 1550000 },
        { 17, "12.001", 1200100 },
        { 9, "25", 2000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TSpecifyDepthDlg dlg(c.language);
        dlg.MinDepth = 10;
        dlg.MaxDepth = 20;
        dlg.Depth = 1234500;
        dlg.open();
        EXPECT_EQ(dlg.DepthRange->text(),
            c.language == 17 ? QString::fromUtf8("10.000 ～ 20.000 (m)")
                             : QStringLiteral("10.000 to 20.000 (m)"));
        EXPECT_EQ(dlg.windowTitle(),
            c.language == 17 ? QString::fromUtf8("深度指定") : QStringLiteral("Read From..."));
        EXPECT_DOUBLE_EQ(dlg.EditDepth->Real(), 12.345);
        dlg.EditDepth->setFocus();
        // Typing must replace the 12.345 shown, not be inserted into it.
        dlg.EditDepth->selectAll();
        QTest::keyClicks(dlg.EditDepth, QString::fromLatin1(c.typed));
        QTest::keyClick(dlg.EditDepth, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.Depth, c.depth);
        if (c.language == 17)
            SaveScreen(dlg, "specify-depth");
    }
}

TEST(SpecifyDepthDlg, CancelLeavesTheCallerTheRejection)
{
    TSpecifyDepthDlg dlg(9);
    dlg.MinDepth = 0;
    dlg.MaxDepth = 5;
    dlg.Depth = 100000;
    dlg.open();
    dlg.CancelBtn->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.Depth, 100000);
}
