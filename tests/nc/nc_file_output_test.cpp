// The NC file output end to end on a temporary folder: the folder choice, the file name rules,
// the "%" lines, the exact bytes, the overwrite question, the cancel, the refused names and the
// refused incomplete program; the file put in place whole or not at all (failures injected at
// each step through the file seam, and a real one), and only a regular file of the chosen folder
// written (links, hard links, pipes, folders, a folder swapped between the choice and the write);
// and ncWordValue.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/file_bytes.hpp"
#include "core/convert.hpp"
#include "exports/declare.hpp"
#include "fileio/whole_file.hpp"
#include "host/files.hpp"
#include "host/workbook.hpp"
#include "nc/case_files.hpp"
#include "nc/nc_file_output.hpp"
#include "nc/nc_fixture.hpp"
#include "support/abi_values.hpp"

ZEL_DECLARE_PROCEDURE(NcFileOutput, outputMainNcProgram);
ZEL_DECLARE_PROCEDURE(NcFileOutput, outputMainNcProgramUntrapped);
ZEL_DECLARE_FUNCTION(NcFileOutput, ncWordValue);

namespace {

namespace fs = std::filesystem;
using zel::test::fileBytes;
using zel::test::NcProgramTest;
namespace out = zel::nc::NcFileOutput;
using Names = std::vector<std::string>;
using namespace zel::test::cases;

constexpr const char* kPrompt = "メインNCプログラムを格納するフォルダを選んでください";
constexpr const char* kBadName = "ファイル名が正しくありません。\r\n処理を中止します。";
constexpr const char* kIncomplete = "NCプログラムが完成していません。\r\n処理を中止します。";

// "O1234 を作成できませんでした。" with the system's reason, and the line on the kept file.
std::string notCreated(const std::string& reason, bool kept) {
    return "O1234 を作成できませんでした。\r\n原因：" + reason + "\r\n" +
           (kept ? "元の O1234 はそのまま残っています。\r\n" : "") + "処理を中止します。";
}
std::string folderNotOpened(const fs::path& folder, const std::string& reason) {
    const std::string cause = reason == "リンクの段数が多すぎるか、リンクを置けない所にリンクがあります。"
                                  ? " はリンクになっているため、開けません。"
                                  : " を開けません。";
    return "フォルダ 「" + folder.string() + "」" + cause + "\r\n原因：" + reason + "\r\n処理を中止します。";
}

// A hook on the steps of the file operations for the life of the object.
class StepHook {
public:
    explicit StepHook(zel::fileio::StepHook hook) { zel::fileio::setStepHook(std::move(hook)); }
    ~StepHook() { zel::fileio::setStepHook({}); }
    StepHook(const StepHook&) = delete;
    StepHook& operator=(const StepHook&) = delete;
};

// Every file under a folder, as paths relative to it, sorted.
Names filesUnder(const fs::path& dir) {
    Names names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

// The ids of an ordinary user ("nobody") for the parts that the super-user would pass.
constexpr uid_t kOrdinaryUser = 65534;
constexpr gid_t kOrdinaryGroup = 65534;

// Under the super-user: everything under `tree` is given to the ordinary user, so that a child
// that has become that user works there as its owner.
void giveToOrdinaryUser(const fs::path& tree) {
    if (geteuid() != 0) return;
    ASSERT_EQ(lchown(tree.c_str(), kOrdinaryUser, kOrdinaryGroup), 0);
    for (const auto& e : fs::recursive_directory_iterator(tree))
        ASSERT_EQ(lchown(e.path().c_str(), kOrdinaryUser, kOrdinaryGroup), 0) << e.path();
}

// Runs `body` in a child process; the text it returns comes back through a pipe. A child that
// fails says so in the text.
template <class Body>
std::string runInChild(Body body) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no child";
    if (child == 0) {
        close(channel[0]);
        const std::string report = body();
        const char* p = report.data();
        size_t left = report.size();
        while (left > 0) {
            const ssize_t n = write(channel[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        report.append(buffer, static_cast<size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "child failed";
    return report;
}

// Runs `body` in a child process that, under the super-user, gives up its ids for the ordinary
// user's (groups, group, user; checked) after `tree` is given to that user.
template <class Body>
std::string runAsOrdinaryUser(const fs::path& tree, Body body) {
    giveToOrdinaryUser(tree);
    return runInChild([&]() -> std::string {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kOrdinaryGroup) != 0 ||
                               setuid(kOrdinaryUser) != 0 || setuid(0) == 0 || geteuid() == 0))
            return "could not give up the super-user's ids";
        return body();
    });
}

// The workbook lives in <temp>/book; the NC files go to <temp>/book/nc.
class NcFileOutput : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "zel-nc-output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        temp = pattern;
        book = temp / "book";
        folder = book / "nc";
        fs::create_directories(folder);
        workbook().setFolder(book.string());
        host->folders.onUnscripted = [](std::string_view title) {
            ADD_FAILURE() << "unscripted folder choice " << title;
        };
        putDefaultPostSetting();
        for (const std::string& line : fileLines(casesFolder() / "file_output_main" / "input.txt")) {
            const auto w = words(line);
            if (w.empty() || w[0][0] == '#') continue;
            ASSERT_TRUE(w.size() == 4 && w[0] == "put") << line;
            sheet(w[1]).put(w[2], cellValue(w[3]));
        }
        create();
        ASSERT_TRUE(mainSheetShown());
        host->dialogs.shown.clear();
    }
    void TearDown() override {
        NcProgramTest::TearDown();
        std::error_code ec;
        fs::remove_all(temp, ec);
    }
    void output(std::optional<std::string> chosen) {
        host->folders.scriptFolder(std::move(chosen));
        recordProgramAsCurrent();
        zel_NcFileOutput_outputMainNcProgram(nullptr, 0);
    }
    void post(const char* cell, const zel::host::CellValue& v) { sheet("wsPostSettings").put(cell, v); }
    // A short complete program with the given first line.
    void program(const std::string& first) {
        auto& main = sheet("wsMainNcProgram");
        main.clearContents({1, 2, 90000, 2});
        main.put("B3", text(first));
        main.put("B4", text("M30"));
    }
    bool makeProgramSelectedAndMainHidden() {
        return sheet("wsMainNcProgram").visible() == 0 &&
               app().activeSheet() == static_cast<zel::host::ISheet*>(&sheet("wsMakeProgram"));
    }

    fs::path temp, book, folder;
};

TEST_F(NcFileOutput, WritesTheProgramAsTheExpectedFile) {
    output(folder.string());
    EXPECT_EQ(filesUnder(temp), (Names{"book/nc/O1234.txt"}));
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(host->folders.titles, Names{kPrompt});
    EXPECT_EQ(host->folders.roots, Names{book.string()});
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "O1234 を作成しました。");
    EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kInformation);
    EXPECT_EQ(host->dialogs.shown[0].title, "");
    EXPECT_TRUE(makeProgramSelectedAndMainHidden());
    EXPECT_EQ(out::state().outputMode, "main");
    EXPECT_EQ(out::state().outputFolder, zel::core::Variant(folder.string()));

    // the workbook's folder itself may be chosen; the untrapped entry does the same
    sheet("wsMainNcProgram").setVisible(-1);
    host->folders.scriptFolder(book.string());
    recordProgramAsCurrent();
    zel_NcFileOutput_outputMainNcProgramUntrapped(nullptr, 0);
    EXPECT_EQ(fileBytes(book / "O1234.txt"), fileBytes(folder / "O1234.txt"));
}

