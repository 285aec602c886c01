// The domain of a numeric input: what it holds, the words its refusal gives, and the reading of a
// cell against it (the end mill's eight cells read through their stated domains).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "host/input_cells.hpp"
#include "layout/chamfer_z.hpp"
#include "layout/end_mill.hpp"
#include "layout/make_program.hpp"
#include "layout/post_settings.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

using host::CellValue;
using wb::Domain;
using wb::Need;

TEST(InputDomain, HoldsItsRangeWithEachEndAsStated) {
    struct Case {
        Domain domain;
        double in[3];
        double out[3];
        const char* noun;
    };
    // clang-format off
    const Case cases[] = {
        {Domain(Need::Positive),             {1e-12, 1, 1e9},   {0, -1e-12, -5},        "正の数値"},
        {Domain::above(0),                   {1e-12, 1, 1e9},   {0, -1e-12, -5},        "正の数値"},
        {Domain::atLeast(0).below(90),       {0, 45, 89.999},   {-1e-12, 90, 1e6},      "0以上90未満の数値"},
        {Domain::above(-90).below(90),       {-89.9, 0, 89.9},  {-90, 90, 180},         "-90より大きく90未満の数値"},
        {Domain::atLeast(0).atMost(90),      {0, 90, 30},       {-0.5, 90.0001, 180},   "0以上90以下の数値"},
        {Domain::above(0.5).atMost(2),       {0.51, 1, 2},      {0.5, 2.01, -1},        "0.5より大きく2以下の数値"},
        {Domain::above(1),                   {1.5, 2, 1e9},     {1, 0, -1},             "1より大きい数値"},
        {Domain().below(10),                 {-1e9, 0, 9.99},   {10, 11, 1e9},          "10未満の数値"},
        {Domain::atLeast(1).atMost(200).whole(), {1, 2, 200},   {0, 1.5, 201},          "1以上200以下の整数"},
        {Domain(Need::Count),                {1, 2, 300},       {0, 2.5, -1},           "正の整数"},
        {Domain(Need::NonZero),              {-1, 1e-9, 5},     {0, -0.0, 0},           "0以外の数値"},
        {Domain::above(-5).below(5).nonZero(), {-1, 1, 4.9},    {0, 5, -5},             "-5より大きく5未満で0以外の数値"},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (double x : c.in) EXPECT_TRUE(c.domain.holds(x)) << c.noun << " " << x;
        for (double x : c.out) EXPECT_FALSE(c.domain.holds(x)) << c.noun << " " << x;
        EXPECT_EQ(c.domain.noun(), c.noun);
    }
    // a requirement alone keeps its own request; a range asks for itself
    EXPECT_EQ(Domain(Need::Count).request(), "1以上の整数を入力してください。");
    EXPECT_EQ(Domain::atLeast(0).below(90).request(), "0以上90未満の数値を入力してください。");
}

TEST(InputDomain, AnEmptyCellReadsZeroOnlyWhereZeroLiesInTheDomain) {
    EXPECT_TRUE(Domain().emptyReadsZero());
    EXPECT_TRUE(Domain(Need::NonNegative).emptyReadsZero());
    EXPECT_TRUE(Domain::atLeast(0).below(90).emptyReadsZero());
    EXPECT_FALSE(Domain::above(0).below(90).emptyReadsZero());
    EXPECT_FALSE(Domain::atLeast(1).emptyReadsZero());
    EXPECT_FALSE(Domain(Need::Positive).emptyReadsZero());
    EXPECT_FALSE(Domain(Need::NonZero).emptyReadsZero());
}

