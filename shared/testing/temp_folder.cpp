#include "shared/testing/temp_folder.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

#include "shared/core/host/path_functions.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/testing/utf8_path.h"

namespace sh3::testing {
namespace {

// "-Игры-Παιχνίδια-游戏": Cyrillic, Greek and Chinese for "games".
constexpr std::string_view kNamePart =
    "-\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B-\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1-"
    "\xE6\xB8\xB8\xE6\x88\x8F";

// The copies that the profile layer keeps before a file's first change go
// to one folder of the test process, removed when it ends, never to the
// player's data folder.
struct TestBackupFolder {
    TestBackupFolder()
        : path(std::filesystem::temp_directory_path() /
               ("sh3test-backups-" + std::to_string(std::random_device{}()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        SetBackupFolder(path.string());
    }
    ~TestBackupFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

TempFolder::TempFolder()
{
    static TestBackupFolder backups;
    std::random_device device;
    std::mt19937_64 random(
        device() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    static std::atomic<unsigned> counter{0};
    for (;;) {
        // Named in three scripts, so that every test also shows that paths
        // in any language reach the files.
        root_ = std::filesystem::temp_directory_path() /
            PathOfUtf8("sh3test-" + std::to_string(random() % 1000000000) + "-" + std::to_string(counter++) +
                       std::string(kNamePart));
        if (std::filesystem::create_directory(root_))
            break;
    }
    // Every test starts as a fresh program would: no copies of old files.
    ForgetCachedFiles();
}

TempFolder::~TempFolder()
{
    // The profile layer's copies go first: on Windows they may hold the
    // folder open to watch it, and a folder held open stays until closed.
    ForgetCachedFiles();
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Logical() const
{
    return AddBackslash(Utf8Of(root_));
}

std::filesystem::path TempFolder::Host(std::string_view relative) const
{
    std::string rel(relative);
    for (char& c : rel)
        if (c == '\\')
            c = '/';
    return rel.empty() ? root_ : root_ / PathOfUtf8(rel).make_preferred();
}

void TempFolder::Write(std::string_view relative, std::string_view bytes) const
{
    const auto path = Host(relative);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::Read(std::string_view relative) const
{
    std::ifstream in(Host(relative), std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(std::string_view relative) const
{
    return std::filesystem::exists(Host(relative));
}

void TempFolder::MakeFolder(std::string_view relative) const
{
    std::filesystem::create_directories(Host(relative));
}

}  // namespace sh3::testing
