/*
 * Forwards each of the form's five button clicks to exactly one database set-up call; nothing runs
 * before or after it, so any check, message or failure comes from the called service.
 */
#include "forms/database_setup_form.hpp"

#include "db/database_setup.hpp"
#include "db/default_post_settings.hpp"

namespace zel::forms::DatabaseSetupForm {

void createPostTableClick() { db::DatabaseSetup::createPostTable(); }
void createJobTableClick() { db::DatabaseSetup::createJobTable(); }
void addMasterPostFiveAxisLatheClick() { db::DefaultPostSettings::addMasterPostFiveAxisLathe(); }
void addMasterPostLatheNoYClick() { db::DefaultPostSettings::addMasterPostLatheNoY(); }
void addMasterPostMillTurnClick() { db::DefaultPostSettings::addMasterPostMillTurn(); }

}  // namespace zel::forms::DatabaseSetupForm
