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

// The start of the line before the one that starts at `pos` (> 0).
std::size_t PreviousLineStart(std::string_view bytes, std::size_t pos)
{
    std::size_t end = pos - 1;  // the previous line's line end
    if (bytes[end] == '\n' && end > 0 && bytes[end - 1] == '\r')
        --end;
    while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
        --end;
    return end;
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

const ProfileDocument::EditedSection* ProfileDocument::FindEdited(std::uint32_t header) const
{
    const auto it = edited_.find(header);
    return it == edited_.end() ? nullptr : &it->second;
}

const ProfileDocument::NewSection* ProfileDocument::FindNew(std::string_view section) const
{
    const auto it = addedIndex_.find(AsciiLowercase(section));
    return it == addedIndex_.end() ? nullptr : &added_[it->second];
}

ProfileDocument::NewSection* ProfileDocument::FindNew(std::string_view section)
{
    return const_cast<NewSection*>(std::as_const(*this).FindNew(section));
}

ProfileDocument::EditedSection& ProfileDocument::Edit(std::uint32_t header)
{
    const auto found = edited_.find(header);
    if (found != edited_.end())
        return found->second;
    const SectionKeys& keys = KeysOf(header);
    EditedSection section;
    section.originalEnd = keys.end;
    for (const std::uint64_t entry : keys.table) {
        const auto offset = static_cast<std::uint32_t>(entry);
        if (!section.lastKeyLine || offset > *section.lastKeyLine)
            section.lastKeyLine = offset;
    }
    return edited_.emplace(header, std::move(section)).first->second;
}

std::string_view ProfileDocument::TextOf(const EditedSection& section, std::uint32_t line) const
{
    const auto edit = section.edits.find(line);
    if (edit != section.edits.end() && edit->second.text)
        return *edit->second.text;
    return LineText(Bytes(), line);
}

bool ProfileDocument::IsLiveKeyLine(const EditedSection& section, std::uint32_t line) const
{
    const auto edit = section.edits.find(line);
    if (edit == section.edits.end())
        return KeyNameAt(Bytes(), line).has_value();
    if (edit->second.deleted)
        return false;
    return edit->second.text ? KeyName(*edit->second.text).has_value() : KeyNameAt(Bytes(), line).has_value();
}

std::optional<std::uint32_t> ProfileDocument::FindLiveKey(std::uint32_t header, const EditedSection& section,
                                                          std::string_view key) const
{
    const std::string_view bytes = Bytes();
    const std::vector<std::uint64_t>& table = KeysOf(header).table;
    const std::uint64_t hash = HashIgnoringCase(key) & 0xFFFFFFFF00000000ULL;
    for (auto it = std::lower_bound(table.begin(), table.end(), hash);
         it != table.end() && (*it & 0xFFFFFFFF00000000ULL) == hash; ++it) {
        const auto offset = static_cast<std::uint32_t>(*it);
        if (!EqualIgnoringAsciiCase(*KeyNameAt(bytes, offset), key))
            continue;
        const auto edit = section.edits.find(offset);
        if (edit == section.edits.end() || !edit->second.deleted)
            return offset;
    }
    return std::nullopt;
}

const ProfileDocument::Line* ProfileDocument::FindAddedKey(const EditedSection& section,
                                                           std::string_view key) const
{
    const auto it = section.addedKeys.find(AsciiLowercase(key));
    if (it == section.addedKeys.end())
        return nullptr;
    for (const auto& [after, index] : it->second) {
        const Line& line = section.added.at(after)[index];
        if (!line.deleted)
            return &line;
    }
    return nullptr;
}

ProfileDocument::Line* ProfileDocument::FindAddedKey(EditedSection& section, std::string_view key) const
{
    return const_cast<Line*>(FindAddedKey(std::as_const(section), key));
}

std::uint32_t ProfileDocument::InsertionPoint(std::uint32_t header, EditedSection& section) const
{
    // Behind the last key line that is not deleted, as read or added (the
    // lines added behind a line follow it), else behind the header.
    std::uint32_t after = section.lastKeyLine.value_or(header);
    for (auto it = section.added.rbegin(); it != section.added.rend() && it->first >= after; ++it) {
        const bool live = std::any_of(it->second.rbegin(), it->second.rend(),
                                      [](const Line& line) { return !line.deleted; });
        if (live) {
            after = it->first;
            break;
        }
    }
    // The file's last line gets a line end once a line follows it.
    const LineSpan span = LineAt(Bytes(), after);
    if (span.next == span.textEnd)
        section.edits[after].endAdded = true;
    return after;
}

std::optional<std::string_view> ProfileDocument::Value(std::string_view section, std::string_view key) const
{
    if (const auto header = FindOriginal(section)) {
        if (const EditedSection* s = FindEdited(*header)) {
            if (const auto line = FindLiveKey(*header, *s, key))
                return ValueOfLine(TextOf(*s, *line));
            if (const Line* line = FindAddedKey(*s, key))
                return ValueOfLine(line->text);
            return std::nullopt;
        }
        const auto line = FindOriginalKey(*header, key);
        if (!line)
            return std::nullopt;
        return ValueOfLine(LineText(Bytes(), *line));
    }
    if (const NewSection* s = FindNew(section)) {
        const auto it = s->keys.find(AsciiLowercase(key));
        if (it != s->keys.end())
            return ValueOfLine(s->lines[it->second].text);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string_view>> ProfileDocument::KeyNames(std::string_view section) const
{
    std::vector<std::string_view> names;
    const auto header = FindOriginal(section);
    if (!header) {
        const NewSection* s = FindNew(section);
        if (!s)
            return std::nullopt;
        for (std::size_t i = 1; i < s->lines.size(); ++i)
            if (auto name = LiveKeyName(s->lines[i]))
                names.push_back(*name);
        return names;
    }
    const std::string_view bytes = Bytes();
    const std::uint32_t end = KeysOf(*header).end;
    const EditedSection* s = FindEdited(*header);
    const auto addedBehind = [&](std::uint32_t line) {
        if (!s)
            return;
        const auto it = s->added.find(line);
        if (it != s->added.end())
            for (const Line& added : it->second)
                if (auto name = LiveKeyName(added))
                    names.push_back(*name);
    };
    addedBehind(*header);
    for (std::size_t pos = LineAt(bytes, *header).next; pos < end; pos = LineAt(bytes, pos).next) {
        const auto line = static_cast<std::uint32_t>(pos);
        if (!s) {
            if (auto name = KeyNameAt(bytes, pos))
                names.push_back(*name);
            continue;
        }
        if (IsLiveKeyLine(*s, line))
            names.push_back(*KeyName(TextOf(*s, line)));
        addedBehind(line);
    }
    return names;
}

std::optional<std::string_view> ProfileDocument::LiveKeyName(const Line& line)
{
    return line.deleted ? std::nullopt : KeyName(line.text);
}

bool ProfileDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text;
    text.reserve(key.size() + 1 + value.size());
    text.append(key).append("=").append(value);

    if (const auto header = FindOriginal(section)) {
        EditedSection* s = const_cast<EditedSection*>(FindEdited(*header));
        if (!s) {
            // A key that already holds the value leaves the section as read.
            if (const auto line = FindOriginalKey(*header, key))
                if (ValueOfLine(LineText(Bytes(), *line)) == value)
                    return false;
            s = &Edit(*header);
        }
        if (const auto line = FindLiveKey(*header, *s, key)) {
            if (ValueOfLine(TextOf(*s, *line)) == value)
                return false;
            s->edits[*line].text = std::move(text);
            return true;
        }
        if (Line* line = FindAddedKey(*s, key)) {
            if (ValueOfLine(line->text) == value)
                return false;
            line->text = std::move(text);
            return true;
        }
        // A new key goes behind the section's last key line (behind its
        // header when it has none), so trailing blank and comment lines
        // stay in front of the next section.
        const std::uint32_t after = InsertionPoint(*header, *s);
        std::vector<Line>& lines = s->added[after];
        s->addedKeys[AsciiLowercase(key)].emplace_back(after, static_cast<std::uint32_t>(lines.size()));
        lines.push_back(Line{std::move(text), newLineEnd_});
        return true;
    }

    NewSection* s = FindNew(section);
    if (!s) {
        // A new section goes at the end of the file.
        NewSection added;
        std::string header;
        header.reserve(section.size() + 2);
        header.append("[").append(section).append("]");
        added.lines.push_back({std::move(header), newLineEnd_});
        added.lines.push_back({std::move(text), newLineEnd_});
        added.keys.emplace(AsciiLowercase(key), 1);
        addedIndex_.try_emplace(AsciiLowercase(section), added_.size());
        added_.push_back(std::move(added));
        return true;
    }
    const std::string lower = AsciiLowercase(key);
    if (const auto it = s->keys.find(lower); it != s->keys.end()) {
        Line& line = s->lines[it->second];
        if (ValueOfLine(line.text) == value)
            return false;
        line.text = std::move(text);
        return true;
    }
    // Behind the last key line not deleted: only deleted lines follow it,
    // so no line that the index holds moves.
    std::size_t after = 0;
    for (std::size_t i = s->lines.size(); i-- > 1;)
        if (LiveKeyName(s->lines[i])) {
            after = i;
            break;
        }
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
                    Line{std::move(text), newLineEnd_});
    s->keys.emplace(lower, static_cast<std::uint32_t>(after + 1));
    return true;
}

bool ProfileDocument::Delete(std::string_view section, std::string_view key)
{
    if (const auto header = FindOriginal(section)) {
        EditedSection* s = const_cast<EditedSection*>(FindEdited(*header));
        if (!s) {
            if (!FindOriginalKey(*header, key))
                return false;
            s = &Edit(*header);
        }
        if (const auto line = FindLiveKey(*header, *s, key)) {
            // The line is marked, not erased: a later line of the same key
            // counts from now on, as a fresh read of the file would find.
            s->edits[*line].deleted = true;
            if (s->lastKeyLine == *line) {
                // The key line before it, looking back line by line: the
                // last key line only ever moves up, so all such looks of a
                // save take no longer than one pass over the section.
                const std::string_view bytes = Bytes();
                const std::size_t first = LineAt(bytes, *header).next;
                s->lastKeyLine.reset();
                for (std::size_t pos = *line; pos > first;) {
                    pos = PreviousLineStart(bytes, pos);
                    if (IsLiveKeyLine(*s, static_cast<std::uint32_t>(pos))) {
                        s->lastKeyLine = static_cast<std::uint32_t>(pos);
                        break;
                    }
                }
            }
            return true;
        }
        if (Line* line = FindAddedKey(*s, key)) {
            line->deleted = true;
            return true;
        }
        return false;
    }
    NewSection* s = FindNew(section);
    if (!s)
        return false;
    const auto it = s->keys.find(AsciiLowercase(key));
    if (it == s->keys.end())
        return false;
    s->lines[it->second].deleted = true;
    s->keys.erase(it);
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
    for (const auto& [header, section] : edited_) {
        for (const auto& [line, edit] : section.edits)
            size += edit.text ? edit.text->size() + 2 : 2;
        for (const auto& [line, lines] : section.added)
            for (const Line& added : lines)
                size += added.text.size() + 2;
    }
    for (const NewSection& s : added_)
        for (const Line& line : s.lines)
            size += line.text.size() + 2;
    std::string out;
    out.reserve(size + 2);
    const auto appendLines = [&out](const std::vector<Line>& lines) {
        for (const Line& line : lines) {
            if (line.deleted)
                continue;
            out.append(line.text);
            AppendEol(out, line.eol);
        }
    };
    std::size_t pos = 0;
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    for (const auto& [header, section] : edited_) {
        // The lines with a change or added lines behind them, in file
        // order; the bytes between them are copied as they are.
        auto edit = section.edits.begin();
        auto added = section.added.begin();
        while (edit != section.edits.end() || added != section.added.end()) {
            const std::uint32_t at = std::min(edit != section.edits.end() ? edit->first : kNone,
                                              added != section.added.end() ? added->first : kNone);
            out.append(bytes.substr(pos, at - pos));
            const LineSpan span = LineAt(bytes, at);
            const LineEdit* change =
                edit != section.edits.end() && edit->first == at ? &edit->second : nullptr;
            if (!change || !change->deleted) {
                if (change && change->text) {
                    out.append(*change->text);
                    out.append(bytes.substr(span.textEnd, span.next - span.textEnd));
                } else {
                    out.append(bytes.substr(at, span.next - at));
                }
                if (change && change->endAdded && span.next == span.textEnd)
                    AppendEol(out, newLineEnd_);
            }
            if (change)
                ++edit;
            if (added != section.added.end() && added->first == at) {
                appendLines(added->second);
                ++added;
            }
            pos = span.next;
        }
    }
    out.append(bytes.substr(pos));
    if (!added_.empty()) {
        if (out.size() > start_ && out.back() != '\n' && out.back() != '\r')
            AppendEol(out, newLineEnd_);
        for (const NewSection& s : added_)
            appendLines(s.lines);
    }
    return out;
}

}  // namespace sh3
