#include "platform/ui/FontFaces.h"

#include <QFont>
#include <QStringList>

namespace {

struct Substitution {
    const char* face;
    const char* const substitutes[3];
};

const Substitution kSubstitutions[] = {
    { "ＭＳ Ｐゴシック", { "IPAPGothic", "IPAGothic", nullptr } },
    { "ＭＳ ゴシック", { "IPAGothic", "IPAPGothic", nullptr } },
    { "MS PGothic", { "IPAPGothic", "IPAGothic", nullptr } },
    { "MS Gothic", { "IPAGothic", "IPAPGothic", nullptr } },
    { "MS UI Gothic", { "IPAPGothic", "IPAGothic", nullptr } },
    { "Arial", { "Liberation Sans", "IPAPGothic", nullptr } },
    { "MS Sans Serif", { "Liberation Sans", "IPAPGothic", nullptr } },
    { "Times New Roman", { "Liberation Serif", "IPAPGothic", nullptr } },
    { "Courier New", { "Liberation Mono", "IPAGothic", nullptr } },
};

} // namespace

void InstallFontSubstitutions()
{
    for (const Substitution& s : kSubstitutions) {
        QStringList substitutes;
        for (const char* name : s.substitutes)
            if (name != nullptr)
                substitutes << QString::fromUtf8(name);
        QFont::insertSubstitutions(QString::fromUtf8(s.face), substitutes);
    }
}
