// wsMakeProgram: the NC-program sheet. The process table (from row 5, at most to row 14), the
// job's end face and the program data; column H holds the done mark "済" of each process whose
// coordinate table is written. markDone and restoreDone put a mark, clearDone and
// clearMarksReading empty it: no other code writes column H (a job load empties the marks through
// clearDone). Cell words of the table are the user's choices; the NC generator parses them into
// its own values where it reads them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/words.hpp"
#include "host/input_cells.hpp"
#include "layout/record_cells.hpp"
#include "zelcore/documents.hpp"
#include "zelcore/host.hpp"

namespace zel::layout::make_program {

inline constexpr std::string_view kCodeName = kDocumentCodeNames[ZEL_DOC_wsMakeProgram];
// The sheet as the messages name it.
inline constexpr std::string_view kSheetLabel = "NCプログラム作成";

// ---- process table: one row per process, a process with flanks one row per flank ----------------
// The table's room: rows 5 to 14. Row 15 holds the job's hand, lead and machine (E15, F15, J15),
// so the table cannot grow past row 14; a kind whose rows would reach row 15 fails to compile
// (the static_asserts below and in nc/process_kinds.cpp).
inline constexpr int64_t kFirstProcessRow = 5;
inline constexpr int64_t kProcessTableRoomLastRow = 14;

inline constexpr int64_t kPositionCheckRow = 5;
inline constexpr int64_t kAxialLeftRow = 6;
inline constexpr int64_t kAxialRootRow = 7;
inline constexpr int64_t kAxialRightRow = 8;
inline constexpr int64_t kRadialLeftRow = 9;
inline constexpr int64_t kRadialRightRow = 10;
inline constexpr int64_t kBallLeftRow = 11;
inline constexpr int64_t kBallRightRow = 12;
inline constexpr int64_t kTipChamferRow = 13;
// The last row of the table. Which process owns which rows (its choice row, its flanks, its done
// marks) is the table of process kinds' to say (nc/process_kinds), which checks at compile time
// that its kinds own the rows kFirstProcessRow to kLastProcessRow, each once and in kind order.
inline constexpr int64_t kLastProcessRow = kTipChamferRow;
static_assert(kFirstProcessRow <= kLastProcessRow && kLastProcessRow <= kProcessTableRoomLastRow,
              "the process table holds rows 5 to 14: row 15 holds the hand, the lead and the machine");

// Columns of the table. The choice (B) and the approach (P) are read in a process's first row.
inline constexpr int64_t kChoiceColumn = 2;      // B: "○" chosen, "―" not chosen
inline constexpr int64_t kMachinedColumn = 7;    // G: "あり" / "なし"
inline constexpr int64_t kCalculatedColumn = 8;  // H: "済" once the tool path is calculated
inline constexpr int64_t kToolColumn = 9;        // I: tool number (the user's NC word)
inline constexpr int64_t kOffsetColumn = 10;     // J: offset number (the user's NC word)
inline constexpr int64_t kToolTypeColumn = 11;   // K
inline constexpr int64_t kToolNameColumn = 12;   // L: tool name and model
inline constexpr int64_t kSpeedColumn = 14;      // N: spindle speed ("3000rpm")
inline constexpr int64_t kFeedColumn = 15;       // O: feed ("200mm/min")
inline constexpr int64_t kApproachColumn = 16;   // P

// The inputs of the table that the NC program writes, each stated once with what it must hold (read
// through wb::InputReader in the row of the step they belong to). The tool and offset numbers are
// words of the program as it writes them, an address and its digits ("T12", "D21"): a tool from 1,
// an offset from 0 (no offset). The spindle speed and the feed carry their unit ("3000rpm",
// "200mm/min"): the speed a whole number above 0 within the digits of an S word, the feed as its
// section writes it (below). The approach (in a process's first row) is the axial start position of
// the process, measured from the end face outwards: above 0 where the section retracts to it along Z
// over the tooth, or the tool would start at or inside the face. The radial approach moves to it
// in Z while X stands outside the tip and feeds in X from there to the path's first point: any
// number the program writes, which its section checks against the Z of that point (kRadialApproach).
// The largest whole number of a word: kNcWordDigits nines.
inline constexpr int64_t kLargestWholeWord = [] {
    int64_t x = 0;
    for (int32_t k = 0; k < wb::kNcWordDigits; ++k) x = x * 10 + 9;
    return x;
}();
inline constexpr wb::ColumnInput kTool{kToolColumn, wb::Domain::atLeast(1).whole(), "工具番号",
                                       wb::WordForm{"T", {}, wb::kNcWordDigits}};
inline constexpr wb::ColumnInput kOffset{kOffsetColumn, wb::Domain::atLeast(0).whole(), "オフセット番号",
                                         wb::WordForm{"D", {}, wb::kNcWordDigits}};
inline constexpr wb::ColumnInput kSpeed{kSpeedColumn, wb::Domain::above(0).atMost(kLargestWholeWord).whole(), "回転数",
                                        wb::WordForm{{}, "rpm", 0}};
// The feed of a step written into the tooth-path blocks, rounded to a whole F word (half away from 0:
// 150.6 writes F151, 2.5 F3): from the smallest that does not write F0. The tip chamfer writes its
// feed as the number stands (F150.6): any above 0.
inline constexpr double kSmallestRoundedFeed = 0.5;
inline constexpr wb::ColumnInput kFeed{kFeedColumn, wb::Domain::atLeast(kSmallestRoundedFeed).atMost(kLargestWholeWord),
                                       "送り", wb::WordForm{{}, "mm/min", 0}};
inline constexpr wb::ColumnInput kTipChamferFeed{kFeedColumn, wb::Domain::above(0).atMost(kLargestWholeWord), "送り",
                                                 wb::WordForm{{}, "mm/min", 0}};
// Every approach is written as a number of three decimals within kNcWordDigits digits (#503):
// at most kLargestApproach either way.
inline constexpr double kLargestApproach = [] {
    double x = 1;
    for (int32_t k = 0; k < wb::kNcWordDigits - 3; ++k) x *= 10;
    return x - 0.001;
}();
inline constexpr wb::ColumnInput kApproach{kApproachColumn, wb::Domain::above(0).atMost(kLargestApproach),
                                           "アプローチ量"};
inline constexpr wb::ColumnInput kRadialApproach{
    kApproachColumn, wb::Domain::atLeast(-kLargestApproach).atMost(kLargestApproach), "アプローチ量"};
// The axial approach's: any number the program writes, the moves of its section judged against the
// gear with its cutter (an approach below the face stays where they clear it).
inline constexpr wb::ColumnInput kAxialApproach{
    kApproachColumn, wb::Domain::atLeast(-kLargestApproach).atMost(kLargestApproach), "アプローチ量"};

// Columns first to last of a row of the table.
struct Columns {
    int64_t first, last;
};
constexpr host::CellRange rowCells(int64_t row, Columns columns) { return {row, columns.first, row, columns.last}; }
// The cells of a flank row that the NC creation reads (its checks and its steps' tool data): the
// machined switch, the done mark, tool, offset, tool type and tool name (G to L), speed and feed
// (N, O).
inline constexpr Columns kFlankReadColumns[] = {{kMachinedColumn, kToolNameColumn}, {kSpeedColumn, kFeedColumn}};
// The tool data of the row of a process without flanks: tool and offset (I, J), and speed and
// feed (N, O) where its steps carry them.
inline constexpr Columns kToolColumns{kToolColumn, kOffsetColumn};
inline constexpr Columns kSpeedAndFeedColumns{kSpeedColumn, kFeedColumn};

// The choice column of the whole table (input cells of the user; a kind's choice cell is the one
// in its first row).
inline constexpr host::CellRange kChoiceCells = columnCells(kChoiceColumn, kFirstProcessRow, kLastProcessRow);

inline constexpr std::string_view kChosen = "○";
inline constexpr std::string_view kNotChosen = "―";
// A process's mark (the choice cell of its first row): "○", "―" or empty (not chosen); a text
// that only looks like a mark ("〇", "◯", "○ ") is refused, not taken as not chosen.
inline constexpr std::string_view kMarkWords[] = {kChosen, kNotChosen};
inline constexpr wb::Choice kMark{kMarkWords, true};
// The choice cells of the table: column B, a kind's in its first row.
inline constexpr wb::ColumnChoice kMarkInput{kChoiceColumn, kMark};
inline constexpr std::string_view kMachined = core::kYes;
inline constexpr std::string_view kNotMachined = core::kNo;
inline constexpr std::string_view kCalculated = "済";

// ---- job and program data ------------------------------------------------------------------------
inline constexpr const char* kLead = "F15";       // lead with hand: signed number, "∞" for a spur gear
inline constexpr const char* kHelixHand = "E15";  // the gear's hand, copied to the chamfer sheets
inline constexpr const char* kEndFace = "E17";
// Row 17: the end face (E17), the two values that the back face needs (J17, M17) and the cells
// whose font follows the end face.
inline constexpr std::string_view kEndFaceFontCells = "H17:N17";
inline constexpr const char* kGearWidth = "J17";
inline constexpr const char* kApproachAmount = "M17";
inline constexpr const char* kProgramNumber = "E19";  // O-number of the main program
inline constexpr const char* kProgramName = "J19";    // the comment of the program's first line (commentText)
// End faces of the job (E17).
inline constexpr std::string_view kFrontEndFace = "表側（Z+側）端面";
inline constexpr std::string_view kBackEndFace = "裏側（Z-側）端面";
inline constexpr std::string_view kBothEndFaces = "表側・裏側両端面";
// E17 holds one of the three, or nothing (a job whose processes machine no end face of their own).
inline constexpr std::string_view kEndFaceWords[] = {kFrontEndFace, kBackEndFace, kBothEndFaces};
inline constexpr wb::Choice kEndFaceChoice{kEndFaceWords, true};
// The inputs of the program data, each stated once. The end face is one of its words or nothing;
// the program's name a text written into the comment of the program's first line.
inline constexpr wb::ChoiceInput kEndFaceInput{kEndFace, kEndFaceChoice};
inline constexpr wb::CommentInput kProgramNameInput{kProgramName};
// The gear width and the approach amount are any
// number (empty: 0) where the program does not state them; the program states the width for a
// back end face and for the tip chamfer, and there it must be above 0 (kStatedGearWidth, checked
// once the processes are known), as it must wherever a chamfer cuts below the face, whose cuts it
// bounds. The program number is the program's first word, "O" and its
// digits, from which the NC file takes its name.
inline constexpr wb::CellInput kGearWidthInput{kGearWidth, wb::Domain(wb::Need::Number)};
inline constexpr wb::Domain kStatedGearWidth{wb::Need::Positive};
inline constexpr wb::CellInput kApproachAmountInput{kApproachAmount, wb::Domain(wb::Need::Number)};
inline constexpr wb::CellInput kProgramNumberInput{kProgramNumber, wb::Domain::atLeast(1).whole(), "プログラム番号",
                                                   wb::WordForm{"O", {}, wb::kNcWordDigits}};
// The machine: the name of the post-processor setting in force (a saved job's Machine). The NC
// program is written from the setting itself (wsPostSettings), not from its name.
inline constexpr const char* kMachine = "J15";
// The program data the NC creation reads (readNcSettings): the hand E15, from which the lead F15
// follows, and the lead, both read as they stand; then the cells of the statements above, the end
// face, the width and approach amount of row 17, the O-number and the name of row 19. A statement
// of the program data goes into this list, which the program's record takes up (nc/program_record).
inline constexpr host::CellRange kProgramDataCells[] = {cellsAt("E15:F15"),
                                                        cellsAt(kEndFaceInput.a1),
                                                        cellsAt(kGearWidthInput.a1),
                                                        cellsAt(kApproachAmountInput.a1),
                                                        cellsAt(kProgramNumberInput.a1),
                                                        cellsAt(kProgramNameInput.a1)};
static_assert(cellsAt("E15:F15").row1 == cellsAt(kHelixHand).row1 &&
                  cellsAt("E15:F15").column1 == cellsAt(kHelixHand).column1 &&
                  cellsAt("E15:F15").column2 == cellsAt(kLead).column1,
              "the hand and the lead, side by side");

inline constexpr std::string_view kSpurLead = "∞";

// ---- done marks ----------------------------------------------------------------------------------
inline constexpr int64_t kDoneColumn = kCalculatedColumn;  // H
inline constexpr std::string_view kDoneText = "済";

// The process of each done cell; its value is the cell's row.
enum class DoneMark : int64_t {
    AxialLeftFlank = 6,     // H6, AxisAppFlank "L"
    AxialRoot = 7,          // H7, AxisAppRoot
    AxialRightFlank = 8,    // H8, AxisAppFlank "R"
    RadialLeftFlank = 9,    // H9, DiaApp "L"
    RadialRightFlank = 10,  // H10, DiaApp "R"
    BallLeftFlank = 11,     // H11, BallDeburr "L"
    BallRightFlank = 12,    // H12, BallDeburr "R"
    TipChamfer = 13         // H13, SemiTopCalc
};
constexpr int64_t rowOf(DoneMark mark) { return static_cast<int64_t>(mark); }
inline constexpr DoneMark kFirstDoneMark = DoneMark::AxialLeftFlank;
inline constexpr DoneMark kLastDoneMark = DoneMark::TipChamfer;
inline constexpr int64_t kDoneMarkCount = rowOf(kLastDoneMark) - rowOf(kFirstDoneMark) + 1;
static_assert(rowOf(kFirstDoneMark) >= kFirstProcessRow && rowOf(kLastDoneMark) <= kLastProcessRow,
              "a done mark is a cell of the process table");
// Every done mark, in the order of its rows.
constexpr std::array<DoneMark, kDoneMarkCount> doneMarks() {
    std::array<DoneMark, kDoneMarkCount> marks{};
    for (int64_t k = 0; k < kDoneMarkCount; ++k) marks[static_cast<size_t>(k)] = DoneMark(rowOf(kFirstDoneMark) + k);
    return marks;
}

// Unprotect, "済" into the process's cell and the record of the inputs as they stand into its
// record cell (inputsRecord), protect. Without a process (an unknown side) only the protection is
// lifted and restored. A calculation calls it when it has written its results.
void markDone(std::optional<DoneMark> mark);
// "済" put back without a new record: for a calculation that rewrote no result of the process (the
// radial approach's section), whose mark stands for the results as they were.
void restoreDone(std::optional<DoneMark> mark);
// Screen updating and events off, unprotect, the cell emptied, protect, then screen updating and
// events both on (whatever they were before). Without a process nothing is emptied.
void clearDone(std::optional<DoneMark> mark);

// Whether the process's done cell holds a mark (anything but Empty or the empty text).
bool isMarked(DoneMark mark);

// ---- inputs that make a done mark stale ----------------------------------------------------------
// A set of done marks, one bit per process.
using DoneMarks = uint16_t;
constexpr DoneMarks bitOf(DoneMark mark) { return static_cast<DoneMarks>(1u << (rowOf(mark) - rowOf(kFirstDoneMark))); }
inline constexpr DoneMarks kEveryDoneMark = static_cast<DoneMarks>((1u << kDoneMarkCount) - 1);
static_assert(kDoneMarkCount <= 16, "one bit of DoneMarks per done mark");

// The done marks of the processes that read a cell of `changed` on the sheet `codeName`: the gear
// and hob cells of wsHobGeneration for every process that reads them, directly or through the
// hob generation's results (the generated profile, the root diameter); a process sheet's path and
// cutter cells for that process alone. The cells the calculations write themselves (results,
// stores, labels), the helix hand, the machining switches and the section position are read by
// no calculation of a coordinate table and make nothing stale.
DoneMarks marksReading(std::string_view codeName, const host::CellRange& changed);
// The marks the cells of `changed` make stale, emptied where they are set: unprotect, each set
// cell emptied, protect, with events off for these writes (the sheet's change handler does not
// run for them) and then as they were; screen updating untouched. With no mark set the sheet is
// not touched. Returns the marks emptied.
DoneMarks clearMarksReading(std::string_view codeName, const host::CellRange& changed);

// ---- records of the inputs results were made from ---------------------------------------------
// A done mark can be stale: a cell written with events off (a procedure, a load, an application
// left with events off) empties no mark. So each process's results carry a record of the inputs
// they were made from, in the record column beside the table (column AA of the done mark's row;
// markDone writes it), and the NC program carries one of everything it was made from (AA5). The
// records live in the workbook and travel with its results: a workbook opened again, or a library
// loaded again, finds them as they were saved. A record is a digest (core::Digest) of the cells as
// they stand.
inline constexpr int64_t kRecordColumn = 27;  // AA
inline constexpr int64_t kProgramRecordRow = 5;

// The cells a process's results are made from: the blocks of its input tables (the gear and hob
// cells of wsHobGeneration and the cells of its input sheet, the same tables as marksReading
// reads) and, for the processes that read the hob generation's results (the root reads S11, the
// ball deburring the generated profile), the record of those results (BA1 of
// wsHobGenerationData), in the order of the tables.
std::vector<RecordBlock> inputBlocks(DoneMark mark);
// The record of a process's inputs as they stand now: the digest of inputBlocks(mark).
std::string inputsRecord(DoneMark mark);
// The record its results were made from, as markDone wrote it ("" when none).
std::string resultsRecord(DoneMark mark);
// Whether the process's results were made from its inputs as they stand: its record cell holds
// inputsRecord(mark).
bool resultsMatchInputs(DoneMark mark);
// The records of the inputs of several processes as they stand, their cells read once for all of
// them (the blocks that several processes read, read once): for checks that compare the results
// of many processes with their inputs while no input changes.
class InputRecords {
public:
    explicit InputRecords(DoneMarks marks);
    // resultsMatchInputs(mark): from the inputs read where `mark` is one of the marks, else read
    // afresh.
    bool resultsMatch(DoneMark mark) const;

private:
    DoneMarks marks_ = 0;
    std::array<std::string, kDoneMarkCount> records_;
};

// The record of what the NC program is made from: AA5, written by the NC creation when it has
// written the program and emptied before it checks anything (nc/program_record, which also says
// what the record covers). The program sheet itself is in no record: a hand edit of the program
// stays the user's.
std::string storedProgramRecord();
// Writes AA5 ("" empties it) with events off, the sheet's protection as it was.
void writeProgramRecord(const std::string& record);

}  // namespace zel::layout::make_program
