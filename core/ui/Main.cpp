/*
 * Runs the program's main window: it builds the menus, tool panel and MDI area, owns the document
 * manager and carries commands both ways. Clicks go to the manager, and the manager answers
 * through WndProc with codes that OnManagerCommand turns into enabled, checked or hidden items.
 * Menu items are found by one name for both languages, so language_ must be settled before their
 * states are set. The manager goes in closeEvent or the destructor, whichever comes first, and
 * manager_ is null from then on.
 */
#include "core/ui/Main.h"

#include "core/OrinManager.h"
#include "core/ui/AllOpt.h"
#include "core/ui/ImageWindowFrame.h"
#include "core/ui/ToolPictures.h"
#include "files/ImageLinkInfo.h"
#include "model/MainCommandCodes.h"
#include "platform/Messages.h"
#include "platform/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kCaption = "LUMO Image Processing";

} // namespace

TAppMain::TAppMain(const std::vector<std::string>& args, const std::string& callerDirectory,
    TAppMainServices services, QWidget* parent)
    : QMainWindow(parent)
    , services_(std::move(services))
    , args_(args)
{
    setObjectName(QStringLiteral("AppMain"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // Child windows take the program's icon from the application.
    QApplication::setWindowIcon(ProgramIcon());
    setWindowIcon(ProgramIcon());
    // No manager is current while the window is being built; MakeManager sets the new one further
    // down.
    TOrinManager::SetCurrent(nullptr);

    BuildMenus();
    // Must run before the layout below, which takes toolPanel_.
    BuildToolPanel();
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    mdiArea_ = new QMdiArea(centre);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    imageFrame_ = std::make_unique<TMdiImageFrame>(*mdiArea_);
    windowHost_ = std::make_unique<TManagerWindowHost>();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // The program itself going inactive (a dialog) keeps the child's menus.
        MergeChildMenus(sub ? sub : mdiArea_->currentSubWindow());
        // The connection is made before MakeManager and outlasts closeEvent, so manager_ can be
        // null here. A null sub means no child is active, and the manager is not told of it.
        if (sub && manager_)
            manager_->ChildActivated();
    });
    column->addWidget(toolPanel_);
    column->addWidget(mdiArea_, 1);
    setCentralWidget(centre);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("MainStatusBar"));
    setStatusBar(statusBar_);
    statusBar_->hide();
    resize(1024, 720);

    lengthUnit_ = 1;
    language_ = QLocale::system().language() == QLocale::Japanese ? kLanguageJapanese : kLanguageEnglish;
    TWindowState state = TWindowState::Maximized;

    // Add-ons loading with the manager's first reset use this window's menu.
    if (services_.addOns)
        services_.addOns->AttachMainWindow(this);
    // Everything below uses manager_ without a test, so it has to exist from here on.
    MakeManager();

    // With one entry or none the parser is not run and the defaults above stand. The parser starts
    // from those defaults, so a setting it leaves alone comes back as it was.
    if (args_.size() > 1) {
        TCommandLineState line;
        line.language = language_;
        line.lengthUnit = lengthUnit_;
        line.windowState = TWindowState::Maximized;
        ParseCommandLine(args_, callerDirectory, line);
        language_ = line.language;
        lengthUnit_ = line.lengthUnit;
        documentArgument_ = line.documentArgument;
        documentPath_ = line.documentPath;
        state = line.windowState;
    }
    switch (state) {
    case TWindowState::Normal:
        setWindowState(Qt::WindowNoState);
        break;
    case TWindowState::Minimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case TWindowState::Maximized:
        setWindowState(Qt::WindowMaximized);
        break;
    }

    const bool japanese = IsJapanese(language_);
    QMenuBar* installed = japanese ? menuJP_ : menuUS_;
    QMenuBar* spare = japanese ? menuUS_ : menuJP_;
    // MergeChildMenus works on whatever menuBar() returns, so the bar of the chosen language has
    // to be the installed one.
    setMenuBar(installed);
    spare->hide();

    manager_->SetLanguage(language_, lengthUnit_);
    SetButtonHints();
    // Comes after the language is final, since the items are looked up in the menu of language_
    // only.
    InitCommandStates();
}

