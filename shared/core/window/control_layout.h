// A window's fixed controls described without any toolkit: where each one
// sits, in twips from the client area's top left corner, its objectName and
// its caption. Each tool keeps its table in its core, so that every front
// end places the same controls identically; a front end converts to pixels
// with TwipsToPixels.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sh3 {

// A rectangle in twips.
struct TwipsBounds {
    int left;
    int top;
    int width;
    int height;

    constexpr TwipsBounds Below(int twips) const { return {left, top + twips, width, height}; }
    friend constexpr bool operator==(const TwipsBounds&, const TwipsBounds&) = default;
};

// One control: its objectName, its caption (empty for lists and boxes) and
// its place.
struct ControlLayout {
    std::string_view name;
    std::string_view caption;
    TwipsBounds bounds;
};

// A column of like controls: control i is named "<name>_<i>" and sits
// i * step twips below control 0.
struct ControlColumnLayout {
    std::string_view name;
    TwipsBounds first;
    int step;

    constexpr TwipsBounds At(std::size_t index) const { return first.Below(step * static_cast<int>(index)); }
    std::string NameAt(std::size_t index) const { return std::string(name) + "_" + std::to_string(index); }
};

}  // namespace sh3
