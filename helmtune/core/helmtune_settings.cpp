#include "helmtune/core/helmtune_settings.h"

#include "helmtune/core/game_files.h"
#include "shared/core/game_finding/game_locator.h"
#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_problems.h"
#include "shared/core/special_folder/special_folder.h"
#include "shared/core/window/gone_files.h"
#include "shared/core/window/no_original_copy_question.h"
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
    const std::vector<std::string> files = RequiredGameFiles();
    std::vector<std::uint64_t> failedBefore;
    for (const std::string& file : files)
        failedBefore.push_back(ReadFailuresOf(gameFolder_ + file));
    LoadTimeCompression(gameFolder_, controls.timeCompression);
    LoadMapZoom(gameFolder_, controls.mapZoom);
    LoadTargetIdentification(gameFolder_, controls.autoIdent);
    saved_ = controls;
    savedSign_.Clear();  // the settings as read, not a save, are shown now
    NoteFileVersions();
    // A game file that cannot be used, or a read that failed while loading,
    // is said now, in one message, rather than at the first save.
    std::vector<std::string> paths;
    for (const std::string& file : files)
        paths.push_back(gameFolder_ + file);
    if (const auto problems = UnusableFiles(paths); !problems.empty())
        toolkit.ShowMessage(UnusableFilesMessage(problems), "Helmtune", MsgIcon::Stop, MsgButtons::Ok);
    // A read that failed may have given a setting its default, not the
    // file's value: no save writes it until the file has been read whole.
    notReadWhole_.clear();
    for (std::size_t i = 0; i < files.size() && notReadWhole_.empty(); ++i)
        if (ReadFailuresOf(gameFolder_ + files[i]) != failedBefore[i])
            notReadWhole_ = gameFolder_ + files[i];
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
    if (!notReadWhole_.empty()) {
        toolkit.ShowMessage(NotReadWholeMessage(notReadWhole_, "Helmtune",
                                                Tr("Start Helmtune again to read the file again.")),
                            "Helmtune", MsgIcon::Stop, MsgButtons::Ok);
        return SaveOutcome::Failed;
    }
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
    const NoOriginalCopyQuestion ask(toolkit, "Helmtune");
    WriteAll(copy ? documentsFolder : std::string{});
    const std::vector<WriteFailure> failures = TakeWriteFailures();
    NoteFileVersions();  // this program's own writes
    if (!failures.empty()) {
        toolkit.ShowMessage(
            PartlySavedMessage(failures, copy ? documentsFolder + kDocumentsMainCfg : std::string{}),
            "Helmtune", MsgIcon::Stop, MsgButtons::Ok);
        return SaveOutcome::Failed;
    }
    saved_ = controls;
    savedSign_.Saved();
    toolkit.Beep();
    return SaveOutcome::Saved;
}

std::string HelmtuneSettings::PartlySavedMessage(const std::vector<WriteFailure>& failures,
                                                 const std::string& documentsCopy) const
{
    const auto failed = [&](const std::string& file) {
        for (const WriteFailure& failure : failures)
            if (failure.file == file)
                return true;
        return false;
    };
    const std::string mainCfg = gameFolder_ + kMainCfg;
    std::vector<std::string> files{mainCfg};
    if (!documentsCopy.empty())
        files.push_back(documentsCopy);
    for (const char* file : {kMapsCfg, kEnglishRoster, kGermanRoster})
        files.push_back(gameFolder_ + file);
    std::vector<std::string> saved;
    for (const std::string& file : files)
        if (!failed(file) && PathExists(file))
            saved.push_back(file);
    std::string text = WriteFailureMessage(failures, saved);
    // The game's main.cfg and its documents copy hold the same values
    // after every save, or the player is told which one does not.
    if (!documentsCopy.empty() && failed(mainCfg) != failed(documentsCopy)) {
        const std::string& written = failed(mainCfg) ? documentsCopy : mainCfg;
        const std::string& unwritten = failed(mainCfg) ? mainCfg : documentsCopy;
        text += Format(Tr("\n\nThe two copies of main.cfg now differ: %1$s holds the time-compression values "
                          "shown, %2$s the ones it held before."),
                       {DisplayPath(written), DisplayPath(unwritten)});
    }
    return text;
}

std::string HelmtuneSettings::Title(UnsavedMark mark) const
{
    return WindowTitle("Helmtune", {HasUnsavedChanges(), savedSign_.Shown()}, mark);
}

bool HelmtuneSettings::QueryClose(Toolkit& toolkit)
{
    if (!HasUnsavedChanges())
        return true;
    switch (toolkit.ShowMessage(std::string(Tr(kSaveBeforeClosingQuestion)), "Helmtune", MsgIcon::Question,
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
