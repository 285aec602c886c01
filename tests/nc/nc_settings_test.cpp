// The NC settings record, the refusal of axis letters that are no axes, the P-word rule, the
// back-face axis signs, the geometry copies and the lead with hand.
#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "core/runtime.hpp"
#include "formulas/entry_call.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/program_sections.hpp"

// The entry points the tests call directly: each procedure takes an argument array and its count,
// as in zel_NcProgramWriter_readNcSettings(nullptr, 0), and the formula and the function are
// handed to callFormula.
ZEL_DECLARE_PROCEDURE(NcProgramWriter, readNcSettings);
ZEL_DECLARE_PROCEDURE(NcProgramWriter, invertAxisSigns);
ZEL_DECLARE_PROCEDURE(NcProgramWriter, restoreAxisSigns);
ZEL_DECLARE_FORMULA(NcProgramWriter, leadWithHand);
ZEL_DECLARE_FUNCTION(NcProgramCheck, formatNc);

namespace {

using zel::core::Variant;
using zel::test::NcProgramTest;
namespace writer = zel::nc::NcProgramWriter;
using writer::AxisSign;

// Fills the cells the settings record is read from. Each test then reads them into the shared
// writer state, so every readSettings call replaces what the expectations after it see.
class NcSettingsTest : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        auto& program = sheet("wsMakeProgram");
        // The gear lead is stored as the cell gives it, so ReadsTheWholeRecord expects
        // Variant(-355.3) rather than a plain double.
        program.put("F15", num(-355.3));
        program.put("E17", text("表側・裏側両端面"));
        program.put("J17", num(20));
        program.put("M17", num(1.5));
        program.put("E19", text("O1234"));
        program.put("J19", text("GEAR"));
        auto& post = sheet("wsPostSettings");
        // L15 to L18 hold the axis letters and M15 to M18 their full-width signs. L24 is read as
        // the beginning of the program and L29 as its end.
        const char* cells[][2] = {{"L15", "X"},     {"L16", "Y"},     {"L17", "Z"},     {"L18", "C"},
                                  {"M15", "＋"},    {"M16", "＋"},    {"M17", "－"},    {"M18", "＋"},
                                  {"L24", "O6031"}, {"L25", "O6032"}, {"L26", "O6033"}, {"L27", "O6034"},
                                  {"L28", "O6035"}, {"L29", "O6036"}};
        for (auto& c : cells) post.put(c[0], text(c[1]));
        // A true boolean in L19 gives isDiameter; LeadCellAndTruthValue shows the text "False" is
        // read as false too.
        post.put("L19", zel::host::CellValue::ofBoolean(true));
        // Macro cells R6 to R36 get #500 to #530, except R16 (n == 10), which stays empty so that
        // macro(10) returns "".
        for (int n = 0; n < 31; ++n)
            if (n != 10) post.put("R" + std::to_string(6 + n), text("#" + std::to_string(500 + n)));
    }
    // Returns a reference into the shared writer state, so it reflects the most recent read.
    const writer::NcSettings& settings() { return writer::state().settings; }
    void readSettings() { zel_NcProgramWriter_readNcSettings(nullptr, 0); }
};

TEST_F(NcSettingsTest, ReadsTheWholeRecord) {
    readSettings();
    const auto& s = settings();
    EXPECT_EQ(s.numberOfTeeth, 20.0);
    EXPECT_EQ(s.outsideDiameter, 44.0);
    EXPECT_EQ(s.gearLead, Variant(-355.3));
    EXPECT_EQ(s.endFace, "表側・裏側両端面");
    EXPECT_EQ(s.gearWidth, 20.0);
    EXPECT_EQ(s.approachAmount, 1.5);
    EXPECT_EQ(s.programNumber, "O1234");
    EXPECT_EQ(s.programName, "GEAR");
    // The four letters joined in cell order: X, Y, Z, C from L15 to L18.
    EXPECT_EQ(s.axisLetter1 + s.axisLetter2 + s.axisLetter3 + s.axisLetter4, "XYZC");
    EXPECT_TRUE(s.isDiameter);
    EXPECT_EQ(s.axisSign1, AxisSign::Plus);
    EXPECT_EQ(s.axisSign3, AxisSign::Minus);
    EXPECT_EQ(s.beginningOfProgram, "O6031");
    EXPECT_EQ(s.endOfProgram, "O6036");
    EXPECT_EQ(writer::macro(0), "#500");
    EXPECT_EQ(writer::macro(10), "");  // R16 left empty
    EXPECT_EQ(writer::macro(30), "#530");
    // Macro indices run from 0 to 30; one past either end ends with a subscript error instead of
    // an empty text.
    EXPECT_EQ(zel::test::errorOf([] { writer::macro(31); }), zel::core::kErrSubscript);
    EXPECT_EQ(zel::test::errorOf([] { writer::macro(-1); }), zel::core::kErrSubscript);
}

