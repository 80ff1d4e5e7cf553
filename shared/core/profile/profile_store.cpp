#include "shared/core/profile/profile_store.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "shared/core/host/folder_of.h"
#include "shared/core/host/host_files.h"
#include "shared/core/profile/profile_backup.h"
#include "shared/core/profile/profile_encoding.h"
#include "shared/core/profile/save_session.h"
#include "shared/core/text/cp1252.h"

namespace sh3 {

namespace {

struct Edit {
    std::string section, key, value;  // empty value: delete
};

WriteProblem ProblemOf(host::FileError error)
{
    switch (error) {
    case host::FileError::ReadOnly:
        return WriteProblem::ReadOnly;
    case host::FileError::NoPermission:
        return WriteProblem::NoPermission;
    case host::FileError::MissingFolder:
        return WriteProblem::MissingFolder;
    case host::FileError::NotFound:
        return WriteProblem::Gone;
    case host::FileError::Exists:
        return WriteProblem::Appeared;
    case host::FileError::FolderVanished:
        return WriteProblem::FolderVanished;
    case host::FileError::IoError:
        return WriteProblem::IoError;
    case host::FileError::DiskFull:
        return WriteProblem::DiskFull;
    case host::FileError::InUse:
        return WriteProblem::InUse;
    case host::FileError::NotAFile:
        return WriteProblem::NotAFile;
    case host::FileError::NameTooLong:
        return WriteProblem::NameTooLong;
    case host::FileError::OutOfMemory:
        return WriteProblem::OutOfMemory;
    default:
        return WriteProblem::Other;
    }
}

struct CachedFile {
    std::string hostPath;
    host::FileStamp stamp;
    // The stamp alone proves the content unchanged once the file's times lie
    // further back than the file system's time grain before the last check,
    // or while the host's change notification has reported nothing.
    bool trusted = false;
    std::unique_ptr<host::FileWatch> watch = std::make_unique<host::FileWatch>();
    bool watched = false;
    // Why an existing file could not be read (None when it was read or is
    // missing). Such a file is never written.
    host::FileError readError = host::FileError::None;
    std::shared_ptr<const std::string> disk;  // the bytes on disk; null when missing
    std::optional<std::uint64_t> hash;        // of `disk`, once asked for
    std::optional<ProfileDocument> doc;       // empty while the file does not exist
    // The form of `disk`; `doc` holds 8-bit text as read, a UTF-16 file's text as UTF-8.
    TextForm form = TextForm::Bytes;
    bool marked = false;  // a UTF-16 file's byte-order mark
    bool cut = false;     // a UTF-16 file of an odd number of bytes
    // The file was there when last read in this run: should it be missing
    // at a write, it is gone (or hidden for a moment), and a write never
    // makes a new file in its place.
    bool existed = false;
    // Within a batch: the edits not yet written, in order.
    bool dirty = false;
    std::vector<Edit> pending;
};

// Whether the edit (Windows-1252 text, as the program gives it) would
// change the entry's document.
bool WouldChange(const CachedFile& entry, const Edit& edit)
{
    const ProfileDocument* doc = entry.doc ? &*entry.doc : nullptr;
    if (entry.form == TextForm::Bytes) {
        const auto current = doc ? doc->Value(edit.section, edit.key) : std::nullopt;
        return edit.value.empty() ? current.has_value() : current != edit.value;
    }
    const auto current = doc ? doc->Value(Cp1252ToUtf8(edit.section), Cp1252ToUtf8(edit.key)) : std::nullopt;
    if (edit.value.empty())
        return current.has_value();
    if (!current)
        return true;
    // A value read with "?" for the characters that Windows-1252 lacks and
    // written back as read keeps them: its line stays as it is.
    return *current != Cp1252ToUtf8(edit.value) && Utf8ToCp1252(*current) != edit.value;
}

// Makes the edit in the entry's document; false when its bytes stay the same.
bool ApplyEdit(CachedFile& entry, const Edit& edit)
{
    if (!WouldChange(entry, edit))
        return false;
    ProfileDocument& doc = *entry.doc;
    if (entry.form == TextForm::Bytes)
        return edit.value.empty() ? doc.Delete(edit.section, edit.key)
                                  : doc.Set(edit.section, edit.key, edit.value);
    const std::string section = Cp1252ToUtf8(edit.section);
    const std::string key = Cp1252ToUtf8(edit.key);
    return edit.value.empty() ? doc.Delete(section, key) : doc.Set(section, key, Cp1252ToUtf8(edit.value));
}

}  // namespace

struct ProfileStore::Impl {
    std::unordered_map<std::string, CachedFile> files;
    bool batchOpen = false;
    std::vector<std::string> batchOrder;  // dirty files, first touched first
    std::vector<WriteFailure> failures;
    // Files of the open batch with a refused write: their other writes of
    // the batch are dropped too, so that a file takes all of a save or none.
    std::unordered_set<std::string> refusedInBatch;
    std::vector<ReadFailure> readFailures;
    OriginalCopyQuestion originalCopyQuestion;
    std::unordered_map<std::string, std::uint64_t> readFailureCounts;  // every failed read, by file

