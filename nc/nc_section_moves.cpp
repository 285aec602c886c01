// The moves a tool-path section adds around its path rows, laid as the machine runs them and
// judged against the gear before the section is written.
#include "nc/nc_section_moves.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/compare.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"
#include "formulas/calc_util.hpp"
#include "formulas/gear_cells.hpp"
#include "geometry/gear_checks.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "host/input_cells.hpp"
#include "host/workbook.hpp"
#include "layout/chamfer_b.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/hob_generation.hpp"
#include "layout/make_program.hpp"
#include "layout/selectors.hpp"
#include "nc/nc_format.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/nc_settings.hpp"
#include "nc/process_kinds.hpp"
#include "layout/semitop_generation.hpp"
#include "nc/tip_chamfer_section.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/flank_chamfer/axis_app_moves.hpp"

namespace zel::nc::SectionMoves {

namespace {

namespace path = NcProcessGeometry;
namespace mp = layout::make_program;
using NcProgramWriter::FirstBlockMode;

double num(const core::Variant& v) { return core::toDouble(v); }

// The approach start position as the program holds it: the text of its macro's line, read back.
double heldApproach(double approach) { return num(core::Variant(NcProgramCheck::formatNc(approach))); }

reach::MachinePosition pointOf(const core::VariantArray& p, int32_t j) {
    return {num(p(j, path::kPathC)), num(p(j, path::kPathY)), num(p(j, path::kPathX)), num(p(j, path::kPathZ))};
}
bool leftSide(const core::VariantArray& p, int32_t j) {
    const core::Variant& side = p(j, path::kPathSide);
    return side.isString() && layout::parseSide(side.asString()) == layout::Side::Left;
}
bool samePosition(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    return a.c == b.c && a.x == b.x && a.y == b.y && a.z == b.z;
}
// Whether the program holds the same C, X and Y for both (the writer's micron test of its words).
bool overSamePoint(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    using NcProgramWriter::sameAtMicron;
    return sameAtMicron(a.c, b.c) && sameAtMicron(a.x, b.x) && sameAtMicron(a.y, b.y);
}

// A row of the path table as numbers, read once.
struct PathRow {
    reach::MachinePosition at;
    bool cutting = false;
    const core::Variant* side = nullptr;
};
std::vector<PathRow> rowsOf(const core::VariantArray& p, int32_t n) {
    std::vector<PathRow> rows(static_cast<size_t>(n) + 1);
    for (int32_t j = 1; j <= n; ++j)
        rows[size_t(j)] = {pointOf(p, j), num(p(j, path::kPathMove)) == path::kCutting, &p(j, path::kPathSide)};
    return rows;
}

// Follows the tool through the blocks of one tooth, putting each move into `out`.
struct Walk {
    const std::vector<PathRow>& rows;
    const LoopValues& v;
    int32_t n;
    reach::MachinePosition at;
    int32_t over;
    std::vector<Move>& out;

    // The cutting row among `near` whose point the position stands over; 0 for none.
    int32_t overPoint(const reach::MachinePosition& to, std::initializer_list<int32_t> near) const {
        for (const int32_t j : near)
            if (j >= 1 && j <= n && rows[size_t(j)].cutting && overSamePoint(rows[size_t(j)].at, to)) return j;
        return 0;
    }
    void go(const reach::MachinePosition& to, MoveKind kind, int32_t row, int32_t toOver) {
        if (!samePosition(at, to)) out.push_back(Move{at, to, kind, row, over, toOver});
        at = to;
        over = toOver;
    }

