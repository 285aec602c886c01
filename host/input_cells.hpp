// The numeric inputs of a calculation, read through one reader that knows what each cell must
// hold. A cell that does not hold it (a text that is no number, an error value, an empty cell
// where 0 cannot be taken, a number outside what the cell allows) is refused by its sheet, cell
// and value: one message box (the cause, what to enter, the closing lines of the calculation),
// then the whole run stops (refuseAndStop, below) before the calculation writes anything.
// Screen updating and events come back on with the stop.
//
// A truth value is no number: TRUE and FALSE are refused as the cell shows them, not read as -1
// and 0. Nor is a number beyond kLargestInput, whatever the cell allows: every calculation
// reads its inputs here, so none of them meets a number too large for its arithmetic.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.hpp"
#include "host/workbook.hpp"

namespace zel::wb {

// What a numeric input must be. An empty cell reads 0 where 0 is allowed (Number, NonNegative),
// as the host language converts it; elsewhere it is refused as empty.
enum class Need : uint8_t {
    Number,       // any number
    Positive,     // above 0
    NonNegative,  // 0 or above
    NonZero,      // any number but 0
    Count,        // a whole number of at least 1
};

// The largest magnitude of a numeric input. No quantity of a gear, a tool or a machine move
// comes near it: lengths are millimetres (a gear of 100 m is 1e5), angles degrees, counts of
// teeth, steps and points far below it, and the NC program cannot take a number of more than
// 8 digits anyway. Far above it, the calculations' arithmetic fails: squares and products of
// two inputs (1e18 here) and the conversions to whole numbers stay well inside a double's range
// and exact integer arithmetic; 1e308 squared does not.
inline constexpr double kLargestInput = 1e9;
// kLargestInput as the refusal writes it.
inline constexpr std::string_view kLargestInputText = "1000000000";
// The smallest magnitude of a numeric input other than 0: its reciprocal, kLargestInput. The
// calculations divide by their inputs (a pitch counts its steps, an angle's tangent or sine sets a
// length, a rolling step divides the roll); a quotient of two inputs then stays within
// kLargestInput squared (1e18), as a product of two does. Far below it the arithmetic fails: 1 /
// 1e-320 is beyond a double's range, and below 2.2e-308 a double keeps fewer than its 15 digits
// (4.9e-324 holds one bit). No measure of a gear, a tool or a move comes near it either: the sheets
// show four decimals and the NC program writes three. A number closer to 0 than this, but not 0,
// is refused by its cell, whatever its domain.
inline constexpr double kSmallestInput = 1e-9;
// kSmallestInput as the refusal writes it.
inline constexpr std::string_view kSmallestInputText = "0.000000001";

// The words a refusal gives for a requirement: the noun of the cause ("正の数値") and of the
// request ("正の数値を入力してください").
std::string_view needNoun(Need need);
std::string_view needRequest(Need need);

// The domain of a numeric input: its requirement (Need) and, where the geometry of the
// calculation bounds it, the range it may hold, each end open or closed; a whole number where the
// input counts. An empty cell reads 0 where 0 lies in the domain, as the host language converts
// it; elsewhere it is refused as empty. Stated once per input cell, where the sheet's layout
// describes the cell (layout/<sheet>.hpp), and read through InputReader::number.
//
//     Domain(Need::Positive)                    above 0
//     Domain::atLeast(0).below(90)              0 or above, below 90 (0以上90未満の数値)
//     Domain::above(-90).below(90)              between -90 and 90, both ends excluded
//     Domain::atLeast(1).atMost(200).whole()    a whole number from 1 to 200
//     Domain().below(90)                        below 90
class Domain {
public:
    enum class End : uint8_t { None, Closed, Open };

    constexpr Domain(Need need = Need::Number) : need_(need) {}  // NOLINT: a requirement alone is a domain

