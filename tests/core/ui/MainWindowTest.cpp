/*
 * Exercises the main window on the fakes of MainFixture: its two language menus, the tool panel,
 * the command states, the manager's command codes, help, start-up and add-on messages. A test
 * makes a window with Make, calls a handler or triggers an action, and then reads widget states or
 * the shared log. The window holds both language menus at once, with separate object names for the
 * two versions of an item. Action finds an item by its exact name, while w->Item takes the
 * Japanese name and gives the item of the installed menu. Tests that compare log entries from one
 * step clear the log after Make, so that entries from construction do not count.
 */
#include "MainFixture.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using MainWindowTest = MainFixture;

TEST_F(MainWindowTest, LanguageOptionChoosesTheInstalledMenu)
{
    for (const auto& [option, bar, file] :
        { std::tuple { "/US", "MainMenuUS", "&File" }, std::tuple { "/JP", "MainMenuJP", "ﾌｧｲﾙ(&F)" } }) {
        SCOPED_TRACE(option);
        auto w = Make({ option });
        EXPECT_EQ(w->menuBar()->objectName(), QString::fromLatin1(bar));
        EXPECT_EQ(w->menuBar()->actions().front()->text(), QString::fromUtf8(file));
        EXPECT_EQ(w->windowTitle(), "LUMO Image Processing");
        // No window state option was passed, so maximized is the default here.
        EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->Manager()->GetLanguage(), w->Language());
    }
}

