// Text of the game's files crosses between the core (Windows-1252 bytes) and
// Qt (Unicode) here. Paths and messages are UTF-8 and cross with
// QString::fromStdString and QString::toStdString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace sh3 {

QString ToQt(std::string_view cp1252);
std::string FromQt(const QString& text);

// A caption of the core's layout (English, as the layout holds it) as the
// window shows it: in the player's language. Every caption a window takes
// from its layout passes here.
QString CaptionToQt(std::string_view english);
QString CaptionToQt(const QString& english);
// A text the core made in the player's language (UTF-8).
QString MessageToQt(std::string_view utf8);

}  // namespace sh3
