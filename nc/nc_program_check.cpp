#include "nc/nc_program_check.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/compare.hpp"
#include "core/convert.hpp"
#include "core/edge_search.hpp"
#include "core/errors.hpp"
#include "core/messages.hpp"
#include "core/registry.hpp"
#include "host/workbook.hpp"
#include "host/input_cells.hpp"
#include "geometry/tool_tip_profile.hpp"
#include "layout/chamfer_x.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/coordinate_table.hpp"
#include "layout/hob_generation.hpp"
#include "layout/main_nc_program.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "layout/selectors.hpp"
#include "layout/workbook.hpp"
#include "nc/nc_format.hpp"
#include "nc/main_program_writer.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_record.hpp"
#include "paths/flank_chamfer/axis_app_frame.hpp"

namespace zel::nc::NcProgramCheck {

using core::Variant;
namespace mp = layout::make_program;
namespace ps = layout::post_settings;

namespace {

core::ModuleState<NcProgramCheckState> moduleState("NcProgramCheck");

using core::kCalculateAndRetry;
using core::kReviewAndRetry;
using core::kStopProcessing;
constexpr const char* kQuestionTitle = "確認";
constexpr const char* kOppositeSide = " OPPOSITE SIDE";

// After the name of a process that machines the front face only.
constexpr const char* kFrontFaceOnly = "は、裏側端面を加工出来ません。";
constexpr const char* kNoBackFaceProcess =
    "裏側端面を加工を選択しているのに裏側端面を加工出来る工法が選択されていません。";
constexpr const char* kTooManySteps = "NCプログラムの工程数が10を超えています。";
constexpr const char* kNothingChosen = "NCプログラムを作成する工程が選択されていません。";
constexpr const char* kEveryProcessLeftOut =
    "選択した工程が全て加工しないことになり、NCプログラムを作成する工程がありません。";
constexpr const char* kChooseAndRetry = "工程を選択してから、再度NCプログラムの作成を行ってください。";
constexpr const char* kChooseProgramController =
    "NC装置が「FANUC MELDAS」か「Kashifuji」のNC出力設定を選んでから、再度NCプログラムの作成を行ってください。";

// What the messages of a process's checks say beyond its name, which each of them gives first
// in 「」 as the kind table names the process (namedKind and the texts made with it, below).
struct ProcessTexts {
    ProcessKind kind;
    // The flanks that the all-unmachined message lists.
    const char* unmachinedFlanks;
    // Whether the all-unmachined question closes the 「」 around the name (it does not for the
    // two chamfer approaches).
    bool questionClosesName;
};

constexpr ProcessTexts kAxialTexts{ProcessKind::AxialApproach, "左歯面、歯底、右歯面", false};
constexpr ProcessTexts kRadialTexts{ProcessKind::RadialApproach, "左歯面、右歯面", false};
constexpr ProcessTexts kBallTexts{ProcessKind::BallDeburring, "左歯面・右歯面", true};

bool isText(const Variant& v, std::string_view text) { return v.isString() && v.asString() == text; }

wb::Sheet programSheet() { return wb::sheet(mp::kCodeName); }

std::string bracketed(std::string_view name) { return "「" + std::string(name) + "」"; }

// ---- the messages of a process's checks, from its name in the kind table -------------------------

std::string namedKind(ProcessKind kind) { return bracketed(processKind(kind).name); }
std::string notCalculatedText(ProcessKind kind) { return namedKind(kind) + "に計算されていない工程があります。"; }
std::string staleResultsText(ProcessKind kind) {
    return namedKind(kind) + "の計算結果が、現在の入力から計算されたものではありません。";
}
std::string sameToolDifferentDataText(ProcessKind kind) {
    return namedKind(kind) + "で、工具番号が同じなのに、オフセット番号、工具種別、工具名称・型式、回転数、送り" +
           "、のいづれかの値が異なります。";
}
std::string sameNameDifferentNumberText(ProcessKind kind) {
    return namedKind(kind) + "で、工具名称・型式が同じなのに、工具番号が違います。";
}
std::string allUnmachinedText(const ProcessTexts& texts) {
    return namedKind(texts.kind) + "で、" + texts.unmachinedFlanks + "の全てが加工「なし」となっています。";
}
std::string allUnmachinedQuestion(const ProcessTexts& texts) {
    const std::string name =
        texts.questionClosesName ? namedKind(texts.kind) : "「" + std::string(processKind(texts.kind).name);
    return name + "は加工しなくても良いですか？";
}

// A Yes/No question titled "確認"; a No shows "処理を中止します。" alone and sets the abort flag.
bool ask(std::string_view first, std::string_view second) {
    const int32_t answer = wb::msgBox(wb::lines({first, second}), host::kYesNo | host::kQuestion, kQuestionTitle);
    if (answer == host::kAnswerYes) return true;
    wb::refuse(state().abortFlag, {kStopProcessing});
    return false;
}

// ---- flank records --------------------------------------------------------------------------------

struct Flank {
    int64_t row = 0;
    mp::DoneMark mark = mp::kFirstDoneMark;
    Variant machined, calculated, tool, offset, toolType, toolName, speed, feed;
    // The numbers of the speed and the feed once the same-tool comparison has read them.
    mutable std::optional<double> speedNumber, feedNumber;
    bool isMachined() const { return isText(machined, mp::kMachined); }
    bool isCalculated() const { return isText(calculated, mp::kCalculated); }
};

// The cells of the flank's row that layout::make_program::kFlankReadColumns lists (the program's
// record covers them).
Flank readFlank(const wb::Sheet& s, const KindFlank& flank) {
    const int64_t row = flank.sourceRow;
    Flank f;
    f.row = row;
    f.mark = flank.doneMark;
    f.machined = s.cell(row, mp::kMachinedColumn);
    f.calculated = s.cell(row, mp::kCalculatedColumn);
    f.tool = s.cell(row, mp::kToolColumn);
    f.offset = s.cell(row, mp::kOffsetColumn);
    f.toolType = s.cell(row, mp::kToolTypeColumn);
    f.toolName = s.cell(row, mp::kToolNameColumn);
    f.speed = s.cell(row, mp::kSpeedColumn);
    f.feed = s.cell(row, mp::kFeedColumn);
    return f;
}

// The flank rows of a process, in the order of its flanks.
std::vector<Flank> readFlanks(ProcessKind kind) {
    const wb::Sheet s = programSheet();
    std::vector<Flank> flanks;
    for (const KindFlank& f : processKind(kind).flanks) flanks.push_back(readFlank(s, f));
    return flanks;
}

int32_t machinedCount(const std::vector<Flank>& flanks) {
    int32_t n = 0;
    for (const auto& f : flanks)
        if (f.isMachined()) ++n;
    return n;
}

// Whether the results of a process were made from its inputs as they stand (with the records
// read once for every process the program takes while checkProcessSelection runs its checks).
bool resultsCurrent(mp::DoneMark mark) {
    auto& s = state();
    if (!s.sharesInputRecords) return mp::resultsMatchInputs(mark);
    if (!s.inputRecords) {
        mp::DoneMarks marks = 0;
        for (const mp::DoneMark m : ProgramRecord::marks()) marks |= mp::bitOf(m);
        s.inputRecords.emplace(marks);
    }
    return s.inputRecords->resultsMatch(mark);
}

// The records shared by the checks of one checkProcessSelection, let go when it ends however it
// ends.
class SharedInputRecords {
public:
    SharedInputRecords() { state().sharesInputRecords = true; }
    ~SharedInputRecords() {
        state().sharesInputRecords = false;
        state().inputRecords.reset();
    }
    SharedInputRecords(const SharedInputRecords&) = delete;
    SharedInputRecords& operator=(const SharedInputRecords&) = delete;
};

// Every machined flank must carry the done mark, and its results must have been made from its
// inputs as they stand (a mark stays when an input is written with events off).
bool passesCalculatedCheck(const std::vector<Flank>& flanks, const ProcessTexts& texts) {
    for (const auto& f : flanks) {
        if (f.isMachined() && !f.isCalculated()) {
            wb::refuse(state().abortFlag, {notCalculatedText(texts.kind), kCalculateAndRetry, kStopProcessing});
            return false;
        }
    }
    for (const auto& f : flanks) {
        if (f.isMachined() && !resultsCurrent(f.mark)) {
            wb::refuse(state().abortFlag, {staleResultsText(texts.kind), kCalculateAndRetry, kStopProcessing});
            return false;
        }
    }
    return true;
}

// The speed and the feed are compared as the numbers their words carry (the numbers the program
// writes): "3000rpm" and 3000 are one speed. A machined flank on a shared tool has them read
// through the reader, which refuses a cell that holds no such number.
bool sameToolDataDiffers(const ProcessKindRow& kind, const Flank& a, const Flank& b) {
    if (!core::valuesEqual(a.offset, b.offset) || !core::valuesEqual(a.toolType, b.toolType) ||
        !core::valuesEqual(a.toolName, b.toolName))
        return true;
    const wb::InputReader in(programSheet(), mp::kSheetLabel, kStopProcessing);
    // each cell read once, when a pair first needs it (a flank is in up to two pairs)
    const auto number = [&](const wb::ColumnInput& input, const Flank& f, std::optional<double>& read) {
        if (!read) read = in.word(input, f.row).number;
        return *read;
    };
    if (number(mp::kSpeed, a, a.speedNumber) != number(mp::kSpeed, b, b.speedNumber)) return true;
    return kind.feed && number(*kind.feed, a, a.feedNumber) != number(*kind.feed, b, b.feedNumber);
}

// Pairs of flanks (indices into the process's flank records), in the order of the checks.
struct FlankPair {
    size_t first, second;
};
constexpr std::array<FlankPair, 3> kAxialPairs{{{0, 1}, {0, 2}, {1, 2}}};
constexpr std::array<FlankPair, 1> kBallPairs{{{0, 1}}};

// The merge state after one more pair of flanks on one tool (pair index, state so far).
using MergeRule = int16_t (*)(size_t pairIndex, int16_t state);

int16_t mergedAxialState(size_t pairIndex, int16_t state) {
    switch (pairIndex) {
        case 0: return kLeftFlankAndRoot;
        case 1: return state == 0 ? kLeftAndRightFlank : kAllThreeFlanks;
        default: return state == 0 ? kRootAndRightFlank : kAllThreeFlanks;
    }
}

int16_t mergedBallState(size_t, int16_t) { return kLeftAndRightFlank; }

// Same-tool check, merge state and tool-name question. Returns false after a refusal.
template <size_t N>
bool checkTools(const std::vector<Flank>& flanks, const std::array<FlankPair, N>& pairs, MergeRule merged,
                const ProcessTexts& texts, int16_t& state) {
    state = 0;
    bool fault = false;
    for (size_t k = 0; k < N; ++k) {
        const Flank& a = flanks[pairs[k].first];
        const Flank& b = flanks[pairs[k].second];
        if (!a.isMachined() || !b.isMachined() || !core::valuesEqual(a.tool, b.tool)) continue;
        if (sameToolDataDiffers(processKind(texts.kind), a, b)) fault = true;
        state = merged(k, state);
    }
    if (fault) {
        wb::refuse(NcProgramCheck::state().abortFlag,
                   {sameToolDifferentDataText(texts.kind), kReviewAndRetry, kStopProcessing});
        return false;
    }
    bool sameNameOtherNumber = false;
    for (const auto& p : pairs) {
        const Flank& a = flanks[p.first];
        const Flank& b = flanks[p.second];
        if (a.isMachined() && b.isMachined() && core::valuesEqual(a.toolName, b.toolName) &&
            !core::valuesEqual(a.tool, b.tool))
            sameNameOtherNumber = true;
    }
    if (sameNameOtherNumber) return ask(sameNameDifferentNumberText(texts.kind), "このまま、別工具で加工しますか？");
    return true;
}

// The all-unmachined question: Yes takes the process out ("―" in its choice cell).
void askAllUnmachined(const ProcessTexts& texts) {
    if (!ask(allUnmachinedText(texts), allUnmachinedQuestion(texts))) return;
    programSheet().setCell(processKind(texts.kind).firstRow, mp::kChoiceColumn, Variant(std::string(mp::kNotChosen)));
}

void putCode(StepCodes& codes, ProcessKind kind, int32_t& place, int16_t code) {
    codes(static_cast<int16_t>(kind), place) = code;
    ++place;
}

// The codes of one flank of the radial approach or the ball deburring, by end face.
void putFlankCodes(StepCodes& codes, ProcessKind kind, int32_t& place, bool left, EndFace face) {
    const int16_t front = left ? kLeftFlank : kRightFlank;
    const int16_t back = left ? kLeftFlankBackFace : kRightFlankBackFace;
    switch (face) {
        case EndFace::Front: putCode(codes, kind, place, front); break;
        case EndFace::Back: putCode(codes, kind, place, back); break;
        case EndFace::Both:
            putCode(codes, kind, place, front);
            putCode(codes, kind, place, back);
            break;
        case EndFace::Other: break;
    }
}

// A process that machines its flanks as steps of their own needs the end face of E17; an empty
// or unknown one would leave its steps out of the program. Refused before anything is written.
bool endFaceChosen(ProcessKind kind) {
    const std::string& face = state().endFace;
    if (parseEndFace(face) != EndFace::Other) return true;
    const std::string process = bracketed(processKind(kind).name);
    const std::string cause =
        face.empty() ? process + "の加工する端面（" + std::string(mp::kEndFace) + "）が選択されていません。"
                     : process + "の加工する端面（" + std::string(mp::kEndFace) + "）" + bracketed(face) +
                           "は、選べる端面ではありません。";
    wb::refuse(state().abortFlag, {cause, kReviewAndRetry, kStopProcessing}, host::kOkOnly | host::kCritical);
    return false;
}

void putSeparateFlankCodes(StepCodes& codes, ProcessKind kind, const std::vector<Flank>& flanks) {
    const EndFace face = parseEndFace(state().endFace);
    int32_t place = 1;
    if (flanks[0].isMachined()) putFlankCodes(codes, kind, place, true, face);
    if (flanks[1].isMachined()) putFlankCodes(codes, kind, place, false, face);
}

// ---- process list -----------------------------------------------------------------------------------

// The source row of a step's tool data and the row of its approach.
struct SourceRows {
    int64_t toolRow, approachRow;
};

// The tool data come from the row of the step's first flank (the kind's first row for a kind
// without flanks), the approach from the kind's first row.
SourceRows sourceRows(const ProcessKindRow& kind, int16_t code) {
    const StepFlanks step = flanksOfStep(kind, code);
    return {step.count > 0 ? step.flanks[0]->sourceRow : kind.firstRow, kind.firstRow};
}

// The approach of a kind's steps as its section takes it: any number for the radial approach,
// whose section checks it against the path's first point, and for the axial approach, whose moves
// are judged against the gear; above 0 for the others.
const wb::ColumnInput& approachInput(ProcessKind kind) {
    if (kind == ProcessKind::AxialApproach) return mp::kAxialApproach;
    return kind == ProcessKind::RadialApproach ? mp::kRadialApproach : mp::kApproach;
}

// The largest approach whose tip-chamfer stroke end, −width − approach, the program writes within
// its digits (the stroke end at the approach 0, −width, is written: the width is one it takes).
double largestStrokeEndApproach(double width) {
    const auto written = [&](double a) { return NcProgramCheck::ncWordFits(-width - a, NcForm::Nc); };
    if (written(mp::kLargestApproach)) return mp::kLargestApproach;
    return core::lastHolding(0.0, mp::kLargestApproach, written);
}

// The approach of a step, read into the step where approachDomain holds it. A number of the stated
// range beyond what keeps the tip chamfer's stroke end within the controller's digits is refused
// at once for that stroke end, and so is any other value of a kind whose moves are not judged.
// Any other value outside approachDomain (or no number) is refused once its step's moves are
// judged, with the part of approachDomain that computes (ProcessStep::approachOutside), so that
// the range it quotes holds no end that the moves refuse: the step goes on from the domain's upper
// end, and nothing is written.
void readApproach(const wb::InputReader& in, ProcessStep& step, int64_t row) {
    const wb::ColumnInput& approach = approachInput(step.kind);
    const wb::Domain held = approachDomain(step.kind);
    if (const std::optional<double> a = in.taken(row, approach.column, held)) {
        step.approach = Variant(*a);
        return;
    }
    if (held != approach.domain) {
        if (const std::optional<double> a = in.taken(row, approach.column, approach.domain))
            in.require(wb::RowInput{row, approach.domain, approach.name}, approach.column, *a, held,
                       "は高すぎて、" + std::string(mp::kSheetLabel) + "のセル" + std::string(mp::kGearWidth) +
                           "の歯幅と合わせた#504がNC装置が読める" + ncRangeText(NcForm::Nc) + "を超えます。");
    }
    if (!processKind(step.kind).judgeMoves) in.number(row, approach.column, held, approach.name);
    step.approachOutside = true;
    step.approach = Variant(held.highEnd());
}

// The marks of the process table and the machining switches of the chosen processes' flanks hold
// the words they offer: a mark that only looks like "○" or a switch "有り" is refused by its cell
// before any check reads it, not taken as not chosen or not machined.
void readChoices(const wb::Sheet& s) {
    const wb::InputReader in(s, mp::kSheetLabel, kStopProcessing);
    for (const ProcessKindRow& kind : processKinds()) {
        if (in.choice(kind.firstRow, mp::kChoiceColumn, mp::kMark) != mp::kChosen) continue;
        for (const KindFlank& f : kind.flanks) {
            // column G shows the switch of the flank's process sheet: the switch is the cell typed
            const FlankSwitch& sw = f.machining;
            const Variant shown = s.cell(f.sourceRow, mp::kMachinedColumn);
            if (!isText(shown, mp::kMachined) && !isText(shown, mp::kNotMachined) && !shown.isEmpty()) {
                const wb::Sheet source = wb::sheet(sw.sheet);
                if (core::valuesEqual(source.cell(sw.row, sw.column), shown))
                    wb::InputReader(source, sw.label, kStopProcessing).choice(sw.row, sw.column, *sw.choice);
            }
            in.choice(f.sourceRow, mp::kMachinedColumn, *sw.choice);
        }
    }
}

bool isChosen(const wb::Sheet& s, const ProcessKindRow& kind) {
    return isText(s.cell(kind.firstRow, mp::kChoiceColumn), mp::kChosen);
}
bool isNotChosen(const wb::Sheet& s, const ProcessKindRow& kind) {
    return isText(s.cell(kind.firstRow, mp::kChoiceColumn), mp::kNotChosen);
}

// A helical gear's lead takes its sign from the hand (E15): one that is neither "RH" nor "LH"
// would be machined as a left-hand gear, so it is refused before anything is checked or written.
// A spur gear (helix angle 0) needs no hand.
bool handUsable() {
    namespace hg = layout::hob_generation;
    const double helixAngle = hg::inputs(hg::sheet(), kStopProcessing).number(hg::kHelixAngleInput);
    if (helixAngle == 0.0) return true;
    const std::string hand = programSheet().text(mp::kHelixHand);
    if (layout::parseHand(hand)) return true;
    wb::refuse(state().abortFlag,
               {layout::unknownHandCause(mp::kSheetLabel, mp::kHelixHand, hand), layout::kHandRequest,
                core::kReviewAndRetry, kStopProcessing},
               host::kOkOnly | host::kCritical);
    return false;
}

// ---- the cuts along the gear's axis ---------------------------------------------------------------

// A value of a cell that lies this far (mm) past the gear's width beyond the value found to hold,
// on the side away from the value refused: past the other end of the values that hold, where there
// is one (a depth that far below the face cuts past the back face itself).
constexpr double kBeyondTheWidth = 1.0;

// The deepest cut of a step below the face it machines, as the one cell that sets it: the cell the
// user typed on the process's sheet, the deepest Z the step's tool reaches there (the face at 0,
// the gear below it down to the back face at minus the width J17; a back-face step measured from
// the back face), and the same with the cell at another value and every other cell as it stands,
// computed as the path computes it, by which the refusal finds the values that keep the cut within.
struct CutCell {
    const wb::InputReader& in;
    std::string_view sheetLabel;
    const wb::RowInput& input;
    int64_t column;
    double deepest;
    std::function<double(double value)> deepestWith;
    // Values of the cell at which the cut may hold (the face, the other end's depth), tried in order.
    std::vector<double> candidates;
    // "位置" (a position the tool cuts at) or "深さ" (a depth of the tool below the face).
    std::string_view noun;
    // Whose cut the cause names: "" (the position itself) or "工具が".
    std::string_view subject;
    // The cells that make the cut together, refused together where no value of this one keeps it
    // within (the other end's depth, the cutter).
    std::function<void(std::string_view cause)> refuseTogether;
};

// One rule for every cut along the axis: a step cuts no farther into the gear than its width from
// the face it machines. A cut below the face needs the width J17, which the program states only
// for a back face or a tip chamfer: where it is not stated, J17 is refused with the cell that
// sets the cut. Otherwise a cut past the width is refused by that cell, with the values that keep
// it within, found by halving the cell's value against the cut as the path computes it
// (core::lastHolding). Each refusal comes before anything is written.
void requireCutWithinGearWidth(const CutCell& cut) {
    if (!(cut.deepest < 0.0)) return;
    const double width = NcProgramWriter::state().settings.gearWidth;
    const std::string address = wb::cellAddress(cut.input.row, cut.column);
    const std::string label(cut.sheetLabel);
    if (!mp::kStatedGearWidth.holds(width)) {
        const wb::InputReader programInputs(programSheet(), mp::kSheetLabel, kStopProcessing);
        programInputs.refuse(mp::kGearWidthInput, mp::kStatedGearWidth,
                             "は正の歯幅ではないため、" + label + "のセル" + address + "「" +
                                 core::toText(cut.in.sheet().cell(cut.input.row, cut.column)) + "」の端面より奥の" +
                                 std::string(cut.noun) + "が歯幅を超えていないか確かめられません。");
    }
    if (cut.deepest >= -width) return;
    const std::string widthText = core::toText(programSheet().range(mp::kGearWidth));
    const std::string beyond = "端面から歯幅（" + std::string(mp::kSheetLabel) + "のセル" + mp::kGearWidth + "「" +
                               widthText + "」）より奥を削";
    const auto holds = [&](double v) { return cut.deepestWith(v) >= -width; };
    const double value = cut.in.number(cut.input, cut.column);
    const auto held = std::find_if(cut.candidates.begin(), cut.candidates.end(), holds);
    // the path as the cells set it does not reach where the table does, or no value of this cell
    // alone keeps the cut within
    if (held == cut.candidates.end() || holds(value))
        cut.refuseTogether("は、" + std::string(cut.subject) + beyond + "ります。");
    const double edge = core::lastHolding(*held, value, holds);
    const double far = *held + (value > *held ? -1.0 : 1.0) * (width + kBeyondTheWidth);
    const bool farEdge = !holds(far);
    const double farHeld = farEdge ? core::lastHolding(*held, far, holds) : 0.0;
    wb::Domain d = cut.input.domain;
    if (value > *held) {
        d = d.atMostComputed(edge);
        if (farEdge) d = d.atLeastComputed(farHeld);
    } else {
        d = d.atLeastComputed(edge);
        if (farEdge) d = d.atMostComputed(farHeld);
    }
    cut.in.refuse(cut.input, cut.column, d,
                  "は、" + std::string(cut.subject) + beyond + "る" + std::string(cut.noun) + "です。");
}

// The axial positions of a radial-approach flank that its tool cuts at, in the order of the cut:
// the approach's start, where it feeds in Z from the approach start position with X inside the
// tip; the first involute point, where the approach ends; the last involute point. Every other
// point of the path lies between two of them.
constexpr const wb::RowInput* kRadialCutPositions[] = {&layout::chamfer_x::kApproachStartZ, &layout::chamfer_x::kStartZ,
                                                       &layout::chamfer_x::kEndZ};

// A radial-approach flank cuts from the end face down to its positions, each the cut it sets.
void requireRadialCutsWithinGearWidth(const KindFlank& flank) {
    namespace cx = layout::chamfer_x;
    const wb::InputReader in(wb::sheet(cx::kCodeName), cx::kSheetLabel, kStopProcessing);
    const int64_t column = flank.role == FlankRole::Left ? cx::kLeftColumn : cx::kRightColumn;
    for (const wb::RowInput* position : kRadialCutPositions) {
        const std::string address = wb::cellAddress(position->row, column);
        requireCutWithinGearWidth({in,
                                   cx::kSheetLabel,
                                   *position,
                                   column,
                                   in.number(*position, column),
                                   [](double z) { return z; },
                                   {0.0},
                                   "位置",
                                   "",
                                   [&](std::string_view cause) { in.refuseTogether({address}, cause); }});
    }
}

// The Z column of a coordinate table, in the table's order (a cell that holds no number left out:
// the creation's reading of the table refuses it).
std::vector<double> tableDepths(const layout::CoordinateTable& table) {
    const core::VariantArray rows = layout::readCoordinateDepths(table);
    std::vector<double> z;
    if (rows.rows() < 1) return z;
    for (int64_t r = rows.lower1(); r <= rows.upper1(); ++r) {
        const Variant& v = rows(r, rows.lower2());
        z.push_back(v.isNumeric() ? core::toDouble(v) : 0.0);
    }
    return z;
}

// An axial-approach flank's cut: the deepest point of its table, where the cutter's lowest point
// lies (geometry: the tilted outline below the point the table holds), set by the cell of the
// path's depth there. The flank's depth runs from its start depth (row 22) at the path's first
// point to its end depth (row 20) at point n and on at the same rate to the path's last point, so
// the deepest point is one of the two ends: the first is set by the start depth, the last by both
// (the start depth turning it the other way). The root's runs from the left start depth C27 down
// to the root depth D27 and up to the right start depth E27: each sets its corner of the path.
void requireAxialCutsWithinGearWidth(const KindFlank& flank) {
    namespace cz = layout::chamfer_z;
    namespace aa = paths::axis_app;
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel, kStopProcessing);
    const std::vector<double> z = tableDepths(*flank.coordinates);
    if (z.empty()) return;
    const int64_t column = flank.role == FlankRole::Left    ? cz::kLeftColumn
                           : flank.role == FlankRole::Right ? cz::kRightColumn
                                                            : cz::kRootColumn;
    geometry::ToolTipProfile tip;
    tip.tipRadius = in.number(cz::kTipRadius, column);
    tip.setVirtualTipWidth(in.number(cz::kVirtualTipWidth, column));
    tip.flankAngle = in.number(cz::kFlankAngle, column);
    const double lowest = aa::lowestBelowPoint(tip, in.number(cz::kTiltAngle, column));
    const auto deepestRow = std::min_element(z.begin(), z.end());
    const double deepest = *deepestRow + lowest;
    // the cells refused together where no value of the one keeps the cut within: the depths', and
    // the cutter's too where its lowest point lies past the width even with the depths at the face
    const bool cutterFits = lowest >= -NcProgramWriter::state().settings.gearWidth;
    const std::array<std::string, 4> cutter{
        wb::cellAddress(cz::kTiltAngleRow, column), wb::cellAddress(cz::kTipRadiusRow, column),
        wb::cellAddress(cz::kVirtualTipWidthRow, column), wb::cellAddress(cz::kFlankAngleRow, column)};
    if (flank.role == FlankRole::Root) {
        const int64_t c = deepestRow == z.begin()     ? cz::kLeftColumn
                          : deepestRow + 1 == z.end() ? cz::kRightColumn
                                                      : cz::kRootColumn;
        const std::string address = wb::cellAddress(cz::kRootAxialDepthRow, c);
        const auto depthOf = [&](int64_t at) { return in.number(cz::kRootAxialDepth, at); };
        const std::function<double(double)> with = [&, c, lowest](double v) {
            const double zL = c == cz::kLeftColumn ? v : depthOf(cz::kLeftColumn);
            const double zRoot = c == cz::kRootColumn ? v : depthOf(cz::kRootColumn);
            const double zR = c == cz::kRightColumn ? v : depthOf(cz::kRightColumn);
            // the corners the cell sets: the left start, the root (reached by the left part, left
            // by the right part), the right end
            double depth = 0.0;
            if (c == cz::kLeftColumn) depth = aa::depthAtFraction(zL, zRoot, 0.0);
            if (c == cz::kRootColumn)
                depth = std::max(aa::depthAtFraction(zL, zRoot, 1.0), aa::depthAtFraction(zRoot, zR, 0.0));
            if (c == cz::kRightColumn) depth = aa::depthAtFraction(zRoot, zR, 1.0);
            return -depth + lowest;
        };
        requireCutWithinGearWidth({in,
                                   cz::kSheetLabel,
                                   cz::kRootAxialDepth,
                                   c,
                                   deepest,
                                   with,
                                   {0.0},
                                   "深さ",
                                   "工具が",
                                   [&](std::string_view cause) {
                                       if (cutterFits) in.refuseTogether({address}, cause);
                                       in.refuseTogether({address, cutter[0], cutter[1], cutter[2], cutter[3]}, cause);
                                   }});
        return;
    }
    // the path's first point is the table's last row on the left flank (its rows run back from
    // the tip), the first on the right
    const bool left = flank.role == FlankRole::Left;
    const auto firstPoint = left ? z.end() - 1 : z.begin();
    const bool atFirst = *firstPoint <= *deepestRow;
    const wb::RowInput& input = atFirst ? cz::kStartAxialDepth : cz::kEndAxialDepth;
    const int32_t count = static_cast<int32_t>(z.size()) - 1;
    const std::string start = wb::cellAddress(cz::kStartAxialDepthRow, column);
    const std::string end = wb::cellAddress(cz::kEndAxialDepthRow, column);
    const std::function<double(double)> with = [&, atFirst, count, lowest](double v) {
        const double zs = atFirst ? v : in.number(cz::kStartAxialDepth, column);
        const double ze = atFirst ? in.number(cz::kEndAxialDepth, column) : v;
        const double n = count - aa::runOnSteps(in.number(cz::kCoordinatePitch, column));
        // a table of another pitch than the cell's: the cut as the table holds it
        if (!(n >= 1.0)) return deepest;
        const int32_t steps = static_cast<int32_t>(n);
        const double last = aa::depthAtStep(zs, ze, count, steps);
        return -(atFirst ? std::max(aa::depthAtStep(zs, ze, 0, steps), last) : last) + lowest;
    };
    const double other = in.number(atFirst ? cz::kEndAxialDepth : cz::kStartAxialDepth, column);
    requireCutWithinGearWidth({in,
                               cz::kSheetLabel,
                               input,
                               column,
                               deepest,
                               with,
                               {0.0, other},
                               "深さ",
                               "工具が",
                               [&](std::string_view cause) {
                                   if (cutterFits) in.refuseTogether({start, end}, cause);
                                   in.refuseTogether({start, end, cutter[0], cutter[1], cutter[2], cutter[3]}, cause);
                               }});
}

// The cuts of every axial- and radial-approach step, flank by flank in the order of the steps.
void requireCutsWithinGearWidth(const ProcessList& list) {
    for (const ProcessStep& step : list.rows()) {
        if (step.kind != ProcessKind::RadialApproach && step.kind != ProcessKind::AxialApproach) continue;
        const StepFlanks flanks = flanksOfStep(processKind(step.kind), step.code);
        for (int32_t k = 0; k < flanks.count; ++k) {
            if (step.kind == ProcessKind::RadialApproach)
                requireRadialCutsWithinGearWidth(*flanks.flanks[k]);
            else
                requireAxialCutsWithinGearWidth(*flanks.flanks[k]);
        }
    }
}

// A controller type for which no program is generated: the message, and the program sheet
// emptied so that no earlier program (perhaps of another job) can be taken for this one.
void refuseController(std::string_view controllerText) {
    const std::string cause = controllerText.empty()
                                  ? "NC出力設定のNC装置（" + std::string(ps::kControllerType) +
                                        "）が空欄のため、NCプログラムを作成出来ません。"
                                  : "NC装置" + bracketed(controllerText) + "のNCプログラムは作成出来ません。";
    wb::refuse(state().abortFlag, {cause, kChooseProgramController, kStopProcessing}, host::kOkOnly | host::kCritical);
    NcProgramWriter::clearMainNcProgram();
}

}  // namespace