// The program number E19 is the program's first word, and the file's name and the box of the
// output are made from the same number; a number the program cannot start with is refused by the
// creation, which writes nothing, and the output then writes no file.
TEST_F(NcFileOutput, TheProgramTheFileAndTheBoxShareTheProgramNumber) {
    for (const char* number : {"O0012", "O99999999", "O1"}) {
        SCOPED_TRACE(number);
        sheet("wsMakeProgram").put("E19", text(number));
        create();
        ASSERT_TRUE(mainSheetShown());
        EXPECT_EQ(sheet("wsMainNcProgram").get("B3").text.rfind(std::string(number) + "(", 0), 0u);
        host->dialogs.shown.clear();
        output(folder.string());
        EXPECT_TRUE(fs::is_regular_file(folder / (std::string(number) + ".txt")));
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt, std::string(number) + " を作成しました。");
    }
    const Names written = filesUnder(folder);
    for (const char* number : {"O1e15", "", "1234", "O12(A)"}) {
        SCOPED_TRACE(number);
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").put("E19", text(number));
        create();
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt.rfind("NCプログラム作成のプログラム番号（E19）", 0), 0u)
            << host->dialogs.shown[0].prompt;
        host->dialogs.shown.clear();
        zel_NcFileOutput_outputMainNcProgram(nullptr, 0);  // no folder is asked for
        EXPECT_EQ(filesUnder(folder), written);
    }
}

TEST_F(NcFileOutput, TheFileNameComesFromTheFirstLine) {
    struct Case {
        std::string first;
        const char* prefix;  // M8
        const char* file;    // nullptr: refused
    };
    const Case cases[] = {
        {"O1234(GEAR)", "True", "O1234.txt"},
        {"O1234(GEAR)", "False", "1234.txt"},
        {"O0012(A)", "True", "O0012.txt"},
        {"O0012(A)", "", "0012.txt"},
        {"O12(O99)O34", "TRUE", "34.txt"},  // the last O-word outside comments; "TRUE" is no "True"
        {";1234", "False", "1234.txt"},
        {";12;34(X)", "False", "1234(X).txt"},  // every ";" removed, the comment stays
        {"1234", "True", "O.txt"},              // neither "O" nor ";": no name
        {"o1234", "True", "O.txt"},             // a lower-case o does not count
        {"1234", "False", nullptr},             // no name at all: would be the hidden ".txt"
        {"(O1)", "False", nullptr},
        {"O(12)", "False", nullptr},
        {";../1234", "False", nullptr},
        {";..", "True", nullptr},
        {";a/b", "False", nullptr},
        {";a\\b", "False", nullptr},
        {";12\t34", "False", nullptr},
        {std::string(";12") + '\0' + "34", "False", nullptr},
        {";12\x7f", "False", nullptr},
        {";.", "False", nullptr},   // a hidden "..txt"; with an empty extension "..", the parent folder
        {";.5", "False", nullptr},  // a hidden ".5.txt"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        fs::remove_all(folder);
        fs::create_directories(folder);
        host->dialogs.shown.clear();
        program(c.first);
        post("M8", text(c.prefix));
        output(folder.string());
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        if (c.file) {
            EXPECT_EQ(filesUnder(temp), Names{"book/nc/" + std::string(c.file)});
            EXPECT_EQ(host->dialogs.shown[0].prompt, fs::path(c.file).stem().string() + " を作成しました。");
        } else {
            EXPECT_EQ(filesUnder(temp), Names{});
            EXPECT_EQ(host->dialogs.shown[0].prompt, kBadName);
            EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
        }
        EXPECT_TRUE(makeProgramSelectedAndMainHidden());
    }
}

