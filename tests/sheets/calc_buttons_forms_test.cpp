// The two form buttons of CalcButtons: the tool-database button opens the end-mill form, its
// lists filled for the active sheet and the sheet's tool model chosen, and the NC output settings
// button opens that form modeless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/end_mill_fixture.hpp"
#include "db/post_settings_fixture.hpp"
#include "exports/declare.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(CalcButtons, openToolDbForm);
ZEL_DECLARE_PROCEDURE(CalcButtons, showNcOutputSettingsModeless);

namespace zel::test {
namespace {

using host::CellValue;
using Strings = std::vector<std::string>;

class ToolDbButtonTest : public EndMillTest {
protected:
    void SetUp() override {
        EndMillTest::SetUp();
        auto& x = sheet("wsChamferX");
        x.put("C6", CellValue::ofText("T11"));
        x.put("D6", CellValue::ofText("T12"));
        x.put("C8", CellValue::ofText("TB-R0.5-D6"));
        x.put("D8", CellValue::ofText("TB-R1-D6"));
    }
    // The user on a sheet, with a cell of it selected.
    void stand(const char* codeName, const char* address) {
        activate(codeName);
        ASSERT_EQ(sheet(codeName).selectRange(*a1::parse(address)), 0);
    }
    void press(const char* codeName) {
        auto* c = dynamic_cast<standin::Control*>(sheet(codeName).control("CommandButton_toolDb"));
        ASSERT_NE(c, nullptr) << codeName;
        ASSERT_EQ(c->click(), 0);
    }
    void expectShownModeless() {
        ASSERT_NE(form(), nullptr);
        EXPECT_TRUE(form()->isVisible());
        EXPECT_FALSE(form()->isModal());
        ASSERT_FALSE(host->forms.shownLog.empty());
        EXPECT_EQ(host->forms.shownLog.back(), "EndMillForm");
    }
};

TEST_F(ToolDbButtonTest, OnTheRadialSheetTheModelOfTheActiveCellsColumnIsChosen) {
    stand("wsChamferX", "D20");
    press("wsChamferX");
    expectShownModeless();
    EXPECT_EQ(text("ComboBox1"), "TB-R1-D6");
    EXPECT_EQ(list("ComboBox1"), kFixtureModels);
    EXPECT_EQ(list("ComboBox18"), (Strings{"T11", "T12"}));
    EXPECT_EQ(text("ComboBox4"), "テーパーボール");
    EXPECT_TRUE(prompts().empty());

    // column C: its model; the form, already shown, stays shown
    form()->hide();
    stand("wsChamferX", "C3");
    press("wsChamferX");
    expectShownModeless();
    EXPECT_EQ(text("ComboBox1"), "TB-R0.5-D6");
}

TEST_F(ToolDbButtonTest, EachProcessSheetGivesItsModelCellAndAnotherSheetLeavesTheBoxAsItWas) {
    struct Case {
        const char* codeName;
        const char* modelCell;
        const char* activeCell;
        const char* model;
    };
    const Case cases[] = {
        {"wsChamferZ", "E8", "E33", "CH-R2-45"},
        {"wsChamferB", "C8", "C2", "BL-R10"},
        {"wsSemitopGeneration", "C6", "F20", "CH-R0.5-30"},  // C6 whatever cell is active
        {"wsChamferZ", "D8", "D9", "a model the table lacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeName);
        sheet(c.codeName).put(c.modelCell, CellValue::ofText(c.model));
        stand(c.codeName, c.activeCell);
        press(c.codeName);
        expectShownModeless();
        EXPECT_EQ(text("ComboBox1"), c.model);
        EXPECT_EQ(list("ComboBox1"), kFixtureModels);
    }

    // the menu sheet: the lists are filled again, the model box keeps its text
    stand("wsMenu", "K24");
    call(zel_CalcButtons_openToolDbForm);
    expectShownModeless();
    EXPECT_EQ(text("ComboBox1"), "a model the table lacks");
    EXPECT_EQ(list("ComboBox1"), kFixtureModels);
    EXPECT_TRUE(list("ComboBox18").empty());
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ToolDbButtonTest, AModelThatIsANumberIsSetAsItStands) {
    sheet("wsChamferX").put("C8", CellValue::ofNumber(1234));
    stand("wsChamferX", "C30");
    press("wsChamferX");
    EXPECT_EQ(text("ComboBox1"), "1234");
}

class NcSettingsButtonTest : public PostSettingsTest {};

TEST_F(NcSettingsButtonTest, TheButtonOpensTheFormModelessWithTheSettingOfTheMachineCell) {
    const Setting lathe = sampleSetting();
    store(lathe);
    sheet("wsMakeProgram").put("J15", CellValue::ofText(lathe.name));
    app().setActive(&sheet("wsMakeProgram"));
    auto* button = dynamic_cast<standin::Control*>(sheet("wsMakeProgram").control("CommandButton_ncSettings"));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->click(), 0);
    standin::Form* f = host->forms.loaded(kFormName);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(host->forms.shownLog, Strings{kFormName});
    EXPECT_EQ(text("ComboBox_ConfigList"), lathe.name);
    EXPECT_EQ(text("TextBox_BOPROG"), lathe.subPrograms[0]);
    EXPECT_TRUE(prompts().empty());

    // a second press while it is open: the same instance, nothing initialised again
    type("TextBox_BOPROG", "O9999");
    call(zel_CalcButtons_showNcOutputSettingsModeless);
    EXPECT_EQ(host->forms.loaded(kFormName), f);
    EXPECT_EQ(text("TextBox_BOPROG"), "O9999");
}

}  // namespace
}  // namespace zel::test
