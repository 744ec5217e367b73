/*
 * Runs the image link dialog on real files in a temporary folder and a made-up table of volumes,
 * so that a disk can be exchanged or taken out by editing the table. Tests show the dialog in mode
 * 1, which builds a list of links, or mode 0, which picks one file; they then go to a folder,
 * select, click and read the widgets back. Prompts are answered from a script that has to be
 * filled before the click that raises them. File types go by index, 0 to 3 for LUM, HDR, BMP and
 * TIFF, and links count from 1.
 */
#include "images/ui/ImgLink.h"

#include "controls/ui/DrawGrid.h"
#include "images/DIBitmap.h"
#include "platform/Paths.h"
#include "tests/fixtures/ScriptedPrompts.h"
#include "tests/images/FakeVolumes.h"
#include "tests/images/PlainBitmap.h"
#include "tests/images/TempDir.h"
#include "tests/images/ui/LinkDialogSteps.h"
#include "tests/images/ui/ScreenShot.h"
#include "tools/make-lum/LumImageMaker.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

QStringList Texts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The dialog on a fake mount table: the program in <dir>/orin, the images
// on a fixed volume at <dir>, a removable one at <dir>/usb.
class ImgLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.File("orin"));
        std::filesystem::create_directories(dir.File("usb/sub"));
        std::filesystem::create_directories(dir.File("images"));
        tagLumImageSpec lum;
        // 1000000 is 10.000 m, and 300 lines of 1 mm put the last one at 10.299 m, the lower depth
        // the preview test expects.
        lum.startDepth = 1000000;
        lum.lines = 300;
        ASSERT_EQ(WriteLumImage(dir.File("images/A.LUM"), lum), "");
        ASSERT_EQ(WriteLumImage(dir.File("images/b.lum"), lum), "");
        tagKivImageSpec kiv;
        // This leaves a picture K.tif beside the header, so the TIFF type lists it as well.
        ASSERT_EQ(WriteKivImage(dir.File("images/K.HDR"), kiv), "");
        // One picture is tall and one wide, so that the preview is limited once by its height and
        // once by its width.
        WritePlainBitmap(dir.File("images/P.BMP"), 100, 200, false);
        WritePlainBitmap(dir.File("images/Q.tif"), 200, 100, true);
        ASSERT_EQ(WriteLumImage(dir.File("usb/U.LUM"), lum), "");
        volumes.Add("/", VolumeType::Fixed);
        volumes.Add(dir.Path(), VolumeType::Fixed, "Work");
        volumes.Add(dir.File("usb"), VolumeType::Removable, "STICK");
        volumes.Add(dir.File("cd"), VolumeType::CdRom, "DISC");
        // A volume without a size entry counts as a drive with no disk in it; choosing it raises
        // the prompt to insert one.
        volumes.sizes.erase(dir.File("cd"));
        volumes.Add("/net", VolumeType::Network, "", "//host/share");
        // A volume of unknown type is left out of the drive list, which shows five entries for the
        // six volumes added here.
        volumes.Add("/odd", VolumeType::Unknown);
    }
    // Shows the dialog without its modal loop, as exec would.
    void Show(int mode)
    {
        // The mode is set before the dialog shows, since the layout and the enabled controls
        // depend on it.
        dialog.SetLinkDialogMode(mode);
        dialog.show();
        QApplication::processEvents();
    }
    void Go(const std::string& sub) { GoToFolder(dialog, dir.File(sub)); }

    TempDir dir;
    FakeVolumes volumes;
    ScriptedPrompts prompts;
    // Declared last because it is built from volumes and dir, and is destroyed before them.
    // Construction runs ahead of SetUp, when neither the orin folder nor the mount table is there
    // yet, so drives and folders are checked after Show.
    TImageLinkDlg dialog { volumes, NativePath(dir.File("orin")) };
};

} // namespace