// Replaces the previous child's menus on the bar with those of sub's form; null just removes them.
// A second activation of the same form returns early, unless that form brought no menus, in which
// case it is searched again.
void TAppMain::MergeChildMenus(QMdiSubWindow* sub)
{
    QWidget* form = sub ? sub->widget() : nullptr;
    if (form == mergedForm_ && !mergedMenus_.empty())
        return;
    // The actions belong to the child's form and may have gone with it, so the guarded pointers
    // are tested before removal.
    for (const QPointer<QAction>& action : mergedMenus_)
        if (action)
            menuBar()->removeAction(action);
    mergedMenus_.clear();
    mergedForm_ = form;
    if (!form)
        return;
    // A child's Edit, View and Colour menus stand between File and Option.
    QMenu* option = menuBar()->findChild<QMenu*>(
        IsJapanese(language_) ? QStringLiteral("OptionMenu") : QStringLiteral("OptionMenu1"));
    // When the Option menu is not found this is null, and Qt then adds the menus at the end of the
    // bar.
    QAction* before = option ? option->menuAction() : nullptr;
    for (const char* name : { "EditMenu", "ViewMenu", "CorrectMenu" }) {
        auto* menu = form->findChild<QMenu*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        if (menu)
            mergedMenus_.emplace_back(menuBar()->insertMenu(before, menu));
    }
    // An add-on's form brings the menu the add-on gave it.
    if (auto* addOnMenu = form->findChild<QMenu*>(QStringLiteral("OrinFormMenu"), Qt::FindDirectChildrenOnly))
        for (QAction* item : addOnMenu->actions()) {
            // The add-on menu's items go on the bar one by one, not the menu itself. Each is
            // remembered, or the next merge could not take it off again.
            menuBar()->insertAction(before, item);
            mergedMenus_.emplace_back(item);
        }
}

TAppMain::~TAppMain()
{
    // The children going with the MDI area must not reach a half-destroyed window.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // The document's windows report their closing to a whole window.
    const bool current = TOrinManager::Current() == manager_.get();
    // The comparison above has to come first, as manager_ holds null after this. If another
    // manager is current it is left in place. After closeEvent both are normally null already, and
    // nothing changes here.
    manager_.reset();
    if (current)
        TOrinManager::SetCurrent(nullptr);
    // Detached after the manager has gone, so the add-ons still have their main window while the
    // document's windows close.
    if (services_.addOns)
        services_.addOns->AttachMainWindow(nullptr);
}

// Both factories must be given, as they are dereferenced here. The manager is made current before
// the add-ons are attached, so code run by that call can already find it through Current().
void TAppMain::MakeManager()
{
    manager_ = std::make_unique<TOrinManager>(*this, *services_.dataFactory, *services_.windowFactory);
    TOrinManager::SetCurrent(manager_.get());
    manager_->SetCaptionBase(kCaption);
    manager_->AttachAddOns(services_.addOns);
    manager_->AttachExchange(services_.exchange);
}

// One key serves both languages: under English "fmSaveDoc" gives the English menu's action. An
// unknown name gives null, which callers have to expect.
QAction* TAppMain::Item(const QString& japaneseName) const
{
    const auto it = items_.find(japaneseName);
    if (it == items_.end())
        return nullptr;
    return IsJapanese(language_) ? it->second.japanese : it->second.english;
}

