// Helmtune's window scenarios: each written once and run on the Qt and on
// the Win32 window through their drivers, one test line per front end.
#pragma once

#include <string>
#include <vector>

#include "helmtune_sample_game.h"
#include "helmtune_window_driver.h"

namespace sh3::helmtune::testing {

// A control, its caption (nullptr for boxes and lists) and its place in
// pixels at 96 dots per inch (twips / 15).
struct Placement {
    std::string name;
    const char* caption;
    sh3::testing::ControlPlace place;
};
// Every control of the window.
std::vector<Placement> Placements();

// Start-up and what the window shows.
void EveryControlAtItsPlace(HelmtuneWindowDriver& window);
void LoadShowsTheGameSettings(HelmtuneWindowDriver& window);
void MissingGameFileAtStartLeavesTheWindowUnloaded(HelmtuneWindowDriver& window);
void OneClickTogglesOneZoomLevel(HelmtuneWindowDriver& window);

// Saving.
void SaveWritesTheUsersChoices(HelmtuneWindowDriver& window);
void SecondSaveChangesNothingMore(HelmtuneWindowDriver& window);
void SaveWithoutTheDocumentsGameFolderStillWritesTheGame(HelmtuneWindowDriver& window);
void BlankZoomBoxKeepsItsStoredValue(HelmtuneWindowDriver& window);
void SaveAsksFirstAboutAFileChangedOnDisk(HelmtuneWindowDriver& window, const ChangedOnDiskCase& c);
void ClosingAsksOnlyWithUnsavedChanges(HelmtuneWindowDriver& window, const CloseCase& c);

// Reloading.
void ReloadDropsUnsavedChanges(HelmtuneWindowDriver& window);
void ReloadShowsFilesChangedMeanwhile(HelmtuneWindowDriver& window);
void ReloadWithoutMapsCfgEndsWithTheMissingFileMessage(HelmtuneWindowDriver& window);

}  // namespace sh3::helmtune::testing
