/*
 * Builds the texts shown around a save: what failed, what changed on disk and what was not read
 * whole. Each function only returns its text, with paths passed through DisplayPath; showing it
 * and acting on the answer is left to the caller.
 */
#include "shared/core/window/save_messages.h"

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"

namespace sh3 {

std::string WriteFailureMessage(const std::vector<WriteFailure>& failures,
                                const std::vector<std::string>& saved)
{
    // Singular and plural are separate whole sentences, so a translation can word each freely.
    std::string text(failures.size() == 1 ? Tr("This file could not be saved:\n")
                                          : Tr("These files could not be saved:\n"));
    for (const WriteFailure& failure : failures)
        text += "\n" + DisplayPath(failure.file) + ": " + failure.reason;
    // The second heading takes its number from `saved` alone: one failure beside three saved files
    // gives a singular and then a plural heading.
    if (!saved.empty()) {
        text += saved.size() == 1 ? Tr("\n\nThis file was saved:\n") : Tr("\n\nThese files were saved:\n");
        for (const std::string& file : saved)
            text += "\n" + DisplayPath(file);
    }
    return text;
}

std::string ChangedOnDiskQuestion(const std::vector<std::string>& files, std::string_view program)
{
    // Decides both the heading and the closing question, so that "it" or "them" agrees with the
    // list between.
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

std::string NotReadWholeMessage(const std::string& file, std::string_view program, std::string_view readAgain)
{
    // The numbered places let a translation put the program, file and advice in another order.
    // `readAgain` goes in as it is, so it must already be translated.
    return Format(
        Tr("This file could not be read whole when %1$s showed it:\n\n%2$s\n\nNothing was saved: the "
           "window may lack some of what the file holds. %3$s"),
        {program, DisplayPath(file), readAgain});
}

}  // namespace sh3