// A bound computed against the gear or another cell narrows the domain to what a refusal shows:
// four decimals, rounded inward, a closed end; the quoted bound is held and the next shown digit
// is not, whether the computed bound itself is allowed or not.
TEST(InputDomain, AComputedBoundIsHeldAsTheRefusalQuotesIt) {
    using C = Domain::Computed;
    struct Case {
        Domain domain;
        double held;     // the quoted bound
        double refused;  // the next shown digit past it
        const char* noun;
    };
    // clang-format off
    const Case cases[] = {
        {Domain(Need::NonNegative).atMostComputed(2.21517),          2.2151, 2.2152,   "0以上2.2151以下の数値"},
        {Domain(Need::NonNegative).atMostComputed(2.2151),           2.2151, 2.2152,   "0以上2.2151以下の数値"},
        {Domain(Need::NonNegative).atMostComputed(2.2151, C::Open),  2.215,  2.2151,   "0以上2.215以下の数値"},
        {Domain(Need::Positive).atLeastComputed(0.045938),           0.0460, 0.0459,   "0.046以上の数値"},
        {Domain(Need::Positive).atLeastComputed(0.0459, C::Open),    0.046,  0.0459,   "0.046以上の数値"},
        {Domain::above(-90).below(90).atLeastComputed(16.34585),     16.3459, 16.3458, "16.3459以上90未満の数値"},
        {Domain::above(-90).below(90).atMostComputed(-16.34585),     -16.3459, -16.3458, "-90より大きく-16.3459以下の数値"},
        {Domain::above(0).below(90).atMostComputed(64.341234567),    64.3412, 64.3413, "0より大きく64.3412以下の数値"},
        // the domain's own end stays where it is tighter
        {Domain::atLeast(0).below(90).atMostComputed(115.658906),    89.9999, 90,      "0以上90未満の数値"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_TRUE(c.domain.holds(c.held)) << c.noun;
        EXPECT_FALSE(c.domain.holds(c.refused)) << c.noun;
        EXPECT_FALSE(c.domain.empty()) << c.noun;
        EXPECT_EQ(c.domain.noun(), c.noun);
    }
    // a narrowing that leaves no number: the conflict is the other cells'
    EXPECT_TRUE(Domain(Need::Positive).atMostComputed(0).empty());
    EXPECT_TRUE(Domain(Need::NonNegative).atMostComputed(-0.5).empty());
    EXPECT_TRUE(Domain::atLeast(1).whole().atMostComputed(0.9).empty());
    EXPECT_FALSE(Domain(Need::NonNegative).atMostComputed(0).empty());
    EXPECT_FALSE(Domain().empty());
    // bounds that leave room within a shown digit are shown with the digits that room needs
    const Domain tiny = Domain(Need::Positive).atMostComputed(0.00001);
    EXPECT_FALSE(tiny.empty());
    EXPECT_EQ(tiny.noun(), "0より大きく0.00001以下の数値");
    EXPECT_TRUE(tiny.holds(0.00001));
    EXPECT_FALSE(tiny.holds(0.000011));
    const Domain between = Domain(Need::Positive).atLeastComputed(2.99999).atMostComputed(2.999995);
    EXPECT_EQ(between.noun(), "2.99999以上2.999995以下の数値");
    EXPECT_EQ(between.lowEnd(), 2.99999);
    EXPECT_EQ(between.highEnd(), 2.999995);
    EXPECT_TRUE(between.holds(2.999992));
    EXPECT_FALSE(between.holds(2.999989));
    EXPECT_FALSE(between.holds(2.999996));
    // where even the bounds leave nothing, so does the domain
    EXPECT_TRUE(Domain(Need::Positive).atLeastComputed(2.999995).atMostComputed(2.99999).empty());
    // a computed bound looser than the requirement leaves the requirement's end as it is
    EXPECT_FALSE(Domain(Need::Positive).atLeastComputed(0).holds(0));
    EXPECT_EQ(Domain(Need::Positive).atLeastComputed(-3).noun(), "正の数値");
}

class InputDomainCells : public WorkbookTest {};

// The one refusal of a condition against another cell: the cell and its value, the cause, the
// request from the narrowed domain; several cells that together make a conflict named together.
TEST_F(InputDomainCells, ARefusalAgainstANarrowedDomainWritesItsOwnRequest) {
    namespace cz = layout::chamfer_z;
    auto& s = sheet(cz::kCodeName);
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel);
    const wb::RowInput offset{19, Domain(Need::NonNegative)};
    s.put("C19", CellValue::ofNumber(50));
    s.put("D19", CellValue::ofNumber(2.2151));
    const Domain narrowed = offset.domain.atMostComputed(2.21517, Domain::Computed::Open);
    ASSERT_EQ(runAsEntry([&] { in.require(offset, 4, in.number(offset, 4), narrowed, "は厚すぎます。"); }), 0);
    EXPECT_TRUE(dialogs().shown.empty());
    ASSERT_EQ(runAsEntry([&] { in.require(offset, 3, in.number(offset, 3), narrowed, "は厚すぎます。"); }), 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt,
              "歯側面面取（軸方向アプローチ）のセルC19「50」は厚すぎます。\r\n"
              "セルC19には0以上2.2151以下の数値を入力してください。\r\n計算を中止します。");
    dialogs().shown.clear();
    ASSERT_EQ(runAsEntry([&] { in.refuse(offset, 3, narrowed); }), 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt,
              "歯側面面取（軸方向アプローチ）のセルC19「50」は0以上2.2151以下の数値ではありません。\r\n"
              "セルC19には0以上2.2151以下の数値を入力してください。\r\n計算を中止します。");
    dialogs().shown.clear();
    ASSERT_EQ(runAsEntry([&] { in.refuseTogether({"C19", "D19"}, "は両立しません。"); }), 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt,
              "歯側面面取（軸方向アプローチ）のセルC19「50」、D19「2.2151」は両立しません。\r\n"
              "セルC19、D19のいずれかを変更してください。\r\n計算を中止します。");
    // several cells that each mend it alone: each asked for with its values, one alone by its cell
    const std::vector<wb::InputReader::Mending> both = {{&offset, 3, narrowed},
                                                        {&offset, 4, narrowed.atLeastComputed(1)}};
    dialogs().shown.clear();
    ASSERT_EQ(runAsEntry([&] { in.refuseEither(both, "は厚すぎます。", "は両立しません。"); }), 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt,
              "歯側面面取（軸方向アプローチ）のセルC19「50」、D19「2.2151」は両立しません。\r\n"
              "セルC19を0以上2.2151以下の数値に、またはセルD19を1以上2.2151以下の数値に変更してください。\r\n"
              "計算を中止します。");
    // the cells of the conflict named, the ones that mend it alone among them asked for (one too),
    // a mending cell left out of the names following them
    s.put("E19", CellValue::ofNumber(7));
    const std::vector<wb::InputReader::Mending> one = {{&offset, 3, narrowed}};
    const std::vector<std::string> named = {"E19", "D19"};
    dialogs().shown.clear();
    ASSERT_EQ(runAsEntry([&] { in.refuseEither(one, "は両立しません。", named); }), 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt,
              "歯側面面取（軸方向アプローチ）のセルE19「7」、D19「2.2151」、C19「50」は両立しません。\r\n"
              "セルC19を0以上2.2151以下の数値に変更してください。\r\n計算を中止します。");
}

