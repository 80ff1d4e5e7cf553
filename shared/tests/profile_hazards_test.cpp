// Files that vanish, fail half way, come in another text form or are saved
// by two programs at once: a file that was read is never replaced by a new
// one, a file takes all of a save's writes or none, a failed write in
// place puts the old bytes back, a Unicode file stays Unicode, two saves
// keep each other's keys, and each failure is said in words that match
// its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "shared/core/host/host_faults.h"
#include "shared/core/host/host_files.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_problems.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/text/utf16.h"
#include "shared/core/window/save_wait.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <thread>

#include "shared/core/text/utf16.h"
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace sh3 {
namespace {

using host::faults::Fault;
using testing::TempFolder;

const char* const kBefore = "[A]\r\nx=1\r\n; keep me\r\n[B]\r\ny=2\r\n";

std::string Reasons(const std::vector<WriteFailure>& failures)
{
    std::string text;
    for (const WriteFailure& failure : failures)
        text += failure.reason + ";";
    return text;
}

// A toolkit that keeps what the file at `path` holds when a message is
// shown: a message said before a write sees the old bytes.
struct FilePeekingToolkit : sh3::testing::RecordingToolkit {
    std::filesystem::path path;
    std::string seen;
    MsgAnswer ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                          MsgButtons buttons) override
    {
        std::ifstream in(path, std::ios::binary);
        seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return RecordingToolkit::ShowMessage(text, title, icon, buttons);
    }
};

// Installs a fault injector for one scope: the n-th call named `call`
// (counting from 1) gets `fault`, every other call none.
class InjectedFault {
public:
    InjectedFault(std::string call, int n, Fault fault)
    {
        host::faults::SetInjector([call = std::move(call), n, fault, seen = 0](const char* name) mutable {
            return name == call && ++seen == n ? fault : Fault::None;
        });
    }
    explicit InjectedFault(host::faults::Injector injector)
    {
        host::faults::SetInjector(std::move(injector));
    }
    ~InjectedFault() { host::faults::SetInjector({}); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

// ------------------------------------------- a file that was read is kept

struct VanishCase {
    const char* name;
    bool batch;
    // What happens to f.cfg between the program's read and its write.
    void (*meanwhile)(const TempFolder& dir);
    // A fault at every look at the file during the write ("stat").
    Fault lookFault;
    // What happens once the write has returned.
    void (*after)(const TempFolder& dir);
    const char* bytesAfter;  // nullptr: no file
};

class VanishedFileTest : public ::testing::TestWithParam<VanishCase> { };

TEST_P(VanishedFileTest, IsNeverReplacedByANewFile)
{
    const VanishCase& c = GetParam();
    TempFolder dir;
    std::string big = kBefore;
    for (int i = 0; i < 400; ++i)
        big += "Key" + std::to_string(i) + "=value\r\n";
    dir.Write("f.cfg", big);
    const std::string file = dir.Logical() + "f.cfg";
    ASSERT_EQ(ReadINI(file, "A", "x"), "1");
    c.meanwhile(dir);
    TakeWriteFailures();
    {
        InjectedFault fault(
            [&c](const char* call) { return std::string_view(call) == "stat" ? c.lookFault : Fault::None; });
        if (c.batch) {
            ProfileWriteBatch batch;
            WriteINI(file, "A", "x", "2");
            WriteINI(file, "B", "y", "3");
            batch.Commit();
        } else {
            WriteINI(file, "A", "x", "2");
        }
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "no longer there;");
    if (!c.bytesAfter) {
        WriteINI(file, "A", "x", "3");  // a later save makes no file either
        EXPECT_EQ(Reasons(TakeWriteFailures()), "no longer there;");
    }
    c.after(dir);
    if (c.bytesAfter)
        EXPECT_EQ(dir.Read("f.cfg"), c.bytesAfter == std::string("big") ? big : c.bytesAfter);
    else
        EXPECT_FALSE(dir.Exists("f.cfg"));
}

void Nothing(const TempFolder&)
{
}
void Delete(const TempFolder& dir)
{
    std::filesystem::remove(dir.Host("f.cfg"));
}
void MoveAway(const TempFolder& dir)
{
    std::filesystem::rename(dir.Host("f.cfg"), dir.Host("moved"));
}
void MoveBack(const TempFolder& dir)
{
    std::filesystem::rename(dir.Host("moved"), dir.Host("f.cfg"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VanishedFileTest,
    ::testing::Values(VanishCase{"DeletedByAnotherProgram", false, Delete, Fault::None, Nothing, nullptr},
                      VanishCase{"DeletedWhileABatchWasOpen", true, Delete, Fault::None, Nothing, nullptr},
                      VanishCase{"AwayForAMomentWhileSaved", false, MoveAway, Fault::None, MoveBack, "big"},
                      VanishCase{"NotFoundAtEveryLook", false, Nothing, Fault::Missing, Nothing, "big"},
                      VanishCase{"NotFoundAtEveryLookInABatch", true, Nothing, Fault::Missing, Nothing,
                                 "big"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that was missing is made only while no other program has made it.
TEST(NewFileTest, IsNotPutOverAFileMadeMeanwhile)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "new.cfg";
    ASSERT_EQ(ReadINI(file, "A", "x", "none"), "none");
    TakeWriteFailures();
    {
        // Another program makes the file just before this one's rename.
        InjectedFault fault([&dir](const char* call) {
            if (std::string_view(call) == "rename" && !dir.Exists("new.cfg"))
                dir.Write("new.cfg", "[Theirs]\r\nk=v\r\n");
            return Fault::None;
        });
        WriteINI(file, "A", "x", "1");
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "made by another program meanwhile;");
    EXPECT_EQ(dir.Read("new.cfg"), "[Theirs]\r\nk=v\r\n");
}

// ------------------------------------------- a batch is all or none per file

TEST(BatchAllOrNoneTest, AFileWhoseFirstWriteIsRefusedTakesNoneOfTheBatch)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    dir.Write("g.cfg", kBefore);
    const std::string file = dir.Logical() + "f.cfg";
    TakeWriteFailures();
    {
        ProfileWriteBatch batch;
        {
            InjectedFault fault("open", 1, Fault::Fail);  // the first read of f.cfg fails
            WriteINI(file, "A", "x", "2");
        }
        WriteINI(file, "B", "y", "3");  // f.cfg reads well now
        WriteINI(file, "C", "z", "4");
        WriteINI(dir.Logical() + "g.cfg", "A", "x", "5");
        batch.Commit();
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "could not be read;");
    EXPECT_EQ(dir.Read("f.cfg"), kBefore);
    EXPECT_EQ(dir.Read("g.cfg"), "[A]\r\nx=5\r\n; keep me\r\n[B]\r\ny=2\r\n");
    // The next save starts afresh.
    WriteINI(file, "A", "x", "6");
    EXPECT_TRUE(TakeWriteFailures().empty());
    EXPECT_EQ(ReadINI(file, "A", "x"), "6");
}

#ifndef _WIN32
// The same with a FIFO that another program replaces by the file.
TEST(BatchAllOrNoneTest, AFifoReplacedByAFileDuringTheBatch)
{
    TempFolder dir;
    ASSERT_EQ(mkfifo(dir.Host("f.cfg").c_str(), 0666), 0);
    const std::string file = dir.Logical() + "f.cfg";
    TakeWriteFailures();
    {
        ProfileWriteBatch batch;
        WriteINI(file, "A", "x", "2");
        std::filesystem::remove(dir.Host("f.cfg"));
        dir.Write("f.cfg", kBefore);
        WriteINI(file, "B", "y", "3");
        batch.Commit();
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "not a regular file;");
    EXPECT_EQ(dir.Read("f.cfg"), kBefore);
}
#endif

// ------------------------------------------------ failed writes in place

struct InPlaceCase {
    const char* name;
    const char* failingCall;
    const char* value;  // longer or shorter than the value it replaces
};

class InPlaceFailureTest : public ::testing::TestWithParam<InPlaceCase> {
protected:
    void SetUp() override
    {
        previous_ = sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    }
    void TearDown() override { sh3::testing::SetBackupFolder(previous_); }
    TempFolder backups;
    std::string previous_;
};

TEST_P(InPlaceFailureTest, PutsTheOldBytesBackAndSaysWhereTheCopyIs)
{
    TempFolder dir;
    const std::string name = "f.cfg";
    dir.Write(name, kBefore);
    const std::string file = dir.Logical() + name;
    WriteINI(file, "A", "x", "5");  // the first change: the copy is made
    const std::string saved = "[A]\r\nx=5\r\n; keep me\r\n[B]\r\ny=2\r\n";
    ASSERT_EQ(dir.Read(name), saved);
    TakeWriteFailures();
    {
        // The folder refuses the temporary file: the file is written in
        // place, and that write fails once.
        InjectedFault fault(
            [failing = std::string(GetParam().failingCall), seen = 0](const char* call) mutable {
                if (std::string_view(call) == "create")
                    return Fault::Refused;
                return call == failing && ++seen == 1 ? Fault::Fail : Fault::None;
            });
        WriteINI(file, "B", "y", GetParam().value);
    }
    const std::vector<WriteFailure> failures = TakeWriteFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(
        failures[0].reason.rfind("device error; the file as it was before this program changed it: ", 0), 0u)
        << failures[0].reason;
    const std::string copy = failures[0].reason.substr(failures[0].reason.find(": ") + 2);
    std::ifstream in(sh3::testing::PathOfUtf8(copy), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), kBefore);
    EXPECT_EQ(dir.Read(name), saved);
    EXPECT_EQ(dir.Read(name).find('\0'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceFailureTest,
                         ::testing::Values(InPlaceCase{"WriteAfterSpaceIsClaimed", "write",
                                                       "a-much-longer-value"},
                                           InPlaceCase{"CutToTheShorterSize", "truncate", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------ one lock a file

// Every spelling of a file's path meets the same lock: another folder
// spelling, letter case, a link to its folder.
TEST(FileLockTest, EverySpellingOfThePathMeetsTheSameLock)
{
    TempFolder dir;
    dir.Write("sub/f.cfg", kBefore);
    host::FileLock held;
    ASSERT_EQ(held.Lock(host::ResolvePath(dir.Logical() + "sub\\f.cfg"), 0), host::FileError::None);
    std::vector<std::string> spellings;
#ifdef _WIN32
    spellings.push_back(dir.Logical() + "sub\\..\\sub\\F.CFG");
    spellings.push_back(dir.Logical() + "sub/./f.cfg");
#else
    std::filesystem::create_directory_symlink(dir.Host("sub"), dir.Host("link"));
    spellings.push_back(sh3::testing::Utf8Of(dir.Host("link/f.cfg")));
    spellings.push_back(sh3::testing::Utf8Of(dir.Host("sub/../sub/f.cfg")));
#endif
    for (const std::string& spelling : spellings) {
        host::FileLock other;
        EXPECT_EQ(other.Lock(spelling, 0), host::FileError::InUse) << spelling;
    }
    held.Unlock();
    for (const std::string& spelling : spellings) {
        host::FileLock other;
        EXPECT_EQ(other.Lock(spelling, 0), host::FileError::None) << spelling;
    }
}

#ifdef _WIN32
// -------------------------------------- a rename over a file held open

// Under wine a rename over a file that another program has open is
// refused, whatever its sharing: the save waits for the rename instead of
// writing the file in place, and while the file stays held it fails as
// in use, never in place.
TEST(ReplaceTest, AFileAnotherProgramHoldsOpenIsNeverWrittenInPlace)
{
    for (const bool closedSoon : {true, false}) {
        TempFolder dir;
        dir.Write("f.cfg", kBefore);
        const std::string path = host::ResolvePath(dir.Logical() + "f.cfg");
        HANDLE reader =
            CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        std::thread closer([&] {
            if (closedSoon) {
                Sleep(300);
                CloseHandle(reader);
            }
        });
        bool inPlace = true;
        const host::FileError result =
            host::ReplaceWholeFile(path, "[A]\r\nx=2\r\n", host::Replacing::ExistingFile, &inPlace);
        closer.join();
        if (!closedSoon)
            CloseHandle(reader);
        EXPECT_FALSE(inPlace) << closedSoon;
        EXPECT_EQ(result, closedSoon ? host::FileError::None : host::FileError::InUse) << closedSoon;
        EXPECT_EQ(dir.Read("f.cfg"), closedSoon ? "[A]\r\nx=2\r\n" : kBefore) << closedSoon;
    }
}
#endif

#ifdef _WIN32
// ------------------------------ a file's owner, group and permissions

// This process's user, as a string SID.
std::string UserSid()
{
    HANDLE token = nullptr;
    std::string sid;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return sid;
    alignas(TOKEN_USER) unsigned char buffer[512] = {};
    DWORD size = 0;
    LPWSTR text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text)) {
        sid = WideToUtf8(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

constexpr SECURITY_INFORMATION kOwnerGroupDacl =
    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;

// The file's owner, group and permission list as the system tells them
// (SDDL, "P" marking a list that does not take its folder's).
std::string SecurityOf(const std::filesystem::path& file)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, kOwnerGroupDacl, nullptr, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return "<unreadable>";
    LPWSTR text = nullptr;
    std::string result = "<not convertible>";
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, kOwnerGroupDacl,
                                                             &text, nullptr)) {
        result = WideToUtf8(text);
        LocalFree(text);
    }
    LocalFree(descriptor);
    return result;
}

// Gives the file the owner, group and permission list of `sddl`, "{user}"
// standing for this process's user.
bool GiveSecurity(const std::filesystem::path& file, std::string sddl)
{
    for (std::size_t at; (at = sddl.find("{user}")) != std::string::npos;)
        sddl.replace(at, 6, UserSid());
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(Utf8ToWide(sddl).c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    PSID owner = nullptr;
    PSID group = nullptr;
    PACL dacl = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorOwner(descriptor, &owner, &defaulted);
    GetSecurityDescriptorGroup(descriptor, &group, &defaulted);
    GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    std::wstring name = file.wstring();
    const DWORD e =
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                              kOwnerGroupDacl |
                                  ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION),
                              owner, group, dacl, nullptr);
    LocalFree(descriptor);
    return e == ERROR_SUCCESS;
}

struct SecurityCase {
    const char* name;
    const char* sddl;    // the game file's owner, group and permissions
    const char* refuse;  // a host call refused throughout the save, or ""
    bool told;           // the player is told the file changes hands
    bool kept;           // else the file gets its folder's permissions
    friend void PrintTo(const SecurityCase& c, std::ostream* os) { *os << c.name; }
};

class SecurityTest : public ::testing::TestWithParam<SecurityCase> { };

// A saved file keeps the owner, group and permission list it had: the
// file that replaces it gets them before it takes its name. Where they
// cannot all be kept (the owner may not be set, or they cannot be read),
// the player is told before the file is written, and the save goes on; a
// list the system refuses to set leaves the folder's, and the save goes
// on too. (Under wine, which keeps no descriptor but the Unix mode of the
// file, only what the mode holds shows: its owner's and Everyone's
// access.)
TEST_P(SecurityTest, ASavedFileKeepsItsOwnerGroupAndPermissions)
{
    const SecurityCase& c = GetParam();
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    dir.Write("fresh.cfg", "");
    const std::string folders = SecurityOf(dir.Host("fresh.cfg"));
    ASSERT_TRUE(GiveSecurity(dir.Host("f.cfg"), c.sddl));
    const std::string before = SecurityOf(dir.Host("f.cfg"));
    ASSERT_NE(before, folders) << "the file's permissions must be its own";
    FilePeekingToolkit toolkit;
    toolkit.path = dir.Host("f.cfg");
    const std::string file = dir.Logical() + "f.cfg";
    TakeWriteFailures();
    {
        InjectedFault fault([&c](const char* call) {
            return std::string_view(call) == c.refuse ? Fault::Refused : Fault::None;
        });
        const SaveWait wait(toolkit, "Helmtune");
        WriteINI(file, "A", "x", "2");
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "");
    EXPECT_EQ(dir.Read("f.cfg"), "[A]\r\nx=2\r\n; keep me\r\n[B]\r\ny=2\r\n");
    if (c.told) {
        ASSERT_EQ(toolkit.messages.size(), 1u);
        EXPECT_EQ(toolkit.messages[0].text, ChangesHandsMessage(file));
        EXPECT_EQ(toolkit.seen, kBefore) << "told after the file was written";
    } else {
        EXPECT_TRUE(toolkit.messages.empty()) << toolkit.messages[0].text;
    }
    EXPECT_EQ(SecurityOf(dir.Host("f.cfg")), c.kept ? before : folders);
}

// Everyone may read and write it, and its owner do anything; "P": not its
// folder's permissions.
constexpr const char* kOwnList = "O:{user}G:BUD:P(A;;FRFW;;;WD)(A;;FA;;;{user})";

INSTANTIATE_TEST_SUITE_P(
    Files, SecurityTest,
    ::testing::Values(SecurityCase{"ItsOwnPermissions", kOwnList, "", false, true},
                      SecurityCase{"ItsFoldersAndOneOfItsOwn", "O:{user}G:BUD:(A;;FRFW;;;WD)", "", false,
                                   true},
                      SecurityCase{"AnOwnerThatMayNotBeSet", kOwnList, "setowner", true, true},
                      SecurityCase{"PermissionsThatCannotBeRead", kOwnList, "getsecurity", true, false},
                      SecurityCase{"PermissionsTheSystemRefuses", kOwnList, "setsecurity", false, false}),
    [](const ::testing::TestParamInfo<SecurityCase>& info) { return std::string(info.param.name); });
#endif

#ifndef _WIN32
// ------------------------------------------ a file of another user

// A second user of a shared folder saves a file of the first: the group
// stays the file's (the second user is a member), and the save says
// before writing that the file will be the second user's.
TEST(OwnerTest, ASaveByAnotherUserKeepsTheGroupAndSaysTheFileChangesHands)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to be root to play two users";
    constexpr uid_t kFirst = 54321;
    constexpr uid_t kSecond = 54322;
    constexpr gid_t kShared = 54400;
    TempFolder dir;
    TempFolder backups;
    dir.Write("game/f.cfg", kBefore);
    const std::string host = sh3::testing::Utf8Of(dir.Host("game/f.cfg"));
    for (const char* folder : {"", "game"})
        ASSERT_EQ(chmod(sh3::testing::Utf8Of(dir.Host(folder)).c_str(), 0777), 0);
    ASSERT_EQ(chmod(sh3::testing::Utf8Of(backups.Host("")).c_str(), 0777), 0);
    ASSERT_EQ(chown(host.c_str(), kFirst, kShared), 0);
    ASSERT_EQ(chmod(host.c_str(), 0664), 0);
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {kShared};
        if (setgroups(1, groups) != 0 || setgid(kSecond) != 0 || setuid(kSecond) != 0)
            _exit(10);
        testing::ForgetCachedFiles();
        sh3::testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        FilePeekingToolkit toolkit;
        toolkit.path = host;
        const std::string file = dir.Logical() + "game\\f.cfg";
        {
            const SaveWait wait(toolkit, "Helmtune");
            WriteINI(file, "A", "x", "2");
        }
        if (!TakeWriteFailures().empty())
            _exit(11);
        if (toolkit.messages.size() != 1 || toolkit.messages[0].text != ChangesHandsMessage(file))
            _exit(12);
        if (toolkit.seen != kBefore)
            _exit(13);
        _exit(0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no second user, 11: not saved, 12: not told, 13: told late";
    struct stat st { };
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kShared);
    EXPECT_EQ(st.st_uid, kSecond);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(dir.Read("game/f.cfg"), "[A]\r\nx=2\r\n; keep me\r\n[B]\r\ny=2\r\n");
}
#endif

#ifndef _WIN32
// --------------------------------------------------- two programs at once

// A write that leaves the file as it is needs no lock: while another
// program holds it, such writes neither wait for it nor fail.
TEST(TwoProgramsTest, WritesThatChangeNothingDoNotWaitForTheLock)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    const std::string file = dir.Logical() + "f.cfg";
    testing::ForgetCachedFiles();
    TakeWriteFailures();
    host::FileLock other;  // another open of the file, as another program's
    ASSERT_EQ(other.Lock(host::ResolvePath(file), 1000), host::FileError::None);

    WriteINI(file, "A", "x", "1");
    WriteINI(file, "B", "missing", "");
    EXPECT_TRUE(TakeWriteFailures().empty());
    EXPECT_EQ(dir.Read("f.cfg"), kBefore);
}

// Two processes each save their own keys into the same file, many times
// and at nearly the same moments: each commit reads, merges and replaces
// the file under its lock, so no key of either is lost.
TEST(TwoProgramsTest, SavingTheSameFileKeepEachOthersKeys)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    const std::string file = dir.Logical() + "f.cfg";
    constexpr int kSaves = 40;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        if (children[c] == 0) {
            testing::ForgetCachedFiles();
            for (int i = 0; i < kSaves; ++i) {
                ProfileWriteBatch batch;
                WriteINI(file, "P" + std::to_string(c), "k" + std::to_string(i), std::to_string(i));
                WriteINI(file, "Shared", "last", std::to_string(c));
                batch.Commit();
            }
            _exit(TakeWriteFailures().empty() ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    testing::ForgetCachedFiles();
    int lost = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kSaves; ++i)
            lost += ReadINI(file, "P" + std::to_string(c), "k" + std::to_string(i)) != std::to_string(i);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(ReadINI(file, "A", "x"), "1");
}
#endif

// ------------------------------------------------------------ the words

struct WordsCase {
    const char* name;
    const char* call;
    Fault fault;
    const char* reason;
};

class FailureWordsTest : public ::testing::TestWithParam<WordsCase> { };

TEST_P(FailureWordsTest, MatchTheCause)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    const std::string file = dir.Logical() + "f.cfg";
    testing::ForgetCachedFiles();
    TakeWriteFailures();
    {
        InjectedFault fault(GetParam().call, 1, GetParam().fault);
        WriteINI(file, "A", "x", "2");
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), GetParam().reason);
    EXPECT_EQ(dir.Read("f.cfg"), kBefore);
}

const WordsCase kWordsCases[] = {
    {"IoErrorAtTheLook", "stat", Fault::Fail, "could not be read;"},
    {"FolderNotFoundForAMoment", "create", Fault::Missing, "folder not found while saving;"},
#ifndef _WIN32
    {"IoErrorWhileCheckingTheOpenFile", "fstat", Fault::Fail, "could not be read;"},
    {"IoErrorWhileWriting", "fchmod", Fault::Fail, "device error;"},
#else
    {"IoErrorWhileWriting", "flush", Fault::Fail, "device error;"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, FailureWordsTest, ::testing::ValuesIn(kWordsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- Unicode files

// The four forms of a UTF-16 file: either byte order, with or without a
// byte-order mark.
struct Utf16Form {
    const char* name;
    bool bigEndian;
    bool marked;
};

constexpr Utf16Form kUtf16Forms[] = {
    {"LittleEndianMarked", false, true},
    {"BigEndianMarked", true, true},
    {"LittleEndian", false, false},
    {"BigEndian", true, false},
};

// UTF-8 text in that form; `units` are added as they are, after it.
std::string InForm(std::string_view utf8, const Utf16Form& form, std::u16string_view units = {})
{
    std::u16string all = form.marked ? std::u16string(1, u'\xFEFF') : std::u16string();
    all += Utf8ToUtf16(utf8);
    all += units;
    std::string out;
    for (char16_t unit : all) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += form.bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return out;
}

struct Utf16Case {
    const char* name;
    const char* before;  // UTF-8
    const char* section;
    const char* key;
    const char* value;  // Windows-1252; "" deletes
    const char* after;  // UTF-8
};

constexpr Utf16Case kUtf16Cases[] = {
    {"ReplacesAValue", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "B", "y", "3", "[A]\r\nx=1\r\n[B]\r\ny=3\r\n"},
    {"AddsAKey", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "z", "\xE4\x80",
     "[A]\r\nx=1\r\nz=\u00E4\u20AC\r\n[B]\r\ny=2\r\n"},
    {"AddsASection", "[A]\r\nx=1\r\n", "C", "k", "v", "[A]\r\nx=1\r\n[C]\r\nk=v\r\n"},
    {"DeletesAKey", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "B", "y", "", "[A]\r\nx=1\r\n[B]\r\n"},
    {"KeepsLineFeeds", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
    // Characters outside Windows-1252 stay in every line the write does
    // not change: a Cyrillic key and value, a surrogate pair.
    {"KeepsCharactersBeyondWindows1252",
     "[A]\r\nx=1\r\n\u0418\u043C\u044F=\u0418\u0432\u0430\u043D\r\n[\U0001F600]\r\nk=\u4E2D\r\n", "A", "x",
     "2", "[A]\r\nx=2\r\n\u0418\u043C\u044F=\u0418\u0432\u0430\u043D\r\n[\U0001F600]\r\nk=\u4E2D\r\n"},
    {"ChangesALineBesideThem", "[\u0414]\r\na=\u0434\r\n[A]\r\nx=\u4E2D\r\n", "A", "x", "\xE9",
     "[\u0414]\r\na=\u0434\r\n[A]\r\nx=\u00E9\r\n"},
};

class Utf16FileTest : public ::testing::TestWithParam<std::tuple<Utf16Form, Utf16Case>> { };

TEST_P(Utf16FileTest, IsReadAndWrittenBackInItsOwnForm)
{
    const auto& [form, c] = GetParam();
    TempFolder dir;
    dir.Write("u.cfg", InForm(c.before, form));
    const std::string file = dir.Logical() + "u.cfg";
    testing::ForgetCachedFiles();
    EXPECT_TRUE(UnusableFiles({file}).empty());
    EXPECT_EQ(ReadINI(file, "A", "x", "none").size(), 1u);
    TakeWriteFailures();
    WriteINI(file, c.section, c.key, c.value);
    EXPECT_EQ(Reasons(TakeWriteFailures()), "");
    EXPECT_EQ(dir.Read("u.cfg"), InForm(c.after, form));
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf16FileTest,
                         ::testing::Combine(::testing::ValuesIn(kUtf16Forms),
                                            ::testing::ValuesIn(kUtf16Cases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                 std::get<1>(info.param).name;
                         });

// What a UTF-16 file holds beyond Windows-1252 reads as "?"; written back
// as read, it stays as it was (no character is lost). A lone surrogate
// stays too. A file of an odd number of bytes is read, but never written,
// with its own reason.
TEST(Utf16FileTest, CharactersBeyondWindows1252ReadAsQuestionMarksAndStay)
{
    for (const Utf16Form& form : kUtf16Forms) {
        TempFolder dir;
        const std::string bytes =
            InForm("[A]\r\nname=\u0418\u0432\u0430\u043D\r\nx=1\r\nodd=", form, u"\xD800\r\n");
        dir.Write("u.cfg", bytes);
        const std::string file = dir.Logical() + "u.cfg";
        testing::ForgetCachedFiles();
        TakeWriteFailures();
        EXPECT_EQ(ReadINI(file, "A", "name"), "????") << form.name;
        EXPECT_EQ(ReadINI(file, "A", "", "").size(), std::string("name\0x\0odd\0", 11).size()) << form.name;
        WriteINI(file, "A", "name", "????");
        EXPECT_EQ(dir.Read("u.cfg"), bytes) << form.name;
        WriteINI(file, "A", "x", "2");
        EXPECT_EQ(Reasons(TakeWriteFailures()), "") << form.name;
        EXPECT_EQ(dir.Read("u.cfg"),
                  InForm("[A]\r\nname=\u0418\u0432\u0430\u043D\r\nx=2\r\nodd=", form, u"\xD800\r\n"))
            << form.name;

        dir.Write("odd.cfg", InForm("[A]\r\nx=1\r\n", form) + "\n");
        const std::string odd = dir.Logical() + "odd.cfg";
        EXPECT_EQ(ReadINI(odd, "A", "x"), "1") << form.name;
        WriteINI(odd, "A", "x", "2");
        EXPECT_EQ(Reasons(TakeWriteFailures()), "a Unicode file of an odd number of bytes;") << form.name;
        EXPECT_EQ(dir.Read("odd.cfg"), InForm("[A]\r\nx=1\r\n", form) + "\n") << form.name;
    }
}

// --------------------------------------------------------- many deletes

// A key named twice: deleting the first makes the second count, as a
// fresh read of the file would.
TEST(DeleteTest, TheNextLineOfARepeatedKeyCountsOnceTheFirstIsDeleted)
{
    TempFolder dir;
    dir.Write("f.cfg", "[S]\r\na=1\r\nb=2\r\na=3\r\n");
    const std::string file = dir.Logical() + "f.cfg";
    ProfileWriteBatch batch;
    WriteINI(file, "S", "a", "");
    EXPECT_EQ(ReadINI(file, "S", "a", "none"), "3");
    WriteINI(file, "S", "a", "");
    EXPECT_EQ(ReadINI(file, "S", "a", "none"), "none");
    WriteINI(file, "S", "a", "4");
    WriteINI(file, "S", "b", "");
    EXPECT_EQ(ReadINI(file, "S", "", "none"), std::string("a\0", 2));
    batch.Commit();
    EXPECT_EQ(dir.Read("f.cfg"), "[S]\r\na=4\r\n");
}

}  // namespace
}  // namespace sh3
