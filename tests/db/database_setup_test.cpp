// Creating the two tables, and the two existence checks.
#include <gtest/gtest.h>

#include "db/database_connection.hpp"
#include "db/database_setup.hpp"
#include "db/db_fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;
namespace setup = db::DatabaseSetup;

// The closing message each creation shows once after it makes its table; prompts are compared
// verbatim, including the \r\n break.
constexpr const char* kAdded =
    "ZELを使用するためのテーブルをデータベースに追加しました。\r\nZELを使用することが出来ます。";

// Each test gets a settings database that already holds the script's end-mill table and an empty
// jobs database. setPaths writes both paths into the menu cells the entries read, so it runs only
// after both files exist.
class DatabaseSetupTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        settings = newSettingsDatabase("settings.db");
        jobs = newDatabase("jobs.db");
        setPaths(settings, jobs);
    }
    std::string settings;
    std::string jobs;
};

// One row per creation entry: kind and table are the two arguments of the existence check,
// statement is the CREATE text expected as the only debug line, ready is the message of a second
// call, and settingsDb picks the fixture file the table must land in.
struct CreationCase {
    const char* label;
    void (*entry)(const ZelValue*, int32_t);
    const char* kind;
    const char* table;
    const char* statement;
    const char* ready;
    bool settingsDb;
};

// Both cases share the fixture's files in one test, so the post table made by the first case is
// still there while the job case runs.
const CreationCase kCreations[] = {
    {"post table", zel_DatabaseSetup_createPostTable, "POST", "POST_PROGRAM_ZEL", setup::kCreatePostTable,
     "既に「設定情報のデータベース」にZELを利用する準備が出来ています。\r\n処理を中止します。", true},
    {"job table", zel_DatabaseSetup_createJobTable, "DATA", "ALL_DATA_ZEL", setup::kCreateJobTable,
     "既に「加工データのデータベース」にZELを利用する準備が出来ています。\r\n処理を中止します。", false},
};

TEST_F(DatabaseSetupTest, CreatesEachTableOnceWritingItsStatementToTheDebugOutput) {
    for (const CreationCase& k : kCreations) {
        SCOPED_TRACE(k.label);
        // Clearing the dialogs and debug lines per case lets each case compare whole lists instead
        // of tails.
        host->dialogs.shown.clear();
        host->debug.lines.clear();
        const std::string& file = k.settingsDb ? settings : jobs;
        EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {k.kind, k.table}), "False");

        call(k.entry);
        EXPECT_EQ(debugLines(), std::vector<std::string>{k.statement});
        EXPECT_EQ(prompts(), std::vector<std::string>{kAdded});
        // The library's connection is closed and the probe gets an exclusive lock at once, so the
        // entry left no transaction or lock behind.
        EXPECT_FALSE(cn::state().dbConnection);
        Probe p(file);
        EXPECT_TRUE(p.unlocked());
        // Only an object of type 'table' with that exact name counts here, matching what the check
        // itself accepts.
        EXPECT_EQ(
            p.one(std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + k.table + "';"),
            "1");
        EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {k.kind, k.table}), "True");

        call(k.entry);  // a second time: only the message, nothing opened or written
        // Still one debug line: the second call wrote no statement, and the prompts grow only by
        // the ready message.
        EXPECT_EQ(debugLines().size(), 1u);
        EXPECT_EQ(prompts(), (std::vector<std::string>{kAdded, k.ready}));
    }
    // The columns in the order of the statements.
    Probe p(settings);
    auto columns = p.rows("SELECT name, type FROM pragma_table_info('POST_PROGRAM_ZEL');");
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns[0], (std::vector<std::string>{"POST_NAME", "TEXT(254)"}));
    EXPECT_EQ(columns[1], (std::vector<std::string>{"PHeadPercent", "BIT"}));
    EXPECT_EQ(columns[7][0], "BEGINING_OF_PROGRAM");
    EXPECT_EQ(columns[13], (std::vector<std::string>{"Macro_V", "TEXT"}));
    Probe j(jobs);
    auto jobColumns = j.rows("SELECT name, type FROM pragma_table_info('ALL_DATA_ZEL');");
    ASSERT_EQ(jobColumns.size(), 27u);
    EXPECT_EQ(jobColumns[0][0], "ID");
    EXPECT_EQ(jobColumns[1], (std::vector<std::string>{"createdDate", "DATETIME"}));
    EXPECT_EQ(jobColumns[8], (std::vector<std::string>{"Z", "DOUBLE"}));
    EXPECT_EQ(jobColumns[26][0], "approach");
}