// The end mill's cells, read top down through their stated domains: each value outside its
// domain is refused by its own cell with the domain's words, and the first refused stops the run.
TEST_F(InputDomainCells, TheEndMillIsReadThroughItsStatedDomains) {
    namespace cz = layout::chamfer_z;
    // rows 30 to 37 of column D of the axial sheet stand in for an end-mill column
    const layout::EndMillRows rows = layout::endMillRows(31, 32, 33, 34, 30, 35, 36, 37);
    auto& s = sheet(cz::kCodeName);
    auto putGood = [&] {
        // tool length, nose radius, tip diameter, taper, flutes, shoulder, shank, holder
        const double good[] = {50, 1, 0, 10, 5, 90, 6, 20};
        for (int64_t r = 30; r <= 37; ++r) s.put("D" + std::to_string(r), CellValue::ofNumber(good[r - 30]));
    };
    putGood();
    layout::EndMillCells read{};
    ASSERT_EQ(runAsEntry([&] {
                  read = layout::readEndMill(wb::InputReader(wb::sheet(cz::kCodeName), cz::kSheetLabel), rows, 4);
              }),
              0);
    EXPECT_EQ(read.toolLength, 50);
    EXPECT_EQ(read.noseRadius, 1);
    EXPECT_EQ(read.shoulderAngle, 90);
    EXPECT_EQ(read.holderDiameter, 20);
    ASSERT_TRUE(dialogs().shown.empty());

    struct Case {
        const char* cell;
        double value;
        const char* request;
    };
    const Case refused[] = {
        {"D31", -1, "セルD31には正の数値を入力してください。"},
        {"D31", 0, "セルD31には正の数値を入力してください。"},
        {"D32", -0.1, "セルD32には0以上の数値を入力してください。"},
        {"D33", 90, "セルD33には0以上90未満の数値を入力してください。"},
        {"D33", -1, "セルD33には0以上90未満の数値を入力してください。"},
        {"D34", 0, "セルD34には正の数値を入力してください。"},
        {"D35", 90.5, "セルD35には0以上90以下の数値を入力してください。"},
        {"D36", -6, "セルD36には正の数値を入力してください。"},
        {"D37", 0, "セルD37には正の数値を入力してください。"},
        {"D30", -50, "セルD30には正の数値を入力してください。"},
    };
    for (const Case& c : refused) {
        putGood();
        s.put(c.cell, CellValue::ofNumber(c.value));
        dialogs().shown.clear();
        ASSERT_EQ(runAsEntry([&] {
                      layout::readEndMill(wb::InputReader(wb::sheet(cz::kCodeName), cz::kSheetLabel), rows, 4);
                  }),
                  0);
        ASSERT_EQ(dialogs().shown.size(), 1u) << c.cell << " " << c.value;
        const std::string prompt = dialogs().shown.back().prompt;
        std::string where(cz::kSheetLabel);
        where.append("のセル").append(c.cell).append("「");
        EXPECT_NE(prompt.find(where), std::string::npos) << prompt;
        EXPECT_NE(prompt.find(c.request), std::string::npos) << prompt;
        EXPECT_NE(prompt.find("計算を中止します。"), std::string::npos) << prompt;
    }
    // two cells out of their domains: the upper one is named, not the first the construction takes
    // (the taper angle D33 comes before the tool length D30 in the end mill's own order)
    putGood();
    s.put("D30", CellValue::ofNumber(-50));
    s.put("D33", CellValue::ofNumber(90));
    dialogs().shown.clear();
    ASSERT_EQ(
        runAsEntry([&] { layout::readEndMill(wb::InputReader(wb::sheet(cz::kCodeName), cz::kSheetLabel), rows, 4); }),
        0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown.back().prompt,
              "歯側面面取（軸方向アプローチ）のセルD30「-50」は正の数値ではありません。\r\n"
              "セルD30には正の数値を入力してください。\r\n計算を中止します。");
    // the whole text of one refusal
    putGood();
    s.put("D33", CellValue::ofNumber(90));
    dialogs().shown.clear();
    ASSERT_EQ(
        runAsEntry([&] { layout::readEndMill(wb::InputReader(wb::sheet(cz::kCodeName), cz::kSheetLabel), rows, 4); }),
        0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown.back().prompt,
              "歯側面面取（軸方向アプローチ）のセルD33「90」は0以上90未満の数値ではありません。\r\n"
              "セルD33には0以上90未満の数値を入力してください。\r\n計算を中止します。");
}

