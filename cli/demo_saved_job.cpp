#include "cli/demo_saved_job.hpp"

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/script.hpp"

namespace zel::cli {

namespace {

constexpr const char* kJobFile = "zelwork-demo-jobs.db";
constexpr const char* kSettingsFile = "zelwork-demo-settings.db";
constexpr const char* kSetting = "5軸(4軸)NC旋盤_左軸（マスター）";
constexpr const char* kChangedTeeth = "21";

std::string cellText(const standin::Sheet& sheet, const char* a1) {
    const host::CellValue v = sheet.get(a1);
    if (v.kind == host::CellKind::Text) return v.text;
    if (v.kind == host::CellKind::Number) return formatNumber(v.number);
    return "";
}

// Runs a few lines of script; what they print (the calls' results) is not part of the demo's
// output.
bool play(Library& lib, standin::Host& host, const std::string& text, std::ostream& err) {
    std::istringstream in(text);
    std::ostringstream echoed;
    return runScript(lib, host, in, echoed, err, "demo").status == 0;
}

}  // namespace

int runDemoSavedJob(Library& lib, standin::Host& host, std::ostream& err) {
    const std::filesystem::path folder = host.workbook->folder();
    const std::string jobs = (folder / kJobFile).string(), settings = (folder / kSettingsFile).string();
    std::error_code ec;
    std::filesystem::remove(jobs, ec);
    std::filesystem::remove(settings, ec);

    const standin::Sheet& gear = host.workbook->sheet("wsHobGeneration");
    const standin::Sheet& list = host.workbook->sheet("wsSavedDataList");
    err << "zelwork demo: saved job (saveToDatabase, loadSavedJob) ... " << std::flush;
    std::ostringstream script;
    script << "new-database \"" << jobs << "\"\n"
           << "new-database \"" << settings << "\"\n"
           << "put wsMenu K27 \"" << jobs << "\"\n"
           << "put wsMenu K24 \"" << settings << "\"\n"
           << "call createPostTable\ncall addMasterPostFiveAxisLathe\ncall createJobTable\n"
           << "put wsMakeProgram J15 \"" << kSetting << "\"\n"
           << "put wsSavedDataList C5 DEMO-1\n"
           << "call saveToDatabase True\n";
    if (!play(lib, host, script.str(), err) || cellText(list, "C2").empty()) {
        err << "not saved\n";
        return 1;
    }
    const std::string id = cellText(list, "C2"), saved = cellText(gear, "C5");
    std::ostringstream load;
    load << "type wsHobGeneration C5 " << kChangedTeeth << "\n"
         << "select wsSavedDataList B14\nanswer no\ncall loadSavedJob\n";
    if (!play(lib, host, load.str(), err)) {
        err << "not loaded\n";
        return 1;
    }
    const std::string restored = cellText(gear, "C5");
    err << "stored as ID " << id << " in " << kJobFile << "; wsHobGeneration C5 " << saved << " changed to "
        << kChangedTeeth << ", loaded back: C5 = " << restored << "\n";
    return restored == saved ? 0 : 1;
}

}  // namespace zel::cli
