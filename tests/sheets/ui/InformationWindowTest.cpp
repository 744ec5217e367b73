/*
 * Drives the document information window inside the running program and compares what its controls
 * show, what the manager's records hold and what the saved file contains. Controls are found by
 * object name in the window that is open at that moment, so a lookup after SaveCloseAndReopen
 * reaches the new window and older references are of no use. Most tests fill in a page, change to
 * another page to have the first one stored, and then read the record back. Answers for file
 * dialogs and messages are queued before the click that asks for them.
 */
#include "SheetProgramFixture.h"
#include "controls/ui/IntEdit.h"
#include "controls/ui/NumUpDwn.h"
#include "files/ImageLinkInfo.h"
#include "images/DIBitmap.h"
#include "model/DataRecords.h"
#include "model/LumTemplate.h"
#include "platform/ui/SjisQt.h"
#include "sheets/ui/InfoDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Tab indexes for InfoPageCtrl; they have to follow the order of its tabs.
constexpr int kBorehole = 0;
constexpr int kGeometry = 1;
constexpr int kImages = 2;

class InformationWindowTest : public SheetProgramFixture {
protected:
    TDocInformation& Window()
    {
        // Looked up afresh on each call, because tests close and reopen the window. EXPECT is used
        // since the ASSERT macros return without a value and cannot stand in a function that
        // returns a reference.
        TDocInformation* window = Child<TDocInformation>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    template <class Control> Control& Get(const char* name)
    {
        // findChild matches both the class and the object name, so a control that exists under
        // this name with another class is reported too.
        auto* control = Window().findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    TEditEx& Text(const char* name) { return Get<TEditEx>(name); }
    TNumEdit& Number(const char* name) { return Get<TNumEdit>(name); }
    void ShowPage(int page)
    {
        // Changing the tab makes the window store the page it leaves. Asking for the tab already
        // shown changes nothing, so a test that wants a page stored must name a different one.
        Window().InfoPageCtrl().setCurrentIndex(page);
        Settle();
    }
    tagBoringInfo Boring() const
    {
        // The record starts zeroed, and null is passed for the two records that are not wanted
        // here.
        tagBoringInfo b {};
        Manager().GetInformation(&b, nullptr, nullptr);
        return b;
    }
    tagGeometryInfo Geometry() const
    {
        tagGeometryInfo g {};
        Manager().GetInformation(nullptr, &g, nullptr);
        return g;
    }
    tagAnalysisInfo Analysis() const
    {
        tagAnalysisInfo a {};
        Manager().GetInformation(nullptr, nullptr, &a);
        return a;
    }
    std::string Saved() const
    {
        // Binary mode leaves line ends and Shift-JIS bytes as they are, so searches in the result
        // compare the real file bytes.
        std::ifstream in(document, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A 24-bit picture of one colour (blue, green, red) as a BMP or TIFF file.
    std::string Picture(const std::string& name, int width, int height)
    {
        RDIBitmap bitmap;
        int status = 0;
        EXPECT_NE(bitmap.Create(width, height, 24, 96, status), 0);
        bitmap.FillRows(0, height, 200, 40, 10);
        const std::string path = folder.File(name);
        // The extension picks the writer and is compared in upper case: "tall.TIF" is written as
        // TIFF, "high.bmp" as BMP. The length is tested first, as size() - 4 would wrap round for
        // a shorter name.
        const bool tiff = name.size() > 4 && name.substr(name.size() - 4) == ".TIF";
        EXPECT_NE(tiff ? bitmap.WriteTiffFile(NativePath(path), status)
                       : bitmap.WriteBmpFile(NativePath(path), status),
            0)
            << name;
        return path;
    }
    // The photo dialog answered with path; then the message it gives, if any.
    void ChoosePhoto(const std::string& path, const char* message = nullptr)
    {
        // Both answers are queued in the order they will be asked for, and before the click,
        // because the dialog and the message come up while SelectPhotoClick runs.
        prompts.ExpectOpenFile(path);
        if (message)
            prompts.ExpectMessage(PromptAnswer::Ok, message);
        Window().SelectPhotoClick();
        Settle();
    }
    // The photo the document keeps, in its stored form.
    std::string StoredLocImage() const
    {
        const tagGeometryInfo g = Geometry();
        // strnlen stops at the end of the array, so a path that fills Loc_img without a closing
        // zero is still read within bounds.
        return std::string(g.Loc_img, strnlen(g.Loc_img, sizeof g.Loc_img));
    }
    // The same as the file it opens.
    std::string LocImage() const
    {
        // A stored path that has no native form gives an empty string, which then differs from any
        // path a test expects.
        const std::optional<NativePath> native = ToNativePath(DocumentPath(StoredLocImage()));
        return native ? native->Text() : std::string();
    }
};

} // namespace

TEST_F(InformationWindowTest, OpeningADocumentShowsTheWindowOnItsBoreholePage)
{
    EXPECT_EQ(Count<TDocInformation>(), 1);
    TDocInformation& window = Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Analysis Information");
    EXPECT_EQ(window.InfoPageCtrl().currentIndex(), kBorehole);
    EXPECT_TRUE(main->Item("wmnAnalyzInfo")->isChecked());
    EXPECT_EQ(Text("EditTitle").text(), "Sample borehole survey");
    EXPECT_EQ(Text("EditBoring").text(), "BH-1");
    EXPECT_EQ(Number("EditDia").Real(), 86.0);
    EXPECT_EQ(Number("EditExcDip").Real(), -90.0);
    EXPECT_EQ(Text("EditPlace").text(), "Sample site");
    EXPECT_EQ(window.LinkCount(), 2);
    EXPECT_EQ(Get<QLabel>("TxtDepthRange").text(), "10.000 ... 11.999 m");
    // Not the program of the azimuth switch.
    EXPECT_TRUE(Get<QCheckBox>("EnableAzimuthCheck").isHidden());
    // Showing the window stores nothing. The flag has to be clear here for the check after the
    // close to prove that the close set it.
    EXPECT_FALSE(Manager().IsModified());

    // Closing it stores the page; the Window item opens it again.
    qobject_cast<QMdiSubWindow*>(window.parentWidget())->close();
    // Events posted by the close are handled before the windows are counted. The window reference
    // taken above must not be used from here on.
    Settle();
    EXPECT_EQ(Count<TDocInformation>(), 0);
    EXPECT_FALSE(main->Item("wmnAnalyzInfo")->isChecked());
    EXPECT_TRUE(Manager().IsModified());
    main->Item("wmnAnalyzInfo")->trigger();
    Settle();
    EXPECT_EQ(Count<TDocInformation>(), 1);
}

TEST_F(InformationWindowTest, LeavingAPageStoresItAndMarksTheDocumentModified)
{
    ShowPage(kGeometry);
    EXPECT_TRUE(Manager().IsModified());
    main->Item("fmSaveDoc")->trigger();
    // An assertion, because with the flag still set the last check would pass without the second
    // page change having done anything.
    ASSERT_FALSE(Manager().IsModified());
    // Nothing changed, and still a change.
    ShowPage(kImages);
    EXPECT_TRUE(Manager().IsModified());
}

TEST_F(InformationWindowTest, TheBoreholePageRoundTripsAtItsLimits)
{
    // 127 double-byte characters and "a" fill the 255 bytes; "b" is cut.
    const QString title = QString(127, QChar(0x8868)) + "ab";
    // U+8868 takes the bytes 95 5C in Shift-JIS. Its second byte equals the backslash, so this
    // title also exercises code that goes through the text byte by byte.
    Text("EditTitle").setText(title);
    Text("EditSubTitle").setText(QStringLiteral("副題 sub"));
    Text("EditBoringNo").setText(QStringLiteral("No.７"));
    // Eleven characters for a field of ten bytes: the "x" is dropped.
    Text("EditStDate").setText("2026/01/02x");
    Text("EditEdDate").setText("2026/02/03");
    // 17 double-byte characters are 34 bytes; the field keeps 32, which is 16 of them.
    Text("EditBoringClient").setText(QString(17, QChar(0x6DF1)));
    Text("EditSceneResp").setText(QStringLiteral("現場"));
    Text("EditBoringResp").setText(QString(40, 'r'));
    Number("EditExcavate").SetReal(8192.0);
    Number("EditExcDir").SetReal(360.0);
    Number("EditExcDip").SetReal(-45.5);
    Number("EditGroundInc").SetReal(90.0);
    // Leaving the borehole page puts its fields into the record read next.
    ShowPage(kImages);

    const tagBoringInfo b = Boring();
    const std::string sjisTitle = QStringToSjis(title.left(128));
    // left(128) is the 127 double-byte characters and the "a", 127 * 2 + 1 = 255 bytes. The
    // expected value is checked first, so that a wrong conversion in the test is not taken for a
    // wrong cut in the window.
    ASSERT_EQ(sjisTitle.size(), 255u);
    EXPECT_EQ(std::string(b.Title), sjisTitle);
    EXPECT_EQ(std::string(b.Datefrom), "2026/01/02");
    EXPECT_EQ(std::string(b.Client).size(), 32u);
    EXPECT_EQ(std::string(b.Boreman), std::string(32, 'r'));
    EXPECT_EQ(b.Length, 8192.0);
    EXPECT_EQ(b.St_inc, -45.5);
    // No field filled in above belongs to Operator, so storing the page has to leave the sample's
    // value in place.
    EXPECT_EQ(std::string(b.Operator), "make-sample");

    // An ASSERT that fails inside the called function leaves just that function; this macro ends
    // the test as well, before it looks for controls in a window that may not be there.
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(Text("EditTitle").text(), title.left(128));
    EXPECT_EQ(Text("EditSubTitle").text(), QStringLiteral("副題 sub"));
    EXPECT_EQ(Text("EditBoringNo").text(), QStringLiteral("No.７"));
    EXPECT_EQ(Text("EditStDate").text(), "2026/01/02");
    EXPECT_EQ(Text("EditEdDate").text(), "2026/02/03");
    EXPECT_EQ(Text("EditBoringClient").text(), QString(16, QChar(0x6DF1)));
    EXPECT_EQ(Text("EditSceneResp").text(), QStringLiteral("現場"));
    EXPECT_EQ(Number("EditExcavate").Real(), 8192.0);
    EXPECT_EQ(Number("EditExcDir").Real(), 360.0);
    EXPECT_EQ(Number("EditExcDip").Real(), -45.5);
    EXPECT_EQ(Number("EditGroundInc").Real(), 90.0);
    EXPECT_EQ(Text("EditTitle").MaxBytes(), 255);
    EXPECT_EQ(Text("EditBoringResp").MaxBytes(), 32);
    EXPECT_EQ(Text("EditStDate").MaxBytes(), 10);
    EXPECT_EQ(Number("EditExcDir").Max(), 360.0);
    EXPECT_EQ(Number("EditExcDip").Min(), -90.0);
    EXPECT_FALSE(Number("EditDia").EnableNegative());
}

TEST_F(InformationWindowTest, AChangedDiameterIsStoredWhenTheFieldIsLeft)
{
    TNumEdit& diameter = Number("EditDia");
    diameter.setFocus();
    // The field holds 86, so it is selected for the typed digits to replace it instead of being
    // added to it.
    diameter.selectAll();
    QTest::keyClicks(&diameter, "66");
    // Moving the focus ends the edit. The page stays the same throughout, so the 66 in the record
    // comes from leaving the field and not from a page change.
    Text("EditTitle").setFocus();
    Settle();
    EXPECT_EQ(Boring().Diameter, 66.0);
    EXPECT_TRUE(Manager().IsModified());
}

TEST_F(InformationWindowTest, TheGeometryPageKeepsASouthernHalfDegreeAndTheTunnelAngle)
{
    ShowPage(kGeometry);
    // 128 double-byte characters are 256 bytes. The record keeps 254, or 127 whole characters, so
    // the cut never leaves half a character at the end.
    Text("EditPlace").setText(QString(128, QChar(0x5730)));
    Number("EditElevation").SetReal(-8192.0);
    // Zero degrees is the hard case for the hemisphere: an integer 0 has no sign, so "south"
    // cannot be kept in the degrees and has to go with another part.
    Number("EdLtDeg").SetReal(0);
    Number("EdLtMin").SetReal(30);
    Number("EdLtSec").SetReal(0);
    Get<QRadioButton>("RbSouth").setChecked(true);
    Number("EdLgDeg").SetReal(0);
    Number("EdLgMin").SetReal(0);
    Number("EdLgSec").SetReal(5);
    Get<QRadioButton>("RbWest").setChecked(true);
    QComboBox& type = Get<QComboBox>("ComboMesType");
    // Makes sure that index 1 is the tunnel entry before it is chosen by number.
    EXPECT_EQ(type.itemText(1), "Tunnel");
    type.setCurrentIndex(1);
    // The tunnel's place: no Z, a location and an angle either way round.
    EXPECT_TRUE(Number("EditMesuZ").isHidden());
    EXPECT_TRUE(Get<QLabel>("LabMesZ").isHidden());
    EXPECT_EQ(Get<QLabel>("LabMesX").text(), "Location:");
    EXPECT_EQ(Get<QLabel>("LabMesY").text(), "Angle:");
    EXPECT_EQ(Get<QLabel>("LabUnitY").text(), "deg");
    TNumEdit& angle = Number("EditMesuY");
    EXPECT_EQ(angle.Min(), -180.0);
    EXPECT_EQ(angle.Max(), 180.0);
    EXPECT_TRUE(angle.EnableNegative());
    EXPECT_EQ(angle.NumDecimals(), 0);
    Number("EditMesuX").SetReal(-8192.0);
    angle.setFocus();
    angle.selectAll();
    // Typed key by key and not set with SetReal, so that the minus sign and the lower limit pass
    // through the field's own input handling.
    QTest::keyClicks(&angle, "-180");
    // The focus leaves the angle first, which ends the edit, and then the page change stores the
    // page.
    Text("EditPlace").setFocus();
    ShowPage(kBorehole);

    const tagGeometryInfo g = Geometry();
    // The sign sits on the part that is not zero: 0 degrees 30 minutes south is { 0, -30, 0 }, and
    // 5 seconds west is { 0, 0, -5 }.
    EXPECT_EQ(
        (std::vector<int> { g.Latitude[0], g.Latitude[1], g.Latitude[2] }), (std::vector<int> { 0, -30, 0 }));
    EXPECT_EQ((std::vector<int> { g.Longitude[0], g.Longitude[1], g.Longitude[2] }),
        (std::vector<int> { 0, 0, -5 }));
    EXPECT_EQ(g.Loctype, 1);
    EXPECT_EQ(g.Loc_x, -8192.0);
    EXPECT_EQ(g.Loc_y, -180.0);
    EXPECT_EQ(g.Height, -8192.0);
    EXPECT_EQ(std::string(g.Locality).size(), 254u);

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    const std::string saved = Saved();
    // In the file the hemisphere is a letter in front of unsigned parts, with two digits for
    // degrees of latitude and three for longitude.
    EXPECT_NE(saved.find("S.00.30.00"), std::string::npos);
    EXPECT_NE(saved.find("W.000.00.05"), std::string::npos);
    ShowPage(kGeometry);
    EXPECT_TRUE(Get<QRadioButton>("RbSouth").isChecked());
    EXPECT_TRUE(Get<QRadioButton>("RbWest").isChecked());
    // The fields show sizes without a sign; the direction is left to the radio buttons, so the
    // stored -30 comes back as 30 with South checked.
    EXPECT_EQ(Number("EdLtDeg").Real(), 0);
    EXPECT_EQ(Number("EdLtMin").Real(), 30);
    EXPECT_EQ(Number("EdLgSec").Real(), 5);
    EXPECT_EQ(Get<QComboBox>("ComboMesType").currentIndex(), 1);
    EXPECT_EQ(Number("EditMesuX").Real(), -8192.0);
    EXPECT_EQ(Number("EditMesuY").Real(), -180.0);
    EXPECT_EQ(Number("EditElevation").Real(), -8192.0);
    EXPECT_EQ(Text("EditPlace").text(), QString(127, QChar(0x5730)));

    // Back to ground coordinates: Z again, with the stored values.
    Get<QComboBox>("ComboMesType").setCurrentIndex(0);
    EXPECT_FALSE(Number("EditMesuZ").isHidden());
    EXPECT_EQ(Get<QLabel>("LabMesX").text(), "N-S:");
    EXPECT_EQ(Get<QLabel>("LabMesZ").text(), "Height:");
    // As a coordinate the field has two decimals again, where the angle had none.
    EXPECT_EQ(Number("EditMesuY").NumDecimals(), 2);
}

TEST_F(InformationWindowTest, TheImagesPageStoresTheWidthSettingsAndTheTexts)
{
    tagOrinOptions options {};
    // The current options are read first, so that writing the record back alters just the three
    // settings below.
    Manager().GetDocumentOptions(options);
    // The step is kept in hundredths: 25 is shown as "0.25", and choosing "1.00" stores 100.
    options.WidthStep = 25;
    options.WidthDecimals = 1;
    options.CalcMethodOfWidth = 1;
    Manager().SetDocumentOptions(options);
    // The options were changed through the manager and not in the window, so the window is told to
    // take them over before its page is shown.
    Manager().DataWindows()->RefreshInformationOptions();
    ShowPage(kImages);
    QComboBox& step = Get<QComboBox>("WidthStepCombo");
    EXPECT_EQ(step.currentText(), "0.25");
    EXPECT_EQ(Get<TIntEdit>("WidthDecimalsBox").Integer(), 1);
    EXPECT_TRUE(Get<QRadioButton>("WidthCalcGroupItem1").isChecked());

    // findText gives -1 for a text that is not in the list, which would clear the choice and let
    // the check for 100 fail.
    step.setCurrentIndex(step.findText("1.00"));
    Get<TNumUpDown>("WidthDecimalsUpDown").SetPosition(2);
    Get<QRadioButton>("WidthCalcGroupItem0").setChecked(true);
    // 128 double-byte characters and an "x" are 257 bytes; 254 are kept, which is 127 whole
    // characters.
    Text("EditIndex").setText(QString(128, QChar(0x7D22)) + "x");
    const QString operatorName = QStringLiteral("解析 operator name that is quite long");
    Text("EditOperator").setText(operatorName);
    ShowPage(kBorehole);

    Manager().GetDocumentOptions(options);
    EXPECT_EQ(options.WidthStep, 100);
    EXPECT_EQ(options.WidthDecimals, 2);
    EXPECT_EQ(options.CalcMethodOfWidth, 0);
    const tagAnalysisInfo a = Analysis();
    EXPECT_EQ(std::string(a.Vnindex).size(), 254u);
    // The name is 37 bytes long, cut to 32: two double-byte characters take 4 bytes and leave 28
    // for single-byte ones. That makes the 30 characters compared after reopening.
    EXPECT_EQ(std::string(a.Lumoman).size(), 32u);

    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    ShowPage(kImages);
    EXPECT_EQ(Text("EditIndex").text(), QString(127, QChar(0x7D22)));
    EXPECT_EQ(Text("EditOperator").text(), operatorName.left(30));
    EXPECT_EQ(Get<TIntEdit>("WidthDecimalsBox").Integer(), 2);
    EXPECT_TRUE(Get<QRadioButton>("WidthCalcGroupItem0").isChecked());
    EXPECT_EQ(Get<QComboBox>("WidthStepCombo").currentText(), "1.00");
}

TEST_F(InformationWindowTest, CommittingTheImagesPageKeepsTheAzimuthFlagItCannotShow)
{
    // Both values are tried, because a page that stored a fixed 0 or 1 would pass with one of
    // them.
    for (const int flag : { 0, 1 }) {
        Manager().SetAzimuthEnabled(flag);
        // Reloads the settings, so that the window has seen the new flag before its images page is
        // stored.
        Window().LoadWidthSettings();
        ShowPage(kImages);
        ShowPage(kBorehole);
        EXPECT_EQ(Manager().GetAzimuthEnabled(), flag);
    }
}

TEST_F(InformationWindowTest, TunnelLabelsInJapanese)
{
    // A second window, made directly with another language number, beside the one of the document.
    // Its controls are searched in this object, as Get would look in the program's own window.
    TDocInformation window(17);
    window.show();
    Settle();
    auto* type = window.findChild<QComboBox*>("ComboMesType");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->itemText(1), QStringLiteral("ﾄﾝﾈﾙ座標"));
    type->setCurrentIndex(1);
    EXPECT_EQ(window.findChild<QLabel*>("LabMesX")->text(), QStringLiteral("位置:"));
    EXPECT_EQ(window.findChild<QLabel*>("LabMesY")->text(), QStringLiteral("角度:"));
    EXPECT_EQ(window.findChild<QLabel*>("LabUnitY")->text(), QStringLiteral("°"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("解析情報"));
    EXPECT_EQ(window.InfoPageCtrl().tabText(kImages), QStringLiteral("記録画像情報"));
    window.hide();
}

TEST_F(InformationWindowTest, PhotosPaintInTheFrameAtTheirProportions)
{
    ShowPage(kGeometry);
    struct Case {
        const char* name;
        int width, height;
        QSize painted;
    };
    // The pictures are fitted into 245 by 169 pixels and fractions are dropped. 400 by 100 is
    // limited by the width: 245 * 100 / 400 = 61.25, so 61. 300 by 250 is limited by the height:
    // 169 * 300 / 250 = 202.8, so 202.
    for (const Case& c :
        { Case { "wide.BMP", 400, 100, { 245, 61 } }, Case { "tall.TIF", 100, 200, { 84, 169 } },
            Case { "high.bmp", 300, 250, { 202, 169 } }, Case { "wide.TIF", 490, 100, { 245, 50 } } }) {
        SCOPED_TRACE(c.name);
        const std::string path = Picture(c.name, c.width, c.height);
        ChoosePhoto(path);
        TDocInformation& window = Window();
        ASSERT_TRUE(window.PhotoShown());
        EXPECT_EQ(window.PhotoPaintSize(), c.painted);
        EXPECT_EQ(Get<QLabel>("TxtPhotoBmp").text(), QString::fromStdString(path));
        const QImage shot = window.ScenePhoto().grab().toImage();
        // The mask removes the alpha byte. The rest is red, green, blue from high to low: C8, 28,
        // 0A are the 200, 40, 10 given to FillRows.
        EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, 0xC8280Au);
        EXPECT_EQ(shot.pixel(c.painted.width() - 2, c.painted.height() - 2) & 0xFFFFFF, 0xC8280Au);
        // Picks a point just beyond the picture but still in the frame. A narrow picture leaves
        // room on the right, 84 by 169 giving (85, 1); one of full width leaves it below, 245 by
        // 61 giving (1, 62).
        const QPoint outside
            = c.painted.width() < 243 ? QPoint(c.painted.width() + 1, 1) : QPoint(1, c.painted.height() + 1);
        EXPECT_NE(shot.pixel(outside) & 0xFFFFFF, 0xC8280Au);
    }
    ShowPage(kBorehole);
    const std::string kept = LocImage();
    EXPECT_EQ(StoredLocImage(), ToDocumentPath(NativePath(kept))->Bytes())
        << "Shift-JIS, as the file keeps it";
    EXPECT_EQ(kept, folder.File("wide.TIF"));
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen());
    EXPECT_EQ(LocImage(), kept);
    // No page is chosen after reopening, so the photo has to be loaded without its page being
    // opened first.
    EXPECT_TRUE(Window().PhotoShown());
    EXPECT_EQ(Window().PhotoPaintSize(), QSize(245, 50));
}

TEST_F(InformationWindowTest, ABadPhotoIsRefusedWithItsMessageAndTheOldOneStays)
{
    ShowPage(kGeometry);
    ChoosePhoto(Picture("good.BMP", 200, 100));
    ASSERT_TRUE(Window().PhotoShown());
    const std::string bad = folder.File("bad.BMP");
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the file is chosen. They do not begin with the "BM" of a bitmap file.
    std::ofstream(bad, std::ios::binary) << std::string(100, 'x');
    const std::string text = folder.File("notes.TXT");
    std::ofstream(text, std::ios::binary) << "plain text";
    struct Case {
        std::string path;
        const char* message;
    };
    // A file with a known extension and wrong content gets its own message; a file that does not
    // exist and one with another extension share the second.
    for (const Case& c :
        { Case { bad, "Invalid image type." }, Case { folder.File("gone.TIF"), "Image file open failure." },
            Case { text, "Image file open failure." } }) {
        SCOPED_TRACE(c.path);
        ChoosePhoto(c.path, c.message);
        // Nothing left in the queue means that the dialog and the message were really asked for.
        EXPECT_EQ(prompts.Remaining(), 0u);
        EXPECT_TRUE(Window().PhotoShown());
        EXPECT_EQ(Get<QLabel>("TxtPhotoBmp").text(), QString::fromStdString(folder.File("good.BMP")));
    }
    ShowPage(kBorehole);
    EXPECT_EQ(LocImage(), folder.File("good.BMP"));
}

TEST_F(InformationWindowTest, TheLinkListShowsEachLinkAndADoubleClickOpensItsWindow)
{
    ShowPage(kImages);
    TDrawGrid& links = Window().ImgLinkSheet();
    // The grid has 16 rows more than there are links. The two links are in rows 1 and 2, so the
    // focus asked for in row 5 stays on row 1.
    EXPECT_EQ(links.RowCount(), 2 + 16);
    // Rows below the last link cannot be chosen.
    links.FocusCell(1, 5);
    EXPECT_EQ(links.Row(), 1);
    const int before = Count<TImageWndKIV>();
    const QPoint at = links.CellRect(1, 2).center();
    // Mouse events go to the viewport, the part of a scrolling widget that receives them and to
    // which the cell rectangle refers.
    QTest::mouseClick(links.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(links.Row(), 2);
    QTest::mouseDClick(links.viewport(), Qt::LeftButton, {}, at);
    Settle();
    EXPECT_EQ(Count<TImageWndKIV>(), before + 1);
}

TEST_F(InformationWindowTest, ChangedLinksKeepWhatWasTypedOnTheShownPage)
{
    Text("EditTitle").setText(QStringLiteral("typed, not yet stored"));
    std::vector<tagImageLinkInfo> links(2);
    // Links are numbered from 1 in the manager and from 0 in the vector.
    for (int i = 1; i <= 2; ++i)
        ASSERT_TRUE(Manager().GetImageLink(i, links[i - 1]));
    ASSERT_TRUE(Manager().SetImageLinks(1, links.data()));
    Settle();
    EXPECT_EQ(Window().LinkCount(), 1);
    EXPECT_EQ(Text("EditTitle").text(), QStringLiteral("typed, not yet stored"));
    // The typed title has reached the document too, although no page was left.
    EXPECT_EQ(std::string(Boring().Title), "typed, not yet stored");
}

TEST_F(InformationWindowTest, SavingStoresTheShownPageFirst)
{
    Text("EditSubTitle").setText(QStringLiteral("保存前の副題"));
    // No page is changed before the command, so the subtitle can get into the file only if saving
    // stores the shown page itself.
    main->Item("fmSaveDoc")->trigger();
    Settle();
    EXPECT_FALSE(Manager().IsModified());
    EXPECT_NE(Saved().find(QStringToSjis(QStringLiteral("保存前の副題"))), std::string::npos);
}

TEST_F(InformationWindowTest, ChoosingATemplateOnlyShowsTheFile)
{
    ShowPage(kImages);
    // Copied into a string at once, because the record that Analysis returns is a temporary.
    const std::string before = Analysis().TemplateText;
    const std::string path = folder.File("other.TPL");
    prompts.ExpectOpenFile(path);
    // No file is written at this path: the test expects just the label to change, while the
    // template text and the template in use stay as they were.
    Window().SelectTemplateClick();
    EXPECT_EQ(prompts.Asked().back().caption, "Open Attribute Template");
    EXPECT_EQ(Get<QLabel>("TxtUseTemplate").text(), QString::fromStdString(path));
    ShowPage(kBorehole);
    EXPECT_EQ(std::string(Analysis().TemplateText), before);
    TLumTemplate tpl;
    ASSERT_TRUE(Manager().GetTemplate(tpl));
    EXPECT_EQ(std::string(tpl.Title), "Sample template");
}

TEST_F(InformationWindowTest, MinimizedAndRestoredItKeepsWhatWasTyped)
{
    Text("EditBoring").setText(QStringLiteral("BH-2 typed"));
    auto* sub = qobject_cast<QMdiSubWindow*>(Window().parentWidget());
    // The page stays the same, so the text has to survive in the control itself while the window
    // is minimized.
    sub->showMinimized();
    Settle();
    sub->showNormal();
    Settle();
    EXPECT_EQ(Text("EditBoring").text(), QStringLiteral("BH-2 typed"));
}
