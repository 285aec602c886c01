// FileChoice: the user names the two database files (a file dialog writes the chosen path into
// K24 or K27 of the menu sheet, where the connections take it from) and a work folder (the
// folder picker; kept in DatabaseConnection's workFolder and in R24 of the menu sheet).
#pragma once

#include <cstdint>

#include "core/messages.hpp"

namespace zel::db::FileChoice {

inline constexpr const char* kCancelled = "キャンセルされました。";
inline constexpr const char* kFolderTitle = "フォルダを選んでください";
using core::kStopProcessing;

// Lets the user choose a file and writes its full path into the cell (row, column) of wsMenu,
// unprotecting and protecting the sheet around the write. A cancel shows kCancelled (no icon)
// and keeps the cell.
void pickDbFile(int16_t row, int16_t column);
// Lets the user choose a folder: workFolder and R24 of the menu sheet receive it. A cancel shows
// "処理を中止します。" with the critical icon and stops the whole run.
void chooseWorkFolder();

}  // namespace zel::db::FileChoice
