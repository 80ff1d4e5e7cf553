// Qt's own texts in the player's language: the words of the dialogs Qt
// draws itself (the folder chooser's buttons and labels), from the
// translations of Qt that the system or the bundle carries. Where none is
// found for the language, Qt speaks English, as before.
#pragma once

#include <string_view>

namespace sh3 {

// Puts Qt's translation for `language` ("de"; "" for English) into use,
// in place of the one used before. True when one was found.
bool UseQtOwnTranslation(std::string_view language);

}  // namespace sh3
