// Reading and writing profile files: every rule checked on the bytes that
// end up on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shared/core/profile/profile_functions.h"
#include "shared/testing/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sh3 {
namespace {

using testing::TempFolder;

// ---------------------------------------------------------------- reading

const char* const kReadFixture = "; game settings\r\n"
                                 "[Time Compression]\r\n"
                                 "LandProximity=8\r\n"
                                 "  Spaced \t=\t 16  \r\n"
                                 "Empty=\r\n"
                                 "Twice=first\r\n"
                                 "Twice=second\r\n"
                                 "; Commented=1\r\n"
                                 "NoEquals\r\n"
                                 "Eq=a=b\r\n"
                                 "[TIME COMPRESSION]\r\n"
                                 "Other=1\r\n"
                                 "[Lone CR]\r\nA=1\rB=2\r[After CR]\rC=3\r\n"
                                 "[Roster]\r\n"
                                 "Type3=Begleitzerst\xF6rer\r\n"
                                 "Last=no line end";

// One row of the read table: the arguments for a ReadINI call on kReadFixture and the string it
// must return. gtest appends name to the test's own name, so it has to be unique within the table
// and made of letters, digits and underscores.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    // A row proves that a key was not found only when this differs from what a wrong match would
    // give: Other=1 is looked up with "none", so "1" would show that the second section had been
    // searched.
    const char* defaultValue;
    std::string expected;
};

class ReadRuleTest : public ::testing::TestWithParam<ReadCase> { };

// Runs once for each row, with the fixture written anew into a folder of its own, so rows can't
// influence each other through the disk.
TEST_P(ReadRuleTest, ReadsAsTheRulesSay)
{
    TempFolder dir;
    dir.Write("main.cfg", kReadFixture);
    const ReadCase& c = GetParam();
    // The file name is appended straight to Logical(), which therefore has to end in a separator
    // already.
    EXPECT_EQ(ReadINI(dir.Logical() + "main.cfg", c.section, c.key, c.defaultValue), c.expected);
}

