// The database provider: the workbook's dialect on SQLite files, typed reads, refusals, one
// statement per call, and files that are really let go.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/convert.hpp"
#include "db/database_setup.hpp"
#include "db/db_fixture.hpp"
#include "host/database.hpp"

namespace zel::test {
namespace {

using core::Variant;
using wb::DbConnection;
using wb::DbRecordset;
using wb::Sql;

// Wraps a whole statement as raw text with nothing quoted, for fixed statements.
Sql fixed(const std::string& text) {
    Sql s;
    s.raw(text);
    return s;
}

// Builds n copies of unit; used to reach the 254/255 character limits and a 2000-character text.
std::string repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += unit;
    return out;
}

// Each test gets two new database files; the members keep their paths for opening and for the
// Probe.
class DatabaseAdapter : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        jobs = newDatabase("jobs.db");
        settings = newDatabase("settings.db");
    }
    std::string jobs;
    std::string settings;
};

// COUNTER becomes an autoincrement key and @@IDENTITY its last-row query, so inside one
// transaction the three inserts read back 1, 2 and 3 as Long values.
TEST_F(DatabaseAdapter, CounterNumbersRowsAndIdentityGivesTheNewKeyInsideTheTransaction) {
    DbConnection c;
    c.open(jobs);
    c.execute(fixed(db::DatabaseSetup::kCreateJobTable));
    c.beginTrans();
    for (int32_t expected = 1; expected <= 3; ++expected) {
        Sql insert;
        insert.raw("INSERT INTO ALL_DATA_ZEL(createdDate) VALUES(").quoted("2024-01-02 03:04:05").raw(");");
        c.execute(insert);
        DbRecordset rs;
        rs.open(fixed("SELECT @@IDENTITY;"), c);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0), Variant::longValue(expected));
        rs.close();
    }
    c.commitTrans();
    c.close();
    Probe p(jobs);
    EXPECT_EQ(p.rows("SELECT ID FROM ALL_DATA_ZEL ORDER BY ID;"),
              (std::vector<std::vector<std::string>>{{"1"}, {"2"}, {"3"}}));
    // After the commit and close the file holds no lock.
    EXPECT_TRUE(p.unlocked());
}

// Values come back typed by the declared column type: a quoted date text in a DATETIME column
// reads as a Date, a quoted "20.5" in a DOUBLE column reads as a Double, and a column not written
// reads as Empty.
TEST_F(DatabaseAdapter, ValuesReadBackTypedByTheDeclaredColumnTypeAndFieldNamesIgnoreCase) {
    DbConnection c;
    c.open(jobs);
    c.execute(fixed(db::DatabaseSetup::kCreateJobTable));
    c.execute(fixed(db::DatabaseSetup::kCreatePostTable));
    double when = core::dateSerial({2024, 3, 9, 14, 5, 6});
    Sql insert;
    insert.raw("INSERT INTO ALL_DATA_ZEL(createdDate, updateTime, Z, productionNum, HobGeneration) VALUES(")
        .bare(Variant::date(when), "d")
        .raw(", ")
        .quoted("2024/3/10 7:08:09")
        .raw(", ")
        .quoted("20.5")
        .raw(", ")
        .quoted("P-1")
        .raw(", ")
        .bare(Variant(), "NULL")
        .raw(");");
    c.execute(insert);
    Sql post;
    post.raw("INSERT INTO POST_PROGRAM_ZEL(POST_NAME, PHeadPercent, PEndPercent) VALUES(")
        .quoted("a")
        .raw(", TRUE, FALSE);");
    c.execute(post);

    DbRecordset rs;
    rs.open(fixed("SELECT * FROM ALL_DATA_ZEL;"), c);
    EXPECT_EQ(rs.field("id"), Variant::longValue(1));
    EXPECT_EQ(rs.field("CREATEDDATE"), Variant::date(when));
    EXPECT_EQ(rs.field("updatetime"), Variant::date(core::dateSerial({2024, 3, 10, 7, 8, 9})));
    // A date converts to text as zero-padded year/month/day hours:minutes:seconds.
    EXPECT_EQ(core::toText(rs.field("createdDate")), "2024/03/09 14:05:06");
    EXPECT_EQ(rs.field("z"), Variant(20.5));
    EXPECT_EQ(rs.field("Mn"), Variant());
    EXPECT_EQ(rs.field("productionnum"), Variant("P-1"));
    EXPECT_EQ(rs.field("HobGeneration"), Variant());
    rs.close();
    rs.open(fixed("SELECT * FROM POST_PROGRAM_ZEL;"), c);
    EXPECT_EQ(rs.field("PHeadPercent"), Variant::boolean(true));
    EXPECT_EQ(rs.field("pendpercent"), Variant::boolean(false));
    // The BIT column gets DEFAULT 0 from the dialect translation, so a row that never wrote it
    // reads No.
    EXPECT_EQ(rs.field("outputfileO"), Variant::boolean(false));  // a yes/no column not written is No
    rs.close();
    // what another program left in a yes/no column in place of a yes/no value reads as it stands
    Sql edited;
    // Writes a text, a NULL and a fraction into yes/no columns, which have no CHECK; each reads
    // back as a Variant of its own type, not as a boolean.
    edited.raw("UPDATE POST_PROGRAM_ZEL SET PHeadPercent = 'maybe', PEndPercent = NULL, outputfileO = 0.5;");
    c.execute(edited);
    rs.open(fixed("SELECT * FROM POST_PROGRAM_ZEL;"), c);
    EXPECT_EQ(rs.field("PHeadPercent"), Variant("maybe"));
    EXPECT_EQ(rs.field("PEndPercent"), Variant());
    EXPECT_EQ(rs.field("outputfileO"), Variant(0.5));
    rs.close();
    c.close();
}

