// The words for game files that a window read and that are no longer
// there when it is to save: the save writes nothing, and no file is made
// in their place (a one-section file would break the game).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/core/profile/profile_functions.h"

namespace sh3 {

// Names each file, gone since `program` read it, and says that nothing
// was saved.
std::string GoneFilesMessage(const std::vector<std::string>& files, std::string_view program);

// True when the file was there when read (`read`) and is missing now.
bool FileIsGone(const ProfileVersion& read, const ProfileVersion& now);

}  // namespace sh3
