// The menu's opener of the NC output settings form, on a real settings database: the name of AB24
// in the setting box while the controls keep the setting of the machine cell, page 0, the form
// modal, and A1 of the active sheet selected once it has closed.
#include <gtest/gtest.h>

#include <string>

#include "core/runtime.hpp"
#include "db/post_settings_fixture.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(wsMenu, openNcOutputSettingsForm);

namespace zel::test {
namespace {

TEST_F(PostSettingsTest, TheMenuOpensTheSettingsFormModalOnTheNameOfAB24) {
    const Setting inForce = sampleSetting(), onMenu = otherSetting();
    store(inForce);
    store(onMenu);
    sheet("wsMakeProgram").put("J15", host::CellValue::ofText(inForce.name));
    sheet("wsMenu").put("AB24", host::CellValue::ofText(onMenu.name));
    ASSERT_EQ(sheet("wsMenu").select(), host::kOk);
    ASSERT_EQ(sheet("wsMenu").selectRange(a1::parse("D7").value()), host::kOk);
    // An instance already open on another page.
    form().controlNamed("MultiPage1")->setValue(host::CellValue::ofNumber(1));
    reset();

    Setting seen;
    bool modal = false;
    host::CellValue page;
    std::string selectionWhileOpen;
    host->forms.onModal = [&](standin::Form& f) {
        modal = f.isModal();
        seen = shown();
        f.controlNamed("MultiPage1")->value(page);
        selectionWhileOpen = a1::format(*sheet("wsMenu").selection());
    };
    call(zel_wsMenu_openNcOutputSettingsForm);

    EXPECT_TRUE(modal);
    Setting expected = inForce;
    expected.macros[10] = "";     // the form never fills TextBox_V10
    expected.name = onMenu.name;  // only the box's name changes
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(page, host::CellValue::ofNumber(0));
    EXPECT_EQ(selectionWhileOpen, "D7");
    EXPECT_EQ(a1::format(*sheet("wsMenu").selection()), "A1");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(core::lastEntryError().number, 0);
}

}  // namespace
}  // namespace zel::test
