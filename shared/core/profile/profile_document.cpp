#include "shared/core/profile/profile_document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "shared/core/text/letter_case.h"
#include "shared/core/text/trim.h"

namespace sh3 {
namespace {

// One line of the bytes: its text ends at `textEnd`, the next line starts
// at `next`. A line ends at LF, at CR LF or at a lone CR.
struct LineSpan {
    std::size_t textEnd;
    std::size_t next;
};

LineSpan LineAt(std::string_view bytes, std::size_t pos)
{
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::size_t i = pos;
    while (i < n && p[i] != '\n' && p[i] != '\r')
        ++i;
    if (i == n)
        return {n, n};
    if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
        return {i, i + 2};
    return {i, i + 1};
}

std::string_view LineText(std::string_view bytes, std::size_t pos)
{
    return bytes.substr(pos, LineAt(bytes, pos).textEnd - pos);
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    std::string_view inner = t.substr(1);
    const auto close = inner.find(']');
    if (close != std::string_view::npos)
        inner = inner.substr(0, close);
    return Trim(inner);
}

// Whether the line at `pos` opens a section, looking no further than its
// first character that is not blank.
bool OpensSection(std::string_view bytes, std::size_t pos)
{
    while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t'))
        ++pos;
    return pos < bytes.size() && bytes[pos] == '[';
}

// The key name of a "key=value" line, or nothing for a comment or any line
// without "=".
std::optional<std::string_view> KeyName(std::string_view line)
{
    const std::string_view t = TrimStart(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

// The key name of the line at `pos`, reading no further than its "=".
std::optional<std::string_view> KeyNameAt(std::string_view bytes, std::size_t pos)
{
    std::size_t i = pos;
    while (i < bytes.size() && bytes[i] != '=' && bytes[i] != '\n' && bytes[i] != '\r')
        ++i;
    if (i == bytes.size() || bytes[i] != '=')
        return std::nullopt;
    const std::string_view before = bytes.substr(pos, i - pos);
    const std::string_view t = TrimStart(before);
    if (!t.empty() && t.front() == ';')
        return std::nullopt;
    return Trim(before);
}

std::string_view ValueOfLine(std::string_view line)
{
    return Trim(line.substr(line.find('=') + 1));
}

std::uint64_t HashIgnoringCase(std::string_view s)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (char c : s) {
        hash ^= static_cast<unsigned char>(AsciiLower(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

// Name tables: for each name line, the upper half of the name's hash and
// the line's offset in one number, sorted by hash and, within one hash, in
// file order. Made in sequential passes (a radix sort), so that even a
// file of a million tiny sections is indexed at the speed of reading it;
// found by binary search. Of several names that fold to the same text, the
// first in the file is found.
std::uint64_t Entry(std::string_view name, std::size_t offset)
{
    return (HashIgnoringCase(name) & 0xFFFFFFFF00000000ULL) | offset;
}

void SortByHash(std::vector<std::uint64_t>& entries)
{
    if (entries.size() < 256) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](std::uint64_t a, std::uint64_t b) { return (a >> 32) < (b >> 32); });
        return;
    }
    std::vector<std::uint64_t> sorted(entries.size());
    for (int shift = 32; shift < 64; shift += 11) {
        std::vector<std::size_t> start(2049, 0);
        for (std::uint64_t e : entries)
            ++start[((e >> shift) & 2047) + 1];
        for (std::size_t i = 1; i < start.size(); ++i)
            start[i] += start[i - 1];
        for (std::uint64_t e : entries)
            sorted[start[(e >> shift) & 2047]++] = e;
        entries.swap(sorted);
    }
}

template <typename NameAt>
std::optional<std::uint32_t> Lookup(const std::vector<std::uint64_t>& table, std::string_view name,
                                    NameAt nameAt)
{
    const std::uint64_t hash = HashIgnoringCase(name) & 0xFFFFFFFF00000000ULL;
    for (auto it = std::lower_bound(table.begin(), table.end(), hash);
         it != table.end() && (*it & 0xFFFFFFFF00000000ULL) == hash; ++it) {
        const auto offset = static_cast<std::uint32_t>(*it);
        if (EqualIgnoringAsciiCase(nameAt(offset), name))
            return offset;
    }
    return std::nullopt;
}

}  // namespace

ProfileDocument::ProfileDocument() : content_(std::make_shared<const std::string>())
{
}

ProfileDocument::ProfileDocument(std::string_view content)
    : ProfileDocument(std::make_shared<const std::string>(content))
{
}

ProfileDocument::ProfileDocument(std::shared_ptr<const std::string> content) : content_(std::move(content))
{
    Parse();
}

void ProfileDocument::Parse()
{
    const std::string_view bytes = Bytes();
    if (bytes.size() >= 0xFFFFFFFFu)
        throw std::length_error("profile file of 4 GB or more");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        start_ = 3;
    // First pass: the line end for new lines (the file's first LF or CR LF
    // ending; a lone CR only when the file has no other) and the number of
    // section lines.
    bool endingKnown = false;
    bool loneCr = false;
    std::size_t sections = 0;
    for (std::size_t pos = start_; pos < bytes.size();) {
        const LineSpan span = LineAt(bytes, pos);
        if (!endingKnown && span.next > span.textEnd) {
            if (bytes[span.textEnd] == '\n' || span.next - span.textEnd == 2) {
                newLineEnd_ = bytes[span.textEnd] == '\n' ? Eol::Lf : Eol::CrLf;
                endingKnown = true;
            } else {
                loneCr = true;
            }
        }
        sections += OpensSection(bytes, pos) ? 1 : 0;
        pos = span.next;
    }
    if (!endingKnown && loneCr)
        newLineEnd_ = Eol::Cr;
    // Second pass: the section lines by name.
    if (sections == 0)
        return;
    sections_.reserve(sections);
    for (std::size_t pos = start_; pos < bytes.size();) {
        const LineSpan span = LineAt(bytes, pos);
        if (OpensSection(bytes, pos))
            sections_.push_back(Entry(*SectionName(bytes.substr(pos, span.textEnd - pos)), pos));
        pos = span.next;
    }
    SortByHash(sections_);
}

std::optional<std::uint32_t> ProfileDocument::FindOriginal(std::string_view section) const
{
    const std::string_view bytes = Bytes();
    return Lookup(sections_, section,
                  [bytes](std::uint32_t at) { return *SectionName(LineText(bytes, at)); });
}

const ProfileDocument::SectionKeys& ProfileDocument::KeysOf(std::uint32_t header) const
{
    const auto found = keys_.find(header);
    if (found != keys_.end())
        return found->second;
    const std::string_view bytes = Bytes();
    SectionKeys keys;
    const std::size_t first = LineAt(bytes, header).next;
    std::size_t count = 0;
    std::size_t pos = first;
    while (pos < bytes.size() && !OpensSection(bytes, pos)) {
        count += KeyNameAt(bytes, pos) ? 1 : 0;
        pos = LineAt(bytes, pos).next;
    }
    keys.end = static_cast<std::uint32_t>(pos);
    if (count > 0) {
        keys.table.reserve(count);
        for (pos = first; pos < keys.end; pos = LineAt(bytes, pos).next)
            if (const auto name = KeyNameAt(bytes, pos))
                keys.table.push_back(Entry(*name, pos));
        SortByHash(keys.table);
    }
    return keys_.emplace(header, std::move(keys)).first->second;
}

std::optional<std::uint32_t> ProfileDocument::FindOriginalKey(std::uint32_t header,
                                                              std::string_view key) const
{
    const std::string_view bytes = Bytes();
    return Lookup(KeysOf(header).table, key, [bytes](std::uint32_t at) { return *KeyNameAt(bytes, at); });
}

const ProfileDocument::EditedSection* ProfileDocument::FindEdited(std::string_view section) const
{
    if (const auto header = FindOriginal(section)) {
        const auto it = edited_.find(*header);
        return it == edited_.end() ? nullptr : &it->second;
    }
    const auto it = addedIndex_.find(AsciiLowercase(section));
    return it == addedIndex_.end() ? nullptr : &added_[it->second];
}

ProfileDocument::EditedSection* ProfileDocument::FindEdited(std::string_view section)
{
    return const_cast<EditedSection*>(std::as_const(*this).FindEdited(section));
}

ProfileDocument::EditedSection& ProfileDocument::Edit(std::uint32_t header)
{
    const auto found = edited_.find(header);
    if (found != edited_.end())
        return found->second;
    const std::string_view bytes = Bytes();
    EditedSection section;
    section.originalEnd = KeysOf(header).end;
    keys_.erase(header);
    for (std::size_t pos = header; pos < section.originalEnd;) {
        const LineSpan span = LineAt(bytes, pos);
        Line line{std::string(bytes.substr(pos, span.textEnd - pos)), Eol::None};
        const std::size_t endLength = span.next - span.textEnd;
        if (endLength == 2)
            line.eol = Eol::CrLf;
        else if (endLength == 1)
            line.eol = bytes[span.textEnd] == '\n' ? Eol::Lf : Eol::Cr;
        section.lines.push_back(std::move(line));
        pos = span.next;
    }
    return edited_.emplace(header, std::move(section)).first->second;
}

std::optional<std::uint32_t> ProfileDocument::FindKey(const EditedSection& section,
                                                      std::string_view key) const
{
    if (!section.indexed) {
        section.keys.clear();
        section.repeats.clear();
        for (std::uint32_t i = 1; i < section.lines.size(); ++i)
            if (auto name = LiveKeyName(section.lines[i])) {
                std::string lower = AsciiLowercase(*name);
                if (section.keys.count(lower))
                    section.repeats[std::move(lower)].push_back(i);
                else
                    section.keys.emplace(std::move(lower), i);
            }
        section.indexed = true;
    }
    const auto it = section.keys.find(AsciiLowercase(key));
    if (it == section.keys.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const
{
    if (const EditedSection* s = FindEdited(section)) {
        const auto index = FindKey(*s, key);
        if (!index)
            return std::nullopt;
        return ValueOfLine(s->lines[*index].text);
    }
    const auto header = FindOriginal(section);
    if (!header)
        return std::nullopt;
    const auto line = FindOriginalKey(*header, key);
    if (!line)
        return std::nullopt;
    return ValueOfLine(LineText(Bytes(), *line));
}

std::optional<std::vector<std::string_view>> ProfileDocument::KeyNames(std::string_view section) const
{
    std::vector<std::string_view> names;
    if (const EditedSection* s = FindEdited(section)) {
        for (std::size_t i = 1; i < s->lines.size(); ++i)
            if (auto name = LiveKeyName(s->lines[i]))
                names.push_back(*name);
        return names;
    }
    const auto header = FindOriginal(section);
    if (!header)
        return std::nullopt;
    const std::string_view bytes = Bytes();
    const std::uint32_t end = KeysOf(*header).end;
    for (std::size_t pos = LineAt(bytes, *header).next; pos < end; pos = LineAt(bytes, pos).next)
        if (auto name = KeyNameAt(bytes, pos))
            names.push_back(*name);
    return names;
}

std::optional<std::string_view> ProfileDocument::LiveKeyName(const Line& line)
{
    return line.deleted ? std::nullopt : KeyName(line.text);
}

void ProfileDocument::AddLineEnd(Line& line) const
{
    if (line.eol == Eol::None)
        line.eol = newLineEnd_;
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    EditedSection* s = FindEdited(section);
    if (!s) {
        if (const auto header = FindOriginal(section)) {
            // A key that already holds the value leaves the section as read.
            if (const auto line = FindOriginalKey(*header, key))
                if (ValueOfLine(LineText(Bytes(), *line)) == value)
                    return false;
            s = &Edit(*header);
        }
    }
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append("=").append(value);

    if (!s) {
        // A new section goes at the end of the file.
        EditedSection added;
        std::string header;
        header.reserve(section.size() + 2);
        header.append("[").append(section).append("]");
        added.lines.push_back({std::move(header), newLineEnd_});
        added.lines.push_back({std::move(text), newLineEnd_});
        addedIndex_.try_emplace(AsciiLowercase(section), added_.size());
        added_.push_back(std::move(added));
        return true;
    }

    if (const auto index = FindKey(*s, key)) {
        Line& line = s->lines[*index];
        if (ValueOfLine(line.text) == value)
            return false;
        line.text = std::move(text);
        return true;
    }

    // A new key goes behind the section's last key line (behind its header
    // when it has none), so trailing blank and comment lines stay in front
    // of the next section.
    std::size_t after = 0;
    for (std::size_t i = s->lines.size(); i-- > 1;)
        if (LiveKeyName(s->lines[i])) {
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
    EditedSection* s = FindEdited(section);
    if (!s) {
        const auto header = FindOriginal(section);
        if (!header || !FindOriginalKey(*header, key))
            return false;
        s = &Edit(*header);
    }
    const auto index = FindKey(*s, key);
    if (!index)
        return false;
    // The line is marked, not erased: no other line moves, so the index
    // stays valid and each delete costs the same in a section of any size.
    s->lines[*index].deleted = true;
    const std::string lower = AsciiLowercase(key);
    const auto repeat = s->repeats.find(lower);
    if (repeat == s->repeats.end()) {
        s->keys.erase(lower);
    } else {
        s->keys[lower] = repeat->second.front();
        repeat->second.erase(repeat->second.begin());
        if (repeat->second.empty())
            s->repeats.erase(repeat);
    }
    return true;
}

void ProfileDocument::AppendEol(std::string& out, Eol eol)
{
    switch (eol) {
    case Eol::CrLf:
        out.append("\r\n");
        break;
    case Eol::Lf:
        out.push_back('\n');
        break;
    case Eol::Cr:
        out.push_back('\r');
        break;
    case Eol::None:
        break;
    }
}

std::string ProfileDocument::Serialize() const
{
    const std::string_view bytes = Bytes();
    std::size_t size = bytes.size();
    const auto linesSize = [](const EditedSection& s) {
        std::size_t n = 0;
        for (const Line& line : s.lines)
            n += line.text.size() + 2;
        return n;
    };
    for (const auto& entry : edited_)
        size += linesSize(entry.second);
    for (const EditedSection& s : added_)
        size += linesSize(s);
    std::string out;
    out.reserve(size + 2);
    const auto appendLines = [&out](const EditedSection& s) {
        for (const Line& line : s.lines) {
            if (line.deleted)
                continue;
            out.append(line.text);
            AppendEol(out, line.eol);
        }
    };
    std::size_t pos = 0;
    for (const auto& [header, section] : edited_) {
        out.append(bytes.substr(pos, header - pos));
        appendLines(section);
        pos = section.originalEnd;
    }
    out.append(bytes.substr(pos));
    if (!added_.empty()) {
        if (out.size() > start_ && out.back() != '\n' && out.back() != '\r')
            AppendEol(out, newLineEnd_);
        for (const EditedSection& s : added_)
            appendLines(s);
    }
    return out;
}

}  // namespace sh3
