/*
 * Checks that a table and column name pair belongs to a fixed catalogue of four tables before the
 * name may enter a statement. tables() builds the catalogue once, isKnownField walks it with
 * sameName, an ASCII case-blind comparison, and checkTableField turns a miss into a run-time
 * error.
 */
#include "db/db_tables.hpp"

#include <array>
#include <cctype>
#include <vector>

#include "core/errors.hpp"

namespace zel::db {

namespace {

// One catalogue entry: a table name and the column names accepted for it.
struct TableColumns {
    std::string_view table;
    std::vector<std::string_view> columns;
};

// Lengths are compared first, then each byte after tolower; the cast to unsigned char keeps bytes
// above 127 within tolower's defined range. Example: "noser" and "noseR" match, while "noseR" and
// "nose" fail at the length test.
bool sameName(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Built on the first call and kept after that. Because sameName ignores case, ALL_DATA's "z" and
// "mn" accept the same spellings as ALL_DATA_ZEL's "Z" and "Mn".
const std::array<TableColumns, 4>& tables() {
    // clang-format off
    static const std::array<TableColumns, 4> known{{
        {kPostTable,
         {"POST_NAME", "PHeadPercent", "PEndPercent", "outputfileO", "MPextension", "NCdevice", "coordSet",
          "BEGINING_OF_PROGRAM", "PRECALCULATION", "BEGINING_OF_PROCESSING", "TOOTH_PROCESS_SEQUENCE_DECISION",
          "END_OF_PROCESSING", "END_OF_PROGRAM", "Macro_V"}},
        {kJobTable,
         {"ID", "createdDate", "updateTime", "productionNum", "customerName", "partName", "partNum", "comment",
          "Z", "Mn", "Pa", "Beta", "Machine", "HobGeneration", "axisApp_L", "axisApp_R", "axisApp_Root",
          "diaApp_L", "diaApp_R", "ballDeburr_L", "ballDeburr_R", "semitop", "makeProgram", "isUse", "toolN",
          "offsetN", "approach"}},
        {kEndMillTable,
         {"model", "type", "maker", "noseR", "topland", "taperAng", "cutLength", "shoulderAng", "shankDia",
          "rotation", "feed"}},
        {kSiblingJobTable,
         {"ID", "createdDate", "updateTime", "productionNum", "customerName", "partName", "partNum", "comment",
          "z", "mn", "Pa", "beta", "machine", "hobGeneration"}},
    }};
    // clang-format on
    return known;
}

}  // namespace

// A table name that matches no entry gives false. Example: ("endmil", "FEED") is true.
bool isKnownField(std::string_view table, std::string_view field) noexcept {
    for (const auto& t : tables()) {
        if (!sameName(t.table, table)) continue;
        for (std::string_view c : t.columns)
            if (sameName(c, field)) return true;
    }
    return false;
}

void checkTableField(std::string_view table, std::string_view field) {
    // kErrInvalidCall is the error raised for any pair outside the catalogue.
    if (!isKnownField(table, field)) core::raise(core::kErrInvalidCall);
}

}  // namespace zel::db
