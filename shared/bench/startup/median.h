// The middle value of the rounds a start-up benchmark measured.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sh3::bench {

// The median of `values` (the mean of the two middle ones for an even
// count); `values` must not be empty.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace sh3::bench
