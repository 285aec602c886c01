// The clock and its seam, date texts (CDate) and the calendar day of a date.
#include <gtest/gtest.h>

#include "core/convert.hpp"
#include "core/datetime.hpp"
#include "core/errors.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

using core::Variant;

// Builds a serial from parts, with the time of day defaulting to midnight.
double serialOf(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return core::dateSerial(core::DateParts{y, mo, d, h, mi, s});
}

TEST(DateTexts, ReadAsTheirDates) {
    struct Case {
        const char* text;
        double serial;
    };
    // Accepted forms are dates with slashes or hyphens, an optional time with or without seconds,
    // spaces around the parts, and a time alone, which falls on day 0.
    const Case cases[] = {
        {"2024/5/1", serialOf(2024, 5, 1)},
        {"2024/05/01 13:45:10", serialOf(2024, 5, 1, 13, 45, 10)},
        {"2024-05-01 13:45", serialOf(2024, 5, 1, 13, 45, 0)},
        {"  2024/5/1  7:08:09 ", serialOf(2024, 5, 1, 7, 8, 9)},
        {"13:45:10", serialOf(1899, 12, 30, 13, 45, 10)},
        {"2024/02/29", serialOf(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        auto s = core::parseDateText(c.text);
        ASSERT_TRUE(s.has_value()) << c.text;
        EXPECT_EQ(*s, c.serial) << c.text;
    }
    // Rejected are incomplete dates, trailing text, impossible days or months, mixed separators,
    // hour 25, an hour with no minutes, minute 60, a five-digit year and a four-part time.
    for (const char* bad : {"", "2024", "2024/5", "2024/5/1x", "2024/13/1", "2023/02/29", "2024/5-1", "25:00",
                            "2024/5/1 12", "2024/5/1 12:60", "昨日", "12345/1/1", "2024/5/1 1:2:3:4"})
        EXPECT_FALSE(core::parseDateText(bad).has_value()) << bad;
}

TEST(DateTexts, CDateOfCellValues) {
    EXPECT_EQ(core::toDateTime(Variant()), 0.0);
    EXPECT_EQ(core::toDateTime(Variant(45413.5)), 45413.5);
    EXPECT_EQ(core::toDateTime(Variant::date(45413.25)), 45413.25);
    EXPECT_EQ(core::toDateTime(Variant(std::string("2024/5/1 12:00:00"))), serialOf(2024, 5, 1, 12));
    EXPECT_EQ(errorOf([] { core::toDateTime(Variant(std::string("abc"))); }), core::kErrTypeMismatch);
    // Digits alone are not a date text, even though the digits form a valid serial.
    EXPECT_EQ(errorOf([] { core::toDateTime(Variant(std::string("45413"))); }), core::kErrTypeMismatch);
    // A serial of 1e9 lies past the last representable date, so it overflows.
    EXPECT_EQ(errorOf([] { core::toDateTime(Variant(1e9)); }), core::kErrOverflow);
    EXPECT_EQ(errorOf([] { core::toDateTime(Variant::error(2042)); }), core::kErrTypeMismatch);
    // dateOnly drops the time of day and keeps midnight of the same day.
    EXPECT_EQ(core::dateOnly(serialOf(2024, 5, 1, 23, 59, 59)), serialOf(2024, 5, 1));
}

TEST(Clock, GivesWholeSecondsAndTakesASeam) {
    // The seam puts the clock 0.3 seconds past a whole second, and now() drops that fraction.
    core::setClock([] { return serialOf(2024, 5, 1, 13, 45, 10) + 0.3 / 86400.0; });
    EXPECT_EQ(core::now(), serialOf(2024, 5, 1, 13, 45, 10));
    // The value survives its text.
    EXPECT_EQ(core::parseDateText(core::formatDate(core::now())), core::now());
    // An empty function restores the system clock. Its reading must be later than 2020 and also a
    // whole second, so it round-trips through its parts.
    core::setClock({});
    double n = core::now();
    EXPECT_GT(n, serialOf(2020, 1, 1));
    EXPECT_EQ(core::dateSerial(core::dateParts(n)), n);
}

}  // namespace
}  // namespace zel::test
