// The three default post-processor settings: added once each, refused when the name exists, and
// undone as a whole when a statement fails inside their transaction.
#include <gtest/gtest.h>

#include "db/database_connection.hpp"
#include "db/default_post_settings.hpp"
#include "db/db_fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;
namespace defaults = db::DefaultPostSettings;

// The Macro_V text that every master setting stores; the empty field between two entries is part
// of the expected value.
constexpr const char* kMacro =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,"
    "#561,#562,#563,#564,#565,#566,#567,#568,#569,#570";

// One row per button entry with the values its row must hold; flags is stored alike in the three
// columns the field comment names.
struct MasterCase {
    void (*entry)(const ZelValue*, int32_t);
    const char* name;
    const char* flags;  // PHeadPercent, PEndPercent, outputfileO as stored
    const char* extension;
    const char* coordSet;
};

const MasterCase kMasters[] = {
    {zel_DefaultPostSettings_addMasterPostFiveAxisLathe, "5軸(4軸)NC旋盤_左軸（マスター）", "1", "txt",
     "X,Y,Z,C,＋,＋,＋,＋,True"},
    {zel_DefaultPostSettings_addMasterPostMillTurn, "インテグレックス_MELDAS（マスター）", "0", "EIA",
     "X,Y,Z,C,＋,＋,＋,＋,True"},
    {zel_DefaultPostSettings_addMasterPostLatheNoY, "NC旋盤_左軸_Y軸なし（マスター）", "1", "txt",
     "X,－,Z,C,＋,＋,＋,＋,True"},
};

// The success message of an add, and the record check's message when the name is already stored.
std::string added(const std::string& name) { return "データベースに 「" + name + "」 を追加しました。"; }
std::string exists(const std::string& name) {
    return "「" + name + "」は既にデータベースにあります。\r\n処理を中止します。";
}

// The script's settings database has no POST_PROGRAM_ZEL. createPostTable makes it through the
// library entry, then clears that entry's box and debug line so each test sees only its own
// output.
class DefaultPostSettingsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        settings = newSettingsDatabase("settings.db");
        setPaths(settings, newDatabase("jobs.db"));
    }
    void createPostTable() {
        call(zel_DatabaseSetup_createPostTable);
        host->dialogs.shown.clear();
        host->debug.lines.clear();
    }
    std::string settings;
};

TEST_F(DefaultPostSettingsTest, EachButtonAddsItsRowOnceInAnyOrder) {
    createPostTable();
    // The last press repeats the first setting of the list: only the check's message.
    const int presses[] = {2, 0, 1, 2};
    for (size_t n = 0; n < std::size(presses); ++n) {
        const MasterCase& k = kMasters[presses[n]];
        SCOPED_TRACE(k.name);
        host->dialogs.shown.clear();
        call(k.entry);
        EXPECT_EQ(prompts(), std::vector<std::string>{n == 3 ? exists(k.name) : added(k.name)});
        EXPECT_FALSE(cn::state().dbConnection);
        EXPECT_TRUE(Probe(settings).unlocked());
    }
    // Successful adds write nothing to the debug output.
    EXPECT_TRUE(debugLines().empty());
    Probe p(settings);
    // ORDER BY rowid gives insertion order, so the rows follow the presses 2, 0, 1 as in order
    // below.
    auto rows = p.rows(
        "SELECT POST_NAME, PHeadPercent, PEndPercent, outputfileO, MPextension, NCdevice, coordSet, "
        "BEGINING_OF_PROGRAM, PRECALCULATION, BEGINING_OF_PROCESSING, TOOTH_PROCESS_SEQUENCE_DECISION, "
        "END_OF_PROCESSING, END_OF_PROGRAM, Macro_V FROM POST_PROGRAM_ZEL ORDER BY rowid;");
    ASSERT_EQ(rows.size(), 3u);
    const int order[] = {2, 0, 1};
    for (size_t r = 0; r < 3; ++r) {
        const MasterCase& k = kMasters[order[r]];
        // The three flag columns read back as "1" or "0"; NCdevice, the six program names and
        // kMacro are the same in every setting.
        EXPECT_EQ(rows[r],
                  (std::vector<std::string>{k.name, k.flags, k.flags, k.flags, k.extension, "FANUC MELDAS", k.coordSet,
                                            "O6031", "O6032", "O6033", "O6034", "O6035", "O6036", kMacro}));
    }
}

TEST_F(DefaultPostSettingsTest, WithoutThePostTableTheFailureIsToldAndNothingWritten) {
    // Without the table, the add fails in the database. The box names the setting and quotes
    // SQLite's reason; the reason alone goes to the debug output.
    call(zel_DefaultPostSettings_addMasterPostMillTurn);
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "データベースに 「インテグレックス_MELDAS（マスター）」 を追加できませんでした。\r\n"
                             "no such table: POST_PROGRAM_ZEL\r\n処理を中止します。"});
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly | host::kCritical);
    EXPECT_EQ(debugLines(), std::vector<std::string>{"no such table: POST_PROGRAM_ZEL"});
    EXPECT_FALSE(cn::state().dbConnection);
    Probe p(settings);
    EXPECT_TRUE(p.unlocked());
    // No table was created as a side effect.
    EXPECT_EQ(p.one("SELECT count(*) FROM sqlite_master WHERE name = 'POST_PROGRAM_ZEL';"), "0");
}

