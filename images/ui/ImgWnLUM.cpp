/*
 * Shows one LUM image as an MDI child, unrolled flat or projected on a cylinder, with a depth
 * scale, scroll bars and marks the mouse can edit. RelayoutWindow fixes sizes, bars and line
 * sampling; LoadImageRange reads rows into rawBitmap_, ApplyColorOffsets derives shownBitmap_,
 * RenderPicture draws picture_, and PaintClient joins it with scale and marks. A change of depth,
 * zoom, colour or mode enters this chain at the step it affects. PlaceOverlay must settle the
 * geometry before RebuildMarks fills the overlay. loading_ and settingBar_ keep signals from the
 * window's own changes from starting the chain again.
 */
#include "images/ui/ImgWnLUM.h"

#include "images/DrawLines.h"
#include "images/ui/DepthChoiceDlg.h"
#include "images/ui/ImageWindowCommon.h"
#include "images/ui/ImageWindowHost.h"
#include "images/ui/ImgWnBMP.h"
#include "images/ui/Lum3DView.h"
#include "images/ui/LumScalePainter.h"
#include "images/ui/LumTraceController.h"
#include "images/ui/LumWnDispOption.h"
#include "images/ui/MoveFrame.h"
#include "images/ui/Optimas.h"
#include "images/ui/OverlayPainter.h"
#include "model/DataRecords.h"
#include "model/Orientation.h"
#include "model/ValueText.h"
#include "platform/Prompts.h"
#include "platform/ui/SjisQt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Language code that selects the Japanese captions; any other value gives the English ones.
constexpr int kJapanese = 17;
// Depths are kept as whole units of a hundred-thousandth of a metre, so a startDepth of 250000 is
// 2.5 m. Being a double, it makes every division by it a floating-point one, even for integer
// depths.
constexpr double kUnitsPerMetre = 100000.0;
// Floor for the client size. RelayoutWindow may ask for more when the layout needs it, but it
// takes the larger of the two, so the window cannot shrink below 320 by 240.
constexpr int kMinimumClientWidth = 320;
constexpr int kMinimumClientHeight = 240;

// Indexed by zoomIndex_, so the order is part of the contract: a higher index means a smaller
// picture, with 1/1 at index 7. The menu items, their Tag and the reported zoom all use the same
// index.
const char* const kZoomCaptions[kZoomCount] = { "100/1", "50/1", "20/1", "10/1", "5/1", "2/1", "1.5/1", "1/1",
    "1/2", "1/3", "1/4", "1/5", "1/8", "1/10" };
const char* const kAspectCaptions[3] = { "2:1", "1:1", "1:2" };

// Index 0, and any index other than 1 and 2, counts as the flat view.
TLumViewMode ViewModeOf(int viewModeIndex)
{
    return viewModeIndex == 1 ? TLumViewMode::Inner3D
        : viewModeIndex == 2  ? TLumViewMode::Outer3D
                              : TLumViewMode::Flat;
}

// Label texts of the overlay in the overlay's notation and the document's
// units; attitudes as the document writes them when the host can.
TOverlayTextFormat LabelFormat(const TDrawLines& overlay, TImageWindowHost* host)
{
    // The formatter captures the notation and decimals by value and the host as a bare pointer. It
    // therefore stays usable if the overlay goes away, but must not be called after the host is
    // gone.
    return
        [notation = overlay.Notation(), decimals = overlay.WidthDecimals(), host](const TOverlayText& item) {
            char text[64] = {};
            switch (item.kind) {
            case TOverlayTextKind::Attitude:
                // The host's wording comes first. Without a host, or when it returns false,
                // control leaves the if and the general orientation format below writes the text
                // instead.
                if (std::string written; host != nullptr
                    && host->FormatAttitudeText(written, notation, item.dipDirection, item.dip))
                    return SjisToQString(written);
                FormatOrientationText(text, sizeof text, notation,
                    TOrientationPair { item.dipDirection, item.dip }, kNotationDipDirection, true, false);
                break;
            case TOverlayTextKind::Width:
                FormatWidthText(text, sizeof text, item.value, decimals, true);
                break;
            case TOverlayTextKind::Depth:
                FormatDepthText(text, sizeof text, item.value, true);
                break;
            // Nothing is written for a plain item, so the zeroed buffer gives an empty label.
            case TOverlayTextKind::Plain:
                break;
            }
            return SjisToQString(text);
        };
}

} // namespace

// The order of construction matters. The menus must exist before view3D_ is bound to the view
// menu, and both must exist before ResetViewState, which looks up menu items and resets the 3-D
// view. The units are measured last, once the font is set.
TImageWndLUM::TImageWndLUM(
    int language, TImageWindowDocument* document, TImageWindowHost* host, QWidget* parent)
    : QWidget(parent)
    , language_(language)
    , document_(document)
    , host_(host)
    , vertScroll_(new QScrollBar(Qt::Vertical, this))
    , horzScroll_(new QScrollBar(Qt::Horizontal, this))
    , depthBox_(new QLineEdit(this))
    , traceButton_(new QToolButton(this))
    , rangeMask_(new QWidget(this))
{
    // Tells Qt not to erase the background first. That holds because PaintClient fills the whole
    // client area before anything is drawn on it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kMinimumClientWidth, kMinimumClientHeight);
    resize(595, 453);
    QFont formFont(QStringLiteral("ＭＳ Ｐゴシック"));
    formFont.setPixelSize(12);
    setFont(formFont);

    vertScroll_->hide();
    horzScroll_->hide();
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPixelSize(12);
    depthBox_->setFont(boxFont);
    depthBox_->setReadOnly(true);
    depthBox_->setFocusPolicy(Qt::NoFocus);
    depthBox_->setText(QStringLiteral("-0000.000"));
    // The width is fixed from the widest text expected plus 8 pixels for the frame, so the box
    // keeps its size while the depth in it changes during a drag.
    depthBox_->setFixedWidth(depthBox_->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000 ")) + 8);
    depthBox_->hide();

    traceButton_->setObjectName(QStringLiteral("ShowTraceLineButton"));
    traceButton_->setCheckable(true);
    traceButton_->setChecked(true);
    traceButton_->setFixedSize(13, 13);
    traceButton_->setFocusPolicy(Qt::NoFocus);
    traceButton_->hide();
    // Drawn by the window in inverted pixels; the widget only carries the place.
    rangeMask_->setObjectName(QStringLiteral("RangeMask"));
    // Presses on a marked range fall through to this window, whose own mouse handlers must still
    // see them to start a new range or hit a frame button.
    rangeMask_->setAttribute(Qt::WA_TransparentForMouseEvents);
    rangeMask_->setAttribute(Qt::WA_NoSystemBackground);
    rangeMask_->hide();
    rangeMask_->installEventFilter(this);
    // Runs for a user's click. Code that only brings the button in line with the overlay blocks
    // its signals, because otherwise this handler would rebuild the marks in the middle of that
    // work.
    connect(traceButton_, &QToolButton::toggled, this, [this](bool down) {
        if (overlay_ == nullptr)
            return;
        overlay_->SetShowCuttingLine(down);
        RebuildMarks();
    });

    // The vertical bar needs both signals: while the slider is held, a value change only shows a
    // depth, and the release loads the rows.
    connect(vertScroll_, &QScrollBar::valueChanged, this, &TImageWndLUM::OnVertValue);
    connect(vertScroll_, &QScrollBar::sliderReleased, this, &TImageWndLUM::OnVertReleased);
    connect(horzScroll_, &QScrollBar::valueChanged, this, &TImageWndLUM::HorzScrolled);
    // HorzScrolled ignores values that arrive while the slider is down, so the release has to pass
    // the final value on. By the time sliderReleased is emitted the slider no longer counts as
    // down.
    connect(horzScroll_, &QScrollBar::sliderReleased, this, [this] { HorzScrolled(horzScroll_->value()); });

    BuildMenus();
    // The 3-D view calls this when its picture must change. It redraws from the rows already in
    // memory and reads nothing from the file.
    view3D_ = new TLum3DView(
        [this] {
            RenderPicture();
            update();
        },
        this);
    view3D_->BindViewMenu(viewMenu_);
    view3D_->SetAutoRotationHook([this](bool running) { AutoRotationChanged(running); });
    // Opening any of the window's menus stops the turning.
    connect(editMenu_, &QMenu::aboutToShow, view3D_, &TLum3DView::StopAutoRotation);
    connect(correctMenu_, &QMenu::aboutToShow, view3D_, &TLum3DView::StopAutoRotation);
    // The menus get a function rather than a pointer, because CreateOverlay replaces trace_ with a
    // new controller and a stored pointer would then refer to the old one.
    traceMenus_ = std::make_unique<TLumTraceMenus>(this, language_, [this] { return trace_.get(); });
    setWindowTitle(
        language_ == kJapanese ? QStringLiteral("LUM画像-(無題)") : QStringLiteral("LUM Image-(UnTitled)"));
    ResetViewState();
    MeasureLayoutUnits();
}

TImageWndLUM::~TImageWndLUM()
{
    imageFile_.CloseHandle();
    imageFile_.Close();
}

TImageWndLUM* CreateLumImageWindow(TImageWindowHost* host, TImageWindowDocument* document, QWidget* parent)
{
    // Without a host the language falls back to 9, which is not kJapanese, so the captions are
    // English.
    return new TImageWndLUM(host != nullptr ? host->Language() : 9, document, host, parent);
}

void TImageWndLUM::Activated()
{
    if (host_ != nullptr)
        host_->ChildActivated(*this);
    ReportModes();
    // The window was not yet numbered when it opened; its limits and zoom
    // reach its entry and the main window's zoom buttons now.
    if (host_ != nullptr && imageFile_.IsOpen()) {
        ReportZoomLimits();
        host_->SetZoomAndAspect(zoomIndex_, aspectIndex_);
    }
    // Activated from its frame's title bar, the window still takes the keys.
    if (!isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != this) {
        // The bar takes the focus when it shows, so that the keys scroll; without a bar the window
        // takes it itself. Focus already on the window or one of its children is left where it is.
        if (vertScroll_->isVisible())
            vertScroll_->setFocus(Qt::ActiveWindowFocusReason);
        else
            setFocus(Qt::ActiveWindowFocusReason);
    }
    update();
}

void TImageWndLUM::Deactivated()
{
    // Focusing the bar of a window going inactive would activate it again.
    deactivating_ = true;
    view3D_->StopAutoRotation();
    deactivating_ = false;
    // With nothing being measured and no record being edited, CancelEdit is not called, so a range
    // mask on show stays while another child is active.
    if (trace_ != nullptr && (trace_->MeasureState() != kMeasureNothing || trace_->EditedRecord() != 0))
        CancelEdit();
}

void TImageWndLUM::ActivationChanged(bool active)
{
    if (active)
        Activated();
    else
        Deactivated();
}

void TImageWndLUM::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They need none of the set-up below.
    if (event->spontaneous())
        return;
    if (host_ != nullptr) {
        host_->ChildActivated(*this);
        host_->SetCaptureRect(0, 0, width(), height());
    }
    if (overlay_ != nullptr) {
        // setChecked would emit toggled, and the handler would write the value back and rebuild
        // the marks for nothing.
        const QSignalBlocker quiet(traceButton_);
        traceButton_->setChecked(overlay_->ShowCuttingLine());
    }
    traceButton_->setVisible(overlay_ != nullptr);
}