    static constexpr Domain above(double low) { return Domain().withLow(low, End::Open); }
    static constexpr Domain atLeast(double low) { return Domain().withLow(low, End::Closed); }
    constexpr Domain below(double high) const { return withHigh(high, End::Open); }
    constexpr Domain atMost(double high) const { return withHigh(high, End::Closed); }
    // A whole number (a count of steps, teeth, points).
    constexpr Domain whole() const {
        Domain d = *this;
        d.whole_ = true;
        return d;
    }
    // An empty cell refused even where 0 lies in the domain: a measure that the user types, which
    // an empty cell does not give as 0 (a 0 typed is read and left to the caller's checks).
    constexpr Domain filled() const {
        Domain d = *this;
        d.filled_ = true;
        return d;
    }
    // 0 excluded from the range (a step whose sign sets a direction).
    constexpr Domain nonZero() const {
        Domain d = *this;
        d.need_ = Need::NonZero;
        return d;
    }

    Need need() const { return need_; }
    bool bounded() const { return low_ != End::None || high_ != End::None; }
    // Whether the range has both ends (so no number beyond kLargestInput lies in it).
    bool closedIn() const { return low_ != End::None && high_ != End::None; }
    // Whether x lies in the domain (x finite and within kLargestInput is the reader's part).
    bool holds(double x) const;
    // Whether an empty cell reads 0.
    bool emptyReadsZero() const;
    // The noun of the cause ("0以上90未満の数値") and the request ("0以上90未満の数値を入力してください。").
    std::string noun() const;
    std::string request() const;

    // The domain narrowed by a bound that the gear or another cell sets (a tooth thickness, a
    // root radius, the span of a path): the bound as a refusal quotes it, rounded towards the
    // inside to the kShownDecimals decimals the message shows and taken as a closed end, so that
    // the quoted bound is held and the next shown digit is not. `Computed::Open` where the bound
    // itself is impossible (the value must stay below or above it). Where the domain's own end is
    // tighter, it stays. A bound that is no finite number is run-time error 6 or 5 (its
    // computation failed: no refusal can quote it).
    enum class Computed : uint8_t { Closed, Open };
    // Where the bounds so shown would leave nothing though the bounds themselves leave room (a
    // tip round's height and a flute length within a shown digit of each other), both computed
    // ends are shown with as many more decimals (up to kMostShownDecimals) as that room needs.
    Domain atMostComputed(double bound, Computed end = Computed::Closed) const;
    Domain atLeastComputed(double bound, Computed end = Computed::Closed) const;
    // The ends of the range as a refusal shows them (0 where the range has no such end).
    double lowEnd() const { return low_ == End::None ? 0.0 : lowValue_; }
    double highEnd() const { return high_ == End::None ? 0.0 : highValue_; }
    // Whether no number lies in it: a narrowing that leaves nothing, so that no value of this
    // cell can meet the condition and the conflict lies with the other cells (refuseTogether).
    bool empty() const;

    constexpr bool operator==(const Domain&) const = default;

private:
    // The requirement written as the lower end of the range (above 0, 0 or above, a whole number
    // from 1), so that a narrowed range names both its ends ("0以上2.2151以下の数値").
    Domain requirementAsRange() const;
    // The domain with its computed ends shown to more decimals where the shown ones leave nothing
    // that the bounds themselves leave.
    Domain shownWithRoom() const;
    constexpr Domain withLow(double low, End end) const {
        Domain d = *this;
        d.lowValue_ = low;
        d.low_ = end;
        return d;
    }
    constexpr Domain withHigh(double high, End end) const {
        Domain d = *this;
        d.highValue_ = high;
        d.high_ = end;
        return d;
    }