// The CHECK clauses added by translateDialect refuse empty or non-numeric text in DOUBLE, text
// over 254 characters in TEXT(254), and non-date text in DATETIME; a plain TEXT column takes any
// length.
TEST_F(DatabaseAdapter, TypedColumnsRefuseWhatTheirTypeCannotTake) {
    DbConnection c;
    c.open(jobs);
    c.execute(fixed(db::DatabaseSetup::kCreateJobTable));
    struct Case {
        const char* column;
        std::string value;
        bool stored;
    };
    const Case cases[] = {
        {"Z", "", false},
        {"Z", "abc", false},
        {"Z", "12.5", true},
        {"productionNum", repeat("a", 254), true},
        {"productionNum", repeat("a", 255), false},
        {"partName", repeat("歯", 254), true},  // characters are counted, not bytes
        {"partName", repeat("歯", 255), false},
        {"HobGeneration", repeat("a", 2000), true},  // a long text has no limit
        {"createdDate", "2024/1/2 3:04:05", true},
        {"createdDate", "", false},
        {"createdDate", "yesterday", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.column) + " with " + std::to_string(k.value.size()) + " bytes");
        Sql insert;
        insert.raw(std::string("INSERT INTO ALL_DATA_ZEL(") + k.column + ") VALUES(").quoted(k.value).raw(");");
        // errorOf gives 0 when the call throws nothing, else the error number; each refused insert
        // fails with kErrProvider.
        EXPECT_EQ(errorOf([&] { c.execute(insert); }), k.stored ? 0 : wb::kErrProvider);
    }
    // Gives the error description, or an empty string when the statement runs.
    auto descriptionOf = [&](const Sql& sql) {
        try {
            c.execute(sql);
        } catch (const core::RuntimeError& e) {
            return e.description();
        }
        return std::string();
    };
    Sql tooLong;
    tooLong.raw("UPDATE ALL_DATA_ZEL SET comment = ").quoted(repeat("x", 300)).raw(";");
    EXPECT_EQ(descriptionOf(tooLong),
              "The field 'comment' is too small to accept the amount of data you attempted to add.");
    Sql notANumber;
    notANumber.raw("UPDATE ALL_DATA_ZEL SET Beta = ").quoted("").raw(";");
    EXPECT_EQ(descriptionOf(notANumber), "Data type mismatch: the field 'Beta' takes only numbers.");
    Sql notADate;
    notADate.raw("UPDATE ALL_DATA_ZEL SET updateTime = ").quoted("soon").raw(";");
    EXPECT_EQ(descriptionOf(notADate), "Data type mismatch: the field 'updateTime' takes only dates.");
    c.close();
    Probe p(jobs);
    // Five of the eleven inserts are stored ("12.5", the two 254-character texts, the
    // 2000-character text, the date); the three updates above failed and changed nothing.
    EXPECT_EQ(p.one("SELECT count(*) FROM ALL_DATA_ZEL;"), "5");
}

