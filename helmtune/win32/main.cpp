// Helmtune for Windows: tweaks Silent Hunter III's time compression, map
// zoom and target identification settings in the game's own files.
#include <windows.h>

#include <commctrl.h>

#include "helmtune/core/game_files.h"
#include "helmtune/core/helmtune_program.h"
#include "helmtune/win32/helmtune_win32_form1.h"
#include "shared/win32/virtual_store_check.h"
#include "shared/win32/win32_program_start.h"
#include "shared/win32/win32_scale.h"
#include "shared/win32/win32_toolkit.h"
#include "shared/win32/win32_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    sh3::win32::Win32Toolkit toolkit;
    if (const auto status = sh3::win32::AnswerWithoutWindow(toolkit.Arguments(), sh3::helmtune::kProgramInfo))
        return *status;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    sh3::ShowFailureReportsWith(toolkit);

    sh3::helmtune::Form1 form(toolkit, instance, sh3::win32::ScreenDpi(), true);
    // Reads the game's files before the window appears; a missing game
    // folder or file ends the program with a message instead.
    form.Form_Load();
    if (!form.IsLoaded())
        return 1;
    // A game under Program Files may read the player's own copies of its
    // files, which the window then shows and saves: the player is told.
    sh3::win32::TellWhereTheGameReads(toolkit, "Helmtune", form.GameFolder(),
                                      sh3::helmtune::RequiredGameFiles());
    toolkit.SetOwnerWindow(form.Handle());
    ShowWindow(form.Handle(), show);
    return sh3::win32::RunMessageLoop(form.Handle());
}
