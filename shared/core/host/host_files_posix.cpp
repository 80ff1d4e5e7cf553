#include "shared/core/host/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "shared/core/host/folder_of.h"
#include "shared/core/host/game_file_copies.h"
#include "shared/core/host/host_faults.h"
#include "shared/core/host/in_place_write.h"
#include "shared/core/host/wine_prefix.h"
#include "shared/core/text/letter_case.h"

namespace sh3::host {
namespace {

// The system calls of reading and writing a file, each first offered to
// the fault seam (host_faults.h): a failure injected there reads as EIO,
// or as ENOENT for a name not found.
bool Faulty(const char* call)
{
    const faults::Fault fault = faults::Inject(call);
    if (fault == faults::Fault::None)
        return false;
    errno = fault == faults::Fault::Missing ? ENOENT : fault == faults::Fault::Refused ? EACCES : EIO;
    return true;
}
int Stat(const char* path, struct stat* st)
{
    return Faulty("stat") ? -1 : stat(path, st);
}
int Open(const char* path, int flags, mode_t mode = 0)
{
    return Faulty("open") ? -1 : open(path, flags, mode);
}
int Fstat(int fd, struct stat* st)
{
    return Faulty("fstat") ? -1 : fstat(fd, st);
}
ssize_t Read(int fd, void* buffer, std::size_t size)
{
    return Faulty("read") ? -1 : read(fd, buffer, size);
}
ssize_t Pwrite(int fd, const void* buffer, std::size_t size, off_t offset)
{
    return Faulty("write") ? -1 : pwrite(fd, buffer, size, offset);
}
int Fdatasync(int fd)
{
    return Faulty("flush") ? -1 : fdatasync(fd);
}
int Close(int fd)
{
    if (Faulty("close")) {
        close(fd);  // the descriptor is gone either way
        return -1;
    }
    return close(fd);
}
int Ftruncate(int fd, off_t size)
{
    return Faulty("truncate") ? -1 : ftruncate(fd, size);
}
int Fchmod(int fd, mode_t mode)
{
    return Faulty("fchmod") ? -1 : fchmod(fd, mode);
}
int Mkstemp(char* name)
{
    return Faulty("create") ? -1 : mkstemp(name);
}
int Rename(const char* from, const char* to)
{
    return Faulty("rename") ? -1 : rename(from, to);
}
int Access(const char* path, int mode)
{
    return Faulty("access") ? -1 : access(path, mode);
}

// The entry of `folder` named `name` ignoring case; "" when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        if (EqualFileNames(entry->d_name, name)) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::int64_t Nanoseconds(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Follows a chain of symbolic links to the file that it ends in (which need
// not exist yet). Empty on a loop.
std::string FinalTarget(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return {};
        std::string target(buffer.data(), static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

bool WriteAll(int fd, std::string_view content, off_t offset)
{
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = Pwrite(fd, p, left, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        offset += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

FileError FromErrno(int error)
{
    switch (error) {
    case 0:
        return FileError::None;
    case ENOENT:
        return FileError::NotFound;
    case ENOTDIR:
        return FileError::MissingFolder;
    case EACCES:
    case EPERM:
        return FileError::NoPermission;
    case EROFS:
        return FileError::ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileError::DiskFull;
    case ENAMETOOLONG:
        return FileError::NameTooLong;
    case ENOMEM:
        return FileError::OutOfMemory;
    case EIO:
        return FileError::IoError;
    case EISDIR:
        return FileError::NotAFile;
    case EBUSY:
    case ETXTBSY:
        return FileError::InUse;
    default:
        return FileError::Other;
    }
}

// Temporary files are named ".<target>.sh3tmp-p<pid>-XXXXXX", so that the
// leftovers of a save that was killed are known by the target's name and
// by the process that made them (the Windows build writes "w<pid>").
std::string TempPrefix(const std::string& name)
{
    return "." + name + ".sh3tmp-";
}

bool ProcessGone(long pid)
{
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of `name` in `folder` that no running save
// can still be writing: made by this process (which writes one file at a
// time and is not writing now), by a process that has ended, or, when
// made by another system's build, more than an hour ago.
void RemoveStaleTemps(const std::string& folder, const std::string& name)
{
    static std::unordered_set<std::string> done;
    if (!done.insert(folder + "/" + name).second)
        return;
    const std::string prefix = TempPrefix(name);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    const time_t now = time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.size() <= prefix.size() + 1 || entryName.substr(0, prefix.size()) != prefix)
            continue;
        const std::string path = folder + "/" + std::string(entryName);
        const char kind = entryName[prefix.size()];
        bool remove = false;
        if (kind == 'p') {
            const long pid = std::strtol(entry->d_name + prefix.size() + 1, nullptr, 10);
            remove = pid == static_cast<long>(getpid()) || ProcessGone(pid);
        } else {
            struct stat st { };
            remove = lstat(path.c_str(), &st) == 0 && st.st_mtime + 3600 < now;
        }
        if (remove)
            stale.push_back(path);
    }
    closedir(dir);
    for (const std::string& path : stale)
        unlink(path.c_str());
}

// Reads the whole open file from its start into `content`.
bool ReadAllAt(int fd, std::string& content)
{
    struct stat st { };
    if (Fstat(fd, &st) != 0)
        return false;
    content.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < content.size()) {
        const ssize_t n = Faulty("read")
            ? -1
            : pread(fd, content.data() + got, content.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    return true;
}

}  // namespace

FileError OverwriteFile(const std::string& target, std::string_view content, Overwrite& overwrite)
{
    const int fd = Open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return FromErrno(errno);
    struct stat st { };
    if (Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = errno;
        close(fd);
        return S_ISREG(st.st_mode) || st.st_mode == 0 ? FromErrno(e) : FileError::NotAFile;
    }
    std::string old;
    if (!ReadAllAt(fd, old)) {
        const int e = errno;
        close(fd);
        return FromErrno(e);
    }
    // Space for a longer content is claimed without growing the file, so
    // that a full disk fails before any byte changes and no padding shows.
    if (content.size() > old.size()) {
        const int e = Faulty("fallocate")                                                    ? errno
            : fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) == 0 ? 0
                                                                                             : errno;
        if (e == ENOSPC || e == EDQUOT || e == EFBIG || e == EIO) {
            close(fd);
            return FromErrno(e);
        }
    }
    if (const FileError kept = overwrite.beforeChange(old); kept != FileError::None) {
        close(fd);
        return kept;
    }
    FileError result = FileError::None;
    if (!WriteAll(fd, content, 0) || Ftruncate(fd, static_cast<off_t>(content.size())) != 0 ||
        Fdatasync(fd) != 0) {
        result = FromErrno(errno);
        // Put the old bytes back (a shorter old content needs the cut).
        overwrite.torn = !(WriteAll(fd, old, 0) && Ftruncate(fd, static_cast<off_t>(old.size())) == 0 &&
                           Fdatasync(fd) == 0);
    }
    if (Close(fd) != 0 && result == FileError::None)
        result = FromErrno(errno);
    return result;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::string DefaultJournalFolder()
{
    const std::string backups = BackupFolder();
    return backups.empty() ? std::string() : FolderOf(backups) + "/journal";
}

namespace {

// ResolvePath, with the drives of `prefixFolder` when given, else of the
// prefix in use (asked only for a drive path).
std::string Resolve(std::string_view logicalPath, const std::string* prefixFolder)
{
    std::string path(logicalPath);
    for (char& c : path)
        if (c == '\\')
            c = '/';

    std::string resolved;
    std::size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        const std::string prefix = prefixFolder ? *prefixFolder : wine::PrefixFolder();
        if (prefix.empty())
            return {};
        const char drive = static_cast<char>(path[0] | 0x20);
        resolved = prefix + "/dosdevices/" + drive + ":";
        pos = 2;
    } else if (!path.empty() && path[0] == '/') {
        resolved = "";
    } else {
        resolved = ".";
    }

    bool scanning = true;
    while (pos <= path.size()) {
        std::size_t next = path.find('/', pos);
        if (next == std::string::npos)
            next = path.size();
        const std::string component = path.substr(pos, next - pos);
        pos = next + 1;
        if (component.empty() || component == ".")
            continue;
        std::string candidate = resolved + "/" + component;
        if (scanning && component != "..") {
            struct stat st { };
            if (lstat(candidate.c_str(), &st) != 0) {
                const std::string match = FindIgnoringCase(resolved, component);
                if (match.empty())
                    scanning = false;
                else
                    candidate = resolved + "/" + match;
            }
        }
        resolved = std::move(candidate);
    }
    if (resolved.empty())
        resolved = "/";
    return resolved;
}

}  // namespace

std::string ResolvePath(std::string_view logicalPath)
{
    // A game file that the player has a copy of, which the game reads, is
    // that copy.
    if (const std::string copy = GameFileCopyPath(logicalPath); !copy.empty()) {
        std::string hostCopy = Resolve(copy, nullptr);
        if (StatPath(hostCopy).isRegular)
            return hostCopy;
    }
    return Resolve(logicalPath, nullptr);
}

std::string ResolvePathInPrefix(const std::string& prefixFolder, std::string_view logicalPath)
{
    return Resolve(logicalPath, &prefixFolder);
}

FileStamp StatPath(const std::string& hostPath)
{
    FileStamp stamp;
    struct stat st { };
    if (hostPath.empty())
        return stamp;
    if (Stat(hostPath.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            stamp.error = FromErrno(errno);
        return stamp;
    }
    stamp.exists = true;
    stamp.isDirectory = S_ISDIR(st.st_mode);
    stamp.isRegular = S_ISREG(st.st_mode);
    stamp.readOnly = (st.st_mode & S_IWUSR) == 0;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.fileId = static_cast<std::uint64_t>(st.st_ino);
    stamp.modified = Nanoseconds(st.st_mtim);
    stamp.changed = Nanoseconds(st.st_ctim);
    return stamp;
}

bool ReadWholeFile(const std::string& hostPath, std::string& content, FileError* error)
{
    const auto fail = [error](FileError why) {
        if (error)
            *error = why;
        return false;
    };
    // Look before opening: opening a FIFO blocks, opening a device may act.
    struct stat st { };
    if (hostPath.empty() || Stat(hostPath.c_str(), &st) != 0)
        return fail(hostPath.empty() ? FileError::NotFound : FromErrno(errno));
    if (!S_ISREG(st.st_mode))
        return fail(FileError::NotAFile);
    const int fd = Open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(FromErrno(errno));
    if (Fstat(fd, &st) != 0) {
        const int e = errno;
        close(fd);
        return fail(FromErrno(e));
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return fail(FileError::NotAFile);
    }
    try {
        content.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        for (;;) {
            if (got == content.size()) {
                // The size the file had when opened is read: look for more
                // without making the buffer grow until there is more.
                char probe[4096];
                const ssize_t more = Read(fd, probe, sizeof probe);
                if (more < 0 && errno == EINTR)
                    continue;
                if (more <= 0) {
                    if (more < 0) {
                        const int e = errno;
                        close(fd);
                        return fail(FromErrno(e));
                    }
                    break;
                }
                content.append(probe, static_cast<std::size_t>(more));
                got = content.size();
                continue;
            }
            const ssize_t n = Read(fd, content.data() + got, content.size() - got);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                const int e = errno;
                close(fd);
                return fail(FromErrno(e));
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        content.resize(got);
    } catch (const std::bad_alloc&) {
        close(fd);
        content = std::string();
        return fail(FileError::OutOfMemory);
    }
    close(fd);
    if (error)
        *error = FileError::None;
    return true;
}

FileError ReplaceWholeFile(const std::string& hostPath, std::string_view content)
{
    return ReplaceWholeFile(hostPath, content, Replacing::AnyFile);
}

namespace {

// Puts the temporary file under the target's name while no file has it;
// Exists when one has.
int RenameNoReplace(const char* from, const char* to)
{
    if (Faulty("rename"))
        return -1;
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without that rename: a second link, then the first goes.
    if (link(from, to) != 0)
        return -1;
    unlink(from);
    return 0;
}

}  // namespace

FileError ReplaceWholeFile(const std::string& hostPath, std::string_view content, Replacing mode,
                           bool* wroteInPlace)
{
    if (wroteInPlace)
        *wroteInPlace = false;
    const auto inPlace = [&](off_t) {
        if (wroteInPlace)
            *wroteInPlace = true;
        return WriteInPlace(FinalTarget(hostPath), content);
    };
    const std::string target = FinalTarget(hostPath);
    if (target.empty())
        return FileError::Other;

    struct stat existing { };
    const bool exists = Stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return FromErrno(errno);
    if (!exists && mode == Replacing::ExistingFile)
        return FileError::NotFound;
    if (exists && mode == Replacing::NewFile)
        return FileError::Exists;
    if (exists) {
        if (!S_ISREG(existing.st_mode))
            return FileError::NotAFile;
        if ((existing.st_mode & S_IWUSR) == 0)
            return FileError::ReadOnly;
        // Only a file that this user could write in place is replaced: the
        // folder's permission alone must not let the program take over
        // another user's file.
        if (Access(target.c_str(), W_OK) != 0)
            return errno == EROFS ? FileError::ReadOnly : FromErrno(errno);
    }

    const std::string folder = FolderOf(target);
    const std::string name = target.substr(target.rfind('/') + 1);
    const auto folderExists = [&folder] {
        struct stat folderStat { };
        return stat(folder.c_str(), &folderStat) == 0 && S_ISDIR(folderStat.st_mode);
    };
    if (!exists && !folderExists())
        return FileError::MissingFolder;
    RemoveStaleTemps(folder, name);

    std::string temp = folder + "/" + TempPrefix(name) + "p" + std::to_string(getpid()) + "-XXXXXX";
    const int fd = Mkstemp(temp.data());
    if (fd < 0) {
        const int e = errno;
        if (exists && (e == EACCES || e == EPERM || e == ENAMETOOLONG))
            return inPlace(existing.st_size);
        if (e == ENOENT)
            return folderExists() ? FileError::FolderVanished : FileError::MissingFolder;
        return FromErrno(e);
    }

    FileError result = FileError::None;
    if (!WriteAll(fd, content, 0)) {
        result = FromErrno(errno);
    } else if (exists) {
        // The owner and group stay where the program may set them (the
        // owner only with privileges, a group the user is a member of);
        // the caller has said beforehand when they cannot
        // (ReplacingChangesOwner). Ownership goes first: a change of owner
        // clears the set-id bits.
        if (existing.st_uid != geteuid() || existing.st_gid != getegid()) {
            if (Faulty("fchown") || fchown(fd, existing.st_uid, existing.st_gid) != 0) {
                [[maybe_unused]] const int ignored = fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
            }
        }
        if (Fchmod(fd, existing.st_mode & 07777) != 0)
            result = FromErrno(errno);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        if (Fchmod(fd, 0666 & ~mask) != 0)
            result = FromErrno(errno);
    }
    // The data reaches the disk before the name points at it, so that a
    // power cut leaves the old file or the new one, never an empty one.
    if (result == FileError::None && Fdatasync(fd) != 0)
        result = FromErrno(errno);
    if (Close(fd) != 0 && result == FileError::None)
        result = FromErrno(errno);
    if (result == FileError::None) {
        const int renamed = mode == Replacing::NewFile ? RenameNoReplace(temp.c_str(), target.c_str())
                                                       : Rename(temp.c_str(), target.c_str());
        if (renamed != 0) {
            const int e = errno;
            unlink(temp.c_str());
            if (exists && (e == EACCES || e == EPERM || e == EBUSY))
                return inPlace(existing.st_size);
            if (e == EEXIST)
                return FileError::Exists;
            // The folder was there a moment ago: say so only when it is gone.
            if (e == ENOENT)
                return folderExists() ? FileError::FolderVanished : FileError::MissingFolder;
            return FromErrno(e);
        }
    }
    if (result != FileError::None)
        unlink(temp.c_str());
    return result;
}

std::string BackupFolder()
{
    std::string base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        base = data;
    else {
        std::string home;
        if (const char* h = std::getenv("HOME"); h && h[0])
            home = h;
        else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
        if (home.empty())
            return {};
        base = home + "/.local/share";
    }
    return base + "/sh3tools/backups";
}

bool MakeFolders(const std::string& hostPath)
{
    struct stat st { };
    if (stat(hostPath.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const std::string parent = FolderOf(hostPath);
    if (parent != hostPath && parent != "." && parent != "/" && !MakeFolders(parent))
        return false;
    return mkdir(hostPath.c_str(), 0700) == 0 || errno == EEXIST;
}

std::vector<std::string> ListFolder(const std::string& hostPath)
{
    std::vector<std::string> names;
    DIR* dir = opendir(hostPath.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    closedir(dir);
    return names;
}

bool RemoveFile(const std::string& hostPath)
{
    return unlink(hostPath.c_str()) == 0;
}

FileError WriteNewFile(const std::string& hostPath, std::string_view content)
{
    const int fd = Open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return FromErrno(errno);
    FileError result = FileError::None;
    if (!WriteAll(fd, content, 0) || Fdatasync(fd) != 0)
        result = FromErrno(errno);
    if (Close(fd) != 0 && result == FileError::None)
        result = FromErrno(errno);
    if (result != FileError::None)
        unlink(hostPath.c_str());
    return result;
}

bool ReplacingChangesOwner(const std::string& hostPath)
{
    const std::string target = FinalTarget(hostPath);
    struct stat st { };
    if (target.empty() || stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || geteuid() == 0)
        return false;
    if (st.st_uid != geteuid())
        return true;
    if (st.st_gid == getegid())
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)) + 1);
    const int n = getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < n; ++i)
        if (groups[static_cast<std::size_t>(i)] == st.st_gid)
            return false;
    return true;
}

FileError RenameToNewName(const std::string& from, const std::string& to)
{
    if (RenameNoReplace(from.c_str(), to.c_str()) == 0)
        return FileError::None;
    return errno == EEXIST ? FileError::Exists : FromErrno(errno);
}

FileLock::~FileLock()
{
    Unlock();
}

namespace {

// The lock file of a file named `name`: ".<name>.sh3lock", the name in
// lower case, as the Windows build names it whatever case it was given.
std::string LockFileName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return "." + lower + ".sh3lock";
}

// Where the lock lies in the game file itself when there is no lock file:
// far past any end it may have, so that reading and writing it are never
// hindered by the lock (Windows enforces byte-range locks).
constexpr off_t kFarLockOffset = off_t{1} << 62;

// An open file description's record lock on one byte: it conflicts with
// the process-wide record locks the wineserver takes for the Windows
// build's programs, and it stays however many other descriptors of the
// file this process opens and closes.
int TryRecordLock(int fd, off_t start)
{
    struct flock range { };
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &range);
}

}  // namespace

FileError FileLock::Lock(const std::string& hostPath, int waitMilliseconds,
                         const std::function<bool()>& keepWaiting)
{
    Unlock();
    const std::string target = FinalTarget(hostPath);
    struct stat file { };
    if (target.empty() || Stat(target.c_str(), &file) != 0)
        return target.empty() ? FileError::NotFound : FromErrno(errno);
    if (!S_ISREG(file.st_mode))
        return FileError::NotAFile;
    // The seam stands for the whole lock: a failure there is a file system
    // without locks.
    if (Faulty("lock"))
        return FileError::CannotLock;
    const std::string lockPath = FolderOf(target) + "/" + LockFileName(target.substr(target.rfind('/') + 1));
    off_t start = 0;
    bool ownFile = false;  // the lock lies in the game file itself
    int fd = Open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd >= 0) {
        // Whoever may write the game file may lock it.
        struct stat made { };
        if (fstat(fd, &made) == 0 && made.st_uid == geteuid() && made.st_size == 0)
            fchmod(fd, (file.st_mode & 0666) | 0600);
    } else {
        const int e = errno;
        if (e != EACCES && e != EPERM && e != EROFS && e != ENAMETOOLONG)
            return FromErrno(e);
        fd = Open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return FromErrno(errno);
        start = kFarLockOffset;
        ownFile = true;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (TryRecordLock(fd, start) == 0) {
            struct stat held { };
            struct stat now { };
            // A lock in a file that was replaced meanwhile guards nothing.
            if (ownFile &&
                (fstat(fd, &held) != 0 || stat(target.c_str(), &now) != 0 || now.st_dev != held.st_dev ||
                 now.st_ino != held.st_ino)) {
                close(fd);
                return Lock(hostPath, waitMilliseconds, keepWaiting);
            }
            fd_ = fd;
            return FileError::None;
        }
        const int e = errno;
        if (e == EINTR)
            continue;
        if (e != EAGAIN && e != EACCES) {
            close(fd);
            return e == ENOLCK || e == EIO || e == EINVAL || e == EOPNOTSUPP || e == ENOSYS
                ? FileError::CannotLock
                : FromErrno(e);
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0) || (keepWaiting && !keepWaiting())) {
            close(fd);
            return FileError::InUse;
        }
        const auto pause = std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(20));
        timespec ts{};
        ts.tv_sec = 0;
        ts.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(pause).count());
        nanosleep(&ts, nullptr);
    }
}

