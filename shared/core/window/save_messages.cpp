#include "shared/core/window/save_messages.h"

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"

namespace sh3 {

std::string WriteFailureMessage(const std::vector<WriteFailure>& failures)
{
    std::string text(failures.size() == 1 ? Tr("This file could not be saved:\n")
                                          : Tr("These files could not be saved:\n"));
    for (const WriteFailure& failure : failures)
        text += "\n" + DisplayPath(failure.file) + ": " + failure.reason;
    return text;
}

std::string ChangedOnDiskQuestion(const std::vector<std::string>& files, std::string_view program)
{
    const bool one = files.size() == 1;
    std::string text = Format(one ? Tr("Another program changed this file since %s read it:\n")
                                  : Tr("Another program changed these files since %s read them:\n"),
                              {program});
    for (const std::string& file : files)
        text += "\n" + DisplayPath(file);
    text += one ? Tr("\n\nOverwrite it with what this window shows, or reload it?")
                : Tr("\n\nOverwrite them with what this window shows, or reload them?");
    return text;
}

}  // namespace sh3