TEST_F(ImgLinkTest, TheBrowserListsVolumesFoldersAndTheFilesOfTheChosenType)
{
    Show(1);
    QStringList drives;
    for (int i = 0; i < dialog.DriveComboBox->count(); ++i)
        drives << dialog.DriveComboBox->itemText(i);
    const QString d = QString::fromStdString(dir.Path());
    // The list goes by mount path, not by the order of adding. Labels appear in lower case within
    // brackets, and a network volume shows its share instead.
    EXPECT_EQ(drives,
        QStringList({ "/", "/net //host/share", d + " [work]", d + "/cd [disc]", d + "/usb [stick]" }));
    // Each type has its own picture.
    const QImage fixed = dialog.DriveComboBox->itemIcon(0).pixmap(16, 16).toImage();
    // Index 2 is left out: it is a fixed volume like index 0 and may share its picture.
    for (int i : { 1, 3, 4 })
        EXPECT_NE(dialog.DriveComboBox->itemIcon(i).pixmap(16, 16).toImage(), fixed) << i;
    // The program's folder <dir>/orin lies under both "/" and <dir>; the deeper mount is the one
    // chosen.
    EXPECT_EQ(dialog.DriveComboBox->currentIndex(), 2);
    EXPECT_EQ(dialog.NowPath->toolTip().toStdString(), dir.File("orin"));

    Go("images");
    EXPECT_EQ(Texts(dialog.DirListBox), QStringList({ ".." }));
    EXPECT_NE(dialog.DirListBox->item(0)->icon().pixmap(16, 16).toImage(),
        dialog.DriveComboBox->itemIcon(0).pixmap(16, 16).toImage());
    // The type LUM matches without regard to case, so b.lum is listed too.
    EXPECT_EQ(Texts(dialog.FileListBox), QStringList({ "A.LUM", "b.lum" }));
    ChooseFilter(dialog, 2);
    EXPECT_EQ(Texts(dialog.FileListBox), QStringList({ "P.BMP" }));
    ChooseFilter(dialog, 3);
    // The KIV picture is a TIFF file too.
    EXPECT_EQ(Texts(dialog.FileListBox), QStringList({ "K.tif", "Q.tif" }));
    // The root has no "..".
    GoToFolder(dialog, "/");
    EXPECT_FALSE(Texts(dialog.DirListBox).contains(".."));

    // The folder stays for the next showing.
    Go("images");
    dialog.hide();
    Show(0);
    EXPECT_EQ(dialog.Browser().CurrentFolder().Text(), dir.File("images"));
}

TEST_F(ImgLinkTest, AnExchangedDiskIsReadAgainAndTheClickDoesNothingElse)
{
    Show(1);
    Go("usb");
    ASSERT_EQ(Texts(dialog.FileListBox), QStringList({ "U.LUM" }));
    // A changed size entry makes the volume look like another disk. The file written next is one
    // the dialog can only know by reading the folder again.
    volumes.sizes[dir.File("usb")] = { 5000000000ULL, 1 };
    std::ofstream(dir.File("usb/V.LUM")) << "x";
    // This click finds the exchanged disk and is used up by the reading: V.LUM appears, but U.LUM
    // is not selected. A selection kept from the old list could point to a file the new disk does
    // not hold.
    SelectFiles(dialog, { "U.LUM" });
    EXPECT_EQ(Texts(dialog.FileListBox), QStringList({ "U.LUM", "V.LUM" }));
    EXPECT_TRUE(dialog.FileListBox->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.AddOne->isEnabled());

    // Taken out: the prompt names the volume; Cancel goes to the program's folder.
    SelectFiles(dialog, { "U.LUM" });
    volumes.sizes.erase(dir.File("usb"));
    // The answer is scripted ahead because the prompt opens and closes within the click on AddOne.
    prompts.ExpectMessage(PromptAnswer::Cancel, "Insert disk in drive " + dir.File("usb") + ".");
    QTest::mouseClick(dialog.AddOne, Qt::LeftButton);
    EXPECT_EQ(dialog.GetLinkCount(), 0);
    EXPECT_EQ(dialog.Browser().CurrentFolder().Text(), dir.File("orin"));
    // Drive 2 is <dir>, the volume that holds the program's folder.
    EXPECT_EQ(dialog.DriveComboBox->currentIndex(), 2);
}

TEST_F(ImgLinkTest, ACancelledDriveChoiceShowsThePreviousDrive)
{
    Show(0);
    prompts.ExpectMessage(PromptAnswer::Cancel, "Insert disk in drive " + dir.File("cd") + ".");
    dialog.DriveComboBox->setCurrentIndex(3);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand. Entry 3 is the drive without a disk.
    emit dialog.DriveComboBox->activated(3);
    EXPECT_EQ(dialog.DriveComboBox->currentIndex(), 2);
    EXPECT_EQ(dialog.Browser().CurrentFolder().Text(), dir.File("orin"));
}

