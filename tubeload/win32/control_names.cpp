/*
 * Turns a control's name into its Win32 id. ControlIdOf first looks for the whole name in a fixed
 * table, then tries each numbered family, using IndexAfter to read the number at the end.
 */
#include "tubeload/win32/control_names.h"

#include <array>
#include <charconv>
#include <utility>

namespace sh3::tubeload::win32 {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 15> kFixed = {{
    {"imbSub", kImbSub},
    {"cmdSave", kCmdSave},
    {"Command1", kCommand1},
    {"cmdChangeAll", kCmdChangeAll},
    {"cmdResetAll", kCmdResetAll},
    {"cboSubList", kCboSubList},
    {"cboYear", kCboYear},
    {"lblForeTubes", kLblForeTubes},
    {"lblAftTubes", kLblAftTubes},
    {"txtForeReserve", kTxtForeReserve},
    {"txtForeExtra", kTxtForeExtra},
    {"txtForeExternal", kTxtForeExternal},
    {"txtAftReserve", kTxtAftReserve},
    {"txtAftExternal", kTxtAftExternal},
    {"cboTube_0", kCboTubeBase},
}};

// The index after "prefix_", or nothing.
std::optional<int> IndexAfter(std::string_view name, std::string_view prefix)
{
    // A bare prefix such as "Label1_" has no digits and is refused here.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest must be a number: "3x", a negative index and one too large for int all give
    // nothing.
    if (error != std::errc() || end != digits.data() + digits.size() || index < 0)
        return std::nullopt;
    return index;
}

}  // namespace

std::optional<int> ControlIdOf(std::string_view name)
{
    for (const auto& [fixed, id] : kFixed)
        if (fixed == name)
            return id;
    if (const auto i = IndexAfter(name, "imgSubs_"); i && *i <= 3)
        return kImgSubs0 + *i;
    if (const auto i = IndexAfter(name, "Label1_"); i && *i <= 7 && *i != 6)
        return kLabel1Base + *i;
    // The highest caption gets 0x1000 + 0x6FFF = 0x7FFF, just below the first list id, 0x8000.
    if (const auto r = IndexAfter(name, "lblTube_"); r && *r <= kMaxNamedCaption)
        return kLblTubeBase + *r;
    // 0x8000 + 0x7FFF = 0xFFFF, the largest id that fits the 16 bits WM_COMMAND has for it.
    if (const auto r = IndexAfter(name, "cboTube_"); r && *r <= 0x7FFF)
        return kCboTubeBase + *r;
    return std::nullopt;
}

}  // namespace sh3::tubeload::win32