TEST_F(MainWindowTest, WindowStateFollowsTheCommandLine)
{
    // The state is a set of flags, so a single flag is tested with a mask, while the comparison
    // with WindowNoState shows that neither flag is set. An option the window does not know leaves
    // it maximized. Each window is a temporary that is gone at the end of its statement, before
    // the next one is made.
    EXPECT_TRUE(Make({ "/MIN" })->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(Make({ "/NORMAL" })->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(Make({ "/anything" })->windowState() & Qt::WindowMaximized);
}

// Every item of both menus with its caption and shortcut.
TEST_F(MainWindowTest, MenusHoldEveryItemInBothLanguages)
{
    struct Row {
        const char* japanese;
        // Both names are spelled out because adding "1" to the Japanese name does not work for all
        // rows: KU1 pairs with UpdataAllData1, and WindowMenuJ with WindowMenuE.
        const char* english;
        const char* japaneseCaption;
        const char* englishCaption;
        // One column serves both languages, since twins share their shortcut; an empty string
        // means the item has none.
        const char* shortcut;
    };
    // Captions are compared to the letter, including the blank at the end of "&Save ". A single &
    // marks the mnemonic and && stands for a visible ampersand, so "&Width && Comment from KIV"
    // reads "Width & Comment from KIV".
    const Row rows[] = {
        { "FileMenu", "FileMenu1", "ﾌｧｲﾙ(&F)", "&File", "" },
        { "fmNewDoc", "fmNewDoc1", "新規作成(&N)", "&New", "Ctrl+N" },
        { "fmOpenDoc", "fmOpenDoc1", "開く(&O)...", "&Open...", "Ctrl+O" },
        { "fmCloseDoc", "fmCloseDoc1", "閉じる(&C)", "&Close", "" },
        { "fmSaveDoc", "fmSaveDoc1", "上書き保存(&S)", "&Save ", "Ctrl+S" },
        { "fmSaveAsDoc", "fmSaveAsDoc1", "名前をつけて保存(&A)...", "Save &As...", "" },
        { "fmLumImage", "fmLumImage1", "画像ﾌｧｲﾙ(&I)", "&Image...", "" },
        { "fmOpenLUM", "fmOpenLUM1", "開く(&O)...", "&Open...", "" },
        { "fmCloseLUM", "fmCloseLUM1", "閉じる(&C)", "&Close", "" },
        { "fmSaveLUM", "fmSaveLUM1", "保存(&S)", "&Save", "" },
        { "fmImgLink", "fmImgLink1", "画像ﾘﾝｸ設定(&L)...", "Image &Link...", "" },
        { "fmImport", "fmImport1", "ｲﾝﾎﾟｰﾄ(&I)", "&Import...", "" },
        { "fmiStr", "fmiStr1", "Polnetからデータのインポート(&S)...", "&Attribute Data from Polnet...", "" },
        { "fmiKiv", "fmiKiv1", "KIVデータの読み込み(&T)", "&Width && Comment from KIV", "" },
        { "fmSensorData", "fmSensorData1", "ｾﾝｻｰﾃﾞｰﾀの読み込み(&D)..", "&Sensor Data...", "" },
        { "fmExport", "fmExport1", "ｴｸｽﾎﾟｰﾄ(&E)", "&Export...", "" },
        { "fmTemplate", "fmTemplate1", "属性ﾃﾝﾌﾟﾚｰﾄ(&T)", "&Template", "" },
        { "fmOpenAtr", "fmOpenAtr1", "開く(&O)...", "&Open...", "" },
        { "fmEditAtr", "fmEditAtr1", "編集(&E)...", "&Edit...", "" },
        { "fmPrint", "fmPrint1", "印刷(&P)", "&Print", "" },
        { "fmPrintData", "fmPrintData1", "ﾃﾞｰﾀ印刷(&D)...", "Print &Data...", "" },
        { "fmPrintImage", "fmPrintImage1", "画像印刷(&G)...", "Print &Graphic...", "" },
        { "fmSetupPrinter", "fmSetupPrinter1", "ﾌﾟﾘﾝﾀ設定(&R)...", "P&rinter Setup...", "" },
        { "fmExit", "fmExit1", "終了(&X)", "E&xit", "" },
        { "OptionMenu", "OptionMenu1", "ｵﾌﾟｼｮﾝ(&O)", "&Option", "" },
        { "omGeneral", "omGeneral1", "全般(&G)", "&General...", "" },
        { "omImage", "omImage1", "画像(&I)", "&Image...", "" },
        { "omLinkImageAndSheet", "omLinkImageAndSheet1", "画像とシートを連動させる(&L)",
            "&Link Sheet to Image", "" },
        { "KU1", "UpdataAllData1", "全データの更新(&U)", "&Update All Data...", "" },
        { "WindowMenuJ", "WindowMenuE", "ｳｨﾝﾄﾞｳ(&W)", "&Window", "" },
        { "wmnToolBar", "wmnToolBar1", "ﾂｰﾙﾊﾞｰ(&T)", "&Tool Bar", "" },
        { "wmnStatusBar", "wmnStatusBar1", "ｽﾃｰﾀｽﾊﾞｰ(&S)", "&Status Bar", "" },
        { "wmnRankVert", "wmnRankVert1", "縦方向に並べる(&V)", "Tile(&Vertically)", "" },
        { "wmnRankHorz", "wmnRankHorz1", "横方向に並べる(&H)", "Tile(&Horizontal)", "" },
        { "wmnRankDupli", "wmnRankDupli1", "重ねて表示(&C)", "&Cascade", "" },
        { "wmnAnalyzInfo", "wmnAnalyzInfo1", "解析情報(&A)", "&Analysis Info.", "" },
        { "wmnCrackSheet", "wmnCrackSheet1", "不連続面ｼｰﾄ(&R)", "&Discontinuities Sheet", "Ctrl+F9" },
        { "wmnWidthSheet", "wmnWidthSheet1", "計測幅ｼｰﾄ(&W)", "&Width Sheet", "Ctrl+F10" },
        { "wmnDepthSheet", "wmnDepthSheet1", "深度補正ｼｰﾄ(&D)", "Adjust De&pth Sheet", "Ctrl+F11" },
        { "wmnDirecSheet", "wmnDirecSheet1", "方位傾斜補正ｼｰﾄ(&I)", "A&zmt. &&Inc. Sheet", "Ctrl+F12" },
        { "wmnPaiDiagram", "wmnPaiDiagram1", "πﾀﾞｲｱｸﾞﾗﾑ(&P)", "Pai-Diagram", "" },
        { "wmnNewLUM", "wmnNewLUM1", "新しいLUM画像ｳｨﾝﾄﾞｳ(&B)", "New &Lum Image Window", "" },
        { "HelpMenu", "HelpMenu1", "ﾍﾙﾌﾟ(&H)", "&Help", "" },
        { "hmContents", "hmContents1", "目次(&C)", "&Contents", "" },
        { "hmSearch", "hmSearch1", "ﾄﾋﾟｯｸの検索(&H)", "&Topics", "" },
        { "hmAbout", "hmAbout1", "ORINについて(&A)", "&About ORIN", "" },
    };
    // One window is enough for both columns, because the menu of the other language is built as
    // well, whichever option is given.
    auto w = Make({ "/JP" });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.japanese);
        QAction* jp = Action(*w, r.japanese);
        QAction* en = Action(*w, r.english);
        // Stops the test on a missing item, since the lines below use both pointers; the trace
        // names the row.
        ASSERT_TRUE(jp && en);
        EXPECT_EQ(jp->text(), QString::fromUtf8(r.japaneseCaption));
        EXPECT_EQ(en->text(), QString::fromUtf8(r.englishCaption));
        EXPECT_EQ(jp->shortcut().toString(), QString::fromLatin1(r.shortcut));
        EXPECT_EQ(en->shortcut().toString(), QString::fromLatin1(r.shortcut));
    }
    // The && keeps a missing action from being dereferenced: it fails the check instead of
    // crashing the test.
    for (const char* name : { "fmSepLUM", "fmSepLUM1", "omSeparator", "omSeparator1", "N4", "N11" })
        EXPECT_TRUE(Action(*w, name) && Action(*w, name)->isSeparator()) << name;
    // Each language has five numbered entries, fmStackJ1 to fmStackJ5 and fmStackE1 to fmStackE5.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(Action(*w, ("fmStackJ" + std::to_string(k)).c_str()));
        EXPECT_TRUE(Action(*w, ("fmStackE" + std::to_string(k)).c_str()));
    }
    // Both main menus hold the four menus in the same order.
    const QStringList japaneseMenus { "FileMenu", "OptionMenu", "WindowMenuJ", "HelpMenu" };
    const QStringList englishMenus { "FileMenu1", "OptionMenu1", "WindowMenuE", "HelpMenu1" };
    QStringList jp, en;
    // The actions of a menu bar come in display order, so comparing the lists of names checks the
    // order as well as the content. The bars are found by name because menuBar() would give just
    // the installed one.
    for (QAction* a : w->findChild<QMenuBar*>("MainMenuJP")->actions())
        jp << a->objectName();
    for (QAction* a : w->findChild<QMenuBar*>("MainMenuUS")->actions())
        en << a->objectName();
    EXPECT_EQ(jp, japaneseMenus);
    EXPECT_EQ(en, englishMenus);
}