// A number closer to 0 than kSmallestInput, but not 0, is refused by its cell whatever its domain
// allows (the calculations divide by their inputs); a domain that refuses it anyway gives its own
// words. 0 itself is read where the domain holds it.
TEST_F(InputDomainCells, ANumberTooCloseToZeroIsRefusedByItsCell) {
    namespace cz = layout::chamfer_z;
    namespace mp = layout::make_program;
    const wb::CellInput any{"D40", Domain()};
    const wb::CellInput positive{"D40", Domain(Need::Positive), "モジュール"};
    const wb::CellInput angle{"D40", Domain::atLeast(0).atMost(90)};
    const wb::CellInput step{"D40", Domain(Need::NonZero)};
    const wb::CellInput coarse{"D40", Domain::atLeast(0.5)};
    const wb::CellInput feed{"D40", mp::kTipChamferFeed.domain, "送り", mp::kTipChamferFeed.form};
    const std::string tiny = "は0に近すぎて計算できません。";
    struct Case {
        const wb::CellInput* input;
        CellValue value;
        const char* cause;    // nullptr: taken as the number the cell holds
        const char* request;  // after "<who>には"
    };
    const Case cases[] = {
        {&any, CellValue::ofNumber(1e-320), "セルD40「9.99988867182683E-321」",
         "0か、絶対値が0.000000001以上の数値を入力してください。"},
        {&any, CellValue::ofNumber(-4.9e-324), "セルD40「-4.94065645841247E-324」",
         "0か、絶対値が0.000000001以上の数値を入力してください。"},
        {&any, CellValue::ofNumber(-5e-10), "セルD40「-5E-10」",
         "0か、絶対値が0.000000001以上の数値を入力してください。"},
        {&any, CellValue::ofNumber(1e-9), nullptr, nullptr},
        {&any, CellValue::ofNumber(-1e-9), nullptr, nullptr},
        {&any, CellValue::ofNumber(0), nullptr, nullptr},
        {&any, CellValue::ofText("1e-320"), "セルD40「1e-320」",
         "0か、絶対値が0.000000001以上の数値を入力してください。"},
        {&positive, CellValue::ofNumber(1e-10), "モジュール（D40）「1E-10」",
         "絶対値が0.000000001以上の正の数値を入力してください。"},
        {&angle, CellValue::ofNumber(1e-320), "セルD40「9.99988867182683E-321」",
         "0か、絶対値が0.000000001以上の0以上90以下の数値を入力してください。"},
        {&angle, CellValue::ofNumber(0), nullptr, nullptr},
        {&step, CellValue::ofNumber(4.9e-324), "セルD40「4.94065645841247E-324」",
         "絶対値が0.000000001以上の0以外の数値を入力してください。"},
        {&feed, CellValue::ofText("1e-320mm/min"), "送り（D40）「1e-320mm/min」",
         "絶対値が0.000000001以上の0より大きく99999999以下の数値を入力してください。"},
    };
    auto& s = sheet(cz::kCodeName);
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        s.put("D40", c.value);
        dialogs().shown.clear();
        double read = -1.0;
        ASSERT_EQ(runAsEntry([&] { read = c.input == &feed ? in.word(*c.input).number : in.number(*c.input); }), 0);
        if (!c.cause) {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(read, c.value.number);
            continue;
        }
        ASSERT_EQ(dialogs().shown.size(), 1u);
        const std::string who = c.input->name.empty() ? "セルD40" : std::string(c.input->name);
        EXPECT_EQ(dialogs().shown[0].prompt, std::string(cz::kSheetLabel) + "の" + c.cause + tiny + "\r\n" + who +
                                                 "には" + c.request + "\r\n計算を中止します。");
    }
    // a domain that does not hold the number refuses it in its own words
    s.put("D40", CellValue::ofNumber(1e-320));
    dialogs().shown.clear();
    ASSERT_EQ(runAsEntry([&] { in.number(coarse); }), 0);
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_EQ(dialogs().shown[0].prompt, std::string(cz::kSheetLabel) +
                                             "のセルD40「9.99988867182683E-321」は0.5以上の数値ではありません。\r\n"
                                             "セルD40には0.5以上の数値を入力してください。\r\n計算を中止します。");
}