    // The entry of a file that is not there, or cannot be read.
    static void Forget(CachedFile& entry, const host::FileStamp& stamp, host::FileError readError)
    {
        entry.watch->Stop();
        entry.watched = false;
        entry.stamp = stamp;
        entry.trusted = false;
        entry.readError = readError == host::FileError::NotFound ? host::FileError::None : readError;
        entry.disk.reset();
        entry.hash.reset();
        entry.doc.reset();
    }

    // Forgets the entry's edits and what it read: the next use reads the
    // file again.
    static void Drop(CachedFile& entry)
    {
        const bool existed = entry.existed;
        entry = CachedFile{};
        entry.existed = existed;
    }

    // Brings the entry in line with the file on disk.
    void Refresh(const std::string& logical, CachedFile& entry)
    {
        if (entry.hostPath.empty())
            entry.hostPath = host::ResolvePath(logical);
        host::FileStamp stamp = host::StatPath(entry.hostPath);
        if ((!stamp.exists && stamp.error == host::FileError::None) || stamp.isDirectory) {
            // The name may now be spelt differently on a case-sensitive host.
            entry.hostPath = host::ResolvePath(logical);
            stamp = host::StatPath(entry.hostPath);
        }
        if (!stamp.exists) {
            // A look that failed is no proof that the file is missing.
            if (stamp.error != host::FileError::None)
                NoteReadFailure(logical, stamp.error);
            Forget(entry, stamp, stamp.error);
            return;
        }
        if (!stamp.isRegular) {
            // A folder, FIFO or device is never opened: it reads as missing
            // and is never written.
            Forget(entry, stamp, host::FileError::NotAFile);
            return;
        }
        if (entry.doc && stamp == entry.stamp) {
            if (entry.trusted)
                return;
            const std::int64_t now = host::Now();
            if (entry.watched && !entry.watch->Changed()) {
                // Unchanged since it was read, and now old enough for its
                // times to prove that from here on: the watch (on Windows
                // an open handle on the folder) is let go.
                if (std::max(stamp.modified, stamp.changed) + host::TimestampGrain() < now) {
                    entry.trusted = true;
                    entry.watch->Stop();
                    entry.watched = false;
                }
                return;
            }
        }

        // Watch before reading: a change after this point is notified.
        entry.watched = entry.watch->Watch(entry.hostPath);
        const std::int64_t checkedAt = host::Now();
        std::string content;
        host::FileError error = host::FileError::None;
        if (!host::ReadWholeFile(entry.hostPath, content, &error)) {
            if (error != host::FileError::NotFound)
                NoteReadFailure(logical, error);
            Forget(entry, stamp, error);
            return;
        }
        // Take the stamp again: the file may have changed while being read.
        const host::FileStamp after = host::StatPath(entry.hostPath);
        const bool sameContent = entry.doc && entry.disk && content == *entry.disk;
        if (!sameContent) {
            auto bytes = std::make_shared<const std::string>(std::move(content));
            DecodedText decoded = DecodeProfileText(*bytes);
            entry.form = decoded.form;
            entry.marked = decoded.marked;
            entry.cut = decoded.cut;
            if (decoded.form == TextForm::Bytes)
                entry.doc.emplace(bytes);
            else
                entry.doc.emplace(std::make_shared<const std::string>(std::move(decoded.text)));
            entry.disk = std::move(bytes);
            entry.hash.reset();
        }
        entry.existed = true;
        entry.readError = host::FileError::None;
        entry.stamp = after;
        entry.trusted =
            after == stamp && std::max(after.modified, after.changed) + host::TimestampGrain() < checkedAt;
        if (!(after == stamp))
            entry.watched = false;
    }

