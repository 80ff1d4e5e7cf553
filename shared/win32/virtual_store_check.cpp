#include "shared/win32/virtual_store_check.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "shared/core/text/utf16.h"

namespace sh3::win32 {

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK && path)
        folder = WideToUtf8(path);
    CoTaskMemFree(path);
    return folder;
}

bool ProcessIsRedirected()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD enabled = 0;
    DWORD size = 0;
    const bool asked =
        GetTokenInformation(token, TokenVirtualizationEnabled, &enabled, sizeof enabled, &size);
    CloseHandle(token);
    return asked && enabled != 0;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Opens the file for writing and closes it again; nothing is written.
bool OpensForWriting(const std::string& path)
{
    HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace

GameFolderAccess AskGameFolderAccess(const std::string& gameFolder, const std::vector<std::string>& files)
{
    GameFolderAccess access{false, false, false, true};
    for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_Windows})
        if (IsInsideFolder(gameFolder, KnownFolder(*id)))
            access.insideProtectedFolder = true;
    if (!access.insideProtectedFolder)
        return access;
    access.toolRedirected = ProcessIsRedirected();
    const std::string localAppData = KnownFolder(FOLDERID_LocalAppData);
    for (const std::string& file : files) {
        const std::string copy = VirtualStoreCopyPath(localAppData, gameFolder + file);
        if (!copy.empty() && Exists(copy))
            access.copiesExist = true;
        if (!OpensForWriting(gameFolder + file))
            access.filesWritable = false;
    }
    return access;
}

void TellWhereTheGameReads(Toolkit& toolkit, std::string_view tool, const std::string& gameFolder,
                           const std::vector<std::string>& files)
{
    const GameFolderAccess access = AskGameFolderAccess(gameFolder, files);
    const std::string copyFolder = VirtualStoreCopyPath(KnownFolder(FOLDERID_LocalAppData), gameFolder);
    if (const auto message = VirtualStoreMessage(access, tool, gameFolder, copyFolder))
        toolkit.ShowMessage(*message, std::string(tool), MsgIcon::None, MsgButtons::Ok);
}

}  // namespace sh3::win32
