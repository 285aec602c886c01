// SiblingJobList: the sibling product's saved jobs, the read-only table ALL_DATA of the job
// database. Shows them in the list object 保管データ of wsSavedDataList, marks the sheet as
// showing the sibling list, and takes the header and the gear/hob data of a chosen sibling job
// over as a new, not yet stored own job. Nothing is ever written to ALL_DATA.
#pragma once

#include <cstdint>

namespace zel::jobs::SiblingJobList {

struct SiblingJobListState {
    int16_t abortFlag = 0;  // -1 after selectedJobId refused the active row
};

SiblingJobListState& state();

void listSiblingJobs();
void markSiblingListShown();
void listCustomers();
// As SavedJobList::selectedJobId, with this module's abortFlag.
void selectedJobId(int32_t& id);
void fitHobGenerationChart();
// The header and the gear/hob data of the sibling job of the active list row, as a new job
// (C2 emptied); every process's results cleared; the sibling list shown again. A row that is
// gone, or a hob list of fewer than 21 values, ends the load before anything is written.
void loadSiblingJob();

inline constexpr const char* kEmptyDatabase = "空のデータベースです。";
// Interior.ColorIndex 6 and Borders.ColorIndex 3 of the host's default palette.
inline constexpr int32_t kBannerFill = 0x00FFFF;  // yellow
inline constexpr int32_t kXlContinuous = 1;
inline constexpr int32_t kXlThick = 4;        // the banner's thick border
inline constexpr int32_t kRedColorIndex = 3;  // in red

}  // namespace zel::jobs::SiblingJobList
