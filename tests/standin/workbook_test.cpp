// The stand-in's workbook: the default catalogue, visibility and selection, charts and series,
// controls, recorded formats and the list object.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "standin/standin.hpp"
#include "standin/values.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/zelcore.h"

namespace zel::standin {
namespace {

using namespace zel::standin::testing;

// ---- the default workbook ----------------------------------------------------------------------

TEST(DefaultWorkbook, HoldsEveryCatalogueSheetInOrderWithItsTabName) {
    auto book = makeDefaultWorkbook("/tmp/jobs");
    EXPECT_EQ(book->folder(), "/tmp/jobs");
    // Each pair is a code name and its tab name, in workbook order. A sheet whose tab name equals
    // its code name keeps its code name on the tab. Entry i is expected at the 1-based sheet index
    // i + 1.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"wsAuxiliaryA", "切削速度・送り量の確認"},
        {"wsAuxiliaryB", "DB連携保存"},
        {"wsChamferB", "wsChamferB"},
        {"wsChamferBCoordinates", "wsChamferBCoordinates"},
        {"wsChamferBPlotData", "wsChamferBPlotData"},
        {"wsChamferX", "wsChamferX"},
        {"wsChamferXCoordinates", "wsChamferXCoordinates"},
        {"wsChamferXPlotData", "wsChamferXPlotData"},
        {"wsChamferZ", "wsChamferZ"},
        {"wsChamferZCoordinates", "wsChamferZCoordinates"},
        {"wsChamferZPlotData", "wsChamferZPlotData"},
        {"wsAuxiliaryC", "wsAuxiliaryC"},
        {"wsSavedDataList", "wsSavedDataList"},
        {"wsPostSettings", "wsPostSettings"},
        {"wsGearDataConversion", "wsGearDataConversion"},
        {"wsHobGeneration", "ホブ創成図"},
        {"wsHobProfileCheck", "wsHobProfileCheck"},
        {"wsHobGenerationData", "wsHobGenerationData"},
        {"wsThicknessConversion", "wsThicknessConversion"},
        {"wsMainNcProgram", "ﾒｲﾝNCﾌﾟﾛｸﾞﾗﾑ"},
        {"wsMenu", "メニュー画面"},
        {"wsMakeProgram", "NCプログラム作成"},
        {"wsAuxiliaryD", "wsAuxiliaryD"},
        {"wsSemitopCoordinates", "歯先面取り加工座標"},
        {"wsSemitopGeneration", "wsSemitopGeneration"},
        {"wsSemitopPlotData", "wsSemitopPlotData"},
    };
    // The count is asserted before the loop, so the loop never asks for an index past the last
    // sheet.
    ASSERT_EQ(book->sheetCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        // sheetByIndex is 1-based, so i = 0 reads sheet 1, "wsAuxiliaryA".
        host::ISheet* s = book->sheetByIndex(static_cast<int32_t>(i + 1));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->codeName(), expected[i].first);
        EXPECT_EQ(s->tabName(), expected[i].second);
        // Both lookups must return the very same sheet pointer that the index lookup gave, not
        // just a sheet with equal names.
        EXPECT_EQ(book->sheetByTabName(expected[i].second), s);
        EXPECT_EQ(book->sheetByCodeName(expected[i].first), s);
    }
    // 0 and 27 lie just outside 1..26. Both answer nullptr rather than throwing.
    EXPECT_EQ(book->sheetByIndex(0), nullptr);
    EXPECT_EQ(book->sheetByIndex(27), nullptr);
    // ThisWorkbook has a document number (see DocumentNumbersFollowTheCatalogue) but is not a
    // sheet of the book.
    EXPECT_EQ(book->sheetByCodeName("ThisWorkbook"), nullptr);
    EXPECT_EQ(book->sheetByTabName("ﾎﾌﾞ創成図"), nullptr);  // half-width is another name
    // The lookup ignores case, yet "WSMENU" still finds nothing. wsMenu's tab name differs from
    // its code name, and tab-name lookup never falls back to code names.
    EXPECT_EQ(book->sheetByTabName("WSMENU"), nullptr);
    EXPECT_EQ(book->sheetByTabName("WSCHAMFERB"), book->sheetByCodeName("wsChamferB"));  // tab names ignore case
    EXPECT_EQ(book->app().activeSheet(), book->sheetByCodeName("wsMenu"));               // the start sheet
    // The reference-returning sheet() throws std::out_of_range on an unknown code name. The
    // pointer lookups answer nullptr instead.
    EXPECT_THROW(book->sheet("wsNoSuchSheet"), std::out_of_range);
}

