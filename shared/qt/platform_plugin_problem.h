// Why Qt could not open a desktop, when the cause is a platform plugin
// that is missing or cannot be loaded (a system library it needs is not
// installed) rather than a display that is not there.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace sh3 {

// From what Qt said while it failed to open the desktop (its warnings and
// its last, fatal message): the words for the player, naming the plugin
// and the library that could not be loaded, each line ending in a line
// break; empty when every plugin Qt named loads (the display is what is
// missing then). `program` is the program's name.
std::string PlatformPluginProblem(const char* program, const QStringList& qtMessages);

}  // namespace sh3
