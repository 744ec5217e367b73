/*
 * Builds the main window's two menu bars and its tool panel from static tables and connects them
 * to the handlers. Both language versions of a menu item are stored as a pair in items_ under the
 * Japanese name, so the rest of the class can address an item without regard to language; buttons_
 * does the same for tool buttons by their own names. BuildMenus fills items_ and BuildToolPanel
 * fills buttons_, and SetButtonHints needs both, as many hints are taken from menu captions. The
 * window list is the part that changes later: it is rebuilt when a window menu opens.
 */
#include "core/ui/Main.h"

#include "core/OrinManager.h"
#include "core/ui/ToolPictures.h"
#include "model/MainCommandCodes.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The rows are read in order as a small script: MenuBegin starts a top-level menu, SubBegin and
// SubEnd enclose a submenu, and the other kinds add to whichever menu is current. Check is an Item
// that can be ticked.
enum class Entry { Item, Check, Separator, SubBegin, SubEnd, MenuBegin };

// One row describes an item in both languages. A null japanese name leaves the action unnamed and
// out of items_, so code can't reach it by name; that suits plain separators. shortcut is null
// where there is none.
struct MenuRow {
    Entry kind;
    // Also the key in items_ for both languages, so it must be unique in the table: a repeated
    // name would overwrite the earlier action.
    const char* japanese;
    const char* english;
    const char* japaneseCaption;
    const char* englishCaption;
    const char* shortcut;
};