TEST(DefaultWorkbook, EveryProcessGroupHasItsSheetsSwitchAndCharts) {
    auto book = makeDefaultWorkbook();
    // One process: its input, coordinates and plot-data sheets, and the wsMenu check box that
    // switches it. CheckBox1 to CheckBox4 go with Z, X, B and Semitop in that order.
    struct Group {
        const char *input, *coordinates, *plotData, *menuSwitch;
    };
    const Group groups[] = {
        {"wsChamferZ", "wsChamferZCoordinates", "wsChamferZPlotData", "CheckBox1"},
        {"wsChamferX", "wsChamferXCoordinates", "wsChamferXPlotData", "CheckBox2"},
        {"wsChamferB", "wsChamferBCoordinates", "wsChamferBPlotData", "CheckBox3"},
        {"wsSemitopGeneration", "wsSemitopCoordinates", "wsSemitopPlotData", "CheckBox4"},
    };
    for (const auto& g : groups) {
        for (const char* code : {g.input, g.coordinates, g.plotData})
            EXPECT_NE(book->sheetByCodeName(code), nullptr) << code;
        // Input sheets are checked by chart name and coordinate sheets by chart index 1. Both
        // lookups must work on every group.
        EXPECT_NE(book->sheet(g.input).chartByName("グラフ 1"), nullptr) << g.input;
        EXPECT_NE(book->sheet(g.coordinates).chartByIndex(1), nullptr) << g.coordinates;
        host::IControl* sw = book->sheet("wsMenu").control(g.menuSwitch);
        ASSERT_NE(sw, nullptr) << g.menuSwitch;
        EXPECT_EQ(sw->typeName(), "CheckBox");
    }
    // wsChamferX is the one input sheet with a second chart; ChartsAndControlsSitOnTheirSheets
    // counts it.
    EXPECT_NE(book->sheet("wsChamferX").chartByName("グラフ 2"), nullptr);
}

TEST(DefaultWorkbook, TheCellsWrittenOnProtectedSheetsAreUnlocked) {
    auto book = makeDefaultWorkbook();
    // locked holds the expected state of the cell, not the value to write.
    struct Cell {
        const char *codeName, *address;
        bool locked;
    };
    const Cell cells[] = {
        {"wsChamferZ", "C3", false},
        {"wsChamferX", "C3", false},
        {"wsChamferB", "C3", false},
        {"wsMakeProgram", "E15", false},
        {"wsMakeProgram", "B9", false},
        {"wsMakeProgram", "H9", true},
        {"wsHobGeneration", "C5", false},
        {"wsHobGeneration", "C29", false},
        {"wsHobGeneration", "S18", false},
        {"wsHobGeneration", "C15", true},
        {"wsHobGeneration", "S11", true},
        {"wsHobProfileCheck", "D17", false},
        {"wsThicknessConversion", "F20", false},
        {"wsSemitopGeneration", "C6", false},
        {"wsSemitopGeneration", "C29", false},
        {"wsChamferX", "D36", false},
        {"wsChamferB", "D30", false},
        {"wsChamferZ", "E35", false},
        {"wsMenu", "K24", false},
        {"wsMenu", "A1", true},
        {"wsChamferZCoordinates", "B8", true},
    };
    for (const auto& c : cells) {
        // a1::parse yields 1-based row1 and column1, so "E15" gives row 15, column 5. The result
        // is dereferenced unchecked, so every address in the table must parse.
        auto r = a1::parse(c.address);
        // The out parameter starts at the opposite of the expected state. A locked() that returns
        // 0 without writing it therefore fails the check.
        bool locked = !c.locked;
        ASSERT_EQ(book->sheet(c.codeName).locked(r->row1, r->column1, locked), 0);
        EXPECT_EQ(locked, c.locked) << c.codeName << "!" << c.address;
    }
}

TEST(DefaultWorkbook, DocumentNumbersFollowTheCatalogue) {
    EXPECT_EQ(documentCodeName(ZEL_DOC_wsAuxiliaryA), "wsAuxiliaryA");
    EXPECT_EQ(documentCodeName(ZEL_DOC_ThisWorkbook), "ThisWorkbook");
    EXPECT_EQ(documentCodeName(ZEL_DOC_wsChamferZ), "wsChamferZ");
    EXPECT_EQ(documentCodeName(ZEL_DOC_wsMenu), "wsMenu");
    EXPECT_EQ(documentCodeName(ZEL_DOC_wsSemitopPlotData), "wsSemitopPlotData");
    // Numbers outside 1..ZEL_DOC_COUNT map to no code name.
    EXPECT_EQ(documentCodeName(0), "");
    EXPECT_EQ(documentCodeName(ZEL_DOC_COUNT + 1), "");
    auto book = makeDefaultWorkbook();
    // ThisWorkbook is skipped, so the workbook index trails the document number after it. Both
    // counters advance separately, and the sheet order must match the numbering apart from that
    // one gap.
    int32_t index = 1;
    for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) {
        if (n == ZEL_DOC_ThisWorkbook) continue;
        EXPECT_EQ(book->sheetByIndex(index++)->codeName(), documentCodeName(n));
    }
}

