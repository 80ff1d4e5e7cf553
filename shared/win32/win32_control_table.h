// Each control of a window by its name: "cboTC_3", "Command1". The table
// also gives each control its name to carry (win32_control_name.h), so
// that it is found the same way from outside the process.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sh3::win32 {

class ControlTable {
public:
    ControlTable() = default;
    ~ControlTable();
    ControlTable(const ControlTable&) = delete;
    ControlTable& operator=(const ControlTable&) = delete;

    void Add(std::string name, HWND control);
    // Gives a control of the table another name.
    void Rename(HWND control, std::string name);
    // Takes a control out of the table (before it is destroyed).
    void Remove(HWND control);

    // The control, or nullptr when no control has that name.
    HWND Find(std::string_view name) const;
    const std::vector<std::pair<std::string, HWND>>& All() const { return controls_; }

private:
    std::vector<std::pair<std::string, HWND>> controls_;
    std::vector<ATOM> atoms_;  // the name each control carries, by index
};

}  // namespace sh3::win32
