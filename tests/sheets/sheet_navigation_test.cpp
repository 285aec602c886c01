// The go-to buttons of the work sheets: which sheet each selects, shows and hides, A1 selected
// on arrival, the events switched on by all but the semitopping and cutting-check jumps, and a
// jump to a hidden or renamed sheet ending with the error told and the steps before it kept.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "exports/declare.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"
#include "zelcore/documents.hpp"

ZEL_DECLARE_PROCEDURE(SheetNavigation, showCoordinateSheetChamferB);
ZEL_DECLARE_PROCEDURE(SheetNavigation, showCoordinateSheetChamferX);
ZEL_DECLARE_PROCEDURE(SheetNavigation, showCoordinateSheetChamferZ);
ZEL_DECLARE_PROCEDURE(SheetNavigation, showCoordinateSheetSemitop);
ZEL_DECLARE_PROCEDURE(SheetNavigation, showCuttingCheckSheet1);
ZEL_DECLARE_PROCEDURE(SheetNavigation, showCuttingCheckSheet2);
ZEL_DECLARE_PROCEDURE(SheetNavigation, backToInputSheetChamferB);
ZEL_DECLARE_PROCEDURE(SheetNavigation, backToInputSheetChamferX);
ZEL_DECLARE_PROCEDURE(SheetNavigation, backToInputSheetChamferZ);
ZEL_DECLARE_PROCEDURE(SheetNavigation, backToInputSheetSemitop);
ZEL_DECLARE_PROCEDURE(SheetNavigation, backToMenu);
ZEL_DECLARE_PROCEDURE(SheetNavigation, goToMenu);

