/*
 * Supplies what the two dialogs share: the version texts, the font families in order of preference
 * and a modal base class.
 */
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
    // Counts the bytes of the UTF-8 text, not its characters: three kana make 9.
    texts.productBytes = name.first.size();
    return texts;
}

QStringList LatinFamilies()
{
    // Built at run time and not as QStringLiteral, whose data would vanish with the library while
    // Qt's font cache may still hold the names.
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