TEST_F(DatabaseAdapter, OneStatementPerCallAndRecordsetAndTransactionMisuseAreErrors) {
    DbConnection c;
    c.open(settings);
    c.execute(fixed(db::DatabaseSetup::kCreatePostTable));
    // Two statements in one call are refused as a whole, so the DROP never runs and the table is
    // still there at the end.
    EXPECT_EQ(errorOf([&] { c.execute(fixed("SELECT 1; DROP TABLE POST_PROGRAM_ZEL;")); }), wb::kErrProvider);
    EXPECT_EQ(errorOf([&] { c.execute(fixed("   ")); }), wb::kErrProvider);
    // Committing or rolling back with no transaction begun fails with kErrNoTransaction.
    EXPECT_EQ(errorOf([&] { c.rollbackTrans(); }), wb::kErrNoTransaction);
    EXPECT_EQ(errorOf([&] { c.commitTrans(); }), wb::kErrNoTransaction);

    DbRecordset rs;
    // A recordset never opened fails with kErrDbClosed; on an empty result both bof and eof are
    // true and there is no current record.
    EXPECT_EQ(errorOf([&] { rs.eof(); }), wb::kErrDbClosed);
    rs.open(fixed("SELECT * FROM POST_PROGRAM_ZEL;"), c);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.field("POST_NAME"); }), wb::kErrNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), wb::kErrNoCurrentRecord);
    // Opening a recordset that is already open fails with kErrDbOpen; closing twice fails with
    // kErrDbClosed.
    EXPECT_EQ(errorOf([&] { rs.open(fixed("SELECT 1;"), c); }), wb::kErrDbOpen);
    rs.close();
    EXPECT_EQ(errorOf([&] { rs.close(); }), wb::kErrDbClosed);

    Sql two;
    two.raw("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES(").quoted("a").raw(");");
    c.execute(two);
    rs.open(fixed("SELECT POST_NAME FROM POST_PROGRAM_ZEL;"), c);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.field("post_name"), Variant("a"));
    EXPECT_EQ(errorOf([&] { rs.field("nothing"); }), wb::kErrFieldNotFound);
    // Moving past the only row sets eof but not bof, and the field can no longer be read.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(errorOf([&] { rs.field("POST_NAME"); }), wb::kErrNoCurrentRecord);
    c.close();
    EXPECT_EQ(errorOf([&] { c.close(); }), wb::kErrDbClosed);
    EXPECT_EQ(errorOf([&] { c.execute(two); }), wb::kErrDbClosed);
    EXPECT_EQ(Probe(settings).one("SELECT count(*) FROM sqlite_master WHERE name = 'POST_PROGRAM_ZEL';"), "1");
}

