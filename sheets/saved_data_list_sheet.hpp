// wsSavedDataList: the module of the saved-job list sheet. Its buttons switch the list between the
// own saved jobs and the sibling product's, load the job of the selected row from the list on
// show, and delete the selected own job. Which list is on show is read from the banner cell G6
// alone; listing, loading and deleting are the saved-job services. The module keeps no state.
#pragma once

namespace zel::sheets::wsSavedDataList {

// True when G6, read as a text, is exactly the sibling list's banner; any other value (the empty
// one included) means the own list is shown. A cell holding an error value is run-time error 13.
bool siblingListShown();

// Lists the other list: the own jobs while the sibling list is shown (then hides CommandButton3),
// else the sibling's jobs (then shows CommandButton3).
void switchSavedList();
// Loads the job of the selected row from the list on show, then brings the sheets whose own
// handlers the load bypassed in line with the loaded job (alignSheetsWithLoadedJob). A row that
// the service refused leaves them alone.
void loadSelectedJob();
// Deletes the own job of the selected row; refused while the sibling list is shown (its numbers
// are no keys of the own table).
void deleteSelectedJob();

// A load writes the tooth-thickness kind (C9 of wsHobGeneration) and, for an own job, the flank
// machining choices (C15, D15 of wsChamferX) with events off, so neither sheet's change handler
// sees them. Here the thickness labels are relabelled by the loaded kind (events off, the gear
// sheet unprotected for the writes, its protection and the event switch as they were), and, when
// the load wrote the flank choices, the radial sheet's option buttons follow the loaded C15 and
// D15 without moving any flank value.
void alignSheetsWithLoadedJob(bool flankChoicesLoaded);

}  // namespace zel::sheets::wsSavedDataList
