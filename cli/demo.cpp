#include "cli/demo.hpp"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/demo_nc.hpp"
#include "cli/demo_saved_job.hpp"
#include "cli/plot.hpp"
#include "cli/script.hpp"
#include "cli/values.hpp"
#include "zelcore/a1.hpp"

namespace zel::cli {

namespace {

// The sample job: a spur gear of 20 teeth, normal module 2, 20° pressure angle, no profile shift,
// tip diameter 44, cut by the standard hob of module 2 (its root diameter 35 comes from the hob
// generation) on the gear/hob sheet; a full-round chamfer cutter (tip radius 0.5, flank angle
// 30°, height 10) in every column of the axial-approach sheet; a taper-ball end mill on both
// flanks of the radial-approach sheet; a ball end mill (R 1) on both flanks of the ball-deburring sheet;
// a chamfer end mill (nose radius 0.2, taper angle 20°) for the semitopping, whose chamfer starts at
// diameter 42 with a pressure angle of 30°.
constexpr const char* kSetUp = R"(# gear (gear/hob sheet)
put wsHobGeneration C5 20
put wsHobGeneration C6 2
put wsHobGeneration C7 20
put wsHobGeneration C8 0
put wsHobGeneration C9 歯直転位係数
put wsHobGeneration C10 0
put wsHobGeneration C11 0
put wsHobGeneration C12 0
put wsHobGeneration C13 44
# hob: rolled in tenths of a pitch; addendum, tooth thickness, whole depth, tip radius; no tip chamfer, no protuberance
put wsHobGeneration C17 1
put wsHobGeneration C18 10
put wsHobGeneration C19 2.5
put wsHobGeneration C20 3.14159265358979
put wsHobGeneration C21 4.5
put wsHobGeneration C22 0.76
put wsHobGeneration C23 なし
put wsHobGeneration C26 なし
# the three sides machined (row 15: left flank, root, right flank)
put wsChamferZ C15 'あり
put wsChamferZ D15 'あり
put wsChamferZ E15 'あり
# flanks: column C left, E right (tilt, axis mode, end offset and depth, start offset, depth and diameter, pitch)
put wsChamferZ C16 0
put wsChamferZ C17 C-Y-(X)
put wsChamferZ C19 0.1
put wsChamferZ C20 0.5
put wsChamferZ C21 0.2
put wsChamferZ C22 1
put wsChamferZ C23 38.5
put wsChamferZ C24 0.2
put wsChamferZ E16 0
put wsChamferZ E17 C-Y-(X)
put wsChamferZ E19 0.1
put wsChamferZ E20 0.5
put wsChamferZ E21 0.2
put wsChamferZ E22 1
put wsChamferZ E23 38.5
put wsChamferZ E24 0.2
# root: start values of the flanks (rows 26 to 28), root offset and depth, pitch, root angles
put wsChamferZ C26 0.2
put wsChamferZ C27 1
put wsChamferZ C28 38.5
put wsChamferZ E26 0.2
put wsChamferZ E27 1
put wsChamferZ E28 38.5
put wsChamferZ D16 0
put wsChamferZ D17 C-Y-(X)
put wsChamferZ D26 0.3
put wsChamferZ D27 0.8
put wsChamferZ D29 0.2
put wsChamferZ C30 5
put wsChamferZ E30 5
# cutter (tip radius, virtual tip width, flank angle, height) in columns C, D and E
put wsChamferZ C32 0.5
put wsChamferZ C33 0
put wsChamferZ C34 30
put wsChamferZ C35 10
put wsChamferZ D32 0.5
put wsChamferZ D33 0
put wsChamferZ D34 30
put wsChamferZ D35 10
put wsChamferZ E32 0.5
put wsChamferZ E33 0
put wsChamferZ E34 30
put wsChamferZ E35 10
# radial approach (sheet wsChamferX): the same gear; taper-ball end mill in columns C (left) and D (right)
put wsChamferX C15 'あり
put wsChamferX D15 'あり
put wsChamferX C16 30
put wsChamferX D16 30
put wsChamferX C17 1
put wsChamferX D17 1
put wsChamferX C18 38
put wsChamferX D18 38
put wsChamferX C19 3
put wsChamferX D19 3
put wsChamferX C20 1.5
put wsChamferX D20 1.5
put wsChamferX C21 3
put wsChamferX D21 3
put wsChamferX C22 -1
put wsChamferX D22 -1
put wsChamferX C23 0
put wsChamferX D23 0
put wsChamferX C24 0.1
put wsChamferX D24 0.1
put wsChamferX C25 0.2
put wsChamferX D25 0.2
put wsChamferX C26 1
put wsChamferX D26 1
put wsChamferX C27 0.5
put wsChamferX D27 0.5
put wsChamferX C29 50
put wsChamferX D29 50
put wsChamferX C30 20
put wsChamferX D30 20
put wsChamferX C31 0.5
put wsChamferX D31 0.5
put wsChamferX C32 0
put wsChamferX D32 0
put wsChamferX C33 10
put wsChamferX D33 10
put wsChamferX C34 5
put wsChamferX D34 5
put wsChamferX C35 30
put wsChamferX D35 30
put wsChamferX C36 6
put wsChamferX D36 6
put wsChamferX J36 0.5
# ball deburring (sheet wsChamferB): fillet start diameter C4; columns C (left) and D (right): no tilt, axis mode,
# path offset, depth, start diameter, pitch; the ball end mill (tool length, holder, R, tip diameter, taper,
# flute length, shoulder angle, shank)
put wsChamferB C4 38
put wsChamferB C15 'あり
put wsChamferB D15 'あり
put wsChamferB C16 0
put wsChamferB D16 0
put wsChamferB C17 C-Y-(X)
put wsChamferB D17 C-Y-(X)
put wsChamferB C18 0.1
put wsChamferB D18 0.1
put wsChamferB C19 0.5
put wsChamferB D19 0.5
put wsChamferB C20 42
put wsChamferB D20 42
put wsChamferB C21 0.5
put wsChamferB D21 0.5
put wsChamferB C23 40
put wsChamferB D23 40
put wsChamferB C24 20
put wsChamferB D24 20
put wsChamferB C25 1
put wsChamferB D25 1
put wsChamferB C26 0
put wsChamferB D26 0
put wsChamferB C27 0
put wsChamferB D27 0
put wsChamferB C28 5
put wsChamferB D28 5
put wsChamferB C29 30
put wsChamferB D29 30
put wsChamferB C30 4
put wsChamferB D30 4
# semitopping (sheet wsSemitopGeneration, column C): finished xn, stock, chamfer diameter, chamfer pressure angle, used length
put wsSemitopGeneration C14 0
put wsSemitopGeneration C15 0
put wsSemitopGeneration C18 42
put wsSemitopGeneration C19 30
put wsSemitopGeneration C20 1
# its end mill: tool length, holder, nose radius, tip diameter, taper angle, flute length, shoulder angle, shank
put wsSemitopGeneration C22 50
put wsSemitopGeneration C23 20
put wsSemitopGeneration C24 0.2
put wsSemitopGeneration C25 0
put wsSemitopGeneration C26 20
put wsSemitopGeneration C27 3
put wsSemitopGeneration C28 30
put wsSemitopGeneration C29 6
)";

// The menu: its view of the menu alone hides every work sheet and unticks the process switches;
// ticking the four switches then shows the input sheet of each process.
constexpr const char* kMenuOnly = "select wsMenu\ncall showMenuOnly\n";
struct ProcessSwitch {
    const char* control;  // the switch on wsMenu
    const char* sheet;    // the input sheet it shows
};
constexpr ProcessSwitch kSwitches[] = {
    {"CheckBox1", "wsChamferZ"},
    {"CheckBox2", "wsChamferX"},
    {"CheckBox3", "wsChamferB"},
    {"CheckBox4", "wsSemitopGeneration"},
};
std::string menuLines() {
    std::string s = "# the menu: the menu alone, then the four process switches ticked (each shows its input sheet)\n";
    s += kMenuOnly;
    for (const ProcessSwitch& sw : kSwitches) s += std::string("set wsMenu ") + sw.control + " True\n";
    return s;
}

// The hob generation runs first, on the gear/hob sheet, which the menu's go-to shows and selects
// (its credit block needs it active), as the workbook recalculates that sheet before the tool
// paths that read its results.
constexpr const char* kHobGeneration = "call goToHobGeneration\ncall runHobGeneration\n";

struct Result {
    const char* cell;
    const char* label;
};
constexpr Result kHobResults[] = {
    {"S5", "chamfer start diameter [mm]"},
    {"S6", "tooth thickness at the tip [mm]"},
    {"S7", "chamfer depth [mm]"},
    {"S8", "thickness off each flank at the tip [mm]"},
    {"S9", "undercut"},
    {"S10", "form diameter [mm]"},
    {"S11", "root diameter [mm]"},
};

// Machine axes of the axial approach and the ball deburring; ball centre in the turned frame of the
// radial approach; the semitopping's one tool position and its mirror for the other flank.
constexpr const char* kAxialHeader = "C [deg]\tY [mm]\tX [mm]\tZ [mm]";
constexpr const char* kRadialHeader = "C [deg]\tX [mm]\tY [mm]\tZ [mm]";
constexpr const char* kTipHeader = "C [deg]\tY [mm]\tX [mm]\tmirror C [deg]\tmirror Y [mm]\tmirror X [mm]";

// Each process is started by its calculation button on its input sheet, as the user starts it:
// back to the menu (the sheet's menu button), the menu's go-to of the input sheet, then the
// button's entry, which checks the cutter rows and runs the pipeline.
struct Process {
    const char* title;
    const char* sheet;       // the input sheet with the button
    const char* goTo;        // the menu's go-to of that sheet
    const char* button;      // the button's entry
    const char* statusCell;  // its done mark on wsMakeProgram
    const char* tableSheet;  // its coordinate sheet
    int64_t tableColumn;     // first column of its block there
    const char* header;      // the block's columns
    int64_t tableColumns = 4;
};

const std::vector<Process>& processes() {
    static const std::vector<Process> list = {
        {"axial chamfer, left flank", "wsChamferZ", "goToChamferZ", "calcChamferZ_L", "H6", "wsChamferZCoordinates", 2,
         kAxialHeader},
        {"axial chamfer, right flank", "wsChamferZ", "goToChamferZ", "calcChamferZ_R", "H8", "wsChamferZCoordinates",
         10, kAxialHeader},
        {"axial chamfer, root", "wsChamferZ", "goToChamferZ", "calcChamferZRoot", "H7", "wsChamferZCoordinates", 6,
         kAxialHeader},
        {"radial chamfer, left flank", "wsChamferX", "goToChamferX", "calcChamferX_L", "H9", "wsChamferXCoordinates", 2,
         kRadialHeader},
        {"radial chamfer, right flank", "wsChamferX", "goToChamferX", "calcChamferX_R", "H10", "wsChamferXCoordinates",
         6, kRadialHeader},
        {"ball deburring, left flank", "wsChamferB", "goToChamferB", "calcChamferB_L", "H11", "wsChamferBCoordinates",
         2, kAxialHeader},
        {"ball deburring, right flank", "wsChamferB", "goToChamferB", "calcChamferB_R", "H12", "wsChamferBCoordinates",
         6, kAxialHeader},
        {"tip chamfer (semitopping)", "wsSemitopGeneration", "goToSemitopGeneration", "calcSemitopGeneration", "H13",
         "wsSemitopCoordinates", 2, kTipHeader, 6},
    };
    return list;
}

// The script lines of a button press.
std::string pressLines(const Process& p) {
    return std::string("call goToMenu\ncall ") + p.goTo + "\ncall " + p.button + "\n";
}

bool sheetShown(const standin::Host& host, const char* codeName) {
    return host.workbook->sheet(codeName).visible() != 0;
}

bool switchTicked(standin::Host& host, const char* control) {
    host::IControl* c = host.workbook->sheet("wsMenu").control(control);
    host::CellValue v;
    return c && c->value(v) == 0 && v.kind == host::CellKind::Boolean && v.boolean;
}

// The menu's view of the menu alone, then the four switches ticked one by one: each input sheet
// hidden before its switch and shown after it.
int runMenuView(Library& lib, standin::Host& host, std::ostream& err) {
    err << "zelwork demo: menu: the menu alone (showMenuOnly), then the four process switches ticked ... "
        << std::flush;
    std::ostringstream echoed;
    bool hidden = playDemoLines(lib, host, kMenuOnly, echoed, err);
    for (const ProcessSwitch& sw : kSwitches)
        hidden = hidden && !sheetShown(host, sw.sheet) && !switchTicked(host, sw.control);
    std::string shown;
    bool allShown = hidden;
    for (const ProcessSwitch& sw : kSwitches) {
        const bool ticked =
            playDemoLines(lib, host, std::string("set wsMenu ") + sw.control + " True\n", echoed, err) &&
            switchTicked(host, sw.control) && sheetShown(host, sw.sheet);
        if (ticked) shown += std::string(shown.empty() ? "" : ", ") + sw.sheet;
        allShown = allShown && ticked;
    }
    if (!allShown) {
        err << (hidden ? "not every input sheet shown" : "the work sheets not hidden") << (shown.empty() ? "" : ": ")
            << shown << "\n";
        return 1;
    }
    err << shown << " hidden, then shown by their switches\n";
    return 0;
}

}  // namespace

