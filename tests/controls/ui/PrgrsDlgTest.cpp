/*
 * Checks that a progress window passes a cancel to its caller through a borrowed int, by button,
 * by Esc and in the middle of a running loop.
 */
#include "controls/ui/PrgrsDlg.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(PrgrsDlg, CancelAndEscWriteTheCallersFlagUntilTheWindowCloses)
{
    TProgressDlg dialog;
    int flag = 0;
    dialog.SetCancelFlag(&flag);
    dialog.show();
    QTest::mouseClick(dialog.CancelBtn(), Qt::LeftButton);
    EXPECT_EQ(flag, 1);
    flag = 0;
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(dialog.isVisible());
    flag = 0;
    dialog.close();
    EXPECT_EQ(dialog.CancelFlag(), nullptr);
    // Closing has dropped the pointer, so a late click must not write to the caller's variable.
    dialog.CancelBtnClick();
    EXPECT_EQ(flag, 0);
}

TEST(PrgrsDlg, SetProgressLetsAPendingCancelThrough)
{
    TProgressDlg dialog;
    dialog.SetTexts("Print", "Now Printing...", "Cancel");
    EXPECT_EQ(dialog.windowTitle(), "Print");
    EXPECT_EQ(dialog.CancelBtn()->text(), "Cancel");
    EXPECT_FALSE(dialog.isModal());
    int flag = 0;
    dialog.SetCancelFlag(&flag);
    dialog.SetRange(5, 11);
    dialog.show();
    // The click waits in the queue until the caller's loop reports progress.
    QTimer::singleShot(0, &dialog, [&] { dialog.CancelBtn()->click(); });
    int row = 5;
    // The first SetProgress lets the queued click run, so the loop ends with row at 6. The limit
    // of 1000 ends it if the cancel never arrives.
    while (flag == 0 && row < 1000)
        dialog.SetProgress(++row);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(dialog.ProgressBar()->value(), 6);
}