TEST_F(NcFileOutput, TheExtensionMustKeepTheFileInTheFolder) {
    const std::pair<std::string, const char*> cases[] = {
        {"nc", "O1234.nc"}, {"EIA", "O1234.EIA"}, {"tar.gz", "O1234.tar.gz"}, {"", "O1234."},  {"../txt", nullptr},
        {"t/x", nullptr},   {"t\\x", nullptr},    {"t\rx", nullptr},          {"..", nullptr},
    };
    for (const auto& [extension, file] : cases) {
        SCOPED_TRACE(extension);
        fs::remove_all(folder);
        fs::create_directories(folder);
        host->dialogs.shown.clear();
        post("M9", text(extension));
        output(folder.string());
        EXPECT_EQ(filesUnder(temp), file ? Names{"book/nc/" + std::string(file)} : Names{});
        if (!file) {
            EXPECT_EQ(host->dialogs.shown.at(0).prompt, kBadName);
        }
    }
}

TEST_F(NcFileOutput, PercentLinesOnlyForTrue) {
    using zel::host::CellValue;
    const std::pair<CellValue, bool> cases[] = {
        {text("True"), true},   {CellValue::ofBoolean(true), true},
        {text("TRUE"), false},  {text("true"), false},
        {text("False"), false}, {CellValue{}, false},
        {num(1), false},        {text(" True"), false},
    };
    program("O7(P)");
    sheet("wsMainNcProgram").put("B6", text("M30"));  // rows 5 and 6: an empty line, then the end
    post("M8", text("True"));
    for (const auto& [value, on] : cases) {
        SCOPED_TRACE(zel::core::toText(zel::wb::fromCell(value)));
        for (const char* cell : {"M6", "M7"}) {
            post("M6", text("False"));
            post("M7", text("False"));
            post(cell, value);
            host->dialogs.scriptAnswer(zel::host::kAnswerYes);  // replaces the previous file
            output(folder.string());
            const std::string body = "O7(P)\r\nM30\r\n\r\nM30\r\n";
            const std::string percent = on ? "%\r\n" : "";
            EXPECT_EQ(fileBytes(folder / "O7.txt"), std::string(cell) == "M6" ? percent + body : body + percent);
        }
    }
}

TEST_F(NcFileOutput, AnExistingFileIsReplacedOnlyAfterYes) {
    std::ofstream(folder / "O1234.txt") << "old";
    host->dialogs.scriptAnswer(zel::host::kAnswerNo);
    output(folder.string());
    ASSERT_EQ(host->dialogs.shown.size(), 2u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "O1234 は既に存在します。\r\n上書きしますか？");
    EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kYesNo | zel::host::kQuestion);
    EXPECT_EQ(host->dialogs.shown[0].title, "");
    EXPECT_EQ(host->dialogs.shown[1].prompt, "O1234 の上書きを中止しました。");
    EXPECT_EQ(host->dialogs.shown[1].buttons, zel::host::kOkOnly | zel::host::kCritical);
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), "old");
    EXPECT_TRUE(makeProgramSelectedAndMainHidden());

    // "o1234.txt" is another file: only the exact name is asked about
    fs::remove(folder / "O1234.txt");
    std::ofstream(folder / "o1234.txt") << "other";
    std::ofstream(folder / "O1234.txt.bak") << "other";
    host->dialogs.shown.clear();
    output(folder.string());
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "O1234 を作成しました。");

    host->dialogs.shown.clear();
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    EXPECT_EQ(host->dialogs.shown.size(), 2u);
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
}

// A link standing where the file goes is replaced: nothing is written through it.
// A link standing where the file goes, to a file or to nothing, is asked about like a file and
// replaced after a Yes: nothing is written through it. After a No it stays.
TEST_F(NcFileOutput, ALinkAtTheFilesPlaceIsReplacedNotFollowed) {
    const Names askedThenWritten = {"O1234 は既に存在します。\r\n上書きしますか？", "O1234 を作成しました。"};
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken link" : "link to a file");
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::remove(temp / "outside.txt");
        if (!broken) std::ofstream(temp / "outside.txt") << "outside";
        fs::create_symlink(temp / "outside.txt", folder / "O1234.txt");
        host->dialogs.shown.clear();
        host->dialogs.scriptAnswer(zel::host::kAnswerNo);
        output(folder.string());
        EXPECT_EQ(prompts(), (Names{"O1234 は既に存在します。\r\n上書きしますか？", "O1234 の上書きを中止しました。"}));
        EXPECT_TRUE(fs::is_symlink(folder / "O1234.txt"));

        host->dialogs.shown.clear();
        host->dialogs.scriptAnswer(zel::host::kAnswerYes);
        output(folder.string());
        EXPECT_EQ(prompts(), askedThenWritten);
        EXPECT_EQ(fs::exists(temp / "outside.txt"), !broken);
        if (!broken) {
            EXPECT_EQ(fileBytes(temp / "outside.txt"), "outside");
        }
        EXPECT_FALSE(fs::is_symlink(folder / "O1234.txt"));
        EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    }
}

