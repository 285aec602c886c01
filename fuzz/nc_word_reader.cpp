// Fuzz target: the NC word reader through its three formula entries, with arbitrary lines,
// addresses and modes. It must return a value or #VALUE!, never crash or hang, and keep the
// shapes its modes promise.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "exports/declare.hpp"
#include "fuzz_host.hpp"

// The macro declares each entry, which the target calls as zel_CalcUtil_readNcWord,
// zel_CalcUtil_readNcWordText and zel_CalcUtil_readNcWordValue.
ZEL_DECLARE_FORMULA(CalcUtil, readNcWord);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWordText);
ZEL_DECLARE_FORMULA(CalcUtil, readNcWordValue);

namespace {

// v.text points into s rather than holding a copy, so s must outlive every call that reads v; the
// length is narrowed to int32_t.
ZelValue text(const std::string& s) {
    ZelValue v{};
    v.kind = ZEL_STRING;
    v.text = s.c_str();
    v.length = static_cast<int32_t>(s.size());
    return v;
}

// Accepts an empty text, or one leading digit, point or sign followed only by digits and points.
// "-" alone and "1.2.3" pass; "1-2" fails.
bool isWordText(const std::string& s) {
    if (s.empty()) return true;
    char c = s[0];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
    for (size_t i = 1; i < s.size(); ++i)
        if (!((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) return false;
    return true;
}

// With mode null the entry gets two arguments; the third slot stays a default ZelValue and is not
// counted. Each argument points into line, address or *mode, and all three outlive the call.
void check(ZelFormulaFn fn, const std::string& line, const std::string& address, const std::string* mode) {
    ZelValue args[3] = {text(line), text(address), mode ? text(*mode) : ZelValue{}};
    ZelValue out{};
    fn(&out, args, mode ? 3 : 2);
    // No mode counts as a word mode. The test is case-sensitive, so "Value" from kModes falls
    // among the other modes, which may give only empty, "skip" or #VALUE!.
    const bool wordMode = !mode || *mode == "value" || *mode == "string";
    const bool gMode = mode && *mode == "G0123";
    switch (out.kind) {
        case ZEL_STRING: {
            std::string s(out.text, out.length);
            // line.find("") is 0, so an empty word passes the containment test.
            if (wordMode && (!isWordText(s) || line.find(s) == std::string::npos)) zel::fuzz::broken();
            if (gMode && !s.empty()) zel::fuzz::broken();
            if (!wordMode && !gMode && !s.empty() && s != "skip") zel::fuzz::broken();
            break;
        }
        case ZEL_DOUBLE:
            // The negated range test also rejects NaN.
            if (!gMode || !(out.number >= 0.0 && out.number <= 3.0)) zel::fuzz::broken();
            break;
        case ZEL_EMPTY:
            if (wordMode || gMode) zel::fuzz::broken();
            break;
        case ZEL_ERROR:
            // only a mode out of the double range (or a count past 32767) fails
            if (out.code != ZEL_ERR_VALUE || wordMode) zel::fuzz::broken();
            break;
        default: zel::fuzz::broken();
    }
    // broken() does not return, so only a result that passed the checks gets here to be released.
    zel_ReleaseValue(&out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Called before any entry, so the workbook is connected from the first input.
    zel::fuzz::host();
    FuzzedDataProvider in(data, size);
    static const char* const kModes[] = {"value", "string", "G0123", "", "891", "1.5E3", "-0", "Value"};
    std::string mode = in.ConsumeBool() ? std::string(kModes[in.ConsumeIntegralInRange<size_t>(0, 7)])
                                        : in.ConsumeRandomLengthString(24);
    std::string address = in.ConsumeBool() ? std::string(1, "XYZGPMN("[in.ConsumeIntegralInRange<int>(0, 7)])
                                           : in.ConsumeRandomLengthString(6);
    std::string line = in.ConsumeRemainingBytesAsString();

    check(zel_CalcUtil_readNcWord, line, address, &mode);
    check(zel_CalcUtil_readNcWordText, line, address, nullptr);
    check(zel_CalcUtil_readNcWordValue, line, address, nullptr);
    // Message boxes from this input are cleared so they do not pile up over the run.
    zel::fuzz::host().dialogs.shown.clear();
    return 0;
}
