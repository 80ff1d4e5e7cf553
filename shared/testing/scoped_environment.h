// Sets or unsets an environment variable for one test and puts the old
// state back at the end of the scope.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#ifdef _WIN32
#include "shared/core/text/utf16.h"
#endif

namespace sh3::testing {

class ScopedEnvironment {
public:
    // `value` empty-optional unsets the variable.
    // Names and values are UTF-8.
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : name_(std::move(name))
    {
#ifdef _WIN32
        if (const wchar_t* old = _wgetenv(Utf8ToWide(name_).c_str()))
            old_ = WideToUtf8(old);
#else
        if (const char* old = std::getenv(name_.c_str()))
            old_ = old;
#endif
        Apply(value);
    }
    ~ScopedEnvironment()
    {
        Apply(old_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
#ifdef _WIN32
        // An empty value removes the variable.
        _wputenv_s(Utf8ToWide(name_).c_str(), value ? Utf8ToWide(*value).c_str() : L"");
#else
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace sh3::testing
