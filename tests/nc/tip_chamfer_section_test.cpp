// The tip-chamfer section against whole expected texts: one folder per case under
// cases/tip_chamfer_section holds the settings, the step and the point (input.txt) and the 33
// lines the section writes (expected.nc, the trailing blank of the pre-calculation line
// included). The refusal of a setting without a Y axis comes before anything is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "nc/program_sections.hpp"
#include "nc/tip_chamfer_section.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

namespace writer = nc::NcProgramWriter;

const std::filesystem::path kCases =
    std::filesystem::path(ZEL_TEST_SOURCE_DIR) / "nc" / "cases" / "tip_chamfer_section";

std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// One case's input: "key value ..." lines, "#" comments.
struct CaseInput {
    std::map<std::string, std::vector<std::string>> values;
    std::map<int, std::string> macros;
    const std::vector<std::string>& at(const std::string& key) const {
        static const std::vector<std::string> none;
        auto it = values.find(key);
        EXPECT_NE(it, values.end()) << key;
        return it == values.end() ? none : it->second;
    }
    std::string one(const std::string& key) const {
        const auto& v = at(key);
        return v.empty() ? "" : v[0];
    }
};

CaseInput readInput(const std::filesystem::path& file) {
    CaseInput in;
    for (const std::string& line : readLines(file)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        if (key == "macro" && rest.size() == 2)
            in.macros[std::stoi(rest[0])] = rest[1];
        else
            in.values[key] = rest;
    }
    return in;
}

writer::AxisSign sign(const std::string& text) { return writer::parseAxisSign(text); }
core::Variant cellText(const std::string& s) { return core::Variant(s); }

class TipChamferSectionTest : public WorkbookTest {
protected:
    static constexpr int16_t kFirstRow = 40;  // the row counter on entry: the last row written

    // The writer's state as writeMainNcProgram leaves it before the section, and the process
    // list with the case's step at its index (the steps before it are other processes).
    void setUp(const CaseInput& in) {
        auto& st = writer::state();
        auto& s = st.settings;
        const auto& letters = in.at("axisLetters");
        const auto& signs = in.at("axisSigns");
        s.axisLetter1 = letters.at(0);
        s.axisLetter2 = letters.at(1);
        s.axisLetter3 = letters.at(2);
        s.axisLetter4 = letters.at(3);
        s.axisSign1 = sign(signs.at(0));
        s.axisSign2 = sign(signs.at(1));
        s.axisSign3 = sign(signs.at(2));
        s.axisSign4 = sign(signs.at(3));
        s.isDiameter = in.one("isDiameter") == "True";
        s.outsideDiameter = std::stod(in.one("outsideDiameter"));
        s.gearWidth = std::stod(in.one("gearWidth"));
        const auto& subprograms = in.at("subprograms");
        s.precalculation = subprograms.at(0);
        s.beginningOfProcessing = subprograms.at(1);
        s.toothProcessSequenceDecision = subprograms.at(2);
        s.endOfProcessing = subprograms.at(3);
        for (int32_t n = 0; n < writer::kMacroCount; ++n) s.macroVariableNames(n) = "#9" + std::to_string(n);
        for (const auto& [n, name] : in.macros) s.macroVariableNames(n) = name;
        st.writerTheta = std::stod(in.one("theta"));
        const auto& point = in.at("point");
        st.pathTable = core::VariantArray(1, 1, 1, 3);
        for (int32_t c = 1; c <= 3; ++c) st.pathTable(1, c) = std::stod(point.at(c - 1));

        step = static_cast<int16_t>(std::stoi(in.one("step")));
        for (int16_t k = 1; k < step; ++k) {
            nc::ProcessStep other;
            other.kind = nc::ProcessKind::AxialApproach;
            other.code = nc::kLeftFlank;
            other.label = "OTHER";
            list.append(other);
        }
        nc::ProcessStep row;
        row.kind = nc::ProcessKind::TipChamfer;
        row.code = nc::kWholeProcess;
        row.label = in.one("label");
        row.tool = cellText(in.one("tool"));
        row.offset = cellText(in.one("offset"));
        row.speed = cellText(in.one("speed"));
        row.feed = cellText(in.one("feed"));
        row.approach = std::stod(in.one("approach"));
        list.append(row);
    }

    host::CellValue line(int64_t row) {
        host::CellValue c;
        sheet("wsMainNcProgram").cell(row, 2, c);
        return c;
    }

    nc::ProcessList list;
    int16_t step = 0;
};

TEST_F(TipChamferSectionTest, WritesTheExpectedLinesOfEveryCase) {
    std::vector<std::filesystem::path> cases;
    for (const auto& entry : std::filesystem::directory_iterator(kCases)) cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    ASSERT_EQ(cases.size(), 9u);
    for (const auto& dir : cases) {
        SCOPED_TRACE(dir.filename().string());
        sheet("wsMainNcProgram").clearContents(host::CellRange{1, 1, 200, 10});
        list = nc::ProcessList();
        setUp(readInput(dir / "input.txt"));
        const std::vector<std::string> expected = readLines(dir / "expected.nc");
        ASSERT_EQ(expected.size(), static_cast<size_t>(nc::NcProgramWriter::kTipChamferSectionLines));

        int16_t rowCounter = kFirstRow, abortFlag = 0;
        writer::writeTipChamferSection(step, list, rowCounter, abortFlag);
        EXPECT_EQ(abortFlag, 0);
        EXPECT_TRUE(dialogs().shown.empty());
        // the section's lines, one empty row, nothing before or after
        EXPECT_EQ(rowCounter, kFirstRow + 34);
        for (size_t k = 0; k < expected.size(); ++k)
            EXPECT_EQ(line(kFirstRow + 1 + static_cast<int64_t>(k)), host::CellValue::ofText(expected[k]))
                << "line " << k + 1;
        EXPECT_TRUE(line(kFirstRow + 34).isEmpty());
        EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 33);
    }
}

