// The workbook of the end-mill tests: a settings database with the five end mills of
// fixtures/end_mills.sql, the choice lists on "DB連携保存", and hands on the end-mill form.
#pragma once

#include <string>
#include <vector>

#include "db/db_fixture.hpp"
#include "support/case_name.hpp"

ZEL_DECLARE_PROCEDURE(EndMillDatabase, loadEndMillLists);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, filterEndMills);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, showEndMill);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, addEndMill);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, updateEndMill);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, deleteEndMill);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, writeEndMillFields);
ZEL_DECLARE_PROCEDURE(EndMillDatabase, clearEndMillInputs);
ZEL_DECLARE_PROCEDURE(EndMillForm, lookUpRecord);
ZEL_DECLARE_PROCEDURE(EndMillForm, applyEndMillToSheet);
ZEL_DECLARE_PROCEDURE(FileChoice, pickDbFile);
ZEL_DECLARE_PROCEDURE(FileChoice, chooseWorkFolder);

namespace zel::test {

// The models of fixtures/end_mills.sql in the table's order.
inline const std::vector<std::string> kFixtureModels = {"TB-R0.5-D6", "TB-R1-D6", "CH-R0.5-30", "CH-R2-45", "BL-R10"};

class EndMillTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        settings = newSettingsDatabase("settings.db");
        addFixtureRows(settings);
        setPaths(settings, newDatabase("jobs.db"));
        auto& choices = sheet("wsAuxiliaryB");
        // this test's own lists in place of the workbook's: column D holds a heading only
        choices.clearContents(host::CellRange{5, 2, 1000, 4});
        // rows 1 to 4 are headings the lists never take
        choices.put("B4", host::CellValue::ofText("種類"));
        choices.put("B5", host::CellValue::ofText("テーパーボール"));
        choices.put("B6", host::CellValue::ofText("面取り用"));
        choices.put("B7", host::CellValue::ofText("ボール"));
        choices.put("D2", host::CellValue::ofText("メーカー"));
    }

    void addFixtureRows(const std::string& path) {
        std::ifstream script(fs::path(ZEL_TEST_SOURCE_DIR) / "db" / "fixtures" / "end_mills.sql");
        ASSERT_TRUE(script.good());
        std::stringstream text;
        text << script.rdbuf();
        Probe p(path);
        ASSERT_TRUE(p.exec(text.str()));
    }

    // The workbook opened again as it ships (its own choice lists, in place of this test's), on
    // this test's databases.
    void openTheShippedWorkbook() {
        WorkbookTest::TearDown();
        WorkbookTest::SetUp();
        setPaths(settings, pathOf("jobs.db"));
    }

    void activate(std::string_view codeName) { app().setActive(&sheet(codeName)); }

    // The tool numbers of row 6 on the process sheets: 11, 12 on the radial sheet, 21, 22, 23 on
    // the axial sheet and 31 in C6 of the ball sheet (its D6 is the caller's).
    void putToolNumbers() {
        auto num = [](double v) { return host::CellValue::ofNumber(v); };
        sheet("wsChamferX").put("C6", num(11));
        sheet("wsChamferX").put("D6", num(12));
        sheet("wsChamferZ").put("C6", num(21));
        sheet("wsChamferZ").put("D6", num(22));
        sheet("wsChamferZ").put("E6", num(23));
        sheet("wsChamferB").put("C6", num(31));
    }

    // The default instance of the form, when loaded.
    standin::Form* form() { return host->forms.loaded("EndMillForm"); }
    standin::Control& control(const std::string& name) {
        standin::Form* f = form();
        if (!f) throw std::runtime_error("EndMillForm is not loaded");
        standin::Control* c = f->controlNamed(name);
        if (!c) throw std::runtime_error("no control " + name);
        return *c;
    }
    std::vector<std::string> list(const std::string& name) {
        standin::Control& c = control(name);
        int32_t n = 0;
        c.listCount(n);
        std::vector<std::string> out;
        for (int32_t i = 0; i < n; ++i) {
            std::string item;
            c.listItem(i, 0, item);
            out.push_back(item);
        }
        return out;
    }
    std::string text(const std::string& name) {
        std::string t;
        control(name).text(t);
        return t;
    }
    int32_t listIndex(const std::string& name) {
        int32_t i = -1;
        control(name).listIndex(i);
        return i;
    }
    // The user's hand: a typed value (runs the control's Change) and a click.
    void enter(const std::string& name, const std::string& value) {
        ASSERT_EQ(control(name).enter(host::CellValue::ofText(value)), 0);
    }
    void click(const std::string& name) { ASSERT_EQ(control(name).click(), 0); }
    // A value set by code (as a preset does): a drop-down list's Style does not apply.
    void setByCode(const std::string& name, const std::string& value) {
        ASSERT_EQ(control(name).setValue(host::CellValue::ofText(value)), 0);
    }

    // The tool-database button's part: fill the lists and show the form.
    void openForm() {
        call(zel_EndMillDatabase_loadEndMillLists);
        ASSERT_NE(form(), nullptr);
        ASSERT_EQ(form()->show(false), 0);
    }
    // The apply as the user does it on the process sheet `codeName`: the form opened, the taper
    // ball TB-R0.5-D6 loaded, the tool number chosen and the apply button clicked.
    void applyTaperBall(std::string_view codeName, const std::string& toolNumber) {
        activate(codeName);
        openForm();
        enter("ComboBox1", "TB-R0.5-D6");
        click("CommandButton_load");
        // the tool-number box is a drop-down list: a number of no column comes from code only
        setByCode("ComboBox18", toolNumber);
        click("CommandButton_apply");
    }
    // The inputs of an end mill as the user types them: type, maker, TextBox1..8.
    void typeInputs(const std::string& model, const std::vector<std::string>& values) {
        enter("ComboBox1", model);
        enter("ComboBox2", values.at(0));
        enter("ComboBox3", values.at(1));
        for (int n = 1; n <= 8; ++n) enter("TextBox" + std::to_string(n), values.at(static_cast<size_t>(n + 1)));
    }
    std::vector<std::string> inputs() {
        std::vector<std::string> out;
        for (int n = 1; n <= 3; ++n) out.push_back(text("ComboBox" + std::to_string(n)));
        for (int n = 1; n <= 8; ++n) out.push_back(text("TextBox" + std::to_string(n)));
        return out;
    }
    std::vector<std::vector<std::string>> storedRows() {
        return Probe(settings).rows(
            "SELECT model, type, maker, noseR, topland, taperAng, cutLength, shoulderAng, shankDia, rotation, feed "
            "FROM ENDMIL ORDER BY rowid;");
    }
    void clearOutput() {
        host->dialogs.shown.clear();
        host->debug.lines.clear();
    }

    std::string settings;
};

}  // namespace zel::test