TEST_F(DatabaseSetupTest, OnlyAnOrdinaryTableOfExactlyThatNameCounts) {
    {
        Probe p(jobs);
        // SQLite treats table names case-insensitively, so the lowercase table already takes the
        // name ALL_DATA_ZEL. The check still answers False for the upper-case name and True for
        // the lower-case one: it compares the stored name exactly. The view's name differs and
        // does not count.
        ASSERT_TRUE(p.exec("CREATE TABLE all_data_zel(x);"));
        ASSERT_TRUE(p.exec("CREATE VIEW ALL_DATA_ZEL_V AS SELECT 1;"));
    }
    EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {"DATA", "ALL_DATA_ZEL"}), "False");
    EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {"DATA", "all_data_zel"}), "True");
    // The CREATE then fails in the database: the statement was shown, then the failure with the
    // database's reason instead of the closing message; the file is let go.
    call(zel_DatabaseSetup_createJobTable);
    // The error text comes from SQLite, which names the table as written in the CREATE statement;
    // it follows the statement in the debug output.
    EXPECT_EQ(debugLines(), (std::vector<std::string>{setup::kCreateJobTable, "table ALL_DATA_ZEL already exists"}));
    EXPECT_EQ(prompts(), std::vector<std::string>{"テーブルをデータベースに追加できませんでした。\r\n"
                                                  "table ALL_DATA_ZEL already exists\r\n処理を中止します。"});
    // A failure box has only an OK button and the critical icon.
    EXPECT_EQ(host->dialogs.shown[0].buttons, host::kOkOnly | host::kCritical);
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(jobs).unlocked());

    // A separate file whose only object is a view with the exact name: the check still answers
    // False, so views never count.
    std::string views = newDatabase("views.db");
    {
        Probe p(views);
        ASSERT_TRUE(p.exec("CREATE VIEW ALL_DATA_ZEL AS SELECT 1 AS ID;"));
    }
    setPaths(settings, views);
    EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {"DATA", "ALL_DATA_ZEL"}), "False");
}

TEST_F(DatabaseSetupTest, TheTableCheckFailsForAnUnknownKindOrAMissingFileAndCreatesNothing) {
    // Kinds are matched case-sensitively: "post" and "JOB" give #VALUE! where "POST" and "DATA"
    // are accepted.
    EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {"post", "POST_PROGRAM_ZEL"}), "#VALUE!");
    EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {"JOB", "ALL_DATA_ZEL"}), "#VALUE!");
    std::string missing = pathOf("missing.db");
    // With the file absent, the check gives #VALUE! rather than False.
    setPaths(missing, missing);
    EXPECT_EQ(ask(zel_DatabaseSetup_tableExists, {"POST", "POST_PROGRAM_ZEL"}), "#VALUE!");
    // The check is exported without a message; the two creations say why they added nothing.
    EXPECT_TRUE(prompts().empty());
    call(zel_DatabaseSetup_createPostTable);
    call(zel_DatabaseSetup_createJobTable);
    // Neither creation creates the missing file: the open does not make a new database.
    EXPECT_FALSE(fs::exists(missing));
    // SQLite's open error joined to the path. Each creation writes it once to the debug output and
    // wraps it between the failure heading and the closing line in its box, so two calls give two
    // identical entries in each list.
    const std::string reason = "Could not open the file '" + missing + "': unable to open database file";
    const std::string told = "テーブルをデータベースに追加できませんでした。\r\n" + reason + "\r\n処理を中止します。";
    EXPECT_EQ(prompts(), (std::vector<std::string>{told, told}));
    EXPECT_EQ(debugLines(), (std::vector<std::string>{reason, reason}));
}