NcProgramCheckState& state() { return moduleState.get(); }

ControllerType parseControllerType(std::string_view text) {
    if (text == "FANUC MELDAS") return ControllerType::FanucMeldas;
    if (text == "Kashifuji") return ControllerType::Kashifuji;
    if (text == "OKUMA") return ControllerType::Okuma;
    if (text == "SIEMENS") return ControllerType::Siemens;
    return ControllerType::Other;
}

bool writesProgram(ControllerType type) {
    return type == ControllerType::FanucMeldas || type == ControllerType::Kashifuji;
}

// ---- creation -----------------------------------------------------------------------------------------

void readStepLabels() {
    // each label goes into the program's comments
    const wb::InputReader settings(wb::sheet(ps::kSheet), ps::kSheetLabel, kStopProcessing);
    auto& labels = state().stepLabels;
    for (const ProcessKindRow& kind : processKinds()) {
        const int32_t k = static_cast<int32_t>(kind.kind);
        labels(k, 0) = settings.commentText(kind.labelCell);
        for (const KindFlank& f : kind.flanks) labels(k, labelPlace(kind, f)) = settings.commentText(f.labelCell);
    }
}

void createNcProgram() {
    auto& s = state();
    const std::string controllerText = wb::sheet(ps::kSheet).text(ps::kControllerType);
    const ControllerType controller = parseControllerType(controllerText);
    readStepLabels();

    s.abortFlag = 0;
    // Until this creation has written its program, none on the program sheet passes for the
    // sheets' (the output refuses it).
    ProgramRecord::forget();
    if (!writesProgram(controller)) {
        refuseController(controllerText);
        return;
    }
    // The numbers of the settings are read (and refused by their cells) before any check asks.
    NcProgramWriter::readNcSettings();
    if (!handUsable()) return;
    checkProcessSelection();
    if (s.abortFlag == -1) return;
    NcProgramWriter::requireGearWidth(s.processList);
    requireCutsWithinGearWidth(s.processList);

    NcProgramWriter::writeMainNcProgramAsRead(s.processList, s.abortFlag);
    if (s.abortFlag == -1) return;
    ProgramRecord::recordCreated();

    wb::Sheet program = wb::sheet(layout::main_nc_program::kSheet);
    program.setVisible(true);
    program.select();
    program.selectRange(layout::kHomeCell);
}

