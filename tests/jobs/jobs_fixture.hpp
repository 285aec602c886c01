// The workbook of the saved-job tests: a real job database in a temporary folder with the job
// table made by the system's own statement, a clock the test sets, and the entries of the three
// saved-job modules.
#pragma once

#include <string>
#include <vector>

#include "core/convert.hpp"
#include "core/datetime.hpp"
#include "db/database_setup.hpp"
#include "db/db_fixture.hpp"
#include "host/database.hpp"
#include "zelcore/a1.hpp"

ZEL_DECLARE_PROCEDURE(SavedJobList, listSavedJobs);
ZEL_DECLARE_PROCEDURE(SavedJobList, sortJobsByUpdateTime);
ZEL_DECLARE_PROCEDURE(SavedJobList, listCustomers);
ZEL_DECLARE_PROCEDURE(SavedJobList, markOwnListShown);
ZEL_DECLARE_FUNCTION(SavedJobList, selectedJobId);
ZEL_DECLARE_PROCEDURE(SavedJobList, deleteSavedJob);
ZEL_DECLARE_PROCEDURE(SavedJobList, fitHobGenerationChart);
ZEL_DECLARE_PROCEDURE(SaveJobDb, collectSheetData);
ZEL_DECLARE_FUNCTION(SaveJobDb, saveToDatabase);
ZEL_DECLARE_FUNCTION(SaveJobDb, saveToDatabaseUntrapped);
ZEL_DECLARE_PROCEDURE(WorkbookEvents, onWorkbookOpen);
ZEL_DECLARE_FUNCTION(WorkbookEvents, confirmSaveOnClose);

namespace zel::test {

using host::CellValue;

inline CellValue num(double v) { return CellValue::ofNumber(v); }
inline CellValue txt(std::string v) { return CellValue::ofText(std::move(v)); }

inline double serialOf(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return core::dateSerial(core::DateParts{y, mo, d, h, mi, s});
}

inline std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out;
}

class JobsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        jobs = newDatabase("jobs.accdb");
        Probe p(jobs);
        ASSERT_TRUE(p.exec(wb::translateDialect(db::DatabaseSetup::kCreateJobTable)));
        setPaths(pathOf("settings.accdb"), jobs);
        clock = serialOf(2024, 5, 1, 13, 45, 10);
        core::setClock([this] { return clock; });
    }
    void TearDown() override {
        core::setClock({});
        DbTest::TearDown();
    }

    standin::Sheet& list() { return sheet("wsSavedDataList"); }

    // A job on the sheets: its header, its gear numbers and a few inputs of its lists.
    void putSampleJob() {
        auto& l = list();
        l.put("C5", txt("P-001"));
        l.put("C6", txt("顧客A"));
        l.put("C7", txt("ギヤ"));
        l.put("C8", txt("G-100"));
        l.put("C9", txt("初回"));
        auto& gear = sheet("wsHobGeneration");
        gear.put("C5", num(20));
        gear.put("C6", num(2.5));
        gear.put("C7", num(20));
        gear.put("C8", num(15.5));
        gear.put("C9", txt("歯直転位係数"));
        gear.put("C10", num(0.25));
        gear.put("S18", num(1.5));
        auto& make = sheet("wsMakeProgram");
        make.put("J15", txt("5軸旋盤"));
        make.put("B5", txt("○"));
        make.put("B9", txt("○"));
        make.put("I5", txt("T01"));
        make.put("J5", txt("D01"));
        sheet("wsChamferZ").put("D26", num(3));
    }

    // The save entry: "True", "False" or "#VALUE!".
    std::string save(void (*entry)(ZelValue*, const ZelValue*, int32_t) = zel_SaveJobDb_saveToDatabase) {
        ZelValue flag = abiBoolean(true);
        ZelValue r{};
        entry(&r, &flag, 1);
        std::string out = r.kind == ZEL_BOOLEAN ? (r.code ? "True" : "False")
                          : r.kind == ZEL_ERROR ? "#VALUE!"
                                                : "other";
        zel_ReleaseValue(&r);
        return out;
    }

    // Every stored row, ordered by ID, each column as text.
    std::vector<std::vector<std::string>> stored() {
        Probe p(jobs);
        return p.rows("SELECT * FROM ALL_DATA_ZEL ORDER BY ID;");
    }
    std::string storedCount() {
        Probe p(jobs);
        return p.one("SELECT count(*) FROM ALL_DATA_ZEL;");
    }

    // Yes/No answers for the next questions.
    void answer(std::initializer_list<int32_t> answers) {
        for (int32_t a : answers) dialogs().scriptAnswer(a);
    }
    void selectListCell(const std::string& address) {
        ASSERT_EQ(list().select(), 0);
        ASSERT_EQ(list().selectRange(*a1::parse(address)), 0);
    }

    std::string jobs;
    double clock = 0.0;
};

}  // namespace zel::test
