// The main program writer beside the whole-program cases: the position-check section and its
// variants, the 16-bit row counter, what the clearing leaves alone, and the lists the writer
// refuses before it touches the sheet.
#include "core/errors.hpp"
#include "exports/declare.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/program_sections.hpp"
#include "support/abi_values.hpp"
#include "support/case_name.hpp"

ZEL_DECLARE_FUNCTION(NcProgramWriter, writePositionCheckSection);

namespace {

using zel::test::NcProgramTest;
namespace writer = zel::nc::NcProgramWriter;
using Lines = std::vector<std::string>;

class PositionCheckSection : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        putDefaultPostSetting();
        sheet("wsHobGeneration").put("C13", num(50.0));
        step.label = "CHECK";
        step.tool = zel::core::Variant("T1");
        step.offset = zel::core::Variant("D21");
        step.approach = zel::core::Variant(5.0);
    }
    // Reads the settings, writes the section of step 1 below `from`; returns its lines.
    Lines write(writer::RowCounter from, writer::RowCounter& after) {
        zel::nc::ProcessList list;
        list.append(step);
        writer::readNcSettings();
        after = from;
        writer::writePositionCheckSection(1, list, after);
        Lines out;
        for (int r = from + 1; r <= from + 11; ++r) {
            const auto v = sheet("wsMainNcProgram").get("B" + std::to_string(r));
            out.push_back(v.text);
        }
        return out;
    }
    zel::nc::ProcessStep step;
};

const Lines kWorked = {"(CHECK)",
                       "N1",
                       "IF[#561EQ0]GOTO2",
                       "#503=5.0(AXIAL APPROACH START POSITION)",
                       "#521=[50.0+10.0](ADJUST RADIAL DIRECTION POSITION)",
                       "G65P6033T1D21B0.0S0(BEGINNING OF PROCESSING)",
                       "G00Z[#503]C0.0",
                       "X[#521]",
                       "M01",
                       "M98P6035(END OF PROCESSING)",
                       ""};

// The worked example and its variants: the settings put on wsPostSettings (C13: on
// wsHobGeneration) and the one line of the worked example they change.
zel::host::CellValue settingText(const char* s) { return zel::host::CellValue::ofText(s); }
struct PositionCheckCase {
    const char* name;
    std::vector<std::pair<const char*, zel::host::CellValue>> settings;
    int changedLine;  // 0-based, -1 none
    const char* line;
};
const PositionCheckCase kPositionCheckCases[] = {
    {"worked example", {}, -1, ""},
    {"X sign minus", {{"M15", settingText("－")}}, 4, "#521=[-50.0-10.0](ADJUST RADIAL DIRECTION POSITION)"},
    {"radius values",
     {{"L19", zel::host::CellValue::ofBoolean(false)}},
     4,
     "#521=[25.0+5.0](ADJUST RADIAL DIRECTION POSITION)"},
    {"Z sign minus", {{"M17", settingText("－")}}, 3, "#503=-5.0(AXIAL APPROACH START POSITION)"},
    {"L19 as the text False", {{"L19", settingText("False")}}, 4, "#521=[25.0+5.0](ADJUST RADIAL DIRECTION POSITION)"},
    {"outside diameter 0",
     {{"C13", zel::host::CellValue::ofNumber(0)}},
     4,
     "#521=[0.0+10.0](ADJUST RADIAL DIRECTION POSITION)"},
    {"X sign minus on the radius",
     {{"M15", settingText("－")}, {"L19", zel::host::CellValue::ofBoolean(false)}},
     4,
     "#521=[-25.0-5.0](ADJUST RADIAL DIRECTION POSITION)"},
};

class PositionCheckVariant : public PositionCheckSection, public ::testing::WithParamInterface<PositionCheckCase> {};

// A call's P-word is its O-number with every capital O replaced; the settings read takes only
// "O" and digits, so a sub-program number without its O, or with more, is refused by its cell
// before any line is written.
TEST_F(PositionCheckSection, SubProgramNumbersAreOAndDigitsCalledByTheirPWords) {
    EXPECT_EQ(writer::pWord("O6033"), "P6033");
    EXPECT_EQ(writer::pWord("OO35o"), "PP35o");
    EXPECT_EQ(writer::pWord("6033"), "6033");
    const std::pair<const char*, const char*> refused[] = {{"L26", "6033"}, {"L28", "OO35o"}};
    for (const auto& [cell, value] : refused) {
        SCOPED_TRACE(cell);
        host->dialogs.shown.clear();
        putDefaultPostSetting();
        sheet("wsPostSettings").put(cell, settingText(value));
        EXPECT_EQ(zel::test::runAsEntry([] { writer::readNcSettings(); }), 0);
        ASSERT_EQ(host->dialogs.shown.size(), 1u);
        EXPECT_EQ(host->dialogs.shown[0].prompt,
                  "NC出力設定のセル" + std::string(cell) + "「" + value +
                      "」は「O」と8桁以内の1以上の整数ではありません。\r\nセル" + cell +
                      "には「O」と8桁以内の1以上の整数を入力してください。\r\n"
                      "「NCプログラム出力設定」で設定を見直して下さい。\r\n処理を中止します。");
    }
}

TEST_P(PositionCheckVariant, WritesTheWorkedExampleWithItsOneLineChanged) {
    const PositionCheckCase& c = GetParam();
    for (const auto& [cell, value] : c.settings)
        sheet(std::string(cell) == "C13" ? "wsHobGeneration" : "wsPostSettings").put(cell, value);
    writer::RowCounter after = 0;
    Lines expected = kWorked;
    if (c.changedLine >= 0) expected[static_cast<size_t>(c.changedLine)] = c.line;
    EXPECT_EQ(write(40, after), expected);
    EXPECT_EQ(after, 51);  // ten lines and one empty row
}

