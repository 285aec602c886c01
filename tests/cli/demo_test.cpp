// `zelwork demo` as a person runs it: the example job of the hob generation, the axial- and
// radial-approach chamfer and the ball deburring, with its progress lines on stderr, the gear/hob
// sheet's results and the seven coordinate tables on stdout, and the NC file in the folder of --out.
#include <gtest/gtest.h>

#include "cli/run_zelwork.hpp"
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zel::test::Outcome;
using zel::test::zelwork;

namespace fs = std::filesystem;

// A fresh folder of its own under the system's temporary folder, removed at the end.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zelwork-demo-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

std::string fileBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ZelworkDemo, RecalculatesTheHobGenerationThenTheSevenProcessesAndWritesTheNcFile) {
    TempFolder out;
    ASSERT_FALSE(out.path.empty());
    const std::string outArg = " --out '" + (out.path / "nc").string() + "'";  // created by the demo
    const Outcome progress = zelwork("demo" + outArg, "2>&1 >/dev/null");
    EXPECT_EQ(progress.status, 0) << progress.out;
    const auto p = lines(progress.out);
    ASSERT_GE(p.size(), 10u) << progress.out;
    EXPECT_EQ(p[1], "zelwork demo: [1/8] hob generation (runHobGeneration) ... root diameter S11 = 35, undercut S9 = なし");
    EXPECT_EQ(p[2], "zelwork demo: [2/8] axial chamfer, left flank (wsChamferZ calcChamferZ_L) ... 48 points, H6 = 済");
    EXPECT_EQ(p[3], "zelwork demo: [3/8] axial chamfer, right flank (wsChamferZ calcChamferZ_R) ... 48 points, H8 = 済");
    EXPECT_EQ(p[4], "zelwork demo: [4/8] axial chamfer, root (wsChamferZ calcChamferZRoot) ... 38 points, H7 = 済");
    EXPECT_EQ(p[5], "zelwork demo: [5/8] radial chamfer, left flank (wsChamferX calcChamferX_L) ... 26 points, H9 = 済");
    EXPECT_EQ(p[6], "zelwork demo: [6/8] radial chamfer, right flank (wsChamferX calcChamferX_R) ... 26 points, H10 = 済");
    EXPECT_EQ(p[7], "zelwork demo: [7/8] ball deburring, left flank (wsChamferB calcChamferB_L) ... 27 points, H11 = 済");
    EXPECT_EQ(p[8], "zelwork demo: [8/8] ball deburring, right flank (wsChamferB calcChamferB_R) ... 27 points, H12 = 済");
    // the NC program holds the sections this library can write
    EXPECT_EQ(p.back().rfind("zelwork demo: NC program of position check", 0), 0u) << p.back();
    EXPECT_EQ(p.back().substr(p.back().size() - 9), "O1234.txt") << p.back();
    const fs::path file = out.path / "nc" / "O1234.txt";
    EXPECT_EQ(fileBytes(file), fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));

    // a second run replaces the file
    const Outcome tables = zelwork("demo" + outArg, "2>/dev/null");
    EXPECT_EQ(tables.status, 0);
    const auto t = lines(tables.out);
    // The gear/hob sheet's seven results, then the seven tables, each block closed by an empty line,
    // then the NC file's path.
    constexpr size_t h = 9;
    ASSERT_EQ(t.size(), h + 7u * 3u + 48u + 48u + 38u + 26u + 26u + 27u + 27u + 1u) << tables.out;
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
    // the radial left flank has the right flank's C values with the opposite sign
    EXPECT_EQ(std::strtod(t[h + 145].c_str(), nullptr), -std::strtod(t[h + 174].c_str(), nullptr));
    // the left table ends at the start point, where the right one begins mirrored and the root
    // begins as it is
    const double start = std::strtod(t[h + 49].c_str(), nullptr);
    EXPECT_NEAR(start, 16.34598418984755, 1e-12 * 16.3);
    EXPECT_EQ(std::strtod(t[h + 53].c_str(), nullptr), -start);
    EXPECT_EQ(std::strtod(t[h + 104].c_str(), nullptr), start);
}

// The script runs in a folder of its own: the workbook's folder of `run` is the current one.
TEST(ZelworkDemo, ItsScriptRunsTheSameJob) {
    TempFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const Outcome r = zelwork("demo --script | (cd '" + dir.path.string() + "' && " + std::string(ZEL_TEST_EMULATOR) +
                                  " '" + ZEL_ZELWORK_PATH + "' --lib '" + ZEL_LIBRARY_PATH + "' run -)",
                              "2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "35\n済\n済\n済\n済\n済\n済\n済\n[message] {\"kind\":\"ok\",\"icon\":\"information\",\"title\":\"\","
                     "\"lines\":[\"O1234 を作成しました。\"],\"answer\":\"ok\"}\n");
    EXPECT_EQ(fileBytes(dir.path / "O1234.txt"), fileBytes(fs::path(ZEL_TEST_SOURCE_DIR) / "cli/cases/demo/O1234.txt"));
}

}  // namespace