TEST(DefaultWorkbook, ChartsAndControlsSitOnTheirSheets) {
    auto book = makeDefaultWorkbook();
    const std::vector<std::pair<std::string, std::vector<std::string>>> charts = {
        {"wsChamferB", {"グラフ 1"}},
        {"wsChamferBCoordinates", {"グラフ 1"}},
        {"wsChamferX", {"グラフ 1", "グラフ 2"}},
        {"wsChamferXCoordinates", {"グラフ 1"}},
        {"wsChamferZ", {"グラフ 1"}},
        {"wsChamferZCoordinates", {"グラフ 1"}},
        {"wsHobGeneration", {"グラフ 1"}},
        {"wsSemitopCoordinates", {"グラフ 1"}},
        {"wsSemitopGeneration", {"グラフ 1"}},
        {"wsHobProfileCheck", {"グラフ 1"}},
    };
    // The total over every sheet is 11: ten sheets in the table, with wsChamferX carrying two
    // charts. This also proves no sheet outside the table holds a chart.
    int32_t total = 0;
    for (const auto& s : book->sheets()) total += s->chartCount();
    EXPECT_EQ(total, 11);
    for (const auto& [code, names] : charts) {
        Sheet& s = book->sheet(code);
        ASSERT_EQ(s.chartCount(), static_cast<int32_t>(names.size())) << code;
        for (size_t i = 0; i < names.size(); ++i) {
            host::IChart* c = s.chartByIndex(static_cast<int32_t>(i + 1));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->name(), names[i]);
            // Every chart of the default workbook carries 16 series.
            EXPECT_EQ(c->seriesCount(), 16);
            EXPECT_EQ(s.chartByName(names[i]), c);
        }
        // Chart indexes are 1-based. Index 0, one past the count and an unknown name all answer
        // nullptr.
        EXPECT_EQ(s.chartByIndex(0), nullptr);
        EXPECT_EQ(s.chartByIndex(static_cast<int32_t>(names.size()) + 1), nullptr);
        EXPECT_EQ(s.chartByName("グラフ 3"), nullptr);
    }
    const std::vector<std::tuple<std::string, std::string, std::string>> controls = {
        {"wsChamferX", "OptionButton_L", "OptionButton"},
        {"wsChamferX", "OptionButton_R", "OptionButton"},
        {"wsMenu", "CheckBox1", "CheckBox"},
        {"wsMenu", "CheckBox4", "CheckBox"},
        {"wsHobGeneration", "CommandButton_obdOnOff", "CommandButton"},
        {"wsSavedDataList", "CommandButton1", "CommandButton"},
        {"wsSavedDataList", "CommandButton3", "CommandButton"},
    };
    for (const auto& [code, name, type] : controls) {
        host::IControl* c = book->sheet(code).control(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->typeName(), type);
    }
    // Only CheckBox controls are counted, so other control types on wsMenu cannot change the
    // expected four.
    size_t switches = 0;
    for (const auto& c : book->sheet("wsMenu").controls()) switches += c->typeName() == "CheckBox" ? 1 : 0;
    EXPECT_EQ(switches, 4u);
    CellValue v;
    // value() writes through its out parameter and returns 0 on success.
    ASSERT_EQ(book->sheet("wsMenu").control("CheckBox2")->value(v), 0);
    EXPECT_EQ(v, CellValue::ofBoolean(true));  // the standard view ticks the four switches
    // There are only four switches, so a fifth name finds no control.
    EXPECT_EQ(book->sheet("wsMenu").control("CheckBox5"), nullptr);
}

TEST(DefaultWorkbook, SavedJobListHasItsTableAndUnlockedCustomerColumn) {
    auto book = makeDefaultWorkbook();
    Sheet& s = book->sheet("wsSavedDataList");
    host::IListObject* list = s.listObject("保管データ");
    ASSERT_NE(list, nullptr);
    CellRange body;
    bool hasBody = false;
    ASSERT_EQ(list->dataBodyRange(body, hasBody), 0);
    EXPECT_TRUE(hasBody);
    // CellRange reads as first row, first column, last row, last column. The body is row 14 from
    // column 2 to column 14, one row under the header row 13, whose captions are checked next.
    EXPECT_EQ(body, (CellRange{14, 2, 14, 14}));
    EXPECT_EQ(s.get("C13"), txt("作成日"));
    EXPECT_EQ(s.get("D13"), txt("更新日時"));
    bool locked = true;
    // Column 18 is unlocked at row 13, but row 1001 is locked again. The unlocked span of that
    // column therefore ends before row 1001.
    ASSERT_EQ(s.locked(13, 18, locked), 0);
    EXPECT_FALSE(locked);
    ASSERT_EQ(s.locked(1001, 18, locked), 0);
    EXPECT_TRUE(locked);
}

// ---- visibility and selection ------------------------------------------------------------------

TEST(Visibility, HiddenSheetsCannotBeSelectedAndActivationMovesOn) {
    // A bare Workbook starts empty, and the first sheet added becomes the active one.
    Workbook book;
    Sheet& a = book.addSheet("wsA", "A");
    Sheet& b = book.addSheet("wsB", "B");
    Sheet& c = book.addSheet("wsC", "C");
    EXPECT_EQ(book.app().activeSheet(), &a);

    // selectRange works only on the active sheet. b is not active yet, so the call answers 1004.
    EXPECT_EQ(b.selectRange(CellRange{1, 1, 1, 1}), 1004);  // not the active sheet
    ASSERT_EQ(b.select(), 0);
    EXPECT_EQ(book.app().activeSheet(), &b);
    ASSERT_EQ(b.selectRange(CellRange{3, 2, 4, 2}), 0);
    EXPECT_EQ(b.selection(), (CellRange{3, 2, 4, 2}));
    // Rows are 1-based, so a range starting at row 0 is refused.
    EXPECT_EQ(b.selectRange(CellRange{0, 1, 1, 1}), 1004);

    // setVisible takes 0 to hide and -1 to show, the same values visible() reads back. Hiding the
    // active sheet moves activation elsewhere.
    ASSERT_EQ(b.setVisible(0), 0);
    EXPECT_EQ(b.visible(), 0);
    EXPECT_EQ(book.app().activeSheet(), &c);  // the next visible sheet
    EXPECT_EQ(b.select(), 1004);
    ASSERT_EQ(c.setVisible(0), 0);
    EXPECT_EQ(book.app().activeSheet(), &a);  // none after it: the one before
    EXPECT_EQ(a.setVisible(0), 1004);         // the last visible sheet stays
    // The refused hide leaves a shown.
    EXPECT_EQ(a.visible(), -1);
    ASSERT_EQ(b.setVisible(-1), 0);
    // b is shown and selected again first, so hiding a afterwards leaves b active.
    ASSERT_EQ(b.select(), 0);
    ASSERT_EQ(a.setVisible(0), 0);
    EXPECT_EQ(book.app().activeSheet(), &b);
}