// ---- process selection ------------------------------------------------------------------------------

void checkProcessSelection() {
    auto& s = state();
    const wb::Sheet sheet = programSheet();
    readChoices(sheet);
    s.endFace = sheet.text(mp::kEndFace);
    StepCodes codes = newStepCodes();
    bool anyChosen = false;
    for (const ProcessKindRow& kind : processKinds()) anyChosen = anyChosen || isChosen(sheet, kind);

    // Every chosen process is checked, also after an earlier one was refused.
    {
        const SharedInputRecords shared;
        for (const ProcessKindRow& kind : processKinds())
            if (isChosen(sheet, kind)) kind.check(codes);
    }
    if (s.abortFlag == -1) return;

    // The choice cells are read afresh: a "―" that a check wrote counts.
    const bool frontOnly = parseEndFace(s.endFace) == EndFace::Front;
    for (const ProcessKindRow& kind : processKinds()) {
        if (kind.endFace == EndFaceUse::FrontOnly && isChosen(sheet, kind) && !frontOnly) {
            wb::refuse(state().abortFlag, {std::string(kind.name) + kFrontFaceOnly, kReviewAndRetry, kStopProcessing});
            return;
        }
    }
    // A back face needs a process that can machine it: one not taken out.
    bool everyBackFaceProcessOut = true;
    for (const ProcessKindRow& kind : processKinds())
        if (kind.endFace == EndFaceUse::EitherFace && !isNotChosen(sheet, kind)) everyBackFaceProcessOut = false;
    if (everyBackFaceProcessOut && !frontOnly) {
        wb::refuse(state().abortFlag, {kNoBackFaceProcess, kReviewAndRetry, kStopProcessing});
        return;
    }

    int32_t n = 0;
    for (int32_t kind = 1; kind <= kProcessKindCount; ++kind)
        for (int32_t place = 1; place <= kStepPlaces; ++place)
            if (codes(kind, place) != kNoStep) ++n;
    // No step: nothing was chosen, or every chosen process was taken out by its question.
    if (n == 0) {
        wb::refuse(state().abortFlag,
                   {anyChosen ? kEveryProcessLeftOut : kNothingChosen, kChooseAndRetry, kStopProcessing},
                   host::kOkOnly | host::kCritical);
        return;
    }
    if (!withinStepLimit(n)) return;

    ProcessList list;
    for (int32_t kind = 1; kind <= kProcessKindCount; ++kind) {
        for (int32_t place = 1; place <= kStepPlaces; ++place) {
            const int16_t code = codes(kind, place);
            if (code == kNoStep) continue;
            ProcessStep step;
            step.kind = static_cast<ProcessKind>(kind);
            step.code = code;
            step.label = stepLabel(step.kind, code);
            list.append(std::move(step));
        }
    }
    // The tool data of each step, from its source row, through the input reader as the layout
    // states each cell: a word or a number that the program cannot take is refused by its cell
    // and the run stops, before anything is written. The speed and the feed go on as the numbers
    // read, which the sections write.
    const wb::InputReader in(sheet, mp::kSheetLabel, kStopProcessing);
    ProcessList filled;
    for (ProcessStep step : list.rows()) {
        const ProcessKindRow& kind = processKind(step.kind);
        const SourceRows rows = sourceRows(kind, step.code);
        step.tool = in.word(mp::kTool, rows.toolRow).cell;
        step.offset = in.word(mp::kOffset, rows.toolRow).cell;
        if (kind.readsSpeedAndFeed) {
            step.speed = Variant(in.word(mp::kSpeed, rows.toolRow).number);
            step.feed = Variant(in.word(*kind.feed, rows.toolRow).number);
        }
        readApproach(in, step, rows.approachRow);
        filled.append(std::move(step));
    }
    s.processList = std::move(filled);
}

