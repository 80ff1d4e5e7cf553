#include "helmtune/core/helmtune_settings.h"

#include "helmtune/core/game_files.h"
#include "shared/core/game_finding/game_locator.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_problems.h"
#include "shared/core/special_folder/special_folder.h"
#include "shared/core/window/gone_files.h"
#include "shared/core/window/save_messages.h"
#include "shared/core/window/save_wait.h"
#include "shared/core/window/unfinished_saves.h"

namespace sh3::helmtune {

bool HelmtuneSettings::Load(Toolkit& toolkit)
{
    UndoUnfinishedSaves(toolkit, "Helmtune");
    std::string folder = LocateGameFolder(toolkit, RequiredGameFiles());
    if (folder.empty())
        return false;
    gameFolder_ = std::move(folder);
    TakeReadFailures();  // what earlier reads left is not this load's
    LoadTimeCompression(gameFolder_, controls.timeCompression);
    LoadMapZoom(gameFolder_, controls.mapZoom);
    LoadTargetIdentification(gameFolder_, controls.autoIdent);
    saved_ = controls;
    savedSign_.Clear();  // the settings as read, not a save, are shown now
    NoteFileVersions();
    // A game file that cannot be used, or a read that failed while loading,
    // is said now, in one message, rather than at the first save.
    std::vector<std::string> files;
    for (const std::string& file : RequiredGameFiles())
        files.push_back(gameFolder_ + file);
    if (const auto problems = UnusableFiles(files); !problems.empty())
        toolkit.ShowMessage(UnusableFilesMessage(problems), "Helmtune", MsgIcon::Stop, MsgButtons::Ok);
    return true;
}

void HelmtuneSettings::NoteFileVersions()
{
    fileVersions_.clear();
    for (const std::string& file : RequiredGameFiles())
        fileVersions_.emplace_back(gameFolder_ + file, ProfileFileVersion(gameFolder_ + file));
}

std::vector<std::string> HelmtuneSettings::FilesChangedOnDisk() const
{
    std::vector<std::string> changed;
    // A file gone since it was read is no change to overwrite: the save
    // names it as gone (no file is made in its place) and writes the rest.
    for (const auto& [file, version] : fileVersions_)
        if (const ProfileVersion now = ProfileFileVersion(file); now != version && !FileIsGone(version, now))
            changed.push_back(file);
    return changed;
}

SaveOutcome HelmtuneSettings::Save(Toolkit& toolkit)
{
    const SaveWait wait(toolkit, "Helmtune");
    if (const auto changed = FilesChangedOnDisk(); !changed.empty()) {
        switch (toolkit.ShowMessage(ChangedOnDiskQuestion(changed, "Helmtune"), "Helmtune", MsgIcon::Question,
                                    MsgButtons::OverwriteReloadCancel)) {
        case MsgAnswer::Overwrite:
            break;
        case MsgAnswer::Reload:
            Load(toolkit);
            return SaveOutcome::Reloaded;
        default:
            return SaveOutcome::Cancelled;
        }
    }

    // The documents copy goes where the game keeps it; without the
    // documents folder or its "SH3" folder there is nothing to copy into.
    const std::string documents = GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
    const std::string documentsFolder = documents.empty() ? std::string{} : AddBackslash(documents);
    const bool copy = !documentsFolder.empty() && PathExists(documentsFolder + "SH3\\");

    TakeWriteFailures();  // what earlier writes left is not this save's
    WriteAll(copy ? documentsFolder : std::string{});
    const std::vector<WriteFailure> failures = TakeWriteFailures();
    NoteFileVersions();  // this program's own writes
    if (!failures.empty()) {
        toolkit.ShowMessage(WriteFailureMessage(failures), "Helmtune", MsgIcon::Stop, MsgButtons::Ok);
        return SaveOutcome::Failed;
    }
    saved_ = controls;
    savedSign_.Saved();
    toolkit.Beep();
    return SaveOutcome::Saved;
}

std::string HelmtuneSettings::Title(UnsavedMark mark) const
{
    return WindowTitle("Helmtune", {HasUnsavedChanges(), savedSign_.Shown()}, mark);
}

bool HelmtuneSettings::QueryClose(Toolkit& toolkit)
{
    if (!HasUnsavedChanges())
        return true;
    switch (toolkit.ShowMessage("Save the changed settings before closing?", "Helmtune", MsgIcon::Question,
                                MsgButtons::SaveDiscardCancel)) {
    case MsgAnswer::Save:
        return Save(toolkit) == SaveOutcome::Saved;
    case MsgAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void HelmtuneSettings::WriteAll(const std::string& documentsFolder) const
{
    ProfileWriteBatch batch;
    SaveTimeCompression(gameFolder_, documentsFolder, controls.timeCompression);
    SaveMapZoom(gameFolder_, controls.mapZoom);
    SaveTargetIdentification(gameFolder_, controls.autoIdent);
    batch.Commit();
}

}  // namespace sh3::helmtune
