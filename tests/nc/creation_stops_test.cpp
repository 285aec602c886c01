// Every stop of the NC program creation says why, as the user meets it at the creation button:
// the message (its lines, OK and the critical icon), the abort flag, and nothing written: the
// program of the earlier run, the process list and the hidden program sheet stay as they were.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "core/runtime.hpp"
#include "standin/formulas.hpp"
#include "nc/case_files.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/nc_section_moves.hpp"
#include "support/build_kind.hpp"

ZEL_DECLARE_PROCEDURE(NcFileOutput, outputMainNcProgram);

namespace {

namespace fs = std::filesystem;
using zel::test::kStop;
using zel::test::NcProgramTest;
using zel::test::StepRow;
using Steps = std::vector<StepRow>;
using Lines = std::vector<std::string>;

const std::string kReview = "見直してから、再度NCプログラムの作成を行ってください。";
std::string box(const std::string& cause, const std::string& second = kReview) {
    return cause + "\r\n" + second + "\r\n" + kStop;
}

// An earlier creation wrote a whole program (the position check of the job O1234); then the
// user changes the table and presses the button again.
class CreationStops : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        putDefaultPostSetting();
        put(5, "B", text("○"));
        sheet("wsMakeProgram").put("E19", text("O1234"));
        create();
        ASSERT_EQ(abortFlag(), 0);
        earlier = programLines();
        ASSERT_EQ(earlier.back(), "M30");
        put(5, "B", text("―"));
        leaveProgramSheet();
    }
    void leaveProgramSheet() {
        host->dialogs.shown.clear();
        sheet("wsMainNcProgram").setVisible(0);
        sheet("wsMakeProgram").select();
    }
    // The refused creation: the boxes, the last one critical, and nothing written.
    void expectStopped(const Lines& boxes) {
        EXPECT_EQ(prompts(), boxes);
        ASSERT_FALSE(host->dialogs.shown.empty());
        EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(host->dialogs.shown.back().title, "");
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
    }

    // Replays a radial case folder with E17 emptied (refused), then with its E17 (its program).
    void refusedThenWrittenWithTheEndFace(const char* name);
    // The put lines of a case folder's input (its replay lines are the fixture's and this test's).
    void replay(const fs::path& input) {
        using namespace zel::test::cases;
        for (const std::string& line : fileLines(input)) {
            const auto w = words(line);
            if (w.empty() || w[0][0] == '#' || isReplayLine(w)) continue;
            ASSERT_TRUE(w.size() == 4 && w[0] == "put") << line;
            sheet(w[1]).put(w[2], cellValue(w[3]));
        }
    }

    Lines earlier;

public:
    void choose_(int row) { choose(row); }
    void replay_(const char* caseName) { replay(zel::test::cases::casesFolder() / caseName / "input.txt"); }
    void put_(int row, const std::string& column, const zel::host::CellValue& v) { put(row, column, v); }
    void machined_(int row, bool yes) { machined(row, yes); }
    void sameTool_(int row, int from) { sameTool(row, from); }
    void endFace_(const char* face) { endFace(face); }
    void answerYes() { host->dialogs.scriptAnswer(zel::host::kAnswerYes); }
};

