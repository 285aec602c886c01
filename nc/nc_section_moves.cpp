// The moves a tool-path section adds around its path rows, laid as the machine runs them and
// judged against the gear before the section is written.
#include "nc/nc_section_moves.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/compare.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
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
#include "nc/nc_program_check.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/nc_settings.hpp"
#include "nc/process_kinds.hpp"
#include "paths/flank_chamfer/levers.hpp"
#include "layout/semitop_generation.hpp"
#include "nc/tip_chamfer_section.hpp"
#include "paths/deburr_semitop/semitop_calc.hpp"
#include "paths/flank_chamfer/axis_app_moves.hpp"

namespace zel::nc::SectionMoves {

namespace {

namespace path = NcProcessGeometry;

double num(const core::Variant& v) { return core::toDouble(v); }

// The approach start position as the program holds it: its macro's number with three decimals.
double heldApproach(double approach) { return NcProgramCheck::ncWrittenValue(approach); }
bool samePosition(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    return a.c == b.c && a.x == b.x && a.y == b.y && a.z == b.z;
}
// Whether the program holds the same C, X and Y for both (the writer's micron test of its words).
bool overSamePoint(const reach::MachinePosition& a, const reach::MachinePosition& b) {
    using NcProgramWriter::sameAtMicron;
    return sameAtMicron(a.c, b.c) && sameAtMicron(a.x, b.x) && sameAtMicron(a.y, b.y);
}

// The cutting rows whose points the ends of each block's move stand over (same C, X and Y as the
// program holds them; 0 for none): a cut's end over its own row, a retract's where it started,
// any other over a cutting row about its own (row 1's blocks: the first point, row 2).
// The first block starts where the tooth before left the tool, over the point the last block ends
// over. The rows' points (as the program writes them) and kinds are the blocks' own: `points`
// holds each row's (none for a row without a block).
struct OverPoints {
    std::vector<int32_t> from, to;
    std::vector<const reach::MachinePosition*> points;
};
OverPoints overPoints(const std::vector<ToothBlock>& blocks) {
    // each row's block (a block of a path row carries its row's point)
    int32_t n = 0;
    for (const ToothBlock& b : blocks) n = std::max(n, b.row);
    std::vector<const ToothBlock*> rows(static_cast<size_t>(n) + 1, nullptr);
    for (const ToothBlock& b : blocks)
        if (b.ofPathRow && !rows[size_t(b.row)]) rows[size_t(b.row)] = &b;
    const auto overPoint = [&](const reach::MachinePosition& to, int32_t first, int32_t last) {
        for (int32_t j = std::max(first, 1); j <= std::min(last, n); ++j) {
            const ToothBlock* r = rows[size_t(j)];
            if (r && r->cuttingRow && overSamePoint(r->point, to)) return j;
        }
        return 0;
    };
    const auto retract = [](const ToothBlock& b) { return b.kind == MoveKind::LeaveCut; };
    OverPoints o{std::vector<int32_t>(blocks.size()), std::vector<int32_t>(blocks.size()), {}};
    o.points.resize(rows.size(), nullptr);
    for (size_t j = 0; j < rows.size(); ++j)
        if (rows[j]) o.points[j] = &rows[j]->point;
    int32_t over = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const ToothBlock& b = blocks[k];
        o.from[k] = over;
        if (b.kind == MoveKind::Cut)
            over = b.row;
        else if (!retract(b))
            over = b.row == 1 ? overPoint(b.to, 2, 2) : overPoint(b.to, b.row - 1, b.row + 1);
        o.to[k] = over;
    }
    // the tooth's first blocks start where its last leaves the tool (a retract keeps it)
    if (!blocks.empty()) over = o.to.back();
    for (size_t k = 0; k < blocks.size(); ++k) {
        o.from[k] = over;
        if (!retract(blocks[k])) break;
        o.to[k] = over;
    }
    return o;
}

using paths::axis_app::belowTheFace;

// The tools of the last creations, by the cells that shape them: a creation pressed again with the
// same cutters takes the tools built before (each a few hundred balls revolved from the cutter's
// profile) instead of revolving them anew.
struct AxialCutterKey {
    double tipRadius, virtualTipWidth, flankAngle, height, tilt;
    bool operator==(const AxialCutterKey&) const = default;
};
struct EndMillKey {
    double noseRadius, width, taper, flutes;
    bool operator==(const EndMillKey&) const = default;
};
// At most this many of each are kept (the axial approach's three columns, and one end mill).
constexpr size_t kKeptTools = 4;
template <class Key>
struct KeptTools {
    std::vector<std::pair<Key, reach::Tool>> tools;
    template <class Build>
    const reach::Tool& get(const Key& key, const Build& build) {
        for (const auto& [k, tool] : tools)
            if (k == key) return tool;
        if (tools.size() == kKeptTools) tools.erase(tools.begin());
        tools.emplace_back(key, build());
        return tools.back().second;
    }
};

struct SectionMovesState {
    KeptTools<AxialCutterKey> axialCutters;
    KeptTools<EndMillKey> endMills;
};
core::ModuleState<SectionMovesState> moduleState("SectionMoves");
// The teeth judged since the library was loaded (toothJudgements): kept apart from the module's
// state, which a refusal's stop resets, so that it counts what a refusal's search judged.
std::atomic<int64_t> judgedTeeth{0};

// What a section's move may reach on each feature where it stands over a path point: as far as
// the point itself reaches (its process judged it), the flank it machines within the chamfer
// tolerance beyond that, and at least the untouched allowance.
reach::FeatureReach allowedAt(const reach::GearSolid& solid, const reach::Tool& tool, const OverPoints& over,
                              int32_t point) {
    reach::FeatureReach a = reach::untouched().atStart;
    if (point == 0 || !over.points[size_t(point)]) return a;
    const reach::MachinePosition& at = *over.points[size_t(point)];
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
bool risesFromItsPoint(const OverPoints& over, const ToothBlock& m, int32_t fromPoint, int32_t toPoint,
                       bool widensUpward) {
    if (m.from.c != m.to.c || m.from.x != m.to.x || m.from.y != m.to.y) return false;
    const bool up = m.from.z <= m.to.z;
    const int32_t point = up ? fromPoint : toPoint;
    if (point == 0 || !over.points[size_t(point)]) return false;
    const reach::MachinePosition& q = *over.points[size_t(point)];
    const reach::MachinePosition& low = up ? m.from : m.to;
    // a word the block leaves out stands within a micron of the point
    return (widensUpward || q.z >= 0.0) && overSamePoint(q, low) && NcProgramWriter::sameAtMicron(q.z, low.z);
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

}  // namespace

void refuseToolCells(std::string_view codeName, std::string_view label, const std::vector<std::string>& cells,
                     MoveKind kind) {
    const wb::InputReader in(wb::sheet(codeName), label, core::kStopProcessing);
    in.refuseTogether(cells, "の工具は、どのアプローチ量でも" + movePhrase(kind) + "で歯に切り込みます。");
}

namespace {

using NcProgramWriter::helixTwist;
using NcProgramWriter::indexTurn;

// The gear as its cells stand, checked: read once while the main program is written (every
// section judges the same gear), else read afresh.
std::shared_ptr<const formulas::GearCells::SheetGear> checkedGear() {
    auto& st = NcProgramWriter::state();
    if (st.sharesGear && st.gear) return st.gear;
    auto read = std::make_shared<const formulas::GearCells::SheetGear>(
        formulas::GearCells::readCheckedGear(core::kStopProcessing));
    if (st.sharesGear) st.gear = read;
    return read;
}

// The gear's solid with the machined flank on each side, as the program states the gear: the tip
// C13, the root the hob cuts, the width J17 where it is stated, the helix by the lead the program
// writes (its sign the hand).
SideTools sideTools(reach::Tool leftTool, reach::Tool rightTool) {
    const NcProgramWriter::NcSettings& s = NcProgramWriter::state().settings;
    const std::shared_ptr<const formulas::GearCells::SheetGear> gear = checkedGear();
    const formulas::GearCells::SheetGear& read = *gear;
    const double root = layout::hob_generation::shownRootDiameter(geometry::rootDiameter(*read.gear, read.rack));
    SideTools t;
    t.right = geometry::reach::solidOf(*read.gear, read.tipDiameter, root, false);
    if (s.gearWidth > 0.0) t.right.width = s.gearWidth;
    t.right.twistPerDepth = helixTwist();
    t.left = t.right;
    t.left.leftFlank = true;
    t.leftTool = std::move(leftTool);
    t.rightTool = std::move(rightTool);
    return t;
}

// What a section's judgement lays its tooth from: the section's tooth, the kind and code of its
// step (the blocks' words), and where the positions stand.
struct ToothLaying {
    NcProgramWriter::ToothShape shape;
    int16_t kind = 0, code = 0;
    NcProgramWriter::ToothPlace place;
    std::vector<ToothBlock> blocks(const core::VariantArray& p) const {
        return NcProgramWriter::layToothBlocks(p, shape, place, kind, code);
    }
};

// Whether every move of a step's tooth clears the gear with an approach, as the program holds it
// (its macro's three decimals): each held value judged once, so that a halving judges a value of
// every step of its last decimal at most once, and a search takes as many judgements as the digits
// it passes. An approach below `lowest` (the Z of the radial approach's first path point, which its
// section moves down to) holds nothing.
class ApproachJudge {
public:
    ApproachJudge(const core::VariantArray& p, const ToothLaying& laying, const SideTools& tools, double lowest)
        : p_(p), laying_(laying), tools_(tools), lowest_(lowest) {}
    bool operator()(double a) const {
        if (a < lowest_) return false;
        const double held = heldApproach(a);
        const auto [at, fresh] = judged_.try_emplace(held, false);
        if (fresh) {
            ToothLaying w = laying_;
            w.place.approach = held;
            at->second = !firstFault(w.blocks(p_), tools_);
        }
        return at->second;
    }

private:
    const core::VariantArray& p_;
    const ToothLaying& laying_;
    const SideTools& tools_;
    double lowest_;
    mutable std::map<double, bool> judged_;
};

// The least approach of the domain `held` from which `holds` takes every value up to its upper end
// (core::lastHolding), -inf where its lowest value holds; none where its upper end does not (the
// search takes the approaches that hold to lie above those that do not, as raising the tool clears
// the gear).
template <class Holds>
std::optional<double> leastHolding(const wb::Domain& held, const Holds& holds) {
    const double high = held.highEnd();
    if (!holds(high)) return std::nullopt;
    // the least value of the domain: its lower end, or, where that is open (the approaches' 0), the
    // least magnitude a cell takes above it
    const double low = held.holds(held.lowEnd()) ? held.lowEnd() : held.lowEnd() + wb::kSmallestInput;
    if (holds(low)) return -HUGE_VAL;
    return core::lastHolding(high, low, holds);
}

// The approach of the process's row refused with the approaches from which every move clears the
// gear, once the kind's last step is judged (NcProgramCheck::holdApproachFrom): raised from the typed
// one by the tool's size doubled each time, then halved (paths::levers::raiseThenHalve); where none
// does, `byTool` refuses. The typed approach is known to fail.
template <class ByTool>
void refuseApproach(double typed, const ApproachJudge& holds, const Fault& fault, ProcessKind kind, double raise,
                    const ByTool& byTool) {
    const std::optional<double> least = paths::levers::raiseThenHalve(typed, raise, holds);
    if (!least) byTool(fault);
    NcProgramCheck::holdApproachFrom(kind, *least,
                                     "は低すぎて、" + movePhrase(fault.block.kind) + "で工具が歯に切り込みます。");
}

}  // namespace

std::optional<Fault> firstFault(const std::vector<ToothBlock>& blocks, const SideTools& tools) {
    ++judgedTeeth;
    const OverPoints over = overPoints(blocks);
    // what the tool may reach over each point, by side, taken once
    const size_t rows = over.points.size();
    std::vector<std::optional<reach::FeatureReach>> allowed[2] = {
        std::vector<std::optional<reach::FeatureReach>>(rows), std::vector<std::optional<reach::FeatureReach>>(rows)};
    for (size_t k = 0; k < blocks.size(); ++k) {
        const ToothBlock& m = blocks[k];
        if (m.kind == MoveKind::Cut || samePosition(m.from, m.to) ||
            risesFromItsPoint(over, m, over.from[k], over.to[k], tools.widensUpward))
            continue;
        const bool left = m.side == layout::Side::Left;
        const reach::GearSolid& solid = left ? tools.left : tools.right;
        const reach::Tool& tool = left ? tools.leftTool : tools.rightTool;
        const reach::Tool below = belowTheFace(tool, std::min(m.from.z, m.to.z));
        if (below.empty()) continue;
        const auto allowedOver = [&](int32_t point) -> const reach::FeatureReach& {
            std::optional<reach::FeatureReach>& a = allowed[left ? 1 : 0][size_t(point)];
            if (!a) a = allowedAt(solid, tool, over, point);
            return *a;
        };
        // what either end may reach, all along the move (a feed to a point that touches the flank it
        // machines reaches the flank as deep before the point as at it)
        reach::Allowance allowance;
        allowance.atStart = allowedOver(over.from[k]);
        const reach::FeatureReach& atEnd = allowedOver(over.to[k]);
        for (int32_t i = 0; i < reach::kFeatureCount; ++i)
            allowance.atStart[i] = std::max(allowance.atStart[i], atEnd[i]);
        allowance.atEnd = allowance.atStart;
        const reach::MoveReach r = reach::reachAlong(solid, below, m.from, m.to, allowance, true);
        if (!r.holds()) return Fault{m, r};
    }
    return std::nullopt;
}

int64_t toothJudgements() { return judgedTeeth.load(); }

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
        if (at == cutters.size()) {
            const AxialCutterKey key{tip.tipRadius, tip.storedVirtualTipWidth(), tip.flankAngle, tip.height, tilt};
            const reach::Tool& tool =
                moduleState->axialCutters.get(key, [&] { return paths::axis_app::cutterTool(tip, tilt); });
            cutters.push_back({tip, tilt, tool});
        }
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
    NcProgramWriter::ToothShape tooth;
    std::function<std::optional<StepTools>(const ProcessKindRow&, int16_t code)> tools;
    // The section moves down to its first path point: an approach below it is refused by its cell.
    bool refusesApproachBelowFirstPoint;
};

// Where no approach clears a move: the refusal of a kind that names its own cells (none: the tool's
// cells of the process sheet together).
using NoApproachClears = std::function<void(const std::vector<ToothBlock>&, const SideTools&, const Fault&)>;

// `flankByCentre`: the section's path sets its depth in the transverse section through the ball's
// centre (the radial approach's): the flank it machines is judged there
// (reach::GearSolid::machinedFlankByCentre).
void requireMovesClear(int16_t stepIndex, const ProcessList& processList, const std::vector<ToothBlock>& blocks,
                       const SectionShape& shape, bool flankByCentre = false,
                       const NoApproachClears& noApproachClears = nullptr) {
    const ProcessStep& step = processList.row(stepIndex);
    const core::VariantArray& p = NcProgramWriter::state().pathTable;
    if (!p.isAllocated() || p.lower1() != 1 || p.upper1() < 2) return;
    const double approach = core::toDouble(step.approach);
    const double lowest = shape.refusesApproachBelowFirstPoint ? num(p(2, path::kPathZ)) : -HUGE_VAL;

    // the laid tooth's place, for the search of an approach that lays it again
    const ToothLaying laying{shape.tooth, static_cast<int16_t>(step.kind), step.code,
                             NcProgramWriter::toothPlace(approach)};

    const ProcessKindRow& kind = processKind(step.kind);
    std::optional<StepTools> read = shape.tools(kind, step.code);
    if (!read) return;
    SideTools tools = sideTools(std::move(read->left), std::move(read->right));
    tools.widensUpward = read->widensUpward;
    tools.left.machinedFlankByCentre = tools.right.machinedFlankByCentre = flankByCentre;

    const ApproachJudge holds(p, laying, tools, lowest);
    // an approach typed below the first path point, which the section moves down to: the part of the
    // domain from the point up that computes for this step (where none does, the section's own
    // message stops the run)
    if (approach < lowest && !step.approachOutside) {
        const std::optional<double> least = leastHolding(NcProgramCheck::approachDomain(step.kind), holds);
        if (least)
            NcProgramCheck::holdApproachFrom(
                step.kind, *least, "は「" + std::string(kind.name) + "」で入力したアプローチ座標より小さいです。");
        return;
    }
    const std::vector<std::string>& addresses = read->addresses;
    const auto byTool = [&](const Fault& f) {
        if (noApproachClears) noApproachClears(blocks, tools, f);
        refuseToolCells(read->codeName, read->label, addresses, f.block.kind);
    };
    // an approach typed outside its domain (the tooth laid from the domain's upper end): the part of
    // the domain that computes for this step, or, where not even its upper end does, the tool refused
    if (step.approachOutside) {
        const std::optional<double> least = leastHolding(NcProgramCheck::approachDomain(step.kind), holds);
        if (least) {
            NcProgramCheck::holdApproachFrom(step.kind, *least);
            return;
        }
    }
    const std::optional<Fault> fault = firstFault(blocks, tools);
    if (!fault) return;
    if (step.approachOutside) byTool(*fault);
    refuseApproach(approach, holds, *fault, step.kind, read->size, byTool);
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
void refuseRadialBallOrPath(const std::vector<ToothBlock>& blocks, const SideTools& tools, const Fault& fault) {
    namespace cx = layout::chamfer_x;
    const bool left = fault.block.side == layout::Side::Left;
    const int16_t column = left ? cx::kLeftColumn : cx::kRightColumn;
    const reach::Tool& ball = left ? tools.leftTool : tools.rightTool;
    const double typed = ball.empty() ? 0.0 : ball.front().radius;
    const auto holds = [&](double radius) {
        SideTools t = tools;
        (left ? t.leftTool : t.rightTool) = reach::ballTool(radius);
        return !firstFault(blocks, t);
    };
    const wb::InputReader in(wb::sheet(cx::kCodeName), cx::kSheetLabel, core::kStopProcessing);
    const std::string phrase = movePhrase(fault.block.kind);
    if (typed > kLeastShownRadius && holds(0.0)) {
        const double largest = core::lastHolding(0.0, typed, holds);
        if (largest >= kLeastShownRadius)
            in.refuse(cx::kEndMill.noseRadius, column, cx::kEndMill.noseRadius.domain.atMostComputed(largest),
                      "は大きすぎて、" + phrase + "で工具が歯に切り込みます。");
    }
    const auto cell = [column](int64_t row) { return wb::cellAddress(row, column); };
    const std::string cause = "は、どのアプローチ量でも" + phrase + "で工具が歯に切り込みます。";
    const bool afterTheLast = fault.block.kind == MoveKind::OutsideX || fault.block.kind == MoveKind::LeaveCut;
    if (afterTheLast)
        in.refuseTogether({cell(cx::kNoseRadiusRow), cell(cx::kEndZRow), cell(cx::kEndDepthRow), cell(cx::kEndCRow)},
                          cause);
    in.refuseTogether({cell(cx::kNoseRadiusRow), cell(cx::kApproachStartZRow), cell(cx::kApproachXOffsetRow),
                       cell(cx::kApproachStartCRow)},
                      cause);
}

}  // namespace

void requireRadialApproachMovesClear(int16_t stepIndex, const ProcessList& processList,
                                     const NcProgramWriter::LaidTooth& tooth) {
    namespace cx = layout::chamfer_x;
    requireMovesClear(stepIndex, processList, tooth.path,
                      {NcProgramWriter::kRadialTooth,
                       [](const ProcessKindRow& kind, int16_t code) {
                           return ballTools(kind, code,
                                            {cx::kCodeName, cx::kSheetLabel, cx::kEndMill.noseRadius, cx::kLeftColumn,
                                             cx::kRightColumn});
                       },
                       true},
                      true, refuseRadialBallOrPath);
}

void requireBallDeburringMovesClear(int16_t stepIndex, const ProcessList& processList,
                                    const NcProgramWriter::LaidTooth& tooth) {
    namespace cb = layout::chamfer_b;
    requireMovesClear(stepIndex, processList, tooth.path,
                      {NcProgramWriter::kRapidTooth,
                       [](const ProcessKindRow& kind, int16_t code) {
                           return ballTools(kind, code,
                                            {cb::kCodeName, cb::kSheetLabel, cb::kEndMill.noseRadius, cb::kLeftColumn,
                                             cb::kRightColumn});
                       },
                       false});
}

void requireAxialApproachMovesClear(int16_t stepIndex, const ProcessList& processList,
                                    const NcProgramWriter::LaidTooth& tooth) {
    requireMovesClear(stepIndex, processList, tooth.path, {NcProgramWriter::kRapidTooth, axialCutters, false});
}

}  // namespace zel::nc::SectionMoves

