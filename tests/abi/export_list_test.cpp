// The built library exports exactly SetThisWorkbook, TearDown, the C interface of zelcore.h
// (registration, release, catalogue) and the entries of its own catalogue: no internal symbol
// leaks out, and no catalogued entry is missing. The exported names come from the ELF dynamic
// symbol table of the file (32- or 64-bit), read without outside tools (abi/elf_exports.hpp).
#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "abi/elf_exports.hpp"
#include "abi/loaded_library.hpp"

namespace zel::test {
namespace {

std::string listOf(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "\n  " + n;
    return out;
}

TEST(ExportList, ExactlyTheLifeCycleTheCInterfaceAndTheCatalogue) {
    LoadedLibrary lib;
    auto catalogue = lib.sym<const ZelEntryInfo* (*)(int32_t*)>("zel_EntryCatalog");
    int32_t count = 0;
    const ZelEntryInfo* entries = catalogue(&count);
    ASSERT_NE(entries, nullptr);
    ASSERT_GT(count, 100);

    std::set<std::string> expected = {"SetThisWorkbook",     "TearDown",         "zel_RegisterDocument",
                                      "zel_RegisterService", "zel_ReleaseValue", "zel_ReleaseHandle",
                                      "zel_EntryCatalog",    "zel_EventCatalog", "zel_LastError"};
    for (int32_t i = 0; i < count; ++i) EXPECT_TRUE(expected.insert(entries[i].name).second) << entries[i].name;

    const std::set<std::string> exported = exportedSymbols(ZEL_LIBRARY_PATH);
    std::vector<std::string> extra, missing;
    std::set_difference(exported.begin(), exported.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), exported.begin(), exported.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(extra.empty()) << "exported but not an entry:" << listOf(extra);
    EXPECT_TRUE(missing.empty()) << "catalogued but not exported:" << listOf(missing);
}

}  // namespace
}  // namespace zel::test
