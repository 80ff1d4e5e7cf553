/*
 * Has the host layer roll back interrupted in-place writes, then lists the paths it returns in a
 * single message box.
 */
#include "shared/core/window/unfinished_saves.h"

#include "shared/core/host/host_files.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"

namespace sh3 {

std::string UnfinishedSavesMessage(const std::vector<std::string>& files)
{
    // An empty list would get the plural heading with no paths under it; the caller rules that
    // out.
    std::string text(
        files.size() == 1
            ? Tr("A save of this file was cut short; the file is back as it was before that save:")
            : Tr("Saves of these files were cut short; the files are back as they were before those "
                 "saves:"));
    for (const std::string& file : files)
        text += "\n" + DisplayPath(file);
    return text;
}

void UndoUnfinishedSaves(Toolkit& toolkit, const std::string& program)
{
    // Restoring comes first, since the message says the files are already back.
    const std::vector<std::string> restored = host::RestoreUnfinishedWrites();
    if (!restored.empty())
        toolkit.ShowMessage(UnfinishedSavesMessage(restored), program, MsgIcon::None, MsgButtons::Ok);
}

}  // namespace sh3
