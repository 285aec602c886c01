// The one writer of whole files under several writers at once, driven through both of its users:
// the library's text files (the NC file, host/files) and zelwork's own files (cli/file_output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_output.hpp"
#include "fileio/whole_file.hpp"
#include "host/files.hpp"
#include "support/file_bytes.hpp"

namespace zel::test {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "zel-fileio-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// One user of the writer: how it writes `lines` (each ending with CR LF) as the file `name` of a
// folder; a failure is thrown.
struct User {
    const char* name;
    std::function<void(const fs::path& folder, const std::string& name, const std::vector<std::string>& lines)> write;
};

const User kUsers[] = {
    {"the library's text file",
     [](const fs::path& folder, const std::string& name, const std::vector<std::string>& lines) {
         const wb::OpenFolder dir(folder);
         wb::TextFileWriter file(dir, name);
         for (const std::string& line : lines) file.printLine(line);
         file.commit();
     }},
    {"zelwork's file",
     [](const fs::path& folder, const std::string& name, const std::vector<std::string>& lines) {
         std::string contents;
         for (const std::string& line : lines) contents += line + "\r\n";
         cli::writeFileWhole((folder / name).string(), contents);
     }},
};

// The lines of the `round`th write of `writer`, and the file they make.
std::vector<std::string> linesOf(char writer, int round) {
    std::vector<std::string> lines;
    for (int line = 0; line < 50; ++line)
        lines.push_back(std::string(1, writer) + std::to_string(round) + "-" + std::to_string(line));
    return lines;
}
std::string fileOf(char writer, int round) {
    std::string text;
    for (const std::string& line : linesOf(writer, round)) text += line + "\r\n";
    return text;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The exit status of a child process, or -1 when it did not end normally.
int exitStatusOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A hook on the writer's steps and a flush to disk of its own for the life of the object.
class Seams {
public:
    Seams(fileio::StepHook hook, fileio::SyncCall sync) {
        fileio::setStepHook(std::move(hook));
        fileio::setSyncCall(std::move(sync));
    }
    ~Seams() {
        fileio::setStepHook({});
        fileio::setSyncCall({});
    }
    Seams(const Seams&) = delete;
    Seams& operator=(const Seams&) = delete;
};

// One writer is held between the creation of its temporary file and its lock while another
// process writes into the same folder through the same user: that write's clean-up of leftovers
// takes the first one's file, not yet locked, for one and removes it. The held writer finds its
// name no longer leading to its file, takes a fresh one and still puts its whole file in place;
// both files are whole and no temporary file is left.
TEST(WholeFileWriter, AWriterHeldBeforeItsLockLosesNothingToAnotherWrite) {
    for (const User& user : kUsers) {
        SCOPED_TRACE(user.name);
        Folder folder;
        ASSERT_FALSE(folder.path.empty());
        int locks = 0;
        int other = -1;
        const Seams seams(
            [&](fileio::Step step) {
                if (step != fileio::Step::Lock || locks++ > 0) return 0;
                const pid_t child = fork();
                if (child == 0) {
                    try {
                        user.write(folder.path, "b.txt", linesOf('b', 0));
                    } catch (const std::exception&) {
                        _exit(1);
                    }
                    _exit(0);
                }
                other = child < 0 ? -1 : exitStatusOf(child);
                return 0;
            },
            {});
        EXPECT_NO_THROW(user.write(folder.path, "a.txt", linesOf('a', 0)));
        EXPECT_EQ(other, 0) << "the other write failed";
        EXPECT_EQ(locks, 2) << "the held writer's first temporary file was not taken and replaced";
        EXPECT_EQ(fileBytes(folder.path / "a.txt"), fileOf('a', 0));
        EXPECT_EQ(fileBytes(folder.path / "b.txt"), fileOf('b', 0));
        EXPECT_EQ(namesIn(folder.path), (std::vector<std::string>{"a.txt", "b.txt"}));
    }
}

// Three writers (processes) put their files into one folder again and again through the same
// user, each write also cleaning the folder of leftovers: none ever takes another's live temporary
// file for one, every write succeeds whole, and nothing but the three files is left.
TEST(WholeFileWriter, ManyWritersInOneFolderNeverBreakEachOther) {
    constexpr int kRounds = 500;
    const std::vector<char> writers = {'a', 'b', 'c'};
    for (const User& user : kUsers) {
        SCOPED_TRACE(user.name);
        Folder folder;
        ASSERT_FALSE(folder.path.empty());
        // the flush to disk adds nothing here but time
        const Seams seams({}, [](int) { return 0; });
        std::vector<pid_t> children;
        for (char writer : writers) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int failures = 0;
                const std::string name = std::string(1, writer) + ".txt";
                for (int round = 0; round < kRounds; ++round) {
                    try {
                        user.write(folder.path, name, linesOf(writer, round));
                        if (fileBytes(folder.path / name) != fileOf(writer, round)) ++failures;
                    } catch (const std::exception&) {
                        ++failures;
                    }
                }
                _exit(std::min(failures, 100));
            }
            children.push_back(child);
        }
        for (pid_t child : children) EXPECT_EQ(exitStatusOf(child), 0) << "failed writes of one writer";
        std::vector<std::string> expected;
        for (char writer : writers) {
            expected.push_back(std::string(1, writer) + ".txt");
            EXPECT_EQ(fileBytes(folder.path / expected.back()), fileOf(writer, kRounds - 1));
        }
        EXPECT_EQ(namesIn(folder.path), expected);
    }
}