TEST_F(TipChamferSectionTest, SettingWithoutAYAxisIsRefusedBeforeAnythingIsRead) {
    CaseInput in = readInput(kCases / "worked" / "input.txt");
    in.values["axisLetters"] = {"X", "－", "Z", "C"};
    setUp(in);
    // even an incomplete step: no row for the index, no point
    writer::state().pathTable = core::VariantArray();
    const nc::ProcessList empty;
    int16_t rowCounter = kFirstRow, abortFlag = 0;
    writer::writeTipChamferSection(step, empty, rowCounter, abortFlag);
    EXPECT_EQ(abortFlag, -1);
    EXPECT_EQ(rowCounter, kFirstRow);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt,
              "Y座標を出力しない設定では、歯先面取りを行うことが出来ません。\r\n"
              "見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。");
    EXPECT_EQ(dialogs().shown[0].title, "");
    EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 0);

    // the same setting with a Y axis and the incomplete step: a run-time error, nothing written
    writer::state().settings.axisLetter2 = "Y";
    EXPECT_EQ(errorOf([&] { writer::writeTipChamferSection(step, empty, rowCounter, abortFlag); }), 9);
    EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 0);
}

TEST_F(TipChamferSectionTest, UnitsThatLeaveNoNumberEndTheSectionBeforeItsFirstLine) {
    CaseInput in = readInput(kCases / "worked" / "input.txt");
    in.values["speed"] = {"3000RPM"};
    setUp(in);
    int16_t rowCounter = kFirstRow, abortFlag = 0;
    EXPECT_EQ(errorOf([&] { writer::writeTipChamferSection(step, list, rowCounter, abortFlag); }), 13);
    EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 0);
    EXPECT_EQ(rowCounter, kFirstRow);
}

// The C words of the point carry their sign and three decimals: at ±99999.999 both flanks'
// words are written; a C that its word would write with more digits than the controllers read is
// refused by that word, one critical box, before the section writes a line.
TEST_F(TipChamferSectionTest, TheSignedCWordsKeepToTheDigitsTheControllersRead) {
    const auto tooLong = [](const std::string& shown) {
        return "NCプログラムのCの値「" + shown +
               "」（「歯先面取り（セミトップ）」の座標データ）は、NC装置が読める8桁（±99999.999）を超えています。"
               "\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。";
    };
    struct Case {
        const char* name;
        const char* pointC;
        std::string refusal;  // empty: written, with these words of the right and the left flank
        const char* right;
        const char* left;
    };
    const Case cases[] = {
        {"at the edge", "-99999.999", "", "C[#513+99999.999+#522]Y1.2", "C[#513-99999.999+#522+#511]Y-1.2"},
        {"at the negative edge", "99999.999", "", "C[#513-99999.999+#522]Y1.2", "C[#513+99999.999+#522+#511]Y-1.2"},
        {"past the edge", "-99999.9995", tooLong("99999.9995"), "", ""},
        {"past the negative edge", "99999.9995", tooLong("-99999.9995"), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->dialogs.shown.clear();
        sheet("wsMainNcProgram").clearContents(host::CellRange{1, 1, 200, 10});
        list = nc::ProcessList();
        CaseInput in = readInput(kCases / "worked" / "input.txt");
        in.values["point"] = {c.pointC, "1.2", "24.0"};
        setUp(in);
        int16_t rowCounter = kFirstRow, abortFlag = 0;
        ASSERT_EQ(runAsEntry([&] { writer::writeTipChamferSection(step, list, rowCounter, abortFlag); }), 0);
        if (c.refusal.empty()) {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(line(kFirstRow + 21), host::CellValue::ofText(c.right));
            EXPECT_EQ(line(kFirstRow + 26), host::CellValue::ofText(c.left));
        } else {
            ASSERT_EQ(dialogs().shown.size(), 1u);
            EXPECT_EQ(dialogs().shown[0].prompt, c.refusal);
            EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly | host::kCritical);
            EXPECT_EQ(sheet("wsMainNcProgram").filledCellCount(), 0);
        }
    }
}

TEST_F(TipChamferSectionTest, RowCounterPastTheSixteenBitRangeOverflows) {
    setUp(readInput(kCases / "worked" / "input.txt"));
    int16_t rowCounter = 32767 - 20, abortFlag = 0;
    EXPECT_EQ(errorOf([&] { writer::writeTipChamferSection(step, list, rowCounter, abortFlag); }), 6);
    // the head went in; the counter stops where the loop would have crossed the limit
    EXPECT_EQ(line(32767 - 20 + 1), host::CellValue::ofText("(SEMITOP)"));
    EXPECT_EQ(rowCounter, 32767 - 20 + 13 + 4);
}

}  // namespace
}  // namespace zel::test
