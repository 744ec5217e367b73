/*
 * Lays out the about box in dialog units, so that its size and its children follow the metrics of
 * the 9 point font, and fills four labels from the calling program's version block. The
 * constructor builds everything; afterwards only painting the icon and the click on OK are left to
 * handle.
 */
#include "logo/ui/AboutDialogInDll.h"

#include "logo/LogoLayout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

constexpr int kIconSize = 32;

} // namespace

TAboutDialogInDll::TAboutDialogInDll(
    void* programInstance, QWidget* parent, const std::string& programPath, void* module)
    : TDialogPrototype(programInstance, parent, kTemplate,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , programPath_(programPath)
    , module_(module)
    , icon_(parent ? parent->window()->windowIcon() : QApplication::windowIcon())
{
    setWindowTitle(QStringLiteral("About ..."));
    QFont font;
    font.setFamilies(LatinFamilies());
    font.setPointSize(9);
    setFont(font);
    // The base units come from this very font, from the width of the 52 letters and the line
    // height, so the font must be chosen before anything is placed.
    const QFontMetrics metrics(font);
    const int baseX = DialogBaseUnitX(
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")));
    const int baseY = metrics.height();
    auto place = [&](QWidget* widget, int x, int y, int w, int h) {
        widget->setGeometry(DialogUnitsToPixelsX(x, baseX), DialogUnitsToPixelsY(y, baseY),
            DialogUnitsToPixelsX(w, baseX), DialogUnitsToPixelsY(h, baseY));
    };
    setFixedSize(DialogUnitsToPixelsX(202, baseX), DialogUnitsToPixelsY(44, baseY));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // reject() does nothing in this dialog, so the default button is what lets Enter close it.
    ok->setDefault(true);
    place(ok, 160, 4, 37, 11);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    const TVersionTexts texts = LoadVersionTexts(programPath_);
    auto label = [&](const char* name, const QString& text, Qt::Alignment align, int x, int y, int w) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        // Plain text keeps Qt from reading markup in the strings of the version block.
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setAlignment(align | Qt::AlignTop);
        place(l, x, y, w, 8);
    };
    label("lblProduct", texts.product, Qt::AlignLeft, 27, 4, 123);
    label("lblProductRest", texts.productRest, Qt::AlignRight, 34, 14, 121);
    label("lblVersion", texts.version, Qt::AlignHCenter, 2, 23, 195);
    label("lblLegalNotice", texts.legalNotice, Qt::AlignHCenter, 2, 31, 195);
    ok->setFocus();
}

void TAboutDialogInDll::paintEvent(QPaintEvent* event)
{
    TDialogPrototype::paintEvent(event);
    if (icon_.isNull())
        return;
    QPainter painter(this);
    // The icon's place is in pixels, unlike the labels, and does not grow with the font.
    icon_.paint(&painter, QRect(5, 5, kIconSize, kIconSize));
}