    Need need_ = Need::Number;
    End low_ = End::None;
    End high_ = End::None;
    bool whole_ = false;
    bool filled_ = false;
    double lowValue_ = 0.0;
    double highValue_ = 0.0;
    // The bounds a narrowing computed, before their rounding to the shown decimals, and their ends
    // (End::None: the end is the domain's own).
    End lowComputed_ = End::None;
    End highComputed_ = End::None;
    double lowBound_ = 0.0;
    double highBound_ = 0.0;
};

// An input cell of a sheet that keeps one column per process: its row, its domain and, where the
// sheet's messages use one, its name. The layouts state each of their input cells so.
struct RowInput {
    int64_t row;
    Domain domain;
    std::string_view name = {};
};
// The form of an input cell that holds a word of the NC program rather than a bare number: an
// address before digits ("T12", "O1234", "#500": the prefix, then 1 to `digits` digits and
// nothing else, so that the cell's text is written as it stands), or a number with its unit after
// it ("3000rpm", "200mm/min": every occurrence of the unit taken out, the rest read as a number,
// and a number cell as its value). The number the word carries must lie in the input's domain.
struct WordForm {
    std::string_view prefix = {};
    std::string_view unit = {};
    int32_t digits = 0;
};
// The most digits a word of the NC program carries: the controllers it is written for read 8.
inline constexpr int32_t kNcWordDigits = 8;

// An input cell at one address; a word where `form` says so (read with InputReader::word).
struct CellInput {
    std::string_view a1;
    Domain domain;
    std::string_view name = {};
    WordForm form = {};
};
// An input cell of a table that keeps one row per item (the process table of the NC-program
// sheet, the list of macro names): its column, its domain, its name and the form of its word.
struct ColumnInput {
    int64_t column;
    Domain domain;
    std::string_view name = {};
    WordForm form = {};
};
// A word read from its cell: the cell's value as the cell holds it, its text (as the program
// writes it) and the number it carries.
struct Word {
    Variant cell;
    std::string text;
    double number = 0.0;
};

// A cell that holds one of the words its sheet offers (a choice): the words, compared byte for byte
// (no trimming, no width or case folding: "〇" is no "○", "あり " no "あり"), and whether an empty
// cell is a choice of its own (a mark left out: not chosen). Stated once per cell, where the
// sheet's layout describes it; read with InputReader::choice.
struct Choice {
    std::span<const std::string_view> words;
    bool emptyAllowed = false;
    std::string_view name = {};
};
// A text that the NC program writes inside a comment ("(" + text + ")"): the characters that the
// program's syntax reads there or around it are refused: the parentheses (a ")" ends the comment
// and puts the rest into the program's words), "%" (the end of the program for the controller)
// and control characters (a line break splits the block): the C0 controls, DEL, the C1 controls
// (U+0085 a line break among them) and the line and paragraph separators U+2028, U+2029. So is a
// text that is no UTF-8 (a stray byte, a cut character, an overlong form): the NC file is UTF-8
// text. Read with InputReader::commentText.
inline constexpr std::string_view kCommentSyntax = "()%";
// The most bytes (of its UTF-8 text) a comment text may hold. The program writes up to four of
// them into one block: a step switch's comment, "#<8 digits>=1(ON=1 OFF=0 " + a step's labels
// joined by spaces + ")", 24 + 4 × 48 + 3 = 219 characters at most; the program's name comes after
// "O" and its 8 digits. So every block the program writes from these texts stays within 256
// characters, the block that a controller's memory and its DNC transfer take line by line; a
// text's characters count as the bytes the file holds (a kana or kanji three).
inline constexpr size_t kCommentTextBytes = 48;
// The most characters of a cell's value that a refusal quotes: a longer one is cut on a character
// boundary and ends with "…" (quotedValue), so that a value of a million characters does not make
// a message of a million.
inline constexpr size_t kQuotedCharacters = 40;
// The texts a truth cell may hold for its two values (InputReader::truth).
inline constexpr std::string_view kTrueText = "True";
inline constexpr std::string_view kFalseText = "False";

// The statements of the cells that hold a word, a truth value or a text, beside CellInput: each
// carries its address and its words, stated once where the sheet's layout describes the cell and
// read through the reader's overload of its kind.
//
// A choice cell at its address, with the words it offers (InputReader::choice).
struct ChoiceInput {
    std::string_view a1;
    Choice choice;
};
// A choice cell of a table that keeps one row per item (the marks of the process table): its
// column and its words; the reader is given the row.
struct ColumnChoice {
    int64_t column;
    Choice choice;
};
// A choice cell of a sheet that keeps one column per process (a flank's machining switch): its row
// and its words; the reader is given the column.
struct RowChoice {
    int64_t row;
    Choice choice;
};
// A truth cell at its address: TRUE / FALSE, or the texts kTrueText / kFalseText
// (InputReader::truth).
struct TruthInput {
    std::string_view a1;
    std::string_view name = {};
};
// A text the NC program writes into a comment, at its address (InputReader::commentText).
struct CommentInput {
    std::string_view a1;
    std::string_view name = {};
};

// The words of a choice as a request offers them: "「あり」か「なし」", "「C-X」「C-Y-(X)」「X-Y」のいずれか".
std::string choiceWords(const Choice& choice);

// A cell's value as every refusal quotes it, in 「」: as the cell shows it (a truth value TRUE or
// FALSE), at most kQuotedCharacters characters of it (a longer one cut and ended with "…"), a byte
// that is no part of a UTF-8 character shown as U+FFFD, so that the message is text, and a control
// character written out (\r, \n, \t, any other as \u and four hexadecimal digits: \u2028,
// \u0085, \u000B), so that the value stays on its line of the message.
std::string quotedValue(const Variant& value);
std::string quotedText(std::string_view text);

// The decimals of a bound computed against the gear or another cell as a refusal shows it.
inline constexpr int32_t kShownDecimals = 4;
// The most decimals a computed bound is shown with, where two bounds lie within a shown digit of
// each other (Domain::atMostComputed): far below any size of a tool or a gear, and within the
// digits a double holds for the bounds of a gear's numbers.
inline constexpr int32_t kMostShownDecimals = 12;

// A bound computed against the gear or another cell as a refusal shows it: to four decimals,
// rounded towards the inside of the range it bounds (an upper bound down, a lower bound up), so
// that the value shown is one the check takes; as a cell shows the number.
std::string shownUpperBound(double bound);
std::string shownLowerBound(double bound);
// The address of Cells(row, column) as the refusals name it: "C24".
std::string cellAddress(int64_t row, int64_t column);

class InputReader {
public:
    // `label` names the sheet as the user knows it ("ホブ創成図"); `closing` and `closing2` are
    // the last lines of a refusal (the stop line of the calculation; a second one where the
    // caller's other checks close with two).
    InputReader(Sheet sheet, std::string_view label, std::string_view closing = core::kStopCalculation,
                std::string_view closing2 = {})
        : sheet_(sheet), label_(label), closing_(closing), closing2_(closing2) {}