// A cell that holds a word of the NC program: an address word is its address and 1 to `digits`
// digits and nothing else (so that it is written as the cell holds it), a unit word the number
// with its unit taken out (or a number cell); the number must lie in the domain. A refusal names
// the word's form.
TEST_F(InputDomainCells, AWordIsReadAsItsFormSays) {
    namespace cz = layout::chamfer_z;
    const wb::CellInput tool{"D40", Domain::atLeast(1).whole(), {}, wb::WordForm{"T", {}, 4}};
    const wb::CellInput speed{"D40", Domain::above(0).whole(), "回転数", wb::WordForm{{}, "rpm", 0}};
    const wb::CellInput offset{"D40", Domain::atLeast(0).whole(), {}, wb::WordForm{{}, "mm", 0}};
    struct Case {
        const wb::CellInput* input;
        CellValue value;
        double number;      // when taken
        const char* cause;  // nullptr: taken
    };
    const Case cases[] = {
        {&tool, CellValue::ofText("T12"), 12, nullptr},
        {&tool, CellValue::ofText("T0012"), 12, nullptr},
        {&tool, CellValue::ofText("T9999"), 9999, nullptr},
        {&tool, CellValue::ofText("T12345"), 0, "「T12345」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofText("T0"), 0, "「T0」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofText("T+1"), 0, "「T+1」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofText("t1"), 0, "「t1」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofText("T"), 0, "「T」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofText("T1 "), 0, "「T1 」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofNumber(1), 0, "「1」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::ofBoolean(true), 0, "「TRUE」は「T」と4桁以内の1以上の整数ではありません。"},
        {&tool, CellValue::empty(), 0, "が空欄です。"},
        {&speed, CellValue::ofText("3000rpm"), 3000, nullptr},
        {&speed, CellValue::ofNumber(1200), 1200, nullptr},
        {&speed, CellValue::ofText("3000"), 3000, nullptr},
        {&speed, CellValue::ofText("750.5rpm"), 0, "「750.5rpm」は正の整数ではありません。"},
        {&speed, CellValue::ofText("0rpm"), 0, "「0rpm」は正の整数ではありません。"},
        {&speed, CellValue::ofText("3000RPM"), 0, "「3000RPM」を数値として読めません（単位は「rpm」です）。"},
        {&speed, CellValue::ofText("1e10rpm"), 0, "「1e10rpm」は大きすぎて計算できません。"},
        {&speed, CellValue::ofText("1e309rpm"), 0, "「1e309rpm」は大きすぎて計算できません。"},  // beyond a double
        {&speed, CellValue::ofError(2042), 0, "がエラー値です。"},
        {&speed, CellValue::empty(), 0, "が空欄です。"},
        {&offset, CellValue::empty(), 0, nullptr},  // 0 lies in its domain
    };
    auto& s = sheet(cz::kCodeName);
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        s.put("D40", c.value);
        dialogs().shown.clear();
        wb::Word read;
        ASSERT_EQ(runAsEntry([&] { read = in.word(*c.input); }), 0);
        if (!c.cause) {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(read.number, c.number);
            EXPECT_EQ(read.cell, wb::fromCell(c.value));
            EXPECT_EQ(read.text, core::toText(wb::fromCell(c.value)));
            continue;
        }
        ASSERT_EQ(dialogs().shown.size(), 1u);
        const std::string subject = c.input == &speed ? "回転数（D40）" : "セルD40";
        const std::string request = c.input == &speed ? "回転数には正の整数を入力してください。"
                                                      : "セルD40には「T」と4桁以内の1以上の整数を入力してください。";
        EXPECT_EQ(dialogs().shown[0].prompt, std::string(cz::kSheetLabel) + "の" + subject + c.cause + "\r\n" +
                                                 request + "\r\n計算を中止します。");
    }
}

