/*
 * Finds one setting in a YAML text by scanning its lines, without a full YAML parser. GamePrefix
 * tracks whether the current line lies under the top-level "game:" key and hands the text after
 * the first "prefix:" there to Scalar, which removes quotes, escapes and comments. Nothing is kept
 * between calls, and a missing or malformed value comes back as "".
 */
#include "shared/core/game_finding/lutris_games.h"

namespace sh3::lutris {
namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // The carriage return is dropped as well, since lines are split at "\n" and a CRLF file leaves
    // one at the end of each.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A YAML scalar as written after "key:": quoted ('' or "\" escapes) or
// plain up to a " #" comment.
std::string Scalar(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
        return {};
    std::string value;
    if (text.front() == '\'') {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '\'') {
                // A doubled quote stands for one quote, so 'it''s' gives it's; a single one ends
                // the value, and whatever follows it is ignored.
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    value += '\'';
                    ++i;
                    continue;
                }
                return value;
            }
            value += text[i];
        }
        return {};  // unclosed quote
    }
    if (text.front() == '"') {
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i] == '"')
                return value;
            if (text[i] == '\\' && i + 1 < text.size()) {
                ++i;
                value += text[i] == 't' ? '\t' : text[i] == 'n' ? '\n' : text[i];
                continue;
            }
            value += text[i];
        }
        return {};
    }
    // The space is part of the match: "/games/a#b" stays whole, while "/games/a #b" is cut to
    // "/games/a".
    if (const std::size_t comment = text.find(" #"); comment != std::string_view::npos)
        text = Trim(text.substr(0, comment));
    // YAML's null forms count as no value. Quoted text has already returned above, so 'null' in
    // quotes stays a text.
    if (text == "~" || text == "null")
        return {};
    return std::string(text);
}

}  // namespace

std::string GamePrefix(std::string_view ymlText)
{
    bool inGame = false;
    std::size_t pos = 0;
    while (pos < ymlText.size()) {
        std::size_t end = ymlText.find('\n', pos);
        if (end == std::string_view::npos)
            end = ymlText.size();
        const std::string_view line = ymlText.substr(pos, end - pos);
        pos = end + 1;
        const std::string_view content = Trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Tested on the untrimmed line, because the indentation is what tells a nested key from a
        // top-level one. Any other top-level key ends the "game:" block.
        const bool topLevel = line.front() != ' ' && line.front() != '\t';
        if (topLevel) {
            inGame = content.substr(0, 5) == "game:";
            continue;
        }
        if (inGame && content.substr(0, 7) == "prefix:")
            return Scalar(content.substr(7));
    }
    return {};
}

}  // namespace sh3::lutris
