// Text crosses between the core (Windows-1252 bytes) and Qt (Unicode) here.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace sh3 {

QString ToQt(std::string_view cp1252);
std::string FromQt(const QString& text);

}  // namespace sh3
