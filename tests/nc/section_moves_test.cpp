// The moves a section adds around its path rows, as the machine runs them (the way to the first
// path point, the retract, the turn to the next tooth, the move from one table to the next), and
// their judgement against the gear before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/nc_process_geometry.hpp"
#include "nc/nc_section_moves.hpp"
#include "nc/tooth_path_block.hpp"

namespace {

namespace path = zel::nc::NcProcessGeometry;
using zel::core::Variant;
using zel::core::VariantArray;
using zel::test::kStop;
using zel::test::NcProgramTest;
using Lines = std::vector<std::string>;

// A path row: C, the table's Y (the turned X), X (the turned Y), Z (none: a positioning row), side.
struct Row {
    double c, y, x;
    bool cutting;
    double z;
    const char* side;
};

VariantArray pathOf(const std::vector<Row>& rows) {
    VariantArray p(1, static_cast<int32_t>(rows.size()), 1, path::kPathColumns);
    for (int32_t j = 1; j <= static_cast<int32_t>(rows.size()); ++j) {
        const Row& r = rows[size_t(j - 1)];
        p(j, path::kPathC) = Variant(r.c);
        p(j, path::kPathY) = Variant(r.y);
        p(j, path::kPathX) = Variant(r.x);
        p(j, path::kPathZ) = r.cutting ? Variant(r.z) : Variant::longValue(path::kNoCuttingDepth);
        p(j, path::kPathMove) = Variant(static_cast<int16_t>(r.cutting ? path::kCutting : path::kPositioning));
        p(j, path::kPathSide) = Variant(std::string(r.side));
    }
    return p;
}

// ---- the blocks the sections write are the moves they judge ----------------------------------------

namespace writer = zel::nc::NcProgramWriter;
using writer::AxisSign;

// A controller's reading of the program's words, written here from the text alone: each block's
// X, Y, Z and C words evaluated (numbers, macro variables, + - * / and brackets), the G code kept
// modal, and the machine's axes turned back into the coordinate table's frame by the settings'
// letters, signs and diameter values (a back-face step less the gear width its Z words add).
class ProgramReader {
public:
    ProgramReader(const writer::NcSettings& s, std::map<std::string, double> macros, double backFaceWidth)
        : s_(s), macros_(std::move(macros)), backWidth_(backFaceWidth) {}

    // Runs one block from `at` (the table's frame); false where the text holds a word of no axis.
    bool run(std::string text, zel::geometry::reach::MachinePosition& at, bool& rapid) {
        const size_t comment = text.find('(');
        if (comment != std::string::npos) text.erase(comment);
        p_ = text.c_str();
        while (*p_) {
            const std::string letter(1, *p_++);
            const double v = unary();
            if (letter == "G") {
                rapid = v == 0;
            } else if (letter == "F") {
            } else if (letter == s_.axisLetter1) {
                const double x = s_.axisSign1 == AxisSign::Minus ? -v : v;
                at.y = s_.isDiameter ? x / 2 : x;
            } else if (letter == s_.axisLetter2) {
                at.x = -v / sign(s_.axisSign2);
            } else if (letter == s_.axisLetter3) {
                at.z = v / sign(s_.axisSign3) - backWidth_;
            } else if (letter == s_.axisLetter4) {
                at.c = v / sign(s_.axisSign4);
            } else {
                return false;
            }
        }
        return true;
    }

private:
    static double sign(AxisSign a) { return a == AxisSign::Minus ? -1.0 : 1.0; }
    double expression() {
        double v = term();
        while (*p_ == '+' || *p_ == '-') v = *p_++ == '+' ? v + term() : v - term();
        return v;
    }
    double term() {
        double v = unary();
        while (*p_ == '*' || *p_ == '/') v = *p_++ == '*' ? v * unary() : v / unary();
        return v;
    }
    double unary() {
        if (*p_ == '-') return ++p_, -unary();
        if (*p_ == '+') return ++p_, unary();
        if (*p_ == '[') {
            ++p_;
            const double v = expression();
            EXPECT_EQ(*p_, ']');
            if (*p_) ++p_;
            return v;
        }
        if (*p_ == '#') {
            const char* q = p_ + 1;
            while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
            const std::string name(p_, q);
            p_ = q;
            EXPECT_TRUE(macros_.count(name)) << name;
            return macros_[name];
        }
        char* end = nullptr;
        const double v = std::strtod(p_, &end);
        EXPECT_NE(end, p_) << p_;
        p_ = end == p_ ? p_ + std::strlen(p_) : end;
        return v;
    }

