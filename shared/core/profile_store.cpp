#include "profile_store.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "folder_of.h"
#include "host_files.h"

namespace sh3 {

namespace {

struct Edit {
    std::string section, key, value;  // empty value: delete
};

bool ApplyEdit(ProfileDocument& doc, const Edit& edit)
{
    return edit.value.empty() ? doc.Delete(edit.section, edit.key)
                              : doc.Set(edit.section, edit.key, edit.value);
}

struct CachedFile {
    std::string hostPath;
    host::FileStamp stamp;
    // The stamp alone proves the content unchanged once the file's times lie
    // further back than the file system's time grain before the last check.
    bool trusted = false;
    std::string diskContent;
    std::optional<ProfileDocument> doc;  // empty while the file does not exist
    // Within a batch: the edits not yet written, in order.
    bool dirty = false;
    std::vector<Edit> pending;
};

}  // namespace

struct ProfileStore::Impl {
    std::unordered_map<std::string, CachedFile> files;
    bool batchOpen = false;
    std::vector<std::string> batchOrder;  // dirty files, first touched first

    // The entry of a file that is not there (or cannot be read).
    static void Forget(CachedFile& entry, const host::FileStamp& stamp)
    {
        entry.stamp = stamp;
        entry.trusted = false;
        entry.diskContent.clear();
        entry.doc.reset();
    }

    // Brings the entry in line with the file on disk.
    void Refresh(const std::string& logical, CachedFile& entry)
    {
        if (entry.hostPath.empty())
            entry.hostPath = host::ResolvePath(logical);
        host::FileStamp stamp = host::StatPath(entry.hostPath);
        if (!stamp.exists || stamp.isDirectory) {
            // The name may now be spelt differently on a case-sensitive host.
            entry.hostPath = host::ResolvePath(logical);
            stamp = host::StatPath(entry.hostPath);
        }
        if (!stamp.exists || stamp.isDirectory) {
            Forget(entry, stamp);
            return;
        }
        if (entry.doc && stamp == entry.stamp && entry.trusted)
            return;

        const std::int64_t checkedAt = host::Now();
        std::string content;
        if (!host::ReadWholeFile(entry.hostPath, content)) {
            Forget(entry, {});
            return;
        }
        // Take the stamp again: the file may have changed while being read.
        const host::FileStamp after = host::StatPath(entry.hostPath);
        const bool sameContent = entry.doc && content == entry.diskContent;
        if (!sameContent) {
            entry.doc.emplace(content);
            entry.diskContent = std::move(content);
        }
        entry.stamp = after;
        entry.trusted =
            after == stamp && std::max(after.modified, after.changed) + host::TimestampGrain() < checkedAt;
    }

    // True when the file on disk still holds what the entry was read from.
    bool StillOnDisk(const CachedFile& entry) const
    {
        const host::FileStamp now = host::StatPath(entry.hostPath);
        if (!(now == entry.stamp))
            return false;
        if (!now.exists || entry.trusted)
            return true;
        std::string content;
        return host::ReadWholeFile(entry.hostPath, content) && content == entry.diskContent;
    }

    bool Flush(CachedFile& entry)
    {
        std::string content = entry.doc->Serialize();
        if (!host::ReplaceWholeFile(entry.hostPath, content)) {
            entry = CachedFile{};
            return false;
        }
        entry.diskContent = std::move(content);
        entry.stamp = host::StatPath(entry.hostPath);
        entry.trusted = false;
        return true;
    }

    bool FolderExists(const CachedFile& entry) const
    {
        const host::FileStamp stamp = host::StatPath(FolderOf(entry.hostPath));
        return stamp.exists && stamp.isDirectory;
    }
};

ProfileStore& ProfileStore::Instance()
{
    static ProfileStore store;
    return store;
}

ProfileStore::ProfileStore() : impl_(std::make_unique<Impl>())
{
}
ProfileStore::~ProfileStore() = default;

const ProfileDocument* ProfileStore::Document(std::string_view logicalPath)
{
    const std::string logical(logicalPath);
    CachedFile& entry = impl_->files[logical];
    if (!entry.dirty)
        impl_->Refresh(logical, entry);
    return entry.doc ? &*entry.doc : nullptr;
}

void ProfileStore::Write(std::string_view logicalPath, std::string_view section, std::string_view key,
                         std::string_view value)
{
    for (std::string_view part : {section, key, value})
        if (part.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            return;  // no write may add lines to a file
    if (key.empty())
        return;

    const std::string logical(logicalPath);
    CachedFile& entry = impl_->files[logical];
    if (!entry.dirty)
        impl_->Refresh(logical, entry);
    if (entry.stamp.readOnly)
        return;
    if (!entry.doc) {
        if (value.empty() || !impl_->FolderExists(entry))
            return;  // nothing to delete; no folder to create the file in
        entry.doc.emplace();
    }

    Edit edit{std::string(section), std::string(key), std::string(value)};
    if (!ApplyEdit(*entry.doc, edit))
        return;  // the file's bytes stay as they are
    if (!impl_->batchOpen) {
        impl_->Flush(entry);
        return;
    }
    if (!entry.dirty) {
        entry.dirty = true;
        impl_->batchOrder.push_back(logical);
    }
    entry.pending.push_back(std::move(edit));
}

bool ProfileStore::BeginBatch()
{
    if (impl_->batchOpen)
        return false;
    impl_->batchOpen = true;
    return true;
}

void ProfileStore::CommitBatch()
{
    impl_->batchOpen = false;
    const std::vector<std::string> order = std::move(impl_->batchOrder);
    impl_->batchOrder.clear();
    for (const std::string& logical : order) {
        CachedFile& entry = impl_->files[logical];
        std::vector<Edit> edits = std::move(entry.pending);
        entry.pending.clear();
        entry.dirty = false;
        // Another program may have changed the file since the batch's first
        // edit: then the edits are made again on what it holds now.
        if (!impl_->StillOnDisk(entry)) {
            CachedFile fresh;
            fresh.hostPath = entry.hostPath;
            impl_->Refresh(logical, fresh);
            if (fresh.stamp.readOnly) {
                entry = std::move(fresh);
                continue;
            }
            if (!fresh.doc) {
                if (!impl_->FolderExists(fresh)) {
                    entry = std::move(fresh);
                    continue;
                }
                fresh.doc.emplace();
            }
            bool changed = false;
            for (const Edit& edit : edits)
                changed = ApplyEdit(*fresh.doc, edit) || changed;
            entry = std::move(fresh);
            if (!changed)
                continue;
        }
        impl_->Flush(entry);
    }
}

void ProfileStore::Forget()
{
    impl_->files.clear();
    impl_->batchOrder.clear();
    impl_->batchOpen = false;
}

}  // namespace sh3