TEST_F(MainWindowTest, ToolPanelButtonsStandInOrderWithTheirGroups)
{
    auto w = Make({ "/US" });
    const char* order[] = { "spbExit", "spbNewDoc", "spbOpenDoc", "spbSaveDoc", "spbLinkImg", "spbPrintData",
        "spbPrintImage", "spbMagn", "spbRedu", "spbImgFlat", "spbImgIn3D", "spbImgOut3D", "spbRotateLeft",
        "spbRotateRight", "spbCrackMode", "spbCommentMode", "spbRangeMode", "spbRqdMode" };
    // Starts at -1 so that the first button may stand at x = 0; from there x must grow strictly
    // from name to name.
    int left = -1;
    for (const char* name : order) {
        QToolButton* b = Tool(*w, name);
        ASSERT_TRUE(b) << name;
        EXPECT_GT(b->x(), left) << name;
        EXPECT_EQ(b->size(), QSize(24, 25));
        left = b->x();
    }
    QWidget* panel = w->findChild<QWidget*>("ToolPanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->findChild<QWidget*>("MainToolPanel"));
    EXPECT_TRUE(panel->findChild<QWidget*>("SubToolPanel"));
    EXPECT_TRUE(Tool(*w, "spbImgFlat")->isChecked());
    // isHidden() tells whether the button itself was hidden. isVisible() would be no use here, as
    // the window is never shown and it would be false for the other buttons too.
    EXPECT_TRUE(Tool(*w, "spbRqdMode")->isHidden());
    // Checking a button must release the one checked before it in the same group. The views and
    // the modes are separate groups, so the two mode changes below leave spbImgIn3D checked.
    Tool(*w, "spbImgIn3D")->setChecked(true);
    EXPECT_FALSE(Tool(*w, "spbImgFlat")->isChecked());
    Tool(*w, "spbCrackMode")->setChecked(true);
    Tool(*w, "spbRangeMode")->setChecked(true);
    EXPECT_FALSE(Tool(*w, "spbCrackMode")->isChecked());
    EXPECT_TRUE(Tool(*w, "spbImgIn3D")->isChecked());
}

TEST_F(MainWindowTest, RotationRepeatsWhileTheButtonIsHeld)
{
    auto w = Make({ "/US" });
    auto* timer = w->findChild<QTimer*>("RotTimer");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_FALSE(timer->isActive());
    // The press handler is given the direction, keeps it in the timer's "Tag" property and starts
    // the timer; the release handler stops it. Both are called directly and the test runs no event
    // loop in between, so it checks the timer's state and not the repeated turning.
    w->spbRotatePressed(-1);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->property("Tag").toInt(), -1);
    w->spbRotateReleased();
    EXPECT_FALSE(timer->isActive());
}