// Both main menus, item by item; separators without a name stay unnamed.
const MenuRow kMenuRows[] = {
    { Entry::MenuBegin, "FileMenu", "FileMenu1", "ﾌｧｲﾙ(&F)", "&File", nullptr },
    { Entry::Item, "fmNewDoc", "fmNewDoc1", "新規作成(&N)", "&New", "Ctrl+N" },
    { Entry::Item, "fmOpenDoc", "fmOpenDoc1", "開く(&O)...", "&Open...", "Ctrl+O" },
    { Entry::Item, "fmCloseDoc", "fmCloseDoc1", "閉じる(&C)", "&Close", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "fmSaveDoc", "fmSaveDoc1", "上書き保存(&S)", "&Save ", "Ctrl+S" },
    { Entry::Item, "fmSaveAsDoc", "fmSaveAsDoc1", "名前をつけて保存(&A)...", "Save &As...", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::SubBegin, "fmLumImage", "fmLumImage1", "画像ﾌｧｲﾙ(&I)", "&Image...", nullptr },
    { Entry::Item, "fmOpenLUM", "fmOpenLUM1", "開く(&O)...", "&Open...", nullptr },
    { Entry::Item, "fmCloseLUM", "fmCloseLUM1", "閉じる(&C)", "&Close", nullptr },
    { Entry::Separator, "fmSepLUM", "fmSepLUM1", nullptr, nullptr, nullptr },
    { Entry::Item, "fmSaveLUM", "fmSaveLUM1", "保存(&S)", "&Save", nullptr },
    { Entry::SubEnd, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "fmImgLink", "fmImgLink1", "画像ﾘﾝｸ設定(&L)...", "Image &Link...", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::SubBegin, "fmImport", "fmImport1", "ｲﾝﾎﾟｰﾄ(&I)", "&Import...", nullptr },
    { Entry::Item, "fmiStr", "fmiStr1", "Polnetからデータのインポート(&S)...",
        "&Attribute Data from Polnet...", nullptr },
    { Entry::Item, "fmiKiv", "fmiKiv1", "KIVデータの読み込み(&T)", "&Width && Comment from KIV", nullptr },
    { Entry::Item, "fmSensorData", "fmSensorData1", "ｾﾝｻｰﾃﾞｰﾀの読み込み(&D)..", "&Sensor Data...", nullptr },
    { Entry::SubEnd, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "fmExport", "fmExport1", "ｴｸｽﾎﾟｰﾄ(&E)", "&Export...", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::SubBegin, "fmTemplate", "fmTemplate1", "属性ﾃﾝﾌﾟﾚｰﾄ(&T)", "&Template", nullptr },
    { Entry::Item, "fmOpenAtr", "fmOpenAtr1", "開く(&O)...", "&Open...", nullptr },
    { Entry::Item, "fmEditAtr", "fmEditAtr1", "編集(&E)...", "&Edit...", nullptr },
    { Entry::SubEnd, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::SubBegin, "fmPrint", "fmPrint1", "印刷(&P)", "&Print", nullptr },
    { Entry::Item, "fmPrintData", "fmPrintData1", "ﾃﾞｰﾀ印刷(&D)...", "Print &Data...", nullptr },
    { Entry::Item, "fmPrintImage", "fmPrintImage1", "画像印刷(&G)...", "Print &Graphic...", nullptr },
    { Entry::SubEnd, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "fmSetupPrinter", "fmSetupPrinter1", "ﾌﾟﾘﾝﾀ設定(&R)...", "P&rinter Setup...", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "fmStackJ1", "fmStackE1", "", "", nullptr },
    { Entry::Item, "fmStackJ2", "fmStackE2", "", "", nullptr },
    { Entry::Item, "fmStackJ3", "fmStackE3", "", "", nullptr },
    { Entry::Item, "fmStackJ4", "fmStackE4", "", "", nullptr },
    { Entry::Item, "fmStackJ5", "fmStackE5", "", "", nullptr },
    { Entry::Separator, "N4", "N11", nullptr, nullptr, nullptr },
    { Entry::Item, "fmExit", "fmExit1", "終了(&X)", "E&xit", nullptr },

    { Entry::MenuBegin, "OptionMenu", "OptionMenu1", "ｵﾌﾟｼｮﾝ(&O)", "&Option", nullptr },
    { Entry::Item, "omGeneral", "omGeneral1", "全般(&G)", "&General...", nullptr },
    { Entry::Item, "omImage", "omImage1", "画像(&I)", "&Image...", nullptr },
    { Entry::Separator, "omSeparator", "omSeparator1", nullptr, nullptr, nullptr },
    { Entry::Check, "omLinkImageAndSheet", "omLinkImageAndSheet1", "画像とシートを連動させる(&L)",
        "&Link Sheet to Image", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "KU1", "UpdataAllData1", "全データの更新(&U)", "&Update All Data...", nullptr },

    { Entry::MenuBegin, "WindowMenuJ", "WindowMenuE", "ｳｨﾝﾄﾞｳ(&W)", "&Window", nullptr },
    { Entry::Check, "wmnToolBar", "wmnToolBar1", "ﾂｰﾙﾊﾞｰ(&T)", "&Tool Bar", nullptr },
    { Entry::Check, "wmnStatusBar", "wmnStatusBar1", "ｽﾃｰﾀｽﾊﾞｰ(&S)", "&Status Bar", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "wmnRankVert", "wmnRankVert1", "縦方向に並べる(&V)", "Tile(&Vertically)", nullptr },
    { Entry::Item, "wmnRankHorz", "wmnRankHorz1", "横方向に並べる(&H)", "Tile(&Horizontal)", nullptr },
    { Entry::Item, "wmnRankDupli", "wmnRankDupli1", "重ねて表示(&C)", "&Cascade", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Check, "wmnAnalyzInfo", "wmnAnalyzInfo1", "解析情報(&A)", "&Analysis Info.", nullptr },
    { Entry::Check, "wmnCrackSheet", "wmnCrackSheet1", "不連続面ｼｰﾄ(&R)", "&Discontinuities Sheet",
        "Ctrl+F9" },
    { Entry::Check, "wmnWidthSheet", "wmnWidthSheet1", "計測幅ｼｰﾄ(&W)", "&Width Sheet", "Ctrl+F10" },
    { Entry::Check, "wmnDepthSheet", "wmnDepthSheet1", "深度補正ｼｰﾄ(&D)", "Adjust De&pth Sheet", "Ctrl+F11" },
    { Entry::Check, "wmnDirecSheet", "wmnDirecSheet1", "方位傾斜補正ｼｰﾄ(&I)", "A&zmt. &&Inc. Sheet",
        "Ctrl+F12" },
    { Entry::Item, "wmnPaiDiagram", "wmnPaiDiagram1", "πﾀﾞｲｱｸﾞﾗﾑ(&P)", "Pai-Diagram", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "wmnNewLUM", "wmnNewLUM1", "新しいLUM画像ｳｨﾝﾄﾞｳ(&B)", "New &Lum Image Window", nullptr },

    { Entry::MenuBegin, "HelpMenu", "HelpMenu1", "ﾍﾙﾌﾟ(&H)", "&Help", nullptr },
    { Entry::Item, "hmContents", "hmContents1", "目次(&C)", "&Contents", nullptr },
    { Entry::Item, "hmSearch", "hmSearch1", "ﾄﾋﾟｯｸの検索(&H)", "&Topics", nullptr },
    { Entry::Separator, nullptr, nullptr, nullptr, nullptr, nullptr },
    { Entry::Item, "hmAbout", "hmAbout1", "ORINについて(&A)", "&About ORIN", nullptr },
};

