// Writes that cannot be made: each is refused without touching the file
// and reported, in words, once per file; files that exist but cannot be
// read are never replaced; non-regular files are never opened; and the
// version token that tells a window whether another program changed a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "shared/core/host/failure_report.h"
#include "shared/core/host/host_faults.h"
#include "shared/core/host/host_files.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/window/no_original_copy_question.h"
#include "shared/testing/recording_toolkit.h"
#include "shared/testing/temp_folder.h"
#include "shared/testing/utf8_path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

namespace sh3 {
namespace {

using testing::TempFolder;

// The second section and the comment line show whether a change to one key leaves the rest, CRLF
// line ends included, byte for byte.
const char* const kBefore = "[A]\r\nx=1\r\n; keep me\r\n[B]\r\ny=2\r\n";

// Closes each reason with a semicolon, so that one comparison checks the number of failures, their
// order and their words: a single one gives "missing folder;", none gives an empty string.
std::string Reasons(const std::vector<WriteFailure>& failures)
{
    std::string text;
    for (const WriteFailure& failure : failures)
        text += failure.reason + ";";
    return text;
}

// ------------------------------------------------------------ the report

TEST(WriteFailureTest, ReportsEachFileOnceWithItsFirstProblem)
{
    TempFolder dir;
    const std::string missing = dir.Logical() + "nowhere\\f.cfg";
    const std::string bad = dir.Logical() + "bad.cfg";
    dir.Write("bad.cfg", kBefore);
    // The list of failures is shared by the whole process, so it is emptied first; otherwise the
    // count below could include failures of earlier writes.
    TakeWriteFailures();
    WriteINI(missing, "S", "k", "v");
    // A second failure of the same file adds no entry: three refused writes below give two
    // failures.
    WriteINI(missing, "S", "k2", "v");
    // Written as it stands, this value would end its line and open a section [Evil], so the text
    // is refused before it reaches the file.
    WriteINI(bad, "A", "x", "2\r\n[Evil]");
    WriteINI(dir.Logical() + "good.cfg", "S", "k", "v");
    const std::vector<WriteFailure> failures = TakeWriteFailures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].file, missing);
    EXPECT_EQ(failures[0].problem, WriteProblem::MissingFolder);
    EXPECT_EQ(failures[0].reason, "missing folder");
    EXPECT_EQ(failures[1].file, bad);
    EXPECT_EQ(failures[1].reason, "line break or NUL in the text");
    EXPECT_EQ(dir.Read("bad.cfg"), kBefore);
    EXPECT_TRUE(TakeWriteFailures().empty());  // taken once
}

TEST(WriteFailureTest, BatchReportsAtCommit)
{
    TempFolder dir;
    const std::string missing = dir.Logical() + "nowhere\\f.cfg";
    {
        // The batch holds its writes back until Commit, so the missing folder is only met there.
        // One file that cannot be written does not keep the other from being saved.
        ProfileWriteBatch batch;
        WriteINI(missing, "S", "k", "v");
        WriteINI(dir.Logical() + "good.cfg", "S", "k", "v");
        batch.Commit();
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "missing folder;");
    EXPECT_EQ(dir.Read("good.cfg"), "[S]\r\nk=v\r\n");
}

TEST(WriteFailureTest, EveryProblemHasWords)
{
    for (WriteProblem problem :
         {WriteProblem::ReadOnly, WriteProblem::NoPermission, WriteProblem::MissingFolder,
          WriteProblem::DiskFull, WriteProblem::Unreadable, WriteProblem::NotAFile, WriteProblem::InUse,
          WriteProblem::NameTooLong, WriteProblem::BadText, WriteProblem::OutOfMemory, WriteProblem::Other,
          WriteProblem::Gone, WriteProblem::Appeared, WriteProblem::FolderVanished, WriteProblem::IoError,
          WriteProblem::OddLength, WriteProblem::NoOriginalCopy}) {
        const std::string words = DescribeWriteProblem(problem);
        EXPECT_FALSE(words.empty());
        EXPECT_EQ(words.find("::"), std::string::npos) << words;
    }
}

