#include "cli/library.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zel::cli {

namespace {

// 32 or 64 for an ELF file of that class, 0 for anything else (or nothing readable).
int elfBits(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    char head[5] = {};
    // Reads the four-byte ELF magic and the class byte after it; a missing, short or unreadable
    // file fails the read and gives 0.
    if (!f.read(head, sizeof head) || head[0] != 0x7f || head[1] != 'E' || head[2] != 'L' || head[3] != 'F') return 0;
    // In the ELF format, class byte 1 marks a 32-bit file and 2 a 64-bit one; any other value
    // gives 0.
    return head[4] == 1 ? 32 : head[4] == 2 ? 64 : 0;
}

}  // namespace

Library::Library(const std::string& path) : path_(path) {
    // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here rather than
    // at a later call; RTLD_LOCAL keeps the library's symbols from resolving those of libraries
    // loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror is read at once, because the dl calls below would replace its message.
        const std::string reason = dlerror();
        // A library of the other build (32 and 64 bit) cannot be loaded into this process; say which
        // zelwork loads it instead of the loader's word.
        const int bits = elfBits(path), own = static_cast<int>(sizeof(void*) * 8);
        // Only a readable ELF file of the other word size gets the tailored message. For example,
        // a 32-bit library loaded by a 64-bit zelwork (own is 64) points the user to
        // build/x86/zelwork.
        if (bits != 0 && bits != own)
            throw std::runtime_error("cannot load " + path + ": it is a " + std::to_string(bits) +
                                     "-bit library and this zelwork is " + std::to_string(own) +
                                     "-bit; run the zelwork of the " + std::to_string(bits) + "-bit build (build/" +
                                     (bits == 32 ? "x86" : "x64") + "/zelwork), which loads it");
        throw std::runtime_error("cannot load " + path + ": " + reason);
    }
    // Throws on the first missing required export, so a constructed Library always holds every one
    // of them.
    auto need = [&](const char* name) {
        void* p = dlsym(handle_, name);
        if (!p) throw std::runtime_error(path + " is not a zelcore library (no " + name + ")");
        return p;
    };
    entries_.registerDocument = reinterpret_cast<int32_t (*)(int32_t, void*)>(need("zel_RegisterDocument"));
    entries_.registerService = reinterpret_cast<int32_t (*)(int32_t, void*)>(need("zel_RegisterService"));
    entries_.setThisWorkbook = reinterpret_cast<void (*)(void*)>(need("SetThisWorkbook"));
    entries_.tearDown = reinterpret_cast<void (*)()>(need("TearDown"));
    // Also kept as a member, so release and lastError call it directly, not through entries_.
    release_ = reinterpret_cast<void (*)(ZelValue*)>(need("zel_ReleaseValue"));
    entries_.eventCatalog = reinterpret_cast<const ZelEventInfo* (*)(int32_t*)>(need("zel_EventCatalog"));
    entries_.releaseValue = release_;
    // Looked up without need: when the export is absent, lastError_ stays null and lastError
    // reports 0.
    lastError_ = reinterpret_cast<int32_t (*)(ZelValue*)>(dlsym(handle_, "zel_LastError"));
    auto catalog = reinterpret_cast<const ZelEntryInfo* (*)(int32_t*)>(need("zel_EntryCatalog"));
    int32_t n = 0;
    const ZelEntryInfo* e = catalog(&n);
    // The entries are copied so they can be indexed by position; a null pointer or a count of zero
    // or less leaves the catalogue empty.
    if (e && n > 0) catalog_.assign(e, e + n);
    for (size_t i = 0; i < catalog_.size(); ++i) {
        const ZelEntryInfo& entry = catalog_[i];
        // An entry lacking any of the three names stays out of the index, so find never returns
        // it, though catalog() still lists it.
        if (!entry.name || !entry.module || !entry.member) continue;
        index_[entry.name].push_back(i);
        index_[std::string(entry.module) + "." + entry.member].push_back(i);
        // When the member equals the export name, position i is pushed twice in a row under that
        // key; find's back() comparison drops the repeat.
        index_[entry.member].push_back(i);
    }
    // the workbook's cell formulas call the library's formula entries by their exported names
    entries_.formulaEntry = [this](std::string_view name) -> ZelFormulaFn {
        for (const ZelEntryInfo* e : find(name, {ZEL_ENTRY_FORMULA}))
            if (name == e->name) return reinterpret_cast<ZelFormulaFn>(symbol(e->name));
        return nullptr;
    };
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void* Library::symbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

int32_t Library::lastError(std::string& description) const {
    description.clear();
    if (!lastError_) return 0;
    ZelValue text{};
    // The description is copied out before release_ runs, so the returned text no longer depends
    // on the library's value.
    const int32_t number = lastError_(&text);
    if (text.kind == ZEL_STRING && text.text) description.assign(text.text, static_cast<size_t>(text.length));
    release_(&text);
    return number;
}

std::vector<const ZelEntryInfo*> Library::find(std::string_view name, std::initializer_list<int32_t> kinds) const {
    std::vector<const ZelEntryInfo*> out;
    const auto it = index_.find(std::string(name));
    if (it == index_.end()) return out;
    for (size_t i : it->second) {  // in catalogue order, each entry once under one name
        const ZelEntryInfo& e = catalog_[i];
        // An entry appears once even if it sits twice under this key, because its two positions
        // are adjacent and out.back() already holds it.
        for (int32_t k : kinds)
            if (e.kind == k && (out.empty() || out.back() != &e)) out.push_back(&e);
    }
    return out;
}

std::string Library::qualifiedName(std::string_view exportName) const {
    // find matches any of an entry's names, so the loop keeps only the entry whose export name is
    // exportName itself.
    for (const ZelEntryInfo* e : find(exportName, {ZEL_ENTRY_PROCEDURE, ZEL_ENTRY_FUNCTION, ZEL_ENTRY_FORMULA}))
        if (exportName == e->name) return std::string(e->module) + "." + e->member;
    return "";
}

std::string defaultLibraryPath() {
    // An empty ZELCORE_LIB counts as unset.
    if (const char* env = std::getenv("ZELCORE_LIB"); env && *env) return env;
#ifdef ZEL_DEFAULT_LIBRARY
    return ZEL_DEFAULT_LIBRARY;
#else
    // A bare file name without a slash, so dlopen searches its usual library directories for it.
    return "libzelcore64.so";
#endif
}

}  // namespace zel::cli
