// A control together with the name a screen reader announces it by.
#pragma once

#include <string>

namespace sh3 {

struct NamedControl {
    std::string control;  // its objectName ("cboTC_3")
    std::string name;     // what it is for ("Crew Efficiency")
};

}  // namespace sh3