TEST_F(ImgLinkTest, LinksAreAddedOnceDeletedAndCheckedOnOk)
{
    tagImageLinkInfo kept {};
    SetLinkDocumentPath(kept, *ToDocumentPath(NativePath(dir.File("images/A.LUM"))));
    // The two values are the link's depth range in metres, shown in column 2 as 10.000 ... 10.299
    // m.
    kept.Values[0] = 10;
    kept.Values[1] = 10.299;
    dialog.SetDocumentLinks({ kept });
    Show(1);
    EXPECT_EQ(dialog.GetLinkCount(), 1);
    EXPECT_EQ(dialog.ImgLinkSheet->RowCount(), 17);
    EXPECT_TRUE(dialog.DelOne->isEnabled());
    Go("images");
    EXPECT_FALSE(dialog.AddOne->isEnabled());
    EXPECT_TRUE(dialog.AddAll->isEnabled());
    // A.LUM is in the links from the start, so adding both files must raise the count by one only,
    // from 1 to 2.
    SelectFiles(dialog, { "A.LUM", "b.lum" });
    EXPECT_TRUE(dialog.AddOne->isEnabled());
    // A preview is of one file; with two selected the button is off.
    EXPECT_FALSE(dialog.PreviewBtn->isEnabled());
    QTest::mouseClick(dialog.AddOne, Qt::LeftButton);
    // A.LUM was linked already.
    ASSERT_EQ(dialog.GetLinkCount(), 2);
    // CellText takes the column before the row: column 0 holds the row's number, 1 the file, 2 the
    // depth, and row 0 the headings.
    EXPECT_EQ(dialog.CellText(1, 2).toStdString(), dir.File("images/b.lum"));
    EXPECT_EQ(dialog.CellText(2, 2), QStringLiteral("   10.000 ...    10.299 m"));
    EXPECT_EQ(dialog.CellText(0, 18), QStringLiteral("18"));
    EXPECT_EQ(dialog.CellText(1, 0), QStringLiteral("File Name"));
    ChooseFilter(dialog, 1);
    QTest::mouseClick(dialog.AddAll, Qt::LeftButton);
    ChooseFilter(dialog, 2);
    DoubleClickFile(dialog, "P.BMP");
    // The links are now A.LUM, b.lum, K.HDR and P.BMP in rows 1 to 4. A KIV image shows a single
    // depth and a bitmap none, hence the empty cell in row 4.
    ASSERT_EQ(dialog.GetLinkCount(), 4);
    EXPECT_EQ(dialog.CellText(2, 3), QStringLiteral("   10.000 m"));
    EXPECT_EQ(dialog.CellText(2, 4), QString());

    // "<" on the last link moves up to the new last one.
    dialog.ImgLinkSheet->FocusCell(1, 4);
    QTest::mouseClick(dialog.DelOne, Qt::LeftButton);
    EXPECT_EQ(dialog.GetLinkCount(), 3);
    EXPECT_EQ(dialog.ImgLinkSheet->Row(), 3);
    // Rows past the links cannot be chosen.
    dialog.ImgLinkSheet->FocusCell(1, 10);
    EXPECT_EQ(dialog.ImgLinkSheet->Row(), 3);

    // Without a Lum link OK is refused.
    dialog.ImgLinkSheet->FocusCell(1, 1);
    QTest::mouseClick(dialog.DelOne, Qt::LeftButton);
    QTest::mouseClick(dialog.DelOne, Qt::LeftButton);
    ASSERT_EQ(dialog.GetLinkCount(), 1);
    prompts.ExpectMessage(PromptAnswer::Ok, "LUM Image dose not selected.");
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompts.Asked().back().icon, PromptIcon::Information);
    EXPECT_EQ(prompts.Asked().back().caption, "Image Link Dialog");
    // "<" on the only link: row 1, the delete buttons off.
    QTest::mouseClick(dialog.DelOne, Qt::LeftButton);
    EXPECT_EQ(dialog.ImgLinkSheet->Row(), 1);
    // The cursor's row shows empty without a link.
    const QRect cell = dialog.ImgLinkSheet->CellRect(1, 1);
    const QImage grid = dialog.ImgLinkSheet->viewport()->grab().toImage();
    EXPECT_EQ(grid.pixelColor(cell.center()), dialog.palette().color(QPalette::Base));
    EXPECT_FALSE(dialog.DelOne->isEnabled());
    EXPECT_FALSE(dialog.DelAll->isEnabled());
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Cancel ends the dialog with 2, which is not QDialog::Rejected (0); OK ends it with 1.
    // Callers must compare with these numbers.
    EXPECT_EQ(dialog.result(), 2);
}

