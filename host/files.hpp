// Files of this machine as the workbook's code reaches them: a folder opened once, what stands at
// a name in it, and text files put in place whole or not at all. The shell's folder choice is
// wb::chooseFolder (host/workbook.hpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "fileio/whole_file.hpp"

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
    // The writer's failure: 75 where the file could not be made or put at its name, 57 where its
    // contents could not be stored.
    explicit FileError(const fileio::Failure& failure);
    int osError() const noexcept { return osError_; }
    std::string reason() const;

private:
    int osError_;
};

// What stands at a name (the name itself not followed), with its identity: the writer's own.
using EntryKind = fileio::EntryKind;
using FolderEntry = fileio::FolderEntry;

// A folder opened once (fileio::Folder). What is created and renamed in it is named relative to the
// open folder, so that the folder being moved or replaced by a link after the open cannot send a
// file elsewhere. The folder's own name must not be a link (its parents may be); a folder that
// cannot be opened is a FileError 75 (ELOOP for a link).
class OpenFolder {
public:
    explicit OpenFolder(const std::filesystem::path& folder);

    // What stands at `name` (a plain file name, no separator); a failing look-up other than
    // "nothing there" is a FileError 75.
    EntryKind entryKind(const std::string& name) const;
    FolderEntry entry(const std::string& name) const;
    // True when the folder has been removed since it was opened (nothing can be created in it).
    bool removed() const noexcept { return folder_.removed(); }
    const fileio::Folder& folder() const noexcept { return folder_; }

private:
    fileio::Folder folder_;
};

// A text file put in place whole or not at all by the one writer of whole files
// (fileio::WholeFileWriter, whose temporary files here are ".zel-", twelve hexadecimal digits,
// ".tmp"): the name holds the old file or the whole new one, never a part; a link or a hard link
// at the name is replaced, never written through; the leftovers of a host killed while writing go
// at the next write into the folder, never another writer's live file. Each line ends with CR LF;
// its bytes are written as they are (UTF-8 text gives a UTF-8 file without a byte-order mark); the
// lines are handed to the system in blocks.
// Failures: a file that cannot be created (or replaced: a folder at the name, EISDIR; a named pipe
// or the like, before the writer is made or put there while the file is written, EEXIST; a regular
// file that this process may not write) is a FileError 75, a failed write, flush or rename a
// FileError 57.
class TextFileWriter {
public:
    TextFileWriter(const OpenFolder& folder, std::string name);

    void printLine(std::string_view line);
    void commit();

private:
    void flushBuffer();

    fileio::WholeFileWriter file_;
    std::string buffer_;
};

// The hidden temporary names of the library's writes: this prefix, twelve hexadecimal digits, ".tmp".
inline constexpr std::string_view kTemporaryPrefix = ".zel-";

}  // namespace zel::wb
