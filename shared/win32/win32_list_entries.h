// Contents of choice boxes (drop-down lists) and multi-selection lists.
// Entries are Windows-1252 text.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace sh3::win32 {

void SetEntries(HWND choiceBox, const std::vector<std::string>& entries);
// Chooses entry `index` (-1: none); false when the box has no such entry.
bool ChooseEntry(HWND choiceBox, int index);
int ChosenEntry(HWND choiceBox);
std::string EntryText(HWND choiceBox, int index);

void SetListEntries(HWND list, const std::vector<std::string>& entries, const std::vector<bool>& selected);
std::vector<bool> SelectedEntries(HWND list);

}  // namespace sh3::win32
