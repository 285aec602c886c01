// The NC file output end to end on a temporary folder: the folder choice, the file name rules,
// the "%" lines, the exact bytes, the overwrite question, the cancel, the refused names and the
// refused incomplete program; the file put in place whole or not at all (failures injected at
// each step through the file seam, and a real one), and only a regular file of the chosen folder
// written (links, hard links, pipes, folders, a folder swapped between the choice and the write);
// and ncWordValue.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/convert.hpp"
#include "exports/declare.hpp"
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
    const std::string cause = reason == "Too many levels of symbolic links" ? " はリンクになっているため、開けません。"
                                                                            : " を開けません。";
    return "フォルダ 「" + folder.string() + "」" + cause + "\r\n原因：" + reason + "\r\n処理を中止します。";
}

// A hook on the steps of the file operations for the life of the object.
class StepHook {
public:
    explicit StepHook(zel::wb::FileStepHook hook) { zel::wb::setFileStepHook(std::move(hook)); }
    ~StepHook() { zel::wb::setFileStepHook({}); }
    StepHook(const StepHook&) = delete;
    StepHook& operator=(const StepHook&) = delete;
};

std::string bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Every file under a folder, as paths relative to it, sorted.
Names filesUnder(const fs::path& dir) {
    Names names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (!e.is_directory()) names.push_back(fs::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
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
        host->folders.onUnscripted = [](std::string_view title) { ADD_FAILURE() << "unscripted folder choice " << title; };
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
    EXPECT_EQ(bytes(folder / "O1234.txt"), bytes(casesFolder() / "file_output_main/O1234.txt"));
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
    EXPECT_EQ(bytes(book / "O1234.txt"), bytes(folder / "O1234.txt"));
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
        {"1234", "True", "O.txt"},               // neither "O" nor ";": no name
        {"o1234", "True", "O.txt"},              // a lower-case o does not count
        {"1234", "False", nullptr},              // no name at all: would be the hidden ".txt"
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
        {"nc", "O1234.nc"}, {"EIA", "O1234.EIA"}, {"tar.gz", "O1234.tar.gz"}, {"", "O1234."},
        {"../txt", nullptr}, {"t/x", nullptr}, {"t\\x", nullptr}, {"t\rx", nullptr}, {"..", nullptr},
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
        {text("True"), true},  {CellValue::ofBoolean(true), true}, {text("TRUE"), false},
        {text("true"), false}, {text("False"), false},              {CellValue{}, false},
        {num(1), false},       {text(" True"), false},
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
            EXPECT_EQ(bytes(folder / "O7.txt"), std::string(cell) == "M6" ? percent + body : body + percent);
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
    EXPECT_EQ(bytes(folder / "O1234.txt"), "old");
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
    EXPECT_EQ(bytes(folder / "O1234.txt"), bytes(casesFolder() / "file_output_main/O1234.txt"));
}

// A link standing where the file goes is replaced: nothing is written through it.
TEST_F(NcFileOutput, ALinkAtTheFilesPlaceIsReplacedNotFollowed) {
    std::ofstream(temp / "outside.txt") << "outside";
    fs::create_symlink(temp / "outside.txt", folder / "O1234.txt");
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    EXPECT_EQ(bytes(temp / "outside.txt"), "outside");
    EXPECT_FALSE(fs::is_symlink(folder / "O1234.txt"));
    EXPECT_EQ(bytes(folder / "O1234.txt"), bytes(casesFolder() / "file_output_main/O1234.txt"));
}

// A failure at any step of the write (a full disk, a failing flush or rename, a file that cannot
// be created) keeps the old file byte for byte, leaves no temporary file and says why; the
// success message is not shown.
TEST_F(NcFileOutput, AFailedWriteKeepsTheOldFileAndTellsTheReason) {
    using zel::wb::FileStep;
    struct Case {
        FileStep step;
        int error;
        const char* reason;
    };
    const Case cases[] = {
        {FileStep::Write, ENOSPC, "No space left on device"},
        {FileStep::Flush, EIO, "Input/output error"},
        {FileStep::Rename, EACCES, "Permission denied"},
        {FileStep::CreateFile, EDQUOT, "Disk quota exceeded"},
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
                EXPECT_EQ(bytes(folder / "O1234.txt"), old);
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
    EXPECT_EQ(bytes(folder / "O1234.txt"), old);
    EXPECT_EQ(prompts().back(), notCreated("File too large", true));
    ASSERT_EQ(fs::file_size(casesFolder() / "file_output_main/O1234.txt"), 607u);
}

// A folder in which this user may not create files, or a read-only program: the system's reason,
// nothing written. (The super-user may write anywhere; there the injected failures above stand
// for it.)
TEST_F(NcFileOutput, AReadOnlyFolderOrFileIsToldWithTheReason) {
    if (geteuid() == 0) GTEST_SKIP() << "the super-user is never refused";
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    output(folder.string());
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(filesUnder(temp), Names{});
    EXPECT_EQ(prompts(), Names{notCreated("Permission denied", false)});

    // a read-only program in a writable folder stays as well, as an output into it would fail
    std::ofstream(folder / "O1234.txt") << "old";
    fs::permissions(folder / "O1234.txt", fs::perms::owner_read);
    host->dialogs.shown.clear();
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    output(folder.string());
    EXPECT_EQ(bytes(folder / "O1234.txt"), "old");
    EXPECT_EQ(filesUnder(folder), Names{"O1234.txt"});
    EXPECT_EQ(prompts().back(), notCreated("Permission denied", true));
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
        {"removed", [&] { fs::remove_all(folder); }, "No such file or directory"},
        {"a file", [&] { fs::remove_all(folder); std::ofstream(folder) << "x"; }, "Not a directory"},
        {"a link to a folder outside", [&] { fs::rename(folder, moved); fs::create_directory_symlink(outside, folder); },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& p : {folder, moved, outside}) fs::remove_all(p);
        fs::create_directories(folder);
        fs::create_directories(outside);
        host->dialogs.shown.clear();
        sheet("wsMainNcProgram").setVisible(-1);
        // the change comes between the folder choice and the write
        const StepHook hook([&](zel::wb::FileStep step) {
            if (step == zel::wb::FileStep::OpenFolder) c.change();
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
    const StepHook hook([&](zel::wb::FileStep step) {
        if (step == zel::wb::FileStep::CreateFile) {
            fs::rename(folder, moved);
            fs::create_directory_symlink(outside, folder);
        }
        return 0;
    });
    output(folder.string());
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(filesUnder(moved), Names{"O1234.txt"});
    EXPECT_EQ(bytes(moved / "O1234.txt"), bytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(prompts().back(), "O1234 を作成しました。");
}

// Links among the folder's parents are the machine's own layout (a workbook kept under a linked
// folder): followed. Only the folder's own name may not be a link.
TEST_F(NcFileOutput, LinksAboveTheFolderAreFollowed) {
    fs::create_directory_symlink(book, temp / "linked");
    out::writeSheetToNcFile(zel::core::Variant((temp / "linked" / "nc").string()), "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ", 3, 2, "True", "True",
                            "True", "txt");
    EXPECT_EQ(bytes(folder / "O1234.txt"), bytes(casesFolder() / "file_output_main/O1234.txt"));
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
    EXPECT_EQ(bytes(other), "shared");
    EXPECT_EQ(fs::hard_link_count(other), 1u);
    EXPECT_EQ(bytes(folder / "O1234.txt"), bytes(casesFolder() / "file_output_main/O1234.txt"));
    EXPECT_EQ(fs::status(folder / "O1234.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A folder, a named pipe or a socket at the file's name is never opened (a pipe would hold the
// host until someone reads it): refused before the overwrite question, left as it is.
TEST_F(NcFileOutput, SomethingOtherThanAFileAtTheNameIsRefused) {
    const fs::path target = folder / "O1234.txt";
    const std::string refused = "フォルダ内の 「O1234.txt」 はファイルではないため、上書きできません。\r\n処理を中止します。";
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
        {"G00X12.5(X99)X-3", "X", "-3"}, {"(O12)N5", "O", nullptr},   {"X+.5Y2", "X", "+.5"},
        {"O0012", "O", "0012"},          {"X-1.5", "X", "-1.5"},       {"O1234(GEAR)", "O", "1234"},
        {"X1-2", "X", "1"},              {"XX5", "X", "5"},            {"X", "X", nullptr},
        {"XA5", "X", nullptr},           {"x5", "X", nullptr},         {"", "O", nullptr},
        {"O12)O3", "O", "3"},            {"(unclosed O5", "O", nullptr}, {"N1X2", "", nullptr},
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
