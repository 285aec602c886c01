#include "cli/database_file.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zel::cli {

void createEmptyDatabase(const std::string& path) {
    std::error_code ec;
    if (path.empty()) throw std::runtime_error("new-database needs a file name");
    if (std::filesystem::exists(path, ec) || ec)
        throw std::runtime_error("'" + path + "' exists already: name a new file");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A database of one page: the file holds its header, so that an open recognises it.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA user_version = 1;", nullptr, nullptr, nullptr);
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot create the database '" + path + "': " + message);
}

}  // namespace zel::cli