TEST(FailureReportTest, SaysWhatFailedInWords)
{
    struct Case {
        std::exception_ptr failure;
        std::string expected;
    };
    // Memory and length errors have words of their own and other exceptions get the general
    // sentence. The exception's own text, such as "std::weird", does not appear in any of them.
    const Case cases[] = {
        {std::make_exception_ptr(std::bad_alloc()), "Not enough memory to read main.cfg."},
        {std::make_exception_ptr(std::length_error("basic_string::_M_create")),
         "Too much data to read main.cfg."},
        {std::make_exception_ptr(std::runtime_error("std::weird")), "Could not read main.cfg."},
    };
    for (const Case& c : cases) {
        try {
            // Rethrowing gives DescribeFailure a reference to the base class with the real type
            // behind it, just as an ordinary handler would.
            std::rethrow_exception(c.failure);
        } catch (const std::exception& e) {
            EXPECT_EQ(DescribeFailure(e, "read main.cfg"), c.expected);
        }
    }
}

// ------------------------------------------------- refused, file untouched

#ifndef _WIN32
struct RefusedCase {
    // Ends up in the test's name through the generator below the cases, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    // A plain function pointer takes only lambdas without captures; whatever a case needs comes in
    // through `dir`.
    void (*prepare)(const TempFolder& dir);  // makes f.cfg unwritable in some way
    const char* reason;
};

class RefusedWriteTest : public ::testing::TestWithParam<RefusedCase> { };

