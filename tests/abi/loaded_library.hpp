// A zelcore library loaded with dlopen, as a host loads it, with the in-memory host connected.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "standin/standin.hpp"
#include "support/abi_values.hpp"
#include "zelcore/zelcore.h"

namespace zel::test {

// Owns one dlopen handle; the constructor resolves the lifecycle and release entries up front, so
// a missing export throws at construction.
class LoadedLibrary {
public:
    LoadedLibrary() {
        // RTLD_NOW binds every symbol at load time, and RTLD_LOCAL keeps the symbols reachable
        // only through this handle.
        handle_ = dlopen(ZEL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw std::runtime_error(std::string("dlopen: ") + dlerror());
        entries_.registerDocument = sym<int32_t (*)(int32_t, void*)>("zel_RegisterDocument");
        entries_.registerService = sym<int32_t (*)(int32_t, void*)>("zel_RegisterService");
        entries_.setThisWorkbook = sym<void (*)(void*)>("SetThisWorkbook");
        entries_.tearDown = sym<void (*)()>("TearDown");
        release_ = sym<void (*)(ZelValue*)>("zel_ReleaseValue");
        entries_.eventCatalog = sym<const ZelEventInfo* (*)(int32_t*)>("zel_EventCatalog");
        entries_.releaseValue = release_;
        // Captures the handle by value; unlike sym, a name that is not found yields a null pointer
        // instead of an exception.
        entries_.formulaEntry = [handle = handle_](std::string_view name) {
            return reinterpret_cast<ZelFormulaFn>(dlsym(handle, std::string(name).c_str()));
        };
    }
    // TearDown runs only if start() created a host; every document slot and the four service slots
    // are then set to null before the host is destroyed, and dlclose comes last.
    ~LoadedLibrary() {
        if (host_) entries_.tearDown();
        for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) entries_.registerDocument(n, nullptr);
        for (int32_t k = 1; k <= 4; ++k) entries_.registerService(k, nullptr);
        host_.reset();
        dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <class F>
    F sym(const char* name) {
        void* p = dlsym(handle_, name);
        if (!p) throw std::runtime_error(std::string("missing export ") + name);
        return reinterpret_cast<F>(p);
    }

    // Replaces any previous host; the returned reference stays valid until the next start or until
    // destruction.
    standin::Host& start() {
        host_ = standin::makeDefaultHost();
        standin::connect(*host_, entries_);
        return *host_;
    }
    standin::Host* host() { return host_.get(); }

    // Calls a formula entry with numeric and text arguments; the result is copied out and released.
    struct Result {
        int32_t kind = ZEL_EMPTY;
        int32_t code = 0;
        double number = 0;
        std::string text;
    };
    Result formula(const char* name, std::initializer_list<ZelValue> args) {
        auto fn = sym<ZelFormulaFn>(name);
        std::vector<ZelValue> a(args);
        ZelValue out;
        fn(&out, a.data(), static_cast<int32_t>(a.size()));
        // Text is read only for ZEL_STRING results, with its explicit length, and is copied before
        // release_ frees the library's value.
        Result r{out.kind, out.code, out.number, out.kind == ZEL_STRING ? std::string(out.text, out.length) : ""};
        release_(&out);
        return r;
    }

private:
    void* handle_ = nullptr;
    standin::LibraryEntries entries_;
    std::unique_ptr<standin::Host> host_;
    void (*release_)(ZelValue*) = nullptr;
};

inline ZelValue num(double x) { return abiNumber(x); }
inline ZelValue txt(const char* s) { return abiText(s); }

}  // namespace zel::test
