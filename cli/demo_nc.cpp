#include "cli/demo_nc.hpp"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/demo_saved_job.hpp"
#include "cli/script.hpp"

namespace zel::cli {

namespace {

// The file: the O-number of E19 with the prefix "O" of M8 and the extension of M9.
constexpr const char* kFileStem = "O1234";
constexpr const char* kFileName = "O1234.txt";

// The labels of the NC steps on the settings sheet belong to the workbook, not to a setting.
constexpr const char* kStepLabels = R"(# the labels of the NC steps on wsPostSettings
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
)";

// The program data of the job.
// The lead with its hand (F15) is the workbook's formula of the gear cells: ∞ for this spur gear.
constexpr const char* kProgramData =
    R"(# program data on wsMakeProgram: front end face, gear width 20 (the lead in F15 is the workbook's formula)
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
put wsMakeProgram P11 5
put wsMakeProgram P13 3
)";

// The post-processor setting, picked from the settings database in the NC output settings form,
// which the NC-program sheet's settings button opens: loading it writes it onto wsPostSettings
// (controller, axes, sub-programs, macro variables, file output) and its name into J15.
std::string settingFromForm() {
    return std::string(
               "# the post-processor setting, loaded from the settings database in the NC output settings form\n") +
           "select wsMakeProgram\ncall showNcOutputSettingsModeless\n" +
           "set NcOutputSettingsForm ComboBox_ConfigList " + kDemoSetting + "\n" +
           "click NcOutputSettingsForm CommandButton_load\nclose NcOutputSettingsForm\n";
}

// The processes of the example after the position check: their first table row, every row of
// theirs, their tool and the section writer the library must export for them to be chosen.
// Column G of a flank row is the workbook's formula of the flank's switch on its process sheet;
// the tip chamfer's row has no such switch and is typed.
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
        {"ball deburring", 11, {11, 12}, "T4", "D24", "NcProgramWriter.writeBallDeburringSection"},
        {"tip chamfer", 13, {13}, "T5", "D25", "NcProgramWriter.writeTipChamferSection"},
    };
    return list;
}

constexpr int kTipChamferRow = 13;

std::string toolRows() {
    std::string s;
    for (const NcProcess& p : ncProcesses()) {
        for (int row : p.rows) {
            const std::string r = std::to_string(row);
            if (row == kTipChamferRow) s += "put wsMakeProgram G" + r + " あり\n";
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

}  // namespace

bool playDemoLines(Library& lib, standin::Host& host, const std::string& text, std::ostream& out, std::ostream& err) {
    std::istringstream in(text);
    return runScript(lib, host, in, out, err, "demo").status == 0;
}

std::string demoNcSetUp() {
    std::string s = "# the NC-program sheet, reached from the menu\ncall goToMenu\ncall goToMakeProgram\n";
    s += kStepLabels;
    s += kProgramData;
    s += toolRows();
    s += settingFromForm();
    s += "put wsMakeProgram B5 ○\n";
    return s;
}

std::string demoNcOutput() {
    return "call createNcProgram\n"
           "# the NC file into the workbook's folder\n"
           "answer-folder .\n"
           "call outputMainNcProgram\n";
}

int runDemoNcProgram(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    {
        // what the set-up echoes (the settings form's messages) is not part of the demo's output
        std::ostringstream echoed;
        if (!playDemoLines(lib, host, demoNcSetUp(), echoed, err)) return 1;
    }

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
    // The overwrite question comes for what the output may replace, a regular file or a link
    // (broken or not) at the name; anything else there (a named pipe, a folder) is refused without
    // it, and an answer queued for it would be left unused.
    std::error_code ec;
    const fs::file_status at = fs::symlink_status(file, ec);
    if (fs::is_regular_file(at) || fs::is_symlink(at)) calls << "answer yes\n";
    calls << "answer-folder \"" << host.workbook->folder() << "\"\ncall outputMainNcProgram\n";
    const size_t boxes = host.dialogs.shown.size();
    const size_t answers = host.dialogs.pendingAnswers();
    std::ostringstream echoed;
    const bool ran = playDemoLines(lib, host, calls.str(), echoed, err);
    // An answer queued for a question that did not come (the name changed in the meantime) is
    // taken back, for no later question to take.
    host.dialogs.takeBackAnswers(answers);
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