TEST_P(RefusedWriteTest, LeavesTheFileAndSaysWhy)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    // The file must exist before this call, because the cases change its mode or remove it to put
    // something else under its name.
    GetParam().prepare(dir);
    const std::string file = dir.Logical() + "f.cfg";
    TakeWriteFailures();
    WriteINI(file, "A", "x", "2");
    const auto failures = TakeWriteFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].reason, GetParam().reason);
    struct stat st { };
    // lstat looks at a link itself, not at its target, so only a file that is still regular is
    // compared. Reading the FIFO here could block, and /dev/zero has no end.
    if (lstat(dir.Host("f.cfg").c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        EXPECT_EQ(dir.Read("f.cfg"), kBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedWriteTest,
                         ::testing::Values(RefusedCase{"ReadOnly",
                                                       [](const TempFolder& d) {
                                                           // Root may write to a file of mode 0444, so in a run
                                                           // as root the refusal has to come from looking at
                                                           // the mode, not from a failed open.
                                                           chmod(d.Host("f.cfg").c_str(), 0444);
                                                       },
                                                       "read-only"},
                                           RefusedCase{"FolderOfThatName",
                                                       [](const TempFolder& d) {
                                                           // The name must be free first: neither a folder, a
                                                           // FIFO nor a link can be made over an existing file.
                                                           std::filesystem::remove(d.Host("f.cfg"));
                                                           d.MakeFolder("f.cfg");
                                                       },
                                                       "not a regular file"},
                                           RefusedCase{"Fifo",
                                                       [](const TempFolder& d) {
                                                           std::filesystem::remove(d.Host("f.cfg"));
                                                           // Opening a FIFO for reading normally waits until
                                                           // someone opens it for writing, so a save that
                                                           // opened it could hang.
                                                           mkfifo(d.Host("f.cfg").c_str(), 0666);
                                                       },
                                                       "not a regular file"},
                                           RefusedCase{"LinkToADevice",
                                                       [](const TempFolder& d) {
                                                           std::filesystem::remove(d.Host("f.cfg"));
                                                           // The link leads to a device that supplies bytes
                                                           // without end; a check of the link's name alone
                                                           // would not show that.
                                                           symlink("/dev/zero", d.Host("f.cfg").c_str());
                                                       },
                                                       "not a regular file"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteFailureTest, UnchangedValueInReadOnlyFileIsNoFailure)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    chmod(dir.Host("f.cfg").c_str(), 0444);
    TakeWriteFailures();
    // x already holds 1, and an empty value removes a key, which has nothing to do for one that is
    // absent. Neither call changes a byte, so the read-only mode does not matter.
    WriteINI(dir.Logical() + "f.cfg", "A", "x", "1");
    WriteINI(dir.Logical() + "f.cfg", "A", "absent", "");
    EXPECT_TRUE(TakeWriteFailures().empty());
}

// Runs `body` in a child process and gives back what it wrote to its
// pipe; empty with `timedOut` set when it did not end within five seconds
// (it is then killed). With `otherUser`, the child runs as the unprivileged
// user "nobody" (the tests run as root, who may read every file: a file of
// another user with mode 0600 is unreadable only to someone else).
std::string RunInChild(bool otherUser, const std::function<std::string()>& body, bool* timedOut = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "<no pipe>";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The group has to go first: once the process has given up root as its user, it may no
        // longer change its group.
        if (otherUser && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        const std::string out = body();
        [[maybe_unused]] auto n = write(fds[1], out.data(), out.size());
        // Ends the child without exit handlers and without flushing the output buffers copied by
        // fork, which could print the parent's pending test output a second time.
        _exit(0);
    }
    close(fds[1]);
    // A read from an empty pipe now returns at once instead of waiting for a child that may hang;
    // without this the time limit would not work.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string out;
    bool ended = false;
    // 500 rounds with a pause of 10 ms each make up the five seconds. Emptying the pipe in each
    // round also keeps a child with much to write from blocking on a full pipe.
    for (int waited = 0; waited < 500 && !ended; ++waited) {
        char buffer[4096];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs and its number once it has ended and
        // been collected.
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            usleep(10000);
    }
    // SIGKILL cannot be caught or ignored, so the blocking wait after it does end, and no dead
    // child is left behind.
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // The child may have written between the last read and its end; that text is still in the
    // pipe.
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    if (timedOut)
        *timedOut = !ended;
    return out;
}

// Writes and collects in one call, because a child process has its own copy of the failure list:
// what it reports is not seen by the parent except through the returned text.
std::string WriteAndReport(const std::string& file, const char* value)
{
    WriteINI(file, "A", "x", value);
    return Reasons(TakeWriteFailures());
}

// A file that exists but cannot be read (here: another user's file of mode
// 0600, standing for any refused or failed read) is never taken for a
// missing file: the write fails and the file keeps every byte and its owner.
TEST(UnreadableFileTest, IsNeverReplaced)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    const std::string host = sh3::testing::Utf8Of(dir.Host("f.cfg"));
    // In such a folder another user could make a temporary file and rename it over f.cfg, so the
    // folder's mode does not protect the file here.
    chmod(dir.Host("").c_str(), 0777);  // the folder lets anyone make files
    // Root can read a file of any mode, so as root the child becomes another user, whom 0600 shuts
    // out. Without root the user cannot be changed, and mode 0000 shuts out the owner instead.
    const bool root = geteuid() == 0;
    chmod(host.c_str(), root ? 0600 : 0000);
    const std::string file = dir.Logical() + "f.cfg";
    const std::string result = RunInChild(root, [&] {
        const std::string read = ReadINI(file, "A", "x", "default");
        return read + "|" + WriteAndReport(file, "2");
    });
    // Makes the file readable again for the comparison below, which a run without root could not
    // do at mode 0000.
    chmod(host.c_str(), 0600);
    EXPECT_EQ(result, "default|could not be read;");
    EXPECT_EQ(dir.Read("f.cfg"), kBefore);
    struct stat st { };
    ASSERT_EQ(stat(host.c_str(), &st), 0);
    // A file made by the other user and renamed over this one would belong to that user.
    EXPECT_EQ(st.st_uid, geteuid());
}

// A file that may be written in a folder that refuses new files (no
// temporary file can be made beside it) is written in place.
TEST(InPlaceWriteTest, FolderRefusesNewFiles)
{
    // Only root can start the child as another user.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a second user";
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    // With 0755 only the owner can add files to the folder, while 0666 lets anyone write to the
    // file itself, so the other user is left with writing in place.
    chmod(dir.Host("").c_str(), 0755);
    chmod(dir.Host("f.cfg").c_str(), 0666);
    struct stat before { };
    ASSERT_EQ(stat(dir.Host("f.cfg").c_str(), &before), 0);
    const std::string result = RunInChild(true, [&] { return WriteAndReport(dir.Logical() + "f.cfg", "2"); });
    EXPECT_EQ(result, "");
    EXPECT_EQ(dir.Read("f.cfg"), "[A]\r\nx=2\r\n; keep me\r\n[B]\r\ny=2\r\n");
    struct stat after { };
    ASSERT_EQ(stat(dir.Host("f.cfg").c_str(), &after), 0);
    // A file renamed over the old one would have another inode number; the same number shows that
    // the bytes went into the existing file.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
}

TEST(InPlaceWriteTest, NameTooLongForTheTemporaryName)
{
    TempFolder dir;
    // A temporary name puts a dot in front and adds ".sh3tmp-p", the process number, a dash and
    // six characters, at least 18 bytes in all. With 249 used, only 6 remain up to the usual limit
    // of 255.
    const std::string name = std::string(245, 'n') + ".cfg";  // 249 bytes: room for no suffix
    dir.Write(name, kBefore);
    struct stat before { };
    ASSERT_EQ(stat(dir.Host(name).c_str(), &before), 0);
    TakeWriteFailures();
    // The new value is four characters longer, so the file has to grow in place.
    WriteINI(dir.Logical() + name, "A", "x", "12345");
    EXPECT_TRUE(TakeWriteFailures().empty());
    EXPECT_EQ(dir.Read(name), "[A]\r\nx=12345\r\n; keep me\r\n[B]\r\ny=2\r\n");
    // Shorter content: the rest is cut off.
    WriteINI(dir.Logical() + name, "B", "y", "");
    // The empty value removes the line of y. Without cutting the file, its old last five bytes,
    // "y=2" and the line end, would stay behind.
    EXPECT_EQ(dir.Read(name), "[A]\r\nx=12345\r\n; keep me\r\n[B]\r\n");
    struct stat after { };
    ASSERT_EQ(stat(dir.Host(name).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A FIFO or a device named like a profile file (or like a Wine prefix's
// system.reg) is never opened: nothing blocks.
TEST(NonRegularFileTest, IsNeverOpened)
{
    TempFolder dir;
    ASSERT_EQ(mkfifo(dir.Host("f.cfg").c_str(), 0666), 0);
    ASSERT_EQ(mkfifo(dir.Host("system.reg").c_str(), 0666), 0);
    ASSERT_EQ(symlink("/dev/zero", dir.Host("zero.cfg").c_str()), 0);
    bool timedOut = false;
    // Runs in a child, because an open that blocked would otherwise hang the whole test program
    // instead of failing this one test.
    const std::string result = RunInChild(
        false,
        [&] {
            std::string out = ReadINI(dir.Logical() + "f.cfg", "A", "x", "d1");
            out += ReadINI(dir.Logical() + "zero.cfg", "A", "x", "d2");
            std::string content;
            out += host::ReadWholeFile(sh3::testing::Utf8Of(dir.Host("system.reg")), content) ? "read"
                                                                                              : "refused";
            return out;
        },
        &timedOut);
    EXPECT_FALSE(timedOut);
    // Both reads fall back to their defaults, as they would for a missing file, and the whole-file
    // read says that it failed.
    EXPECT_EQ(result, "d1d2refused");
}

// ---------------------------------------------------- leftover temp files

TEST(TempFileTest, LeftoversOfAnEndedSaveAreRemovedOnTheNextWrite)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    // A child that ends at once supplies a process number that was real but no longer belongs to a
    // running process.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    // Until it is collected, an ended child still holds its process number and could pass for a
    // save that is running.
    waitpid(ended, nullptr, 0);
    // The name carries the process that made it, and the next write goes by that number to tell a
    // leftover from a save still under way.
    const std::string endedSave = ".f.cfg.sh3tmp-p" + std::to_string(ended) + "-a1b2c3";
    // This process is running, but it is not in the middle of a save when the next write begins,
    // so a file with its own number is a leftover too.
    const std::string ownSave = ".f.cfg.sh3tmp-p" + std::to_string(getpid()) + "-d4e5f6";
    const std::string runningSave = ".f.cfg.sh3tmp-p1-g7h8i9";  // process 1 is always running
    // Its process has ended as well, but it belongs to g.cfg, and a write to f.cfg clears only the
    // leftovers of f.cfg.
    const std::string otherFile = ".g.cfg.sh3tmp-p" + std::to_string(ended) + "-j1k2l3";
    for (const std::string& name : {endedSave, ownSave, runningSave, otherFile, std::string("f.cfg.bak")})
        dir.Write(name, "partial");
    WriteINI(dir.Logical() + "f.cfg", "A", "x", "2");
    EXPECT_FALSE(dir.Exists(endedSave));
    EXPECT_FALSE(dir.Exists(ownSave));
    EXPECT_TRUE(dir.Exists(runningSave));
    EXPECT_TRUE(dir.Exists(otherFile));
    EXPECT_TRUE(dir.Exists("f.cfg.bak"));
}

TEST(TempFileTest, KilledSavesLeaveNothingAfterTheNextWrite)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    const std::string file = dir.Logical() + "f.cfg";
    for (int round = 0; round < 20; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                WriteINI(file, "A", "x", std::to_string(i));
        }
        usleep(2000 + 500 * round);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    testing::ForgetCachedFiles();  // a new run
    WriteINI(file, "A", "x", "done");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Host("")))
        names.push_back(sh3::testing::Utf8Of(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".f.cfg.sh3lock", "f.cfg"}));  // the file and its lock
    EXPECT_EQ(ReadINI(file, "A", "x"), "done");
}
#endif

// ----------------------------------------------------------- the version

TEST(ProfileVersionTest, ChangesWithTheBytesOnDisk)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "f.cfg";
    // A missing file has a version too, and two of them are equal, so a file that appears or
    // vanishes is noticed by the same comparison as a changed one.
    const ProfileVersion missing = ProfileFileVersion(file);
    EXPECT_EQ(missing.state, ProfileVersion::State::Missing);
    dir.Write("f.cfg", "[A]\r\nx=1\r\n");
    const ProfileVersion loaded = ProfileFileVersion(file);
    EXPECT_EQ(loaded.state, ProfileVersion::State::Present);
    EXPECT_NE(loaded, missing);
    EXPECT_EQ(ProfileFileVersion(file), loaded);  // unchanged
    dir.Write("f.cfg", "[A]\r\nx=2\r\n");         // another program, same size
    const ProfileVersion foreign = ProfileFileVersion(file);
    EXPECT_NE(foreign, loaded);
    WriteINI(file, "A", "x", "3");  // our own save: taken again afterwards
    const ProfileVersion saved = ProfileFileVersion(file);
    EXPECT_NE(saved, foreign);
    EXPECT_EQ(ProfileFileVersion(file), saved);
    // Writing the file anew can change its time, but the version stays equal as long as the bytes
    // do, so no change is announced where there is none.
    dir.Write("f.cfg", "[A]\r\nx=3\r\n");  // the same bytes written again
    EXPECT_EQ(ProfileFileVersion(file), saved);
    {
        ProfileWriteBatch batch;
        // The version follows the file on disk, not the text that waits in the batch.
        WriteINI(file, "A", "x", "4");
        EXPECT_EQ(ProfileFileVersion(file), saved);  // not on disk yet
    }
    // The batch was never committed by hand: leaving its block wrote the change.
    EXPECT_NE(ProfileFileVersion(file), saved);
    std::filesystem::remove(dir.Host("f.cfg"));
    EXPECT_EQ(ProfileFileVersion(file), missing);
}

