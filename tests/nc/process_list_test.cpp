// The process list that a successful selection builds: step codes, labels and tool data.
#include <functional>

#include "nc/nc_fixture.hpp"
#include "support/case_name.hpp"

namespace {

using zel::test::kBack;
using zel::test::kBoth;
using zel::test::kFront;
using zel::test::NcProgramTest;
using zel::test::StepRow;
using Steps = std::vector<StepRow>;

// The list alone (runChecks), so that no section writer runs.
class ProcessListTable : public NcProgramTest {
public:
    // Public handles for the table's set-up functions.
    void choose_(int row) { choose(row); }
    void machined_(int row, bool yes) { machined(row, yes); }
    void sameTool_(int row, int from) { sameTool(row, from); }
    void endFace_(const char* face) { endFace(face); }
};

// The set-up steps of the table's cases.
using T = ProcessListTable;
// The free set-up functions forward to the fixture's public handles, so each row of kListCases can
// use a capturing lambda or a plain function such as axial. The cases show rows 6, 7 and 8 as the
// axial left, root and right flanks, rows 9 and 10 as the radial ones and rows 11 and 12 as the
// ball ones.
void choose(T& t, int row) { t.choose_(row); }
void axial(T& t) { t.choose_(6); }
void m(T& t, int row, bool yes) { t.machined_(row, yes); }
void same(T& t, int row, int from) { t.sameTool_(row, from); }
void face(T& t, const char* f) { t.endFace_(f); }

// One row of the parametrised table. setUp runs on a fresh fixture, and expected is the whole list
// in order as kind number, step code and label, the first three columns of the list table.
struct ListCase {
    const char* name;
    std::function<void(T&)> setUp;
    Steps expected;
};

// Every merge state and end face, with the step codes and labels of the list it gives (a table:
// one case a line).
// clang-format off
const ListCase kListCases[] = {
    {"position check", [](T& t) { choose(t, 5); }, {{1, 1, "CHECK"}}},
    {"tip chamfer", [](T& t) { choose(t, 13); }, {{5, 1, "SEMI"}}},
    {"axial, three tools", axial, {{2, 1, "AX L"}, {2, 2, "AX ROOT"}, {2, 3, "AX R"}}},
    {"axial, left only", [](T& t) { axial(t); m(t, 7, false); m(t, 8, false); }, {{2, 1, "AX L"}}},
    {"axial, root only", [](T& t) { axial(t); m(t, 6, false); m(t, 8, false); }, {{2, 2, "AX ROOT"}}},
    {"axial, right only", [](T& t) { axial(t); m(t, 6, false); m(t, 7, false); }, {{2, 3, "AX R"}}},
    {"axial, left and root on one tool", [](T& t) { axial(t); same(t, 7, 6); }, {{2, 4, "AX L ROOT"}, {2, 3, "AX R"}}},
    {"axial, left and right on one tool", [](T& t) { axial(t); same(t, 8, 6); }, {{2, 5, "AX L R"}, {2, 2, "AX ROOT"}}},
    {"axial, root and right on one tool", [](T& t) { axial(t); same(t, 8, 7); }, {{2, 1, "AX L"}, {2, 6, "AX ROOT R"}}},
    {"axial, one tool", [](T& t) { axial(t); same(t, 7, 6); same(t, 8, 6); }, {{2, 7, "AX L ROOT R"}}},
    {"axial, two flanks on two tools", [](T& t) { axial(t); m(t, 7, false); }, {{2, 1, "AX L"}, {2, 3, "AX R"}}},
    {"axial, left and root machined on one tool", [](T& t) { axial(t); m(t, 8, false); same(t, 7, 6); }, {{2, 4, "AX L ROOT"}}},
    {"axial, left and right machined on one tool", [](T& t) { axial(t); m(t, 7, false); same(t, 8, 6); }, {{2, 5, "AX L R"}}},
    {"axial, root and right machined on one tool", [](T& t) { axial(t); m(t, 6, false); same(t, 8, 7); }, {{2, 6, "AX ROOT R"}}},
    {"radial, front", [](T& t) { choose(t, 9); }, {{3, 1, "DIA DL"}, {3, 3, "DIA DR"}}},
    {"radial, back", [](T& t) { choose(t, 9); face(t, kBack); },
     {{3, 8, "DIA DL OPPOSITE SIDE"}, {3, 9, "DIA DR OPPOSITE SIDE"}}},
    {"radial, both faces", [](T& t) { choose(t, 9); face(t, kBoth); },
     {{3, 1, "DIA DL"}, {3, 8, "DIA DL OPPOSITE SIDE"}, {3, 3, "DIA DR"}, {3, 9, "DIA DR OPPOSITE SIDE"}}},
    {"radial, right only, both faces", [](T& t) { choose(t, 9); m(t, 9, false); face(t, kBoth); },
     {{3, 3, "DIA DR"}, {3, 9, "DIA DR OPPOSITE SIDE"}}},
    {"radial, one tool is still two steps", [](T& t) { choose(t, 9); same(t, 10, 9); }, {{3, 1, "DIA DL"}, {3, 3, "DIA DR"}}},
    {"ball, two tools, both faces", [](T& t) { choose(t, 11); face(t, kBoth); },
     {{4, 1, "BALL BL"}, {4, 8, "BALL BL OPPOSITE SIDE"}, {4, 3, "BALL BR"}, {4, 9, "BALL BR OPPOSITE SIDE"}}},
    {"ball, one tool, front", [](T& t) { choose(t, 11); same(t, 12, 11); }, {{4, 5, "BALL BL BR"}}},
    {"ball, one tool, back", [](T& t) { choose(t, 11); same(t, 12, 11); face(t, kBack); },
     {{4, 10, "BALL BL BR OPPOSITE SIDE"}}},
    {"ball, one tool, both faces", [](T& t) { choose(t, 11); same(t, 12, 11); face(t, kBoth); },
     {{4, 5, "BALL BL BR"}, {4, 10, "BALL BL BR OPPOSITE SIDE"}}},
    {"ball, one tool, no end face", [](T& t) { choose(t, 11); same(t, 12, 11); face(t, ""); }, {{4, 5, "BALL BL BR"}}},
    {"ball, left only, back", [](T& t) { choose(t, 11); m(t, 12, false); face(t, kBack); },
     {{4, 8, "BALL BL OPPOSITE SIDE"}}},
    {"every process in kind order", [](T& t) { for (int r : {13, 11, 9, 6, 5}) choose(t, r); same(t, 8, 6); },
     {{1, 1, "CHECK"}, {2, 5, "AX L R"}, {2, 2, "AX ROOT"}, {3, 1, "DIA DL"}, {3, 3, "DIA DR"},
      {4, 1, "BALL BL"}, {4, 3, "BALL BR"}, {5, 1, "SEMI"}}},
};
// clang-format on

class ProcessListCase : public ProcessListTable, public ::testing::WithParamInterface<ListCase> {};

// Only runChecks runs, so the list is built and no section is written. Every case must be a valid
// selection: the test expects no abort and no prompt.
TEST_P(ProcessListCase, StepCodesAndLabels) {
    const ListCase& c = GetParam();
    c.setUp(*this);
    runChecks();
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_EQ(steps(), c.expected);
    EXPECT_TRUE(prompts().empty());
}

// Each entry of kListCases becomes one test instance.
INSTANTIATE_TEST_SUITE_P(EveryMergeStateAndEndFace, ProcessListCase, ::testing::ValuesIn(kListCases),
                         zel::test::ByCaseName{});

// Checks the tool data of every row against the rows of the process table it should come from.
void expectSourceRows(NcProgramTest& t, zel::standin::Sheet& program, const std::vector<std::pair<int, int>>& rows) {
    // The list is read from the shared check state, so runChecks must have run first. In each
    // pair, first is the sheet row the tool data should come from and second is the process row.
    // The expected approach is that row number halved, so row 9 gives 4.5.
    const auto& list = zel::nc::NcProgramCheck::state().processList;
    ASSERT_EQ(list.count(), static_cast<int>(rows.size()));
    for (int r = 1; r <= list.count(); ++r) {
        SCOPED_TRACE(r);
        const auto& step = list.row(r);
        const std::string tr = std::to_string(rows[r - 1].first);
        EXPECT_EQ(step.tool, zel::core::Variant(program.get("I" + tr).text));
        EXPECT_EQ(step.offset, zel::core::Variant(program.get("J" + tr).text));
        EXPECT_EQ(step.approach, zel::core::Variant(rows[r - 1].second / 2.0));
        // A position check carries no speed or feed, so those are only checked to be empty.
        if (step.kind == zel::nc::ProcessKind::PositionCheck) {
            EXPECT_TRUE(step.speed.isEmpty());
            EXPECT_TRUE(step.feed.isEmpty());
            continue;
        }
        // the numbers the words carry ("1006rpm", "106mm/min"), as the sections write them
        const auto speed = program.get("N" + tr);
        // A speed cell may hold a number, as the test below sets with num(3000), or a text such as
        // "1006rpm". std::stod reads the leading number of the text, giving 1006. The feed follows
        // the same rule, so "106mm/min" gives 106.
        EXPECT_EQ(step.speed,
                  zel::core::Variant(speed.kind == zel::host::CellKind::Number ? speed.number : std::stod(speed.text)));
        EXPECT_EQ(step.feed, zel::core::Variant(std::stod(program.get("O" + tr).text)));
    }
}

// A merged step takes its tool data from the row of its first flank and its approach from the
// kind's first row. Sharing a tool between root and right (code 6) therefore gives the pair {7,
// 6}. Each radial flank keeps its own row, {9, 9} and {10, 9}, and the one-tool ball step gives
// {11, 11}.
TEST_F(NcProgramTest, ToolDataComeFromTheFirstFlankRowOfAStepAndTheApproachFromTheProcessRow) {
    choose(5);
    choose(6);
    sameTool(8, 7);  // root and right flank: code 6 takes row 7
    choose(9);
    choose(11);
    sameTool(12, 11);  // code 5 takes row 11
    // Both ball rows get the speed as a number rather than a text, which exercises the Number
    // branch of expectSourceRows.
    put(11, "N", num(3000));
    put(12, "N", num(3000));
    runChecks();
    ASSERT_EQ(abortFlag(), 0);
    EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"},
                              {2, 1, "AX L"},
                              {2, 6, "AX ROOT R"},
                              {3, 1, "DIA DL"},
                              {3, 3, "DIA DR"},
                              {4, 5, "BALL BL BR"}}));
    expectSourceRows(*this, sheet("wsMakeProgram"), {{5, 5}, {6, 6}, {7, 6}, {9, 9}, {10, 9}, {11, 11}});

    // the back-face steps take the rows of their flanks as well
    put(6, "B", text("―"));
    put(5, "B", text("―"));
    // With both faces, each radial and ball step is followed by its opposite-side step (codes 8, 9
    // and 10). That step reads the same source and process rows as its front-face step.
    endFace(kBoth);
    runChecks();
    ASSERT_EQ(abortFlag(), 0);
    EXPECT_EQ(steps(), (Steps{{3, 1, "DIA DL"},
                              {3, 8, "DIA DL OPPOSITE SIDE"},
                              {3, 3, "DIA DR"},
                              {3, 9, "DIA DR OPPOSITE SIDE"},
                              {4, 5, "BALL BL BR"},
                              {4, 10, "BALL BL BR OPPOSITE SIDE"}}));
    expectSourceRows(*this, sheet("wsMakeProgram"), {{9, 9}, {9, 9}, {10, 9}, {10, 9}, {11, 11}, {11, 11}});
}