    // The number of the cell, or the refusal and the stop of the run. `name` is the input's
    // name where the sheet's own messages use one ("歯数"); without it the cell is named alone.
    double number(std::string_view a1, Need need = Need::Number, std::string_view name = {}) const;
    double number(int64_t row, int64_t column, Need need = Need::Number, std::string_view name = {}) const;
    // The same against a domain: a value outside it is refused by its cell, with the domain's words.
    double number(std::string_view a1, const Domain& domain, std::string_view name = {}) const;
    double number(int64_t row, int64_t column, const Domain& domain, std::string_view name = {}) const;
    // The number of the cell where number() takes it against the domain; none where number()
    // would refuse it (the caller refuses it later, against a domain it has narrowed).
    std::optional<double> taken(int64_t row, int64_t column, const Domain& domain) const;
    // An input cell as its sheet's layout states it (the column of a per-process row).
    double number(const RowInput& input, int64_t column) const;
    double number(const CellInput& input) const;
    double number(const ColumnInput& input, int64_t row) const;
    // A cell that holds a word of the NC program (the input's form): the word, or the refusal
    // of a text of another form or a number outside the domain, and the stop of the run.
    Word word(const CellInput& input) const;
    Word word(const ColumnInput& input, int64_t row) const;

    // The word a choice cell holds (the empty text for an empty cell where that is a choice), or
    // the refusal of any other value by its cell: what it holds, the words it may hold, the
    // closing lines, and the stop of the run.
    std::string_view choice(std::string_view a1, const Choice& choice) const;
    std::string_view choice(int64_t row, int64_t column, const Choice& choice) const;
    // A truth cell: TRUE or FALSE as a check box of a form writes it, or their texts "True" and
    // "False" as a setting copied from its stored text writes them; any other text ("TRUE",
    // "yes"), a number or an empty cell is refused by its cell.
    bool truth(std::string_view a1, std::string_view name = {}) const;
    // A text the NC program writes into a comment (kCommentSyntax), as the cell gives it (an
    // empty cell: the empty text); one that holds a character of the program's syntax is refused
    // by its cell, the character named.
    std::string commentText(std::string_view a1, std::string_view name = {}) const;
    // The same for a cell as its sheet's layout states it.
    std::string_view choice(const ChoiceInput& input) const;
    std::string_view choice(const ColumnChoice& input, int64_t row) const;
    std::string_view choice(const RowChoice& input, int64_t column) const;
    bool truth(const TruthInput& input) const;
    std::string commentText(const CommentInput& input) const;