// Start state, an open document and the state after Close, in both languages;
// only the installed menu follows.
TEST_F(MainWindowTest, CommandStatesFollowTheDocument)
{
    // These names are from the Japanese menu in both rounds; Item turns them into the item of the
    // installed menu.
    const char* documentItems[] = { "fmCloseDoc", "fmSaveDoc", "fmSaveAsDoc", "fmLumImage", "fmImport",
        "wmnRankVert", "wmnRankHorz", "wmnRankDupli", "wmnNewLUM", "fmOpenAtr", "fmPrint", "fmExport",
        "wmnWidthSheet", "wmnDepthSheet", "wmnDirecSheet", "wmnAnalyzInfo", "wmnCrackSheet" };
    // Enabled without a document. A QAction does not take over the state of the menu entry above
    // it, so fmPrintData reads as enabled here while its group fmPrint reads as disabled.
    const char* alwaysItems[] = { "fmNewDoc", "fmOpenDoc", "fmExit", "omGeneral", "omLinkImageAndSheet",
        "wmnToolBar", "hmContents", "hmAbout", "KU1", "fmSensorData", "fmSetupPrinter", "wmnPaiDiagram",
        "fmiKiv",
        // Reached through the Print group, which follows the document.
        "fmPrintData", "fmPrintImage",
        // Reached through the Import group, which follows the document.
        "fmiStr" };
    // Their work comes with later parts of the program.
    const char* waitingItems[] = { "fmEditAtr" };
    for (const char* option : { "/JP", "/US" }) {
        SCOPED_TRACE(option);
        auto w = Make({ option });
        for (const char* name : documentItems)
            EXPECT_FALSE(w->Item(name)->isEnabled()) << name;
        for (const char* name : alwaysItems)
            EXPECT_TRUE(w->Item(name)->isEnabled()) << name;
        // For an action isVisible() is a flag of its own, so it can be read although the window
        // has not been shown.
        for (const char* name : { "fmCloseLUM", "fmSepLUM", "fmSaveLUM", "omImage", "omSeparator",
                 "wmnStatusBar", "hmSearch", "N4" })
            EXPECT_FALSE(w->Item(name)->isVisible()) << name;
        for (const char* name : { "spbExit", "spbNewDoc", "spbOpenDoc" })
            EXPECT_TRUE(Tool(*w, name)->isEnabled()) << name;
        for (const char* name : { "spbSaveDoc", "spbLinkImg", "spbPrintData", "spbPrintImage", "spbMagn",
                 "spbRedu", "spbImgFlat", "spbImgIn3D", "spbImgOut3D", "spbRotateLeft", "spbRotateRight",
                 "spbCrackMode", "spbCommentMode", "spbRangeMode", "spbRqdMode" })
            EXPECT_FALSE(Tool(*w, name)->isEnabled()) << name;
        EXPECT_TRUE(w->Item("wmnToolBar")->isChecked());

        // The same command in the menu that is not installed: fmCloseDoc1 under /JP, fmCloseDoc
        // under /US. Its state is read before the document windows are made, so the later
        // comparison shows that it did not change, whatever it was.
        const QString twin = QString::fromLatin1(option) == "/JP" ? "fmCloseDoc1" : "fmCloseDoc";
        const bool twinEnabled = w->findChild<QAction*>(twin)->isEnabled();
        w->PrepareDocumentWindows();
        for (const char* name : documentItems)
            EXPECT_TRUE(w->Item(name)->isEnabled()) << name;
        for (const char* name : waitingItems)
            EXPECT_FALSE(w->Item(name)->isEnabled()) << name;
        EXPECT_TRUE(w->Item("fmOpenLUM")->isEnabled());
        EXPECT_TRUE(w->Item("fmImgLink")->isEnabled());
        EXPECT_TRUE(Tool(*w, "spbSaveDoc")->isEnabled());
        EXPECT_TRUE(Tool(*w, "spbLinkImg")->isEnabled());
        // The image printer waits for an image window.
        EXPECT_FALSE(Tool(*w, "spbPrintImage")->isEnabled());
        // An open document alone does not enable zooming in; command code 20111 does, as
        // CommandCodesSetTheButtons shows.
        EXPECT_FALSE(Tool(*w, "spbMagn")->isEnabled());
        // The other language's menu is left alone.
        EXPECT_EQ(w->findChild<QAction*>(twin)->isEnabled(), twinEnabled);

        // Brings the commands back to their start state, so the items enabled by
        // PrepareDocumentWindows must be disabled again.
        w->InitCommandStates();
        for (const char* name : documentItems)
            EXPECT_FALSE(w->Item(name)->isEnabled()) << name;
        EXPECT_FALSE(Tool(*w, "spbSaveDoc")->isEnabled());
    }
}