// ---- charts ------------------------------------------------------------------------------------

TEST(Charts, SeriesBindingShowsTheSourceRangeAsItStands) {
    Workbook book;
    Sheet& data = book.addSheet("wsData", "Data");
    Sheet& plot = book.addSheet("wsPlot", "Plot");
    // The second argument sets the series count. Series 1 to 3 exist, and index 4 is refused
    // below.
    Chart& chart = plot.addChart("グラフ 1", 3);
    data.put("A1", num(1));
    data.put("A2", num(2));
    data.put("B1", num(10));
    data.put("B3", num(30));

    // {1,1,3,1} is A1:A3 and {1,2,3,2} is B1:B3 on the data sheet.
    ASSERT_EQ(chart.setSeriesXValues(2, &data, CellRange{1, 1, 3, 1}), 0);
    ASSERT_EQ(chart.setSeriesValues(2, &data, CellRange{1, 2, 3, 2}), 0);
    const Series* s = chart.series(2);
    ASSERT_NE(s, nullptr);
    // A3 was never written, so the third value is the default CellValue.
    EXPECT_EQ(s->xValues.values, (std::vector<CellValue>{num(1), num(2), CellValue{}}));
    data.put("A1", num(99));  // a later change reaches the series, as the chart is drawn again
    s = chart.series(2);
    EXPECT_EQ(s->xValues.sheetCodeName, "wsData");
    EXPECT_EQ(s->xValues.range, (CellRange{1, 1, 3, 1}));
    EXPECT_EQ(s->xValues.values, (std::vector<CellValue>{num(99), num(2), CellValue{}}));
    // B2 is empty, so the gap sits in the middle while B3's 30 stays last.
    EXPECT_EQ(s->values.values, (std::vector<CellValue>{num(10), CellValue{}, num(30)}));
    // Series 1 was never bound, so its source code name is empty.
    EXPECT_TRUE(chart.series(1)->xValues.sheetCodeName.empty());

    EXPECT_EQ(chart.setSeriesValues(0, &data, CellRange{1, 1, 1, 1}), 1004);
    EXPECT_EQ(chart.setSeriesValues(4, &data, CellRange{1, 1, 1, 1}), 1004);
    // A null source sheet answers 424, apart from the 1004 given for a bad index or range.
    EXPECT_EQ(chart.setSeriesValues(1, nullptr, CellRange{1, 1, 1, 1}), 424);
    EXPECT_EQ(chart.setSeriesValues(1, &data, CellRange{0, 1, 1, 1}), 1004);
    EXPECT_EQ(chart.series(4), nullptr);

    // The flag starts true, so reading false proves seriesFiltered wrote it.
    bool filtered = true;
    ASSERT_EQ(chart.seriesFiltered(3, filtered), 0);
    EXPECT_FALSE(filtered);
    ASSERT_EQ(chart.setSeriesFiltered(3, true), 0);
    ASSERT_EQ(chart.seriesFiltered(3, filtered), 0);
    EXPECT_TRUE(filtered);
    EXPECT_EQ(chart.setSeriesFiltered(4, true), 1004);
    EXPECT_EQ(chart.seriesFiltered(0, filtered), 1004);
}

TEST(Charts, ASeriesKeepsNumbersInPlaceAndEveryOtherCellAsItWas) {
    Workbook book;
    Sheet& data = book.addSheet("wsData", "Data");
    Chart& chart = book.addSheet("wsPlot", "Plot").addChart("グラフ 1", 1);
    data.put("A1", num(1.5));
    data.put("A3", txt("x"));
    data.put("A4", CellValue::ofError(2042));
    data.put("A5", CellValue::ofBoolean(true));
    data.put("A6", num(-2));
    // The range is A1:A7. A2 and A7 were never written and come back empty.
    ASSERT_EQ(chart.setSeriesValues(1, &data, CellRange{1, 1, 7, 1}), 0);

    const auto& v = chart.series(1)->values.values;
    const std::vector<CellValue> cells{
        num(1.5), CellValue{}, txt("x"), CellValue::ofError(2042), CellValue::ofBoolean(true), num(-2), CellValue{}};
    EXPECT_EQ(v, cells);
    EXPECT_EQ(v.cells(), cells);
    EXPECT_EQ(std::vector<CellValue>(v.begin(), v.end()), cells);
    // as numbers: 0 where a cell holds none
    EXPECT_EQ(v.numbers(), (std::vector<double>{1.5, 0, 0, 0, 0, -2, 0}));
    // kind() takes a 0-based position: 2 is A3, which holds text, and 6 is A7, which is empty.
    EXPECT_EQ(v.kind(2), host::CellKind::Text);
    EXPECT_EQ(v.kind(6), host::CellKind::Empty);

    // a rebinding replaces every value, the ones aside included
    ASSERT_EQ(chart.setSeriesValues(1, &data, CellRange{5, 1, 6, 1}), 0);
    // Binding to the two cells A5:A6 shrinks the values to two, with no trace of the earlier
    // seven.
    EXPECT_EQ(chart.series(1)->values.values, (std::vector<CellValue>{CellValue::ofBoolean(true), num(-2)}));
}

