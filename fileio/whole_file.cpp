#include "fileio/whole_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zel::fileio {

namespace fs = std::filesystem;

namespace {

// Tries of a temporary name before the folder counts as refusing new files.
constexpr int kNameTries = 100;
// A new temporary file that another write's clean-up holds for the moment of its check is tried
// this often, this long apart, before it counts as taken.
constexpr int kLockTries = 200;
constexpr std::chrono::microseconds kLockPause{500};
// An interrupted call is repeated at most this often in a row.
constexpr int kInterruptTries = 100;
// The temporary names: the writer's prefix, twelve lower-case hexadecimal digits, ".tmp".
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 12;
// The most entries of a folder looked at for leftovers in one write.
constexpr int64_t kMaxScannedEntries = 1'000'000;
// The temporary file is readable and writable by its owner alone while it is written; it takes
// its final mode when its contents are complete, just before it is put in place: the replaced
// file's, or for a new file what open() would give (kNewFileMode less the process's umask, or in
// a folder with a default ACL that ACL limited to kNewFileMode).
constexpr mode_t kTemporaryMode = 0600;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 0777;
// The lines of /proc/self/status looked at for the umask.
constexpr int kMaxStatusLines = 200;

// POSIX ACLs as the system keeps them in extended attributes: a 4-byte version, then 8-byte
// entries (tag, permissions, id), little-endian. A folder's default ACL is what a file created in
// it starts from; the umask plays no part then.
constexpr const char* kDefaultAclName = "system.posix_acl_default";
constexpr const char* kAccessAclName = "system.posix_acl_access";
constexpr uint32_t kAclVersion = 2;
constexpr size_t kAclHeaderSize = 4;
constexpr size_t kAclEntrySize = 8;
// The largest ACL read: far more entries than a file system keeps. The read starts with room for
// 32 entries and doubles it while the system says the room is too small (ERANGE), at most
// kMaxAclReads times.
constexpr size_t kMaxAclSize = 64 * 1024;
constexpr size_t kFirstAclRoom = 4 + 32 * 8;
constexpr int kMaxAclReads = 16;
constexpr uint16_t kAclUserObj = 0x01;
constexpr uint16_t kAclGroupObj = 0x04;
constexpr uint16_t kAclMask = 0x10;
constexpr uint16_t kAclOther = 0x20;

StepHook& stepHook() {
    static StepHook hook;
    return hook;
}

// The test seam: the operating-system error that a test injects at this step, or 0.
int injectedFault(Step step) {
    const StepHook& hook = stepHook();
    return hook ? hook(step) : 0;
}

SyncCall& syncCall() {
    static SyncCall call;
    return call;
}

// The flush of a file or folder to disk, through the test seam when one is set.
int syncToDisk(int fd) {
    const SyncCall& call = syncCall();
    return call ? call(fd) : ::fsync(fd);
}

// Sizes and inode numbers of 64 bits on the 32-bit build as well: the 64-bit forms of the calls.
struct FileStatus {
    bool found = false;
    mode_t mode = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
};
FileStatus statusAt(int folderFd, const std::string& name, int& error) {
    struct stat64 st {};
    error = 0;
    if (::fstatat64(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return {true, st.st_mode, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    if (errno != ENOENT) error = errno;
    return {};
}

EntryKind kindOf(const FileStatus& st) {
    if (!st.found) return EntryKind::None;
    if (S_ISREG(st.mode)) return EntryKind::File;
    if (S_ISLNK(st.mode)) return EntryKind::Link;
    return EntryKind::Other;
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kTemporaryDigits + kTemporarySuffix.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(kTemporarySuffix)) return false;
    for (char c : name.substr(prefix.size(), kTemporaryDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Removes one leftover temporary file: only a regular file of that name, and only when no
// writer holds it (a writer keeps its file locked while it writes; a killed one's lock is gone).
void removeLeftover(int folderFd, const std::string& name) {
    int error = 0;
    const FileStatus before = statusAt(folderFd, name, error);
    if (error != 0 || !before.found || !S_ISREG(before.mode)) return;
    // Non-blocking and not following a link: nothing but the regular file just seen is opened.
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_LARGEFILE);
    if (fd < 0) return;
    struct stat64 st {};
    const bool same = ::fstat64(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      static_cast<uint64_t>(st.st_dev) == before.device &&
                      static_cast<uint64_t>(st.st_ino) == before.inode;
    if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const FileStatus now = statusAt(folderFd, name, error);
        if (error == 0 && now.found && now.device == before.device && now.inode == before.inode)
            ::unlinkat(folderFd, name.c_str(), 0);
    }
    ::close(fd);
}

// The leftovers of earlier writes with this prefix into this folder (a program killed while
// writing leaves its temporary file): removed, best effort; a failure here never fails the write.
void removeLeftovers(int folderFd, std::string_view prefix) {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
        if (isTemporaryName(entry->d_name, prefix)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : leftovers) removeLeftover(folderFd, name);
}

// Locks a temporary file just created as `name` (its descriptor `fd`) and makes sure that the name
// still leads to it. Until the lock, the clean-up of another write may take it for a leftover:
// that clean-up holds the file locked while it removes it, so the lock is tried again for a moment,
// and the file counts as ours only when the name leads to it once it is locked. The lock is held
// through a second descriptor, which outlives the close of the written one before the rename.
// Returns that descriptor, or -1 when the file was taken (it is then no longer ours to remove). When
// no second descriptor can be had, the file is closed and removed (Failure, Create).
// A file system without locks gives no lock (best effort: its files are never taken either, as a
// clean-up removes only a file it could lock).
int lockOwnFile(int folderFd, const std::string& name, int fd) {
    const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lockFd < 0) {
        const int e = errno;
        ::unlinkat(folderFd, name.c_str(), 0);
        ::close(fd);
        throw Failure(Phase::Create, e);
    }
    int error = injectedFault(Step::Lock);
    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        if (attempt > 0 || error == 0) error = ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        if (error != EWOULDBLOCK && error != EINTR) break;
        std::this_thread::sleep_for(kLockPause);
    }
    struct stat64 own {};
    int statusError = 0;
    const FileStatus named = statusAt(folderFd, name, statusError);
    const bool ours = (error == 0 || (error != EWOULDBLOCK && error != EINTR)) && ::fstat64(fd, &own) == 0 &&
                      statusError == 0 && named.found && S_ISREG(named.mode) &&
                      named.device == static_cast<uint64_t>(own.st_dev) &&
                      named.inode == static_cast<uint64_t>(own.st_ino);
    if (ours) return lockFd;
    ::close(lockFd);
    return -1;
}

// A name that no file of the folder is likely to have; hidden, so that a file browser does not
// show it while it is written.
std::string temporaryName(std::string_view prefix) {
    static std::atomic<uint64_t> counter = 0;
    const uint64_t n = ++counter;
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 32;
    x ^= n * 0x9E3779B97F4A7C15ull;
    constexpr char kHex[] = "0123456789abcdef";
    std::string name(prefix);
    for (size_t i = 0; i < kTemporaryDigits; ++i, x >>= 4) name += kHex[x & 15u];
    return name + std::string(kTemporarySuffix);
}

// The process's umask, read without changing it (/proc/self/status). Where the system does not
// tell it, it is set for a moment to the strictest mask and back: a file another thread creates
// in that moment gets fewer permissions, never more.
mode_t processUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        for (int n = 0; n < kMaxStatusLines && !found && std::fgets(line, sizeof line, status); ++n)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask) & kPermissionBits;
    }
    const mode_t mask = ::umask(kPermissionBits);
    ::umask(mask);
    return mask;
}

