// NcFileOutput: the main NC program of wsMainNcProgram written into a text file. The user
// chooses a folder (the workbook's folder or one below it); the file is named after the
// program's O-number, with the extension and the optional "%" lines of the post-processor
// setting (M6 to M9 of wsPostSettings, each flag on for the exact text "True").
//
// The file: one line per cell of the program column from the first program row down to the
// lowest non-empty cell (an empty cell gives an empty line), each ending with CR LF, the texts'
// UTF-8 bytes as they are, without a byte-order mark.
//
// Refused before anything is written, with a critical message and "処理を中止します。":
//  - a program that is not complete (an empty first line, or a last non-empty line other than
//    "M30", as a stopped creation leaves it): "NCプログラムが完成していません。";
//  - a file name or extension that could leave the chosen folder or hide the file (an empty
//    name or one beginning with "."; "/", "\", "..", NUL or another control character in the
//    name or the extension):
//    "ファイル名が正しくありません。";
//  - a folder, named pipe, device or socket at the file's name (never opened):
//    "フォルダ内の 「<file>」 はファイルではないため、上書きできません。".
//
// The chosen folder is opened once (its own name must not be a link) and the file is written
// relative to it: under a temporary name, flushed to disk, then renamed over the file's name, so
// that the name holds the old file or the whole new one, never a part, and a link or a hard link
// at the name is replaced, never written through. A folder that cannot be opened, or a file that
// cannot be created, written or put in place, ends with a critical message that gives the
// operating system's reason in Japanese ("原因：ディスクの空き容量が足りません。") and says what
// holds at that moment: the folder gone
// ("原因：フォルダ 「<folder>」 がなくなりました。"), something that is no file put at the name
// (the refusal above), and for a file that was to be replaced whether it is still there
// ("元の <name> はそのまま残っています。") or gone ("元の <name> はなくなっています。"); the
// success message is not shown. Temporary files that an earlier write left in the folder (a host
// killed while writing) are removed at the next write there; another host writing into the same
// folder at the same time never loses its file to that clean-up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/variant.hpp"

namespace zel::nc::NcFileOutput {

struct NcFileOutputState {
    core::Variant outputFolder;    // the folder chosen by pickOutputFolder
    std::string outputMode;        // "main" (the only mode set) or "position": the folder prompt
    int16_t outputCancelFlag = 0;  // -1 after a cancelled folder choice
};
NcFileOutputState& state();

// The button of wsMakeProgram: folder choice, the file, then wsMakeProgram selected and
// wsMainNcProgram hidden (also after a declined overwrite or a refused file name).
void outputMainNcProgram();
// The folder dialog, its prompt by outputMode, its root the workbook's folder. A cancel shows
// "処理を中止します。" and sets outputCancelFlag to -1.
void pickOutputFolder();
// Writes column `column` of the sheet with the tab name sheetName, from startRow down, into a
// file of the folder. The four texts switch the "%" lines and the "O" before the name (exactly
// "True" is on) and give the extension. An existing file (or link) is replaced only after a Yes.
void writeSheetToNcFile(const core::Variant& folder, std::string_view sheetName, int16_t startRow, int16_t column,
                        std::string_view headPercent, std::string_view endPercent, std::string_view oPrefix,
                        std::string_view extension);
// The number text of the last word with the address letter outside comments ("O0012(A)" and
// "O" give "0012"; "G00X12.5(X99)X-3" and "X" give "-3"); Empty when there is none.
core::Variant ncWordValue(std::string_view line, std::string_view letter);

// The file name of a program by its first line, before the "O" prefix: the O-word's number for
// a line beginning with "O", the line without its ";" for a line beginning with ";", else "".
std::string programFileName(std::string_view firstLine);
// Whether a file name part (the name or the extension) keeps the file in its folder: no "/",
// "\", "..", NUL or other control character.
bool staysInFolder(std::string_view part);
// The path of the file name + "." + extension in the folder, built with the platform's
// separator; nothing for an empty folder, an empty name or one beginning with "." (a hidden
// file), a part that does not stay in the folder, a joined name "." or "..", or a path whose
// parent is not the folder.
std::optional<std::filesystem::path> ncFilePath(std::string_view folder, const std::string& name,
                                                std::string_view extension);

}  // namespace zel::nc::NcFileOutput
