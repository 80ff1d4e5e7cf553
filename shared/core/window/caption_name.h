// What a caption names, as a screen reader says it: without the "&" that
// marks an access key and without a trailing ":".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sh3 {

inline std::string CaptionName(std::string_view caption)
{
    std::string name;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // "&&" stands for one "&"
        name += caption[i];
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' '))
        name.pop_back();
    return name;
}

}  // namespace sh3
