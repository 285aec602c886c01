// Date values: serial numbers, their parts, their text, and their crossing of the C interface.
#include <gtest/gtest.h>

#include "core/convert.hpp"
#include "exports/abi_value.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

using core::Variant;

TEST(DateValues, SerialsPartsAndTextAgree) {
    struct Case {
        core::DateParts parts;
        double serial;
        const char* text;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, 0.0, "1899/12/30"},
        {{1899, 12, 30, 6, 0, 0}, 0.25, "6:00:00"},
        {{1900, 1, 1, 0, 0, 0}, 2.0, "1900/01/01"},
        {{1899, 12, 29, 12, 0, 0}, -1.5, "1899/12/29 12:00:00"},
        {{2024, 2, 29, 13, 4, 5}, 45351.0 + (13 * 3600 + 4 * 60 + 5) / 86400.0, "2024/02/29 13:04:05"},
        {{9999, 12, 31, 0, 0, 0}, 2958465.0, "9999/12/31"},
    };
    // Each case must round-trip both ways between parts and serial, and also show its text. Serial
    // 0 is 1899/12/30, the whole part counts days and the fraction is the time of day, so 0.25 is
    // 6:00. A time on day 0 shows no date, and a midnight shows no time.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // -1.5 has day -1, which is 1899/12/29, and its fraction is still read as a positive half
        // day, which is noon.
        EXPECT_REL(core::dateSerial(k.parts), k.serial);
        core::DateParts back = core::dateParts(k.serial);
        EXPECT_EQ(back.year, k.parts.year);
        EXPECT_EQ(back.month, k.parts.month);
        EXPECT_EQ(back.day, k.parts.day);
        EXPECT_EQ(back.hour, k.parts.hour);
        EXPECT_EQ(back.minute, k.parts.minute);
        EXPECT_EQ(back.second, k.parts.second);
        EXPECT_EQ(core::toText(Variant::date(k.serial)), k.text);
        EXPECT_EQ(core::toDouble(Variant::date(k.serial)), k.serial);
    }
    // Impossible dates, serials past 9999/12/31 and NaN all raise an overflow.
    EXPECT_EQ(errorOf([] { core::dateSerial({2023, 2, 29, 0, 0, 0}); }), core::kErrOverflow);
    EXPECT_EQ(errorOf([] { core::dateSerial({2023, 13, 1, 0, 0, 0}); }), core::kErrOverflow);
    EXPECT_EQ(errorOf([] { core::dateParts(3e6); }), core::kErrOverflow);
    EXPECT_EQ(errorOf([] { core::dateParts(std::nan("")); }), core::kErrOverflow);
    // A date never equals the plain number of the same serial.
    EXPECT_FALSE(Variant::date(1.0) == Variant(1.0));
}

TEST(DateValues, ADateCrossesTheCInterfaceAsADate) {
    ZelValue v{};
    // A date crosses as ZEL_DATE with its serial in number and comes back as a date. releaseAbi
    // ends the value's life.
    exports::toAbi(Variant::date(45000.5), &v);
    EXPECT_EQ(v.kind, ZEL_DATE);
    EXPECT_EQ(v.number, 45000.5);
    EXPECT_EQ(exports::fromAbi(v), Variant::date(45000.5));
    exports::releaseAbi(&v);
}

}  // namespace
}  // namespace zel::test
