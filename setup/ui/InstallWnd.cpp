/*
 * Paints the screen-sized backdrop and runs the setup's work from the event loop. The constructor
 * fixes title, fonts and size, and the first show queues work_. Its return value is stored before
 * finished is emitted, so a listener that then reads ExitCode() gets the final code.
 */
#include "setup/ui/InstallWnd.h"

#include "platform/ui/Fonts.h"
#include "setup/BackgroundLayout.h"
#include "setup/SetupRecord.h"
#include "setup/SetupTexts.h"
#include "setup/ui/SetupWidgets.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

TInstallWnd::TInstallWnd(const TSetupRecord& record, int language, TWork work)
    : work_(std::move(work))
    , title_(ToQString(BackgroundTitle(record)))
{
    setWindowTitle(ToQString(record.application));
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // area itself; its row loop does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.topLeft());
    resize(screen.size());
    const QStringList families = language == kSetupJapanese ? MinchoFamilies() : SerifFamilies();
    titleFont_ = CellFont(families, TitleFontHeight(screen.width()), QFont::Bold, true);
    noticeFont_ = CellFont(families, NoticeFontHeight(screen.width()), QFont::Bold, true);
}

void TInstallWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int h = height();
    for (int row = 0; row < h; ++row) {
        painter.setPen(QColor(0, 0, GradientLevel(row, h)));
        painter.drawLine(0, row, width() - 1, row);
    }
    const auto text = [&painter](int x, int y, const QColor& colour, const QString& s) {
        painter.setPen(colour);
        painter.drawText(QRect(x, y, 10000, 1000), Qt::AlignLeft | Qt::AlignTop, s);
    };
    painter.setFont(titleFont_);
    // The black copy, 5 pixels further right and down, goes first so that the white one covers it
    // and leaves a shadow.
    text(15, 15, Qt::black, title_);
    text(10, 10, Qt::white, title_);
    painter.setFont(noticeFont_);
    text(15, h - 25, QColor(64, 64, 64), QString::fromLatin1(kMakerNotice));
    text(13, h - 27, QColor(200, 200, 200), QString::fromLatin1(kMakerNotice));
}

void TInstallWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window hidden and shown again gets another show event, but the work must run once.
    if (started_)
        return;
    started_ = true;
    // After the show has been painted, as the system's show message comes first.
    QTimer::singleShot(0, this, [this] {
        exitCode_ = work_(*this);
        emit finished(exitCode_);
    });
}