QToolButton* TAppMain::Button(const QString& name) const
{
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

// The manager's own message is tested first and its code and value are narrowed to int. The other
// numbers are offered to the add-ons, whose result counts only when they report the message as
// taken; otherwise the answer is 0.
intptr_t TAppMain::WndProc(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    if (message == OrinMessageNumber())
        return OnManagerCommand(static_cast<int>(wParam), static_cast<int>(lParam));
    intptr_t result = 0;
    TOrinAddOnsSeam* addOns = services_.addOns;
    if ((message == 2662 || message == 2935) && addOns
        && addOns->PassMessage(message, wParam, lParam, result))
        return result;
    if (message == 74 && addOns && addOns->PassCopyData(wParam, lParam, result))
        return result;
    return 0;
}

void TAppMain::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

// Qt keeps override cursors on a stack, so every set needs one restore. Calling this twice with
// true pushes one cursor, and a single false takes it off.
void TAppMain::SetBusy(bool busy)
{
    // Only the cursor set here is taken back; a caller's own stays.
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Turning an item on is only a request: an item marked "orinUnwired" stays off, and so does a
// submenu with nothing to offer. An unknown name is ignored.
void TAppMain::SetItemEnabled(const QString& name, bool on)
{
    QAction* a = Item(name);
    if (!a)
        return;
    bool live = !a->property("orinUnwired").toBool();
    // A submenu all of whose items are off would only open onto nothing.
    if (QMenu* sub = a->menu()) {
        // For a submenu its items alone decide, not its own mark. They are read as they stand now,
        // so set their states first; an item enabled later does not wake the submenu until this is
        // called again.
        live = false;
        for (QAction* item : sub->actions())
            live = live || (!item->isSeparator() && item->isEnabled() && item->isVisible());
    }
    a->setEnabled(on && live);
}

void TAppMain::SetItemVisible(const QString& name, bool on)
{
    if (QAction* a = Item(name))
        a->setVisible(on);
}

void TAppMain::SetButtonEnabled(const QString& name, bool on)
{
    if (QToolButton* b = Button(name))
        b->setEnabled(on && !b->property("orinUnwired").toBool());
}

// spbRqdMode stays off whichever way the others are switched.
void TAppMain::SetModeButtons(bool on)
{
    SetButtonEnabled("spbCrackMode", on);
    SetButtonEnabled("spbCommentMode", on);
    SetButtonEnabled("spbRangeMode", on);
    SetButtonEnabled("spbRqdMode", false);
}

// Carries out one command from the manager. Only mccSaveDocument gives a meaningful answer, 1 when
// the document was saved; the other codes, and unknown ones, return 0.
int TAppMain::OnManagerCommand(int code, int value)
{
    switch (code) {
    case mccSaveDocument:
        return SaveCurrentDocument() ? 1 : 0;
    case mccEditMode: {
        static const char* const kModes[]
            = { "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode" };
        if (value == 0) {
            for (const char* name : kModes)
                SetButtonEnabled(name, false);
        } else if (value == 16 || value == 32 || value == 48 || value == 64) {
            // The mode is a multiple of 16 that picks the button: 16 / 16 - 1 gives index 0,
            // spbCrackMode, and 64 gives index 3, spbRangeMode. The test above keeps the index
            // within kModes, so the order of that table matters.
            SetModeButtons(true);
            Button(kModes[value / 16 - 1])->setChecked(true);
        }
        return 0;
    }
    case mccLinkedLumWindow:
        // Values other than 0 and 1 leave the buttons as they are.
        if (value == 1)
            SetModeButtons(true);
        else if (value == 0)
            for (const char* name : { "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode" })
                SetButtonEnabled(name, false);
        return 0;
    case mccViewMode:
        if (value == 1)
            Button("spbImgFlat")->setChecked(true);
        else if (value == 17)
            Button("spbImgIn3D")->setChecked(true);
        else if (value == 18)
            Button("spbImgOut3D")->setChecked(true);
        return 0;
    case mccViewButtons:
        for (const char* name : { "spbImgFlat", "spbImgIn3D", "spbImgOut3D" })
            SetButtonEnabled(name, value != 0);
        return 0;
    case mccChildActivated:
        // Clears what the previous child had switched on, without reading value. Later commands
        // such as mccViewButtons, mccRotation or mccShowImageOption can turn on what the new child
        // offers, so they have to arrive after this one.
        for (const char* name :
            { "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode", "spbImgFlat", "spbImgIn3D",
                "spbImgOut3D", "spbRotateLeft", "spbRotateRight", "spbMagn", "spbRedu" })
            SetButtonEnabled(name, false);
        SetItemVisible("omImage", false);
        SetItemVisible("omSeparator", false);
        return 0;
    case mccZoomInButton:
        SetButtonEnabled("spbMagn", value != 0);
        return 0;
    case mccZoomOutButton:
        SetButtonEnabled("spbRedu", value != 0);
        return 0;
    case mccRotation:
        // Rotation and the edit modes exclude each other: a nonzero value turns the rotate buttons
        // on and the mode buttons off, and zero does the reverse.
        SetButtonEnabled("spbRotateLeft", value != 0);
        SetButtonEnabled("spbRotateRight", value != 0);
        for (const char* name : { "spbCrackMode", "spbCommentMode", "spbRqdMode", "spbRangeMode" })
            SetButtonEnabled(name, value == 0);
        return 0;
    case mccModified:
        SetButtonEnabled("spbSaveDoc", value != 0);
        // Both languages' items are set here, past Item() and its choice of one. at() throws for a
        // lacking key, so the menus must hold fmSaveDoc.
        for (QAction* a : { items_.at("fmSaveDoc").japanese, items_.at("fmSaveDoc").english })
            a->setEnabled(value != 0);
        return 0;
    case mccWindowMenuCheck: {
        static const char* const kItems[] = { nullptr, "wmnAnalyzInfo", "wmnDepthSheet", "wmnDirecSheet",
            "wmnWidthSheet", "wmnCrackSheet" };
        // The value packs the item and its check mark as kind * 2 + checked: 7 gives kind 3 and
        // checks wmnDirecSheet, 6 unchecks it. Kind 0 (values 0 and 1) and kind 6 (12 and 13) name
        // no item and are refused, which keeps the index inside kItems.
        const int kind = value / 2;
        if (value < 0 || value > 13 || kind < 1 || kind > 5)
            return 0;
        Item(kItems[kind])->setChecked(value % 2 == 1);
        return 0;
    }
    case mccShowImageOption:
        SetItemVisible("omImage", true);
        SetItemVisible("omSeparator", true);
        return 0;
    case mccPrintImageOnly:
        SetButtonEnabled("spbPrintData", false);
        SetButtonEnabled("spbPrintImage", true);
        return 0;
    case mccPrintDataOnly:
        SetButtonEnabled("spbPrintData", true);
        SetButtonEnabled("spbPrintImage", false);
        return 0;
    case mccNewDocument:
        StartNewDocument();
        return 0;
    case mccOpenDocument:
        StartOpenDocument(std::string());
        return 0;
    case mccCloseDocument:
        fmCloseDocClick();
        return 0;
    default:
        return 0;
    }
}

void TAppMain::InitCommandStates()
{
    DisableDocumentMenus();
    DisableDocumentButtons();
}

// Goes through SetItemEnabled, so passing true still leaves unwired items and empty submenus off.
void TAppMain::SetDocumentItemsEnabled(bool on)
{
    for (const char* name :
        { "fmSaveDoc", "fmSaveAsDoc", "fmCloseDoc", "fmLumImage", "fmImgLink", "fmImport", "fmExport",
            "fmOpenAtr", "fmPrint", "wmnRankVert", "wmnRankHorz", "wmnRankDupli", "wmnAnalyzInfo",
            "wmnDepthSheet", "wmnDirecSheet", "wmnWidthSheet", "wmnCrackSheet", "wmnNewLUM" })
        SetItemEnabled(name, on);
}

void TAppMain::DisableDocumentMenus()
{
    SetDocumentItemsEnabled(false);
    HideImageFileItems();
}

// Not the full reverse of DisableDocumentMenus: the image file items which that call hides stay
// hidden.
void TAppMain::EnableDocumentMenus()
{
    SetDocumentItemsEnabled(true);
}

void TAppMain::HideImageFileItems()
{
    for (const char* name : { "fmCloseLUM", "fmSepLUM", "fmSaveLUM" })
        SetItemVisible(name, false);
}

void TAppMain::DisableDocumentButtons()
{
    SetButtonEnabled("spbSaveDoc", false);
    SetButtonEnabled("spbLinkImg", false);
    DisableImageButtons();
}

void TAppMain::DisableImageButtons()
{
    for (const char* name : { "spbPrintData", "spbPrintImage", "spbMagn", "spbRedu", "spbImgFlat",
             "spbImgIn3D", "spbImgOut3D", "spbRotateLeft", "spbRotateRight", "spbCrackMode", "spbCommentMode",
             "spbRqdMode", "spbRangeMode" })
        SetButtonEnabled(name, false);
}

// Turns on only the two buttons that an open document needs. The image buttons wait for the
// manager's commands, as they depend on the active child.
void TAppMain::EnableDocumentButtons()
{
    SetButtonEnabled("spbSaveDoc", true);
    SetButtonEnabled("spbLinkImg", true);
}

void TAppMain::PrepareDocumentWindows()
{
    EnableDocumentButtons();
    EnableDocumentMenus();
}

void TAppMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time a hidden window is shown again; the flag makes FormShow run
    // for the first one only.
    if (shown_)
        return;
    shown_ = true;
    // After the window is on screen, as the logo is owned by it.
    QTimer::singleShot(0, this, &TAppMain::FormShow);
}

// Closes the document before the window. When the manager refuses, the event is ignored and
// window, manager and document all stay as they were.
void TAppMain::closeEvent(QCloseEvent* event)
{
    QApplication::processEvents();
    if (manager_ && !manager_->CloseDocument()) {
        event->ignore();
        return;
    }
    QApplication::processEvents();
    // Unlike in the destructor, the document is already closed, so the current pointer is cleared
    // before the manager goes. Events arriving after this find manager_ null.
    TOrinManager::SetCurrent(nullptr);
    manager_.reset();
    event->accept();
}

void TAppMain::spbRotatePressed(int tag)
{
    // Stored before the timer starts, so the direction is there at its first tick. Only the sign
    // counts below: a negative tag turns left, zero or above turns right.
    rotTimer_->setProperty("Tag", tag);
    rotTimer_->start();
    // The press turns the view once at once; holding the button repeats.
    if (manager_) {
        if (tag < 0)
            manager_->RotateLeft();
        else
            manager_->RotateRight();
    }
}

void TAppMain::spbRotateReleased()
{
    rotTimer_->stop();
}

// Opens the data window of this kind, or brings it to the front when the menu's check mark says it
// is open. An unknown item does nothing.
void TAppMain::ShowDataWindow(const char* item, const char* className, int kind)
{
    QAction* action = Item(QString::fromLatin1(item));
    if (!action)
        return;
    // The check mark tells whether the window is open; the click leaves it to the window.
    const bool open = !action->isChecked();
    // The click has already toggled the check mark, so the old state is its opposite, and this
    // line puts it back. For a closed window the click set the mark, open is false and the mark is
    // cleared again; the manager sets it through mccWindowMenuCheck.
    action->setChecked(open);
    if (!open) {
        if (manager_)
            manager_->OpenWindowOfKind(kind);
        return;
    }
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        // inherits() compares Qt meta-object names, so className must match the form's class
        // exactly as its Q_OBJECT declares it. If no child matches, nothing is activated.
        if (sub->widget() && sub->widget()->inherits(className)) {
            if (sub->isMinimized())
                sub->showNormal();
            mdiArea_->setActiveSubWindow(sub);
            return;
        }
    }
}

