#include "platform/ui/SjisQt.h"

#include "platform/Sjis.h"

#include <QString>

QString SjisToQString(std::string_view sjis)
{
    std::string utf8 = Sjis::ToUtf8(sjis);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToSjis(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return Sjis::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
