/*
 * Builds and plays the script lines that prepare the demo's two databases, and those that save the
 * job, change it and load it back. Each step is judged from workbook cells, the dialog prompts
 * shown and tableExists calls, not from what the script prints. runDemoDatabases has to run before
 * runDemoSavedJob, because the save goes into the job database that it prepares. TemporaryFolder
 * supplies the folder that holds the two database files.
 */
#include "cli/demo_saved_job.hpp"

#include <stdlib.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/script.hpp"
#include "cli/script_commands.hpp"
#include "cli/values.hpp"

namespace zel::cli {

namespace {

// Must differ from the sample's number of teeth, so that a restored C5 shows the load really
// happened.
constexpr const char* kChangedTeeth = "21";

// The job's name in the list sheet's header block, then the save.
constexpr const char* kSaveLines = "put wsSavedDataList C5 DEMO-1\ncall saveToDatabase True\n";
// The number of teeth typed anew; then, from the menu, the saved jobs listed and the stored job
// (the list's first row) loaded by the list sheet's load button without saving the changed one.
std::string loadLines() {
    // The queued "answer no" is there for a question the load may ask about keeping the changed
    // job, so the changed count is never stored over the saved one.
    return std::string("type wsHobGeneration C5 ") + kChangedTeeth + "\n" +
           "call goToMenu\ncall showSavedJobs\nselect wsSavedDataList B14\nanswer no\n"
           "call wsSavedDataList.loadSelectedJob\n";
}

// Runs a few lines of script; what they print (the calls' results) is not part of the demo's
// output.
bool play(Library& lib, standin::Host& host, const std::string& text, std::ostream& err) {
    // A non-zero script status, from any failing line, turns into false here.
    std::istringstream in(text);
    std::ostringstream echoed;
    return runScript(lib, host, in, echoed, err, "demo").status == 0;
}

// A path as one word of a script line.
std::string quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "zelwork-demo-XXXXXX").string();
    // mkdtemp fills the X's in pattern's own buffer, so on success pattern is the created folder's
    // path. On any failure path_ stays empty, which runDemoDatabases refuses as "no temporary
    // folder".
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing, and an empty path_ means no
    // folder was made, so nothing is removed.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string demoDatabaseSetUp(const std::string& folder) {
    const auto file = [&](const char* name) {
        // With an empty folder the bare names stay relative to the workbook's folder; quoting
        // keeps a path with spaces as one script word.
        return quoted(folder.empty() ? std::string(name) : (std::filesystem::path(folder) / name).string());
    };
    std::string s =
        "# the menu: the two new database files chosen with its file buttons (K24, K27) and prepared\n"
        "# for first use in its database set-up form (settings table, ready-made setting, job table)\n";
    s += "select wsMenu\n";
    // The files are created before they are picked, and each answer-file is queued before the call
    // whose file question it answers.
    s += "new-database " + file(kDemoSettingsFile) + "\n";
    s += "new-database " + file(kDemoJobFile) + "\n";
    s += "answer-file " + file(kDemoSettingsFile) + "\ncall pickSettingsDbFile\n";
    s += "answer-file " + file(kDemoJobFile) + "\ncall pickJobDbFile\n";
    // The form's clicks are queued in the modal block before openDatabaseSetupForm opens the form.
    s += "modal DatabaseSetupForm\n"
         "click DatabaseSetupForm CommandButton1\n"
         "click DatabaseSetupForm CommandButton3\n"
         "click DatabaseSetupForm CommandButton2\n"
         "end\n"
         "call openDatabaseSetupForm\n";
    return s;
}

std::string demoSavedJobLines() {
    return std::string("# the job saved into the job database, its number of teeth changed and the job loaded back\n") +
           kSaveLines + loadLines() + "print wsHobGeneration C5\n";
}

