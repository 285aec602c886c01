// zelwork plays the saved jobs through the built library: the workbook opens on a job database
// without the job table (the user lets it be created), a job is typed, and closing saves it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "support/zelwork.hpp"

namespace {

using zel::test::Outcome;
using zel::test::runScript;
using zel::test::zelwork;

TEST(ZelworkSavedJobs, OpenCreatesTheTableAndCloseSavesTheJob) {
    const std::string db = zel::test::processTempDir() + "zelwork_jobs.accdb";
    std::remove(db.c_str());
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);

    Outcome r = runScript("saved_jobs.txt", "put wsMenu K27 '" + db +
                                                "\n"
                                                "answer yes\n"
                                                "open-workbook\n"
                                                "expect-boxes 3\n"
                                                "put wsSavedDataList C6 顧客A\n"
                                                "put wsHobGeneration C5 20\n"
                                                "answer yes\n"
                                                "close-workbook\n"
                                                "print wsSavedDataList B14:F14\n"
                                                "print wsSavedDataList R13\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(has(r, "データベースに未登録のデータを、ID1として追加しました。")) << r.out;
    EXPECT_TRUE(has(r, "closed\n")) << r.out;
    EXPECT_TRUE(has(r, "顧客A")) << r.out;

    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT customerName, Z FROM ALL_DATA_ZEL;", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "顧客A");
    EXPECT_EQ(sqlite3_column_double(s, 1), 20.0);
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(h);
}

}  // namespace
