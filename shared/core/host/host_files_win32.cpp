#include "shared/core/host/folder_of.h"
#include "shared/core/host/game_file_copies.h"
#include "shared/core/host/host_faults.h"
#include "shared/core/host/host_files.h"
#include "shared/core/host/in_place_write.h"
#include "shared/core/text/utf16.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

namespace sh3::host {
namespace {

// Offers a call to the fault seam (host_faults.h): true, with the last
// error set as for a device error (or a name not found), when the call
// must fail.
bool Faulty(const char* call)
{
    const faults::Fault fault = faults::Inject(call);
    if (fault == faults::Fault::None)
        return false;
    SetLastError(fault == faults::Fault::Missing       ? ERROR_FILE_NOT_FOUND
                     : fault == faults::Fault::Refused ? ERROR_ACCESS_DENIED
                                                       : ERROR_WRITE_FAULT);
    return true;
}

// Paths are UTF-8 inside the programs; the system takes them as UTF-16.
std::wstring Wide(const std::string& path)
{
    return Utf8ToWide(path);
}

std::int64_t FileTimeValue(const FILETIME& t)
{
    return (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

FileError FromLastError(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return FileError::None;
    case ERROR_FILE_NOT_FOUND:
        return FileError::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return FileError::MissingFolder;
    case ERROR_ACCESS_DENIED:
        return FileError::NoPermission;
    case ERROR_WRITE_PROTECT:
        return FileError::ReadOnly;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileError::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileError::DiskFull;
    case ERROR_FILENAME_EXCED_RANGE:
        return FileError::NameTooLong;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return FileError::OutOfMemory;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return FileError::IoError;
    default:
        return FileError::Other;
    }
}

bool WriteAll(HANDLE file, std::string_view content)
{
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        DWORD n = 0;
        if (Faulty("write") || !WriteFile(file, content.data() + done, chunk, &n, nullptr))
            return false;
        if (n == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += n;
    }
    return true;
}

// Closes a handle should the function that opened it end by an exception
// (a simulated kill of the fault seam, a failed allocation) rather than
// by its own close.
class CloseOnThrow {
public:
    explicit CloseOnThrow(const HANDLE& handle) : handle_(handle) { }
    ~CloseOnThrow()
    {
        if (std::uncaught_exceptions() > exceptions_ && handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr)
            CloseHandle(handle_);
    }
    CloseOnThrow(const CloseOnThrow&) = delete;
    CloseOnThrow& operator=(const CloseOnThrow&) = delete;

private:
    const HANDLE& handle_;
    int exceptions_ = std::uncaught_exceptions();
};

bool IsPlainFile(DWORD attributes)
{
    return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// Temporary files are named ".<target>.sh3tmp-w<pid>-<n>", so that the
// leftovers of a save that was killed are known by the target's name and
// by the process that made them (the POSIX build writes "p<pid>").
std::string TempPrefix(const std::string& name)
{
    return "." + name + ".sh3tmp-";
}

bool ProcessGone(DWORD pid)
{
    if (pid == 0)
        return false;
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// Removes the temporary files of `name` in `folder` that no running save
// can still be writing: made by this process, by a process that has ended,
// or, when made by another system's build, more than an hour ago.
void RemoveStaleTemps(const std::string& folder, const std::string& name)
{
    static std::unordered_set<std::string> done;
    if (!done.insert(folder + "\\" + name).second)
        return;
    const std::string prefix = TempPrefix(name);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(Wide(folder + "\\" + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    const std::int64_t now = FileTimeValue(nowTime);
    std::vector<std::string> stale;
    do {
        const std::string entry = WideToUtf8(found.cFileName);
        if (entry.size() <= prefix.size() + 1 || entry.compare(0, prefix.size(), prefix) != 0)
            continue;
        bool remove = false;
        if (entry[prefix.size()] == 'w') {
            const unsigned long pid = std::strtoul(entry.c_str() + prefix.size() + 1, nullptr, 10);
            remove = pid == GetCurrentProcessId() || ProcessGone(static_cast<DWORD>(pid));
        } else {
            remove = FileTimeValue(found.ftLastWriteTime) + 3600LL * 10'000'000LL < now;
        }
        if (remove)
            stale.push_back(folder + "\\" + entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::string& path : stale)
        DeleteFileW(Wide(path).c_str());
}

// ------------------------------------------------ owner and permissions
//
// A replaced file keeps its owner, group and permission list (DACL, with
// whether it takes its folder's permissions or not): the temporary file
// that takes its name is given them before the rename, which carries them
// along. A program may make only its user, or a group of its token that
// may own objects, a file's owner, unless it has the restore privilege
// enabled: so the owner is what a save checks first (the group is given
// as the file had it, without a check). ReplaceFileW would carry them over
// on Windows itself, but under wine it does not, and its failures half
// way have kinds of their own. Under wine (8.0) no descriptor is stored:
// the owner shown is the Unix owner, the list shows the Unix mode's bits
// of the owner and of others, and a list that is set sets the mode (the
// group's bits with it).

// A security descriptor of a file (its owner, group and DACL), in one
// block.
using Descriptor = std::vector<unsigned char>;

constexpr SECURITY_INFORMATION kKeptSecurity =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// Reads the descriptor of the file at `path`, or of the open file `file`
// (opened with READ_CONTROL) when `path` is empty. ERROR_SUCCESS or the
// system's error, `descriptor` then empty.
DWORD ReadDescriptor(const std::wstring& path, HANDLE file, Descriptor& descriptor)
{
    descriptor.resize(512);
    for (;;) {
        DWORD needed = 0;
        const BOOL read = path.empty()
            ? GetKernelObjectSecurity(file, kKeptSecurity, descriptor.data(),
                                      static_cast<DWORD>(descriptor.size()), &needed)
            : GetFileSecurityW(path.c_str(), kKeptSecurity, descriptor.data(),
                               static_cast<DWORD>(descriptor.size()), &needed);
        if (read)
            return ERROR_SUCCESS;
        const DWORD e = GetLastError();
        if (e != ERROR_INSUFFICIENT_BUFFER || needed <= descriptor.size()) {
            descriptor.clear();
            return e;
        }
        descriptor.resize(needed);
    }
}

DWORD ReadFileDescriptor(const std::string& hostPath, Descriptor& descriptor)
{
    if (Faulty("getsecurity")) {
        descriptor.clear();
        return GetLastError();
    }
    return ReadDescriptor(Wide(hostPath), nullptr, descriptor);
}

PSID OwnerOf(const Descriptor& descriptor)
{
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    return GetSecurityDescriptorOwner(const_cast<unsigned char*>(descriptor.data()), &owner, &defaulted)
        ? owner
        : nullptr;
}

PSID GroupOf(const Descriptor& descriptor)
{
    PSID group = nullptr;
    BOOL defaulted = FALSE;
    return GetSecurityDescriptorGroup(const_cast<unsigned char*>(descriptor.data()), &group, &defaulted)
        ? group
        : nullptr;
}

bool SameSid(PSID a, PSID b)
{
    return a == b || (a && b && EqualSid(a, b));
}

// Whether two descriptors hold the same DACL: the same entries in the same
// order, and both protected from their folder's permissions or neither.
bool SameDacl(const Descriptor& a, const Descriptor& b)
{
    const auto dacl = [](const Descriptor& d, SECURITY_DESCRIPTOR_CONTROL& control) {
        auto* sd = const_cast<unsigned char*>(d.data());
        DWORD revision = 0;
        BOOL present = FALSE;
        BOOL defaulted = FALSE;
        PACL list = nullptr;
        if (!GetSecurityDescriptorControl(sd, &control, &revision) ||
            !GetSecurityDescriptorDacl(sd, &present, &list, &defaulted) || !present)
            list = nullptr;
        control &= SE_DACL_PRESENT | SE_DACL_PROTECTED;
        return list;
    };
    SECURITY_DESCRIPTOR_CONTROL controlA = 0;
    SECURITY_DESCRIPTOR_CONTROL controlB = 0;
    const PACL listA = dacl(a, controlA);
    const PACL listB = dacl(b, controlB);
    if (controlA != controlB || !listA != !listB)
        return false;
    if (!listA)
        return true;
    ACL_SIZE_INFORMATION sizeA{};
    ACL_SIZE_INFORMATION sizeB{};
    return GetAclInformation(listA, &sizeA, sizeof sizeA, AclSizeInformation) &&
        GetAclInformation(listB, &sizeB, sizeof sizeB, AclSizeInformation) &&
        sizeA.AceCount == sizeB.AceCount && sizeA.AclBytesInUse == sizeB.AclBytesInUse &&
        std::equal(reinterpret_cast<const unsigned char*>(listA) + sizeof(ACL),
                   reinterpret_cast<const unsigned char*>(listA) + sizeA.AclBytesInUse,
                   reinterpret_cast<const unsigned char*>(listB) + sizeof(ACL));
}

// Who this process may make a file's owner without privileges (its user
// and the groups of its token that may own objects), and whether it holds
// the restore privilege enabled, which lets it make anyone the owner.
struct OwnerRights {
    std::vector<Descriptor> owners;
    bool restores = false;
};

const OwnerRights& ProcessOwnerRights()
{
    static const OwnerRights rights = [] {
        OwnerRights found;
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            return found;
        const auto query = [token](TOKEN_INFORMATION_CLASS kind) {
            Descriptor buffer;
            DWORD needed = 0;
            GetTokenInformation(token, kind, nullptr, 0, &needed);
            buffer.resize(needed);
            if (needed == 0 || !GetTokenInformation(token, kind, buffer.data(), needed, &needed))
                buffer.clear();
            return buffer;
        };
        const auto keep = [&found](PSID sid) {
            if (sid && IsValidSid(sid)) {
                const auto* bytes = static_cast<const unsigned char*>(sid);
                found.owners.emplace_back(bytes, bytes + GetLengthSid(sid));
            }
        };
        if (const Descriptor user = query(TokenUser); !user.empty())
            keep(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
        if (const Descriptor groups = query(TokenGroups); !groups.empty()) {
            const auto* list = reinterpret_cast<const TOKEN_GROUPS*>(groups.data());
            for (DWORD i = 0; i < list->GroupCount; ++i)
                if (list->Groups[i].Attributes & SE_GROUP_OWNER)
                    keep(list->Groups[i].Sid);
        }
        LUID restore{};
        if (const Descriptor privileges = query(TokenPrivileges);
            !privileges.empty() && LookupPrivilegeValueW(nullptr, L"SeRestorePrivilege", &restore)) {
            const auto* list = reinterpret_cast<const TOKEN_PRIVILEGES*>(privileges.data());
            for (DWORD i = 0; i < list->PrivilegeCount; ++i)
                if (list->Privileges[i].Luid.LowPart == restore.LowPart &&
                    list->Privileges[i].Luid.HighPart == restore.HighPart &&
                    (list->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED))
                    found.restores = true;
        }
        CloseHandle(token);
        return found;
    }();
    return rights;
}

bool MayOwn(PSID owner)
{
    const OwnerRights& rights = ProcessOwnerRights();
    return rights.restores ||
        std::any_of(rights.owners.begin(), rights.owners.end(), [owner](const Descriptor& sid) {
               return EqualSid(const_cast<unsigned char*>(sid.data()), owner);
           });
}

// Gives the open file `file` (opened with READ_CONTROL, WRITE_DAC and
// WRITE_OWNER) what it does not have yet of `kept`: its DACL, protected
// from its folder's permissions or taking them as `kept` does, and its
// group, then its owner. What the system refuses stays as the file has it
// (the caller has said beforehand what it cannot keep:
// ReplacingChangesOwner).
void GiveDescriptor(HANDLE file, const Descriptor& kept)
{
    Descriptor own;
    ReadDescriptor({}, file, own);
    const bool known = !own.empty();
    auto* sd = const_cast<unsigned char*>(kept.data());
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorControl(sd, &control, &revision) ||
        !GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted))
        return;
    const PSID owner = OwnerOf(kept);
    const PSID group = GroupOf(kept);
    SECURITY_INFORMATION differs = 0;
    if (present && (!known || !SameDacl(own, kept)))
        differs |= DACL_SECURITY_INFORMATION |
            ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                           : UNPROTECTED_DACL_SECURITY_INFORMATION);
    if (group && (!known || !SameSid(GroupOf(own), group)))
        differs |= GROUP_SECURITY_INFORMATION;
    const auto set = [&](SECURITY_INFORMATION what) {
        return SetSecurityInfo(file, SE_FILE_OBJECT, what, owner, group, dacl, nullptr) == ERROR_SUCCESS;
    };
    // Should the group be refused, the list is given alone.
    if (differs && !Faulty("setsecurity") && !set(differs) && (differs & GROUP_SECURITY_INFORMATION) &&
        (differs & DACL_SECURITY_INFORMATION))
        set(differs & ~GROUP_SECURITY_INFORMATION);
    if (owner && (!known || !SameSid(OwnerOf(own), owner)) && !Faulty("setowner"))
        set(OWNER_SECURITY_INFORMATION);
}

}  // namespace

std::string ResolvePath(std::string_view logicalPath)
{
    // A game file that the player has a copy of, which the game reads, is
    // that copy.
    if (const std::string copy = GameFileCopyPath(logicalPath); !copy.empty() && StatPath(copy).isRegular)
        return copy;
    // The Windows file system ignores letter case and takes "\" as it is.
    return std::string(logicalPath);
}

FileStamp StatPath(const std::string& hostPath)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (hostPath.empty())
        return stamp;
    if (Faulty("stat") || !GetFileAttributesExW(Wide(hostPath).c_str(), GetFileExInfoStandard, &data)) {
        const DWORD e = GetLastError();
        if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND && e != ERROR_INVALID_NAME &&
            e != ERROR_INVALID_DRIVE && e != ERROR_BAD_NETPATH && e != ERROR_BAD_NET_NAME)
            stamp.error = FromLastError(e);
        return stamp;
    }
    stamp.exists = true;
    stamp.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stamp.isRegular = IsPlainFile(data.dwFileAttributes);
    stamp.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.modified = FileTimeValue(data.ftLastWriteTime);
    stamp.changed = FileTimeValue(data.ftCreationTime);
    return stamp;
}

bool ReadWholeFile(const std::string& hostPath, std::string& content, FileError* error)
{
    const auto fail = [error](FileError why) {
        if (error)
            *error = why;
        return false;
    };
    const DWORD attributes = hostPath.empty() || Faulty("stat") ? INVALID_FILE_ATTRIBUTES
                                                                : GetFileAttributesW(Wide(hostPath).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fail(hostPath.empty() ? FileError::NotFound : FromLastError(GetLastError()));
    if (!IsPlainFile(attributes))
        return fail(FileError::NotAFile);
    HANDLE file = Faulty("open") ? INVALID_HANDLE_VALUE
                                 : CreateFileW(Wide(hostPath).c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fail(FromLastError(GetLastError()));
    const CloseOnThrow closer(file);
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return fail(FileError::NotAFile);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > 0x7fffffff) {
        const DWORD e = GetLastError();
        CloseHandle(file);
        return fail(size.QuadPart > 0x7fffffff ? FileError::OutOfMemory : FromLastError(e));
    }
    try {
        content.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        CloseHandle(file);
        return fail(FileError::OutOfMemory);
    }
    std::size_t got = 0;
    while (got < content.size()) {
        DWORD n = 0;
        if (Faulty("read") ||
            !ReadFile(file, content.data() + got, static_cast<DWORD>(content.size() - got), &n, nullptr)) {
            const DWORD e = GetLastError();
            CloseHandle(file);
            return fail(FromLastError(e));
        }
        if (n == 0)
            break;
        got += n;
    }
    content.resize(got);
    CloseHandle(file);
    if (error)
        *error = FileError::None;
    return true;
}

FileError OverwriteFile(const std::string& target, std::string_view content, Overwrite& overwrite)
{
    HANDLE file = Faulty("open") ? INVALID_HANDLE_VALUE
                                 : CreateFileW(Wide(target).c_str(), GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FromLastError(GetLastError());
    const CloseOnThrow closer(file);
    LARGE_INTEGER oldSize{};
    if (!GetFileSizeEx(file, &oldSize) || oldSize.QuadPart > 0x7fffffff) {
        const DWORD e = GetLastError();
        CloseHandle(file);
        return FromLastError(e);
    }
    std::string old(static_cast<std::size_t>(oldSize.QuadPart), '\0');
    std::size_t got = 0;
    while (got < old.size()) {
        DWORD n = 0;
        if (Faulty("read") ||
            !ReadFile(file, old.data() + got, static_cast<DWORD>(old.size() - got), &n, nullptr) || n == 0) {
            const DWORD e = GetLastError();
            CloseHandle(file);
            return FromLastError(e == ERROR_SUCCESS ? ERROR_READ_FAULT : e);
        }
        got += n;
    }
    if (const FileError kept = overwrite.beforeChange(old); kept != FileError::None) {
        CloseHandle(file);
        return kept;
    }
    // The file grows only by the bytes written: setting its end first would
    // fill it with zeros that a crash could leave.
    const auto writeAt0 = [file](std::string_view bytes) {
        LARGE_INTEGER start{};
        LARGE_INTEGER size{};
        size.QuadPart = static_cast<LONGLONG>(bytes.size());
        return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && WriteAll(file, bytes) &&
            SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && !Faulty("truncate") && SetEndOfFile(file) &&
            !Faulty("flush") && FlushFileBuffers(file);
    };
    FileError result = FileError::None;
    if (!writeAt0(content)) {
        result = FromLastError(GetLastError());
        overwrite.torn = !writeAt0(old);
    }
    CloseHandle(file);
    return result;
}

void SyncFolder(const std::string&)
{
}

std::string DefaultJournalFolder()
{
    const std::string backups = BackupFolder();
    return backups.empty() ? std::string() : FolderOf(backups) + "\\journal";
}

bool ReplacingChangesOwner(const std::string& hostPath)
{
    Descriptor descriptor;
    const DWORD e = hostPath.empty() ? ERROR_FILE_NOT_FOUND : ReadFileDescriptor(hostPath, descriptor);
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND || e == ERROR_INVALID_NAME ||
        e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION)
        return false;  // nothing to keep, or nothing the file system keeps
    // Permissions that cannot be read cannot be kept either.
    if (e != ERROR_SUCCESS)
        return true;
    const PSID owner = OwnerOf(descriptor);
    return owner && (!MayOwn(owner) || Faulty("setowner"));
}

FileError ReplaceWholeFile(const std::string& hostPath, std::string_view content)
{
    return ReplaceWholeFile(hostPath, content, Replacing::AnyFile);
}

FileError ReplaceWholeFile(const std::string& hostPath, std::string_view content, Replacing mode,
                           bool* wroteInPlace)
{
    if (wroteInPlace)
        *wroteInPlace = false;
    const auto inPlace = [&] {
        if (wroteInPlace)
            *wroteInPlace = true;
        return WriteInPlace(hostPath, content);
    };
    const DWORD attributes =
        Faulty("stat") ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(hostPath).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND)
        return FromLastError(GetLastError());
    if (!exists && mode == Replacing::ExistingFile)
        return FileError::NotFound;
    if (exists && mode == Replacing::NewFile)
        return FileError::Exists;
    if (exists && !IsPlainFile(attributes))
        return FileError::NotAFile;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY))
        return FileError::ReadOnly;
    const std::string folder = FolderOf(hostPath);
    const std::string name = hostPath.substr(std::min(hostPath.size(), folder.size() + 1));
    const auto folderExists = [&folder] {
        const DWORD folderAttributes = GetFileAttributesW(Wide(folder).c_str());
        return folderAttributes != INVALID_FILE_ATTRIBUTES && (folderAttributes & FILE_ATTRIBUTE_DIRECTORY);
    };
    if (!exists && !folderExists())
        return FileError::MissingFolder;
    RemoveStaleTemps(folder, name);

