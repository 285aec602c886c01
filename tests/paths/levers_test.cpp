// The lever table's walk: the first lever that mends the fault and whose search finds a value is
// named with it, or with `either` every such lever; a lever that mends it but finds none is passed;
// where none finds one, the cells are named together. And the searches: halve, raise, and raise
// then halve.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "paths/flank_chamfer/levers.hpp"

namespace zel::paths::levers {
namespace {

// A path whose inputs are two numbers and whose fault is a kind; the refusals are thrown.
struct Inputs {
    double a = 0, b = 0;
};
enum class Kind { Near, Far };
struct Refused {
    std::string cell;
    std::optional<double> value;
};

TEST(Levers, TheLeverThatFindsAValueIsNamedWithItsEdgeElseTheCellsTogether) {
    using L = Lever<Kind, Inputs>;
    // the path holds where a ≥ 2 (lever A, halved from 10) or b ≤ 1 (lever B, found only where asked)
    bool bFinds = false;
    std::vector<std::string> searched;
    const L table[] = {
        {[](Kind k) { return k == Kind::Far; }, [](Inputs& in, double v) { in.a = v; },
         [&](Kind, const L::Change& change) {
             searched.push_back("A");
             return halve(10.0, 0.0, [&](double v) {
                 Inputs in;
                 change(in, v);
                 return in.a >= 2.0;
             });
         },
         [](Kind, double v) {
             throw Refused{"A", v};
         }},
        {[](Kind) { return true; }, [](Inputs& in, double v) { in.b = v; },
         [&](Kind, const L::Change&) -> std::optional<double> {
             searched.push_back("B");
             return bFinds ? std::optional<double>(1.0) : std::nullopt;
         },
         [](Kind, double v) {
             throw Refused{"B", v};
         }},
    };
    const auto walk = [&](Kind k) -> Refused {
        searched.clear();
        try {
            blameAndRefuse<Kind, Inputs>(
                k, table,
                [](Kind) {
                    throw Refused{"A+B", std::nullopt};
                },
                [](Kind, const std::vector<double>&) {
                    throw Refused{"either", std::nullopt};
                });
        } catch (const Refused& r) {
            return r;
        }
        return {};
    };
    // the far fault: A mends it and finds its edge 2 (the last value that holds toward 0)
    Refused r = walk(Kind::Far);
    EXPECT_EQ(r.cell, "A");
    EXPECT_EQ(r.value, 2.0);
    EXPECT_EQ(searched, (std::vector<std::string>{"A", "B"}));
    // the near fault: A does not mend it; B mends it but finds none: both named together
    r = walk(Kind::Near);
    EXPECT_EQ(r.cell, "A+B");
    EXPECT_EQ(searched, std::vector<std::string>{"B"});
    bFinds = true;
    r = walk(Kind::Near);
    EXPECT_EQ(r.cell, "B");
    EXPECT_EQ(r.value, 1.0);
}

// With `either`, every lever that mends the fault is searched: one that finds a value is named alone
// by its own refusal, several that do are named together by `either` with what each found in the
// table's order, none by `together`; a lever that does not mend the fault is not searched.
TEST(Levers, EveryLeverThatFindsAValueIsNamedWithIt) {
    using L = Lever<Kind, Inputs>;
    // lever A mends the far fault, B and C both; each finds its value where `finds` says so
    struct Finds {
        bool a, b, c;
    } finds{};
    std::vector<std::string> searched;
    const auto lever = [&](const char* name, bool Finds::*found, double value, bool farOnly) {
        return L{[farOnly](Kind k) { return !farOnly || k == Kind::Far; }, nullptr,
                 [&, name, found, value](Kind, const L::Change&) -> std::optional<double> {
                     searched.push_back(name);
                     return finds.*found ? std::optional<double>(value) : std::nullopt;
                 },
                 [name](Kind, double v) {
                     throw Refused{name, v};
                 }};
    };
    const L table[] = {lever("A", &Finds::a, 1.0, true), lever("B", &Finds::b, 2.0, false),
                       lever("C", &Finds::c, 3.0, false)};
    struct Named {
        std::string cells;
        std::vector<double> values;
        bool operator==(const Named&) const = default;
    };
    const auto walk = [&](Kind k) -> Named {
        searched.clear();
        try {
            blameAndRefuse<Kind, Inputs>(
                k, table,
                [](Kind) {
                    throw Named{"together", {}};
                },
                [](Kind, const std::vector<double>& found) {
                    throw Named{"either", found};
                });
        } catch (const Refused& r) {
            return {r.cell, {*r.value}};
        } catch (const Named& n) {
            return n;
        }
        return {};
    };
    const struct {
        Kind kind;
        Finds finds;
        Named named;
        std::vector<std::string> searched;
    } cases[] = {
        {Kind::Far, {true, false, false}, {"A", {1.0}}, {"A", "B", "C"}},
        {Kind::Far, {false, false, true}, {"C", {3.0}}, {"A", "B", "C"}},
        {Kind::Far, {true, false, true}, {"either", {1.0, 3.0}}, {"A", "B", "C"}},
        {Kind::Far, {true, true, true}, {"either", {1.0, 2.0, 3.0}}, {"A", "B", "C"}},
        {Kind::Far, {false, false, false}, {"together", {}}, {"A", "B", "C"}},
        {Kind::Near, {true, false, false}, {"together", {}}, {"B", "C"}},
        {Kind::Near, {true, true, true}, {"either", {2.0, 3.0}}, {"B", "C"}},
    };
    for (const auto& c : cases) {
        finds = c.finds;
        EXPECT_EQ(walk(c.kind), c.named) << c.named.cells;
        EXPECT_EQ(searched, c.searched) << c.named.cells;
    }
}

TEST(Levers, ALeverMayFindTheRangeItsRefusalQuotes) {
    // the path holds where a lies within [2, 5]: the lever's search finds that range around the
    // typed value, where the typed value lies outside it
    using Range = std::pair<double, double>;
    using L = Lever<Kind, Inputs, Range>;
    const double typed = 7.0;
    const L table[] = {
        {[](Kind) { return true; }, [](Inputs& in, double v) { in.a = v; },
         [&](Kind, const L::Change& change) -> std::optional<Range> {
             Inputs in;
             change(in, typed);
             if (in.a >= 2.0 && in.a <= 5.0) return std::nullopt;
             return Range{2.0, 5.0};
         },
         [](Kind, const Range& r) { throw r; }},
    };
    try {
        blameAndRefuse<Kind, Inputs, Range>(
            Kind::Far, table,
            [](Kind) {
                throw Refused{"together", std::nullopt};
            },
            [](Kind, const std::vector<Range>&) {
                throw Refused{"either", std::nullopt};
            });
    } catch (const Range& r) {
        EXPECT_EQ(r, (Range{2.0, 5.0}));
        return;
    }
    ADD_FAILURE() << "the lever was not named";
}

TEST(Levers, HalveAndRaise) {
    // halve: none where the start does not hold; else the last value that holds toward the typed one
    EXPECT_FALSE(halve(0.0, 5.0, [](double v) { return v > 1.0; }));
    EXPECT_EQ(halve(5.0, 0.0, [](double v) { return v > 1.0; }), std::nextafter(1.0, 2.0));
    // raise: by 1, 2, 4 ... from 3: 4, 6, 10, 18 ... the first that holds, within the highest
    double reached = 0;
    EXPECT_EQ(raise(
                  3.0, 1.0, 100.0, [](double v) { return v >= 9.0; }, &reached),
              10.0);
    EXPECT_EQ(reached, 10.0);
    EXPECT_FALSE(raise(
        3.0, 1.0, 100.0, [](double v) { return v > 100.0; }, &reached));
    EXPECT_EQ(reached, 100.0);  // (stopped at the highest)
    // a raising that never reaches what holds ends after kRaiseTries
    int tried = 0;
    EXPECT_FALSE(raise(0.0, 1e-300, 1e300, [&](double) { return ++tried, false; }));
    EXPECT_EQ(tried, kRaiseTries);
    // raise then halve: from 3 by 1, 2 ...: 4 fails, 6 holds, halved back to the least that holds
    EXPECT_EQ(raiseThenHalve(3.0, 1.0, [](double v) { return v >= 5.0; }), 5.0);
    EXPECT_FALSE(raiseThenHalve(3.0, 1.0, [](double) { return false; }));
}

}  // namespace
}  // namespace zel::paths::levers
