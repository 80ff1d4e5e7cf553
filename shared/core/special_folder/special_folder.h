// The user's special shell folders.
#pragma once

#include <cstdint>
#include <string>

namespace sh3 {

constexpr std::int32_t CSIDL_PERSONAL_FOLDER = 5;  // the user's documents folder

// The folder's path without a trailing separator, or "" when it cannot be
// determined. On Windows the shell's answer; elsewhere the Documents folder
// of the Wine prefix in use (as Wine resolves it), else the desktop's
// documents folder.
std::string GetSpecialFolder(std::int32_t folderId);

}  // namespace sh3