// Here create() runs rather than runChecks alone, and the list is then exported as a 1-based
// table. Its columns are kind, code, label, tool, offset, speed, feed and approach.
TEST_F(NcProgramTest, TheListTableHasEightColumnsOfCellValues) {
    choose(5);
    // A text approach is stored as its number, so column 8 holds 2.5 and not the string.
    put(5, "P", text("2.5"));  // an approach as a text, read as its number
    create();
    const auto table = zel::nc::NcProgramCheck::state().processList.toTable();
    ASSERT_EQ(table.upper1(), 1);
    ASSERT_EQ(table.upper2(), 8);
    EXPECT_EQ(table(1, 1), zel::core::Variant::integer(1));
    EXPECT_EQ(table(1, 2), zel::core::Variant::integer(1));
    EXPECT_EQ(table(1, 3), zel::core::Variant("CHECK"));
    EXPECT_EQ(table(1, 4), zel::core::Variant("T5"));
    EXPECT_EQ(table(1, 5), zel::core::Variant("D5"));
    // The position check leaves the speed and feed columns empty rather than writing zero.
    EXPECT_TRUE(table(1, 6).isEmpty());
    EXPECT_TRUE(table(1, 7).isEmpty());
    EXPECT_EQ(table(1, 8), zel::core::Variant(2.5));
}

}  // namespace