// Open fails with kErrProvider for an empty path, a missing file, a text file, a zero-byte file, a
// folder and a path under missing folders, and leaves the connection closed.
TEST_F(DatabaseAdapter, OpeningFailsForAnEmptyMissingOrForeignPathAndCreatesNoFile) {
    std::string missing = pathOf("missing.db");
    std::string text = pathOf("notes.txt");
    std::ofstream(text) << "This is not a database, only some text long enough to fill a header of one hundred bytes.";
    std::string empty = pathOf("empty.db");
    // Creates a zero-byte file; its size stays 0, so the failed open writes no header into it.
    std::ofstream{empty};
    for (const std::string& path : {std::string(), missing, text, empty, folder, pathOf("no/such/folder/x.db")}) {
        SCOPED_TRACE(path);
        DbConnection c;
        EXPECT_EQ(errorOf([&] { c.open(path); }), wb::kErrProvider);
        EXPECT_FALSE(c.isOpen());
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(fs::file_size(empty), 0u);
    EXPECT_FALSE(fs::exists(pathOf("no")));
}

TEST_F(DatabaseAdapter, ClosingAndReleasingLetGoOfTheFile) {
    {
        DbConnection c;
        c.open(settings);
        c.execute(fixed(db::DatabaseSetup::kCreatePostTable));
        c.beginTrans();
        c.execute(fixed("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES('x');"));
        // The open write transaction holds a lock that the Probe sees.
        EXPECT_FALSE(Probe(settings).unlocked());  // the probe sees a writer's lock
        c.close();                                 // closing with a transaction open rolls it back
        EXPECT_TRUE(Probe(settings).unlocked());
        EXPECT_EQ(Probe(settings).one("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "0");
        c.open(settings);
        c.beginTrans();
        c.execute(fixed("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES('y');"));
    }  // released without a close
    Probe p(settings);
    EXPECT_TRUE(p.unlocked());
    EXPECT_EQ(p.one("SELECT count(*) FROM POST_PROGRAM_ZEL;"), "0");
    EXPECT_FALSE(fs::exists(settings + "-journal"));
}

// Quotes and crafted SQL in a name stay data: each row is stored, matched and updated by its whole
// name only.
TEST_F(DatabaseAdapter, BoundValuesRoundTripQuotesAndCraftedTextsTouchOnlyTheMeantRow) {
    DbConnection c;
    c.open(settings);
    c.execute(fixed(db::DatabaseSetup::kCreatePostTable));
    const std::string names[] = {"O'Brien", "plain", "x' OR '1'='1", "a'; DELETE FROM POST_PROGRAM_ZEL; --", "'--"};
    for (const auto& n : names) {
        Sql insert;
        insert.raw("INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES(").quoted(n).raw(");");
        // text() shows the value between single quotes exactly as given, with no quote doubling.
        EXPECT_EQ(insert.text(), "INSERT INTO POST_PROGRAM_ZEL(POST_NAME) VALUES('" + n + "');");
        c.execute(insert);
    }
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        Sql update;
        update.raw("UPDATE POST_PROGRAM_ZEL SET NCdevice = ")
            .quoted("touched " + n)
            .raw(" WHERE POST_NAME = ")
            .quoted(n)
            .raw(";");
        c.execute(update);
        DbRecordset rs;
        Sql q;
        q.raw("SELECT * FROM POST_PROGRAM_ZEL WHERE POST_NAME = ").quoted(n).raw(";");
        rs.open(q, c);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field("POST_NAME"), Variant(n));
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
    }
    c.close();
    Probe p(settings);
    auto rows = p.rows("SELECT POST_NAME, NCdevice FROM POST_PROGRAM_ZEL ORDER BY rowid;");
    ASSERT_EQ(rows.size(), std::size(names));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], names[i]);
        EXPECT_EQ(rows[i][1], "touched " + names[i]);
    }
}

// translateDialect maps @@IDENTITY in any letter case to last_insert_rowid aliased Expr1000,
// COUNTER to an autoincrement key, adds a length CHECK to TEXT(n), DEFAULT 0 to BIT and type
// CHECKs to DOUBLE and DATETIME; plain TEXT and statements without these keep their form.
TEST(DatabaseDialect, TheStatementsOfTheWorkbookBecomeTheProvidersForm) {
    EXPECT_EQ(wb::translateDialect("SELECT @@IDENTITY;"), "SELECT last_insert_rowid() AS Expr1000;");
    EXPECT_EQ(wb::translateDialect("select @@identity"), "SELECT last_insert_rowid() AS Expr1000;");
    EXPECT_EQ(
        wb::translateDialect(
            "CREATE TABLE T(ID COUNTER PRIMARY KEY, a TEXT(254), b BIT, c DOUBLE, d DATETIME, e TEXT);"),
        "CREATE TABLE T(ID INTEGER PRIMARY KEY AUTOINCREMENT, a TEXT(254) CHECK (a IS NULL OR length(a) <= 254), "
        "b BIT DEFAULT 0, c DOUBLE CHECK (c IS NULL OR typeof(c) IN ('integer', 'real')), "
        "d DATETIME CHECK (d IS NULL OR typeof(d) IN ('integer', 'real') OR d GLOB '[0-9][0-9][0-9][0-9][-/][0-9]*'), "
        "e TEXT);");
    EXPECT_EQ(wb::translateDialect("SELECT * FROM ENDMIL;"), "SELECT * FROM ENDMIL;");
}

}  // namespace
}  // namespace zel::test
