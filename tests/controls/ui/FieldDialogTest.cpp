/*
 * Builds an options dialog from number, text and up-down fields and works it with simulated keys
 * and clicks, to check the fields together. The first test is one long session in which each step
 * starts from the focus and values the previous one left, so the order of its steps matters. The
 * second checks that Enter leaves the dialog open even in a field that does not move on.
 */
#include "controls/ui/EditEx.h"
#include "controls/ui/IntEdit.h"
#include "controls/ui/NumEdit.h"
#include "controls/ui/NumUpDwn.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A small options-style dialog built from the fields the way forms set them up.
struct FieldDialog {
    QDialog dialog;
    TNumEdit* depth = new TNumEdit(&dialog);
    TEditEx* name = new TEditEx(&dialog);
    TIntEdit* decimals = new TIntEdit(&dialog);
    TNumUpDown* decimalsUpDown = new TNumUpDown(&dialog);
    TIntEdit* buttonSize = new TIntEdit(&dialog);
    TNumUpDown* buttonSizeUpDown = new TNumUpDown(&dialog);
    TEditEx* cell = new TEditEx(&dialog);
    QDialogButtonBox* buttons
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);

    FieldDialog()
    {
        dialog.setWindowTitle("Options");
        auto* form = new QFormLayout(&dialog);
        form->addRow("Depth", depth);
        form->addRow("Name", name);
        form->addRow("Width decimals", WithUpDown(decimals, decimalsUpDown));
        form->addRow("Button size", WithUpDown(buttonSize, buttonSizeUpDown));
        form->addRow("Cell", cell);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);

        depth->SetNumDecimals(3);
        depth->SetSuffix("m");
        depth->SetEnterKeyToExit(true);
        depth->SetEscToReset(true);
        // Loaded() closes the setup of a number field or up-down, so it comes after the last of
        // its setters.
        depth->Loaded();
        name->SetEnterKeyToExit(true);
        name->SetEscToReset(true);
        decimals->SetEnterKeyToExit(true);
        decimals->SetEscToExit(true);
        decimals->SetMax(2);
        // The field and its up-down each hold a range of their own, so both are given the same
        // limits.
        decimalsUpDown->SetMax(2);
        decimals->Loaded();
        decimalsUpDown->Loaded();
        buttonSize->SetSuffix(" px");
        buttonSize->SetMin(4);
        buttonSize->SetMax(16);
        buttonSize->SetEnterKeyToExit(true);
        buttonSizeUpDown->SetMin(4);
        buttonSizeUpDown->SetMax(16);
        buttonSize->Loaded();
        buttonSizeUpDown->Loaded();
        cell->SetTabKeyToExit(false);

        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Puts a field and its up-down side by side in one form row and links them. The layout makes
    // both children of the returned box, so they are no longer direct children of the dialog.
    QWidget* WithUpDown(QLineEdit* field, TNumUpDown* upDown)
    {
        auto* box = new QWidget(&dialog);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(field);
        row->addWidget(upDown);
        upDown->SetAssociate(field);
        return box;
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
};

} // namespace

TEST(FieldDialog, BehavesForAUserAsTheFieldsPromise)
{
    FieldDialog d;
    d.depth->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(d.depth, "12.5");
    QTest::keyClick(d.depth, Qt::Key_Return);
    EXPECT_EQ(FieldDialog::Focus(), d.name);
    // Leaving the field formats the text with three decimals and the suffix, while the value stays
    // 12.5.
    EXPECT_EQ(d.depth->text(), "12.500m");
    EXPECT_DOUBLE_EQ(d.depth->Real(), 12.5);
    EXPECT_TRUE(d.dialog.isVisible());

    QTest::keyClicks(d.name, "Hole A");
    QTest::keyClick(d.name, Qt::Key_Escape);
    // The field was empty when entered, so Esc empties it again. Only a reset was asked for, so
    // the focus and the dialog stay.
    EXPECT_EQ(d.name->text(), "");
    EXPECT_EQ(FieldDialog::Focus(), d.name);
    QTest::keyClicks(d.name, "Hole B");
    QTest::keyClick(d.name, Qt::Key_Return);
    EXPECT_EQ(FieldDialog::Focus(), d.decimals);

    QTest::keyClicks(d.decimals, "5");
    // Max already holds the value at 2 while the field has the focus, before Enter finishes the
    // entry.
    EXPECT_EQ(d.decimals->Integer(), 2);
    QTest::keyClick(d.decimals, Qt::Key_Return);
    EXPECT_EQ(d.decimals->text(), "2");
    // The up-down is no stop of Enter: the next field is.
    EXPECT_EQ(FieldDialog::Focus(), d.buttonSize);
    // Nothing has been typed here; the value shown is Min, as 0 lies below the range.
    EXPECT_EQ(d.buttonSize->Integer(), 4);
    QTest::keyClick(d.buttonSize, Qt::Key_Tab);
    EXPECT_EQ(FieldDialog::Focus(), d.cell);

    auto* up = d.buttonSizeUpDown->findChild<QToolButton*>("up");
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    // Two clicks step from 4 to 6, and the text gets its suffix although the focus is in another
    // field.
    EXPECT_EQ(d.buttonSize->Integer(), 6);
    EXPECT_EQ(d.buttonSize->text(), "6 px");

    QTest::keyClicks(d.cell, "x");
    // This field keeps Tab and was not told to leave on Enter, so neither key moves the focus or
    // reaches the dialog.
    QTest::keyClick(d.cell, Qt::Key_Tab);
    QTest::keyClick(d.cell, Qt::Key_Return);
    EXPECT_EQ(FieldDialog::Focus(), d.cell);
    EXPECT_TRUE(d.dialog.isVisible());
    d.dialog.grab().save("/work/screens/controls-dialog.png");

    // Esc leaves the width decimals restored, and the dialog's own Esc cancels it.
    d.decimals->setFocus(Qt::TabFocusReason);
    // Entering with the Tab reason selects the old text, so the 1 replaces the 2 and is not added
    // to it.
    QTest::keyClicks(d.decimals, "1");
    EXPECT_EQ(d.decimals->Integer(), 1);
    // One key press does both: the field takes back its 2, and the dialog is then cancelled.
    QTest::keyClick(d.decimals, Qt::Key_Escape);
    EXPECT_EQ(d.decimals->Integer(), 2);
    EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
    // Rejected is also a dialog's result before it finishes, so this check is what shows that it
    // closed.
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.name->text(), "Hole B");
}

TEST(FieldDialog, EnterInAFieldNeverAcceptsTheDialog)
{
    FieldDialog d;
    d.depth->SetEnterKeyToExit(false);
    d.depth->setFocus();
    QTest::keyClicks(d.depth, "3");
    QTest::keyClick(d.depth, Qt::Key_Return);
    EXPECT_TRUE(d.dialog.isVisible());
    EXPECT_EQ(FieldDialog::Focus(), d.depth);
    // Accepting takes a real click on OK.
    QTest::mouseClick(d.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(d.depth->Real(), 3);
    // The entry ends up formatted just as it is when the field is left by key.
    EXPECT_EQ(d.depth->text(), "3.000m");
}