void TAppMain::wmnDepthSheetClick()
{
    ShowDataWindow("wmnDepthSheet", "TSheetCorrectDepth", wkDepthSheet);
}

void TAppMain::wmnDirecSheetClick()
{
    ShowDataWindow("wmnDirecSheet", "TSheetCorrectDirDip", wkDirectionSheet);
}

void TAppMain::wmnWidthSheetClick()
{
    ShowDataWindow("wmnWidthSheet", "TSheetMesWidth", wkWidthSheet);
}

void TAppMain::wmnCrackSheetClick()
{
    ShowDataWindow("wmnCrackSheet", "TSheetMesCrack", wkDiscontinuitySheet);
}

void TAppMain::wmnAnalyzInfoClick()
{
    ShowDataWindow("wmnAnalyzInfo", "TDocInformation", wkAnalysisInfo);
}

void TAppMain::wmnNewLUMClick()
{
    if (!manager_ || manager_->OpenWindowOfKind(wkLumWindow))
        return;
    // The window did not open, so the Lum links are counted to find out why; link numbers run from
    // 1 to the count inclusive. No link gives the first message, exactly one gives the second, and
    // two or more give none.
    int lumLinks = 0;
    for (int n = 1; n <= manager_->GetImageLinkCount(); ++n) {
        tagImageLinkInfo link {};
        if (manager_->GetImageLink(n, link) && link.Kind == kLumLink)
            ++lumLinks;
    }
    // With several, the user declined the choice: nothing to say.
    if (lumLinks > 1)
        return;
    const bool jp = IsJapanese(language_);
    const std::string text = lumLinks == 0
        ? (jp ? "このドキュメントにはLUM画像がリンクされていません。" : "The document links no Lum image.")
        : (jp ? "画像ファイルを開けませんでした。" : "The image file could not be opened.");
    Prompts::Current().Message(jp ? "エラー" : "Error", text, PromptButtons::Ok, PromptIcon::Warning);
}

