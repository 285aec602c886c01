// The settings sheet's button: the NC output settings form opens modeless with the macro variable
// names of column S in its boxes, row 16 and box 10 left out, the rest of the form as its
// initialisation filled it from the setting named on the NC-program sheet.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include <string>
#include <vector>

#include "db/post_settings_fixture.hpp"
#include "exports/declare.hpp"

ZEL_DECLARE_PROCEDURE(wsPostSettings, openNcOutputSettingsFromSheet);

namespace zel::test {
namespace {

using host::CellValue;
using Strings = std::vector<std::string>;

constexpr int kFirstRow = 6;
constexpr int kNames = 31;
constexpr int kSkipped = 10;  // S16 and TextBox_V10

class SettingsSheetTest : public PostSettingsTest {
protected:
    void SetUp() override {
        PostSettingsTest::SetUp();
        stored = otherSetting();
        store(stored);
        sheet("wsMakeProgram").put("J15", CellValue::ofText(stored.name));
        for (int n = 0; n < kNames; ++n) putS(n, CellValue::ofText("#" + std::to_string(900 + n)));
    }
    void putS(int n, const CellValue& v) { sheet("wsPostSettings").put("S" + std::to_string(kFirstRow + n), v); }
    std::string box(int n) { return text("TextBox_V" + std::to_string(n)); }
    void press() {
        auto* button = dynamic_cast<standin::Control*>(sheet("wsPostSettings").control("CommandButton_ncSettings"));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->click(), 0);
    }
    Setting stored;
};

TEST_F(SettingsSheetTest, TheButtonFillsTheBoxesFromColumnSAndShowsTheFormModeless) {
    // Values of other kinds reach their box as their text; S16 holds a name that goes nowhere.
    struct Special {
        int n;
        CellValue value;
        const char* shown;
    };
    const Special specials[] = {
        {1, CellValue::ofNumber(501), "501"},
        {2, CellValue::ofNumber(0.25), "0.25"},
        {3, CellValue::empty(), ""},
        {4, CellValue::ofBoolean(true), "True"},
        {kSkipped, CellValue::ofText("#stray"), ""},
        {30, CellValue::ofText("＃５７０"), "＃５７０"},
    };
    for (const Special& s : specials) putS(s.n, s.value);

    press();
    standin::Form* f = host->forms.loaded(kFormName);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(host->forms.shownLog, Strings{kFormName});
    EXPECT_TRUE(prompts().empty());

    Strings expected(kNames);
    for (int n = 0; n < kNames; ++n) expected[static_cast<size_t>(n)] = "#" + std::to_string(900 + n);
    for (const Special& s : specials) expected[static_cast<size_t>(s.n)] = s.shown;
    Strings boxes;
    for (int n = 0; n < kNames; ++n) boxes.push_back(box(n));
    EXPECT_EQ(boxes, expected);

    // Every other control as the initialisation filled it from the setting named in J15.
    Setting shownSetting = shown();
    shownSetting.macros = stored.macros;
    EXPECT_EQ(shownSetting, stored);
    // The settings block of the sheet is not written by opening the form.
    EXPECT_TRUE(sheet("wsPostSettings").get("R6").isEmpty());
}

TEST_F(SettingsSheetTest, APressWhileTheFormIsOpenRefillsTheBoxesAndBoxTenKeepsItsText) {
    press();
    standin::Form* f = host->forms.loaded(kFormName);
    ASSERT_NE(f, nullptr);
    type("TextBox_V0", "typed");
    type("TextBox_V10", "kept");
    type("TextBox_BOPROG", "O1111");
    putS(0, CellValue::ofText("#100"));

    press();
    EXPECT_EQ(host->forms.loaded(kFormName), f);  // the same instance, not initialised again
    EXPECT_EQ(box(0), "#100");
    EXPECT_EQ(box(kSkipped), "kept");
    EXPECT_EQ(text("TextBox_BOPROG"), "O1111");
}

TEST_F(SettingsSheetTest, AnErrorValueInColumnSLeavesTheFormUntouched) {
    // Before the form exists: it is not even created.
    putS(14, CellValue::ofError(2042));
    call(zel_wsPostSettings_openNcOutputSettingsFromSheet);
    EXPECT_EQ(host->forms.loaded(kFormName), nullptr);
    EXPECT_TRUE(host->forms.shownLog.empty());
    for (const auto& d : dialogs().shown)
        EXPECT_EQ(d.prompt.rfind(core::kNotCompleted, 0), 0u) << d.prompt;  // the errors told
    EXPECT_FALSE(dialogs().shown.empty());
    dialogs().shown.clear();

    // With the form open: the names above the error row stay as they were too.
    putS(14, CellValue::ofText("#914"));
    press();
    type("TextBox_V0", "typed");
    form().hide();
    putS(0, CellValue::ofText("#100"));
    putS(30, CellValue::ofError(2007));
    call(zel_wsPostSettings_openNcOutputSettingsFromSheet);
    EXPECT_EQ(box(0), "typed");
    EXPECT_FALSE(form().isVisible());
}

}  // namespace
}  // namespace zel::test