struct ButtonRow {
    const char* name;
    // Horizontal position in pixels inside the main panel. Buttons are 24 wide, so 40 and 64
    // touch, while 88 and 116 leave a gap of 4.
    int left;
    // 0 is an ordinary push button; 1 and 2 are indexes into the groups array of BuildToolPanel,
    // whose buttons are checkable and exclude one another. Another number needs a larger array
    // there.
    int group;
    // The main-menu item the button stands for, whose caption is its hint;
    // buttons for the image windows' own commands carry their hints.
    const char* menuTwin;
    const char* japaneseHint;
    const char* englishHint;
};

// The last row must stay the rightmost one, because BuildToolPanel works out the panel's width
// from it.
const ButtonRow kButtons[] = {
    { "spbExit", 8, 0, "fmExit", nullptr, nullptr },
    { "spbNewDoc", 40, 0, "fmNewDoc", nullptr, nullptr },
    { "spbOpenDoc", 64, 0, "fmOpenDoc", nullptr, nullptr },
    { "spbSaveDoc", 88, 0, "fmSaveDoc", nullptr, nullptr },
    { "spbLinkImg", 116, 0, "fmImgLink", nullptr, nullptr },
    { "spbPrintData", 152, 0, "fmPrintData", nullptr, nullptr },
    { "spbPrintImage", 176, 0, "fmPrintImage", nullptr, nullptr },
    { "spbMagn", 212, 0, nullptr, "拡大", "Zoom In" },
    { "spbRedu", 236, 0, nullptr, "縮小", "Zoom Out" },
    { "spbImgFlat", 268, 1, nullptr, "展開画像", "Project Image" },
    { "spbImgIn3D", 292, 1, nullptr, "内壁画像", "Inside Image" },
    { "spbImgOut3D", 316, 1, nullptr, "外壁画像", "Outside Image" },
    { "spbRotateLeft", 344, 0, nullptr, "左回転", "Rotate Left" },
    { "spbRotateRight", 368, 0, nullptr, "右回転", "Rotate Right" },
    { "spbCrackMode", 400, 2, nullptr, "計測", "Measurement" },
    { "spbCommentMode", 424, 2, nullptr, "ｺﾒﾝﾄ", "Comment" },
    { "spbRangeMode", 448, 2, nullptr, "範囲指定", "Range" },
    { "spbRqdMode", 472, 2, nullptr, "RQD", "RQD" },
};

// A menu caption as a hint: without its mnemonic and its trailing dots.
QString HintOfCaption(QString caption)
{
    // Japanese captions carry the mnemonic in brackets, which must go as a whole before the single
    // & is removed, or "(O)" would be left behind. "開く(&O)..." becomes "開く", and "Image &Link..."
    // becomes "Image Link".
    caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    caption.remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    // Some captions end in a space, such as "&Save ".
    return caption.trimmed();
}

} // namespace