TEST_F(DatabaseSetupTest, RecordCheckFindsTheValueShowsItAndRefusesUnknownNames) {
    // The creation's own message is cleared so only the check's prompts are compared.
    call(zel_DatabaseSetup_createPostTable);
    host->dialogs.shown.clear();
    {
        Probe p(settings);
        // '' is SQL's escaped quote, so the stored name is O'Brien.
        ASSERT_TRUE(p.exec("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES('O''Brien'), ('plain');"));
    }
    // Not found gives False with no box; a found value gives True plus the "already exists" box.
    EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, {"POST_PROGRAM_ZEL", "POST_NAME", "absent"}), "False");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, {"POST_PROGRAM_ZEL", "POST_NAME", "O'Brien"}), "True");
    EXPECT_EQ(prompts(), std::vector<std::string>{"「O'Brien」は既にデータベースにあります。\r\n処理を中止します。"});
    // The recorded text puts the value between quotes as it stands, which would not parse as SQL,
    // yet the row was found.
    EXPECT_EQ(cn::sqlText(), "SELECT * FROM POST_PROGRAM_ZEL WHERE POST_NAME = 'O'Brien';");
    // Table and column names match regardless of case; the value must match exactly.
    EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, {"post_program_zel", "post_name", "plain"}), "True");
    EXPECT_TRUE(Probe(settings).unlocked());
    host->dialogs.shown.clear();
    // a stored name with a line break keeps its quote on the box's line
    {
        Probe p(settings);
        // char(10) is a line feed; the box shows it as backslash and n, so the name and its
        // closing bracket stay on one line.
        ASSERT_TRUE(p.exec("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES('two' || char(10) || 'lines');"));
    }
    EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, {"POST_PROGRAM_ZEL", "POST_NAME", "two\nlines"}), "True");
    EXPECT_EQ(prompts(),
              std::vector<std::string>{"「two\\nlines」は既にデータベースにあります。\r\n処理を中止します。"});
    {
        Probe p(settings);
        ASSERT_TRUE(p.exec("DELETE FROM POST_PROGRAM_ZEL WHERE POST_NAME LIKE 'two%';"));
    }
    host->dialogs.shown.clear();

    // Crafted values find nothing; crafted names never reach a statement.
    for (const char* v : {"x' OR '1'='1", "plain' --", "' OR 1=1; --"}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, {"POST_PROGRAM_ZEL", "POST_NAME", v}), "False");
    }
    // Each of these gives #VALUE! without a box: expressions in a name, trailing SQL, a column the
    // post table lacks, a system table, and ENDMIL, which does exist in the settings file.
    const std::vector<std::vector<std::string>> badNames = {
        {"POST_PROGRAM_ZEL", "POST_NAME = POST_NAME OR POST_NAME", "x"},
        {"POST_PROGRAM_ZEL WHERE 1=1 --", "POST_NAME", "x"},
        {"POST_PROGRAM_ZEL", "model", "x"},
        {"sqlite_master", "name", "x"},
        {"ENDMIL", "POST_NAME", "x"},
    };
    for (const auto& args : badNames) {
        SCOPED_TRACE(args[0] + " / " + args[1]);
        EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, args), "#VALUE!");
    }
    EXPECT_TRUE(prompts().empty());
    // The check looks only in the settings database: the job table is not there.
    EXPECT_EQ(ask(zel_DatabaseSetup_recordExists, {"ALL_DATA_ZEL", "partName", "x"}), "#VALUE!");
    // Two rows: none of the checks changed the table.
    EXPECT_EQ(Probe(settings).one("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "2");
}

}  // namespace
}  // namespace zel::test