    static std::atomic<unsigned> counter{0};
    const std::string temp = folder + "\\" + TempPrefix(name) + "w" + std::to_string(GetCurrentProcessId()) +
        "-" + std::to_string(counter++);
    // The file's owner, group and permissions, for the file that replaces
    // it; should they not be read, it gets its folder's.
    Descriptor kept;
    if (exists)
        ReadFileDescriptor(hostPath, kept);
    const DWORD access = GENERIC_WRITE | (kept.empty() ? 0 : READ_CONTROL | WRITE_DAC | WRITE_OWNER);
    const bool refused = Faulty("create");
    HANDLE file = refused
        ? INVALID_HANDLE_VALUE
        : CreateFileW(Wide(temp).c_str(), access, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && !refused && !kept.empty() && GetLastError() == ERROR_ACCESS_DENIED) {
        // Should a file system refuse its creator a say over a new file's
        // permissions, the file gets its folder's.
        kept.clear();
        file = CreateFileW(Wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (exists &&
            (e == ERROR_ACCESS_DENIED || e == ERROR_FILENAME_EXCED_RANGE || e == ERROR_PATH_NOT_FOUND ||
             e == ERROR_INVALID_NAME))
            return inPlace();
        if (e == ERROR_PATH_NOT_FOUND || e == ERROR_FILE_NOT_FOUND)
            return folderExists() ? FileError::FolderVanished : FileError::MissingFolder;
        return FromLastError(e);
    }
    FileError result = FileError::None;
    {
        const CloseOnThrow closer(file);
        if (!kept.empty())
            GiveDescriptor(file, kept);
        // The data reaches the disk before the name points at it.
        if (!WriteAll(file, content) || Faulty("flush") || !FlushFileBuffers(file))
            result = FromLastError(GetLastError());
        if (Faulty("close")) {
            const DWORD e = GetLastError();
            CloseHandle(file);  // the handle is gone either way
            if (result == FileError::None)
                result = FromLastError(e);
        } else if (!CloseHandle(file) && result == FileError::None)
            result = FromLastError(GetLastError());
        file = INVALID_HANDLE_VALUE;
    }
    if (result == FileError::None &&
        (Faulty("rename") ||
         !MoveFileExW(Wide(temp).c_str(), Wide(hostPath).c_str(),
                      (mode == Replacing::NewFile ? 0 : MOVEFILE_REPLACE_EXISTING) |
                          MOVEFILE_WRITE_THROUGH))) {
        DWORD e = GetLastError();
        // A rename over a file that another program has open is refused
        // (under Wine whatever the other program's sharing): that program
        // reads for a moment, so the rename is tried again for a while.
        // The folder took the temporary file, so a file another program
        // holds is never written in place instead.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while ((e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION) &&
               std::chrono::steady_clock::now() < until) {
            Sleep(10);
            if (!Faulty("rename") &&
                MoveFileExW(Wide(temp).c_str(), Wide(hostPath).c_str(),
                            (mode == Replacing::NewFile ? 0 : MOVEFILE_REPLACE_EXISTING) |
                                MOVEFILE_WRITE_THROUGH)) {
                e = ERROR_SUCCESS;
                break;
            }
            e = GetLastError();
        }
        if (e == ERROR_SUCCESS) {
            if (exists)
                SetFileAttributesW(Wide(hostPath).c_str(), attributes);
            return FileError::None;
        }
        DeleteFileW(Wide(temp).c_str());
        if (exists && (e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION)) {
            // Still refused: when no other program has the file open, the
            // refusal is the folder's or the file's own, and the file may
            // still be written where it is.
            HANDLE alone = CreateFileW(Wide(hostPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (alone == INVALID_HANDLE_VALUE)
                return FileError::InUse;
            CloseHandle(alone);
            return inPlace();
        }
        if (e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS)
            return FileError::Exists;
        if (e == ERROR_PATH_NOT_FOUND || e == ERROR_FILE_NOT_FOUND)
            return folderExists() ? FileError::FolderVanished : FileError::MissingFolder;
        return FromLastError(e);
    }
    if (result != FileError::None) {
        DeleteFileW(Wide(temp).c_str());
        return result;
    }
    if (exists)
        SetFileAttributesW(Wide(hostPath).c_str(), attributes);
    return FileError::None;
}

FileError RenameToNewName(const std::string& from, const std::string& to)
{
    if (Faulty("rename") || !MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD e = GetLastError();
        return e == ERROR_ALREADY_EXISTS || e == ERROR_FILE_EXISTS ? FileError::Exists : FromLastError(e);
    }
    return FileError::None;
}

namespace {

// The lock file of a file: ".<name>.sh3lock" beside it, the name as the
// folder spells it in lower case (as the POSIX build names it), so that
// every spelling of the path reaches the same one.
std::string LockFilePath(const std::string& hostPath)
{
    std::string name = hostPath.substr(std::min(hostPath.size(), FolderOf(hostPath).size() + 1));
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(Wide(hostPath).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        name = WideToUtf8(found.cFileName);
        FindClose(search);
    }
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return FolderOf(hostPath) + "\\." + name + ".sh3lock";
}

// Where the lock lies in the game file itself when there is no lock file:
// far past any end it may have, so that the lock never hinders reading or
// writing it.
constexpr DWORD kFarLockOffsetHigh = 0x40000000;  // 2^62

}  // namespace

FileLock::~FileLock()
{
    Unlock();
}

FileError FileLock::Lock(const std::string& hostPath, int waitMilliseconds,
                         const std::function<bool()>& keepWaiting)
{
    Unlock();
    const DWORD attributes = GetFileAttributesW(Wide(hostPath).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FromLastError(GetLastError());
    if (!IsPlainFile(attributes))
        return FileError::NotAFile;
    // The seam stands for the whole lock: a failure there is a file
    // system without locks.
    if (Faulty("lock"))
        return FileError::CannotLock;
    DWORD offsetHigh = 0;
    HANDLE file = CreateFileW(Wide(LockFilePath(hostPath)).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (e != ERROR_ACCESS_DENIED && e != ERROR_WRITE_PROTECT && e != ERROR_FILENAME_EXCED_RANGE)
            return FromLastError(e);
        // The folder refuses new files: the lock lies in the file itself,
        // which is then only ever written in place.
        file = CreateFileW(Wide(hostPath).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return FromLastError(GetLastError());
        offsetHigh = kFarLockOffsetHigh;
    }
    const CloseOnThrow closer(file);  // a keepWaiting that throws
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        OVERLAPPED at{};
        at.OffsetHigh = offsetHigh;
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            handle_ = file;
            fd_ = static_cast<int>(offsetHigh != 0);
            return FileError::None;
        }
        const DWORD e = GetLastError();
        if (e != ERROR_LOCK_VIOLATION && e != ERROR_SHARING_VIOLATION && e != ERROR_IO_PENDING) {
            CloseHandle(file);
            return e == ERROR_NOT_SUPPORTED || e == ERROR_INVALID_FUNCTION || e == ERROR_WRITE_FAULT ||
                    e == ERROR_GEN_FAILURE
                ? FileError::CannotLock
                : FromLastError(e);
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0) || (keepWaiting && !keepWaiting())) {
            CloseHandle(file);
            return FileError::InUse;
        }
        Sleep(static_cast<DWORD>(std::min<long long>(
            20, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1)));
    }
}

void FileLock::Unlock()
{
    if (handle_) {
        OVERLAPPED at{};
        at.OffsetHigh = fd_ > 0 ? kFarLockOffsetHigh : 0;
        UnlockFileEx(static_cast<HANDLE>(handle_), 0, 1, 0, &at);
        CloseHandle(static_cast<HANDLE>(handle_));
    }
    handle_ = nullptr;
    fd_ = -1;
}

std::string BackupFolder()
{
    const auto variable = [](const wchar_t* name) {
        wchar_t buffer[32768] = {};
        const DWORD n = GetEnvironmentVariableW(name, buffer, 32768);
        return n > 0 && n < 32768 ? WideToUtf8(std::wstring_view(buffer, n)) : std::string();
    };
    std::string base = variable(L"LOCALAPPDATA");
    if (base.empty()) {
        base = variable(L"USERPROFILE");
        if (base.empty())
            return {};
        base += "\\AppData\\Local";
    }
    return base + "\\sh3tools\\backups";
}

bool MakeFolders(const std::string& hostPath)
{
    const DWORD attributes = GetFileAttributesW(Wide(hostPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::string parent = FolderOf(hostPath);
    if (parent != hostPath && parent != "." && parent.size() > 2 && !MakeFolders(parent))
        return false;
    return CreateDirectoryW(Wide(hostPath).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::string> ListFolder(const std::string& hostPath)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(Wide(hostPath + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = WideToUtf8(found.cFileName);
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool RemoveFile(const std::string& hostPath)
{
    return DeleteFileW(Wide(hostPath).c_str()) != 0;
}

FileError WriteNewFile(const std::string& hostPath, std::string_view content)
{
    HANDLE file = Faulty("open") ? INVALID_HANDLE_VALUE
                                 : CreateFileW(Wide(hostPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FromLastError(GetLastError());
    const CloseOnThrow closer(file);
    FileError result = FileError::None;
    if (!WriteAll(file, content) || !FlushFileBuffers(file))
        result = FromLastError(GetLastError());
    CloseHandle(file);
    if (result != FileError::None)
        DeleteFileW(Wide(hostPath).c_str());
    return result;
}

// ---------------------------------------------------------------- watches
//
// A change-notification handle on the file's folder
// (FindFirstChangeNotificationW) stays signalled from the first change of
// a name, size or last-write time in the folder until the handle is
// closed: one wait with no time-out per check, nothing to overflow and
// nothing to re-queue. Changes to other files of the folder only cost a
// needless check. ReadDirectoryChangesW would name the file, but it sees
// the same changes, needs a buffer that can overflow (then it names
// nothing) and an overlapped read to re-issue after each change, and
// under wine its results come through asynchronous calls that only run
// while the thread waits: no more reliable, more to get wrong.
//
// On a local Windows volume, a write through the cache is reported once
// the writing program closes the file or the cache is flushed, a rename
// or delete at once; under wine every change is reported at once (the
// wineserver watches the folder through inotify). Network volumes only
// report what the server chooses to: there Watch refuses, and so it does
// for a file with further hard links or a reparse point, which can change
// through a name in another folder.

namespace {

// What NtQueryVolumeInformationFile tells of the device a handle is on.
struct DeviceInformation {
    DWORD deviceType;
    ULONG characteristics;
};
constexpr int kFileFsDeviceInformation = 4;
constexpr ULONG kRemoteDevice = 0x10;             // FILE_REMOTE_DEVICE
constexpr DWORD kNetworkFileSystemDevice = 0x14;  // FILE_DEVICE_NETWORK_FILE_SYSTEM
using QueryVolumeInformation = LONG(WINAPI*)(HANDLE, void* ioStatus, void* information, ULONG length,
                                             int kind);

// True when the open file lies on a network file system. The device
// under the file itself is asked, as GetDriveTypeW asks the device under
// a volume's root: under wine, drive Z: spans every Unix mount, network
// ones included.
bool OnNetworkVolume(const std::wstring& path, HANDLE file)
{
    if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\' && path.compare(0, 4, L"\\\\?\\") != 0)
        return true;  // a share named by its server
    static const auto query = reinterpret_cast<QueryVolumeInformation>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryVolumeInformationFile")));
    void* ioStatus[2] = {};
    DeviceInformation device{};
    if (query && query(file, ioStatus, &device, sizeof device, kFileFsDeviceInformation) >= 0)
        return (device.characteristics & kRemoteDevice) != 0 || device.deviceType == kNetworkFileSystemDevice;
    wchar_t root[MAX_PATH + 1] = {};
    return !GetVolumePathNameW(path.c_str(), root, MAX_PATH) || GetDriveTypeW(root) == DRIVE_REMOTE;
}

// Whether every change of the file's content shows in its folder's change
// notifications.
bool NotifiedInFolder(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool plain = GetFileInformationByHandle(file, &info) && info.nNumberOfLinks == 1 &&
        (info.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
    const bool result = plain && !OnNetworkVolume(path, file);
    CloseHandle(file);
    return result;
}

}  // namespace

FileWatch::~FileWatch()
{
    Stop();
}

bool FileWatch::Watch(const std::string& hostPath)
{
    Stop();
    const std::wstring path = Utf8ToWide(hostPath);
    if (path.empty() || !NotifiedInFolder(path))
        return false;
    const std::wstring folder = Utf8ToWide(FolderOf(hostPath));
    HANDLE handle = FindFirstChangeNotificationW(folder.c_str(), FALSE,
                                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                                     FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    handle_ = handle;
    active_ = true;
    return true;
}

bool FileWatch::Changed()
{
    // A handle that cannot be waited on proves nothing either.
    return !active_ || WaitForSingleObject(static_cast<HANDLE>(handle_), 0) != WAIT_TIMEOUT;
}

void FileWatch::Stop()
{
    if (handle_)
        FindCloseChangeNotification(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    active_ = false;
}

std::int64_t Now()
{
    FILETIME t{};
    GetSystemTimeAsFileTime(&t);
    return FileTimeValue(t);
}

std::int64_t TimestampGrain()
{
    return 30'000'000LL;  // three seconds in 100 ns units
}

std::string ExecutableFolder()
{
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size())
        return {};
    return FolderOf(WideToUtf8(std::wstring_view(buffer.data(), n)));
}

}  // namespace sh3::host
