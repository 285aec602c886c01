/*
 * Reads the gear and hob cells of wsHobGeneration through the input reader and derives the outside
 * and shown root diameters from them. It also keeps digests of the input cells on
 * wsHobGenerationData. recordResults writes two digests, one of the profile inputs and one of the
 * finished-space inputs, and forgetResults empties both. The two match functions recompute a
 * digest and compare it with the stored one.
 */
#include "layout/hob_generation.hpp"

#include <cmath>
#include <string>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/digest.hpp"
#include "core/messages.hpp"
#include "layout/hob_generation_data.hpp"

namespace zel::layout::hob_generation {

double readTeeth(const wb::InputReader& in) { return in.number(kTeethInput); }

double readTeeth(const wb::Sheet& s) { return readTeeth(inputs(s)); }

double readMeasuringParameter(const wb::InputReader& in, ThicknessKind kind, double teeth) {
    // The domain of C12 depends on the thickness kind, so it is built at each call rather than
    // held as a constant.
    const wb::CellInput parameter{kMeasuringParameter, wb::Domain(measuringParameterNeed(kind))};
    const double p = in.number(parameter);
    // For a span the count has a second bound set by the teeth read before: with 20 teeth, a span
    // of 21 is refused by C12, and the message quotes the 20.
    if (kind == ThicknessKind::Span)
        in.require(parameter, p, parameter.domain.atMostComputed(teeth),
                   "はまたぎ歯数として歯数 " + core::toText(core::Variant(teeth)) + " を超えています。");
    return p;
}

void readGearBasics(const wb::Sheet& s, double& teeth, double& normalModule, double& normalPressureAngle,
                    double& helixAngle) {
    teeth = s.number(kTeeth);
    normalModule = s.number(kNormalModule);
    normalPressureAngle = s.number(kPressureAngle);
    helixAngle = s.number(kHelixAngle);
}

void readCheckedGearBasics(const wb::InputReader& in, double& teeth, double& normalModule, double& normalPressureAngle,
                           double& helixAngle) {
    teeth = readTeeth(in);
    normalModule = in.number(kNormalModuleInput);
    normalPressureAngle = in.number(kPressureAngleInput);
    helixAngle = in.number(kHelixAngleInput);
}

double withMargin(double tipDiameter, double margin) {
    // A margin of 0 returns the tip diameter as read; any other margin sends the sum through
    // core::checked.
    return margin == 0.0 ? tipDiameter : core::checked(tipDiameter + margin);
}

double readOutsideDiameter(const wb::InputReader& in, double margin) {
    return withMargin(in.number(kTipDiameterInput), margin);
}

double readOutsideDiameter(const wb::Sheet& s, double margin) { return readOutsideDiameter(inputs(s), margin); }

double readOutsideDiameter(double margin) { return readOutsideDiameter(sheet(), margin); }

double readRootDiameter(const wb::Sheet& s) { return inputs(s).number(kRootDiameter); }

double readRootDiameter() { return readRootDiameter(sheet()); }

double shownRootDiameter(double rootDiameter) {
    // The scale is 10 raised to the shown decimals. Were that 3, a root of 100.0004 gives
    // round(100000.4) / 1000 = 100.0.
    const double scale = std::pow(10.0, wb::kShownDecimals);
    return std::round(rootDiameter * scale) / scale;
}

std::vector<RecordBlock> profileInputBlocks() {
    std::vector<RecordBlock> blocks;
    // One block per range of kProfileInputs, all on this sheet and in that array's order, which
    // the digest follows.
    for (const host::CellRange& cells : kProfileInputs) blocks.push_back({kCodeName, cells});
    return blocks;
}

std::string resultInputsDigest() {
    core::Digest digest;
    addRecordBlocks(digest, profileInputBlocks());
    return digest.text();
}

std::string finishedSpaceInputsDigest() {
    core::Digest digest;
    const RecordBlock blocks[] = {{kCodeName, kFinishedSpaceInputs}};
    addRecordBlocks(digest, blocks);
    return digest.text();
}

void recordResults() {
    wb::Sheet data = wb::sheet(hob_generation_data::kCodeName);
    // Both records are written together, so they always describe the same state of the cells.
    data.setRange(hob_generation_data::kResultsRecord, core::Variant(resultInputsDigest()));
    data.setRange(hob_generation_data::kFinishedSpaceRecord, core::Variant(finishedSpaceInputsDigest()));
}

void forgetResults() {
    wb::Sheet data = wb::sheet(hob_generation_data::kCodeName);
    for (std::string_view record : {hob_generation_data::kResultsRecord, hob_generation_data::kFinishedSpaceRecord})
        if (!data.text(record).empty()) data.setRange(record, core::Variant());
}

std::string resultsRecord() {
    return wb::sheet(hob_generation_data::kCodeName).text(hob_generation_data::kResultsRecord);
}

bool resultsMatchSheet() {
    const std::string record = resultsRecord();
    // An empty record never matches, so results whose record was cleared read as stale whatever
    // the cells hold.
    return !record.empty() && record == resultInputsDigest();
}

std::string finishedSpaceRecord() {
    return wb::sheet(hob_generation_data::kCodeName).text(hob_generation_data::kFinishedSpaceRecord);
}

bool finishedSpaceMatchesSheet() {
    const std::string record = finishedSpaceRecord();
    return !record.empty() && record == finishedSpaceInputsDigest();
}

}  // namespace zel::layout::hob_generation
