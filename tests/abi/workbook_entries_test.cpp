// Every entry that the workbook's stubs call (tests/abi/workbook_entries.txt) is exported by the
// built library, and its catalogue line has the kind and the number of arguments with which the
// stub calls it. The other way round, every cell formula of the catalogue and every handler of the
// event catalogue is on the list, so that the list stays the whole of what the workbook reaches.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "abi/elf_exports.hpp"
#include "abi/loaded_library.hpp"

namespace zel::test {
namespace {

struct ListedEntry {
    int line = 0;
    int32_t kind = 0;
    std::string symbol;  // zel_<Module>_<member>
    int32_t argc = 0;
};

struct EntryList {
    std::vector<ListedEntry> entries;
    std::vector<std::string> problems;  // lines that do not read as an entry
};

int32_t kindOf(const std::string& word) {
    if (word == "formula") return ZEL_ENTRY_FORMULA;
    if (word == "function") return ZEL_ENTRY_FUNCTION;
    if (word == "procedure") return ZEL_ENTRY_PROCEDURE;
    return 0;
}

const char* kindName(int32_t kind) {
    switch (kind) {
        case ZEL_ENTRY_FORMULA: return "formula";
        case ZEL_ENTRY_FUNCTION: return "function";
        case ZEL_ENTRY_PROCEDURE: return "procedure";
        default: return "a class member";
    }
}

// KIND Module.member ARGUMENTS [# comment]; blank lines and comment lines are skipped.
EntryList readEntryList(const std::string& path) {
    EntryList list;
    std::ifstream in(path);
    if (!in) {
        list.problems.push_back("cannot read " + path);
        return list;
    }
    std::set<std::string> seen;
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        const size_t hash = text.find('#');
        std::istringstream fields(text.substr(0, hash));
        std::string kind, name, count, extra;
        if (!(fields >> kind)) continue;
        ListedEntry e;
        e.line = number;
        e.kind = kindOf(kind);
        if (!(fields >> name >> count) || (fields >> extra)) {
            list.problems.push_back(where + "not KIND Module.member ARGUMENTS: " + text);
            continue;
        }
        if (!e.kind) list.problems.push_back(where + "unknown kind " + kind);
        const size_t sep = name.find('.');
        if (sep == std::string::npos || sep == 0 || sep + 1 == name.size() ||
            name.find('.', sep + 1) != std::string::npos) {
            list.problems.push_back(where + "not Module.member: " + name);
            continue;
        }
        if (count.empty() || count.size() > 2 ||
            !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            list.problems.push_back(where + "not a number of arguments: " + count);
            continue;
        }
        e.argc = std::stoi(count);
        e.symbol = "zel_" + name.substr(0, sep) + "_" + name.substr(sep + 1);
        if (!seen.insert(e.symbol).second) list.problems.push_back(where + "listed twice: " + name);
        list.entries.push_back(e);
    }
    return list;
}

std::string lines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& s : items) out += "\n  " + s;
    return out;
}

class WorkbookEntries : public ::testing::Test {
protected:
    void SetUp() override {
        list = readEntryList(std::string(ZEL_TEST_SOURCE_DIR) + "/abi/workbook_entries.txt");
        auto catalogue = lib.sym<const ZelEntryInfo* (*)(int32_t*)>("zel_EntryCatalog");
        int32_t count = 0;
        const ZelEntryInfo* entries = catalogue(&count);
        for (int32_t i = 0; entries && i < count; ++i) catalogued.emplace(entries[i].name, entries[i]);
    }
    LoadedLibrary lib;
    EntryList list;
    std::map<std::string, ZelEntryInfo> catalogued;
};

TEST_F(WorkbookEntries, EachIsExportedWithTheKindAndArgumentsItsStubUses) {
    ASSERT_TRUE(list.problems.empty()) << lines(list.problems);
    ASSERT_GT(list.entries.size(), 100u);
    const std::set<std::string> exported = exportedSymbols(ZEL_LIBRARY_PATH);
    std::vector<std::string> faults;
    for (const ListedEntry& e : list.entries) {
        const std::string where = "line " + std::to_string(e.line) + ": " + e.symbol;
        if (!exported.count(e.symbol)) faults.push_back(where + " is not exported");
        const auto it = catalogued.find(e.symbol);
        if (it == catalogued.end()) {
            faults.push_back(where + " is not in the entry catalogue");
            continue;
        }
        if (it->second.kind != e.kind)
            faults.push_back(where + " is a " + kindName(it->second.kind) + ", the stub calls a " + kindName(e.kind));
        if (it->second.argc != e.argc)
            faults.push_back(where + " takes " + std::to_string(it->second.argc) + " arguments, the stub passes " +
                             std::to_string(e.argc));
    }
    EXPECT_TRUE(faults.empty()) << lines(faults);
}

// A cell can call any formula entry, and the host calls every handler of the event catalogue: each
// of them must be on the list.
TEST_F(WorkbookEntries, EveryFormulaAndEveryEventHandlerIsListed) {
    std::set<std::string> listed;
    for (const ListedEntry& e : list.entries) listed.insert(e.symbol);
    std::set<std::string> missing;
    for (const auto& [name, info] : catalogued)
        if (info.kind == ZEL_ENTRY_FORMULA && !listed.count(name)) missing.insert(name + " (formula)");
    auto events = lib.sym<const ZelEventInfo* (*)(int32_t*)>("zel_EventCatalog");
    int32_t count = 0;
    const ZelEventInfo* bound = events(&count);
    ASSERT_NE(bound, nullptr);
    ASSERT_GT(count, 0);
    for (int32_t i = 0; i < count; ++i)
        if (!listed.count(bound[i].entry))
            missing.insert(std::string(bound[i].entry) + " (" + bound[i].source + " " + bound[i].control + " " +
                           bound[i].event + ")");
    EXPECT_TRUE(missing.empty()) << lines(std::vector<std::string>(missing.begin(), missing.end()));
}

}  // namespace
}  // namespace zel::test