// A choice cell holds one of its words byte for byte (no trimming, no width folding), or nothing
// where nothing is a choice; a truth cell TRUE / FALSE or their texts "True" / "False"; a comment
// text nothing that the program reads as its own. Anything else is refused by the cell.
TEST_F(InputDomainCells, AChoiceATruthAndACommentTextHoldOnlyWhatTheirCellsOffer) {
    namespace cz = layout::chamfer_z;
    namespace mp = layout::make_program;
    namespace ps = layout::post_settings;
    enum class Read { Mark, Switch, Sign, Truth, Comment };
    struct Case {
        Read read;
        CellValue value;
        const char* taken;  // the word, truth ("1" / "0") or text read; nullptr: refused
        const char* cause;
    };
    const std::string mark = "「○」か「―」を入力するか、空欄にしてください。";
    const std::string yesNo = "「あり」か「なし」を入力するか、空欄にしてください。";
    const std::string sign = "「＋」か「－」を入力してください。";
    const std::string truth = "TRUEかFALSEを入力してください。";
    const std::string comment =
        "「(」「)」「%"
        "」と改行などの制御文字を含まない、48バイト（半角48文字、全角16文字）以内の文字を入力してください。";
    const std::string name48(48, 'N');
    std::string kanji16;
    for (int k = 0; k < 16; ++k) kanji16 += "歯";
    const std::string million(1000000, 'N');
    const Case cases[] = {
        {Read::Mark, CellValue::ofText("○"), "○", nullptr},
        {Read::Mark, CellValue::empty(), "", nullptr},
        {Read::Mark, CellValue::ofText("〇"), nullptr, "「〇」は選べる値ではありません。"},
        {Read::Mark, CellValue::ofText(" ―"), nullptr, "「 ―」は選べる値ではありません。"},
        {Read::Mark, CellValue::ofError(2042), nullptr, "がエラー値です。"},
        {Read::Switch, CellValue::ofText("なし"), "なし", nullptr},
        {Read::Switch, CellValue::ofText("ｱﾘ"), nullptr, "「ｱﾘ」は選べる値ではありません。"},
        {Read::Switch, CellValue::ofBoolean(true), nullptr, "「TRUE」は選べる値ではありません。"},
        {Read::Sign, CellValue::ofText("－"), "－", nullptr},
        {Read::Sign, CellValue::ofText("+"), nullptr, "「+」は選べる値ではありません。"},
        {Read::Sign, CellValue::empty(), nullptr, "が空欄です。"},
        {Read::Truth, CellValue::ofBoolean(false), "0", nullptr},
        {Read::Truth, CellValue::ofText("True"), "1", nullptr},
        {Read::Truth, CellValue::ofText("TRUE"), nullptr, "「TRUE」は真偽値ではありません。"},
        {Read::Truth, CellValue::ofNumber(1), nullptr, "「1」は真偽値ではありません。"},
        {Read::Comment, CellValue::ofText("GEAR No.1 [R] #2"), "GEAR No.1 [R] #2", nullptr},
        {Read::Comment, CellValue::ofText("歯車（右）"), "歯車（右）", nullptr},  // full-width brackets are no syntax
        {Read::Comment, CellValue::empty(), "", nullptr},
        {Read::Comment, CellValue::ofNumber(12.5), "12.5", nullptr},
        {Read::Comment, CellValue::ofText("A)B"), nullptr, "「A)B」はNCプログラムの記号「)」を含んでいます。"},
        {Read::Comment, CellValue::ofText("%"), nullptr, "「%」はNCプログラムの記号「%」を含んでいます。"},
        {Read::Comment, CellValue::ofText("A\x7f"), nullptr, "「A\\u007F」は改行などの制御文字を含んでいます。"},
        // no UTF-8: a lone byte, a character cut short, an overlong ")"; each bad byte quoted as U+FFFD
        {Read::Comment, CellValue::ofText("A\xff"), nullptr, "「A\uFFFD」は文字として読めないバイトを含んでいます。"},
        {Read::Comment, CellValue::ofText("歯\xe8\xbb"), nullptr,
         "「歯\uFFFD\uFFFD」は文字として読めないバイトを含んでいます。"},
        {Read::Comment, CellValue::ofText("A\xc0\xa9"), nullptr,
         "「A\uFFFD\uFFFD」は文字として読めないバイトを含んでいます。"},
        {Read::Comment, CellValue::ofText("A\xed\xa0\x80"), nullptr,  // a surrogate
         "「A\uFFFD\uFFFD\uFFFD」は文字として読めないバイトを含んでいます。"},
        // the C1 next line and the line and paragraph separators break a line too (quoted written out)
        {Read::Comment, CellValue::ofText("A\u0085B"), nullptr, "「A\\u0085B」は改行などの制御文字を含んでいます。"},
        {Read::Comment, CellValue::ofText("A\u2028B"), nullptr, "「A\\u2028B」は改行などの制御文字を含んでいます。"},
        {Read::Comment, CellValue::ofText("A\u2029B"), nullptr, "「A\\u2029B」は改行などの制御文字を含んでいます。"},
        // at most 48 bytes: 48 letters or 16 kanji; a longer text quoted shortened
        {Read::Comment, CellValue::ofText(name48), name48.c_str(), nullptr},
        {Read::Comment, CellValue::ofText(kanji16), kanji16.c_str(), nullptr},
        {Read::Comment, CellValue::ofText(name48 + "N"), nullptr,
         "「NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN…」は49バイトで長すぎます。"},
        {Read::Comment, CellValue::ofText(kanji16 + "車"), nullptr,
         "「歯歯歯歯歯歯歯歯歯歯歯歯歯歯歯歯車」は51バイトで長すぎます。"},
        {Read::Comment, CellValue::ofText(million), nullptr,
         "「NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN…」は1000000バイトで長すぎます。"},
    };
    auto& s = sheet(cz::kCodeName);
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel);
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        s.put("D40", c.value);
        dialogs().shown.clear();
        std::string read;
        std::string request;
        ASSERT_EQ(runAsEntry([&] {
                      switch (c.read) {
                          case Read::Mark:
                              request = mark;
                              read = in.choice("D40", mp::kMark);
                              break;
                          case Read::Switch:
                              request = yesNo;
                              read = in.choice(40, 4, cz::kMachining);
                              break;
                          case Read::Sign:
                              request = sign;
                              read = in.choice("D40", ps::kAxisSign);
                              break;
                          case Read::Truth:
                              request = truth;
                              read = in.truth("D40") ? "1" : "0";
                              break;
                          case Read::Comment:
                              request = comment;
                              read = in.commentText("D40");
                              break;
                      }
                  }),
                  0);
        if (c.taken) {
            EXPECT_TRUE(dialogs().shown.empty());
            EXPECT_EQ(read, c.taken);
            continue;
        }
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt, std::string(cz::kSheetLabel) + "のセルD40" + c.cause + "\r\nセルD40には" +
                                                 request + "\r\n計算を中止します。");
    }
}

