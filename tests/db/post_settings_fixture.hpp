// The post-processor settings as the user meets them: a settings file with POST_PROGRAM_ZEL in a
// temporary folder, the NC output settings form of the default workbook (its events bound from
// the catalogue), a sample setting typed into its controls, and readers of the settings block of
// wsPostSettings and of the rows through a second connection.
#pragma once

#include <sqlite3.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "db/db_fixture.hpp"

ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, listPostSettings);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, showPostSetting);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, addPostSetting);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, updatePostSetting);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, writePostSettingFields);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, deletePostSetting);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, clearPostSettingForm);
ZEL_DECLARE_PROCEDURE(PostSettingsDatabase, copyPostSettingToSheet);
ZEL_DECLARE_PROCEDURE(NcOutputSettingsForm, lookUpRecord);
ZEL_DECLARE_PROCEDURE(NcOutputSettingsForm, writePostSettingsToSheet);

namespace zel::test {

inline constexpr const char* kFormName = "NcOutputSettingsForm";
inline constexpr const char* kNoSettingRow = "加工設備が空欄かデータベースにデータがありません。";
inline constexpr const char* kNoOutputRow = "出力設備が空欄かデータベースにデータがありません。";

// One setting as the form shows it.
struct Setting {
    std::string name;
    bool headPercent = false, endPercent = false, fileNameO = false;
    std::string extension, controller;
    std::array<std::string, 4> letters, signs;
    bool diameter = false;
    std::array<std::string, 6> subPrograms;
    std::array<std::string, 31> macros;  // item 10 as typed into TextBox_V10
    friend bool operator==(const Setting&, const Setting&) = default;

    // The columns of its row as a second connection reads them (yes/no as 1 / 0).
    std::vector<std::string> row() const {
        std::string axes, names;
        for (const auto& l : letters) axes += l + ",";
        for (const auto& s : signs) axes += s + ",";
        axes += diameter ? "True" : "False";
        for (int n = 0; n < 31; ++n) {
            if (n > 0) names += ",";
            if (n != 10) names += macros[static_cast<size_t>(n)];
        }
        auto bit = [](bool b) { return std::string(b ? "1" : "0"); };
        return {
            name,           bit(headPercent), bit(endPercent), bit(fileNameO), extension,      controller,     axes,
            subPrograms[0], subPrograms[1],   subPrograms[2],  subPrograms[3], subPrograms[4], subPrograms[5], names};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Setting& s) {
    os << "{";
    for (const auto& c : s.row()) os << c << " | ";
    return os << "V10: " << s.macros[10] << "}";
}

// A lathe without a second axis: letters X, －, Z, B; mixed signs and flags; macro names #600 + n
// and a stray text in TextBox_V10.
inline Setting sampleSetting(std::string name = "立形旋盤_B軸") {
    Setting s;
    s.name = std::move(name);
    s.headPercent = true;
    s.endPercent = false;
    s.fileNameO = true;
    s.extension = "EIA";
    s.controller = "FANUC MELDAS";
    s.letters = {"X", "－", "Z", "B"};
    s.signs = {"＋", "－", "＋", "－"};
    s.diameter = false;
    s.subPrograms = {"O7001", "O7002", "O7003", "O7004", "O7005", "O7006"};
    for (int n = 0; n < 31; ++n) s.macros[static_cast<size_t>(n)] = n == 10 ? "#999" : "#" + std::to_string(600 + n);
    return s;
}

// A second setting, every value different from the sample's.
inline Setting otherSetting(std::string name = "NC旋盤_Y軸付") {
    Setting s;
    s.name = std::move(name);
    s.headPercent = false;
    s.endPercent = true;
    s.fileNameO = false;
    s.extension = "txt";
    s.controller = "Kashifuji";
    s.letters = {"Y", "X", "Z", "C"};
    s.signs = {"－", "＋", "－", "＋"};
    s.diameter = true;
    s.subPrograms = {"O8001", "O8002", "O8003", "O8004", "O8005", "O8006"};
    for (int n = 0; n < 31; ++n) s.macros[static_cast<size_t>(n)] = n == 10 ? "" : "#" + std::to_string(700 + n);
    return s;
}

// Makes the n-th open of a database file from now on fail, as a file that the provider cannot
// open does: a wrapper of the process's default SQLite file system, registered as the default
// while the object lives.
class FailingOpen {
public:
    explicit FailingOpen(int failingOpen) {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "zel-failing-open";
        vfs_.xOpen = &FailingOpen::open;
        failAt_ = failingOpen;
        opens_ = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingOpen() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    FailingOpen(const FailingOpen&) = delete;
    FailingOpen& operator=(const FailingOpen&) = delete;

private:
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        if ((flags & SQLITE_OPEN_MAIN_DB) && ++opens_ == failAt_) return SQLITE_CANTOPEN;
        return base_->xOpen(base_, name, file, flags, outFlags);
    }
    static inline sqlite3_vfs* base_ = nullptr;
    static inline int failAt_ = 0;
    static inline int opens_ = 0;
    sqlite3_vfs vfs_{};
};

class PostSettingsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        settings = newSettingsDatabase("settings.db");
        setPaths(settings, newDatabase("jobs.db"));
        call(zel_DatabaseSetup_createPostTable);
        // The settings sheet starts open here: a write onto it protects it again, which shows.
        sheet("wsPostSettings").unprotect();
        reset();
    }
    void reset() {
        host->dialogs.shown.clear();
        host->debug.lines.clear();
    }

