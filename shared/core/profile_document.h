// One profile file in memory: its lines, byte for byte, with an index of
// sections and keys. Edits change single lines and leave every other byte
// as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sh3 {

class ProfileDocument {
public:
    explicit ProfileDocument(std::string_view content = {});

    // The first section of that name (ignoring case), its first key of that
    // name, and the key's value with spaces and tabs around it removed.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // The key names of the first section of that name, in file order; empty
    // when there is no such section.
    std::optional<std::vector<std::string_view>> KeyNames(std::string_view section) const;

    // Sets a key (replacing its line, or adding one at the end of its
    // section, or a new section at the end of the file). False when the
    // file's bytes stay the same.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes the key's line. False when there was no such key.
    bool Delete(std::string_view section, std::string_view key);

    // The whole file.
    std::string Serialize() const;

private:
    enum class Eol : std::uint8_t { None, Lf, CrLf };
    struct Line {
        std::string text;  // without its line end
        Eol eol = Eol::None;
    };
    struct Section {
        std::string lowerName;
        std::vector<Line> lines;  // lines[0] is the "[name]" line, except in the leading block
        // lower-case key -> index into lines, built on first use
        mutable std::unordered_map<std::string, std::uint32_t> keys;
        mutable bool indexed = false;
    };

    const Section* FindSection(std::string_view section) const;
    Section* FindSection(std::string_view section);
    std::optional<std::uint32_t> FindKey(const Section& section, std::string_view key) const;
    void IndexKeys(const Section& section) const;
    void AddLineEnd(Line& line) const;

    std::vector<Section> sections_;  // sections_[0]: the lines before the first section
    std::unordered_map<std::string, std::uint32_t> sectionIndex_;
    Eol newLineEnd_ = Eol::CrLf;
};

}  // namespace sh3