// ---- the tip chamfer ---------------------------------------------------------------------------

namespace zel::nc::SectionMoves {

namespace {

namespace semi = layout::semitop_generation;

}  // namespace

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

    const std::shared_ptr<const formulas::GearCells::SheetGear> sheetGear = checkedGear();
    const formulas::GearCells::SheetGear& read = *sheetGear;
    const geometry::GearData gear = paths::SemiTopCalc::cuttingStateGear(*read.gear, finished, stock);
    const double root = layout::hob_generation::shownRootDiameter(geometry::rootDiameter(*read.gear, read.rack));
    TipChamferJob job;
    job.right = geometry::reach::solidOf(gear, read.tipDiameter, root, false);
    if (s.gearWidth > 0.0) job.right.width = s.gearWidth;
    job.right.twistPerDepth = helixTwist();
    job.left = job.right;
    job.left.leftFlank = true;

    geometry::GearData chamferGear = gear;
    chamferGear.normalPressureAngle = alphaC;
    chamferGear.thicknessValue = 0;
    const double db2 = chamferGear.baseDiameter();
    job.chamfer = {dc / 2.0, dc > db2 ? std::acos(db2 / dc) : 0.0};
    const double width = tipDiameter > 0.0 ? tipDiameter : geometry::fullRoundWidth(noseRadius, taper);
    job.tool = moduleState->endMills.get(EndMillKey{noseRadius, width, taper, flutes},
                                         [&] { return reach::radialEndMill(noseRadius, width, taper, flutes); });
    return job;
}