    void tooth() {
        // the X line at the loop's start (where the tooth before left X already)
        if (v.outsideXAround && v.adjustRadialX) {
            reach::MachinePosition to = at;
            to.y = *v.adjustRadialX;
            go(to, MoveKind::ToothTurn, 1, 0);
        }
        // path row 1 (the start row, over the first point), block by block as the writer's modes say
        const reach::MachinePosition first = rows[1].at;
        bool turned = false;
        for (const FirstBlockMode mode : v.firstRow) {
            reach::MachinePosition to = at;
            switch (mode) {
                case FirstBlockMode::Rapid:
                    to.c = first.c;
                    to.x = first.x;
                    to.y = first.y;
                    break;
                case FirstBlockMode::RapidYC:
                    to.c = first.c;
                    to.x = first.x;
                    break;
                case FirstBlockMode::OutsideX: to.y = v.outsideX; break;
                case FirstBlockMode::FeedX: to.y = first.y; break;
            }
            go(to, turned ? MoveKind::FirstPoint : MoveKind::ToothTurn, 1, overPoint(to, {2}));
            turned = true;
        }
        // rows 2 to n: a word moves where the writer writes it (its value moves from the row before
        // at micron resolution, the rotary word also where the side changes); leaving the cut is
        // the retract alone
        for (int32_t j = 2; j <= n; ++j) {
            const PathRow& row = rows[size_t(j)];
            const PathRow& before = rows[size_t(j - 1)];
            reach::MachinePosition to = at;
            if (!row.cutting && before.cutting) {
                to.z = v.approach;
                go(to, MoveKind::LeaveCut, j, over);
                continue;
            }
            if (row.cutting && before.cutting) {
                // within the cut the tool follows the points (a word left out moves less than a micron)
                go(row.at, MoveKind::Cut, j, j);
                continue;
            }
            using NcProgramWriter::sameAtMicron;
            if (!sameAtMicron(row.at.y, before.at.y)) to.y = row.at.y;
            if (!sameAtMicron(row.at.x, before.at.x)) to.x = row.at.x;
            if (!sameAtMicron(row.at.z, before.at.z)) to.z = row.at.z;
            if (!sameAtMicron(row.at.c, before.at.c) || !core::valuesEqual(*row.side, *before.side)) to.c = row.at.c;
            go(to, row.cutting ? MoveKind::EnterCut : MoveKind::NextTable, j, overPoint(to, {j - 1, j, j + 1}));
        }
        // after the last row: the radial approach's X line, then the retract
        if (v.outsideXAround && v.adjustRadialX) {
            reach::MachinePosition to = at;
            to.y = *v.adjustRadialX;
            go(to, MoveKind::OutsideX, n, 0);
        }
        reach::MachinePosition to = at;
        to.z = v.approach;
        go(to, MoveKind::LeaveCut, n, over);
    }
};

using paths::axis_app::belowTheFace;

// What a section's move may reach on each feature where it stands over a path point: as far as
// the point itself reaches (its process judged it), the flank it machines within the chamfer
// tolerance beyond that, and at least the untouched allowance.
reach::FeatureReach allowedAt(const reach::GearSolid& solid, const reach::Tool& tool, const core::VariantArray& p,
                              int32_t point) {
    reach::FeatureReach a = reach::untouched().atStart;
    if (point == 0) return a;
    const reach::MachinePosition at = pointOf(p, point);
    const reach::Tool below = belowTheFace(tool, at.z);
    if (below.empty()) return a;
    reach::FeatureReach r = reach::reachAt(solid, below, at);
    reach::at(r, reach::Feature::MachinedFlank) += reach::kChamferTolerance;
    for (int32_t i = 0; i < reach::kFeatureCount; ++i) a[i] = std::max(a[i], r[i]);
    return a;
}

// A move along Z alone between a path point at or above the end face and the position above it:
// above the face a ball reaches each feature the less the higher it stands, so the point's own
// reach, which the move's allowance holds, is the deepest on the move.
// A tool that widens upward (SideTools::widensUpward) reaches nothing on such a move beyond what it
// reaches at its lower end, the point, at any depth.
bool risesFromItsPoint(const core::VariantArray& p, const Move& m, bool widensUpward) {
    if (m.from.c != m.to.c || m.from.x != m.to.x || m.from.y != m.to.y) return false;
    const bool up = m.from.z <= m.to.z;
    const int32_t point = up ? m.fromPoint : m.toPoint;
    if (point == 0) return false;
    const reach::MachinePosition q = pointOf(p, point);
    const reach::MachinePosition& low = up ? m.from : m.to;
    return (widensUpward || q.z >= 0.0) && samePosition(q, low);
}

// The words of a refusal by the move that reaches too far.
std::string movePhrase(MoveKind kind) {
    switch (kind) {
        case MoveKind::ToothTurn: return "次の歯へ回る移動";
        case MoveKind::FirstPoint:
        case MoveKind::EnterCut: return "最初の経路点へ近づく移動";
        case MoveKind::NextTable: return "経路の途中で次の点へ移る移動";
        case MoveKind::LeaveCut:
        case MoveKind::OutsideX:
        case MoveKind::Cut: break;
    }
    return "経路の最後の点から離れる移動";
}

// The gear's solid with the machined flank on each side, as the program states the gear: the tip
// C13, the root the hob cuts, the width J17 where it is stated, the helix by the lead the program
// writes (its sign the hand).
SideTools sideTools(reach::Tool leftTool, reach::Tool rightTool) {
    const NcProgramWriter::NcSettings& s = NcProgramWriter::state().settings;
    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear(core::kStopProcessing);
    const double root = layout::hob_generation::shownRootDiameter(geometry::rootDiameter(*read.gear, read.rack));
    SideTools t;
    t.right = geometry::reach::solidOf(*read.gear, read.tipDiameter, root, false);
    if (s.gearWidth > 0.0) t.right.width = s.gearWidth;
    const double lead = formulas::CalcUtil::leadingNumber(core::toText(s.gearLead));
    t.right.twistPerDepth = reach::twistPerDepth(std::fabs(lead), lead < 0.0);
    t.left = t.right;
    t.left.leftFlank = true;
    t.leftTool = std::move(leftTool);
    t.rightTool = std::move(rightTool);
    return t;
}

// The rotary turn from one tooth to the next in the table's degrees: the index angle in the
// direction of the rotary sign as the section finds it.
double indexTurn() {
    const NcProgramWriter::NcSettings& s = NcProgramWriter::state().settings;
    const double turn = kIndexAnglesPerTooth * 360.0 / s.numberOfTeeth;
    return s.axisSign4 == NcProgramWriter::AxisSign::Minus ? -turn : turn;
}

// The approach of the process's row refused with the approaches from which every move clears the
// gear; where none does, `byTool` refuses. The typed approach is known to fail.
template <class ByTool>
void refuseApproach(const core::VariantArray& p, const LoopValues& v, double typed, const SideTools& tools,
                    const Fault& fault, const ProcessKindRow& kind, const wb::ColumnInput& approach, double raise,
                    const ByTool& byTool) {
    const auto holds = [&](double a) {
        LoopValues w = v;
        w.approach = heldApproach(a);
        return !firstFault(p, layToothMoves(p, w), tools);
    };
    double high = typed;
    bool found = false;
    for (int32_t k = 0; k < kRaiseTries && !found; ++k) {
        high = typed + raise * std::ldexp(1.0, k);
        found = holds(high);
    }
    if (!found) byTool(fault);
    const double edge = core::lastHolding(high, typed, holds);
    const wb::InputReader in(wb::sheet(mp::kCodeName), mp::kSheetLabel, core::kStopProcessing);
    in.refuse(wb::RowInput{kind.firstRow, approach.domain, approach.name}, approach.column,
              approach.domain.atLeastComputed(edge),
              "は低すぎて、" + movePhrase(fault.move.kind) + "で工具が歯に切り込みます。");
}

}  // namespace

std::vector<Move> layToothMoves(const core::VariantArray& path, const LoopValues& values) {
    std::vector<Move> moves;
    if (!path.isAllocated() || path.lower1() != 1 || path.upper1() < 2) return moves;
    const int32_t n = path.upper1();
    const std::vector<PathRow> rows = rowsOf(path, n);
    // where the tooth before leaves the tool: over its last point (or at the X line outside the
    // gear), at the approach start position, turned into this tooth's frame
    reach::MachinePosition start = rows[size_t(n)].at;
    int32_t over = n;
    if (values.outsideXAround && values.adjustRadialX) {
        start.y = *values.adjustRadialX;
        over = 0;
    }
    start.z = values.approach;
    start.c -= values.indexTurn;
    Walk walk{rows, values, n, start, over, moves};
    walk.tooth();
    return moves;
}

std::optional<Fault> firstFault(const core::VariantArray& path, const std::vector<Move>& moves,
                                const SideTools& tools) {
    // what the tool may reach over each point, by side, taken once
    const size_t rows = path.isAllocated() ? static_cast<size_t>(path.upper1()) + 1 : 1;
    std::vector<std::optional<reach::FeatureReach>> allowed[2] = {
        std::vector<std::optional<reach::FeatureReach>>(rows), std::vector<std::optional<reach::FeatureReach>>(rows)};
    for (const Move& m : moves) {
        if (m.kind == MoveKind::Cut || risesFromItsPoint(path, m, tools.widensUpward)) continue;
        const bool left = leftSide(path, m.row);
        const reach::GearSolid& solid = left ? tools.left : tools.right;
        const reach::Tool& tool = left ? tools.leftTool : tools.rightTool;
        const reach::Tool below = belowTheFace(tool, std::min(m.from.z, m.to.z));
        if (below.empty()) continue;
        const auto allowedOver = [&](int32_t point) -> const reach::FeatureReach& {
            std::optional<reach::FeatureReach>& a = allowed[left ? 1 : 0][size_t(point)];
            if (!a) a = allowedAt(solid, tool, path, point);
            return *a;
        };
        // what either end may reach, all along the move (a feed to a point that touches the flank it
        // machines reaches the flank as deep before the point as at it)
        reach::Allowance allowance;
        allowance.atStart = allowedOver(m.fromPoint);
        const reach::FeatureReach& atEnd = allowedOver(m.toPoint);
        for (int32_t i = 0; i < reach::kFeatureCount; ++i)
            allowance.atStart[i] = std::max(allowance.atStart[i], atEnd[i]);
        allowance.atEnd = allowance.atStart;
        const reach::MoveReach r = reach::reachAlong(solid, below, m.from, m.to, allowance);
        if (!r.holds()) return Fault{m, r};
    }
    return std::nullopt;
}

namespace {

// The tool of each side of a step as its process's sheet states it, and the cells that state it.
struct StepTools {
    std::string_view codeName, label;
    reach::Tool left, right;
    // one or two nose radii, or the four cells of one cutter
    std::vector<std::string> addresses;
    // the size by which the approach start position is raised in the search for one that clears
    double size = 0;
    bool widensUpward = false;  // SideTools::widensUpward
};

// The ball-nosed tool of a process's flanks: the sheet and the nose radius of each flank's column.
struct BallCells {
    std::string_view codeName, label;
    const wb::RowInput& noseRadius;
    int16_t leftColumn, rightColumn;
};

// The ball of the nose radius of each flank the step machines (one flank's for both where the
// step machines one).
std::optional<StepTools> ballTools(const ProcessKindRow& kind, int16_t code, const BallCells& ball) {
    const wb::InputReader in(wb::sheet(ball.codeName), ball.label, core::kStopProcessing);
    const StepFlanks flanks = flanksOfStep(kind, code);
    double leftRadius = 0, rightRadius = 0;
    StepTools t{ball.codeName, ball.label, {}, {}, {}, 0, false};
    for (int32_t k = 0; k < flanks.count; ++k) {
        const bool left = flanks.flanks[k]->role == FlankRole::Left;
        const int16_t column = left ? ball.leftColumn : ball.rightColumn;
        (left ? leftRadius : rightRadius) = in.number(ball.noseRadius, column);
        t.addresses.push_back(wb::cellAddress(ball.noseRadius.row, column));
    }
    if (t.addresses.empty()) return std::nullopt;
    if (leftRadius == 0) leftRadius = rightRadius;
    if (rightRadius == 0) rightRadius = leftRadius;
    t.left = reach::ballTool(leftRadius);
    t.right = reach::ballTool(rightRadius);
    t.size = std::max(leftRadius, rightRadius);
    return t;
}

// The axial end mill of each side of a step: the cutter (rows 32 to 35 of wsChamferZ) of each
// column the step machines, held at its column's tilt (row 16) as the "C-Y-(X)" axes hold it
// (paths::axis_app::cutterTool), a side's tool the cutters of its flank and of the root together;
// where no approach clears, the cells of the step's first cutter are refused together.
std::optional<StepTools> axialCutters(const ProcessKindRow& kind, int16_t code) {
    namespace cz = layout::chamfer_z;
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel, core::kStopProcessing);
    const StepFlanks flanks = flanksOfStep(kind, code);
    StepTools t{cz::kCodeName, cz::kSheetLabel, {}, {}, {}, 0, true};
    struct LaidCutter {
        geometry::ToolTipProfile tip;
        double tilt;
        reach::Tool tool;
    };
    std::vector<LaidCutter> cutters;
    cutters.reserve(3);
    std::vector<const LaidCutter*> onLeft, onRight;
    for (int32_t k = 0; k < flanks.count; ++k) {
        const FlankRole role = flanks.flanks[k]->role;
        const int16_t column = role == FlankRole::Left    ? cz::kLeftColumn
                               : role == FlankRole::Right ? cz::kRightColumn
                                                          : cz::kRootColumn;
        const double tilt = in.number(cz::kTiltAngle, column);
        geometry::ToolTipProfile tip;
        tip.tipRadius = in.number(cz::kTipRadius, column);
        tip.setVirtualTipWidth(in.number(cz::kVirtualTipWidth, column));
        tip.flankAngle = in.number(cz::kFlankAngle, column);
        tip.height = in.number(cz::kHeight, column);
        // a cutter the step has laid already (the same four cells and tilt) adds nothing to a side's tool
        const auto same = [&](const LaidCutter& o) {
            return o.tip.tipRadius == tip.tipRadius && o.tip.storedVirtualTipWidth() == tip.storedVirtualTipWidth() &&
                   o.tip.flankAngle == tip.flankAngle && o.tip.height == tip.height && o.tilt == tilt;
        };
        const auto laid = std::find_if(cutters.begin(), cutters.end(), same);
        const size_t at = static_cast<size_t>(laid - cutters.begin());
        if (at == cutters.size()) cutters.push_back({tip, tilt, paths::axis_app::cutterTool(tip, tilt)});
        const LaidCutter& profile = cutters[at];
        const reach::Tool& cutter = cutters[at].tool;
        const auto add = [&](reach::Tool& side, std::vector<const LaidCutter*>& on) {
            if (std::find(on.begin(), on.end(), &profile) != on.end()) return;
            on.push_back(&profile);
            side.insert(side.end(), cutter.begin(), cutter.end());
        };
        if (role != FlankRole::Right) add(t.left, onLeft);
        if (role != FlankRole::Left) add(t.right, onRight);
        t.size = std::max(t.size, tip.halfWidthAt(tip.flankTopY()));
        // tilted past its flank angle, the cutter's side on the tilt's far side leans over: a line
        // up Z from it leaves the cutter
        t.widensUpward = t.widensUpward && std::fabs(tilt) <= tip.flankAngle;
        if (t.addresses.empty())
            for (const int64_t row : {cz::kTipRadiusRow, cz::kVirtualTipWidthRow, cz::kFlankAngleRow, cz::kHeightRow})
                t.addresses.push_back(wb::cellAddress(row, column));
    }
    if (t.addresses.empty()) return std::nullopt;
    if (t.left.empty()) t.left = t.right;
    if (t.right.empty()) t.right = t.left;
    return t;
}

// What a section's judgement takes of its kind beyond the writer's state.
struct SectionShape {
    std::span<const FirstBlockMode> firstRow;
    bool outsideXAround;
    const wb::ColumnInput& approach;
    std::function<std::optional<StepTools>(const ProcessKindRow&, int16_t code)> tools;
    // The section refuses an approach below its first path point with its own message.
    bool refusesApproachBelowFirstPoint;
};

// Where no approach clears a move: the refusal of a kind that names its own cells (none: the tool's
// cells of the process sheet together).
using NoApproachClears =
    std::function<void(const core::VariantArray&, const LoopValues&, const SideTools&, const Fault&)>;

// `flankByCentre`: the section's path sets its depth in the transverse section through the ball's
// centre (the radial approach's): the flank it machines is judged there
// (reach::GearSolid::machinedFlankByCentre).
void requireMovesClear(int16_t stepIndex, const ProcessList& processList, const SectionShape& shape,
                       bool flankByCentre = false, const NoApproachClears& noApproachClears = nullptr) {
    const ProcessStep& step = processList.row(stepIndex);
    const core::VariantArray& p = NcProgramWriter::state().pathTable;
    if (!p.isAllocated() || p.lower1() != 1 || p.upper1() < 2) return;
    const double approach = core::toDouble(step.approach);
    if (shape.refusesApproachBelowFirstPoint && approach < num(p(2, path::kPathZ))) return;

    LoopValues v;
    v.firstRow = shape.firstRow;
    v.outsideXAround = shape.outsideXAround;
    v.adjustRadialX = NcProgramWriter::adjustRadialX();
    v.outsideX = NcProgramWriter::outsideX(num(p(1, path::kPathX)));
    v.approach = heldApproach(approach);
    v.indexTurn = indexTurn();

    const ProcessKindRow& kind = processKind(step.kind);
    std::optional<StepTools> read = shape.tools(kind, step.code);
    if (!read) return;
    SideTools tools = sideTools(std::move(read->left), std::move(read->right));
    tools.widensUpward = read->widensUpward;
    tools.left.machinedFlankByCentre = tools.right.machinedFlankByCentre = flankByCentre;

    const std::optional<Fault> fault = firstFault(p, layToothMoves(p, v), tools);
    if (!fault) return;
    const std::vector<std::string>& addresses = read->addresses;
    refuseApproach(p, v, approach, tools, *fault, kind, shape.approach, read->size, [&](const Fault& f) {
        if (noApproachClears) noApproachClears(p, v, tools, f);
        const wb::InputReader in(wb::sheet(read->codeName), read->label, core::kStopProcessing);
        const std::string cause = "の工具は、どのアプローチ量でも" + movePhrase(f.move.kind) + "で歯に切り込みます。";
        const std::vector<std::string>& a = addresses;
        if (a.size() == 1) in.refuseTogether({a[0]}, cause);
        if (a.size() == 2) in.refuseTogether({a[0], a[1]}, cause);
        in.refuseTogether({a[0], a[1], a[2], a[3]}, cause);
    });
}

}  // namespace

