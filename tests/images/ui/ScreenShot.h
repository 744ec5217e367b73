#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdlib>

// With ORIN_SCREENSHOT_DIR set (under Xvfb), takes a picture of the whole
// screen with ImageMagick's import and one of the widget, for checking by eye.
inline void ScreenShot(QWidget& widget, const QString& name)
{
    const QByteArray dir = qgetenv("ORIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    widget.raise();
    widget.activateWindow();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString base = QString::fromUtf8(dir) + QLatin1Char('/') + name;
    widget.grab().save(base + QStringLiteral(".png"));
    if (qgetenv("DISPLAY").isEmpty())
        return;
    const QByteArray command
        = "import -window root '" + (base + QStringLiteral("-screen.png")).toUtf8() + "'";
    if (std::system(command.constData()) != 0)
        qWarning("import failed");
}