    const writer::NcSettings& s_;
    std::map<std::string, double> macros_;
    double backWidth_;
    const char* p_ = "";
};

class ToothBlocks : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        writer::NcSettings& s = writer::state().settings;
        s.axisLetter1 = "X";
        s.axisLetter3 = "Z";
        s.axisLetter4 = "C";
        s.outsideDiameter = 44;
        s.gearWidth = 20;
        std::string rest = "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526";
        for (int32_t n = 0; n < writer::kMacroCount; ++n) {
            const size_t comma = rest.find(',');
            s.macroVariableNames(n) = rest.substr(0, comma);
            rest = comma == std::string::npos ? "#9" + std::to_string(n) : rest.substr(comma + 1);
        }
        writer::state().writerZMaxL = 0.3;
        writer::state().writerZMaxR = 0.4;
    }
};

// The tooth of each section as its blocks lay it, over a radial path (the first point a little off
// the flank, three cutting rows) and a path of two tables joined at the approach start position (a
// word that moves by less than a micron left out), with the settings' signs, diameter or radius
// values, a machine without a Y axis and a back-face step: the text of each block, read back as a
// controller reads it (the offsets 0, the shape adjustments 1, the tooth's own rotary angle), puts
// the tool where the block says it goes, rapid or feed as it says; each block starts where the one
// before left the tool, the first where the last leaves it, a tooth back. The positions are those of
// the numbers the text writes (three decimals), not the table's.
TEST_F(ToothBlocks, TheTextOfEachBlockRunsTheMoveTheJudgementReads) {
    namespace slot = writer::slot;
    const VariantArray radial = pathOf({{10.0004, 1.5, 20.00051, false, 0, "L"},
                                        {10.0004, 1.5, 20.00051, true, -0.80049, "L"},
                                        {9.12351, 1.6006, 19.4996, true, -0.9, "L"},
                                        {8, -1.7004, 19, true, -1.0005, "L"}});
    const VariantArray joined = pathOf({{5, -1, 20, false, 0, "L"},
                                        {5, -1, 20, true, 0.5, "L"},
                                        {4, -1, 20.5, true, 0.4, "L"},
                                        {4, -1, 20.5, false, 0, "L"},
                                        {-5, 1, 20, false, 0, "R"},
                                        {-5, 1, 20.0000004, true, 0.5, "R"},
                                        {-4, 1, 20.5, true, 0.4, "R"}});
    const VariantArray noY =
        pathOf({{5, 0, 20, false, 0, "R"}, {5, 0, 20, true, 0.5, "R"}, {4, 0, 20.5, true, 0.4, "R"}});
    struct Case {
        const char* name;
        const VariantArray& path;
        zel::nc::ProcessKind kind;
        int16_t code;
        AxisSign x, y, z, c;
        bool diameter, noYAxis;
    };
    using K = zel::nc::ProcessKind;
    const AxisSign P = AxisSign::Plus, M = AxisSign::Minus;
    const Case cases[] = {
        {"radial", radial, K::RadialApproach, zel::nc::kLeftFlank, P, P, P, P, true, false},
        {"radial, signs -", radial, K::RadialApproach, zel::nc::kLeftFlank, M, M, M, M, false, false},
        {"radial, back face", radial, K::RadialApproach, zel::nc::kLeftFlankBackFace, P, M, M, P, true, false},
        {"axial, joined", joined, K::AxialApproach, zel::nc::kLeftFlank, P, P, P, P, true, false},
        {"axial, joined, signs -", joined, K::AxialApproach, zel::nc::kLeftFlank, M, P, M, M, false, false},
        {"ball, joined", joined, K::BallDeburring, zel::nc::kLeftFlank, P, P, P, M, true, false},
        {"ball, no Y axis", noY, K::BallDeburring, zel::nc::kRightFlank, P, P, P, P, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        writer::NcSettings& s = writer::state().settings;
        s.axisSign1 = k.x;
        s.axisSign2 = k.y;
        s.axisSign3 = k.z;
        s.axisSign4 = k.c;
        s.isDiameter = k.diameter;
        s.axisLetter2 = k.noYAxis ? "－" : "Y";
        const bool back = zel::nc::isBackFaceCode(k.code);
        const double approach = 3, width = back ? s.gearWidth : 0.0;
        const double sz = k.z == M ? -1.0 : 1.0;
        const bool axial = k.kind == K::AxialApproach;
        const std::map<std::string, double> macros{{writer::macro(slot::kOutsideDiameter), s.outsideDiameter},
                                                   {writer::macro(slot::kApproachStart), sz * (approach + width)},
                                                   {writer::macro(slot::kGearWidth), s.gearWidth},
                                                   {writer::macro(slot::kToothRotation), 0},
                                                   {writer::macro(slot::kAxialOffset), 0},
                                                   {writer::macro(slot::kRotationalOffset), 0},
                                                   {writer::macro(slot::kRotationalChamferSize), 0},
                                                   {writer::macro(slot::kLeftShapeOrRadialOffset), axial ? 1.0 : 0.0},
                                                   {writer::macro(slot::kRightShapeOrRadialOffset), axial ? 1.0 : 0.0}};
        ProgramReader reader(s, macros, width);
        const writer::ToothShape shape = k.kind == K::RadialApproach ? writer::kRadialTooth : writer::kRapidTooth;
        const int16_t kind = static_cast<int16_t>(k.kind);
        const std::vector<writer::ToothBlock> blocks =
            writer::layToothBlocks(k.path, shape, {approach, 18}, kind, k.code);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front().from.c, blocks.back().to.c - 18);
        EXPECT_EQ(blocks.front().from.y, blocks.back().to.y);
        EXPECT_EQ(blocks.front().from.z, approach);
        zel::geometry::reach::MachinePosition at = blocks.front().from;
        bool rapid = true;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const writer::ToothBlock& b = blocks[i];
            std::string text;
            EXPECT_EQ(zel::test::runAsEntry([&] { text = writer::blockText(b, 150, kind, k.code); }), 0);
            SCOPED_TRACE(std::to_string(i) + " " + text);
            EXPECT_TRUE(b.from.c == at.c && b.from.x == at.x && b.from.y == at.y && b.from.z == at.z);
            ASSERT_TRUE(reader.run(text, at, rapid));
            EXPECT_NEAR(at.c, b.to.c, 1e-9);
            EXPECT_NEAR(at.x, b.to.x, 1e-9);
            EXPECT_NEAR(at.y, b.to.y, 1e-9);
            EXPECT_NEAR(at.z, b.to.z, 1e-9);
            EXPECT_EQ(rapid, b.rapid);
            at = b.to;
        }
    }
}