    // True when the file on disk still holds what the entry was read from.
    bool StillOnDisk(const CachedFile& entry) const
    {
        const host::FileStamp now = host::StatPath(entry.hostPath);
        if (!(now == entry.stamp))
            return false;
        if (!now.exists || entry.trusted || (entry.watched && !entry.watch->Changed()))
            return true;
        std::string content;
        return entry.disk && host::ReadWholeFile(entry.hostPath, content) && content == *entry.disk;
    }

    void Record(const std::string& logical, WriteProblem problem, const std::string& more = {})
    {
        if (batchOpen)
            refusedInBatch.insert(logical);
        for (const WriteFailure& failure : failures)
            if (failure.file == logical)
                return;
        failures.push_back({logical, problem, DescribeWriteProblem(problem) + more});
    }

    void NoteReadFailure(const std::string& logical, host::FileError error)
    {
        // A read that failed during a save gave its caller a default in
        // place of what the file holds: the save must not write what it
        // could not read, so the file takes none of its writes.
        if (batchOpen)
            Record(logical, UnreadableProblem(error));
        ++readFailureCounts[logical];
        for (const ReadFailure& failure : readFailures)
            if (failure.file == logical)
                return;
        readFailures.push_back({logical, error});
    }

    static WriteProblem UnreadableProblem(host::FileError error)
    {
        return error == host::FileError::NotAFile   ? WriteProblem::NotAFile
            : error == host::FileError::InUse       ? WriteProblem::InUse
            : error == host::FileError::OutOfMemory ? WriteProblem::OutOfMemory
                                                    : WriteProblem::Unreadable;
    }

    // Whether the entry may take a write that changes it; records why not.
    bool Writable(const std::string& logical, const CachedFile& entry)
    {
        if (entry.readError != host::FileError::None) {
            Record(logical, UnreadableProblem(entry.readError));
            return false;
        }
        if (entry.stamp.exists && entry.stamp.readOnly) {
            Record(logical, WriteProblem::ReadOnly);
            return false;
        }
        if (!entry.doc && entry.existed) {
            Record(logical, WriteProblem::Gone);
            return false;
        }
        if (entry.doc && entry.cut) {
            Record(logical, WriteProblem::OddLength);
            return false;
        }
        if (!entry.doc && !FolderExists(entry)) {
            Record(logical, WriteProblem::MissingFolder);
            return false;
        }
        return true;
    }

    bool Flush(const std::string& logical, CachedFile& entry)
    {
        std::string content = entry.doc->Serialize();
        if (entry.form != TextForm::Bytes)
            content = EncodeProfileText(content, entry.form, entry.marked);
        std::string backup;
        if (entry.disk) {
            const BackupResult kept = BackUpBeforeFirstChange(entry.hostPath, *entry.disk);
            backup = kept.copy;
            // The player may rather not change a file of which no copy as
            // it was could be kept.
            if (!kept.originalKept && originalCopyQuestion && !originalCopyQuestion(logical, kept.folder)) {
                ForgetBackupOf(entry.hostPath);  // asked again at the next save
                Record(logical, WriteProblem::NoOriginalCopy);
                Drop(entry);
                return false;
            }
        }
        bool inPlace = false;
        const host::FileError error = host::ReplaceWholeFile(
            entry.hostPath, content, entry.disk ? host::Replacing::ExistingFile : host::Replacing::NewFile,
            &inPlace);
        if (error != host::FileError::None) {
            // A failed write in place has put the old bytes back; the copy
            // made before the first change is the way back should it not.
            Record(logical, ProblemOf(error),
                   inPlace && !backup.empty()
                       ? "; the file as it was before this program changed it: " + backup
                       : std::string());
            Drop(entry);
            return false;
        }
        entry.disk = std::make_shared<const std::string>(std::move(content));
        entry.hash.reset();
        entry.readError = host::FileError::None;
        entry.existed = true;
        entry.stamp = host::StatPath(entry.hostPath);
        entry.trusted = false;
        return true;
    }

