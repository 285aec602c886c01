// The names a shared library exports, read from the ELF dynamic symbol table of the file (32- or
// 64-bit) without outside tools: the defined global or weak symbols of default visibility.
#pragma once

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zel::test {

namespace elf_detail {

// Reads the whole file into memory; a file that cannot be opened throws.
inline std::vector<char> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T>
T at(const std::vector<char>& file, uint64_t offset) {
    // Checking offset first and then comparing the remaining bytes avoids overflowing offset +
    // sizeof(T): a 64-byte file read at offset 60 for an 8-byte T gives 4 < 8 and throws. memcpy
    // permits unaligned offsets.
    if (offset > file.size() || file.size() - offset < sizeof(T)) throw std::runtime_error("truncated ELF file");
    T value;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return value;
}

// Bind is a function because ELF32_ST_BIND and ELF64_ST_BIND are macros and cannot be template
// arguments.
template <class Ehdr, class Shdr, class Sym, unsigned char (*Bind)(unsigned char)>
std::set<std::string> dynamicExports(const std::vector<char>& file) {
    const auto eh = at<Ehdr>(file, 0);
    std::set<std::string> names;
    for (uint32_t i = 0; i < eh.e_shnum; ++i) {
        // Section headers are stepped by e_shentsize from the file, widened to 64 bits before the
        // multiply.
        const auto sh = at<Shdr>(file, eh.e_shoff + uint64_t(i) * eh.e_shentsize);
        if (sh.sh_type != SHT_DYNSYM) continue;
        // sh_link names the string table of the symbols; an entry size below sizeof(Sym) would
        // make entries overlap, and zero would divide by zero in the count below.
        if (sh.sh_link >= eh.e_shnum || sh.sh_entsize < sizeof(Sym)) throw std::runtime_error("bad dynsym");
        const auto strtab = at<Shdr>(file, eh.e_shoff + uint64_t(sh.sh_link) * eh.e_shentsize);
        const uint64_t count = sh.sh_size / sh.sh_entsize;
        // Starts at 1 because entry 0 of a symbol table is the reserved null symbol.
        for (uint64_t k = 1; k < count; ++k) {
            const auto sym = at<Sym>(file, sh.sh_offset + k * sh.sh_entsize);
            if (sym.st_shndx == SHN_UNDEF) continue;
            const unsigned char bind = Bind(sym.st_info);
            if (bind != STB_GLOBAL && bind != STB_WEAK) continue;
            // The low two bits of st_other hold the visibility; hidden, internal and protected
            // symbols are skipped.
            if ((sym.st_other & 0x3) != STV_DEFAULT) continue;
            if (sym.st_name >= strtab.sh_size) throw std::runtime_error("bad symbol name");
            if (strtab.sh_offset > file.size() || file.size() - strtab.sh_offset < strtab.sh_size)
                throw std::runtime_error("truncated string table");
            const char* begin = file.data() + strtab.sh_offset + sym.st_name;
            // The search for the terminator is bounded by what remains of the string table, so a
            // name without one throws instead of reading past it.
            const char* end = static_cast<const char*>(std::memchr(begin, 0, strtab.sh_size - sym.st_name));
            if (!end) throw std::runtime_error("unterminated symbol name");
            names.emplace(begin, end);
        }
    }
    return names;
}

inline unsigned char bind32(unsigned char info) { return ELF32_ST_BIND(info); }
inline unsigned char bind64(unsigned char info) { return ELF64_ST_BIND(info); }

}  // namespace elf_detail

inline std::set<std::string> exportedSymbols(const char* path) {
    using namespace elf_detail;
    const std::vector<char> file = readFile(path);
    if (file.size() < EI_NIDENT || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0)
        throw std::runtime_error("not an ELF file");
    // The class byte of the identification chooses the 32- or 64-bit structure layouts.
    if (file[EI_CLASS] == ELFCLASS32) return dynamicExports<Elf32_Ehdr, Elf32_Shdr, Elf32_Sym, bind32>(file);
    if (file[EI_CLASS] == ELFCLASS64) return dynamicExports<Elf64_Ehdr, Elf64_Shdr, Elf64_Sym, bind64>(file);
    throw std::runtime_error("unknown ELF class");
}

}  // namespace zel::test
