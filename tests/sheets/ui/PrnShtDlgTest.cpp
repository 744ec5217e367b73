/*
 * Drives the sheet print dialog through its child widgets, looked up by object name, and checks
 * what it displays and what it hands back. Some tests build the dialog directly on the sample
 * document and show it without a modal loop. Where RunSheetPrintDialog is tested, a zero-delay
 * timer queued beforehand works the dialog from inside its own event loop. The copy count is not
 * part of the request: it ends up in the shared TProgramPrinter instance, which outlives a test.
 */
#include "sheets/ui/PrnShtDlg.h"
#include "controls/ui/EditEx.h"
#include "controls/ui/NumEdit.h"
#include "core/DocumentSeams.h"
#include "model/WidthManager.h"
#include "platform/Sjis.h"
#include "platform/ui/ProgramPrinter.h"
#include "tests/sheets/ui/SheetDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class PrnShtDlgTest : public SheetDocumentTest {
protected:
    template <class W> W* Get(TSheetPrintDlg& dialog, const char* name)
    {
        // A wrong name and a wrong widget class both give null here, so the message adds the name
        // that was asked for.
        W* widget = dialog.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The visible sheet list, as the user picks from it.
    void Choose(TSheetPrintDlg& dialog, int index)
    {
        // isVisible is true only when the dialog itself is on screen, so show it before calling
        // Choose. On a hidden dialog neither list counts as visible and the E list is taken.
        QComboBox* list = Get<QComboBox>(dialog, "SheetSelectComboJ")->isVisible()
            ? Get<QComboBox>(dialog, "SheetSelectComboJ")
            : Get<QComboBox>(dialog, "SheetSelectComboE");
        list->setCurrentIndex(index);
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so it is
        // emitted by hand to reach the dialog's handler.
        emit list->activated(index);
    }
};

} // namespace

TEST_F(PrnShtDlgTest, ASheetChangeSetsTitleRowsAndNameChoiceAndKeepsATypedTitle)
{
    OpenSample();
    TSheetPrintDlg dialog(manager.get(), 9);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Data Print");
    auto* title = Get<TEditEx>(dialog, "TitleBox");
    EXPECT_EQ(title->text(), "Sheet.     Discontinuities");
    EXPECT_EQ(Get<TEditEx>(dialog, "SubtitleBox")->text(), "");
    EXPECT_FALSE(Get<QComboBox>(dialog, "SheetSelectComboJ")->isVisible());
    EXPECT_EQ(Get<QLabel>(dialog, "PrinterConditionBox")->text(), TProgramPrinter::Instance().DeviceName());
    auto* startBox = Get<TNumEdit>(dialog, "RangeStartBox");
    EXPECT_EQ(startBox->x(), 168);

    Choose(dialog, 2);
    EXPECT_EQ(title->text(), "Sheet.     Widths");
    // The upper limit of the row range follows the record count of the chosen sheet.
    EXPECT_EQ(startBox->Max(), Data().Widths()->GetCount());
    EXPECT_FALSE(Get<QRadioButton>(dialog, "OutputShort")->isEnabled());
    Choose(dialog, 0);
    EXPECT_EQ(title->text(), "Sheet.     Analysis Information");
    // Analysis Information offers no choice of rows: the range button goes grey and All is the one
    // checked.
    EXPECT_FALSE(Get<QRadioButton>(dialog, "RangeSelectRadio")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>(dialog, "RangeAllRadio")->isChecked());
    Choose(dialog, 1);
    EXPECT_TRUE(Get<QRadioButton>(dialog, "OutputShort")->isEnabled());
    EXPECT_EQ(startBox->Max(), 3);

    // Entry 1 has written "Sheet.     Discontinuities", and typing appends " mine". Moving to
    // entry 3 must leave that text alone, although it still names the sheet of entry 1.
    QTest::keyClicks(title, " mine");
    Choose(dialog, 3);
    EXPECT_EQ(title->text(), "Sheet.     Discontinuities mine");
    // Kept once: the next change writes the default again.
    Choose(dialog, 4);
    EXPECT_EQ(title->text(), "Sheet.     Direction Adjust");
}

TEST_F(PrnShtDlgTest, OneCopyLeavesCollateOffAndDisabled)
{
    OpenSample();
    TSheetPrintDlg dialog(manager.get(), 9);
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window system does not
    // grant one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* copies = Get<TNumEdit>(dialog, "NumPrintBox");
    auto* collate = Get<QCheckBox>(dialog, "PrintPageOnMul");
    EXPECT_FALSE(collate->isEnabled());
    copies->setFocus();
    // With the text selected, the typed digit replaces the count; otherwise a 1 would turn into 13
    // or 31.
    copies->selectAll();
    QTest::keyClicks(copies, "3");
    EXPECT_TRUE(collate->isEnabled());
    EXPECT_FALSE(collate->isChecked());
    collate->click();
    // isVisibleTo asks about the label's own state within the dialog. Image2 goes with collated
    // copies and Image1 with uncollated ones.
    EXPECT_TRUE(Get<QLabel>(dialog, "Image2")->isVisibleTo(&dialog));
    EXPECT_FALSE(Get<QLabel>(dialog, "Image1")->isVisibleTo(&dialog));
    // Going back to one copy must clear the tick as well as disable the box, and bring the
    // uncollated picture back.
    copies->selectAll();
    QTest::keyClicks(copies, "1");
    EXPECT_FALSE(collate->isEnabled());
    EXPECT_FALSE(collate->isChecked());
    EXPECT_TRUE(Get<QLabel>(dialog, "Image1")->isVisibleTo(&dialog));
}

