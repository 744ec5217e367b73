/*
 * Fills the public fields of a display option dialog, opens it, works its controls and reads the
 * fields back. Values go from the fields into the controls at open() and return to the fields on
 * OK, so each test sets its fields before opening. Program defaults take the same path, with
 * LoadDefaults() ahead of open() and StoreDefaults() after OK. The controls are driven by clicks
 * and key presses, so enabled states, focus and range limits are exercised as well.
 */
#include "images/ui/LumWnDispOption.h"

#include "controls/ui/NumEdit.h"
#include "core/OrinOptions.h"
#include "tests/images/ui/FakeImageWindowHost.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

TEST(LumWnDispOption, LoadsTheValuesAndReadsBackTheControls)
{
    TLumWnDispOption dlg;
    dlg.Language = 9;
    dlg.Linked = 1;
    dlg.DepthType = 2;
    dlg.ThreeDType = 1;
    dlg.RotationSpeed = 8;
    dlg.RotationStep = 15;
    dlg.ShowKivFrame = 0;
    dlg.TextColor = 0x0000FF;
    dlg.open();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("View setting..."));
    EXPECT_EQ(dlg.Side->objectName(), QStringLiteral("EnglishSide"));
    // The slider counts from zero and the field from one: speed 8 shows as 7. At the slider's
    // maximum the field reads back as 16, so that maximum is 15.
    EXPECT_EQ(dlg.RotSpeed->value(), 7);
    EXPECT_EQ(dlg.TypeDepth->checkedId(), 2);
    EXPECT_EQ(dlg.Type3D->checkedId(), 1);
    EXPECT_EQ(dlg.AngleEdit->Integer(), 15);
    EXPECT_FALSE(dlg.DispKivFrameCheck->isChecked());
    EXPECT_TRUE(dlg.DispDrawLineCheck->isEnabled());
    EXPECT_TRUE(dlg.DispTypeBox->isEnabled());
    EXPECT_TRUE(dlg.Type3DBox->isEnabled());
    SaveScreen(dlg, "display-options");

    dlg.RotSpeed->setValue(dlg.RotSpeed->maximum());
    dlg.TypeDepth->button(1)->click();
    dlg.DispType->button(1)->click();
    dlg.DispKivFrameCheck->click();
    // Stands in for the colour dialog, which would otherwise wait for a user. Returning true means
    // that a colour was chosen.
    dlg.ChooseColor = [](QColor& colour) {
        colour = QColor(0x10, 0x20, 0x30);
        return true;
    };
    dlg.GridColButton->click();
    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.RotationSpeed, 16);
    EXPECT_EQ(dlg.DepthType, 1);
    EXPECT_EQ(dlg.DisplayType, 1);
    EXPECT_EQ(dlg.ShowKivFrame, 1);
    // Red sits in the low byte: 0x10, 0x20 and 0x30 for red, green and blue become 0x302010.
    EXPECT_EQ(dlg.GridColor, 0x302010);
    EXPECT_EQ(dlg.TextColor, 0x0000FF);
    EXPECT_EQ(dlg.RotationStep, 15);
}

TEST(LumWnDispOption, StateFlagsDisableTheirChoicesAndTheAngleStaysInRange)
{
    struct Case {
        const char* typed;
        int step;
    };
    // Out of range input is pulled to the nearest limit, 0 to 1 and 91 to 90, while 45 passes
    // unchanged. A new dialog for each case keeps one result from leaking into the next.
    for (const Case& c : { Case { "0", 1 }, Case { "91", 90 }, Case { "45", 45 } }) {
        SCOPED_TRACE(c.typed);
        TLumWnDispOption dlg;
        dlg.Language = 17;
        dlg.Linked = 0;
        dlg.ForceLevel = 1;
        dlg.RangeActive = 1;
        dlg.open();
        dlg.activateWindow();
        // hasFocus() is true only in the active window, so the focus check further down depends on
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("表示設定"));
        EXPECT_EQ(dlg.Side->objectName(), QStringLiteral("JapaneseSide"));
        EXPECT_FALSE(dlg.DispDrawLineCheck->isEnabled());
        EXPECT_FALSE(dlg.DispCuttingLineCheck->isEnabled());
        EXPECT_TRUE(dlg.DispKivFrameCheck->isEnabled());
        EXPECT_FALSE(dlg.DispTypeBox->isEnabled());
        EXPECT_FALSE(dlg.Type3DBox->isEnabled());
        // A field on a hidden tab page cannot take the focus, so its page comes to the front
        // first.
        dlg.Side->setCurrentIndex(1);
        dlg.AngleEdit->setFocus();
        dlg.AngleEdit->selectAll();
        QTest::keyClicks(dlg.AngleEdit, QString::fromLatin1(c.typed));
        QTest::keyClick(dlg.AngleEdit, Qt::Key_Return);
        EXPECT_TRUE(dlg.OKButton->hasFocus());
        dlg.OKButton->click();
        EXPECT_EQ(dlg.RotationStep, c.step);
    }
}

TEST(LumWnDispOption, ProgramDefaultsRoundTripWithDrawLinesEnabled)
{
    tagOrinOptions options = DefaultOrinOptions();
    options.DepthType = 1;
    options.ThreeDStep = 30;
    options.RotationSpeed = 3;
    options.ShowDrawLine = 0;
    options.ShowCuttingLine = 1;
    options.GridColor = 0x123456;
    // Taken after the edits, so that settings the dialog does not handle can be compared with it
    // at the end.
    const tagOrinOptions before = options;
    TLumWnDispOption dlg;
    dlg.LoadDefaults(options, 9);
    dlg.open();
    EXPECT_TRUE(dlg.DispDrawLineCheck->isEnabled());
    EXPECT_TRUE(dlg.DispCuttingLineCheck->isChecked());
    EXPECT_EQ(dlg.RotSpeed->value(), 2);
    dlg.DispDrawLineCheck->click();
    dlg.OKButton->click();
    // Writes into the same options that were loaded. Only the clicked check box may differ: speed
    // 3, for instance, went in as slider position 2 and must come back as 3.
    dlg.StoreDefaults(options);
    EXPECT_EQ(options.ShowDrawLine, 1);
    EXPECT_EQ(options.ShowCuttingLine, 1);
    EXPECT_EQ(options.DepthType, 1);
    EXPECT_EQ(options.ThreeDStep, 30);
    EXPECT_EQ(options.RotationSpeed, 3);
    EXPECT_EQ(options.GridColor, 0x123456);
    EXPECT_EQ(options.TipSize, before.TipSize);
    EXPECT_EQ(options.MoveDown, before.MoveDown);
}