// The move frame moves the range mask; the window draws it.
bool TImageWndLUM::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed. It goes on to the base class, so the mask still moves or resizes
    // as usual.
    if (watched == rangeMask_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}

// Translates the window's indices into the host's codes. View indices 0, 1 and 2 become 1, 17 and
// 18; edit index 0 becomes 16 and index 3 becomes 64. In a 3-D view, or for an image that is not
// linked, the edit mode is reported as 0. SetEditMode and SetViewMode do the reverse, so the two
// sides must change together.
void TImageWndLUM::ReportModes()
{
    if (host_ == nullptr)
        return;
    static constexpr int kViewModes[3] = { 1, 17, 18 };
    host_->SetViewMode(kViewModes[std::clamp(viewModeIndex_, 0, 2)]);
    host_->SetEditMode(viewModeIndex_ != 0 || linked_ != 1 ? 0 : (editModeIndex_ + 1) * 16);
}

void TImageWndLUM::ReportZoomLimits()
{
    if (host_ == nullptr)
        return;
    const TZoomLimits limits = ReportedZoomLimits(wideImage_);
    host_->SetZoomLimits(*this, limits.zoomLimit, limits.aspectLimit);
}

// The submenu and its action share the name emCopy. Searching for a QMenu picks the submenu, and
// its menuAction is the entry in the Edit menu that gets enabled or greyed.
QAction* TImageWndLUM::CopyItem() const
{
    return editMenu_->findChild<QMenu*>(QStringLiteral("emCopy"))->menuAction();
}

void TImageWndLUM::EnableClipMenu()
{
    clipRange_ = true;
    bool live = false;
    // The Clip entry becomes available only if it has something to offer. Its file item was
    // enabled or not in BuildMenus, by what the host can capture, and a submenu with no enabled
    // item stays grey even when a range is marked.
    for (QAction* item : CopyItem()->menu()->actions())
        live = live || item->isEnabled();
    CopyItem()->setEnabled(live);
}

void TImageWndLUM::DisableClipMenu()
{
    clipRange_ = false;
    CopyItem()->setEnabled(false);
}

// The common way out of any edit, used by Esc, deactivation, mode changes and the options dialog.
// trace_ is null for an image that was opened without a link, but the mask and the Clip entry are
// reset in either case.
void TImageWndLUM::CancelEdit()
{
    if (trace_ != nullptr)
        trace_->Cancel();
    traceMenus_->HideCommentBox();
    rangeMask_->hide();
    DisableClipMenu();
    update();
}

void TImageWndLUM::closeEvent(QCloseEvent* event)
{
    view3D_->StopAutoRotation();
    if (trace_ != nullptr)
        trace_->Cancel();
    rangeMask_->hide();
    if (host_ != nullptr)
        host_->CloseActiveChild(*this);
    event->accept();
}

// The object name is more than a label: ResetViewState, UpdateZoomItems, UpdateViewMenu and
// UpdateEditMenu find their items by these strings. A name changed here must be changed in the
// lookups too.
QAction* TImageWndLUM::AddItem(QMenu* menu, const char* name, const char* japanese, const char* english)
{
    QAction* action = menu->addAction(QString::fromUtf8(language_ == kJapanese ? japanese : english));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void TImageWndLUM::BuildMenus()
{
    const bool jp = language_ == kJapanese;
    // Gives an item a key that works while this window or one of its children, such as the scroll
    // bar, has the focus. Several MDI children carry the same keys, and a wider context would make
    // them ambiguous. The action must also be added to the window itself, since Qt judges the
    // context by the widgets an action belongs to.
    auto keyed = [this](QAction* action, QKeySequence key) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        return action;
    };

    editMenu_ = new QMenu(QString::fromUtf8(jp ? "編集(&E)" : "&Edit"), this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    QMenu* copy = editMenu_->addMenu(QString::fromUtf8(jp ? "取り込み(&C)" : "&Clip"));
    copy->setObjectName(QStringLiteral("emCopy"));
    copy->menuAction()->setObjectName(QStringLiteral("emCopy"));
    // Grey until a range has been drawn; EnableClipMenu and DisableClipMenu switch the entry
    // afterwards.
    copy->setEnabled(false);
    QAction* toFile = AddItem(copy, "emCopyToFile", "ﾌｧｲﾙ(&F)", "Clip to &File");
    toFile->setEnabled(host_ != nullptr && host_->OffersImageCapture());
    connect(toFile, &QAction::triggered, this, &TImageWndLUM::ClipToFile);
    editMenu_->addSeparator()->setObjectName(QStringLiteral("emSeparator1"));
    // Codes in steps of 16, as SetEditMode takes them apart: code divided by 16, less one, is the
    // index into the name arrays below.
    const int modes[4] = { 16, 32, 48, 64 };
    const char* names[4] = { "emMeasure", "emComment", "emRqd", "emRange" };
    const char* jpNames[4] = { "計測(&M)", "ｺﾒﾝﾄ(&O)", "RQD(Q)", "範囲指定(&A)" };
    const char* enNames[4] = { "&Measurement", "C&omment", "R&QD", "R&ange" };
    const Qt::Key keys[4] = { Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8 };
    for (int i = 0; i < 4; ++i) {
        QAction* item = keyed(AddItem(editMenu_, names[i], jpNames[i], enNames[i]), keys[i]);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, mode = modes[i]] { SetEditMode(mode); });
    }
    editMenu_->addSeparator()->setObjectName(QStringLiteral("emSeparator2"));
    QAction* property = AddItem(editMenu_, "emProperty", "ﾌﾟﾛﾊﾟﾃｨ(&R)...", "Property(&R)...");
    property->setEnabled(host_ != nullptr);
    connect(property, &QAction::triggered, this, &TImageWndLUM::ShowProperties);
    connect(editMenu_, &QMenu::aboutToShow, this, &TImageWndLUM::UpdateEditMenu);

    viewMenu_ = new QMenu(QString::fromUtf8(jp ? "表示(&V)" : "&View"), this);
    viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("ImagePopupMenu"));
    struct TNavigation {
        const char* viewName;
        const char* popupName;
        const char* japanese;
        const char* english;
        QKeySequence key;
        int command;
    };
    // The last number is the command handed to ScrollByCommand. Each entry makes two items, but
    // only the one in the View menu gets the key: the same key on two live actions would be
    // ambiguous and trigger neither.
    const TNavigation navigation[4] = {
        { "vmPrev", "pmPrevious", "前画面(&P)", "&Previous", QKeySequence(Qt::Key_PageUp), 2 },
        { "vmNext", "pmNext", "次画面(&N)", "&Next", QKeySequence(Qt::Key_PageDown), 3 },
        { "vmImgTop", "pmTop", "先頭へ(&T)", "To Start(&T)", QKeySequence(Qt::CTRL | Qt::Key_PageUp), 6 },
        { "vmImgBtm", "pmBottom", "終端へ(&B)", "To End(&B)", QKeySequence(Qt::CTRL | Qt::Key_PageDown), 7 },
    };
    for (const TNavigation& n : navigation) {
        QAction* item = keyed(AddItem(viewMenu_, n.viewName, n.japanese, n.english), n.key);
        connect(item, &QAction::triggered, this, [this, c = n.command] { ScrollByCommand(c); });
        QAction* popup = AddItem(popupMenu_, n.popupName, n.japanese, n.english);
        connect(popup, &QAction::triggered, this, [this, c = n.command] { ScrollByCommand(c); });
    }
    QAction* readFrom = keyed(
        AddItem(viewMenu_, "vmReadFrom", "深度指定(&F)", "Read &From"), QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(readFrom, &QAction::triggered, this, &TImageWndLUM::AskReadDepth);
    connect(AddItem(popupMenu_, "pmDepth", "指定深度(&F)", "Read &From"), &QAction::triggered, this,
        &TImageWndLUM::AskReadDepth);
    viewMenu_->addSeparator();
    const char* viewNames[3] = { "vmImgFlat", "vmImgIn3D", "vmImgOut3D" };
    const char* jpViews[3] = { "展開画像(&L)", "内壁画像(&I)", "外壁画像(&O)" };
    const char* enViews[3] = { "Project Image(&L)", "&Inside Image", "&Outside Image" };
    const Qt::Key viewKeys[3] = { Qt::Key_E, Qt::Key_I, Qt::Key_U };
    const int viewModes[3] = { 1, 17, 18 };
    for (int i = 0; i < 3; ++i) {
        QAction* item = keyed(
            AddItem(viewMenu_, viewNames[i], jpViews[i], enViews[i]), QKeySequence(Qt::CTRL | viewKeys[i]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, mode = viewModes[i]] { SetViewMode(mode); });
    }
    // The rotation items are only built here, greyed and without a handler. The constructor then
    // hands the menu to view3D_ through BindViewMenu, and SetViewMode has that object refresh it
    // whenever the view changes.
    keyed(AddItem(viewMenu_, "vmRotate", "回転(&R)", "&Rotate"), QKeySequence(Qt::CTRL | Qt::Key_R))
        ->setEnabled(false);
    QMenu* rotateDir = viewMenu_->addMenu(QString::fromUtf8(jp ? "回転方向(&C)" : "&Rotate Dir.(&C)"));
    rotateDir->setObjectName(QStringLiteral("vmRotateDir"));
    rotateDir->menuAction()->setObjectName(QStringLiteral("vmRotateDir"));
    rotateDir->setEnabled(false);
    AddItem(rotateDir, "vmRotateRight", "右(&R)", "&Right")->setCheckable(true);
    AddItem(rotateDir, "vmRotateLeft", "左(&L)", "&Left")->setCheckable(true);
    keyed(AddItem(viewMenu_, "vmRotateAuto", "自動回転(&U)", "A&uto Rotate"),
        QKeySequence(Qt::CTRL | Qt::Key_A))
        ->setEnabled(false);
    viewMenu_->addSeparator();
    QMenu* zoom = viewMenu_->addMenu(QString::fromUtf8(jp ? "ｽﾞｰﾑ(&Z)" : "&Zoom"));
    zoom->setObjectName(QStringLiteral("vmZoom"));
    zoom->menuAction()->setObjectName(QStringLiteral("vmZoom"));
    for (int i = 0; i < kZoomCount; ++i) {
        QAction* item = zoom->addAction(QString::fromLatin1(kZoomCaptions[i]));
        item->setObjectName(QStringLiteral("vmZoom%1").arg(i));
        item->setProperty("Tag", i);
        item->setCheckable(true);
        // Indices 0 to 4, the steps from 100/1 to 5/1, stay in the menu but hidden, which keeps
        // item number and zoom index equal. The first one shown is index 5, 2/1.
        item->setVisible(i > 4);
        connect(item, &QAction::triggered, this, [this, i] { SelectZoom(i); });
    }
    QMenu* aspect = viewMenu_->addMenu(QString::fromUtf8(jp ? "ｱｽﾍﾟｸﾄ(&A)" : "&Aspect"));
    aspect->setObjectName(QStringLiteral("vmAspect"));
    aspect->menuAction()->setObjectName(QStringLiteral("vmAspect"));
    for (int i = 0; i < 3; ++i) {
        QAction* item = aspect->addAction(QString::fromLatin1(kAspectCaptions[i]));
        item->setObjectName(QStringLiteral("vmAspect%1").arg(i));
        item->setProperty("Tag", i);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { SelectAspect(i); });
    }
    AddItem(viewMenu_, "vmSetting", "表示設定(&S)...", "&Setting...")->setVisible(false);
    // The zoom keys live on hidden items; they stay out of every menu so their keys keep working.
    const char* dummy = jp ? "ダミー" : "Dummy";
    QAction* zoomUp = new QAction(QString::fromUtf8(dummy), this);
    zoomUp->setObjectName(QStringLiteral("ZoomUpDumm"));
    keyed(zoomUp, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    connect(zoomUp, &QAction::triggered, this, [this] { ZoomInStep(); });
    QAction* zoomDown = new QAction(QString::fromUtf8(dummy), this);
    zoomDown->setObjectName(QStringLiteral("ZoomDownDumm"));
    keyed(zoomDown, QKeySequence(Qt::KeypadModifier | Qt::Key_Minus));
    connect(zoomDown, &QAction::triggered, this, [this] { ZoomOutStep(); });
    connect(viewMenu_, &QMenu::aboutToShow, this, &TImageWndLUM::UpdateViewMenu);

    correctMenu_ = new QMenu(QString::fromUtf8(jp ? "ｶﾗｰ(&C)" : "&Color"), this);
    correctMenu_->setObjectName(QStringLiteral("CorrectMenu"));
    QAction* colorAdjust = keyed(AddItem(correctMenu_, "cmColorAdjust", "色調補正(&C)", "&Color Adjustment"),
        QKeySequence(Qt::Key_F9));
    connect(colorAdjust, &QAction::triggered, this, [this, jp] {
        view3D_->StopAutoRotation();
        // The question comes up only while something is being measured. Answering No leaves both
        // the measurement and the colours alone; Yes drops the measurement before the host opens
        // its adjustment.
        if (trace_ && trace_->MeasureState() != kMeasureNothing) {
            if (Prompts::Current().Message("Warning",
                    jp ? "計測中です。計測をキャンセルしますか?"
                       : "Now in Measuring. Do you cancel measurement?",
                    PromptButtons::YesNo, PromptIcon::Warning)
                != PromptAnswer::Yes)
                return;
            trace_->Cancel();
        }
        if (host_ != nullptr)
            host_->ShowColorAdjust();
    });
    QAction* filtering = AddItem(correctMenu_, "cmSpecial", "&ﾌｨﾙﾀﾘﾝｸﾞ...", "&Filtering...");
    filtering->setEnabled(false);
    connect(filtering, &QAction::triggered, this, &TImageWndLUM::ReviseImage);
}