uint32_t littleEndian(const std::string& bytes, size_t at, size_t size) {
    uint32_t x = 0;
    for (size_t k = size; k-- > 0;) x = (x << 8) | static_cast<unsigned char>(bytes[at + k]);
    return x;
}

// What the read of a folder's default ACL found: none (the folder has none, or the file system
// keeps none), its bytes, or a failure (an error, or an ACL larger than kMaxAclSize).
enum class AclRead { None, Read, Failed };

// The folder's default ACL in one read of the attribute, so that an ACL changed meanwhile is read
// whole or not at all: the buffer grows while the system says it is too small.
AclRead readDefaultAcl(int folderFd, std::string& bytes) {
    size_t room = kFirstAclRoom;
    for (int read = 0; read < kMaxAclReads; ++read) {
        bytes.assign(room, '\0');
        int error = injectedFault(Step::ReadAcl);
        ssize_t size = -1;
        if (error == 0) {
            size = ::fgetxattr(folderFd, kDefaultAclName, bytes.data(), bytes.size());
            if (size < 0) error = errno;
        }
        if (size >= 0) {
            bytes.resize(static_cast<size_t>(size));
            return size == 0 ? AclRead::None : AclRead::Read;
        }
        if (error == ENODATA || error == ENOTSUP) return AclRead::None;
        if (error != ERANGE || room >= kMaxAclSize) return AclRead::Failed;
        room = std::min(2 * room, kMaxAclSize);
    }
    return AclRead::Failed;
}

