// The example script of cli/examples: zelwork picks an end mill from a settings database made
// from the test fixtures, applies it to both flanks of the radial-approach sheet and calculates.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.hpp"
#include "support/zelwork.hpp"

namespace {

namespace fs = std::filesystem;
using zel::test::fileBytes;

// The repository (the tests' folder is tests/ in it): the script and the fixtures, found from any
// working folder.
const fs::path kSource = fs::path(ZEL_TEST_SOURCE_DIR).parent_path();

TEST(ZelworkEndMillScript, PicksAnEndMillAppliesItAndCalculates) {
    std::string pattern = (fs::temp_directory_path() / "zelem-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    const fs::path folder = buf.data();

    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((folder / "settings.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    for (const char* script : {"settings_db.sql", "end_mills.sql"})
        EXPECT_EQ(
            sqlite3_exec(db, fileBytes(kSource / "tests/db/fixtures" / script).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK)
            << script;
    sqlite3_close(db);

    // zelwork runs in the folder of the database, as the script's comment tells.
    const std::string cmd = "cd '" + folder.string() + "' && " + std::string(ZEL_TEST_EMULATOR) + " '" +
                            ZEL_ZELWORK_PATH + "' --lib '" + ZEL_LIBRARY_PATH + "' run '" +
                            (kSource / "cli/examples/end_mill_to_sheet.zel").string() + "' 2>&1";
    zel::test::Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, p)) > 0) r.out.append(chunk, n);
    r.status = pclose(p);
    std::error_code ec;
    fs::remove_all(folder, ec);

    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(
        r.out,
        "{\"name\":\"ComboBox1\",\"type\":\"ComboBox\",\"value\":null,\"text\":\"\",\"caption\":\"\",\"visible\":true,"
        "\"enabled\":true,\"backColor\":16777215,\"style\":0,\"listIndex\":-1,\"list\":[\"TB-R0.5-D6\"]}\n"
        "テーパーボール\tテーパーボール\n"
        "TB-R0.5-D6\tTB-R0.5-D6\n"
        "8000\t8000\n"
        "300\t300\n"
        "0.5\t0.5\n"
        "0\t0\n"
        "10\t10\n"
        "5\t5\n"
        "30\t30\n"
        "6\t6\n"
        "済\n"
        "済\n");
}

}  // namespace
