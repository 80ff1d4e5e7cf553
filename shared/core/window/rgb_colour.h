// A colour of a window, as red, green and blue from 0 to 255, without any
// toolkit: each tool's core names its windows' colours, and each front end
// turns them into its own.
#pragma once

namespace sh3 {

struct RgbColour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

}  // namespace sh3
