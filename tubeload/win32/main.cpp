// Tubeload: edits the torpedo loadouts of Silent Hunter III's submarines.
#include <windows.h>

#include <commctrl.h>

#include "shared/win32/virtual_store_check.h"
#include "shared/win32/win32_program_start.h"
#include "shared/win32/win32_toolkit.h"
#include "shared/win32/win32_window.h"
#include "tubeload/core/tubeload_program.h"
#include "tubeload/win32/tubeload_win32_form1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    sh3::win32::Win32Toolkit toolkit;
    if (const auto status = sh3::win32::AnswerWithoutWindow(toolkit.Arguments(), sh3::tubeload::kProgramInfo))
        return *status;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    sh3::ShowFailureReportsWith(toolkit);

    sh3::tubeload::win32::Form1 window(toolkit);
    if (!window.Form_Load())
        return 1;
    // A game under Program Files may read the player's own copy of
    // basic.cfg, which the window then shows and saves: the player is told.
    sh3::win32::TellWhereTheGameReads(toolkit, "Tubeload", window.Editor().GameFolder(),
                                      {"data\\Cfg\\basic.cfg"});
    toolkit.SetOwnerWindow(window.Handle());
    ShowWindow(window.Handle(), show);
    UpdateWindow(window.Handle());
    return sh3::win32::RunMessageLoop(window.Handle());
}
