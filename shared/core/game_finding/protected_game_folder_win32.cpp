/*
 * Decides whether a game folder lies in a place Windows protects and, if so, where the player's
 * redirected copies would be. AskProtectedGameFolder gathers the facts from the known folders and
 * the process token; EditTheCopiesTheGameReads turns them into the pair of folders given to
 * UseGameFileCopies, or clears that pair with two empty texts.
 */
#include "shared/core/game_finding/protected_game_folder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "shared/core/game_finding/virtual_store.h"
#include "shared/core/host/game_file_copies.h"
#include "shared/core/text/utf16.h"

namespace sh3 {
namespace {

std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::string folder;
    // KF_FLAG_DONT_VERIFY asks for the path without checking that the folder exists.
    if (SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK && path)
        folder = WideToUtf8(path);
    // The buffer is the caller's to free whether the call succeeded or not; CoTaskMemFree accepts
    // null.
    CoTaskMemFree(path);
    return folder;
}

bool ProcessIsRedirected()
{
    HANDLE token = nullptr;
    // A token that cannot be opened or queried counts as not redirected.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD enabled = 0;
    DWORD size = 0;
    const bool asked =
        GetTokenInformation(token, TokenVirtualizationEnabled, &enabled, sizeof enabled, &size);
    CloseHandle(token);
    return asked && enabled != 0;
}

}  // namespace

ProtectedGameFolder AskProtectedGameFolder(const std::string& gameFolder)
{
    ProtectedGameFolder facts;
    for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_Windows})
        if (IsInsideFolder(gameFolder, KnownFolder(*id)))
            facts.insideProtectedFolder = true;
    if (!facts.insideProtectedFolder)
        return facts;
    facts.toolRedirected = ProcessIsRedirected();
    facts.copyFolder = VirtualStoreCopyPath(KnownFolder(FOLDERID_LocalAppData), gameFolder);
    return facts;
}

void EditTheCopiesTheGameReads(const std::string& gameFolder)
{
    const ProtectedGameFolder facts = AskProtectedGameFolder(gameFolder);
    // A redirected tool is given the copies by Windows itself.
    if (facts.insideProtectedFolder && !facts.toolRedirected && !facts.copyFolder.empty())
        host::UseGameFileCopies(gameFolder, facts.copyFolder);
    else
        host::UseGameFileCopies({}, {});
}

}  // namespace sh3