// Makes one bar in one language from kMenuRows and enters its named actions in items_. It has to
// run once for each language before both halves of a pair are filled.
QMenuBar* TAppMain::BuildMenuBar(bool japanese)
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(japanese ? QStringLiteral("MainMenuJP") : QStringLiteral("MainMenuUS"));
    // top is the open top-level menu, current the menu that receives new items. They differ only
    // between SubBegin and SubEnd. Both are null until the first row, which therefore has to be a
    // MenuBegin.
    QMenu* top = nullptr;
    QMenu* current = nullptr;
    for (const MenuRow& row : kMenuRows) {
        // Separators have null names and captions; fromUtf8 turns a null pointer into a null
        // QString, so no test is needed here.
        const QString name = QString::fromUtf8(japanese ? row.japanese : row.english);
        const QString caption = QString::fromUtf8(japanese ? row.japaneseCaption : row.englishCaption);
        // Taken from the Japanese column in both passes: the English "fmStackE1" is stored under
        // "fmStackJ1", and "UpdataAllData1" under "KU1".
        const QString key = QString::fromUtf8(row.japanese);
        QAction* action = nullptr;
        switch (row.kind) {
        case Entry::MenuBegin:
            top = current = bar->addMenu(caption);
            top->setObjectName(name);
            action = top->menuAction();
            break;
        case Entry::SubBegin:
            // Added to top, not current, so submenus are one level deep; a SubBegin inside another
            // submenu would not nest.
            current = top->addMenu(caption);
            current->setObjectName(name);
            action = current->menuAction();
            break;
        // Creates nothing: action stays null and the naming step below is skipped.
        case Entry::SubEnd:
            current = top;
            break;
        case Entry::Separator:
            action = current->addSeparator();
            break;
        case Entry::Item:
        case Entry::Check:
            action = current->addAction(caption);
            action->setCheckable(row.kind == Entry::Check);
            if (row.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            break;
        }
        if (action && row.japanese) {
            action->setObjectName(name);
            // The first pass creates the entry and fills one half, the second finds it again and
            // fills the other.
            ItemPair& pair = items_[key];
            (japanese ? pair.japanese : pair.english) = action;
        }
    }
    return bar;
}

