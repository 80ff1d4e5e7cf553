// One profile file in memory. The file's bytes are kept as read; sections
// and keys are found through compact sorted tables of offsets into them,
// built on reading (sections) or on first use (the keys of one section), so that
// reading a file of any shape takes time and memory in proportion to its
// size. The changes of a section are laid over its bytes, line by line;
// every other byte of the file stays as it was.
//
// Lines end in CR LF, LF or a lone CR, and each keeps its own ending. A
// UTF-8 byte-order mark at the start is passed over and kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sh3 {

class ProfileDocument {
public:
    ProfileDocument();
    // Throws std::length_error for a file of 4 GB or more.
    explicit ProfileDocument(std::shared_ptr<const std::string> content);
    explicit ProfileDocument(std::string_view content);

    // The first section of that name (ignoring case), its first key of that
    // name, and the key's value with spaces and tabs around it removed.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // The key names of the first section of that name, in file order; empty
    // when there is no such section.
    std::optional<std::vector<std::string_view>> KeyNames(std::string_view section) const;

    // Sets a key (replacing its line, or adding one at the end of its
    // section, or a new section at the end of the file). A key that already
    // holds the value keeps its line as it is. False when the file's bytes
    // stay the same.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes the key's line. False when there was no such key.
    bool Delete(std::string_view section, std::string_view key);

    // The whole file.
    std::string Serialize() const;

private:
    enum class Eol : std::uint8_t { None, Lf, CrLf, Cr };
    struct Line {
        std::string text;  // without its line end
        Eol eol = Eol::None;
        bool deleted = false;  // a removed key line: skipped, so that no later line moves
    };
    // A section added at the end of the file: lines[0] is its "[name]" line.
    struct NewSection {
        std::vector<Line> lines;
        std::unordered_map<std::string, std::uint32_t> keys;  // lower-case key -> line
    };
    // A change of one line of a section as read.
    struct LineEdit {
        std::optional<std::string> text;  // the line's new text (its line end kept); none: as read
        bool deleted = false;
        bool endAdded = false;  // the file's last line, given a line end as lines now follow it
    };
    // A section as read with its changes laid over its bytes: no line of it
    // is copied but those that change, so that a change to a section of
    // millions of lines costs memory in proportion to the changes alone.
    struct EditedSection {
        std::uint32_t originalEnd = 0;            // where the section ends in the bytes read
        std::map<std::uint32_t, LineEdit> edits;  // by line offset
        std::map<std::uint32_t, std::vector<Line>>
            added;  // new key lines, each after the line at that offset
        // The added key lines by lower-case name: their line offset and index.
        std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint32_t>>> addedKeys;
        // The last key line as read that is not deleted (none: no such line).
        std::optional<std::uint32_t> lastKeyLine;
    };
    // The keys of a section as read, found on first use.
    struct SectionKeys {
        std::uint32_t end = 0;             // offset behind the section's last line
        std::vector<std::uint64_t> table;  // key lines by name: hash (upper half) | offset
    };

    std::string_view Bytes() const { return *content_; }
    void Parse();
    std::optional<std::uint32_t> FindOriginal(std::string_view section) const;
    const SectionKeys& KeysOf(std::uint32_t header) const;
    std::optional<std::uint32_t> FindOriginalKey(std::uint32_t header, std::string_view key) const;
    const EditedSection* FindEdited(std::uint32_t header) const;
    EditedSection& Edit(std::uint32_t header);
    // The first key line of that name as read that is not deleted.
    std::optional<std::uint32_t> FindLiveKey(std::uint32_t header, const EditedSection& section,
                                             std::string_view key) const;
    // The added key line of that name that is not deleted.
    Line* FindAddedKey(EditedSection& section, std::string_view key) const;
    const Line* FindAddedKey(const EditedSection& section, std::string_view key) const;
    // The text of a line as read, with its change.
    std::string_view TextOf(const EditedSection& section, std::uint32_t line) const;
    bool IsLiveKeyLine(const EditedSection& section, std::uint32_t line) const;
    // Where the section's next key line goes: behind the line at the
    // returned offset (behind its added lines).
    std::uint32_t InsertionPoint(std::uint32_t header, EditedSection& section) const;
    NewSection* FindNew(std::string_view section);
    const NewSection* FindNew(std::string_view section) const;
    // The key name of a line that is a key line and not deleted.
    static std::optional<std::string_view> LiveKeyName(const Line& line);
    static void AppendEol(std::string& out, Eol eol);

    std::shared_ptr<const std::string> content_;
    std::uint32_t start_ = 0;  // behind a byte-order mark
    Eol newLineEnd_ = Eol::CrLf;
    // Section lines by name: hash (upper half) | offset, sorted.
    std::vector<std::uint64_t> sections_;
    mutable std::unordered_map<std::uint32_t, SectionKeys> keys_;  // by header offset
    std::map<std::uint32_t, EditedSection> edited_;                // by header offset
    std::vector<NewSection> added_;                                // new sections, in order
    std::unordered_map<std::string, std::size_t> addedIndex_;      // lower-case name -> added_
};

}  // namespace sh3
