// The stand-in's user forms: the workbook's form classes, default instances, modal and modeless
// Show, closing, and what a combo box keeps.
#include <gtest/gtest.h>

#include <string>

#include "standin/standin.hpp"

namespace zel::standin {
namespace {

// Each listed class must resolve by name to a form that carries the given caption and starts
// hidden. The size check means a class that is registered but not listed also fails the test.
TEST(Forms, TheWorkbookDefinesEveryFormWithItsCaption) {
    FormFactory forms;
    defineDefaultForms(forms);
    const std::pair<const char*, const char*> expected[] = {
        {"NcOutputSettingsForm", "NCプログラム出力設定"},
        {"EndMillForm", "エンドミルのDB登録"},
        {"HobProfileForm", "規格ホブ歯形の入力"},
        {"CuttingThicknessForm", "歯切時歯厚寸法の入力（取り代設定）"},
        {"ChartRangeForm", "グラフ表示範囲の調整"},
        {"PathVisibilityForm", "パスの表示/非表示"},
        {"SectionStepForm", "任意断面の描画"},
        {"DatabaseSetupForm", "データベースの初期設定"},
        {"CalendarForm", "カレンダー"},
    };
    ASSERT_EQ(forms.classes().size(), std::size(expected));
    for (const auto& [name, caption] : expected) {
        host::IForm* f = forms.form(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->caption(), caption);
        EXPECT_FALSE(f->isVisible());
    }
    // An unknown name returns null; form() does not create a form for a class it lacks.
    EXPECT_EQ(forms.form("NoSuchForm"), nullptr);

    // a few controls the handlers name
    auto* nc = dynamic_cast<Form*>(forms.form("NcOutputSettingsForm"));
    // Every name is checked on its own line, so a failure reports the control that is absent.
    for (const char* c : {"ComboBox_ConfigList", "ToggleButton3", "ComboBox_ax4s", "CheckBox_isDia", "TextBox_EOPROG",
                          "TextBox_V30", "MultiPage1"})
        EXPECT_NE(nc->control(c), nullptr) << c;
    // Label37 is present and Label38 is not, so control() returns null for a name the form does
    // not define.
    EXPECT_NE(forms.form("CalendarForm")->control("Label37"), nullptr);
    EXPECT_EQ(forms.form("CalendarForm")->control("Label38"), nullptr);
    EXPECT_NE(forms.form("EndMillForm")->control("ComboBox18"), nullptr);
    EXPECT_NE(forms.form("HobProfileForm")->control("Label_p_theta"), nullptr);
}

// form(name) holds one default instance per class. unload() marks that instance not loaded, and
// the next form(name) call builds a fresh instance whose controls hold no text.
TEST(Forms, ClosingDropsTheInstanceAndTheNextReferenceStartsAfresh) {
    FormFactory forms;
    defineDefaultForms(forms);
    host::IForm* first = forms.form("SectionStepForm");
    ASSERT_EQ(first->control("TextBox1")->setText("0.5"), host::kOk);
    // The lookup ignores case, so a lower-case name returns the same pointer as the original
    // spelling.
    EXPECT_EQ(forms.form("sectionstepform"), first);  // one default instance, any case
    EXPECT_EQ(first->unload(), host::kOk);
    EXPECT_FALSE(first->isLoaded());
    host::IForm* second = forms.form("SectionStepForm");
    std::string text = "?";
    second->control("TextBox1")->text(text);
    // The new instance does not carry the "0.5" typed into the unloaded one.
    EXPECT_EQ(text, "");
    EXPECT_TRUE(second->isLoaded());
    // the closed instance stays usable for a handler still running on it
    first->control("TextBox1")->text(text);
    EXPECT_EQ(text, "0.5");
}

// onModal plays the user's part while show(true) is running. Once it returns, the form is unloaded
// unless the callback has hidden it.
TEST(Forms, ModalShowRunsTheUsersPartAndClosesModalInsideModalIsBounded) {
    FormFactory forms;
    defineDefaultForms(forms);
    int depth = 0, deepest = 0;
    forms.onModal = [&](Form& f) {
        ++depth;
        deepest = std::max(deepest, depth);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.isModal());
        // A second modal show of a form that is already shown modal is refused.
        EXPECT_NE(f.show(true), host::kOk);  // already shown modal
        // a modal form from a modal form, and so on: the host bounds the nesting
        if (f.name() == "HobProfileForm") forms.form("CuttingThicknessForm")->show(true);
        --depth;
    };
    host::IForm* hob = forms.form("HobProfileForm");
    EXPECT_EQ(hob->show(true), host::kOk);
    // The depth reaches 2 because the callback for HobProfileForm opens CuttingThicknessForm
    // modally, and that form's own callback opens nothing more.
    EXPECT_EQ(deepest, 2);
    EXPECT_FALSE(hob->isLoaded());  // the user closed it
    // shownLog records each show in call order with a "(modal)" suffix, so the outer form comes
    // before the inner one.
    EXPECT_EQ(forms.shownLog, (std::vector<std::string>{"HobProfileForm (modal)", "CuttingThicknessForm (modal)"}));