wb::Domain approachDomain(ProcessKind kind) {
    const wb::Domain& stated = approachInput(kind).domain;
    if (kind != ProcessKind::TipChamfer) return stated;
    const double width = NcProgramWriter::state().settings.gearWidth;
    if (!mp::kStatedGearWidth.holds(width) || !ncWordFits(-width, NcForm::Nc)) return stated;
    return stated.atMostComputed(largestStrokeEndApproach(width));
}

void holdApproachFrom(ProcessKind kind, double least, std::string_view cause) {
    HeldApproachRefusal& r = state().approachRefusals[static_cast<size_t>(kind)];
    r.least = std::max(r.least, least);
    if (cause.empty() || r.refused) return;
    r.refused = true;
    r.cause = cause;
}

bool approachRefused(ProcessKind kind) { return state().approachRefusals[static_cast<size_t>(kind)].refused; }

void refuseHeldApproach(ProcessKind kind) {
    const wb::ColumnInput& approach = approachInput(kind);
    const HeldApproachRefusal& r = state().approachRefusals[static_cast<size_t>(kind)];
    wb::Domain computing = approachDomain(kind);
    if (r.least > -std::numeric_limits<double>::infinity()) computing = computing.atLeastComputed(r.least);
    const wb::InputReader in(programSheet(), mp::kSheetLabel, kStopProcessing);
    in.refuse(wb::RowInput{processKind(kind).firstRow, approach.domain, approach.name}, approach.column, computing,
              r.cause);
}

