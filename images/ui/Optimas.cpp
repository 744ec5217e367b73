/*
 * Shows one page of a Lum image, previews a revision on it and writes the whole image out revised.
 * ReadPage fills the raw bitmap of page_ from pageTopDepth_, ReviseAndShow turns it into the
 * picture that paintEvent draws, and paging, preview, undo and save all end in that pair or its
 * second half. The scroll bar drives paging: menu commands and the depth dialog only set its
 * value, and Scrolled does the reading. OpenImage has to succeed before the dialog is shown, and
 * done closes the image again. revised_ and saved_ together decide whether leaving asks about
 * saving.
 */
#include "images/ui/Optimas.h"

#include "controls/ui/PrgrsDlg.h"
#include "images/RevisedLumWriter.h"
#include "images/ui/DepthChoiceDlg.h"
#include "images/ui/ImageWindowCommon.h"
#include "platform/Prompts.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cstring>

namespace {

constexpr int kJapanese = 17;
// Equals the height of kImgArea, so each image line takes one pixel row on screen; only the width
// is scaled.
constexpr int kPageLines = 360;
const QRect kImgArea(72, 12, 360, 360);
// Place of the first depth label; paintEvent shifts it down for the other four.
const QRect kDepthBs(12, 8, 54, 12);

// The group needs its layout before this is called, since the button is added to group->layout().
// The Tag property carries the value that CheckedTag and CheckTag work with.
QRadioButton* AddRadio(QGroupBox* group, const char* name, const QString& caption, int tag)
{
    auto* button = new QRadioButton(caption, group);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("Tag", tag);
    group->layout()->addWidget(button);
    return button;
}

int CheckedTag(const QGroupBox* group)
{
    for (const QRadioButton* b : group->findChildren<QRadioButton*>())
        if (b->isChecked())
            return b->property("Tag").toInt();
    // With nothing checked the result is -1, which PreviewClick treats as no revision.
    return -1;
}

// Radio buttons with the same parent exclude each other, so checking one clears the rest. A tag
// that no button has leaves the choice as it was.
void CheckTag(QGroupBox* group, int tag)
{
    for (QRadioButton* b : group->findChildren<QRadioButton*>())
        if (b->property("Tag").toInt() == tag)
            b->setChecked(true);
}

// lstat does not follow a symbolic link, so a link whose target is gone still counts as existing.
// Any failure of the call, not just a missing file, gives false.
bool PathExists(const NativePath& path)
{
    struct stat st { };
    return ::lstat(path.CStr(), &st) == 0;
}

} // namespace

