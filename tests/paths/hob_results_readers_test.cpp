// The readers of the hob generation's results against the record BA1 of wsHobGenerationData: the
// root chamfer takes the root diameter S11, the ball deburring the generated profile V:W, and both
// ask BA1 alone whether those results were made from the gear and hob cells as they stand. The
// cells the results are made from are written here, from the drawing's readers, and not taken
// from the record's own list: the list must hold each of them, and each of them, changed alone,
// must make both readers refuse, with the record of the finished tooth space BA2 kept current so
// that the refusal is BA1's.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "layout/hob_generation.hpp"
#include "layout/hob_generation_data.hpp"
#include "paths/ball_deburr_fixture.hpp"
#include "zelcore/a1.hpp"

extern "C" {
void zel_AxisAppRoot_calcAxisAppRoot(const ZelValue* args, int32_t argc);
}

namespace zel::test {
namespace {

namespace hg = layout::hob_generation;
namespace hgd = layout::hob_generation_data;

// The cells of wsHobGeneration the results S5 to S11 and the point tables are made from: the gear
// (teeth, module, pressure angle, helix angle, thickness kind and value at cutting, measuring
// parameter), the tip diameter, and the hob with its rolling step. Not the finished thickness C11.
constexpr const char* kResultsMadeFrom[] = {"C5:C10", "C12:C13", "C17:C29"};

std::vector<std::string> cellsOf(std::initializer_list<host::CellRange> ranges) {
    std::vector<std::string> out;
    for (const host::CellRange& r : ranges)
        for (int64_t row = r.row1; row <= r.row2; ++row)
            for (int64_t column = r.column1; column <= r.column2; ++column) {
                const std::string cell = a1::columnName(column) + std::to_string(row);
                if (std::find(out.begin(), out.end(), cell) == out.end()) out.push_back(cell);
            }
    return out;
}

std::vector<std::string> handTable() {
    std::vector<std::string> out;
    for (const char* block : kResultsMadeFrom)
        for (const std::string& cell : cellsOf({*a1::parse(block)})) out.push_back(cell);
    return out;
}

class HobResultsReaders : public BallDeburrTest {
protected:
    void SetUp() override {
        BallDeburrTest::SetUp();
        // the root chamfer's inputs on wsChamferZ: its column D and the start values of C and E
        auto& z = sheet("wsChamferZ");
        auto put = [&](const std::string& a1, const CellValue& v) { z.put(a1, v); };
        put("D16", CellValue::ofNumber(0));
        put("D17", CellValue::ofText("C-Y-(X)"));
        put("D26", CellValue::ofNumber(0.3));
        put("D27", CellValue::ofNumber(0.8));
        put("D29", CellValue::ofNumber(0.1));
        for (const char* c : {"C", "D", "E"}) {
            const std::string column = c;
            put(column + "32", CellValue::ofNumber(0.5));
            put(column + "33", CellValue::ofNumber(0));
            put(column + "34", CellValue::ofNumber(30));
            put(column + "35", CellValue::ofNumber(10));
        }
        for (const char* c : {"C", "E"}) {
            const std::string column = c;
            put(column + "26", CellValue::ofNumber(0.2));
            put(column + "27", CellValue::ofNumber(1.0));
            put(column + "28", CellValue::ofNumber(38.5));
            put(column + "30", CellValue::ofNumber(5));
        }
    }

    // The boxes each reader shows: the root chamfer's calculation, then the left ball deburring's.
    std::vector<std::string> rootBoxes() {
        return boxesOf([] { zel_AxisAppRoot_calcAxisAppRoot(nullptr, 0); });
    }
    std::vector<std::string> ballBoxes() {
        return boxesOf([] { calc("L"); });
    }
    std::vector<std::string> boxesOf(void (*run)()) {
        dialogs().shown.clear();
        run();
        std::vector<std::string> out;
        for (const auto& b : dialogs().shown) out.push_back(b.prompt);
        dialogs().shown.clear();
        return out;
    }
    static bool refusedStale(const std::vector<std::string>& boxes) {
        return boxes.size() == 1 && boxes[0].find(hg::kMsgStaleResults) != std::string::npos;
    }

    // A value the readers take as the cell's own but that is another cell value: a number as its
    // text (shortest exact form), the thickness kind of a spur gear in its transverse form, another
    // text. The readers get past their own checks to the record's.
    static CellValue sameReading(const CellValue& v) {
        if (v.kind == host::CellKind::Number) {
            char buffer[32];
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.number);
            EXPECT_EQ(ec, std::errc());
            return CellValue::ofText(std::string(buffer, end));
        }
        if (v.kind == host::CellKind::Text && v.text == core::kKindNormalShift)
            return CellValue::ofText(std::string(core::kKindTransverseShift));
        if (v.kind == host::CellKind::Text) return CellValue::ofText(v.text + "x");
        return CellValue::ofNumber(1);
    }

    // The cell typed as the user types it (events on), then the finished space's record made
    // current again.
    void type(const std::string& a1, const CellValue& v) {
        auto& gear = sheet(kGear);
        gear.unprotect();
        EXPECT_EQ(gear.type(a1, v), 0) << a1;
        gear.protect({});
        sheet(kData).put(std::string(hgd::kFinishedSpaceRecord), CellValue::ofText(hg::finishedSpaceInputsDigest()));
    }
};

TEST_F(HobResultsReaders, TheRecordOfTheResultsHoldsEveryCellTheyAreMadeFrom) {
    std::vector<std::string> listed;
    for (const layout::RecordBlock& b : hg::profileInputBlocks()) {
        EXPECT_EQ(b.codeName, hg::kCodeName);
        for (const std::string& cell : cellsOf({b.cells})) listed.push_back(cell);
    }
    std::vector<std::string> expected = handTable();
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST_F(HobResultsReaders, EachCellTheResultsAreMadeFromMakesTheRootChamferAndTheBallDeburringRefuse) {
    ASSERT_TRUE(rootBoxes().empty());
    ASSERT_TRUE(ballBoxes().empty());
    const CellValue finishedRecord = sheet(kData).get(std::string(hgd::kFinishedSpaceRecord));
    for (const std::string& a1 : handTable()) {
        SCOPED_TRACE(a1);
        const CellValue was = gearCell(a1.c_str());
        type(a1, sameReading(was));
        EXPECT_TRUE(refusedStale(rootBoxes())) << "the root chamfer";
        EXPECT_TRUE(refusedStale(ballBoxes())) << "the ball deburring";
        type(a1, was);
    }
    EXPECT_EQ(sheet(kData).get(std::string(hgd::kFinishedSpaceRecord)), finishedRecord);
    EXPECT_TRUE(rootBoxes().empty());
    EXPECT_TRUE(ballBoxes().empty());
}

// The finished tooth thickness C11 feeds neither reader: changed, both still run.
TEST_F(HobResultsReaders, TheFinishedThicknessLeavesBothReadersRunning) {
    type("C11", CellValue::ofNumber(0.1));
    EXPECT_TRUE(rootBoxes().empty());
    EXPECT_TRUE(ballBoxes().empty());
}

}  // namespace
}  // namespace zel::test