void writeAll(int fd, const char* data, size_t size) {
    int interrupts = 0;
    // Each pass writes at least one byte, or fails, or counts an interruption.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR && ++interrupts < kInterruptTries) continue;
            throw Failure(Phase::Store, errno);
        }
        if (written == 0) throw Failure(Phase::Store, EIO);
        interrupts = 0;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

}  // namespace

std::optional<NewFileAcl> newFileAclOf(std::string acl) {
    if (acl.size() < kAclHeaderSize || (acl.size() - kAclHeaderSize) % kAclEntrySize != 0 ||
        littleEndian(acl, 0, 4) != kAclVersion)
        return std::nullopt;
    bool hasMask = false;
    for (size_t at = kAclHeaderSize; at < acl.size(); at += kAclEntrySize)
        if (littleEndian(acl, at, 2) == kAclMask) hasMask = true;
    const uint16_t groupClass = hasMask ? kAclMask : kAclGroupObj;
    unsigned mode = 0;
    for (size_t at = kAclHeaderSize; at < acl.size(); at += kAclEntrySize) {
        const uint32_t tag = littleEndian(acl, at, 2);
        int shift = -1;
        if (tag == kAclUserObj) shift = 6;
        if (tag == groupClass) shift = 3;
        if (tag == kAclOther) shift = 0;
        if (shift < 0) continue;
        const uint32_t perm = littleEndian(acl, at + 2, 2) & ((kNewFileMode >> shift) & 7u);
        acl[at + 2] = static_cast<char>(perm);
        acl[at + 3] = 0;
        mode |= perm << shift;
    }
    return NewFileAcl{std::move(acl), mode};
}

void setStepHook(StepHook hook) { stepHook() = std::move(hook); }
void setSyncCall(SyncCall call) { syncCall() = std::move(call); }