TEST_F(MainWindowTest, CommandCodesSetTheButtons)
{
    auto w = Make({ "/US" });
    // Gives one digit per button in the order of the names, so a failed comparison shows which
    // button is wrong. For `modes`, "1101" means that spbRqdMode, the third, is disabled and the
    // other three are enabled.
    auto enabled = [&](std::initializer_list<const char*> names) {
        std::string out;
        for (const char* n : names)
            out += Tool(*w, n)->isEnabled() ? '1' : '0';
        return out;
    };
    // With auto and braces this is a std::initializer_list, which `enabled` takes as it is; its
    // array lives as long as the variable.
    const auto modes = { "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode" };
    const auto views = { "spbImgFlat", "spbImgIn3D", "spbImgOut3D" };

    // The value of 20101 picks the mode: 48 checks spbRqdMode and 32 checks spbCommentMode. The
    // button for 48 gets checked although it stays disabled and hidden, so its checked state is
    // what records the mode.
    w->OnManagerCommand(20101, 48);
    EXPECT_EQ(enabled(modes), "1101");
    EXPECT_TRUE(Tool(*w, "spbRqdMode")->isChecked());
    EXPECT_TRUE(Tool(*w, "spbRqdMode")->isHidden());
    w->OnManagerCommand(20101, 32);
    EXPECT_TRUE(Tool(*w, "spbCommentMode")->isChecked());
    // 7 still leaves three modes enabled, whereas 0 disables all four.
    w->OnManagerCommand(20101, 7);
    EXPECT_EQ(enabled(modes), "1101");
    w->OnManagerCommand(20101, 0);
    EXPECT_EQ(enabled(modes), "0000");
    // 20102 switches the same buttons on with 1 and off with 0, with the same "1101" pattern as
    // 20101.
    w->OnManagerCommand(20102, 1);
    EXPECT_EQ(enabled(modes), "1101");
    w->OnManagerCommand(20102, 0);
    EXPECT_EQ(enabled(modes), "0000");

    w->OnManagerCommand(20104, 1);
    EXPECT_EQ(enabled(views), "111");
    // 18 picks spbImgOut3D and 1 picks spbImgFlat. 5 picks no view, so the button checked before
    // it must stay checked.
    w->OnManagerCommand(20103, 18);
    EXPECT_TRUE(Tool(*w, "spbImgOut3D")->isChecked());
    w->OnManagerCommand(20103, 5);
    EXPECT_TRUE(Tool(*w, "spbImgOut3D")->isChecked());
    w->OnManagerCommand(20103, 1);
    EXPECT_TRUE(Tool(*w, "spbImgFlat")->isChecked());

    // Each zoom button has its own code, 20111 for spbMagn and 20112 for spbRedu, so switching the
    // second one off gives "10".
    w->OnManagerCommand(20111, 1);
    w->OnManagerCommand(20112, 1);
    EXPECT_EQ(enabled({ "spbMagn", "spbRedu" }), "11");
    w->OnManagerCommand(20112, 0);
    EXPECT_EQ(enabled({ "spbMagn", "spbRedu" }), "10");

    // Rotation and modes exclude each other: 1 enables the two rotation buttons and disables the
    // modes, and 0 does the reverse. Coming back this way enables spbRqdMode as well, hence "1111"
    // and not the "1101" of the codes above.
    w->OnManagerCommand(20113, 1);
    EXPECT_EQ(enabled({ "spbRotateLeft", "spbRotateRight" }), "11");
    EXPECT_EQ(enabled(modes), "0000");
    w->OnManagerCommand(20113, 0);
    EXPECT_EQ(enabled({ "spbRotateLeft", "spbRotateRight" }), "00");
    EXPECT_EQ(enabled(modes), "1111");

    // 20119 shows the image options item together with its separator. 20109 hides both again and
    // also disables the eleven image buttons; the four modes were enabled a few steps earlier, so
    // their zeros are a real change.
    w->OnManagerCommand(20119, 0);
    EXPECT_TRUE(w->Item("omImage")->isVisible());
    EXPECT_TRUE(w->Item("omSeparator")->isVisible());
    w->OnManagerCommand(20109, 0);
    EXPECT_FALSE(w->Item("omImage")->isVisible());
    EXPECT_FALSE(w->Item("omSeparator")->isVisible());
    EXPECT_EQ(enabled({ "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode", "spbImgFlat",
                  "spbImgIn3D", "spbImgOut3D", "spbRotateLeft", "spbRotateRight", "spbMagn", "spbRedu" }),
        "00000000000");

    // The two codes hand printing from one button to the other: after 20120 just spbPrintImage is
    // enabled, after 20121 just spbPrintData.
    w->OnManagerCommand(20120, 0);
    EXPECT_EQ(enabled({ "spbPrintData", "spbPrintImage" }), "01");
    w->OnManagerCommand(20121, 0);
    EXPECT_EQ(enabled({ "spbPrintData", "spbPrintImage" }), "10");

    // The save button and the save item of the installed menu must change together; this window
    // runs under /US, so the item is fmSaveDoc1.
    w->OnManagerCommand(20114, 1);
    EXPECT_TRUE(Tool(*w, "spbSaveDoc")->isEnabled());
    EXPECT_TRUE(Action(*w, "fmSaveDoc1")->isEnabled());
    w->OnManagerCommand(20114, 0);
    EXPECT_FALSE(Tool(*w, "spbSaveDoc")->isEnabled());
    EXPECT_FALSE(Action(*w, "fmSaveDoc1")->isEnabled());
}

