// SavedJobList: the saved-job list sheet wsSavedDataList. Lists every row of ALL_DATA_ZEL in the
// list object 保管データ (latest update day first), writes the customer names beside it, marks
// the sheet as showing the own list, checks which list row the user has chosen, deletes that
// job, and fits the gear chart of wsHobGeneration after a load.
#pragma once

#include <cstdint>

namespace zel::jobs::SavedJobList {

struct SavedJobListState {
    int16_t abortFlag = 0;    // -1 after selectedJobId refused the active row
    int16_t loadCounter = 0;  // the loop index of the saved-job load
};

SavedJobListState& state();

// The most jobs one listing takes; a larger table is run-time error 9.
inline constexpr int64_t kMaxListedJobs = 1'000'000;

void listSavedJobs();
void sortJobsByUpdateTime();
void listCustomers();
void markOwnListShown();
// The ID of the active list row into `id`; a refused row shows its message and sets abortFlag
// to -1 (never clears it).
void selectedJobId(int32_t& id);
void deleteSavedJob();
void fitHobGenerationChart();

inline constexpr const char* kNoJobTable = "データベースにZEL用のテーブルがありません。";
inline constexpr const char* kCreateIt = "作成しますか？";
inline constexpr const char* kEmptyTable = "空のテーブル（データベース）です。";
inline constexpr const char* kChooseRow = "データのある行を選択してください。";

}  // namespace zel::jobs::SavedJobList
