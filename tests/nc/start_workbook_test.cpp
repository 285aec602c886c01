// The start workbook of the NC cases is written twice: as the script cases/start.txt, which the
// replays of zelwork include, and as the fixture of nc_fixture.hpp, which fills the process table
// from the table of process kinds. The script stays a list of put lines; this test replays it on
// a fresh workbook and compares the cells it leaves with the fixture's, so a kind added to the
// table (whose rows the fixture fills) without its rows in the script fails here, as does any
// other drift between the two.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "nc/case_files.hpp"
#include "nc/nc_fixture.hpp"
#include "zelcore/a1.hpp"

namespace zel::test {
namespace {

using namespace cases;

class StartWorkbook : public NcProgramTest {
protected:
    // Every cell of the blocks that the start workbook fills, by sheet and address.
    std::map<std::string, host::CellValue> cells() {
        std::map<std::string, host::CellValue> out;
        for (auto [codeName, block] :
             {std::pair{"wsMakeProgram", "A1:AA20"}, std::pair{"wsPostSettings", "A1:Z40"},
              std::pair{"wsHobGeneration", "A1:Z30"}, std::pair{"wsMainNcProgram", "A1:D10"}}) {
            const host::CellRange r = *a1::parse(block);
            for (int64_t row = r.row1; row <= r.row2; ++row)
                for (int64_t column = r.column1; column <= r.column2; ++column) {
                    const std::string a = a1::columnName(column) + std::to_string(row);
                    out[std::string(codeName) + " " + a] = sheet(codeName).get(a);
                }
        }
        return out;
    }
};

TEST_F(StartWorkbook, TheScriptLeavesTheFixturesWorkbook) {
    putDefaultPostSetting();
    const std::map<std::string, host::CellValue> fixture = cells();

    // a fresh workbook, the script's lines put as zelwork puts them
    WorkbookTest::TearDown();
    WorkbookTest::SetUp();
    int puts = 0;
    for (const std::string& line : fileLines(casesFolder() / "start.txt")) {
        const auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        ASSERT_TRUE(w.size() == 4 && w[0] == "put") << line;
        sheet(w[1]).put(w[2], cellValue(w[3]));
        ++puts;
    }
    EXPECT_GT(puts, 100);
    const std::map<std::string, host::CellValue> script = cells();
    for (const auto& [cell, value] : fixture) {
        const host::CellValue& scripted = script.at(cell);
        EXPECT_TRUE(scripted == value) << cell << ": the script leaves "
                                       << (scripted.kind == host::CellKind::Text ? scripted.text : "a non-text")
                                       << ", the fixture "
                                       << (value.kind == host::CellKind::Text ? value.text : "a non-text");
    }
}

}  // namespace
}  // namespace zel::test