TOptimasDlg::TOptimasDlg(int language, QWidget* parent)
    : QDialog(parent)
    , DepthScroll(new QScrollBar(Qt::Vertical, this))
    , GrpType(new QGroupBox(this))
    , GrpBase(new QGroupBox(this))
    , Preview(new QPushButton(this))
    , Undo(new QPushButton(this))
    , SaveAs(new QPushButton(this))
    , Exit(new QPushButton(this))
    , CancelBtn(new QPushButton(this))
    , ImgPopupMenu(new QMenu(this))
    , language_(language)
{
    setObjectName(QStringLiteral("OptimasDlg"));
    setWindowTitle(Text("LUM画像補正", "LUM Image Revision"));
    setFixedSize(640, 384);
    QFont formFont(QStringLiteral("ＭＳ Ｐゴシック"));
    formFont.setPixelSize(12);
    setFont(formFont);

    DepthScroll->setObjectName(QStringLiteral("DepthScroll"));
    DepthScroll->setGeometry(432, 12, 16, 360);
    // Positions count once the thumb is let go, not while it is dragged.
    DepthScroll->setTracking(false);
    DepthScroll->setSingleStep(1);
    connect(DepthScroll, &QScrollBar::valueChanged, this, &TOptimasDlg::Scrolled);

    GrpType->setObjectName(QStringLiteral("GrpType"));
    GrpType->setTitle(Text("補正種別(&T)", "Revision &Type"));
    GrpType->setGeometry(464, 8, 164, 92);
    GrpType->setLayout(new QVBoxLayout);
    RbAdjustA = AddRadio(GrpType, "RbAdjustA", Text("ﾗﾝﾌﾟﾑﾗ補正(1)", "Filter 1"), rkLampCorrection1);
    RbAdjustB = AddRadio(GrpType, "RbAdjustB", Text("ﾗﾝﾌﾟﾑﾗ補正(2)", "Filter 2"), rkLampCorrection2);
    RbMedian = AddRadio(GrpType, "RbMedian", Text("ﾒﾃﾞｨｱﾝﾌｨﾙﾀｰ", "Median Filter"), rkMedian);

    GrpBase->setObjectName(QStringLiteral("GrpBase"));
    GrpBase->setTitle(Text("基準輝度(&B)", "&Brightness Standard"));
    GrpBase->setGeometry(464, 108, 164, 112);
    GrpBase->setLayout(new QVBoxLayout);
    RbRGB = AddRadio(GrpBase, "RbRGB", Text("RGB平均", "RGB Average"), 0);
    RbYIQ = AddRadio(GrpBase, "RbYIQ", Text("YIQ輝度", "YIQ Brightness"), 1);
    RbBrtHSL = AddRadio(GrpBase, "RbBrtHSL", Text("HSL明度", "HSL Lightness"), 2);
    RbTintHSL = AddRadio(GrpBase, "RbTintHSL", Text("HSL彩度", "HSL Saturation"), 3);

    const struct {
        QPushButton* button;
        const char* name;
        const char* japanese;
        const char* english;
        QRect place;
    } buttons[] = {
        { Preview, "Preview", "ﾌﾟﾚﾋﾞｭｰ(&P)", "&Preview", QRect(464, 232, 78, 26) },
        { Undo, "Undo", "やり直し(&U)", "&Undo", QRect(550, 232, 78, 26) },
        { SaveAs, "SaveAs", "保存(&A)...", "Save&As...", QRect(464, 266, 164, 26) },
        { Exit, "Exit", "終了(&X)", "E&xit", QRect(464, 346, 78, 26) },
        { CancelBtn, "CancelBtn", "ｷｬﾝｾﾙ", "Cancel", QRect(550, 346, 78, 26) },
    };
    for (const auto& b : buttons) {
        b.button->setObjectName(QString::fromLatin1(b.name));
        b.button->setText(Text(b.japanese, b.english));
        b.button->setGeometry(b.place);
        // Without this, a push button in a dialog becomes the default when it gets the focus, and
        // Enter would press it; this way Enter stays with Exit.
        b.button->setAutoDefault(false);
    }
    Exit->setDefault(true);
    connect(Preview, &QPushButton::clicked, this, &TOptimasDlg::PreviewClick);
    connect(Undo, &QPushButton::clicked, this, &TOptimasDlg::UndoClick);
    connect(SaveAs, &QPushButton::clicked, this, &TOptimasDlg::SaveAsClick);
    // accept and reject both arrive in done, which asks about an unsaved revision only for accept.
    connect(Exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ImgPopupMenu->setObjectName(QStringLiteral("ImgPopupMenu"));
    const struct {
        const char* name;
        const char* japanese;
        const char* english;
        int command;
    } items[] = {
        { "pmPrev", "前画面(&P)", "&Previous", 0 },
        { "pmNext", "次画面(&N)", "&Next", 1 },
        { "pmTop", "先頭へ(&T)", "To &Top", 2 },
        { "pmBottom", "終端へ(&B)", "To &Bottom", 3 },
    };
    for (const auto& item : items) {
        QAction* action = ImgPopupMenu->addAction(Text(item.japanese, item.english));
        action->setObjectName(QString::fromLatin1(item.name));
        // The command is copied into the lambda, since item is gone once the loop ends.
        connect(action, &QAction::triggered, this, [this, c = item.command] { PageClick(c); });
    }
    QAction* depth = ImgPopupMenu->addAction(Text("指定深度(&F)...", "Read &From..."));
    depth->setObjectName(QStringLiteral("pmDepth"));
    connect(depth, &QAction::triggered, this, &TOptimasDlg::ReadFromClick);

    // Comes last because it sets the scroll bar and the buttons, which must exist by then.
    ResetState();
}

TOptimasDlg::~TOptimasDlg() = default;

QString TOptimasDlg::Text(const char* japanese, const char* english) const
{
    return QString::fromUtf8(language_ == kJapanese ? japanese : english);
}

void TOptimasDlg::ResetState()
{
    revised_ = false;
    saved_ = false;
    revisionKind_ = rkLampCorrection1;
    standard_ = 0;
    lastPosition_ = 0;
    // Blocks valueChanged, so that going back to 0 does not make Scrolled read a page.
    const QSignalBlocker quiet(DepthScroll);
    DepthScroll->setValue(0);
    UpdateButtons();
}

void TOptimasDlg::UpdateButtons()
{
    Undo->setEnabled(revised_);
    SaveAs->setEnabled(revised_);
}

// Open gives 8 on success. Each failure after that closes the file before returning 0, so
// paintEvent and Scrolled, which test IsOpen, do nothing. The first page is not read here but in
// showEvent.
int TOptimasDlg::OpenImage(const NativePath& path, int red, int green, int blue)
{
    if (sourceFile_.Open(path, 0) != 8)
        return 0;
    if (sourceFile_.FileBytesPerPixel() == 1) {
        Prompts::Current().Message(windowTitle().toStdString(),
            Text("ｸﾞﾚｰ画像(1画素1ﾊﾞｲﾄ)は補正できません。",
                "This image has one byte a pixel (grey); only colour images can be revised.")
                .toStdString(),
            PromptButtons::Ok, PromptIcon::Information);
        sourceFile_.Close();
        return 0;
    }
    ResetState();
    sourceFile_.OutputForm = 0;
    sourceFile_.LineStep = 1;
    if (!page_.Create(&pixelHeap_, sourceFile_.Width(), kPageLines)) {
        sourceFile_.Close();
        return 0;
    }
    sourcePath_ = path;
    redOffset_ = red;
    greenOffset_ = green;
    blueOffset_ = blue;
    page_.SetOffsets(red, green, blue);
    const tagLumImageHeader& header = sourceFile_.Header();
    pageTopDepth_ = header.startDepth;
    scroll_ = LayoutRevisionScroll(kPageLines, header.depthStep, header.startDepth, header.endDepth);
    // setRange and setValue can both emit valueChanged; unblocked, Scrolled would read a page
    // before lastPosition_ and the page top are settled.
    const QSignalBlocker quiet(DepthScroll);
    DepthScroll->setRange(0, scroll_.maximum);
    DepthScroll->setPageStep(scroll_.largeChange);
    const int position = RevisionScrollPosition(scroll_, pageTopDepth_, header.startDepth);
    DepthScroll->setValue(position);
    lastPosition_ = position;
    // The page top is worked out again from the scroll position, so that the bar and the page
    // agree just as they do after a scroll.
    pageTopDepth_ = RevisionPageTop(scroll_, position, header.startDepth);
    return 1;
}

void TOptimasDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; the page is already there and need not be read again.
    if (event->spontaneous())
        return;
    CheckTag(GrpType, revisionKind_);
    CheckTag(GrpBase, standard_);
    ReadPage();
    ReviseAndShow();
    UpdateButtons();
}

