// The workbook's user forms as designed: captions and controls (kind, name, caption, initial
// state, option group, list). Their handlers come from the library's event catalogue.
#include <string>
#include <vector>

#include "standin/forms.hpp"

namespace zel::standin {

namespace {

// Builds a design with only name, type and caption filled; every other field keeps ControlDesign's
// defaults, so a caller that needs a starting value sets it on the returned copy before pushing
// it.
ControlDesign control(std::string name, std::string typeName, std::string caption = {}) {
    ControlDesign c;
    c.name = std::move(name);
    c.typeName = std::move(typeName);
    c.caption = std::move(caption);
    return c;
}

// Appends one control per number from first to last inclusive, in ascending order; for example,
// prefix "TextBox_V" with 0 to 30 yields TextBox_V0 through TextBox_V30, 31 controls, and first
// greater than last adds nothing.
void addNumbered(std::vector<ControlDesign>& controls, const std::string& prefix, int first, int last,
                 const std::string& typeName) {
    for (int i = first; i <= last; ++i) controls.push_back(control(prefix + std::to_string(i), typeName));
}

// Controls are pushed in a fixed order, so the order of f.controls matches the order of these
// calls.
FormDesign ncOutputSettingsForm() {
    FormDesign f{"NcOutputSettingsForm", "NCプログラム出力設定", {}};
    auto& c = f.controls;
    c.push_back(control("ComboBox_ConfigList", "ComboBox"));
    // ToggleButton1 to ToggleButton3 each start with the caption "OFF" and no value set.
    for (int i = 1; i <= 3; ++i) c.push_back(control("ToggleButton" + std::to_string(i), "ToggleButton", "OFF"));
    c.push_back(control("ComboBox_ext", "ComboBox"));
    c.push_back(control("ComboBox_NC", "ComboBox"));
    addNumbered(c, "ComboBox_ax", 1, 4, "ComboBox");
    // The names end in "s" after the number (ComboBox_ax1s to ComboBox_ax4s), which addNumbered
    // cannot build, so they are built inline.
    for (int i = 1; i <= 4; ++i) c.push_back(control("ComboBox_ax" + std::to_string(i) + "s", "ComboBox"));
    c.push_back(control("CheckBox_isDia", "CheckBox"));
    for (const char* n :
         {"TextBox_BOPROG", "TextBox_PRECAL", "TextBox_BOPROC", "TextBox_TPROSD", "TextBox_EOPROC", "TextBox_EOPROG"})
        c.push_back(control(n, "TextBox"));
    // TextBox_V0 to TextBox_V30: numbering starts at zero, unlike the other numbered groups here.
    addNumbered(c, "TextBox_V", 0, 30, "TextBox");
    // The multi-page is the only control of this form given a starting value: the number 0 instead
    // of the default.
    ControlDesign pages = control("MultiPage1", "MultiPage");
    pages.value = host::CellValue::ofNumber(0);
    c.push_back(pages);
    c.push_back(control("CommandButton_add", "CommandButton", "追加"));
    c.push_back(control("CommandButton_load", "CommandButton", "読込"));
    c.push_back(control("CommandButton_delete", "CommandButton", "削除"));
    c.push_back(control("CommandButton_update", "CommandButton", "更新"));
    return f;
}

FormDesign endMillForm() {
    FormDesign f{"EndMillForm", "エンドミルのDB登録", {}};
    auto& c = f.controls;
    // ComboBox1 to ComboBox7 and then ComboBox18 alone; the numbers 8 to 17 are not created.
    addNumbered(c, "ComboBox", 1, 7, "ComboBox");
    c.push_back(control("ComboBox18", "ComboBox"));
    addNumbered(c, "TextBox", 1, 8, "TextBox");
    c.push_back(control("CommandButton_load", "CommandButton", "読込"));
    c.push_back(control("CommandButton_add", "CommandButton", "追加"));
    c.push_back(control("CommandButton_update", "CommandButton", "更新"));
    c.push_back(control("CommandButton_delete", "CommandButton", "削除"));
    c.push_back(control("CommandButton_apply", "CommandButton", "シートへ反映"));
    return f;
}

FormDesign hobProfileForm() {
    FormDesign f{"HobProfileForm", "規格ホブ歯形の入力", {}};
    auto& c = f.controls;
    c.push_back(control("ComboBox1", "ComboBox"));
    c.push_back(control("ComboBox2", "ComboBox"));
    c.push_back(control("CheckBox1", "CheckBox", "歯先面取り"));
    c.push_back(control("CheckBox2", "CheckBox", "プロチュバランス"));
    // Thirteen labels with no caption, all pushed after the two check boxes.
    for (const char* n : {"Label_mn", "Label_alpha", "Label_hk", "Label_s", "Label_h", "Label_r", "Label_chamfer",
                          "Label_hd", "Label_alphad", "Label_prochu", "Label_p_h", "Label_p_theta", "Label_p_c"})
        c.push_back(control(n, "Label"));
    c.push_back(control("CommandButton1", "CommandButton", "シートへ入力"));
    return f;
}

FormDesign cuttingThicknessForm() {
    FormDesign f{"CuttingThicknessForm", "歯切時歯厚寸法の入力（取り代設定）", {}};
    auto& c = f.controls;
    c.push_back(control("TextBox1", "TextBox"));
    // Neither option button gets a group name here, and only OptionButton1 starts switched on.
    ControlDesign normal = control("OptionButton1", "OptionButton", "歯直角");
    normal.value = host::CellValue::ofBoolean(true);  // a normal stock unless the user says otherwise
    c.push_back(normal);
    // OptionButton2 keeps the design's default value.
    c.push_back(control("OptionButton2", "OptionButton", "軸直角"));
    c.push_back(control("TextBox2", "TextBox"));
    for (const char* n : {"Label2", "Label3", "Label6", "Label7", "Label8"}) c.push_back(control(n, "Label"));
    c.push_back(control("CommandButton_OK", "CommandButton", "OK"));
    return f;
}

FormDesign chartRangeForm() {
    FormDesign f{"ChartRangeForm", "グラフ表示範囲の調整", {}};
    auto& c = f.controls;
    c.push_back(control("TextBox1", "TextBox"));
    c.push_back(control("ComboBox1", "ComboBox"));
    c.push_back(control("ComboBox2", "ComboBox"));
    c.push_back(control("CommandButton_up", "CommandButton", "↑"));
    c.push_back(control("CommandButton_down", "CommandButton", "↓"));
    c.push_back(control("CommandButton_left", "CommandButton", "←"));
    c.push_back(control("CommandButton_right", "CommandButton", "→"));
    c.push_back(control("CommandButton_zoomIn", "CommandButton", "拡大"));
    c.push_back(control("CommandButton_zoomOut", "CommandButton", "縮小"));
    return f;
}

FormDesign pathVisibilityForm() {
    FormDesign f{"PathVisibilityForm", "パスの表示/非表示", {}};
    // Four unnamed buttons, CommandButton1 to CommandButton4, with no captions.
    addNumbered(f.controls, "CommandButton", 1, 4, "CommandButton");
    return f;
}

FormDesign sectionStepForm() {
    FormDesign f{"SectionStepForm", "任意断面の描画", {}};
    // A one-line form body: a text box and two buttons with the captions ＋ and －.
    f.controls.push_back(control("TextBox1", "TextBox"));
    f.controls.push_back(control("CommandButton_plus", "CommandButton", "＋"));
    f.controls.push_back(control("CommandButton_minus", "CommandButton", "－"));
    return f;
}

FormDesign databaseSetupForm() {
    FormDesign f{"DatabaseSetupForm", "データベースの初期設定", {}};
    // In the order of their handlers: settings table, job table, the three master settings.
    addNumbered(f.controls, "CommandButton", 1, 5, "CommandButton");
    return f;
}

FormDesign calendarForm() {
    FormDesign f{"CalendarForm", "カレンダー", {}};
    auto& c = f.controls;
    c.push_back(control("ComboBox1", "ComboBox"));
    c.push_back(control("ComboBox2", "ComboBox"));
    // Label1 to Label37, 37 labels with no caption.
    addNumbered(c, "Label", 1, 37, "Label");
    // CommandButton_next is pushed before CommandButton_previous.
    c.push_back(control("CommandButton_next", "CommandButton", "▶"));
    c.push_back(control("CommandButton_previous", "CommandButton", "◀"));
    return f;
}

}  // namespace

// Builds each of the nine designs fresh and passes it by value to the factory's define, in the
// order the helpers appear above.
void defineDefaultForms(FormFactory& forms) {
    forms.define(ncOutputSettingsForm());
    forms.define(endMillForm());
    forms.define(hobProfileForm());
    forms.define(cuttingThicknessForm());
    forms.define(chartRangeForm());
    forms.define(pathVisibilityForm());
    forms.define(sectionStepForm());
    forms.define(databaseSetupForm());
    forms.define(calendarForm());
}

}  // namespace zel::standin
