/*
 * Converts text between UTF-8 and QString, chooses fonts and scales dialog units for the setup
 * windows. TPromptsParent changes the parent kept in the one installed prompts object, so nested
 * instances must end in reverse order of creation, as stack scopes make them.
 */
#include "setup/ui/SetupWidgets.h"

#include "platform/Prompts.h"
#include "platform/ui/QtPrompts.h"
#include "setup/SetupTexts.h"

#include <QFontMetrics>
#include <QWidget>

QString ToQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString SetupText(int id, int language)
{
    return ToQString(LoadScriptText(id, language));
}

QStringList MinchoFamilies()
{
    return { QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho"),
        QStringLiteral("IPAMincho"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic") };
}

QStringList GothicFamilies()
{
    return { QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"),
        QStringLiteral("Noto Sans CJK JP") };
}

QStringList SansFamilies()
{
    return { QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans") };
}

QStringList SerifFamilies()
{
    return { QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
        QStringLiteral("DejaVu Serif") };
}

QFont PointFont(const QStringList& families, int points)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSize(points);
    return font;
}

QSize DialogUnits(const QFont& font, int x, int y)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it. An advance of 312 gives 12, then 13 / 2 = 6; 259 units across are then 259 * 6 /
    // 4 = 388 pixels.
    const int across = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    return { x * across / 4, y * metrics.height() / 8 };
}

TPromptsParent::TPromptsParent(QWidget* widget)
{
    // With no prompts installed, or prompts of another class, the cast gives null; set_ stays
    // false and the destructor changes nothing.
    if (auto* prompts = dynamic_cast<QtPrompts*>(Prompts::Installed())) {
        previous_ = prompts->Parent();
        prompts->SetParent(widget);
        set_ = true;
    }
}

TPromptsParent::~TPromptsParent()
{
    if (!set_)
        return;
    if (auto* prompts = dynamic_cast<QtPrompts*>(Prompts::Installed()))
        prompts->SetParent(previous_);
}