// A program many times the size of the writer's block: every line once, in order, nothing
// repeated or lost at the block boundaries.
TEST_F(NcFileOutput, AProgramLargerThanTheWriteBlockIsWrittenExactly) {
    auto& main = sheet("wsMainNcProgram");
    main.clearContents({1, 2, 90000, 2});
    std::string expected = "%\r\n";
    constexpr int64_t kLines = 8000;  // about 260 KB
    for (int64_t i = 0; i < kLines; ++i) {
        const std::string line = i == 0            ? "O1234(LARGE)"
                                 : i == kLines - 1 ? "M30"
                                                   : "N" + std::to_string(i) + "G01X" + std::to_string(100000 + i) +
                                                         ".123Y-" + std::to_string(i % 977) + ".5F1000";
        main.put("B" + std::to_string(3 + i), text(line));
        expected += line + "\r\n";
    }
    expected += "%\r\n";
    ASSERT_GT(expected.size(), 3u * 64u * 1024u);
    output(folder.string());
    EXPECT_EQ(prompts(), Names{"O1234 を作成しました。"});
    EXPECT_EQ(filesUnder(folder), Names{"O1234.txt"});
    const std::string written = fileBytes(folder / "O1234.txt");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// The new file is flushed to disk before it takes the name, and the folder after the rename:
// a power failure leaves the old file or the whole new one.
TEST_F(NcFileOutput, TheFileIsFlushedToDiskBeforeItTakesTheName) {
    std::ofstream(folder / "O1234.txt") << "old";
    const auto oldInode = [&] {
        struct stat64 st {};
        return stat64((folder / "O1234.txt").c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
    };
    const uint64_t before = oldInode();
    struct Sync {
        uint64_t inode;
        uint64_t atTheName;  // what the name held at that moment
        bool folder;
    };
    std::vector<Sync> syncs;
    zel::fileio::setSyncCall([&](int fd) {
        struct stat64 st {};
        fstat64(fd, &st);
        syncs.push_back({static_cast<uint64_t>(st.st_ino), oldInode(), S_ISDIR(st.st_mode)});
        return fsync(fd);
    });
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    zel::fileio::setSyncCall({});
    const uint64_t after = oldInode();
    ASSERT_NE(after, before);
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_EQ(syncs[0].inode, after);       // the new file's contents ...
    EXPECT_EQ(syncs[0].atTheName, before);  // ... while the name still held the old file
    EXPECT_FALSE(syncs[0].folder);
    EXPECT_TRUE(syncs[1].folder);  // then the rename
    EXPECT_EQ(syncs[1].atTheName, after);

    // a failing flush fails the write: the old file stays
    zel::fileio::setSyncCall([](int fd) {
        struct stat64 st {};
        fstat64(fd, &st);
        if (S_ISDIR(st.st_mode)) return 0;
        errno = EIO;
        return -1;
    });
    std::ofstream(folder / "O1234.txt", std::ios::trunc) << "old";
    host->dialogs.shown.clear();
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    zel::fileio::setSyncCall({});
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), "old");
    EXPECT_EQ(filesUnder(folder), Names{"O1234.txt"});
    EXPECT_EQ(prompts().back(), notCreated("入出力エラーが発生しました。", true));
}

// A failure at any step of the write (a full disk, a failing flush or rename, a file that cannot
// be created) keeps the old file byte for byte, leaves no temporary file and says why; the
// success message is not shown.
TEST_F(NcFileOutput, AFailedWriteKeepsTheOldFileAndTellsTheReason) {
    using FileStep = zel::fileio::Step;
    struct Case {
        FileStep step;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {FileStep::Write, ENOSPC, "ディスクの空き容量が足りません。"},
        {FileStep::Flush, EIO, "入出力エラーが発生しました。"},
        {FileStep::Rename, EACCES, "アクセスが拒否されました。"},
        {FileStep::CreateFile, EDQUOT, "ディスクの使用量が割り当ての上限を超えました。"},
    };
    const std::string old = "O1234(OLD)\r\nG00X1.0\r\nM30\r\n";
    for (const Case& c : cases) {
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::string(c.reason) + (existed ? ", replacing" : ", new"));
            fs::remove_all(folder);
            fs::create_directories(folder);
            if (existed) {
                std::ofstream(folder / "O1234.txt", std::ios::binary) << old;
                host->dialogs.scriptAnswer(zel::host::kAnswerYes);
            }
            host->dialogs.shown.clear();
            sheet("wsMainNcProgram").setVisible(-1);
            const StepHook hook([&](FileStep step) { return step == c.step ? c.error : 0; });
            output(folder.string());
            EXPECT_EQ(filesUnder(temp), existed ? Names{"book/nc/O1234.txt"} : Names{});
            if (existed) {
                EXPECT_EQ(fileBytes(folder / "O1234.txt"), old);
            }
            ASSERT_EQ(host->dialogs.shown.size(), existed ? 2u : 1u);
            EXPECT_EQ(host->dialogs.shown.back().prompt, notCreated(c.reason, existed));
            EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly | zel::host::kCritical);
            EXPECT_TRUE(makeProgramSelectedAndMainHidden());
        }
    }
}

