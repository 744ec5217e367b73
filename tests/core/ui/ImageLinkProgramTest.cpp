/*
 * Plays a new user's work with image links from start to end, once in English and once in Japanese
 * with a non-ASCII folder name. SetUp makes a sample folder without a document and starts the
 * program; the tests then register a handler for the link dialog, trigger the command that opens
 * it and check the links through the manager. Later steps build on the links left by earlier ones,
 * so the order inside a test matters.
 */
#include "ProgramFixture.h"
#include "controls/ui/DrawGrid.h"
#include "core/FileManager.h"
#include "files/ImageLinkInfo.h"
#include "images/DIBitmap.h"
#include "images/ui/ImgLink.h"
#include "images/ui/ImgWnBMP.h"
#include "images/ui/ImgWnKIV.h"
#include "images/ui/ImgWnLUM.h"
#include "tests/images/PlainBitmap.h"
#include "tests/images/ui/LinkDialogSteps.h"
#include "tests/images/ui/ScreenShot.h"
#include "tools/make-lum/LumImageMaker.h"
#include "tools/make-sample/SampleDocument.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One run of the suite. The beginning of `shot` picks the step that takes the screenshot: "link"
// while linking, "pick" while opening a file.
struct Setting {
    const char* folder;
    const char* language;
    const char* noLum; // the refusal of a list without a Lum image
    const char* shot; // screenshot of link mode (Lum preview) or pick mode
};

// A new user with the sample of make-sample in a folder of its own: links
// images through the dialog, previews them, saves, reopens and opens images.
class ImageLinkProgramTest : public ProgramFixture, public ::testing::WithParamInterface<Setting> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        samples = images.File(GetParam().folder);
        tagSampleDocumentSpec spec;
        spec.folder = samples;
        ASSERT_EQ(MakeSampleDocument(spec), "");
        // Leaves the images without a ready document, so the links have to come from the dialog.
        std::filesystem::remove(samples + "/SAMPLE.LMI");
        tagLumImageSpec second;
        second.startDepth = 1200000;
        second.lines = 500;
        second.textured = true;
        ASSERT_EQ(WriteLumImage(samples + "/B.LUM", second), "");
        WritePlainBitmap(samples + "/P.BMP", 100, 200, false);
        WritePlainBitmap(samples + "/Q.tif", 200, 100, true);
        // As the program wires it: the data side asks the current manager about open windows.
        imageWindows = &currentWindows;
        MakeMain(linkEditor, LumWiring::ManagerEdits, nullptr, nullptr, GetParam().language);
        main->resize(900, 700);
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }
    // Filters used here: 0 for Lum images, 1 for KIV headers, 2 for bitmaps, 3 for TIFF pictures.
    // The filter is set first, since the file is selected from the list it produces.
    void Preview(TImageLinkDlg& d, int filter, const std::string& file)
    {
        ChooseFilter(d, filter);
        SelectFiles(d, { file });
        QTest::mouseClick(d.PreviewBtn, Qt::LeftButton);
        EXPECT_TRUE(d.Preview().Shown()) << file;
    }
    template <class Form> int Count()
    {
        // qobject_cast gives null for windows of another form, which then add 0.
        int n = 0;
        for (QMdiSubWindow* sub : Children())
            n += qobject_cast<Form*>(sub->widget()) != nullptr;
        return n;
    }
    std::string LinkName(int n)
    {
        // Links are numbered from 1. A number without a link gives an empty name, so a comparison
        // fails instead of reading an unset record.
        tagImageLinkInfo link {};
        return main->Manager()->GetImageLink(n, link) ? LinkDisplayText(link) : std::string();
    }

    ScratchFolder images;
    std::string samples;
    TCurrentImageWindows currentWindows;
};

} // namespace

