#include "images/ui/ImageWindowCommon.h"

#include "images/ui/ImageWindowHost.h"
#include "platform/ui/GdiStyles.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QString>
#include <QWidget>

QColor RgbColour(int rgb)
{
    return ColorOfValue(rgb);
}

int RgbValue(const QColor& colour)
{
    return ValueOfColor(colour);
}

int ImageWindowLanguage(const TImageWindowHost* host)
{
    return host != nullptr ? host->Language() : 9;
}

QString ImageWindowText(int language, const char* japanese, const char* english)
{
    return QString::fromUtf8(language == 17 ? japanese : english);
}

void ReleaseImageWindow(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        sub->deleteLater();
    else
        window.deleteLater();
}

void FocusImageWindow(QWidget& window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()); sub != nullptr && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    window.setFocus();
}

void ResizeImageClient(QWidget& window, tagExtent client)
{
    if (client.width == window.width() && client.height == window.height())
        return;
    // The frame's margins, not the window's current size: a hidden frame
    // lays its window out only when shown.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        sub->resize(QSize(client.width, client.height) + sub->size() - sub->contentsRect().size());
    window.resize(client.width, client.height);
}

void LayoutImageBars(QWidget& window, QScrollBar& vert, QScrollBar& horz, tagExtent shown,
    tagScrollBars& bars, bool& layingOut)
{
    const int barWidth = vert.sizeHint().width();
    const int barHeight = horz.sizeHint().height();
    bars.vertical.position = vert.value();
    bars.horizontal.position = horz.value();
    bars = LayoutScrollBars({ window.width(), window.height() }, shown, barWidth, barHeight, bars);
    layingOut = true;
    const auto apply = [](QScrollBar& bar, const tagScrollBarState& state) {
        bar.setRange(0, state.maximum);
        bar.setSingleStep(state.smallStep);
        bar.setPageStep(state.largeStep);
        bar.setValue(state.position);
        bar.setVisible(state.visible);
    };
    apply(vert, bars.vertical);
    apply(horz, bars.horizontal);
    vert.setGeometry(window.width() - barWidth, 0, barWidth, bars.vertical.length);
    horz.setGeometry(0, window.height() - barHeight, bars.horizontal.length, barHeight);
    layingOut = false;
}

bool TakeBarPositions(const QScrollBar& vert, const QScrollBar& horz, tagScrollBars& bars)
{
    if (vert.value() == bars.vertical.position && horz.value() == bars.horizontal.position)
        return false;
    bars.vertical.position = vert.value();
    bars.horizontal.position = horz.value();
    return true;
}

void CheckZoomItems(QActionGroup& items, int zoomIndex)
{
    for (QAction* item : items.actions())
        item->setChecked(item->data().toInt() == zoomIndex);
}

TWaitCursor::TWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

TWaitCursor::~TWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
