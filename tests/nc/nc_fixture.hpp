// The NC-program sheet filled as a user leaves it before pressing the creation button: step
// labels and a post-processor setting on wsPostSettings, a gear on wsHobGeneration, and helpers
// that mark processes and fill the rows of the process table.
#pragma once

#include <utility>
#include <string>
#include <vector>

#include "exports/declare.hpp"
#include "layout/make_program.hpp"
#include "nc/nc_program_check.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_record.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_PROCEDURE(NcProgramCheck, createNcProgram);
ZEL_DECLARE_PROCEDURE(NcProgramCheck, createNcProgramUntrapped);
ZEL_DECLARE_PROCEDURE(NcProgramCheck, checkProcessSelection);

namespace zel::test {

inline constexpr const char* kFront = "表側（Z+側）端面";
inline constexpr const char* kBack = "裏側（Z-側）端面";
inline constexpr const char* kBoth = "表側・裏側両端面";
inline constexpr const char* kStop = "処理を中止します。";

// One expected row of the process list: kind, code, label.
struct StepRow {
    int kind;
    int code;
    std::string label;
    friend bool operator==(const StepRow&, const StepRow&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const StepRow& r) {
    return os << "{" << r.kind << ", " << r.code << ", \"" << r.label << "\"}";
}

class NcProgramTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        auto& post = sheet("wsPostSettings");
        const char* labels[][2] = {{"X6", "CHECK"}, {"X7", "AX"},   {"Y7", "L"},   {"Y8", "ROOT"},
                                   {"Y9", "R"},     {"X10", "DIA"}, {"Y10", "DL"}, {"Y11", "DR"},
                                   {"X12", "BALL"}, {"Y12", "BL"},  {"Y13", "BR"}, {"X14", "SEMI"}};
        for (auto& l : labels) post.put(l[0], text(l[1]));
        post.put("L10", text("FANUC MELDAS"));
        // the axes of every machine (no program is written for letters that are not axes)
        const char* axes[][2] = {{"L15", "X"}, {"L16", "Y"}, {"L17", "Z"}, {"L18", "C"}};
        for (auto& a : axes) post.put(a[0], text(a[1]));
        putDefaultPostSetting();
        putSampleGear();
        // the balls of the radial approach's taper-ball end mill and of the ball deburring's end
        // mill on each flank, as the creation judges the sections' moves with them
        for (const char* cell : {"C31", "D31"}) sheet("wsChamferX").put(cell, num(0.5));
        for (const char* cell : {"C25", "D25"}) sheet("wsChamferB").put(cell, num(1));
        // the axial approach's end mill of each column: tip radius, virtual tip width, flank angle, height
        for (const char* column : {"C", "D", "E"}) {
            const std::pair<const char*, double> cutter[] = {{"32", 0.5}, {"33", 0}, {"34", 30}, {"35", 10}};
            for (const auto& [row, value] : cutter) sheet("wsChamferZ").put(std::string(column) + row, num(value));
        }
        // the semitopping's chamfer and end mill (column C): finished shift, stock, chamfer diameter
        // and pressure angle, nose radius, tip diameter, taper angle, flute length
        const std::pair<const char*, double> semitop[] = {{"C14", 0},   {"C15", 0}, {"C18", 42}, {"C19", 30},
                                                          {"C24", 0.2}, {"C25", 0}, {"C26", 20}, {"C27", 3}};
        for (const auto& [cell, value] : semitop) sheet("wsSemitopGeneration").put(cell, num(value));
        auto& program = sheet("wsMakeProgram");
        program.put("E17", text(kFront));
        program.put("J17", num(20));
        program.put("E19", text("O1234"));
        // every row of every kind with a tool of its own, calculated and, where the kind's results
        // are calculated, machined; every kind not chosen, with an approach
        for (const nc::ProcessKindRow& kind : nc::processKinds()) {
            for (int row = static_cast<int>(kind.firstRow); row <= nc::lastRow(kind); ++row) {
                putTool(row, "T" + std::to_string(row), "D" + std::to_string(row), "ball", "EM" + std::to_string(row),
                        text(std::to_string(1000 + row) + "rpm"), text(std::to_string(100 + row) + "mm/min"));
                if (nc::hasDoneMarks(kind)) put(row, "G", text("あり"));
                put(row, "H", text("済"));
            }
        }
        for (const nc::ProcessKindRow& kind : nc::processKinds()) {
            const int row = static_cast<int>(kind.firstRow);
            put(row, "B", text("―"));
            put(row, "P", num(row / 2.0));
        }
        // the program sheet as an earlier run left it
        auto& main = sheet("wsMainNcProgram");
        main.put("B3", text("O9999(OLD)"));
        main.setVisible(0);
    }

