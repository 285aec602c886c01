// The database set-up form, opened from the menu and driven by the user's clicks on real
// database files: each button creates its table or adds its master setting once, a repeat is
// refused with its message and changes nothing, the master settings need the settings table, and
// the form stays open across its steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/db_fixture.hpp"

ZEL_DECLARE_PROCEDURE(wsMenu, openDatabaseSetupForm);

namespace zel::test {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* kAdded =
    "ZELを使用するためのテーブルをデータベースに追加しました。\r\nZELを使用することが出来ます。";
constexpr const char* kPostReady =
    "既に「設定情報のデータベース」にZELを利用する準備が出来ています。\r\n処理を中止します。";
constexpr const char* kJobReady =
    "既に「加工データのデータベース」にZELを利用する準備が出来ています。\r\n処理を中止します。";

// The buttons in the order of their handlers.
constexpr const char* kPostTableButton = "CommandButton1";
constexpr const char* kJobTableButton = "CommandButton2";

struct Master {
    const char* button;
    const char* name;
};
const Master kMasters[] = {
    {"CommandButton3", "5軸(4軸)NC旋盤_左軸（マスター）"},
    {"CommandButton4", "NC旋盤_左軸_Y軸なし（マスター）"},
    {"CommandButton5", "インテグレックス_MELDAS（マスター）"},
};

class DatabaseSetupFormTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        settings = newSettingsDatabase("settings.accdb");
        jobs = newDatabase("jobs.accdb");
        setPaths(settings, jobs);
    }

    // Opens the form from the menu; `user` clicks its buttons while it is shown.
    void withForm(const std::function<void(standin::Form&)>& user) {
        bool opened = false;
        host->forms.onModal = [&](standin::Form& f) {
            opened = true;
            EXPECT_TRUE(f.isModal());
            user(f);
            EXPECT_TRUE(f.isVisible());  // no click closes the form
        };
        call(zel_wsMenu_openDatabaseSetupForm);
        EXPECT_TRUE(opened);
    }
    // One click, and the messages it showed.
    Strings click(standin::Form& f, const char* button) {
        host->dialogs.shown.clear();
        EXPECT_EQ(f.controlNamed(button)->click(), host::kOk) << button;
        for (const auto& b : host->dialogs.shown) {
            // A failure's message carries the critical icon.
            const bool failure = b.prompt.find("できませんでした。") != std::string::npos;
            EXPECT_EQ(b.buttons, failure ? host::kOkOnly | host::kCritical : host::kOkOnly) << b.prompt;
            EXPECT_EQ(b.title, "") << b.prompt;
        }
        return prompts();
    }
    static std::string tables(const std::string& path) {
        Probe p(path);
        std::string out;
        for (const auto& row :
             p.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name;"))
            out += row[0] + ";";
        return out;
    }
    static std::string rowsNamed(const std::string& path, const std::string& name) {
        Probe p(path);
        return p.one("SELECT COUNT(*) FROM POST_PROGRAM_ZEL WHERE POST_NAME = '" + name + "';");
    }

    std::string settings, jobs;
};

TEST_F(DatabaseSetupFormTest, EachTableButtonCreatesItsTableOnceAndRefusesARepeat) {
    const std::string settingsBefore = tables(settings);
    withForm([&](standin::Form& f) {
        EXPECT_EQ(click(f, kJobTableButton), Strings{kAdded});
        EXPECT_EQ(tables(jobs), "ALL_DATA_ZEL;");
        EXPECT_EQ(tables(settings), settingsBefore);  // the other database untouched
        EXPECT_EQ(click(f, kJobTableButton), Strings{kJobReady});
        EXPECT_EQ(tables(jobs), "ALL_DATA_ZEL;");

        EXPECT_EQ(click(f, kPostTableButton), Strings{kAdded});
        EXPECT_EQ(tables(settings).find("POST_PROGRAM_ZEL;") != std::string::npos, true);
        const std::string withPost = tables(settings);
        EXPECT_EQ(click(f, kPostTableButton), Strings{kPostReady});
        EXPECT_EQ(tables(settings), withPost);
    });
    // The columns of the two tables, as the services define them.
    Probe j(jobs);
    EXPECT_EQ(j.rows("PRAGMA table_info(ALL_DATA_ZEL);").size(), 27u);
    Probe s(settings);
    EXPECT_EQ(s.rows("PRAGMA table_info(POST_PROGRAM_ZEL);").size(), 14u);
    EXPECT_TRUE(j.unlocked());
    EXPECT_TRUE(s.unlocked());
}

