#include "host/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

namespace zel::wb {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDeviceIoText = "Device I/O error";
constexpr const char* kFileAccessText = "Path/File access error";
constexpr std::string_view kLineEnd = "\r\n";
// The lines are handed to the system in blocks of about this size.
constexpr size_t kBlockSize = 64 * 1024;
// Tries of a temporary name before the folder counts as refusing new files.
constexpr int kNameTries = 100;
// An interrupted call is repeated at most this often in a row.
constexpr int kInterruptTries = 100;

FileStepHook& stepHook() {
    static FileStepHook hook;
    return hook;
}

// The test seam: the operating-system error that a test injects at this step, or 0.
int injectedFault(FileStep step) {
    const FileStepHook& hook = stepHook();
    return hook ? hook(step) : 0;
}

// Sizes and inode numbers of 64 bits on the 32-bit build as well: the 64-bit forms of the calls.
struct FileStatus {
    bool found = false;
    mode_t mode = 0;
};
FileStatus statusAt(int folderFd, const std::string& name, int& error) {
    struct stat64 st {};
    error = 0;
    if (::fstatat64(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return {true, st.st_mode};
    if (errno != ENOENT) error = errno;
    return {};
}

// A name that no file of the folder is likely to have; hidden, so that a file browser does not
// show it while it is written.
std::string temporaryName() {
    static uint64_t counter = 0;
    ++counter;
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 32;
    x ^= counter * 0x9E3779B97F4A7C15ull;
    constexpr char kHex[] = "0123456789abcdef";
    std::string name = ".zel-";
    for (int i = 0; i < 12; ++i, x >>= 4) name += kHex[x & 15u];
    return name + ".tmp";
}

void writeAll(int fd, const char* data, size_t size) {
    int interrupts = 0;
    // Each pass writes at least one byte, or fails, or counts an interruption.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR && ++interrupts < kInterruptTries) continue;
            throw FileError(kErrDeviceIo, errno);
        }
        if (written == 0) throw FileError(kErrDeviceIo, EIO);
        interrupts = 0;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

}  // namespace

FileError::FileError(int32_t number, int osError)
    : core::RuntimeError(number, number == kErrDeviceIo ? kDeviceIoText : kFileAccessText), osError_(osError) {}

std::string FileError::reason() const { return std::generic_category().message(osError_); }

void setFileStepHook(FileStepHook hook) { stepHook() = std::move(hook); }

OpenFolder::OpenFolder(const fs::path& folder) {
    if (const int e = injectedFault(FileStep::OpenFolder)) throw FileError(kErrFileAccess, e);
    // O_NOFOLLOW refuses a link as the folder's own name only; links among its parents are followed.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ >= 0) return;
    int error = errno;
    // A link as the folder's name: the system says "not a directory" or "too many links"; it is
    // always told as the latter, the system's word for a link where none may be.
    struct stat64 st {};
    if ((error == ENOTDIR || error == ELOOP) && ::fstatat64(AT_FDCWD, folder.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        error = ELOOP;
    throw FileError(kErrFileAccess, error);
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

EntryKind OpenFolder::entryKind(const std::string& name) const {
    int error = 0;
    const FileStatus st = statusAt(fd_, name, error);
    if (error != 0) throw FileError(kErrFileAccess, error);
    if (!st.found) return EntryKind::None;
    if (S_ISREG(st.mode)) return EntryKind::File;
    if (S_ISLNK(st.mode)) return EntryKind::Link;
    return EntryKind::Other;
}

TextFileWriter::TextFileWriter(const OpenFolder& folder, std::string name)
    : folderFd_(folder.descriptor()), name_(std::move(name)) {
    int error = 0;
    const FileStatus target = statusAt(folderFd_, name_, error);
    if (error != 0) throw FileError(kErrFileAccess, error);
    if (target.found) {
        if (S_ISDIR(target.mode)) throw FileError(kErrFileAccess, EISDIR);
        if (!S_ISREG(target.mode) && !S_ISLNK(target.mode)) throw FileError(kErrFileAccess, EEXIST);
        // A file that may not be written is not replaced either (a read-only program stays).
        if (S_ISREG(target.mode) && ::faccessat(folderFd_, name_.c_str(), W_OK, 0) != 0)
            throw FileError(kErrFileAccess, errno);
    }
    if (const int e = injectedFault(FileStep::CreateFile)) throw FileError(kErrFileAccess, e);
    for (int attempt = 0; attempt < kNameTries && fd_ < 0; ++attempt) {
        temporaryName_ = temporaryName();
        fd_ = ::openat(folderFd_, temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_LARGEFILE,
                       0666);
        if (fd_ < 0 && errno != EEXIST) throw FileError(kErrFileAccess, errno);
    }
    if (fd_ < 0) throw FileError(kErrFileAccess, EEXIST);
    // The replaced file's permissions (best effort: a file system without them gives the defaults).
    if (target.found && S_ISREG(target.mode)) ::fchmod(fd_, target.mode & 0777);
}

TextFileWriter::~TextFileWriter() { discard(); }

void TextFileWriter::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!committed_ && !temporaryName_.empty()) ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
}

void TextFileWriter::printLine(std::string_view line) {
    if (fd_ < 0) throw FileError(kErrDeviceIo, EBADF);
    buffer_.append(line);
    buffer_.append(kLineEnd);
    if (buffer_.size() >= kBlockSize) flushBuffer();
}

void TextFileWriter::flushBuffer() {
    if (buffer_.empty()) return;
    if (const int e = injectedFault(FileStep::Write)) throw FileError(kErrDeviceIo, e);
    writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
}

void TextFileWriter::commit() {
    if (fd_ < 0) throw FileError(kErrDeviceIo, EBADF);
    flushBuffer();
    if (const int e = injectedFault(FileStep::Flush)) throw FileError(kErrDeviceIo, e);
    if (::fsync(fd_) != 0) throw FileError(kErrDeviceIo, errno);
    const int fd = std::exchange(fd_, -1);
    // The descriptor is released whatever close says; a failure means the data may not be stored.
    if (::close(fd) != 0) throw FileError(kErrDeviceIo, errno);
    if (const int e = injectedFault(FileStep::Rename)) throw FileError(kErrDeviceIo, e);
    if (::renameat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str()) != 0)
        throw FileError(kErrDeviceIo, errno);
    committed_ = true;
    temporaryName_.clear();
    // The rename itself made durable; the new file is in place whatever this says.
    ::fsync(folderFd_);
}

}  // namespace zel::wb