namespace {

// The least nose radius a refusal quotes: its shown step.
constexpr double kLeastShownRadius = 1e-4;

// Where no approach clears a move of the radial approach's section (one that runs at a path point's
// depth: the X line out after the last point, or one that the point's own place makes): refused by
// the nose radius of the flank whose move it is (wsChamferX row 31), with the largest with which
// every move of the section clears with the approach as typed and the table as it stands (found by
// halving up from a point), as the calculation refuses a ball that reaches what its path does not
// machine; where no ball does, by that radius and the cells that place the move's path point
// together: the end Z, depth and C offset (rows 22, 24, 26) after the last point, else the approach's
// start (rows 19 to 21, the table's first point).
void refuseRadialBallOrPath(const core::VariantArray& p, const LoopValues& v, const SideTools& tools,
                            const Fault& fault) {
    namespace cx = layout::chamfer_x;
    const bool left = leftSide(p, fault.move.row);
    const int16_t column = left ? cx::kLeftColumn : cx::kRightColumn;
    const reach::Tool& ball = left ? tools.leftTool : tools.rightTool;
    const double typed = ball.empty() ? 0.0 : ball.front().radius;
    const std::vector<Move> moves = layToothMoves(p, v);
    const auto holds = [&](double radius) {
        SideTools t = tools;
        (left ? t.leftTool : t.rightTool) = reach::ballTool(radius);
        return !firstFault(p, moves, t);
    };
    const wb::InputReader in(wb::sheet(cx::kCodeName), cx::kSheetLabel, core::kStopProcessing);
    const std::string phrase = movePhrase(fault.move.kind);
    if (typed > kLeastShownRadius && holds(0.0)) {
        const double largest = core::lastHolding(0.0, typed, holds);
        if (largest >= kLeastShownRadius)
            in.refuse(cx::kEndMill.noseRadius, column, cx::kEndMill.noseRadius.domain.atMostComputed(largest),
                      "は大きすぎて、" + phrase + "で工具が歯に切り込みます。");
    }
    const auto cell = [column](int64_t row) { return wb::cellAddress(row, column); };
    const std::string cause = "は、どのアプローチ量でも" + phrase + "で工具が歯に切り込みます。";
    const bool afterTheLast = fault.move.kind == MoveKind::OutsideX || fault.move.kind == MoveKind::LeaveCut;
    if (afterTheLast)
        in.refuseTogether({cell(cx::kNoseRadiusRow), cell(cx::kEndZRow), cell(cx::kEndDepthRow), cell(cx::kEndCRow)},
                          cause);
    in.refuseTogether({cell(cx::kNoseRadiusRow), cell(cx::kApproachStartZRow), cell(cx::kApproachXOffsetRow),
                       cell(cx::kApproachStartCRow)},
                      cause);
}

}  // namespace

