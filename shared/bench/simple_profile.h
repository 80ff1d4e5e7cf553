// The simplest correct profile reader and writer: parse the file on every
// call, rewrite it on every write. The yardstick for the real one.
#pragma once

#include <string>

namespace sh3::bench {

std::string SimpleRead(const std::string& hostPath, const std::string& section, const std::string& key,
                       const std::string& defaultValue);
void SimpleWrite(const std::string& hostPath, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace sh3::bench