// The permissions of the temporary file while it is written are its owner's alone, whatever the
// file it replaces allows: another user cannot read the new contents (of a file only its owner may
// read) while the writer waits at its lock or writes. Once complete, the file takes its final mode
// just before it is put in place: the replaced file's, or a new file's (0666 less the umask).
TEST(WholeFileWriter, TheTemporaryFileIsTheOwnersAloneUntilItIsComplete) {
    struct Case {
        const char* name;
        std::optional<mode_t> old;  // the file replaced, if any
        mode_t umask;
        mode_t final;
    };
    const Case cases[] = {
        {"replacing a file of its owner alone", 0600, 022, 0600},
        {"replacing a file the group may read", 0640, 077, 0640},
        {"replacing a file anyone may read", 0644, 077, 0644},
        {"a new file, umask 022", std::nullopt, 022, 0644},
        {"a new file, umask 027", std::nullopt, 027, 0640},
    };
    const auto temporaryModes = [](const fs::path& folder) {
        std::vector<mode_t> modes;
        for (const auto& e : fs::directory_iterator(folder)) {
            struct stat st {};
            if (e.path().extension() == ".tmp" && ::stat(e.path().c_str(), &st) == 0)
                modes.push_back(st.st_mode & 0777);
        }
        return modes;
    };
    for (const User& user : kUsers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(user.name) + ": " + c.name);
            Folder folder;
            ASSERT_FALSE(folder.path.empty());
            const fs::path file = folder.path / "a.txt";
            if (c.old) {
                user.write(folder.path, "a.txt", linesOf('o', 0));
                ASSERT_EQ(::chmod(file.c_str(), *c.old), 0);
            }
            std::vector<mode_t> seen;
            const mode_t umaskBefore = ::umask(c.umask);
            {
                const Seams seams(
                    [&](fileio::Step step) {
                        if (step == fileio::Step::Lock || step == fileio::Step::Write) {
                            const std::vector<mode_t> modes = temporaryModes(folder.path);
                            seen.insert(seen.end(), modes.begin(), modes.end());
                        }
                        return 0;
                    },
                    {});
                EXPECT_NO_THROW(user.write(folder.path, "a.txt", linesOf('a', 0)));
            }
            ::umask(umaskBefore);
            ASSERT_FALSE(seen.empty()) << "the temporary file was never seen";
            for (mode_t mode : seen) EXPECT_EQ(mode, 0600u) << std::oct << mode;
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, c.final) << std::oct << (st.st_mode & 0777);
            EXPECT_EQ(fileBytes(file), fileOf('a', 0));
        }
    }
}

