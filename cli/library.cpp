#include "cli/library.hpp"

#include <dlfcn.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace zel::cli {

Library::Library(const std::string& path) : path_(path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    auto need = [&](const char* name) {
        void* p = dlsym(handle_, name);
        if (!p) throw std::runtime_error(path + " is not a zelcore library (no " + name + ")");
        return p;
    };
    entries_.registerDocument = reinterpret_cast<int32_t (*)(int32_t, void*)>(need("zel_RegisterDocument"));
    entries_.registerService = reinterpret_cast<int32_t (*)(int32_t, void*)>(need("zel_RegisterService"));
    entries_.setThisWorkbook = reinterpret_cast<void (*)(void*)>(need("SetThisWorkbook"));
    entries_.tearDown = reinterpret_cast<void (*)()>(need("TearDown"));
    release_ = reinterpret_cast<void (*)(ZelValue*)>(need("zel_ReleaseValue"));
    entries_.eventCatalog = reinterpret_cast<const ZelEventInfo* (*)(int32_t*)>(need("zel_EventCatalog"));
    entries_.releaseValue = release_;
    lastError_ = reinterpret_cast<int32_t (*)(ZelValue*)>(dlsym(handle_, "zel_LastError"));
    auto catalog = reinterpret_cast<const ZelEntryInfo* (*)(int32_t*)>(need("zel_EntryCatalog"));
    int32_t n = 0;
    const ZelEntryInfo* e = catalog(&n);
    if (e && n > 0) catalog_.assign(e, e + n);
}

Library::~Library() {
    if (handle_) dlclose(handle_);
}

void* Library::symbol(const std::string& name) const { return dlsym(handle_, name.c_str()); }

int32_t Library::lastError(std::string& description) const {
    description.clear();
    if (!lastError_) return 0;
    ZelValue text{};
    const int32_t number = lastError_(&text);
    if (text.kind == ZEL_STRING && text.text) description.assign(text.text, static_cast<size_t>(text.length));
    release_(&text);
    return number;
}

std::vector<const ZelEntryInfo*> Library::find(const std::string& name, std::initializer_list<int32_t> kinds) const {
    std::vector<const ZelEntryInfo*> out;
    for (const auto& e : catalog_) {
        bool kindOk = false;
        for (int32_t k : kinds) kindOk = kindOk || e.kind == k;
        if (!kindOk) continue;
        if (name == e.name || name == std::string(e.module) + "." + e.member || name == e.member) out.push_back(&e);
    }
    return out;
}

std::string defaultLibraryPath() {
    if (const char* env = std::getenv("ZELCORE_LIB"); env && *env) return env;
#ifdef ZEL_DEFAULT_LIBRARY
    return ZEL_DEFAULT_LIBRARY;
#else
    return "libzelcore64.so";
#endif
}

std::string formatNumber(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

std::string errorName(int32_t code) {
    switch (code) {
        case ZEL_ERR_NULL: return "#NULL!";
        case ZEL_ERR_DIV0: return "#DIV/0!";
        case ZEL_ERR_VALUE: return "#VALUE!";
        case ZEL_ERR_REF: return "#REF!";
        case ZEL_ERR_NAME: return "#NAME?";
        case ZEL_ERR_NUM: return "#NUM!";
        case ZEL_ERR_NA: return "#N/A";
        default: return "#ERR" + std::to_string(code);
    }
}

std::string formatValue(const ZelValue& v) {
    switch (v.kind) {
        case ZEL_EMPTY: return "";
        case ZEL_INTEGER:
        case ZEL_LONG: return std::to_string(v.code);
        case ZEL_DOUBLE: return formatNumber(v.number);
        case ZEL_STRING: return v.text ? std::string(v.text, static_cast<size_t>(v.length)) : "";
        case ZEL_BOOLEAN: return v.code ? "True" : "False";
        case ZEL_DATE: return formatNumber(v.number);  // the serial number
        case ZEL_ERROR: return errorName(v.code);
        case ZEL_ARRAY: {
            const ZelArray* a = v.array;
            if (!a) return "";
            std::string out;
            int64_t cols = int64_t(a->upper2) - a->lower2 + 1;
            for (int64_t r = a->lower1; r <= a->upper1; ++r) {
                out += "(" + std::to_string(r) + ")";
                for (int64_t c = 0; c < cols; ++c) out += "\t" + formatValue(a->items[(r - a->lower1) * cols + c]);
                if (r < a->upper1) out += "\n";
            }
            return out;
        }
        default: return "?";
    }
}

ZelValue parseArgument(const std::string& text, std::string& storage) {
    ZelValue v{};
    if (text.empty()) return v;
    if (text[0] == '\'') {
        storage = text.substr(1);
    } else {
        double d = 0;
        auto res = std::from_chars(text.data(), text.data() + text.size(), d);
        if (res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(d)) {
            v.kind = ZEL_DOUBLE;
            v.number = d;
            return v;
        }
        storage = text;
    }
    v.kind = ZEL_STRING;
    v.text = storage.c_str();
    v.length = static_cast<int32_t>(storage.size());
    return v;
}

}  // namespace zel::cli
