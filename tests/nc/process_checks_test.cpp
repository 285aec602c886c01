// The checks of the chosen processes: messages, questions, the choice cells they write, and what
// a refused creation leaves behind.
#include "nc/nc_fixture.hpp"

namespace {

using zel::test::kBack;
using zel::test::kBoth;
using zel::test::kStop;
using zel::test::NcProgramTest;
using zel::test::StepRow;
using Steps = std::vector<StepRow>;
using zel::host::CellRange;

std::string lines3(const std::string& a, const std::string& b) { return a + "\r\n" + b + "\r\n" + kStop; }

const std::string kReview = "見直してから、再度NCプログラムの作成を行ってください。";
const std::string kCalculate = "計算してから、再度NCプログラムの作成を行ってください。";

// A successful selection first, so that a refused one shows that it keeps the list. The checks
// alone (runChecks), so that no section writer runs.
class ProcessChecks : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        choose(5);
        runChecks();
        ASSERT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
        host->dialogs.shown.clear();
        put(5, "B", text("―"));
        auto& main = sheet("wsMainNcProgram");
        main.setVisible(0);
        sheet("wsMakeProgram").select();
    }
    void expectRefused() {
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(sheet("wsMainNcProgram").get("B3"), text("O9999(OLD)"));
        EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 1);
    }
};

TEST_F(ProcessChecks, EveryChosenCheckRunsAfterAnEarlierOneFailed) {
    choose(6);
    put(7, "H", text(""));
    choose(9);
    put(10, "H", text("済 "));
    choose(11);
    machined(11, false);
    put(11, "H", text(""));  // not machined: no mark needed
    put(12, "H", text(""));
    choose(13);
    put(13, "G", text("なし"));  // not read
    put(13, "H", text(""));
    runChecks();
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             lines3("「歯側面面取（軸方向アプローチ）」に計算されていない工程があります。", kCalculate),
                             lines3("「歯側面面取（径方向アプローチ）」に計算されていない工程があります。", kCalculate),
                             lines3("「ボールエンドミルバリ取り」に計算されていない工程があります。", kCalculate),
                             lines3("「歯先面取り（セミトップ）」に計算されていない工程があります。", kCalculate),
                         }));
    for (const auto& box : host->dialogs.shown) {
        EXPECT_EQ(box.buttons, zel::host::kOkOnly);
        EXPECT_EQ(box.title, "");
    }
    expectRefused();
}

TEST_F(ProcessChecks, SameToolWithDifferentDataIsRefused) {
    struct Case {
        const char* column;
        zel::host::CellValue value;
    };
    const Case cases[] = {{"J", text("D99")},    {"K", text("flat")},    {"L", text("other")},
                          {"N", text("999rpm")}, {"O", text("1mm/min")}, {"O", text("106.5mm/min")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column));
        host->dialogs.shown.clear();
        put(6, "B", text("○"));
        sameTool(7, 6);
        sameTool(8, 6);
        put(7, c.column, c.value);  // the root differs in one value
        runChecks();
        EXPECT_EQ(
            prompts(),
            (std::vector<std::string>{lines3("「歯側面面取（軸方向アプローチ）」で、工具番号が同じなのに、オフセット番"
                                             "号、工具種別、工具名称・型式、回転数、送り、のいづれかの値が異なります。",
                                             kReview)}));
        expectRefused();
    }
    // the ball deburring's pair
    put(6, "B", text("―"));
    choose(11);
    sameTool(12, 11);
    put(12, "K", text("flat"));
    host->dialogs.shown.clear();
    runChecks();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{lines3("「ボールエンドミルバリ取り」で、工具番号が同じなのに、オフセット番号、"
                                               "工具種別、工具名称・型式、回転数、送り、のいづれかの値が異なります。",
                                               kReview)}));
    expectRefused();
}

// The speed and the feed compare as the numbers the program writes: a number beside its word with
// the unit is one speed (both write S1006), so the three flanks stay one step. A shared tool's
// speed that is no number is refused by its own cell.
TEST_F(ProcessChecks, SpeedAndFeedCompareAsTheNumbersTheProgramWrites) {
    struct Case {
        const char* column;
        zel::host::CellValue value;
    };
    const Case same[] = {{"N", num(1006)}, {"N", text("1006.0rpm")}, {"O", num(106)}, {"O", text("106.00mm/min")}};
    for (const Case& c : same) {
        SCOPED_TRACE(std::string(c.column) + std::to_string(&c - same));
        host->dialogs.shown.clear();
        choose(6);
        sameTool(7, 6);
        sameTool(8, 6);
        put(7, c.column, c.value);
        runChecks();
        EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        EXPECT_EQ(steps(), (Steps{{2, 7, "AX L ROOT R"}}));
    }
    host->dialogs.shown.clear();
    put(7, "N", text("1006 rpm!"));
    runChecks();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("NCプログラム作成の回転数（N7）「1006 rpm!」を数値として読めません", 0), 0u)
        << prompts()[0];
    EXPECT_TRUE(steps().empty());
}

