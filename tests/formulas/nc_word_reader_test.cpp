// The NC word reader: words, comments, the three modes, the duplicate positioning message and the
// leading-number reading.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/convert.hpp"
#include "core/errors.hpp"
#include "formulas/calc_util.hpp"
#include "formulas/entry_call.hpp"
#include "support/fixture.hpp"

ZEL_DECLARE_FORMULA(CalcUtil, readNcWord);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWordText);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWordValue);

namespace zel::test {
namespace {

namespace cu = formulas::CalcUtil;
using core::Variant;

const char* const kDuplicate = "位置決めのGコードが重複しています";

bool isText(const Variant& v, const std::string& t) { return v.isString() && v.asString() == t; }

TEST(NcWordReader, WordsOfTheStringAndValueModes) {
    struct Case {
        const char* line;
        const char* address;
        const char* expected;
    } cases[] = {
        {"G01 X12.5 Y-3.0 (X99)", "X", "12.5"},  // the X99 in the comment is not seen
        {"G01 X12.5 Y-3.0 (X99)", "Y", "-3.0"},
        {"X1X2", "X", "2"},  // the last word wins
        {"XA", "X", ""},     // no word after the letter
        {"X-", "X", "-"},    // a lone sign is a word
        {"X", "X", ""},      // past the end of the line
        {"", "X", ""},
        {"X+1.2.3Y", "X", "+1.2.3"},  // digits and points continue a word
        {"X1-2", "X", "1"},           // a sign only starts one
        {"(X5) X6 (X7", "X", "6"},    // an open comment runs to the end
        {"X5)X6", "X", "6"},          // a lone ")" changes nothing
        {"X1 x2", "x", "2"},          // case matters
        {"Ｘ1 X2", "Ｘ", "1"},        // a full-width letter is another letter
        {"G01 X12", "XY", ""},        // an address of two characters never matches
        {"N10 G1 X.5", "X", ".5"},
        // a character outside the basic plane is two units of the host's text, neither of which
        // equals an address: it never matches and never starts or continues a word
        {"𠮷1 X2", "𠮷", ""},
        {"𠮷X5𠮷X6", "X", "6"},
        {"X𠮷1", "X", ""},
        {"X1𠮷2", "X", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isText(cu::readNcWord(c.line, c.address, "string"), c.expected)) << c.line << " / " << c.address;
        EXPECT_TRUE(isText(cu::readNcWord(c.line, c.address, "value"), c.expected)) << c.line << " / " << c.address;
    }
    EXPECT_TRUE(isText(cu::readNcWordValue("P891", "P"), "891"));
    EXPECT_TRUE(isText(cu::readNcWordText("G01 X12.5", "X"), "12.5"));
}

// An address that is no letter carries no word, in every mode, whatever follows it in the line:
// the empty text, as for an absent word (not the digits after a point or a sign of another word).
TEST(NcWordReader, AnAddressThatIsNoLetterGivesTheEmptyText) {
    const std::pair<const char*, const char*> cases[] = {
        {"X1.5 Y-2", "."}, {"X1.5 Y-2", "-"}, {"X+5", "+"},   {"X12", "1"},     {"(A)5", ")"},
        {"N10 X5", " "},   {"X=5", "="},      {"X.5.5", "."}, {"G01X-.5", "-"},
    };
    for (const auto& [line, address] : cases) {
        for (const char* mode : {"value", "string", "G0123", "5"}) {
            SCOPED_TRACE(std::string(line) + " / " + address + " / " + mode);
            EXPECT_TRUE(isText(cu::readNcWord(line, address, mode), ""));
        }
        EXPECT_TRUE(isText(cu::readNcWordValue(line, address), ""));
    }
    // letters of either case still read
    EXPECT_TRUE(isText(cu::readNcWordValue("x1.5", "x"), "1.5"));
    EXPECT_TRUE(isText(cu::readNcWordValue("Z-2", "Z"), "-2"));
}

TEST(NcWordReader, SkipModeComparesTheFirstWordOnly) {
    struct Case {
        const char* line;
        const char* address;
        const char* mode;
        bool skip;
    } cases[] = {
        {"P891", "P", "891", true},    {"P891", "P", "892", false},
        {"P0891", "P", "891.0", true},                               // values, not texts, are compared
        {"M3 M30", "M", "30", false},                                // only the first M word counts
        {"M30 M3", "M", "30", true},   {"N10 X5", "X", "", false},   // an empty mode is the number 0
        {"N10 X0", "X", "", true},     {"X5", "X", "5E0", true},     // the mode's exponent is read
        {"X1500", "X", "1.5E3", true}, {"X5", "X", "Value", false},  // another case of "value" is a number: 0
        {"X0", "X", "Value", true},
    };
    for (const auto& c : cases) {
        Variant r = cu::readNcWord(c.line, c.address, c.mode);
        if (c.skip)
            EXPECT_TRUE(isText(r, "skip")) << c.line << " / " << c.mode;
        else
            EXPECT_TRUE(r.isEmpty()) << c.line << " / " << c.mode;
    }
    // no word at all: the empty text, in every mode
    EXPECT_TRUE(isText(cu::readNcWord("N10", "X", "891"), ""));
}

TEST(NcWordReader, LeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"01", 1},       {"1.5.3", 1.5},   {"-", 0},           {"P891", 0},   {"", 0},   {"12X", 12},
        {" 8 91", 891},  {"\t-2.5", -2.5}, {"+.5", 0.5},       {".", 0},      {"1.", 1}, {"--5", 0},
        {"1.5E3", 1500}, {"2e-1", 0.2},    {"1E", 1},          {"1E+", 1},    {"E5", 0}, {"1 E 2", 100},
        {"&H10", 0},     {"1D2", 1},       {"3.0003", 3.0003}, {"1e-400", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cu::leadingNumber(c.text), c.value) << "'" << c.text << "'";
    EXPECT_THROW(cu::leadingNumber("1E400"), core::RuntimeError);
    EXPECT_THROW(cu::leadingNumber("9E99999999999999999999"), core::RuntimeError);
}

class NcWordReaderEntries : public WorkbookTest {
protected:
    Result read(const char* line, const char* address, const char* mode) {
        return callFormula(zel_CalcUtil_readNcWord, {txt(line), txt(address), txt(mode)});
    }
};

TEST_F(NcWordReaderEntries, PositioningCodes) {
    struct Case {
        const char* line;
        int32_t kind;
        double value;
        size_t messages;
    } cases[] = {
        {"G00 G01", ZEL_DOUBLE, 1, 1},  // two positioning codes: the message, then the last one
        {"G90 G01", ZEL_DOUBLE, 1, 0},
        {"G01 G90", ZEL_STRING, 0, 0},  // the last G word replaces the result
        {"G03", ZEL_DOUBLE, 3, 0},
        {"G3.5", ZEL_STRING, 0, 0},
        {"G-0", ZEL_DOUBLE, 0, 0},
        {"N10 X5", ZEL_STRING, 0, 0},  // no G word: the empty text
        {"G01 (G00) G02 G03", ZEL_DOUBLE, 3, 1},
    };
    for (const auto& c : cases) {
        dialogs().shown.clear();
        Result r = read(c.line, "G", "G0123");
        EXPECT_EQ(r.kind, c.kind) << c.line;
        if (c.kind == ZEL_DOUBLE) {
            EXPECT_EQ(r.number, c.value) << c.line;
        } else {
            EXPECT_EQ(r.text, "") << c.line;
        }
        ASSERT_EQ(dialogs().shown.size(), c.messages) << c.line;
        if (c.messages == 1) {
            EXPECT_EQ(dialogs().shown[0].prompt, kDuplicate);
            EXPECT_EQ(dialogs().shown[0].buttons, 0);
            EXPECT_EQ(dialogs().shown[0].title, "");
        }
    }
}

TEST_F(NcWordReaderEntries, ModesThroughTheEntries) {
    EXPECT_TRUE(read("G01 X12.5 Y-3.0 (X99)", "X", "value").isText("12.5"));
    EXPECT_TRUE(read("P891", "P", "891").isText("skip"));
    EXPECT_TRUE(read("P891", "P", "892").isEmpty());
    // a number as the mode is its text
    EXPECT_TRUE(callFormula(zel_CalcUtil_readNcWord, {txt("P891"), txt("P"), num(891)}).isText("skip"));
    EXPECT_TRUE(callFormula(zel_CalcUtil_readNcWordText, {txt("X1X2"), txt("X")}).isText("2"));
    EXPECT_TRUE(callFormula(zel_CalcUtil_readNcWordValue, {txt("P891"), txt("P")}).isText("891"));
    EXPECT_TRUE(callFormula(zel_CalcUtil_readNcWordValue, {emptyValue(), txt("P")}).isText(""));
    EXPECT_TRUE(callFormula(zel_CalcUtil_readNcWordValue, {txt("X1.5"), txt(".")}).isText(""));
    EXPECT_TRUE(callFormula(zel_CalcUtil_readNcWordValue, {txt("X-3"), txt("-")}).isText(""));
    // a mode out of the double range
    EXPECT_TRUE(read("X1", "X", "1E999").isValueError());
    EXPECT_TRUE(dialogs().shown.empty());
}

}  // namespace
}  // namespace zel::test