// A folder whose default ACL gives a named user read and write and the others nothing: a new file
// written there gets what a plain create (open with 0666) in that folder gets — the ACL, the umask
// set aside — not 0666 less the umask, which would let the others read it and leave the named user
// reading only. The temporary file stays its owner's alone while it is written (its mask empty).
TEST(WholeFileWriter, ANewFileInAFolderWithADefaultAclGetsWhatAPlainCreateGives) {
    // tag, permissions, id: the owner rwx, user 4242 rw-, the group r-x, the mask rwx, others none
    const uint32_t kNoId = 0xFFFFFFFFu;
    const uint32_t entries[][3] = {
        {0x01, 7, kNoId}, {0x02, 6, 4242}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 0, kNoId}};
    std::string acl = {2, 0, 0, 0};
    for (const auto& e : entries)
        for (const auto& [value, bytes] : {std::pair{e[0], 2}, std::pair{e[1], 2}, std::pair{e[2], 4}})
            for (int k = 0; k < bytes; ++k) acl += static_cast<char>((value >> (8 * k)) & 0xFF);
    const auto accessAcl = [](const fs::path& file) {
        std::string bytes(1024, '\0');
        const ssize_t n = ::getxattr(file.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
        bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return bytes;
    };
    for (const User& user : kUsers) {
        SCOPED_TRACE(user.name);
        Folder folder;
        ASSERT_FALSE(folder.path.empty());
        if (::setxattr(folder.path.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
            GTEST_SKIP() << "the file system keeps no ACLs: errno " << errno;
        }
        const mode_t umaskBefore = ::umask(022);
        std::vector<mode_t> temporary;
        {
            const Seams seams(
                [&](fileio::Step step) {
                    if (step == fileio::Step::Write)
                        for (const auto& e : fs::directory_iterator(folder.path)) {
                            struct stat st {};
                            if (::stat(e.path().c_str(), &st) == 0) temporary.push_back(st.st_mode & 0777);
                        }
                    return 0;
                },
                {});
            EXPECT_NO_THROW(user.write(folder.path, "a.txt", linesOf('a', 0)));
        }
        const int plain = ::open((folder.path / "plain.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ::umask(umaskBefore);
        ASSERT_GE(plain, 0);
        ::close(plain);
        ASSERT_FALSE(temporary.empty());
        for (mode_t mode : temporary) EXPECT_EQ(mode, 0600u) << std::oct << mode;
        struct stat written {
        }, created{};
        ASSERT_EQ(::stat((folder.path / "a.txt").c_str(), &written), 0);
        ASSERT_EQ(::stat((folder.path / "plain.txt").c_str(), &created), 0);
        EXPECT_EQ(written.st_mode & 07777, 0660u) << std::oct << (written.st_mode & 07777);
        EXPECT_EQ(written.st_mode & 07777, created.st_mode & 07777);
        const std::string writtenAcl = accessAcl(folder.path / "a.txt");
        EXPECT_EQ(writtenAcl, accessAcl(folder.path / "plain.txt"));
        // the named user's entry kept its read and write
        EXPECT_NE(writtenAcl.find(std::string{2, 0, 6, 0, static_cast<char>(4242 & 0xFF), 4242 >> 8, 0, 0}),
                  std::string::npos);
        EXPECT_EQ(fileBytes(folder.path / "a.txt"), fileOf('a', 0));
    }
}

// A default ACL as the system keeps it in its extended attribute: version 2, then per entry its
// tag, permissions (2 bytes each) and id (4 bytes), little-endian.
constexpr uint32_t kNoAclId = 0xFFFFFFFFu;
std::string aclBytes(std::initializer_list<std::array<uint32_t, 3>> entries, uint32_t version = 2) {
    std::string acl;
    for (int k = 0; k < 4; ++k) acl += static_cast<char>((version >> (8 * k)) & 0xFF);
    for (const auto& e : entries)
        for (const auto& [value, bytes] : {std::pair{e[0], 2}, std::pair{e[1], 2}, std::pair{e[2], 4}})
            for (int k = 0; k < bytes; ++k) acl += static_cast<char>((value >> (8 * k)) & 0xFF);
    return acl;
}
// The owner rwx, the group rwx, the others r-x, no mask: what `setfacl -d -m o::rx` leaves.
const std::string kAclWithoutMask = aclBytes({{0x01, 7, kNoAclId}, {0x04, 7, kNoAclId}, {0x20, 5, kNoAclId}});

// What a plain create gives a new file in a folder with a default ACL, decided on the ACL's bytes
// alone (so that it is tested on any file system): without a mask the owning group's entry stands
// for the group, with one the mask does; every entry is limited to 0666; bytes that are no ACL
// give none.
TEST(WholeFileWriter, ANewFilesModeFollowsTheFoldersDefaultAclAsAPlainCreateDoes) {
    struct Case {
        const char* what;
        std::string acl;
        std::optional<unsigned> mode;
    };
    const Case cases[] = {
        {"no mask: the group's entry", kAclWithoutMask, 0664u},
        {"a mask: it stands for the group",
         aclBytes(
             {{0x01, 7, kNoAclId}, {0x02, 6, 4242}, {0x04, 5, kNoAclId}, {0x10, 7, kNoAclId}, {0x20, 0, kNoAclId}}),
         0660u},
        {"a narrow mask",
         aclBytes({{0x01, 6, kNoAclId}, {0x04, 7, kNoAclId}, {0x10, 4, kNoAclId}, {0x20, 4, kNoAclId}}), 0644u},
        {"another version", aclBytes({{0x01, 7, kNoAclId}}, 3), std::nullopt},
        {"a cut entry", kAclWithoutMask.substr(0, kAclWithoutMask.size() - 1), std::nullopt},
        {"the header cut", std::string(3, '\2'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<fileio::NewFileAcl> acl = fileio::newFileAclOf(c.acl);
        ASSERT_EQ(acl.has_value(), c.mode.has_value());
        if (!acl) continue;
        EXPECT_EQ(acl->mode, *c.mode) << std::oct << acl->mode;
        EXPECT_EQ(acl->acl.size(), c.acl.size());
    }
    // The owner's rwx becomes rw- in the file's ACL; the id bytes stay.
    const std::optional<fileio::NewFileAcl> noMask = fileio::newFileAclOf(kAclWithoutMask);
    ASSERT_TRUE(noMask);
    EXPECT_EQ(noMask->acl, aclBytes({{0x01, 6, kNoAclId}, {0x04, 6, kNoAclId}, {0x20, 4, kNoAclId}}));
}

// The folder's default ACL is read in one call (a buffer grown while the system says it is too
// small, a bounded number of times); a read that fails keeps the new file its owner's alone
// rather than widening it to 0666 less the umask, while a folder without one (ENODATA) takes the
// umask. Under a umask of 022 and, where the file system keeps ACLs, a default ACL without a mask
// (0664, as a plain create in that folder gives, the umask set aside). On a file system that keeps
// no ACLs the folder has none: the written file is still compared with a plain create there, and
// the ACL's own rule is the test above on its bytes.
TEST(WholeFileWriter, TheDefaultAclIsReadOnceAndAFailedReadKeepsTheFilePrivate) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const bool keepsAcls = ::setxattr(folder.path.c_str(), "system.posix_acl_default", kAclWithoutMask.data(),
                                      kAclWithoutMask.size(), 0) == 0;
    const mode_t umaskBefore = ::umask(022);
    const int plain = ::open((folder.path / "plain.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    EXPECT_GE(plain, 0);
    if (plain >= 0) ::close(plain);
    struct stat created {};
    EXPECT_EQ(::stat((folder.path / "plain.txt").c_str(), &created), 0);
    const mode_t plainMode = created.st_mode & 07777;
    EXPECT_EQ(plainMode, keepsAcls ? 0664u : 0644u) << std::oct << plainMode;

    struct Case {
        const char* what;
        std::function<int(int read)> fault;  // the injected failure of the n-th read (from 0)
        mode_t mode;
        int reads;  // the reads of the ACL the writer made (-1: any)
    };
    const Case cases[] = {
        {"no fault", [](int) { return 0; }, plainMode, 1},
        {"too small once", [](int read) { return read == 0 ? ERANGE : 0; }, plainMode, 2},
        {"always too small", [](int) { return ERANGE; }, 0600, -1},
        {"an input/output error", [](int) { return EIO; }, 0600, 1},
        {"none there", [](int) { return ENODATA; }, 0644, 1},
        {"no ACLs kept", [](int) { return ENOTSUP; }, 0644, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string("new-") + std::to_string(&c - cases) + ".txt";
        int reads = 0;
        {
            const Seams seams([&](fileio::Step step) { return step == fileio::Step::ReadAcl ? c.fault(reads++) : 0; },
                              {});
            EXPECT_NO_THROW(kUsers[0].write(folder.path, name, linesOf('a', 0)));
        }
        struct stat written {};
        ASSERT_EQ(::stat((folder.path / name).c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.mode) << std::oct << (written.st_mode & 07777);
        if (c.reads >= 0) {
            EXPECT_EQ(reads, c.reads);
        } else {
            EXPECT_GT(reads, 1);
            EXPECT_LE(reads, 16);
        }
        EXPECT_EQ(fileBytes(folder.path / name), fileOf('a', 0));
    }
    ::umask(umaskBefore);
}

}  // namespace
}  // namespace zel::test