std::string demoScriptBeforeCreation(const std::string& databaseFolder) {
    std::string s =
        "# zelwork demo: hob generation, axial- and radial-approach chamfer, ball deburring and semitopping of a "
        "sample gear\n";
    s += "# Run it in an empty folder: the workbook's folder of `zelwork run` is the current one, and the two\n"
         "# database files and the NC file are made there.\n";
    s += demoDatabaseSetUp(databaseFolder);
    s += menuLines();
    s += kSetUp;
    s += "# hob generation of the gear/hob sheet\n";
    s += kHobGeneration;
    s += "print wsHobGeneration S11\n";
    for (const Process& p : processes()) s += std::string("# ") + p.title + "\n" + pressLines(p);
    s += "print wsMakeProgram H6:H13\n";
    s +=
        "# the NC program: the position check, the axial and radial chamfers, the ball deburring and the tip chamfer\n";
    s += demoNcSetUp() +
         "put wsMakeProgram B6 ○\nput wsMakeProgram B9 ○\nput wsMakeProgram B11 ○\nput wsMakeProgram B13 ○\n";
    return s;
}

std::string demoScript() { return demoScriptBeforeCreation() + demoNcOutput() + demoSavedJobLines(); }

int runDemo(Library& lib, standin::Host& host, std::ostream& out, std::ostream& err, const std::string& saveFile,
            const std::string& plotDir) {
    err << "zelwork demo: sample gear z 20, mn 2, alpha_n 20 deg, beta 0, tip diameter 44, standard hob m 2; "
           "full-round cutter r 0.5, flank angle 30 deg; taper-ball end mill D 6 for the radial approach; ball end "
           "mill R 1 for the deburring; "
           "chamfer end mill r 0.2, taper angle 20 deg for the semitopping\n";
    // the databases first, as the user names and prepares them before the first job
    const TemporaryFolder databases;
    if (runDemoDatabases(lib, host, databases.path(), err) != 0) return 1;
    if (runMenuView(lib, host, err) != 0) return 1;
    if (!playDemoLines(lib, host, kSetUp, out, err)) return 1;

    const size_t total = processes().size() + 1;
    int status = 0;
    size_t step = 1;
    const standin::Sheet& gear = host.workbook->sheet("wsHobGeneration");
    err << "zelwork demo: [1/" << total << "] hob generation (menu goToHobGeneration, runHobGeneration) ... "
        << std::flush;
    {
        const size_t boxes = host.dialogs.shown.size();
        const bool ran = playDemoLines(lib, host, kHobGeneration, out, err);
        if (ran && gear.get("S11").kind == host::CellKind::Number && host.dialogs.shown.size() == boxes) {
            err << "root diameter S11 = " << cellText(gear, "S11") << ", undercut S9 = " << cellText(gear, "S9")
                << "\n";
        } else {
            err << "not calculated";
            if (host.dialogs.shown.size() > boxes) err << ": " << host.dialogs.shown.back().prompt;
            err << "\n";
            status = 1;
        }
    }

    standin::Sheet& program = host.workbook->sheet("wsMakeProgram");
    for (const Process& p : processes()) {
        ++step;
        err << "zelwork demo: [" << step << "/" << total << "] " << p.title << " (menu " << p.goTo << ", " << p.sheet
            << " " << p.button << ") ... " << std::flush;
        const size_t boxes = host.dialogs.shown.size();
        const bool ran = playDemoLines(lib, host, pressLines(p), out, err);
        const bool done = ran && cellText(program, p.statusCell) == "済";
        if (done) {
            const standin::Sheet& table = host.workbook->sheet(p.tableSheet);
            const int64_t points = table.lastFilledRow(p.tableColumn) - 7;
            err << points << (points == 1 ? " point, " : " points, ") << p.statusCell << " = 済\n";
        } else {
            err << "not calculated";
            if (host.dialogs.shown.size() > boxes) err << ": " << host.dialogs.shown.back().prompt;
            err << "\n";
            status = 1;
        }
    }

    if (!plotDir.empty()) {
        err << "zelwork demo: the charts of the hob generation and the eight processes, drawn into " << plotDir
            << " ... " << std::flush;
        try {
            const auto files = writeChartPictures(*host.workbook, plotDir);
            err << files.size() << " SVG files\n";
        } catch (const std::exception& e) {
            err << e.what() << "\n";
            status = 1;
        }
    }

    out << "## hob generation: wsHobGeneration S5:S11\n";
    for (const Result& r : kHobResults) out << r.cell << "\t" << r.label << "\t" << cellText(gear, r.cell) << "\n";
    out << "\n";
    for (const Process& p : processes()) {
        const standin::Sheet& table = host.workbook->sheet(p.tableSheet);
        const int64_t last = table.lastFilledRow(p.tableColumn);
        const std::string first = a1::columnName(p.tableColumn),
                          lastColumn = a1::columnName(p.tableColumn + p.tableColumns - 1);
        out << "## " << p.title << ": " << p.tableSheet << " " << first << "8:" << lastColumn << last << ", tool angle "
            << cellText(table, (first + "5").c_str()) << " deg\n";
        out << p.header << "\n";
        if (last >= 8 && !playDemoLines(lib, host,
                                        std::string("print ") + p.tableSheet + " " + first + "8:" + lastColumn +
                                            std::to_string(last) + "\n",
                                        out, err))
            status = 1;
        out << "\n";
    }
    if (runDemoNcProgram(lib, host, out, err) != 0) status = 1;
    if (runDemoSavedJob(lib, host, err) != 0) status = 1;
    if (!saveFile.empty() && !playDemoLines(lib, host, "save \"" + saveFile + "\"\n", out, err)) status = 1;
    return status;
}

}  // namespace zel::cli
