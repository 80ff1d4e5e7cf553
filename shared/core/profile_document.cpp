/*
 * Splits a profile file's text into sections of lines, looks up and edits keys by name, and joins
 * the lines into text again. The constructor keeps each line's own line end, so Serialize returns
 * an unedited file byte for byte. Lookups go from FindSection to FindKey, which searches a
 * per-section key index built when first needed; Set and Delete take the same path and must keep
 * that index in step with the lines. Names are compared in lower case, and the first of several
 * equal ones counts. Returned views point into the stored lines, so an edit can invalidate them.
 */
#include "profile_document.h"

#include <cstring>
#include <utility>

#include "letter_case.h"
#include "trim.h"

namespace sh3 {
namespace {

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    std::string_view inner = t.substr(1);
    const auto close = inner.find(']');
    // Text behind the bracket is ignored, and without a bracket the rest of the line is the name:
    // "[ Main ] x" and "[Main" both give "Main".
    if (close != std::string_view::npos)
        inner = inner.substr(0, close);
    return Trim(inner);
}

// The key name of a "key=value" line, or nothing for a comment or any line
// without "=".
std::optional<std::string_view> KeyName(std::string_view line)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    // The first "=" ends the name, so "a = b=c" gives "a", and Value splits at the same place. A
    // line such as "=5" gives an empty name rather than nothing.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view content)
{
    // The leading block is never entered in sectionIndex_, so lookups and edits cannot reach its
    // lines, yet Serialize still writes them.
    sections_.emplace_back();
    bool eolSeen = false;
    std::size_t pos = 0;
    while (pos < content.size()) {
        std::size_t end = content.find('\n', pos);
        Line line;
        if (end == std::string_view::npos) {
            line.text = std::string(content.substr(pos));
            pos = content.size();
        } else {
            // The test on pos keeps an empty line from looking at a byte before its own start. For
            // "a=1\r\n" at pos 0, end is 4, the text is the first 3 bytes and pos moves on to 5.
            const bool cr = end > pos && content[end - 1] == '\r';
            line.text = std::string(content.substr(pos, end - pos - (cr ? 1 : 0)));
            line.eol = cr ? Eol::CrLf : Eol::Lf;
            // The first line end found becomes the one for added lines; a file without any keeps
            // the CrLf default.
            if (!eolSeen) {
                newLineEnd_ = line.eol;
                eolSeen = true;
            }
            pos = end + 1;
        }
        if (auto name = SectionName(line.text)) {
            Section section;
            section.lowerName = AsciiLowercase(*name);
            // A repeated header still gets its own section, but try_emplace leaves the earlier
            // entry in place. The size is taken before push_back, so it is the index the new
            // section will have.
            sectionIndex_.try_emplace(section.lowerName, static_cast<std::uint32_t>(sections_.size()));
            sections_.push_back(std::move(section));
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section) const
{
    const auto it = sectionIndex_.find(AsciiLowercase(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

ProfileDocument::Section* ProfileDocument::FindSection(std::string_view section)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(section));
}

// Called from const lookups, so it fills the mutable fields. The loop skips the header, since
// "[a=b]" would otherwise count as a key line, and try_emplace keeps the first of equal keys.
void ProfileDocument::IndexKeys(const Section& section) const
{
    section.keys.clear();
    for (std::uint32_t i = 1; i < section.lines.size(); ++i)
        if (auto name = KeyName(section.lines[i].text))
            section.keys.try_emplace(AsciiLowercase(*name), i);
    section.indexed = true;
}

std::optional<std::uint32_t> ProfileDocument::FindKey(const Section& section, std::string_view key) const
{
    if (!section.indexed)
        IndexKeys(section);
    const auto it = section.keys.find(AsciiLowercase(key));
    if (it == section.keys.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return std::nullopt;
    const auto index = FindKey(*s, key);
    if (!index)
        return std::nullopt;
    const std::string_view line = s->lines[*index].text;
    // The index holds only lines with "=", so find always succeeds here. Later "=" signs stay in
    // the value: "a = b=c" gives "b=c".
    return Trim(line.substr(line.find('=') + 1));
}

std::optional<std::vector<std::string_view>> ProfileDocument::KeyNames(std::string_view section) const
{
    const Section* s = FindSection(section);
    if (!s)
        return std::nullopt;
    std::vector<std::string_view> names;
    for (std::size_t i = 1; i < s->lines.size(); ++i)
        if (auto name = KeyName(s->lines[i].text))
            names.push_back(*name);
    return names;
}

// Needed before anything is put behind a line that may be the file's last, as that one can lack a
// line end. Existing line ends stay, even in a file that mixes both kinds.
void ProfileDocument::AddLineEnd(Line& line) const
{
    if (line.eol == Eol::None)
        line.eol = newLineEnd_;
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append("=").append(value);

    Section* s = FindSection(section);
    if (!s) {
        // A new section goes at the end of the file.
        Line* last = nullptr;
        // Searches backwards because the leading block can be empty; in an empty document last
        // stays null. Without a line end on the old last line "x=1", the new header would join it
        // as "x=1[New]".
        for (auto it = sections_.rbegin(); it != sections_.rend() && !last; ++it)
            if (!it->lines.empty())
                last = &it->lines.back();
        if (last)
            AddLineEnd(*last);
        Section added;
        added.lowerName = AsciiLowercase(section);
        std::string header;
        header.reserve(section.size() + 2);
        header.append("[").append(section).append("]");
        added.lines.push_back({std::move(header), newLineEnd_});
        added.lines.push_back({std::move(text), newLineEnd_});
        sectionIndex_.try_emplace(added.lowerName, static_cast<std::uint32_t>(sections_.size()));
        sections_.push_back(std::move(added));
        return true;
    }

    if (const auto index = FindKey(*s, key)) {
        Line& line = s->lines[*index];
        // Compares the whole line, not just the value: setting a to 1 over "a = 1" rewrites it as
        // "a=1" and counts as a change.
        if (line.text == text)
            return false;
        line.text = std::move(text);
        return true;
    }

    // A new key goes behind the section's last key line (behind its header
    // when it has none), so trailing blank and comment lines stay in front
    // of the next section.
    std::size_t after = 0;
    // The index runs from the last line down to 1, so the header is never tested. With "[Main]",
    // "a=1" and a blank line, after becomes 1, the new key goes to index 2 and the blank line
    // moves to 3.
    for (std::size_t i = s->lines.size(); i-- > 1;)
        if (KeyName(s->lines[i].text)) {
            after = i;
            break;
        }
    AddLineEnd(s->lines[after]);
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                    Line{std::move(text), newLineEnd_});
    // Every indexed key line lies at or before `after`, so no index moves.
    if (s->indexed)
        s->keys.try_emplace(AsciiLowercase(key), static_cast<std::uint32_t>(after + 1));
    return true;
}

bool ProfileDocument::Delete(std::string_view section, std::string_view key)
{
    Section* s = FindSection(section);
    if (!s)
        return false;
    const auto index = FindKey(*s, key);
    if (!index)
        return false;
    s->lines.erase(s->lines.begin() + *index);
    // Lines behind the erased one have moved up by one, so the stored positions no longer hold.
    // The rebuild also brings forward a later line with the same key, which then supplies the
    // value.
    s->indexed = false;
    return true;
}

std::string ProfileDocument::Serialize() const
{
    // Two bytes is the longest line end, so this total is an upper bound that the unchecked
    // copying below relies on. "a=1\n" reserves 5 bytes and uses 4; the final resize drops the
    // spare one.
    std::size_t size = 0;
    for (const Section& s : sections_)
        for (const Line& line : s.lines)
            size += line.text.size() + 2;
    std::string out(size, '\0');
    char* p = out.data();
    for (const Section& s : sections_)
        for (const Line& line : s.lines) {
            std::memcpy(p, line.text.data(), line.text.size());
            p += line.text.size();
            if (line.eol == Eol::CrLf)
                *p++ = '\r';
            if (line.eol != Eol::None)
                *p++ = '\n';
        }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

}  // namespace sh3
