// The stand-in's compact cell store against a plain model: runs of a column split and joined by
// writes, numeric blocks (with strides and gaps) and clears, long columns beyond one run, texts
// shared by many cells, and the numeric block write and read of the host seam.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "standin/standin.hpp"
#include "standin/values.hpp"

namespace zel::standin {
namespace {

using namespace zel::standin::testing;

// Longer than the store's longest run, so that columns hold several runs.
constexpr int64_t kLongColumn = 10000;

class CellRunsTest : public ::testing::Test {
protected:
    Workbook book;
    Sheet& sheet = book.addSheet("wsTest", "Test");
    std::map<std::pair<int64_t, int64_t>, CellValue> model;  // (row, column) -> non-empty value

    void modelSet(int64_t row, int64_t column, const CellValue& v) {
        if (v.isEmpty())
            model.erase({row, column});
        else
            model[{row, column}] = v;
    }
    // Every observable of the store against the model.
    void expectMatchesModel(const CellRange& window) {
        EXPECT_EQ(sheet.filledCellCount(), static_cast<int64_t>(model.size()));
        std::vector<CellValue> block;
        ASSERT_EQ(sheet.block(window, block), 0);
        for (int64_t r = window.row1; r <= window.row2; ++r)
            for (int64_t c = window.column1; c <= window.column2; ++c) {
                auto it = model.find({r, c});
                const CellValue expected = it == model.end() ? CellValue{} : it->second;
                ASSERT_EQ(block[static_cast<size_t>((r - window.row1) * window.columns() + (c - window.column1))],
                          expected)
                    << "row " << r << " column " << c;
            }
        for (int64_t c = window.column1; c <= window.column2; ++c) {
            int64_t last = 1;
            for (const auto& [key, value] : model)
                if (key.second == c) last = std::max(last, key.first);
            EXPECT_EQ(sheet.lastFilledRow(c), last) << "column " << c;
        }
        CellRange used{1, 1, 1, 1};
        bool any = false;
        for (const auto& [key, value] : model) {
            if (!any) used = CellRange{key.first, key.second, key.first, key.second};
            used.row1 = std::min(used.row1, key.first);
            used.row2 = std::max(used.row2, key.first);
            used.column1 = std::min(used.column1, key.second);
            used.column2 = std::max(used.column2, key.second);
            any = true;
        }
        CellRange got;
        ASSERT_EQ(sheet.usedRange(got), 0);
        EXPECT_EQ(got, used);
        const auto filled = sheet.filledCells();
        ASSERT_EQ(filled.size(), model.size());
    }
};

TEST_F(CellRunsTest, RandomWritesNumbersAndClearsMatchAPlainModel) {
    std::mt19937 rng(20261212);
    const CellRange window{1, 1, 12000, 4};
    auto randomValue = [&]() -> CellValue {
        switch (rng() % 6) {
            case 0: return CellValue{};
            case 1: return txt(rng() % 2 ? "済" : "歯直転位係数");
            case 2: return CellValue::ofBoolean(rng() % 2 == 0);
            case 3: return kNA;
            default: return num(static_cast<double>(rng() % 1000) / 7.0);
        }
    };
    for (int step = 0; step < 300; ++step) {
        const int64_t column = 1 + static_cast<int64_t>(rng() % 4);
        const int64_t row = 1 + static_cast<int64_t>(rng() % 11000);
        const int64_t height = 1 + static_cast<int64_t>(rng() % (step % 10 == 0 ? kLongColumn / 2 : 50));
        const int64_t row2 = std::min<int64_t>(row + height - 1, 12000);
        const int64_t n = row2 - row + 1;
        switch (step % 4) {
            case 0: {  // cell values, gaps included
                std::vector<CellValue> v;
                for (int64_t i = 0; i < n; ++i) v.push_back(randomValue());
                ASSERT_EQ(sheet.write(CellRange{row, column, row2, column}, v.data(), n, 1), 0);
                for (int64_t i = 0; i < n; ++i) modelSet(row + i, column, v[static_cast<size_t>(i)]);
                break;
            }
            case 1: {  // numbers, with gaps
                std::vector<double> v;
                for (int64_t i = 0; i < n; ++i) v.push_back(rng() % 5 == 0 ? host::kEmptyCellNumber : double(i) + 0.25);
                ASSERT_EQ(sheet.writeNumbers(CellRange{row, column, row2, column}, v.data(), 1, 0), 0);
                for (int64_t i = 0; i < n; ++i)
                    modelSet(row + i, column,
                             host::isEmptyCellNumber(v[static_cast<size_t>(i)]) ? CellValue{}
                                                                                : num(v[static_cast<size_t>(i)]));
                break;
            }
            case 2: {  // a clear, sometimes across columns
                const int64_t column2 = std::min<int64_t>(column + static_cast<int64_t>(rng() % 2), 4);
                ASSERT_EQ(sheet.clearContents(CellRange{row, column, row2, column2}), 0);
                for (int64_t r = row; r <= row2; ++r)
                    for (int64_t c = column; c <= column2; ++c) model.erase({r, c});
                break;
            }
            default: {  // one value repeated down the rows
                const CellValue v = randomValue();
                ASSERT_EQ(sheet.write(CellRange{row, column, row2, column}, &v, 1, 1), 0);
                for (int64_t r = row; r <= row2; ++r) modelSet(r, column, v);
                break;
            }
        }
        if (step % 25 == 24) {
            SCOPED_TRACE("step " + std::to_string(step));
            expectMatchesModel(window);
        }
    }
    expectMatchesModel(window);
    ASSERT_EQ(sheet.clearContents(window), 0);
    model.clear();
    expectMatchesModel(window);
}

TEST_F(CellRunsTest, LongColumnKeepsItsValuesThroughWritesInsideAndFarRowsStaySparse) {
    std::vector<double> v(static_cast<size_t>(kLongColumn));
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(i) * 0.5;
    ASSERT_EQ(sheet.writeNumbers(CellRange{1, 2, kLongColumn, 2}, v.data(), 1, 0), 0);
    for (int64_t r = 1; r <= kLongColumn; ++r) model[{r, 2}] = num(v[static_cast<size_t>(r - 1)]);
    // A text into the middle of a run, a single clear, and a far row.
    sheet.put("B5000", txt("mitte"));
    model[{5000, 2}] = txt("mitte");
    ASSERT_EQ(sheet.clearContents(CellRange{4097, 2, 4097, 2}), 0);
    model.erase({4097, 2});
    sheet.put("B1048576", num(7));
    model[{1048576, 2}] = num(7);
    expectMatchesModel(CellRange{1, 1, kLongColumn + 1, 3});
    EXPECT_EQ(sheet.lastFilledRow(2), 1048576);
    EXPECT_EQ(sheet.filledCellCount(), kLongColumn);  // one cleared, one far
}

TEST_F(CellRunsTest, NumericBlocksFollowTheirStrides) {
    // A 2x3 block row-major, the same transposed (its columns as rows), and column-major.
    const double rowMajor[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(sheet.writeNumbers(CellRange{1, 1, 2, 3}, rowMajor, 3, 1), 0);
    ASSERT_EQ(sheet.writeNumbers(CellRange{5, 1, 7, 2}, rowMajor, 1, 3), 0);
    EXPECT_EQ(sheet.get("B1"), num(2));
    EXPECT_EQ(sheet.get("A2"), num(4));
    EXPECT_EQ(sheet.get("A6"), num(2));
    EXPECT_EQ(sheet.get("B5"), num(4));
    EXPECT_EQ(sheet.get("B7"), num(6));

    double back[6] = {};
    ASSERT_EQ(sheet.readNumbers(CellRange{1, 1, 2, 3}, back, 1, 2), 0);  // read column-major
    EXPECT_EQ(std::vector<double>(back, back + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
    // Empty cells read 0; anything else than a number is a type mismatch.
    double wide[4] = {9, 9, 9, 9};
    ASSERT_EQ(sheet.readNumbers(CellRange{1, 3, 2, 4}, wide, 2, 1), 0);
    EXPECT_EQ(std::vector<double>(wide, wide + 4), (std::vector<double>{3, 0, 6, 0}));
    sheet.put("D2", txt("x"));
    EXPECT_EQ(sheet.readNumbers(CellRange{1, 3, 2, 4}, wide, 2, 1), host::kErrTypeMismatch);
    EXPECT_EQ(sheet.readNumbers(CellRange{0, 1, 1, 1}, wide, 1, 1), host::kErrApplication);
    EXPECT_EQ(sheet.writeNumbers(CellRange{1, 1, 1, 1}, nullptr, 1, 1), host::kErrInvalidCall);

    // The gap empties a filled cell; no NaN is ever stored for it.
    const double gap[2] = {host::kEmptyCellNumber, 8};
    ASSERT_EQ(sheet.writeNumbers(CellRange{1, 1, 1, 2}, gap, 1, 1), 0);
    EXPECT_TRUE(sheet.get("A1").isEmpty());
    EXPECT_EQ(sheet.get("B1"), num(8));
}

TEST_F(CellRunsTest, NumericBlockKeepsProtectionAndRaisesOneChange) {
    std::vector<CellRange> changes;
    sheet.onChange = [&](Sheet&, const CellRange& r) { changes.push_back(r); };
    const double values[4] = {1, 2, 3, 4};
    ASSERT_EQ(sheet.writeNumbers(CellRange{2, 2, 3, 3}, values, 2, 1), 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (CellRange{2, 2, 3, 3}));

    ASSERT_EQ(sheet.setLocked(CellRange{2, 2, 3, 2}, false), 0);
    ASSERT_EQ(sheet.protect({}), 0);
    const double other[4] = {5, 6, 7, 8};
    EXPECT_EQ(sheet.writeNumbers(CellRange{2, 2, 3, 3}, other, 2, 1), host::kErrApplication);  // C is locked
    EXPECT_EQ(sheet.get("B2"), num(1));                                                        // refused as a whole
    EXPECT_EQ(sheet.writeNumbers(CellRange{2, 2, 3, 2}, other, 1, 0), 0);
    EXPECT_EQ(sheet.get("B3"), num(6));
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CellRunsTest, TextsSharedByManyCellsSurviveOverwritesOfSomeOfThem) {
    const CellValue done = txt("済");
    ASSERT_EQ(sheet.write(CellRange{1, 1, 100, 3}, &done, 1, 1), 0);
    const CellValue other = txt("a text longer than any small string buffer of the library");
    ASSERT_EQ(sheet.write(CellRange{10, 2, 60, 2}, &other, 1, 1), 0);
    ASSERT_EQ(sheet.clearContents(CellRange{1, 1, 100, 1}), 0);
    const double n = 4.5;
    ASSERT_EQ(sheet.writeNumbers(CellRange{20, 2, 30, 2}, &n, 0, 0), 0);
    EXPECT_EQ(sheet.get("C100"), done);
    EXPECT_EQ(sheet.get("B1"), done);
    EXPECT_EQ(sheet.get("B10"), other);
    EXPECT_EQ(sheet.get("B25"), num(4.5));
    EXPECT_EQ(sheet.get("B60"), other);
    EXPECT_TRUE(sheet.get("A50").isEmpty());
    // A text whose every cell went is stored again when written anew.
    ASSERT_EQ(sheet.clearContents(CellRange{1, 2, 100, 2}), 0);
    ASSERT_EQ(sheet.write(CellRange{7, 2, 7, 2}, &other, 1, 1), 0);
    EXPECT_EQ(sheet.get("B7"), other);
    EXPECT_EQ(sheet.filledCellCount(), 101);
}

// A program's lines cleared and written anew, again and again, each time partly other lines than
// before, while a second column keeps some of the first round's lines throughout: the texts no cell
// holds are kept for a while and then let go, and every cell still reads its own text (many more
// distinct texts than the sheet keeps unheld).
TEST_F(CellRunsTest, TextsClearedAndWrittenAnewReadBackThroughManyRounds) {
    constexpr int64_t kLines = 6000, kKept = 100;
    const auto line = [](int64_t round, int64_t i) {
        return "N" + std::to_string(i) + " G01X" + std::to_string((i * 7 + round / 2 * 13) % 5000) + ".125";
    };
    std::vector<CellValue> kept;
    for (int64_t i = 0; i < kKept; ++i) kept.push_back(CellValue::ofText(line(0, i)));
    ASSERT_EQ(sheet.write(CellRange{1, 2, kKept, 2}, kept.data(), kKept, 1), 0);
    for (int64_t round = 0; round < 6; ++round) {
        ASSERT_EQ(sheet.clearContents(CellRange{1, 1, kLines, 1}), 0);
        std::vector<CellValue> lines;
        for (int64_t i = 0; i < kLines; ++i) lines.push_back(CellValue::ofText(line(round, i)));
        ASSERT_EQ(sheet.write(CellRange{1, 1, kLines, 1}, lines.data(), kLines, 1), 0);
        std::vector<CellValue> read;
        ASSERT_EQ(sheet.block(CellRange{1, 1, kLines, 2}, read), 0);
        for (int64_t i = 0; i < kLines; ++i) {
            ASSERT_EQ(read[static_cast<size_t>(2 * i)], lines[static_cast<size_t>(i)])
                << "round " << round << " row " << i + 1;
            ASSERT_EQ(read[static_cast<size_t>(2 * i + 1)], i < kKept ? kept[static_cast<size_t>(i)] : CellValue{})
                << "round " << round << " row " << i + 1 << " of the kept column";
        }
    }
    EXPECT_EQ(sheet.filledCellCount(), kLines + kKept);
}

// Texts that a clear lets go are kept, within the bound of their bytes, and take their entries back
// when written anew; one cell written with one long text after another keeps the texts it held
// before by their bytes too, not only their count, so that a thousand distinct texts of 64 KiB
// leave no more than the bound behind.
TEST_F(CellRunsTest, TextsNoCellHoldsAreKeptWithinTheirBytes) {
    constexpr size_t kTextBytes = 64 * 1024;
    const auto longText = [&](int i) {
        std::string t(kTextBytes, 'x');
        const std::string tag = std::to_string(i);
        t.replace(0, tag.size(), tag);
        return CellValue::ofText(t);
    };
    constexpr int kRows = static_cast<int>(kMostUnheldTextBytes / kTextBytes / 2);
    std::vector<CellValue> column;
    for (int i = 0; i < kRows; ++i) column.push_back(longText(1000 + i));
    ASSERT_EQ(sheet.write(CellRange{1, 2, kRows, 2}, column.data(), kRows, 1), 0);
    ASSERT_EQ(sheet.clearContents(CellRange{1, 2, kRows, 2}), 0);
    EXPECT_GE(sheet.unheldTextBytes(), kRows * kTextBytes);
    ASSERT_EQ(sheet.write(CellRange{1, 2, kRows, 2}, column.data(), kRows, 1), 0);
    EXPECT_EQ(sheet.unheldTextBytes(), 0u);  // every one of them taken back
    EXPECT_EQ(sheet.get("B" + std::to_string(kRows)), column.back());

    size_t most = 0;
    for (int i = 0; i < 1000; ++i) {
        const CellValue v = longText(i);
        ASSERT_EQ(sheet.write(CellRange{1, 1, 1, 1}, &v, 1, 1), 0);
        most = std::max(most, sheet.unheldTextBytes());
    }
    EXPECT_EQ(sheet.get("A1"), longText(999));
    EXPECT_EQ(sheet.get("B1"), column.front());
    EXPECT_LE(most, kMostUnheldTextBytes + kTextBytes + 64);
    EXPECT_GT(most, kMostUnheldTextBytes / 2);  // kept for a while, not let go at once
}
}  // namespace
}  // namespace zel::standin
