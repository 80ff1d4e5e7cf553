// For the length of a save: before it first changes a game file of which
// no copy as it was could be kept in the backup folder, the player is
// asked (OK, Cancel) whether to save without that copy. Cancel keeps the
// file as it is; the save then names it as not saved.
#pragma once

#include <string>

#include "shared/core/profile/profile_functions.h"
#include "shared/core/window/toolkit.h"

namespace sh3 {

class NoOriginalCopyQuestion {
public:
    NoOriginalCopyQuestion(Toolkit& toolkit, std::string program);
    ~NoOriginalCopyQuestion();
    NoOriginalCopyQuestion(const NoOriginalCopyQuestion&) = delete;
    NoOriginalCopyQuestion& operator=(const NoOriginalCopyQuestion&) = delete;

    // The question's words for `file` and the backup folder.
    static std::string Text(const std::string& file, const std::string& folder);

private:
    OriginalCopyQuestion previous_;
};

}  // namespace sh3
