/*
 * Drives the colour adjustment dialog through its bars, edits and buttons and checks what it
 * reports through its callbacks. Bars and edits follow each other at once, but new offsets go out
 * on Update or OK, or immediately while always-update is on. The tests count the reports as well
 * as comparing values, so a change echoed between a bar and its edit cannot be applied twice
 * unnoticed.
 */
#include "images/ui/ColorAdjustDlg.h"

#include "controls/ui/NumEdit.h"
#include "tests/images/ui/FakeImageWindowHost.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
// Keeps the applied triples in order and counts saves and closes. The callbacks hold this object's
// address, so it must stay in place while the dialog can call them.
struct Recorder {
    explicit Recorder(TColorAdjustDlg& dlg)
    {
        dlg.OnApply = [this](int r, int g, int b) { applied.push_back({ r, g, b }); };
        dlg.OnSave = [this] { ++saves; };
        dlg.OnClosed = [this] { ++closes; };
    }
    std::vector<std::array<int, 3>> applied;
    int saves = 0;
    int closes = 0;
};
}

TEST(ColorAdjustDlg, WithoutAlwaysUpdateABarEnablesUpdateAndSaveOnly)
{
    TColorAdjustDlg dlg(9);
    Recorder rec(dlg);
    dlg.SetColorOffsets(5, -3, 0);
    dlg.show();
    dlg.activateWindow();
    // Widgets take keyboard focus in an active window, and the typed input below depends on that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.CAdjVal[ChannelGreen]->Integer(), -3);
    EXPECT_EQ(dlg.CAdjScrl[ChannelRed]->value(), 5);
    EXPECT_FALSE(dlg.CAdjUpdate->isEnabled());
    EXPECT_FALSE(dlg.CAdjSave->isEnabled());

    // The edit follows the bar and the echo state is idle again afterwards, yet nothing is applied
    // until Update is clicked.
    dlg.CAdjScrl[ChannelRed]->setValue(20);
    EXPECT_EQ(dlg.CAdjVal[ChannelRed]->Integer(), 20);
    EXPECT_EQ(dlg.EchoState(), EchoIdle);
    EXPECT_TRUE(dlg.CAdjUpdate->isEnabled());
    EXPECT_TRUE(dlg.CAdjSave->isEnabled());
    EXPECT_TRUE(rec.applied.empty());

    dlg.CAdjUpdate->click();
    ASSERT_EQ(rec.applied.size(), 1u);
    EXPECT_EQ(rec.applied[0], (std::array<int, 3> { 20, -3, 0 }));
    EXPECT_FALSE(dlg.CAdjUpdate->isEnabled());
    dlg.CAdjSave->click();
    EXPECT_EQ(rec.saves, 1);

    // An edit drives its bar.
    dlg.CAdjVal[ChannelBlue]->setFocus();
    // With the old text selected, typing replaces it instead of adding digits to it.
    dlg.CAdjVal[ChannelBlue]->selectAll();
    QTest::keyClicks(dlg.CAdjVal[ChannelBlue], QStringLiteral("42"));
    EXPECT_EQ(dlg.CAdjScrl[ChannelBlue]->value(), 42);
    EXPECT_TRUE(dlg.CAdjUpdate->isEnabled());
    SaveScreen(dlg, "color-adjust");

    // Keypad minus types a minus sign into the focused edit.
    dlg.CAdjVal[ChannelGreen]->setFocus();
    dlg.CAdjVal[ChannelGreen]->selectAll();
    QTest::keyClick(dlg.CAdjVal[ChannelGreen], Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClicks(dlg.CAdjVal[ChannelGreen], QStringLiteral("7"));
    EXPECT_EQ(dlg.CAdjScrl[ChannelGreen]->value(), -7);

    // OK applies what is pending, then closes.
    dlg.OKBtn->click();
    ASSERT_EQ(rec.applied.size(), 2u);
    // Red is still the 20 applied earlier; green and blue are the pending edits, sent together in
    // one call.
    EXPECT_EQ(rec.applied[1], (std::array<int, 3> { 20, -7, 42 }));
    EXPECT_EQ(rec.closes, 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(ColorAdjustDlg, AlwaysUpdateAppliesAGroupStepOnceAndCancelKeepsIt)
{
    TColorAdjustDlg dlg(17);
    Recorder rec(dlg);
    dlg.SetColorOffsets(95, 0, -99);
    dlg.show();
    dlg.CAdjRefresh->click();
    EXPECT_TRUE(dlg.AlwaysUpdate());
    dlg.CAdjSpanIncAll->click();
    ASSERT_EQ(rec.applied.size(), 1u);
    // The step adds 10 to all three and stops at 99: 95 becomes 99, 0 becomes 10, -99 becomes -89.
    // Three bars move, but one call goes out.
    EXPECT_EQ(rec.applied[0], (std::array<int, 3> { 99, 10, -89 }));
    EXPECT_EQ(dlg.CAdjVal[ChannelBlue]->Integer(), -89);
    dlg.CAdjDecAll->click();
    ASSERT_EQ(rec.applied.size(), 2u);
    // The single step starts from the limited value, so red goes from 99 to 98, not from 105 to
    // 104.
    EXPECT_EQ(rec.applied[1], (std::array<int, 3> { 98, 9, -90 }));

    dlg.CAdjScrl[ChannelGreen]->setValue(-50);
    ASSERT_EQ(rec.applied.size(), 3u);
    EXPECT_EQ(rec.applied[2][1], -50);

    dlg.CancelBtn->click();
    // Cancel sends no call to restore the starting offsets, so what was applied stays.
    EXPECT_EQ(rec.applied.size(), 3u);
    EXPECT_EQ(rec.closes, 1);
    EXPECT_FALSE(dlg.isVisible());

    // Shown again: Update starts disabled, the title-bar close tells the manager.
    dlg.show();
    EXPECT_FALSE(dlg.CAdjUpdate->isEnabled());
    dlg.close();
    // The count goes from 1 to 2, so closing the window reports once, as Cancel did.
    EXPECT_EQ(rec.closes, 2);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("色調補正ﾀﾞｲｱﾛｸﾞ"));
}