TEST_F(MainWindowTest, UnknownCommandCodesAreIgnored)
{
    auto w = Make({ "/US" });
    // The codes go through WndProc under the program's own message number, the way a posted
    // message would come in. Several of them lie in gaps between codes that are handled, such as
    // 20105 between 20104 and 20109.
    for (int code : { 0, 20105, 20110, 20115, 20122, 20203, -1 })
        EXPECT_EQ(w->WndProc(OrinMessageNumber(), code, 1), 0);
    // Make may have left entries in the log, so it need not be empty. The empty case is tested
    // first because back() must not be called on an empty log.
    EXPECT_TRUE(log.empty() || log.back() != "link dialog");
}

TEST_F(MainWindowTest, WindowMenuCheckFollowsCode20118)
{
    for (const char* option : { "/US", "/JP" }) {
        SCOPED_TRACE(option);
        auto w = Make({ option });
        const bool japanese = std::string(option) == "/JP";
        // Under /US item("wmnCrackSheet") finds wmnCrackSheet1 and twin("wmnCrackSheet") finds
        // wmnCrackSheet; under /JP it is the other way round.
        auto item = [&](const char* name) {
            return w->findChild<QAction*>(QString::fromLatin1(name) + (japanese ? "" : "1"));
        };
        auto twin = [&](const char* name) {
            return w->findChild<QAction*>(QString::fromLatin1(name) + (japanese ? "1" : ""));
        };
        w->OnManagerCommand(20118, 11);
        EXPECT_TRUE(item("wmnCrackSheet")->isChecked());
        EXPECT_FALSE(twin("wmnCrackSheet")->isChecked());
        w->OnManagerCommand(20118, 10);
        EXPECT_FALSE(item("wmnCrackSheet")->isChecked());
        struct Case {
            int value;
            const char* name;
        };
        // Each window has a pair of values, an odd one that checks its item and the even one below
        // it that clears it: 3 checks wmnAnalyzInfo and 3 - 1 = 2 clears it.
        for (const Case c : { Case { 3, "wmnAnalyzInfo" }, Case { 5, "wmnDepthSheet" },
                 Case { 7, "wmnDirecSheet" }, Case { 9, "wmnWidthSheet" } }) {
            w->OnManagerCommand(20118, c.value);
            EXPECT_TRUE(item(c.name)->isChecked()) << c.name;
            w->OnManagerCommand(20118, c.value - 1);
            EXPECT_FALSE(item(c.name)->isChecked()) << c.name;
        }
        // The pairs cover 2 to 11. Values on either side of that range must be ignored, and as the
        // items were all cleared above, a stray check would show.
        for (int value : { 14, 13, 12, 1, 0, -3, 100 })
            w->OnManagerCommand(20118, value);
        for (const char* name :
            { "wmnAnalyzInfo", "wmnDepthSheet", "wmnDirecSheet", "wmnWidthSheet", "wmnCrackSheet" })
            EXPECT_FALSE(item(name)->isChecked()) << name;
    }
}

TEST_F(MainWindowTest, ToolBarAndStatusBarItemsToggleTheirPanels)
{
    auto w = Make({ "/US" });
    // The window has to be shown, because isVisible() on a child is true only while its parents
    // are visible too.
    w->show();
    QWidget* panel = w->findChild<QWidget*>("ToolPanel");
    EXPECT_TRUE(panel->isVisible());
    Action(*w, "wmnToolBar1")->trigger();
    EXPECT_FALSE(Action(*w, "wmnToolBar1")->isChecked());
    EXPECT_FALSE(panel->isVisible());
    Action(*w, "wmnToolBar1")->trigger();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(w->statusBar()->isVisible());
    // The status bar item is hidden in the menu at the start, but trigger() still runs it.
    Action(*w, "wmnStatusBar1")->trigger();
    EXPECT_TRUE(w->statusBar()->isVisible());
}

