// Tubeload's Win32 controls by name: each control of the window carries the
// id given here, so that tests (in the process and from outside it) find a
// control by the name it has in the Qt window.
#pragma once

#include <optional>
#include <string_view>

namespace sh3::tubeload::win32 {

enum ControlId : int {
    kImbSub = 100,
    kImgSubs0 = 101,  // 101 to 104
    kCmdSave = 110,
    kCommand1 = 111,
    kCmdChangeAll = 112,
    kCmdResetAll = 113,
    kCboSubList = 120,
    kCboYear = 121,
    kLblForeTubes = 130,
    kLblAftTubes = 131,
    kTxtForeReserve = 140,
    kTxtForeExtra = 141,
    kTxtForeExternal = 142,
    kTxtAftReserve = 143,
    kTxtAftExternal = 144,
    kLabel1Base = 150,       // Label1_<i>: 150 + i
    kLblTubeBase = 0x1000,   // lblTube_<r>: 0x1000 + r, r up to kMaxNamedCaption
    kCboTubeBase = 0x8000,   // cboTube_<r>: 0x8000 + r, r up to 0x7FFF
};

inline constexpr int kMaxNamedCaption = 0x7000 - 1;

// The id of the control called `name` ("cmdSave", "cboTube_3", "Label1_5"),
// or nothing for a name the window does not have.
std::optional<int> ControlIdOf(std::string_view name);

}  // namespace sh3::tubeload::win32