int TAppMain::MdiChildCount()
{
    return static_cast<int>(mdiArea_->subWindowList().size());
}

// Null when no child is active, which in Qt is also so while another window, such as a dialog, has
// the focus. The form owns the returned object, so it must not be kept longer than the form.
TChildFormSeam* TAppMain::ActiveMdiChild()
{
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    return sub && sub->widget() ? TQtChildForm::Of(*sub->widget()) : nullptr;
}

TImageWindowHost& TAppMain::WindowHost() const
{
    return *windowHost_;
}

// close() leads through closeEvent, so a document that refuses to close also keeps the program
// running.
void TAppMain::fmExitClick()
{
    close();
}

void TAppMain::omGeneralClick()
{
    TAllOption dialog(manager_.get(), services_.displayOptions, this);
    dialog.exec();
}

void TAppMain::omImageClick()
{
    if (manager_)
        manager_->ShowImageDisplayOptions();
}

void TAppMain::omLinkClick()
{
    // The click has already toggled the item, so its check mark holds the new state to pass on.
    QAction* item = Item("omLinkImageAndSheet");
    if (manager_)
        manager_->SetLinkImageAndSheet(item->isChecked());
}

void TAppMain::wmnToolBarClick()
{
    toolPanel_->setVisible(Item("wmnToolBar")->isChecked());
}

void TAppMain::wmnStatusBarClick()
{
    statusBar_->setVisible(Item("wmnStatusBar")->isChecked());
}

// Shares the area's viewport equally, as rows when stacked and as columns otherwise.
void TAppMain::TileChildren(bool stacked)
{
    const auto windows = mdiArea_->subWindowList();
    if (windows.isEmpty())
        return;
    const QRect area = mdiArea_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        // A minimized or maximized child has to return to its normal state first, so that the
        // geometry set next takes effect.
        windows[i]->showNormal();
        // Multiplying before dividing spreads the rounding: 3 windows in a height of 800 start at
        // 0, 266 and 533, each 266 high, so the rows never overlap and at most a thin gap is left.
        if (stacked)
            windows[i]->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
        else
            windows[i]->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
    }
}

void TAppMain::wmnRankVertClick()
{
    TileChildren(true);
}

// Divides the width instead of the height: two windows in an area 900 wide start at 0 and 450,
// each 450 wide and of full height.
void TAppMain::wmnRankHorzClick()
{
    TileChildren(false);
}

void TAppMain::wmnRankDupliClick()
{
    mdiArea_->cascadeSubWindows();
}
