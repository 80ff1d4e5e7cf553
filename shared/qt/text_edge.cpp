/*
 * Converts text between the core's bytes and Qt's Unicode strings, going through UTF-8 both ways;
 * captions are looked up with Tr first, and its result skips the Windows-1252 step.
 */
#include "shared/qt/text_edge.h"

#include "shared/core/language/message_catalogue.h"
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

QString CaptionToQt(std::string_view english)
{
    return MessageToQt(Tr(english));
}

QString CaptionToQt(const QString& english)
{
    return CaptionToQt(english.toStdString());
}

QString MessageToQt(std::string_view utf8)
{
    // The size goes along because a string_view need not end in a null byte.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace sh3
