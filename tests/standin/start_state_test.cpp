// The default workbook starts as the saved workbook would: the menu's standard view, every sheet
// that the procedures protect again protected with its input cells unlocked, the menu active, the
// controls as the list and the gear sheet leave them; every sheet button is a control bound to
// its entry, and a click on it runs that entry. A long session keeps the host's records flat.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/zelcore.h"

namespace zel::test {
namespace {

constexpr bool kShown = true, kHidden = false, kProtected = true, kOpen = false;

struct SheetAtStart {
    const char* codeName;
    bool visible, isProtected;
};
// The catalogue's sheets as the standard view leaves them.
const SheetAtStart kSheets[] = {
    {"wsAuxiliaryA", kHidden, kOpen},
    {"wsAuxiliaryB", kHidden, kOpen},
    {"wsChamferB", kShown, kProtected},
    {"wsChamferBCoordinates", kHidden, kProtected},
    {"wsChamferBPlotData", kHidden, kProtected},
    {"wsChamferX", kShown, kProtected},
    {"wsChamferXCoordinates", kHidden, kProtected},
    {"wsChamferXPlotData", kHidden, kProtected},
    {"wsChamferZ", kShown, kProtected},
    {"wsChamferZCoordinates", kHidden, kProtected},
    {"wsChamferZPlotData", kHidden, kProtected},
    {"wsAuxiliaryC", kHidden, kProtected},
    {"wsSavedDataList", kShown, kProtected},
    {"wsPostSettings", kHidden, kProtected},
    {"wsGearDataConversion", kHidden, kProtected},
    {"wsHobGeneration", kShown, kProtected},
    {"wsHobProfileCheck", kHidden, kProtected},
    {"wsHobGenerationData", kHidden, kProtected},
    {"wsThicknessConversion", kHidden, kProtected},
    {"wsMainNcProgram", kHidden, kOpen},
    {"wsMenu", kShown, kProtected},
    {"wsMakeProgram", kShown, kProtected},
    {"wsAuxiliaryD", kHidden, kProtected},
    {"wsSemitopCoordinates", kHidden, kProtected},
    {"wsSemitopGeneration", kShown, kProtected},
    {"wsSemitopPlotData", kHidden, kProtected},
};

class StartState : public WorkbookTest {
public:  // the click table's checks take the fixture
    standin::Sheet& sheet(std::string_view codeName) { return WorkbookTest::sheet(codeName); }
    bool isLocked(const char* codeName, const char* address) {
        const auto r = a1::parse(address);
        bool locked = false;
        EXPECT_EQ(sheet(codeName).locked(r->row1, r->column1, locked), 0);
        return locked;
    }
    standin::Control& control(const char* codeName, const char* name) {
        auto* c = dynamic_cast<standin::Control*>(sheet(codeName).control(name));
        EXPECT_NE(c, nullptr) << codeName << " " << name;
        return *c;
    }
    void press(const char* codeName, const char* name) {
        zel_LastError(nullptr);
        ASSERT_EQ(control(codeName, name).click(), 0) << name;
    }
    std::string active() { return app().activeSheet() ? app().activeSheet()->codeName() : ""; }
    bool visible(const char* codeName) { return sheet(codeName).visible() == -1; }
};

TEST_F(StartState, SheetsAreShownAndProtectedAsTheStandardViewLeavesThem) {
    ASSERT_EQ(workbook().sheets().size(), std::size(kSheets));
    for (const SheetAtStart& s : kSheets) {
        SCOPED_TRACE(s.codeName);
        EXPECT_EQ(visible(s.codeName), s.visible);
        EXPECT_EQ(sheet(s.codeName).isProtected(), s.isProtected);
    }
    EXPECT_EQ(active(), "wsMenu");
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(StartState, TheInputCellsThatTheProceduresWriteAreUnlocked) {
    struct Cell {
        const char *codeName, *address;
        bool locked;
    };
    const Cell cells[] = {
        // typed by the user or written by a procedure without lifting the protection
        {"wsHobGeneration", "C5", false},
        {"wsHobGeneration", "C19", false},
        {"wsHobGeneration", "C29", false},
        {"wsHobProfileCheck", "D5", false},
        {"wsHobProfileCheck", "K11", false},
        {"wsThicknessConversion", "F20", false},
        {"wsChamferZ", "C26", false},
        {"wsChamferX", "C3", false},
        {"wsChamferB", "C3", false},
        {"wsMakeProgram", "E15", false},
        {"wsMakeProgram", "B13", false},
        {"wsMenu", "K24", false},
        {"wsMenu", "K27", false},
        {"wsSavedDataList", "R14", false},
        // results and labels stay locked
        {"wsHobGeneration", "S11", true},
        {"wsHobGeneration", "B10", true},
        {"wsMakeProgram", "H6", true},
        {"wsMenu", "A1", true},
        {"wsChamferZCoordinates", "B8", true},
    };
    for (const Cell& c : cells) EXPECT_EQ(isLocked(c.codeName, c.address), c.locked) << c.codeName << "!" << c.address;
}

TEST_F(StartState, ControlsShowWhatTheListAndTheSheetsHoldAtStart) {
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"}) {
        host::CellValue v;
        control("wsMenu", name).value(v);
        EXPECT_EQ(v, host::CellValue::ofBoolean(true)) << name;
        int32_t colour = 0;
        control("wsMenu", name).backColor(colour);
        EXPECT_EQ(colour, 0xFFCC66) << name;  // RGB(102, 204, 255)
    }
    std::string caption;
    control("wsSavedDataList", "CommandButton1").caption(caption);
    EXPECT_EQ(caption, "POVデータリストの呼出");  // the own list is shown: the switch names the other
    bool shown = true;
    control("wsSavedDataList", "CommandButton3").visible(shown);
    EXPECT_FALSE(shown);
    control("wsHobGeneration", "CommandButton_obdOnOff").visible(shown);
    EXPECT_FALSE(shown);
}

// The user is refused a locked cell of a protected sheet; so is a procedure that writes one
// without lifting the protection: the root-settings copy with its target rows locked ends
// without writing (the three values are read before the first write).
TEST_F(StartState, ALockedCellIsRefusedWithoutUnprotect) {
    EXPECT_EQ(sheet("wsHobGeneration").type("S11", host::CellValue::ofNumber(1)), host::kErrApplication);
    EXPECT_TRUE(sheet("wsHobGeneration").get("S11").isEmpty());
    EXPECT_EQ(sheet("wsHobGeneration").type("C5", host::CellValue::ofNumber(20)), 0);

    standin::Sheet& axial = sheet("wsChamferZ");
    for (const char* a : {"C21", "C22", "C23"}) axial.put(a, host::CellValue::ofNumber(5));
    axial.unprotect();
    ASSERT_EQ(axial.setLocked(*a1::parse("C26:C28"), true), 0);
    axial.protect({});
    ASSERT_EQ(axial.select(), 0);
    press("wsChamferZ", "CommandButton_copyRootL");
    EXPECT_EQ(zel_LastError(nullptr), host::kErrApplication);
    for (const char* a : {"C26", "C27", "C28"}) EXPECT_TRUE(axial.get(a).isEmpty()) << a;
    // the cells as the workbook has them: unlocked, so the copy goes through
    axial.unprotect();
    axial.setLocked(*a1::parse("C26:C28"), false);
    axial.protect({});
    press("wsChamferZ", "CommandButton_copyRootL");
    EXPECT_EQ(zel_LastError(nullptr), 0);
    EXPECT_EQ(axial.get("C27"), host::CellValue::ofNumber(5));
}

TEST_F(StartState, OpeningTheWorkbookRunsItsOpenHandlerOnTheStartState) {
    workbook().open();
    EXPECT_EQ(active(), "wsSavedDataList");  // the Open handler lists the saved jobs
    EXPECT_TRUE(sheet("wsSavedDataList").isProtected());
    EXPECT_TRUE(sheet("wsMenu").isProtected());
    EXPECT_TRUE(app().enableEvents());
}

// ---- the sheet buttons ---------------------------------------------------------------------------

// A click on a sample of the buttons, one per sheet and kind (go-to, view, opener, navigation,
// chart button, conversion and check sheets): each runs its entry.
TEST_F(StartState, AClickOnASheetButtonRunsItsEntry) {
    putSampleGear();
    struct Click {
        const char *sheet, *control;
        std::function<void(StartState&)> check;
    };
    auto activeIs = [](const char* code) { return [code](StartState& t) { EXPECT_EQ(t.active(), code); }; };
    const std::vector<Click> clicks = {
        {"wsMenu", "CommandButton_showMenuOnly",
         [](StartState& t) {
             EXPECT_FALSE(t.visible("wsChamferZ"));
             EXPECT_FALSE(t.visible("wsHobGeneration"));
         }},
        {"wsMenu", "CommandButton_restoreStandardView",
         [](StartState& t) {
             EXPECT_TRUE(t.visible("wsChamferZ"));
             EXPECT_TRUE(t.visible("wsHobGeneration"));
         }},
        {"wsMenu", "CommandButton_goToChamferB",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsChamferB");
             EXPECT_TRUE(t.sheet("wsChamferB").isProtected());
             EXPECT_FALSE(t.sheet("wsChamferB").get("F36").isEmpty());  // its credit block
         }},
        {"wsChamferB", "CommandButton_showCoordinateSheetChamferB", activeIs("wsChamferBCoordinates")},
        {"wsChamferBCoordinates", "CommandButton_backToInputSheetChamferB",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsChamferB");
             EXPECT_FALSE(t.visible("wsChamferBCoordinates"));
         }},
        {"wsChamferB", "CommandButton_toggleChartSeries",
         [](StartState& t) { EXPECT_TRUE(t.sheet("wsChamferB").chartNamed("グラフ 1")->series(10)->filtered); }},
        {"wsChamferB", "CommandButton_backToMenu",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsMenu");
             EXPECT_FALSE(t.visible("wsChamferB"));
         }},
        {"wsMenu", "CommandButton_goToHobGeneration", activeIs("wsHobGeneration")},
        {"wsHobGeneration", "CommandButton_obdOnOff",
         [](StartState& t) {
             const auto* chart = t.sheet("wsHobGeneration").chartNamed("グラフ 1");
             EXPECT_TRUE(chart->series(10)->filtered);  // series 10 was shown: hidden with 2, 1 shown
             EXPECT_TRUE(chart->series(2)->filtered);
             EXPECT_FALSE(chart->series(1)->filtered);
             EXPECT_TRUE(t.sheet("wsHobGeneration").isProtected());
         }},
        {"wsHobGeneration", "CommandButton_openGearDataConversion", activeIs("wsGearDataConversion")},
        {"wsGearDataConversion", "CommandButton_closeGearDataConversion",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsHobGeneration");
             EXPECT_FALSE(t.visible("wsGearDataConversion"));
         }},
        {"wsHobGeneration", "CommandButton_copyToHobProfileCheck",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsHobProfileCheck");
             EXPECT_EQ(t.sheet("wsHobProfileCheck").get("D5"), host::CellValue::ofNumber(2));
         }},
        {"wsHobProfileCheck", "CommandButton_returnToHobGeneration",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsHobGeneration");
             EXPECT_FALSE(t.visible("wsHobProfileCheck"));
         }},
        {"wsHobGeneration", "CommandButton_openThicknessConversion",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsThicknessConversion");
             EXPECT_EQ(t.sheet("wsThicknessConversion").get("F20"), host::CellValue::ofText("歯直転位係数"));
         }},
        {"wsThicknessConversion", "CommandButton_returnFromThicknessConversion", activeIs("wsHobGeneration")},
        {"wsHobGeneration", "CommandButton_goToMenu", activeIs("wsMenu")},
        {"wsMenu", "CommandButton_goToChamferX", activeIs("wsChamferX")},
        {"wsChamferX", "CommandButton_toggleChartSeries",
         [](StartState& t) {
             EXPECT_TRUE(t.sheet("wsChamferX").chartNamed("グラフ 1")->series(6)->filtered);
             EXPECT_TRUE(t.sheet("wsChamferX").chartNamed("グラフ 2")->series(6)->filtered);
         }},
        {"wsChamferX", "CommandButton_showCuttingCheckSheet2", activeIs("wsAuxiliaryA")},
        {"wsAuxiliaryA", "CommandButton_backToMenu", activeIs("wsMenu")},
        {"wsMenu", "CommandButton_goToSemitopCoordinates", activeIs("wsSemitopCoordinates")},
        {"wsSemitopCoordinates", "CommandButton_backToInputSheetSemitop", activeIs("wsSemitopGeneration")},
        {"wsSemitopGeneration", "CommandButton_toggleChartSeries",
         [](StartState& t) {
             EXPECT_TRUE(t.sheet("wsSemitopGeneration").chartNamed("グラフ 1")->series(8)->filtered);
             EXPECT_FALSE(t.sheet("wsSemitopGeneration").isProtected());  // this sheet's button leaves it open
         }},
        {"wsSemitopGeneration", "CommandButton_backToMenu", activeIs("wsMenu")},
        {"wsMenu", "CommandButton_goToMainNcProgram",
         [](StartState& t) {
             EXPECT_EQ(t.active(), "wsMainNcProgram");
             EXPECT_FALSE(t.sheet("wsMainNcProgram").isProtected());
         }},
        {"wsMainNcProgram", "CommandButton_goToMenu", activeIs("wsMenu")},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.control);
        ASSERT_EQ(active(), c.sheet);  // the button is pressed on the sheet the user is on
        press(c.sheet, c.control);
        EXPECT_EQ(zel_LastError(nullptr), 0);
        c.check(*this);
        EXPECT_TRUE(dialogs().shown.empty());
    }
}

