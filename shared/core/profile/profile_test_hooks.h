// Hooks through which tests put the profile files into a known state. The
// programs never call them.
#pragma once

#include <string>

namespace sh3::testing {

// Forgets every cached copy of a file, every recorded write failure and
// which files were backed up, as a fresh program start would.
void ForgetCachedFiles();
// Sends the copies made before a file's first change to `hostPath`
// instead of the player's data folder; "" restores the real folder.
// Returns the folder set before.
std::string SetBackupFolder(std::string hostPath);

}  // namespace sh3::testing