// The radial approach of the left flank whose first point (where the demo's path starts, a little
// outside the flank) lies 0.8 below the end face, with the ball of radius 0.5 of the NC fixture:
// at the approach -0.8 the block "X[#501]" brings the ball over the tooth's tip below the face.
class SectionMovesRadial : public NcProgramTest {
protected:
    void SetUp() override {
        NcProgramTest::SetUp();
        put(9, "B", text("○"));
        machined(10, false);
        put(17, "M", num(5));
        put(17, "J", num(20));
        auto& x = sheet("wsChamferX");
        x.put("C19", num(-0.8));
        x.put("C23", num(-0.9));
        x.put("C22", num(-1));
        auto& t = sheet("wsChamferXCoordinates");
        t.put("B5", num(30));
        const double rows[][4] = {
            {12.341, 1.658, 18.974, -0.8}, {11.091, 1.995, 18.942, -0.9}, {9.841, 2.33, 18.903, -1}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) t.put(std::string(1, char('B' + k)) + std::to_string(8 + r), num(rows[r][k]));
        earlier = programLines();
    }
    void createWith(double approach) {
        host->dialogs.shown.clear();
        put(9, "P", num(approach));
        create();
    }
    Lines earlier;
};

std::string approachTooLow(const std::string& typed, const std::string& least) {
    return "NCプログラム作成のアプローチ量（P9）「" + typed +
           "」は低すぎて、最初の経路点へ近づく移動で工具が歯に切り込みます。\r\nアプローチ量には" + least +
           "以上99999.999以下の数値を入力してください。\r\n" + std::string(kStop);
}

