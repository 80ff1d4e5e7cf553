// The words both tools use around a save: which files it could not write
// and why, and the question before overwriting files that another program
// changed. Paths are shown as the player's system writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/core/profile/profile_functions.h"

namespace sh3 {

// One line per file: its path and the reason, under a heading; then, when
// the same save wrote other files, those under a heading of their own.
std::string WriteFailureMessage(const std::vector<WriteFailure>& failures,
                                const std::vector<std::string>& saved = {});

// Asks whether to overwrite `files`, changed by another program since
// `program` read them, with what its window shows, or to reload them.
std::string ChangedOnDiskQuestion(const std::vector<std::string>& files, std::string_view program);

// Says that nothing was saved because `file` could not be read whole when
// `program` showed what it holds, and how to read it again (`readAgain`, in
// the language in use).
std::string NotReadWholeMessage(const std::string& file, std::string_view program,
                                std::string_view readAgain);

}  // namespace sh3
