/*
 * Checks that the font names used by the forms resolve to the installed fonts once the
 * substitution table is in place, and that Arial also lists a Japanese fallback.
 */
#include "platform/ui/FontFaces.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

// The test program installs the table as the program does.
TEST(FontFaces, TheFormsFacesAreDrawnWithTheInstalledOnes)
{
    InstallFontSubstitutions();
    const struct {
        const char* face;
        const char* drawn;
    } cases[] = {
        { "ＭＳ Ｐゴシック", "IPAPGothic" },
        { "ＭＳ ゴシック", "IPAGothic" },
        { "Arial", "Liberation Sans" },
        { "Times New Roman", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
    };
    for (const auto& c : cases) {
        QFont font(QString::fromUtf8(c.face));
        font.setPixelSize(12);
        // QFontInfo reports the family really matched; QFont itself would just repeat the
        // requested name.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.drawn) << c.face;
    }
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Arial"))
                    .contains(QStringLiteral("IPAPGothic"), Qt::CaseInsensitive))
        << "Japanese text in a Latin face comes from IPA Gothic";
}