// Every refusal quotes the cell's value shortened to its first 40 characters, cut between two
// characters, and a byte of no character as U+FFFD: the message stays one short line of text.
TEST_F(InputDomainCells, ARefusalQuotesALongValueShortened) {
    namespace cz = layout::chamfer_z;
    std::string kana;
    for (int k = 0; k < 100000; ++k) kana += "あ";
    std::string kana40;
    for (int k = 0; k < 40; ++k) kana40 += "あ";
    EXPECT_EQ(wb::quotedText(kana), "「" + kana40 + "…」");
    EXPECT_EQ(wb::quotedText(kana40), "「" + kana40 + "」");
    EXPECT_EQ(wb::quotedText("\xff" + kana), "「\uFFFD" + kana40.substr(0, 39 * 3) + "…」");
    EXPECT_EQ(wb::quotedValue(wb::fromCell(CellValue::ofBoolean(true))), "「TRUE」");
    auto& s = sheet(cz::kCodeName);
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel);
    s.put("D40", CellValue::ofText(kana));
    s.put("D41", CellValue::ofText(kana));
    s.put("I40", CellValue::ofText(kana));
    struct Case {
        std::function<void()> read;
        std::string cause;
    };
    const Case cases[] = {
        {[&] { in.number("D40", Need::Positive); }, "のセルD40「" + kana40 + "…」を数値として読めません。"},
        {[&] { in.word(layout::make_program::kTool, 40); },
         "の工具番号（I40）「" + kana40 + "…」は「T」と8桁以内の1以上の整数ではありません。"},
        {[&] { in.choice("D40", layout::make_program::kMark); },
         "のセルD40「" + kana40 + "…」は選べる値ではありません。"},
        {[&] { in.truth("D40"); }, "のセルD40「" + kana40 + "…」は真偽値ではありません。"},
        {[&] { in.refuse("D40", "は長すぎます。", "短くしてください。"); },
         "のセルD40「" + kana40 + "…」は長すぎます。"},
        {[&] {
             in.refuseTogether({"D40", "D41"}, "は両立しません。");
         },
         "のセルD40「" + kana40 + "…」、D41「" + kana40 + "…」は両立しません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        dialogs().shown.clear();
        ASSERT_EQ(runAsEntry(c.read), 0);
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt.find(c.cause), std::string(cz::kSheetLabel).size())
            << dialogs().shown[0].prompt;
        EXPECT_LT(dialogs().shown[0].prompt.size(), 600u);
    }
}