// Before the settings table exists a master button says it could not add and adds nothing;
// after the table button, each master is added once and a second click is refused.
TEST_F(DatabaseSetupFormTest, MasterButtonsNeedTheSettingsTableAndAddEachSettingOnce) {
    withForm([&](standin::Form& f) {
        for (const Master& m : kMasters) {
            SCOPED_TRACE(m.name);
            EXPECT_EQ(click(f, m.button), Strings{std::string("データベースに 「") + m.name +
                                                  "」 を追加できませんでした。\r\nno such table: POST_PROGRAM_ZEL\r\n"
                                                  "処理を中止します。"});
            EXPECT_EQ(tables(settings).find("POST_PROGRAM_ZEL"), std::string::npos);
        }
        EXPECT_EQ(click(f, kPostTableButton), Strings{kAdded});
        for (const Master& m : kMasters) {
            SCOPED_TRACE(m.name);
            EXPECT_EQ(click(f, m.button), Strings{std::string("データベースに 「") + m.name + "」 を追加しました。"});
            EXPECT_EQ(rowsNamed(settings, m.name), "1");
            EXPECT_EQ(click(f, m.button),
                      Strings{std::string("「") + m.name + "」は既にデータベースにあります。\r\n処理を中止します。"});
            EXPECT_EQ(rowsNamed(settings, m.name), "1");
        }
    });
    Probe s(settings);
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM POST_PROGRAM_ZEL;"), "3");
    EXPECT_EQ(
        s.one("SELECT MPextension FROM POST_PROGRAM_ZEL WHERE POST_NAME = 'インテグレックス_MELDAS（マスター）';"),
        "EIA");
    EXPECT_EQ(s.one("SELECT coordSet FROM POST_PROGRAM_ZEL WHERE POST_NAME = 'NC旋盤_左軸_Y軸なし（マスター）';"),
              "X,－,Z,C,＋,＋,＋,＋,True");
    EXPECT_TRUE(s.unlocked());
}

// Any button alone, across two showings: a table made in the first is refused in the second.
TEST_F(DatabaseSetupFormTest, AStepDoneInOneShowingIsRefusedInTheNext) {
    withForm([&](standin::Form& f) { EXPECT_EQ(click(f, kPostTableButton), Strings{kAdded}); });
    withForm([&](standin::Form& f) {
        EXPECT_EQ(click(f, kPostTableButton), Strings{kPostReady});
        EXPECT_EQ(click(f, kMasters[1].button),
                  Strings{std::string("データベースに 「") + kMasters[1].name + "」 を追加しました。"});
    });
    EXPECT_EQ(rowsNamed(settings, kMasters[1].name), "1");
}

// No job database at the menu's path: the job-table click says the table could not be added and
// why, and the form stays open for the next step.
TEST_F(DatabaseSetupFormTest, AMissingDatabaseEndsTheClickWithItsReasonAndTheFormStaysOpen) {
    setPaths(settings, pathOf("missing.accdb"));
    withForm([&](standin::Form& f) {
        const Strings shown = click(f, kJobTableButton);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("テーブルをデータベースに追加できませんでした。\r\nCould not open the file '", 0), 0u)
            << shown[0];
        EXPECT_EQ(click(f, kPostTableButton), Strings{kAdded});
    });
    EXPECT_FALSE(fs::exists(pathOf("missing.accdb")));
}

}  // namespace
}  // namespace zel::test