TEST_F(MainWindowTest, WindowMenuListsTheChildWindows)
{
    auto w = Make({ "/US" });
    w->show();
    QMenu* menu = w->findChild<QMenu*>("WindowMenuE");
    // Counted before any child window exists; the window list is expected to start behind these
    // entries.
    const int designed = static_cast<int>(menu->actions().size());
    for (const char* title : { "first", "second" }) {
        QWidget* child = new QWidget;
        child->setWindowTitle(QString::fromLatin1(title));
        w->MdiArea()->addSubWindow(child)->show();
    }
    // The list is refreshed each time the menu is about to open. The second round shows that old
    // entries are replaced and not added to: the count stays at designed + 3, one extra entry at
    // index `designed` and then the two windows.
    for (int round = 0; round < 2; ++round) {
        // Emitting the signal stands in for opening the menu, so no popup has to be shown.
        emit menu->aboutToShow();
        const auto actions = menu->actions();
        ASSERT_EQ(actions.size(), designed + 3);
        EXPECT_EQ(actions[designed + 1]->text(), "&1 first");
        EXPECT_EQ(actions[designed + 2]->text(), "&2 second");
    }
    menu->actions()[designed + 1]->trigger();
    EXPECT_EQ(w->MdiArea()->activeSubWindow()->windowTitle(), "first");
}

TEST_F(MainWindowTest, ShortcutsReachOnlyTheInstalledMenu)
{
    for (const char* option : { "/US", "/JP" }) {
        SCOPED_TRACE(option);
        auto w = Make({ option });
        w->show();
        w->activateWindow();
        // Qt delivers shortcuts to the active window, so a key sent before activation could go
        // unanswered.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        log.clear();
        QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
        // Ctrl+N is set on fmNewDoc and on fmNewDoc1. If both could receive it, Qt would find the
        // shortcut ambiguous and trigger neither, so a count of exactly 1 shows that just the
        // installed menu listens.
        EXPECT_EQ(Count(log, "link dialog"), 1);
        EXPECT_TRUE(w->DocumentShown());
        w->hide();
    }
}

TEST_F(MainWindowTest, BusyCursorTakesBackOnlyItsOwn)
{
    auto w = Make({ "/US" });
    // Qt keeps override cursors on a stack. This one lies below whatever SetBusy adds and must
    // come through untouched.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    w->SetBusy(true);
    // The second call must not push another wait cursor, since the single SetBusy(false) below has
    // to bring the cross back.
    w->SetBusy(true);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    w->SetBusy(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Nothing of SetBusy's own is left to take back, so this call must not remove the cross
    // cursor.
    w->SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Takes off the test's own cursor; a null cursor after it proves the stack is empty. The stack
    // belongs to the application and would otherwise carry over into later tests.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, HelpOpensTheProgramsPdfOfTheLanguageOrSaysItIsNotInstalled)
{
    for (const auto& [option, suffix] : { std::pair { "/JP", "2J.PDF" }, std::pair { "/US", "2E.PDF" } }) {
        SCOPED_TRACE(option);
        opened.clear();
        auto w = Make({ option });
        // The suffix is added straight to the program's full path: /b/app gives /b/app2J.PDF under
        // /JP and /b/app2E.PDF under /US.
        const QString manual = QCoreApplication::applicationFilePath() + QString::fromLatin1(suffix);
        // A file left by an earlier run that broke off would hide the case of the missing manual.
        QFile::remove(manual);
        // The answer has to be lined up before the click that brings up the message.
        prompts.ExpectMessage(PromptAnswer::Ok,
            std::string(option) == "/JP" ? "マニュアルがインストールされていません。"
                                         : "The manual is not installed.");
        w->hmContentsClick();
        EXPECT_TRUE(opened.empty());

        // An empty file will do, because opening is recorded and nothing reads the content.
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        w->hmContentsClick();
        QFile::remove(manual);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], manual);
        // Adding a suffix to a name that already has one would give something like
        // app2J.PDF2E.PDF, which contains ".PDF2".
        EXPECT_FALSE(opened[0].contains(".PDF2"));
    }
}