    // The default instance (created, and initialised, on first reference).
    standin::Form& form() { return *static_cast<standin::Form*>(host->forms.form(kFormName)); }
    standin::Control& control(const std::string& name) {
        standin::Control* c = form().controlNamed(name);
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }
    host::CellValue value(const std::string& name) {
        host::CellValue v;
        control(name).value(v);
        return v;
    }
    std::string text(const std::string& name) {
        std::string t;
        control(name).text(t);
        return t;
    }
    std::vector<std::string> list(const std::string& name) {
        int32_t n = 0;
        control(name).listCount(n);
        std::vector<std::string> out;
        for (int32_t i = 0; i < n; ++i) {
            std::string item;
            control(name).listItem(i, 0, item);
            out.push_back(item);
        }
        return out;
    }
    void type(const std::string& name, const std::string& t) { control(name).enter(host::CellValue::ofText(t)); }
    void setFlag(const std::string& name, bool on) { control(name).enter(host::CellValue::ofBoolean(on)); }
    void click(const std::string& name) { control(name).click(); }
    void answer(bool yes) { host->dialogs.scriptAnswer(yes ? host::kAnswerYes : host::kAnswerNo); }

    // The user types a whole setting into the form.
    void enter(const Setting& s) {
        type("ComboBox_ConfigList", s.name);
        setFlag("ToggleButton1", s.headPercent);
        setFlag("ToggleButton2", s.endPercent);
        setFlag("ToggleButton3", s.fileNameO);
        type("ComboBox_ext", s.extension);
        type("ComboBox_NC", s.controller);
        for (int i = 0; i < 4; ++i) {
            type("ComboBox_ax" + std::to_string(i + 1), s.letters[static_cast<size_t>(i)]);
            type("ComboBox_ax" + std::to_string(i + 1) + "s", s.signs[static_cast<size_t>(i)]);
        }
        setFlag("CheckBox_isDia", s.diameter);
        const char* boxes[] = {"TextBox_BOPROG", "TextBox_PRECAL", "TextBox_BOPROC",
                               "TextBox_TPROSD", "TextBox_EOPROC", "TextBox_EOPROG"};
        for (int i = 0; i < 6; ++i) type(boxes[i], s.subPrograms[static_cast<size_t>(i)]);
        for (int n = 0; n < 31; ++n) type("TextBox_V" + std::to_string(n), s.macros[static_cast<size_t>(n)]);
    }
    // The setting that the form's controls show (TextBox_V10 as it stands).
    Setting shown() {
        Setting s;
        s.name = text("ComboBox_ConfigList");
        s.headPercent = text("ToggleButton1") == "True";
        s.endPercent = text("ToggleButton2") == "True";
        s.fileNameO = text("ToggleButton3") == "True";
        s.extension = text("ComboBox_ext");
        s.controller = text("ComboBox_NC");
        for (int i = 0; i < 4; ++i) {
            s.letters[static_cast<size_t>(i)] = text("ComboBox_ax" + std::to_string(i + 1));
            s.signs[static_cast<size_t>(i)] = text("ComboBox_ax" + std::to_string(i + 1) + "s");
        }
        s.diameter = text("CheckBox_isDia") == "True";
        const char* boxes[] = {"TextBox_BOPROG", "TextBox_PRECAL", "TextBox_BOPROC",
                               "TextBox_TPROSD", "TextBox_EOPROC", "TextBox_EOPROG"};
        for (int i = 0; i < 6; ++i) s.subPrograms[static_cast<size_t>(i)] = text(boxes[i]);
        for (int n = 0; n < 31; ++n) s.macros[static_cast<size_t>(n)] = text("TextBox_V" + std::to_string(n));
        return s;
    }

