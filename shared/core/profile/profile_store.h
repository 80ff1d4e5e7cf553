// The program's copies of the profile files it has read, each checked
// against the file on disk before every use, the write batches, the list of
// writes that failed, and the backup copy made before the first change of
// each file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/core/profile/profile_document.h"
#include "shared/core/profile/profile_functions.h"
#include "shared/core/profile/profile_problems.h"

namespace sh3 {

class ProfileStore {
public:
    static ProfileStore& Instance();

    // The file's current content (nullptr when it does not exist or cannot
    // be read). Valid until the next call into the store. `unicode`, when
    // given, tells that the document holds a UTF-16 file's text as UTF-8
    // (its names and values are then UTF-8, not Windows-1252).
    const ProfileDocument* Document(std::string_view logicalPath, bool* unicode = nullptr);

    // Sets (value non-empty) or deletes (value empty) a key, and replaces
    // the file unless a batch is open. A refused write changes nothing and
    // is recorded as a failure.
    void Write(std::string_view logicalPath, std::string_view section, std::string_view key,
               std::string_view value);

    bool BeginBatch();  // true when this call opened the batch
    void CommitBatch();

    std::vector<WriteFailure> TakeFailures();
    void RecordFailure(std::string_view logicalPath, WriteProblem problem);
    ProfileVersion Version(std::string_view logicalPath);

    // The reads that failed since the last call (not counting missing
    // files), one per file, and forgets them.
    std::vector<ReadFailure> TakeReadFailures();
    // How many reads of the file have failed in this run.
    std::uint64_t ReadFailureCount(std::string_view logicalPath) const;
    // Why the file cannot serve as a profile file now, if it cannot.
    std::optional<FileTrouble> Trouble(std::string_view logicalPath);

    // Forgets every copy and every file already backed up, as a new run.
    void Forget();
    // Where backups go ("" for the host's default folder).
    std::string SetBackupFolder(std::string hostPath);
    OriginalCopyQuestion SetOriginalCopyQuestion(OriginalCopyQuestion question);

    ~ProfileStore();

private:
    ProfileStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sh3
