// A test's language: a catalogue in use for the scope's life, English again
// after it. Every text looked up meanwhile must be in that catalogue: one
// missing from it fails the test that showed it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/language/message_catalogue.h"

namespace sh3::testing {

class LanguageScope {
public:
    explicit LanguageScope(const std::string& code)
    {
        EXPECT_TRUE(UseLanguage(code)) << code;
        TakeMissedTexts();
    }
    ~LanguageScope()
    {
        const std::vector<std::string> missed = TakeMissedTexts();
        for (const std::string& text : missed)
            ADD_FAILURE() << "not in the catalogue of " << LanguageInUse() << ": \"" << text << "\"";
        UseLanguage("");
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

// A caption of the layout as the window shows it in the language in use:
// translated, without its access-key mark ("&Save" -> "Save", "Speichern").
inline std::string Shown(std::string_view english)
{
    const std::string_view text = Tr(english);
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;  // "&&" stands for one "&"
        shown += text[i];
    }
    return shown;
}

// The access key of a caption in the language in use, in lower case: the
// letter after its "&".
inline char AccessKey(std::string_view english)
{
    const std::string_view text = Tr(english);
    const std::size_t mark = text.find('&');
    const char key = mark + 1 < text.size() ? text[mark + 1] : '\0';
    return key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
}

// A window driver whose window speaks a language: the language is in use
// before the window is made and until it is gone. It stands for the driver
// wherever one is wanted.
template <typename Driver> class InLanguage {
public:
    // `arguments` go to the driver's constructor.
    template <typename... Arguments>
    explicit InLanguage(const std::string& code, Arguments... arguments)
        : language_(code), driver_(arguments...)
    {
    }
    operator Driver&() { return driver_; }

private:
    LanguageScope language_;
    Driver driver_;
};

// The lines of `cut` (one control a line, its name first, as a window's
// CaptionsCut gives them) whose control's name starts with none of
// `unanswered`: what the pseudo-language cuts beyond what the layout is
// known to have no room for yet.
inline std::string CutBeyond(const std::string& cut, const std::vector<std::string_view>& unanswered)
{
    std::string beyond;
    for (std::size_t at = 0; at < cut.size();) {
        const std::size_t end = std::min(cut.find('\n', at), cut.size());
        const std::string_view line = std::string_view(cut).substr(at, end - at);
        const std::string_view name = line.substr(0, line.find(' '));
        bool known = false;
        for (std::string_view start : unanswered)
            known = known || name.substr(0, start.size()) == start;
        if (!known && !line.empty())
            beyond += std::string(line) + "\n";
        at = end + 1;
    }
    return beyond;
}

template <typename Driver> class InGerman : public InLanguage<Driver> {
public:
    InGerman() : InLanguage<Driver>("de") { }
};

template <typename Driver> class InPseudoLanguage : public InLanguage<Driver> {
public:
    InPseudoLanguage() : InLanguage<Driver>(std::string(kPseudoLanguage)) { }
};

}  // namespace sh3::testing