TEST_P(ImageLinkProgramTest, ANewUserLinksPreviewsSavesReopensAndOpensImages)
{
    const std::string shots = qEnvironmentVariable("ORIN_SCREENSHOT_DIR").toStdString();
    // New: two Lum images and the KIV header, each kind previewed, one Lum image taken out again.
    WhenShown(linkDialog, [&](TImageLinkDlg& d) {
        EXPECT_EQ(d.DialogMode(), 1);
        GoToFolder(d, samples);
        ChooseFilter(d, 0);
        SelectFiles(d, { "B.LUM", "SAMPLE.LUM" });
        QTest::mouseClick(d.AddOne, Qt::LeftButton);
        ChooseFilter(d, 1);
        QTest::mouseClick(d.AddAll, Qt::LeftButton);
        // Two Lum images from the first filter and the one header from the second.
        EXPECT_EQ(d.GetLinkCount(), 3);
        Preview(d, 1, "SAMPLE.HDR");
        Preview(d, 2, "P.BMP");
        Preview(d, 3, "Q.tif");
        Preview(d, 0, "SAMPLE.LUM");
        EXPECT_TRUE(d.TxtLwrDepth->isVisible());
        if (!std::string(GetParam().shot).empty() && std::string(GetParam().shot).find("link") == 0)
            ScreenShot(d, QString::fromUtf8(GetParam().shot));
        // Removes the first row, B.LUM, which leaves SAMPLE.LUM as link 1 and the header as link
        // 2.
        d.ImgLinkSheet->FocusCell(1, 1);
        QTest::mouseClick(d.DelOne, Qt::LeftButton);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        // A refused OK leaves the dialog open; cancelling it lets the test go on and fail at the
        // checks instead of hanging.
        if (d.isVisible())
            d.CancelBtn->click();
    });
    main->Item("fmNewDoc")->trigger();
    Settle();
    ASSERT_TRUE(main->DocumentShown());
    EXPECT_EQ(Count<TImageWndLUM>(), 1);
    ASSERT_EQ(main->Manager()->GetImageLinkCount(), 2);
    EXPECT_EQ(LinkName(1), samples + "/SAMPLE.LUM");
    EXPECT_EQ(LinkName(2), samples + "/SAMPLE.HDR");

    // Save, close, open again: the links are back.
    prompts.ExpectSaveFile(samples + "/NEW.LMI");
    main->Item("fmSaveDoc")->trigger();
    ASSERT_FALSE(main->Manager()->IsModified());
    main->Item("fmCloseDoc")->trigger();
    Settle();
    // Open() takes its path from this field.
    document = samples + "/NEW.LMI";
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(main->Manager()->GetImageLinkCount(), 2);
    EXPECT_EQ(LinkName(1), samples + "/SAMPLE.LUM");
    EXPECT_EQ(LinkName(2), samples + "/SAMPLE.HDR");
    EXPECT_FALSE(main->Manager()->IsModified());

    // File > Image Link... adds a bitmap and a TIFF picture; the dialog starts where it was left.
    WhenShown(linkDialog, [&](TImageLinkDlg& d) {
        EXPECT_EQ(d.GetLinkCount(), 2);
        EXPECT_EQ(d.Browser().CurrentFolder().Text(), samples);
        ChooseFilter(d, 2);
        DoubleClickFile(d, "P.BMP");
        ChooseFilter(d, 3);
        DoubleClickFile(d, "Q.tif");
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        if (d.isVisible())
            d.CancelBtn->click();
    });
    main->Item("fmImgLink")->trigger();
    Settle();
    EXPECT_TRUE(main->Manager()->IsModified());
    ASSERT_EQ(main->Manager()->GetImageLinkCount(), 4);
    // New links go behind the old ones: P.BMP takes 3 and Q.tif 4.
    EXPECT_EQ(LinkName(4), samples + "/Q.tif");

    // Only KIV and bitmap links: OK is refused; Cancel keeps the document's links.
    WhenShown(linkDialog, [&](TImageLinkDlg& d) {
        // The first row is the only Lum image among the four links, so taking it out leaves a list
        // that OK must refuse.
        d.ImgLinkSheet->FocusCell(1, 1);
        QTest::mouseClick(d.DelOne, Qt::LeftButton);
        prompts.ExpectMessage(PromptAnswer::Ok, GetParam().noLum);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.CancelBtn->click();
    });
    Tool("spbLinkImg")->click();
    Settle();
    // The row was deleted in the dialog's list alone; Cancel drops that, so the document still has
    // four.
    EXPECT_EQ(main->Manager()->GetImageLinkCount(), 4);

    // File > Image > Open...: a header opens its KIV window, a TIFF picture a bitmap window.
    if (std::string(GetParam().shot).find("pick") == 0)
        WhenShown(linkDialog, [&](TImageLinkDlg& d) {
            GoToFolder(d, samples);
            ChooseFilter(d, 1);
            SelectFiles(d, { "SAMPLE.HDR" });
            ScreenShot(d, QString::fromUtf8(GetParam().shot));
            d.CancelBtn->click();
        });
    // For the screenshot the dialog is opened and cancelled once, before the picks that open
    // windows.
    if (std::string(GetParam().shot).find("pick") == 0) {
        main->Item("fmOpenLUM")->trigger();
        Settle();
    }
    PickImageFile(samples, 1, "SAMPLE.HDR");
    Settle();
    EXPECT_EQ(Count<TImageWndKIV>(), 1);
    PickImageFile(samples, 3, "Q.tif");
    Settle();
    EXPECT_EQ(Count<TImageWndBMP>(), 1);
    EXPECT_TRUE(linkDialog.SelectedFileName().Text().ends_with("/Q.tif"));
}

