// The system's font configuration (fontconfig: its XML files and its
// caches, a good part of a window's start) loaded on a second thread while
// Qt opens the desktop on the first; the first font a window asks for
// then finds it loaded.
#pragma once

#include <thread>

namespace sh3 {

class FontConfigurationAhead {
public:
    // Starts the loading; when no thread can be started, Qt loads the
    // configuration itself when it first needs it, as without this.
    //
    // Opening the desktop changes what the loading reads, so before it
    // starts, the process gets the locale of its environment (what Qt sets
    // first thing; the configuration's numbers are read in it), and
    // DESKTOP_STARTUP_ID, which Qt takes out of the environment, is moved
    // to the end of it: taking out the last variable moves no other.
    FontConfigurationAhead();

    // Waits until the configuration is loaded.
    ~FontConfigurationAhead();

    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;

private:
    std::thread loading_;
};

}  // namespace sh3