void FileLock::Unlock()
{
    if (fd_ >= 0)
        close(fd_);  // closing the last descriptor lets the lock go
    fd_ = -1;
}

// ---------------------------------------------------------------- watches

namespace {

// One inotify instance for the process. Each event stamps the watch (or
// the folder watch and the name) it concerns with a new generation; a
// FileWatch compares the generations of its file with the one it saw.
struct Notifier {
    int fd = -1;
    std::uint64_t generation = 0;
    std::uint64_t overflow = 0;  // the events were too many to keep
    std::unordered_map<int, std::uint64_t> byWatch;
    std::unordered_map<std::string, std::uint64_t> byName;  // "<folder watch>/<name>"
    std::unordered_map<std::string, int> names;             // the names watched, with their users
    std::unordered_map<int, int> users;

    static Notifier& Instance()
    {
        static Notifier notifier;
        return notifier;
    }

    static std::string NameKey(int watch, std::string_view name)
    {
        std::string key = std::to_string(watch);
        key.push_back('/');
        key.append(name);
        return key;
    }

    pid_t owner = 0;

    // A child process made by fork shares the parent's inotify instance:
    // it takes one of its own, and every watch it inherited counts as
    // changed, so that neither process reads the other's events.
    void LeaveParent()
    {
        if (fd >= 0 && owner != getpid()) {
            close(fd);
            fd = -1;
            users.clear();
            names.clear();
            byName.clear();
            byWatch.clear();
            overflow = ++generation;
        }
    }

