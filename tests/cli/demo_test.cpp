// `zelwork demo` as a person runs it: from the menu (its database files and set-up form, its view
// and process switches), the example job of the hob generation, the axial- and radial-approach
// chamfer, the ball deburring and the semitopping, the NC program and the saved job loaded back,
// with its progress lines on stderr, the gear/hob sheet's results and the eight coordinate tables
// on stdout, and the NC file in the folder of --out.
#include <gtest/gtest.h>

#include "cli/demo_saved_job.hpp"
#include "layout/make_program.hpp"
#include "nc/nc_format.hpp"
#include "nc/process_kinds.hpp"
#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zel::test::fileBytes;
using zel::test::Outcome;
using zel::test::TempFolder;
using zel::test::zelwork;

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ZelworkDemo, RecalculatesTheHobGenerationThenTheEightProcessesAndWritesTheNcFile) {
    TempFolder out("demo");
    ASSERT_FALSE(out.path.empty());
    const std::string outArg = " --out '" + (out.path / "nc").string() + "'";  // created by the demo
    const Outcome progress = zelwork("demo" + outArg, "2>&1 >/dev/null");
    EXPECT_EQ(progress.status, 0) << progress.out;
    const auto p = lines(progress.out);
    ASSERT_EQ(p.size(), 14u) << progress.out;
    // the menu: the two databases, in a temporary folder of their own, chosen with its file buttons
    // and prepared in its set-up form; then its view of the menu alone and the four process switches
    EXPECT_EQ(
        p[1],
        "zelwork demo: menu: database files (zelwork-demo-settings.db, zelwork-demo-jobs.db) in a temporary folder, "
        "chosen (pickSettingsDbFile, pickJobDbFile) and prepared (openDatabaseSetupForm) ... tables "
        "POST_PROGRAM_ZEL and ALL_DATA_ZEL created, setting 5軸(4軸)NC旋盤_左軸（マスター） added");
    EXPECT_EQ(
        p[2],
        "zelwork demo: menu: the menu alone (showMenuOnly), then the four process switches ticked ... wsChamferZ, "
        "wsChamferX, wsChamferB, wsSemitopGeneration hidden, then shown by their switches");
    EXPECT_EQ(p[3],
              "zelwork demo: [1/9] hob generation (menu goToHobGeneration, runHobGeneration) ... root diameter S11 = "
              "35, undercut S9 = なし");
    EXPECT_EQ(p[4],
              "zelwork demo: [2/9] axial chamfer, left flank (menu goToChamferZ, wsChamferZ calcChamferZ_L) ... 48 "
              "points, H6 = 済");
    EXPECT_EQ(p[5],
              "zelwork demo: [3/9] axial chamfer, right flank (menu goToChamferZ, wsChamferZ calcChamferZ_R) ... 48 "
              "points, H8 = 済");
    EXPECT_EQ(p[6],
              "zelwork demo: [4/9] axial chamfer, root (menu goToChamferZ, wsChamferZ calcChamferZRoot) ... 38 points, "
              "H7 = 済");
    EXPECT_EQ(p[7],
              "zelwork demo: [5/9] radial chamfer, left flank (menu goToChamferX, wsChamferX calcChamferX_L) ... 26 "
              "points, H9 = 済");
    EXPECT_EQ(p[8],
              "zelwork demo: [6/9] radial chamfer, right flank (menu goToChamferX, wsChamferX calcChamferX_R) ... 26 "
              "points, H10 = 済");
    EXPECT_EQ(p[9],
              "zelwork demo: [7/9] ball deburring, left flank (menu goToChamferB, wsChamferB calcChamferB_L) ... 27 "
              "points, H11 = 済");
    EXPECT_EQ(p[10],
              "zelwork demo: [8/9] ball deburring, right flank (menu goToChamferB, wsChamferB calcChamferB_R) ... 27 "
              "points, H12 = 済");
    EXPECT_EQ(p[11],
              "zelwork demo: [9/9] tip chamfer (semitopping) (menu goToSemitopGeneration, wsSemitopGeneration "
              "calcSemitopGeneration) ... 1 point, H13 = 済");
    // the NC program holds a section of every process kind
    EXPECT_EQ(p[12],
              "zelwork demo: NC program of position check, axial chamfer, radial chamfer, ball deburring, tip chamfer "
              "... 405 "
              "lines, O1234.txt");
    // the job saved, its number of teeth changed and the job loaded back
    EXPECT_EQ(p[13],
              "zelwork demo: saved job (saveToDatabase; menu showSavedJobs, wsSavedDataList loadSelectedJob) ... "
              "stored as ID 1 in "
              "zelwork-demo-jobs.db; wsHobGeneration C5 20 changed to 21, loaded back: C5 = 20, process choices and "
              "machine restored, 8 of 8 done marks cleared");
    const fs::path file = out.path / "nc" / "O1234.txt";
    EXPECT_EQ(fileBytes(file), fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));
    // the databases went with their temporary folder: the output folder holds the NC file alone
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(out.path / "nc"))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"O1234.txt"});

    // a second run replaces the file
    const Outcome tables = zelwork("demo" + outArg, "2>/dev/null");
    EXPECT_EQ(tables.status, 0);
    const auto t = lines(tables.out);
    // The gear/hob sheet's seven results, then the eight tables, each block closed by an empty line,
    // then the NC file's path.
    constexpr size_t h = 9;
    ASSERT_EQ(t.size(), h + 8u * 3u + 48u + 48u + 38u + 26u + 26u + 27u + 27u + 1u + 1u) << tables.out;
    EXPECT_EQ(t.back(), "## NC program file: " + file.string());
    EXPECT_EQ(t[0], "## hob generation: wsHobGeneration S5:S11");
    EXPECT_EQ(t[1], "S5\tchamfer start diameter [mm]\t44");
    EXPECT_EQ(t[5], "S9\tundercut\tなし");
    EXPECT_EQ(t[7], "S11\troot diameter [mm]\t35");
    EXPECT_EQ(t[8], "");
    EXPECT_EQ(t[h + 0], "## axial chamfer, left flank: wsChamferZCoordinates B8:E55, tool angle 90 deg");
    EXPECT_EQ(t[h + 51], "## axial chamfer, right flank: wsChamferZCoordinates J8:M55, tool angle 90 deg");
    EXPECT_EQ(t[h + 102], "## axial chamfer, root: wsChamferZCoordinates F8:I45, tool angle 90 deg");
    EXPECT_EQ(t[h + 143], "## radial chamfer, left flank: wsChamferXCoordinates B8:E33, tool angle 30 deg");
    EXPECT_EQ(t[h + 172], "## radial chamfer, right flank: wsChamferXCoordinates F8:I33, tool angle 30 deg");
    EXPECT_EQ(t[h + 201], "## ball deburring, left flank: wsChamferBCoordinates B8:E34, tool angle 0 deg");
    EXPECT_EQ(t[h + 231], "## ball deburring, right flank: wsChamferBCoordinates F8:I34, tool angle 0 deg");
    // the ball path ends on the centre line of the tooth space, where the right one begins
    EXPECT_EQ(t[h + 229].substr(0, 4), "0\t0\t");
    EXPECT_EQ(t[h + 233].substr(0, 4), "0\t0\t");
    EXPECT_EQ(t[h + 261], "## tip chamfer (semitopping): wsSemitopCoordinates B8:G8, tool angle 0 deg");
    EXPECT_EQ(t[h + 262], "C [deg]\tY [mm]\tX [mm]\tmirror C [deg]\tmirror Y [mm]\tmirror X [mm]");
    // the tool position and its mirror for the other flank: (C, Y, X) and (-C, -Y, X)
    {
        std::istringstream row(t[h + 263]);
        double v[6] = {};
        for (double& x : v) row >> x;
        EXPECT_NEAR(v[0], 20.14550193719236, 1e-12 * 20.1);
        EXPECT_EQ(v[3], -v[0]);
        EXPECT_EQ(v[4], -v[1]);
        EXPECT_EQ(v[5], v[2]);
    }
    // the radial left flank has the right flank's C values with the opposite sign
    EXPECT_EQ(std::strtod(t[h + 145].c_str(), nullptr), -std::strtod(t[h + 174].c_str(), nullptr));
    // the left table ends at the start point, where the right one begins mirrored and the root
    // begins as it is
    const double start = std::strtod(t[h + 49].c_str(), nullptr);
    EXPECT_NEAR(start, 16.34598418984755, 1e-12 * 16.3);
    EXPECT_EQ(std::strtod(t[h + 53].c_str(), nullptr), -start);
    EXPECT_EQ(std::strtod(t[h + 104].c_str(), nullptr), start);
}

