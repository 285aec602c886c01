// The calendar form: the month grid (the first weekday's label, the month's length, leap
// Februaries), the selected day marked grey, the year and month lists built at opening, the
// month buttons across a year, the pick of a day into selectedDate and dateChosen, and the refusal
// of dates that do not exist.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/runtime.hpp"
#include "db/database_connection.hpp"
#include "forms/calendar_form.hpp"
#include "support/fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;
namespace cal = forms::CalendarForm;

constexpr int32_t kGrey = 0xC8C8C8;  // RGB(200, 200, 200)

double serial(int32_t y, int32_t m, int32_t d) { return core::dateSerial(core::DateParts{y, m, d, 0, 0, 0}); }

class CalendarFormTest : public WorkbookTest {
protected:
    // The form's default instance (created, with its Initialize, on first reference).
    standin::Form& form() {
        auto* f = dynamic_cast<standin::Form*>(host->forms.form("CalendarForm"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    bool isOpen() { return host->forms.loaded("CalendarForm") != nullptr; }
    standin::Control& control(const std::string& name) {
        standin::Control* c = form().controlNamed(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    std::string value(const char* box) {
        std::string t;
        control(box).text(t);
        return t;
    }
    std::vector<std::string> list(const char* box) {
        std::vector<std::string> items;
        int32_t n = 0;
        control(box).listCount(n);
        for (int32_t i = 0; i < n; ++i) {
            std::string item;
            control(box).listItem(i, 0, item);
            items.push_back(item);
        }
        return items;
    }
    // The user picks or types a value into a combo box.
    void enter(const char* box, const std::string& text) { control(box).setValue(host::CellValue::ofText(text)); }
    void show(int32_t year, int32_t month) {
        enter("ComboBox1", std::to_string(year));
        enter("ComboBox2", std::to_string(month));
    }
    void click(const std::string& name) { control(name).click(); }
    std::string caption(int32_t n) {
        std::string c;
        control("Label" + std::to_string(n)).caption(c);
        return c;
    }
    std::vector<std::string> captions() {
        std::vector<std::string> all;
        for (int32_t n = 1; n <= cal::kDayLabelCount; ++n) all.push_back(caption(n));
        return all;
    }
    // The labels shown grey.
    std::vector<int32_t> grey() {
        std::vector<int32_t> labels;
        for (int32_t n = 1; n <= cal::kDayLabelCount; ++n) {
            int32_t colour = 0;
            control("Label" + std::to_string(n)).backColor(colour);
            if (colour == kGrey)
                labels.push_back(n);
            else
                EXPECT_EQ(colour, standin::kButtonFaceColor) << "Label" << n;
        }
        return labels;
    }
    // The captions of a month whose 1st stands in label first and which has `days` days.
    static std::vector<std::string> grid(int32_t first, int32_t days) {
        std::vector<std::string> all(cal::kDayLabelCount);
        for (int32_t d = 1; d <= days; ++d) all[first + d - 2] = std::to_string(d);
        return all;
    }
    static std::vector<std::string> years(int32_t from, int32_t to) {
        std::vector<std::string> all;
        for (int32_t y = from; y <= to; ++y) all.push_back(std::to_string(y));
        return all;
    }
};

TEST(CalendarDates, MonthLengthsWeekdaysAndTheTextOfADate) {
    EXPECT_EQ(cal::daysInMonth(2024, 2), 29);
    EXPECT_EQ(cal::daysInMonth(2023, 2), 28);
    EXPECT_EQ(cal::daysInMonth(2000, 2), 29);
    EXPECT_EQ(cal::daysInMonth(1900, 2), 28);
    EXPECT_EQ(cal::daysInMonth(2024, 4), 30);
    EXPECT_EQ(cal::daysInMonth(2024, 12), 31);
    EXPECT_EQ(cal::daysInMonth(2024, 13), 0);

    // Sunday = 1 .. Saturday = 7; day 0 (1899-12-30) was a Saturday; the time plays no part.
    EXPECT_EQ(cal::weekday(0), 7);
    EXPECT_EQ(cal::weekday(1), 1);
    EXPECT_EQ(cal::weekday(-1), 6);
    EXPECT_EQ(cal::weekday(-1.75), 6);
    EXPECT_EQ(cal::weekday(45000), 4);  // 2023-03-15, a Wednesday
    EXPECT_EQ(cal::weekday(45000.9), 4);

    struct Case {
        const char* text;
        std::optional<double> date;
    };
    const Case cases[] = {
        {"2024/6/9", serial(2024, 6, 9)},
        {"2024/2/29", serial(2024, 2, 29)},
        {" 2024 / 06 / 09 ", serial(2024, 6, 9)},
        {"100/1/1", serial(100, 1, 1)},
        {"9999/12/31", serial(9999, 12, 31)},
        {"2023/2/29", std::nullopt},
        {"1900/2/29", std::nullopt},
        {"2024/4/31", std::nullopt},
        {"2024/13/1", std::nullopt},
        {"2024/0/1", std::nullopt},
        {"2024/1/0", std::nullopt},
        {"99/1/1", std::nullopt},
        {"10000/1/1", std::nullopt},
        {"2024/1/", std::nullopt},
        {"2024/1", std::nullopt},
        {"2024/1/1/1", std::nullopt},
        {"2024/+1/5", std::nullopt},
        {"2024/1.5/3", std::nullopt},
        {"2024/-1/3", std::nullopt},
        {"２０２４/1/1", std::nullopt},
        {"99999999999999999999/1/1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(cal::dateFromText(c.text), c.date) << c.text;
}

TEST_F(CalendarFormTest, OpensOnTheMonthOfTheSelectedDateWithThatDayGrey) {
    cn::state().selectedDate = serial(2024, 5, 15);
    form();
    EXPECT_EQ(list("ComboBox1"), years(2021, 2027));
    EXPECT_EQ(list("ComboBox2"),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(value("ComboBox1"), "2024");
    EXPECT_EQ(value("ComboBox2"), "5");
    EXPECT_EQ(captions(), grid(4, 31));
    EXPECT_EQ(caption(18), "15");
    EXPECT_EQ(grey(), std::vector<int32_t>{18});
    EXPECT_FALSE(cn::state().dateChosen);
}

TEST_F(CalendarFormTest, NeverSetTheDateOpensOnDecember1899) {
    form();
    EXPECT_EQ(list("ComboBox1"), years(1896, 1902));
    EXPECT_EQ(value("ComboBox1"), "1899");
    EXPECT_EQ(value("ComboBox2"), "12");
    EXPECT_EQ(captions(), grid(6, 31));
    EXPECT_EQ(grey(), std::vector<int32_t>{35});
}

TEST_F(CalendarFormTest, EachMonthStartsUnderTheWeekdayOfItsFirstAndRunsItsLength) {
    cn::state().selectedDate = serial(2024, 5, 15);
    struct Case {
        int32_t year, month, firstLabel, days;
    };
    const Case cases[] = {
        {2025, 3, 7, 31},                    // a Saturday first: the 31st in the last label
        {2015, 2, 1, 28},                    // a Sunday first, four whole weeks
        {2024, 2, 5, 29},                    // leap February
        {2023, 2, 4, 28}, {2000, 2, 3, 29},  // a leap century
        {1900, 2, 5, 28},                    // a century that is no leap year
        {2100, 2, 2, 28}, {2024, 6, 7, 30}, {2024, 4, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
        show(c.year, c.month);
        EXPECT_EQ(captions(), grid(c.firstLabel, c.days));
        EXPECT_TRUE(grey().empty());  // not the month of the selected date
    }
    show(2024, 5);
    EXPECT_EQ(grey(), std::vector<int32_t>{18});
}

TEST_F(CalendarFormTest, ASelectedDateWithATimeOfDayMarksNoDay) {
    cn::state().selectedDate = serial(2024, 5, 15) + 0.5;
    form();
    EXPECT_EQ(value("ComboBox2"), "5");
    EXPECT_EQ(captions(), grid(4, 31));
    EXPECT_TRUE(grey().empty());
}

TEST_F(CalendarFormTest, TheMonthButtonsStepAcrossTheYear) {
    cn::state().selectedDate = serial(2024, 5, 15);
    form();

    show(2027, 12);
    click("CommandButton_next");
    EXPECT_EQ(value("ComboBox1"), "2028");
    EXPECT_EQ(value("ComboBox2"), "1");
    EXPECT_EQ(list("ComboBox1"), years(2021, 2027));  // the list is not rebuilt
    EXPECT_EQ(captions(), grid(7, 31));               // 2028-01-01 is a Saturday

    click("CommandButton_previous");
    EXPECT_EQ(value("ComboBox1"), "2027");
    EXPECT_EQ(value("ComboBox2"), "12");
    EXPECT_EQ(captions(), grid(4, 31));

    show(2024, 1);
    click("CommandButton_previous");
    EXPECT_EQ(value("ComboBox1"), "2023");
    EXPECT_EQ(value("ComboBox2"), "12");
    EXPECT_EQ(captions(), grid(6, 31));

    // Step month by month back to the selected date's month: grey only there.
    for (int32_t step = 1; step <= 4; ++step) {
        click("CommandButton_next");
        EXPECT_TRUE(grey().empty());
    }
    click("CommandButton_next");
    EXPECT_EQ(value("ComboBox1"), "2024");
    EXPECT_EQ(value("ComboBox2"), "5");
    EXPECT_EQ(grey(), std::vector<int32_t>{18});
    click("CommandButton_next");
    EXPECT_EQ(value("ComboBox2"), "6");
    EXPECT_EQ(captions(), grid(7, 30));
    EXPECT_TRUE(grey().empty());
}

TEST_F(CalendarFormTest, PickingADaySetsTheDateAndClosesTheForm) {
    cn::state().selectedDate = serial(2024, 5, 15);
    form();

    // Empty labels do nothing.
    show(2025, 3);
    for (int32_t n = 1; n <= 6; ++n) click("Label" + std::to_string(n));
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(cn::state().selectedDate, serial(2024, 5, 15));
    EXPECT_FALSE(cn::state().dateChosen);

    show(2024, 6);
    EXPECT_EQ(caption(15), "9");
    click("Label15");
    EXPECT_EQ(cn::state().selectedDate, serial(2024, 6, 9));
    EXPECT_TRUE(cn::state().dateChosen);
    EXPECT_FALSE(isOpen());

    // The next opening is built afresh around the new date.
    EXPECT_EQ(list("ComboBox1"), years(2021, 2027));
    EXPECT_EQ(value("ComboBox1"), "2024");
    EXPECT_EQ(value("ComboBox2"), "6");
    EXPECT_EQ(grey(), std::vector<int32_t>{15});

    // Closing with the close box keeps what was picked.
    ASSERT_EQ(form().unload(), host::kOk);
    EXPECT_EQ(cn::state().selectedDate, serial(2024, 6, 9));
    EXPECT_TRUE(cn::state().dateChosen);
}

TEST_F(CalendarFormTest, AModalShowReturnsWhenADayIsPicked) {
    cn::state().selectedDate = serial(2024, 2, 10);
    host->forms.onModal = [this](standin::Form&) { click("Label33"); };  // February 29
    ASSERT_EQ(form().show(true), host::kOk);
    EXPECT_EQ(cn::state().selectedDate, serial(2024, 2, 29));
    EXPECT_TRUE(cn::state().dateChosen);
    EXPECT_FALSE(isOpen());
}

TEST_F(CalendarFormTest, TypedYearsAndMonthsThatFormNoMonthAreRefused) {
    cn::state().selectedDate = serial(2024, 5, 15);
    form();
    const auto may = grid(4, 31);

    // A month or year that is no number, or forms no month of the host's dates: the labels keep
    // the month drawn last, and a pick from them changes nothing.
    for (const char* month : {"13", "0", "五", "-1"}) {
        SCOPED_TRACE(month);
        enter("ComboBox2", month);
        EXPECT_NE(core::lastEntryError().number, 0);
        EXPECT_EQ(captions(), may);
        click("Label18");
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(cn::state().selectedDate, serial(2024, 5, 15));
        EXPECT_FALSE(cn::state().dateChosen);
    }
    enter("ComboBox2", "5");
    for (const char* year : {"99", "10000", "40000", "2024年"}) {
        SCOPED_TRACE(year);
        enter("ComboBox1", year);
        EXPECT_NE(core::lastEntryError().number, 0);
        EXPECT_EQ(captions(), may);
        click("Label18");
        EXPECT_TRUE(isOpen());
        EXPECT_FALSE(cn::state().dateChosen);
    }

    // An empty box: the redraw does nothing; the month buttons on an empty month end at once.
    enter("ComboBox1", "2024");
    enter("ComboBox2", "");
    EXPECT_EQ(captions(), may);
    click("CommandButton_next");
    EXPECT_EQ(value("ComboBox2"), "");

    // Beyond the last year of the host's dates the step is refused, not wrapped.
    show(9999, 12);
    click("CommandButton_next");
    EXPECT_EQ(value("ComboBox1"), "10000");
    EXPECT_EQ(value("ComboBox2"), "1");
    EXPECT_EQ(captions(), grid(4, 31));  // December 9999 stays drawn (the 1st was a Wednesday)
    EXPECT_TRUE(isOpen());
}

}  // namespace
}  // namespace zel::test