// Order matters throughout: both bars come first, since the connections look up finished pairs,
// and services_ must already be set, since it decides which items stay off.
void TAppMain::BuildMenus()
{
    menuJP_ = BuildMenuBar(true);
    menuUS_ = BuildMenuBar(false);

    // Connects both language versions to the same handler. The lookup uses at(), so a name that is
    // not in the table throws at start-up rather than leaving an item dead.
    auto connectItem = [this](const char* name, void (TAppMain::*handler)()) {
        const ItemPair& pair = items_.at(QString::fromLatin1(name));
        for (QAction* a : { pair.japanese, pair.english })
            connect(a, &QAction::triggered, this, handler);
    };
    connectItem("fmNewDoc", &TAppMain::fmNewDocClick);
    connectItem("fmOpenDoc", &TAppMain::fmOpenDocClick);
    connectItem("fmCloseDoc", &TAppMain::fmCloseDocClick);
    connectItem("fmSaveDoc", &TAppMain::fmSaveDocClick);
    connectItem("fmSaveAsDoc", &TAppMain::fmSaveAsDocClick);
    connectItem("fmExit", &TAppMain::fmExitClick);
    connectItem("omGeneral", &TAppMain::omGeneralClick);
    connectItem("omImage", &TAppMain::omImageClick);
    connectItem("omLinkImageAndSheet", &TAppMain::omLinkClick);
    connectItem("wmnToolBar", &TAppMain::wmnToolBarClick);
    connectItem("wmnStatusBar", &TAppMain::wmnStatusBarClick);
    connectItem("wmnRankVert", &TAppMain::wmnRankVertClick);
    connectItem("wmnRankHorz", &TAppMain::wmnRankHorzClick);
    connectItem("wmnRankDupli", &TAppMain::wmnRankDupliClick);
    connectItem("hmContents", &TAppMain::hmContentsClick);
    connectItem("hmAbout", &TAppMain::hmAboutClick);
    connectItem("wmnNewLUM", &TAppMain::wmnNewLUMClick);
    connectItem("wmnDepthSheet", &TAppMain::wmnDepthSheetClick);
    connectItem("wmnDirecSheet", &TAppMain::wmnDirecSheetClick);
    connectItem("wmnWidthSheet", &TAppMain::wmnWidthSheetClick);
    connectItem("wmnCrackSheet", &TAppMain::wmnCrackSheetClick);
    connectItem("wmnAnalyzInfo", &TAppMain::wmnAnalyzInfoClick);
    connectItem("fmOpenLUM", &TAppMain::fmOpenLUMClick);
    connectItem("fmImgLink", &TAppMain::fmImgLinkClick);
    connectItem("fmSensorData", &TAppMain::fmSensorDataClick);
    connectItem("fmiStr", &TAppMain::fmiStr1Click);
    connectItem("fmExport", &TAppMain::fmExportClick);
    connectItem("fmOpenAtr", &TAppMain::fmOpenAtrClick);
    connectItem("fmEditAtr", &TAppMain::fmEditAtrClick);
    connectItem("fmiKiv", &TAppMain::fmiKivClick);
    connectItem("KU1", &TAppMain::KU1Click);
    connectItem("fmPrintData", &TAppMain::fmPrintDataClick);
    connectItem("fmPrintImage", &TAppMain::fmPrintImageClick);
    connectItem("fmSetupPrinter", &TAppMain::fmSetupPrinterClick);
    connectItem("wmnPaiDiagram", &TAppMain::wmnPaiDiagramClick);
    // The five recent-file items share one handler and differ by k, captured by value. They have
    // no caption yet, so they stay hidden until UpdateRecentFileMenu gives them a path.
    for (int k = 1; k <= 5; ++k) {
        const ItemPair& pair = items_.at(QStringLiteral("fmStackJ%1").arg(k));
        for (QAction* a : { pair.japanese, pair.english }) {
            a->setData(k);
            a->setVisible(false);
            connect(a, &QAction::triggered, this, [this, k] { OnStackClick(k); });
        }
    }

    for (const char* name : { "WindowMenuJ", "WindowMenuE" }) {
        // Looks up by object name, not through items_, where "WindowMenuE" is no key. The menu's
        // action bears the same object name; asking for a QMenu picks the menu and not the action.
        QMenu* menu = findChild<QMenu*>(QString::fromLatin1(name));
        // Filling the list as the menu opens keeps it in step with windows opened, closed or
        // renamed since, without tracking them.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListChildWindows(menu); });
    }

    // Fixed states of the design; the document states follow InitCommandStates.
    for (const char* name : { "fmCloseLUM", "fmSepLUM", "fmSaveLUM", "omImage", "omSeparator", "wmnStatusBar",
             "hmSearch", "N4" }) {
        const ItemPair& pair = items_.at(QString::fromLatin1(name));
        pair.japanese->setVisible(false);
        pair.english->setVisible(false);
    }
    // The tool bar item starts ticked. setChecked emits toggled but not triggered, so
    // wmnToolBarClick does not run here.
    for (QAction* a : { items_.at("wmnToolBar").japanese, items_.at("wmnToolBar").english })
        a->setChecked(true);
    // Commands whose work comes with later parts of the program stay off.
    // One name a line, so that each command leaves this list on its own.
    static const char* const kUnwiredItems[] = {
        "hmSearch",
    };
    // A copy of the fixed names, which can then grow by the items whose service was not supplied.
    std::vector<const char*> unwired(std::begin(kUnwiredItems), std::end(kUnwiredItems));
    if (!services_.editTemplate)
        unwired.push_back("fmEditAtr");
    if (!services_.pickImageFile)
        unwired.push_back("fmOpenLUM");
    for (const char* name : unwired) {
        const ItemPair& pair = items_.at(QString::fromLatin1(name));
        // Being disabled does not tell an item that is off for good from one that is off for the
        // moment; the property records the difference on the action itself.
        pair.japanese->setProperty("orinUnwired", true);
        pair.english->setProperty("orinUnwired", true);
        pair.japanese->setEnabled(false);
        pair.english->setEnabled(false);
    }
}

