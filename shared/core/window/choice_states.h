// What a choice box and a multi-selection list hold: their entries and which
// of them are chosen. A window shows exactly this, through its control table
// (window_table.h); the tools' rules work on it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh3 {

// A drop-down list from which one entry is chosen, or none (-1).
struct ChoiceBoxState {
    std::vector<std::string> entries;
    int chosen = -1;

    void Clear()
    {
        entries.clear();
        chosen = -1;
    }
    void Add(std::string_view entry) { entries.emplace_back(entry); }

    // Chooses entry `index`; a position outside -1 .. count - 1 is refused
    // and leaves the box as it was.
    bool Choose(int index)
    {
        if (index < -1 || index >= static_cast<int>(entries.size()))
            return false;
        chosen = index;
        return true;
    }

    // The text of the chosen entry, or nothing when no entry is chosen.
    std::optional<std::string> ChosenText() const
    {
        if (chosen < 0 || chosen >= static_cast<int>(entries.size()))
            return std::nullopt;
        return entries[static_cast<std::size_t>(chosen)];
    }

    bool operator==(const ChoiceBoxState&) const = default;
};

// An always-open list in which any number of entries may be selected.
struct MultiListState {
    std::vector<std::string> entries;
    std::vector<bool> selected;

    void Clear()
    {
        entries.clear();
        selected.clear();
    }
    void Add(std::string_view entry, bool isSelected)
    {
        entries.emplace_back(entry);
        selected.push_back(isSelected);
    }

    bool operator==(const MultiListState&) const = default;
};

}  // namespace sh3
