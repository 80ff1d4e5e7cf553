// The program's copies of the profile files it has read, each checked
// against the file on disk before every use, and the write batches.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "profile_document.h"

namespace sh3 {

class ProfileStore {
public:
    static ProfileStore& Instance();

    // The file's current content (nullptr when it does not exist). Valid
    // until the next call into the store.
    const ProfileDocument* Document(std::string_view logicalPath);

    // Sets (value non-empty) or deletes (value empty) a key, and replaces
    // the file unless a batch is open. Refused writes change nothing.
    void Write(std::string_view logicalPath, std::string_view section, std::string_view key,
               std::string_view value);

    bool BeginBatch();  // true when this call opened the batch
    void CommitBatch();
    void Forget();

    ~ProfileStore();

private:
    ProfileStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sh3