TEST_F(ImgLinkTest, PathsTheDocumentCannotKeepAreNotLinkedAndSaidSoOncePerAdd)
{
    // A folder of more than 259 bytes: a cut path would name another file.
    std::string deep = "images";
    // Three folder names of 90 bytes each pass the limit together: "images" and three times 91
    // make 279 bytes, even before the temporary folder's own path. A single name of that length
    // would be too long for common file systems.
    for (int i = 0; i < 3; ++i)
        deep += "/" + std::string(90, 'd');
    std::filesystem::create_directories(dir.File(deep));
    tagLumImageSpec lum;
    ASSERT_EQ(WriteLumImage(dir.File(deep + "/x.LUM"), lum), "");
    ASSERT_EQ(WriteLumImage(dir.File(deep + "/y.LUM"), lum), "");
    Show(1);
    Go(deep);
    // Both files fail, yet one message is scripted and one is counted below: the refusal is told
    // once for the whole click, not once for each file.
    prompts.ExpectMessage(PromptAnswer::Ok, "is too long to be linked");
    QTest::mouseClick(dialog.AddAll, Qt::LeftButton);
    EXPECT_EQ(dialog.GetLinkCount(), 0);
    EXPECT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked().back().icon, PromptIcon::Warning);
}

TEST_F(ImgLinkTest, PastThe128thLinkAddAllAddsNothingAndSaysNothing)
{
    std::vector<tagImageLinkInfo> links;
    for (int n = 0; n < 128; ++n) {
        tagImageLinkInfo link {};
        // These files are never created; links set from the document are kept without the file
        // being there. Their folder differs from images, so none of them can pass for a duplicate
        // of the files added later.
        SetLinkDocumentPath(
            link, *ToDocumentPath(NativePath(dir.File("other/" + std::to_string(n) + ".LUM"))));
        links.push_back(link);
    }
    dialog.SetDocumentLinks(links);
    Show(1);
    Go("images");
    QTest::mouseClick(dialog.AddAll, Qt::LeftButton);
    EXPECT_EQ(dialog.GetLinkCount(), 128);
    dialog.ImgLinkSheet->FocusCell(1, 1);
    // One place becomes free and two files ask for it. A.LUM comes first in the list and takes
    // number 128; b.lum is dropped, again without a message.
    QTest::mouseClick(dialog.DelOne, Qt::LeftButton);
    QTest::mouseClick(dialog.AddAll, Qt::LeftButton);
    EXPECT_EQ(dialog.GetLinkCount(), 128);
    tagImageLinkInfo last {};
    ASSERT_TRUE(dialog.GetLink(128, last));
    EXPECT_STREQ(last.FileName, "A.LUM");
    // Links are numbered 1 to 128, so 129 is past the end and GetLink answers false.
    EXPECT_FALSE(dialog.GetLink(129, last));
}

TEST_F(ImgLinkTest, PreviewsEachKindWithItsHeaderTexts)
{
    Show(1);
    Go("images");
    struct Case {
        int filter;
        const char* file;
        int width, height;
        bool texts, lower;
    };
    // Pictures are fitted into 97 by 89 with their proportions kept and fractions cut off: 100 by
    // 200 gives 44 by 89 (from 44.5), and 200 by 100 gives 97 by 48 (from 48.5). Header texts
    // appear for LUM and KIV images, the lower depth for LUM alone.
    for (const Case& c : { Case { 0, "A.LUM", 97, 89, true, true }, Case { 1, "K.HDR", 97, 89, true, false },
             Case { 2, "P.BMP", 44, 89, false, false }, Case { 3, "Q.tif", 97, 48, false, false } }) {
        SCOPED_TRACE(c.file);
        ChooseFilter(dialog, c.filter);
        SelectFiles(dialog, { c.file });
        ASSERT_TRUE(dialog.PreviewBtn->isEnabled());
        QTest::mouseClick(dialog.PreviewBtn, Qt::LeftButton);
        EXPECT_TRUE(dialog.Preview().Shown());
        EXPECT_EQ(dialog.Preview().Width(), c.width);
        EXPECT_EQ(dialog.Preview().Height(), c.height);
        EXPECT_EQ(dialog.TxtPlace->isVisibleTo(&dialog), c.texts);
        EXPECT_EQ(dialog.TxtLwrDepth->isVisibleTo(&dialog), c.lower);
        // The picture is painted at the area's place.
        const QImage shot = dialog.grab().toImage();
        // The second point, 98 to the right, lies just outside even the widest picture of 97, so
        // it shows the background. Equal colours would mean that nothing was painted.
        EXPECT_NE(shot.pixelColor(dialog.ImageArea->x() + c.width / 2, dialog.ImageArea->y() + c.height / 2),
            shot.pixelColor(dialog.ImageArea->x() + 98, dialog.ImageArea->y() + 88));
    }
    // The last picture was a TIFF, so the depth left by an earlier preview has to be emptied and
    // not just hidden.
    EXPECT_EQ(dialog.TxtUprDepth->text(), QString());
    ChooseFilter(dialog, 0);
    SelectFiles(dialog, { "A.LUM" });
    QTest::mouseClick(dialog.PreviewBtn, Qt::LeftButton);
    EXPECT_EQ(dialog.TxtUprDepth->text(), QStringLiteral("10.000 m"));
    EXPECT_EQ(dialog.TxtLwrDepth->text(), QStringLiteral("10.299 m"));

    // A picture that cannot be read fails and paints nothing.
    std::ofstream(dir.File("images/bad.bmp")) << "BM no picture";
    ChooseFilter(dialog, 2);
    SelectFiles(dialog, { "bad.bmp" });
    prompts.ExpectMessage(PromptAnswer::Ok, "Preview failure.");
    QTest::mouseClick(dialog.PreviewBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.Preview().Shown());
    // A showing hides the preview.
    dialog.hide();
    Show(1);
    EXPECT_FALSE(dialog.TxtPlace->isVisibleTo(&dialog));
}

