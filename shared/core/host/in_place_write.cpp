#include "shared/core/host/in_place_write.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "shared/core/host/folder_of.h"

namespace sh3::host {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// A journal is "<hash of the path>.journal": a first line naming the
// format, a line with the file's host path, a line with the number of old
// bytes, then the old bytes. It is written as "<hash>.part" and renamed
// once flushed, so a journal under its final name is always whole.
constexpr std::string_view kMagic = "sh3tools in-place write journal 1\n";

std::string& JournalFolderSetting()
{
    static std::string folder;
    return folder;
}

std::string JournalFolder()
{
    return JournalFolderSetting().empty() ? DefaultJournalFolder() : JournalFolderSetting();
}

std::string JournalName(const std::string& target)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (const char c : target) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::string name;
    for (int shift = 60; shift >= 0; shift -= 4)
        name.push_back("0123456789abcdef"[(hash >> shift) & 15]);
    return name;
}

// Reads a whole journal: false when it is not one.
bool ParseJournal(const std::string& text, std::string& target, std::string& old)
{
    if (text.compare(0, kMagic.size(), kMagic) != 0)
        return false;
    const std::size_t pathEnd = text.find('\n', kMagic.size());
    if (pathEnd == std::string::npos)
        return false;
    const std::size_t sizeEnd = text.find('\n', pathEnd + 1);
    if (sizeEnd == std::string::npos)
        return false;
    target = text.substr(kMagic.size(), pathEnd - kMagic.size());
    char* end = nullptr;
    const std::string sizeText = text.substr(pathEnd + 1, sizeEnd - pathEnd - 1);
    const unsigned long long size = std::strtoull(sizeText.c_str(), &end, 10);
    if (target.empty() || sizeText.empty() || *end != '\0' || text.size() - sizeEnd - 1 != size)
        return false;
    old = text.substr(sizeEnd + 1);
    return true;
}

}  // namespace

std::string SetJournalFolder(std::string hostPath)
{
    return std::exchange(JournalFolderSetting(), std::move(hostPath));
}

FileError WriteInPlace(const std::string& target, std::string_view content)
{
    const std::string folder = JournalFolder();
    const std::string journal = folder + kSeparator + JournalName(target) + ".journal";
    bool kept = false;
    Overwrite overwrite;
    overwrite.beforeChange = [&](std::string_view old) {
        if (folder.empty() || !MakeFolders(folder))
            return FileError::MissingFolder;
        const std::string part = folder + kSeparator + JournalName(target) + ".part";
        RemoveFile(part);  // what a save that ended while keeping it left
        std::string text(kMagic);
        text += target + "\n" + std::to_string(old.size()) + "\n";
        text += old;
        if (const FileError error = WriteNewFile(part, text); error != FileError::None)
            return error;
        if (const FileError error = RenameToNewName(part, journal); error != FileError::None) {
            RemoveFile(part);
            // A journal of this file is there already: a write that did not
            // finish, which the next start puts back. Until then the file
            // is not written again.
            return error == FileError::Exists ? FileError::InUse : error;
        }
        SyncFolder(folder);
        kept = true;
        return FileError::None;
    };
    const FileError result = OverwriteFile(target, content, overwrite);
    if (kept && !overwrite.torn)
        RemoveFile(journal);
    return result;
}

std::vector<std::string> RestoreUnfinishedWrites()
{
    std::vector<std::string> restored;
    const std::string folder = JournalFolder();
    if (folder.empty())
        return restored;
    for (const std::string& name : ListFolder(folder)) {
        const std::string path = folder + kSeparator + name;
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0) {
            RemoveFile(path);  // never complete, so the file was never changed
            continue;
        }
        if (name.size() <= 8 || name.compare(name.size() - 8, 8, ".journal") != 0)
            continue;
        std::string text;
        std::string target;
        std::string old;
        if (!ReadWholeFile(path, text) || !ParseJournal(text, target, old))
            continue;
        // A running save holds the file's lock while it writes.
        FileLock lock;
        const FileError locked = lock.Lock(target, 0);
        if (locked == FileError::InUse)
            continue;
        if (locked == FileError::NotFound) {
            RemoveFile(path);  // the file is gone since: nothing to put back
            continue;
        }
        Overwrite overwrite;
        overwrite.beforeChange = [](std::string_view) { return FileError::None; };
        if (OverwriteFile(target, old, overwrite) == FileError::None) {
            RemoveFile(path);
            restored.push_back(target);
        }
    }
    return restored;
}

}  // namespace sh3::host
