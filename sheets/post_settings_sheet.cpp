/*
 * Fills the NC output settings form's macro boxes from the offered-name column of the
 * post-processor sheet. All names are read into an array before the form is touched, and then
 * copied box by box, with one index skipped.
 */
#include "sheets/post_settings_sheet.hpp"

#include <array>
#include <string>

#include "core/registry.hpp"
#include "db/post_settings_database.hpp"
#include "host/workbook.hpp"
#include "layout/post_settings.hpp"

namespace zel::sheets::wsPostSettings {

namespace {

namespace ps = layout::post_settings;
namespace psd = db::PostSettingsDatabase;

struct NoState {};
core::ModuleState<NoState> moduleState("wsPostSettings");

// Keeps the sheet layout's macro count and skipped index equal to the database's, so that sheet
// row kMacroFirstRow + n feeds box n.
static_assert(ps::kMacroCount == psd::kMacroItemCount && ps::kMacroNotWritten == psd::kEmptyMacroItem);

}  // namespace

void openNcOutputSettingsFromSheet() {
    wb::Sheet sheet = wb::sheet(ps::kSheet);
    std::array<std::string, ps::kMacroCount> names;
    for (int32_t n = 0; n < ps::kMacroCount; ++n)
        names[static_cast<size_t>(n)] = sheet.text(ps::kMacroFirstRow + n, ps::kOfferedMacroColumn);

    wb::Form form = wb::form(psd::kFormName);
    for (int32_t n = 0; n < ps::kMacroCount; ++n) {
        // The skipped name is still read in the first loop, so an error value there ends the entry
        // as well.
        if (n == ps::kMacroNotWritten) continue;  // box 10 keeps what it holds
        // The box name is the prefix followed by the index: n = 3 addresses the box whose name
        // ends in "3".
        form.control(psd::kMacroBoxPrefix + std::to_string(n)).setValue(core::Variant(names[static_cast<size_t>(n)]));
    }
    form.show(false);
}

}  // namespace zel::sheets::wsPostSettings