TEST_F(MainWindowTest, ToolButtonsShowPicturesThatTellThemApartAndTheirMenuTwinsCaptionsAsHints)
{
    struct Case {
        const char* option;
        const char* save;
        const char* link;
        const char* zoomIn;
    };
    for (const Case c : { Case { "/US", "Save", "Image Link", "Zoom In" },
             Case { "/JP", "上書き保存", "画像ﾘﾝｸ設定", "拡大" } }) {
        SCOPED_TRACE(c.option);
        auto w = Make({ c.option });
        EXPECT_EQ(Tool(*w, "spbSaveDoc")->toolTip(), QString::fromUtf8(c.save));
        EXPECT_EQ(Tool(*w, "spbLinkImg")->toolTip(), QString::fromUtf8(c.link));
        EXPECT_EQ(Tool(*w, "spbMagn")->toolTip(), QString::fromUtf8(c.zoomIn));
        EXPECT_FALSE(w->windowIcon().isNull());
        EXPECT_FALSE(QApplication::windowIcon().isNull());
    }
    auto w = Make({ "/US" });
    std::vector<QImage> pictures;
    for (QToolButton* b : w->findChildren<QToolButton*>()) {
        // The search goes through all levels and can also return tool buttons that Qt makes for
        // itself, such as the menu bar's extension button; the name prefix leaves those out.
        if (b->objectName().startsWith("spb")) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_FALSE(b->toolTip().isEmpty());
            // Icons are drawn at one fixed size and compared as images, so the check is about what
            // the user sees and not about which icon object is used.
            const QImage normal = b->icon().pixmap(20, 20, QIcon::Normal).toImage();
            const QImage disabled = b->icon().pixmap(20, 20, QIcon::Disabled).toImage();
            EXPECT_NE(normal, disabled);
            // Comparing with the pictures gathered so far covers each pair once.
            for (const QImage& other : pictures)
                EXPECT_NE(normal, other);
            pictures.push_back(normal);
        }
    }
    // The same 18 buttons as in the tool panel order test. Without this count the loop would also
    // pass if it found no buttons.
    EXPECT_EQ(pictures.size(), 18u);
}

TEST_F(MainWindowTest, AboutShowsTheLogoLibrarysBox)
{
    auto w = Make({ "/JP" });
    log.clear();
    Action(*w, "hmAbout")->trigger();
    // 17 is the language number a /JP window passes on. Comparing the whole log also shows that
    // the click caused no other logged call.
    EXPECT_EQ(log, (CallLog { "about 17" }));
}

TEST_F(MainWindowTest, ShowingRunsTheLogoFirstThenTheNewDocument)
{
    // The fake data side was given this script when the fixture was built, so it is set before the
    // window can use it.
    script.firstLumLink = 1;
    auto w = Make({ "/US", "/NEWDOC" });
    log.clear();
    w->FormShow();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "logo");
    // Find gives a position, or -1 for a missing entry. The logo stands at 0, so a missing link
    // dialog would fail this check as well.
    EXPECT_LT(Find(log, "logo"), Find(log, "link dialog"));
    EXPECT_TRUE(w->DocumentShown());
    EXPECT_TRUE(w->Untitled());
    EXPECT_EQ(logos, 1);
}

TEST_F(MainWindowTest, ShowingOpensTheCommandLineDocument)
{
    // A path with a blank arrives as two arguments. The window has to join them with one blank:
    // "/data/My" and "Hole.LMI" become "/data/My Hole.LMI".
    auto w = Make({ "/US", "/data/My", "Hole.LMI" });
    w->FormShow();
    EXPECT_NE(Find(log, "read /data/My Hole.LMI"), -1);
    EXPECT_TRUE(w->DocumentShown());
    EXPECT_FALSE(w->Untitled());
    EXPECT_EQ(w->windowTitle(), "LUMO Image Processing - (/data/My Hole.LMI)");
    EXPECT_TRUE(w->Item("fmCloseDoc")->isEnabled());
}

TEST_F(MainWindowTest, AddOnMessagesGoToTheAddOns)
{
    // Declared before the window, which is given its address, so that it is destroyed after it.
    FakeAddOns addOns(log);
    auto w = Make({ "/US" }, &addOns);
    log.clear();
    // While the fake does not handle messages, WndProc returns 0. 2662 and 74 are still offered to
    // the add-ons, whereas 1234 is not and so has no entry in the log below.
    EXPECT_EQ(w->WndProc(2662, 1, 2), 0);
    EXPECT_EQ(w->WndProc(74, 1, 2), 0);
    EXPECT_EQ(w->WndProc(1234, 1, 2), 0);
    addOns.handleMessages = true;
    // Once the fake handles messages, its own results, 77 for a message and 78 for copied data,
    // must come back through WndProc unchanged.
    EXPECT_EQ(w->WndProc(2935, 1, 2), 77);
    EXPECT_EQ(w->WndProc(74, 1, 2), 78);
    EXPECT_EQ(log,
        (CallLog { "addons message 2662", "addons copydata", "addons message 2935", "addons copydata" }));
}

} // namespace