int runDemoDatabases(Library& lib, standin::Host& host, const std::filesystem::path& folder, std::ostream& err) {
    err << "zelwork demo: menu: database files (" << kDemoSettingsFile << ", " << kDemoJobFile
        << ") in a temporary folder, chosen (pickSettingsDbFile, pickJobDbFile) and prepared (openDatabaseSetupForm) "
           "... "
        << std::flush;
    if (folder.empty()) {
        err << "no temporary folder\n";
        return 1;
    }
    // Only dialogs shown after this count, so the "added" prompt is searched only among this
    // set-up's own messages.
    const size_t boxes = host.dialogs.shown.size();
    if (!play(lib, host, demoDatabaseSetUp(folder.string()), err)) {
        err << "not prepared\n";
        return 1;
    }
    const standin::Sheet& menu = host.workbook->sheet("wsMenu");
    // K24 and K27 must hold exactly the full paths, for example
    // "/tmp/zelwork-demo-AbC123/zelwork-demo-jobs.db".
    const bool named = menu.get("K24").text == (folder / kDemoSettingsFile).string() &&
                       menu.get("K27").text == (folder / kDemoJobFile).string();
    // The && short-circuits, so tableExists is only queried once both files are confirmed as the
    // chosen ones.
    const bool tables = named && callEntry(lib, "tableExists", {"POST", "POST_PROGRAM_ZEL"}) == "True" &&
                        callEntry(lib, "tableExists", {"DATA", "ALL_DATA_ZEL"}) == "True";
    bool added = false;
    for (size_t i = boxes; i < host.dialogs.shown.size(); ++i)
        added = added ||
                host.dialogs.shown[i].prompt == std::string("データベースに 「") + kDemoSetting + "」 を追加しました。";
    if (!tables || !added) {
        err << "not prepared\n";
        return 1;
    }
    err << "tables POST_PROGRAM_ZEL and ALL_DATA_ZEL created, setting " << kDemoSetting << " added\n";
    return 0;
}

int runDemoSavedJob(Library& lib, standin::Host& host, std::ostream& err) {
    const standin::Sheet& gear = host.workbook->sheet("wsHobGeneration");
    const standin::Sheet& list = host.workbook->sheet("wsSavedDataList");
    err << "zelwork demo: saved job (saveToDatabase; menu showSavedJobs, wsSavedDataList loadSelectedJob) ... "
        << std::flush;
    // An empty C2 after the save means no ID was assigned, which counts as a failed save even if
    // the script ran.
    if (!play(lib, host, kSaveLines, err) || cellText(list, "C2").empty()) {
        err << "not saved\n";
        return 1;
    }
    const std::string id = cellText(list, "C2"), saved = cellText(gear, "C5");
    const standin::Sheet& program = host.workbook->sheet("wsMakeProgram");
    std::vector<std::string> choices;
    // The choices are recorded before the load, in kDemoChoiceCells order, so the comparison below
    // can index both by i.
    for (const char* cell : kDemoChoiceCells) choices.push_back(cellText(program, cell));
    if (!play(lib, host, loadLines(), err)) {
        err << "not loaded\n";
        return 1;
    }
    const std::string restored = cellText(gear, "C5");
    // the load brings the NC-program sheet's choices and machine back and clears every result
    bool choicesBack = true;
    for (size_t i = 0; i < std::size(kDemoChoiceCells); ++i)
        choicesBack = choicesBack && cellText(program, kDemoChoiceCells[i]) == choices[i];
    int cleared = 0;
    // Each empty done mark counts once; success needs all eight cleared.
    for (const char* mark : kDemoDoneMarks) cleared += cellText(program, mark).empty() ? 1 : 0;
    err << "stored as ID " << id << " in " << kDemoJobFile << "; wsHobGeneration C5 " << saved << " changed to "
        << kChangedTeeth << ", loaded back: C5 = " << restored << ", process choices and machine "
        << (choicesBack ? "restored" : "not restored") << ", " << cleared << " of " << std::size(kDemoDoneMarks)
        << " done marks cleared\n";
    return restored == saved && choicesBack && cleared == static_cast<int>(std::size(kDemoDoneMarks)) ? 0 : 1;
}

}  // namespace zel::cli