    // The post-processor setting of the ready-made settings on wsPostSettings: axes X, Y, Z, C,
    // every sign "＋", diameter values, sub-programs O6031 to O6036, macro names #500 ... #570
    // (R16 empty), the NC file as O-number.txt with "%" lines.
    void putDefaultPostSetting() {
        auto& post = sheet("wsPostSettings");
        const char* cells[][2] = {
            {"L15", "X"},     {"L16", "Y"},     {"L17", "Z"},     {"L18", "C"},     {"M15", "＋"},    {"M16", "＋"},
            {"M17", "＋"},    {"M18", "＋"},    {"L24", "O6031"}, {"L25", "O6032"}, {"L26", "O6033"}, {"L27", "O6034"},
            {"L28", "O6035"}, {"L29", "O6036"}, {"M6", "True"},   {"M7", "True"},   {"M8", "True"},   {"M9", "txt"}};
        for (auto& c : cells) post.put(c[0], text(c[1]));
        post.put("L19", host::CellValue::ofBoolean(true));
        const char* names[] = {"#500", "#501", "#502", "#503", "#504", "#510", "#511", "#512", "#513", "#517", "",
                               "#521", "#522", "#523", "#524", "#525", "#526", "#533", "#540", "#541", "#560", "#561",
                               "#562", "#563", "#564", "#565", "#566", "#567", "#568", "#569", "#570"};
        for (int n = 0; n < 31; ++n)
            if (*names[n]) post.put("R" + std::to_string(6 + n), text(names[n]));
    }

    // Column B of wsMainNcProgram from row 1 to its last non-empty row, one line per row.
    std::vector<std::string> programLines() {
        auto& main = sheet("wsMainNcProgram");
        std::vector<std::string> out;
        const int64_t last = main.lastFilledRow(2);
        for (int64_t r = 1; r <= last; ++r) {
            const host::CellValue v = main.get("B" + std::to_string(r));
            out.push_back(v.kind == host::CellKind::Text ? v.text : v.isEmpty() ? "" : "<not a text>");
        }
        return out;
    }

    static host::CellValue text(const std::string& s) { return host::CellValue::ofText(s); }
    static host::CellValue num(double v) { return host::CellValue::ofNumber(v); }
    void put(int row, const std::string& column, const host::CellValue& v) {
        sheet("wsMakeProgram").put(column + std::to_string(row), v);
    }
    void choose(int row) { put(row, "B", text("○")); }
    void machined(int row, bool yes) { put(row, "G", text(yes ? "あり" : "なし")); }
    void putTool(int row, const std::string& tool, const std::string& offset, const std::string& type,
                 const std::string& name, const host::CellValue& speed, const host::CellValue& feed) {
        put(row, "I", text(tool));
        put(row, "J", text(offset));
        put(row, "K", text(type));
        put(row, "L", text(name));
        put(row, "N", speed);
        put(row, "O", feed);
    }
    // Gives `row` the same tool data as `from`.
    void sameTool(int row, int from) {
        for (const char* c : {"I", "J", "K", "L", "N", "O"})
            sheet("wsMakeProgram").put(c + std::to_string(row), sheet("wsMakeProgram").get(c + std::to_string(from)));
    }
    void endFace(const char* face) { put(17, "E", text(face)); }
    void controller(const char* type) { sheet("wsPostSettings").put("L10", text(type)); }

    // The results these tests mark "済" by hand count as made from the sheets as they stand: the
    // record of each marked process's inputs goes beside its mark, as its calculation leaves it.
    void recordMarkedResults() {
        auto& program = sheet("wsMakeProgram");
        for (const layout::make_program::DoneMark mark : layout::make_program::doneMarks()) {
            const std::string row = std::to_string(layout::make_program::rowOf(mark));
            if (program.get("H" + row) != text("済")) continue;
            program.put("AA" + row, text(layout::make_program::inputsRecord(mark).c_str()));
        }
    }
    // The program on the program sheet counts as made from the sheets as they stand.
    void recordProgramAsCurrent() { sheet("wsMakeProgram").put("AA5", text(nc::ProgramRecord::current().c_str())); }

    void create() {
        recordMarkedResults();
        zel_NcProgramCheck_createNcProgram(nullptr, 0);
    }
    // The checks of the process table alone, as the creation runs them before it writes: the
    // labels, the abort flag 0, the selection (through its trapped entry); no section writer runs.
    void runChecks() {
        recordMarkedResults();
        nc::NcProgramCheck::readStepLabels();
        nc::NcProgramCheck::state().abortFlag = 0;
        zel_NcProgramCheck_checkProcessSelection(nullptr, 0);
    }

    std::vector<StepRow> steps() const {
        std::vector<StepRow> out;
        for (const auto& s : nc::NcProgramCheck::state().processList.rows())
            out.push_back({static_cast<int>(s.kind), s.code, s.label});
        return out;
    }
    int16_t abortFlag() const { return nc::NcProgramCheck::state().abortFlag; }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& b : host->dialogs.shown) out.push_back(b.prompt);
        return out;
    }
    bool mainSheetShown() {
        auto& main = sheet("wsMainNcProgram");
        return main.visible() == -1 && app().activeSheet() == static_cast<host::ISheet*>(&main);
    }
};

}  // namespace zel::test