// Refused by the approach with the approaches that clear every move, one box, nothing written (the
// earlier program stays); the quoted edge is written, a shown digit below it refused the same way.
// The approach is judged as the program holds it (#503 with three decimals): 0.4945 is 0.495 there,
// 0.4944 is 0.494.
TEST_F(SectionMovesRadial, AnApproachWhoseRapidCutsTheTipIsRefusedAndItsQuotedEdgeIsWritten) {
    const std::string least = "0.4945";
    for (const double typed : {-0.8, 0.4944}) {
        SCOPED_TRACE(typed);
        createWith(typed);
        EXPECT_EQ(prompts(), Lines{approachTooLow(zel::core::toText(Variant(typed)), least)});
        EXPECT_EQ(programLines(), earlier);
        EXPECT_FALSE(mainSheetShown());
        EXPECT_EQ(zel::core::lastEntryError().number, 0);  // a message, not the error trap
    }
    createWith(0.4945);
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "M30");
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=0.495(AXIAL APPROACH START POSITION)"), written.end());
}

// A back-face step is judged on the face it machines (the table's frame, whatever the program's
// signs and the gear width turn it to): the same refusal by the same approach, which the program
// then writes with the Z sign swapped and the width beyond it.
TEST_F(SectionMovesRadial, TheBackFaceStepIsJudgedOnTheFaceItMachines) {
    endFace("裏側（Z-側）端面");
    createWith(-0.8);
    EXPECT_EQ(prompts(), Lines{approachTooLow("-0.8", "0.4945")});
    EXPECT_EQ(programLines(), earlier);
    createWith(0.4945);
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=[-0.495-#504](AXIAL APPROACH START POSITION)"),
              written.end());
}

// Above the face by more than the ball's radius every move clears; an approach below the first path
// point (-0.8), which the section moves down to, is refused by its cell with the approaches that
// reach the point and clear every move (from 0.4945, where the rapid clears the tip), one box,
// nothing written.
TEST_F(SectionMovesRadial, AnApproachAboveTheFaceIsWrittenAndOneBelowTheFirstPointIsRefusedByItsCell) {
    createWith(3);
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_EQ(written.back(), "M30");
    createWith(-0.9);
    EXPECT_EQ(prompts(),
              Lines{"NCプログラム作成のアプローチ量（P9）「-0.9」は「歯側面面取（径方向アプローチ）」で入力した"
                    "アプローチ座標より小さいです。\r\nアプローチ量には0.4945以上99999.999以下の数値を入力"
                    "してください。\r\n" +
                    std::string(kStop)});
    EXPECT_EQ(programLines(), written);
}