void TImageWndLUM::ClipToFile()
{
    if (host_ == nullptr)
        return;
    // The inverted outline must not end up in the captured picture. repaint draws at once, whereas
    // update would wait for the event loop and the capture would still find the outline on screen.
    rangeMask_->hide();
    repaint();
    host_->SaveImageCapture();
}

void TImageWndLUM::ShowProperties()
{
    view3D_->StopAutoRotation();
    if (host_ == nullptr || !imageFile_.IsOpen())
        return;
    // The host's dialog can change the file on disk, so the header is read again afterwards. Of
    // its fields only the diameter is compared and taken over, and a new one leads to a fresh
    // layout and fresh marks.
    host_->ShowImageProperties();
    tagLumImageHeader header {};
    if (ReadLumImageHeader(imageFile_.Path(), &header) == 8
        && header.diameter != imageFile_.Header().diameter) {
        imageFile_.SetDiameter(header.diameter);
        RelayoutWindow();
        if (overlay_ != nullptr)
            RebuildMarks();
    }
    update();
}

void TImageWndLUM::ReviseImage()
{
    view3D_->StopAutoRotation();
    if (!imageFile_.IsOpen())
        return;
    TOptimasDlg dialog(language_, this);
    if (dialog.OpenImage(imageFile_.Path(), redOffset_, greenOffset_, blueOffset_) == 1)
        dialog.exec();
}

// Puts the view back to its defaults, from the constructor and from each successful open. linked_
// must already be set, because it decides which Edit items show. orientationRef_ and the two
// upward flags are cleared here, so OpenImage has to fill them in afterwards.
void TImageWndLUM::ResetViewState()
{
    editModeIndex_ = 0;
    upwardHole_ = false;
    upwardAtView_ = false;
    orientationRef_ = 0;
    // These values stand when there is no host or the host leaves a field untouched: depth type 0,
    // rotation step 5, speed 8, and the 3-D type and colours the window has now.
    tagLumWindowOptions options { 0, threeDType_, 5, 8, textColour_, backgroundColour_, gridColour_ };
    if (host_ != nullptr)
        host_->GetLumWindowOptions(options);
    depthType_ = options.depthType;
    threeDType_ = options.threeDType;
    rotationStep_ = options.rotationStep;
    rotationSpeed_ = options.rotationSpeed;
    textColour_ = options.textColour;
    backgroundColour_ = options.backgroundColour;
    gridColour_ = options.gridColour;
    viewModeIndex_ = 0;
    view3D_->Reset();
    view3D_->SetRotationStep(rotationStep_);
    view3D_->SetRotationSpeed(rotationSpeed_);
    zoomIndex_ = kDefaultZoomIndex;
    aspectIndex_ = kDefaultAspectIndex;
    const bool linked = linked_ == 1;
    for (const char* name : { "emMeasure", "emComment", "emRange" }) {
        QAction* item = editMenu_->findChild<QAction*>(QString::fromLatin1(name));
        item->setEnabled(linked);
        item->setVisible(linked);
    }
    QAction* rqd = editMenu_->findChild<QAction*>(QStringLiteral("emRqd"));
    rqd->setEnabled(false);
    rqd->setVisible(false);
    // Walks the Edit menu's own entries, which reaches the two separators and the entry of the
    // Clip submenu by name in the same way.
    for (const char* name : { "emCopy", "emSeparator1", "emSeparator2" })
        for (QAction* item : editMenu_->actions())
            if (item->objectName() == QLatin1String(name))
                item->setVisible(linked);
    UpdateZoomItems();
}

// Turns millimetres and sample texts into pixels for the layout functions. At 96 dpi there are
// about 3.78 dots to a millimetre, so the small gap of 1.5 mm becomes 6 pixels and the large one
// of 3 mm becomes 11. The texts are wide samples, so real labels fit the columns reserved for
// them.
void TImageWndLUM::MeasureLayoutUnits()
{
    const QFontMetrics fm(font());
    const double dotsPerMm = logicalDpiX() / 25.4;
    metrics_.gapSmall = static_cast<int>(std::lround(1.5 * dotsPerMm));
    metrics_.gapLarge = static_cast<int>(std::lround(3.0 * dotsPerMm));
    metrics_.depthTextWidth = fm.horizontalAdvance(QStringLiteral("-8888.888"));
    metrics_.letterWidth = fm.horizontalAdvance(QLatin1Char('W'));
    metrics_.letterHeight = fm.height();
    metrics_.attitudeTextWidth = fm.horizontalAdvance(QStringLiteral("N88W 88SE"));
    metrics_.horzBarHeight = horzScroll_->sizeHint().height();
    metrics_.vertBarWidth = vertScroll_->sizeHint().width();
}

int TImageWndLUM::ImageStartDepth() const
{
    return imageFile_.Header().startDepth;
}

double TImageWndLUM::ScaleStepMetres() const
{
    double step = 0.0;
    double spacing = 0.0;
    GetScaleStep(ZoomFactor(zoomIndex_), step, spacing);
    // Without a step for the factor the bar keeps the 1/1 pace of 0.02 m.
    return step > 0.0 ? step : 0.02;
}

TZoomRange TImageWndLUM::ZoomRange() const
{
    return ZoomRangeFor(wideImage_);
}

// setValue emits valueChanged before it returns, and the flag makes the handlers ignore that.
// Callers then run VertScrolled themselves, so that one move loads the rows once.
void TImageWndLUM::SetBarValue(QScrollBar* bar, int value)
{
    settingBar_ = true;
    bar->setValue(value);
    settingBar_ = false;
}

// Closes the current file, opens the new one and returns 1 on success, otherwise 0. The plain
// caption is set first and stays if the open fails; on success SetCaption adds the display type.
int TImageWndLUM::OpenImage(const NativePath& path, int linked)
{
    const bool jp = language_ == kJapanese;
    const QString fileName = QString::fromUtf8(path.FileName());
    setWindowTitle(QStringLiteral("%1 - (%2)")
                       .arg(jp ? QStringLiteral("LUM画像") : QStringLiteral("LUM Image"), fileName));
    linked_ = linked;
    ReportModes();
    imageFile_.CloseHandle();
    imageFile_.Close();
    int result = 0;
    if (imageFile_.Open(path, 0) == 8) {
        const tagLumImageHeader& header = imageFile_.Header();
        pixelDisplay_ = ChoosePixelDisplay(header.depthStep);
        SetCaption();
        // Must come before the header's values are taken over, since it resets the orientation,
        // the upward flags and the zoom that the lines below set or limit.
        ResetViewState();
        // topDepth_ is the depth at the top of the view as the bar can express it. keptTop_ is the
        // depth that was asked for, and layouts take their position from it, so that zooming does
        // not drift.
        topDepth_ = keptTop_ = header.startDepth;
        orientationRef_ = header.orientationRef;
        int azimuth = header.azimuth;
        int inclination = header.inclination;
        // The header's direction goes in as the starting value, and a linked document can replace
        // it with its own direction at the start depth.
        if (linked_ == 1 && document_ != nullptr)
            document_->GetDirectionAtDepth(header.startDepth / kUnitsPerMetre, azimuth, inclination);
        // An inclination of 90 marks an upward hole. upwardHole_ is set here for the whole image
        // and decides how rows are turned and depths run. upwardAtView_ starts equal but is
        // updated later, and it mirrors the labels and the overlay.
        upwardHole_ = upwardAtView_ = inclination == 90;
        redOffset_ = std::clamp(header.colorRed, -99, 99);
        greenOffset_ = std::clamp(header.colorGreen, -99, 99);
        blueOffset_ = std::clamp(header.colorBlue, -99, 99);
        wideImage_ = IsWideImage(pixelDisplay_, imageFile_.Width());
        if (wideImage_)
            ClampZoomForWideImage(zoomIndex_, aspectIndex_, threeDType_);
        ReportZoomLimits();
        // No bar position is -1, so RelayoutWindow sees a move and reads the rows. Without this, a
        // new image with the same span and sampling as the last one could keep the old rows.
        lastVertPosition_ = -1;
        lastHorzPosition_ = 0;
        vertScroll_->hide();
        horzScroll_->hide();
        RelayoutWindow();
        result = 1;
    }
    correctMenu_->findChild<QAction*>(QStringLiteral("cmSpecial"))->setEnabled(result == 1);
    view3D_->SetImage(result == 1 ? imageFile_.Width() : 0, orientationRef_);
    // Has to follow the layout, because placing the overlay uses layout_ and sizes_. An image
    // opened without a link gets no new overlay.
    if (linked_ == 1)
        CreateOverlay();
    // An upward hole opens at the far end of the bar. This waits until the overlay exists, so that
    // VertScrolled can place it and fill it with the marks for the final depth.
    if (result == 1 && upwardHole_) {
        SetBarValue(vertScroll_, vertScroll_->maximum());
        VertScrolled(vertScroll_->maximum());
    }
    UpdateZoomItems();
    update();
    return result;
}