TEST_F(NcSettingsTest, LeadCellAndTruthValue) {
    // The lead text "∞" becomes 0, the same text leadWithHand returns for a zero helix angle.
    sheet("wsMakeProgram").put("F15", text("∞"));
    sheet("wsPostSettings").put("L19", text("False"));
    readSettings();
    EXPECT_EQ(settings().gearLead, Variant(0.0));
    EXPECT_FALSE(settings().isDiameter);
    // any other text stays as the cell gives it
    sheet("wsMakeProgram").put("F15", text("250.5mm"));
    // An empty outside-diameter cell reads as 0 instead of being refused, unlike the text "44mm"
    // refused further down.
    sheet("wsHobGeneration").put("C13", zel::host::CellValue::empty());  // an empty cell is 0
    readSettings();
    EXPECT_EQ(settings().gearLead, Variant("250.5mm"));
    EXPECT_EQ(settings().outsideDiameter, 0.0);
}

// Cells are read in order. A failure at L15 leaves the E19 value it has already taken and the
// earlier isDiameter, and it ends the entry with a type mismatch.
TEST_F(NcSettingsTest, AnUnreadableCellEndsTheEntryAndKeepsTheLastRecord) {
    readSettings();
    sheet("wsMakeProgram").put("E19", text("O5555"));
    sheet("wsPostSettings").put("L15", zel::host::CellValue::ofError(2042));
    readSettings();
    EXPECT_EQ(settings().programNumber, "O5555");  // E19 comes before L15
    EXPECT_TRUE(settings().isDiameter);            // the last record's
    EXPECT_EQ(zel::core::lastEntryError().number, zel::core::kErrTypeMismatch);
}

// The numbers of the gear and the program data are refused by their cells, the empty number of
// teeth as empty; the run stops (the record back to its start) before anything is written.
TEST_F(NcSettingsTest, ANumberThatIsNotWhatTheProgramNeedsIsRefusedByItsCell) {
    struct Case {
        const char* sheet;
        const char* cell;
        zel::host::CellValue value;
        const char* prompt;
    };
    const Case cases[] = {
        {"wsHobGeneration", "C13", text("44mm"),
         "ホブ創成図のセルC13「44mm」を数値として読めません。\r\nセルC13には数値を入力してください。\r\n"
         "処理を中止します。"},
        {"wsHobGeneration", "C5", zel::host::CellValue::empty(),
         "ホブ創成図の歯数（C5）が空欄です。\r\n歯数には1以上の整数を入力してください。\r\n処理を中止します。"},
        {"wsMakeProgram", "M17", text("1.5mm"),
         "NCプログラム作成のセルM17「1.5mm」を数値として読めません。\r\nセルM17には数値を入力してください。\r\n"
         "処理を中止します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.cell);
        // A successful read first, so that an empty programNumber after the refusal shows the
        // record was reset, not merely left unread.
        readSettings();
        // Saved and put back after the case, so each case changes only its own cell.
        const zel::host::CellValue before = sheet(c.sheet).get(c.cell);
        sheet(c.sheet).put(c.cell, c.value);
        host->dialogs.shown.clear();
        readSettings();
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt, c.prompt);
        EXPECT_EQ(settings().programNumber, "");
        // The refusal is reported by its dialog alone; no entry error is left behind.
        EXPECT_EQ(zel::core::lastEntryError().number, 0);
        sheet(c.sheet).put(c.cell, before);
    }
}

