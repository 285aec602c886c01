// Files put in place whole or not at all: the one writer of whole files that both the library (the
// NC file, host/files) and zelwork (its pictures and saved workbooks, cli/file_output) use. It
// speaks of failures by the step and the system's error number only; each side tells them in its
// own words.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zel::fileio {

// What a failure kept from happening: the file made or put at its name (the folder opened, the
// name looked at, the temporary file created), or its contents stored (a write, the flush to disk,
// the rename).
enum class Phase { Create, Store };

// A failed file operation with the operating system's error number. notAFile(): the name leads to
// something that is neither a regular file nor a link (a named pipe, a device, a socket: never
// opened, never replaced); its number is EEXIST.
class Failure : public std::exception {
public:
    Failure(Phase phase, int osError, bool notAFile = false) noexcept
        : phase_(phase), osError_(osError), notAFile_(notAFile) {}
    Phase phase() const noexcept { return phase_; }
    int osError() const noexcept { return osError_; }
    bool notAFile() const noexcept { return notAFile_; }
    const char* what() const noexcept override { return "file operation failed"; }

private:
    Phase phase_;
    int osError_;
    bool notAFile_;
};

// What stands at a name in a folder, the name itself not followed.
enum class EntryKind {
    None,  // nothing
    File,  // a regular file (it may share its contents with other names: hard links)
    Link,  // a symbolic link, broken or not
    Other  // a folder, a named pipe, a device, a socket: never opened as a file
};

// What stands at a name, with its identity (device and inode number) to tell whether it is still
// the same one later.
struct FolderEntry {
    EntryKind kind = EntryKind::None;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool sameAs(const FolderEntry& other) const noexcept {
        return kind == other.kind && device == other.device && inode == other.inode;
    }
};

// Whether the folder's own name may be a link (its parents always may).
enum class FolderName { NotALink, LinkFollowed };

// A folder opened once. What is created and renamed in it is named relative to the open folder,
// so that the folder being moved or replaced by a link after the open cannot send a file
// elsewhere. A folder that cannot be opened is a Failure (Create); with FolderName::NotALink a
// link as its name is refused with ELOOP.
class Folder {
public:
    Folder(const std::filesystem::path& folder, FolderName name);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // What stands at `name` (a plain file name, no separator); a failing look-up other than
    // "nothing there" is a Failure (Create).
    FolderEntry entry(const std::string& name) const;
    // True when the folder has been removed since it was opened (nothing can be created in it).
    bool removed() const noexcept;
    int descriptor() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

// A file put in place whole or not at all. Its bytes go to a new temporary file of the folder;
// commit() flushes it to disk and renames it over `name` in one step, so that a file or a link
// standing at the name is replaced, never written through (another name of the old file keeps the
// old contents). Until the commit, after a failure and when the writer is destroyed uncommitted,
// the name keeps what it held and the temporary file is removed.
//
// The temporary file is hidden (the writer's prefix, twelve lower-case hexadecimal digits, ".tmp")
// and locked while it is written; such files of the folder that no writer holds (a program killed
// while writing leaves one) are removed when the next writer with that prefix is made there:
// regular files only, in that folder only. A writer counts its new temporary file as its own only
// once it holds the lock and the name still leads to that file (device and inode); one that another
// writer's clean-up took in the moment before the lock is given up for a fresh name, so writers in
// one folder (threads or processes) never break each other.
//
// Refused before anything is created: a folder at the name (EISDIR), something else that is no
// file or link (notAFile), a regular file that this process may not write (the system's number);
// a named pipe or the like put at the name while the file is written is not replaced either. The
// temporary file is readable by its owner alone until its contents are complete; then, just before
// the rename, it takes its final permissions: those of the regular file it replaces, or what a
// plain create of a new file in the folder gives (0666 less the umask; in a folder with a default
// ACL, that ACL limited to 0666, the umask set aside, as the system gives it: newFileAclOf). The
// default ACL is read once: a folder without one (or a file system that keeps none) gives the
// umask's mode; one that cannot be read whole, or whose bytes are no ACL newFileAclOf knows (another
// version, a size of no whole entries), keeps the new file its owner's alone (0600) rather than
// widening it. Failures:
// Phase::Create for the name and the temporary file, Phase::Store for a write, the flush and the
// rename.
class WholeFileWriter {
public:
    WholeFileWriter(const Folder& folder, std::string name, std::string_view temporaryPrefix);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Hands the bytes to the system as they are (the next part of the file).
    void write(std::string_view bytes);
    void commit();
    // False once committed or failed at the commit (nothing more can be written).
    bool isOpen() const noexcept { return fd_ >= 0; }

private:
    void discard() noexcept;

    int folderFd_;
    std::string name_;
    std::string temporaryPrefix_;
    std::string temporaryName_;
    int fd_ = -1;
    int lockFd_ = -1;         // holds the temporary file's lock until it is renamed or removed
    unsigned finalMode_ = 0;  // the permissions the file takes at the commit
    std::string finalAcl_;    // and its access ACL where the folder gives a new file one
    bool committed_ = false;
};

// What a plain create (open with mode 0666) gives a new file in a folder whose default ACL is
// `defaultAcl`, the bytes of its extended attribute as the system keeps them (a 4-byte version 2,
// then 8-byte entries: tag, permissions, id, little-endian): the new file's access ACL, the
// owner's, the mask's (without a mask, the owning group's) and the others' entries limited to
// 0666, and the mode those entries make. nullopt for bytes that are no such ACL. The writer reads
// a folder's default ACL once and takes a new file's permissions from this.
struct NewFileAcl {
    std::string acl;
    unsigned mode = 0;
};
std::optional<NewFileAcl> newFileAclOf(std::string defaultAcl);

// ---- test seam --------------------------------------------------------------------------------
// The steps of the file operations at which a test may act (move a folder, fill a disk, hold a
// writer between the creation of its temporary file and its lock, fail the read of a folder's
// default ACL).
enum class Step { OpenFolder, CreateFile, Write, Flush, Rename, Lock, ReadAcl };
// Called before each step; a non-zero result fails the step with that operating-system error
// number as the system's own failure would (at Lock: the first try of the lock; at ReadAcl: one
// read of the folder's default ACL, ENODATA saying it has none). None is set in the product; an
// empty hook removes it. It may be called from several threads at once.
using StepHook = std::function<int(Step)>;
void setStepHook(StepHook hook);
// The flush of a file or folder to disk (fsync of the descriptor); tests set their own to see
// what is flushed. An empty function restores the system's.
using SyncCall = std::function<int(int fd)>;
void setSyncCall(SyncCall call);

}  // namespace zel::fileio
