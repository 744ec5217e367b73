/*
 * Fills an image selection dialog, checks the rows it builds, then runs it modally and picks a row
 * with simulated mouse input. The dialog is rebuilt for two language numbers and must behave the
 * same in both. The row index handed back after the dialog is accepted is what ties the table to
 * the added images.
 */
#include "images/ui/SelImg.h"

#include "ScreenShot.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(SelImgTest, ListsTheImagesWithTheirRangesAndGivesTheOneDoubleClicked)
{
    for (int language : { 9, 17 }) {
        TImageSelectFrm form(language);
        EXPECT_EQ(form.CancelButton->text(), QStringLiteral("&Cancel"));
        // An empty list still shows one row, so rowCount() tells nothing about emptiness; Count()
        // does.
        EXPECT_EQ(form.ImgFileList->rowCount(), 1);
        EXPECT_EQ(form.SelectedImage(), -1);
        form.AddImage(QString::fromUtf8("/data/孔1/A.LUM"), 10, 12.5);
        form.AddImage(QStringLiteral("/data/B.LUM"), 12.5, 20.125);
        form.AddImage(QStringLiteral("/data/C.LUM"), -1.5, 0);
        EXPECT_EQ(form.Count(), 3);
        EXPECT_EQ(form.ImgFileList->rowCount(), 3);
        EXPECT_EQ(form.ImgFileList->item(1, 1)->text(), QStringLiteral("12.5 - 20.125 m"));
        EXPECT_EQ(form.ImgFileList->item(2, 1)->text(), QStringLiteral("-1.5 - 0 m"));
        EXPECT_EQ(form.ImgFileList->horizontalHeaderItem(0)->text(), QString::fromUtf8("ﾌｧｲﾙ名"));
        EXPECT_EQ(form.ImgFileList->columnWidth(0), 240);
        EXPECT_EQ(form.SelectedImage(), 0);
        // Queued before exec(), which blocks: the clicks can only run from the dialog's own event
        // loop.
        QTimer::singleShot(0, [&] {
            ScreenShot(form, QStringLiteral("choice-%1").arg(language));
            const QRect cell = form.ImgFileList->visualItemRect(form.ImgFileList->item(2, 1));
            QTest::mouseClick(form.ImgFileList->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(form.ImgFileList->viewport(), Qt::LeftButton, {}, cell.center());
        });
        EXPECT_EQ(form.exec(), QDialog::Accepted);
        EXPECT_EQ(form.SelectedImage(), 2);
        form.ClearList();
        EXPECT_EQ(form.Count(), 0);
        EXPECT_EQ(form.SelectedImage(), -1);
    }
}

} // namespace
