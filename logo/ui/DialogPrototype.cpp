#include "logo/ui/DialogPrototype.h"

#include "logo/LogoLayout.h"
#include "platform/VersionBlock.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

TVersionTexts LoadVersionTexts(const std::string& programPath)
{
    TVersionBlock block;
    const bool read = ReadVersionBlock(programPath, block);
    const TProductName name = SplitProductName(block.productName);
    TVersionTexts texts;
    texts.product = QString::fromStdString(name.first);
    texts.productRest = QString::fromStdString(name.rest);
    texts.version = QString::fromStdString(VersionText(block, read));
    texts.legalNotice = QString::fromStdString(block.legalNotice);
    texts.productBytes = name.first.size();
    return texts;
}

QFont CellFont(const QStringList& families, int cellHeight, int weight, bool italic)
{
    QFont font;
    font.setFamilies(families);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    const int height = std::max(cellHeight, 1);
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    if (cell > height)
        font.setPixelSize(std::max(1, height * height / cell));
    return font;
}

// Family names outlive the library in the application's font cache, so
// they are copied to the heap rather than pointing into this library's
// read-only data, which is gone once the caller frees the library.
QStringList LatinFamilies()
{
    return { QString::fromLatin1("Arial"), QString::fromLatin1("Liberation Sans"),
        QString::fromLatin1("DejaVu Sans") };
}

QStringList JapaneseFamilies()
{
    return { QString::fromLatin1("IPAGothic"), QString::fromLatin1("IPAexGothic"),
        QString::fromLatin1("Noto Sans CJK JP") };
}

TDialogPrototype::TDialogPrototype(
    void* programInstance, QWidget* parent, int templateId, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , programInstance_(programInstance)
    , templateId_(templateId)
{
    setModal(true);
}

TDialogPrototype::~TDialogPrototype() = default;