// Reads up to one page from pageTopDepth_ and blanks the rest. If 200 lines come back, rows 200 to
// 359 are filled with zeros; a failed read counts as 0 lines and blanks the whole page.
void TOptimasDlg::ReadPage()
{
    RDIBitmap& raw = page_.Raw();
    linesRead_ = 0;
    if (sourceFile_.IsOpen() && sourceFile_.OpenHandle() == 8)
        linesRead_ = std::max(sourceFile_.ReadRange(static_cast<int>(pageTopDepth_), raw), 0);
    raw.FillRows(linesRead_, kPageLines - linesRead_, 0, 0, 0);
}

// Works from the raw page left by the last ReadPage, so a change of revision needs no new read.
// The result is copied into shown_, which keeps painting independent of the page bitmaps.
void TOptimasDlg::ReviseAndShow()
{
    page_.Revise(linesRead_, revised_, revisionKind_, standard_);
    RDIBitmap& revised = page_.Revised();
    const int width = revised.Width();
    shown_ = QImage(width, kPageLines, QImage::Format_BGR888);
    shown_.fill(Qt::black);
    // Copied row by row because QImage pads its rows to a multiple of four bytes: at a width of
    // 101 a row holds 303 bytes of pixels but takes 304.
    for (int row = 0; row < std::min(linesRead_, kPageLines); ++row)
        std::memcpy(shown_.scanLine(row), revised.RowPointer(row), static_cast<std::size_t>(width) * 3);
    update();
}

QString TOptimasDlg::DepthLabel(int quarter) const
{
    return QString::fromStdString(RevisionDepthLabel(pageTopDepth_, scroll_.pageSpan, quarter));
}

void TOptimasDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!sourceFile_.IsOpen())
        return;
    QPainter painter(this);
    if (!shown_.isNull())
        painter.drawImage(kImgArea, shown_);
    painter.setPen(palette().color(QPalette::WindowText));
    // Five labels for four quarters: the shifts are 0, 90, 180, 270 and 360 pixels, so the last
    // one stands at the lower edge of the picture.
    for (int quarter = 0; quarter < 5; ++quarter)
        painter.drawText(kDepthBs.translated(0, quarter * kImgArea.height() / 4),
            Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, DepthLabel(quarter));
}

void TOptimasDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        ImgPopupMenu->popup(event->globalPosition().toPoint());
    QDialog::mousePressEvent(event);
}

void TOptimasDlg::Scrolled(int position)
{
    // lastPosition_ is the position of the page on show, so a repeated value costs no read.
    if (position == lastPosition_ || !sourceFile_.IsOpen())
        return;
    DepthScroll->setEnabled(false);
    // Disabled widgets take no mouse or key input, so the user cannot start another action during
    // the read.
    setEnabled(false);
    pageTopDepth_ = RevisionPageTop(scroll_, position, sourceFile_.Header().startDepth);
    {
        TWaitCursor wait;
        ReadPage();
        ReviseAndShow();
    }
    lastPosition_ = position;
    setEnabled(true);
    DepthScroll->setEnabled(true);
    // Disabling the bar took the keyboard focus from it, so it is given back for further key
    // scrolling.
    DepthScroll->setFocus();
    update();
}

// Reads nothing itself: setValue emits valueChanged and Scrolled does the rest. At either end the
// clamped value equals the current one, no signal follows and the page stays. From position 50
// with a page step of 100, going back gives -50, clamped to a minimum of 0.
void TOptimasDlg::PageClick(int command)
{
    int position = DepthScroll->value();
    switch (command) {
    case 0:
        position -= DepthScroll->pageStep();
        break;
    case 1:
        position += DepthScroll->pageStep();
        break;
    case 2:
        position = DepthScroll->minimum();
        break;
    default:
        position = DepthScroll->maximum();
        break;
    }
    DepthScroll->setValue(std::clamp(position, DepthScroll->minimum(), DepthScroll->maximum()));
}

void TOptimasDlg::ReadFromClick()
{
    if (!sourceFile_.IsOpen())
        return;
    const tagLumImageHeader& header = sourceFile_.Header();
    TSpecifyDepthDlg dialog(language_, this);
    dialog.setWindowTitle(Text("深度指定", "Read From..."));
    dialog.CancelBtn->setText(Text("ｷｬﾝｾﾙ(&C)", "&Cancel"));
    dialog.MinDepth = header.topDepth;
    dialog.MaxDepth = header.bottomDepth;
    dialog.Depth = static_cast<int>(pageTopDepth_);
    // The depth is turned into a scroll position, and Scrolled derives the page top from that. If
    // it maps to the current position, nothing is read.
    if (dialog.exec() == QDialog::Accepted && dialog.Depth != pageTopDepth_)
        DepthScroll->setValue(RevisionScrollPosition(scroll_, dialog.Depth, header.startDepth));
    update();
}

// Takes the kind and standard from the radio buttons; until this runs, changing a button has no
// effect on the page. The first lamp correction and the median filter need no preparation, while
// the second first measures the image.
void TOptimasDlg::PreviewClick()
{
    revisionKind_ = CheckedTag(GrpType);
    standard_ = CheckedTag(GrpBase);
    if (revisionKind_ == rkLampCorrection1 || revisionKind_ == rkMedian) {
        revised_ = true;
    } else if (revisionKind_ == rkLampCorrection2) {
        setEnabled(false);
        const int lines = page_.BuildLampProfile(sourceFile_, standard_);
        // Fewer lines than the full profile leave revised_ false, and the page is then shown
        // unrevised after the message.
        revised_ = lines == kLampProfileLines;
        // BuildLampProfile was run on page_ and sourceFile_, so the page on show is read again
        // before it is revised.
        ReadPage();
        setEnabled(true);
        if (!revised_)
            Prompts::Current().Message(windowTitle().toStdString(),
                Text("ﾗﾝﾌﾟﾑﾗ補正(2)"
                     "は画像の先頭から1000ﾗｲﾝを使います。この画像はそれより短いため補正しません。",
                    "Filter 2 takes its measure from the first 1000 lines of the image; this image is "
                    "shorter, so nothing was revised.")
                    .toStdString(),
                PromptButtons::Ok, PromptIcon::Information);
    } else {
        revised_ = false;
    }
    // A new preview counts as unsaved even if an earlier one was written, so done asks again.
    saved_ = false;
    TWaitCursor wait;
    ReviseAndShow();
    UpdateButtons();
}

// The raw page is still in page_, so clearing the flag and revising again is enough. It also turns
// off Undo and SaveAs, and done no longer asks about saving.
void TOptimasDlg::UndoClick()
{
    revised_ = false;
    ReviseAndShow();
    UpdateButtons();
}

