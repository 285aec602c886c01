// Entry of the sheet module wsPostSettings, bound to the settings sheet's button.
#include "exports/entry.hpp"
#include "sheets/post_settings_sheet.hpp"

namespace pss = zel::sheets::wsPostSettings;

ZEL_PROCEDURE(wsPostSettings, openNcOutputSettingsFromSheet, "") { pss::openNcOutputSettingsFromSheet(); }
ZEL_EVENT(wsPostSettings, openNcOutputSettingsFromSheet, "wsPostSettings", "CommandButton_ncSettings", "Click",
          nullptr);
