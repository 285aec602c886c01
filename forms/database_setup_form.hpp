// DatabaseSetupForm: the dialog "データベースの初期設定" that prepares the two databases for first use.
// Each of its five buttons runs one set-up service of the databases and nothing else: the form
// asks no question, shows no message and touches no cell of its own. It holds no state; a click
// leaves it open, so several steps can be run in one showing.
#pragma once

#include <string_view>

namespace zel::forms::DatabaseSetupForm {

inline constexpr std::string_view kFormName = "DatabaseSetupForm";

// POST_PROGRAM_ZEL in the settings database.
void createPostTableClick();
// ALL_DATA_ZEL in the job database.
void createJobTableClick();
// The three master post-processor settings.
void addMasterPostFiveAxisLatheClick();
void addMasterPostLatheNoYClick();
void addMasterPostMillTurnClick();

}  // namespace zel::forms::DatabaseSetupForm
