// Whole main NC programs against their expected text, one folder per case: input.txt sets the
// job up, program.txt holds column B of wsMainNcProgram from row 1 to its last non-empty row (one
// line per row), messages.txt the message boxes shown (each box on one line, its CR LF written as
// " / "; no file: no box). Here the sheet is also left unprotected where the run wrote it, whether
// it ended or a stage stopped it (a refusal by a cell writes nothing and leaves it as it stood).
//
// tests/nc/cases/: input.txt is a script of zelwork (`zelwork run tests/nc/cases/X/input.txt`
// plays the case and prints the program; ctest replays each case so, tests/nc/replay_case.cmake):
// it includes the start workbook (cases/start.txt, which this fixture sets up), puts its cells,
// calls the creation button's entry and prints column B. This test takes its put lines.
// tests/nc/writer_cases/: a process list handed to the writer directly, which no user's step
// does, so no script can replay them.
//
// input.txt, one command a line ("#" comments, words with blanks in double quotes):
//   put SHEET CELL VALUE   a cell (VALUE: a number when it reads as one, 'TEXT forces a text,
//                          "" is empty, =TRUE / =FALSE a truth value)
//   step KIND CODE LABEL TOOL OFFSET APPROACH
//                          a row of a process list handed to the writer directly (without the
//                          process checks); without step lines the creation button runs
//   include, call, print   the replay's lines (case_files.hpp), taken by zelwork alone
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/convert.hpp"
#include "core/errors.hpp"
#include "host/workbook.hpp"
#include "nc/case_files.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/program_sections.hpp"
#include "support/case_name.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::NcProgramTest;
using namespace zel::test::cases;

class ProgramCases : public NcProgramTest {
protected:
    void runCase(const fs::path& dir) {
        putDefaultPostSetting();
        zel::nc::ProcessList list;
        bool direct = false;
        for (const std::string& line : fileLines(dir / "input.txt")) {
            const auto w = words(line);
            if (w.empty() || w[0][0] == '#' || isReplayLine(w)) continue;
            if (w[0] == "put") {
                ASSERT_EQ(w.size(), 4u) << line;
                sheet(w[1]).put(w[2], cellValue(w[3]));
            } else if (w[0] == "step") {
                ASSERT_EQ(w.size(), 7u) << line;
                zel::nc::ProcessStep step;
                step.kind = static_cast<zel::nc::ProcessKind>(std::stoi(w[1]));
                step.code = static_cast<int16_t>(std::stoi(w[2]));
                step.label = w[3];
                step.tool = zel::core::Variant(w[4]);
                step.offset = zel::core::Variant(w[5]);
                step.approach = zel::wb::fromCell(cellValue(w[6]));
                list.append(step);
                direct = true;
            } else {
                FAIL() << "unknown command: " << line;
            }
        }
        const std::vector<std::string> before = programLines();
        const bool protectedBefore = sheet("wsMainNcProgram").isProtected();
        if (direct) {
            int16_t abortFlag = 0;
            zel::nc::NcProgramWriter::writeMainNcProgram(list, abortFlag);
        } else {
            create();
        }
        EXPECT_EQ(programLines(), fileLines(dir / "program.txt"));
        std::vector<std::string> boxes;
        for (const auto& b : host->dialogs.shown) boxes.push_back(oneLine(b.prompt));
        const fs::path messages = dir / "messages.txt";
        EXPECT_EQ(boxes, fs::exists(messages) ? fileLines(messages) : std::vector<std::string>{});
        // the sheet is left unprotected where the run wrote it, whether it ended or a stage stopped
        // it; a refusal by a cell writes nothing and leaves it as it stood
        if (programLines() != before)
            EXPECT_FALSE(sheet("wsMainNcProgram").isProtected());
        else
            EXPECT_EQ(sheet("wsMainNcProgram").isProtected(), protectedBefore);
    }
};

// The case folders, in the order of their names: those with an expected program.
std::vector<std::string> caseFolders() {
    std::vector<std::string> cases;
    for (const fs::path& folder : {casesFolder(), writerCasesFolder()})
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_directory() && fs::exists(e.path() / "program.txt")) cases.push_back(e.path().string());
    std::sort(cases.begin(), cases.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return cases;
}

TEST(ProgramCaseFolders, HoldAtLeastSixCases) { ASSERT_GE(caseFolders().size(), 6u); }

class ProgramCase : public ProgramCases, public ::testing::WithParamInterface<std::string> {};

TEST_P(ProgramCase, GivesItsProgram) {
    sheet("wsMainNcProgram").protect({});
    runCase(fs::path(GetParam()));
}

// One test per folder, named after it: radial_front_left is RadialFrontLeft.
INSTANTIATE_TEST_SUITE_P(EveryCaseFolder, ProgramCase, ::testing::ValuesIn(caseFolders()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             return zel::test::caseName(fs::path(i.param).filename().string());
                         });

}  // namespace