#ifndef _WIN32
TEST(ProfileVersionTest, UnreadableFileHasItsOwnState)
{
    TempFolder dir;
    // A FIFO exists without being readable as a profile, even for root, whom a file mode would not
    // stop.
    ASSERT_EQ(mkfifo(dir.Host("f.cfg").c_str(), 0666), 0);
    EXPECT_EQ(ProfileFileVersion(dir.Logical() + "f.cfg").state, ProfileVersion::State::Unreadable);
}
#else
// On Windows another program's lock makes a file unreadable: the write
// fails and the file is left as it was.
TEST(UnreadableFileTest, LockedFileIsNeverReplaced)
{
    TempFolder dir;
    dir.Write("f.cfg", kBefore);
    const std::string file = dir.Logical() + "f.cfg";
    // A share mode of 0 keeps others from opening the file until this handle is closed.
    HANDLE lock = CreateFileW(dir.Host("f.cfg").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    TakeWriteFailures();
    EXPECT_EQ(ReadINI(file, "A", "x", "default"), "default");
    WriteINI(file, "A", "x", "2");
    EXPECT_EQ(ProfileFileVersion(file).state, ProfileVersion::State::Unreadable);
    // The lock has to go before the content is compared, since it would shut out that read as
    // well.
    CloseHandle(lock);
    EXPECT_EQ(Reasons(TakeWriteFailures()), "in use by another program;");
    EXPECT_EQ(dir.Read("f.cfg"), kBefore);
}
#endif

// ------------------------------------------------------------- backups

class BackupTest : public ::testing::Test {
protected:
    // Points the copies at a folder apart from the game's and remembers the earlier setting, which
    // TearDown puts back because it is shared by the whole process.
    void SetUp() override { previous_ = testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host(""))); }
    void TearDown() override { testing::SetBackupFolder(previous_); }

    // The tests rely on the sorted order: after the common start of the name, dated copies go on
    // with a digit and so come in order of their dates, before the one that goes on with
    // "original".
    std::vector<std::filesystem::path> Backups() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(backups.Host("")))
            if (entry.is_regular_file())
                found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string Bytes(const std::filesystem::path& path)
    {
        // Binary mode keeps CRLF as it is on Windows too, so the comparison is byte for byte.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempFolder game;
    TempFolder backups;
    std::string previous_;
};

