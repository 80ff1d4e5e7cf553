// Tubeload's window scenarios: each written once and run on the Qt and on
// the Win32 window through their drivers, one test line per front end.
#pragma once

#include "tubeload_expected_files.h"
#include "tubeload_start_cases.h"
#include "tubeload_window_driver.h"

namespace sh3::tubeload::testing {

// Start-up and what the window shows.
void OpensOnTheFirstSubmarineAndYear(TubeloadWindowDriver& window);
void FixedControlsSitInPlaceWithTheirCaptions(TubeloadWindowDriver& window);
void ShowsTheStopMessageAndEnds(TubeloadWindowDriver& window, const StartFailure& failure);
void ChoosingASubmarineRebuildsTheGridAndShrinksTheWindow(TubeloadWindowDriver& window);

// Saving.
void ChoosingYearAndSlotThenSavingWritesThatYear(TubeloadWindowDriver& window);
void SaveToAllYearsAsksBeforeWritingEveryYear(TubeloadWindowDriver& window, const SaveAllCase& c);
void DefaultAllThenSaveChangesOnlyTheFirstYear(TubeloadWindowDriver& window);
void ChangeAllSetsEverySlotWithoutWriting(TubeloadWindowDriver& window);
// Needs a basic.cfg that its mode bits make read-only.
void SaveStaysEnabledWhenTheFileCannotBeWritten(TubeloadWindowDriver& window);
void ClosingAsksOnlyWithAnUnsavedLoadout(TubeloadWindowDriver& window, const CloseCase& c);

// Hidden mode.
void OnlyTheExactWordMakesTheCountsEditable(TubeloadWindowDriver& window, const CommandLineCase& c);
void ACountTypedInHiddenModeShapesTheGridAndIsSaved(TubeloadWindowDriver& window);
void TypingIntoACountBoxOutsideHiddenModeChangesNothing(TubeloadWindowDriver& window);

}  // namespace sh3::tubeload::testing
