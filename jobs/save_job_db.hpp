// SaveJobDb: the saved job record (JobRecord) collected from the job's sheets, and the saving of
// the job as one row of ALL_DATA_ZEL in the job database.
//
// The ID cell (wsSavedDataList C2) decides: empty makes a new row, whose key and created date go
// back to C2 and C3; a key overwrites that row, after a question when a key field differs from
// the stored one and a refusal when the stored update time is not the one the job was loaded or
// last saved with. That check and the statements run in one transaction; every value is bound.
#pragma once

#include <array>
#include <string>

#include "core/messages.hpp"
#include "core/variant.hpp"
#include "jobs/job_record_cells.hpp"

namespace zel::jobs::SaveJobDb {

struct JobRecord {
    core::Variant id;          // Empty (or "") for a job not yet stored
    double createdDate = 0.0;  // date serials
    double updateTime = 0.0;
    std::string productionNum, customerName, partName, partNum, comment;
    double z = 0.0, mn = 0.0, pa = 0.0, beta = 0.0;
    std::string machine;
    std::array<std::string, kRecordListCount> lists;  // in the order of kRecordLists
};

struct SaveJobDbState {
    JobRecord record;
    // The collector's counters: the list and the item it reads.
    int32_t listIndex = 0;
    int32_t itemIndex = 0;
    // The first list cell whose text holds the separator: "<tab name> <address>" ("" for none).
    std::string separatorCell;
    // The first cell whose value the record cannot keep so that the job loads back as it stands
    // (an error value, a date cell that reads as no date, a gear value that the load refuses:
    // job_list::gearFault): the refusal's cause and request ("" for none).
    std::string unkeptCell;
    // The last save reached its commit: the job is in the database.
    bool committed = false;
};

SaveJobDbState& state();
const JobRecord& record();

// Reads the 230 cells of the job into the record (the current date and time for both dates of
// a job without ID). Reads only. A cell whose value the record cannot keep is noted
// (SaveJobDbState::unkeptCell) and kept as 0 or the empty text: the save refuses the job by it.
void collectSheetData();
// The save. `saved` is the caller's True: set to False on a refused or failed save, left alone
// on success. Every failure is told: before the commit the job is not stored (the message says
// so), after it the job is stored and the message says what went wrong after; the list sheet
// ends protected, events on, the file let go. Only the stop of the key-field question leaves it.
void saveToDatabase(bool& saved);
// True when the job database holds a row with the job's ID (after the question when a key
// field differs; No there stops the run); False when it holds none.
bool confirmKeyFieldChanges();
// True when the stored update time equals the job's; the job's then becomes the current time, or
// one second past the stored one when the clock has not moved past it, so that every save leaves
// a later update time. False (nothing changed) for another time or no row. The save runs it on
// its own connection inside its transaction, which holds the write lock from its begin: no other
// save comes between the check and the write. Called alone, it opens a connection of its own.
bool checkUpdateTime();
// The SQL of the save, on the connection and in the transaction the save has opened.
void insertJobRecord();
void updateJobRecord();

// Messages.
inline constexpr const char* kSeparatorRefused = "保存できない文字「,」が含まれています。";
using core::kInterrupted;
using core::kStopProcessing;
inline constexpr const char* kNoSuchId = " は存在しません。";
inline constexpr const char* kUpdateTimeMismatch = "更新日時が不整合です。";
inline constexpr const char* kChanged = "が変更されています。";
inline constexpr const char* kContinueSaving = "保存を継続しますか？";
inline constexpr const char* kConfirmTitle = "確認";
inline constexpr const char* kNotStored = "現在のデータはデータベースに保存されていません。";

}  // namespace zel::jobs::SaveJobDb
