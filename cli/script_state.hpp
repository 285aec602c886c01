// The JSON that zelwork's scripts print of the host: the workbook whole (`save`), a message box
// (the echoed "[message]" lines and `messages`), and each subject of `state` — the application,
// a sheet, the lock and look of a range's cells, a control, a chart, the open forms. The writers
// only read the stand-in host and own nothing; finding the sheet, range, chart or control asked
// for, and refusing a wrong one, is the command's (script_commands), so no writer fails.
#pragma once

#include <iosfwd>
#include <string>

#include "standin/standin.hpp"
#include "zelcore/host.hpp"

namespace zel::cli {

// The workbook as JSON: every sheet with its filled cells and its charts' series bindings.
std::string workbookJson(const standin::Workbook& workbook);

// A message box: its kind (the buttons), icon, title, prompt lines and the answer it took.
std::string boxJson(const standin::MessageBox& box);

// The first line of a box that tells a refusal, "" for any other box. A refusal is a box with the
// OK button alone whose last line is a stop line, one that ends in "を中止します。" (処理を, 計算を,
// 描画を …を中止します。): the workbook refused what the step asked and did none of it. The box
// that tells a run-time error (its first line 予期しないエラーのため…) is the entry's error, told
// as such; a box the user's own answer brought (処理を中断します) is no refusal.
std::string refusalLine(const standin::MessageBox& box);

// A control: value, text, caption, visible, enabled, colour, style, list index and list.
std::string controlJson(const standin::Control& control);

// The lines of `state`, each ended by a line break:
// `state app`: the active sheet, the application's flags and whether the workbook is closed.
void writeAppState(std::ostream& out, standin::Workbook& workbook);
// `state sheet`: names, visibility, protection and its options, the active cell.
void writeSheetState(std::ostream& out, const standin::Sheet& sheet);
// `state locked`: whether each cell of the range is locked, a line of true/false per row.
void writeLockedCells(std::ostream& out, const standin::Sheet& sheet, const host::CellRange& range);
// `state format`: what the workbook set on each cell's look, a line per row.
void writeCellFormats(std::ostream& out, const standin::Sheet& sheet, const host::CellRange& range);
// `state chart`: the axes and the series that are bound or hidden.
void writeChartState(std::ostream& out, const standin::Chart& chart);
// `state forms`: the loaded forms with caption, visibility and modality.
void writeOpenForms(std::ostream& out, standin::FormFactory& forms);

}  // namespace zel::cli
