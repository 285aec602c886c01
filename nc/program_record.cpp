/*
 * Fingerprints every input that a created NC program depends on, so the program can be recognised
 * as matching the sheets or not. blocks lists the cell ranges, and marks lists the done marks of
 * the chosen processes. Both read the choice cells, so the set of chosen kinds decides what enters
 * the digest. recordCreated stores a digest built with each mark's results record. current builds
 * the same digest with each mark's inputs record, and matchesSheets compares the two. forget
 * clears the stored record.
 */
#include "nc/program_record.hpp"

#include "core/digest.hpp"
#include "host/workbook.hpp"
#include "layout/hob_generation.hpp"
#include "layout/post_settings.hpp"
#include "nc/process_kinds.hpp"

namespace zel::nc::ProgramRecord {

namespace {

namespace mp = layout::make_program;
namespace ps = layout::post_settings;
namespace hg = layout::hob_generation;
using layout::RecordBlock;

bool isText(const core::Variant& v, std::string_view text) { return v.isString() && v.asString() == text; }

bool isChosen(const wb::Sheet& program, const ProcessKindRow& kind) {
    return isText(program.cell(kind.firstRow, mp::kChoiceColumn), mp::kChosen);
}

RecordBlock programCells(const host::CellRange& cells) { return {mp::kCodeName, cells}; }
RecordBlock settingCells(const char* a1) { return {ps::kSheet, wb::parseRange(a1)}; }

}  // namespace

std::vector<RecordBlock> blocks() {
    const wb::Sheet program = wb::sheet(mp::kCodeName);
    std::vector<RecordBlock> out;
    // Every kind's choice cell is included, chosen or not, so changing a choice always changes the
    // digest.
    for (const ProcessKindRow& kind : processKinds())
        out.push_back(programCells(layout::oneCell(kind.firstRow, mp::kChoiceColumn)));
    out.push_back(settingCells(ps::kControllerType));
    for (const ProcessKindRow& kind : processKinds()) {
        if (!isChosen(program, kind)) continue;
        out.push_back(programCells(layout::oneCell(kind.firstRow, mp::kApproachColumn)));
        out.push_back(settingCells(kind.labelCell));
        for (const KindFlank& f : kind.flanks) {
            for (const mp::Columns& columns : mp::kFlankReadColumns)
                out.push_back(programCells(mp::rowCells(f.sourceRow, columns)));
            out.push_back(settingCells(f.labelCell));
        }
        // A flankless kind has no flank rows, so its tool cells come from its firstRow. It adds
        // speed and feed only when it reads them, and adds its done cell only when it has a mark.
        if (kind.flanks.empty()) {
            out.push_back(programCells(mp::rowCells(kind.firstRow, mp::kToolColumns)));
            if (kind.readsSpeedAndFeed)
                out.push_back(programCells(mp::rowCells(kind.firstRow, mp::kSpeedAndFeedColumns)));
            if (kind.doneMark) out.push_back(programCells(layout::oneCell(kind.firstRow, mp::kDoneColumn)));
        }
    }
    for (const host::CellRange& cells : mp::kProgramDataCells) out.push_back(programCells(cells));
    for (const host::CellRange& cells : ps::kNcSettingCells) out.push_back({ps::kSheet, cells});
    out.push_back({hg::kCodeName, hg::kTeethCells});
    out.push_back({hg::kCodeName, hg::kTipDiameterCells});
    return out;
}

std::vector<mp::DoneMark> marks() {
    const wb::Sheet program = wb::sheet(mp::kCodeName);
    std::vector<mp::DoneMark> out;
    for (const ProcessKindRow& kind : processKinds()) {
        if (!isChosen(program, kind)) continue;
        for (const KindFlank& f : kind.flanks)
            if (isText(program.cell(f.sourceRow, mp::kMachinedColumn), mp::kMachined)) out.push_back(f.doneMark);
        if (kind.flanks.empty() && kind.doneMark) out.push_back(*kind.doneMark);
    }
    return out;
}

namespace {

// The digest of the cells, then of each process's record: its inputs as they stand, or the record
// its results carry where the creation has just found the two the same.
std::string digestOf(std::string (*processRecord)(mp::DoneMark)) {
    core::Digest digest;
    layout::addRecordBlocks(digest, blocks());
    for (mp::DoneMark mark : marks()) digest.addText(processRecord(mark));
    return digest.text();
}

}  // namespace

std::string current() { return digestOf(mp::inputsRecord); }

// The stored digest uses results records, so it equals current only while each result's record
// matches its inputs.
void recordCreated() { mp::writeProgramRecord(digestOf(mp::resultsRecord)); }

void forget() {
    // Writes only when a record is stored, so forgetting twice does no second write.
    if (!mp::storedProgramRecord().empty()) mp::writeProgramRecord(std::string());
}

bool matchesSheets() {
    const std::string record = mp::storedProgramRecord();
    // An empty stored record never matches, so a fresh or forgotten workbook always counts as
    // changed.
    return !record.empty() && record == current();
}

}  // namespace zel::nc::ProgramRecord
