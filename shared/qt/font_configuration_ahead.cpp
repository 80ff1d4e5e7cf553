#include "shared/qt/font_configuration_ahead.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>

namespace sh3 {
namespace {

constexpr const char* kStartupId = "DESKTOP_STARTUP_ID";

// Removing a variable moves each one after it a place up, under the eyes of
// a thread that is looking one up; a variable added anew goes at the end.
void MoveStartupIdToEnd()
{
    const char* value = std::getenv(kStartupId);
    if (value == nullptr)
        return;
    const std::string kept = value;
    unsetenv(kStartupId);
    setenv(kStartupId, kept.c_str(), 1);
}

}  // namespace

FontConfigurationAhead::FontConfigurationAhead()
{
    std::setlocale(LC_ALL, "");
    MoveStartupIdToEnd();
    try {
        loading_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Qt loads it itself, when it first needs it.
    }
}

FontConfigurationAhead::~FontConfigurationAhead()
{
    if (loading_.joinable())
        loading_.join();
}

}  // namespace sh3
