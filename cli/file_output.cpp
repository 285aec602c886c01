#include "cli/file_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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

// A hidden name that no file of the folder is likely to have.
std::string temporaryName() {
    static uint64_t counter = 0;
    ++counter;
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 32;
    x ^= counter * 0x9E3779B97F4A7C15ull;
    constexpr char kHex[] = "0123456789abcdef";
    std::string name = ".zelwork-";
    for (int i = 0; i < 12; ++i, x >>= 4) name += kHex[x & 15u];
    return name + ".tmp";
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

    Temporary temporary{folder.fd, ""};
    Descriptor file;
    for (int attempt = 0; attempt < kNameTries && file.fd < 0; ++attempt) {
        temporary.name = temporaryName();
        file.fd = ::openat(folder.fd, temporary.name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_LARGEFILE, 0666);
        if (file.fd < 0) {
            const int error = errno;
            temporary.name.clear();
            if (error != EEXIST) failErrno(path, error);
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
