// A copy of each profile file as it was before this program first changed
// it in this run, kept in the player's data folder (never in the game
// folder): backups/<game folder name>-<tag>/<path in the game folder, "/"
// as "_">.<UTC time>Z[_<n>].bak, the last 10 of each file kept, ordered by
// that time (a clock that goes back at the end of summer time or with a
// new time zone removes no newer copy). Besides them, <path>.original.bak
// keeps the first copy ever made of the file, the game's own as the
// player had it. Each copy is written under a temporary name and renamed
// when complete, so no empty or partial copy is ever kept or counted. The
// game folder is the nearest folder above the file that holds SH3.EXE,
// else the file's own folder; the tag tells apart game folders of the
// same name.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

// Copies `content` (the file's bytes on disk) unless this run has already
// backed up that file. A backup that cannot be written is skipped: it never
// stops the write it goes before. Returns the host path of this run's copy
// of the file ("" when there is none).
std::string BackUpBeforeFirstChange(const std::string& hostPath, std::string_view content);

// The folder that takes the backups ("" restores the host's default).
std::string SetBackupRoot(std::string hostPath);

// Forgets which files this run has backed up.
void ForgetBackups();

// The number of backups kept per file.
inline constexpr int kBackupsKept = 10;

}  // namespace sh3
