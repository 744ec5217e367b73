/*
 * Drives the options dialog through its real child widgets and checks what reaches the registry
 * and the manager. Where a test needs known values it stores them before it builds the manager,
 * then opens the dialog on that manager, finds the widgets by object name, closes with OK or
 * Cancel and reads the registry back. The view settings come from a callback handed to the dialog,
 * and their result waits in the dialog's own copy until OK.
 */
#include "../ManagerFakes.h"

#include "controls/ui/IntEdit.h"
#include "core/ui/AllOpt.h"
#include "platform/Registry.h"
#include "tests/fixtures/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class AllOptTest : public testing::Test {
protected:
    TempRegistry registry;
    CallLog log;
    FakeDocumentScript script;
    FakeMainWindow main { log };
    FakeDataFactory<> dataFactory { log, script };
    FakeWindowFactory windowFactory { log };
    ScriptedPrompts prompts;

    // Writes a complete default set first, so that the key exists and the options not named have
    // known values, then overwrites the named ones. An ASSERT that fails in here ends this helper,
    // not the test that called it.
    void Store(std::initializer_list<std::pair<const char*, int32_t>> values)
    {
        tagOrinOptions o = DefaultOrinOptions();
        std::string error;
        ASSERT_TRUE(WriteOrinOptions(o, error));
        TRegistry r(RegistryRoot::CurrentUser);
        ASSERT_TRUE(r.OpenKey(kOrinRegistryKey, false));
        for (const auto& [name, value] : values)
            ASSERT_TRUE(r.WriteInteger(name, value));
    }
    int32_t Stored(const char* name)
    {
        TRegistry r(RegistryRoot::CurrentUser);
        // A failed read hands back this -1 along with a recorded failure, so the caller's
        // comparison fails too.
        int32_t v = -1;
        EXPECT_TRUE(r.OpenKey(kOrinRegistryKey, false));
        EXPECT_EQ(r.ReadInteger(name, v), TRegistry::Result::Ok) << name;
        return v;
    }
    template <class T> static T* Child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(AllOptTest, ShowsTheOptionsAndWritesThemBackOnOk)
{
    Store({ { "TipSize", 12 }, { "WidthDecimals", 2 }, { "WidthStep", 20 }, { "CalcMethodOfWidth", 1 },
        { "MoveDown", 1 } });
    TOrinManager manager(main, dataFactory, windowFactory);
    manager.SetLanguage(9, 1);
    TAllOption dialog(&manager, nullptr);
    dialog.show();
    EXPECT_EQ(Child<TIntEdit>(dialog, "ImgCtlBtnSz")->Integer(), 12);
    EXPECT_EQ(Child<TIntEdit>(dialog, "WidthDecimalsBox")->Integer(), 2);
    // The stored step of 20 is not in the combo's list, so the dialog shows it as no step.
    EXPECT_EQ(Child<QComboBox>(dialog, "WidthStepCombo")->currentText(), "(none)");
    EXPECT_TRUE(Child<QAbstractButton>(dialog, "WidthCalcGroupItem1")->isChecked());
    EXPECT_TRUE(Child<QAbstractButton>(dialog, "MoveDirGroupItem1")->isChecked());
    // The dialog was given no display callback, so there is nothing for this button to call and it
    // stays disabled.
    EXPECT_FALSE(Child<QPushButton>(dialog, "ViewSettingButton")->isEnabled());

    Child<TIntEdit>(dialog, "ImgCtlBtnSz")->SetInteger(5);
    Child<QComboBox>(dialog, "WidthStepCombo")->setCurrentIndex(3);
    Child<QAbstractButton>(dialog, "MoveDirGroupItem0")->setChecked(true);
    Child<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("TipSize"), 5);
    EXPECT_EQ(Stored("WidthStep"), 50);
    EXPECT_EQ(Stored("MoveDown"), 0);
    EXPECT_EQ(Stored("WidthDecimals"), 2);
    EXPECT_EQ(Stored("CalcMethodOfWidth"), 1);
    EXPECT_EQ(ReadOrinOptions().WidthStep, 50);
}

TEST_F(AllOptTest, StoredWidthStepOutOfTheListIsWrittenAsNone)
{
    Store({ { "WidthStep", 20 } });
    TOrinManager manager(main, dataFactory, windowFactory);
    TAllOption dialog(&manager, nullptr);
    dialog.show();
    // Accepting without an edit still writes: the 20 that the list could not show goes back as 0.
    dialog.accept();
    EXPECT_EQ(Stored("WidthStep"), 0);
}