TEST_P(ImageLinkProgramTest, ALumLinkTakenOutWhileItsWindowIsOpenKeepsItsNumber)
{
    WhenShown(linkDialog, [&](TImageLinkDlg& d) { LinkFiles(d, samples, 0, { "SAMPLE.LUM" }); });
    main->Item("fmNewDoc")->trigger();
    Settle();
    ASSERT_EQ(Count<TImageWndLUM>(), 1);
    const TFileManager& files = *main->Manager()->DataSide()->FileStore();
    ASSERT_NE(files.Link(1), nullptr);

    // SAMPLE.LUM out, B.LUM in, while SAMPLE.LUM's window stays open.
    WhenShown(linkDialog, [&](TImageLinkDlg& d) {
        d.ImgLinkSheet->FocusCell(1, 1);
        QTest::mouseClick(d.DelOne, Qt::LeftButton);
        LinkFiles(d, samples, 0, { "B.LUM" });
    });
    main->Item("fmImgLink")->trigger();
    Settle();
    ASSERT_EQ(main->Manager()->GetImageLinkCount(), 1);
    EXPECT_EQ(LinkName(1), samples + "/B.LUM");
    ASSERT_NE(files.Link(1), nullptr);
    // The file store keeps SAMPLE.LUM under number 1 for its open window, marked as no longer in
    // the table, and gives B.LUM the new number 2. The manager counts listed links only, so there
    // B.LUM is link 1.
    EXPECT_STREQ(files.Link(1)->FileName, "SAMPLE.LUM");
    EXPECT_FALSE(files.IsLinkTabled(1));
    ASSERT_NE(files.Link(2), nullptr);
    EXPECT_STREQ(files.Link(2)->FileName, "B.LUM");
}

// The name of a run is the language without its slash, "/US" giving "US", because GoogleTest
// allows only letters, digits and underscores in it.
INSTANTIATE_TEST_SUITE_P(Folders, ImageLinkProgramTest,
    ::testing::Values(Setting { "sample", "/US", "LUM Image dose not selected.", "pick-mode-en" },
        Setting { "画像データ", "/JP", "LUM画像が選択されていません。", "link-mode-ja" }),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.language + 1); });