TEST(Charts, AxesOneAndTwoHoldTheirScale) {
    // A Chart can be built on its own, without a sheet; 1 is its series count.
    Chart chart("c", 1);
    ASSERT_EQ(chart.setAxisMinimum(1, -2.5), 0);
    ASSERT_EQ(chart.setAxisMaximum(1, 7.25), 0);
    ASSERT_EQ(chart.setAxisMajorUnit(2, 0.5), 0);
    host::AxisScale x, y;
    ASSERT_EQ(chart.axisScale(1, x), 0);
    ASSERT_EQ(chart.axisScale(2, y), 0);
    EXPECT_EQ(x.minimumScale, -2.5);
    EXPECT_EQ(x.maximumScale, 7.25);
    EXPECT_EQ(y.majorUnit, 0.5);
    // axis() reads the same stored scale that axisScale copies out.
    EXPECT_EQ(chart.axis(2).majorUnit, 0.5);
    // Only axes 1 and 2 exist. Every getter and setter refuses any other number with 1004.
    for (int32_t axis : {0, 3, -1}) {
        EXPECT_EQ(chart.axisScale(axis, x), 1004);
        EXPECT_EQ(chart.setAxisMinimum(axis, 1), 1004);
        EXPECT_EQ(chart.setAxisMaximum(axis, 1), 1004);
        EXPECT_EQ(chart.setAxisMajorUnit(axis, 1), 1004);
    }
    // A NaN bound and a zero major unit are both refused.
    EXPECT_EQ(chart.setAxisMinimum(1, std::numeric_limits<double>::quiet_NaN()), 1004);
    EXPECT_EQ(chart.setAxisMajorUnit(1, 0.0), 1004);
}

// ---- controls ----------------------------------------------------------------------------------

TEST(Controls, ChangeRunsOnlyWhenTheValueReallyChanges) {
    // A Control can stand alone, outside any sheet.
    Control box("ComboBox1", "ComboBox");
    int changes = 0;
    box.onChange = [&](Control&) { ++changes; };
    ASSERT_EQ(box.setValue(txt("a")), 0);
    // Setting the same value again, or the same text as the current value, runs no Change. The
    // count stays at 1.
    ASSERT_EQ(box.setValue(txt("a")), 0);
    ASSERT_EQ(box.setText("a"), 0);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(box.setText("b"), 0);
    EXPECT_EQ(changes, 2);

    // addItem raises no Change; the count only moves at setListIndex(0).
    ASSERT_EQ(box.addItem("x"), 0);
    ASSERT_EQ(box.addItem("b"), 0);
    int32_t count = 0, index = 0;
    ASSERT_EQ(box.listCount(count), 0);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(box.setListIndex(1), 0);  // "b" already shown: no change
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(box.setListIndex(0), 0);
    EXPECT_EQ(changes, 3);
    std::string text;
    ASSERT_EQ(box.text(text), 0);
    EXPECT_EQ(text, "x");
    ASSERT_EQ(box.setValue(txt("b")), 0);  // a value from the list selects its row
    ASSERT_EQ(box.listIndex(index), 0);
    EXPECT_EQ(index, 1);
    // The list holds two items, so only indexes 0 and 1 are valid. Both 2 and -2 answer 380.
    EXPECT_EQ(box.setListIndex(2), 380);
    EXPECT_EQ(box.setListIndex(-2), 380);

    // setListItem takes row, column and text. Columns of a row that were never set read back
    // empty.
    ASSERT_EQ(box.setListItem(1, 2, "third column"), 0);
    ASSERT_EQ(box.listItem(1, 2, text), 0);
    EXPECT_EQ(text, "third column");
    ASSERT_EQ(box.listItem(1, 1, text), 0);
    EXPECT_EQ(text, "");
    // Row 2 and column 10 lie outside the list and its columns, and both answer 381.
    EXPECT_EQ(box.listItem(2, 0, text), 381);
    EXPECT_EQ(box.setListItem(0, 10, "x"), 381);
    ASSERT_EQ(box.clearList(), 0);
    ASSERT_EQ(box.listIndex(index), 0);
    // After clearList no row is selected, shown as index -1.
    EXPECT_EQ(index, -1);

    box.click();
    // setValue("b") replaced "x" and brought the count to 4. One more Change comes from the
    // clearList and click steps.
    EXPECT_EQ(changes, 5);
    ASSERT_EQ(box.setValue(num(3)), 0);
    ASSERT_EQ(box.text(text), 0);
    // A number value reads back as its text, "3".
    EXPECT_EQ(text, "3");
}

