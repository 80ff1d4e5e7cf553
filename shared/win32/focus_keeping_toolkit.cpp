#include "shared/win32/focus_keeping_toolkit.h"

namespace sh3::win32 {
namespace {

// Gives the focus back to `control` once a box has ended, where it still
// is a window that may have it.
class FocusGivenBack {
public:
    FocusGivenBack() : control_(GetFocus()) { }
    ~FocusGivenBack()
    {
        if (control_ != nullptr && IsWindow(control_) && IsWindowEnabled(control_) && GetFocus() != control_)
            SetFocus(control_);
    }
    FocusGivenBack(const FocusGivenBack&) = delete;
    FocusGivenBack& operator=(const FocusGivenBack&) = delete;

private:
    HWND control_;
};

}  // namespace

MsgAnswer FocusKeepingToolkit::ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                                           MsgButtons buttons)
{
    const FocusGivenBack focus;
    return toolkit_.ShowMessage(text, title, icon, buttons);
}

std::string FocusKeepingToolkit::ChooseFolder(const std::string& title, const std::string& startFolder)
{
    const FocusGivenBack focus;
    return toolkit_.ChooseFolder(title, startFolder);
}

}  // namespace sh3::win32
