// ReadINI, WriteINI and the write batch.
#include <exception>
#include <new>
#include <system_error>

#include "shared/core/host/failure_report.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_store.h"
#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/text/cp1252.h"

namespace sh3 {

// Reading, writing and the version query all pass their file name through here, so "GAME" and
// "GAME.INI" reach the store as the same name.
std::string ProfileFileName(std::string_view file)
{
    std::string name(file);
    if (name.find('.') == std::string::npos)
        name += ".INI";
    return name;
}

namespace {

constexpr std::size_t kValueArea = 500;  // bytes, the terminating NUL included

// The names of a section's keys, each followed by a NUL. A section that exists but has no keys
// gives an empty list; the default stands in only when the document or the section is missing. In
// a UTF-16 file the section is looked up in UTF-8 and the names come back in Windows-1252, so the
// size limit applies to the converted bytes.
std::string KeyList(const ProfileDocument* doc, bool unicode, std::string_view section,
                    std::string_view defaultValue)
{
    const auto names =
        doc ? doc->KeyNames(unicode ? std::string_view(Cp1252ToUtf8(section)) : section) : std::nullopt;
    if (!names)
        return std::string(defaultValue.substr(0, kValueArea - 1));
    std::string list;
    for (std::string_view name : *names) {
        list.append(unicode ? Utf8ToCp1252(name) : std::string(name));
        list.push_back('\0');
    }
    // The list and one more NUL must fit the area; otherwise it is cut and
    // ends in two NULs, of which the count leaves out both.
    if (list.size() + 1 > kValueArea)
        list.resize(kValueArea - 2);
    return list;
}

}  // namespace

// An empty key asks for the list of key names instead of a value. A standard exception on the way
// is reported and answered with the default, so the caller can't tell it from a missing key by the
// result.
std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view defaultValue)
{
    try {
        const std::string name = ProfileFileName(file);
        bool unicode = false;
        const ProfileDocument* doc = ProfileStore::Instance().Document(name, &unicode);
        if (key.empty())
            return KeyList(doc, unicode, section, defaultValue);
        std::string_view value = defaultValue;
        // Declared out here because value becomes a view of it and is still read after the branch
        // has ended.
        std::string converted;  // a UTF-16 file's value in Windows-1252, "?" for what it lacks
        if (doc && unicode) {
            if (const auto found = doc->Value(Cp1252ToUtf8(section), Cp1252ToUtf8(key)))
                value = converted = Utf8ToCp1252(*found);
        } else if (doc) {
            if (const auto found = doc->Value(section, key))
                value = *found;
        }
        // Applies to the default as well as to a found value: "ab", NUL, "cd" gives "ab". Without
        // a NUL, find returns npos and the whole text stays. The next line then keeps at most 499
        // bytes, leaving room for the terminating NUL in the 500-byte area.
        value = value.substr(0, value.find('\0'));
        return std::string(value.substr(0, kValueArea - 1));
    } catch (const std::exception& e) {
        ReportFailure("ReadINI", DescribeFailure(e, Format(Tr("read %s"), {ProfileFileName(file)})));
        return std::string(defaultValue.substr(0, kValueArea - 1));
    }
}

// The result is text here too: a default of 42 comes back as "42" when the key is missing, and a
// found value is not checked for being a number.
std::string ReadINI(std::string_view file, std::string_view section, std::string_view key,
                    std::int64_t defaultValue)
{
    return ReadINI(file, section, key, std::to_string(defaultValue));
}

// Standard exceptions from the write do not reach the caller but are recorded with the store under
// the file's full name. The bad_alloc handler has to stand first, since that type derives from
// std::exception and would otherwise be recorded as Other.
void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::string_view value)
{
    try {
        ProfileStore::Instance().Write(ProfileFileName(file), section, key, value);
    } catch (const std::bad_alloc&) {
        ProfileStore::Instance().RecordFailure(ProfileFileName(file), WriteProblem::OutOfMemory);
    } catch (const std::exception&) {
        ProfileStore::Instance().RecordFailure(ProfileFileName(file), WriteProblem::Other);
    }
}

