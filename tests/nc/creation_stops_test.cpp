// Every stop of the NC program creation says why, as the user meets it at the creation button:
// the message (its lines, OK and the critical icon), the abort flag, and nothing written: the
// program of the earlier run, the process list and the hidden program sheet stay as they were.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/runtime.hpp"
#include "nc/case_files.hpp"
#include "nc/nc_fixture.hpp"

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
    {"RadialWithUnknownEndFace",
     [](CreationStops& t) {
         t.choose_(9);
         t.endFace_("表側");
     },
     {box(kRadial + "の加工する端面（E17）「表側」は、選べる端面ではありません。")}},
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
    {"SpeedUnitInCapitals",
     [](CreationStops& t) {
         t.choose_(6);
         t.machined_(7, false);
         t.machined_(8, false);
         t.put_(6, "N", CellValue::ofText("3000RPM"));
     },
     {box(kAxial + "の回転数（N6）「3000RPM」を数値として読めません（単位は「rpm」です）。")}},
    {"SpeedAsErrorValue",
     [](CreationStops& t) {
         t.choose_(6);
         t.put_(8, "N", CellValue::ofError(2042));
     },
     {box(kAxial + "の回転数（N8）がエラー値です。")}},
    {"EmptyFeedOfTheRightFlank",
     [](CreationStops& t) {
         t.choose_(9);
         t.put_(10, "O", CellValue::empty());
     },
     {box(kRadial + "の送り（O10）が入力されていません。")}},
    {"FeedUnitInCapitalsOnOneTool",
     [](CreationStops& t) {
         t.choose_(11);
         t.put_(11, "O", CellValue::ofText("200MM/MIN"));
         t.sameTool_(12, 11);
     },
     {box(kBall + "の送り（O11）「200MM/MIN」を数値として読めません（単位は「mm/min」です）。")}},
    {"EmptySpeedTextOfTheTipChamfer",
     [](CreationStops& t) {
         t.choose_(13);
         t.put_(13, "N", CellValue::ofText(""));
     },
     {box("「歯先面取り（セミトップ）」の回転数（N13）が入力されていません。")}},
    {"ApproachThatIsNoNumber",
     [](CreationStops& t) {
         t.choose_(5);
         t.put_(5, "P", CellValue::ofText("2.5mm"));
     },
     {box("「位置確認」のアプローチ量（P5）「2.5mm」を数値として読めません。")}},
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
                                    "の工具傾け角）は、NC装置が読める8桁（±99999.999）を超えています。")}));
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
