// zelwork demo, the databases of the example job: the settings database with the post-processor
// setting that the NC program uses, and the job database into which the job is saved and from
// which it is loaded back. Both files lie in a fresh temporary folder of their own, which goes
// away at the end of the demo.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "cli/library.hpp"
#include "standin/standin.hpp"

namespace zel::cli {

// The two files' names, and the ready-made setting that the demo adds and uses.
inline constexpr const char* kDemoSettingsFile = "zelwork-demo-settings.db";
inline constexpr const char* kDemoJobFile = "zelwork-demo-jobs.db";
inline constexpr const char* kDemoSetting = "5軸(4軸)NC旋盤_左軸（マスター）";

// The NC-program sheet's process choices and machine, which the saved job holds, and the done
// marks, which loading it clears (each process is calculated again from the loaded inputs). zelwork
// sees none of the library's layouts: tests/cli/demo_test.cpp holds these lists to the table of
// process kinds.
inline constexpr const char* kDemoChoiceCells[] = {"B5", "B6", "B9", "B11", "B13", "J15"};
inline constexpr const char* kDemoDoneMarks[] = {"H6", "H7", "H8", "H9", "H10", "H11", "H12", "H13"};

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes; an empty path when no folder could be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The script lines that bring the two new, empty files into `folder` (relative names: the
// workbook's folder), choose them with the menu's file buttons and prepare them for first use in
// the menu's database set-up form: the settings table with the ready-made setting, and the job
// table.
std::string demoDatabaseSetUp(const std::string& folder);
// The script lines that save the job, change the number of teeth and load the job back.
std::string demoSavedJobLines();

// Prepares the two databases in `folder` as demoDatabaseSetUp says; a progress line on err.
// Returns 0 when both tables and the setting are there.
int runDemoDatabases(Library& lib, standin::Host& host, const std::filesystem::path& folder, std::ostream& err);

// Saves the job into the job database, changes the number of teeth, loads the job and prints on
// err the number of teeth before and after, whether the NC-program sheet's process choices and
// machine came back and how many done marks the load cleared. Returns 0 when the loaded job holds
// the saved number of teeth, choices and machine again and every done mark is cleared.
int runDemoSavedJob(Library& lib, standin::Host& host, std::ostream& err);

}  // namespace zel::cli
