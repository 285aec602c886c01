// The menu sheet: the four process switches showing and hiding exactly their process's sheets,
// by code and by the user's click; the three views; the seventeen go-tos with their credit
// blocks and protection; a go-to that meets a hidden sheet ending silently; the database file
// choices and the two form openers.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/runtime.hpp"
#include "exports/declare.hpp"
#include "formulas/credit_texts.hpp"
#include "host/workbook.hpp"
#include "support/fixture.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(wsMenu, onProcessCheckBoxClick);
ZEL_DECLARE_PROCEDURE(wsMenu, hideWorkSheets);
ZEL_DECLARE_PROCEDURE(wsMenu, showAllSheets);
ZEL_DECLARE_PROCEDURE(wsMenu, showStandardSheets);
ZEL_DECLARE_PROCEDURE(wsMenu, restoreStandardView);
ZEL_DECLARE_PROCEDURE(wsMenu, showMenuOnly);
ZEL_DECLARE_PROCEDURE(wsMenu, goToChamferZ);
ZEL_DECLARE_PROCEDURE(wsMenu, goToChamferX);
ZEL_DECLARE_PROCEDURE(wsMenu, goToChamferB);
ZEL_DECLARE_PROCEDURE(wsMenu, goToSemitopGeneration);
ZEL_DECLARE_PROCEDURE(wsMenu, goToSavedDataList);
ZEL_DECLARE_PROCEDURE(wsMenu, goToHobGeneration);
ZEL_DECLARE_PROCEDURE(wsMenu, goToMakeProgram);
ZEL_DECLARE_PROCEDURE(wsMenu, goToThicknessConversion);
ZEL_DECLARE_PROCEDURE(wsMenu, goToHobProfileCheck);
ZEL_DECLARE_PROCEDURE(wsMenu, goToGearDataConversion);
ZEL_DECLARE_PROCEDURE(wsMenu, goToAuxiliaryC);
ZEL_DECLARE_PROCEDURE(wsMenu, goToAuxiliaryD);
ZEL_DECLARE_PROCEDURE(wsMenu, goToChamferZCoordinates);
ZEL_DECLARE_PROCEDURE(wsMenu, goToChamferXCoordinates);
ZEL_DECLARE_PROCEDURE(wsMenu, goToChamferBCoordinates);
ZEL_DECLARE_PROCEDURE(wsMenu, goToSemitopCoordinates);
ZEL_DECLARE_PROCEDURE(wsMenu, goToMainNcProgram);
ZEL_DECLARE_PROCEDURE(wsMenu, showSavedJobs);
ZEL_DECLARE_PROCEDURE(wsMenu, pickSettingsDbFile);
ZEL_DECLARE_PROCEDURE(wsMenu, pickJobDbFile);
ZEL_DECLARE_PROCEDURE(wsMenu, openDatabaseSetupForm);

namespace zel::test {
namespace {

using Entry = void (*)(const ZelValue*, int32_t);
using Names = std::set<std::string>;

constexpr int32_t kShown = -1;
constexpr int32_t kHidden = 0;
constexpr int32_t kSwitchColour = wb::rgb(102, 204, 255);

struct Group {
    const char* checkBox;
    const char* input;
    const char* coordinates;
    const char* plotData;
};
const Group kGroups[] = {
    {"CheckBox1", "wsChamferZ", "wsChamferZCoordinates", "wsChamferZPlotData"},
    {"CheckBox2", "wsChamferX", "wsChamferXCoordinates", "wsChamferXPlotData"},
    {"CheckBox3", "wsChamferB", "wsChamferBCoordinates", "wsChamferBPlotData"},
    {"CheckBox4", "wsSemitopGeneration", "wsSemitopCoordinates", "wsSemitopPlotData"},
};

// The sheets that the views hide besides the four groups.
const Names kOtherWorkSheets = {
    "wsSavedDataList",      "wsHobGeneration", "wsHobGenerationData", "wsThicknessConversion", "wsHobProfileCheck",
    "wsGearDataConversion", "wsAuxiliaryC",    "wsAuxiliaryD",        "wsMainNcProgram",       "wsPostSettings"};

class MenuSheetTest : public WorkbookTest {
protected:
    void SetUp() override {
        WorkbookTest::SetUp();
        showEverySheet();
        select("wsMenu", "B5");
    }

