// The NC program and the results it is made from hold for the sheets as they stand, played as the
// user plays them with `zelwork run` on the demo's job: a reader of the hob generation's results
// refuses results made for other gear or hob cells (a hob value changed, a refused recalculation);
// the creation refuses a process whose mark stayed while its input was written with events off;
// the output refuses a program made from other sheets than the ones as they stand (a setting,
// gear, process sheet or process table changed since, a refused creation, a loaded job) and
// writes nothing, while a hand edit of the program sheet is written. Done again in the sound
// order, the work gives the program of that order from the start.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/zelwork.hpp"

namespace {

using zel::test::demoScript;
using zel::test::lines;
using zel::test::Outcome;
using zel::test::TempFolder;
using zel::test::zelwork;

namespace fs = std::filesystem;

// The demo up to its NC file (the program created and written into the workbook's folder).
std::string demoUpToSave() { return demoScript("# the job saved into the job database"); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const std::string kMarker = "--after-the-demo--";
const std::string kMarkerLines = zel::test::markerLines(kMarker);

std::optional<std::string> fileText(const fs::path& p) {
    if (!fs::exists(p)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a script left: its output lines after the marker's (all of them without a marker), the
// NC file in the workbook's folder and the one in its subfolder "out".
struct Played {
    std::vector<std::string> after;
    std::optional<std::string> file;
    std::optional<std::string> outFile;
};

Played play(const std::string& script) {
    Played played;
    TempFolder dir("program");
    EXPECT_FALSE(dir.path.empty());
    fs::create_directory(dir.path / "out");
    const Outcome run = zel::test::runInFolder(dir.path, script);
    EXPECT_EQ(run.status, 0) << run.out;
    played.after = zel::test::linesAfter(run.out, kMarker).value_or(lines(run.out));
    played.file = fileText(dir.path / "O1234.txt");
    played.outFile = fileText(dir.path / "out" / "O1234.txt");
    return played;
}

std::string box(const std::string& icon, const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& t : texts) joined += (joined.empty() ? "\"" : ",\"") + t + "\"";
    return "[message] {\"kind\":\"ok\",\"icon\":\"" + icon + "\",\"title\":\"\",\"lines\":[" + joined +
           "],\"answer\":\"ok\"}";
}

const std::string kStaleHobResults =
    box("critical", {"ホブ創成図の歯形が現在の歯車・ホブ諸元で計算されていません。",
                     "先にホブ創成図で歯形を再計算してください。", "処理を中止します。"});
const std::string kStaleProgram =
    box("critical", {"NCプログラムが現在のシートの内容と一致していません。",
                     "再度NCプログラムの作成を行ってから、出力してください。", "処理を中止します。"});
std::string staleProcess(const std::string& process) {
    return box("", {"「" + process + "」の計算結果が、現在の入力から計算されたものではありません。",
                    "計算してから、再度NCプログラムの作成を行ってください。", "処理を中止します。"});
}
const std::string kWritten = "O1234 を作成しました。";

const std::string kRecalculateRoot = "call goToMenu\ncall goToChamferZ\ncall calcChamferZRoot\n";
const std::string kRecalculateBallAndTip =
    "call goToMenu\ncall goToChamferB\ncall calcChamferB_L\n"
    "call goToMenu\ncall goToChamferB\ncall calcChamferB_R\n"
    "call goToMenu\ncall goToSemitopGeneration\ncall calcSemitopGeneration\n";
const std::string kRecalculateAll =
    "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_L\n"
    "call goToMenu\ncall goToChamferZ\ncall calcChamferZ_R\n" +
    kRecalculateRoot +
    "call goToMenu\ncall goToChamferX\ncall calcChamferX_L\n"
    "call goToMenu\ncall goToChamferX\ncall calcChamferX_R\n" +
    kRecalculateBallAndTip;
const std::string kCreate = "call goToMenu\ncall goToMakeProgram\nselect wsMakeProgram\ncall createNcProgram\n";
const std::string kOutput = "answer-folder out\ncall outputMainNcProgram\n";

bool anyLineHas(const std::vector<std::string>& out, const std::string& text) {
    for (const std::string& line : out)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// A hob value changed after the demo's job was calculated: the root chamfer pressed before the
// hob generation refuses the root diameter of the old hob (which lay 0.2 mm below the new root)
// and stays uncalculated; the hob generation, then the root, the ball deburring and the
// semitopping give the program of the new hob value entered before the first hob generation.
TEST(ZelworkProgramMatchesSheets, AHobChangeRefusesTheOldRootDiameterUntilTheHobGenerationRuns) {
    const Played played = play(demoUpToSave() + kMarkerLines + "type wsHobGeneration C19 2.3\n" +
                               zel::test::expectingRefusal(kRecalculateRoot) + "print wsMakeProgram H7\n" +
                               "call goToMenu\ncall goToHobGeneration\ncall runHobGeneration\n" + kRecalculateRoot +
                               "print wsMakeProgram H7\n" + kRecalculateBallAndTip + kCreate + kOutput);
    ASSERT_GE(played.after.size(), 3u);
    EXPECT_EQ(played.after[0], kStaleHobResults);
    EXPECT_EQ(played.after[1], "");
    EXPECT_TRUE(anyLineHas(played.after, "済"));
    const Played fromStart =
        play(replaced(demoUpToSave(), "put wsHobGeneration C19 2.5\n", "put wsHobGeneration C19 2.3\n"));
    ASSERT_TRUE(played.outFile && fromStart.file);
    EXPECT_EQ(*played.outFile, *fromStart.file);
    // the new hob value moves the root path: the demo's own program differs
    ASSERT_TRUE(played.file);
    EXPECT_NE(*played.outFile, *played.file);
}

// 20 teeth changed to 30 (tip diameter and start diameters with them) with a hob whose tip radius
// the hob generation refuses: S5 to S11 keep the 20-tooth values (the root diameter 35 would put
// the root path 10 mm into the teeth), which neither the root chamfer nor the ball deburring takes
// for the 30-tooth gear. With the tip radius mended, the hob generation and then the root succeed.
TEST(ZelworkProgramMatchesSheets, ARefusedHobGenerationLeavesNoResultsThatPassForCurrent) {
    const std::string hobGeneration = "call goToMenu\ncall goToHobGeneration\ncall runHobGeneration\n";
    const Played played =
        play(demoUpToSave() + kMarkerLines +
             "type wsHobGeneration C5 30\ntype wsHobGeneration C13 64\n"
             "type wsChamferZ C28 58.5\ntype wsChamferZ E28 58.5\n"
             // (root angles of 5 on 30 teeth put the root point into the flank beside the space)
             "type wsChamferZ C30 2\ntype wsChamferZ E30 2\n"
             "type wsChamferB C4 58\ntype wsChamferB C20 62\n"
             "type wsHobGeneration C22 3\n" +
             zel::test::expectingRefusal(hobGeneration) + "print wsHobGeneration S11\n" +
             zel::test::expectingRefusal(kRecalculateRoot) + "print wsMakeProgram H7\n" +
             "call goToMenu\ncall goToChamferB\nexpect-refusal\ncall calcChamferB_L\nprint wsMakeProgram H11\n" +
             "type wsHobGeneration C22 0.76\n" + hobGeneration + kRecalculateRoot + "print wsMakeProgram H7\n");
    const std::vector<std::string> expected = {box("", {"刃先Rが大きすぎます。", "刃先Rを見直して下さい。"}),
                                               box("", {"描画を中止します。"}),
                                               "35",
                                               kStaleHobResults,
                                               "",
                                               kStaleHobResults,
                                               "",
                                               "済"};
    EXPECT_EQ(played.after, expected);
}

// After the demo's program was created and written: each change, then the output button. The
// output refuses with its message and writes nothing.
TEST(ZelworkProgramMatchesSheets, TheOutputRefusesAProgramTheSheetsNoLongerGive) {
    struct Case {
        const char* what;
        std::string lines;
        std::string lastBoxBefore;  // the message the change itself shows, "" none
    };
    const Case cases[] = {
        {"the controller of the post-processor setting", "put wsPostSettings L10 OKUMA\n", ""},
        {"the number of teeth", "type wsHobGeneration C5 21\n", ""},
        {"the number of teeth with events off", "app events off\ntype wsHobGeneration C5 21\napp events on\n", ""},
        {"a ball-deburring input", "type wsChamferB D21 0.6\n", ""},
        {"an offset number of the process table", "type wsMakeProgram J6 5\n", ""},
        {"a creation refused for a stale mark",
         "app events off\ntype wsChamferB D21 0.6\napp events on\n" + zel::test::expectingRefusal(kCreate),
         staleProcess("ボールエンドミルバリ取り")},
        {"a job load that fails in the hob generation",
         "put wsHobGeneration C17 0\ncall saveToDatabase True\nput wsHobGeneration C17 1\n"
         "call goToMenu\ncall showSavedJobs\nselect wsSavedDataList B14\nanswer no\n"
         "expect-refusal\ncall wsSavedDataList.loadSelectedJob\nselect wsMakeProgram\n",
         "ID : 1 のデータを最後まで読み込めませんでした。"},
        {"a creation refused for a process left out",
         "type wsMakeProgram B5 ―\ntype wsMakeProgram B6 ―\ntype wsMakeProgram B9 ―\ntype wsMakeProgram B11 ―\n"
         "type wsMakeProgram B13 ―\n" +
             zel::test::expectingRefusal(kCreate) +
             "type wsMakeProgram B5 ○\ntype wsMakeProgram B6 ○\n"
             "type wsMakeProgram B9 ○\ntype wsMakeProgram B11 ○\ntype wsMakeProgram B13 ○\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played played =
            play(demoUpToSave() + kMarkerLines + c.lines + "expect-refusal\ncall outputMainNcProgram\n");
        ASSERT_FALSE(played.after.empty());
        EXPECT_EQ(played.after.back(), kStaleProgram);
        if (!c.lastBoxBefore.empty()) {
            EXPECT_TRUE(anyLineHas(played.after, c.lastBoxBefore));
        }
        EXPECT_FALSE(anyLineHas(played.after, kWritten));
        EXPECT_FALSE(played.outFile.has_value());
        ASSERT_TRUE(played.file);
    }
}

// A cell that no part of the program reads, changed after the creation: the finished tooth
// thickness C11 (it draws the chart alone) and S16 of the setting sheet (it goes nowhere). The
// output writes the program as it was created, byte for byte the demo's file.
TEST(ZelworkProgramMatchesSheets, ACellNoPartOfTheProgramReadsLeavesTheOutputAsCreated) {
    const std::string cases[] = {"type wsHobGeneration C11 0.3\n", "put wsPostSettings S16 \"#599\"\n",
                                 "app events off\ntype wsHobGeneration C11 0.3\napp events on\n"};
    for (const std::string& change : cases) {
        SCOPED_TRACE(change);
        const Played played = play(demoUpToSave() + kMarkerLines + change + kOutput);
        ASSERT_TRUE(played.outFile && played.file);
        EXPECT_EQ(*played.outFile, *played.file);
        EXPECT_FALSE(anyLineHas(played.after, kStaleProgram));
        EXPECT_TRUE(anyLineHas(played.after, kWritten));
    }
}

// A tip diameter written with events off keeps every mark: the creation names each process whose
// results were made from other inputs and writes nothing; each calculation again, and the program
// is that of the new tip diameter from the start.
TEST(ZelworkProgramMatchesSheets, TheCreationRefusesResultsMadeFromOtherInputsThanTheMarkSays) {
    const std::string change = "app events off\ntype wsHobGeneration C13 43.8\napp events on\n";
    const Played played = play(
        demoUpToSave() + kMarkerLines + change + "print wsMakeProgram H6:H13\n" + zel::test::expectingRefusal(kCreate) +
        "call goToMenu\ncall goToHobGeneration\ncall runHobGeneration\n" + kRecalculateAll + kCreate + kOutput);
    ASSERT_GE(played.after.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(played.after.begin(), played.after.begin() + 8),
              std::vector<std::string>(8, "済"));
    EXPECT_EQ(played.after[8], staleProcess("歯側面面取（軸方向アプローチ）"));
    const Played fromStart =
        play(replaced(demoUpToSave(), "put wsHobGeneration C13 44\n", "put wsHobGeneration C13 43.8\n"));
    ASSERT_TRUE(played.outFile && fromStart.file && played.file);
    EXPECT_EQ(*played.outFile, *fromStart.file);
    EXPECT_NE(*played.outFile, *played.file);
}

// A hand edit of the program sheet is the user's: it is written.
TEST(ZelworkProgramMatchesSheets, AHandEditOfTheProgramIsWritten) {
    const Played played = play(demoUpToSave() + kMarkerLines + "put wsMainNcProgram B6 \"(HAND EDIT)\"\n" + kOutput);
    ASSERT_TRUE(played.outFile && played.file);
    EXPECT_NE(played.outFile->find("(HAND EDIT)\r\n"), std::string::npos);
    EXPECT_EQ(played.after.back().find(kWritten) != std::string::npos, true);
}

// The demo's job saved and loaded back: the loaded job's program is not written until it is made
// again; after the recalculation the creation gives the demo's program byte for byte.
TEST(ZelworkProgramMatchesSheets, ASavedJobLoadedBackCreatesTheSameProgramAfterItsRecalculation) {
    const Played played = play(demoScript() + kMarkerLines + "expect-refusal\ncall outputMainNcProgram\n" +
                               kRecalculateAll + kCreate + kOutput);
    ASSERT_FALSE(played.after.empty());
    EXPECT_EQ(played.after[0], kStaleProgram);
    ASSERT_TRUE(played.outFile && played.file);
    EXPECT_EQ(*played.outFile, *played.file);
}

}  // namespace
