#include "helmtune_settings.h"

#include "game_files.h"
#include "game_locator.h"
#include "path_functions.h"
#include "profile_functions.h"
#include "special_folder.h"

namespace sh3::helmtune {

bool HelmtuneSettings::Load(Toolkit& toolkit)
{
    std::string folder = LocateGameFolder(toolkit, RequiredGameFiles());
    if (folder.empty())
        return false;
    gameFolder_ = std::move(folder);
    LoadTimeCompression(gameFolder_, controls.timeCompression);
    LoadMapZoom(gameFolder_, controls.mapZoom);
    LoadTargetIdentification(gameFolder_, controls.autoIdent);
    saved_ = controls;
    return true;
}

bool HelmtuneSettings::Save(Toolkit& toolkit)
{
    const std::string documents = GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
    WriteAll(documents.empty() ? std::string{} : AddBackslash(documents));
    saved_ = controls;
    toolkit.Beep();
    return true;
}

bool HelmtuneSettings::QueryClose(Toolkit& toolkit)
{
    if (!HasUnsavedChanges())
        return true;
    switch (toolkit.ShowMessage("Save the changed settings before closing?", "Helmtune", MsgIcon::Question,
                                MsgButtons::SaveDiscardCancel)) {
    case MsgAnswer::Save:
        return Save(toolkit);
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