    static void run(Entry entry) { entry(nullptr, 0); }

    void showEverySheet() {
        for (const auto& s : workbook().sheets()) ASSERT_EQ(s->setVisible(kShown), host::kOk);
    }
    void select(const std::string& codeName, const char* a1) {
        ASSERT_EQ(sheet(codeName).select(), host::kOk) << codeName;
        ASSERT_EQ(sheet(codeName).selectRange(a1::parse(a1).value()), host::kOk);
    }
    // The visible sheets, by code name.
    Names visibleSheets() {
        Names out;
        for (const auto& s : workbook().sheets())
            if (s->visible() == kShown) out.insert(s->codeName());
        return out;
    }
    std::string active() { return app().activeSheet() ? app().activeSheet()->codeName() : ""; }
    std::string selection(const std::string& codeName) {
        const auto& s = sheet(codeName).selection();
        return s ? a1::format(*s) : std::string("(none)");
    }
    standin::Control& box(const char* name) {
        auto* c = dynamic_cast<standin::Control*>(sheet("wsMenu").control(name));
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    bool ticked(const char* name) {
        host::CellValue v;
        box(name).value(v);
        return v.kind == host::CellKind::Boolean && v.boolean;
    }
    // The program sets a switch (its Click runs when the value changes).
    void setSwitch(const char* name, bool on) { box(name).setValue(host::CellValue::ofBoolean(on)); }
    int32_t colour(const char* name) {
        int32_t c = 0;
        box(name).backColor(c);
        return c;
    }
    void setAllSwitches(bool on) {
        for (const Group& g : kGroups) setSwitch(g.checkBox, on);
    }
    bool hasCreditBlock(const std::string& codeName, const char* lineCell) {
        return sheet(codeName).get(lineCell) == host::CellValue::ofText(std::string(formulas::credits::kBlockLine));
    }
};

// ---- the process switches --------------------------------------------------------------------

// Ticking shows the input sheet only; unticking hides the group's three sheets; nothing else
// changes. Both by a value set from code and by the user's click, with the switch coloured and
// events on after each.
TEST_F(MenuSheetTest, EachSwitchShowsAndHidesExactlyItsGroup) {
    enum class Hand { Code, User };
    for (Hand hand : {Hand::Code, Hand::User}) {
        for (const Group& g : kGroups) {
            SCOPED_TRACE(std::string(g.checkBox) + (hand == Hand::Code ? " by code" : " by the user"));
            setSwitch(g.checkBox, false);
            // The group hidden, everything else shown.
            showEverySheet();
            for (const char* s : {g.input, g.coordinates, g.plotData}) sheet(s).setVisible(kHidden);
            box(g.checkBox).setBackColor(0);
            app().setEnableEvents(false);
            Names expected = visibleSheets();

            if (hand == Hand::Code)
                setSwitch(g.checkBox, true);
            else
                ASSERT_EQ(box(g.checkBox).click(), host::kOk);
            EXPECT_TRUE(ticked(g.checkBox));
            expected.insert(g.input);
            EXPECT_EQ(visibleSheets(), expected);
            EXPECT_EQ(colour(g.checkBox), kSwitchColour);
            EXPECT_TRUE(app().enableEvents());

            // Unticking: the three sheets of the group go, whatever their state.
            ASSERT_EQ(sheet(g.coordinates).setVisible(kShown), host::kOk);
            ASSERT_EQ(sheet(g.plotData).setVisible(kShown), host::kOk);
            box(g.checkBox).setBackColor(0);
            app().setEnableEvents(false);
            expected = visibleSheets();
            if (hand == Hand::Code)
                setSwitch(g.checkBox, false);
            else
                ASSERT_EQ(box(g.checkBox).click(), host::kOk);
            EXPECT_FALSE(ticked(g.checkBox));
            for (const char* s : {g.input, g.coordinates, g.plotData}) expected.erase(s);
            EXPECT_EQ(visibleSheets(), expected);
            EXPECT_EQ(colour(g.checkBox), kSwitchColour);
            EXPECT_TRUE(app().enableEvents());
            EXPECT_EQ(core::lastEntryError().number, 0);
        }
    }
    EXPECT_TRUE(dialogs().shown.empty());
}

// A value set to what it already is runs no Click: the sheets stay as they are.
TEST_F(MenuSheetTest, ASwitchSetToItsOwnValueRunsNothing) {
    setSwitch("CheckBox2", true);
    sheet("wsChamferX").setVisible(kHidden);
    box("CheckBox2").setBackColor(0);
    setSwitch("CheckBox2", true);
    EXPECT_EQ(sheet("wsChamferX").visible(), kHidden);
    EXPECT_EQ(colour("CheckBox2"), 0);
}

// The handler entry itself, for a switch number outside 1 to 4: a run-time error, nothing shown.
TEST_F(MenuSheetTest, AClickForAnUnknownSwitchEndsWithoutChange) {
    const Names before = visibleSheets();
    for (double n : {0.0, 5.0}) {
        ZelValue v{};
        v.kind = ZEL_DOUBLE;
        v.number = n;
        zel_wsMenu_onProcessCheckBoxClick(&v, 1);
        EXPECT_EQ(core::lastEntryError().number, core::kErrSubscript) << n;
    }
    EXPECT_EQ(visibleSheets(), before);
}

// ---- the three views -------------------------------------------------------------------------

TEST_F(MenuSheetTest, MenuOnlyFromTheStandardViewLeavesTheMenuAndTheNcProgramSheet) {
    run(zel_wsMenu_restoreStandardView);
    sheet("wsMenu").protect({});
    app().setEnableEvents(false);
    run(zel_wsMenu_showMenuOnly);
    EXPECT_EQ(core::lastEntryError().number, 0);
    for (const Group& g : kGroups) {
        EXPECT_FALSE(ticked(g.checkBox)) << g.checkBox;
        EXPECT_EQ(colour(g.checkBox), kSwitchColour) << g.checkBox;
    }
    // The two first auxiliary sheets and the cutting-check and list sheets the host keeps are
    // never touched.
    EXPECT_EQ(visibleSheets(), (Names{"wsMenu", "wsMakeProgram", "wsAuxiliaryA", "wsAuxiliaryB"}));
    EXPECT_EQ(active(), "wsMenu");
    EXPECT_TRUE(hasCreditBlock("wsMenu", "AA30"));
    EXPECT_TRUE(sheet("wsMenu").isProtected());
    EXPECT_TRUE(app().enableEvents());
    EXPECT_TRUE(dialogs().shown.empty());
}

TEST_F(MenuSheetTest, AllSheetsAfterMenuOnlyShowsTheWorkSheetsButNotTheListOrGearSheet) {
    run(zel_wsMenu_showMenuOnly);
    app().setEnableEvents(false);
    run(zel_wsMenu_showAllSheets);
    Names expected = {"wsMenu", "wsMakeProgram", "wsAuxiliaryA", "wsAuxiliaryB"};
    for (const Group& g : kGroups) {
        EXPECT_FALSE(ticked(g.checkBox)) << g.checkBox;
        expected.insert({g.input, g.coordinates, g.plotData});
    }
    for (const auto& s : kOtherWorkSheets)
        if (s != "wsSavedDataList" && s != "wsHobGeneration") expected.insert(s);
    EXPECT_EQ(visibleSheets(), expected);
    EXPECT_TRUE(app().enableEvents());
}

TEST_F(MenuSheetTest, TheStandardViewShowsTheInputSheetsAndHidesTheRest) {
    run(zel_wsMenu_restoreStandardView);
    EXPECT_EQ(core::lastEntryError().number, 0);
    for (const Group& g : kGroups) EXPECT_TRUE(ticked(g.checkBox)) << g.checkBox;
    EXPECT_EQ(visibleSheets(),
              (Names{"wsMenu", "wsSavedDataList", "wsHobGeneration", "wsChamferZ", "wsChamferX", "wsChamferB",
                     "wsSemitopGeneration", "wsMakeProgram", "wsAuxiliaryA", "wsAuxiliaryB"}));
    EXPECT_TRUE(app().enableEvents());
}

// showStandardSheets alone: a switch already ticked runs no Click, so its hidden input sheet
// stays hidden; the semitopping sheet is shown by its own step all the same.
TEST_F(MenuSheetTest, StandardSheetsAloneLeaveAnAlreadyTickedSwitchsSheetAsItIs) {
    run(zel_wsMenu_showMenuOnly);
    setSwitch("CheckBox1", true);
    setSwitch("CheckBox4", true);
    sheet("wsChamferZ").setVisible(kHidden);
    sheet("wsSemitopGeneration").setVisible(kHidden);
    run(zel_wsMenu_showStandardSheets);
    const Names shown = visibleSheets();
    EXPECT_EQ(shown.count("wsChamferZ"), 0u);
    for (const char* s : {"wsSemitopGeneration", "wsChamferX", "wsChamferB", "wsMenu", "wsSavedDataList",
                          "wsHobGeneration", "wsMakeProgram"})
        EXPECT_EQ(shown.count(s), 1u) << s;
}

// ---- the go-to family ------------------------------------------------------------------------

struct GoToCase {
    const char* name;
    Entry entry;
    const char* target;
    const char* creditCell;  // the first cell of the credit line ("" none)
    const char* linkCell;    // the link of the credit block ("" none)
    bool protects;
    bool standardView;  // the target reached through the standard view
};

const GoToCase kGoTos[] = {
    {"goToChamferZ", zel_wsMenu_goToChamferZ, "wsChamferZ", "G37", "I38", true, false},
    {"goToChamferX", zel_wsMenu_goToChamferX, "wsChamferX", "P36", "Q37", true, false},
    {"goToChamferB", zel_wsMenu_goToChamferB, "wsChamferB", "F36", "H37", true, false},
    {"goToSemitopGeneration", zel_wsMenu_goToSemitopGeneration, "wsSemitopGeneration", "E35", "G36", true, false},
    {"goToSavedDataList", zel_wsMenu_goToSavedDataList, "wsSavedDataList", "K10", "M11", true, true},
    {"goToHobGeneration", zel_wsMenu_goToHobGeneration, "wsHobGeneration", "C31", "E32", true, true},
    {"goToMakeProgram", zel_wsMenu_goToMakeProgram, "wsMakeProgram", "N22", "O23", true, false},
    {"goToThicknessConversion", zel_wsMenu_goToThicknessConversion, "wsThicknessConversion", "", "", true, false},
    {"goToHobProfileCheck", zel_wsMenu_goToHobProfileCheck, "wsHobProfileCheck", "", "", true, false},
    {"goToGearDataConversion", zel_wsMenu_goToGearDataConversion, "wsGearDataConversion", "", "", true, false},
    {"goToAuxiliaryC", zel_wsMenu_goToAuxiliaryC, "wsAuxiliaryC", "", "", true, false},
    {"goToAuxiliaryD", zel_wsMenu_goToAuxiliaryD, "wsAuxiliaryD", "", "", true, false},
    {"goToChamferZCoordinates", zel_wsMenu_goToChamferZCoordinates, "wsChamferZCoordinates", "", "", true, false},
    {"goToChamferXCoordinates", zel_wsMenu_goToChamferXCoordinates, "wsChamferXCoordinates", "", "", true, false},
    {"goToChamferBCoordinates", zel_wsMenu_goToChamferBCoordinates, "wsChamferBCoordinates", "", "", true, false},
    {"goToSemitopCoordinates", zel_wsMenu_goToSemitopCoordinates, "wsSemitopCoordinates", "", "", true, false},
    {"goToMainNcProgram", zel_wsMenu_goToMainNcProgram, "wsMainNcProgram", "", "", false, false},
};

// From the menu alone, with events off: every go-to lands on its sheet at A1, with its credit
// block, protected (but the main NC program sheet), events on.
TEST_F(MenuSheetTest, EachGoToShowsSelectsAndProtectsItsSheet) {
    for (const GoToCase& c : kGoTos) {
        SCOPED_TRACE(c.name);
        select("wsMenu", "B5");
        run(zel_wsMenu_showMenuOnly);
        ASSERT_EQ(core::lastEntryError().number, 0);
        ASSERT_EQ(sheet(c.target).unprotect(), host::kOk);
        app().setEnableEvents(false);

        run(c.entry);

        EXPECT_EQ(core::lastEntryError().number, 0);
        EXPECT_EQ(active(), c.target);
        EXPECT_EQ(sheet(c.target).visible(), kShown);
        EXPECT_EQ(selection(c.target), "A1");
        EXPECT_EQ(sheet(c.target).isProtected(), c.protects);
        if (c.protects) {
            const host::ProtectOptions o = sheet(c.target).protectOptions();
            EXPECT_FALSE(o.allowFiltering || o.allowSorting || o.allowFormattingRows || o.allowFormattingColumns);
        }
        if (*c.creditCell) {
            EXPECT_TRUE(hasCreditBlock(c.target, c.creditCell));
            EXPECT_EQ(sheet(c.target).get(c.linkCell),
                      host::CellValue::ofText(std::string(formulas::credits::kLinkAddress)));
        }
        EXPECT_TRUE(app().enableEvents());
        if (c.standardView) {
            for (const Group& g : kGroups) EXPECT_TRUE(ticked(g.checkBox)) << g.checkBox;
            EXPECT_EQ(visibleSheets().count("wsChamferZ"), 1u);
        }
    }
    // A process go-to ticks its own switch only.
    select("wsMenu", "B5");
    run(zel_wsMenu_showMenuOnly);
    run(zel_wsMenu_goToChamferB);
    EXPECT_TRUE(ticked("CheckBox3"));
    for (const char* other : {"CheckBox1", "CheckBox2", "CheckBox4"}) EXPECT_FALSE(ticked(other)) << other;
    EXPECT_TRUE(dialogs().shown.empty());
}

// The main NC program sheet stays as the go-to finds it: protected stays protected.
TEST_F(MenuSheetTest, TheMainProgramGoToLeavesProtectionAsItIs) {
    sheet("wsMainNcProgram").protect({});
    run(zel_wsMenu_goToMainNcProgram);
    EXPECT_TRUE(sheet("wsMainNcProgram").isProtected());
    EXPECT_EQ(active(), "wsMainNcProgram");
}

// A process sheet hidden while its switch stays ticked: the switch does not change, no Click
// shows the sheet, and the selection is refused; no credit block, no protection, events stay off.
TEST_F(MenuSheetTest, AGoToOfAHiddenSheetWhoseSwitchIsTickedIsTold) {
    for (const GoToCase& c : {kGoTos[0], kGoTos[1], kGoTos[2], kGoTos[3]}) {
        SCOPED_TRACE(c.name);
        const Group* g = nullptr;
        for (const Group& group : kGroups)
            if (std::string(group.input) == c.target) g = &group;
        ASSERT_NE(g, nullptr);
        setSwitch(g->checkBox, true);
        ASSERT_EQ(sheet(c.target).setVisible(kHidden), host::kOk);
        ASSERT_EQ(sheet(c.target).unprotect(), host::kOk);
        box(g->checkBox).setBackColor(0);
        select("wsMenu", "B5");
        app().setEnableEvents(false);

        run(c.entry);

        EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
        EXPECT_TRUE(ticked(g->checkBox));
        EXPECT_EQ(colour(g->checkBox), 0);  // no Click ran
        EXPECT_EQ(sheet(c.target).visible(), kHidden);
        EXPECT_EQ(active(), "wsMenu");
        EXPECT_EQ(selection("wsMenu"), "B5");
        EXPECT_FALSE(hasCreditBlock(c.target, c.creditCell));
        EXPECT_FALSE(sheet(c.target).isProtected());
        EXPECT_TRUE(app().enableEvents());  // turned back on by the failed run's end
    }
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
}

// ---- saved jobs, files and forms ---------------------------------------------------------------

// The list sheet hidden: the selection is refused before the listing (no question about a
// missing table, the list untouched).
TEST_F(MenuSheetTest, SavedJobsWithTheListHiddenEndBeforeListing) {
    sheet("wsSavedDataList").setVisible(kHidden);
    sheet("wsSavedDataList").put("G6", host::CellValue::ofText("POVデータリストを選択中"));
    run(zel_wsMenu_showSavedJobs);
    EXPECT_EQ(core::lastEntryError().number, host::kErrApplication);
    EXPECT_EQ(active(), "wsMenu");
    EXPECT_EQ(sheet("wsSavedDataList").get("G6"), host::CellValue::ofText("POVデータリストを選択中"));
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
}

TEST_F(MenuSheetTest, TheFileChoicesWriteTheirOwnCellAndACancelKeepsIt) {
    auto& menu = sheet("wsMenu");
    menu.put("K24", host::CellValue::ofText("/old/settings.db"));
    menu.put("K27", host::CellValue::ofText("/old/jobs.db"));
    struct Case {
        Entry entry;
        const char* cell;
        const char* other;
    };
    for (const Case& c :
         {Case{zel_wsMenu_pickSettingsDbFile, "K24", "K27"}, Case{zel_wsMenu_pickJobDbFile, "K27", "K24"}}) {
        SCOPED_TRACE(c.cell);
        const host::CellValue before = menu.get(c.cell), other = menu.get(c.other);
        dialogs().shown.clear();
        select("wsMenu", "C3");
        dialogs().scriptFile(std::nullopt);
        run(c.entry);
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt, "キャンセルされました。");
        EXPECT_EQ(menu.get(c.cell), before);
        EXPECT_EQ(selection("wsMenu"), "A1");

        select("wsMenu", "C3");
        const std::string chosen = std::string("/new/") + c.cell + ".db";
        dialogs().scriptFile(chosen);
        run(c.entry);
        EXPECT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(menu.get(c.cell), host::CellValue::ofText(chosen));
        EXPECT_EQ(menu.get(c.other), other);
        EXPECT_EQ(selection("wsMenu"), "A1");
        EXPECT_TRUE(menu.isProtected());
    }
}

TEST_F(MenuSheetTest, TheSetUpFormOpensModal) {
    std::vector<std::string> seen;
    host->forms.onModal = [&](standin::Form& f) {
        seen.push_back(f.name() + (f.isModal() ? " modal" : ""));
        seen.push_back(f.caption());
    };
    run(zel_wsMenu_openDatabaseSetupForm);
    EXPECT_EQ(seen, (std::vector<std::string>{"DatabaseSetupForm modal", "データベースの初期設定"}));
    EXPECT_EQ(core::lastEntryError().number, 0);
}

}  // namespace
}  // namespace zel::test