    // Takes the file's lock for one commit. A file that is not there has
    // none (a new file is made only while the name is free); false, with
    // the failure recorded, when another program held it too long.
    bool Lock(const std::string& logical, CachedFile& entry, host::FileLock& lock)
    {
        if (entry.hostPath.empty())
            entry.hostPath = host::ResolvePath(logical);
        if (LockForCommit(lock, entry.hostPath, logical) == host::FileError::InUse) {
            Record(logical, WriteProblem::InUse);
            return false;
        }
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

const ProfileDocument* ProfileStore::Document(std::string_view logicalPath, bool* unicode)
{
    const std::string logical(logicalPath);
    CachedFile& entry = impl_->files[logical];
    if (!entry.dirty)
        impl_->Refresh(logical, entry);
    if (unicode)
        *unicode = entry.form != TextForm::Bytes;
    return entry.doc ? &*entry.doc : nullptr;
}

void ProfileStore::Write(std::string_view logicalPath, std::string_view section, std::string_view key,
                         std::string_view value)
{
    const std::string logical(logicalPath);
    for (std::string_view part : {section, key, value})
        if (part.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
            impl_->Record(logical, WriteProblem::BadText);  // no write may add lines to a file
            return;
        }
    if (key.empty())
        return;

    if (impl_->batchOpen && impl_->refusedInBatch.count(logical))
        return;  // the file takes all of the batch's writes or none
    CachedFile& entry = impl_->files[logical];
    Edit edit{std::string(section), std::string(key), std::string(value)};
    const auto changesNothing = [&] {
        return entry.readError == host::FileError::None && !WouldChange(entry, edit);
    };
    if (!entry.dirty)
        impl_->Refresh(logical, entry);
    // A write that would leave the bytes as they are needs no permission
    // and no lock.
    if (changesNothing())
        return;
    // Outside a batch, the write is one commit: read, change and replace
    // under the file's lock.
    host::FileLock lock;
    if (!impl_->batchOpen) {
        // A file that could not be read stays unread: its write fails with
        // that reason rather than being tried again.
        const bool readWell = entry.readError == host::FileError::None;
        if (!impl_->Lock(logical, entry, lock))
            return;
        if (readWell) {
            impl_->Refresh(logical, entry);  // as another program may have left it meanwhile
            if (changesNothing())
                return;
        }
    }
    if (!impl_->Writable(logical, entry))
        return;
    if (!entry.doc)
        entry.doc.emplace();

    if (!ApplyEdit(entry, edit))
        return;  // the file's bytes stay as they are
    if (!impl_->batchOpen) {
        impl_->Flush(logical, entry);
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
    const std::unordered_set<std::string> refused = std::move(impl_->refusedInBatch);
    impl_->refusedInBatch.clear();
    for (const std::string& logical : order) {
        CachedFile& entry = impl_->files[logical];
        std::vector<Edit> edits = std::move(entry.pending);
        entry.pending.clear();
        entry.dirty = false;
        if (refused.count(logical)) {
            // Some write of the batch was refused: none is made, and the
            // copy forgets the others.
            impl_->Drop(entry);
            continue;
        }
        host::FileLock lock;
        if (!impl_->Lock(logical, entry, lock)) {
            // The batch's edits are not on disk: the copy forgets them, so
            // that the next save makes the same writes again.
            impl_->Drop(entry);
            continue;
        }
        // Another program may have changed the file since the batch's first
        // edit: then the edits are made again on what it holds now.
        if (!impl_->StillOnDisk(entry)) {
            CachedFile fresh;
            fresh.hostPath = entry.hostPath;
            fresh.existed = entry.existed;
            impl_->Refresh(logical, fresh);
            entry = std::move(fresh);
            bool wouldChange = false;
            for (const Edit& edit : edits)
                wouldChange = wouldChange || WouldChange(entry, edit);
            if (entry.readError == host::FileError::None && !wouldChange)
                continue;
            if (!impl_->Writable(logical, entry))
                continue;
            if (!entry.doc)
                entry.doc.emplace();
            bool changed = false;
            for (const Edit& edit : edits)
                changed = ApplyEdit(entry, edit) || changed;
            if (!changed)
                continue;
        }
        impl_->Flush(logical, entry);
    }
}

std::vector<WriteFailure> ProfileStore::TakeFailures()
{
    return std::exchange(impl_->failures, {});
}

void ProfileStore::RecordFailure(std::string_view logicalPath, WriteProblem problem)
{
    impl_->Record(std::string(logicalPath), problem);
}

ProfileVersion ProfileStore::Version(std::string_view logicalPath)
{
    const std::string logical(logicalPath);
    CachedFile& entry = impl_->files[logical];
    if (!entry.dirty)
        impl_->Refresh(logical, entry);
    ProfileVersion version;
    if (entry.readError != host::FileError::None) {
        version.state = ProfileVersion::State::Unreadable;
        return version;
    }
    if (!entry.disk)
        return version;
    if (!entry.hash)
        entry.hash = std::hash<std::string_view>{}(*entry.disk);
    version.state = ProfileVersion::State::Present;
    version.size = entry.disk->size();
    version.hash = *entry.hash;
    return version;
}

std::vector<ReadFailure> ProfileStore::TakeReadFailures()
{
    return std::exchange(impl_->readFailures, {});
}

std::uint64_t ProfileStore::ReadFailureCount(std::string_view logicalPath) const
{
    const auto found = impl_->readFailureCounts.find(std::string(logicalPath));
    return found == impl_->readFailureCounts.end() ? 0 : found->second;
}

std::optional<FileTrouble> ProfileStore::Trouble(std::string_view logicalPath)
{
    const std::string logical(logicalPath);
    CachedFile& entry = impl_->files[logical];
    if (!entry.dirty)
        impl_->Refresh(logical, entry);
    if (entry.readError != host::FileError::None)
        return entry.stamp.isDirectory                     ? FileTrouble::Folder
            : entry.readError == host::FileError::NotAFile ? FileTrouble::NotAFile
                                                           : FileTrouble::Unreadable;
    if (entry.stamp.isDirectory)
        return FileTrouble::Folder;
    if (!entry.doc)
        return FileTrouble::Missing;
    if (entry.disk->empty())
        return FileTrouble::Empty;
    if (entry.form == TextForm::Bytes && entry.disk->find('\0') != std::string::npos)
        return FileTrouble::NotText;
    return std::nullopt;
}

void ProfileStore::Forget()
{
    impl_->files.clear();
    impl_->refusedInBatch.clear();
    impl_->readFailures.clear();
    impl_->readFailureCounts.clear();
    impl_->batchOrder.clear();
    impl_->batchOpen = false;
    impl_->failures.clear();
    ForgetBackups();
}

OriginalCopyQuestion ProfileStore::SetOriginalCopyQuestion(OriginalCopyQuestion question)
{
    return std::exchange(impl_->originalCopyQuestion, std::move(question));
}

std::string ProfileStore::SetBackupFolder(std::string hostPath)
{
    host::SetJournalFolder(hostPath.empty() ? std::string() : hostPath + "/journal");
    return SetBackupRoot(std::move(hostPath));
}

}  // namespace sh3
