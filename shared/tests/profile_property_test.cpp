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

}  // namespace
}  // namespace sh3
