// The built library exports exactly SetThisWorkbook, TearDown, the C interface of zelcore.h
// (registration, release, catalogue) and the entries of its own catalogue: no internal symbol
// leaks out, and no catalogued entry is missing. The exported names come from the ELF dynamic
// symbol table of the file (32- or 64-bit), read here without outside tools.
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "abi/loaded_library.hpp"

namespace zel::test {
namespace {

std::vector<char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T>
T at(const std::vector<char>& file, uint64_t offset) {
    if (offset > file.size() || file.size() - offset < sizeof(T)) throw std::runtime_error("truncated ELF file");
    T value;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// Defined global or weak symbols of default visibility in the dynamic symbol table.
template <class Ehdr, class Shdr, class Sym, unsigned char (*Bind)(unsigned char)>
std::set<std::string> dynamicExports(const std::vector<char>& file) {
    const auto eh = at<Ehdr>(file, 0);
    std::set<std::string> names;
    for (uint32_t i = 0; i < eh.e_shnum; ++i) {
        const auto sh = at<Shdr>(file, eh.e_shoff + uint64_t(i) * eh.e_shentsize);
        if (sh.sh_type != SHT_DYNSYM) continue;
        if (sh.sh_link >= eh.e_shnum || sh.sh_entsize < sizeof(Sym)) throw std::runtime_error("bad dynsym");
        const auto strtab = at<Shdr>(file, eh.e_shoff + uint64_t(sh.sh_link) * eh.e_shentsize);
        const uint64_t count = sh.sh_size / sh.sh_entsize;
        for (uint64_t k = 1; k < count; ++k) {
            const auto sym = at<Sym>(file, sh.sh_offset + k * sh.sh_entsize);
            if (sym.st_shndx == SHN_UNDEF) continue;
            const unsigned char bind = Bind(sym.st_info);
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            if ((sym.st_other & 0x3) != STV_DEFAULT) continue;
            if (sym.st_name >= strtab.sh_size) throw std::runtime_error("bad symbol name");
            const char* begin = file.data() + strtab.sh_offset + sym.st_name;
            const char* end = static_cast<const char*>(std::memchr(begin, 0, strtab.sh_size - sym.st_name));
            if (!end) throw std::runtime_error("unterminated symbol name");
            names.emplace(begin, end);
        }
    }
    return names;
}

unsigned char bind32(unsigned char info) { return ELF32_ST_BIND(info); }
unsigned char bind64(unsigned char info) { return ELF64_ST_BIND(info); }

std::set<std::string> exportedSymbols(const char* path) {
    const std::vector<char> file = readFile(path);
    if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0)
        throw std::runtime_error("not an ELF file");
    if (file[EI_CLASS] == ELFCLASS32) return dynamicExports<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, bind32>(file);
    if (file[EI_CLASS] == ELFCLASS64) return dynamicExports<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, bind64>(file);
    throw std::runtime_error("unknown ELF class");
}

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

    std::set<std::string> expected = {"SetThisWorkbook",     "TearDown",          "zel_RegisterDocument",
                                      "zel_RegisterService", "zel_ReleaseValue",  "zel_ReleaseHandle",
                                      "zel_EntryCatalog",   "zel_EventCatalog", "zel_LastError"};
    for (int32_t i = 0; i < count; ++i) EXPECT_TRUE(expected.insert(entries[i].name).second) << entries[i].name;

    const std::set<std::string> exported = exportedSymbols(ZEL_LIBRARY_PATH);
    std::vector<std::string> extra, missing;
    std::set_difference(exported.begin(), exported.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    std::set_difference(expected.begin(), expected.end(), exported.begin(), exported.end(), std::back_inserter(missing));
    EXPECT_TRUE(extra.empty()) << "exported but not an entry:" << listOf(extra);
    EXPECT_TRUE(missing.empty()) << "catalogued but not exported:" << listOf(missing);
}

}  // namespace
}  // namespace zel::test