    // A cell read before (with a wider domain) refused against the domain that a condition on
    // another cell or the gear asks of it: the reader's refusal with that domain's words.
    [[noreturn]] void refuse(std::string_view a1, const Domain& domain, std::string_view name = {}) const;

    // The one refusal of a condition against the gear or another cell. The input, read before
    // through its stated domain, is refused against that domain narrowed by the condition
    // (Domain::atMostComputed, atLeastComputed): its cell and value, the cause (which follows the
    // value: "は…", the reason the geometry gives; empty: "は<the narrowed domain>ではありません。"),
    // the request written from the narrowed domain ("セルC19には0以上2.2151以下の数値を入力して
    // ください。"), the closing lines, and the stop of the run. A narrowed domain that is empty asks
    // for nothing that can be met: refuse the cells together instead (refuseTogether).
    [[noreturn]] void refuse(const RowInput& input, int64_t column, const Domain& narrowed,
                             std::string_view cause = {}) const;
    [[noreturn]] void refuse(const CellInput& input, const Domain& narrowed, std::string_view cause = {}) const;
    // x, the value read from the input, checked against the narrowed domain: refused as above
    // where the domain does not hold it.
    void require(const RowInput& input, int64_t column, double x, const Domain& narrowed,
                 std::string_view cause = {}) const;
    void require(const CellInput& input, double x, const Domain& narrowed, std::string_view cause = {}) const;
    // Cells that together make a conflict no bound of one of them settles: each named with its
    // value (in the order given), the cause ("は…"), the request to change one of them, the
    // closing lines, and the stop of the run.
    [[noreturn]] void refuseTogether(std::initializer_list<std::string_view> addresses, std::string_view cause) const;
    [[noreturn]] void refuseTogether(const std::vector<std::string>& addresses, std::string_view cause) const;
    // The same cells on one line, for a check that states its own words first and names the cells
    // that set what it refuses after them: each with its value (in the order given), the cause, then
    // the cells again before `request` ("セルC17、E17" + "を…にしてください。").
    std::string together(const std::vector<std::string>& addresses, std::string_view cause,
                         std::string_view request) const;
    // Two cells that should hold one value and do not, each pair of them: one line naming each pair
    // with its values (in the order given: "<label>のセルC33「1.2」とD33「0」が異なります。") and
    // asking each pair to hold the same value, or the same of the words of `choice` where the cells
    // hold a choice ("セルC33とD33を同じ値にしてください。").
    struct Pair {
        std::string first, second;
    };
    std::string unequal(const std::vector<Pair>& pairs, const Choice* choice = nullptr) const;
    // A conflict that each of several cells mends alone, each with the values of it that do (its
    // domain narrowed): one cell refused as refuse(input, column, narrowed, `alone`) refuses it;
    // several named with their values (in the order given), the cause `together`, and the request to
    // change one of them to a value of its range; the closing lines, and the stop of the run. So the
    // cell that was typed is named whichever of them it is, with the cell that mends it.
    struct Mending {
        const RowInput* input;
        int64_t column;
        Domain narrowed;
    };
    [[noreturn]] void refuseEither(const std::vector<Mending>& cells, std::string_view alone,
                                   std::string_view together) const;

