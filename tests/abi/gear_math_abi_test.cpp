// The core gear math through the formula entries of the built library, loaded with dlopen.
#include <chrono>
#include <cmath>

#include "abi/loaded_library.hpp"

namespace zel::test {
namespace {

// Fixture that starts the in-memory host before each test, so the entries answer; the
// LibraryLifecycle tests below use a bare LoadedLibrary instead, because they need the unstarted
// state.
class GearMathAbi : public ::testing::Test {
protected:
    void SetUp() override { lib.start(); }
    LoadedLibrary lib;
    // Goes through formula(), so the library's result is copied out and then handed back to
    // zel_ReleaseValue.
    LoadedLibrary::Result call(const char* name, std::initializer_list<ZelValue> args) {
        return lib.formula(name, args);
    }
};

::testing::AssertionResult isNumber(const LoadedLibrary::Result& r, double expected, double tolerance) {
    // A result that is not a double fails and reports its kind and code, so an error result never
    // passes on a leftover number field.
    if (r.kind != ZEL_DOUBLE) return ::testing::AssertionFailure() << "kind " << r.kind << " code " << r.code;
    // The tolerance is relative above magnitude 1 and absolute below it: for 251.327 with 1e-12
    // the allowed gap is about 2.5e-10, for 0.5 it is 1e-12, and a tolerance of 0 demands an exact
    // match.
    double scale = std::fabs(expected) > 1 ? std::fabs(expected) : 1;
    if (std::fabs(r.number - expected) <= tolerance * scale) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.number << " vs " << expected;
}

// Only the value-error code counts; an error with any other code is not accepted.
bool isValueError(const LoadedLibrary::Result& r) { return r.kind == ZEL_ERROR && r.code == ZEL_ERR_VALUE; }

// Known results of the formula entries, checked one by one against the table.
TEST_F(GearMathAbi, WorkedValues) {
    struct Case {
        const char* entry;
        std::vector<double> args;
        double expected;
        double tolerance;
    };
    // Every row has at least one argument, because the failure message below prints args[0].
    const Case cases[] = {
        {"zel_GearToothMath_arcCos", {0}, 1.570796326794895, 1e-15},
        {"zel_GearToothMath_arcCos", {1}, 0, 0},
        {"zel_GearToothMath_arcCos", {0.5}, 1.0471975511965976, 1e-12},
        {"zel_GearToothMath_arcCos", {-0.5}, 1.0471975511965976, 1e-12},
        {"zel_GearToothMath_arcSin", {0}, 0, 0},
        {"zel_GearToothMath_arcSin", {0.5}, 0.5235987755982989, 1e-12},
        {"zel_GearToothMath_arcSin", {-0.5}, 0.5235987755982989, 1e-12},
        {"zel_GearToothMath_inverseInvolute", {0}, 0.000270783, 1e-9},
        {"zel_GearToothMath_inverseInvolute", {-0.01}, -0.306773, 1e-6},
        // 20 degrees with this PI (3.14159265358979), not with full-precision pi
        {"zel_GearToothMath_transversePressureAngle", {20, 0}, 0.34906585039886556, 1e-12},
        {"zel_GearToothMath_transversePressureAngle", {20, 30}, 0.39786311404757957, 1e-12},
        {"zel_GearToothMath_baseDiameter", {20, 2, 20, 0}, 37.58770483143634, 1e-12},
        {"zel_GearToothMath_lead", {20, 2, 30}, 251.32741228718342, 1e-12},
        {"zel_GearToothMath_lead", {20, 2, -30}, -251.32741228718342, 1e-12},
        {"zel_GearToothMath_lead", {37, 3.5, 0}, 0, 0},
        {"zel_GearToothMath_involute", {0.3490658503988659}, 0.014904383867336446, 1e-12},
    };
    for (const Case& c : cases) {
        // Calls the exported symbol directly rather than through formula(), and builds the Result
        // from the numeric fields only, with empty text.
        auto fn = lib.sym<ZelFormulaFn>(c.entry);
        std::vector<ZelValue> args;
        for (double a : c.args) args.push_back(num(a));
        ZelValue out;
        fn(&out, args.data(), static_cast<int32_t>(args.size()));
        LoadedLibrary::Result r{out.kind, out.code, out.number, ""};
        EXPECT_TRUE(isNumber(r, c.expected, c.tolerance)) << c.entry << "(" << c.args[0] << ")";
    }
    // the transverse pressure angle at 20 degrees is not the full-precision value
    EXPECT_NE(call("zel_GearToothMath_transversePressureAngle", {num(20), num(0)}).number, 0.3490658503988659);
}

// The inverse of a computed involute comes back within 5e-12 of 0.34906585043 rather than of the
// original 0.3490658503988659, which is about 3e-11 away, so the inversion ends at its own
// tolerance.
TEST_F(GearMathAbi, InverseOfTheInvoluteStopsAtTheToleranceOfTheInvolute) {
    auto inv = call("zel_GearToothMath_involute", {num(0.3490658503988659)});
    ASSERT_EQ(inv.kind, ZEL_DOUBLE);
    auto back = call("zel_GearToothMath_inverseInvolute", {num(inv.number)});
    EXPECT_TRUE(isNumber(back, 0.34906585043, 5e-12));
}

// Out-of-domain numbers and unreadable text each give a value error, and no dialog reaches the
// host.
TEST_F(GearMathAbi, FailuresGiveValueErrorWithoutAMessage) {
    EXPECT_TRUE(isValueError(call("zel_GearToothMath_arcCos", {num(1.0001)})));
    EXPECT_TRUE(isValueError(call("zel_GearToothMath_arcSin", {num(1)})));
    EXPECT_TRUE(isValueError(call("zel_GearToothMath_arcSin", {num(-1.5)})));
    EXPECT_TRUE(isValueError(call("zel_GearToothMath_arcCos", {txt("abc")})));
    EXPECT_TRUE(lib.host()->dialogs.shown.empty());
}

// Numeric text, including text with surrounding spaces, is converted and yields the same lead as
// the numeric case in the table.
TEST_F(GearMathAbi, NumericTextArgumentsAreConverted) {
    EXPECT_TRUE(isNumber(call("zel_GearToothMath_lead", {txt("20"), txt(" 2 "), num(30)}), 251.32741228718342, 1e-12));
}

// Each hopeless argument has to fail within 50 ms, measured on the steady clock, so a search that
// never settles shows up as a failure.
TEST_F(GearMathAbi, InverseInvoluteOfHopelessArgumentsEndsQuickly) {
    for (double v : {300.0, -0.5, 1e300, -1e300}) {
        auto t0 = std::chrono::steady_clock::now();
        auto r = call("zel_GearToothMath_inverseInvolute", {num(v)});
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_TRUE(isValueError(r)) << v;
        EXPECT_LT(ms, 50) << v;
    }
}

// The same call gives a value error before start, a double after start, and a value error again
// after TearDown.
TEST(LibraryLifecycle, EntriesBeforeStartUpGiveValueError) {
    LoadedLibrary lib;
    auto r = lib.formula("zel_GearToothMath_arcCos", {num(0.5)});
    EXPECT_TRUE(isValueError(r));
    lib.start();
    r = lib.formula("zel_GearToothMath_arcCos", {num(0.5)});
    EXPECT_EQ(r.kind, ZEL_DOUBLE);
    lib.sym<void (*)()>("TearDown")();
    r = lib.formula("zel_GearToothMath_arcCos", {num(0.5)});
    EXPECT_TRUE(isValueError(r));
}

// sym throws when a name is not exported, so EXPECT_NO_THROW checks that every catalogued name
// resolves.
TEST(LibraryLifecycle, OnlyTheCEntriesAreExportedAndCatalogued) {
    LoadedLibrary lib;
    auto catalog = lib.sym<const ZelEntryInfo* (*)(int32_t*)>("zel_EntryCatalog");
    int32_t n = 0;
    const ZelEntryInfo* entries = catalog(&n);
    ASSERT_GT(n, 6);
    bool found = false;
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_NO_THROW(lib.sym<void*>(entries[i].name)) << entries[i].name;
        if (std::string(entries[i].name) == "zel_GearToothMath_baseDiameter") {
            found = true;
            EXPECT_EQ(entries[i].kind, ZEL_ENTRY_FORMULA);
            EXPECT_EQ(entries[i].argc, 4);
            EXPECT_STREQ(entries[i].arguments, "z, mn, alphaN, beta");
        }
    }
    EXPECT_TRUE(found);
}

// The count starts at -1, so a catalogue call that never writes it fails the ASSERT_GE check.
TEST(LibraryLifecycle, EveryLineOfTheEventCatalogueNamesAnExportedEntryTheHostBinds) {
    LoadedLibrary lib;
    auto events = lib.sym<const ZelEventInfo* (*)(int32_t*)>("zel_EventCatalog");
    int32_t n = -1;
    const ZelEventInfo* lines = events(&n);
    ASSERT_GE(n, 0);
    for (int32_t i = 0; i < n; ++i) {
        ASSERT_NE(lines[i].entry, nullptr);
        // Each event line's function pointer has to equal the address that dlsym finds for its
        // entry name.
        EXPECT_EQ(lines[i].function, lib.sym<void*>(lines[i].entry)) << lines[i].entry;
        EXPECT_TRUE(lines[i].kind == ZEL_ENTRY_PROCEDURE || lines[i].kind == ZEL_ENTRY_FUNCTION) << lines[i].entry;
    }
    // the workbook's own handlers all find their sheet, control or form
    standin::Host& host = lib.start();
    // gtest evaluates the streamed message only on failure, so front() is called only when the
    // list is not empty.
    EXPECT_TRUE(host.unboundEvents.empty()) << host.unboundEvents.front();
}

}  // namespace
}  // namespace zel::test