namespace zel::test {
namespace {

using Entry = void (*)(const ZelValue*, int32_t);

constexpr int32_t kShown = -1;
constexpr int32_t kHidden = 0;
const char* const kCuttingCheck = "wsAuxiliaryA";  // the sheet the tab name 切削速度・送り量の確認 finds

class SheetNavigationTest : public WorkbookTest {
protected:
    std::string active() { return app().activeSheet()->codeName(); }
    int32_t visibility(const std::string& codeName) { return sheet(codeName).visible(); }
    void hide(const std::string& codeName) { ASSERT_EQ(sheet(codeName).setVisible(0), host::kOk) << codeName; }
    // The user selects a sheet and a cell of it.
    void selectAt(const std::string& codeName, const char* a1 = "B5") {
        ASSERT_EQ(sheet(codeName).setVisible(-1), host::kOk) << codeName;  // shown first, if hidden at start
        ASSERT_EQ(sheet(codeName).select(), host::kOk) << codeName;
        ASSERT_EQ(sheet(codeName).selectRange(a1::parse(a1).value()), host::kOk);
    }
    std::string selection(const std::string& codeName) {
        const auto& s = sheet(codeName).selection();
        return s ? a1::format(*s) : std::string("(none)");
    }
    void showAll() {
        for (const auto& s : workbook().sheets()) ASSERT_EQ(s->setVisible(-1), host::kOk);
    }
    static void run(Entry entry) { entry(nullptr, 0); }
};

struct Jump {
    const char* name;
    Entry entry;
    const char* from;          // the sheet active at the press
    const char* hiddenBefore;  // a sheet hidden before the press ("" none)
    const char* target;        // the sheet selected, with A1
    const char* hiddenAfter;   // the sheet the jump hides ("" none)
    bool eventsOn;             // events off at the press, on afterwards
};

const Jump kJumps[] = {
    {"showCoordinateSheet B", zel_SheetNavigation_showCoordinateSheetChamferB, "wsChamferB", "wsChamferBCoordinates",
     "wsChamferBCoordinates", "", true},
    {"showCoordinateSheet X", zel_SheetNavigation_showCoordinateSheetChamferX, "wsChamferX", "wsChamferXCoordinates",
     "wsChamferXCoordinates", "", true},
    {"showCoordinateSheet Z", zel_SheetNavigation_showCoordinateSheetChamferZ, "wsChamferZ", "wsChamferZCoordinates",
     "wsChamferZCoordinates", "", true},
    {"showCoordinateSheet semitop", zel_SheetNavigation_showCoordinateSheetSemitop, "wsSemitopGeneration",
     "wsSemitopCoordinates", "wsSemitopCoordinates", "", false},
    {"showCuttingCheckSheet 1", zel_SheetNavigation_showCuttingCheckSheet1, "wsChamferX", kCuttingCheck, kCuttingCheck,
     "", false},
    {"showCuttingCheckSheet 2", zel_SheetNavigation_showCuttingCheckSheet2, "wsChamferXCoordinates", kCuttingCheck,
     kCuttingCheck, "", false},
    {"backToInputSheet B", zel_SheetNavigation_backToInputSheetChamferB, "wsChamferBCoordinates", "", "wsChamferB",
     "wsChamferBCoordinates", true},
    {"backToInputSheet X", zel_SheetNavigation_backToInputSheetChamferX, "wsChamferXCoordinates", "", "wsChamferX",
     "wsChamferXCoordinates", true},
    {"backToInputSheet Z", zel_SheetNavigation_backToInputSheetChamferZ, "wsChamferZCoordinates", "", "wsChamferZ",
     "wsChamferZCoordinates", true},
    {"backToInputSheet semitop", zel_SheetNavigation_backToInputSheetSemitop, "wsSemitopCoordinates", "",
     "wsSemitopGeneration", "wsSemitopCoordinates", true},
    {"backToMenu from an input sheet", zel_SheetNavigation_backToMenu, "wsChamferZ", "", "wsMenu", "wsChamferZ", true},
    {"backToMenu from a coordinate sheet", zel_SheetNavigation_backToMenu, "wsChamferBCoordinates", "", "wsMenu",
     "wsChamferBCoordinates", true},
    {"backToMenu from the cutting check", zel_SheetNavigation_backToMenu, kCuttingCheck, "", "wsMenu", kCuttingCheck,
     true},
    {"goToMenu", zel_SheetNavigation_goToMenu, "wsChamferX", "", "wsMenu", "", true},
};

TEST_F(SheetNavigationTest, EachJumpSelectsItsSheetAtA1AndSwitchesEventsAsItsButtonDoes) {
    for (const Jump& j : kJumps) {
        SCOPED_TRACE(j.name);
        showAll();
        // Where the jump lands, a cell other than A1 was selected before.
        selectAt(j.target);
        selectAt(j.from);
        if (*j.hiddenBefore) hide(j.hiddenBefore);
        app().setEnableEvents(false);
        const auto menuSwitch = sheet("wsMenu").control("CheckBox1");
        host::CellValue switchBefore;
        menuSwitch->value(switchBefore);

        run(j.entry);

        EXPECT_EQ(core::lastEntryError().number, 0);
        EXPECT_EQ(active(), j.target);
        EXPECT_EQ(visibility(j.target), kShown);
        EXPECT_EQ(selection(j.target), "A1");
        if (*j.hiddenAfter) {
            EXPECT_EQ(visibility(j.hiddenAfter), kHidden);
        } else {
            EXPECT_EQ(visibility(j.from), kShown);
        }
        EXPECT_EQ(app().enableEvents(), j.eventsOn);
        host::CellValue switchAfter;
        menuSwitch->value(switchAfter);
        EXPECT_EQ(switchAfter, switchBefore);  // the menu's switches stay as they are
        EXPECT_TRUE(dialogs().shown.empty());
    }
}

TEST_F(SheetNavigationTest, JumpsWithEventsOnLeaveThemOn) {
    for (Entry e : {zel_SheetNavigation_showCoordinateSheetSemitop, zel_SheetNavigation_showCuttingCheckSheet1,
                    zel_SheetNavigation_backToInputSheetSemitop, zel_SheetNavigation_goToMenu}) {
        run(e);
        EXPECT_TRUE(app().enableEvents());
    }
}

TEST_F(SheetNavigationTest, ARenamedSheetEndsTheJumpToldBeforeAnythingChanges) {
    hide(kCuttingCheck);
    hide("wsSemitopCoordinates");
    ASSERT_EQ(sheet(kCuttingCheck).setTabName("切削条件"), host::kOk);
    ASSERT_EQ(sheet("wsSemitopCoordinates").setTabName("歯先面取り座標"), host::kOk);
    ASSERT_EQ(sheet("wsMenu").setTabName("MENU"), host::kOk);
    selectAt("wsSemitopGeneration");
    app().setEnableEvents(false);

    for (Entry e : {zel_SheetNavigation_showCuttingCheckSheet1, zel_SheetNavigation_showCuttingCheckSheet2,
                    zel_SheetNavigation_showCoordinateSheetSemitop, zel_SheetNavigation_goToMenu}) {
        run(e);
        EXPECT_EQ(core::lastEntryError().number, core::kErrSubscript);
        EXPECT_EQ(active(), "wsSemitopGeneration");
        EXPECT_EQ(selection("wsSemitopGeneration"), "B5");
        EXPECT_EQ(visibility(kCuttingCheck), kHidden);
        EXPECT_EQ(visibility("wsSemitopCoordinates"), kHidden);
        EXPECT_TRUE(app().enableEvents());  // turned back on by the failed run's end
    }
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());

