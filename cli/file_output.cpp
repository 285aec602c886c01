#include "cli/file_output.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace zel::cli {

namespace {

// Tries of a temporary name before the folder counts as refusing new files.
constexpr int kNameTries = 100;
// An interrupted call is repeated at most this often in a row.
constexpr int kInterruptTries = 100;

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path + ": " + reason);
}
[[noreturn]] void failErrno(const std::string& path, int error) { fail(path, std::generic_category().message(error)); }

// The temporary names: ".zelwork-", twelve lower-case hexadecimal digits, ".tmp".
constexpr std::string_view kTemporaryPrefix = ".zelwork-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 12;
// The most entries of a folder looked at for leftovers in one write.
constexpr int64_t kMaxScannedEntries = 1'000'000;
// A new temporary file that another write's clean-up holds for the moment of its check is tried
// this often, this long apart, before it counts as taken.
constexpr int kLockTries = 200;
constexpr std::chrono::microseconds kLockPause{500};

// A hidden name that no file of the folder is likely to have.
std::string temporaryName() {
    static std::atomic<uint64_t> counter = 0;
    const uint64_t n = ++counter;
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 32;
    x ^= n * 0x9E3779B97F4A7C15ull;
    constexpr char kHex[] = "0123456789abcdef";
    std::string name(kTemporaryPrefix);
    for (size_t i = 0; i < kTemporaryDigits; ++i, x >>= 4) name += kHex[x & 15u];
    return name + std::string(kTemporarySuffix);
}

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size()) return false;
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
    for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Device and inode of what stands at `name` (not followed) when it is a regular file.
bool regularFileAt(int folder, const std::string& name, struct stat64& st) {
    return ::fstatat64(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// Removes one leftover temporary file: only a regular file of that name, and only when no writer
// holds it (a writer keeps its file locked while it writes; a killed one's lock is gone).
void removeLeftover(int folder, const std::string& name) {
    struct stat64 before {};
    if (!regularFileAt(folder, name, before)) return;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_LARGEFILE);
    if (fd < 0) return;
    struct stat64 st {};
    const bool same =
        ::fstat64(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == before.st_dev && st.st_ino == before.st_ino;
    if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat64 now {};
        if (regularFileAt(folder, name, now) && now.st_dev == before.st_dev && now.st_ino == before.st_ino)
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::close(fd);
}

// The leftovers of earlier writes into this folder (zelwork killed while writing leaves its
// temporary file): removed, best effort; a failure here never fails the write.
void removeLeftovers(int folder) {
    const int listFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> leftovers;
    for (int64_t n = 0; n < kMaxScannedEntries; ++n) {
        const struct dirent64* entry = ::readdir64(dir);
        if (!entry) break;
        if (isTemporaryName(entry->d_name)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) removeLeftover(folder, name);
}

// Locks the temporary file just created as `name` (through `fd`, a descriptor of it) and makes sure that the name
// still leads to it: until the lock, another write's clean-up may take it for a leftover (that
// clean-up holds it locked while it removes it). True when the file is ours; a file system
// without locks gives none (best effort: a clean-up removes only a file it could lock).
bool lockOwnFile(int folder, const std::string& name, int fd) {
    int error = 0;
    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (error != EWOULDBLOCK && error != EINTR) break;
        std::this_thread::sleep_for(kLockPause);
    }
    if (error == EWOULDBLOCK || error == EINTR) return false;
    struct stat64 own {};
    struct stat64 named {};
    return ::fstat64(fd, &own) == 0 && regularFileAt(folder, name, named) && named.st_dev == own.st_dev &&
           named.st_ino == own.st_ino;
}

// A descriptor closed at the end of its scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The temporary file: removed at the end of its scope unless it was renamed into place.
struct Temporary {
    int folder;
    std::string name;
    bool placed = false;
    ~Temporary() {
        if (!placed && !name.empty()) ::unlinkat(folder, name.c_str(), 0);
    }
};

}  // namespace

void writeFileWhole(const std::string& path, std::string_view contents) {
    namespace fs = std::filesystem;
    if (path.empty()) fail("\"\"", "no file name");
    const fs::path p(path);
    const std::string name = p.filename().string();
    if (name.empty() || name == "." || name == "..") fail(path, "not a file name");
    const fs::path parent = p.parent_path();

    Descriptor folder;
    folder.fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) failErrno(path, errno);

    // What stands at the name, the name itself not followed.
    struct stat64 st {};
    const bool found = ::fstatat64(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!found && errno != ENOENT) failErrno(path, errno);
    if (found) {
        if (S_ISDIR(st.st_mode)) fail(path, "it is a folder");
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
            fail(path, "it is not a regular file (a named pipe, a device or a socket is never written)");
        if (S_ISREG(st.st_mode) && ::faccessat(folder.fd, name.c_str(), W_OK, 0) != 0) failErrno(path, errno);
    }

    removeLeftovers(folder.fd);
    // A temporary file that another write's clean-up took (removed in the moment between its
    // creation and its lock) is given up for a fresh name.
    // The lock is held through a second descriptor, which outlives the close of the written one
    // before the rename and the removal of a temporary file that was not put in place.
    Descriptor lock;
    Temporary temporary{folder.fd, ""};
    Descriptor file;
    for (int attempt = 0; attempt < kNameTries && file.fd < 0; ++attempt) {
        std::string temporaryFile = temporaryName();
        const int fd = ::openat(folder.fd, temporaryFile.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_LARGEFILE, 0666);
        if (fd < 0) {
            const int error = errno;
            if (error != EEXIST) failErrno(path, error);
            continue;
        }
        const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lockFd < 0) {
            const int error = errno;
            ::unlinkat(folder.fd, temporaryFile.c_str(), 0);
            ::close(fd);
            failErrno(path, error);
        }
        if (lockOwnFile(folder.fd, temporaryFile, lockFd)) {
            file.fd = fd;
            lock.fd = lockFd;
            temporary.name = std::move(temporaryFile);
        } else {
            ::close(lockFd);
            ::close(fd);
        }
    }
    if (file.fd < 0) failErrno(path, EEXIST);
    // The replaced file's permissions (best effort).
    if (found && S_ISREG(st.st_mode)) ::fchmod(file.fd, st.st_mode & 0777);

    const char* data = contents.data();
    size_t size = contents.size();
    int interrupts = 0;
    // Each pass writes at least one byte, or fails, or counts an interruption.
    while (size > 0) {
        const ssize_t written = ::write(file.fd, data, size);
        if (written < 0) {
            if (errno == EINTR && ++interrupts < kInterruptTries) continue;
            failErrno(path, errno);
        }
        if (written == 0) failErrno(path, EIO);
        interrupts = 0;
        data += written;
        size -= static_cast<size_t>(written);
    }
    if (::fsync(file.fd) != 0) failErrno(path, errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) failErrno(path, errno);
    if (::renameat(folder.fd, temporary.name.c_str(), folder.fd, name.c_str()) != 0) failErrno(path, errno);
    temporary.placed = true;
    ::fsync(folder.fd);
}

}  // namespace zel::cli
