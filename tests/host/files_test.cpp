// Text files put in place whole by several writers at once, and the causes of file failures as the
// messages tell them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"
#include "host/files.hpp"

namespace zel::test {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "zel-files-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The lines that the `round`th write of `writer` puts into its file.
std::string contents(char writer, int round) {
    std::string text;
    for (int line = 0; line < 50; ++line)
        text += std::string(1, writer) + std::to_string(round) + "-" + std::to_string(line) + "\r\n";
    return text;
}

// Two writers (processes) put their files into one folder again and again, each write also
// cleaning the folder of leftovers: neither ever takes the other's live temporary file for one.
TEST(TextFileWriter, TwoWritersInOneFolderNeverBreakEachOther) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    constexpr int kRounds = 1000;
    // the flush to disk adds nothing here but time
    wb::setFileSyncCall([](int) { return 0; });
    std::vector<pid_t> children;
    for (char writer : {'a', 'b'}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            const std::string name = std::string(1, writer) + ".txt";
            for (int round = 0; round < kRounds; ++round) {
                try {
                    const wb::OpenFolder dir(folder.path);
                    wb::TextFileWriter file(dir, name);
                    for (int line = 0; line < 50; ++line)
                        file.printLine(std::string(1, writer) + std::to_string(round) + "-" + std::to_string(line));
                    file.commit();
                    if (fileBytes(folder.path / name) != contents(writer, round)) ++failures;
                } catch (const wb::FileError&) {
                    ++failures;
                }
            }
            _exit(failures > 100 ? 100 : failures);
        }
        children.push_back(child);
    }
    wb::setFileSyncCall({});
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes of one writer";
    }
    EXPECT_EQ(fileBytes(folder.path / "a.txt"), contents('a', kRounds - 1));
    EXPECT_EQ(fileBytes(folder.path / "b.txt"), contents('b', kRounds - 1));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder.path)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.txt", "b.txt"}));
}

// The cause of a failure is told in Japanese, as the rest of the message; an error without a text
// of its own gives the system's text with its number.
TEST(FileError, TheCauseIsToldInJapanese) {
    // clang-format off
    const struct { int error; const char* cause; } cases[] = {
        {ENOENT, "ファイルまたはフォルダが見つかりません。"},
        {EACCES, "アクセスが拒否されました。"},
        {ENOSPC, "ディスクの空き容量が足りません。"},
        {EROFS, "読み取り専用のファイルシステムには書き込めません。"},
        {ELOOP, "リンクの段数が多すぎるか、リンクを置けない所にリンクがあります。"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(wb::FileError(wb::kErrDeviceIo, c.error).reason(), c.cause) << c.error;
    EXPECT_EQ(wb::FileError(wb::kErrFileAccess, EDOM).reason(),
              std::string("システムのエラーです（") + std::strerror(EDOM) + "、errno " + std::to_string(EDOM) + "）。");
}

}  // namespace
}  // namespace zel::test
