// wsSavedDataList: the saved-job list. The job header C2 to C9 (the job now on the sheets), the
// list state G6 with its banner G6:H7 and the list-switch button, the list object 保管データ
// (header row 13, columns B to N, one job per row from row 14) and the customer names in R13
// and below. The chamfer modules show and select the sheet after a run.
#pragma once

#include <cstdint>
#include <string_view>

#include "zelcore/documents.hpp"

namespace zel::layout::saved_data_list {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsSavedDataList];

// ---- the job header ------------------------------------------------------------------------------
inline constexpr std::string_view kJobId = "C2";  // empty for a job not yet stored
inline constexpr std::string_view kCreatedDate = "C3";
inline constexpr std::string_view kUpdateTime = "C4";  // the update time as last stored
inline constexpr std::string_view kProductionNum = "C5";
inline constexpr std::string_view kCustomerName = "C6";
inline constexpr std::string_view kPartName = "C7";
inline constexpr std::string_view kPartNum = "C8";
inline constexpr std::string_view kComment = "C9";

// ---- the list state ------------------------------------------------------------------------------
inline constexpr std::string_view kListState = "G6";
inline constexpr std::string_view kBanner = "G6:H7";
inline constexpr std::string_view kSiblingListShown = "POVデータリストを選択中";
inline constexpr std::string_view kSwitchButton = "CommandButton1";
// The switch button's caption names the list it calls up next.
inline constexpr std::string_view kCallSiblingList = "POVデータリストの呼出";
inline constexpr std::string_view kCallOwnList = "ZELデータリストの呼出";

// ---- the job list --------------------------------------------------------------------------------
inline constexpr std::string_view kJobList = "保管データ";
inline constexpr int32_t kJobListIndex = 1;  // the sheet's only list object
inline constexpr int64_t kHeaderRow = 13;
inline constexpr int64_t kFirstListRow = 14;
inline constexpr int64_t kFirstColumn = 2;  // B: the ID
inline constexpr int64_t kColumns = 13;     // B to N
inline constexpr int64_t kIdColumn = 2;
inline constexpr int64_t kCreatedColumn = 3;  // C, header 作成日
inline constexpr int64_t kUpdatedColumn = 4;  // D, header 更新日時: the sort key
inline constexpr std::string_view kCreatedDateFormat = "yyyy/m/d";
inline constexpr double kListRowHeight = 13.5;

// ---- the customers beside the list ----------------------------------------------------------------
inline constexpr int64_t kCustomerColumn = 18;  // R
inline constexpr std::string_view kCustomerCells = "R13:R1000";

}  // namespace zel::layout::saved_data_list
