// Credit blocks and the credit footer: merges, alignments, Locked, the hyperlink and the
// protection of the active sheet; and the events switch.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <algorithm>
#include <string>

#include "formulas/credit_texts.hpp"
#include "formulas/entry_call.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

// Each line makes the library's exported procedure callable here as zel_<module>_<name>, the
// symbol the tests hand to callProcedure.
ZEL_DECLARE_PROCEDURE(SheetUtilities, writeCreditBlock);
ZEL_DECLARE_PROCEDURE(SheetUtilities, writeConversionSheetCredit);
ZEL_DECLARE_PROCEDURE(SheetUtilities, writeGearSheetCredit);
ZEL_DECLARE_PROCEDURE(SheetUtilities, writeProfileCheckCredit);
ZEL_DECLARE_PROCEDURE(SheetUtilities, writeThicknessSheetCredit);
ZEL_DECLARE_PROCEDURE(SheetUtilities, eventsOn);
ZEL_DECLARE_PROCEDURE(CalcUtil, writeCreditFooter);

namespace zel::test {
namespace {

// Horizontal alignment codes as the sheet reports them; the tests compare them as plain numbers
// with what horizontalAlignment returns.
constexpr int32_t kLeft = -4131, kCentre = -4108, kRight = -4152;
// The credit texts are copied into std::string so that EXPECT_EQ compares their contents with what
// the sheet holds.
const std::string kLine(formulas::credits::kBlockLine);
const std::string kFooter(formulas::credits::kFooterLine);
const std::string kLink(formulas::credits::kLinkAddress);
// The label written to the left of the link in each block and in the footer.
const std::string kLabel = "ホームページ ⇒";

class CreditLines : public WorkbookTest {
protected:
    // Dereferences the parse result unchecked, so every address passed in must be valid A1 text.
    static host::CellRange at(const char* a1) { return *a1::parse(a1); }
    // Needs a merge equal to the whole range; a larger or smaller merge covering the same cells
    // does not count.
    static bool hasMerge(const standin::Sheet& s, const char* a1) {
        auto r = at(a1);
        return std::find(s.merges().begin(), s.merges().end(), r) != s.merges().end();
    }
    // Reads the top-left cell only; l starts false, so a call that leaves it unwritten reports the
    // cell as unlocked.
    static bool locked(standin::Sheet& s, const char* a1) {
        auto r = at(a1);
        bool l = false;
        s.locked(r.row1, r.column1, l);
        return l;
    }
    // Reads the top-left cell; when no alignment is set, the empty optional differs from any
    // expected code.
    static std::optional<int32_t> alignment(const standin::Sheet& s, const char* a1) {
        auto r = at(a1);
        return s.horizontalAlignment(r.row1, r.column1);
    }
    // A value of another kind gives a marker text, so a mismatch shows in the failure message
    // instead of passing as an empty string.
    static std::string text(const standin::Sheet& s, const char* a1) {
        auto v = s.get(a1);
        return v.kind == host::CellKind::Text ? v.text : "<not a text>";
    }
    // One merged, aligned range of the block and what it holds.
    void expectPart(standin::Sheet& s, const char* range, const char* topLeft, const std::string& value, int32_t align,
                    bool isLocked) {
        SCOPED_TRACE(range);
        EXPECT_TRUE(hasMerge(s, range));
        EXPECT_EQ(text(s, topLeft), value);
        EXPECT_EQ(alignment(s, range), align);
        auto r = at(range);
        for (int64_t c = r.column1; c <= r.column2; ++c) {
            // Starts at the opposite of the expectation, so a locked() call that writes nothing
            // fails the check instead of passing by default.
            bool l = !isLocked;
            s.locked(r.row1, c, l);
            EXPECT_EQ(l, isLocked) << "column " << c;
        }
    }
    void expectLink(const standin::Sheet& s, const char* range) {
        // ASSERT ends the helper on a wrong count before index 0 is read; the link must also show
        // its own address as its text.
        ASSERT_EQ(s.hyperlinks().size(), 1u);
        EXPECT_EQ(s.hyperlinks()[0].anchor, at(range));
        EXPECT_EQ(s.hyperlinks()[0].address, kLink);
        EXPECT_EQ(s.hyperlinks()[0].textToDisplay, kLink);
    }
};

TEST_F(CreditLines, GearSheetCredit) {
    standin::Sheet& s = sheet("wsHobGeneration");
    s.select();
    // Protected before the call and expected to be protected after it, with the link cells E32:F32
    // left unlocked.
    s.protect({});
    callProcedure(zel_SheetUtilities_writeGearSheetCredit, {});
    expectPart(s, "C31:F31", "C31", kLine, kLeft, true);
    expectPart(s, "C32:D32", "C32", kLabel, kCentre, true);
    expectPart(s, "E32:F32", "E32", kLink, kLeft, false);
    expectLink(s, "E32:F32");
    EXPECT_TRUE(s.isProtected());
}

// Each procedure writes to its own fixed sheet: a line row across the block, then below it a label
// of two columns and the link over the rest of that row.
TEST_F(CreditLines, FixedPlacements) {
    struct Case {
        ZelProcedureFn entry;
        const char* sheet;
        const char *line, *lineCell, *label, *labelCell, *link, *linkCell;
    } cases[] = {
        {zel_SheetUtilities_writeConversionSheetCredit, "wsGearDataConversion", "D18:G18", "D18", "D19:E19", "D19",
         "F19:G19", "F19"},
        {zel_SheetUtilities_writeProfileCheckCredit, "wsHobProfileCheck", "M27:Q27", "M27", "M28:N28", "M28", "O28:Q28",
         "O28"},
        {zel_SheetUtilities_writeThicknessSheetCredit, "wsThicknessConversion", "I20:L20", "I20", "I21:J21", "I21",
         "K21:L21", "K21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        standin::Sheet& s = sheet(c.sheet);
        s.setVisible(-1);  // hidden at start: shown, as the buttons that write it show it
        s.select();
        callProcedure(c.entry, {});
        expectPart(s, c.line, c.lineCell, kLine, kLeft, true);
        expectPart(s, c.label, c.labelCell, kLabel, kCentre, true);
        expectPart(s, c.link, c.linkCell, kLink, kLeft, false);
        expectLink(s, c.link);
        EXPECT_TRUE(s.isProtected());
    }
}

TEST_F(CreditLines, BlockOnASheetGivenByTheCaller) {
    standin::Sheet& s = sheet("wsMenu");
    s.select();
    // Arguments are tab name, first column, row, last column and link column: 2, 40, 8, 5 give the
    // line B40:H40, the label B41:D41 and the link E41:H41. The sheet is unprotected beforehand,
    // yet protected afterwards.
    callProcedure(zel_SheetUtilities_writeCreditBlock, {txt("wsMenu"), num(2), num(40), num(8), num(5)});
    expectPart(s, "B40:H40", "B40", kLine, kLeft, true);
    expectPart(s, "B41:D41", "B41", kLabel, kCentre, true);
    expectPart(s, "E41:H41", "E41", kLink, kLeft, false);
    EXPECT_TRUE(s.isProtected());
}

TEST_F(CreditLines, Footer) {
    standin::Sheet& s = sheet("wsMakeProgram");
    s.select();
    s.protect({});
    std::string tab = s.tabName();
    // Column 10 and row 40 put the footer unmerged in J40 and the label in H41, two columns left,
    // and merge the link over I41:J41, ending at column 10.
    callProcedure(zel_CalcUtil_writeCreditFooter, {txt(tab.c_str()), num(10), num(40)});
    EXPECT_EQ(text(s, "J40"), kFooter);
    EXPECT_EQ(alignment(s, "J40"), kRight);
    EXPECT_TRUE(locked(s, "J40"));
    EXPECT_FALSE(hasMerge(s, "J40"));
    EXPECT_EQ(text(s, "H41"), kLabel);
    EXPECT_EQ(alignment(s, "H41"), kRight);
    EXPECT_TRUE(locked(s, "H41"));
    expectPart(s, "I41:J41", "I41", kLink, kCentre, false);
    expectLink(s, "I41:J41");
    EXPECT_TRUE(s.isProtected());
}

TEST_F(CreditLines, FooterLeftOfColumnOneStopsAtThatStep) {
    standin::Sheet& s = sheet("wsMakeProgram");
    s.select();
    s.protect({});
    std::string tab = s.tabName();
    // col 2: the label would lie in column 0
    callProcedure(zel_CalcUtil_writeCreditFooter, {txt(tab.c_str()), num(2), num(40)});
    EXPECT_EQ(text(s, "B40"), kFooter);  // what was written stays
    EXPECT_TRUE(s.hyperlinks().empty());
    EXPECT_FALSE(s.isProtected());          // the error came after the unprotect
    ASSERT_EQ(dialogs().shown.size(), 1u);  // and it is told
    // rfind from position 0 can only match at index 0, so this checks that the prompt begins with
    // the not-completed text.
    EXPECT_EQ(dialogs().shown[0].prompt.rfind(zel::core::kNotCompleted, 0), 0u);
    // an unknown tab name fails at the first write, after the active sheet was unprotected
    s.protect({});
    callProcedure(zel_CalcUtil_writeCreditFooter, {txt("no such sheet"), num(10), num(40)});
    EXPECT_FALSE(s.isProtected());
    EXPECT_TRUE(s.hyperlinks().empty());
}

TEST_F(CreditLines, EventsOn) {
    app().setEnableEvents(false);
    callProcedure(zel_SheetUtilities_eventsOn, {});
    EXPECT_TRUE(app().enableEvents());
    // A second call with events already on leaves them on.
    callProcedure(zel_SheetUtilities_eventsOn, {});
    EXPECT_TRUE(app().enableEvents());
}

}  // namespace
}  // namespace zel::test
