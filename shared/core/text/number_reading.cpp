/*
 * Reads decimal numbers from text and rounds them to whole numbers. ReadNumber skips blanks, lets
 * NumberLength mark where the number ends and converts just that part, so "12abc" reads as 12.
 * ReadWhole32 and ReadWhole16 share one template that rounds this result and checks it against the
 * integer type's range.
 */
#include "shared/core/text/number_reading.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace sh3 {

std::size_t NumberLength(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Only [digits][.digits] is a number here: no exponent, no hex.
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    // A sign or point without digits is no number, while "5." counts with length 2.
    return digits == 0 ? 0 : i;
}

double ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    text.remove_prefix(i);
    const std::size_t length = NumberLength(text);
    if (length == 0)
        return 0;
    const bool negative = text.front() == '-';
    // The sign is cut off and applied at the end, because std::from_chars does not accept a
    // leading "+".
    const std::size_t start = text.front() == '+' || negative ? 1 : 0;
    std::string number(text.substr(start, length - start));
    if (number.front() == '.')
        number.insert(number.begin(), '0');
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched here and reports too large and too small alike, so the
    // digits must tell them apart.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large for a double, unless all its digits before the point
        // are zeros (then too small: 0).
        const std::string_view whole = std::string_view(number).substr(0, number.find('.'));
        value = whole.find_first_not_of('0') == std::string_view::npos
            ? 0.0
            : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

double RoundHalfEven(double value)
{
    // The default floating-point rounding mode rounds halves to even.
    return std::nearbyint(value);
}

namespace {
template <typename Int> std::optional<Int> ReadWhole(std::string_view text)
{
    const double rounded = RoundHalfEven(ReadNumber(text));
    // Checked before the cast, which is undefined for a double out of range. For 16 bits "32767.5"
    // rounds to 32768 and is refused, but "-32768.5" rounds to -32768 and fits.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(rounded);
}
}  // namespace

std::optional<std::int32_t> ReadWhole32(std::string_view text)
{
    return ReadWhole<std::int32_t>(text);
}

std::optional<std::int16_t> ReadWhole16(std::string_view text)
{
    return ReadWhole<std::int16_t>(text);
}

}  // namespace sh3
