// WorkbookEvents: the workbook's own events. Opening shows the menu sheet fitted to the window
// and then the saved-job list; closing asks whether to save the job to the job database too.
#pragma once

namespace zel::jobs::WorkbookEvents {

// The workbook's Open event: the menu sheet (by its tab name) selected, its window range zoomed
// to fill the window and its home cell selected; then the saved-job list shown, selected and listed.
void onWorkbookOpen();
// The workbook's BeforeClose event: Yes saves (a refused or failed save keeps the workbook open,
// and so does a save the user declines at its key-field question, with a message that the job
// was not saved), No closes without saving, any other answer keeps the workbook open.
void confirmSaveOnClose(bool& cancel);

inline constexpr const char* kSaveOnClose = "データベースにも現在のデータを保存しますか？";
inline constexpr const char* kNotSavedOnClose =
    "現在のデータはデータベースに保存されていないため、ブックを閉じません。";

}  // namespace zel::jobs::WorkbookEvents