// The program head switches steps 1 to 10 only (macro 20 + i of the 31 names).
bool withinStepLimit(int32_t stepCount) {
    if (stepCount <= kMaxProgramSteps) return true;
    wb::refuse(state().abortFlag, {kTooManySteps, kReviewAndRetry, kStopProcessing});
    return false;
}

std::string stepLabel(ProcessKind kind, int16_t code) {
    const auto& labels = state().stepLabels;
    const ProcessKindRow& row = processKind(kind);
    const int32_t k = static_cast<int32_t>(kind);
    if (row.flanks.empty()) return labels(k, 0);
    const StepFlanks step = flanksOfStep(row, code);
    if (step.count == 0) return std::string();
    std::string out = labels(k, 0);
    for (int32_t f = 0; f < step.count; ++f) out += " " + labels(k, labelPlace(row, *step.flanks[f]));
    if (isBackFaceCode(code)) out += kOppositeSide;
    return out;
}

// ---- step checks --------------------------------------------------------------------------------------

void checkPositionStep(StepCodes& stepCodes) {
    stepCodes(static_cast<int16_t>(ProcessKind::PositionCheck), 1) = kWholeProcess;
}

void checkAxialApproachSteps(StepCodes& stepCodes) {
    const auto flanks = readFlanks(ProcessKind::AxialApproach);
    const int32_t machined = machinedCount(flanks);
    if (!passesCalculatedCheck(flanks, kAxialTexts)) return;
    int16_t merge = 0;
    if (!checkTools(flanks, kAxialPairs, mergedAxialState, kAxialTexts, merge)) return;

    const ProcessKind kind = ProcessKind::AxialApproach;
    int32_t place = 1;
    switch (machined) {
        case 0: askAllUnmachined(kAxialTexts); return;
        case 1:
        case 2:
            if (merge != 0) {
                putCode(stepCodes, kind, place, merge);
                return;
            }
            for (size_t k = 0; k < flanks.size(); ++k)
                if (flanks[k].isMachined()) putCode(stepCodes, kind, place, static_cast<int16_t>(kLeftFlank + k));
            return;
        default:
            switch (merge) {
                case 0:
                    putCode(stepCodes, kind, place, kLeftFlank);
                    putCode(stepCodes, kind, place, kRoot);
                    putCode(stepCodes, kind, place, kRightFlank);
                    return;
                case kLeftFlankAndRoot:
                    putCode(stepCodes, kind, place, kLeftFlankAndRoot);
                    putCode(stepCodes, kind, place, kRightFlank);
                    return;
                case kLeftAndRightFlank:
                    putCode(stepCodes, kind, place, kLeftAndRightFlank);
                    putCode(stepCodes, kind, place, kRoot);
                    return;
                case kRootAndRightFlank:
                    putCode(stepCodes, kind, place, kLeftFlank);
                    putCode(stepCodes, kind, place, kRootAndRightFlank);
                    return;
                default: putCode(stepCodes, kind, place, kAllThreeFlanks); return;
            }
    }
}