    // A cell that holds a number of its need but fails a condition the caller states (against
    // another cell): the refusal in the reader's form, the cell and its value, the cause (which
    // follows the value: "は…"), the request and the closing lines, and the stop of the run.
    [[noreturn]] void refuse(std::string_view a1, std::string_view cause, std::string_view request) const;
    [[noreturn]] void refuse(int64_t row, int64_t column, std::string_view cause, std::string_view request) const;

    // The same reader whose refusals open with `heading` on a line of its own: the words a
    // calculation states for its own check, followed by the cells that mend it.
    InputReader headed(std::string_view heading) const {
        InputReader r = *this;
        r.heading_ = heading;
        return r;
    }

    const Sheet& sheet() const { return sheet_; }

private:
    // The cells as refuseTogether names them: each with its value ("C33「1.2」、D33「0」"), and the
    // addresses alone ("C33、D33").
    std::string quotedCells(const std::vector<std::string>& addresses) const;
    static std::string namedCells(const std::vector<std::string>& addresses);
    double read(const Variant& value, const std::string& address, const Domain& domain, std::string_view name) const;
    Word readWord(const Variant& value, const std::string& address, const WordForm& form, const Domain& domain,
                  std::string_view name) const;
    // The refusal's box: the heading where there is one, the cause (with its request), the closing
    // lines; then the run stops.
    [[noreturn]] void stop(const std::string& cause) const;

    Sheet sheet_;
    std::string_view label_;
    std::string_view closing_;
    std::string_view closing2_;
    std::string_view heading_;
};

// The one way a check shows its refusal, whether or not it names a cell: one box, its lines joined
// by CR LF (the cause, the request, the closing line), OK with the icon the check shows
// (host::kOkOnly | host::kCritical for a fault of the results or the settings), no title. Then,
// as the check's caller expects:
// - refuse(abortFlag, lines): the module's abort flag set to -1; the check returns and its
//   caller, which looks at the flag, ends its procedure;
// - refuseAndStop(lines): the whole run stops (core::stopRun), as the reader stops it;
// - refuse(lines): nothing more, for a procedure that ends where the check returns.
void refuse(int16_t& abortFlag, std::initializer_list<std::string_view> lines, int32_t buttons = host::kOkOnly);
[[noreturn]] void refuseAndStop(std::initializer_list<std::string_view> lines, int32_t buttons = host::kOkOnly);
void refuse(std::initializer_list<std::string_view> lines, int32_t buttons = host::kOkOnly);

// The message of a refused input, without the closing lines: the cause and the request, as the
// reader shows them (tests and callers that tell the same fault another way).
std::string refusedInputCause(std::string_view label, std::string_view address, std::string_view name,
                              const Variant& value, const Domain& domain);
// The same for a cell that holds a word of the form `form`.
std::string refusedWordCause(std::string_view label, std::string_view address, std::string_view name,
                             const Variant& value, const WordForm& form, const Domain& domain);

}  // namespace zel::wb