// The fixture spells its first section twice, as [Time Compression] and [TIME COMPRESSION], which
// are the same name when case is ignored. Other=1 stands only under the second, so the lookup must
// stop at the end of the first and give "none". In the Lone CR rows a bare \r has to end a line:
// otherwise B=2 would be part of A's value, and [After CR] would never be seen as a section.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadRuleTest,
    ::testing::Values(ReadCase{"PlainKey", "Time Compression", "LandProximity", "1", "8"},
                      ReadCase{"SectionIgnoresCase", "TIME COMPRESSION", "LandProximity", "1", "8"},
                      ReadCase{"KeyIgnoresCase", "time compression", "LANDPROXIMITY", "1", "8"},
                      ReadCase{"SpacesAndTabsTrimmed", "Time Compression", "Spaced", "1", "16"},
                      ReadCase{"EmptyValueIsNotTheDefault", "Time Compression", "Empty", "1", ""},
                      ReadCase{"FirstKeyCounts", "Time Compression", "Twice", "", "first"},
                      ReadCase{"FirstSectionCounts", "Time Compression", "Other", "none", "none"},
                      ReadCase{"CommentIsNoKey", "Time Compression", "; Commented", "none", "none"},
                      ReadCase{"LineWithoutEqualsIsNoKey", "Time Compression", "NoEquals", "none", "none"},
                      ReadCase{"ValueAfterFirstEquals", "Time Compression", "Eq", "", "a=b"},
                      ReadCase{"MissingKey", "Time Compression", "Maximum", "1", "1"},
                      ReadCase{"MissingSection", "Nowhere", "LandProximity", "x", "x"},
                      ReadCase{"MissingDefaultIsEmpty", "Nowhere", "LandProximity", "", ""},
                      ReadCase{"HighBytesPassThrough", "Roster", "Type3", "", "Begleitzerst\xF6rer"},
                      ReadCase{"LastLineWithoutLineEnd", "Roster", "Last", "", "no line end"},
                      ReadCase{"LoneCrEndsALine", "Lone CR", "B", "none", "2"},
                      ReadCase{"LoneCrSection", "After CR", "C", "none", "3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadINITest, MissingFileGivesTheDefault)
{
    TempFolder dir;
    EXPECT_EQ(ReadINI(dir.Logical() + "none.cfg", "S", "K", "dflt"), "dflt");
    EXPECT_EQ(ReadINI(dir.Logical() + "none.cfg", "S", "K"), "");
    // A whole-number default comes back as its decimal text, because ReadINI returns a string for
    // either kind of default.
    EXPECT_EQ(ReadINI(dir.Logical() + "none.cfg", "S", "K", std::int64_t{-1}), "-1");
}

// An overlong value is shortened, neither refused nor replaced by the default: of 600 bytes on
// disk, 499 come back. As the bytes are all alike, this pins down the length alone.
TEST(ReadINITest, LongValuesAreCutTo499Bytes)
{
    TempFolder dir;
    dir.Write("long.cfg", "[S]\r\nK=" + std::string(600, 'v') + "\r\n");
    EXPECT_EQ(ReadINI(dir.Logical() + "long.cfg", "S", "K"), std::string(499, 'v'));
}

TEST(ReadINITest, ValueEndsAtANulByte)
{
    TempFolder dir;
    // The length is given because a string built from the bare literal would stop at the NUL. The
    // 14 bytes are [S] and its line end (5), K=ab (4), the NUL (1), cd (2) and the last line end
    // (2).
    dir.Write("zerobyte.cfg", std::string("[S]\r\nK=ab\0cd\r\n", 14));
    EXPECT_EQ(ReadINI(dir.Logical() + "zerobyte.cfg", "S", "K"), "ab");
}

// With an empty key the result is a list in one string: each name is followed by a NUL, so A and B
// give four bytes, which again need an explicit length. The comment line and the key of section T
// must not appear in it.
TEST(ReadINITest, EmptyKeyListsTheKeyNames)
{
    TempFolder dir;
    dir.Write("keys.cfg", "[S]\r\nA=1\r\n; note\r\nB=2\r\n[T]\r\nC=3\r\n");
    EXPECT_EQ(ReadINI(dir.Logical() + "keys.cfg", "S", ""), std::string("A\0B\0", 4));
}

TEST(ReadINITest, NameWithoutDotGetsIniAppended)
{
    TempFolder dir;
    dir.Write("settings.INI", "[S]\r\nK=ini\r\n");
    dir.Write("settings", "[S]\r\nK=bare\r\n");
    dir.Write("my.folder/settings", "[S]\r\nK=bare in dotted folder\r\n");
    // The search for a dot covers the whole path, not just the last part. The expected value
    // therefore depends on where the temporary folder lies: without a dot in its path, .ini is
    // appended and settings.INI is found; with one, the name is used as it stands and the bare
    // file is read.
    EXPECT_EQ(ReadINI(dir.Logical() + "settings", "S", "K"),
              dir.Logical().find('.') == std::string::npos ? "ini" : "bare");
    // Here the dot in my.folder alone is enough to keep .ini from being appended.
    EXPECT_EQ(ReadINI(dir.Logical() + "my.folder\\settings", "S", "K"), "bare in dotted folder");
}

TEST(ReadINITest, SeesChangesMadeByOtherPrograms)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "main.cfg";
    dir.Write("main.cfg", "[S]\r\nK=1\r\n");
    EXPECT_EQ(ReadINI(file, "S", "K"), "1");
    // Same size, within the same moment: still told apart.
    dir.Write("main.cfg", "[S]\r\nK=2\r\n");
    EXPECT_EQ(ReadINI(file, "S", "K"), "2");
    dir.Write("main.cfg", "[S]\r\nK=3\r\n");
    EXPECT_EQ(ReadINI(file, "S", "K"), "3");
    // A copy still held from the last read must not outlive the file: once it is gone, the default
    // counts again.
    std::filesystem::remove(dir.Host("main.cfg"));
    EXPECT_EQ(ReadINI(file, "S", "K", "gone"), "gone");
}

// However another program changes a file the program holds a copy of, the
// next read sees it, also within the same tick of the file system's clock
// and with the size unchanged: where the host's change notification is set
// on the file, through it, elsewhere by comparing the bytes.
struct ForeignChange {
    const char* name;
    // Must leave game/f.cfg holding exactly these bytes, by whatever route. A plain function
    // pointer is enough, as the lambdas in the table capture nothing.
    void (*change)(const TempFolder& dir, const std::string& bytes);
};

// Writes the file's bytes and puts its last-write time back as it was.
void WriteKeepingTimes(const TempFolder& dir, const char* relative, const std::string& bytes)
{
#ifdef _WIN32
    const std::wstring path = dir.Host(relative).wstring();
    FILETIME created{}, accessed{}, written{};
    // This handle serves only to fetch the three times and is closed before the write, so that it
    // can't get in the way of it.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    // A failed ASSERT returns from this helper only, which is why it returns void; the calling
    // test goes on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    GetFileTime(file, &created, &accessed, &written);
    CloseHandle(file);
    dir.Write(relative, bytes);
    // Opened anew after the write, as the times have to be set last: the write itself would move
    // them on again. The right to write attributes is all SetFileTime needs.
    file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFileTime(file, &created, &accessed, &written);
    CloseHandle(file);
#else
    struct stat st { };
    stat(dir.Host(relative).c_str(), &st);
    dir.Write(relative, bytes);
    // utimensat takes the access time first, then the modification time, both to the nanosecond.
    // The inode's change time can't be set this way and still moves on.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, dir.Host(relative).c_str(), times, 0);
#endif
}

class ForeignChangeTest : public ::testing::TestWithParam<ForeignChange> { };

TEST_P(ForeignChangeTest, NextReadSeesIt)
{
    TempFolder dir;
    dir.Write("game/f.cfg", "[S]\r\nK=0\r\n");
    // A second name for the same file, outside the game folder, so that its bytes can be changed
    // without going through any name in that folder.
    std::filesystem::create_hard_link(dir.Host("game/f.cfg"), dir.Host("other.cfg"));
    const std::string file = dir.Logical() + "game\\f.cfg";
    for (int round = 1; round <= 5; ++round) {
        // Reading before the change matters as much as reading after it: it gives the program a
        // copy that the change then makes stale. Round 1 finds the 0 written above, and later
        // rounds find the number of the round before.
        EXPECT_EQ(ReadINI(file, "S", "K"), std::to_string(round - 1));
        // Rounds stop at 5, so the value stays one digit and the file's size never gives the
        // change away.
        GetParam().change(dir, "[S]\r\nK=" + std::to_string(round) + "\r\n");
        EXPECT_EQ(ReadINI(file, "S", "K"), std::to_string(round)) << "round " << round;
        // A hard link made anew each round for the next change through it.
        std::filesystem::remove(dir.Host("other.cfg"));
        // After ReplacedByRename the old link would still name the file that was replaced; linking
        // again ties it to the one now at game/f.cfg. The old name has to go first, since
        // create_hard_link fails on a name that exists.
        std::filesystem::create_hard_link(dir.Host("game/f.cfg"), dir.Host("other.cfg"));
    }
}

// Each way hides the change differently: writing in place keeps the file's identity, a rename puts
// another file under the same name, the link avoids the folder being read from, and restored times
// leave the last-write time as it was.
INSTANTIATE_TEST_SUITE_P(Ways, ForeignChangeTest,
                         ::testing::Values(ForeignChange{"RewrittenInPlace",
                                                         [](const TempFolder& d, const std::string& b) {
                                                             d.Write("game/f.cfg", b);
                                                         }},
                                           ForeignChange{"ReplacedByRename",
                                                         [](const TempFolder& d, const std::string& b) {
                                                             d.Write("game/new.tmp", b);
                                                             // The new file is complete before it takes the name,
                                                             // and rename replaces the existing target, so a
                                                             // reader finds either the old bytes or the new ones.
                                                             std::filesystem::rename(d.Host("game/new.tmp"),
                                                                                     d.Host("game/f.cfg"));
                                                         }},
                                           ForeignChange{"ThroughAHardLinkElsewhere",
                                                         [](const TempFolder& d, const std::string& b) {
                                                             d.Write("other.cfg", b);
                                                         }},
                                           ForeignChange{"TimesPutBack",
                                                         [](const TempFolder& d, const std::string& b) {
                                                             WriteKeepingTimes(d, "game/f.cfg", b);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file read many times right after it changed, as a year change just
// after a save reads it: each change by another program within the same
// clock tick, same size, times put back, is still seen, and so is one
// right after this program's own write.
TEST(ReadINITest, YoungFileSeesEveryForeignChange)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "f.cfg";
    // Two keys, so that the program can later write Own itself while K shows that the rest of the
    // file is still read correctly.
    dir.Write("f.cfg", "[S]\r\nK=0\r\nOwn=0\r\n");
    for (int round = 1; round <= 20; ++round) {
        // Repeated reads with nothing changed in between, so that the change below meets a copy
        // already used several times.
        for (int again = 0; again < 3; ++again)
            ASSERT_EQ(ReadINI(file, "S", "K"), std::to_string((round - 1) % 10)) << "round " << round;
        // The remainder keeps both values at one digit and the size constant: round 10 writes 0,
        // not 10, and round 11 expects to find that 0 first.
        WriteKeepingTimes(dir, "f.cfg",
                          "[S]\r\nK=" + std::to_string(round % 10) + "\r\nOwn=" + std::to_string(round % 10) +
                              "\r\n");
        ASSERT_EQ(ReadINI(file, "S", "K"), std::to_string(round % 10)) << "round " << round;
        ASSERT_EQ(ReadINI(file, "S", "Own"), std::to_string(round % 10)) << "round " << round;
        // True in rounds 9 and 19, when K is 9. That is why the checks below can name "9"
        // outright, and why the bytes written last still satisfy the next round, which starts by
        // expecting (10 - 1) % 10 = 9.
        if (round % 10 == 9) {
            // This program's own write, read back, then another program's
            // change of the same size.
            WriteINI(file, "S", "Own", "x");
            ASSERT_EQ(ReadINI(file, "S", "Own"), "x");
            ASSERT_EQ(ReadINI(file, "S", "K"), "9");
            // The times put back are those left by the program's own write, so neither they nor
            // the size differ from what that write produced; only x has become y.
            WriteKeepingTimes(dir, "f.cfg", "[S]\r\nK=9\r\nOwn=y\r\n");
            ASSERT_EQ(ReadINI(file, "S", "Own"), "y") << "round " << round;
        }
    }
}

#ifdef _WIN32
// The watch of a young file holds its folder open; once the file is old
// enough for its times to prove it unchanged, the next read lets go, and
// the folder can be removed as any other.
TEST(ReadINITest, OldFileHoldsNoFolderOpen)
{
    TempFolder dir;
    dir.Write("game/f.cfg", "[S]\r\nK=1\r\n");
    const std::string file = dir.Logical() + "game\\f.cfg";
    EXPECT_EQ(ReadINI(file, "S", "K"), "1");
    Sleep(3300);  // past the time grain of every file system
    // This read is the step that lets go of the folder, so the removal below has to come after it;
    // the sleep alone releases nothing.
    EXPECT_EQ(ReadINI(file, "S", "K"), "1");
    ASSERT_TRUE(DeleteFileW(dir.Host("game/f.cfg").wstring().c_str()));
    ASSERT_TRUE(RemoveDirectoryW(dir.Host("game").wstring().c_str()));
    // Checked apart from the call's success, because Windows can accept the removal of a folder
    // that is still open elsewhere and keep its name until the last handle closes.
    EXPECT_FALSE(std::filesystem::exists(dir.Host("game"))) << "the folder is still held open";
}
#endif

TEST(ReadINITest, FindsNamesIgnoringLetterCase)
{
    TempFolder dir;
    dir.Write("data/cfg/Main.cfg", "[S]\r\nK=found\r\n");
    // Every part of the path differs in case from the disk, folders included, and the separators
    // are backslashes. On a host with case-sensitive names each part has to be matched against
    // what the folder really holds.
    EXPECT_EQ(ReadINI(dir.Logical() + "DATA\\Cfg\\main.CFG", "S", "K"), "found");
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    const char* name;
    std::string before;  // "<missing>": no file
    const char* section;
    const char* key;
    const char* value;  // "" deletes
    // "<missing>" here means that the file must still not exist, the marker Read gives for an
    // absent file.
    std::string after;
};

class WriteRuleTest : public ::testing::TestWithParam<WriteCase> { };

TEST_P(WriteRuleTest, LeavesExactlyTheseBytes)
{
    TempFolder dir;
    const WriteCase& c = GetParam();
    // Compared with the marker rather than tested for being empty, since a file of zero bytes is a
    // case of its own (EmptyFile).
    if (c.before != "<missing>")
        dir.Write("f.cfg", c.before);
    WriteINI(dir.Logical() + "f.cfg", c.section, c.key, c.value);
    // Compares the whole file instead of asking ReadINI, so a stray change to another line, a
    // space or a line end fails the row too.
    EXPECT_EQ(dir.Read("f.cfg"), c.after);
}

// A new key goes after the last key of its section, before trailing blanks and comments, so "; B
// next" stays with [B]. A changed line is rebuilt as key=value in the caller's spelling (x becomes
// X=3), but an equal value leaves the line alone, spacing and all. New lines take the file's own
// kind of line end, or CRLF in an empty file. A last line without one gets it only when something
// is added after it. Line breaks in an argument are refused, as "2\r\n[Evil]" would otherwise
// create a section.
INSTANTIATE_TEST_SUITE_P(
    Rules, WriteRuleTest,
    ::testing::Values(
        WriteCase{"ReplaceInPlace", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=1\r\n", "A", "x", "5",
                  "[A]\r\nx=5\r\ny=2\r\n[B]\r\nx=1\r\n"},
        WriteCase{"ReplaceDropsSpacesAroundEquals", "[A]\r\n; c\r\n  x = 1 \r\nz=0\r\n", "a", "x", "2",
                  "[A]\r\n; c\r\nx=2\r\nz=0\r\n"},
        WriteCase{"ReplaceFirstOfTwo", "[A]\r\nx=1\r\nx=2\r\n", "A", "X", "3", "[A]\r\nX=3\r\nx=2\r\n"},
        WriteCase{"AddKeyAtEndOfSection", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "n", "7",
                  "[A]\r\nx=1\r\nn=7\r\n[B]\r\ny=2\r\n"},
        WriteCase{"AddKeyBeforeTrailingBlankAndComment", "[A]\r\nx=1\r\n\r\n; B next\r\n[B]\r\n", "A", "n",
                  "7", "[A]\r\nx=1\r\nn=7\r\n\r\n; B next\r\n[B]\r\n"},
        WriteCase{"AddKeyToEmptySection", "[A]\r\n\r\n[B]\r\n", "A", "n", "7", "[A]\r\nn=7\r\n\r\n[B]\r\n"},
        WriteCase{"AddSectionAtEnd", "[A]\r\nx=1\r\n", "New", "k", "v", "[A]\r\nx=1\r\n[New]\r\nk=v\r\n"},
        WriteCase{"AddToFileWithoutFinalLineEnd", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"ReplaceLastLineWithoutLineEnd", "[A]\r\nx=1", "A", "x", "2", "[A]\r\nx=2"},
        WriteCase{"SectionAfterFileWithoutFinalLineEnd", "[A]\r\nx=1", "B", "y", "2",
                  "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        WriteCase{"UnixLineEndsStay", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        WriteCase{"UnixLineEndsForNewSection", "[A]\nx=1\n", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
        WriteCase{"NewFileGetsCrLf", "<missing>", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"EmptyFile", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        WriteCase{"DeleteRemovesTheLine", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=1\r\n", "A", "x", "",
                  "[A]\r\ny=2\r\n[B]\r\nx=1\r\n"},
        WriteCase{"DeleteLastKeyKeepsSection", "[A]\r\nx=1\r\n[B]\r\n", "A", "x", "", "[A]\r\n[B]\r\n"},
        WriteCase{"DeleteMissingKeyChangesNothing", "[A]\r\nx=1\r\n", "A", "q", "", "[A]\r\nx=1\r\n"},
        WriteCase{"DeleteInMissingFileCreatesNothing", "<missing>", "A", "q", "", "<missing>"},
        WriteCase{"HighBytesPassThrough", "[ClassNames]\r\nType4=-\r\n", "ClassNames", "Type4",
                  "Zerst\xF6rer", "[ClassNames]\r\nType4=Zerst\xF6rer\r\n"},
        WriteCase{"OtherBytesUntouched", "\xEF\xBB\xBF;\xE4 odd\r\n[A]\r\n\tx=1\r\n\r\n\r\n", "A", "x", "2",
                  "\xEF\xBB\xBF;\xE4 odd\r\n[A]\r\nx=2\r\n\r\n\r\n"},
        WriteCase{"ValueWithLineBreakRefused", "[A]\r\nx=1\r\n", "A", "x", "2\r\n[Evil]", "[A]\r\nx=1\r\n"},
        WriteCase{"KeyWithLineBreakRefused", "[A]\r\nx=1\r\n", "A", "y\nz", "2", "[A]\r\nx=1\r\n"},
        WriteCase{"SectionWithLineBreakRefused", "[A]\r\nx=1\r\n", "B]\r\n[C", "y", "2", "[A]\r\nx=1\r\n"},
        // A byte-order mark (as Notepad writes) is read past and kept.
        WriteCase{"ByteOrderMarkBeforeFirstSection", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", "2",
                  "\xEF\xBB\xBF[S]\r\nA=2\r\n"},
        WriteCase{"ByteOrderMarkNewKey", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "s", "B", "2",
                  "\xEF\xBB\xBF[S]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", "S", "k", "v", "\xEF\xBB\xBF[S]\r\nk=v\r\n"},
        // A lone CR ends a line; every line keeps its own ending.
        WriteCase{"LoneCrEndsALine", "[S]\r\nA=1\rB=2\rC=3\r\n", "S", "A", "9", "[S]\r\nA=9\rB=2\rC=3\r\n"},
        WriteCase{"LoneCrKeyDeleted", "[S]\r\nA=1\rB=2\rC=3\r\n", "S", "B", "", "[S]\r\nA=1\rC=3\r\n"},
        WriteCase{"LoneCrSectionLine", "[S]\rA=1\r[T]\rB=2\r", "T", "B", "5", "[S]\rA=1\r[T]\rB=5\r"},
        WriteCase{"LoneCrFileGetsCrForNewLines", "[S]\rA=1", "S", "B", "2", "[S]\rA=1\rB=2\r"},
        WriteCase{"MixedEndingsEachKept", "[S]\nA=1\r\nB=2\rC=3\n", "S", "B", "7", "[S]\nA=1\r\nB=7\rC=3\n"},
        // The value a key already holds leaves its line byte for byte.
        WriteCase{"SameValueKeepsSpacing", "[A]\r\n  x = 1 \r\n", "A", "x", "1", "[A]\r\n  x = 1 \r\n"},
        WriteCase{"SameValueOtherKeyCase", "[A]\r\nKey\t=\tv\r\n", "a", "KEY", "v", "[A]\r\nKey\t=\tv\r\n"},
        WriteCase{"DeleteKeepsOtherLines", "[A]\r\nx = 1\r\ny=2\r\n", "A", "y", "", "[A]\r\nx = 1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteINITest, WholeNumbersAreWrittenInDecimal)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "n.cfg";
    WriteINI(file, "S", "a", std::int64_t{3});
    WriteINI(file, "S", "b", std::int64_t{-1});
    // Zero is written like any other number; only an empty string deletes. The first call creates
    // file and section, and the later keys follow in the order of the calls.
    WriteINI(file, "S", "c", std::int64_t{0});
    EXPECT_EQ(dir.Read("n.cfg"), "[S]\r\na=3\r\nb=-1\r\nc=0\r\n");
}

TEST(WriteINITest, MissingFolderIsLeftAlone)
{
    TempFolder dir;
    // WriteINI creates a missing file but not a missing folder, and the call simply has no effect.
    WriteINI(dir.Logical() + "nowhere\\f.cfg", "S", "k", "v");
    EXPECT_FALSE(dir.Exists("nowhere"));
}

TEST(WriteINITest, FollowingReadSeesTheWrite)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "f.cfg";
    dir.Write("f.cfg", "[S]\r\nk=1\r\n");
    WriteINI(file, "S", "k", "2");
    EXPECT_EQ(ReadINI(file, "S", "k"), "2");
    WriteINI(file, "S", "k", "");
    // The deletion must reach the next read as well, so the default is returned and not the 2 read
    // just before.
    EXPECT_EQ(ReadINI(file, "S", "k", "gone"), "gone");
}

TEST(WriteINITest, BatchEndsAsOneWriteAtATime)
{
    const std::string before = "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n";
    // Covers a replacement, a deletion, a new section, a second file, a second write to the same
    // key and a deletion that finds nothing. Applied to before, f ends as [A] x=10, [B] z=3, [C]
    // n=new.
    auto sequence = [](const std::string& f, const std::string& g) {
        WriteINI(f, "A", "x", "9");
        WriteINI(f, "A", "y", "");
        WriteINI(f, "C", "n", "new");
        WriteINI(g, "S", "k", "v");
        WriteINI(f, "A", "x", "10");
        WriteINI(f, "B", "q", "");
        // Inside a batch this value is not on disk yet, so the read has to take the pending writes
        // into account.
        EXPECT_EQ(ReadINI(f, "C", "n"), "new");
    };
    // The run without a batch supplies the expected bytes, once starting from no file and once
    // from before.
    TempFolder one;
    sequence(one.Logical() + "f.cfg", one.Logical() + "g.cfg");  // f.cfg missing at first
    one.Write("f.cfg", before);
    sequence(one.Logical() + "f.cfg", one.Logical() + "g.cfg");

    TempFolder batched;
    {
        // No Commit here: the end of the scope has to write the batch out.
        ProfileWriteBatch batch;
        sequence(batched.Logical() + "f.cfg", batched.Logical() + "g.cfg");
        EXPECT_FALSE(batched.Exists("f.cfg"));  // nothing on disk before the end
    }
    batched.Write("f.cfg", before);
    {
        ProfileWriteBatch batch;
        sequence(batched.Logical() + "f.cfg", batched.Logical() + "g.cfg");
        // Neither the writes nor the read within the sequence may have let anything through to the
        // disk.
        EXPECT_EQ(batched.Read("f.cfg"), before);
        // Writes the batch out explicitly; the destructor, which runs right after, must not alter
        // the result.
        batch.Commit();
    }
    EXPECT_EQ(batched.Read("f.cfg"), one.Read("f.cfg"));
    EXPECT_EQ(batched.Read("g.cfg"), one.Read("g.cfg"));
}

TEST(WriteINITest, BatchMakesItsEditsOnWhatAnotherProgramWroteMeanwhile)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "f.cfg";
    dir.Write("f.cfg", "[A]\r\nx=1\r\n");
    {
        ProfileWriteBatch batch;
        // Held back until the scope ends, by which time the file has gained a line this program
        // never read.
        WriteINI(file, "A", "x", "2");
        dir.Write("f.cfg", "[A]\r\nx=1\r\nother=7\r\n");
    }
    // Both changes survive only if the batch keeps its edits and applies them to the file as it is
    // at the end. Writing back a whole copy from the time of the call would lose other=7.
    EXPECT_EQ(dir.Read("f.cfg"), "[A]\r\nx=2\r\nother=7\r\n");
}

// The file's identity and last-write time: what any rewrite changes.
std::pair<std::uint64_t, std::int64_t> Identity(const TempFolder& dir, const char* relative)
{
#ifdef _WIN32
    // Asks for attributes only and shares everything, so that looking at the file doesn't disturb
    // other users of it.
    HANDLE file = CreateFileW(dir.Host(relative).wstring().c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // The same pair stands for an unreadable file on both hosts. A -1 as the time marks it, and
    // callers have to check for that, since two failures would compare equal.
    if (!known)
        return {0, -1};
    // Windows hands out both the file index and the time in two 32-bit halves, joined here into
    // one number each.
    return {(static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            (static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                info.ftLastWriteTime.dwLowDateTime};
#else
    struct stat st { };
    if (stat(dir.Host(relative).c_str(), &st) != 0)
        return {0, -1};
    // Inode number and modification time in nanoseconds. The unit differs from the Windows branch,
    // which does no harm as results are compared only with others from the same host.
    return {st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
#endif
}

// Writing the value a key has, or deleting a key that is not there, leaves
// the file untouched, also right after another program changed it.
TEST(WriteINITest, UnchangedWriteDoesNotTouchTheFile)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "f.cfg";
    dir.Write("f.cfg", "[A]\r\nx=1\r\n");
    const auto before = Identity(dir, "f.cfg");
    // Without this, a lookup that failed both times would pass as an untouched file.
    ASSERT_NE(before.second, -1);
    WriteINI(file, "A", "x", "1");
    WriteINI(file, "A", "missing", "");
    EXPECT_EQ(Identity(dir, "f.cfg"), before);
    dir.Write("f.cfg", "[A]\r\nx=2\r\n");
    const auto changed = Identity(dir, "f.cfg");
    // The program last saw x=1, so it has to compare with the bytes now on disk to find that 2 is
    // already there. Going by its older copy, it would rewrite the file.
    WriteINI(file, "A", "x", "2");
    WriteINI(file, "A", "missing", "");
    EXPECT_EQ(Identity(dir, "f.cfg"), changed);
    EXPECT_EQ(dir.Read("f.cfg"), "[A]\r\nx=2\r\n");
}

TEST(WriteINITest, CreatesNewFileInTheFolderThatExists)
{
    TempFolder dir;
    dir.MakeFolder("Data/Cfg");
    // The folder is spelled in lower case here but exists as Data/Cfg. The new file has to land in
    // that one, which the check below confirms by reading it under the real spelling.
    WriteINI(dir.Logical() + "data\\cfg\\main.cfg", "S", "k", "v");
    EXPECT_EQ(dir.Read("Data/Cfg/main.cfg"), "[S]\r\nk=v\r\n");
}

#ifndef _WIN32

TEST(WriteINITest, ReadOnlyFileIsLeftAlone)
{
    TempFolder dir;
    const std::string file = dir.Logical() + "f.cfg";
    dir.Write("f.cfg", "[A]\r\nx=1\r\n");
    // Replacing a file by rename needs write permission on its folder only, so the file's own mode
    // has to be honoured whichever way the write is done.
    ASSERT_EQ(chmod(dir.Host("f.cfg").c_str(), 0444), 0);
    WriteINI(file, "A", "x", "2");
    EXPECT_EQ(dir.Read("f.cfg"), "[A]\r\nx=1\r\n");
}

TEST(WriteINITest, KeepsPermissionsAndLinks)
{
    TempFolder dir;
    dir.Write("real/f.cfg", "[A]\r\nx=1\r\n");
    ASSERT_EQ(chmod(dir.Host("real/f.cfg").c_str(), 0640), 0);
    // The link's target is relative and so is resolved from the folder the link lies in, not from
    // the working directory.
    ASSERT_EQ(symlink("real/f.cfg", dir.Host("link.cfg").c_str()), 0);
    WriteINI(dir.Logical() + "link.cfg", "A", "x", "2");
    // Renaming a new file onto the link's own name would have turned it into a regular file and
    // left real/f.cfg with the old value.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Host("link.cfg")));
    EXPECT_EQ(dir.Read("real/f.cfg"), "[A]\r\nx=2\r\n");
    struct stat st { };
    ASSERT_EQ(stat(dir.Host("real/f.cfg").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions. A file made anew under the
    // common umask of 022 would have 0644 instead, so 0640 shows that the mode was carried over.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // No temporary file is left behind: only the file's lock file is new.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Host("real")))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order. Sorted by bytes, the name that begins with a dot
    // comes first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".f.cfg.sh3lock", "f.cfg"}));
}
#endif

}  // namespace
}  // namespace sh3
