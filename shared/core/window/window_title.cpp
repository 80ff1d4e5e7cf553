#include "shared/core/window/window_title.h"

#include "shared/core/language/message_catalogue.h"

namespace sh3 {

std::string WindowTitle(std::string_view caption, WorkState state, UnsavedMark mark)
{
    std::string title;
    if (mark == UnsavedMark::LeadingAsterisk && state.unsaved)
        title += '*';
    title += caption;
    if (mark == UnsavedMark::QtPlaceholder)
        title += "[*]";
    // A change made after the save is what the title tells then.
    if (state.justSaved && !state.unsaved)
        title += Tr(" - Saved");
    return title;
}

}  // namespace sh3