// Lays the buttons out at fixed positions in the left part and leaves the rest of the width to an
// empty sub panel. Connections are made last, because they look the buttons up in buttons_ and
// read the Tag properties set on the way.
void TAppMain::BuildToolPanel()
{
    // Made without a parent, so it belongs to no window until it is placed in one.
    toolPanel_ = new QWidget;
    toolPanel_->setObjectName(QStringLiteral("ToolPanel"));
    toolPanel_->setFixedHeight(30);
    auto* layout = new QHBoxLayout(toolPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* main = new QWidget(toolPanel_);
    main->setObjectName(QStringLiteral("MainToolPanel"));
    // Left edge of the last button plus its width of 24 and a margin of 8: 472 + 24 + 8 = 504.
    main->setFixedWidth(kButtons[std::size(kButtons) - 1].left + 24 + 8);
    auto* sub = new QWidget(toolPanel_);
    sub->setObjectName(QStringLiteral("SubToolPanel"));
    layout->addWidget(main);
    // Stretch 1 gives all the remaining width to the sub panel, while the main one keeps its fixed
    // size.
    layout->addWidget(sub, 1);

    // Indexed by ButtonRow::group. Entry 0 is null and must not be used, which the test on
    // row.group in the loop ensures. QButtonGroup is exclusive by default, so checking one button
    // releases the others of its group.
    QButtonGroup* groups[3] = { nullptr, new QButtonGroup(this), new QButtonGroup(this) };
    for (const ButtonRow& row : kButtons) {
        auto* button = new QToolButton(main);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setAutoRaise(true);
        button->setGeometry(row.left, 2, 24, 25);
        // The picture is looked up by object name, so the name has to be set before this.
        button->setIcon(ToolButtonPicture(button->objectName()));
        button->setIconSize(QSize(20, 20));
        if (row.group != 0) {
            button->setCheckable(true);
            groups[row.group]->addButton(button);
        }
        buttons_[button->objectName()] = button;
    }
    // Gives the view group a checked button from the start. The mode group has none checked at
    // this point. setChecked does not emit clicked, so the manager is not called.
    buttons_.at("spbImgFlat")->setChecked(true);
    // Hidden, but still made, grouped and connected like the others, so it works as soon as it is
    // shown.
    buttons_.at("spbRqdMode")->setVisible(false);
    // Direction of rotation: negative is left, positive right. Must be set before the loop below,
    // which copies the value into its connection.
    buttons_.at("spbRotateLeft")->setProperty("Tag", -1);
    buttons_.at("spbRotateRight")->setProperty("Tag", 1);

    connect(buttons_.at("spbExit"), &QToolButton::clicked, this, &TAppMain::fmExitClick);
    connect(buttons_.at("spbNewDoc"), &QToolButton::clicked, this, &TAppMain::fmNewDocClick);
    connect(buttons_.at("spbOpenDoc"), &QToolButton::clicked, this, &TAppMain::fmOpenDocClick);
    connect(buttons_.at("spbSaveDoc"), &QToolButton::clicked, this, &TAppMain::fmSaveDocClick);
    connect(buttons_.at("spbLinkImg"), &QToolButton::clicked, this, &TAppMain::fmImgLinkClick);
    connect(buttons_.at("spbPrintData"), &QToolButton::clicked, this, &TAppMain::fmPrintDataClick);
    connect(buttons_.at("spbPrintImage"), &QToolButton::clicked, this, &TAppMain::fmPrintImageClick);
    // These two act while held down, so they use pressed and released where the others use
    // clicked.
    for (const char* name : { "spbRotateLeft", "spbRotateRight" }) {
        QToolButton* b = buttons_.at(QString::fromLatin1(name));
        const int tag = b->property("Tag").toInt();
        connect(b, &QToolButton::pressed, this, [this, tag] { spbRotatePressed(tag); });
        connect(b, &QToolButton::released, this, &TAppMain::spbRotateReleased);
    }
    rotTimer_ = new QTimer(this);
    rotTimer_->setObjectName(QStringLiteral("RotTimer"));
    // One rotation step every 100 ms, about ten a second, while the timer runs. It is not started
    // here.
    rotTimer_->setInterval(100);
    connect(rotTimer_, &QTimer::timeout, this, [this] {
        // The timer can fire while there is no manager, as when fmCloseDocClick handles events
        // between dropping the old one and making the next.
        if (!manager_)
            return;
        // This is the timer's own Tag, not a button's. An unset property reads as 0 and so counts
        // as right.
        if (rotTimer_->property("Tag").toInt() < 0)
            manager_->RotateLeft();
        else
            manager_->RotateRight();
    });

    // Zoom, view and mode buttons act on the active image window.
    auto onClick = [this](const char* name, std::function<void(TOrinManager&)> act) {
        // The manager is looked up at each click and not captured, because closing a document
        // replaces it; a captured reference would then point to a destroyed object. act is
        // captured by copy, since the parameter is gone once onClick returns.
        connect(buttons_.at(QString::fromLatin1(name)), &QToolButton::clicked, this, [this, act] {
            if (manager_)
                act(*manager_);
        });
    };
    onClick("spbMagn", [](TOrinManager& m) { m.ZoomIn(); });
    onClick("spbRedu", [](TOrinManager& m) { m.ZoomOut(); });
    // Button names with the mode numbers the manager expects for them. The same connection code
    // serves all three, so another view needs one more pair here and a row in kButtons.
    const std::pair<const char*, int> views[]
        = { { "spbImgFlat", 1 }, { "spbImgIn3D", 17 }, { "spbImgOut3D", 18 } };
    for (const auto& [name, mode] : views)
        onClick(name, [mode](TOrinManager& m) { m.SetViewMode(wkMainWindow, mode); });
    const std::pair<const char*, int> modes[]
        = { { "spbCrackMode", 16 }, { "spbCommentMode", 32 }, { "spbRqdMode", 48 }, { "spbRangeMode", 64 } };
    // mode is copied into each lambda, because the array is gone when this method ends.
    for (const auto& [name, mode] : modes)
        onClick(name, [mode](TOrinManager& m) { m.SetEditMode(wkMainWindow, mode); });
}

// Removes the entries of the last opening, then adds a separator and one numbered, checkable item
// per open child window. With no windows the menu keeps just its fixed items.
void TAppMain::ListChildWindows(QMenu* menu)
{
    // actions() returns a copy of the list, so deleting while looping is fine; a deleted action
    // leaves the menu by itself. The property separates the entries added here from the fixed and
    // merged ones.
    for (QAction* a : menu->actions())
        if (a->property("orinChildWindow").toBool())
            delete a;
    const auto windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator is marked as well, or a further one would stay behind after each opening.
    menu->addSeparator()->setProperty("orinChildWindow", true);
    int number = 0;
    for (QMdiSubWindow* child : windows) {
        // The title goes in last, so a "%1" inside it is not taken for a placeholder. The & before
        // the number makes its first digit the mnemonic: "&1" for the first window, while the
        // tenth, "&10", shares the key 1.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(child->windowTitle()));
        a->setProperty("orinChildWindow", true);
        a->setCheckable(true);
        // Ticks the active window. The list is made anew at the next opening, so the mark needs no
        // update when another window is activated.
        a->setChecked(child == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, child] { mdiArea_->setActiveSubWindow(child); });
    }
}

// Can be called again after a change of language, since each hint is worked out afresh. Both menus
// and tool panel must exist by then, and the menu of the new language must be the installed one,
// as Item looks there.
void TAppMain::SetButtonHints()
{
    const bool jp = IsJapanese(language_);
    for (const ButtonRow& row : kButtons) {
        QString hint;
        // A button with a menu twin takes its hint from that item's caption, so the wording is
        // kept in one place: "spbOpenDoc" shows "Open" in the English menu. If the item is not
        // found, the hint stays empty.
        if (row.menuTwin) {
            if (QAction* twin = Item(QString::fromLatin1(row.menuTwin)))
                hint = HintOfCaption(twin->text());
        } else {
            // These rows have no menu item to borrow from, so both of their own hints must be
            // filled in the table.
            hint = QString::fromUtf8(jp ? row.japaneseHint : row.englishHint);
        }
        buttons_.at(QString::fromLatin1(row.name))->setToolTip(hint);
    }
}
