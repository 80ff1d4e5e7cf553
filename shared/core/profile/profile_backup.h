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
// else the file's own folder; the tag is made from the game folder's
// identity (its device and inode, its volume and file index), so that one
// game has one backup folder however its path is spelt. A folder of an
// earlier version, tagged by the spelling of the path, is taken over.
#pragma once

#include <string>
#include <string_view>

namespace sh3 {

struct BackupResult {
    std::string copy;          // this run's copy of the file ("" when none)
    bool originalKept = true;  // false: no copy of the file as it was before any save could be kept
    std::string folder;        // the folder the copies go to ("" when the host has none)
};

// Copies `content` (the file's bytes on disk) unless this run has already
// backed up that file. A timed copy that cannot be written is skipped; an
// original copy that cannot be kept is said in the result (once per file
// and run), for the caller to ask whether to write without it.
BackupResult BackUpBeforeFirstChange(const std::string& hostPath, std::string_view content);

// Forgets that this run backed up the file: its next change tries again.
void ForgetBackupOf(const std::string& hostPath);

// The folder that takes the backups ("" restores the host's default).
std::string SetBackupRoot(std::string hostPath);

// Forgets which files this run has backed up.
void ForgetBackups();

// The number of backups kept per file.
inline constexpr int kBackupsKept = 10;

}  // namespace sh3
