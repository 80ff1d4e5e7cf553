/*
 * Logical paths serve unchanged as host paths here, and the work goes to the ANSI file calls.
 * Stamps and the clock both use raw FILETIME counts, so they compare directly. Replacing writes a
 * uniquely named temporary file beside the target, moves it over and then restores the attributes.
 * The counter behind those names is the only state kept between calls.
 */
#include "folder_of.h"
#include "host_files.h"

#include <windows.h>

#include <atomic>

namespace sh3::host {
namespace {

std::int64_t FileTimeValue(const FILETIME& t)
{
    // The low half is unsigned, so it fills the lower 32 bits without disturbing the high half:
    // high 1 and low 5 give 4294967301.
    return (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

std::string ResolvePath(std::string_view logicalPath)
{
    // The Windows file system ignores letter case and takes "\" as it is.
    return std::string(logicalPath);
}

FileStamp StatPath(const std::string& hostPath)
{
    // `device` and `fileId` stay 0 here, so stamps differ only by size, times and attributes.
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (hostPath.empty() || !GetFileAttributesExA(hostPath.c_str(), GetFileExInfoStandard, &data))
        return stamp;
    stamp.exists = true;
    stamp.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stamp.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    stamp.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.modified = FileTimeValue(data.ftLastWriteTime);
    stamp.changed = FileTimeValue(data.ftCreationTime);
    return stamp;
}

bool ReadWholeFile(const std::string& hostPath, std::string& content)
{
    // Full sharing lets other programs keep writing, renaming or deleting the file while it is
    // read.
    HANDLE file =
        CreateFileA(hostPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    // Sizes above 2^31 - 1 bytes are refused, which also keeps each request below within a DWORD.
    if (!GetFileSizeEx(file, &size) || size.QuadPart > 0x7fffffff) {
        CloseHandle(file);
        return false;
    }
    content.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t got = 0;
    while (got < content.size()) {
        DWORD n = 0;
        if (!ReadFile(file, content.data() + got, static_cast<DWORD>(content.size() - got), &n, nullptr)) {
            CloseHandle(file);
            return false;
        }
        // The file may have shrunk since its size was taken; the content is then cut to what was
        // read.
        if (n == 0)
            break;
        got += n;
    }
    content.resize(got);
    CloseHandle(file);
    return true;
}

bool ReplaceWholeFile(const std::string& hostPath, std::string_view content)
{
    const DWORD attributes = GetFileAttributesA(hostPath.c_str());
    // The failure value has all bits set, so it must be ruled out before the attribute bits are
    // tested.
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;

    static std::atomic<unsigned> counter{0};
    // The process id separates running programs and the counter separates calls within one:
    // process 1234 starts with "~1234-0.tmp". CREATE_NEW then fails rather than overwrite an
    // existing file.
    const std::string temp = FolderOf(hostPath) + "\\~" + std::to_string(GetCurrentProcessId()) + "-" +
        std::to_string(counter++) + ".tmp";
    HANDLE file =
        CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < content.size()) {
        DWORD n = 0;
        // A successful write of zero bytes counts as failure, or the loop might never end.
        ok = WriteFile(file, content.data() + done, static_cast<DWORD>(content.size() - done), &n, nullptr) &&
            n > 0;
        done += n;
    }
    // The handle was opened without sharing, so it must be closed before the file can be moved.
    ok = CloseHandle(file) && ok;
    if (ok)
        ok = MoveFileExA(temp.c_str(), hostPath.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    if (!ok) {
        DeleteFileA(temp.c_str());
        return false;
    }
    // The moved file brings the temporary file's attributes, so earlier ones such as hidden are
    // set again. A failure here does not undo the replacement.
    if (exists)
        SetFileAttributesA(hostPath.c_str(), attributes);
    return true;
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
    char buffer[MAX_PATH + 1] = {};
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    // A path that does not fit is cut and reported as the full buffer size, so that length counts
    // as failure.
    if (n == 0 || n >= MAX_PATH)
        return {};
    return FolderOf(std::string(buffer, n));
}

}  // namespace sh3::host