Folder::Folder(const fs::path& folder, FolderName name) {
    if (const int e = injectedFault(Step::OpenFolder)) throw Failure(Phase::Create, e);
    // O_NOFOLLOW refuses a link as the folder's own name only; links among its parents are followed.
    const int linkFlag = name == FolderName::NotALink ? O_NOFOLLOW : 0;
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | linkFlag);
    if (fd_ >= 0) return;
    int error = errno;
    // A link as the folder's name: the system says "not a directory" or "too many links"; it is
    // always told as the latter, the system's word for a link where none may be.
    struct stat64 st {};
    if (name == FolderName::NotALink && (error == ENOTDIR || error == ELOOP) &&
        ::fstatat64(AT_FDCWD, folder.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        error = ELOOP;
    throw Failure(Phase::Create, error);
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

FolderEntry Folder::entry(const std::string& name) const {
    int error = 0;
    const FileStatus st = statusAt(fd_, name, error);
    if (error != 0) throw Failure(Phase::Create, error);
    return {kindOf(st), st.device, st.inode};
}

bool Folder::removed() const noexcept {
    struct stat64 st {};
    return ::fstat64(fd_, &st) == 0 && st.st_nlink == 0;
}

WholeFileWriter::WholeFileWriter(const Folder& folder, std::string name, std::string_view temporaryPrefix)
    : folderFd_(folder.descriptor()), name_(std::move(name)), temporaryPrefix_(temporaryPrefix) {
    if (const int e = injectedFault(Step::CreateFile)) throw Failure(Phase::Create, e);
    int error = 0;
    const FileStatus target = statusAt(folderFd_, name_, error);
    if (error != 0) throw Failure(Phase::Create, error);
    if (target.found) {
        if (S_ISDIR(target.mode)) throw Failure(Phase::Create, EISDIR);
        if (!S_ISREG(target.mode) && !S_ISLNK(target.mode)) throw Failure(Phase::Create, EEXIST, true);
        // A file that may not be written is not replaced either (a read-only file stays).
        if (S_ISREG(target.mode) && ::faccessat(folderFd_, name_.c_str(), W_OK, 0) != 0)
            throw Failure(Phase::Create, errno);
    }
    removeLeftovers(folderFd_, temporaryPrefix_);
    // A temporary file that another write's clean-up took (removed in the moment between its
    // creation and its lock) is given up for a fresh name.
    for (int attempt = 0; attempt < kNameTries && fd_ < 0; ++attempt) {
        temporaryName_ = temporaryName(temporaryPrefix_);
        const int fd = ::openat(folderFd_, temporaryName_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_LARGEFILE, kTemporaryMode);
        if (fd < 0) {
            const int e = errno;
            temporaryName_.clear();
            if (e != EEXIST) throw Failure(Phase::Create, e);
            continue;
        }
        const int lockFd = lockOwnFile(folderFd_, temporaryName_, fd);
        if (lockFd >= 0) {
            fd_ = fd;
            lockFd_ = lockFd;
        } else {
            ::close(fd);
            temporaryName_.clear();
        }
    }
    if (fd_ < 0) throw Failure(Phase::Create, EEXIST);
    // The mode the file takes at the commit: the replaced file's permissions, or a new file's.
    if (target.found && S_ISREG(target.mode)) {
        finalMode_ = target.mode & kPermissionBits;
    } else {
        std::string defaultAcl;
        const AclRead read = readDefaultAcl(folderFd_, defaultAcl);
        std::optional<NewFileAcl> acl;
        if (read == AclRead::Read) acl = newFileAclOf(std::move(defaultAcl));
        if (read == AclRead::None) {
            finalMode_ = kNewFileMode & ~processUmask() & kPermissionBits;
        } else if (acl) {
            finalMode_ = acl->mode;
            finalAcl_ = std::move(acl->acl);
        } else {
            // An ACL that could not be read whole: the file stays its owner's alone.
            finalMode_ = kTemporaryMode;
        }
    }
}

WholeFileWriter::~WholeFileWriter() { discard(); }

void WholeFileWriter::discard() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!committed_ && !temporaryName_.empty()) ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void WholeFileWriter::write(std::string_view bytes) {
    if (fd_ < 0) throw Failure(Phase::Store, EBADF);
    if (bytes.empty()) return;
    if (const int e = injectedFault(Step::Write)) throw Failure(Phase::Store, e);
    writeAll(fd_, bytes.data(), bytes.size());
}

void WholeFileWriter::commit() {
    if (fd_ < 0) throw Failure(Phase::Store, EBADF);
    // The contents are complete: the file takes its final mode and, in a folder with a default ACL,
    // the ACL a plain create there gives (best effort: a file system without permissions gives its
    // own; without the ACL the mode its entries make stays, never more), flushed with them.
    ::fchmod(fd_, finalMode_);
    if (!finalAcl_.empty()) ::fsetxattr(fd_, kAccessAclName, finalAcl_.data(), finalAcl_.size(), 0);
    if (const int e = injectedFault(Step::Flush)) throw Failure(Phase::Store, e);
    if (syncToDisk(fd_) != 0) throw Failure(Phase::Store, errno);
    const int fd = std::exchange(fd_, -1);
    // The descriptor is released whatever close says; a failure means the data may not be stored.
    if (::close(fd) != 0) throw Failure(Phase::Store, errno);
    if (const int e = injectedFault(Step::Rename)) throw Failure(Phase::Store, e);
    // What stands at the name is looked at again: something other than a file or a link put
    // there since the writer was made (a named pipe) is not replaced.
    int error = 0;
    const FileStatus target = statusAt(folderFd_, name_, error);
    if (error != 0) throw Failure(Phase::Create, error);
    if (kindOf(target) == EntryKind::Other) throw Failure(Phase::Create, EEXIST, true);
    if (::renameat(folderFd_, temporaryName_.c_str(), folderFd_, name_.c_str()) != 0)
        throw Failure(Phase::Store, errno);
    committed_ = true;
    temporaryName_.clear();
    if (lockFd_ >= 0) ::close(std::exchange(lockFd_, -1));
    // The rename itself made durable; the new file is in place whatever this says.
    syncToDisk(folderFd_);
}

}  // namespace zel::fileio