bool TOptimasDlg::SaveAsClick()
{
    if (!revised_ || !sourceFile_.IsOpen())
        return false;
    const std::string caption = Text("補正画像保存", "Save Revison Image").toStdString();
    std::string target;
    const std::string folder
        = QFileInfo(QString::fromStdString(sourcePath_.Text())).absolutePath().toStdString();
    const bool chosen = Prompts::Current().SaveFile(caption,
        Text("LUM画像ﾌｧｲﾙ (*.LUM *.lum)", "LUM Image (*.LUM *.lum)").toStdString(), folder + "/", target);
    update();
    if (!chosen || target.empty())
        return false;
    // Added before the existence test, so that the test sees the final name: "scan" becomes
    // "scan.LUM", while "scan.dat" stays as it is.
    if (QFileInfo(QString::fromStdString(target)).suffix().isEmpty())
        target += ".LUM";
    const std::string title = windowTitle().toStdString();
    const auto tell = [&title](const QString& text) {
        Prompts::Current().Message(title, text.toStdString(), PromptButtons::Ok, PromptIcon::Information);
    };
    const QString exists = Text("選択したﾌｧｲﾙは既に存在します。", "Selected file already exist.");
    if (PathExists(NativePath(target))) {
        tell(exists);
        return false;
    }

    setEnabled(false);
    // The later ReadPage calls OpenHandle before it reads, so the dialog can page on after the
    // save.
    sourceFile_.CloseHandle();
    // Cleared for each save; a value left from a cancelled one would stop this one at its first
    // progress call.
    saveCancelled_ = 0;
    auto* progress = new TProgressDlg(this);
    progress->SetCancelFlag(&saveCancelled_);
    progress->SetTexts(
        QString::fromStdString(caption), Text("保存処理中...", "Saving..."), Text("ｷｬﾝｾﾙ", "Cancel"));
    progress->SetProgress(0);
    progress->show();
    // The writer works through the page's own raw and revised bitmaps. The first callback revises
    // the lines it is told of with the settings of the last preview; the second shows progress and
    // returns false once the cancel flag is set, which ends the save.
    const TRevisedWrite result = WriteRevisedLumImage(
        sourceFile_, NativePath(target), page_.Raw(), page_.Revised(),
        [this](int lines) {
            linesRead_ = lines;
            page_.Revise(lines, revised_, revisionKind_, standard_);
        },
        [this, progress](int position, int blocks) {
            progress->SetRange(0, blocks);
            progress->SetProgress(position);
            return saveCancelled_ == 0;
        });
    progress->close();
    delete progress;
    activateWindow();

    if (result == TRevisedWrite::Written) {
        // Leaves revised_ set, so the revision stays on screen and can be saved again under
        // another name.
        saved_ = true;
    } else if (result == TRevisedWrite::Exists) {
        // The name was free when tested above, but the writer reports separately if it finds the
        // file there.
        tell(exists);
    } else if (result != TRevisedWrite::Cancelled) {
        // Lack of space gives two messages, first the reason and then the general failure. A
        // cancelled save gives none.
        if (result == TRevisedWrite::NoSpace)
            tell(Text("保存先の空き容量が不足しています。", "Out of disk space."));
        tell(Text("画像の保存に失敗しました。", "Failed to save image."));
    }
    // The save has used the page bitmaps and linesRead_ for other parts of the image, so the page
    // on show is read and revised again.
    ReadPage();
    ReviseAndShow();
    setEnabled(true);
    return saved_;
}

// Returning without calling QDialog::done keeps the dialog open. Answering No goes on to close and
// drops the revision, and leaving by reject, which includes Escape, does so without asking.
void TOptimasDlg::done(int result)
{
    if (result == QDialog::Accepted && revised_ && !saved_) {
        const PromptAnswer answer = Prompts::Current().Message(windowTitle().toStdString(),
            Text("補正結果を保存しますか？", "Do you want to save the changes ?").toStdString(),
            PromptButtons::YesNoCancel, PromptIcon::Information);
        if (answer == PromptAnswer::Cancel)
            return;
        // A save that failed or was cancelled keeps the revision on screen.
        if (answer == PromptAnswer::Yes && !SaveAsClick())
            return;
    }
    CloseImage();
    QDialog::done(result);
}

void TOptimasDlg::CloseImage()
{
    sourceFile_.Close();
    // With the file closed, paintEvent draws neither picture nor labels.
    update();
}