// A path whose last point stands in the middle of the space 1 below the face, the table turned by 60°:
// the X line outside the gear after it runs the ball through the next tooth, at any approach and
// with any ball (the point's own line crosses the tooth). Refused by the nose radius and the cells
// that place the last point (the end Z, depth and C offset of the flank's column) together, one box,
// nothing written.
TEST_F(NcProgramTest, AMoveNoApproachClearsIsRefusedByTheBallAndThePathsCells) {
    put(9, "B", text("○"));
    machined(10, false);
    put(17, "J", num(20));
    put(9, "P", num(3));
    auto& x = sheet("wsChamferX");
    x.put("C19", num(3));
    x.put("C23", num(0));
    x.put("C22", num(-1));
    x.put("C24", num(0.1));
    x.put("C26", num(1));
    auto& t = sheet("wsChamferXCoordinates");
    t.put("B5", num(30));
    const double z[] = {3, 0, -1};
    for (int r = 0; r < 3; ++r) {
        const std::string row = std::to_string(8 + r);
        t.put("B" + row, num(60));
        t.put("C" + row, num(16.368));
        t.put("D" + row, num(9.45));
        t.put("E" + row, num(z[r]));
    }
    const Lines earlier = programLines();
    create();
    EXPECT_EQ(prompts(),
              Lines{"歯側面面取（径方向アプローチ）のセルC31「0.5」、C22「-1」、C24「0.1」、C26「1」は、どのアプロ"
                    "ーチ量でも経路の最後の点から離れる移動で工具が歯に切り込みます。\r\nセルC31、C22、C24、C26"
                    "のいずれかを変更してください。\r\n" +
                    std::string(kStop)});
    EXPECT_EQ(programLines(), earlier);
    EXPECT_FALSE(mainSheetShown());
}

// The radial approach's left flank on a 20° helical gear (RH), its table's points 2 mm below the
// face, 0.3 off the flank on the face's section as the calculation lays them: the feed down onto
// the first point passes the face, where a ball of R 1.6 reaches below the root circle (1.58 below
// its centre) beyond what it reaches at the point, on the section the helix turns 2 mm down. No
// approach mends it: refused by the nose radius C31 with the largest ball with which every move
// clears, the table as it stands; that ball is written, the next shown digit refused the same way.
// (The flank the path machines is judged on the face's section, as the calculation judges it: the
// table's points set its depth there.)
TEST_F(NcProgramTest, AMoveNoApproachClearsButASmallerBallDoesIsRefusedByTheNoseRadius) {
    put(9, "B", text("○"));
    machined(10, false);
    put(17, "J", num(20));
    put(9, "P", num(3));
    sheet("wsHobGeneration").put("C8", num(20));
    sheet("wsMakeProgram").put("E15", text("RH"));
    sheet("wsMakeProgram").put("F15", num(-367.4));
    auto& x = sheet("wsChamferX");
    for (const char* cell : {"C19", "C23", "C22"}) x.put(cell, num(-2));
    auto& t = sheet("wsChamferXCoordinates");
    t.put("B5", num(30));
    const double rows[][4] = {{0, -1.009, 20.34, -2}, {0, -1.109, 20.653, -2}, {0, -1.226, 20.96, -2}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) t.put(std::string(1, char('B' + k)) + std::to_string(8 + r), num(rows[r][k]));
    const Lines earlier = programLines();
    const auto createWith = [&](double radius) {
        host->dialogs.shown.clear();
        x.put("C31", num(radius));
        create();
        return prompts();
    };
    EXPECT_EQ(createWith(1.6),
              Lines{"歯側面面取（径方向アプローチ）のセルC31「1.6」は大きすぎて、最初の経路点へ近づく移動で"
                    "工具が歯に切り込みます。\r\nセルC31には0より大きく1.5914以下の数値を入力してください。"
                    "\r\n" +
                    std::string(kStop)});
    EXPECT_EQ(programLines(), earlier);
    const Lines next = createWith(1.5915);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].rfind("歯側面面取（径方向アプローチ）のセルC31「1.5915」は大きすぎて", 0), 0u) << next[0];
    EXPECT_TRUE(createWith(1.5914).empty()) << ::testing::PrintToString(prompts());
    EXPECT_EQ(programLines().back(), "M30");
    EXPECT_TRUE(createWith(0.5).empty()) << ::testing::PrintToString(prompts());
}

