/*
 * Converts text both ways by way of UTF-8, which QString and the core's converters share.
 */
#include "shared/qt/text_edge.h"

#include "shared/core/text/cp1252.h"

namespace sh3 {

QString ToQt(std::string_view cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string FromQt(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

}  // namespace sh3