void checkRadialApproachSteps(StepCodes& stepCodes) {
    const auto flanks = readFlanks(ProcessKind::RadialApproach);
    const int32_t machined = machinedCount(flanks);
    if (!passesCalculatedCheck(flanks, kRadialTexts)) return;
    if (machined == 0) {
        askAllUnmachined(kRadialTexts);
        return;
    }
    if (!endFaceChosen(ProcessKind::RadialApproach)) return;
    putSeparateFlankCodes(stepCodes, ProcessKind::RadialApproach, flanks);
}

void checkBallDeburringSteps(StepCodes& stepCodes) {
    const auto flanks = readFlanks(ProcessKind::BallDeburring);
    const int32_t machined = machinedCount(flanks);
    if (!passesCalculatedCheck(flanks, kBallTexts)) return;
    int16_t merge = 0;
    if (!checkTools(flanks, kBallPairs, mergedBallState, kBallTexts, merge)) return;
    if (machined == 0) {
        askAllUnmachined(kBallTexts);
        return;
    }
    if (merge == 0) {
        if (!endFaceChosen(ProcessKind::BallDeburring)) return;
        putSeparateFlankCodes(stepCodes, ProcessKind::BallDeburring, flanks);
        return;
    }
    const int16_t kind = static_cast<int16_t>(ProcessKind::BallDeburring);
    switch (parseEndFace(state().endFace)) {
        case EndFace::Back: stepCodes(kind, 1) = kBothFlanksBackFace; break;
        case EndFace::Both:
            stepCodes(kind, 1) = kLeftAndRightFlank;
            stepCodes(kind, 2) = kBothFlanksBackFace;
            break;
        default: stepCodes(kind, 1) = kLeftAndRightFlank; break;
    }
}

void checkTipChamferStep(StepCodes& stepCodes) {
    const ProcessKindRow& kind = processKind(ProcessKind::TipChamfer);
    const Variant calculated = programSheet().cell(kind.firstRow, mp::kCalculatedColumn);
    if (!isText(calculated, mp::kCalculated)) {
        wb::refuse(state().abortFlag,
                   {notCalculatedText(ProcessKind::TipChamfer), kCalculateAndRetry, kStopProcessing});
        return;
    }
    if (!kind.doneMark || !resultsCurrent(*kind.doneMark)) {
        wb::refuse(state().abortFlag, {staleResultsText(ProcessKind::TipChamfer), kCalculateAndRetry, kStopProcessing});
        return;
    }
    stepCodes(static_cast<int16_t>(ProcessKind::TipChamfer), 1) = kWholeProcess;
}

}  // namespace zel::nc::NcProgramCheck