void layTipChamferTable(TipChamferTable& table, const std::vector<TipChamferBlock>& blocks,
                        const reach::GearSolid& right, const reach::GearSolid& left, const reach::TipChamfer& chamfer,
                        const reach::Tool& tool) {
    // the end mill's lowest reach along its axis below the table's point (its balls lie above its
    // tip's plane: 0 for an end mill)
    double lowest = 0.0;
    for (const reach::Ball& b : tool) lowest = std::min(lowest, b.y - b.radius);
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
    // the end mill as the judges share it (the job's, which outlives the table's judgement), and on a
    // helical gear its slices over its whole span, taken once for the strokes of both passes
    const std::shared_ptr<const reach::Tool> whole(std::shared_ptr<const reach::Tool>(), &tool);
    std::shared_ptr<const reach::Tool> levels;
    const auto judgeOf = [&](bool leftPass, const reach::GearSolid& solid) -> const reach::TipChamferJudge& {
        std::optional<reach::TipChamferJudge>& own = leftPass ? table.left : table.right;
        if (!own) {
            if (solid.twistPerDepth != 0.0 && !levels)
                levels =
                    std::make_shared<const reach::Tool>(reach::slicesBetween(tool, -reach::kNoWidth, reach::kNoWidth));
            own.emplace(solid, chamfer, whole, solid.twistPerDepth != 0.0 ? levels : nullptr);
        }
        return *own;
    };
    const auto add = [&](const reach::MoveJudge& judge, const reach::TipChamferJudge* chamferJudge,
                         const TipChamferBlock& m, size_t row, const reach::MachinePosition& from,
                         const reach::MachinePosition& to) {
        table.moves.push_back({&judge, from, to, reach::untouched(),
                               m.left ? TipChamferTable::kLeftPass : TipChamferTable::kRightPass,
                               static_cast<int64_t>(row), false});
        table.chamferJudges.push_back(chamferJudge);
    };
    for (size_t row = 0; row < blocks.size(); ++row) {
        const TipChamferBlock& m = blocks[row];
        if (samePosition(m.from, m.to)) continue;
        // on a spur gear the left pass's feed and stroke are the right pass's mirror image
        if (m.left && left.twistPerDepth == 0.0 && m.how != TipChamferHow::Rapid) continue;
        const reach::GearSolid& solid = m.left ? left : right;
        switch (m.how) {
            case TipChamferHow::Rapid: {
                if (beyondTheTips(m.from, solid) && beyondTheTips(m.to, solid)) continue;
                std::optional<reach::Judge>& rapids = m.left ? table.leftRapids : table.rightRapids;
                if (!rapids) rapids.emplace(solid, tool);
                add(*rapids, nullptr, m, row, m.from, m.to);
                break;
            }
            case TipChamferHow::InAlongAxis: {
                // beyond a face its stroke, over the same place, reaches at least as far; else it
                // reaches nothing its end mill does not where it stands lowest, at its end
                if (beyondAFace(m.to, solid)) continue;
                const reach::TipChamferJudge& own = judgeOf(m.left, solid);
                add(own, &own, m, row, m.to, m.to);
                break;
            }
            // going out along its axis, it reaches nothing it did not where it started
            case TipChamferHow::OutAlongAxis: continue;
            case TipChamferHow::Stroke: {
                // as written, from its start to its end (geometry::reach::tipChamferStrokeReach)
                const reach::TipChamferJudge& own = judgeOf(m.left, solid);
                add(own, &own, m, row, m.from, m.to);
                break;
            }
        }
    }
}

