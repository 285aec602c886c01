// zelwork's hold on a zelcore library: loaded with dlopen, reached only through its exports.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "standin/standin.hpp"
#include "zelcore/zelcore.h"

namespace zel::cli {

class Library {
public:
    // Throws std::runtime_error with a readable message when the library cannot be loaded.
    explicit Library(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    void* symbol(const std::string& name) const;  // nullptr when not exported
    const std::vector<ZelEntryInfo>& catalog() const { return catalog_; }
    // The catalogue entries of the given kinds whose export, Module.member or member name is
    // `name`, in catalogue order (through an index made once at load).
    std::vector<const ZelEntryInfo*> find(std::string_view name, std::initializer_list<int32_t> kinds) const;
    // "Module.member" of an exported entry name ("" when the catalogue has none of that name).
    std::string qualifiedName(std::string_view exportName) const;
    const standin::LibraryEntries& entries() const { return entries_; }
    void release(ZelValue* v) const { release_(v); }
    // The run-time error that ended an entry of the last call (zel_LastError): its number, 0 when
    // none did (or the library cannot tell), and the host language's description.
    int32_t lastError(std::string& description) const;
    const std::string& path() const { return path_; }

private:
    void* handle_ = nullptr;
    std::string path_;
    standin::LibraryEntries entries_;
    void (*release_)(ZelValue*) = nullptr;
    int32_t (*lastError_)(ZelValue*) = nullptr;
    std::vector<ZelEntryInfo> catalog_;
    // Every name of an entry (export, Module.member, member) -> its places in catalog_.
    std::unordered_map<std::string, std::vector<size_t>> index_;
};

// The library zelwork uses: --lib, else $ZELCORE_LIB, else the one built with zelwork.
std::string defaultLibraryPath();

}  // namespace zel::cli