// The ball deburring of the left flank along its edge, the ball (radius 1 in the NC fixture) 0.5
// above the face: below the ball's radius above the face, the turn to the next tooth sweeps the
// ball across the tips. Refused by the approach of its row (P11) with the least that clears, as the
// program holds it: 0.9995 is 1.0 there, and is written.
TEST_F(NcProgramTest, ABallDeburringApproachThatSweepsTheTipsIsRefusedByItsApproach) {
    put(11, "B", text("○"));
    machined(12, false);
    auto& t = sheet("wsChamferBCoordinates");
    t.put("B5", num(0));
    const double rows[][4] = {
        {32.211, 10.136, 18.794, 0.5}, {30.687, 9.636, 18.794, 0.5}, {29.162, 9.136, 18.794, 0.5}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k) t.put(std::string(1, char('B' + k)) + std::to_string(8 + r), num(rows[r][k]));
    const Lines earlier = programLines();
    for (const char* typed : {"0.3", "0.9994"}) {
        SCOPED_TRACE(typed);
        host->dialogs.shown.clear();
        put(11, "P", num(std::stod(typed)));
        create();
        EXPECT_EQ(prompts(), Lines{"NCプログラム作成のアプローチ量（P11）「" + std::string(typed) +
                                   "」は低すぎて、次の歯へ回る移動で工具が歯に切り込みます。\r\nアプローチ量には0.9995"
                                   "以上99999.999以下の数値を入力してください。\r\n" +
                                   std::string(kStop)});
        EXPECT_EQ(programLines(), earlier);
    }
    host->dialogs.shown.clear();
    put(11, "P", num(0.9995));
    create();
    EXPECT_TRUE(prompts().empty()) << ::testing::PrintToString(prompts());
    const Lines written = programLines();
    EXPECT_NE(std::find(written.begin(), written.end(), "#503=1.0(AXIAL APPROACH START POSITION)"), written.end());
}

}  // namespace

namespace {

// Where no approach clears a move of a step that names no cells of its own, the cells of the step's
// tool are refused together, as many as its list holds: each cell once with its value, none past the
// list's end (a list of three is no cutter's four).
TEST_F(NcProgramTest, WhereNoApproachClearsTheToolsCellsAreRefusedAsManyAsTheListHolds) {
    struct Case {
        std::vector<std::string> cells;
        std::string named, listed;
    };
    const Case cases[] = {
        {{"C32"}, "C32「0.5」", "C32"},
        {{"C32", "E32"}, "C32「0.5」、E32「0.5」", "C32、E32"},
        {{"C32", "C33", "C34"}, "C32「0.5」、C33「0」、C34「30」", "C32、C33、C34"},
        {{"C32", "C33", "C34", "C35"}, "C32「0.5」、C33「0」、C34「30」、C35「10」", "C32、C33、C34、C35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        host->dialogs.shown.clear();
        zel::test::runAsEntry([&] {
            zel::nc::SectionMoves::refuseToolCells("wsChamferZ", "歯側面面取（軸方向アプローチ）", c.cells,
                                                   zel::nc::SectionMoves::MoveKind::ToothTurn);
        });
        EXPECT_EQ(prompts(), Lines{"歯側面面取（軸方向アプローチ）のセル" + c.named +
                                   "の工具は、どのアプローチ量でも次の歯へ回る移動で歯に切り込みます。\r\nセル" +
                                   c.listed + "のいずれかを変更してください。\r\n" + std::string(kStop)});
    }
}

}  // namespace