// Every entry that the entry list marks as a sheet button has a command button (or the option
// buttons of the radial sheet) on a sheet of the default workbook, bound through the event
// catalogue; and every sheet control that the catalogue names exists.
TEST_F(StartState, EveryButtonEntryOfTheEntryListHasABoundControl) {
    std::ifstream in(std::string(ZEL_TEST_SOURCE_DIR) + "/abi/workbook_entries.txt");
    ASSERT_TRUE(in.good());
    std::set<std::string> buttons;
    for (std::string line; std::getline(in, line);) {
        const size_t hash = line.find('#');
        if (hash == std::string::npos || line.compare(hash, 8, "# button") != 0) continue;
        std::istringstream fields(line.substr(0, hash));
        std::string kind, name;
        fields >> kind >> name;
        const size_t dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << line;
        buttons.insert("zel_" + name.substr(0, dot) + "_" + name.substr(dot + 1));
    }
    EXPECT_GT(buttons.size(), 100u);

    int32_t count = 0;
    const ZelEventInfo* events = zel_EventCatalog(&count);
    std::map<std::string, std::vector<std::string>> controlsOf;
    for (int32_t i = 0; i < count; ++i) {
        const ZelEventInfo& e = events[i];
        if (!workbook().sheetByCodeName(e.source) || !*e.control) continue;
        auto* c = dynamic_cast<standin::Control*>(sheet(e.source).control(e.control));
        ASSERT_NE(c, nullptr) << e.source << " " << e.control;
        EXPECT_TRUE(static_cast<bool>(c->onChange)) << e.source << " " << e.control;
        if (std::string(e.event) == "Click") controlsOf[e.entry].push_back(std::string(e.source) + " " + e.control);
    }
    for (const std::string& entry : buttons) EXPECT_FALSE(controlsOf[entry].empty()) << entry << " has no button";
    EXPECT_TRUE(host->unboundEvents.empty());
}