// A stored setting whose letters are no axes (as another tool or an older form may have stored
// it) gives no program: the creation refuses it with a message naming the cell, before the
// program sheet is touched.
TEST_F(NcSettingsTest, ACreationWithLettersThatAreNoAxesIsRefusedBeforeAnythingIsWritten) {
    using Letters = std::array<const char*, 4>;
    // Appended to each case's own message, after a line break.
    const std::string review = "\r\n「NCプログラム出力設定」で設定を見直して下さい。\r\n処理を中止します。";
    const std::pair<Letters, const char*> cases[] = {
        {{"X", "Y", "Z", "Q"}, "NC出力設定の第4軸（L18）の軸名 「Q」 はNCプログラムに使えません。"},
        {{"Q", "Y", "Z", "C"}, "NC出力設定の第1軸（L15）の軸名 「Q」 はNCプログラムに使えません。"},
        {{"X", "Y", "－", "C"}, "NC出力設定の第3軸（L17）の軸名 「－」 はNCプログラムに使えません。"},
        {{"X", "Y", "Z", ""}, "NC出力設定の第4軸（L18）の軸名が空欄です。"},
        {{"X", "Y", "Z", "c"}, "NC出力設定の第4軸（L18）の軸名 「c」 はNCプログラムに使えません。"},
        {{"X", "X", "Z", "C"}, "NC出力設定の第1軸（L15）と第2軸（L16）の軸名が同じ 「X」 です。"},
    };
    // A front end face and process row 5 would otherwise let the creation write a program, so only
    // the letters cause the refusal.
    endFace(zel::test::kFront);
    choose(5);
    for (const auto& [letters, message] : cases) {
        SCOPED_TRACE(message);
        auto& post = sheet("wsPostSettings");
        const char* cells[] = {"L15", "L16", "L17", "L18"};
        for (size_t i = 0; i < 4; ++i) post.put(cells[i], text(letters[i]));
        host->dialogs.shown.clear();
        sheet("wsMakeProgram").select();
        create();
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt, message + review);
        EXPECT_EQ(host->dialogs.shown[0].buttons, zel::host::kOkOnly | zel::host::kCritical);
        EXPECT_EQ(abortFlag(), -1);
        EXPECT_FALSE(mainSheetShown());
        // The program sheet keeps its earlier lines, which shows nothing was written before the
        // refusal.
        EXPECT_EQ(programLines(), (std::vector<std::string>{"", "", "O9999(OLD)"}));
    }
    // a machine without the second axis and another order of the axes write their programs
    for (const Letters& letters : {Letters{"X", "－", "Z", "B"}, Letters{"Z", "X", "Y", "A"}}) {
        auto& post = sheet("wsPostSettings");
        const char* cells[] = {"L15", "L16", "L17", "L18"};
        for (size_t i = 0; i < 4; ++i) post.put(cells[i], text(letters[i]));
        host->dialogs.shown.clear();
        create();
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(abortFlag(), 0);
        EXPECT_TRUE(mainSheetShown());
        EXPECT_EQ(programLines().back(), "M30");
    }
}

// Only the ASCII capital O becomes P. Lowercase o and full-width Ｏ stay, and the empty text stays
// empty.
TEST_F(NcSettingsTest, PWordReplacesEveryCapitalO) {
    const char* cases[][2] = {{"O6031", "P6031"}, {"OO1O", "PP1P"}, {"o6031", "o6031"}, {"", ""}, {"Ｏ1", "Ｏ1"}};
    for (auto& c : cases) EXPECT_EQ(writer::pWord(c[0]), c[1]) << c[0];
}