TEST_F(PrnShtDlgTest, OkHandsOverWhatPrintSheetIsGivenInBothLanguages)
{
    for (int language : { 9, 17 }) {
        SCOPED_TRACE(language);
        OpenSample(language);
        TSheetPrintRequest request;
        // RunSheetPrintDialog blocks until the dialog closes, so the clicks are queued before the
        // call and run once its event loop turns. The captured locals are still alive then.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSheetPrintDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Choose(*dialog, 2);
            Get<QRadioButton>(*dialog, "RangeSelectRadio")->click();
            auto* from = Get<TNumEdit>(*dialog, "RangeStartBox");
            EXPECT_TRUE(from->isEnabled());
            // The sample has two widths, so 2 to 2 selects just the last row.
            from->SetInteger(2);
            Get<TNumEdit>(*dialog, "RangeEndBox")->SetInteger(2);
            Get<QCheckBox>(*dialog, "SetRowCountCheck")->click();
            EXPECT_TRUE(Get<TNumEdit>(*dialog, "RowCountBox")->isEnabled());
            Get<TNumEdit>(*dialog, "NumPrintBox")->SetInteger(4);
            Get<TNumEdit>(*dialog, "StartPageBox")->SetInteger(7);
            Get<QPushButton>(*dialog, "BitBtn1")->click();
        });
        ASSERT_TRUE(RunSheetPrintDialog(manager.get(), language, nullptr, request));
        // Entry 2 of the list comes back as sheet type 4: list position and sheet type are
        // separate numberings.
        EXPECT_EQ(request.sheetType, 4);
        // The request holds its title in Shift-JIS, so the UTF-8 literal is converted before
        // comparing.
        EXPECT_EQ(request.title, Sjis::FromUtf8(language == 17 ? "表.     幅一覧表" : "Sheet.     Widths"));
        EXPECT_EQ(request.firstRow, 2);
        EXPECT_EQ(request.lastRow, 2);
        EXPECT_FALSE(request.shortNames);
        EXPECT_FALSE(request.collate);
        EXPECT_EQ(request.startPage, 7);
        // Nothing was typed into RowCountBox; 50 is the dialog's own number once SetRowCountCheck
        // is ticked.
        EXPECT_EQ(request.rowsPerPage, 50);
        EXPECT_EQ(TProgramPrinter::Instance().Copies(), 4);
    }
    // The printer object is shared, so without this the 4 copies would carry over into later
    // tests.
    TProgramPrinter::Instance().SetCopies(1);
    // Cancel hands nothing over.
    TSheetPrintRequest untouched;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TSheetPrintDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        Get<QPushButton>(*dialog, "CancelButton")->click();
    });
    EXPECT_FALSE(RunSheetPrintDialog(manager.get(), 17, nullptr, untouched));
    EXPECT_EQ(untouched.sheetType, 0);
}

TEST_F(PrnShtDlgTest, JapaneseShowsItsOwnListAndTheBoreholeIndexAsSubtitle)
{
    OpenSample(17);
    tagBoringInfo boring {};
    // The whole record is read first and only Index is changed, so the other fields go back as
    // they were.
    manager->GetInformation(&boring, nullptr, nullptr);
    std::snprintf(boring.Index, sizeof boring.Index, "%s", Sjis::FromUtf8("孔番号-7").c_str());
    manager->SetInformation(1, &boring);
    TSheetPrintDlg dialog(manager.get(), 17);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "データ印刷");
    EXPECT_TRUE(Get<QComboBox>(dialog, "SheetSelectComboJ")->isVisible());
    EXPECT_FALSE(Get<QComboBox>(dialog, "SheetSelectComboE")->isVisible());
    EXPECT_EQ(Get<TEditEx>(dialog, "TitleBox")->text(), "表.     不連続面一覧表");
    EXPECT_EQ(Get<TEditEx>(dialog, "SubtitleBox")->text(), "孔番号-7");
    // In Japanese the box stands at 112 with its label to the right at 168, which is where the box
    // itself stands in English.
    EXPECT_EQ(Get<TNumEdit>(dialog, "RangeStartBox")->x(), 112);
    EXPECT_EQ(Get<QLabel>(dialog, "RangeStartLabel")->x(), 168);
    EXPECT_FALSE(Get<QRadioButton>(dialog, "RangeSelectedRadio")->isEnabled());
}