TEST_F(BackupTest, KeepsTheFileAsItWasBeforeTheFirstChangeOfARun)
{
    game.Write("SH3.exe", "");
    game.Write("data/Cfg/main.cfg", kBefore);
    const std::string file = game.Logical() + "data\\Cfg\\main.cfg";
    WriteINI(file, "A", "x", "1");  // no change: no copy
    EXPECT_TRUE(Backups().empty());
    WriteINI(file, "A", "x", "2");
    WriteINI(file, "A", "x", "3");
    WriteINI(game.Logical() + "data\\Cfg\\new.cfg", "S", "k", "v");  // did not exist: nothing to keep
    // This run's copy, and the first copy ever made of the file.
    const auto copies = Backups();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(Bytes(copies[0]), kBefore);
    EXPECT_EQ(Bytes(copies[1]), kBefore);
    const std::string name = sh3::testing::Utf8Of(copies[0].filename());
    EXPECT_EQ(name.rfind("data_Cfg_main.cfg.", 0), 0u) << name;
    EXPECT_EQ(sh3::testing::Utf8Of(copies[1].filename()), "data_Cfg_main.cfg.original.bak");
    EXPECT_EQ(sh3::testing::Utf8Of(copies[0].parent_path().filename())
                  .rfind(sh3::testing::Utf8Of(game.Host("").filename()) + "-", 0),
              0u);
    // Nothing was added to the game folder but the lock file of the file
    // that was saved.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.Host("")))
        names.push_back(sh3::testing::Utf8Of(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(
        names,
        (std::vector<std::string>{".main.cfg.sh3lock", "Cfg", "SH3.exe", "data", "main.cfg", "new.cfg"}));
}

TEST_F(BackupTest, KeepsTheLastTenOfEachFile)
{
    game.Write("SH3.EXE", "");
    game.Write("data/Cfg/main.cfg", kBefore);
    const std::string file = game.Logical() + "data\\Cfg\\main.cfg";
    for (int run = 0; run < 13; ++run) {
        testing::ForgetCachedFiles();  // a new run of the program
        testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        // The value differs in each run, from 100 to 112, so each run makes a change and with it a
        // copy.
        WriteINI(file, "A", "x", std::to_string(100 + run));
    }
    // The last ten, and the player's original besides them.
    const auto copies = Backups();
    // A copy holds the text from before its run: of the 13 runs the last ten began with x=102 to
    // x=111, which are the first and last dated copies below.
    ASSERT_EQ(copies.size(), 11u);
    EXPECT_EQ(Bytes(copies[9]), "[A]\r\nx=111\r\n; keep me\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(Bytes(copies.front()), "[A]\r\nx=102\r\n; keep me\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(sh3::testing::Utf8Of(copies.back().filename()), "data_Cfg_main.cfg.original.bak");
    EXPECT_EQ(Bytes(copies.back()), kBefore);
}

// The clock went back (summer time ended, another time zone): copies
// named with a later time than now, but written earlier, are older, and
// the new copy is kept.
TEST_F(BackupTest, AClockThatWentBackRemovesNoNewerCopy)
{
    game.Write("SH3.EXE", "");
    game.Write("data/Cfg/main.cfg", kBefore);
    const std::string file = game.Logical() + "data\\Cfg\\main.cfg";
    WriteINI(file, "A", "x", "2");  // makes the folder and the original
    auto copies = Backups();
    ASSERT_EQ(copies.size(), 2u);
    const std::filesystem::path folder = copies[0].parent_path();
    // Only the dated copy goes; the original stays. The ten files made below then fill the limit
    // exactly.
    std::filesystem::remove(copies[0]);
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (int i = 0; i < 10; ++i) {
        const std::filesystem::path later =
            folder / ("data_Cfg_main.cfg.2099-01-01_00-00-0" + std::to_string(i) + ".bak");
        std::ofstream(later, std::ios::binary) << "later " << i;
        // Set after the stream has closed, since writing would move the time to now. File 0
        // becomes the oldest and file 9 the youngest, all of them about two days old.
        std::filesystem::last_write_time(later, past + std::chrono::minutes(i));
    }
    testing::ForgetCachedFiles();
    testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    WriteINI(file, "A", "x", "3");
    copies = Backups();
    // With the new copy there were eleven dated ones, one too many. By name the new one would be
    // the oldest and go; by time of writing it is "later 0". Ten remain, and the original.
    ASSERT_EQ(copies.size(), 11u);
    EXPECT_EQ(Bytes(copies[0]), "[A]\r\nx=2\r\n; keep me\r\n[B]\r\ny=2\r\n");  // the new copy
    EXPECT_EQ(Bytes(copies[1]), "later 1");                                    // the copy written first went
}

// A save killed while writing its copy leaves no empty or partial .bak,
// and the next run makes a whole one.
TEST_F(BackupTest, ASaveKilledWhileCopyingLeavesNoPartialCopy)
{
    game.Write("SH3.EXE", "");
    game.Write("data/Cfg/main.cfg", kBefore);
    const std::string file = game.Logical() + "data\\Cfg\\main.cfg";
    // The first round dies at the first write call of the save; the second lets one through and
    // dies at the next.
    for (int writes = 1; writes <= 2; ++writes) {
        testing::ForgetCachedFiles();
        testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        int seen = 0;
        host::faults::SetInjector([&seen, writes](const char* call) {
            // The count only rises for calls named "write", because && skips the increment for
            // others.
            return std::string_view(call) == "write" && ++seen == writes ? host::faults::Fault::Kill
                                                                         : host::faults::Fault::None;
        });
        // The simulated kill arrives as an exception, so the test program lives on and can look at
        // what is on disk.
        EXPECT_THROW(WriteINI(file, "A", "x", "2"), host::faults::SimulatedKill);
        // The injector refers to `seen`, which ends with this round, so it has to be removed
        // before then.
        host::faults::SetInjector({});
        EXPECT_EQ(game.Read("data/Cfg/main.cfg"), kBefore);
        for (const auto& copy : Backups()) {
            // An unfinished copy may lie there under another ending; what counts is that a file
            // named .bak is whole.
            if (copy.extension() == ".bak") {
                EXPECT_EQ(Bytes(copy), kBefore) << copy;
            }
        }
    }
    testing::ForgetCachedFiles();
    testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
    WriteINI(file, "A", "x", "2");
    int copies = 0;
    for (const auto& copy : Backups())
        if (copy.extension() == ".bak") {
            ++copies;
            EXPECT_EQ(Bytes(copy), kBefore);
        }
    EXPECT_EQ(copies, 2);  // the original and this run's copy
}

// No copy of the file as it was before the first save can be kept: the
// player is asked before the save changes it. Cancel keeps the file as it
// is and the save names it as not saved (the next save asks again); OK
// saves, and asks no more in this run.
struct NoOriginalCase {
    const char* name;
    bool folderRefused;  // the backup folder cannot be made; else its first copy cannot be written
    bool saveAnyway;
};

class NoOriginalCopyTest : public BackupTest, public ::testing::WithParamInterface<NoOriginalCase> { };

TEST_P(NoOriginalCopyTest, IsAskedBeforeTheSave)
{
    const NoOriginalCase& c = GetParam();
    game.Write("SH3.EXE", "");
    game.Write("data/Cfg/main.cfg", kBefore);
    const std::string file = game.Logical() + "data\\Cfg\\main.cfg";
    backups.Write("in-the-way", "");
    const std::string folder = sh3::testing::Utf8Of(backups.Host("in-the-way/backups"));
    if (c.folderRefused)
        testing::SetBackupFolder(folder);
    sh3::testing::RecordingToolkit toolkit;
    toolkit.answers = {c.saveAnyway ? MsgAnswer::Ok : MsgAnswer::Cancel, MsgAnswer::Cancel};
    TakeWriteFailures();
    {
        const NoOriginalCopyQuestion ask(toolkit, "Tubeload");
        int writes = 0;
        host::faults::SetInjector([&](const char* call) {
            return !c.folderRefused && std::string_view(call) == "write" && ++writes == 1
                ? host::faults::Fault::Fail
                : host::faults::Fault::None;
        });
        ProfileWriteBatch batch;
        WriteINI(file, "A", "x", "2");
        batch.Commit();
        host::faults::SetInjector({});
        WriteINI(file, "B", "y", "3");  // asked once a run, or again after Cancel
    }
    const std::string asked = NoOriginalCopyQuestion::Text(
        file,
        c.folderRefused
            ? folder
            : sh3::testing::Utf8Of(Backups().empty() ? backups.Host("") : Backups()[0].parent_path()));
    ASSERT_GE(toolkit.messages.size(), 1u);
    EXPECT_EQ(toolkit.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(toolkit.messages[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(toolkit.messages[0].title, "Tubeload");
    if (c.folderRefused) {
        EXPECT_EQ(toolkit.messages[0].text, asked);
    }
    if (c.saveAnyway) {
        EXPECT_EQ(toolkit.messages.size(), 1u);
        EXPECT_TRUE(TakeWriteFailures().empty());
        EXPECT_EQ(game.Read("data/Cfg/main.cfg"), "[A]\r\nx=2\r\n; keep me\r\n[B]\r\ny=3\r\n");
        return;
    }
    EXPECT_EQ(Reasons(TakeWriteFailures()), "no copy of the file as it was could be kept;");
    if (c.folderRefused) {
        // Asked again, and refused again: the file is as it was.
        EXPECT_EQ(toolkit.messages.size(), 2u);
        EXPECT_EQ(game.Read("data/Cfg/main.cfg"), kBefore);
    } else {
        // The next save keeps the original, so it asks nothing.
        EXPECT_EQ(toolkit.messages.size(), 1u);
        EXPECT_EQ(game.Read("data/Cfg/main.cfg"), "[A]\r\nx=1\r\n; keep me\r\n[B]\r\ny=3\r\n");
        const auto copies = Backups();
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(sh3::testing::Utf8Of(copies.back().filename()), "data_Cfg_main.cfg.original.bak");
        EXPECT_EQ(Bytes(copies.back()), kBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoOriginalCopyTest,
                         ::testing::Values(NoOriginalCase{"FolderRefusedSaveAnyway", true, true},
                                           NoOriginalCase{"FolderRefusedKeepTheFile", true, false},
                                           NoOriginalCase{"CopyFailedSaveAnyway", false, true},
                                           NoOriginalCase{"CopyFailedKeepTheFile", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// One game has one backup folder however its path is spelt (here through
// a symbolic link, as ~/.steam/steam is to Steam's folder): the original
// of the second spelling's first save is still the player's original.
TEST_F(BackupTest, OneGameHasOneBackupFolderHoweverItsPathIsSpelt)
{
    game.Write("Silent Hunter III/SH3.EXE", "");
    game.Write("Silent Hunter III/data/Cfg/main.cfg", kBefore);
    std::filesystem::create_directory_symlink(game.Host("Silent Hunter III"), game.Host("steam"));
    const std::string spellings[] = {game.Logical() + "Silent Hunter III\\data\\Cfg\\main.cfg",
                                     game.Logical() + "steam\\data\\Cfg\\main.cfg"};
    for (int run = 0; run < 2; ++run) {
        testing::ForgetCachedFiles();  // a new run of the program
        testing::SetBackupFolder(sh3::testing::Utf8Of(backups.Host("")));
        WriteINI(spellings[run], "A", "x", std::to_string(2 + run));
    }
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(backups.Host("")))
        folders.push_back(sh3::testing::Utf8Of(entry.path().filename()));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].rfind("Silent Hunter III-", 0), 0u) << folders[0];
    const auto copies = Backups();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(sh3::testing::Utf8Of(copies[2].filename()), "data_Cfg_main.cfg.original.bak");
    EXPECT_EQ(Bytes(copies[2]), kBefore);
}
#endif

// A backup folder of an earlier version, named after the spelling of the
// game folder's path, is taken over with the original it holds.
TEST_F(BackupTest, AFolderNamedByTheOldRuleIsTakenOver)
{
    game.Write("SH3.EXE", "");
    game.Write("data/Cfg/main.cfg", kBefore);
    const std::string gameFolder = host::ResolvePath(game.Logical());
    std::string path = gameFolder.substr(0, gameFolder.find_last_not_of("/\\") + 1);
    std::uint32_t hash = 2166136261u;
    for (unsigned char ch : path) {
        hash ^= ch;
        hash *= 16777619u;
    }
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(hash));
    const std::string old = path.substr(path.find_last_of("/\\") + 1) + "-" + tag;
    backups.Write(old + "/data_Cfg_main.cfg.original.bak", "the player's original");
    WriteINI(game.Logical() + "data\\Cfg\\main.cfg", "A", "x", "2");
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(backups.Host("")))
        folders.push_back(sh3::testing::Utf8Of(entry.path().filename()));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_NE(folders[0], old);
    const auto copies = Backups();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(Bytes(copies[1]), "the player's original");
}

}  // namespace
}  // namespace sh3