// The axial-approach step of the NC file, against the coordinate tables the demo prints: one
// block per point of the joined path (left flank, then the root and the right flank without
// their first point, which is where the table before ends), each C word the table's C with the
// side's sign, each changed Z word the table's Z, the first block the left flank's first point.
// A named pipe at O1234.txt in the folder of --out: the NC file is refused (the pipe is neither
// opened nor replaced) without the overwrite question, for which the demo queues no answer (none is
// left unused): the saved-job step after it still saves and loads the job.
TEST(ZelworkDemo, ANamedPipeAtTheNcFileLeavesNoAnswerToTheSavedJob) {
    TempFolder out("demo-pipe");
    ASSERT_FALSE(out.path.empty());
    const fs::path pipe = out.path / "O1234.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const Outcome progress = zelwork("demo --out '" + out.path.string() + "'", "2>&1 >/dev/null");
    EXPECT_NE(progress.status, 0) << progress.out;
    const auto p = lines(progress.out);
    ASSERT_GE(p.size(), 14u) << progress.out;
    EXPECT_TRUE(p[12].starts_with("zelwork demo: NC program of ")) << p[12];
    EXPECT_NE(progress.out.find("not written: "), std::string::npos) << progress.out;
    EXPECT_EQ(progress.out.find("left unused"), std::string::npos) << progress.out;
    EXPECT_TRUE(
        p.back().starts_with("zelwork demo: saved job (saveToDatabase; menu showSavedJobs, wsSavedDataList "
                             "loadSelectedJob) ... stored as ID 1 in zelwork-demo-jobs.db;"))
        << progress.out;
    EXPECT_TRUE(p.back().ends_with("8 of 8 done marks cleared")) << p.back();
    struct stat st {};
    ASSERT_EQ(lstat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(ZelworkDemo, TheAxialSectionIsWhatTheCoordinateTablesSay) {
    using zel::nc::NcProgramCheck::formatNc;
    TempFolder out("demo");
    ASSERT_FALSE(out.path.empty());
    const Outcome run = zelwork("demo --out '" + out.path.string() + "'", "2>/dev/null");
    ASSERT_EQ(run.status, 0);
    const auto t = lines(run.out);
    struct Point {
        double c, y, x, z;
    };
    auto table = [&](size_t first, size_t rows) {
        std::vector<Point> points;
        for (size_t i = first; i < first + rows; ++i) {
            std::istringstream in(t.at(i));
            Point p{};
            in >> p.c >> p.y >> p.x >> p.z;
            points.push_back(p);
        }
        return points;
    };
    constexpr size_t h = 9;
    ASSERT_EQ(t.at(h + 1), "C [deg]\tY [mm]\tX [mm]\tZ [mm]");
    const auto left = table(h + 2, 48), right = table(h + 53, 48), root = table(h + 104, 38);
    std::vector<Point> path(left);
    path.insert(path.end(), root.begin() + 1, root.end());
    path.insert(path.end(), right.begin() + 1, right.end());

    std::vector<std::string> program;
    {
        std::istringstream in(fileBytes(out.path / "O1234.txt"));
        for (std::string line; std::getline(in, line);) program.push_back(line.substr(0, line.size() - 1));  // CR
    }
    const auto loop = std::find(program.begin(), program.end(), "IF[#512EQ-1]GOTO22");
    ASSERT_NE(loop, program.end());
    const auto retract = std::find(loop, program.end(), "G00Z[#503]");
    ASSERT_NE(retract, program.end());
    const std::vector<std::string> blocks(loop + 1, retract);
    ASSERT_EQ(blocks.size(), 1 + path.size());  // the start row and every point
    EXPECT_EQ(blocks[0], "G00X" + formatNc(2 * path[0].x) + "Y" + formatNc(-path[0].y) + "C[" + formatNc(path[0].c) +
                             "+#513+#522+#523]");
    for (size_t i = 1; i < path.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& block = blocks[i + 1];
        const std::string side = path[i].c >= 0 ? "+" : "-";
        EXPECT_NE(block.find("C[" + formatNc(path[i].c) + "+#513+#522" + side + "#523]"), std::string::npos) << block;
        if (path[i].z != path[i - 1].z) {
            EXPECT_NE(block.find("Z[[" + formatNc(path[i].z)), std::string::npos) << block;
        }
        EXPECT_EQ(block.find("999999"), std::string::npos) << block;
    }
    EXPECT_EQ(blocks[1].rfind("G01", 0), 0u);
    EXPECT_EQ(blocks[1].substr(blocks[1].size() - 4), "F200");
    // the smallest radius of the three tables, on the diameter
    double minR = 1e9;
    for (const Point& p : path) minR = std::min(minR, std::sqrt(p.x * p.x + p.y * p.y));
    EXPECT_EQ(*(loop - 5), "G00X" + formatNc(2 * minR) + "(ADJUST X VALUE)");
}

// The script runs in a folder of its own: the workbook's folder of `run` is the current one, where
// it makes its two database files and the NC file.
TEST(ZelworkDemo, ItsScriptRunsTheSameJob) {
    TempFolder dir("demo");
    ASSERT_FALSE(dir.path.empty());
    const Outcome r = zelwork("demo --script | (cd '" + dir.path.string() + "' && " + std::string(ZEL_TEST_EMULATOR) +
                                  " '" + ZEL_ZELWORK_PATH + "' --lib '" + ZEL_LIBRARY_PATH + "' run -)",
                              "2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string tableAdded =
        "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"ZELを使用するためのテーブルを"
        "データベースに追加しました。\",\"ZELを使用することが出来ます。\"],\"answer\":\"ok\"}";
    const std::vector<std::string> expected = {
        tableAdded,
        "[message] {\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":[\"データベースに "
        "「5軸(4軸)NC旋盤_左軸（マスター）」 を"
        "追加しました。\"],\"answer\":\"ok\"}",
        tableAdded,
        "35",
        "済",
        "済",
        "済",
        "済",
        "済",
        "済",
        "済",
        "済",
        // the settings form opens on the empty machine cell J15, then loads the setting
        "[message] "
        "{\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":["
        "\"加工設備が空欄かデータベースにデータがありません。\"],"
        "\"answer\":\"ok\"}",
        "[message] {\"kind\":\"ok\",\"icon\":\"information\",\"title\":\"\",\"lines\":[\"O1234 "
        "を作成しました。\"],\"answer\":\"ok\"}",
        "[message] "
        "{\"kind\":\"ok\",\"icon\":\"\",\"title\":\"\",\"lines\":["
        "\"データベースに未登録のデータを、ID1として追加しました。\"],"
        "\"answer\":\"ok\"}",
        "True",
        "[message] "
        "{\"kind\":\"yesno\",\"icon\":\"question\",\"title\":\"確認\",\"lines\":["
        "\"データベースに現在のデータを保存しますか？\"],"
        "\"answer\":\"no\"}",
        // the number of teeth of the saved job, back after the load
        "20",
    };
    EXPECT_EQ(lines(r.out), expected);
    EXPECT_EQ(fileBytes(dir.path / "O1234.txt"), fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));
}

}  // namespace

namespace zel::test {
namespace {

// The demo's saved job checks the choice cell of every process kind, the machine, and the done
// mark of every process of the table of process kinds.
TEST(ZelworkDemoSavedJob, ChecksTheCellsOfEveryProcessKind) {
    namespace mp = layout::make_program;
    std::vector<std::string> choices, marks;
    for (const nc::ProcessKindRow& kind : nc::processKinds()) choices.push_back("B" + std::to_string(kind.firstRow));
    choices.push_back(mp::kMachine);
    for (mp::DoneMark mark : mp::doneMarks()) marks.push_back("H" + std::to_string(mp::rowOf(mark)));
    EXPECT_EQ(std::vector<std::string>(std::begin(cli::kDemoChoiceCells), std::end(cli::kDemoChoiceCells)), choices);
    EXPECT_EQ(std::vector<std::string>(std::begin(cli::kDemoDoneMarks), std::end(cli::kDemoDoneMarks)), marks);
}

}  // namespace
}  // namespace zel::test