TEST_F(ImgLinkTest, PickModeHidesTheLinksAndSetsTheFileOnlyOnOk)
{
    Show(1);
    const int linkWidth = dialog.width();
    // The dialog ends one margin, the x of DirListBox, to the right of its last control: the link
    // grid in mode 1, the file list in mode 0. Hiding the links therefore has to make it narrower.
    EXPECT_EQ(linkWidth, dialog.ImgLinkSheet->x() + dialog.ImgLinkSheet->width() + dialog.DirListBox->x());
    dialog.hide();
    Show(0);
    EXPECT_EQ(dialog.width(), dialog.FileListBox->x() + dialog.FileListBox->width() + dialog.DirListBox->x());
    EXPECT_LT(dialog.width(), linkWidth);
    EXPECT_FALSE(dialog.ImgLinkSheet->isEnabled());
    EXPECT_FALSE(dialog.AddOne->isEnabled());
    Go("images");
    prompts.ExpectMessage(PromptAnswer::Ok, "File dose not selected.");
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.SelectedFileName().Empty());
    // Selected in reverse on purpose, so that the order of selecting and the order of the list
    // give different answers.
    SelectFiles(dialog, { "b.lum", "A.LUM" });
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
    // The first selected in the list's order.
    EXPECT_EQ(dialog.SelectedFileName().Text(), dir.File("images/A.LUM"));
    // The next showing starts without a choice.
    Show(0);
    EXPECT_TRUE(dialog.SelectedFileName().Empty());
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_TRUE(dialog.SelectedFileName().Empty());
}

TEST_F(ImgLinkTest, CaptionsAndFiltersFollowTheLanguage)
{
    // Set before the first showing here and again further down while the dialog is visible; both
    // have to reach captions, file types and grid headings.
    dialog.SetLanguage(17);
    Show(1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("画像ﾘﾝｸﾀﾞｲｱﾛｸﾞ"));
    EXPECT_EQ(dialog.LabDrv->text(), QStringLiteral("ﾄﾞﾗｲﾌﾞ(&V):"));
    EXPECT_EQ(dialog.PreviewBtn->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&P)"));
    EXPECT_EQ(dialog.CancelBtn->text(), QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    EXPECT_EQ(dialog.FilterSelectBox->itemText(2), QStringLiteral("ｳｨﾝﾄﾞｳｽﾞﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)"));
    EXPECT_EQ(dialog.CellText(2, 0), QStringLiteral("記録深度"));
    dialog.SetLanguage(9);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Link Dialog"));
    EXPECT_EQ(dialog.LabFType->text(), QStringLiteral("List Files of &Type:"));
    EXPECT_EQ(dialog.FilterSelectBox->itemText(0), QStringLiteral("LUM Image (*.LUM)"));
    EXPECT_EQ(dialog.FilterSelectBox->itemText(3), QStringLiteral("TIFF (*.TIF)"));
}
