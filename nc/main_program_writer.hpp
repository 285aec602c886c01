// NcProgramWriter: the main NC program on wsMainNcProgram (main_program_writer.cpp): the head,
// one section per row of the process list, as the row of its process kind says
// (process_kinds.hpp), the closing lines; and the one writer of the sheet's program lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "formulas/cell_ranges.hpp"
#include "host/workbook.hpp"
#include "nc/nc_format.hpp"
#include "nc/nc_settings.hpp"
#include "nc/process_list.hpp"

namespace zel::nc::NcProgramWriter {

// The rotary position of a processing start as the machine-side programs expect it, the index
// angle times the start tooth less one: "[#510*[ABS[#540]-1]]". #510 and #540 stand in it
// whatever names the setting gives the macros. Written without its closing bracket, which the
// back face's line of a flank section sets after the opposite side's angle.
inline constexpr const char* kStartRotationOpen = "[#510*[ABS[#540]-1]";

// ---- numbers of the program --------------------------------------------------------------------
// Every number the program states goes through one of these: its text as its word writes it
// (formatNc, formatNcSigned, formatFixed with `decimals`, or the number text of the language for
// a whole number such as the teeth, the speed and the feed; NcProgramCheck::NcForm) once it is
// known to keep within the digits the controllers read (NcProgramCheck::ncWordText). One that
// does not is refused: a critical box naming the word (`word`, as the program writes it: "B", "X",
// "#501"), its value, the cell or the result it comes from (`source`) and the range of that word
// ("8桁（±99999.999）" for three decimals), the request to look at it and "処理を中止します。";
// then the whole run stops. Inside writeMainNcProgram nothing has been written by then.
std::string ncNumber(double x, std::string_view word, std::string_view source);
std::string ncSignedNumber(double x, std::string_view word, std::string_view source);
std::string ncFixedNumber(double x, int32_t decimals, std::string_view word, std::string_view source);
std::string ncWholeNumber(double x, std::string_view word, std::string_view source);
[[noreturn]] void refuseNcNumber(std::string_view word, double x, std::string_view source, NcProgramCheck::NcForm form,
                                 int32_t decimals = 0);
// A result of a process as such a refusal names it: "「<the kind's name>」の<what>", with what
// one of these.
inline constexpr std::string_view kApproachName = "アプローチ量";
inline constexpr std::string_view kToolAngleName = "工具傾け角";
inline constexpr std::string_view kSpeedName = "回転数";
inline constexpr std::string_view kFeedName = "送り";
inline constexpr std::string_view kCoordinatesName = "座標データ";
std::string processResult(ProcessKind kind, std::string_view what);
// A cell of the gear/hob sheet or of the NC-program sheet as such a refusal names it:
// "ホブ創成図のセルC13", "NCプログラム作成のセルJ17".
std::string gearCell(std::string_view address);
std::string programCell(std::string_view address);
// The cause of that refusal (without the request and the stop line).
std::string ncNumberTooLong(std::string_view word, double x, std::string_view source, NcProgramCheck::NcForm form,
                            int32_t decimals = 0);

// ---- the main program -----------------------------------------------------------------------------
// Writes the main NC program into column B of wsMainNcProgram from row 3: the head, one section
// per row of the process list, the closing lines. A stage that refuses shows its message and
// sets abortFlag to -1; the writer then stops at once (no closing lines). A process list of no
// rows or of more than 10 rows is run-time error 9 before the sheet is touched. The lines are
// held until the program is complete or a stage has refused (writeSectionLine), and only then
// the sheet is emptied and they are put onto it: a number refused by its digits or a run-time
// error leaves the sheet as it was.
void writeMainNcProgram(const ProcessList& processList, int16_t& abortFlag);
// The same with the settings as readNcSettings last read them (the creation, which has read and
// checked them before its checks of the processes): nothing is read again.
void writeMainNcProgramAsRead(const ProcessList& processList, int16_t& abortFlag);

// Unprotects wsMainNcProgram and empties its program column (B1:B90000), so that no earlier
// program is left there; the sheet is returned for the lines that follow.
wb::Sheet clearMainNcProgram();

// The row counter of the main program: the last row of column B written or left empty. A
// section writes its lines below it and leaves it on the one empty row after its last line.
// It is 16-bit: a program beyond row 32767 is run-time error 6.
using RowCounter = int16_t;

// Line k below row r of column B of the main program sheet; an empty text leaves the cell empty.
// A row past 32767 is run-time error 6. Every line of the program is written through it; while
// writeMainNcProgram runs, the line is held and put onto the sheet with the others.
void writeSectionLine(wb::Sheet& sheet, RowCounter r, int32_t k, std::string text);

// The lines of one part of the program, below the row counter: put writes the next line,
// emptyRow leaves the next row as it is (the empty row after a section), and end moves the row
// counter past every row of the part. A part that stops before its end (a refusal, a run-time
// error) leaves the row counter where the part began.
class ProgramLines {
public:
    ProgramLines(wb::Sheet sheet, RowCounter& rowCounter)
        : sheet_(sheet), rowCounter_(rowCounter), first_(rowCounter) {}
    void put(std::string text) { writeSectionLine(sheet_, first_, ++count_, std::move(text)); }
    void emptyRow() { ++count_; }
    // The rows of the part so far.
    int32_t count() const noexcept { return count_; }
    void end() { rowCounter_ = formulas::add16(first_, count_); }

private:
    wb::Sheet sheet_;
    RowCounter& rowCounter_;
    RowCounter first_;
    int32_t count_ = 0;
};

}  // namespace zel::nc::NcProgramWriter
