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
#include "shared/testing/recording_toolkit.h"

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

template <typename Driver> class InGerman : public InLanguage<Driver> {
public:
    InGerman() : InLanguage<Driver>("de") { }
};

// French, whose words are not all ASCII ("Enregistré"): a text taken for
// Windows-1252 on its way to the window shows garbled.
template <typename Driver> class InFrench : public InLanguage<Driver> {
public:
    InFrench() : InLanguage<Driver>("fr") { }
};

// The words of `text`, shown in the pseudo-language, that no lookup made:
// what stands outside its brackets (a value put into a looked-up text stands
// inside them), once the paths are taken out (words with a slash or a
// backslash: the files a message lists, in folders without a space as the
// tests make them). "" when every word was looked up.
inline std::string UnmarkedWords(std::string_view text)
{
    std::string outside;
    int depth = 0;
    for (const char c : text) {
        if (c == '[')
            ++depth;
        else if (c == ']' && depth > 0)
            --depth;
        else if (depth == 0)
            outside += c;
    }
    std::string unmarked;
    std::size_t start = 0;
    while (start < outside.size()) {
        std::size_t end = outside.find_first_of(" \n", start);
        if (end == std::string::npos)
            end = outside.size();
        const std::string word = outside.substr(start, end - start);
        const bool path = word.find_first_of("/\\") != std::string::npos;
        const bool letters = std::any_of(word.begin(), word.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
        if (!path && letters)
            unmarked += (unmarked.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return unmarked;
}

// A driver whose window speaks the pseudo-language. Besides the texts the
// catalogue lacks, every text the window showed in a message box, a title of
// one, a wait's note or on the terminal must have come from a lookup: one
// composed of words of its own fails the test that showed it. A one-word
// title is a name (the program's, a procedure's) and kept as it is.
template <typename Driver> class InPseudoLanguage : public InLanguage<Driver> {
public:
    InPseudoLanguage() : InLanguage<Driver>(std::string(kPseudoLanguage)) { }
    ~InPseudoLanguage()
    {
        const RecordingToolkit& toolkit = static_cast<Driver&>(*this).Toolkit();
        const auto check = [](const std::string& what, const std::string& text) {
            const std::string unmarked = UnmarkedWords(text);
            EXPECT_EQ(unmarked, "") << what << " not looked up in the catalogue: \"" << text << "\"";
        };
        for (const ShownMessage& message : toolkit.messages) {
            check("a message", message.text);
            if (message.title.find(' ') != std::string::npos)
                check("a message's title", message.title);
        }
        for (const std::string& note : toolkit.waitNotes)
            check("a wait's note", note);
        for (const std::string& line : toolkit.terminalLines)
            check("a terminal line", line);
    }
    InPseudoLanguage(const InPseudoLanguage&) = delete;
    InPseudoLanguage& operator=(const InPseudoLanguage&) = delete;
};

}  // namespace sh3::testing