// ---- a long session -------------------------------------------------------------------------------

// Each rewrite of a credit block and each relabel of the gear sheet sets the same formats over the
// same cells: after the first rounds, the host holds as many records at the thousandth.
TEST_F(StartState, ALongSessionKeepsTheHostsRecordsFlat) {
    putSampleGear();
    standin::Sheet& gear = sheet("wsHobGeneration");
    standin::Sheet& ball = sheet("wsChamferB");
    auto round = [&] {
        press("wsMenu", "CommandButton_goToChamferB");    // the credit block of wsChamferB
        press("wsChamferB", "CommandButton_backToMenu");  // hides the sheet: its switch unticked,
        ASSERT_EQ(control("wsMenu", "CheckBox3").setValue(host::CellValue::ofBoolean(false)),
                  0);                                     // so the go-to shows it
        gear.type("C9", host::CellValue::ofText("OBD"));  // relabel, with the sheet's credit lines
        gear.type("C9", host::CellValue::ofText("歯直転位係数"));
    };
    ASSERT_EQ(sheet("wsMenu").select(), 0);
    for (int i = 0; i < 10; ++i) round();
    const size_t gearRecords = gear.formatRecordCount(), ballRecords = ball.formatRecordCount();
    const size_t menuRecords = sheet("wsMenu").formatRecordCount();
    EXPECT_GT(ballRecords, 0u);
    for (int i = 10; i < 1000; ++i) round();
    EXPECT_EQ(gear.formatRecordCount(), gearRecords);
    EXPECT_EQ(ball.formatRecordCount(), ballRecords);
    EXPECT_EQ(sheet("wsMenu").formatRecordCount(), menuRecords);
    EXPECT_EQ(ball.merges().size(), 3u);  // the block's line, label and link
    EXPECT_EQ(ball.hyperlinks().size(), 1u);
    EXPECT_TRUE(dialogs().shown.empty()) << (dialogs().shown.empty() ? "" : dialogs().shown[0].prompt);
}

}  // namespace
}  // namespace zel::test
