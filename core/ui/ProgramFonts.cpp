#include "core/ui/ProgramFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace {

// The proportional gothic the sheets were laid out for, then its fixed-pitch
// twin, then whatever the system gives for Japanese.
QFont JapaneseFace()
{
    QFont font = QApplication::font();
    QStringList families { QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic") };
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    if (!japanese.isEmpty())
        families.append(japanese.first());
    families.append(font.family());
    font.setFamilies(families);
    return font;
}

} // namespace

TProgramFonts::TProgramFonts()
    : form_(JapaneseFace())
    , grid_(JapaneseFace())
{
}