void TImageWndLUM::SetCaption()
{
    const bool jp = language_ == kJapanese;
    const QString base
        = QStringLiteral("%1[%2]").arg(jp ? QStringLiteral("LUM画像") : QStringLiteral("LUM Image"),
            pixelDisplay_ ? QStringLiteral("pixel") : QStringLiteral("scale"));
    // Both values go in with one arg call. A second call would also replace a %1 or %2 that
    // happened to be part of the file name.
    setWindowTitle(QStringLiteral("%1 - (%2)").arg(base, QString::fromUtf8(imageFile_.Path().FileName())));
}

// Recomputes everything that depends on window size, zoom, aspect or view kind: sizes, depth span,
// bitmaps, both bars and the picture. It ends by placing the overlay but does not refill it, so
// callers follow up with RebuildMarks or CreateOverlay.
void TImageWndLUM::RelayoutWindow()
{
    if (!imageFile_.IsOpen() || loading_)
        return;
    // Stays set until the end of the pass. Bars and minimum size are changed below, and the scroll
    // signals and resize events this raises must not start a second pass inside the first.
    loading_ = true;
    const tagLumImageHeader& header = imageFile_.Header();
    const bool reference = orientationRef_ != 0;
    view3D_->SetUpright(threeDType_ != 0);
    // Works out sizes_ and layout_ for a trial height. It writes the members directly, so the last
    // call decides which layout is in force.
    auto computeFor = [&](int viewHeight) {
        const int flatWidth
            = ComputeFlatWidth(imageFile_.Width(), pixelDisplay_, reference, zoomIndex_, aspectIndex_);
        const TCylinderSize cylinder = view3D_->PictureSize(flatWidth, viewHeight);
        sizes_ = ComputeImageSizes(flatWidth, viewHeight, ViewModeOf(viewModeIndex_), threeDType_ == 0,
            cylinder.width, cylinder.height);
        layout_ = ComputeLayout(metrics_, sizes_, reference);
    };
    int viewHeight = RoundViewHeight(height(), FixedHeight(metrics_));
    computeFor(viewHeight);
    // The height is found in two rounds. The first guess leaves room for the fixed parts; the
    // picture height that results then shows whether it fits the window, and only a different
    // answer costs a second computation.
    const int fitted = FitViewHeight(viewHeight, layout_.pictureHeight, height());
    if (fitted != viewHeight)
        computeFor(viewHeight = fitted);

    const std::int64_t span = ComputeDepthSpan(viewHeight, header.depthStep, pixelDisplay_, zoomIndex_);
    const TLineSampling sampling = ComputeLineSampling(span, header.depthStep, viewHeight);
    // The bitmaps are created anew only when their shape or the lines they stand for change, or
    // when there are none yet. Otherwise the rows in memory can serve again.
    const bool reload = span != depthSpan_ || sampling.rows != sampling_.rows
        || sampling.lineStep != sampling_.lineStep || !rawBitmap_.HasPixels();
    depthSpan_ = span;
    sampling_ = sampling;
    if (reload) {
        int status = 0;
        // At least one row is created even for an empty sampling, so the bitmaps have a valid
        // size. If either cannot be created, the pass ends here with loading_ cleared, which
        // leaves later attempts possible.
        const int rows = std::max(sampling_.rows, 1);
        if (!rawBitmap_.Create(imageFile_.Width(), rows, 24, 0, status)
            || !shownBitmap_.Create(imageFile_.Width(), rows, 24, 0, status)) {
            loading_ = false;
            return;
        }
    }

    const bool turning = view3D_->AutoRotating();
    // isHidden tells whether the bar itself was hidden, even when the window is not on screen yet,
    // as during the first open. While the picture turns, the bars are hidden on purpose, so the
    // state saved at the start of the turning is used.
    const bool vertWasShown = !vertScroll_->isHidden() || (turning && vertScrollWasVisible_);
    vertBar_
        = LayoutVertScroll(ScaleStepMetres(), header.startDepth, header.endDepth, depthSpan_, upwardHole_);
    const int position = KeptVertPosition(vertWasShown, keptTop_, vertBar_);
    // Set by hand around the whole block, since setRange can also clamp the value and emit a
    // signal, not just setValue.
    settingBar_ = true;
    vertScroll_->setRange(0, vertBar_.maximum);
    vertScroll_->setSingleStep(1);
    vertScroll_->setPageStep(vertBar_.largeChange);
    vertScroll_->setValue(position);
    settingBar_ = false;
    vertScroll_->setGeometry(
        width() - metrics_.vertBarWidth, layout_.imageTop, metrics_.vertBarWidth, layout_.imageHeight);
    vertScroll_->show();
    const std::int64_t top = vertBar_.DepthOfPosition(position, ImageStartDepth());
    const bool moved = top != topDepth_ || position != lastVertPosition_;
    topDepth_ = top;
    lastVertPosition_ = position;

    const THorzScroll horz
        = LayoutHorzScroll(width(), metrics_.vertBarWidth, layout_.pictureLeft, layout_.pictureWidth,
            !horzScroll_->isHidden() || (turning && horzScrollWasVisible_), horzScroll_->value());
    settingBar_ = true;
    horzScroll_->setRange(0, horz.visible ? horz.maximum : 0);
    horzScroll_->setSingleStep(horz.smallChange);
    horzScroll_->setPageStep(horz.largeChange);
    horzScroll_->setValue(horz.position);
    settingBar_ = false;
    lastHorzPosition_ = horz.position;
    if (horz.visible) {
        const int y = std::min(layout_.pictureHeight, height() - metrics_.horzBarHeight);
        horzScroll_->setGeometry(layout_.pictureLeft, y,
            std::max(width() - metrics_.vertBarWidth - layout_.pictureLeft, 1), metrics_.horzBarHeight);
        horzScroll_->show();
    } else {
        horzScroll_->hide();
    }
    // The bars were shown above to settle whether this layout wants them. While turning, that
    // answer is saved for AutoRotationChanged to restore later, and the bars disappear again.
    if (turning) {
        vertScrollWasVisible_ = !vertScroll_->isHidden();
        horzScrollWasVisible_ = !horzScroll_->isHidden();
        vertScroll_->hide();
        horzScroll_->hide();
    }

    // The file is read only if other rows are needed. The picture is drawn in any case, because
    // its size or kind may have changed over the same rows.
    if (reload || moved) {
        TWaitCursor wait;
        LoadImageRange();
    }
    RenderPicture();
    const TClientSize minimum = MinimumClientSize(metrics_, layout_, sizes_);
    setMinimumSize(
        std::max(minimum.width, kMinimumClientWidth), std::max(minimum.height, kMinimumClientHeight));
    loading_ = false;
    PlaceOverlay();
}

// Reads the rows for the current top depth into rawBitmap_. The file handle is open only for the
// read. The reader's colour offsets are set to zero, so the raw rows stay uncorrected and a later
// colour change needs no access to the file.
void TImageWndLUM::LoadImageRange()
{
    if (imageFile_.OpenHandle() != 8)
        return;
    imageFile_.OutputForm = 0;
    imageFile_.LineStep = sampling_.lineStep;
    imageFile_.RedOffset = imageFile_.GreenOffset = imageFile_.BlueOffset = 0;
    const std::int64_t from = std::max<std::int64_t>(topDepth_, ImageStartDepth());
    const int rows = imageFile_.ReadRange(static_cast<int>(from), rawBitmap_);
    imageFile_.CloseHandle();
    // A negative result counts as no rows. The rows not filled by this read are then blackened, so
    // that pixels of an earlier range do not show there.
    rowsLoaded_ = std::max(rows, 0);
    const TRowRange black = BlackRows(rowsLoaded_, rawBitmap_.Height());
    rawBitmap_.FillRows(black.first, black.count, 0, 0, 0);
    ApplyColorOffsets();
}

// Starts from the raw rows each time, so repeated calls do not add up: red 10 followed by red 20
// gives 20, not 30. The order inside matters. The offsets would tint the black rows, so these are
// filled again afterwards, and the half turn comes last because the black row numbers count in
// file order.
void TImageWndLUM::ApplyColorOffsets()
{
    const int rows = rawBitmap_.Height();
    shownBitmap_.CopyConverted(rawBitmap_, rows, redOffset_, greenOffset_, blueOffset_);
    const TRowRange black = BlackRows(rowsLoaded_, rows);
    shownBitmap_.FillRows(black.first, black.count, 0, 0, 0);
    if (upwardHole_)
        shownBitmap_.Rotate180(0, rows);
}

