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

}  // namespace sh3
