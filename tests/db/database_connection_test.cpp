// The shared connection: opening by the menu cells, replacing and closing, and the release of the
// file by the next open, the terminator and the stop.
#include <gtest/gtest.h>

#include "core/messages.hpp"

#include "core/registry.hpp"
#include "db/database_connection.hpp"
#include "db/database_setup.hpp"
#include "db/db_fixture.hpp"

namespace zel::test {
namespace {

namespace cn = db::DatabaseConnection;

class DatabaseConnectionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        settings = newSettingsDatabase("settings.db");
        jobs = newDatabase("jobs.db");
        setPaths(settings, jobs);
    }
    // Leaves a write of the settings database pending in an open transaction.
    void holdWriteLock() {
        cn::openSettingsDb(false);
        cn::connection().beginTrans();
        wb::Sql sql;
        sql.raw("INSERT INTO ENDMIL(model) VALUES(").quoted("pending").raw(");");
        cn::setSql(std::move(sql));
        cn::executeSql();
        ASSERT_FALSE(Probe(settings).unlocked());
    }
    std::string settings;
    std::string jobs;
};

TEST_F(DatabaseConnectionTest, OpenReadsTheMenuCellAndCloseReleasesBothObjects) {
    callWith(zel_DatabaseConnection_openSettingsDb, true);
    ASSERT_TRUE(cn::state().dbConnection);
    EXPECT_TRUE(cn::state().dbConnection->isOpen());
    ASSERT_TRUE(cn::state().dbRecordset);
    EXPECT_FALSE(cn::state().dbRecordset->isOpen());
    wb::Sql q;
    q.raw("SELECT * FROM ENDMIL;");
    cn::setSql(std::move(q));
    cn::openRecordsetSql();
    callWith(zel_DatabaseConnection_closeDb, true);
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_FALSE(cn::state().dbRecordset);

    // Open with the recordset, close without: the recordset is released all the same.
    callWith(zel_DatabaseConnection_openDataDb, true);
    EXPECT_TRUE(cn::state().dbConnection->isOpen());
    callWith(zel_DatabaseConnection_closeDb, false);
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_FALSE(cn::state().dbRecordset);

    // closeDb with the recordset when none is open fails and leaves the connection as it was.
    callWith(zel_DatabaseConnection_openDataDb, false);
    callWith(zel_DatabaseConnection_closeDb, true);
    EXPECT_TRUE(cn::state().dbConnection && cn::state().dbConnection->isOpen());
}

TEST_F(DatabaseConnectionTest, AFailingOpenEndsTheEntryAndCreatesNoFile) {
    const std::string missing = pathOf("nothing.db");
    for (const std::string& path : {std::string(), missing}) {
        SCOPED_TRACE(path);
        setPaths(path, path);
        callWith(zel_DatabaseConnection_openSettingsDb, false);
        ASSERT_TRUE(cn::state().dbConnection);  // the object that failed to open stays held
        EXPECT_FALSE(cn::state().dbConnection->isOpen());
        callWith(zel_DatabaseConnection_openDataDb, true);
        EXPECT_FALSE(cn::state().dbConnection->isOpen());
    }
    EXPECT_FALSE(fs::exists(missing));
    // each failed open is told as the error that ended its entry
    ASSERT_EQ(prompts().size(), 4u);
    for (const std::string& p : prompts()) EXPECT_EQ(p.rfind(core::kNotCompleted, 0), 0u) << p;
}

TEST_F(DatabaseConnectionTest, ANewOpenReleasesTheConnectionHeldBefore) {
    holdWriteLock();
    cn::openDataDb(false);
    Probe p(settings);
    EXPECT_TRUE(p.unlocked());
    EXPECT_EQ(p.one("SELECT count(*) FROM ENDMIL;"), "0");
    cn::closeDb(false);
}

TEST_F(DatabaseConnectionTest, TheTerminatorAndTheStopReleaseTheFileAndEmptyTheState) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "stop" : "terminator");
        holdWriteLock();
        cn::state().workFolder = "/work";
        cn::state().selectedDate = 45000;
        cn::state().dateChosen = true;
        if (way == 0) {
            core::resetModules();
        } else {
            SetThisWorkbook(nullptr);
        }
        EXPECT_TRUE(Probe(settings).unlocked());
        EXPECT_FALSE(cn::state().dbConnection);
        EXPECT_FALSE(cn::state().dbRecordset);
        EXPECT_EQ(cn::sqlText(), "");
        EXPECT_EQ(cn::state().workFolder, "");
        EXPECT_EQ(cn::state().selectedDate, 0.0);
        EXPECT_FALSE(cn::state().dateChosen);
    }
    EXPECT_EQ(Probe(settings).one("SELECT count(*) FROM ENDMIL;"), "0");
}

TEST_F(DatabaseConnectionTest, TheHandlerFormsShowAndWriteTheFaultAndReleaseWhatTheyShould) {
    const core::RuntimeError fault(wb::kErrProvider, "the fault");

    // The handler of the lists and changes: message and two lines; the connection is let go, so no
    // file stays open.
    holdWriteLock();
    cn::handleDbError(fault);
    EXPECT_EQ(prompts(), std::vector<std::string>{"the fault"});
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"the fault", "INSERT INTO ENDMIL(model) VALUES('pending');"}));
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_TRUE(Probe(settings).unlocked());

    // The same handler inside a change: rollback, close, message, two lines.
    holdWriteLock();
    host->dialogs.shown.clear();
    host->debug.lines.clear();
    cn::handleDbError(fault);
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_EQ(prompts(), std::vector<std::string>{"the fault"});
    EXPECT_EQ(debugLines(), (std::vector<std::string>{"the fault", "INSERT INTO ENDMIL(model) VALUES('pending');"}));
    {
        Probe p(settings);
        EXPECT_TRUE(p.unlocked());
        EXPECT_EQ(p.one("SELECT count(*) FROM ENDMIL;"), "0");
    }
    // With nothing open (the fault came before the transaction) it still ends cleanly.
    cn::handleDbError(fault);
    EXPECT_EQ(prompts().size(), 2u);

    // The job-save form: rollback, close, the request to report, the description, one line.
    holdWriteLock();
    host->dialogs.shown.clear();
    host->debug.lines.clear();
    cn::handleJobSaveError(fault);
    EXPECT_FALSE(cn::state().dbConnection);
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{"エラーが発生しましたHarunへ不具合内容を連絡してください", "the fault"}));
    EXPECT_EQ(debugLines(), std::vector<std::string>{"the fault"});
    EXPECT_TRUE(Probe(settings).unlocked());
}

}  // namespace
}  // namespace zel::test
