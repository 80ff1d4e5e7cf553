// Reading numbers from the text of profile values and controls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sh3 {

// The decimal number written at the start of the text: leading blanks
// skipped, an optional sign, digits with an optional decimal point. A text
// that does not start with a number reads as 0.
double ReadNumber(std::string_view text);

// The length of the decimal number at the very start of the text (an
// optional sign, digits with an optional decimal point), 0 when none is
// there.
std::size_t NumberLength(std::string_view text);

// Nearest whole number, an exact half going to the even neighbour.
double RoundHalfEven(double value);

// RoundHalfEven of ReadNumber as a signed 32-bit or 16-bit whole number;
// empty when the rounded number does not fit.
std::optional<std::int32_t> ReadWhole32(std::string_view text);
std::optional<std::int16_t> ReadWhole16(std::string_view text);

}  // namespace sh3
