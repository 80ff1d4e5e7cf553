/*
 * Callers turn a logical path into a host path first, since reading, stamping and replacing take
 * host paths. Replacing resolves links, fills a temporary file beside the final target and renames
 * it into place. File times and the clock share one nanosecond conversion, so they can be compared
 * directly. Failed system calls show in the return value: an empty string, a default stamp or
 * false.
 */
#include "host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "cp1252.h"
#include "folder_of.h"
#include "letter_case.h"
#include "wine_prefix.h"

namespace sh3::host {
namespace {

// The entry of `folder` named `name` ignoring case; "" when there is none.
std::string FindIgnoringCase(const std::string& folder, const std::string& name)
{
    // An empty folder means the root, because ResolvePath keeps an absolute path's start as ""
    // until it adds a component.
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = readdir(dir)) {
        // Only ASCII letters fold, so accented letters must match exactly. Of several names that
        // differ only in case, the first one the directory lists wins.
        if (EqualIgnoringAsciiCase(entry->d_name, name)) {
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
        // A path that does not exist ends the chain too, so a link to a missing file yields the
        // name to create.
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0)
            return {};
        std::string target(buffer.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: a link /a/b holding "c" leads to
        // /a/c.
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

// A single write may take only part of the data, so the loop advances by what was accepted and
// repeats a call that a signal interrupted.
bool WriteAll(int fd, std::string_view content)
{
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string ResolvePath(std::string_view logicalPath)
{
    std::string path = Cp1252ToUtf8(logicalPath);
    for (char& c : path)
        if (c == '\\')
            c = '/';

    std::string resolved;
    std::size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
        const std::string prefix = wine::PrefixFolder();
        if (prefix.empty())
            return {};
        // Setting bit 0x20 lowers the letter ('C' 0x43 becomes 'c' 0x63), as Wine names its drive
        // links. The walk then starts behind the colon, so "C:save" and "C:\save" give the same
        // path.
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
        // The exact name is tried first, which spares a folder scan and prefers it over variants
        // in case. A ".." is appended unchanged, leaving its meaning to the host.
        if (scanning && component != "..") {
            struct stat st { };
            if (lstat(candidate.c_str(), &st) != 0) {
                const std::string match = FindIgnoringCase(resolved, component);
                // Nothing can exist below a missing component, so the rest is appended without
                // further lookups.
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

FileStamp StatPath(const std::string& hostPath)
{
    FileStamp stamp;
    struct stat st { };
    if (hostPath.empty() || stat(hostPath.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.isDirectory = S_ISDIR(st.st_mode);
    stamp.readOnly = (st.st_mode & S_IWUSR) == 0;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    // Device and inode together identify the file, so a replacement by rename shows even if size
    // and times agree.
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.fileId = static_cast<std::uint64_t>(st.st_ino);
    stamp.modified = Nanoseconds(st.st_mtim);
    stamp.changed = Nanoseconds(st.st_ctim);
    return stamp;
}

bool ReadWholeFile(const std::string& hostPath, std::string& content)
{
    const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    // The reported size is only a first guess; reading goes on until end of file. For 100 bytes,
    // the first read can fill the buffer, it grows to 4196, the next read returns 0 and the result
    // is cut to 100.
    content.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == content.size())
            content.resize(content.size() + 4096);
        const ssize_t n = read(fd, content.data() + got, content.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    content.resize(got);
    close(fd);
    return true;
}

bool ReplaceWholeFile(const std::string& hostPath, std::string_view content)
{
    const std::string target = FinalTarget(hostPath);
    if (target.empty())
        return false;

    struct stat existing { };
    const bool exists = stat(target.c_str(), &existing) == 0;
    // A rename needs write permission on the folder, not on the file, so a read-only target has to
    // be refused here.
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & S_IWUSR) == 0))
        return false;

    const std::string folder = FolderOf(target);
    const std::string name = target.substr(target.rfind('/') + 1);
    // Staying in the target's folder keeps both names on one file system, which rename requires.
    // mkstemp replaces the X's in place, so `temp` then holds the real name.
    std::string temp = folder + "/." + name + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, content);
    if (ok) {
        if (exists) {
            // mkstemp grants access to the owner only, so the old permission bits must be copied
            // before the rename.
            ok = fchmod(fd, existing.st_mode & 07777) == 0;
            if (ok && geteuid() == 0 && (existing.st_uid != 0 || existing.st_gid != 0)) {
                // Keep the owner of a player's file when run with privileges.
                [[maybe_unused]] int ignored = fchown(fd, existing.st_uid, existing.st_gid);
            }
        } else {
            // The mask can only be read by setting it, so it is put back at once. A mask of 022
            // gives a new file mode 0644.
            const mode_t mask = umask(0);
            umask(mask);
            ok = fchmod(fd, 0666 & ~mask) == 0;
        }
    }
    // Closing comes first in the expression so that it happens even after a failed write; its own
    // failure also prevents the rename.
    ok = (close(fd) == 0) && ok;
    if (ok)
        ok = rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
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
    // Converted back to Windows-1252, the encoding that ResolvePath expects.
    return Utf8ToCp1252(FolderOf(exe));
}

}  // namespace sh3::host