void requireRadialApproachMovesClear(int16_t stepIndex, const ProcessList& processList) {
    namespace cx = layout::chamfer_x;
    requireMovesClear(stepIndex, processList,
                      {NcProgramWriter::kRadialFirstPoint, true, mp::kRadialApproach,
                       [](const ProcessKindRow& kind, int16_t code) {
                           return ballTools(kind, code,
                                            {cx::kCodeName, cx::kSheetLabel, cx::kEndMill.noseRadius, cx::kLeftColumn,
                                             cx::kRightColumn});
                       },
                       true},
                      true, refuseRadialBallOrPath);
}

void requireBallDeburringMovesClear(int16_t stepIndex, const ProcessList& processList) {
    namespace cb = layout::chamfer_b;
    requireMovesClear(stepIndex, processList,
                      {NcProgramWriter::kRapidFirstPoint, false, mp::kApproach,
                       [](const ProcessKindRow& kind, int16_t code) {
                           return ballTools(kind, code,
                                            {cb::kCodeName, cb::kSheetLabel, cb::kEndMill.noseRadius, cb::kLeftColumn,
                                             cb::kRightColumn});
                       },
                       false});
}

void requireAxialApproachMovesClear(int16_t stepIndex, const ProcessList& processList) {
    requireMovesClear(stepIndex, processList,
                      {NcProgramWriter::kRapidFirstPoint, false, mp::kAxialApproach, axialCutters, false});
}

}  // namespace zel::nc::SectionMoves

