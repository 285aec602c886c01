// The menu sheet (wsMenu): the cells other modules read, the four process switches with the
// sheets of their process, and the menu's own credit block.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "host/workbook.hpp"
#include "zelcore/documents.hpp"

namespace zel::layout::menu {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsMenu];
// The tab name by which the workbook's opening, the navigation, the folder choice and the NC
// output settings opener reach the sheet.
inline constexpr std::string_view kTabName = "メニュー画面";
// The range the workbook's opening zooms to fill the window.
inline constexpr std::string_view kWindowRange = "A1:AL32";
// Path of the settings database (end mills, post-processor settings).
inline constexpr std::string_view kSettingsDbPath = "K24";
inline constexpr int16_t kSettingsDbPathRow = 24, kSettingsDbPathColumn = 11;
// Path of the job database (saved jobs).
inline constexpr std::string_view kJobDbPath = "K27";
inline constexpr int16_t kJobDbPathRow = 27, kJobDbPathColumn = 11;
// The work folder last chosen.
inline constexpr std::string_view kWorkFolder = "R24";
// The post-processor setting the NC output settings form is opened on (the workbook fills it).
inline constexpr std::string_view kMenuPostSetting = "AB24";

// The menu's credit block: row 30, columns AA to AI, split at AE.
inline constexpr int16_t kCreditFirstColumn = 27, kCreditRow = 30, kCreditLastColumn = 35, kCreditSplitColumn = 31;

// The colour every click gives a process switch: RGB(102, 204, 255).
inline constexpr int32_t kSwitchColour = wb::rgb(102, 204, 255);

// A process switch and the sheets of its process (its group).
struct ProcessGroup {
    std::string_view checkBox, inputSheet, coordinateSheet, plotDataSheet;
};
// The switches CheckBox1 to CheckBox4, in their order: axial approach, radial approach, ball
// deburring, semitopping.
inline constexpr std::array<ProcessGroup, 4> kProcessGroups{{
    {"CheckBox1", kDocumentCodeNames[ZEL_DOC_wsChamferZ], kDocumentCodeNames[ZEL_DOC_wsChamferZCoordinates],
     kDocumentCodeNames[ZEL_DOC_wsChamferZPlotData]},
    {"CheckBox2", kDocumentCodeNames[ZEL_DOC_wsChamferX], kDocumentCodeNames[ZEL_DOC_wsChamferXCoordinates],
     kDocumentCodeNames[ZEL_DOC_wsChamferXPlotData]},
    {"CheckBox3", kDocumentCodeNames[ZEL_DOC_wsChamferB], kDocumentCodeNames[ZEL_DOC_wsChamferBCoordinates],
     kDocumentCodeNames[ZEL_DOC_wsChamferBPlotData]},
    {"CheckBox4", kDocumentCodeNames[ZEL_DOC_wsSemitopGeneration], kDocumentCodeNames[ZEL_DOC_wsSemitopCoordinates],
     kDocumentCodeNames[ZEL_DOC_wsSemitopPlotData]},
}};

}  // namespace zel::layout::menu
