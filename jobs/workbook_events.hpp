// WorkbookEvents: the workbook's own events. Opening shows the menu sheet fitted to the window
// and then the saved-job list; closing asks whether to save the job to the job database too.
#pragma once

namespace zel::jobs::WorkbookEvents {

// The workbook's Open event: the menu sheet (tab "メニュー画面") selected, its range A1:AL32
// zoomed to fill the window and A1 selected; then the saved-job list shown, selected and listed.
void onWorkbookOpen();
// The workbook's BeforeClose event: Yes saves (a refused or failed save keeps the workbook open),
// No closes without saving, any other answer keeps the workbook open.
void confirmSaveOnClose(bool& cancel);

inline constexpr const char* kMenuTabName = "メニュー画面";
inline constexpr const char* kMenuZoomRange = "A1:AL32";
inline constexpr const char* kMenuHome = "A1";
inline constexpr const char* kSaveOnClose = "データベースにも現在のデータを保存しますか？";

}  // namespace zel::jobs::WorkbookEvents
