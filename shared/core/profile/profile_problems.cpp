#include "shared/core/profile/profile_problems.h"

#include <exception>

#include "shared/core/host/path_functions.h"
#include "shared/core/language/message_catalogue.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_store.h"

namespace sh3 {
namespace {

std::string Words(FileTrouble trouble)
{
    switch (trouble) {
    case FileTrouble::Missing:
        return std::string(Tr("is missing"));
    case FileTrouble::Folder:
        return std::string(Tr("is a folder, not a file"));
    case FileTrouble::NotAFile:
        return std::string(Tr("is not a regular file"));
    case FileTrouble::Empty:
        return std::string(Tr("is empty"));
    case FileTrouble::NotText:
        return std::string(Tr("is not a text file"));
    case FileTrouble::Unreadable:
        break;
    }
    return std::string(Tr("could not be read"));
}

std::string Words(host::FileError error)
{
    switch (error) {
    case host::FileError::NoPermission:
        return std::string(Tr("could not be read: no permission"));
    case host::FileError::InUse:
        return std::string(Tr("could not be read: in use by another program"));
    case host::FileError::NotAFile:
        return std::string(Tr("is not a regular file"));
    case host::FileError::OutOfMemory:
        return std::string(Tr("could not be read: not enough memory"));
    case host::FileError::IoError:
        return std::string(Tr("could not be read: device error"));
    default:
        return std::string(Tr("could not be read"));
    }
}

}  // namespace

std::vector<ReadFailure> TakeReadFailures()
{
    return ProfileStore::Instance().TakeReadFailures();
}

std::uint64_t ReadFailuresOf(std::string_view file)
{
    return ProfileStore::Instance().ReadFailureCount(ProfileFileName(file));
}

std::vector<FileProblem> UnusableFiles(const std::vector<std::string>& files)
{
    std::vector<FileProblem> problems;
    const auto named = [&problems](const std::string& file) {
        for (const FileProblem& problem : problems)
            if (problem.file == file)
                return true;
        return false;
    };
    // What was read while loading failed first: the file may read well now.
    for (const ReadFailure& failure : TakeReadFailures())
        if (!named(failure.file))
            problems.push_back({failure.file, Words(failure.error)});
    for (const std::string& file : files) {
        const std::string name = ProfileFileName(file);
        if (named(name))
            continue;
        try {
            const auto trouble = ProfileStore::Instance().Trouble(name);
            if (!trouble)
                continue;
            std::string reason = Words(*trouble);
            for (const ReadFailure& failure : TakeReadFailures())
                if (failure.file == name && *trouble == FileTrouble::Unreadable)
                    reason = Words(failure.error);
            problems.push_back({name, reason});
        } catch (const std::exception&) {
            problems.push_back({name, std::string(Tr("could not be read"))});
        }
    }
    return problems;
}

std::string UnusableFilesMessage(const std::vector<FileProblem>& problems)
{
    if (problems.empty())
        return {};
    std::string text(problems.size() == 1 ? Tr("This game file cannot be used:\n")
                                          : Tr("These game files cannot be used:\n"));
    for (const FileProblem& problem : problems)
        text += "\n" + DisplayPath(problem.file) + " " + problem.reason;
    return text;
}

}  // namespace sh3
