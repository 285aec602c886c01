#include "layout/make_program.hpp"

#include <span>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/digest.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "layout/post_settings.hpp"
#include "layout/semitop_generation.hpp"

namespace zel::layout::make_program {

void markDone(std::optional<DoneMark> mark) {
    const std::string record = mark ? inputsRecord(*mark) : std::string();
    wb::Sheet s = wb::sheet(kCodeName);
    s.unprotect();
    if (mark) {
        s.setCell(rowOf(*mark), kDoneColumn, core::Variant(std::string(kDoneText)));
        // The record is no input of the sheet: its change handler stays out of this write.
        wb::writeQuietly(s, wb::AfterQuietWrite::ProtectedAsBefore,
                         [&](wb::Sheet& sheet) { sheet.setCell(rowOf(*mark), kRecordColumn, core::Variant(record)); });
    }
    s.protect();
}

void restoreDone(std::optional<DoneMark> mark) {
    wb::Sheet s = wb::sheet(kCodeName);
    s.unprotect();
    if (mark) s.setCell(rowOf(*mark), kDoneColumn, core::Variant(std::string(kDoneText)));
    s.protect();
}

void clearDone(std::optional<DoneMark> mark) {
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    wb::Sheet s = wb::sheet(kCodeName);
    s.unprotect();
    if (mark) s.setCell(rowOf(*mark), kDoneColumn, core::Variant(std::string()));
    s.protect();
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
}

namespace {

// A block of input cells and the processes that read it.
struct InputBlock {
    std::string_view codeName;
    host::CellRange cells;
    DoneMarks marks;
};

constexpr host::CellRange rows(int64_t column, int64_t first, int64_t last) { return columnCells(column, first, last); }

constexpr DoneMarks kAxialLeft = bitOf(DoneMark::AxialLeftFlank);
constexpr DoneMarks kAxialRoot = bitOf(DoneMark::AxialRoot);
constexpr DoneMarks kAxialRight = bitOf(DoneMark::AxialRightFlank);
constexpr DoneMarks kRadialLeft = bitOf(DoneMark::RadialLeftFlank);
constexpr DoneMarks kRadialRight = bitOf(DoneMark::RadialRightFlank);
constexpr DoneMarks kBallLeft = bitOf(DoneMark::BallLeftFlank);
constexpr DoneMarks kBallRight = bitOf(DoneMark::BallRightFlank);
constexpr DoneMarks kBall = kBallLeft | kBallRight;
constexpr DoneMarks kTipChamfer = bitOf(DoneMark::TipChamfer);

// wsHobGeneration, column C, by the named blocks of its readers. Every calculation reads the gear
// C5 to C8 and the tip diameter C13; all but the semitopping (which takes the finished profile
// shift of its own sheet) read the tooth thickness C9, C10 and C12. The finished value C11 is in
// none of them: it feeds the finished tooth space alone, which the radial approach's section
// turns (that section writes no coordinate table and leaves the done marks as they are; BA2 of
// wsHobGenerationData is its record). The ball deburring follows the profile the hob generation
// rolls from the whole hob block C17 to C29; the root chamfer reads the root diameter S11, which
// the hob's addendum and tooth thickness (C19, C20) give; the semitopping reads the hob's addendum
// to tip radius (C19 to C22). The root and the ball deburring also read the hob generation's
// results themselves, so their records hold the record of those results (BA1 of
// wsHobGenerationData), which no change handler watches.
namespace hg = hob_generation;
constexpr DoneMarks kAllButTip = kEveryDoneMark & static_cast<DoneMarks>(~kTipChamfer);
constexpr InputBlock kHobGenerationInputs[] = {
    {hg::kCodeName, hg::kGearBasicsCells, kEveryDoneMark},
    {hg::kCodeName, hg::kThicknessCells, kAllButTip},
    {hg::kCodeName, hg::kMeasuringParameterCells, kAllButTip},
    {hg::kCodeName, hg::kTipDiameterCells, kEveryDoneMark},
    {hg::kCodeName, hg::kRollStepCells, kBall},
    {hg::kCodeName, hg::kHobRootDepthCells, kBall | kAxialRoot | kTipChamfer},
    {hg::kCodeName,
     {hg::kHobRootDepthCells.row2 + 1, hg::kInputColumn, hg::kHobRackCells.row2, hg::kInputColumn},
     kBall | kTipChamfer},
    {hg::kCodeName, hg::kHobEdgeCells, kBall},
    {hob_generation_data::kCodeName, hob_generation_data::kResultsRecordCell, kAxialRoot | kBall},
};

// wsChamferZ: a flank reads its tilt and axis mode, its path rows 19 to 24 and its cutter; the
// root reads the same of column D with its own path rows, and the start values of both flanks
// (rows 26 to 28 and the angle in row 30 of C and E).
namespace cz = chamfer_z;
constexpr InputBlock kChamferZInputs[] = {
    {cz::kCodeName, rows(cz::kLeftColumn, cz::kTiltAngleRow, cz::kAxisModeRow), kAxialLeft},
    {cz::kCodeName, rows(cz::kLeftColumn, cz::kEndOffsetRow, cz::kCoordinatePitchRow), kAxialLeft},
    {cz::kCodeName, rows(cz::kLeftColumn, cz::kTipRadiusRow, cz::kHeightRow), kAxialLeft},
    {cz::kCodeName, rows(cz::kRightColumn, cz::kTiltAngleRow, cz::kAxisModeRow), kAxialRight},
    {cz::kCodeName, rows(cz::kRightColumn, cz::kEndOffsetRow, cz::kCoordinatePitchRow), kAxialRight},
    {cz::kCodeName, rows(cz::kRightColumn, cz::kTipRadiusRow, cz::kHeightRow), kAxialRight},
    {cz::kCodeName, rows(cz::kRootColumn, cz::kTiltAngleRow, cz::kAxisModeRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kRootColumn, cz::kRootOffsetRow, cz::kRootAxialDepthRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kRootColumn, cz::kRootCoordinatePitchRow, cz::kRootCoordinatePitchRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kRootColumn, cz::kTipRadiusRow, cz::kHeightRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kLeftColumn, cz::kRootOffsetRow, cz::kRootStartDiameterRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kLeftColumn, cz::kRootAngleRow, cz::kRootAngleRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kRightColumn, cz::kRootOffsetRow, cz::kRootStartDiameterRow), kAxialRoot},
    {cz::kCodeName, rows(cz::kRightColumn, cz::kRootAngleRow, cz::kRootAngleRow), kAxialRoot},
};

// wsChamferX: a flank's path rows 16 to 27 and its end mill, rows 29 to 36; the step of the
// approach sections J36 for both.
namespace cx = chamfer_x;
constexpr InputBlock kChamferXInputs[] = {
    {cx::kCodeName, rows(cx::kLeftColumn, cx::kToolAngleRow, cx::kStartCRow), kRadialLeft},
    {cx::kCodeName, rows(cx::kLeftColumn, cx::kToolLengthRow, cx::kShankDiameterRow), kRadialLeft},
    {cx::kCodeName, rows(cx::kRightColumn, cx::kToolAngleRow, cx::kStartCRow), kRadialRight},
    {cx::kCodeName, rows(cx::kRightColumn, cx::kToolLengthRow, cx::kShankDiameterRow), kRadialRight},
    {cx::kCodeName, rows(cx::kApproachSectionStepColumn, cx::kApproachSectionStepRow, cx::kApproachSectionStepRow),
     kRadialLeft | kRadialRight},
};

// wsChamferB: a flank's path rows 16 to 21 and its end mill, rows 23 to 30; the fillet start
// diameter C4 for both.
namespace cb = chamfer_b;
constexpr InputBlock kChamferBInputs[] = {
    {cb::kCodeName, rows(cb::kLeftColumn, cb::kTiltAngleRow, cb::kPathPitchRow), kBallLeft},
    {cb::kCodeName, rows(cb::kLeftColumn, cb::kToolLengthRow, cb::kShankDiameterRow), kBallLeft},
    {cb::kCodeName, rows(cb::kRightColumn, cb::kTiltAngleRow, cb::kPathPitchRow), kBallRight},
    {cb::kCodeName, rows(cb::kRightColumn, cb::kToolLengthRow, cb::kShankDiameterRow), kBallRight},
    {cb::kCodeName, rows(cb::kFilletDiameterColumn, cb::kFilletDiameterRow, cb::kFilletDiameterRow), kBall},
};

// wsSemitopGeneration, its input column: the finished profile shift and the stock, the chamfer
// rows 18 to 20 (C19 is also the hob's chamfer angle) and the end mill, rows 22 to 29.
namespace sg = semitop_generation;
constexpr InputBlock kSemitopInputs[] = {
    {sg::kCodeName, rows(sg::kInputColumn, sg::kFinishedProfileShiftRow, sg::kStockPerFlankRow), kTipChamfer},
    {sg::kCodeName, rows(sg::kInputColumn, sg::kChamferDiameterRow, sg::kToolUsedLengthRow), kTipChamfer},
    {sg::kCodeName, rows(sg::kInputColumn, sg::kToolLengthRow, sg::kShankDiameterRow), kTipChamfer},
};

constexpr std::span<const InputBlock> kInputTables[] = {kHobGenerationInputs, kChamferZInputs, kChamferXInputs,
                                                        kChamferBInputs, kSemitopInputs};

bool intersect(const host::CellRange& a, const host::CellRange& b) {
    return a.row1 <= b.row2 && b.row1 <= a.row2 && a.column1 <= b.column2 && b.column1 <= a.column2;
}

// A done cell that holds anything but Empty or the empty text (which clearDone leaves).
bool isSet(const core::Variant& v) { return !(v.isEmpty() || (v.isString() && v.asString().empty())); }

}  // namespace

std::vector<RecordBlock> inputBlocks(DoneMark mark) {
    std::vector<RecordBlock> blocks;
    for (std::span<const InputBlock> table : kInputTables)
        for (const InputBlock& block : table)
            if (block.marks & bitOf(mark)) blocks.push_back({block.codeName, block.cells});
    return blocks;
}

std::string inputsRecord(DoneMark mark) {
    core::Digest digest;
    addRecordBlocks(digest, inputBlocks(mark));
    return digest.text();
}

std::string resultsRecord(DoneMark mark) { return wb::sheet(kCodeName).text(rowOf(mark), kRecordColumn); }

bool resultsMatchInputs(DoneMark mark) {
    const std::string record = resultsRecord(mark);
    return !record.empty() && record == inputsRecord(mark);
}

InputRecords::InputRecords(DoneMarks marks) : marks_(marks) {
    std::vector<RecordBlock> blocks;
    std::vector<DoneMarks> readers;
    for (std::span<const InputBlock> table : kInputTables)
        for (const InputBlock& block : table)
            if (block.marks & marks) {
                blocks.push_back({block.codeName, block.cells});
                readers.push_back(block.marks);
            }
    const RecordValues values(blocks);
    for (DoneMark mark : doneMarks()) {
        if (!(marks & bitOf(mark))) continue;
        core::Digest digest;
        for (size_t k = 0; k < blocks.size(); ++k)
            if (readers[k] & bitOf(mark)) values.add(digest, k);
        records_[static_cast<size_t>(rowOf(mark) - rowOf(kFirstDoneMark))] = digest.text();
    }
}

bool InputRecords::resultsMatch(DoneMark mark) const {
    if (!(marks_ & bitOf(mark))) return resultsMatchInputs(mark);
    const std::string record = resultsRecord(mark);
    return !record.empty() && record == records_[static_cast<size_t>(rowOf(mark) - rowOf(kFirstDoneMark))];
}

std::string storedProgramRecord() { return wb::sheet(kCodeName).text(kProgramRecordRow, kRecordColumn); }

void writeProgramRecord(const std::string& record) {
    wb::Sheet s = wb::sheet(kCodeName);
    wb::writeQuietly(s, wb::AfterQuietWrite::ProtectedAsBefore, [&](wb::Sheet& sheet) {
        sheet.setCell(kProgramRecordRow, kRecordColumn, record.empty() ? core::Variant() : core::Variant(record));
    });
}

bool isMarked(DoneMark mark) { return isSet(wb::sheet(kCodeName).cell(rowOf(mark), kDoneColumn)); }

DoneMarks marksReading(std::string_view codeName, const host::CellRange& changed) {
    DoneMarks marks = 0;
    for (std::span<const InputBlock> table : kInputTables)
        for (const InputBlock& block : table)
            if (block.codeName == codeName && intersect(block.cells, changed)) marks |= block.marks;
    return marks;
}

DoneMarks clearMarksReading(std::string_view codeName, const host::CellRange& changed) {
    const DoneMarks stale = marksReading(codeName, changed);
    if (stale == 0) return 0;
    wb::Sheet s = wb::sheet(kCodeName);
    DoneMarks set = 0;
    for (DoneMark mark : doneMarks())
        if ((stale & bitOf(mark)) && isSet(s.cell(rowOf(mark), kDoneColumn))) set |= bitOf(mark);
    if (set == 0) return 0;
    // The sheet's own change handler stays out of these writes, whoever calls.
    wb::writeQuietly(s, wb::AfterQuietWrite::ProtectAgain, [&](wb::Sheet& sheet) {
        for (DoneMark mark : doneMarks())
            if (set & bitOf(mark)) sheet.setCell(rowOf(mark), kDoneColumn, core::Variant(std::string()));
    });
    return set;
}

}  // namespace zel::layout::make_program
