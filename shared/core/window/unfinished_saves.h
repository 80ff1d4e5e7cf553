// At a program's start: a save that was cut short while it wrote a file in
// place (the program was ended, the machine stopped) is undone, the file
// put back as it was before that save, and the player told so.
#pragma once

#include <string>
#include <vector>

#include "shared/core/window/toolkit.h"

namespace sh3 {

// The message for the files put back (host paths).
std::string UnfinishedSavesMessage(const std::vector<std::string>& files);

// Puts back every file whose in-place save did not finish, and says which
// in a message box titled `program`.
void UndoUnfinishedSaves(Toolkit& toolkit, const std::string& program);

}  // namespace sh3