TEST_F(DefaultPostSettingsTest, AFaultInTheLastStatementUndoesTheWholeSetting) {
    createPostTable();
    {
        Probe p(settings);
        // The trigger aborts any UPDATE of Macro_V, a column the last statement sets, so earlier
        // statements succeed first. The count of 0 afterwards shows the whole setting was undone.
        ASSERT_TRUE(
            p.exec("CREATE TRIGGER forced_fault BEFORE UPDATE OF Macro_V ON POST_PROGRAM_ZEL "
                   "BEGIN SELECT RAISE(ABORT, 'forced fault'); END;"));
    }
    call(zel_DefaultPostSettings_addMasterPostFiveAxisLathe);
    // In this failure the box shows only SQLite's message, without the heading and closing line of
    // the missing-table case.
    EXPECT_EQ(prompts(), std::vector<std::string>{"forced fault"});
    // The failing statement as the debug output shows it after the error; the flags of this
    // setting appear as TRUE, read back as 1.
    const std::string third =
        "UPDATE POST_PROGRAM_ZEL SET PHeadPercent = TRUE, PEndPercent = TRUE, outputfileO = TRUE, "
        "MPextension = 'txt', NCdevice = 'FANUC MELDAS', coordSet = 'X,Y,Z,C,＋,＋,＋,＋,True', "
        "Macro_V = '" +
        std::string(kMacro) + "' WHERE POST_NAME = '5軸(4軸)NC旋盤_左軸（マスター）';";
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"forced fault", third}));
    EXPECT_FALSE(cn::state().dbConnection);
    Probe p(settings);
    EXPECT_TRUE(p.unlocked());
    EXPECT_EQ(p.one("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "0");

    // The second statement as the debug output would show it, for the setting of the other row.
    ASSERT_TRUE(p.exec("DROP TRIGGER forced_fault;"));
    // This time the trigger fires on END_OF_PROGRAM, which the second statement sets, so the
    // rollback also covers a failure midway.
    ASSERT_TRUE(
        p.exec("CREATE TRIGGER forced_fault BEFORE UPDATE OF END_OF_PROGRAM ON POST_PROGRAM_ZEL "
               "BEGIN SELECT RAISE(ABORT, 'second'); END;"));
    host->debug.lines.clear();
    call(zel_DefaultPostSettings_addMasterPostMillTurn);
    EXPECT_EQ(debugLines(), (std::vector<std::string>{
                                "second",
                                "UPDATE POST_PROGRAM_ZEL SET BEGINING_OF_PROGRAM = 'O6031', PRECALCULATION = 'O6032', "
                                "BEGINING_OF_PROCESSING = 'O6033', TOOTH_PROCESS_SEQUENCE_DECISION = 'O6034', "
                                "END_OF_PROCESSING = 'O6035', END_OF_PROGRAM = 'O6036' WHERE POST_NAME = "
                                "'インテグレックス_MELDAS（マスター）';"}));
    EXPECT_EQ(p.one("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "0");
    EXPECT_TRUE(p.unlocked());
}

TEST_F(DefaultPostSettingsTest, AQuoteInANameRoundTripsAndTouchesOnlyItsOwnRow) {
    createPostTable();
    {
        Probe p(settings);
        ASSERT_TRUE(
            p.exec("INSERT INTO POST_PROGRAM_ZEL(POST_NAME, NCdevice) VALUES('other', 'keep'), ('x', 'keep');"));
    }
    // Names and coordSet values with quotes and SQL text, passed straight to addMasterPost.
    const defaults::MasterPostSetting crafted[] = {
        {"x' OR '1'='1", true, "txt", "X,Y"},
        {"O'Brien'; DELETE FROM POST_PROGRAM_ZEL; --", false, "EIA", "a'--"},
    };
    for (const auto& s : crafted) {
        SCOPED_TRACE(std::string(s.name));
        defaults::addMasterPost(s);
        EXPECT_EQ(prompts().back(), added(std::string(s.name)));
    }
    Probe p(settings);
    // The earlier rows keep 'keep' and a NULL coordSet, so each update touched only the row of its
    // exact name. The crafted names are stored verbatim.
    EXPECT_EQ(p.rows("SELECT POST_NAME, NCdevice, coordSet FROM POST_PROGRAM_ZEL ORDER BY rowid;"),
              (std::vector<std::vector<std::string>>{
                  {"other", "keep", "NULL"},
                  {"x", "keep", "NULL"},
                  {"x' OR '1'='1", "FANUC MELDAS", "X,Y"},
                  {"O'Brien'; DELETE FROM POST_PROGRAM_ZEL; --", "FANUC MELDAS", "a'--"}}));
    // Found again by the check, which shows the name as it stands.
    host->dialogs.shown.clear();
    // Adding the first name again gives the exists message, and the count stays at 4.
    defaults::addMasterPost(crafted[0]);
    EXPECT_EQ(prompts(), std::vector<std::string>{exists(std::string(crafted[0].name))});
    EXPECT_EQ(p.one("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "4");
}

}  // namespace
}  // namespace zel::test