// Cell values compare as the host language compares them: two equal texts are one tool, "T6" and
// "T06" are not (the program writes each as it stands); two empty cells are one tool, an empty
// cell and 0 too, a number and its text are not. A tool number the program cannot take is then
// refused by the cell of the step that writes it (a merged step's first row).
TEST_F(ProcessChecks, ToolNumbersCompareAsCellValues) {
    const auto refusedTool = [&](const std::string& shown) {
        const std::string start = "NCプログラム作成の工具番号（I6）" + shown;
        return !prompts().empty() && prompts().back().rfind(start, 0) == 0;
    };
    choose(6);
    machined(7, false);
    sameTool(8, 6);
    runChecks();
    EXPECT_EQ(steps(), (Steps{{2, 5, "AX L R"}}));

    put(8, "I", text("T06"));
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);  // equal names, other numbers: asked
    runChecks();
    EXPECT_EQ(steps(), (Steps{{2, 1, "AX L"}, {2, 3, "AX R"}}));
    EXPECT_EQ(prompts().size(), 1u);
    host->dialogs.shown.clear();

    put(6, "I", zel::host::CellValue::empty());
    put(8, "I", zel::host::CellValue::empty());
    runChecks();
    EXPECT_EQ(prompts().size(), 1u);  // one step, no question
    EXPECT_TRUE(refusedTool("が空欄です。")) << ::testing::PrintToString(prompts());
    host->dialogs.shown.clear();

    put(6, "I", num(0));
    runChecks();
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_TRUE(refusedTool("「0」")) << ::testing::PrintToString(prompts());
    host->dialogs.shown.clear();

    // 0 and the empty text are different tools; their equal names ask
    put(8, "I", text(""));
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    runChecks();
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_TRUE(refusedTool("「0」")) << ::testing::PrintToString(prompts());
    host->dialogs.shown.clear();

    put(6, "I", num(1));
    put(8, "I", text("1"));
    put(8, "L", text("another"));
    runChecks();
    EXPECT_EQ(prompts().size(), 1u);  // other names: no question
    EXPECT_TRUE(refusedTool("「1」")) << ::testing::PrintToString(prompts());
}

TEST_F(ProcessChecks, SameToolNameWithOtherNumbersAsksOnceAndYesKeepsSeparateTools) {
    choose(6);
    for (int row : {6, 7, 8}) put(row, "L", text(""));  // empty names are equal
    host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    runChecks();
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    const auto& box = host->dialogs.shown[0];
    EXPECT_EQ(box.prompt,
              "「歯側面面取（軸方向アプローチ）」で、工具名称・型式が同じなのに、工具番号が違います。\r\n"
              "このまま、別工具で加工しますか？");
    EXPECT_EQ(box.buttons, zel::host::kYesNo | zel::host::kQuestion);
    EXPECT_EQ(box.title, "確認");
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_EQ(steps(), (Steps{{2, 1, "AX L"}, {2, 2, "AX ROOT"}, {2, 3, "AX R"}}));
}

TEST_F(ProcessChecks, SameToolNameAnsweredNoStopsTheCreation) {
    choose(11);
    put(12, "L", text("EM11"));
    host->dialogs.scriptAnswer(zel::host::kAnswerNo);
    runChecks();
    EXPECT_EQ(prompts(), (std::vector<std::string>{
                             "「ボールエンドミルバリ取り」で、工具名称・型式が同じなのに、工具番号が違います。\r\n"
                             "このまま、別工具で加工しますか？",
                             kStop}));
    EXPECT_EQ(host->dialogs.shown[1].buttons, zel::host::kOkOnly);
    expectRefused();
}