// A value holding a character that breaks a line (CR, LF, VT, FF, the next line U+0085, the line
// and paragraph separators) or another control character is quoted with it written out: the
// refusal keeps its cause on one line, its request on the next, its stop line last.
TEST_F(InputDomainCells, ARefusalQuotesLineBreaksWrittenOut) {
    namespace cz = layout::chamfer_z;
    struct Case {
        std::string typed;
        std::string shown;
    };
    const Case cases[] = {
        {"1\r2", "1\\r2"},
        {"1\n2", "1\\n2"},
        {"1\r\n2", "1\\r\\n2"},
        {"1\t2", "1\\t2"},
        {"1\v2\f3", "1\\u000B2\\u000C3"},
        {"1\u00852", "1\\u00852"},
        {"1\u20282\u20293", "1\\u20282\\u20293"},
        {"\x7f\x1b", "\\u007F\\u001B"},
        {"a\\nb", "a\\nb"},  // a backslash typed stays as it is
    };
    auto& s = sheet(cz::kCodeName);
    const wb::InputReader in(wb::sheet(cz::kCodeName), cz::kSheetLabel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(wb::quotedText(c.typed), "「" + c.shown + "」");
        s.put("D40", CellValue::ofText(c.typed));
        dialogs().shown.clear();
        ASSERT_EQ(runAsEntry([&] { in.number("D40", Need::Positive); }), 0);
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt, std::string(cz::kSheetLabel) + "のセルD40「" + c.shown +
                                                 "」を数値として読めません。\r\nセルD40には正の数値を入力してください。"
                                                 "\r\n計算を中止します。");
    }
    // A character written out counts as one of the 40 quoted.
    std::string breaks;
    for (int k = 0; k < 50; ++k) breaks += "\u2028";
    std::string shown;
    for (int k = 0; k < 40; ++k) shown += "\\u2028";
    EXPECT_EQ(wb::quotedText(breaks), "「" + shown + "…」");
}

}  // namespace
}  // namespace zel::test
