// ReadINI, WriteINI and the write batch.
#include <exception>

#include "failure_report.h"
#include "profile_functions.h"
#include "profile_store.h"
#include "test_hooks.h"

namespace sh3 {
namespace {

constexpr std::size_t kValueArea = 500;  // bytes, the terminating NUL included

// Any dot in the name prevents the extension: "game" becomes "game.INI", while "game.txt" stays as
// it is.
std::string ProfileFileName(std::string_view file)
{
    std::string name(file);
    if (name.find('.') == std::string::npos)
        name += ".INI";
    return name;
}

// The default is used only when the file or section is missing; a section without keys gives an
// empty list. Keys a and b give four bytes: each name followed by a NUL.
std::string KeyList(const ProfileDocument* doc, std::string_view section, std::string_view defaultValue)
{
    const auto names = doc ? doc->KeyNames(section) : std::nullopt;
    if (!names)
        return std::string(defaultValue.substr(0, kValueArea - 1));
    std::string list;
    for (std::string_view name : *names) {
        list.append(name);
        list.push_back('\0');
    }
    // The list and one more NUL must fit the area; otherwise it is cut and
    // ends in two NULs, of which the count leaves out both.
    if (list.size() + 1 > kValueArea)
        list.resize(kValueArea - 2);
    return list;
}

}  // namespace

std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultValue)
{
    try {
        const std::string name = ProfileFileName(file);
        const ProfileDocument* doc = ProfileStore::Instance().Document(name);
        // An empty key asks for the section's key names instead of a value.
        if (key.empty())
            return KeyList(doc, section, defaultValue);
        std::string_view value = defaultValue;
        if (doc)
            if (const auto found = doc->Value(section, key))
                value = *found;
        // The result ends at the first NUL, in a found value and in the default alike. The copy
        // returned next is needed because the view may point into the store's document, which is
        // valid only until the next call into the store.
        value = value.substr(0, value.find('\0'));
        return std::string(value.substr(0, kValueArea - 1));
    } catch (const std::exception& e) {
        ReportFailure("ReadINI", e.what());
        return std::string(defaultValue.substr(0, kValueArea - 1));
    }
}

std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::int64_t defaultValue)
{
    // The temporary number text lives until the call returns, and the result is a copy, so no view
    // outlives it.
    return ReadINI(file, section, key, std::to_string(defaultValue));
}

void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::string_view value)
{
    try {
        ProfileStore::Instance().Write(ProfileFileName(file), section, key, value);
    } catch (const std::exception&) {
        // A write that cannot be made is lost without a word.
    }
}

void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::int64_t value)
{
    WriteINI(file, section, key, std::string_view(std::to_string(value)));
}

// Only the object whose BeginBatch call opened the batch will commit it; one nested inside leaves
// that to the outer object.
ProfileWriteBatch::ProfileWriteBatch() : outermost_(ProfileStore::Instance().BeginBatch())
{
}

ProfileWriteBatch::~ProfileWriteBatch()
{
    if (outermost_) {
        // An exception leaving a destructor would end the program, so it stops here. Callers who
        // need to see it call Commit themselves.
        try {
            ProfileStore::Instance().CommitBatch();
        } catch (const std::exception&) {
        }
    }
}

void ProfileWriteBatch::Commit()
{
    if (outermost_) {
        // Cleared before the call, so the destructor does not commit a second time even when
        // CommitBatch throws.
        outermost_ = false;
        ProfileStore::Instance().CommitBatch();
    }
}

namespace testing {
void ForgetCachedFiles()
{
    ProfileStore::Instance().Forget();
}
}  // namespace testing

}  // namespace sh3