TEST_F(AllOptTest, CancelChangesNothing)
{
    Store({ { "TipSize", 9 } });
    TOrinManager manager(main, dataFactory, windowFactory);
    TAllOption dialog(&manager, nullptr);
    dialog.show();
    Child<TIntEdit>(dialog, "ImgCtlBtnSz")->SetInteger(14);
    Child<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_EQ(Stored("TipSize"), 9);
    // The manager's own options are checked beside the registry, since OK would change both.
    tagOrinOptions now;
    manager.GetOptions(now);
    EXPECT_EQ(now.TipSize, 9);
}

TEST_F(AllOptTest, CaptionsFollowTheLanguage)
{
    struct Case {
        int language;
        const char* title;
        const char* tab0;
        const char* calc1;
        const char* view;
        const char* move0;
    };
    for (const Case c :
        { Case { 9, "General", "Generals", "curved length", "&View Settings...", "to &Right" },
            Case { 17, "全般", "全般", "孔壁沿い", "表示設定(&V)...", "右へ(&R)" } }) {
        // A new manager for each language, with the language set before the dialog is built, so
        // that no caption is left from the pass before.
        TOrinManager manager(main, dataFactory, windowFactory);
        manager.SetLanguage(c.language, 1);
        TAllOption dialog(&manager, nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(Child<QTabWidget>(dialog, "OptionPageControl")->tabText(0), QString::fromUtf8(c.tab0));
        EXPECT_EQ(Child<QAbstractButton>(dialog, "WidthCalcGroupItem1")->text(), QString::fromUtf8(c.calc1));
        EXPECT_EQ(Child<QPushButton>(dialog, "ViewSettingButton")->text(), QString::fromUtf8(c.view));
        EXPECT_EQ(Child<QAbstractButton>(dialog, "MoveDirGroupItem0")->text(), QString::fromUtf8(c.move0));
        dialog.reject();
    }
}

TEST_F(AllOptTest, DisplaySettingsReachTheOptionsOnlyThroughOk)
{
    TOrinManager manager(main, dataFactory, windowFactory);
    bool answer = false;
    int language = 0;
    // Edits the options it is given on both calls and returns `answer`, which is captured by
    // reference: false plays a cancelled settings window, true an accepted one.
    auto display = [&](tagOrinOptions& o, int lang) {
        language = lang;
        o.DisplayType = 1;
        o.RotationSpeed = 3;
        o.ShowKivFrame = 0;
        o.BackGroundColor = 0x112233;
        o.TipSize = 16; // not one of the display settings
        return answer;
    };
    TAllOption dialog(&manager, display);
    dialog.show();
    ASSERT_TRUE(Child<QPushButton>(dialog, "ViewSettingButton")->isEnabled());
    dialog.ViewSettingButtonClick();
    // The first call answered false, so its 3 is thrown away and the default speed of 8 stands.
    EXPECT_EQ(dialog.Copy().RotationSpeed, 8);
    answer = true;
    dialog.ViewSettingButtonClick();
    EXPECT_EQ(language, 9);
    EXPECT_EQ(dialog.Copy().DisplayType, 1);
    EXPECT_EQ(dialog.Copy().RotationSpeed, 3);
    EXPECT_EQ(dialog.Copy().ShowKivFrame, 0);
    EXPECT_EQ(dialog.Copy().BackGroundColor, 0x112233);
    // Of the callback's edits the dialog takes over the display fields alone; the 16 set for
    // TipSize is dropped and the default 7 stays.
    EXPECT_EQ(dialog.Copy().TipSize, 7);
    tagOrinOptions now;
    manager.GetOptions(now);
    // Up to here the new speed lives in the dialog's copy; the manager gets it from accept().
    EXPECT_EQ(now.RotationSpeed, 8);
    dialog.accept();
    manager.GetOptions(now);
    EXPECT_EQ(now.RotationSpeed, 3);
    EXPECT_EQ(Stored("BackGroundColor"), 0x112233);
}

TEST_F(AllOptTest, WithoutAManagerTheDialogClosesAtOnce)
{
    TAllOption dialog(nullptr, nullptr);
    dialog.show();
    // Lets a close that is queued during show() run before the dialog's state is read.
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
