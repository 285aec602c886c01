// zelwork's own files (saved workbooks, pictures): the temporary files that a killed zelwork left
// are removed by the next write into the folder, and nothing else; two zelwork runs writing into
// one folder at once never break each other's write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"

namespace zel::test {
namespace {

namespace fs = std::filesystem;

// Every entry under a folder, as paths relative to it, sorted.
std::vector<std::string> entriesUnder(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ZelworkFiles, ALeftoverTemporaryFileGoesAtTheNextWriteAndNothingElse) {
    TempFolder dir("files");
    ASSERT_FALSE(dir.path.empty());
    const fs::path folder = dir.path / "out";
    fs::create_directories(folder / "sub");
    const std::string leftover = ".zelwork-0123456789ab.tmp";
    const std::vector<std::string> kept = {
        ".zelwork-0123456789AB.tmp",   // upper-case digits: not its name
        ".zelwork-0123456789ab.tmp~",  // a longer name
        ".zelwork-0123456789a.tmp",    // a shorter one
        "zelwork-0123456789ab.tmp",    // not hidden
        ".zel-0123456789ab.tmp",       // the library's NC file writes clean their own
    };
    for (const std::string& name : kept) std::ofstream(folder / name) << name;
    std::ofstream(folder / leftover) << "{\"half";
    std::ofstream(dir.path / "outside.txt") << "outside";
    fs::create_symlink(dir.path / "outside.txt", folder / ".zelwork-aaaaaaaaaaaa.tmp");
    fs::create_directory(folder / ".zelwork-bbbbbbbbbbbb.tmp");
    ASSERT_EQ(mkfifo((folder / ".zelwork-cccccccccccc.tmp").c_str(), 0600), 0);
    std::ofstream(folder / "sub" / ".zelwork-dddddddddddd.tmp") << "below";
    std::ofstream(dir.path / ".zelwork-eeeeeeeeeeee.tmp") << "above";
    // one that another zelwork holds while it writes
    std::ofstream(folder / ".zelwork-ffffffffffff.tmp") << "being written";
    const int held = open((folder / ".zelwork-ffffffffffff.tmp").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::vector<std::string> expected = entriesUnder(folder);
    expected.erase(std::find(expected.begin(), expected.end(), leftover));
    expected.push_back("book.json");
    std::sort(expected.begin(), expected.end());

    std::ofstream(dir.path / "job.zel") << "save out/book.json\n";
    const Outcome saved = zelworkIn(dir.path, "run job.zel", "2>&1", "timeout 120 ");
    EXPECT_EQ(saved.status, 0) << saved.out;
    EXPECT_EQ(entriesUnder(folder), expected);
    for (const std::string& name : kept) EXPECT_EQ(fileBytes(folder / name), name);
    EXPECT_EQ(fileBytes(dir.path / "outside.txt"), "outside");
    EXPECT_EQ(fileBytes(folder / ".zelwork-ffffffffffff.tmp"), "being written");
    EXPECT_EQ(fileBytes(dir.path / ".zelwork-eeeeeeeeeeee.tmp"), "above");
    close(held);

    // the writer let go: the next write removes it too
    const Outcome again = zelworkIn(dir.path, "run job.zel", "2>&1", "timeout 120 ");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_FALSE(fs::exists(folder / ".zelwork-ffffffffffff.tmp"));
}

// Two runs save into one folder again and again, each write cleaning the folder of leftovers:
// neither takes the other's live temporary file for one.
TEST(ZelworkFiles, TwoRunsWritingIntoOneFolderNeverBreakEachOther) {
    TempFolder dir("files");
    ASSERT_FALSE(dir.path.empty());
    constexpr int kSaves = 300;
    for (const char* run : {"a", "b"}) {
        std::ofstream script(dir.path / (std::string(run) + ".zel"));
        for (int i = 0; i < kSaves; ++i) script << "save " << run << ".json\n";
    }
    auto a = std::async(std::launch::async, [&] { return zelworkIn(dir.path, "run a.zel", "2>&1", "timeout 300 "); });
    auto b = std::async(std::launch::async, [&] { return zelworkIn(dir.path, "run b.zel", "2>&1", "timeout 300 "); });
    const Outcome ra = a.get();
    const Outcome rb = b.get();
    EXPECT_EQ(ra.status, 0) << ra.out;
    EXPECT_EQ(rb.status, 0) << rb.out;
    EXPECT_EQ(entriesUnder(dir.path), (std::vector<std::string>{"a.json", "a.zel", "b.json", "b.zel"}));
    EXPECT_EQ(fileBytes(dir.path / "a.json"), fileBytes(dir.path / "b.json"));
}

}  // namespace
}  // namespace zel::test