TEST(Controls, PropertiesAreHeld) {
    Control button("CommandButton1", "CommandButton");
    bool flag = false;
    int32_t colour = 0;
    std::string caption;
    ASSERT_EQ(button.setCaption("POVデータリストの呼出"), 0);
    ASSERT_EQ(button.caption(caption), 0);
    EXPECT_EQ(caption, "POVデータリストの呼出");
    // A new control starts visible.
    ASSERT_EQ(button.visible(flag), 0);
    EXPECT_TRUE(flag);
    ASSERT_EQ(button.setVisible(false), 0);
    ASSERT_EQ(button.visible(flag), 0);
    EXPECT_FALSE(flag);
    ASSERT_EQ(button.setEnabled(false), 0);
    ASSERT_EQ(button.enabled(flag), 0);
    EXPECT_FALSE(flag);
    ASSERT_EQ(button.setBackColor(0x00FF00), 0);
    ASSERT_EQ(button.backColor(colour), 0);
    EXPECT_EQ(colour, 0x00FF00);
}

// A combo box takes any typed text as a drop-down combo (Style 0), only an item of its list as a
// drop-down list (Style 2: error 380 and the box unchanged); code may still set any value.
TEST(Controls, ADropDownListRefusesATypedTextThatIsNoItem) {
    Control box("ComboBox4", "ComboBox");
    int changes = 0;
    box.onChange = [&changes](Control&) { ++changes; };
    for (const char* item : {"全て", "ボール"}) ASSERT_EQ(box.addItem(item), 0);
    int32_t style = -1;
    ASSERT_EQ(box.style(style), 0);
    // A new combo box starts as a drop-down combo, which accepts "free text" below.
    EXPECT_EQ(style, host::kComboDropDown);
    EXPECT_EQ(box.enter(txt("free text")), 0);
    ASSERT_EQ(box.setStyle(host::kComboDropDownList), 0);
    ASSERT_EQ(box.style(style), 0);
    EXPECT_EQ(style, host::kComboDropDownList);
    EXPECT_EQ(box.enter(txt("ボール")), 0);
    // The two counted Changes are "free text" and "ボール".
    EXPECT_EQ(changes, 2);
    std::string text;
    // Matching against the list is exact. A prefix, a text unlike any item and a trailing space
    // are each refused.
    for (const char* typed : {"ボー", "x' OR '1'='1", "ボール "}) {
        EXPECT_EQ(box.enter(txt(typed)), 380) << typed;
        ASSERT_EQ(box.text(text), 0);
        EXPECT_EQ(text, "ボール") << typed;
    }
    EXPECT_EQ(changes, 2);  // a refused entry raises no Change
    int32_t index = -1;
    ASSERT_EQ(box.listIndex(index), 0);
    // The refused entries leave the selected row at 1, "ボール".
    EXPECT_EQ(index, 1);
    EXPECT_EQ(box.setStyle(1), 380);  // no such style
    // setValue bypasses the list check that enter applies, even in drop-down-list style.
    EXPECT_EQ(box.setValue(txt("from code")), 0);
}

TEST(Controls, OptionButtonsOfASheetExcludeEachOther) {
    Workbook book;
    Sheet& s = book.addSheet("wsX", "X");
    // Option buttons added to the same sheet form one group.
    Control& left = s.addControl("OptionButton_L", "OptionButton");
    Control& right = s.addControl("OptionButton_R", "OptionButton");
    int leftChanges = 0;
    left.onChange = [&](Control&) { ++leftChanges; };
    ASSERT_EQ(left.setValue(CellValue::ofBoolean(true)), 0);
    ASSERT_EQ(right.setValue(CellValue::ofBoolean(true)), 0);
    CellValue v;
    ASSERT_EQ(left.value(v), 0);
    EXPECT_EQ(v, CellValue::ofBoolean(false));
    EXPECT_EQ(leftChanges, 1);  // switched off by its neighbour without an event
    // Switching the right button off does not switch the left one back on.
    ASSERT_EQ(right.setValue(CellValue::ofBoolean(false)), 0);
    ASSERT_EQ(left.value(v), 0);
    EXPECT_EQ(v, CellValue::ofBoolean(false));
}

TEST(Controls, RunawayChangeHandlersAreBounded) {
    Control box("CheckBox1", "CheckBox");
    int runs = 0;
    int32_t deepest = 0;
    // The handler flips the value on each run, so each nested setValue is a real change and raises
    // Change again.
    box.onChange = [&](Control& c) {
        ++runs;
        int32_t e = c.setValue(CellValue::ofBoolean(runs % 2 == 0));
        if (e != 0) deepest = e;
    };
    ASSERT_EQ(box.setValue(CellValue::ofBoolean(true)), 0);
    // Nesting stops at kMaxEventDepth runs. The nested call refused at that depth answers 28,
    // which the handler records, while the outermost setValue still answers 0.
    EXPECT_EQ(runs, kMaxEventDepth);
    EXPECT_EQ(deepest, 28);
}

// ---- recorded formats --------------------------------------------------------------------------

