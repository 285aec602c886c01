/*
 * Lets the user pick a database file or a work folder and records the choice in the menu sheet.
 * The folder also goes into the connection's shared state.
 */
#include "db/file_choice.hpp"

#include <optional>
#include <string>

#include "core/errors.hpp"
#include "db/database_connection.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/menu.hpp"

namespace zel::db::FileChoice {

namespace {
// The file dialog opens in the workbook's folder.
constexpr char kPathSeparator = '/';
}  // namespace

void pickDbFile(int16_t row, int16_t column) {
    // The dialog starts in the workbook's folder; a cancel yields no path.
    std::optional<std::string> path = wb::chooseFile("", wb::workbookFolder() + kPathSeparator);
    if (!path) {
        wb::msgBox(kCancelled);
        return;
    }
    wb::Sheet menu = wb::sheet(layout::menu::kCodeName);
    menu.unprotect();
    // Sheet protection is lifted only around this single write.
    menu.setCell(row, column, *path);
    menu.protect();
}

void chooseWorkFolder() {
    std::optional<std::string> folder = wb::chooseFolder(kFolderTitle);
    if (!folder) {
        wb::refuseAndStop({kStopProcessing}, host::kOkOnly | host::kCritical);
    }
    // The shared state is written first, and the menu cell then copies it from there.
    DatabaseConnection::state().workFolder = *folder;
    wb::Sheet menu = wb::sheetByTab(layout::menu::kTabName);
    menu.unprotect();
    menu.setRange(layout::menu::kWorkFolder, DatabaseConnection::state().workFolder);
    menu.protect();
}

}  // namespace zel::db::FileChoice
