#include "layout/hob_generation.hpp"

#include <cmath>
#include <string>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/digest.hpp"
#include "core/messages.hpp"
#include "layout/hob_generation_data.hpp"

namespace zel::layout::hob_generation {

double readTeeth(const wb::InputReader& in) { return in.number(kTeeth, wb::Need::Count, kTeethName); }

double readTeeth(const wb::Sheet& s) { return readTeeth(inputs(s)); }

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
    normalModule = in.number(kNormalModule, wb::Need::Positive, kNormalModuleName);
    normalPressureAngle = in.number(kPressureAngle, wb::Need::Positive, kPressureAngleName);
    helixAngle = in.number(kHelixAngle, wb::Need::Number, kHelixAngleName);
}

double readOutsideDiameter(const wb::InputReader& in, double margin) {
    const double tip = in.number(kTipDiameter, wb::Need::Positive);
    return margin == 0.0 ? tip : core::checked(tip + margin);
}

double readOutsideDiameter(const wb::Sheet& s, double margin) { return readOutsideDiameter(inputs(s), margin); }

double readOutsideDiameter(double margin) { return readOutsideDiameter(sheet(), margin); }

double readRootDiameter(const wb::Sheet& s) { return inputs(s).number(kRootDiameter); }

double readRootDiameter() { return readRootDiameter(sheet()); }

std::vector<core::Variant> readProfileInputs(const wb::Sheet& s) {
    std::vector<core::Variant> values;
    for (std::string_view a1 : kProfileInputs) {
        const host::CellRange r = wb::parseRange(a1);
        for (int64_t row = r.row1; row <= r.row2; ++row)
            for (int64_t column = r.column1; column <= r.column2; ++column) values.push_back(s.cell(row, column));
    }
    return values;
}

std::string resultInputsDigest(const wb::Sheet& s) {
    core::Digest digest;
    for (const core::Variant& v : readProfileInputs(s)) digest.add(v);
    return digest.text();
}

void recordResults() {
    wb::sheet(hob_generation_data::kCodeName)
        .setRange(hob_generation_data::kResultsRecord, core::Variant(resultInputsDigest(sheet())));
}

void forgetResults() {
    wb::Sheet data = wb::sheet(hob_generation_data::kCodeName);
    if (!data.text(hob_generation_data::kResultsRecord).empty())
        data.setRange(hob_generation_data::kResultsRecord, core::Variant());
}

std::string resultsRecord() {
    return wb::sheet(hob_generation_data::kCodeName).text(hob_generation_data::kResultsRecord);
}

bool resultsMatchSheet() {
    const std::string record = resultsRecord();
    return !record.empty() && record == resultInputsDigest(sheet());
}

}  // namespace zel::layout::hob_generation