// Draws picture_, which holds the image with its direction labels but neither the depth scale nor
// the marks. It uses only what is in memory. If a new picture cannot be allocated, the previous
// one stays.
void TImageWndLUM::RenderPicture()
{
    if (layout_.pictureWidth <= 0 || layout_.pictureHeight <= 0)
        return;
    // Kept between renders: a rotation step redraws the same picture.
    if (picture_.width() != layout_.pictureWidth || picture_.height() != layout_.pictureHeight) {
        QImage picture(layout_.pictureWidth, layout_.pictureHeight, QImage::Format_RGB32);
        if (picture.isNull())
            return;
        picture_ = std::move(picture);
    }
    picture_.fill(RgbColour(backgroundColour_));
    QPainter painter(&picture_);
    painter.setFont(font());
    if (view3D_->ThreeD()) {
        RenderCylinder(painter);
        return;
    }
    // The shown bitmap holds exactly the loaded rows.
    const QImage rows = sampling_.rows > 0 ? BitmapToImage(shownBitmap_) : QImage();
    if (!rows.isNull() && depthSpan_ > 0) {
        // The rows cover a little more depth than the view; scale them by depth
        // so that each row lands where the depth scale and the marks put it.
        const double covered = double(sampling_.rows) * sampling_.lineStep * imageFile_.Header().depthStep;
        const int drawnHeight
            = std::max(1, static_cast<int>(std::lround(layout_.imageHeight * covered / depthSpan_)));
        painter.setClipRect(layout_.imageOffsetX, layout_.imageTop, layout_.shownWidth, layout_.imageHeight);
        // An upward hole's turned rows end at the view's bottom edge.
        const int y = upwardHole_ ? layout_.imageTop + layout_.imageHeight - drawnHeight : layout_.imageTop;
        painter.drawImage(QRect(layout_.imageOffsetX, y, layout_.shownWidth, drawnHeight), rows);
        painter.setClipping(false);
    }
    PaintDirectionBand(painter, layout_, layout_.shownWidth, ShownDirectionLabels(), metrics_.letterWidth,
        metrics_.letterHeight, gridColour_, textColour_, backgroundColour_);
}

std::vector<TDirectionLabel> TImageWndLUM::ShownDirectionLabels() const
{
    return DirectionLabels(
        layout_.shownWidth, host_ != nullptr && host_->AzimuthEnabled(), LabelRow(), orientationRef_);
}

// With an orientation reference the labels and the frame are drawn for angle 0 and do not follow
// the turning; without one they turn with the picture.
int TImageWndLUM::ViewAngle() const
{
    return orientationRef_ != 0 ? 0 : view3D_->Angle();
}

void TImageWndLUM::RenderCylinder(QPainter& painter)
{
    // Render may return null. The frame and its labels are still drawn then, just without a
    // picture inside.
    if (const QImage* cylinder = view3D_->Render(shownBitmap_, sizes_.flatWidth, sizes_.flatHeight))
        painter.drawImage(QPoint(layout_.imageOffsetX, layout_.imageOffsetY), *cylinder);
    TCylinderView& rim = view3D_->Cylinder();
    const TLum3DFrame frame = Frame3D(metrics_, layout_, sizes_, rim.RadiusA(), rim.RadiusB());
    const int row = LabelRow();
    const int angle = ViewAngle();
    PaintCylinderFrame(painter, layout_, frame, rim, angle,
        FrontLabels3D(
            angle, viewModeIndex_ == 1, host_ != nullptr && host_->AzimuthEnabled(), row, orientationRef_),
        metrics_.letterWidth, metrics_.letterHeight, { gridColour_, textColour_, backgroundColour_ });
}

// A window that does not sit in an MDI sub-window counts as active, since there is no other child
// it could be behind.
bool TImageWndLUM::ActiveChild() const
{
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return sub == nullptr || (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub);
}

// Draws the discontinuities as curves on the cylinder wall. The small overlay buttons are hidden
// first, since only the flat view paints them. Nothing is drawn in pixel display or while the
// cutting lines are switched off.
void TImageWndLUM::DrawTraces3D(QPainter& painter, int pictureX)
{
    overlay_->HideButtons();
    if (pixelDisplay_ || !overlay_->ShowCuttingLine() || !imageFile_.IsOpen())
        return;
    const double top = overlay_->TopDepth();
    const double bottom = overlay_->BottomDepth();
    const tagLumImageHeader& header = imageFile_.Header();
    // The traces follow the lines the picture was projected from.
    const TTrace3DGeometry& geometry = view3D_->PrepareTraces(
        ShownWall(imageFile_.Width(), shownBitmap_.Height(), orientationRef_, upwardHole_, topDepth_,
            header.startDepth, header.depthStep, sampling_.lineStep),
        pictureX + layout_.imageOffsetX, layout_.imageOffsetY);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const auto draw = [&](double depth, double amplitude, double phase, int colour, int width, int type) {
        // A plane along the hole (negative amplitude) cuts the wall in no ellipse.
        if (amplitude < 0.0 || !(depth + amplitude >= top && depth - amplitude < bottom))
            return;
        QPen pen(RgbColour(colour));
        pen.setWidth(std::max(width, 1));
        pen.setStyle(OverlayPenStyle(type));
        painter.setPen(pen);
        // The path and point lists are members, so their memory is reused from one trace and one
        // repaint to the next.
        Trace3DPaths(geometry, amplitude, phase, depth, tracePaths_);
        for (const std::vector<TFigurePoint>& path : tracePaths_) {
            tracePoints_.clear();
            for (const TFigurePoint& p : path)
                tracePoints_.emplace_back(p.x, p.y);
            DrawPolylineOfRuns(painter, tracePoints_, pen.width());
        }
    };
    if (ActiveChild() && discontinuities_) {
        if (host_ != nullptr)
            host_->SetViewDepth(top);
        // The loop does not change number itself; it passes it to the source on every call and
        // ends when the source returns false.
        int number = 0;
        tagDiscontinuityFixed d {};
        while (discontinuities_(number, d))
            draw(d.recordedDepth, d.traceAmplitude, d.tracePhase, d.colour, d.lineWidth, d.lineType);
    } else {
        // Telling the document a depth moves the active child's view and
        // sheets; a window behind it draws the copies its overlay holds.
        for (int slot = 1; slot <= overlay_->MarkCount(); ++slot) {
            const TOverlayMark* m = overlay_->GetMark(slot);
            if (const auto* d = std::get_if<tagDiscontinuityRecord>(&m->record))
                draw(d->recordedDepth, d->traceAmplitude, d->tracePhase, m->lineColour, m->lineWidth,
                    m->lineType);
        }
    }
    painter.restore();
}

// Composes the whole client area in layers: background, depth scale, picture, marks, work in
// progress and the range outline. The order decides what covers what. With no open image only the
// background is painted.
void TImageWndLUM::PaintClient(QImage& target)
{
    if (target.size() != size())
        target = QImage(size(), QImage::Format_RGB32);
    target.fill(RgbColour(backgroundColour_));
    if (!imageFile_.IsOpen() || picture_.isNull())
        return;
    QPainter painter(&target);
    painter.setFont(font());
    const auto ticks
        = DepthScaleTicks(layout_.imageTop, layout_.imageHeight, topDepth_, depthSpan_, upwardHole_);
    const auto labels = DepthScaleLabels(
        ticks, depthType_, layout_.labelRight, metrics_.depthTextWidth, metrics_.letterHeight);
    const auto labelText = [this](const TDepthLabel& label) {
        double depth = static_cast<double>(label.depth) / kUnitsPerMetre;
        // Only labels flagged as adjusted go through the converter; the others show the depth
        // along the image as it is.
        if (label.adjusted && depthConverter_)
            depth = depthConverter_(depth);
        char text[64];
        FormatDepthText(text, sizeof text, depth, false);
        return QString::fromLatin1(text);
    };
    PaintDepthScale(
        painter, layout_, height(), ticks, labels, gridColour_, textColour_, backgroundColour_, labelText);

    const int hpos = lastHorzPosition_;
    // The strip between the depth scale and the vertical bar. The picture is shifted inside it by
    // choosing the source columns from hpos on, so sideways scrolling needs no new picture.
    const int room = std::max(width() - metrics_.vertBarWidth - layout_.pictureLeft, 0);
    painter.drawImage(QPoint(layout_.pictureLeft, 0), picture_, QRect(hpos, 0, room, layout_.pictureHeight));

    // Keeps marks and labels from spilling over the depth scale on the left and the bar on the
    // right.
    painter.setClipRect(layout_.pictureLeft, 0, room, height());
    // The range drawn stays marked over either view.
    const auto paintRangeMask = [&] {
        if (rangeMask_->isHidden())
            return;
        painter.setClipping(false);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rangeMask_->geometry());
    };
    if (view3D_->ThreeD()) {
        // The 3-D view shows the discontinuities as traces on the wall, without labels.
        if (overlay_ != nullptr)
            DrawTraces3D(painter, layout_.pictureLeft - hpos);
        // A range is the only edit a 3-D view takes.
        if (trace_ != nullptr && trace_->MeasureState() == kMeasureRange)
            trace_->Paint(painter, 0, 0);
        paintRangeMask();
        return;
    }
    if (overlay_ != nullptr) {
        // The margin left of the image shrinks first and then stays at zero. With imageLeft at 40,
        // a position of 25 leaves 15 pixels and a position of 60 leaves none; PlaceOverlay covers
        // the rest by starting the overlay 20 columns further in.
        const int originX = layout_.pictureLeft + std::max(layout_.imageLeft - hpos, 0);
        scenePainter_->Paint(painter, overlay_->DrawMarks(), originX, layout_.imageTop, textColour_,
            LabelFormat(*overlay_, host_));
        PaintOverlayButtons(painter, *overlay_);
    }
    // Work in progress last, inverted, so drawing it twice takes it away.
    if (trace_ != nullptr)
        trace_->Paint(painter, trace_->Origin().x(), trace_->Origin().y());
    paintRangeMask();
}

// Gives the same image the screen gets, but in a fresh buffer, so client_ is left alone.
QImage TImageWndLUM::RenderClient()
{
    QImage image;
    PaintClient(image);
    return image;
}

void TImageWndLUM::paintEvent(QPaintEvent*)
{
    // The area is composed in memory and copied in one go, which avoids flicker and lets the
    // inverting drawing work on known pixels.
    PaintClient(client_);
    QPainter(this).drawImage(0, 0, client_);
}

void TImageWndLUM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    traceButton_->move(width() - traceButton_->width() - 2, 2);
    // A resize raised from within a layout pass is left to that pass. Otherwise the layout comes
    // first, since it places the overlay that the marks are then computed for.
    if (imageFile_.IsOpen() && !loading_) {
        RelayoutWindow();
        RebuildMarks();
    }
    update();
}

void TImageWndLUM::wheelEvent(QWheelEvent* event)
{
    if (vertScroll_->isHidden() || !vertScroll_->isEnabled()) {
        event->ignore();
        return;
    }
    // One wheel notch is 120 units. A delta of 60 gives 0 and does nothing, and -240 gives -2 but
    // still sends a single step, since only the sign is used.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        ScrollByCommand(notches > 0 ? 0 : 1);
    event->accept();
}

void TImageWndLUM::contextMenuEvent(QContextMenuEvent* event)
{
    // A right press on a KIV frame has already run the move dialog. The context menu event
    // belonging to that press is swallowed once, and the exchange clears the flag, so that the
    // next one opens the menu again.
    if (std::exchange(frameTookContextMenu_, false))
        return;
    if (traceMenus_->DiscoPopupMenu()->isVisible() || traceMenus_->MeasurePopupMenu()->isVisible())
        return;
    if (imageFile_.IsOpen())
        popupMenu_->popup(event->globalPos());
}

