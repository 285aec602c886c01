// What the tests of the records share: a cell of a sheet, the cells of record blocks, and a
// workbook on which a cell can be changed as the user changes it (events on or off) and put back
// with the done marks and records it touched. The tests of the records' own lists
// (records_test.cpp) and of the readers' own tables (record_tables_test.cpp) build on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exports/declare.hpp"
#include "layout/make_program.hpp"
#include "layout/record_cells.hpp"
#include "nc/nc_fixture.hpp"
#include "nc/process_kinds.hpp"
#include "nc/program_record.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(NcFileOutput, outputMainNcProgram);

namespace zel::test {

// One cell of a sheet.
struct Cell {
    std::string codeName;
    std::string a1;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << c.codeName << " " << c.a1; }

// The cells of a range, each added once, in the order of rows.
inline void addCells(std::vector<Cell>& out, std::string_view codeName, const host::CellRange& r) {
    for (int64_t row = r.row1; row <= r.row2; ++row)
        for (int64_t column = r.column1; column <= r.column2; ++column) {
            Cell cell{std::string(codeName), a1::columnName(column) + std::to_string(row)};
            if (std::find(out.begin(), out.end(), cell) == out.end()) out.push_back(std::move(cell));
        }
}
inline std::vector<Cell> cellsOf(const std::vector<layout::RecordBlock>& blocks) {
    std::vector<Cell> out;
    for (const layout::RecordBlock& b : blocks) addCells(out, b.codeName, b.cells);
    return out;
}

// The NC program's workbook with a post setting, the hand, the gear width and the O-number.
class RecordCellsTest : public NcProgramTest {
protected:
    using Mark = layout::make_program::DoneMark;

    void SetUp() override {
        NcProgramTest::SetUp();
        putDefaultPostSetting();
        sheet("wsMakeProgram").put("E15", text("RH"));
        sheet("wsMakeProgram").put("J17", num(20));
        sheet("wsMakeProgram").put("E19", text("O1234"));
    }

    // Another value than the cell holds: a number one more, a text with one more character, a
    // truth value turned, a number for an empty cell.
    static host::CellValue otherValue(const host::CellValue& v) {
        switch (v.kind) {
            case host::CellKind::Number: return num(v.number + 1);
            case host::CellKind::Text: return v.text.empty() ? num(1) : text(v.text + "x");
            case host::CellKind::Boolean: return host::CellValue::ofBoolean(!v.boolean);
            default: return num(1);
        }
    }

    // The cell typed as the user types it, with events on or off (on: the sheet's change handler
    // runs, emptying the done marks the cell makes stale); its sheet's protection is kept.
    void change(const Cell& cell, bool events) {
        standin::Sheet& s = sheet(cell.codeName);
        const bool wasProtected = s.isProtected();
        s.unprotect();
        app().setEnableEvents(events);
        EXPECT_EQ(s.type(cell.a1, otherValue(s.get(cell.a1))), 0) << cell;
        app().setEnableEvents(true);
        if (wasProtected) s.protect({});
    }

    // What a change may touch besides its cell, taken before and put back after it: the program's
    // record and the done marks and records of the process table.
    struct Saved {
        Cell cell;
        host::CellValue value;
        std::vector<std::pair<std::string, host::CellValue>> program;
    };
    Saved save(const Cell& cell) {
        namespace mp = layout::make_program;
        Saved s{cell, sheet(cell.codeName).get(cell.a1), {}};
        std::vector<std::string> cells = {a1::columnName(mp::kRecordColumn) + std::to_string(mp::kProgramRecordRow)};
        for (int64_t row = mp::kFirstProcessRow; row <= mp::kLastProcessRow; ++row)
            for (int64_t column : {mp::kDoneColumn, mp::kRecordColumn})
                cells.push_back(a1::columnName(column) + std::to_string(row));
        for (const std::string& a1 : cells) s.program.emplace_back(a1, sheet("wsMakeProgram").get(a1));
        return s;
    }
    void restore(const Saved& s) {
        sheet(s.cell.codeName).put(s.cell.a1, s.value);
        for (const auto& [a1, value] : s.program) sheet("wsMakeProgram").put(a1, value);
    }