INSTANTIATE_TEST_SUITE_P(Settings, PositionCheckVariant, ::testing::ValuesIn(kPositionCheckCases),
                         zel::test::ByCaseName{});

TEST_F(PositionCheckSection, ReadsTheLabelOfRowOneAndTheToolOfItsOwnRow) {
    zel::nc::ProcessList list;
    list.append(step);
    zel::nc::ProcessStep second = step;
    second.label = "OTHER";
    second.tool = zel::core::Variant(12.0);  // a number cell: its text
    second.offset = zel::core::Variant();
    second.approach = zel::core::Variant("7.5");
    list.append(second);
    writer::readNcSettings();
    writer::RowCounter row = 0;
    writer::writePositionCheckSection(2, list, row);
    EXPECT_EQ(row, 11);
    auto& main = sheet("wsMainNcProgram");
    EXPECT_EQ(main.get("B1").text, "(CHECK)");
    EXPECT_EQ(main.get("B2").text, "N2");
    EXPECT_EQ(main.get("B3").text, "IF[#562EQ0]GOTO3");
    EXPECT_EQ(main.get("B4").text, "#503=7.5(AXIAL APPROACH START POSITION)");
    EXPECT_EQ(main.get("B6").text, "G65P603312B0.0S0(BEGINNING OF PROCESSING)");

    // an approach that is no number: run-time error 13, nothing of the section written
    second.approach = zel::core::Variant("abc");
    zel::nc::ProcessList bad;
    bad.append(second);
    row = 100;
    EXPECT_EQ(zel::test::errorOf([&] { writer::writePositionCheckSection(1, bad, row); }), zel::core::kErrTypeMismatch);
    EXPECT_EQ(row, 100);
    EXPECT_TRUE(main.get("B101").isEmpty());
}

// The row counter is 16-bit: the last section that fits ends on row 32766 with the counter on
// 32767; one row further and the counter overflows (run-time error 6) after the lines are written.
TEST_F(PositionCheckSection, TheRowCounterIsSixteenBit) {
    writer::RowCounter after = 0;
    write(32756, after);
    EXPECT_EQ(after, 32767);
    EXPECT_EQ(sheet("wsMainNcProgram").get("B32766").text, "M98P6035(END OF PROCESSING)");
    EXPECT_EQ(zel::test::errorOf([&] { write(32757, after); }), zel::core::kErrOverflow);
    EXPECT_EQ(sheet("wsMainNcProgram").get("B32767").text, "M98P6035(END OF PROCESSING)");
}

TEST_F(PositionCheckSection, TheEntryTakesTheStepAndTheRowCounterAndReturnsTheCounter) {
    choose(5);
    sheet("wsMakeProgram").put("I5", text("T1"));
    sheet("wsMakeProgram").put("J5", text("D21"));
    sheet("wsMakeProgram").put("P5", num(5));
    create();
    ASSERT_EQ(abortFlag(), 0);
    const ZelValue args[2] = {zel::test::abiNumber(1), zel::test::abiNumber(200)};
    ZelValue result{};
    zel_NcProgramWriter_writePositionCheckSection(&result, args, 2);
    EXPECT_EQ(result.kind, ZEL_INTEGER);
    EXPECT_EQ(result.code, 211);
    Lines lines;
    for (int r = 201; r <= 211; ++r) lines.push_back(sheet("wsMainNcProgram").get("B" + std::to_string(r)).text);
    EXPECT_EQ(lines, kWorked);
}

class MainProgram : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        putDefaultPostSetting();
        choose(5);
    }
};

TEST_F(MainProgram, TheClearingTakesColumnBRowsOneTo90000Only) {
    auto& main = sheet("wsMainNcProgram");
    main.put("A3", text("column A"));
    main.put("C50", text("column C"));
    main.put("B90000", text("last cleared"));
    main.put("B90001", text("below the range"));
    main.protect({});
    create();
    ASSERT_EQ(abortFlag(), 0);
    EXPECT_EQ(main.get("A3").text, "column A");
    EXPECT_EQ(main.get("C50").text, "column C");
    EXPECT_TRUE(main.get("B90000").isEmpty());
    EXPECT_EQ(main.get("B90001").text, "below the range");
    EXPECT_FALSE(main.isProtected());
    EXPECT_TRUE(mainSheetShown());
}

// A list without rows or with more steps than the head can switch: run-time error 9 before the
// sheet is touched (the creation's own check refuses more than 10 steps with its message).
TEST_F(MainProgram, ListsTheHeadCannotSwitchAreRefusedBeforeTheSheetIsTouched) {
    zel::nc::ProcessStep step;
    step.label = "CHECK";
    for (int n : {0, 11}) {
        SCOPED_TRACE(n);
        zel::nc::ProcessList list;
        for (int k = 0; k < n; ++k) list.append(step);
        int16_t abortFlag = 0;
        EXPECT_EQ(zel::test::errorOf([&] { writer::writeMainNcProgram(list, abortFlag); }), zel::core::kErrSubscript);
        EXPECT_EQ(sheet("wsMainNcProgram").get("B3").text, "O9999(OLD)");
        EXPECT_EQ(abortFlag, 0);
    }
    // ten steps fit: switches #561 to #570
    zel::nc::ProcessList ten;
    for (int k = 0; k < 10; ++k) ten.append(step);
    int16_t abortFlag = 0;
    writer::writeMainNcProgram(ten, abortFlag);
    EXPECT_EQ(sheet("wsMainNcProgram").get("B16").text, "#570=1(ON=1 OFF=0 CHECK)");
    const auto lines = programLines();
    EXPECT_EQ(lines[lines.size() - 4], "N11");
    EXPECT_EQ(lines.back(), "M30");
}

}  // namespace