    // Every row of the table in the file, through a second connection.
    std::vector<std::vector<std::string>> storedRows() {
        Probe p(settings);
        return p.rows(
            "SELECT POST_NAME, PHeadPercent, PEndPercent, outputfileO, MPextension, NCdevice, coordSet, "
            "BEGINING_OF_PROGRAM, PRECALCULATION, BEGINING_OF_PROCESSING, TOOTH_PROCESS_SEQUENCE_DECISION, "
            "END_OF_PROCESSING, END_OF_PROGRAM, Macro_V FROM POST_PROGRAM_ZEL ORDER BY rowid;");
    }
    // A stored setting, put straight into the file.
    void store(const Setting& s) {
        auto r = s.row();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(settings.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO POST_PROGRAM_ZEL VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?);", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        for (int i = 0; i < 14; ++i) {
            if (i >= 1 && i <= 3)
                sqlite3_bind_int(st, i + 1, r[static_cast<size_t>(i)] == "1");
            else
                sqlite3_bind_text(st, i + 1, r[static_cast<size_t>(i)].c_str(), -1, SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // The cells of the settings block as text ("True"/"False" for a yes/no value), in the order:
    // M6 M7 M8 M9 L10 M10 L15..L18 M15..M18 L19 L24..L29 M24..M29 R6..R36.
    std::vector<std::string> block() {
        auto& post = sheet("wsPostSettings");
        std::vector<std::string> out;
        auto add = [&](const std::string& a1) {
            host::CellValue v = post.get(a1);
            out.push_back(v.kind == host::CellKind::Boolean ? (v.boolean ? "True" : "False")
                          : v.kind == host::CellKind::Empty ? "<empty>"
                                                            : v.text);
        };
        for (const char* a :
             {"M6", "M7", "M8", "M9", "L10", "M10", "L15", "L16", "L17", "L18", "M15", "M16", "M17", "M18", "L19"})
            add(a);
        for (int r = 24; r <= 29; ++r) add("L" + std::to_string(r));
        for (int r = 24; r <= 29; ++r) add("M" + std::to_string(r));
        for (int r = 6; r <= 36; ++r) add("R" + std::to_string(r));
        return out;
    }
    // The block that a setting gives; R16 as `r16` (no writer touches it).
    static std::vector<std::string> blockOf(const Setting& s, const std::string& r16, const std::string& diameter) {
        auto yes = [](bool b) { return std::string(b ? "True" : "False"); };
        std::vector<std::string> out{yes(s.headPercent), yes(s.endPercent), yes(s.fileNameO),
                                     s.extension,        s.controller,      s.controller};
        for (const auto& l : s.letters) out.push_back(l);
        for (const auto& g : s.signs) out.push_back(g);
        out.push_back(diameter);
        for (int k = 0; k < 2; ++k)
            for (const auto& o : s.subPrograms) out.push_back(o);
        for (int n = 0; n < 31; ++n) out.push_back(n == 10 ? r16 : s.macros[static_cast<size_t>(n)]);
        return out;
    }
    // J15 of wsMakeProgram as text ("" when empty).
    std::string machine() { return sheet("wsMakeProgram").get("J15").text; }
    void putR16(const std::string& t) { sheet("wsPostSettings").put("R16", host::CellValue::ofText(t)); }

    std::string settings;
};

}  // namespace zel::test