    // The way back reaches its sheets by their objects: the renamed tab does not matter.
    ASSERT_EQ(sheet("wsSemitopCoordinates").setVisible(-1), host::kOk);
    selectAt("wsSemitopCoordinates");
    run(zel_SheetNavigation_backToInputSheetSemitop);
    EXPECT_EQ(core::lastEntryError().number, 0);
    EXPECT_EQ(active(), "wsSemitopGeneration");
    EXPECT_EQ(visibility("wsSemitopCoordinates"), kHidden);
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(SheetNavigationTest, BackToMenuKeepsTheSheetHiddenWhenTheMenuCannotBeFound) {
    ASSERT_EQ(sheet("wsMenu").setTabName("MENU"), host::kOk);
    selectAt("wsChamferX");
    app().setEnableEvents(false);
    run(zel_SheetNavigation_backToMenu);
    EXPECT_EQ(core::lastEntryError().number, core::kErrSubscript);
    EXPECT_EQ(visibility("wsChamferX"), kHidden);  // the step before the failure stays done
    EXPECT_NE(active(), "wsChamferX");             // the host showed another sheet
    EXPECT_TRUE(app().enableEvents());             // turned back on by the failed run's end
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
}

TEST_F(SheetNavigationTest, AJumpToAHiddenSheetIsTold) {
    // The menu hidden: goToMenu changes nothing; backToMenu has hidden its sheet by then.
    hide("wsMenu");
    selectAt("wsChamferZ");
    app().setEnableEvents(false);
    run(zel_SheetNavigation_goToMenu);
    EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
    EXPECT_EQ(active(), "wsChamferZ");
    EXPECT_EQ(selection("wsChamferZ"), "B5");
    EXPECT_TRUE(app().enableEvents());
    run(zel_SheetNavigation_backToMenu);
    EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
    EXPECT_EQ(visibility("wsChamferZ"), kHidden);
    EXPECT_EQ(visibility("wsMenu"), kHidden);
    EXPECT_TRUE(app().enableEvents());

    // The input sheet hidden: the way back selects nothing and keeps the coordinate sheet shown.
    hide("wsChamferX");
    selectAt("wsChamferXCoordinates");
    run(zel_SheetNavigation_backToInputSheetChamferX);
    EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
    EXPECT_EQ(active(), "wsChamferXCoordinates");
    EXPECT_EQ(visibility("wsChamferXCoordinates"), kShown);
    EXPECT_EQ(selection("wsChamferXCoordinates"), "B5");
    EXPECT_TRUE(app().enableEvents());
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
}

TEST_F(SheetNavigationTest, BackToMenuFromTheLastVisibleSheetChangesNothing) {
    selectAt("wsChamferB");
    for (int32_t i = 1; i <= workbook().sheetCount(); ++i) {
        auto* s = workbook().sheetByIndex(i);
        if (s->codeName() != "wsChamferB") s->setVisible(0);
    }
    app().setEnableEvents(false);
    run(zel_SheetNavigation_backToMenu);
    EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
    EXPECT_EQ(active(), "wsChamferB");
    EXPECT_EQ(visibility("wsChamferB"), kShown);
    EXPECT_TRUE(app().enableEvents());
}

}  // namespace
}  // namespace zel::test
