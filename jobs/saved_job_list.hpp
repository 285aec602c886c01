// SavedJobList: the saved-job list sheet wsSavedDataList. Lists every row of ALL_DATA_ZEL in the
// list object 保管データ (latest update day first), writes the customer names beside it, marks
// the sheet as showing the own list, checks which list row the user has chosen, deletes that
// job, and fits the gear chart of wsHobGeneration after a load.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/variant.hpp"
#include "host/input_cells.hpp"
#include "zelcore/host.hpp"

namespace zel::jobs::SavedJobList {

struct SavedJobListState {
    int16_t abortFlag = 0;    // -1 after selectedJobId refused the active row
    int16_t loadCounter = 0;  // the loop index of the saved-job load
};

SavedJobListState& state();

// The most jobs one listing takes; a larger table is run-time error 9.
inline constexpr int64_t kMaxListedJobs = 1'000'000;
// The saved-data list's protection after a listing or a load, and the title of their questions.
inline constexpr host::ProtectOptions kListProtection{true, true, true, true};
inline constexpr const char* kConfirmTitle = "確認";

void listSavedJobs();
void sortJobsByUpdateTime();
void listCustomers();
void markOwnListShown();
// The ID of the active list row into `id`; a refused row shows its message and sets abortFlag
// to -1 (never clears it).
void selectedJobId(int32_t& id);
void deleteSavedJob();
void fitHobGenerationChart();
// Writes the job of the active list row back into every job sheet (after offering to save the
// job on the sheets), recomputes the hob generation, clears every process's results, copies the
// job's post-processor setting onto wsPostSettings and lists the saved jobs again. A row that is
// gone from the table, or whose lists hold fewer items than their cells, ends the load before
// anything is switched or written, with a message naming the row and the reason. A job whose
// post-processor setting does not read whole is written without it: wsPostSettings keeps the
// setting that stood, and the load ends as not completed, the setting's reason its cause.
void loadSavedJob();

inline constexpr const char* kNoJobTable = "データベースにZEL用のテーブルがありません。";
inline constexpr const char* kCreateIt = "作成しますか？";
inline constexpr const char* kEmptyTable = "空のテーブル（データベース）です。";
inline constexpr const char* kChooseRow = "データのある行を選択してください。";
using core::kStopProcessing;
inline constexpr const char* kSaveFirst = "データベースに現在のデータを保存しますか？";
inline constexpr const char* kListNotShown = "保管データの一覧を表示できませんでした。";
inline constexpr const char* kLoadNotCompleted = "のデータを最後まで読み込めませんでした。";
inline constexpr const char* kTakenAsNewJob = "読み込んだ途中のデータは未登録のデータとして扱います。";

}  // namespace zel::jobs::SavedJobList

// What the own and the sibling list share: the listing of a job table into 保管データ, its
// customers, and the check of the chosen list row.
namespace zel::jobs::job_list {

// Lists every row of `table`; an empty table shows `emptyMessage`. Ends with `markShown`, after
// the sort and `listCustomers` for a filled list.
void listTable(std::string_view table, const char* emptyMessage, void (*listCustomers)(), void (*markShown)());
void listCustomersOf(std::string_view table);
// The ID of the active list row into `id`; a row that holds no job refused (wb::refuse), its
// message shown and `abortFlag` set to -1.
void takeRowId(int32_t& id, int16_t& abortFlag);

// A row that cannot be loaded (gone from the table, or a list too short): the message names the
// row and the reason; OK, critical icon. Nothing has been written.
void refuseRow(int32_t id, std::string_view reason);
// The reason for a list field with fewer items than cells.
std::string shortList(std::string_view column, size_t items, size_t cells);
// The first value of a job's gear that its load cannot take: what the load's hob generation reads
// must read as the calculation takes it. `gear` holds z, mn, Pa and beta in this order (the stored
// fields, or the cells C5 to C8 as the save reads them): z a positive whole number, mn a positive
// number, Pa and beta numbers (empty: 0); every item of `hobItems` (the list hobGeneration) whose
// cell the recalculation reads as a number must read as one (empty: 0). The load refuses such a
// row, and the save refuses such a job, so that every job saved loads back.
struct GearFault {
    enum class Kind : uint8_t { Empty, NoNumber, NoCount, NotPositive };
    Kind kind;
    size_t field;  // 0 to 3: z, mn, Pa, beta; kGearFieldCount + n: item n (from 0) of hobGeneration
    std::string_view cell;
};
inline constexpr size_t kGearFieldCount = 4;
std::optional<GearFault> gearFault(std::span<const core::Variant> gear, std::span<const std::string> hobItems);
// What the cell of a fault must hold (as the input reader words it: a positive whole number of
// teeth, a positive module, else a number), and its name on the gear sheet ("" for a hob item).
wb::Domain gearFaultDomain(const GearFault& fault);
std::string_view gearFaultName(const GearFault& fault);
// The reason the gear of a row cannot be loaded ("" when it can): the field, its value and its
// cell.
std::string unreadableGear(std::span<const core::Variant> gear, const std::vector<std::string>& hobItems);

// The frame of a load's writes. Before the first write every done mark is cleared, so that no
// result of the previous job passes for the loaded one's. A load that fails once its writes have
// begun leaves the job on the sheets as a new, unsaved one (C2 emptied: a later save stores it
// as a new row and overwrites neither job), screen updating and events on, and tells the user
// the load did not complete; the error or the stop then goes on. `writes` returns why it stopped
// short of the end without an error ("" when it wrote everything): that cause is told in the same
// message and the result is false (true for a load that completed).
template <class Writes>
bool writeLoadedJob(int32_t id, Writes&& writes);
void loadNotCompleted(int32_t id, const std::string* cause) noexcept;
void clearAllDoneMarks();

template <class Writes>
bool writeLoadedJob(int32_t id, Writes&& writes) {
    clearAllDoneMarks();
    std::string stoppedShort;
    try {
        stoppedShort = writes();
    } catch (const core::RuntimeError& e) {
        // A failure the user has seen (a refused value, a database failure) is not told twice.
        if (dynamic_cast<const core::ToldError*>(&e) != nullptr) {
            loadNotCompleted(id, nullptr);
            throw;
        }
        const std::string cause = core::errorCauseText(e.number(), e.description());
        loadNotCompleted(id, &cause);
        throw core::ToldError(e);
    } catch (const core::RunStop&) {
        loadNotCompleted(id, nullptr);
        throw;
    }
    if (stoppedShort.empty()) return true;
    loadNotCompleted(id, &stoppedShort);
    return false;
}

}  // namespace zel::jobs::job_list