    // The boxes shown by `run`.
    std::vector<std::string> boxesOf(const std::function<void()>& run) {
        host->dialogs.shown.clear();
        run();
        std::vector<std::string> out = prompts();
        host->dialogs.shown.clear();
        return out;
    }
    static bool anyHas(const std::vector<std::string>& boxes, const std::string& text) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const std::string& b) { return b.find(text) != std::string::npos; });
    }

    // Every cell of `cells` changed in turn with events on and off: `refused` holds after each
    // change and not after the cell is put back.
    void expectEachRefuses(const std::vector<Cell>& cells, const std::function<bool(bool events)>& refused) {
        ASSERT_FALSE(refused(false)) << "the record does not hold to begin with";
        for (const Cell& cell : cells)
            for (bool events : {true, false}) {
                SCOPED_TRACE(::testing::Message() << cell << (events ? " events on" : " events off"));
                const Saved saved = save(cell);
                change(cell, events);
                EXPECT_TRUE(refused(events));
                restore(saved);
                EXPECT_FALSE(refused(false)) << "put back";
            }
    }

    // Every cell of `cells` with another value, the record still current.
    void expectOutside(const std::vector<Cell>& cells, const std::function<bool()>& current) {
        for (const Cell& cell : cells) {
            SCOPED_TRACE(::testing::Message() << cell);
            const Saved saved = save(cell);
            change(cell, false);
            EXPECT_TRUE(current());
            restore(saved);
        }
    }

    // A process's record as its calculation leaves it, every mark's.
    void markEveryProcess() {
        for (Mark mark : layout::make_program::doneMarks()) layout::make_program::markDone(mark);
    }
    // The process of `mark` chosen alone, with the flank of `mark` alone machined, every process's
    // record as its calculation leaves it.
    void chooseAlone(Mark mark) {
        const nc::ProcessKindRow& kind = kindOf(mark);
        for (const nc::ProcessKindRow& other : nc::processKinds())
            put(static_cast<int>(other.firstRow), "B", text("―"));
        choose(static_cast<int>(kind.firstRow));
        for (const nc::KindFlank& f : kind.flanks) machined(static_cast<int>(f.sourceRow), f.doneMark == mark);
        markEveryProcess();
    }
    static const nc::ProcessKindRow& kindOf(Mark mark) {
        for (const nc::ProcessKindRow& kind : nc::processKinds()) {
            if (kind.doneMark == mark) return kind;
            for (const nc::KindFlank& f : kind.flanks)
                if (f.doneMark == mark) return kind;
        }
        throw std::logic_error("a done mark of no process kind");
    }
};

// A complete program made from the sheets as they stand, every kind chosen and calculated: its
// record current.
class ProgramRecordTest : public RecordCellsTest {
protected:
    void SetUp() override {
        RecordCellsTest::SetUp();
        putSampleGear();
        for (const nc::ProcessKindRow& kind : nc::processKinds()) choose(static_cast<int>(kind.firstRow));
        markEveryProcess();
        sheet("wsMainNcProgram").put("B3", text("O1234(GEAR)"));
        sheet("wsMainNcProgram").put("B4", text("M30"));
        recordProgramAsCurrent();
        host->folders.onUnscripted = [](std::string_view title) { ADD_FAILURE() << "folder asked: " << title; };
    }
    // The output button refuses the program as not made from the sheets; where it does not refuse,
    // its folder choice is cancelled.
    bool outputRefuses() {
        if (host->folders.pendingFolders() == 0) host->folders.scriptFolder(std::nullopt);
        const std::vector<std::string> boxes = boxesOf([] { zel_NcFileOutput_outputMainNcProgram(nullptr, 0); });
        return anyHas(boxes, "NCプログラムが現在のシートの内容と一致していません。");
    }
};

}  // namespace zel::test
