// SemiTopCalc: the two disk cutters, a disk ("disk") and a disk hob ("disk_hob"), put into the
// module's tool in place of the end mill. Nothing in the workbook calls them: only their entries
// reach them, and the next calcSemiTop builds the end mill of the sheet again.
#include <cmath>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"

namespace zel::paths::SemiTopCalc {

namespace {

using core::checked;
using core::checkedTan;
using core::div;

// The body diameter at the flank height h: the tip width w (a fully rounded tip of radius R when
// w is 0) plus the flanks' spread over h.
double diskBodyDiameter(double R, double w, double flankAngle, double h) {
    const double theta = (flankAngle * core::PI) / 180.0;
    const double spread = checked(2.0 * h * checkedTan(theta));
    if (w == 0.0) {
        const double rightAngle = (90.0 * core::PI) / 180.0;
        return checked(checked(2.0 * R * checkedTan((rightAngle - theta) / 2.0)) + spread);
    }
    return checked(w + spread);
}

// The new cutter replaces the module's tool before its fields are set.
geometry::ToolShape& newModuleTool() {
    auto tool = geometry::newToolShape();
    state().semitopTool = tool;
    return *tool;
}

}  // namespace

void buildDiskTool(double R, double w, double flankAngle, double h, double D1, double D, double backAngle,
                   double backOffset, double D2) {
    geometry::ToolShape& tool = newModuleTool();
    tool.kind = "disk";
    tool.flankAngle = flankAngle;
    tool.tipRadius = R;
    tool.diskBackHeight = D / 2.0;
    tool.setVirtualTipWidth(w);
    tool.bodyDiameter = diskBodyDiameter(R, w, flankAngle, h);
    tool.usableLength = h;
    tool.taperEndHeight = h;
    tool.backHeight1 = checked(D - D1) / 2.0;
    tool.backHeight2 = checked(D - D2) / 2.0;
    tool.backRightX2 = checked(tool.bodyDiameter / 2.0 + backOffset);
    const double psi = (backAngle * core::PI) / 180.0;
    tool.backRightX1 = checked(tool.backRightX2 - div(std::fabs(checked(D2 - D1)), checkedTan(psi)) / 2.0);
    tool.backRightX3 = checked(backOffset + D / 2.0);
    tool.backLeftX1 = -tool.bodyDiameter / 2.0;
    tool.backLeftX2 = -tool.bodyDiameter / 2.0;
    tool.backLeftX3 = -tool.bodyDiameter / 2.0;
}

void buildDiskHobTool(double R, double w, double flankAngle, double h, double D1, double D) {
    geometry::ToolShape& tool = newModuleTool();
    tool.kind = "disk_hob";
    tool.flankAngle = flankAngle;
    tool.tipRadius = R;
    tool.setVirtualTipWidth(w);
    tool.bodyDiameter = diskBodyDiameter(R, w, flankAngle, h);
    tool.usableLength = h;
    tool.taperEndHeight = h;
    tool.backHeight1 = checked(D - D1) / 2.0;
    tool.backHeight2 = checked(D - D1) / 2.0;
    tool.backRightX1 = D / 2.0;
    tool.backRightX2 = D / 2.0;
    tool.backRightX3 = D / 2.0;
    tool.backLeftX1 = -D / 2.0;
    tool.backLeftX2 = -D / 2.0;
    tool.backLeftX3 = -D / 2.0;
}

}  // namespace zel::paths::SemiTopCalc
