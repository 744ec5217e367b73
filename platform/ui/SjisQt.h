#pragma once

#include <string>
#include <string_view>

class QString;

// Stored Shift-JIS bytes to and from the texts the widgets show.
QString SjisToQString(std::string_view sjis);
std::string QStringToSjis(const QString& text);