TEST(Formats, AreRecordedForReadingBack) {
    Workbook book;
    Sheet& s = book.addSheet("wsF", "F");
    // {6,7,7,8} covers G6:H7.
    ASSERT_EQ(s.merge(CellRange{6, 7, 7, 8}), 0);
    ASSERT_EQ(s.addHyperlink(CellRange{2, 2, 2, 2}, "C:/nc/O1000.nc", "O1000"), 0);
    // A1:C10 gets one alignment first, then the single cell B2 inside it gets another.
    ASSERT_EQ(s.setHorizontalAlignment(CellRange{1, 1, 10, 3}, -4108), 0);
    ASSERT_EQ(s.setHorizontalAlignment(CellRange{2, 2, 2, 2}, -4131), 0);
    ASSERT_EQ(s.setInteriorColor(CellRange{5, 1, 5, 14}, 0xB7B8E6), 0);
    // A zero width is a valid width and reads back as 0.0, not as nullopt.
    ASSERT_EQ(s.setColumnWidth(28, 0.0), 0);
    EXPECT_EQ(s.merges(), (std::vector<CellRange>{{6, 7, 7, 8}}));
    ASSERT_EQ(s.hyperlinks().size(), 1u);
    EXPECT_EQ(s.hyperlinks()[0].address, "C:/nc/O1000.nc");
    EXPECT_EQ(s.hyperlinks()[0].textToDisplay, "O1000");
    EXPECT_EQ(s.horizontalAlignment(2, 2), -4131);  // the later format wins
    EXPECT_EQ(s.horizontalAlignment(3, 3), -4108);
    // Row 11 lies outside every recorded range, so no alignment is reported.
    EXPECT_EQ(s.horizontalAlignment(11, 1), std::nullopt);
    EXPECT_EQ(s.interiorColor(5, 14), 0xB7B8E6);
    EXPECT_EQ(s.interiorColor(6, 1), std::nullopt);
    EXPECT_EQ(s.columnWidth(28), 0.0);
    EXPECT_EQ(s.columnWidth(29), std::nullopt);
    // Column 0 and a width of 256.0 are both refused.
    EXPECT_EQ(s.setColumnWidth(0, 1.0), 1004);
    EXPECT_EQ(s.setColumnWidth(1, 256.0), 1004);
    // A range whose first row is below its last row is refused.
    EXPECT_EQ(s.merge(CellRange{2, 1, 1, 1}), 1004);
}

// A cell holds one hyperlink: a link added over cells that have one replaces theirs (a credit
// block written again keeps one link); a link elsewhere is kept.
TEST(Formats, AHyperlinkReplacesTheLinksOfTheCellsItCovers) {
    Workbook book;
    Sheet& s = book.addSheet("wsF", "F");
    // {2,2,2,3} covers B2:C2.
    ASSERT_EQ(s.addHyperlink(CellRange{2, 2, 2, 3}, "https://a", "a"), 0);
    ASSERT_EQ(s.addHyperlink(CellRange{5, 2, 5, 2}, "https://b", "b"), 0);
    // The new link covers the same cells, so the first link is removed. The survivors keep their
    // order, with the new link appended after b.
    ASSERT_EQ(s.addHyperlink(CellRange{2, 2, 2, 3}, "https://c", "c"), 0);
    ASSERT_EQ(s.hyperlinks().size(), 2u);
    EXPECT_EQ(s.hyperlinks()[0].address, "https://b");
    EXPECT_EQ(s.hyperlinks()[1].address, "https://c");
    // This range covers both earlier links, so both are dropped and only d remains.
    ASSERT_EQ(s.addHyperlink(CellRange{1, 1, 9, 9}, "https://d", "d"), 0);
    ASSERT_EQ(s.hyperlinks().size(), 1u);
    EXPECT_EQ(s.hyperlinks()[0].anchor, (CellRange{1, 1, 9, 9}));
}

// Calculate recalculates whatever the mode: it is counted, and onCalculate stands for the
// formulas; a failing recalculation answers 1004.
TEST(Application, CalculateIsCountedAndRunsTheFormulasStandIn) {
    Workbook book;
    Application& app = book.app();
    // A new Application starts in automatic calculation mode.
    EXPECT_EQ(app.calculation(), host::kCalculationAutomatic);
    app.setCalculation(host::kCalculationManual);
    EXPECT_EQ(app.calculate(), 0);
    // calculate runs in manual mode too, and each call is counted.
    EXPECT_EQ(app.calculateCount(), 1);
    int32_t modeSeen = 0;
    // onCalculate runs inside calculate and sees the mode as it stands.
    app.onCalculate = [&] { modeSeen = app.calculation(); };
    EXPECT_EQ(app.calculate(), 0);
    EXPECT_EQ(modeSeen, host::kCalculationManual);
    // An exception thrown by onCalculate becomes 1004 instead of escaping. The failed call is
    // still counted, which makes the third call bring the count to 3.
    app.onCalculate = [] { throw std::runtime_error("formula engine"); };
    EXPECT_EQ(app.calculate(), 1004);
    EXPECT_EQ(app.calculateCount(), 3);
}