// A real failure of the system, not an injected one: a file size limit below the program's size
// fails the write part way through (as a full disk does).
TEST_F(NcFileOutput, AWriteCutShortByTheSystemLeavesTheOldFile) {
    const std::string old = "O1234(OLD)\r\nM30\r\n";
    std::ofstream(folder / "O1234.txt", std::ios::binary) << old;
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    {
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 100;  // bytes; the program has 607
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        output(folder.string());
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
    }
    EXPECT_EQ(filesUnder(temp), Names{"book/nc/O1234.txt"});
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), old);
    EXPECT_EQ(prompts().back(), notCreated("ファイルが大きすぎます。", true));
    ASSERT_EQ(fs::file_size(casesFolder() / "file_output_main/O1234.txt"), 607u);
}

// A folder in which this user may not create files, or a read-only program: the system's reason,
// nothing written. The super-user may write anywhere, and CI runs as the super-user: the outputs
// run in a child process that gives up its ids for an ordinary user's first.
TEST_F(NcFileOutput, AReadOnlyFolderOrFileIsToldWithTheReason) {
    // The child's part: one output, then what the user was told and what the folder holds.
    const auto outputAsUser = [&](bool answerYes) {
        return runAsOrdinaryUser(temp, [&] {
            host->dialogs.shown.clear();
            if (answerYes) host->dialogs.scriptAnswer(zel::host::kAnswerYes);
            output(folder.string());
            std::string report;
            for (const std::string& p : prompts()) report += p + "\n";
            for (const std::string& f : filesUnder(folder)) report += "file " + f + "\n";
            return report;
        });
    };
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(outputAsUser(false), notCreated("アクセスが拒否されました。", false) + "\n");
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(filesUnder(temp), Names{});

    // a read-only program in a writable folder stays as well, as an output into it would fail
    std::ofstream(folder / "O1234.txt") << "old";
    fs::permissions(folder / "O1234.txt", fs::perms::owner_read);
    giveToOrdinaryUser(temp);
    EXPECT_EQ(outputAsUser(true), "O1234 は既に存在します。\r\n上書きしますか？\n" +
                                      notCreated("アクセスが拒否されました。", true) + "\nfile O1234.txt\n");
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), "old");
    EXPECT_EQ(filesUnder(folder), Names{"O1234.txt"});
}

// A leftover temporary file of an earlier write (its host killed while writing) is removed by the
// next write into the folder, and nothing else: not a look-alike name, not a link, pipe or folder
// of that name, not one that a live writer holds, not one in another folder; not before a write
// actually happens (a declined overwrite).
TEST_F(NcFileOutput, ALeftoverTemporaryFileIsRemovedByTheNextWrite) {
    const std::string leftover = ".zel-0123456789ab.tmp";
    const Names kept = {
        ".zel-0123456789AB.tmp",   // upper-case digits: not our name
        ".zel-0123456789ab.tmp~",  // a longer name
        ".zel-0123456789a.tmp",    // a shorter one
        ".zel-0123456789ax.tmp",   // no hexadecimal digit
        "zel-0123456789ab.tmp",    // not hidden
        "notes.txt",
    };
    for (const std::string& name : kept) std::ofstream(folder / name) << name;
    std::ofstream(folder / leftover) << "O1234(HALF";
    std::ofstream(temp / "outside.txt") << "outside";
    fs::create_symlink(temp / "outside.txt", folder / ".zel-aaaaaaaaaaaa.tmp");
    fs::create_directory(folder / ".zel-bbbbbbbbbbbb.tmp");
    ASSERT_EQ(mkfifo((folder / ".zel-cccccccccccc.tmp").c_str(), 0600), 0);
    fs::create_directory(folder / "sub");
    std::ofstream(folder / "sub" / ".zel-dddddddddddd.tmp") << "below";
    std::ofstream(book / ".zel-eeeeeeeeeeee.tmp") << "above";
    // one that another writer holds while it writes
    std::ofstream(folder / ".zel-ffffffffffff.tmp") << "being written";
    const int held = open((folder / ".zel-ffffffffffff.tmp").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::ofstream(folder / "O1234.txt") << "old";
    const Names before = filesUnder(temp);

    // a declined overwrite writes nothing and removes nothing
    host->dialogs.scriptAnswer(zel::host::kAnswerNo);
    output(folder.string());
    EXPECT_EQ(filesUnder(temp), before);

    host->dialogs.shown.clear();
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    EXPECT_EQ(prompts().back(), "O1234 を作成しました。");
    Names expected = before;
    expected.erase(std::find(expected.begin(), expected.end(), "book/nc/" + leftover));
    EXPECT_EQ(filesUnder(temp), expected);
    for (const std::string& name : kept) EXPECT_EQ(fileBytes(folder / name), name);
    EXPECT_EQ(fileBytes(temp / "outside.txt"), "outside");
    EXPECT_TRUE(fs::is_symlink(folder / ".zel-aaaaaaaaaaaa.tmp"));
    EXPECT_TRUE(fs::is_directory(folder / ".zel-bbbbbbbbbbbb.tmp"));
    EXPECT_EQ(fs::symlink_status(folder / ".zel-cccccccccccc.tmp").type(), fs::file_type::fifo);
    EXPECT_EQ(fileBytes(folder / ".zel-ffffffffffff.tmp"), "being written");
    close(held);

    // the writer let go: the next write removes it too
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    EXPECT_FALSE(fs::exists(folder / ".zel-ffffffffffff.tmp"));
}

// A host killed while it writes leaves its temporary file, the program so far; the next output
// into the folder removes it and writes the file.
TEST_F(NcFileOutput, TheTemporaryFileOfAKilledHostGoesAtTheNextWrite) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        zel::fileio::setStepHook([](zel::fileio::Step step) {
            if (step == zel::fileio::Step::Flush) raise(SIGKILL);
            return 0;
        });
        output(folder.string());
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const Names left = filesUnder(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with(".zel-") && left[0].ends_with(".tmp")) << left[0];
    EXPECT_EQ(fileBytes(folder / left[0]), fileBytes(casesFolder() / "file_output_main/O1234.txt"));

    output(folder.string());
    EXPECT_EQ(prompts(), Names{"O1234 を作成しました。"});
    EXPECT_EQ(filesUnder(folder), Names{"O1234.txt"});
}