TEST_F(ProcessChecks, AllUnmachinedAnsweredYesTakesTheProcessOutThroughTheChoiceCell) {
    auto& program = sheet("wsMakeProgram");
    std::vector<CellRange> changes;
    program.onChange = [&](zel::standin::Sheet&, const CellRange& r) { changes.push_back(r); };
    program.protect({});  // the choice cells are input cells
    choose(5);
    choose(6);
    for (int row : {6, 7, 8}) machined(row, false);
    choose(9);
    machined(9, false);
    machined(10, false);
    choose(11);
    machined(11, false);
    put(12, "G", text(""));  // anything but "あり" is not machined
    for (int k = 0; k < 3; ++k) host->dialogs.scriptAnswer(zel::host::kAnswerYes);
    endFace(kBack);
    runChecks();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{
                  "「歯側面面取（軸方向アプローチ）」で、左歯面、歯底、右歯面の全てが加工「なし」となっています。\r\n"
                  "「歯側面面取（軸方向アプローチ）は加工しなくても良いですか？",
                  "「歯側面面取（径方向アプローチ）」で、左歯面、右歯面の全てが加工「なし」となっています。\r\n"
                  "「歯側面面取（径方向アプローチ）は加工しなくても良いですか？",
                  "「ボールエンドミルバリ取り」で、左歯面・右歯面の全てが加工「なし」となっています。\r\n"
                  "「ボールエンドミルバリ取り」は加工しなくても良いですか？",
                  // the "―" written above now counts in the end-face checks
                  lines3("裏側端面を加工を選択しているのに裏側端面を加工出来る工法が選択されていません。", kReview)}));
    for (const char* cell : {"B6", "B9", "B11"}) EXPECT_EQ(program.get(cell), text("―")) << cell;
    EXPECT_EQ(changes, (std::vector<CellRange>{{6, 2, 6, 2}, {9, 2, 9, 2}, {11, 2, 11, 2}}));
    expectRefused();

    // with the front end face the remaining position check makes the list
    host->dialogs.shown.clear();
    endFace("表側（Z+側）端面");
    runChecks();
    EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ProcessChecks, AllUnmachinedAnsweredNoStops) {
    choose(9);
    machined(9, false);
    machined(10, false);
    host->dialogs.scriptAnswer(zel::host::kAnswerNo);
    runChecks();
    ASSERT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts()[1], kStop);
    EXPECT_EQ(sheet("wsMakeProgram").get("B9"), text("○"));
    expectRefused();
}

TEST_F(ProcessChecks, EndFaceChecksRunOnlyAfterAllStepChecksPassed) {
    choose(6);
    endFace("");
    runChecks();
    EXPECT_EQ(
        prompts(),
        (std::vector<std::string>{lines3("歯側面面取（軸方向アプローチ）は、裏側端面を加工出来ません。", kReview)}));
    expectRefused();

    host->dialogs.shown.clear();
    endFace(kBoth);
    put(7, "H", text(""));
    runChecks();  // the failed step check ends the selection before the end-face checks
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("計算されていない"), std::string::npos);
    expectRefused();
}

TEST_F(ProcessChecks, BackFaceWithoutAProcessForIt) {
    // B9 and B11 "―" (the fixture) and the back end face: refused, also with nothing chosen
    choose(13);
    endFace(kBack);
    runChecks();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{
                  lines3("裏側端面を加工を選択しているのに裏側端面を加工出来る工法が選択されていません。", kReview)}));
    expectRefused();

    host->dialogs.shown.clear();
    put(13, "B", text("―"));
    runChecks();
    EXPECT_EQ(prompts().size(), 1u);
    expectRefused();

    // an empty choice cell is not "―": no message, and a tip chamfer alone makes the list
    host->dialogs.shown.clear();
    choose(13);
    put(9, "B", text(""));
    runChecks();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(steps(), (Steps{{5, 1, "SEMI"}}));
}

// No step at all is refused with its cause (the creation button's cases: creation_stops_test).
TEST_F(ProcessChecks, NoStepAtAllIsRefusedWithItsCause) {
    runChecks();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{lines3("NCプログラムを作成する工程が選択されていません。",
                                               "工程を選択してから、再度NCプログラムの作成を行ってください。")}));
    EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
    expectRefused();
}

// The end-face checks keep a program at 10 steps: the axial approach machines the front face
// only (at most 1 + 3 + 2 + 2 + 1 = 9 steps), without it both faces give 1 + 4 + 4 + 1 = 10.
TEST_F(ProcessChecks, TheMostStepsAProgramCanHave) {
    for (int row : {5, 9, 11, 13}) choose(row);
    endFace(kBoth);
    runChecks();
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_EQ(steps().size(), 10u);

    // with the axial approach as well it would be 13 steps: refused by the end-face check
    host->dialogs.shown.clear();
    sheet("wsMakeProgram").select();
    sheet("wsMainNcProgram").setVisible(0);
    choose(6);
    runChecks();
    EXPECT_EQ(
        prompts(),
        (std::vector<std::string>{lines3("歯側面面取（軸方向アプローチ）は、裏側端面を加工出来ません。", kReview)}));
    EXPECT_EQ(abortFlag(), -1);
    EXPECT_EQ(steps().size(), 10u);
}

TEST_F(ProcessChecks, MoreThanTenStepsAreRefused) {
    auto& s = zel::nc::NcProgramCheck::state();
    s.abortFlag = 0;
    EXPECT_TRUE(zel::nc::NcProgramCheck::withinStepLimit(10));
    EXPECT_TRUE(prompts().empty());
    EXPECT_FALSE(zel::nc::NcProgramCheck::withinStepLimit(11));
    EXPECT_EQ(prompts(), (std::vector<std::string>{lines3("NCプログラムの工程数が10を超えています。", kReview)}));
    EXPECT_EQ(s.abortFlag, -1);
}

}  // namespace
