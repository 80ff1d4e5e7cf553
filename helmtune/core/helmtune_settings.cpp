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
    return true;
}

void HelmtuneSettings::Save(Toolkit& toolkit) const
{
    const std::string documents = GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
    WriteAll(documents.empty() ? std::string{} : AddBackslash(documents));
    toolkit.Beep();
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
