// Files of this machine as the workbook's code reaches them: a folder opened once, what stands at
// a name in it, and text files put in place whole or not at all. The shell's folder choice is
// wb::chooseFolder (host/workbook.hpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/errors.hpp"

namespace zel::wb {

// Run-time errors of the file statements.
inline constexpr int32_t kErrDeviceIo = 57;    // "Device I/O error"
inline constexpr int32_t kErrFileAccess = 75;  // "Path/File access error"

// A failed file operation: run-time error 75 when the folder or the file cannot be opened or
// created, 57 when a write, the flush to disk or the rename fails. It carries the operating
// system's error number, and reason() tells it in Japanese as the messages do ("ディスクの空き容量が
// 足りません。"); a number without a text of its own is told with the system's text and the number.
class FileError : public core::RuntimeError {
public:
    FileError(int32_t number, int osError);
    int osError() const noexcept { return osError_; }
    std::string reason() const;

private:
    int osError_;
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

// A folder opened once. What is created and renamed in it is named relative to the open folder,
// so that the folder being moved or replaced by a link after the open cannot send a file
// elsewhere. The folder's own name must not be a link (its parents may be); a folder that cannot
// be opened is a FileError 75 (ELOOP for a link).
class OpenFolder {
public:
    explicit OpenFolder(const std::filesystem::path& folder);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // What stands at `name` (a plain file name, no separator); a failing look-up other than
    // "nothing there" is a FileError 75.
    EntryKind entryKind(const std::string& name) const;
    FolderEntry entry(const std::string& name) const;
    // True when the folder has been removed since it was opened (nothing can be created in it).
    bool removed() const noexcept;
    int descriptor() const noexcept { return fd_; }

private:
    int fd_ = -1;
};

// A text file put in place whole or not at all. Its lines go to a new temporary file of the
// folder; commit() flushes it to disk and renames it over `name` in one step, so that a file or
// a link standing at the name is replaced, never written through (another name of the old file
// keeps the old contents). Until the commit, after a failure and when the writer is destroyed
// uncommitted, the name keeps what it held and the temporary file is removed. The temporary
// file is hidden (".zel-" and twelve hexadecimal digits, ".tmp") and locked while it is written;
// such files of the folder that no writer holds (a host killed while writing leaves one) are
// removed when the next writer is made there: regular files only, in that folder only. A writer
// counts its new temporary file as its own only once it holds the lock and the name still leads to
// that file; one that another writer's clean-up took in the moment before the lock is given up for
// a fresh name, so writers in one folder (threads or processes) never break each other. A named
// pipe or the like put at the name while the file is written is not replaced (FileError 75).
// Each line ends with CR LF; its bytes are written as they are (UTF-8 text gives a UTF-8 file
// without a byte-order mark). A file replacing a regular file keeps that file's permissions; a
// regular file at the name that this process may not write is not replaced.
// Failures: a file that cannot be created (or replaced) is a FileError 75, a failed write,
// flush or rename a FileError 57.
class TextFileWriter {
public:
    TextFileWriter(const OpenFolder& folder, std::string name);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void printLine(std::string_view line);
    void commit();

private:
    void flushBuffer();
    void discard() noexcept;

    int folderFd_;
    std::string name_;
    std::string temporaryName_;
    int fd_ = -1;
    int lockFd_ = -1;  // holds the temporary file's lock until it is renamed or removed
    std::string buffer_;
    bool committed_ = false;
};

// ---- test seam --------------------------------------------------------------------------------
// The steps of the file operations at which a test may act (move a folder, fill a disk, hold a
// writer between the creation of its temporary file and its lock).
enum class FileStep { OpenFolder, CreateFile, Write, Flush, Rename, Lock };
// Called before each step; a non-zero result fails the step with that operating-system error
// number as the system's own failure would (at Lock: the first try of the lock). None is set in the
// product; an empty hook removes it. It may be called from several threads at once.
using FileStepHook = std::function<int(FileStep)>;
void setFileStepHook(FileStepHook hook);
// The flush of a file or folder to disk (fsync of the descriptor); tests set their own to see
// what is flushed. An empty function restores the system's.
using FileSyncCall = std::function<int(int fd)>;
void setFileSyncCall(FileSyncCall call);

}  // namespace zel::wb