std::optional<TipChamferFault> firstTipChamferFault(const std::vector<TipChamferBlock>& moves,
                                                    const reach::GearSolid& right, const reach::GearSolid& left,
                                                    const reach::TipChamfer& chamfer, const reach::Tool& tool,
                                                    reach::TableJudgement how) {
    TipChamferTable table;
    layTipChamferTable(table, moves, right, left, chamfer, tool);
    const std::optional<reach::TableFault> fault = reach::judgeTable(table.moves, how);
    if (!fault) return std::nullopt;
    const reach::TableMove& m = table.moves[fault->index];
    const reach::TipChamferJudge* chamferJudge = table.chamferJudges[fault->index];
    TipChamferFault f{moves[static_cast<size_t>(fault->row)], {}};
    if (chamferJudge != nullptr) {
        f.reach = chamferJudge->reach(m.from, m.to);
    } else {
        // a rapid, held to the untouched allowance on every feature
        f.reach.untouched = fault->reach.excess + reach::kUntouchedAllowance;
        f.reach.feature = fault->reach.worst;
        f.reach.worstAt = fault->reach.worstAt;
    }
    return f;
}

void requireTipChamferMovesClear(int16_t stepIndex, const ProcessList& processList,
                                 const NcProgramWriter::LaidTooth& tooth) {
    const ProcessStep& step = processList.row(stepIndex);
    const core::VariantArray& p = NcProgramWriter::state().pathTable;
    if (!p.isAllocated()) return;
    const TipChamferJob job = tipChamferJob();
    const double approach = core::toDouble(step.approach);
    // the laid tooth; the search of an approach lays it again with each
    const auto judge = [&](const std::vector<TipChamferBlock>& moves, reach::TableJudgement how) {
        return firstTipChamferFault(moves, job.right, job.left, job.chamfer, job.tool, how);
    };
    const reach::MachinePosition point = NcProgramWriter::tipChamferPoint();
    const auto holds = [&](double a) {
        return !judge(NcProgramWriter::layTipChamferTooth(point, NcProgramWriter::tipChamferPlace(a)),
                      reach::TableJudgement::Search);
    };
    // an approach typed outside its domain (the tooth laid from the domain's upper end): the part of
    // the domain that computes, or, where not even its upper end does, the cells that place the end
    // mill refused (below)
    if (step.approachOutside) {
        const std::optional<double> least = leastHolding(NcProgramCheck::approachDomain(step.kind), holds);
        if (least) {
            NcProgramCheck::holdApproachFrom(step.kind, *least);
            return;
        }
    }
    const std::optional<TipChamferFault> fault = judge(tooth.tipChamfer, reach::TableJudgement::Whole);
    if (!fault) return;

    // a rapid or a feed, which the approach start position places: the approaches from which every
    // move clears, where one does (with the end mill's balls above its tip's plane, the rapids stand
    // beyond the tips and the feeds beyond the faces for every approach the cell allows)
    const bool placedByTheApproach = fault->move.how != TipChamferHow::Stroke && !step.approachOutside;
    double raise = 1.0;
    for (const reach::Ball& b : job.tool) raise = std::max(raise, b.radius);
    const std::optional<double> least =
        placedByTheApproach ? paths::levers::raiseThenHalve(approach, raise, holds) : std::nullopt;
    if (least) {
        NcProgramCheck::holdApproachFrom(step.kind, *least,
                                         "は低すぎて、" + movePhrase(fault->move.kind) + "で工具が歯に切り込みます。");
        return;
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
