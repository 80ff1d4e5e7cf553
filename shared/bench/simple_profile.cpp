/*
 * Reads or changes one key of an INI-style text by loading the whole file on every call, with
 * nothing kept in between. Both entry points have FindKey scan the text for byte offsets: the read
 * cuts the value out of that range, while the write edits the text in memory and renames a
 * temporary file over the old one. Section and key names match regardless of ASCII case.
 */
#include "shared/bench/simple_profile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <strings.h>

namespace sh3::bench {
namespace {

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// A file that cannot be opened gives an empty string, so SimpleRead then returns its default.
std::string Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Finds the key's line: [begin, end) of the line without its line end.
bool FindKey(const std::string& text, const std::string& section, const std::string& key, std::size_t& begin,
             std::size_t& end, std::size_t& sectionEnd)
{
    bool inSection = false;
    bool found = false;
    std::size_t pos = 0;
    sectionEnd = std::string::npos;
    while (pos < text.size()) {
        std::size_t next = text.find('\n', pos);
        if (next == std::string::npos)
            next = text.size();
        // Leaves a CR out of the range: for "K=1\r\n" at 0, next is 4 and lineEnd 3, so a replaced
        // value keeps its line end.
        std::size_t lineEnd = next > pos && text[next - 1] == '\r' ? next - 1 : next;
        const std::string line = Trim(text.substr(pos, lineEnd - pos));
        if (!line.empty() && line[0] == '[') {
            // The search stops at the next header, so a later section of the same name is not
            // searched.
            if (inSection) {
                sectionEnd = pos;
                return found;
            }
            const std::string name = Trim(line.substr(1, line.find(']') - 1));
            inSection = !found && strcasecmp(name.c_str(), section.c_str()) == 0;
        } else if (inSection && !found) {
            const auto eq = line.find('=');
            if (eq != std::string::npos && strcasecmp(Trim(line.substr(0, eq)).c_str(), key.c_str()) == 0) {
                begin = pos;
                end = lineEnd;
                found = true;
            }
        }
        pos = next + 1;
    }
    if (inSection)
        sectionEnd = text.size();
    return found;
}

}  // namespace

std::string SimpleRead(const std::string& hostPath, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    const std::string text = Load(hostPath);
    std::size_t begin = 0, end = 0, sectionEnd = 0;
    if (!FindKey(text, section, key, begin, end, sectionEnd))
        return defaultValue;
    const std::string line = text.substr(begin, end - begin);
    // Splits at the first '=', so "K = a=b" gives "a=b"; at most 499 bytes are returned.
    return Trim(line.substr(line.find('=') + 1)).substr(0, 499);
}

void SimpleWrite(const std::string& hostPath, const std::string& section, const std::string& key,
                 const std::string& value)
{
    std::string text = Load(hostPath);
    std::size_t begin = 0, end = 0, sectionEnd = 0;
    if (FindKey(text, section, key, begin, end, sectionEnd)) {
        // On a last line without a newline, npos + 1 wraps to 0 and the huge count makes erase run
        // to the end.
        if (value.empty())
            text.erase(begin, text.find('\n', end) + 1 - begin);
        else
            text.replace(begin, end - begin, key + "=" + value);
    } else if (value.empty()) {
        // Deleting an absent key leaves the file untouched.
        return;
    } else if (sectionEnd != std::string::npos) {
        text.insert(sectionEnd, key + "=" + value + "\r\n");
    } else {
        text += "[" + section + "]\r\n" + key + "=" + value + "\r\n";
    }
    const std::string temp = hostPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::rename(temp.c_str(), hostPath.c_str());
}

}  // namespace sh3::bench