void TImageWndLUM::OnVertValue(int position)
{
    if (settingBar_ || loading_)
        return;
    // While the slider is held, only the small box beside the bar follows it, because reading rows
    // for each value on the way would make the drag slow. The box is kept from running past the
    // bottom of the window.
    if (vertScroll_->isSliderDown()) {
        const std::int64_t depth = vertBar_.DepthOfPosition(position, ImageStartDepth());
        depthBox_->setText(QString::fromStdString(DepthBoxText(depth)));
        const int y = DepthBoxY(vertScroll_->y(), vertScroll_->height(), position, vertScroll_->maximum());
        depthBox_->move(
            vertScroll_->x() - 2 - depthBox_->width(), std::min(y, height() - depthBox_->height()));
        depthBox_->show();
        depthBox_->raise();
        return;
    }
    VertScrolled(position);
}

void TImageWndLUM::OnVertReleased()
{
    depthBox_->hide();
    VertScrolled(vertScroll_->value());
}

// The way to a new depth for the keys, the wheel, the bar and the dialogs. A position that is
// already shown does nothing, so callers may repeat it freely, but anything else they changed they
// must redraw themselves.
void TImageWndLUM::VertScrolled(int position)
{
    if (loading_ || !imageFile_.IsOpen())
        return;
    depthBox_->hide();
    if (position == lastVertPosition_)
        return;
    // Guards the load: until it is done, the bars take no input and a layout or another scroll is
    // turned away.
    loading_ = true;
    vertScroll_->setEnabled(false);
    horzScroll_->setEnabled(false);
    // Scrolling sets both depths to the one the bar stands for. A caller that wants an exact depth
    // kept must call KeepTopDepth after this, not before.
    topDepth_ = keptTop_ = vertBar_.DepthOfPosition(position, ImageStartDepth());
    {
        TWaitCursor wait;
        LoadImageRange();
        RenderPicture();
    }
    lastVertPosition_ = position;
    vertScroll_->setEnabled(true);
    horzScroll_->setEnabled(true);
    // Disabling took the focus off the bar; the keys go on scrolling from it.
    vertScroll_->setFocus();
    loading_ = false;
    PlaceOverlay();
    RebuildMarks();
    update();
}

// The picture already holds the full width, so only the offset changes. The overlay is placed
// again because its first visible column and its origin move along.
void TImageWndLUM::HorzScrolled(int position)
{
    if (settingBar_ || horzScroll_->isSliderDown() || position == lastHorzPosition_)
        return;
    lastHorzPosition_ = position;
    PlaceOverlay();
    update();
}

void TImageWndLUM::ScrollByCommand(int command)
{
    // A command key stops the turning as any key does; its bars come back first.
    view3D_->StopAutoRotation();
    if (!imageFile_.IsOpen() || vertScroll_->isHidden())
        return;
    // The leading colons are needed: they name the free function that computes the position, which
    // the member of the same name would otherwise hide.
    const int position = ::ScrollByCommand(command, vertScroll_->value(), vertBar_);
    SetBarValue(vertScroll_, position);
    VertScrolled(position);
}

void TImageWndLUM::AskReadDepth()
{
    view3D_->StopAutoRotation();
    if (!imageFile_.IsOpen() || vertScroll_->isHidden())
        return;
    const tagLumImageHeader& header = imageFile_.Header();
    TSpecifyDepthDlg dialog(language_, this);
    dialog.setWindowTitle(
        language_ == kJapanese ? QString::fromUtf8("深度指定") : QStringLiteral("Read From..."));
    dialog.CancelBtn->setText(
        language_ == kJapanese ? QString::fromUtf8("ｷｬﾝｾﾙ(&C)") : QStringLiteral("&Cancel"));
    dialog.MinDepth = header.startDepth / kUnitsPerMetre;
    dialog.MaxDepth = header.endDepth / kUnitsPerMetre;
    // The dialog takes its limits in metres but its depth in the integer units, hence the division
    // on the two lines above and none here.
    dialog.Depth = static_cast<int>(topDepth_);
    if (dialog.exec() == QDialog::Accepted && dialog.Depth != topDepth_) {
        const int position = ReadFromPosition(dialog.Depth / kUnitsPerMetre, vertBar_);
        SetBarValue(vertScroll_, position);
        VertScrolled(position);
        // Zooming keeps the depth asked for, not the scale step that shows it.
        KeepTopDepth(dialog.Depth / kUnitsPerMetre);
    }
    update();
}

// Stores an exact depth for later layouts to start from. For example 12.34567 m becomes 1234567.
// It is rounded to the nearest unit, taken only when PositionOfDepth answers for it, and not
// allowed above the start of the image.
void TImageWndLUM::KeepTopDepth(double depthMetres)
{
    const std::int64_t depth = std::llround(depthMetres * kUnitsPerMetre);
    if (vertBar_.PositionOfDepth(depth))
        keptTop_ = std::max<std::int64_t>(depth, ImageStartDepth());
}

// Brings a depth to the middle of the view and returns true whether or not it could move. When the
// direction at the view changes, the mirroring changes with it, so overlay and picture are redone.
// VertScrolled may have returned early at an unchanged position, which is why the marks are
// rebuilt here as well.
bool TImageWndLUM::ScrollToDepth(bool upward, double depth)
{
    if (!imageFile_.IsOpen())
        return true;
    // Centring counts from the scroll origin, like every scroll position.
    const std::optional<int> position = CentringPosition(depth, vertBar_, depthSpan_);
    if (!position)
        return true;
    SetBarValue(vertScroll_, *position);
    VertScrolled(*position);
    KeepTopDepth(depth);
    if (upward != upwardAtView_) {
        upwardAtView_ = upward;
        PlaceOverlay();
        ApplyColorOffsets();
        RenderPicture();
    }
    RebuildMarks();
    update();
    return true;
}

// All zoom changes end here. The index is limited to what the image allows, and host and layout
// are bothered only by a real change.
void TImageWndLUM::ApplyZoom(int zoomIndex)
{
    view3D_->StopAutoRotation();
    zoomIndex = ZoomRange().ClampZoom(zoomIndex);
    if (zoomIndex != zoomIndex_) {
        zoomIndex_ = zoomIndex;
        if (host_ != nullptr)
            host_->SetZoomAndAspect(zoomIndex_, aspectIndex_);
        RelayoutWindow();
        RebuildMarks();
    }
    // Needed even when the zoom is the same: clicking a checkable menu item flips its check mark,
    // and this puts the mark back on the current zoom.
    UpdateZoomItems();
    update();
}

void TImageWndLUM::SelectZoom(int zoomIndex)
{
    ApplyZoom(zoomIndex);
}

bool TImageWndLUM::ZoomInStep()
{
    int zoom = zoomIndex_;
    const bool both = StepZoom(zoom, 1, ZoomRange());
    ApplyZoom(zoom);
    return both;
}

bool TImageWndLUM::ZoomOutStep()
{
    int zoom = zoomIndex_;
    const bool both = StepZoom(zoom, -1, ZoomRange());
    ApplyZoom(zoom);
    return both;
}

void TImageWndLUM::SelectAspect(int aspectIndex)
{
    // The wide-image limits apply to the aspect too, so a choice beyond them ends on the highest
    // one allowed.
    aspectIndex = ZoomRange().ClampAspect(aspectIndex);
    if (aspectIndex != aspectIndex_) {
        aspectIndex_ = aspectIndex;
        RelayoutWindow();
        if (host_ != nullptr)
            host_->SetZoomAndAspect(zoomIndex_, aspectIndex_);
        RebuildMarks();
    }
    UpdateZoomItems();
    update();
}

