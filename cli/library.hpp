// zelwork's hold on a zelcore library: loaded with dlopen, reached only through its exports.
#pragma once

#include <cstdint>
#include <string>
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
    // The catalogue entries whose export, Module.member or member name is `name`.
    std::vector<const ZelEntryInfo*> find(const std::string& name, std::initializer_list<int32_t> kinds) const;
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
};

// The library zelwork uses: --lib, else $ZELCORE_LIB, else the one built with zelwork.
std::string defaultLibraryPath();

// A value as zelwork prints it: numbers in their shortest exact form, texts as they are, errors
// as "#VALUE!", "#N/A" ..., the empty value as an empty line, arrays row by row.
std::string formatValue(const ZelValue& v);
std::string formatNumber(double x);
std::string errorName(int32_t code);
// An argument typed on the command line: a number when it reads as one, '... forces text,
// "" is the empty value.
ZelValue parseArgument(const std::string& text, std::string& storage);

}  // namespace zel::cli