TEST_F(NcSettingsTest, BackFaceStepsSwapThreeAxisSignsUntilTheyAreRestored) {
    choose(9);
    endFace(zel::test::kBoth);
    create();
    // choose(9) with both end faces gives four processes, listed in the order codes 1, 8, 3, 9.
    ASSERT_EQ(zel::nc::NcProgramCheck::state().processList.count(), 4);  // codes 1, 8, 3, 9
    // Read again after create, so the signs start from the cells: +, +, −, +.
    readSettings();
    const auto& s = settings();
    auto signs = [&] { return std::vector<AxisSign>{s.axisSign1, s.axisSign2, s.axisSign3, s.axisSign4}; };
    // The arguments are 1-based rows of the process list, not process codes: row 2 holds code 8.
    const ZelValue row1[] = {zel::test::num(1)}, row2[] = {zel::test::num(2)};
    zel_NcProgramWriter_invertAxisSigns(row1, 1);  // code 1: front face
    EXPECT_EQ(signs(), (std::vector<AxisSign>{AxisSign::Plus, AxisSign::Plus, AxisSign::Minus, AxisSign::Plus}));
    // Worked: code 8 flips axes 2 to 4, so +, +, −, + becomes +, −, +, −, while axis 1 stays +.
    zel_NcProgramWriter_invertAxisSigns(row2, 1);  // code 8
    EXPECT_EQ(signs(), (std::vector<AxisSign>{AxisSign::Plus, AxisSign::Minus, AxisSign::Plus, AxisSign::Minus}));
    EXPECT_EQ(writer::axisSignText(s.axisSign2), "－");
    EXPECT_EQ(writer::axisSignText(AxisSign::None), "");  // a sign the settings never hold (refused by its cell)
    sheet("wsPostSettings").put("M17", text("－"));
    // Restoring row 2 brings back the front-face signs +, +, −, +.
    zel_NcProgramWriter_restoreAxisSigns(row2, 1);
    EXPECT_EQ(signs(), (std::vector<AxisSign>{AxisSign::Plus, AxisSign::Plus, AxisSign::Minus, AxisSign::Plus}));
    // a row outside the list ends the entry
    const ZelValue row9[] = {zel::test::num(9)};
    // Row 9 lies past the four entries, so the entry ends with a subscript error.
    zel_NcProgramWriter_invertAxisSigns(row9, 1);
    EXPECT_EQ(zel::core::lastEntryError().number, zel::core::kErrSubscript);
}

TEST_F(NcSettingsTest, GeometryCopiesComeFromTheDictionary) {
    auto& d = writer::state().geometryDictionary;
    d.removeAll();
    d.add("theta", Variant(30.0));
    d.add("minR", Variant(21.5));
    // A large negative value is copied as it stands, with no range check.
    d.add("zMaxL", Variant(-999999.0));
    d.add("zMaxR", Variant(4.25));
    // Copies the four dictionary values into the writer fields by their keys.
    writer::loadGeometryDictionary();
    EXPECT_EQ(writer::state().writerTheta, 30.0);
    EXPECT_EQ(writer::state().writerMinR, 21.5);
    EXPECT_EQ(writer::state().writerZMaxL, -999999.0);
    EXPECT_EQ(writer::state().writerZMaxR, 4.25);
    d.removeAll();
    d.add("theta", Variant("x"));
    // One text value fails the whole load with a type mismatch.
    EXPECT_EQ(zel::test::errorOf([] { writer::loadGeometryDictionary(); }), zel::core::kErrTypeMismatch);
}

TEST_F(NcSettingsTest, LeadWithHand) {
    using zel::test::callFormula;
    using zel::test::num;
    using zel::test::txt;
    // mn 2, z 30, β 30°: lead = π · z · mn / sin β = π · 60 / 0.5 = 120π.
    const double lead = 376.99111843077515;
    auto r = callFormula(zel_NcProgramWriter_leadWithHand, {num(2), num(30), num(30), txt("LH")});
    EXPECT_REL(r.number, lead);
    // "RH" negates the lead. "rh" in lowercase does not, so it gives the same value as "LH".
    r = callFormula(zel_NcProgramWriter_leadWithHand, {num(2), num(30), num(30), txt("RH")});
    EXPECT_REL(r.number, -lead);
    r = callFormula(zel_NcProgramWriter_leadWithHand, {num(2), num(30), num(30), txt("rh")});
    EXPECT_REL(r.number, lead);
    // A negative angle gives a negative sine, so an LH lead comes out negative.
    r = callFormula(zel_NcProgramWriter_leadWithHand, {num(2), num(30), num(-30), txt("LH")});
    EXPECT_REL(r.number, -lead);  // the sign of sin(beta) stays
    // When sin β is 0 the formula returns the text "∞" instead of a number.
    r = callFormula(zel_NcProgramWriter_leadWithHand, {num(2), num(30), num(0), txt("RH")});
    EXPECT_TRUE(r.isText("∞"));
    // A non-numeric angle yields a value error, as a non-numeric argument to formatNc does.
    r = callFormula(zel_NcProgramWriter_leadWithHand, {num(2), num(30), txt("abc"), txt("RH")});
    EXPECT_TRUE(r.isValueError());
    r = callFormula(zel_NcProgramCheck_formatNc, {txt("abc")});
    EXPECT_TRUE(r.isValueError());
    // 0.0625 is an exact half of the third decimal and rounds away from zero to 0.063.
    r = callFormula(zel_NcProgramCheck_formatNc, {num(0.0625)});
    EXPECT_TRUE(r.isText("0.063"));
}

}  // namespace
