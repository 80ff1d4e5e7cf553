// Random files and random writes: reading never fails, a write changes only
// the written key's line (and what a new key or section needs), and the
// value reads back.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "shared/core/profile/profile_encoding.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/testing/temp_folder.h"

namespace sh3 {
namespace {

using testing::TempFolder;

// Each line with its line end: LF, CR LF or a lone CR.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end != std::string::npos && text[end] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        lines.push_back(text.substr(pos, next - pos));
        pos = next;
    }
    return lines;
}

std::string WithoutLineEnd(std::string line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) { }

    std::string FileBytes()
    {
        static const std::string alphabet = "[]=; \t\r\n\r\nabAB01x\xE4\xFF";
        std::string bytes;
        const int length = Pick(0, 120);
        for (int i = 0; i < length; ++i) {
            if (Pick(0, 9) == 0) {
                // Appended piece by piece: "[" + Name() trips a false -Wrestrict
                // of GCC 12 at -O3 (the mingw Release build).
                if (Pick(0, 1)) {
                    bytes.append("[").append(Name()).append("]\r\n");
                } else {
                    const std::string key = Name();
                    bytes.append(key).append("=").append(Name()).append("\n");
                }
            } else if (Pick(0, 60) == 0) {
                bytes += '\0';
            } else {
                bytes += alphabet[static_cast<std::size_t>(Pick(0, static_cast<int>(alphabet.size()) - 1))];
            }
        }
        return bytes;
    }

    // Names as the programs use them: letters, digits and inner spaces.
    std::string Name()
    {
        static const std::string letters = "abAB01";
        std::string name;
        const int length = Pick(1, 3);
        for (int i = 0; i < length; ++i)
            name += letters[static_cast<std::size_t>(Pick(0, static_cast<int>(letters.size()) - 1))];
        return name;
    }

    std::string Value()
    {
        if (Pick(0, 3) == 0)
            return "";
        static const std::string chars = "abc=[];x9\xE4\xF6-";
        std::string value;
        const int length = Pick(1, 6);
        for (int i = 0; i < length; ++i)
            value += chars[static_cast<std::size_t>(Pick(0, static_cast<int>(chars.size()) - 1))];
        return value;
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

private:
    std::mt19937 random_;
};

TEST(ProfilePropertyTest, WritesTouchOnlyTheirOwnLine)
{
    Generator gen(20261213);
    TempFolder dir;
    const std::string file = dir.Logical() + "fuzz.cfg";
    for (int round = 0; round < 1000; ++round) {
        const std::string before = gen.FileBytes();
        dir.Write("fuzz.cfg", before);
        testing::ForgetCachedFiles();
        const std::string section = gen.Name();
        const std::string key = gen.Name();
        const std::string value = gen.Value();
        SCOPED_TRACE("round " + std::to_string(round) + " [" + section + "] " + key + "=" + value);
        // The lines of 8-bit text: bytes that read as UTF-16 without a mark
        // (a few short files of NULs beside letters) have their own tests.
        if (DecodeProfileText(before).form != TextForm::Bytes)
            continue;

        ReadINI(file, section, key, "d");
        ReadINI(file, section, "", "d");
        WriteINI(file, section, key, value);
        const std::string after = dir.Read("fuzz.cfg");

        if (!value.empty()) {
            EXPECT_EQ(ReadINI(file, section, key, "d"), value);
        }

        // Drop the lines that both files share at the start and the end; what
        // is left may only be the key's line, a new section line, or a
        // former last line that gained its line end.
        const auto a = Lines(before);
        const auto b = Lines(after);
        std::size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head])
            ++head;
        std::size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            ++tail;
        const std::vector<std::string> removed(a.begin() + head, a.end() - tail);
        const std::vector<std::string> added(b.begin() + head, b.end() - tail);
        ASSERT_LE(removed.size(), 1u);
        ASSERT_LE(added.size(), 3u);
        for (const std::string& line : added) {
            const std::string text = WithoutLineEnd(line);
            const bool keyLine = text == key + "=" + value;
            const bool sectionLine = text == "[" + section + "]";
            const bool gainedLineEnd = !removed.empty() &&
                (line == removed[0] + "\r\n" || line == removed[0] + "\n" || line == removed[0] + "\r");
            EXPECT_TRUE(keyLine || sectionLine || gainedLineEnd)
                << "unexpected line: " << ::testing::PrintToString(line)
                << "\nbefore: " << ::testing::PrintToString(before)
                << "\nafter: " << ::testing::PrintToString(after);
        }
        if (value.empty()) {
            EXPECT_TRUE(added.empty());
        }
    }
}

// A batch of writes to one file leaves it byte for byte as the same
// writes made one at a time, each on a fresh read of the file: many
// changes laid over one section (keys set, deleted, set again, repeated
// keys, a last line without its line end) come out as single ones do.
TEST(ProfilePropertyTest, ABatchLeavesWhatOneWriteAtATimeLeaves)
{
    struct Write {
        std::string section, key, value;
    };
    TempFolder dir;
    const std::string batched = dir.Logical() + "batched.cfg";
    const std::string single = dir.Logical() + "single.cfg";
    const auto check = [&](const std::string& before, const std::vector<Write>& writes) {
        if (DecodeProfileText(before).form != TextForm::Bytes)
            return;
        SCOPED_TRACE(::testing::PrintToString(before));
        dir.Write("batched.cfg", before);
        dir.Write("single.cfg", before);
        testing::ForgetCachedFiles();
        {
            ProfileWriteBatch batch;
            for (const Write& w : writes)
                WriteINI(batched, w.section, w.key, w.value);
            batch.Commit();
        }
        for (const Write& w : writes) {
            testing::ForgetCachedFiles();
            WriteINI(single, w.section, w.key, w.value);
        }
        EXPECT_EQ(dir.Read("batched.cfg"), dir.Read("single.cfg"));
    };
    // A key added behind the last key, that key deleted, another added;
    // a repeated key deleted twice and set again; the file's last line
    // without its line end, deleted and added behind.
    check("[S]\r\na=1\r\nb=2\r\n; note\r\n[T]\r\n", {{"S", "n", "1"}, {"S", "b", ""}, {"S", "m", "2"}});
    check("[S]\na=1\na=2\nb=3\n",
          {{"S", "a", ""}, {"S", "a", "9"}, {"S", "a", ""}, {"S", "a", ""}, {"S", "a", "7"}});
    check("[S]\r\na=1", {{"S", "b", "2"}, {"S", "a", ""}, {"S", "c", "3"}, {"S", "b", ""}, {"S", "d", "4"}});
    check(
        "[S]",
        {{"S", "a", "1"}, {"S", "a", ""}, {"S", "a", "2"}, {"T", "x", "1"}, {"T", "x", ""}, {"T", "y", "2"}});

    Generator gen(20270104);
#ifdef _WIN32
    constexpr int kRounds = 100;  // each file call costs far more under wine
#else
    constexpr int kRounds = 400;
#endif
    for (int round = 0; round < kRounds; ++round) {
        const std::string before = gen.FileBytes();
        std::vector<Write> writes(static_cast<std::size_t>(gen.Pick(2, 12)));
        // Names of one letter, so that writes meet each other and the file's keys.
        const auto name = [&gen] { return std::string(1, "abAB01"[gen.Pick(0, 5)]); };
        for (Write& w : writes)
            w = {name(), name(), gen.Value()};
        SCOPED_TRACE("round " + std::to_string(round));
        check(before, writes);
    }
}

}  // namespace
}  // namespace sh3