// ---- the tip chamfer ---------------------------------------------------------------------------

namespace zel::nc::SectionMoves {

namespace {

namespace semi = layout::semitop_generation;
constexpr double kDegree = std::numbers::pi / 180.0;

// The semitopping's gear, chamfer and end mill as wsSemitopGeneration states them (column C, which
// its calculation reads): the gear/hob sheet's gear at the finished profile shift with the stock
// left on, the chamfer from the chamfer diameter at the chamfer involute's angle there.
struct TipChamferJob {
    reach::GearSolid right, left;
    reach::TipChamfer chamfer;
    reach::Tool tool;
};

TipChamferJob tipChamferJob() {
    const NcProgramWriter::NcSettings& s = NcProgramWriter::state().settings;
    const wb::InputReader in(wb::sheet(semi::kCodeName), semi::kSheetLabel, core::kStopProcessing);
    const int16_t column = semi::kInputColumn;
    const double finished = in.number(semi::kFinishedProfileShift, column);
    const double stock = in.number(semi::kStockPerFlank, column);
    const double dc = in.number(semi::kChamferDiameter, column);
    const double alphaC = in.number(semi::kChamferPressureAngle, column);
    const double noseRadius = in.number(semi::kEndMill.noseRadius, column);
    const double tipDiameter = in.number(semi::kEndMill.tipDiameter, column);
    const double taper = in.number(semi::kEndMill.taperAngle, column);
    const double flutes = in.number(semi::kEndMill.fluteLength, column);

    const formulas::GearCells::SheetGear read = formulas::GearCells::readCheckedGear(core::kStopProcessing);
    const geometry::GearData gear = paths::SemiTopCalc::cuttingStateGear(*read.gear, finished, stock);
    const double root = layout::hob_generation::shownRootDiameter(geometry::rootDiameter(*read.gear, read.rack));
    TipChamferJob job;
    job.right = geometry::reach::solidOf(gear, read.tipDiameter, root, false);
    if (s.gearWidth > 0.0) job.right.width = s.gearWidth;
    const double lead = formulas::CalcUtil::leadingNumber(core::toText(s.gearLead));
    job.right.twistPerDepth = reach::twistPerDepth(std::fabs(lead), lead < 0.0);
    job.left = job.right;
    job.left.leftFlank = true;

    geometry::GearData chamferGear = gear;
    chamferGear.normalPressureAngle = alphaC;
    chamferGear.thicknessValue = 0;
    const double db2 = chamferGear.baseDiameter();
    job.chamfer = {dc / 2.0, dc > db2 ? std::acos(db2 / dc) : 0.0};
    const double width = tipDiameter > 0.0 ? tipDiameter : geometry::fullRoundWidth(noseRadius, taper);
    job.tool = reach::radialEndMill(noseRadius, width, taper, flutes);
    return job;
}

}  // namespace

std::vector<TipChamferMove> layTipChamferMoves(const reach::MachinePosition& point, const TipChamferValues& v) {
    // the mirror for the right pass, the row's own point for the left; C follows the helix along Z,
    // the row's C at the face
    const reach::MachinePosition right{-point.c, -point.x, point.y, 0.0};
    const reach::MachinePosition left{point.c, point.x, point.y, 0.0};
    const auto at = [&v](reach::MachinePosition p, double y, double z) {
        p.c -= v.twistPerDepth * z / kDegree;
        p.y = y;
        p.z = z;
        return p;
    };
    reach::MachinePosition start = at(left, v.rapidX, v.approach);
    start.c -= v.indexTurn;
    const double a = v.approach, e = v.strokeEnd, q = v.rapidX;
    using M = TipChamferMove;
    std::vector<TipChamferMove> m;
    const auto go = [&m](const reach::MachinePosition& from, const reach::MachinePosition& to, MoveKind kind,
                         bool onLeft, M::How how) {
        m.push_back({from, to, kind, onLeft, how});
    };
    go(start, at(right, q, a), MoveKind::ToothTurn, false, M::Rapid);
    go(m.back().to, at(right, right.y, a), MoveKind::FirstPoint, false, M::InAlongAxis);
    go(m.back().to, at(right, right.y, e), MoveKind::Cut, false, M::Stroke);
    go(m.back().to, at(right, q, e), MoveKind::LeaveCut, false, M::OutAlongAxis);
    go(m.back().to, at(left, q, e), MoveKind::NextTable, true, M::Rapid);
    go(m.back().to, at(left, left.y, e), MoveKind::FirstPoint, true, M::InAlongAxis);
    go(m.back().to, at(left, left.y, a), MoveKind::Cut, true, M::Stroke);
    go(m.back().to, at(left, q, a), MoveKind::LeaveCut, true, M::OutAlongAxis);
    return m;
}

std::optional<TipChamferFault> firstTipChamferFault(const std::vector<TipChamferMove>& moves,
                                                    const reach::GearSolid& right, const reach::GearSolid& left,
                                                    const reach::TipChamfer& chamfer, const reach::Tool& tool) {
    // the end mill's lowest reach along its axis below the table's point (its balls lie above its
    // tip's plane: 0 for an end mill), and its widest ball
    double lowest = 0.0, widest = 0.0;
    for (const reach::Ball& b : tool) {
        lowest = std::min(lowest, b.y - b.radius);
        widest = std::max(widest, b.radius);
    }
    // where its lowest point stands beyond the tip circle, every point of the end mill does: the
    // radius of a point is at least its table X
    const auto beyondTheTips = [&](const reach::MachinePosition& p, const reach::GearSolid& g) {
        return p.y + lowest > g.tipRadius + reach::kUntouchedAllowance;
    };
    // beyond a face the gear's section under the end mill shrinks: a position there reaches less
    // than one within the length over the same place of the section
    const auto beyondAFace = [](const reach::MachinePosition& p, const reach::GearSolid& g) {
        return p.z > 0.0 || p.z < -g.width;
    };
    for (const TipChamferMove& m : moves) {
        // on a spur gear the left pass's feed and stroke are the right pass's mirror image
        if (m.left && left.twistPerDepth == 0.0 && m.how != TipChamferMove::Rapid) continue;
        const reach::GearSolid& solid = m.left ? left : right;
        reach::TipChamferReach r;
        switch (m.how) {
            case TipChamferMove::Rapid: {
                if (beyondTheTips(m.from, solid) && beyondTheTips(m.to, solid)) continue;
                const reach::MoveReach rapid = reach::reachAlong(solid, tool, m.from, m.to, reach::untouched());
                if (rapid.holds()) continue;
                r.untouched = rapid.excess + reach::kUntouchedAllowance;
                r.feature = rapid.worst;
                r.worstAt = rapid.worstAt;
                break;
            }
            case TipChamferMove::InAlongAxis:
                // beyond a face its stroke, over the same place, reaches at least as far
                if (beyondAFace(m.to, solid)) continue;
                r = reach::tipChamferReachAt(solid, chamfer, tool, m.to);
                break;
            case TipChamferMove::OutAlongAxis: continue;
            case TipChamferMove::Stroke: {
                // C following the helix, the end mill stands in every section as in the face's: the
                // stroke reaches what it reaches within the gear's length, and less beyond a face
                const double z = std::isinf(solid.width) ? -widest - 1.0 : -solid.width / 2.0;
                const double f = m.to.z != m.from.z ? (z - m.from.z) / (m.to.z - m.from.z) : 0.0;
                reach::MachinePosition within = m.from;
                within.c += f * (m.to.c - m.from.c);
                within.z = z;
                r = reach::tipChamferReachAt(solid, chamfer, tool, within);
                break;
            }
        }
        if (!r.holds()) return TipChamferFault{m, r};
    }
    return std::nullopt;
}

void requireTipChamferMovesClear(int16_t stepIndex, const ProcessList& processList) {
    const ProcessStep& step = processList.row(stepIndex);
    const NcProgramWriter::NcSettings& s = NcProgramWriter::state().settings;
    const core::VariantArray& p = NcProgramWriter::state().pathTable;
    if (!p.isAllocated()) return;
    const reach::MachinePosition point{num(p(1, path::kPathC)), num(p(1, path::kPathY)), num(p(1, path::kPathX)), 0.0};
    const TipChamferJob job = tipChamferJob();
    const double approach = core::toDouble(step.approach);
    const auto valuesFor = [&](double a) {
        TipChamferValues v;
        v.approach = heldApproach(a);
        v.strokeEnd = heldApproach(-s.gearWidth - a);
        v.rapidX = s.outsideDiameter / 2.0 + NcProgramWriter::kTipChamferRapidClearance;
        v.indexTurn = indexTurn();
        v.twistPerDepth = job.right.twistPerDepth;
        return v;
    };
    const auto faultWith = [&](double a) {
        return firstTipChamferFault(layTipChamferMoves(point, valuesFor(a)), job.right, job.left, job.chamfer,
                                    job.tool);
    };
    const std::optional<TipChamferFault> fault = faultWith(approach);
    if (!fault) return;

    // a rapid or a feed, which the approach start position places: the approaches from which every
    // move clears, where one does (with the end mill's balls above its tip's plane, the rapids stand
    // beyond the tips and the feeds beyond the faces for every approach the cell allows)
    const ProcessKindRow& kind = processKind(step.kind);
    double high = approach;
    bool found = false;
    const bool placedByTheApproach = fault->move.how != TipChamferMove::Stroke;
    double raise = 1.0;
    for (const reach::Ball& b : job.tool) raise = std::max(raise, b.radius);
    for (int32_t k = 0; placedByTheApproach && k < kRaiseTries && !found; ++k) {
        high = approach + raise * std::ldexp(1.0, k);
        found = !faultWith(high);
    }
    if (found) {
        const double edge = core::lastHolding(high, approach, [&](double a) { return !faultWith(a); });
        const wb::InputReader in(wb::sheet(mp::kCodeName), mp::kSheetLabel, core::kStopProcessing);
        in.refuse(wb::RowInput{kind.firstRow, mp::kApproach.domain, mp::kApproach.name}, mp::kApproach.column,
                  mp::kApproach.domain.atLeastComputed(edge),
                  "は低すぎて、" + movePhrase(fault->move.kind) + "で工具が歯に切り込みます。");
    }
    // the end mill at its point (a stroke), or a move no approach mends: the semitopping's inputs that
    // place the end mill there, together
    const wb::InputReader in(wb::sheet(semi::kCodeName), semi::kSheetLabel, core::kStopProcessing);
    const int16_t c = semi::kInputColumn;
    const auto shown = [](double x) {
        const double scale = std::pow(10.0, wb::kShownDecimals);
        return core::toText(core::Variant(std::round(x * scale) / scale + 0.0));
    };
    const std::string cause =
        fault->reach.untouched > reach::kUntouchedAllowance
            ? "では、歯先面取りの工具が面取りしない歯面に" + shown(fault->reach.untouched) + "mm切り込みます。"
            : "では、歯先面取りの工具が面取りの線より" + shown(fault->reach.pastChamfer) + "mm深く切り込みます。";
    in.refuseTogether(
        {wb::cellAddress(semi::kChamferDiameterRow, c), wb::cellAddress(semi::kChamferPressureAngleRow, c),
         wb::cellAddress(semi::kToolUsedLengthRow, c), wb::cellAddress(semi::kNoseRadiusRow, c),
         wb::cellAddress(semi::kTipDiameterRow, c), wb::cellAddress(semi::kTaperAngleRow, c)},
        cause);
}

}  // namespace zel::nc::SectionMoves