void TImageWndLUM::UpdateZoomItems()
{
    const TZoomRange range = ZoomRange();
    for (int i = 0; i < kZoomCount; ++i) {
        if (QAction* item = viewMenu_->findChild<QAction*>(QStringLiteral("vmZoom%1").arg(i))) {
            item->setEnabled(i >= range.lowestZoom && i <= range.highestZoom);
            item->setChecked(i == zoomIndex_);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (QAction* item = viewMenu_->findChild<QAction*>(QStringLiteral("vmAspect%1").arg(i))) {
            item->setEnabled(i <= range.highestAspect);
            item->setChecked(i == aspectIndex_);
        }
    }
    // Zooming in lowers the index. At the lowest index in range there is nothing larger, so the
    // zoom-in key is switched off, and likewise the zoom-out key at the highest.
    findChild<QAction*>(QStringLiteral("ZoomUpDumm"))->setEnabled(zoomIndex_ > range.lowestZoom);
    findChild<QAction*>(QStringLiteral("ZoomDownDumm"))->setEnabled(zoomIndex_ < range.highestZoom);
}

void TImageWndLUM::UpdateViewMenu()
{
    for (int i = 0; i < 3; ++i) {
        const char* names[3] = { "vmImgFlat", "vmImgIn3D", "vmImgOut3D" };
        viewMenu_->findChild<QAction*>(QString::fromLatin1(names[i]))->setChecked(i == viewModeIndex_);
    }
    UpdateZoomItems();
}

// The modes can be chosen only in the flat view of a linked image. Index 2, the RQD entry, stays
// disabled in every case. In a 3-D view no item is checked, although the range mode is in force
// there.
void TImageWndLUM::UpdateEditMenu()
{
    const bool modes = linked_ == 1 && viewModeIndex_ == 0;
    const char* names[4] = { "emMeasure", "emComment", "emRqd", "emRange" };
    for (int i = 0; i < 4; ++i) {
        QAction* item = editMenu_->findChild<QAction*>(QString::fromLatin1(names[i]));
        item->setEnabled(modes && i != 2);
        item->setChecked(modes && i == editModeIndex_);
    }
}

// Any edit under way is dropped first, even when the mode is then refused. Codes 16, 32 and 64
// give index 0, 1 and 3; 48 gives index 2, which is turned down, as is a code that is no multiple
// of 16. The result is true in all cases.
bool TImageWndLUM::SetEditMode(int mode)
{
    CancelEdit();
    const int index = mode / 16 - 1;
    if (linked_ == 1 && mode % 16 == 0 && index >= 0 && index <= 3 && index != 2 && index != editModeIndex_) {
        editModeIndex_ = index;
        ReportModes();
    }
    if (trace_ != nullptr)
        trace_->SetEditModeIndex(editModeIndex_);
    UpdateEditMenu();
    return true;
}

// Code 17 selects the inner wall, 18 the outer wall and any other the flat view.
bool TImageWndLUM::SetViewMode(int mode)
{
    CancelEdit();
    if (view3D_->ChangeView(mode == 17 ? 1 : mode == 18 ? 2 : 0)) {
        viewModeIndex_ = view3D_->ViewKind();
        // A 3-D view edits ranges only; the flat view starts measuring again.
        editModeIndex_ = viewModeIndex_ != 0 ? 3 : 0;
        if (trace_ != nullptr)
            trace_->SetEditModeIndex(editModeIndex_);
        RelayoutWindow();
        RebuildMarks();
    }
    // Runs also when the view stayed the same, because the click has already flipped a check mark
    // that must be put right.
    ReportModes();
    UpdateViewMenu();
    UpdateEditMenu();
    view3D_->UpdateViewMenu(viewMenu_);
    update();
    return true;
}

double TImageWndLUM::DepthSpanFor(int viewHeight, int zoomIndex) const
{
    if (!imageFile_.IsOpen())
        return 0.0;
    return ComputeDepthSpan(viewHeight, imageFile_.Header().depthStep, pixelDisplay_, zoomIndex)
        / kUnitsPerMetre;
}

// Builds a fresh overlay with the controller that edits it. The two belong together: the
// controller works on the overlay given to its constructor, so a new overlay needs a new
// controller. The overlay is then placed before it is filled.
void TImageWndLUM::CreateOverlay()
{
    overlay_ = std::make_unique<TDrawLines>();
    if (scenePainter_ == nullptr)
        scenePainter_ = std::make_unique<TOverlayScenePainter>();
    // The painter outlives the overlay, so it has to drop what it remembers of the previous one.
    scenePainter_->Forget();
    // Only the mark options are taken here; the rest came with the view state.
    tagLumWindowOptions options {};
    if (host_ != nullptr && host_->GetLumWindowOptions(options)) {
        overlay_->SetShowDrawLine(options.showDrawLine);
        overlay_->SetShowCuttingLine(options.showCuttingLine);
        overlay_->SetShowKivFrame(options.showKivFrame);
        overlay_->SetButtonSize(options.tipSize);
        overlay_->SetWidthDecimals(options.widthDecimals);
    }
    overlay_->SetFontHeight(QFontMetrics(font()).height());
    overlay_->SetTextMeasure(FontTextWidth(font()));
    {
        const QSignalBlocker quiet(traceButton_);
        traceButton_->setChecked(overlay_->ShowCuttingLine());
    }
    traceButton_->show();
    // The first callback is for changes to the marks themselves, the second for changes that need
    // only a repaint.
    trace_ = std::make_unique<TLumTraceController>(
        *overlay_, traceDocument_, [this] { RebuildMarks(); }, [this] { update(); });
    PlaceOverlay();
    RebuildMarks();
}

// Tells the overlay, the host and the trace controller where the image lies now. It has to run
// after any change to the layout, the top depth, the sideways position or the mirroring; marks
// computed before it would land in the wrong place.
void TImageWndLUM::PlaceOverlay()
{
    if (overlay_ == nullptr)
        return;
    const bool opened = imageFile_.IsOpen();
    const TOverlayScales scales = opened ? OverlayScales(zoomIndex_, aspectIndex_, pixelDisplay_,
                                      imageFile_.Width(), imageFile_.Header().depthStep, orientationRef_ != 0)
                                         : TOverlayScales { 1.0, 2000.0 };
    const int labelStart = layout_.labelColumnLeft - layout_.turnRight;
    const int labelEnd = labelStart + metrics_.gapSmall + metrics_.attitudeTextWidth;
    overlay_->SetViewGeometry(layout_.pictureLeft + layout_.imageLeft, layout_.imageTop, sizes_.flatWidth,
        layout_.imageHeight, labelEnd, labelStart, topDepth_ / kUnitsPerMetre, scales.y, scales.x);
    // Image columns scrolled out on the left; the overlay starts at the first shown one.
    const int hidden = std::clamp(lastHorzPosition_ - layout_.imageLeft, 0, std::max(sizes_.flatWidth, 0));
    const int shown = sizes_.flatWidth - hidden;
    const bool mirrored = upwardAtView_;
    overlay_->SetHorizontalRange(
        shown, OverlayLeftAzimuth({ hidden, shown, scales.x, mirrored, orientationRef_ }));
    // Unlike the range above, this is the azimuth at the left edge of the whole image, whatever is
    // scrolled out of view.
    overlay_->SetTurnStart(OverlayLeftAzimuth({ 0, sizes_.flatWidth, scales.x, mirrored, orientationRef_ }));
    // The two flips are independent: the first follows the direction at the current depth, the
    // second the way the rows of this hole were turned on loading.
    overlay_->SetFlips(mirrored, upwardHole_);
    if (host_ != nullptr && opened) {
        host_->SetImageViewSize(*this, layout_.imageHeight, shown);
        host_->SetViewTop(*this, topDepth_ / kUnitsPerMetre);
    }
    PlaceTraceController();
}

// Gives the controller the same origin that PaintClient uses for the marks, so that a click and
// the mark under it agree. A difference between the two would shift each edit sideways.
void TImageWndLUM::PlaceTraceController()
{
    if (trace_ == nullptr)
        return;
    const int shown = std::max(sizes_.flatWidth - std::max(lastHorzPosition_ - layout_.imageLeft, 0), 0);
    const int originX = layout_.pictureLeft + std::max(layout_.imageLeft - lastHorzPosition_, 0);
    // Buttons are placed from the origin the marks are painted at, which moves when scrolled sideways.
    overlay_->SetOriginX(originX);
    trace_->SetViewWidths(shown, shown);
    trace_->SetMaskSize(std::max(width() - metrics_.vertBarWidth - originX, 0), layout_.imageHeight);
    const int labelStart = layout_.labelColumnLeft - layout_.turnRight;
    trace_->SetPlacement(QPoint(originX, layout_.imageTop), originX + shown + labelStart,
        metrics_.gapSmall + metrics_.attitudeTextWidth);
    trace_->SetDefaultLabelAzimuth(DefaultLabelAzimuth(upwardAtView_, orientationRef_ != 0, orientationRef_));
}

// The controller receives the document in its constructor, so an existing overlay is built again
// together with it. Without an overlay the pointer just waits for the next CreateOverlay.
void TImageWndLUM::SetTraceDocument(TLumTraceDocument* document)
{
    traceDocument_ = document;
    if (overlay_ != nullptr)
        CreateOverlay();
}

void TImageWndLUM::mousePressEvent(QMouseEvent* event)
{
    view3D_->StopAutoRotation();
    if (!MouseEdits() || !imageFile_.IsOpen()) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    // Cleared on each press, in case the last right press brought no context menu event and left
    // the flag standing.
    frameTookContextMenu_ = false;
    // Frame buttons come before tracing, but only in the flat view, where they are drawn. A right
    // press moves the frame at once; a left press is only noted, and the release decides.
    if (const int frame = view3D_->ThreeD() ? 0 : KivFrameAt(p); frame != 0) {
        if (event->button() == Qt::RightButton) {
            frameTookContextMenu_ = true;
            MoveKivFrame(frame);
        } else if (event->button() == Qt::LeftButton)
            kivPressed_ = frame;
        return;
    }
    // A new range replaces the one drawn before.
    if (trace_->EditModeIndex() == 3 && event->button() == Qt::LeftButton) {
        rangeMask_->hide();
        DisableClipMenu();
    }
    const TLumPopup popup = trace_->MousePress(p.x(), p.y(), event->button() == Qt::RightButton);
    traceMenus_->Open(popup, event->globalPosition().toPoint());
}

// Without a controller, as for an image that is not linked, the mouse edits nothing. A 3-D view
// accepts it only in range mode, index 3.
bool TImageWndLUM::MouseEdits() const
{
    return trace_ != nullptr && (!view3D_->ThreeD() || trace_->EditModeIndex() == 3);
}

void TImageWndLUM::mouseMoveEvent(QMouseEvent* event)
{
    if (!MouseEdits())
        return;
    trace_->MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    if (trace_->LabelDragging()) {
        // The sign tells whether a dragged label may be dropped here: above zero it may, below
        // zero it may not, and zero shows the normal arrow.
        const int drop = trace_->LabelDropCursor();
        setCursor(drop > 0 ? Qt::DragMoveCursor : drop < 0 ? Qt::ForbiddenCursor : Qt::ArrowCursor);
    }
}

void TImageWndLUM::mouseReleaseEvent(QMouseEvent* event)
{
    if (!MouseEdits())
        return;
    const QPoint p = event->position().toPoint();
    // The frame opens only if the button is released where it was pressed, so sliding off cancels
    // the click. The note is cleared before the host is called. Zero means no frame.
    if (kivPressed_ != 0) {
        const int frame = kivPressed_;
        kivPressed_ = 0;
        if (KivFrameAt(p) == frame && host_ != nullptr)
            host_->OpenImageWindow(frame);
        return;
    }
    trace_->MouseRelease(p.x(), p.y());
    unsetCursor();
    traceMenus_->AfterRelease(p.y());
    // The range drawn stays marked until the mode changes, an edit is
    // cancelled or the capture hides it.
    if (trace_->EditModeIndex() == 3 && !trace_->RangeBox().isEmpty()) {
        ShowRangeMask(trace_->RangeBox());
        EnableClipMenu();
    }
}

// Slots count from 1. Buttons that do not exist or are not visible at the moment are skipped, and
// 0 means that no frame button lies under the point.
int TImageWndLUM::KivFrameAt(const QPoint& point) const
{
    if (overlay_ == nullptr || !overlay_->ShowKivFrame())
        return 0;
    for (int i = 1; i <= overlay_->RangeBoxCount(); ++i) {
        const TOverlayRangeBox& box = *overlay_->GetRangeBox(i);
        const TOverlayButton& b = box.button;
        if (b.exists && b.visible && QRect(b.x, b.y, b.size, b.size).contains(point))
            return box.identifier;
    }
    return 0;
}

int TImageWndLUM::VisibleImageWidth() const
{
    return std::max(sizes_.flatWidth - std::max(lastHorzPosition_ - layout_.imageLeft, 0), 0);
}

// Lets the user shift a KIV frame, with the range mask standing in for it on screen. The overlay
// gives the rectangle relative to its own origin, so the controller's origin is added to get
// window coordinates and taken off again when the result is read.
void TImageWndLUM::MoveKivFrame(int linkNumber)
{
    const std::optional<TOverlayRect> frame = overlay_->GetRangeBoxRect(linkNumber);
    if (!frame || trace_ == nullptr)
        return;
    const QPoint mask = trace_->Origin();
    const QRect box(mask.x() + frame->x, mask.y() + frame->y, frame->width, frame->height);
    rangeMask_->setGeometry(box);
    rangeMask_->show();
    update();
    if (moveFrame_ == nullptr)
        moveFrame_ = new TMoveFrame(language_, this);
    // The dialog is created once and used again, so everything it needs is set anew on each call,
    // including the overlay, which may have been replaced since.
    moveFrame_->Box = rangeMask_;
    moveFrame_->Overlay = overlay_.get();
    moveFrame_->AreaLeft = mask.x();
    moveFrame_->AreaTop = mask.y();
    moveFrame_->AreaWidth = VisibleImageWidth();
    moveFrame_->AreaHeight = layout_.imageHeight;
    moveFrame_->SetMoved(0);
    const TOverlayRangeBox* stored = nullptr;
    for (int i = 1; i <= overlay_->RangeBoxCount(); ++i)
        if (overlay_->GetRangeBox(i)->identifier == linkNumber)
            stored = overlay_->GetRangeBox(i);
    if (moveFrame_->exec() == QDialog::Accepted && host_ != nullptr && stored != nullptr) {
        // The move shifts the frame without resizing it: its new centre is the
        // wall point under the box's centre, which holds in mirrored views
        // too, and its edges keep their distances from it.
        const QRect moved = rangeMask_->geometry();
        const auto [azimuth, depth] = overlay_->PixelToAzDepth(
            moved.left() + moved.width() / 2 - mask.x(), moved.top() + moved.height() / 2 - mask.y());
        const double halfDepth = std::abs(stored->bottomDepth - stored->topDepth) / 2;
        // The width is taken the short way over north: edges at 350 and 10 give 10 - 350 + 360 =
        // 20 degrees.
        const double span = std::fmod(stored->rightAzimuth - stored->leftAzimuth + 360.0, 360.0);
        // fmod keeps the sign, so -5 stays -5; adding 360 and reducing again gives 355. The edges
        // passed on below are not reduced, so a centre of 5 with a span of 20 is sent as -5 to 15.
        const double centre = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
        host_->SetKivFrame(
            linkNumber, depth - halfDepth, depth + halfDepth, centre - span / 2, centre + span / 2);
        RebuildMarks();
    }
    rangeMask_->hide();
    update();
}

int TImageWndLUM::LabelRow() const
{
    const tagLumImageHeader& header = imageFile_.Header();
    int azimuth = header.azimuth;
    int inclination = header.inclination;
    // Asked at the current top depth, because the direction in a linked document can differ along
    // the hole. Otherwise the header's fixed values apply.
    if (linked_ == 1 && document_ != nullptr)
        document_->GetDirectionAtDepth(topDepth_ / kUnitsPerMetre, azimuth, inclination);
    const bool vertical = inclination == 90 || inclination == -90;
    return DirectionLabelRow(vertical, header.oriented == 1, orientationRef_ != 0, upwardAtView_);
}

// Keys that match a shortcut trigger their action and do not arrive here, which is why the command
// handlers stop the turning themselves.
void TImageWndLUM::keyPressEvent(QKeyEvent* event)
{
    view3D_->StopAutoRotation();
    // Some platforms match no shortcut to the numeric pad's keys; the zoom keys then arrive here.
    if (event->modifiers().testFlag(Qt::KeypadModifier)
        && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        if (event->key() == Qt::Key_Plus)
            ZoomInStep();
        else
            ZoomOutStep();
        event->accept();
        return;
    }
    // Esc drops the trace, width or comment in progress.
    if (event->key() == Qt::Key_Escape && trace_ != nullptr && trace_->MeasureState() != kMeasureNothing) {
        CancelEdit();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Called by the 3-D view when the turning starts or stops. The bars are hidden meanwhile, with
// their state remembered, and come back only if they were showing or a layout during the turning
// wanted them.
void TImageWndLUM::AutoRotationChanged(bool running)
{
    if (running) {
        vertScrollWasVisible_ = !vertScroll_->isHidden();
        horzScrollWasVisible_ = !horzScroll_->isHidden();
        vertScroll_->hide();
        horzScroll_->hide();
        return;
    }
    if (horzScrollWasVisible_)
        horzScroll_->show();
    if (vertScrollWasVisible_) {
        vertScroll_->show();
        if (!deactivating_)
            vertScroll_->setFocus();
    }
    vertScrollWasVisible_ = horzScrollWasVisible_ = false;
}

// Empties the overlay and has the filler put in the marks again. The filler works with the
// geometry last given by PlaceOverlay. Without a filler or an open image the overlay just stays
// empty.
void TImageWndLUM::RebuildMarks()
{
    if (overlay_ == nullptr)
        return;
    overlay_->ClearAll();
    if (markFiller_ && imageFile_.IsOpen())
        markFiller_(*overlay_);
    update();
}

void TImageWndLUM::SetDepthConverter(std::function<double(double)> converter)
{
    depthConverter_ = std::move(converter);
    update();
}

void TImageWndLUM::SetVisibleDiscontinuities(TLumDiscontinuitySource source)
{
    // A repaint is enough, since the source is asked anew on each drawing of the 3-D view and
    // nothing is copied from it.
    discontinuities_ = std::move(source);
    update();
}

void TImageWndLUM::SetMarkFiller(TLumMarkFiller filler)
{
    markFiller_ = std::move(filler);
    RebuildMarks();
}

// What changed makes no difference: any change to a record refills the whole overlay.
bool TImageWndLUM::RecordChanged(int, int, int, int)
{
    return RefreshMarks();
}

bool TImageWndLUM::RefreshMarks()
{
    RebuildMarks();
    update();
    return true;
}

// The document's direction data changed. The mirroring follows the new direction at the top depth,
// and the picture is drawn again even if it stays the same, because the direction labels in it may
// differ. How the rows are turned remains as set on opening.
bool TImageWndLUM::DirectionChanged()
{
    if (imageFile_.IsOpen() && linked_ == 1 && document_ != nullptr) {
        int azimuth = 0;
        int inclination = 0;
        document_->GetDirectionAtDepth(topDepth_ / kUnitsPerMetre, azimuth, inclination);
        const bool upward = inclination == 90;
        if (upward != upwardAtView_) {
            upwardAtView_ = upward;
            PlaceOverlay();
        }
        ApplyColorOffsets();
        RenderPicture();
    }
    return RefreshMarks();
}

void TImageWndLUM::SetColorOffsets(int red, int green, int blue)
{
    redOffset_ = std::clamp(red, -99, 99);
    greenOffset_ = std::clamp(green, -99, 99);
    blueOffset_ = std::clamp(blue, -99, 99);
    // Corrects the raw rows already in memory again, so moving a colour slider causes no reading.
    // The offsets are kept even when no image is open.
    if (imageFile_.IsOpen()) {
        ApplyColorOffsets();
        RenderPicture();
    }
    RefreshMarks();
}

// Shows the options dialog with the current settings and applies what was accepted. Returns 1 for
// both OK and Cancel.
int TImageWndLUM::ShowDisplayOptions()
{
    TLumWnDispOption dialog(this);
    dialog.Language = language_;
    dialog.Linked = linked_ == 1 ? 1 : 0;
    dialog.DisplayType = pixelDisplay_ ? 1 : 0;
    dialog.DepthType = depthType_;
    dialog.ThreeDType = threeDType_;
    dialog.RotationStep = rotationStep_;
    dialog.RotationSpeed = rotationSpeed_;
    dialog.ForceLevel = wideImage_ ? 1 : 0;
    dialog.RangeActive
        = !rangeMask_->isHidden() || (trace_ != nullptr && !trace_->RangeBox().isEmpty()) ? 1 : 0;
    if (overlay_ != nullptr) {
        dialog.ShowDrawLine = overlay_->ShowDrawLine();
        dialog.ShowCuttingLine = overlay_->ShowCuttingLine();
        dialog.ShowKivFrame = overlay_->ShowKivFrame();
    }
    dialog.TextColor = textColour_;
    dialog.BackGroundColor = backgroundColour_;
    dialog.GridColor = gridColour_;
    if (dialog.exec() == QDialog::Accepted) {
        rotationStep_ = dialog.RotationStep;
        rotationSpeed_ = dialog.RotationSpeed;
        view3D_->SetRotationStep(rotationStep_);
        view3D_->SetRotationSpeed(rotationSpeed_);
        // Both states are captured before any member changes, so that the comparison can tell
        // which of the costly steps are needed.
        const TLumDisplaySettings before { pixelDisplay_, depthType_, threeDType_ };
        const TLumDisplaySettings after { dialog.DisplayType == 1, dialog.DepthType, dialog.ThreeDType };
        const TDisplayOptionSteps steps = DisplayOptionSteps(before, after, viewModeIndex_ != 0);
        pixelDisplay_ = after.pixelDisplay;
        depthType_ = after.depthType;
        threeDType_ = after.threeDType;
        textColour_ = dialog.TextColor;
        backgroundColour_ = dialog.BackGroundColor;
        gridColour_ = dialog.GridColor;
        if (overlay_ != nullptr) {
            overlay_->SetShowDrawLine(dialog.ShowDrawLine != 0);
            overlay_->SetShowCuttingLine(dialog.ShowCuttingLine != 0);
            overlay_->SetShowKivFrame(dialog.ShowKivFrame != 0);
            overlay_->SetTextColour(textColour_);
            const QSignalBlocker quiet(traceButton_);
            traceButton_->setChecked(overlay_->ShowCuttingLine());
        }
        if (steps.reportZoomLimits && imageFile_.IsOpen()) {
            // Whether the image is wide depends on the display type just taken over. The limits
            // that follow from it are applied before the layout below, which would otherwise be
            // computed for a zoom that is no longer allowed.
            wideImage_ = IsWideImage(pixelDisplay_, imageFile_.Width());
            if (wideImage_)
                ClampZoomForWideImage(zoomIndex_, aspectIndex_, threeDType_);
            // The wide image's range also lifts a zoom above 1/1 (2/1, 1.5/1) to it.
            zoomIndex_ = ZoomRange().ClampZoom(zoomIndex_);
            aspectIndex_ = ZoomRange().ClampAspect(aspectIndex_);
            ReportZoomLimits();
            if (host_ != nullptr)
                host_->SetZoomAndAspect(zoomIndex_, aspectIndex_);
            SetCaption();
            UpdateZoomItems();
        }
        if (steps.relayout)
            RelayoutWindow();
        RebuildMarks();
    }
    // These two run after a cancelled dialog as well, so opening the options ends an edit in
    // progress and removes the range mask either way.
    RenderPicture();
    CancelEdit();
    return 1;
}

void TImageWndLUM::RotateByCode(int direction)
{
    // Code 1 turns one way and code 2 the other; any other code is ignored.
    if (direction == 1 || direction == 2)
        view3D_->Rotate(direction == 1 ? 1 : 0);
}

void TImageWndLUM::ShowRangeMask(const QRect& rect)
{
    // A rectangle dragged upwards or to the left has a negative size, which normalized turns
    // round. An empty one hides the mask instead of leaving a dot.
    const QRect box = rect.normalized();
    rangeMask_->setGeometry(box);
    rangeMask_->setVisible(!box.isEmpty());
    update();
}

void TImageWndLUM::HideRangeMask()
{
    rangeMask_->hide();
    update();
}

void TImageWndLUM::Release()
{
    ReleaseImageWindow(*this);
}

void TImageWndLUM::Focus()
{
    FocusImageWindow(*this);
}
