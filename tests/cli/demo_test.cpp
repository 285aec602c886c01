// `zelwork demo` as a person runs it: the example job of the hob generation, the axial- and
// radial-approach chamfer and the semitopping, with its progress lines on stderr and the gear/hob
// sheet's results and the six coordinate tables on stdout.
#include <gtest/gtest.h>

#include "cli/run_zelwork.hpp"
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zel::test::Outcome;
using zel::test::zelwork;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(ZelworkDemo, RecalculatesTheHobGenerationThenTheSixProcessesAndPrintsTheirTables) {
    const Outcome progress = zelwork("demo", "2>&1 >/dev/null");
    EXPECT_EQ(progress.status, 0) << progress.out;
    const auto p = lines(progress.out);
    ASSERT_EQ(p.size(), 8u) << progress.out;
    EXPECT_EQ(p[1], "zelwork demo: [1/7] hob generation (runHobGeneration) ... root diameter S11 = 35, undercut S9 = なし");
    EXPECT_EQ(p[2], "zelwork demo: [2/7] axial chamfer, left flank (calcAxisAppFlank L) ... 48 points, H6 = 済");
    EXPECT_EQ(p[3], "zelwork demo: [3/7] axial chamfer, right flank (calcAxisAppFlank R) ... 48 points, H8 = 済");
    EXPECT_EQ(p[4], "zelwork demo: [4/7] axial chamfer, root (calcAxisAppRoot) ... 38 points, H7 = 済");
    EXPECT_EQ(p[5], "zelwork demo: [5/7] radial chamfer, left flank (calcDiaApp L 0 0) ... 26 points, H9 = 済");
    EXPECT_EQ(p[6], "zelwork demo: [6/7] radial chamfer, right flank (calcDiaApp R 0 0) ... 26 points, H10 = 済");
    EXPECT_EQ(p[7], "zelwork demo: [7/7] tip chamfer (semitopping) (calcSemiTop 3 2 2 0) ... 1 point, H13 = 済");

    const Outcome tables = zelwork("demo", "2>/dev/null");
    EXPECT_EQ(tables.status, 0);
    const auto t = lines(tables.out);
    // The gear/hob sheet's seven results, then the six tables, each block closed by an empty line.
    constexpr size_t h = 9;
    ASSERT_EQ(t.size(), h + 6u * 3u + 48u + 48u + 38u + 26u + 26u + 1u) << tables.out;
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
    EXPECT_EQ(t[h + 201], "## tip chamfer (semitopping): wsSemitopCoordinates B8:G8, tool angle 0 deg");
    EXPECT_EQ(t[h + 202], "C [deg]\tY [mm]\tX [mm]\tmirror C [deg]\tmirror Y [mm]\tmirror X [mm]");
    // the tool position and its mirror for the other flank: (C, Y, X) and (-C, -Y, X)
    {
        std::istringstream row(t[h + 203]);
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

TEST(ZelworkDemo, ItsScriptRunsTheSameJob) {
    const Outcome r = zelwork("demo --script | " + std::string(ZEL_TEST_EMULATOR) + " '" + ZEL_ZELWORK_PATH +
                                  "' --lib '" + ZEL_LIBRARY_PATH + "' run -",
                              "2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "35\n済\n済\n済\n済\n済\n済\n");
}

}  // namespace