// Two hosts write into one folder at once. One is held between the creation of its temporary file
// and its lock while the other, a process of its own, writes its program there (its clean-up of
// leftovers meets the first one's file not yet locked): both are told that their file is made,
// each file is whole and no temporary file is left.
TEST_F(NcFileOutput, AWriterHeldBeforeItsLockLosesNothingToAnotherWrite) {
    std::string other;
    bool held = false;
    const StepHook hook([&](zel::fileio::Step step) {
        if (step != zel::fileio::Step::Lock || held) return 0;
        held = true;
        other = runInChild([&] {
            host->dialogs.shown.clear();
            program("O5678");
            output(folder.string());
            std::string report;
            for (const std::string& p : prompts()) report += p + "\n";
            return report;
        });
        return 0;
    });
    output(folder.string());
    EXPECT_TRUE(held);
    EXPECT_EQ(other, "O5678 を作成しました。\n");
    EXPECT_EQ(prompts(), Names{"O1234 を作成しました。"});
    EXPECT_EQ(filesUnder(folder), (Names{"O1234.txt", "O5678.txt"}));
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(fileBytes(folder / "O5678.txt"), "%\r\nO5678\r\nM30\r\n%\r\n");
}

// What the message says of the folder and of the old file is what holds when the write fails:
// the folder removed after the question, the old file removed or replaced meanwhile, or a named
// pipe put at the name (before the temporary file is made, or just before the rename).
TEST_F(NcFileOutput, AFailureTellsWhatHoldsAtThatMoment) {
    using FileStep = zel::fileio::Step;
    const std::string asked = "O1234 は既に存在します。\r\n上書きしますか？";
    const std::string notAFile =
        "フォルダ内の 「O1234.txt」 はファイルではないため、上書きできません。\r\n処理を中止します。";
    const std::string folderGone = "O1234 を作成できませんでした。\r\n原因：フォルダ 「" + folder.string() +
                                   "」 がなくなりました。\r\n処理を中止します。";
    const fs::path target = folder / "O1234.txt";
    int reader = -1;
    const auto pipeAtTheName = [&] {
        fs::remove(target);
        EXPECT_EQ(mkfifo(target.c_str(), 0600), 0);
        reader = open(target.c_str(), O_RDONLY | O_NONBLOCK);
    };
    struct Case {
        const char* what;
        FileStep step;
        std::function<int()> change;  // the change at that step, and the error it injects
        std::string told;
        fs::file_type left;  // at the name afterwards
    };
    const Case cases[] = {
        {"folder removed", FileStep::CreateFile,
         [&] {
             fs::remove_all(folder);
             return 0;
         },
         folderGone, fs::file_type::not_found},
        {"folder removed while writing", FileStep::Write,
         [&] {
             fs::remove_all(folder);
             return 0;
         },
         folderGone, fs::file_type::not_found},
        {"old file removed, then the disk full", FileStep::Write,
         [&] {
             fs::remove(target);
             return ENOSPC;
         },
         "O1234 を作成できませんでした。\r\n原因：ディスクの空き容量が足りません。\r\n元の O1234 "
         "はなくなっています。\r\n処理を中止します。",
         fs::file_type::not_found},
        {"old file replaced, then the disk full", FileStep::Write,
         [&] {
             // made aside and renamed over the old one, so that it cannot reuse the old file's number
             std::ofstream(folder / "another") << "another";
             fs::rename(folder / "another", target);
             return ENOSPC;
         },
         "O1234 を作成できませんでした。\r\n原因：ディスクの空き容量が足りません。\r\n処理を中止します。",
         fs::file_type::regular},
        {"old file still there", FileStep::Write, [&] { return ENOSPC; },
         notCreated("ディスクの空き容量が足りません。", true), fs::file_type::regular},
        {"pipe before the temporary file", FileStep::CreateFile,
         [&] {
             pipeAtTheName();
             return 0;
         },
         notAFile, fs::file_type::fifo},
        {"pipe before the rename", FileStep::Rename,
         [&] {
             pipeAtTheName();
             return 0;
         },
         notAFile, fs::file_type::fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(target) << "old";
        host->dialogs.shown.clear();
        host->dialogs.scriptAnswer(zel::host::kAnswerYes);
        bool changed = false;
        const StepHook hook([&](FileStep step) {
            if (step != c.step || changed) return 0;
            changed = true;
            return c.change();
        });
        output(folder.string());
        EXPECT_TRUE(changed);
        EXPECT_EQ(prompts(), (Names{asked, c.told}));
        ASSERT_EQ(host->dialogs.shown.size(), 2u);
        EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(fs::symlink_status(target).type(), c.left);
        if (fs::exists(folder)) {
            for (const std::string& f : filesUnder(folder)) EXPECT_EQ(f, "O1234.txt");  // no temporary file
        }
        EXPECT_TRUE(makeProgramSelectedAndMainHidden());
        if (reader >= 0) {
            char buffer[16];
            EXPECT_EQ(read(reader, buffer, sizeof(buffer)), 0);  // nothing went into the pipe
            close(reader);
            reader = -1;
        }
    }
}

// A folder that is gone, is no folder or has become a link when the file is to be written is
// not opened: nothing is written anywhere, and the message gives the system's reason.
TEST_F(NcFileOutput, AFolderChangedAfterTheChoiceIsRefusedWithTheReason) {
    const fs::path outside = temp / "outside";
    const fs::path moved = book / "moved";
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* reason;
    };
    const Case cases[] = {
        {"removed", [&] { fs::remove_all(folder); }, "ファイルまたはフォルダが見つかりません。"},
        {"a file",
         [&] {
             fs::remove_all(folder);
             std::ofstream(folder) << "x";
         },
         "フォルダではありません。"},
        {"a link to a folder outside",
         [&] {
             fs::rename(folder, moved);
             fs::create_directory_symlink(outside, folder);
         },
         "リンクの段数が多すぎるか、リンクを置けない所にリンクがあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& p : {folder, moved, outside}) fs::remove_all(p);
        fs::create_directories(folder);
        fs::create_directories(outside);
        host->dialogs.shown.clear();
        sheet("wsMainNcProgram").setVisible(-1);
        // the change comes between the folder choice and the write
        const StepHook hook([&](zel::fileio::Step step) {
            if (step == zel::fileio::Step::OpenFolder) c.change();
            return 0;
        });
        output(folder.string());
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_FALSE(fs::exists(moved / "O1234.txt"));
        EXPECT_EQ(prompts(), Names{folderNotOpened(folder, c.reason)});
        EXPECT_EQ(host->dialogs.shown.at(0).buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_TRUE(makeProgramSelectedAndMainHidden());
    }
}

// Once opened, the folder is where the file goes: swapped for a link while the overwrite question
// waits, the file still lands in the folder that was chosen (now under its new name), never at
// the link's target.
TEST_F(NcFileOutput, AFolderSwappedForALinkAfterTheOpenStillGetsTheFile) {
    const fs::path outside = temp / "outside";
    const fs::path moved = book / "moved";
    fs::create_directories(outside);
    std::ofstream(folder / "O1234.txt") << "old";
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    const StepHook hook([&](zel::fileio::Step step) {
        if (step == zel::fileio::Step::CreateFile) {
            fs::rename(folder, moved);
            fs::create_directory_symlink(outside, folder);
        }
        return 0;
    });
    output(folder.string());
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(filesUnder(moved), Names{"O1234.txt"});
    EXPECT_EQ(fileBytes(moved / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(prompts().back(), "O1234 を作成しました。");
}

// Links among the folder's parents are the machine's own layout (a workbook kept under a linked
// folder): followed. Only the folder's own name may not be a link.
TEST_F(NcFileOutput, LinksAboveTheFolderAreFollowed) {
    fs::create_directory_symlink(book, temp / "linked");
    out::writeSheetToNcFile(zel::core::Variant((temp / "linked" / "nc").string()), "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ", 3, 2, "True", "True",
                            "True", "txt");
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(prompts(), Names{"O1234 を作成しました。"});
}

// A file with a second name elsewhere: the name in the folder gets the new program, the other
// name keeps the old contents. The replaced file's permissions stay.
TEST_F(NcFileOutput, AHardLinkAtTheNameIsReplacedNotWrittenThrough) {
    const fs::path other = temp / "other.txt";
    std::ofstream(other) << "shared";
    fs::permissions(other, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_hard_link(other, folder / "O1234.txt");
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    EXPECT_EQ(prompts(), (Names{"O1234 は既に存在します。\r\n上書きしますか？", "O1234 を作成しました。"}));
    EXPECT_EQ(fileBytes(other), "shared");
    EXPECT_EQ(fs::hard_link_count(other), 1u);
    EXPECT_EQ(fileBytes(folder / "O1234.txt"), fileBytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(fs::status(folder / "O1234.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A folder, a named pipe or a socket at the file's name is never opened (a pipe would hold the
// host until someone reads it): refused before the overwrite question, left as it is.
TEST_F(NcFileOutput, SomethingOtherThanAFileAtTheNameIsRefused) {
    const fs::path target = folder / "O1234.txt";
    const std::string refused =
        "フォルダ内の 「O1234.txt」 はファイルではないため、上書きできません。\r\n処理を中止します。";
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::file_type type;
    };
    int reader = -1;
    int listener = -1;
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(target); }, fs::file_type::directory},
        {"a named pipe",
         [&] {
             ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
             // its other end open, so that a regressed writer could not block on the open
             reader = open(target.c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         fs::file_type::fifo},
        {"a socket",
         [&] {
             listener = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(listener, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(target.string().size(), sizeof(address.sun_path));
             std::strcpy(address.sun_path, target.c_str());
             ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
         },
         fs::file_type::socket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make();
        host->dialogs.shown.clear();
        sheet("wsMainNcProgram").setVisible(-1);
        output(folder.string());
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt, refused);
        EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(fs::symlink_status(target).type(), c.type);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temporary file
        EXPECT_TRUE(makeProgramSelectedAndMainHidden());
        if (reader >= 0) {
            char buffer[16];
            EXPECT_EQ(read(reader, buffer, sizeof(buffer)), 0);  // nothing was written into the pipe
            close(reader);
            reader = -1;
        }
        if (listener >= 0) close(listener);
        listener = -1;
    }
}

TEST_F(NcFileOutput, ACancelledFolderChoiceChangesNothing) {
    output(std::nullopt);
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown[0].prompt, "処理を中止します。");
    EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
    EXPECT_EQ(out::state().outputCancelFlag, -1);
    EXPECT_EQ(filesUnder(temp), Names{});
    EXPECT_TRUE(mainSheetShown());

    // a folder outside the workbook's folder cannot come from the dialog: refused as a cancel
    Names refused;
    host->folders.onRefused = [&](std::string_view f, std::string_view) { refused.emplace_back(f); };
    host->dialogs.shown.clear();
    output(temp.string());
    EXPECT_EQ(refused, Names{temp.string()});
    EXPECT_EQ(host->dialogs.shown.at(0).prompt, "処理を中止します。");
    EXPECT_EQ(filesUnder(temp), Names{});
    EXPECT_TRUE(mainSheetShown());
}

// A program that a stop left without its closing lines, or an empty sheet, is not exported: no
// folder is asked for, nothing is written, the sheets stay as they are.
TEST_F(NcFileOutput, AnIncompleteProgramIsRefused) {
    auto& main = sheet("wsMainNcProgram");
    const auto refusedWith = [&](const char* what) {
        SCOPED_TRACE(what);
        host->dialogs.shown.clear();
        zel_NcFileOutput_outputMainNcProgram(nullptr, 0);
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt, kIncomplete);
        EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_TRUE(host->folders.titles.empty());
        EXPECT_EQ(filesUnder(temp), Names{});
        EXPECT_TRUE(mainSheetShown());
    };
    // the creation stopped at a section this build cannot write
    choose(6);
    create();
    ASSERT_EQ(abortFlag(), -1);
    main.setVisible(-1);
    main.select();
    refusedWith("stopped creation");
    program("O1234");
    main.put("B4", text("M30 "));
    refusedWith("M30 with a blank");
    program("");
    refusedWith("no first line");
    main.clearContents({1, 2, 90000, 2});
    refusedWith("empty sheet");
    program("O1234");
    main.put("B9", text("(AFTER)"));
    refusedWith("a line after M30");
}

TEST(NcWordValue, TheLastWordOfTheLetterOutsideComments) {
    struct Case {
        const char* line;
        const char* letter;
        const char* word;  // nullptr: nothing (Empty)
    };
    const Case cases[] = {
        {"G00X12.5(X99)X-3", "X", "-3"},
        {"(O12)N5", "O", nullptr},
        {"X+.5Y2", "X", "+.5"},
        {"O0012", "O", "0012"},
        {"X-1.5", "X", "-1.5"},
        {"O1234(GEAR)", "O", "1234"},
        {"X1-2", "X", "1"},
        {"XX5", "X", "5"},
        {"X", "X", nullptr},
        {"XA5", "X", nullptr},
        {"x5", "X", nullptr},
        {"", "O", nullptr},
        {"O12)O3", "O", "3"},
        {"(unclosed O5", "O", nullptr},
        {"N1X2", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const zel::core::Variant v = out::ncWordValue(c.line, c.letter);
        if (c.word)
            EXPECT_EQ(v, zel::core::Variant(std::string(c.word)));
        else
            EXPECT_TRUE(v.isEmpty());
    }
}

TEST_F(NcProgramTest, NcWordValueEntryGivesTextOrEmpty) {
    ZelValue args[2] = {zel::test::abiText("G00X12.5(X99)X-3"), zel::test::abiText("X")};
    ZelValue result{};
    zel_NcFileOutput_ncWordValue(&result, args, 2);
    ASSERT_EQ(result.kind, ZEL_STRING);
    EXPECT_EQ(std::string(result.text, static_cast<size_t>(result.length)), "-3");
    zel_ReleaseValue(&result);
    args[1] = zel::test::abiText("Y");
    zel_NcFileOutput_ncWordValue(&result, args, 2);
    EXPECT_EQ(result.kind, ZEL_EMPTY);
}

}  // namespace