void WriteINI(std::string_view file, std::string_view section, std::string_view key, std::int64_t value)
{
    WriteINI(file, section, key, std::string_view(std::to_string(value)));
}

// BeginBatch decides whether this object is the one that commits. Where it returned false, both
// Commit and the destructor leave the store alone.
ProfileWriteBatch::ProfileWriteBatch() : outermost_(ProfileStore::Instance().BeginBatch())
{
}

ProfileWriteBatch::~ProfileWriteBatch()
{
    if (outermost_) {
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        // Code that needs to see a commit's exception must call Commit itself before the object
        // goes.
        try {
            ProfileStore::Instance().CommitBatch();
        } catch (const std::exception&) {
        }
    }
}

void ProfileWriteBatch::Commit()
{
    if (outermost_) {
        // Cleared before the call, so that the destructor does not commit a second time even when
        // CommitBatch throws. A second Commit does nothing for the same reason.
        outermost_ = false;
        ProfileStore::Instance().CommitBatch();
    }
}

std::string DescribeWriteProblem(WriteProblem problem)
{
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // WriteProblem without a case. Other, like a value with no case, falls to the general text at
    // the end.
    switch (problem) {
    case WriteProblem::ReadOnly:
        return std::string(Tr("read-only"));
    case WriteProblem::NoPermission:
        return std::string(Tr("no permission"));
    case WriteProblem::MissingFolder:
        return std::string(Tr("missing folder"));
    case WriteProblem::DiskFull:
        return std::string(Tr("disk full"));
    case WriteProblem::Unreadable:
        return std::string(Tr("could not be read"));
    case WriteProblem::NotAFile:
        return std::string(Tr("not a regular file"));
    case WriteProblem::InUse:
        return std::string(Tr("in use by another program"));
    case WriteProblem::NameTooLong:
        return std::string(Tr("name too long"));
    case WriteProblem::BadText:
        return std::string(Tr("line break or NUL in the text"));
    case WriteProblem::OutOfMemory:
        return std::string(Tr("not enough memory"));
    case WriteProblem::Gone:
        return std::string(Tr("no longer there"));
    case WriteProblem::Appeared:
        return std::string(Tr("made by another program meanwhile"));
    case WriteProblem::FolderVanished:
        return std::string(Tr("folder not found while saving"));
    case WriteProblem::IoError:
        return std::string(Tr("device error"));
    case WriteProblem::OddLength:
        return std::string(Tr("a Unicode file of an odd number of bytes"));
    case WriteProblem::NoOriginalCopy:
        return std::string(Tr("no copy of the file as it was could be kept"));
    case WriteProblem::Other:
        break;
    }
    return std::string(Tr("could not be written"));
}

std::vector<WriteFailure> TakeWriteFailures()
{
    return ProfileStore::Instance().TakeFailures();
}

OriginalCopyQuestion SetOriginalCopyQuestion(OriginalCopyQuestion question)
{
    return ProfileStore::Instance().SetOriginalCopyQuestion(std::move(question));
}

// A standard exception becomes the Unreadable state with both numbers zero, so a caller has to
// look at the state before it compares the numbers.
ProfileVersion ProfileFileVersion(std::string_view file)
{
    try {
        return ProfileStore::Instance().Version(ProfileFileName(file));
    } catch (const std::exception&) {
        return {ProfileVersion::State::Unreadable, 0, 0};
    }
}

namespace testing {
void ForgetCachedFiles()
{
    ProfileStore::Instance().Forget();
}
std::string SetBackupFolder(std::string hostPath)
{
    return ProfileStore::Instance().SetBackupFolder(std::move(hostPath));
}
}  // namespace testing

}  // namespace sh3