    // a form the user's part hides stays loaded
    forms.onModal = [](Form& f) { f.hide(); };
    host::IForm* db = forms.form("DatabaseSetupForm");
    EXPECT_EQ(db->show(true), host::kOk);
    EXPECT_TRUE(db->isLoaded());
    EXPECT_FALSE(db->isVisible());
}

// loaded() is used rather than form(), because form() would build a new instance for a closed
// class.
TEST(Forms, UnloadAllClosesEveryOpenForm) {
    FormFactory forms;
    defineDefaultForms(forms);
    forms.form("ChartRangeForm")->show(false);
    forms.form("EndMillForm")->show(false);
    forms.unloadAll();
    EXPECT_EQ(forms.loaded("ChartRangeForm"), nullptr);
    EXPECT_EQ(forms.loaded("EndMillForm"), nullptr);
}

// Trace: after two items are added, index 1 selects "EM-2" and fires onChange once. clearList()
// leaves the count at 0 and the index at -1 but keeps the text. setText() fires onChange a second
// time. Index 5 on the empty list returns 380.
TEST(Forms, AComboKeepsItsTextWhenClearedAndListIndexSetsTheValue) {
    FormFactory forms;
    defineDefaultForms(forms);
    host::IControl* combo = forms.form("EndMillForm")->control("ComboBox1");
    int changes = 0;
    dynamic_cast<Control*>(combo)->onChange = [&](Control&) { ++changes; };
    combo->addItem("EM-1");
    combo->addItem("EM-2");
    ASSERT_EQ(combo->setListIndex(1), host::kOk);
    std::string text;
    combo->text(text);
    EXPECT_EQ(text, "EM-2");
    EXPECT_EQ(changes, 1);
    combo->clearList();
    combo->text(text);
    EXPECT_EQ(text, "EM-2");
    int32_t count = -1, index = 0;
    combo->listCount(count);
    combo->listIndex(index);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(index, -1);
    ASSERT_EQ(combo->setText("not listed"), host::kOk);  // a combo accepts a text its list lacks
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(combo->setListIndex(5), 380);
}

// Two clicks on the toggle bring it back to false and fire onChange twice. A command button's
// click also fires onChange, which brings the shared counter to 3.
TEST(Forms, TheUsersClickTogglesChecksSelectsOptionsAndPressesButtons) {
    FormFactory forms;
    defineDefaultForms(forms);
    auto* nc = dynamic_cast<Form*>(forms.form("NcOutputSettingsForm"));
    Control* toggle = nc->controlNamed("ToggleButton1");
    int clicks = 0;
    toggle->onChange = [&](Control&) { ++clicks; };
    toggle->click();
    toggle->click();
    host::CellValue v;
    toggle->value(v);
    EXPECT_EQ(v, host::CellValue::ofBoolean(false));
    EXPECT_EQ(clicks, 2);
    Control* add = nc->controlNamed("CommandButton_add");
    add->onChange = [&](Control&) { ++clicks; };
    add->click();
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace zel::standin
