#include "cli/demo_nc.hpp"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.hpp"

namespace zel::cli {

namespace {

// The file: the O-number of E19 with the prefix "O" of M8 and the extension of M9.
constexpr const char* kFileStem = "O1234";
constexpr const char* kFileName = "O1234.txt";

constexpr const char* kSetting = R"(# post-processor setting "5軸(4軸)NC旋盤_左軸（マスター）" on wsPostSettings
put wsPostSettings L10 "FANUC MELDAS"
put wsPostSettings X6 "POSITION CHECK"
put wsPostSettings X7 "AXIAL CHAMFER"
put wsPostSettings Y7 L
put wsPostSettings Y8 ROOT
put wsPostSettings Y9 R
put wsPostSettings X10 "RADIAL CHAMFER"
put wsPostSettings Y10 L
put wsPostSettings Y11 R
put wsPostSettings X12 "BALL DEBURR"
put wsPostSettings Y12 L
put wsPostSettings Y13 R
put wsPostSettings X14 SEMITOP
put wsPostSettings L15 X
put wsPostSettings L16 Y
put wsPostSettings L17 Z
put wsPostSettings L18 C
put wsPostSettings L19 True
put wsPostSettings M15 ＋
put wsPostSettings M16 ＋
put wsPostSettings M17 ＋
put wsPostSettings M18 ＋
put wsPostSettings L24 O6031
put wsPostSettings L25 O6032
put wsPostSettings L26 O6033
put wsPostSettings L27 O6034
put wsPostSettings L28 O6035
put wsPostSettings L29 O6036
put wsPostSettings M6 True
put wsPostSettings M7 True
put wsPostSettings M8 True
put wsPostSettings M9 txt
# program data on wsMakeProgram: spur gear (lead ∞), front end face, gear width 20
put wsMakeProgram F15 ∞
put wsMakeProgram E17 表側（Z+側）端面
put wsMakeProgram J17 20
put wsMakeProgram M17 1
put wsMakeProgram E19 O1234
put wsMakeProgram J19 "ZELWORK DEMO"
# process table: tool, offset, type, name, speed, feed; approach in column P
put wsMakeProgram I5 T1
put wsMakeProgram J5 D21
put wsMakeProgram P5 5
put wsMakeProgram P6 5
put wsMakeProgram P9 5
put wsMakeProgram P13 3
)";

// The macro variable names of the ready-made settings (R6 to R36; R16 empty).
constexpr const char* kMacroNames[] = {"#500", "#501", "#502", "#503", "#504", "#510", "#511", "#512",
                                       "#513", "#517", "",     "#521", "#522", "#523", "#524", "#525",
                                       "#526", "#533", "#540", "#541", "#560", "#561", "#562", "#563",
                                       "#564", "#565", "#566", "#567", "#568", "#569", "#570"};

// The processes of the example after the position check: their first table row, every row of
// theirs, their tool and the section writer the library must export for them to be chosen.
struct NcProcess {
    const char* title;
    int firstRow;
    std::vector<int> rows;
    const char* tool;
    const char* offset;
    const char* writer;
};
const std::vector<NcProcess>& ncProcesses() {
    static const std::vector<NcProcess> list = {
        {"axial chamfer", 6, {6, 7, 8}, "T2", "D22", "NcProgramWriter.writeAxialApproachSection"},
        {"radial chamfer", 9, {9, 10}, "T3", "D23", "NcProgramWriter.writeRadialApproachSection"},
        {"tip chamfer", 13, {13}, "T5", "D25", "NcProgramWriter.writeTipChamferSection"},
    };
    return list;
}

std::string toolRows() {
    std::string s;
    for (const NcProcess& p : ncProcesses()) {
        for (int row : p.rows) {
            const std::string r = std::to_string(row);
            s += "put wsMakeProgram G" + r + " あり\n";
            s += "put wsMakeProgram I" + r + " " + p.tool + "\n";
            s += "put wsMakeProgram J" + r + " " + p.offset + "\n";
            s += "put wsMakeProgram K" + r + " endmill\n";
            s += "put wsMakeProgram L" + r + " EM-" + p.tool + "\n";
            s += "put wsMakeProgram N" + r + " 3000rpm\n";
            s += "put wsMakeProgram O" + r + " 200mm/min\n";
        }
    }
    return s;
}

bool play(Library& lib, standin::Host& host, const std::string& text, std::ostream& out, std::ostream& err) {
    std::istringstream in(text);
    return runScript(lib, host, in, out, err, "demo").status == 0;
}

}  // namespace

std::string demoNcSetUp() {
    std::string s = kSetting;
    for (size_t n = 0; n < std::size(kMacroNames); ++n)
        if (*kMacroNames[n]) s += "put wsPostSettings R" + std::to_string(6 + n) + " " + kMacroNames[n] + "\n";
    s += toolRows();
    s += "put wsMakeProgram B5 ○\n";
    return s;
}

std::string demoNcOutput() {
    return "call createNcProgram\n"
           "# the NC file into the workbook's folder (an earlier file is replaced)\n"
           "answer-folder .\n"
           "answer yes\n"
           "call outputMainNcProgram\n";
}

int runDemoNcProgram(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    if (!play(lib, host, demoNcSetUp(), out, err)) return 1;

    standin::Sheet& program = host.workbook->sheet("wsMakeProgram");
    std::string chosen = "position check";
    for (const NcProcess& p : ncProcesses()) {
        const auto calculated = [&] {
            for (int row : p.rows)
                if (program.get("H" + std::to_string(row)).text != "済") return false;
            return true;
        }();
        if (!calculated) {
            err << "zelwork demo: " << p.title << " is not calculated: left out of the NC program\n";
        } else if (lib.find(p.writer, {ZEL_ENTRY_PROCEDURE, ZEL_ENTRY_FUNCTION}).empty()) {
            err << "zelwork demo: this library has no NC section for the " << p.title
                << " yet: left out of the NC program\n";
        } else {
            program.put("B" + std::to_string(p.firstRow), host::CellValue::ofText("○"));
            chosen += ", " + std::string(p.title);
        }
    }
    err << "zelwork demo: NC program of " << chosen << " ... " << std::flush;

    const fs::path file = fs::path(host.workbook->folder()) / kFileName;
    std::ostringstream calls;
    calls << "call createNcProgram\n";
    if (fs::exists(file)) calls << "answer yes\n";
    calls << "answer-folder \"" << host.workbook->folder() << "\"\ncall outputMainNcProgram\n";
    const size_t boxes = host.dialogs.shown.size();
    std::ostringstream echoed;
    const bool ran = play(lib, host, calls.str(), echoed, err);
    const bool written = ran && !host.dialogs.shown.empty() && host.dialogs.shown.size() > boxes &&
                         host.dialogs.shown.back().prompt == std::string(kFileStem) + " を作成しました。";
    if (!written) {
        err << "not written";
        if (host.dialogs.shown.size() > boxes) err << ": " << host.dialogs.shown.back().prompt;
        err << "\n";
        return 1;
    }
    const int64_t lines = host.workbook->sheet("wsMainNcProgram").lastFilledRow(2) - 2;
    err << lines << " lines, " << kFileName << "\n";
    out << "## NC program file: " << file.string() << "\n";
    return 0;
}

}  // namespace zel::cli
