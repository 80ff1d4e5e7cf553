// The folder where the tools keep what they remember between runs.
#pragma once

#include <string>

namespace sh3::host {

// The host path of the tools' settings folder ("" when the host has no
// place for it): $XDG_CONFIG_HOME/sh3tools (default ~/.config/sh3tools),
// on Windows %APPDATA%\sh3tools. It need not exist.
std::string SettingsFolder();

}  // namespace sh3::host
