// Fuzz target: every formula entry of the catalogue, with arbitrary argument values and counts.
// An entry must return a value or #VALUE! (never a number that is not finite, never another
// kind of failure), and must neither crash nor hang.
#include <dlfcn.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_host.hpp"

namespace {

struct Formula {
    ZelFormulaFn fn;
    int32_t argc;
};

std::vector<Formula> formulas() {
    std::vector<Formula> out;
    int32_t count = 0;
    const ZelEntryInfo* info = zel_EntryCatalog(&count);
    for (int32_t i = 0; i < count; ++i) {
        if (info[i].kind != ZEL_ENTRY_FORMULA) continue;
        // The engine is linked into this executable, which exports its entries: look each one up
        // by the catalogue's name, as a host does.
        void* sym = dlsym(RTLD_DEFAULT, info[i].name);
        if (!sym) zel::fuzz::broken();
        out.push_back({reinterpret_cast<ZelFormulaFn>(sym), info[i].argc});
    }
    return out;
}

// Texts the formula functions select on, and a few others.
// clang-format off
const char* const kTexts[] = {"あり", "なし", "RH", "rh", "N/A", "OBD", "ﾏﾀｷﾞ歯厚", "歯直転位係数", "軸直転位係数",
                              "mn", "beta", "xn", "面取量", "角度", "左歯面（鋭角）", "右歯面（鋭角）",
                              "左歯面（鈍角）", "右歯面（鈍角）", "X", "Y", "onX", "onY", "plus", "minus",
                              "value", "string", "G0123", "", " 12 ", "1E999", "-", "メニュー画面"};
// clang-format on

// clang-format off
const double kNumbers[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 3.0, 3.5, 5.0, 15.0, 20.0, 21.0, 20.5, 30.0, 45.0,
                           89.999999, 90.0, 180.0, 1e-300, 1e300, -1e300, 32767.0, 32768.0, -32769.0,
                           2147483648.0, 1e-11, 0.0001, 3.14159265358979};
// clang-format on

ZelValue argument(FuzzedDataProvider& in, std::vector<std::string>& texts) {
    ZelValue v{};
    switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
        case 1:
            v.kind = ZEL_DOUBLE;
            v.number = kNumbers[in.ConsumeIntegralInRange<size_t>(0, std::size(kNumbers) - 1)];
            break;
        case 2:
        case 3:
            v.kind = ZEL_DOUBLE;
            v.number = in.ConsumeFloatingPoint<double>();
            if (!std::isfinite(v.number)) v.number = 0.0;  // a cell never holds one
            break;
        case 4:
            v.kind = ZEL_STRING;
            texts.emplace_back(kTexts[in.ConsumeIntegralInRange<size_t>(0, std::size(kTexts) - 1)]);
            break;
        case 5:
            v.kind = ZEL_STRING;
            texts.push_back(in.ConsumeRandomLengthString(40));
            break;
        case 6:
            v.kind = ZEL_INTEGER;
            v.code = in.ConsumeIntegral<int16_t>();
            break;
        case 7:
            v.kind = ZEL_BOOLEAN;
            v.code = in.ConsumeBool() ? 1 : 0;
            break;
        case 8:
            v.kind = ZEL_ERROR;
            v.code = in.ConsumeBool() ? ZEL_ERR_NA : ZEL_ERR_VALUE;
            break;
        default: break;  // empty
    }
    if (v.kind == ZEL_STRING) {
        v.text = texts.back().c_str();
        v.length = static_cast<int32_t>(texts.back().size());
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zel::fuzz::host();
    static const std::vector<Formula> entries = formulas();
    if (entries.empty()) return 0;
    FuzzedDataProvider in(data, size);
    const Formula& f = entries[in.ConsumeIntegralInRange<size_t>(0, entries.size() - 1)];
    int32_t argc = f.argc;
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) argc = in.ConsumeIntegralInRange<int32_t>(0, 10);

    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(argc));  // the values point into these texts
    std::vector<ZelValue> args;
    for (int32_t i = 0; i < argc; ++i) args.push_back(argument(in, texts));

    ZelValue out{};
    f.fn(&out, args.data(), argc);
    switch (out.kind) {
        case ZEL_DOUBLE:
            if (!std::isfinite(out.number)) zel::fuzz::broken();
            break;
        case ZEL_ERROR:
            if (out.code != ZEL_ERR_VALUE) zel::fuzz::broken();
            break;
        case ZEL_EMPTY:
        case ZEL_STRING:
        case ZEL_INTEGER:
        case ZEL_LONG:
        case ZEL_BOOLEAN: break;
        default: zel::fuzz::broken();
    }
    zel_ReleaseValue(&out);
    zel::fuzz::host().dialogs.shown.clear();
    return 0;
}
