// The saved job record: the cells of each list in their order, the text forms of the values and
// the two dates.
#include <gtest/gtest.h>

#include "jobs/save_job_db.hpp"
#include "jobs_fixture.hpp"

namespace zel::test {
namespace {

namespace save = jobs::SaveJobDb;

class JobRecordTest : public JobsTest {
protected:
    void collect() { call(zel_SaveJobDb_collectSheetData); }
    const save::JobRecord& record() { return save::record(); }
    const std::string& listOf(std::string_view column) {
        for (size_t i = 0; i < jobs::kRecordLists.size(); ++i)
            if (jobs::kRecordLists[i].column == column) return record().lists[i];
        static const std::string none = "<no such list>";
        return none;
    }
    // Every cell of a sheet's block holds its own address in lower case ("c9").
    void putAddresses(const char* codeName, const char* block) {
        auto r = *a1::parse(block);
        auto& s = sheet(codeName);
        for (int64_t row = r.row1; row <= r.row2; ++row)
            for (int64_t col = r.column1; col <= r.column2; ++col) {
                std::string a = a1::format(host::CellRange{row, col, row, col});
                for (char& ch : a) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                s.put(a1::format(host::CellRange{row, col, row, col}), txt(a));
            }
    }
};

// The order of each list, written out as the job's format has it.
TEST_F(JobRecordTest, EveryListTakesItsCellsInTheFormatsOrder) {
    putAddresses("wsHobGeneration", "C9:C29");
    putAddresses("wsHobGeneration", "S17:S18");
    putAddresses("wsChamferZ", "C7:E35");
    putAddresses("wsChamferX", "C7:D36");
    putAddresses("wsChamferB", "C7:D30");
    putAddresses("wsSemitopGeneration", "C4:C29");
    putAddresses("wsMakeProgram", "B5:P19");
    collect();
    EXPECT_EQ(listOf("HobGeneration"),
              "c9,c10,c11,c12,c13,c14,c17,c18,c19,c20,c21,c22,c23,c24,c25,c26,c27,c28,c29,s17,s18");
    EXPECT_EQ(listOf("axisApp_L"), "c15,c7,c8,c9,c10,c16,c17,c19,c20,c21,c22,c23,c24,c32,c33,c34,c35");
    EXPECT_EQ(listOf("axisApp_R"), "e15,e7,e8,e9,e10,e16,e17,e19,e20,e21,e22,e23,e24,e32,e33,e34,e35");
    EXPECT_EQ(listOf("axisApp_Root"),
              "d15,d7,d8,d9,d10,d16,d17,c26,c27,c28,c30,d26,d27,d29,e26,e27,e28,e30,d32,d33,d34,d35");
    EXPECT_EQ(listOf("diaApp_L"),
              "c15,c7,c8,c9,c10,c16,c17,c18,c19,c20,c21,c22,c23,c24,c25,c26,c27,c29,c30,c31,c32,c33,c34,c35,c36");
    EXPECT_EQ(listOf("diaApp_R"),
              "d15,d7,d8,d9,d10,d16,d17,d18,d19,d20,d21,d22,d23,d24,d25,d26,d27,d29,d30,d31,d32,d33,d34,d35,d36");
    EXPECT_EQ(listOf("ballDeburr_L"), "c15,c7,c8,c9,c10,c16,c17,c18,c19,c20,c21,c23,c24,c25,c26,c27,c28,c29,c30");
    EXPECT_EQ(listOf("ballDeburr_R"), "d15,d7,d8,d9,d10,d16,d17,d18,d19,d20,d21,d23,d24,d25,d26,d27,d28,d29,d30");
    EXPECT_EQ(listOf("semitop"), "c4,c5,c6,c7,c8,c14,c15,c17,c18,c19,c20,c22,c23,c24,c25,c26,c27,c28,c29");
    EXPECT_EQ(listOf("makeProgram"), "e15,e17,j17,e19,j19");
    EXPECT_EQ(listOf("isUse"), "b5,b6,b9,b11,b13");
    EXPECT_EQ(listOf("toolN"), "i5,i6,i7,i8,i9,i10,i11,i12,i13");
    EXPECT_EQ(listOf("offsetN"), "j5,j6,j7,j8,j9,j10,j11,j12,j13");
    EXPECT_EQ(listOf("approach"), "p5,p6,p9,p11,p13");
    EXPECT_EQ(record().machine, "j15");
}

TEST_F(JobRecordTest, ValuesTurnIntoTextAsTheHostJoinsThem) {
    struct Case {
        CellValue value;
        std::string item;
    };
    const Case cases[] = {
        {num(20), "20"},
        {num(1.5), "1.5"},
        {num(1.4999), "1.4999"},  // the value, never the shown text
        {num(-0.125), "-0.125"},
        {num(1e20), "1E+20"},
        {num(1.0 / 3.0), "0.333333333333333"},
        {CellValue{}, ""},
        {txt(" ＡＢ c "), " ＡＢ c "},  // no trimming, no change of width or case
        {CellValue::ofBoolean(true), "True"},
    };
    for (const auto& c : cases) {
        sheet("wsSemitopGeneration").put("C4", c.value);
        collect();
        EXPECT_EQ(listOf("semitop"), c.item + std::string(18, ',')) << c.item;
    }
    auto& make = sheet("wsMakeProgram");
    for (const char* b : {"B5", "B6", "B9", "B11", "B13"}) make.put(b, txt("○"));
    collect();
    EXPECT_EQ(listOf("isUse"), "○,○,○,○,○");
    make.put("B6", CellValue{});
    collect();
    EXPECT_EQ(listOf("isUse"), "○,,○,○,○");
    // Hidden process sheets are read like the others.
    ASSERT_EQ(sheet("wsChamferB").setVisible(0), 0);
    sheet("wsChamferB").put("D30", num(7));
    collect();
    EXPECT_EQ(listOf("ballDeburr_R"), std::string(18, ',').append("7"));
}

TEST_F(JobRecordTest, DatesOfNewAndStoredJobs) {
    // Each reading of the clock a second later than the one before.
    int ticks = 0;
    core::setClock([&] { return serialOf(2024, 5, 1, 13, 45, 10) + ticks++ / 86400.0; });
    auto& l = list();
    l.put("C3", num(serialOf(2020, 1, 1)));
    l.put("C4", txt("not read for a new job"));  // converted all the same: a text that is no date is noted
    collect();
    EXPECT_TRUE(record().id.isEmpty());
    EXPECT_EQ(jobs::SaveJobDb::state().unkeptCell,
              "wsSavedDataListのセルC4「not read for a new job」を日時として読めません。\r\n"
              "セルC4には日時を入力してください。");
    l.put("C4", CellValue{});
    collect();
    EXPECT_EQ(jobs::SaveJobDb::state().unkeptCell.find("C4"), std::string::npos);
    EXPECT_EQ(record().createdDate, serialOf(2024, 5, 1, 13, 45, 12));
    EXPECT_EQ(record().updateTime, serialOf(2024, 5, 1, 13, 45, 13));
    l.put("C2", txt(""));
    collect();
    EXPECT_EQ(record().createdDate, serialOf(2024, 5, 1, 13, 45, 14));

    // 0 is a key: the dates are C3 and C4.
    l.put("C2", num(0));
    l.put("C3", CellValue{});
    l.put("C4", txt("2024/5/2 7:08:09"));
    collect();
    EXPECT_EQ(record().id, core::Variant(0.0));
    EXPECT_EQ(record().createdDate, 0.0);
    EXPECT_EQ(record().updateTime, serialOf(2024, 5, 2, 7, 8, 9));
}

// A value the job could not load back as it stands is refused by its sheet, cell and value, in the
// words of the input reader, before the database is opened: a text in a number cell of the gear
// (C5 to C8 are numbers in the table, and the load's hob generation reads the gear/hob list's
// numbers), a gear that the load refuses, an error value, a date cell that reads as no date. A
// text that reads as a number is kept as that number.
TEST_F(JobRecordTest, ValueTheJobCannotKeepIsRefusedByItsCellBeforeTheDatabase) {
    putSampleJob();
    const std::string gear = "ホブ創成図の";
    const std::string stop = "\r\n処理を中止します。";
    const struct Case {
        const char* codeName;
        const char* cell;
        CellValue value;
        std::string prompt;
    } cases[] = {
        {"wsHobGeneration", "C5", txt("2O"),
         gear + "歯数（C5）「2O」を数値として読めません。\r\n歯数には1以上の整数を入力してください。" + stop},
        {"wsHobGeneration", "C5", num(20.5),
         gear + "歯数（C5）「20.5」は正の整数ではありません。\r\n歯数には1以上の整数を入力してください。" + stop},
        {"wsHobGeneration", "C6", txt("2.5mm"),
         gear + "歯直角モジュール（C6）「2.5mm」を数値として読めません。\r\n歯直角モジュールには正の数値を入力して" +
             "ください。" + stop},
        {"wsHobGeneration", "C6", CellValue{},
         gear + "歯直角モジュール（C6）が空欄です。\r\n歯直角モジュールには正の数値を入力してください。" + stop},
        {"wsHobGeneration", "C8", CellValue::ofBoolean(true),
         gear + "ねじれ角（C8）「TRUE」を数値として読めません。\r\nねじれ角には数値を入力してください。" + stop},
        {"wsHobGeneration", "C13", txt("abc"),
         gear + "セルC13「abc」を数値として読めません。\r\nセルC13には数値を入力してください。" + stop},
        {"wsHobGeneration", "C17", CellValue::ofError(2042), gear + "セルC17がエラー値です。" + stop},
        {"wsChamferX", "D36", CellValue::ofError(2042), "wsChamferXのセルD36がエラー値です。" + stop},
        {"wsSavedDataList", "C3", txt("昨日"),
         "wsSavedDataListのセルC3「昨日」を日時として読めません。\r\nセルC3には日時を入力してください。" + stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codeName) + " " + c.cell);
        auto& s = sheet(c.codeName);
        CellValue old = s.get(c.cell);
        s.put(c.cell, c.value);
        dialogs().shown.clear();
        EXPECT_EQ(save(), "False");
        ASSERT_EQ(dialogs().shown.size(), 1u);
        EXPECT_EQ(dialogs().shown[0].prompt, c.prompt);
        EXPECT_EQ(dialogs().shown[0].buttons, host::kOkOnly);
        EXPECT_EQ(storedCount(), "0");
        EXPECT_TRUE(list().isProtected());
        EXPECT_TRUE(list().get("C2").isEmpty());
        s.put(c.cell, old);
    }
    // The first cell the job cannot keep is named, in the order the save reads them.
    sheet("wsHobGeneration").put("C13", txt("abc"));
    sheet("wsHobGeneration").put("C5", txt("2O"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "False");
    ASSERT_EQ(dialogs().shown.size(), 1u);
    EXPECT_NE(dialogs().shown[0].prompt.find("（C5）「2O」"), std::string::npos);
    // A text that reads as a number is stored as that number.
    sheet("wsHobGeneration").put("C13", CellValue{});
    sheet("wsHobGeneration").put("C5", txt("20"));
    dialogs().shown.clear();
    EXPECT_EQ(save(), "True");
    EXPECT_EQ(storedCount(), "1");
    EXPECT_EQ(record().z, 20.0);
}

}  // namespace
}  // namespace zel::test
