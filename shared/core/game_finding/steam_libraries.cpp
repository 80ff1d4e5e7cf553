/*
 * Reads Valve's KeyValues text in two stages. Tokens cuts the text into strings and braces;
 * ReadKeyValues pairs the strings and puts the names of the open blocks before each key, giving a
 * flat list of paths and values. LibraryFolders and ReadAppManifest then pick their entries from
 * that list by path, ignoring ASCII case in the names.
 */
#include "shared/core/game_finding/steam_libraries.h"

#include <strings.h>

namespace sh3::steam {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsAllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because a string_view has no terminator to stop strncasecmp;
    // equal sizes keep it inside both texts.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The text split into strings, "{" and "}".
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) { }

    enum class Kind { End, Open, Close, String };
    // Skips blanks and comments, then takes one token and moves pos_ past it. The argument is
    // filled for String alone; a brace leaves it untouched, which lets ReadKeyValues keep its key
    // while it looks at the next token.
    Kind Next(std::string& value)
    {
        for (;;) {
            while (pos_ < text_.size() && IsBlank(text_[pos_]))
                ++pos_;
            // At the end of the text pos_ equals the size, which compare still accepts; it then
            // compares an empty piece and finds no match.
            if (text_.compare(pos_, 2, "//") == 0) {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
                continue;
            }
            break;
        }
        if (pos_ >= text_.size())
            return Kind::End;
        const char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return c == '{' ? Kind::Open : Kind::Close;
        }
        value.clear();
        if (c == '"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != '"') {
                char ch = text_[pos_++];
                // The character after a backslash is taken here, so an escaped quote does not end
                // the string: "D:\\Games" in the file becomes D:\Games.
                if (ch == '\\' && pos_ < text_.size()) {
                    const char escaped = text_[pos_++];
                    ch = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                }
                value += ch;
            }
            if (pos_ >= text_.size())
                return Kind::End;  // unclosed quote
            ++pos_;
            return Kind::String;
        }
        // A bare token ends at a blank, a brace or a quote. The first character is none of these,
        // so the token has at least one character and the reader moves on.
        while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '{' && text_[pos_] != '}' &&
               text_[pos_] != '"')
            value += text_[pos_++];
        return Kind::String;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::vector<KeyValue> ReadKeyValues(std::string_view text)
{
    std::vector<KeyValue> values;
    std::vector<std::string> blocks;
    Tokens tokens(text);
    std::string key;
    std::string value;
    for (;;) {
        Tokens::Kind kind = tokens.Next(key);
        if (kind == Tokens::Kind::End)
            break;
        if (kind == Tokens::Kind::Close) {
            // A closing brace with no block open is ignored.
            if (!blocks.empty())
                blocks.pop_back();
            continue;
        }
        if (kind == Tokens::Kind::Open)
            continue;  // a block without a name: its values go to the enclosing one
        kind = tokens.Next(value);
        if (kind == Tokens::Kind::End)
            break;
        if (kind == Tokens::Kind::Open) {
            // The string just read was a block's name, not a key with a value. It stays on the
            // stack until its closing brace and goes before each key inside.
            blocks.push_back(key);
            continue;
        }
        // A key directly followed by "}" has no value: the key is dropped, and the brace still
        // closes its block.
        if (kind == Tokens::Kind::Close) {
            if (!blocks.empty())
                blocks.pop_back();
            continue;
        }
        std::string path;
        for (const std::string& block : blocks)
            path += block + "/";
        values.push_back({path + key, value});
    }
    return values;
}

std::vector<std::string> LibraryFolders(std::string_view vdfText)
{
    std::vector<std::string> folders;
    for (const KeyValue& kv : ReadKeyValues(vdfText)) {
        const std::size_t first = kv.path.find('/');
        if (first == std::string::npos || !SameIgnoringCase(kv.path.substr(0, first), "libraryfolders"))
            continue;
        // For "libraryfolders/1/path" the first slash is at 14, rest is "1/path" and second is 1,
        // so "1" is tested for digits and "path" is the name compared below. For the older
        // "libraryfolders/1" second is npos, and substr takes all of "1".
        const std::string_view rest = std::string_view(kv.path).substr(first + 1);
        const std::size_t second = rest.find('/');
        const bool numbered = IsAllDigits(rest.substr(0, second));
        if (!numbered || kv.value.empty())
            continue;
        // Deeper entries such as "libraryfolders/1/apps/480" fail here, since what follows the
        // number must be exactly "path".
        if (second == std::string_view::npos || SameIgnoringCase(rest.substr(second + 1), "path"))
            folders.push_back(kv.value);
    }
    return folders;
}

AppManifest ReadAppManifest(std::string_view acfText)
{
    AppManifest manifest;
    for (const KeyValue& kv : ReadKeyValues(acfText)) {
        // The whole path is compared, so a key of the same name in a nested block does not match.
        // If a key is repeated, its last value stays.
        if (SameIgnoringCase(kv.path, "AppState/appid"))
            manifest.appId = kv.value;
        else if (SameIgnoringCase(kv.path, "AppState/installdir"))
            manifest.installDir = kv.value;
    }
    return manifest;
}

}  // namespace sh3::steam