    bool Open()
    {
        LeaveParent();
        if (fd < 0) {
            fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            owner = getpid();
        }
        return fd >= 0;
    }

    void Drain()
    {
        LeaveParent();
        if (fd < 0)
            return;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR)
                    continue;
                return;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                ++generation;
                if (event->mask & IN_Q_OVERFLOW)
                    overflow = generation;
                else if (event->len > 0) {
                    std::string key = NameKey(event->wd, std::string_view(event->name));
                    if (names.count(key))
                        byName[std::move(key)] = generation;
                } else
                    byWatch[event->wd] = generation;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int Add(const std::string& path, std::uint32_t mask)
    {
        const int watch = inotify_add_watch(fd, path.c_str(), mask);
        if (watch >= 0)
            ++users[watch];
        return watch;
    }

    void Release(int watch)
    {
        const auto it = users.find(watch);
        if (it == users.end())
            return;
        if (--it->second == 0) {
            inotify_rm_watch(fd, watch);
            users.erase(it);
        }
    }

    std::uint64_t Last(int watch) const
    {
        const auto it = byWatch.find(watch);
        return it == byWatch.end() ? 0 : it->second;
    }
    std::uint64_t Last(int watch, std::string_view name) const
    {
        const auto it = byName.find(NameKey(watch, name));
        return it == byName.end() ? 0 : it->second;
    }
};

// File systems on which every change of a file's content made on this
// machine is notified, and no other machine can change it. Network and
// user-space file systems are left out: a change made elsewhere would go
// unseen.
bool NotifiesEveryChange(const std::string& folder)
{
    struct statfs fs { };
    if (statfs(folder.c_str(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
    case 0x794C7630UL:  // overlayfs
    case 0x4D44UL:      // FAT
    case 0x2011BAB0UL:  // exFAT
    case 0x7366746EUL:  // ntfs3
    case 0x3153464AUL:  // jfs
    case 0x52654973UL:  // reiserfs
    case 0x2FC12FC1UL:  // zfs
        return true;
    default:
        return false;
    }
}

}  // namespace

FileWatch::~FileWatch()
{
    Stop();
}

bool FileWatch::Watch(const std::string& hostPath)
{
    Stop();
    Notifier& notifier = Notifier::Instance();
    struct stat st { };
    // A link could be pointed elsewhere without any event on the file.
    if (lstat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const std::string folder = FolderOf(hostPath);
    if (!NotifiesEveryChange(folder) || !notifier.Open())
        return false;
    notifier.Drain();
    folderWatch_ = notifier.Add(folder,
                                IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                    IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF);
    fileWatch_ = notifier.Add(
        hostPath, IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW);
    if (folderWatch_ < 0 || fileWatch_ < 0) {
        Stop();
        return false;
    }
    name_ = hostPath.substr(hostPath.rfind('/') + 1);
    ++notifier.names[Notifier::NameKey(folderWatch_, name_)];
    seen_ = notifier.generation;
    active_ = true;
    return true;
}

bool FileWatch::Changed()
{
    if (!active_)
        return true;
    Notifier& notifier = Notifier::Instance();
    notifier.Drain();
    return notifier.overflow > seen_ || notifier.Last(fileWatch_) > seen_ ||
        notifier.Last(folderWatch_) > seen_ || notifier.Last(folderWatch_, name_) > seen_;
}

void FileWatch::Stop()
{
    Notifier& notifier = Notifier::Instance();
    if (active_) {
        const std::string key = Notifier::NameKey(folderWatch_, name_);
        const auto it = notifier.names.find(key);
        if (it != notifier.names.end() && --it->second == 0) {
            notifier.names.erase(it);
            notifier.byName.erase(key);
        }
    }
    if (fileWatch_ >= 0)
        notifier.Release(fileWatch_);
    if (folderWatch_ >= 0)
        notifier.Release(folderWatch_);
    fileWatch_ = folderWatch_ = -1;
    active_ = false;
}

std::int64_t Now()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return Nanoseconds(t);
}

std::int64_t TimestampGrain()
{
    return 3'000'000'000LL;
}

std::string ExecutableFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return {};
    const std::string exe(buffer.data(), static_cast<std::size_t>(n));
    return FolderOf(exe);
}

}  // namespace sh3::host