struct StopCase {
    const char* name;
    std::function<void(CreationStops&)> setUp;
    Lines boxes;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

const std::string kRadial = "「歯側面面取（径方向アプローチ）」";
const std::string kBall = "「ボールエンドミルバリ取り」";
const std::string kAxial = "「歯側面面取（軸方向アプローチ）」";

using zel::host::CellValue;
const StopCase kStopCases[] = {
    {"RadialWithoutEndFace",
     [](CreationStops& t) {
         t.choose_(9);
         t.endFace_("");
     },
     {box(kRadial + "の加工する端面（E17）が選択されていません。")}},
    {"BallOnTwoToolsWithoutEndFace",
     [](CreationStops& t) {
         t.choose_(11);
         t.endFace_("");
     },
     {box(kBall + "の加工する端面（E17）が選択されていません。")}},
    {"RadialAndBallWithoutEndFaceEachSayIt",
     [](CreationStops& t) {
         t.choose_(9);
         t.choose_(11);
         t.machined_(9, false);
         t.endFace_("");
     },
     {box(kRadial + "の加工する端面（E17）が選択されていません。"),
      box(kBall + "の加工する端面（E17）が選択されていません。")}},
    {"NothingChosen",
     [](CreationStops&) {},
     {box("NCプログラムを作成する工程が選択されていません。",
          "工程を選択してから、再度NCプログラムの作成を行ってください。")}},
    {"EveryChosenProcessLeftOut",
     [](CreationStops& t) {
         t.choose_(9);
         t.machined_(9, false);
         t.machined_(10, false);
         t.answerYes();
     },
     {kRadial + "で、左歯面、右歯面の全てが加工「なし」となっています。\r\n"
                "「歯側面面取（径方向アプローチ）は加工しなくても良いですか？",
      box("選択した工程が全て加工しないことになり、NCプログラムを作成する工程がありません。",
          "工程を選択してから、再度NCプログラムの作成を行ってください。")}},
};

class CreationStopCases : public CreationStops, public ::testing::WithParamInterface<StopCase> {};

// ---- the numbers and words of the process table, each refused by its cell ----------------------
// Read through the input reader as the sheet's layout states each cell: one box (the cause with
// the cell and its value, what to enter, the stop line), then the whole run stops before anything
// is written: the earlier program stays, the program sheet is not shown.
std::string refused(const std::string& cause, const std::string& request) {
    return "NCプログラム作成の" + cause + "\r\n" + request + "\r\n" + kStop;
}
// The approaches' domains: above 0 (or any number) within what the program writes.
const std::string kApproachWords = "0より大きく99999.999以下の数値";
const std::string kPositiveApproach = kApproachWords + "を入力してください。";
const std::string kAxialCaseApproachWords = "0.4995以上99999.999以下の数値";
const std::string kAxialCaseApproach = kAxialCaseApproachWords + "を入力してください。";
const std::string kRadialCaseApproachWords = "3以上99999.999以下の数値";
const std::string kRadialCaseApproach = kRadialCaseApproachWords + "を入力してください。";
const std::string kWholeWord = "0より大きく99999999以下の整数";
// a feed of the tooth-path blocks: any that does not round to F0
const std::string kFeedWord = "0.5以上99999999以下の数値";
const std::string kToolWord = "「T」と8桁以内の1以上の整数";
const std::string kOffsetWord = "「D」と8桁以内の0以上の整数";
const std::string kProgramWord = "「O」と8桁以内の1以上の整数";
std::string commentRequest(const std::string& cell) {
    return "セル" + cell +
           "には「(」「)」「%"
           "」と改行などの制御文字を含まない、48バイト（半角48文字、全角16文字）以内の文字を入力してください。";
}
std::string noChoice(const std::string& cell, const std::string& value) {
    return "セル" + cell + "「" + value + "」は選べる値ではありません。";
}
std::string machinedRequest(const std::string& cell) {
    return "セル" + cell + "には「あり」か「なし」を入力するか、空欄にしてください。";
}
std::string markRequest(const std::string& cell) {
    return "セル" + cell + "には「○」か「―」を入力するか、空欄にしてください。";
}
const std::string kMarkRequest = markRequest("B9"), kMarkRequest6 = markRequest("B6"),
                  kMarkRequest11 = markRequest("B11"), kMarkRequest13 = markRequest("B13");

// The position check (row 5) reads the tool, the offset and the approach; the axial approach's
// left flank alone (row 6) the speed and the feed as well.
void positionCheck(CreationStops& t) { t.choose_(5); }
void axialLeftFlank(CreationStops& t) {
    t.choose_(6);
    t.machined_(7, false);
    t.machined_(8, false);
}
void radialLeftFlank(CreationStops& t) {
    t.choose_(9);
    t.machined_(10, false);
}
void tipChamfer(CreationStops& t) { t.choose_(13); }
// The same flanks with the coordinate tables of a case, whose moves the creation judges: an approach
// outside what its cell holds is refused once they are, with the part of its range that computes.
void axialLeftFlankCase(CreationStops& t) {
    t.replay_("axial_three_flanks_one_tool");
    axialLeftFlank(t);
}
void radialLeftFlankCase(CreationStops& t) {
    t.replay_("radial_front_left");
    radialLeftFlank(t);
}

struct RefusedCell {
    const char* name;
    void (*process)(CreationStops&);
    const char* cell;
    CellValue value;
    std::string box;
};
void PrintTo(const RefusedCell& c, std::ostream* os) { *os << c.name; }

const RefusedCell kRefusedCells[] = {
    // the approach: above 0 (0 starts at the end face, below 0 inside it), a number, not a truth value,
    // within what the program writes (8 digits with three decimals)
    {"ApproachZero", positionCheck, "P5", CellValue::ofNumber(0),
     refused("アプローチ量（P5）「0」は" + kApproachWords + "ではありません。",
             "アプローチ量には" + kPositiveApproach)},
    {"ApproachInsideTheFace", positionCheck, "P5", CellValue::ofNumber(-5),
     refused("アプローチ量（P5）「-5」は" + kApproachWords + "ではありません。",
             "アプローチ量には" + kPositiveApproach)},
    {"ApproachTrue", positionCheck, "P5", CellValue::ofBoolean(true),
     refused("アプローチ量（P5）「TRUE」を数値として読めません。", "アプローチ量には" + kPositiveApproach)},
    {"ApproachEmpty", positionCheck, "P5", CellValue::empty(),
     refused("アプローチ量（P5）が空欄です。", "アプローチ量には" + kPositiveApproach)},
    {"ApproachThatIsNoNumber", positionCheck, "P5", CellValue::ofText("2.5mm"),
     refused("アプローチ量（P5）「2.5mm」を数値として読めません。", "アプローチ量には" + kPositiveApproach)},
    {"ApproachBeyondTheProgramsDigits", positionCheck, "P5", CellValue::ofNumber(1e9),
     refused("アプローチ量（P5）「1000000000」は" + kApproachWords + "ではありません。",
             "アプローチ量には" + kPositiveApproach)},
    // the axial approach's: any number the program writes whose moves clear the gear, refused once
    // they are judged with the part of that range that computes (the turn to the next tooth clears
    // it from 0.4995, #503=0.5, up)
    {"ApproachOfTheAxialApproach", axialLeftFlankCase, "P6", CellValue::ofText("-0.5mm"),
     refused("アプローチ量（P6）「-0.5mm」を数値として読めません。", "アプローチ量には" + kAxialCaseApproach)},
    {"ApproachOfTheAxialApproachBeyondTheProgramsDigits", axialLeftFlankCase, "P6", CellValue::ofNumber(-1e9),
     refused("アプローチ量（P6）「-1000000000」は" + kAxialCaseApproachWords + "ではありません。",
             "アプローチ量には" + kAxialCaseApproach)},
    // the radial approach's: any number the program writes from the Z of the path's first point (3,
    // where its section takes it) up
    {"ApproachOfTheRadialApproachThatIsNoNumber", radialLeftFlankCase, "P9", CellValue::ofText("-0.8mm"),
     refused("アプローチ量（P9）「-0.8mm」を数値として読めません。", "アプローチ量には" + kRadialCaseApproach)},
    {"ApproachOfTheRadialApproachBeyondTheProgramsDigits", radialLeftFlankCase, "P9", CellValue::ofNumber(1e9),
     refused("アプローチ量（P9）「1000000000」は" + kRadialCaseApproachWords + "ではありません。",
             "アプローチ量には" + kRadialCaseApproach)},
    // the tool and the offset: the address and its digits, a whole number within 8 digits
    {"ToolOfNineDigits", positionCheck, "I5", CellValue::ofText("T999999999"),
     refused("工具番号（I5）「T999999999」は" + kToolWord + "ではありません。",
             "工具番号には" + kToolWord + "を入力してください。")},
    {"ToolWithAnExponent", positionCheck, "I5", CellValue::ofText("T1e15"),
     refused("工具番号（I5）「T1e15」は" + kToolWord + "ではありません。",
             "工具番号には" + kToolWord + "を入力してください。")},
    {"ToolNegative", positionCheck, "I5", CellValue::ofText("T-1"),
     refused("工具番号（I5）「T-1」は" + kToolWord + "ではありません。",
             "工具番号には" + kToolWord + "を入力してください。")},
    {"ToolWithDecimals", positionCheck, "I5", CellValue::ofText("T2.5"),
     refused("工具番号（I5）「T2.5」は" + kToolWord + "ではありません。",
             "工具番号には" + kToolWord + "を入力してください。")},
    {"ToolZero", positionCheck, "I5", CellValue::ofText("T0"),
     refused("工具番号（I5）「T0」は" + kToolWord + "ではありません。",
             "工具番号には" + kToolWord + "を入力してください。")},
    {"ToolWithoutItsAddress", positionCheck, "I5", CellValue::ofNumber(12),
     refused("工具番号（I5）「12」は" + kToolWord + "ではありません。",
             "工具番号には" + kToolWord + "を入力してください。")},
    {"ToolEmpty", positionCheck, "I5", CellValue::empty(),
     refused("工具番号（I5）が空欄です。", "工具番号には" + kToolWord + "を入力してください。")},
    {"OffsetOfNineDigits", positionCheck, "J5", CellValue::ofText("D999999999"),
     refused("オフセット番号（J5）「D999999999」は" + kOffsetWord + "ではありません。",
             "オフセット番号には" + kOffsetWord + "を入力してください。")},
    {"OffsetWithoutDigits", positionCheck, "J5", CellValue::ofText("D"),
     refused("オフセット番号（J5）「D」は" + kOffsetWord + "ではありません。",
             "オフセット番号には" + kOffsetWord + "を入力してください。")},
    {"OffsetEmpty", axialLeftFlank, "J6", CellValue::empty(),
     refused("オフセット番号（J6）が空欄です。", "オフセット番号には" + kOffsetWord + "を入力してください。")},
    // the speed and the feed: whole numbers above 0 within the digits of a word without decimals
    {"SpeedZero", axialLeftFlank, "N6", CellValue::ofText("0rpm"),
     refused("回転数（N6）「0rpm」は" + kWholeWord + "ではありません。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedNegative", axialLeftFlank, "N6", CellValue::ofText("-3000rpm"),
     refused("回転数（N6）「-3000rpm」は" + kWholeWord + "ではありません。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedThatRoundsToEightDigits", axialLeftFlank, "N6", CellValue::ofText("99999999.4rpm"),
     refused("回転数（N6）「99999999.4rpm」は" + kWholeWord + "ではありません。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedOfNineDigits", axialLeftFlank, "N6", CellValue::ofText("100000000rpm"),
     refused("回転数（N6）「100000000rpm」は" + kWholeWord + "ではありません。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedUnitInCapitals", axialLeftFlank, "N6", CellValue::ofText("3000RPM"),
     refused("回転数（N6）「3000RPM」を数値として読めません（単位は「rpm」です）。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedAsErrorValue", axialLeftFlank, "N6", CellValue::ofError(2042),
     refused("回転数（N6）がエラー値です。", "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedWithDecimals", axialLeftFlank, "N6", CellValue::ofText("3000.5rpm"),
     refused("回転数（N6）「3000.5rpm」は" + kWholeWord + "ではありません。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"SpeedBeyondTheRangeOfANumber", axialLeftFlank, "N6", CellValue::ofText("1e309rpm"),
     refused("回転数（N6）「1e309rpm」は大きすぎて計算できません。",
             "回転数には" + kWholeWord + "を入力してください。")},
    {"FeedZero", axialLeftFlank, "O6", CellValue::ofText("0mm/min"),
     refused("送り（O6）「0mm/min」は" + kFeedWord + "ではありません。",
             "送りには" + kFeedWord + "を入力してください。")},
    {"FeedNegative", axialLeftFlank, "O6", CellValue::ofText("-200mm/min"),
     refused("送り（O6）「-200mm/min」は" + kFeedWord + "ではありません。",
             "送りには" + kFeedWord + "を入力してください。")},
    {"FeedThatWritesF0", axialLeftFlank, "O6", CellValue::ofText("0.4999mm/min"),
     refused("送り（O6）「0.4999mm/min」は" + kFeedWord + "ではありません。",
             "送りには" + kFeedWord + "を入力してください。")},
    {"FeedBeyondTheRangeOfANumber", axialLeftFlank, "O6", CellValue::ofText("-1e400mm/min"),
     refused("送り（O6）「-1e400mm/min」は大きすぎて計算できません。",
             "送りには" + kFeedWord + "を入力してください。")},
    {"FeedUnitInCapitals", axialLeftFlank, "O6", CellValue::ofText("200MM/MIN"),
     refused("送り（O6）「200MM/MIN」を数値として読めません（単位は「mm/min」です）。",
             "送りには" + kFeedWord + "を入力してください。")},
    {"FeedEmpty", axialLeftFlank, "O6", CellValue::ofText(""),
     refused("送り（O6）が空欄です。", "送りには" + kFeedWord + "を入力してください。")},
    {"TipChamferFeedZero", tipChamfer, "O13", CellValue::ofText("0mm/min"),
     refused("送り（O13）「0mm/min」は0より大きく99999999以下の数値ではありません。",
             "送りには0より大きく99999999以下の数値を入力してください。")},
    // the program number: "O" and its digits, from which the file takes its name
    {"ProgramNumberWithAnExponent", positionCheck, "E19", CellValue::ofText("O1e15"),
     refused("プログラム番号（E19）「O1e15」は" + kProgramWord + "ではありません。",
             "プログラム番号には" + kProgramWord + "を入力してください。")},
    {"ProgramNumberEmpty", positionCheck, "E19", CellValue::empty(),
     refused("プログラム番号（E19）が空欄です。", "プログラム番号には" + kProgramWord + "を入力してください。")},
    {"ProgramNumberWithoutItsO", positionCheck, "E19", CellValue::ofText("1234"),
     refused("プログラム番号（E19）「1234」は" + kProgramWord + "ではありません。",
             "プログラム番号には" + kProgramWord + "を入力してください。")},
    {"ProgramNumberZero", positionCheck, "E19", CellValue::ofText("O0"),
     refused("プログラム番号（E19）「O0」は" + kProgramWord + "ではありません。",
             "プログラム番号には" + kProgramWord + "を入力してください。")},
    {"ProgramNumberOfNineDigits", positionCheck, "E19", CellValue::ofText("O123456789"),
     refused("プログラム番号（E19）「O123456789」は" + kProgramWord + "ではありません。",
             "プログラム番号には" + kProgramWord + "を入力してください。")},
    // the program name goes into the comment of the first line: nothing the program reads as its own
    {"ProgramNameThatClosesTheComment", positionCheck, "J19", CellValue::ofText(")G00X999("),
     refused("セルJ19「)G00X999(」はNCプログラムの記号「)」を含んでいます。", commentRequest("J19"))},
    {"ProgramNameThatEndsTheProgram", positionCheck, "J19", CellValue::ofText("GEAR %1"),
     refused("セルJ19「GEAR %1」はNCプログラムの記号「%」を含んでいます。", commentRequest("J19"))},
    {"ProgramNameOfTwoLines", positionCheck, "J19", CellValue::ofText("GEAR\nM30"),
     refused("セルJ19「GEAR\\nM30」は改行などの制御文字を含んでいます。", commentRequest("J19"))},
    {"ProgramNameWithATab", positionCheck, "J19", CellValue::ofText("GEAR\t1"),
     refused("セルJ19「GEAR\\t1」は改行などの制御文字を含んでいます。", commentRequest("J19"))},
    // the marks: "○", "―" or empty; a look-alike is refused, not taken as not chosen
    {"MarkIdeographicZero", positionCheck, "B9", CellValue::ofText("〇"), refused(noChoice("B9", "〇"), kMarkRequest)},
    {"MarkLargeCircle", positionCheck, "B11", CellValue::ofText("◯"), refused(noChoice("B11", "◯"), kMarkRequest11)},
    {"MarkLetterO", positionCheck, "B13", CellValue::ofText("O"), refused(noChoice("B13", "O"), kMarkRequest13)},
    {"MarkWithABlank", positionCheck, "B6", CellValue::ofText("○ "), refused(noChoice("B6", "○ "), kMarkRequest6)},
    {"MarkAsANumber", positionCheck, "B6", CellValue::ofNumber(1), refused(noChoice("B6", "1"), kMarkRequest6)},
    // the machined flanks of a chosen process: "あり" or "なし" (column G as the creation reads it)
    {"FlankMachinedInKanji", axialLeftFlank, "G7", CellValue::ofText("有り"),
     refused(noChoice("G7", "有り"), machinedRequest("G7"))},
    {"FlankMachinedWithABlank", axialLeftFlank, "G6", CellValue::ofText("あり "),
     refused(noChoice("G6", "あり "), machinedRequest("G6"))},
    {"FlankMachinedInHalfWidth", axialLeftFlank, "G8", CellValue::ofText("ｱﾘ"),
     refused(noChoice("G8", "ｱﾘ"), machinedRequest("G8"))},
    // the end face: one of the three, or empty
    {"EndFaceOfNoChoice", positionCheck, "E17", CellValue::ofText("表側"),
     refused(noChoice("E17", "表側"),
             "セルE17には「表側（Z+側）端面」「裏側（Z-側）端面」「表側・裏側両端面」のいずれかを入力するか、空欄に"
             "してください。")},
};

class RefusedCellCases : public CreationStops, public ::testing::WithParamInterface<RefusedCell> {
protected:
    // The refusal: its one box, and nothing written; the file output then exports nothing.
    void expectRefused(const std::string& expected) {
        ASSERT_EQ(host->dialogs.shown.size(), 1u) << ::testing::PrintToString(prompts());
        EXPECT_EQ(prompts(), Lines{expected});
        EXPECT_TRUE(steps().empty());  // the stop resets the modules
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
        host->dialogs.shown.clear();
        zel_NcFileOutput_outputMainNcProgram(nullptr, 0);
        EXPECT_EQ(prompts(), (Lines{"NCプログラムが現在のシートの内容と一致していません。\r\n"
                                    "再度NCプログラムの作成を行ってから、出力してください。\r\n" +
                                    std::string(kStop)}));
        EXPECT_TRUE(host->folders.titles.empty());
    }
};

TEST_P(RefusedCellCases, NamesTheCellAndWritesNothing) {
    const RefusedCell& c = GetParam();
    c.process(*this);
    sheet("wsMakeProgram").put(c.cell, c.value);
    create();
    expectRefused(c.box);
}

INSTANTIATE_TEST_SUITE_P(NcCreation, RefusedCellCases, ::testing::ValuesIn(kRefusedCells),
                         [](const auto& info) { return std::string(info.param.name); });

// The post-processor setting's sub-program numbers and the macro names that the program writes,
// each refused by its cell of the setting before anything is written; the names the program never
// writes (R15, R16, R26) may hold anything.
TEST_F(CreationStops, ASettingTheProgramCannotTakeIsRefusedByItsCell) {
    const std::string kO = "「O」と8桁以内の1以上の整数", kHash = "「#」と8桁以内の1以上の整数",
                      kSign = "「＋」か「－」";
    struct Case {
        const char* cell;
        CellValue value;
        std::string cause, request;
    };
    const Case cases[] = {
        {"L24", text("O1e15"), "「O1e15」は" + kO + "ではありません。", kO},
        {"L29", CellValue::empty(), "が空欄です。", kO},
        {"L26", text("P6033"), "「P6033」は" + kO + "ではありません。", kO},
        {"L25", text("O123456789"), "「O123456789」は" + kO + "ではありません。", kO},
        {"R7", CellValue::empty(), "が空欄です。", kHash},
        {"R6", text("500"), "「500」は" + kHash + "ではありません。", kHash},
        {"R36", text("#5.7"), "「#5.7」は" + kHash + "ではありません。", kHash},
        {"R30", text("#0"), "「#0」は" + kHash + "ではありません。", kHash},
        // the directions: "＋" or "－" as the setting writes them (any other would write the axis as 0)
        {"M15", text("+"), "「+」は選べる値ではありません。", kSign},
        {"M15", text("-"), "「-」は選べる値ではありません。", kSign},
        {"M16", text("マイナス"), "「マイナス」は選べる値ではありません。", kSign},
        {"M17", CellValue::empty(), "が空欄です。", kSign},
        {"M18", text("＋ "), "「＋ 」は選べる値ではありません。", kSign},
        {"M15", num(1), "「1」は選べる値ではありません。", kSign},
        // diameter values: a truth value, not a text that reads like one
        {"L19", text("TRUE"), "「TRUE」は真偽値ではありません。", "TRUEかFALSE"},
        {"L19", text("false"), "「false」は真偽値ではありません。", "TRUEかFALSE"},
        {"L19", text("yes"), "「yes」は真偽値ではありません。", "TRUEかFALSE"},
        {"L19", CellValue::empty(), "が空欄です。", "TRUEかFALSE"},
    };
    auto& post = sheet("wsPostSettings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        leaveProgramSheet();
        choose(5);
        const CellValue kept = post.get(c.cell);
        post.put(c.cell, c.value);
        create();
        ASSERT_EQ(host->dialogs.shown.size(), 1u) << ::testing::PrintToString(prompts());
        EXPECT_EQ(prompts(),
                  (Lines{"NC出力設定のセル" + std::string(c.cell) + c.cause + "\r\nセル" + c.cell + "には" + c.request +
                         "を入力してください。\r\n" + "「NCプログラム出力設定」で設定を見直して下さい。\r\n" + kStop}));
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
        post.put(c.cell, kept);
    }
    leaveProgramSheet();
    post.put("R15", text("x"));
    post.put("R16", text("free text"));
    post.put("R26", CellValue::empty());
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    EXPECT_EQ(programLines(), earlier);  // the position check writes no Y and no diameter
}

// The step labels go into the program's comments ("#561=1(ON=1 OFF=0 CHECK)", "(CHECK)"): a label
// with a character the program reads as its own is refused by its cell on the settings sheet;
// the demo's labels and any other text pass.
TEST_F(CreationStops, AStepLabelThatTheProgramWouldReadIsRefusedByItsCell) {
    struct Case {
        const char* cell;
        const char* value;
        std::string cause;
        const char* shown = nullptr;  // as the message quotes it, where it differs
    };
    const Case cases[] = {
        {"Y8", "ON=1 OFF=0 )G00X999( L ROOT R", "はNCプログラムの記号「)」を含んでいます。"},
        {"X6", "CHECK(1", "はNCプログラムの記号「(」を含んでいます。"},
        {"X14", "%", "はNCプログラムの記号「%」を含んでいます。"},
        {"Y13", "B\rR", "は改行などの制御文字を含んでいます。", "B\\rR"},
    };
    auto& post = sheet("wsPostSettings");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        leaveProgramSheet();
        choose(5);
        const CellValue kept = post.get(c.cell);
        post.put(c.cell, text(c.value));
        create();
        ASSERT_EQ(host->dialogs.shown.size(), 1u) << ::testing::PrintToString(prompts());
        EXPECT_EQ(prompts(), (Lines{"NC出力設定のセル" + std::string(c.cell) + "「" + (c.shown ? c.shown : c.value) +
                                    "」" + c.cause + "\r\nセル" + c.cell +
                                    "には「(」「)」「%"
                                    "」と改行などの制御文字を含まない、48バイト（半角48文字、全角16文字）以内の文字を入"
                                    "力してください。\r\n" +
                                    kStop}));
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
        post.put(c.cell, kept);
    }
    leaveProgramSheet();
    post.put("X6", text("POSITION CHECK 1/2 #1 [A]"));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    EXPECT_EQ(programLines().at(6), "#561=1(ON=1 OFF=0 POSITION CHECK 1/2 #1 [A])");
}

// The gear width J17 is required where the program states it, decided once: the back end face
// alone (the head's angle difference of the opposite side) requires it, as the tip chamfer does;
// a program on the front face alone states no width and takes any number.
TEST_F(CreationStops, TheBackEndFaceAloneRequiresTheGearWidth) {
    const fs::path dir = zel::test::cases::casesFolder() / "radial_back_face_default_signs";
    replay(dir / "input.txt");
    const CellValue width = sheet("wsMakeProgram").get("J17");
    const std::pair<CellValue, std::string> refusedWidths[] = {
        {num(0), "「0」は正の数値ではありません。"},
        {num(-20), "「-20」は正の数値ではありません。"},
        {CellValue::empty(), "が空欄です。"},
    };
    for (const auto& [value, cause] : refusedWidths) {
        SCOPED_TRACE(cause);
        leaveProgramSheet();
        sheet("wsMakeProgram").put("J17", value);
        create();
        ASSERT_EQ(host->dialogs.shown.size(), 1u) << ::testing::PrintToString(prompts());
        EXPECT_EQ(prompts(), (Lines{"NCプログラム作成のセルJ17" + cause +
                                    "\r\nセルJ17には正の数値を入力してください。\r\n" + kStop}));
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
    }
    leaveProgramSheet();
    sheet("wsMakeProgram").put("J17", width);
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    EXPECT_EQ(programLines(), zel::test::cases::fileLines(dir / "program.txt"));

    // the front face: no width in the program, whatever J17 holds
    leaveProgramSheet();
    endFace(zel::test::kFront);
    sheet("wsMakeProgram").put("J17", num(-20));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines front = programLines();
    EXPECT_EQ(std::count_if(front.begin(), front.end(),
                            [](const std::string& l) { return l.find("#504") != std::string::npos; }),
              0);
}

// The values at the edge of each cell's domain are taken and written as they stand.
TEST_F(CreationStops, TheLargestWordsOfTheProcessTableAreWrittenAsTheyStand) {
    replay(zel::test::cases::casesFolder() / "axial_three_flanks_one_tool" / "input.txt");
    machined(7, false);
    machined(8, false);
    put(6, "I", text("T99999999"));
    put(6, "J", text("D0"));
    put(6, "N", text("99999999rpm"));
    put(6, "O", text("99999999mm/min"));
    put(6, "P", num(0.001));
    // a sharp cutter, whose tip 0.001 above the face clears every tooth on the turn to the next
    for (const char* cell : {"C32", "D32", "E32"}) sheet("wsChamferZ").put(cell, num(0));
    sheet("wsMakeProgram").put("E19", text("O99999999"));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    ASSERT_GE(written.size(), 3u);
    EXPECT_EQ(written[2].rfind("O99999999(", 0), 0u) << written[2];
    const auto has = [&](const std::string& part) {
        return std::any_of(written.begin(), written.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("T99999999D0B")) << "the tool and offset words";
    EXPECT_TRUE(has("S99999999(BEGINNING OF PROCESSING)"));
    EXPECT_TRUE(has("F99999999"));
    EXPECT_TRUE(has("#503=0.001(AXIAL APPROACH START POSITION)"));
}

// The axial approach's moves are judged against the gear with its cutter (the NC fixture's: tip
// radius 0.5, full-round tip, flank angle 30, height 10). The left flank's table moved out to 25 from
// the axis, off the tip circle of 22 by more than the cutter is wide down to its deepest point 3
// below the face: an approach below the face clears every move (the turn to the next tooth runs
// the tip's arc 0.8 below the face outside the teeth) and is written. The same approach with the
// table where the case has it (20 to 22 from the axis, over the teeth) runs the cutter through the
// next tooth on the turn and is refused by P6.
TEST_F(CreationStops, AnAxialApproachBelowTheFaceIsWrittenWhereItsMovesClearTheGear) {
    replay(zel::test::cases::casesFolder() / "axial_three_flanks_one_tool" / "input.txt");
    machined(7, false);
    machined(8, false);
    put(6, "P", num(-0.3));
    const Lines earlier = programLines();
    create();
    ASSERT_EQ(prompts().size(), 1u) << ::testing::PrintToString(prompts());
    EXPECT_EQ(prompts()[0].rfind("NCプログラム作成のアプローチ量（P6）「-0.3」は低すぎて、", 0), 0u) << prompts()[0];
    EXPECT_EQ(programLines(), earlier);

    host->dialogs.shown.clear();
    for (const char* cell : {"D8", "D9", "D10"}) sheet("wsChamferZCoordinates").put(cell, num(25));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=-0.3(AXIAL APPROACH START POSITION)"), written.end());
    EXPECT_EQ(written.back(), "M30");
}

// A tilted cutter's moves are judged with the cutter as the machine holds it: leaning along X by
// its tilt (row 16, paths::axis_app::cutterTool). The left flank's table moved out to 25 from the
// axis, as above, with the approach 2 below the face: upright, tilted 10 or 30 away from the gear's
// axis, the cutter's body stays outside the tip circle of 22 on the turn to the next tooth and the
// program is written. Tilted 30 towards the axis, its side on the axis's side runs 60° from Z, from
// the tip's arc (radius 0.5, 0.25 in from the tip's centre) up to the face: it reaches the tip
// circle 0.01 deep where the tip's centre stands 1.732 · (0.433 + Z) below 24.75 − 22.01, at Z
// −1.164 (the table's Y of 0.5 adds 0.003). Refused by P6 quoting −1.1634; that one is written, the
// next digit below refused.
TEST_F(CreationStops, ATiltedAxialCuttersMovesAreJudgedAsTheMachineHoldsIt) {
    replay(zel::test::cases::casesFolder() / "axial_three_flanks_one_tool" / "input.txt");
    machined(7, false);
    machined(8, false);
    for (const char* cell : {"D8", "D9", "D10"}) sheet("wsChamferZCoordinates").put(cell, num(25));
    const auto tilted = [&](double tilt, double approach) {
        leaveProgramSheet();
        host->dialogs.shown.clear();
        for (const char* cell : {"C16", "D16", "E16"}) sheet("wsChamferZ").put(cell, num(tilt));
        put(6, "P", num(approach));
        create();
        return prompts();
    };
    for (const double tilt : {0.0, 10.0, 30.0}) EXPECT_TRUE(tilted(tilt, -2).empty()) << tilt;
    const Lines earlier = programLines();
    EXPECT_EQ(
        tilted(-30, -2),
        Lines{"NCプログラム作成のアプローチ量（P6）「-2」は低すぎて、次の歯へ回る移動で工具が歯に切り込みます。\r\n"
              "アプローチ量には-1.1634以上99999.999以下の数値を入力してください。\r\n" +
              std::string(kStop)});
    EXPECT_EQ(programLines(), earlier);
    EXPECT_EQ(tilted(-30, -1.1635).size(), 1u);
    EXPECT_TRUE(tilted(-30, -1.1634).empty());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=-1.163(AXIAL APPROACH START POSITION)"), written.end());
}

// The same cutter tilted 30 towards the axis with the approach at the lowest value its cell holds
// (-99999.999, the least the program writes): refused with the same edge as -2 (by the feed up to the
// first point through the gear, the first move that cuts from there). Typed beyond what the program
// writes either way (±1e9) or as a text, it is refused with the same range, the part of the cell's
// range that computes, found down from its upper end. The search for the edge judges the tooth's
// moves once for each approach as the program holds it (three decimals), not for every double that
// the halving passes: the raisings from the typed approach, or the two ends of the range, and a
// halving down to the last decimal, about 45 judgements at most (about 100 when every halving judged
// the moves anew), each ended at its first move's first excess: a few milliseconds natively.
TEST_F(CreationStops, AnApproachAtTheEndsOfWhatItsCellHoldsIsRefusedWithinABoundedSearch) {
    replay(zel::test::cases::casesFolder() / "axial_three_flanks_one_tool" / "input.txt");
    machined(7, false);
    machined(8, false);
    for (const char* cell : {"D8", "D9", "D10"}) sheet("wsChamferZCoordinates").put(cell, num(25));
    for (const char* cell : {"C16", "D16", "E16"}) sheet("wsChamferZ").put(cell, num(-30));
    const Lines earlier = programLines();
    const std::string range = "-1.1634以上99999.999以下の数値";
    const std::string request = "アプローチ量には" + range + "を入力してください。\r\n" + std::string(kStop);
    const std::pair<CellValue, std::string> cases[] = {
        {num(-99999.999), "「-99999.999」は低すぎて、最初の経路点へ近づく移動で工具が歯に切り込みます。"},
        {num(-1e9), "「-1000000000」は" + range + "ではありません。"},
        {num(1e9), "「1000000000」は" + range + "ではありません。"},
        {num(100000), "「100000」は" + range + "ではありません。"},
        {text("far"), "「far」を数値として読めません。"},
    };
    for (const auto& [typed, cause] : cases) {
        SCOPED_TRACE(cause);
        leaveProgramSheet();
        put(6, "P", typed);
        const int64_t judged = zel::nc::SectionMoves::toothJudgements();
        // the creation's own processor time, so that a busy machine does not count against it
        const auto start = zel::test::threadTime();
        create();
        const auto took = zel::test::threadTime() - start;
        EXPECT_EQ(prompts(), Lines{"NCプログラム作成のアプローチ量（P6）" + cause + "\r\n" + request});
        EXPECT_EQ(programLines(), earlier);
        EXPECT_LE(zel::nc::SectionMoves::toothJudgements() - judged, 50);
        // (a few milliseconds natively, held to 0.1 s; 5 s under the 32-bit build's emulator)
        EXPECT_LT(took, zel::test::refusalTimeBound());
    }
}

// A feed with decimals is taken: the tooth-path blocks round it to a whole F word (half away from
// 0), as the radial and tip-chamfer cases show in whole programs (tests/nc/cases/*_decimal_feed).
TEST_F(CreationStops, ADecimalFeedIsWrittenAsTheBlocksRoundIt) {
    replay(zel::test::cases::casesFolder() / "axial_three_flanks_one_tool" / "input.txt");
    machined(7, false);
    machined(8, false);
    for (const auto& [feed, word] : {std::pair{"150.6mm/min", "F151"}, std::pair{"0.5mm/min", "F1"}}) {
        SCOPED_TRACE(feed);
        leaveProgramSheet();
        put(6, "O", text(feed));
        create();
        EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
        const Lines written = programLines();
        const std::string_view feedWord = word;
        const auto feeds = std::count_if(written.begin(), written.end(), [&](const std::string& l) {
            return l.size() > feedWord.size() && l.ends_with(feedWord) && l.rfind("G01", 0) == 0;
        });
        EXPECT_GE(feeds, 1) << ::testing::PrintToString(written);
    }
}

// Column G shows the flank's switch on its process sheet: a switch that holds none of its words is
// refused by the cell the user typed there.
TEST_F(CreationStops, AFlankSwitchOfNoChoiceIsRefusedOnItsProcessSheet) {
    choose(6);
    workbook().addFormula({{"wsMakeProgram", 7, 7}, "", {{"wsChamferZ", 15, 4}}});
    sheet("wsChamferZ").put("D15", text("有り"));
    ASSERT_EQ(sheet("wsMakeProgram").get("G7"), text("有り"));
    create();
    EXPECT_EQ(prompts(), (Lines{"歯側面面取（軸方向アプローチ）のセルD15「有り」は選べる値ではありません。\r\n"
                                "セルD15には「あり」か「なし」を入力するか、空欄にしてください。\r\n" +
                                std::string(kStop)}));
    EXPECT_EQ(programLines(), earlier);
    EXPECT_FALSE(mainSheetShown());
}

TEST_P(CreationStopCases, SaysWhyAndKeepsTheEarlierProgram) {
    GetParam().setUp(*this);
    create();
    expectStopped(GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(NcCreation, CreationStopCases, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The end face is asked for only where a process needs it: the radial approach refused without
// it writes its whole section once E17 is set (the expected programs of the case folders), and a
// ball deburring on one tool still takes the front face without it.
void CreationStops::refusedThenWrittenWithTheEndFace(const char* name) {
    const fs::path dir = zel::test::cases::casesFolder() / name;
    replay(dir / "input.txt");
    const zel::host::CellValue face = sheet("wsMakeProgram").get("E17");
    endFace("");
    create();
    expectStopped({box(kRadial + "の加工する端面（E17）が選択されていません。")});

    leaveProgramSheet();
    sheet("wsMakeProgram").put("E17", face);
    create();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_EQ(programLines(), zel::test::cases::fileLines(dir / "program.txt"));
    EXPECT_TRUE(mainSheetShown());
}

TEST_F(CreationStops, TheRadialApproachOnTheFrontFaceWritesItsSectionOnceE17IsSet) {
    refusedThenWrittenWithTheEndFace("radial_front_left");
}

TEST_F(CreationStops, TheRadialApproachOnTheBackFaceWritesItsSectionOnceE17IsSet) {
    refusedThenWrittenWithTheEndFace("radial_back_face_default_signs");
}

TEST_F(CreationStops, ABallDeburringOnOneToolNeedsNoEndFace) {
    choose(11);
    sameTool(12, 11);
    endFace("");
    runChecks();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(abortFlag(), 0);
    EXPECT_EQ(steps(), (Steps{{4, 5, "BALL BL BR"}}));
}

// A number whose NC text needs more digits than the controllers read (8: ±99999.999 in the
// three-decimal format) is refused by its word and the cell it comes from, and nothing is
// written: the program sheet keeps the program before it, and it is not shown.
TEST_F(CreationStops, ANumberOfMoreThanEightDigitsIsRefusedByItsWordAndWritesNothing) {
    using zel::host::CellValue;
    put(5, "B", text("○"));
    sheet("wsHobGeneration").put("C13", CellValue::ofNumber(99999.999));
    create();
    EXPECT_TRUE(prompts().empty());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#501=99999.999(OUTSIDE DIAMETER)"), written.end());
    EXPECT_NE(std::find(written.begin(), written.end(), "#521=[99999.999+10.0](ADJUST RADIAL DIRECTION POSITION)"),
              written.end());

    leaveProgramSheet();
    sheet("wsHobGeneration").put("C13", CellValue::ofNumber(100000));
    create();
    EXPECT_EQ(prompts(), (Lines{box("NCプログラムの#501の値「100000」（ホブ創成図のセルC13）は、NC装置が読める8桁（±"
                                    "99999.999）を超えています。")}));
    ASSERT_EQ(host->dialogs.shown.size(), 1u);
    EXPECT_EQ(host->dialogs.shown.back().buttons, zel::host::kOkOnly | zel::host::kCritical);
    EXPECT_EQ(programLines(), written);
    EXPECT_FALSE(mainSheetShown());
    EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
}

// A word of a section, met after the head and the earlier sections are made: the tool angle of
// the radial approach as its B word (one decimal) of 9 digits. Nothing of the program is written.
TEST_F(CreationStops, AToolAngleOfMoreThanEightDigitsIsRefusedAsItsBWordAndWritesNothing) {
    replay(zel::test::cases::casesFolder() / "radial_front_left" / "input.txt");
    sheet("wsChamferXCoordinates").put("B5", zel::host::CellValue::ofNumber(12345678.9));
    create();
    EXPECT_EQ(prompts(), (Lines{box("NCプログラムのBの値「12345678.9」（" + kRadial +
                                    "の工具傾け角）は、NC装置が読める8桁（±9999999.9）を超えています。")}));
    EXPECT_EQ(programLines(), earlier);
    EXPECT_FALSE(mainSheetShown());

    leaveProgramSheet();
    sheet("wsChamferXCoordinates").put("B5", zel::host::CellValue::ofNumber(9999999.9));
    create();
    EXPECT_TRUE(prompts().empty());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "G65P6033T9D9B9999999.9S1009(BEGINNING OF PROCESSING)"),
              written.end());
}

// The radial approach's approach may lie below the end face: the section moves Z while X stands
// outside the tip. Equal to the Z of the path's first point (-0.8) it is written (the case folder
// radial_approach_below_the_face); below it, though within what the cell holds, it is refused by its
// cell P9 with the approaches from that point up, the next shown digit below the point's Z too: one
// box, nothing written, the earlier program kept.
TEST_F(CreationStops, ARadialApproachBelowItsFirstPathPointIsRefusedByItsCell) {
    replay(zel::test::cases::casesFolder() / "radial_approach_below_the_face" / "input.txt");
    const Lines before = programLines();
    for (const double typed : {-0.9, -0.8001, -99999.999}) {
        SCOPED_TRACE(typed);
        leaveProgramSheet();
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").put("P9", zel::host::CellValue::ofNumber(typed));
        create();
        EXPECT_EQ(prompts(), (Lines{"NCプログラム作成のアプローチ量（P9）「" +
                                    zel::core::toText(zel::core::Variant(typed)) + "」は" + kRadial +
                                    "で入力したアプローチ座標より小さいです。\r\n"
                                    "アプローチ量には-0.8以上99999.999以下の数値を入力してください。\r\n" +
                                    kStop}));
        EXPECT_EQ(programLines(), before);
        EXPECT_FALSE(mainSheetShown());
    }
    leaveProgramSheet();
    host->dialogs.shown.clear();
    sheet("wsMakeProgram").put("P9", zel::host::CellValue::ofNumber(-0.8));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=-0.8(AXIAL APPROACH START POSITION)"), written.end());
}

// The axial positions the radial approach cuts at (the approach's start D19, the first and the
// last involute point D23 and D22 of the right flank) lie at most the gear width J17 into the
// gear from the face they machine: the width passes, the next shown digit is refused by the cell
// typed, one box, nothing written. A position below the face needs the width.
TEST_F(CreationStops, TheRadialApproachCutsNoDeeperThanTheGearWidth) {
    using zel::host::CellValue;
    const auto beyond = [](const std::string& cell, const std::string& value, const std::string& width,
                           const std::string& bound) {
        return "歯側面面取（径方向アプローチ）のセル" + cell + "「" + value +
               "」は、端面から歯幅（NCプログラム作成のセルJ17「" + width + "」）より奥を削る位置です。\r\nセル" + cell +
               "には" + bound + "以上の数値を入力してください。\r\n" + kStop;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, CellValue>> cells;
        std::string box;  // empty: the program is written
    };
    const Case cases[] = {
        {"approach start at the width", {{"wsChamferX!D19", CellValue::ofNumber(-20)}}, ""},
        {"approach start past the width",
         {{"wsChamferX!D19", CellValue::ofNumber(-20.0001)}},
         beyond("D19", "-20.0001", "20", "-20")},
        {"last point far past the width",
         {{"wsChamferX!D22", CellValue::ofNumber(-100)}},
         beyond("D22", "-100", "20", "-20")},
        {"first point past a width of decimals",
         {{"wsMakeProgram!J17", CellValue::ofNumber(12.34567)}, {"wsChamferX!D23", CellValue::ofNumber(-12.3457)}},
         beyond("D23", "-12.3457", "12.34567", "-12.3456")},
        {"the back face's positions from the back face",
         {{"wsMakeProgram!E17", CellValue::ofText("裏側（Z-側）端面")}, {"wsChamferX!D22", CellValue::ofNumber(-21)}},
         beyond("D22", "-21", "20", "-20")},
        {"a position below the face without a width",
         {{"wsMakeProgram!J17", CellValue::empty()}},
         "NCプログラム作成のセルJ17「」は正の歯幅ではないため、歯側面面取（径方向アプローチ）のセルD19「-0.8」の端面"
         "より奥の位置が歯幅を超えていないか確かめられません。\r\nセルJ17には正の数値を入力してください。\r\n" +
             std::string(kStop)},
        {"no width where every position lies on or above the face",
         {{"wsMakeProgram!J17", CellValue::empty()},
          {"wsChamferX!D19", CellValue::ofNumber(0)},
          {"wsChamferX!D23", CellValue::ofNumber(0)},
          {"wsChamferX!D22", CellValue::ofNumber(0.5)}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replay(zel::test::cases::casesFolder() / "radial_approach_below_the_face" / "input.txt");
        endFace("表側（Z+側）端面");
        for (const auto& [where, value] : c.cells) {
            const std::string w = where;
            sheet(w.substr(0, w.find('!'))).put(w.substr(w.find('!') + 1), value);
        }
        leaveProgramSheet();
        const Lines before = programLines();
        create();
        if (c.box.empty()) {
            EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
            EXPECT_TRUE(mainSheetShown());
            EXPECT_EQ(programLines().back(), "M30");
        } else {
            EXPECT_EQ(prompts(), Lines{c.box});
            EXPECT_EQ(programLines(), before);
            EXPECT_FALSE(mainSheetShown());
            EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
        }
    }
}

// A coordinate table that breaks the axis mode of its second point (the root of the demo's gear
// with a coordinate pitch D29 of 2: its two middle points lie on the tooth space's centre line,
// Y 0, its ends do not) is refused once, by the cells and the coordinate, and nothing is written.
TEST_F(CreationStops, TheCreationsCoordinateRefusalIsShownOnce) {
    using zel::host::CellValue;
    choose(6);
    machined(6, false);
    machined(8, false);
    auto& coordinates = sheet("wsChamferZCoordinates");
    coordinates.put("F5", CellValue::ofNumber(60));
    const double points[][4] = {{16.3459841898475, 5.12046713964297, 18.7938524157182, -1},
                                {5, 0, 18.2392304845413, -0.8},
                                {-5, 0, 18.2392304845413, -0.8},
                                {-16.3459841898475, -5.12046713964297, 18.7938524157182, -1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            coordinates.put(std::string(1, static_cast<char>('F' + c)) + std::to_string(8 + r),
                            CellValue::ofNumber(points[r][c]));
    create();
    EXPECT_EQ(prompts(),
              (Lines{"NC制御軸の設定か加工座標に問題があります。\r\n" + kAxial +
                     "の座標データは、2点目（セルG9）のYが0のためY軸を使わない座標となりますが、1点目（セルG8"
                     "）のY「5.12046713964297」が0ではありません。\r\n" +
                     kReview + "\r\n" + kStop}));
    EXPECT_EQ(programLines(), earlier);
    EXPECT_FALSE(mainSheetShown());
    EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
}

// A controller type for which no program is made: refused before any check asks its question,
// the program sheet emptied so that the earlier program cannot be exported as this job's, the
// sheet not shown. "FANUC MELDAS" and "Kashifuji" write (their programs: tests/nc/cases).
TEST_F(CreationStops, AControllerWithoutAProgramEmptiesTheProgramSheet) {
    const std::string kChoose =
        "NC装置が「FANUC MELDAS」か「Kashifuji」のNC出力設定を選んでから、再度NCプログラムの作成を行ってください。";
    choose(6);
    for (int row : {6, 7, 8}) put(row, "L", text("EM"));  // the tool-name question, never asked
    const std::pair<const char*, std::string> types[] = {
        {"OKUMA", "NC装置「OKUMA」のNCプログラムは作成出来ません。"},
        {"SIEMENS", "NC装置「SIEMENS」のNCプログラムは作成出来ません。"},
        {"fanuc meldas", "NC装置「fanuc meldas」のNCプログラムは作成出来ません。"},
        {"FANUC MELDAS ", "NC装置「FANUC MELDAS 」のNCプログラムは作成出来ません。"},
        {"kashifuji", "NC装置「kashifuji」のNCプログラムは作成出来ません。"},
        {"", "NC出力設定のNC装置（L10）が空欄のため、NCプログラムを作成出来ません。"},
    };
    for (const auto& [type, cause] : types) {
        SCOPED_TRACE(type);
        sheet("wsMainNcProgram").put("B3", text("O9999(OLD)"));
        sheet("wsMainNcProgram").put("B4", text("M30"));
        sheet("wsMainNcProgram").protect({});
        leaveProgramSheet();
        controller(type);
        create();
        EXPECT_EQ(prompts(), (Lines{box(cause, kChoose)}));
        EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_EQ(steps(), (Steps{{1, 1, "CHECK"}}));
        EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 0);
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(sheet("wsMakeProgram").get("B6"), text("○"));

        // the file output then refuses the empty sheet and asks for no folder
        host->dialogs.shown.clear();
        zel_NcFileOutput_outputMainNcProgram(nullptr, 0);
        EXPECT_EQ(prompts(), (Lines{"NCプログラムが完成していません。\r\n" + std::string(kStop)}));
        EXPECT_TRUE(host->folders.titles.empty());
    }

    // the two program controllers check and write
    for (const char* type : {"FANUC MELDAS", "Kashifuji"}) {
        SCOPED_TRACE(type);
        leaveProgramSheet();
        controller(type);
        put(6, "B", text("―"));
        choose(5);
        create();
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(programLines(), earlier);
        EXPECT_TRUE(mainSheetShown());
    }
}

}  // namespace