TEST(Formats, ColoursOfInteriorAndFontAreSeparateAndTheLaterPaintWins) {
    Workbook book;
    Sheet& s = book.addSheet("wsF", "F");
    // Row 5 to 13 and column 3 to 16 get a grey interior and a lighter font colour.
    ASSERT_EQ(s.setInteriorColor(CellRange{5, 3, 13, 16}, 0xBFBFBF), 0);
    ASSERT_EQ(s.setFontColor(CellRange{5, 3, 13, 16}, 0xDBDBDB), 0);
    ASSERT_EQ(s.setInteriorColor(CellRange{6, 6, 6, 15}, 0xBCE4D8), 0);
    // Font colour 0 is a real colour. fontColor(6, 3) reads 0, not nullopt.
    ASSERT_EQ(s.setFontColor(CellRange{6, 3, 6, 16}, 0), 0);
    EXPECT_EQ(s.interiorColor(6, 6), 0xBCE4D8);
    // (6, 3) lies outside the second interior paint, which starts at column 6, so the first paint
    // still shows there.
    EXPECT_EQ(s.interiorColor(6, 3), 0xBFBFBF);
    EXPECT_EQ(s.fontColor(6, 3), 0);
    EXPECT_EQ(s.fontColor(7, 3), 0xDBDBDB);
    // Row 4 is outside every painted range.
    EXPECT_EQ(s.fontColor(4, 3), std::nullopt);
    // a paint over a range that covers earlier ones replaces them
    ASSERT_EQ(s.setFontColor(CellRange{1, 1, 20, 20}, 0x123456), 0);
    EXPECT_EQ(s.fontColor(6, 3), 0x123456);
    // The font paint over everything leaves the interior colours untouched.
    EXPECT_EQ(s.interiorColor(6, 6), 0xBCE4D8);
    EXPECT_EQ(s.setFontColor(CellRange{2, 1, 1, 1}, 0), 1004);
}

// ---- list objects ------------------------------------------------------------------------------

TEST(ListObjects, SortMovesWholeRowsAndKeepsBlanksLast) {
    Workbook book;
    Sheet& s = book.addSheet("wsL", "L");
    // Row 13 is the header over columns B to D. Rows 14 to 18 form the body.
    ListObject& list = s.addListObject("保管データ", CellRange{13, 2, 18, 4});
    // key column D: numbers, a blank, a text; column B names the row
    const char* names[] = {"r14", "r15", "r16", "r17", "r18"};
    const CellValue keys[] = {num(3), CellValue{}, num(10), txt("t"), num(3)};
    for (int i = 0; i < 5; ++i) {
        s.put("B" + std::to_string(14 + i), txt(names[i]));
        s.put("D" + std::to_string(14 + i), keys[i]);
    }
    ASSERT_EQ(list.sort(4, false), 0);  // descending: text, then numbers high to low, blank last
    std::vector<std::string> order;
    for (int r = 14; r <= 18; ++r) order.push_back(s.get("B" + std::to_string(r)).text);
    // Descending: r17's text first, then r16's 10, then r14 and r18, both 3, kept in their old
    // order, and r15's blank last.
    EXPECT_EQ(order, (std::vector<std::string>{"r17", "r16", "r14", "r18", "r15"}));
    // D16 now holds r14's key 3, so whole rows moved and not just the key column.
    EXPECT_EQ(s.get("D16"), num(3));
    ASSERT_EQ(list.sort(4, true), 0);
    order.clear();
    for (int r = 14; r <= 18; ++r) order.push_back(s.get("B" + std::to_string(r)).text);
    // Ascending: 3, 3 and 10 in row order, then the text, with the blank still last.
    EXPECT_EQ(order, (std::vector<std::string>{"r14", "r18", "r16", "r17", "r15"}));
    // The sort column is a sheet column number. 5 lies outside B..D, so it is refused.
    EXPECT_EQ(list.sort(5, true), 1004);

    // A protected sheet sorts only with sorting allowed and an unlocked body.
    ASSERT_EQ(s.protect(host::ProtectOptions{}), 0);
    EXPECT_EQ(list.sort(4, false), 1004);
    ASSERT_EQ(s.unprotect(), 0);
    ASSERT_EQ(s.protect(host::ProtectOptions{true, true, true, true}), 0);
    // Even with all four options set, the sort is refused while the body cells are locked.
    EXPECT_EQ(list.sort(4, false), 1004);
    ASSERT_EQ(s.unprotect(), 0);
    ASSERT_EQ(s.setLocked(CellRange{14, 2, 18, 4}, false), 0);
    ASSERT_EQ(s.protect(host::ProtectOptions{true, true, true, true}), 0);
    EXPECT_EQ(list.sort(4, false), 0);

    // Growing the range to row 20 extends the body to rows 14..20.
    ASSERT_EQ(list.resize(CellRange{13, 2, 20, 4}), 0);
    EXPECT_EQ(list.range(), (CellRange{13, 2, 20, 4}));
    EXPECT_EQ(list.resize(CellRange{12, 2, 20, 4}), 1004);  // the header row stays
    // A range of the header row alone leaves the list with no body.
    ASSERT_EQ(list.resize(CellRange{13, 2, 13, 4}), 0);
    CellRange body;
    // hasBody starts true, so reading false proves dataBodyRange wrote it.
    bool hasBody = true;
    ASSERT_EQ(list.dataBodyRange(body, hasBody), 0);
    EXPECT_FALSE(hasBody);
    // Lookup by name returns the very object that addListObject returned.
    EXPECT_EQ(s.listObject("保管データ"), &list);
    EXPECT_EQ(s.listObject("other"), nullptr);
}

}  // namespace
}  // namespace zel::standin
