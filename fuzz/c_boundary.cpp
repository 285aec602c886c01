// Fuzz target: the C boundary as a careless or hostile host uses it. Each input plays a few calls
// of any entry of the catalogue (functions, procedures, constructors, members, properties) on a
// fresh workbook, optionally filled with the example job's inputs and some of them overwritten,
// with arbitrary argument values (NaN, infinities, denormals, 16- and 32-bit integers of any
// value, texts of any bytes, arrays with any bounds, unknown kinds), arbitrary counts and null
// pointers, and handles that are live, released, of another class or made up.
//
// Every call must return (no crash, hang or sanitizer report); a result must be well formed and
// releasable; zel_LastError must describe a failure; after each call no entry is left running and
// no stop is pending; every handle the input made is released at its end.
#include <dlfcn.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/demo.hpp"
#include "core/array2d.hpp"
#include "core/handles.hpp"
#include "core/runtime.hpp"
#include "fuzz_host.hpp"

namespace {

using zel::fuzz::broken;

// Calls per input, and items of an array argument that the library may really read.
constexpr int kMaxCalls = 4;
constexpr int32_t kMaxArrayExtent = 4;
// Argument counts a caller may state beyond the entry's own.
constexpr int32_t kMaxExtraArguments = 3;

struct Entry {
    ZelEntryInfo info;
    void* fn;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out;
        int32_t count = 0;
        const ZelEntryInfo* info = zel_EntryCatalog(&count);
        for (int32_t i = 0; i < count; ++i) {
            // looked up by the catalogue's name, as a host does
            void* sym = dlsym(RTLD_DEFAULT, info[i].name);
            if (!sym) broken();
            out.push_back({info[i], sym});
        }
        return out;
    }();
    return all;
}

// The cells the example job fills ("put SHEET CELL VALUE" lines of its script).
struct SampleCell {
    std::string sheet, cell, value;
};
// The example job loads its post-processor setting from the settings database through the form;
// a fuzzed workbook has no database, so the same setting is put into wsPostSettings directly.
const SampleCell kPostSetting[] = {
    {"wsPostSettings", "L10", "FANUC MELDAS"},
    {"wsPostSettings", "L15", "X"},
    {"wsPostSettings", "L16", "Y"},
    {"wsPostSettings", "L17", "Z"},
    {"wsPostSettings", "L18", "C"},
    {"wsPostSettings", "L19", "True"},
    {"wsPostSettings", "M15", "＋"},
    {"wsPostSettings", "M16", "＋"},
    {"wsPostSettings", "M17", "＋"},
    {"wsPostSettings", "M18", "＋"},
    {"wsPostSettings", "L24", "O6031"},
    {"wsPostSettings", "L25", "O6032"},
    {"wsPostSettings", "L26", "O6033"},
    {"wsPostSettings", "L27", "O6034"},
    {"wsPostSettings", "L28", "O6035"},
    {"wsPostSettings", "L29", "O6036"},
    {"wsPostSettings", "M6", "True"},
    {"wsPostSettings", "M7", "True"},
    {"wsPostSettings", "M8", "True"},
    {"wsPostSettings", "M9", "txt"},
};
const std::vector<SampleCell>& sampleCells() {
    static const std::vector<SampleCell> cells = [] {
        std::vector<SampleCell> out;
        std::istringstream in(zel::cli::demoScript());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            SampleCell c;
            std::string command;
            if (words >> command >> c.sheet >> c.cell && command == "put") {
                std::getline(words >> std::ws, c.value);
                out.push_back(c);
            }
        }
        out.insert(out.end(), std::begin(kPostSetting), std::end(kPostSetting));
        return out;
    }();
    return cells;
}

zel::host::CellValue cellOf(const std::string& text) {
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // a cell holds no NaN or infinity: such a text stays a text
    if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(d))
        return zel::host::CellValue::ofNumber(d);
    return zel::host::CellValue::ofText(text);
}

// Texts the entries select on, and a few others.
const char* const kTexts[] = {
    "L", "R", "l",  "0", "1",    "あり",  "なし", "RH",  "N/A", "歯直転位係数", "軸直転位係数", "C-Y-(X)",
    "X", "Y", "済", "",  " 12 ", "1E999", "-",    "NaN", "inf", "0x10",         "1,5"};

double specialNumber(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 11)) {
        case 0: return std::numeric_limits<double>::quiet_NaN();
        case 1: return std::numeric_limits<double>::infinity();
        case 2: return -std::numeric_limits<double>::infinity();
        case 3: return std::numeric_limits<double>::denorm_min();
        case 4: return -std::numeric_limits<double>::denorm_min() * 3;
        case 5: return std::numeric_limits<double>::max();
        case 6: return std::numeric_limits<double>::lowest();
        case 7: return -0.0;
        case 8: return 2147483648.0;
        case 9: return -32768.5;
        case 10: return in.ConsumeIntegralInRange<int>(-3, 50);
        default: return in.ConsumeFloatingPoint<double>();
    }
}

// Arguments of one call; texts and arrays live as long as the call.
class ArgumentBuilder {
public:
    explicit ArgumentBuilder(FuzzedDataProvider& in) : in_(in) {}

    // depth 1: an item of an array (an array there holds one empty item and nothing deeper)
    ZelValue value(int depth = 0) {
        ZelValue v{};
        switch (in_.ConsumeIntegralInRange<int>(0, 11)) {
            case 0: break;  // empty
            case 1:
                v.kind = ZEL_INTEGER;  // only the low 16 bits count, the rest is whatever the host left
                v.code = in_.ConsumeIntegral<int32_t>();
                break;
            case 2:
                v.kind = ZEL_LONG;
                v.code = in_.ConsumeIntegral<int32_t>();
                break;
            case 3:
            case 4:
                v.kind = ZEL_DOUBLE;
                v.number = specialNumber(in_);
                break;
            case 5: text(v, kTexts[in_.ConsumeIntegralInRange<size_t>(0, std::size(kTexts) - 1)]); break;
            case 6: text(v, in_.ConsumeRandomLengthString(24)); break;  // any bytes: invalid UTF-8, NUL
            case 7:
                v.kind = ZEL_STRING;  // a text without characters, or with a negative length
                v.text = in_.ConsumeBool() ? nullptr : "abc";
                v.length = in_.ConsumeIntegralInRange<int32_t>(-5, 3);
                if (v.text == nullptr && in_.ConsumeBool()) v.length = std::numeric_limits<int32_t>::max();
                break;
            case 8:
                v.kind = ZEL_ERROR;
                v.code = in_.ConsumeBool() ? ZEL_ERR_NA : in_.ConsumeIntegral<int32_t>();
                break;
            case 9:
                v.kind = ZEL_BOOLEAN;
                v.code = in_.ConsumeIntegral<int32_t>();
                break;
            case 10:
                if (depth == 0) {
                    array(v);
                } else {
                    auto inner = std::make_unique<ZelArray>(ZelArray{1, 1, 1, 1, sentinel()});
                    v.kind = ZEL_ARRAY;
                    v.array = inner.get();
                    arrays_.push_back(std::move(inner));
                }
                break;
            default:
                v.kind = in_.ConsumeIntegral<int32_t>();  // an unknown kind
                v.number = 1.0;
                break;
        }
        return v;
    }

private:
    void text(ZelValue& v, std::string s) {
        texts_.push_back(std::move(s));
        v.kind = ZEL_STRING;
        v.text = texts_.back().c_str();
        v.length = static_cast<int32_t>(texts_.back().size());
    }

    // A lower bound anywhere such that lower + extent - 1 is a 32-bit upper bound.
    int32_t lower(int32_t extent) {
        const int64_t least = int64_t(std::numeric_limits<int32_t>::min()) + (extent == 0 ? 1 : 0);
        const int64_t most = int64_t(std::numeric_limits<int32_t>::max()) - std::max(extent, 1) + 1;
        switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
            case 0: return static_cast<int32_t>(least);
            case 1: return static_cast<int32_t>(most);
            case 2: return in_.ConsumeIntegralInRange<int32_t>(-2, 2);
            default: return static_cast<int32_t>(in_.ConsumeIntegralInRange<int64_t>(least, most));
        }
    }

    void array(ZelValue& v) {
        v.kind = ZEL_ARRAY;
        if (in_.ConsumeIntegralInRange<int>(0, 15) == 0) return;  // no array at all
        auto a = std::make_unique<ZelArray>();
        switch (in_.ConsumeIntegralInRange<int>(0, 5)) {
            case 0: {  // bounds the library must refuse before it reads an item
                a->lower1 = in_.ConsumeIntegral<int32_t>();
                a->upper1 = in_.ConsumeIntegral<int32_t>();
                a->lower2 = in_.ConsumeIntegral<int32_t>();
                a->upper2 = in_.ConsumeIntegral<int32_t>();
                const int64_t rows = int64_t(a->upper1) - a->lower1 + 1, cols = int64_t(a->upper2) - a->lower2 + 1;
                const bool refused = rows < 0 || cols < 0 || rows > zel::core::kMaxArrayElements ||
                                     cols > zel::core::kMaxArrayElements || rows * cols > zel::core::kMaxArrayElements;
                if (!refused) {  // a possible size: make it small and give it its items
                    a->upper1 = static_cast<int32_t>(std::min<int64_t>(a->upper1, int64_t(a->lower1) + 1));
                    a->upper2 = static_cast<int32_t>(std::min<int64_t>(a->upper2, int64_t(a->lower2) + 1));
                    fillItems(*a);
                } else {
                    a->items = sentinel();
                }
                break;
            }
            case 1: {  // an extent far beyond the cap in one or both dimensions (the product may wrap)
                a->lower1 = std::numeric_limits<int32_t>::min();
                a->upper1 = std::numeric_limits<int32_t>::max();
                a->lower2 = in_.ConsumeBool() ? std::numeric_limits<int32_t>::min() : 1;
                a->upper2 = in_.ConsumeBool() ? std::numeric_limits<int32_t>::max() : 0;
                if (in_.ConsumeBool()) std::swap(a->lower1, a->lower2), std::swap(a->upper1, a->upper2);
                a->items = in_.ConsumeBool() ? sentinel() : nullptr;
                break;
            }
            case 2:  // items missing
                a->lower1 = a->lower2 = 1;
                a->upper1 = in_.ConsumeIntegralInRange<int32_t>(1, 3);
                a->upper2 = in_.ConsumeIntegralInRange<int32_t>(1, 3);
                a->items = nullptr;
                break;
            default: {  // a small array with any bounds and any items
                const int32_t rows = in_.ConsumeIntegralInRange<int32_t>(0, kMaxArrayExtent);
                const int32_t cols = in_.ConsumeIntegralInRange<int32_t>(0, kMaxArrayExtent);
                a->lower1 = lower(rows);
                a->upper1 = static_cast<int32_t>(int64_t(a->lower1) + rows - 1);
                a->lower2 = lower(cols);
                a->upper2 = static_cast<int32_t>(int64_t(a->lower2) + cols - 1);
                fillItems(*a);
                break;
            }
        }
        v.array = a.get();
        arrays_.push_back(std::move(a));
    }

    void fillItems(ZelArray& a) {
        const int64_t n = (int64_t(a.upper1) - a.lower1 + 1) * (int64_t(a.upper2) - a.lower2 + 1);
        if (n <= 0) {
            a.items = in_.ConsumeBool() ? nullptr : sentinel();
            return;
        }
        std::vector<ZelValue>& items = items_.emplace_back(static_cast<size_t>(n));
        for (auto& item : items) item = value(1);  // may add more buffers behind this one
        a.items = items.data();
    }

    // One item for arrays whose items must never be read.
    ZelValue* sentinel() {
        items_.emplace_back(1);
        return items_.back().data();
    }

    FuzzedDataProvider& in_;
    std::deque<std::string> texts_;
    std::deque<std::unique_ptr<ZelArray>> arrays_;
    std::deque<std::vector<ZelValue>> items_;
};

void checkText(const ZelValue& v) {
    if (v.length < 0 || !v.text || v.text[v.length] != '\0') broken();
}

// A result the library filled: a known kind, a finite number, a terminated text, sound bounds.
void checkResult(const ZelValue& v, int depth = 0) {
    switch (v.kind) {
        case ZEL_EMPTY:
        case ZEL_INTEGER:
        case ZEL_LONG:
        case ZEL_BOOLEAN:
        case ZEL_ERROR: break;
        case ZEL_DOUBLE:
            if (!std::isfinite(v.number)) broken();
            break;
        case ZEL_STRING: checkText(v); break;
        case ZEL_ARRAY: {
            const ZelArray* a = v.array;
            if (depth > 0 || !a) broken();
            const int64_t rows = int64_t(a->upper1) - a->lower1 + 1, cols = int64_t(a->upper2) - a->lower2 + 1;
            if (rows < 0 || cols < 0 || rows * cols > zel::core::kMaxArrayElements) broken();
            if (rows * cols > 0 && !a->items) broken();
            for (int64_t i = 0; i < rows * cols; ++i) checkResult(a->items[i], depth + 1);
            break;
        }
        default: broken();
    }
}

// zel_LastError after a call: a number with its description, or 0 with an empty text. The
// database provider's errors carry negative numbers (-2147467259 …), as the original provider's do.
int32_t checkLastError() {
    ZelValue d{};
    const int32_t number = zel_LastError(&d);
    if (d.kind != ZEL_STRING) broken();
    checkText(d);
    if ((number == 0) != (d.length == 0)) broken();
    zel_ReleaseValue(&d);
    if (zel_LastError(nullptr) != 0) broken();  // told once
    return number;
}

// Handles of one input: made by its constructors, some released again.
struct Handles {
    std::vector<ZelHandle> live, released;

    ZelHandle pick(FuzzedDataProvider& in) const {
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
            case 0: return 0;
            case 1: return in.ConsumeIntegral<int64_t>();
            case 2:
                if (!released.empty()) return released[in.ConsumeIntegralInRange<size_t>(0, released.size() - 1)];
                return -1;
            default:  // a live one, of the member's class or another (a foreign handle)
                if (!live.empty()) return live[in.ConsumeIntegralInRange<size_t>(0, live.size() - 1)];
                return 1;
        }
    }
};

void call(const Entry& e, FuzzedDataProvider& in, Handles& handles) {
    ArgumentBuilder build(in);
    int32_t argc = e.info.argc;
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0)
        argc = in.ConsumeIntegralInRange<int32_t>(-2, e.info.argc + kMaxExtraArguments);
    std::vector<ZelValue> values;
    for (int32_t i = 0; i < argc; ++i) values.push_back(build.value());
    // the values, or none at all although a count is stated
    const ZelValue* args = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : values.data();
    const bool noResult = in.ConsumeIntegralInRange<int>(0, 31) == 0;

    ZelValue result{};
    switch (e.info.kind) {
        case ZEL_ENTRY_FORMULA:
        case ZEL_ENTRY_FUNCTION: reinterpret_cast<ZelFormulaFn>(e.fn)(noResult ? nullptr : &result, args, argc); break;
        case ZEL_ENTRY_PROCEDURE: reinterpret_cast<ZelProcedureFn>(e.fn)(args, argc); break;
        case ZEL_ENTRY_CONSTRUCTOR: {
            const ZelHandle h = reinterpret_cast<ZelConstructorFn>(e.fn)();
            if (h == 0) broken();  // the workbook is started: a constructor always succeeds
            handles.live.push_back(h);
            break;
        }
        case ZEL_ENTRY_MEMBER_NUMBER: {
            const double x = reinterpret_cast<ZelMemberNumberFn>(e.fn)(handles.pick(in), args, argc);
            if (!std::isfinite(x)) broken();
            break;
        }
        case ZEL_ENTRY_MEMBER_VALUE:
            reinterpret_cast<ZelMemberValueFn>(e.fn)(handles.pick(in), noResult ? nullptr : &result, args, argc);
            break;
        case ZEL_ENTRY_MEMBER_PROCEDURE:
            reinterpret_cast<ZelMemberProcedureFn>(e.fn)(handles.pick(in), args, argc);
            break;
        case ZEL_ENTRY_SETTER: reinterpret_cast<ZelSetterFn>(e.fn)(handles.pick(in), argc > 0 ? args : nullptr); break;
        default: broken();
    }
    checkResult(result);
    zel_ReleaseValue(&result);
    if (result.kind != ZEL_EMPTY) broken();  // released and cleared
    checkLastError();
    if (zel::core::entryDepth() != 0 || zel::core::stopPending()) broken();
}

// A fresh workbook per input, connected and started; let go of at the end of the input.
class FreshWorkbook {
public:
    FreshWorkbook() : host_(zel::standin::makeDefaultHost()) {
        host_->dialogs.onUnscripted = [](const zel::standin::MessageBox&) {};
        host_->folders.onUnscripted = [](std::string_view) {};
        zel::standin::connect(*host_, library());
    }
    ~FreshWorkbook() {
        ::TearDown();
        for (int32_t n = 1; n <= ZEL_DOC_COUNT; ++n) zel_RegisterDocument(n, nullptr);
        for (int32_t k = ZEL_SERVICE_FORM_FACTORY; k <= ZEL_SERVICE_FOLDER_CHOICE; ++k) zel_RegisterService(k, nullptr);
    }
    FreshWorkbook(const FreshWorkbook&) = delete;
    FreshWorkbook& operator=(const FreshWorkbook&) = delete;
    zel::standin::Host& host() { return *host_; }

private:
    static zel::standin::LibraryEntries library() {
        return zel::standin::LibraryEntries{zel_RegisterDocument, zel_RegisterService, SetThisWorkbook, ::TearDown};
    }
    std::unique_ptr<zel::standin::Host> host_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& all = entries();
    const auto& sample = sampleCells();
    if (all.empty()) return 0;
    FuzzedDataProvider in(data, size);
    const int64_t handlesBefore = zel::core::handleCount();
    {
        FreshWorkbook book;
        // the example job's inputs, some of them overwritten
        if (in.ConsumeBool()) {
            for (const SampleCell& c : sample) book.host().workbook->sheet(c.sheet).put(c.cell, cellOf(c.value));
            const int changes = in.ConsumeIntegralInRange<int>(0, 3);
            for (int i = 0; i < changes && !sample.empty(); ++i) {
                const SampleCell& c = sample[in.ConsumeIntegralInRange<size_t>(0, sample.size() - 1)];
                std::string text = in.ConsumeBool()
                                       ? kTexts[in.ConsumeIntegralInRange<size_t>(0, std::size(kTexts) - 1)]
                                       : std::to_string(specialNumber(in));
                book.host().workbook->sheet(c.sheet).put(c.cell, cellOf(text));
            }
        }
        Handles handles;
        const int calls = in.ConsumeIntegralInRange<int>(1, kMaxCalls);
        for (int i = 0; i < calls; ++i) {
            call(all[in.ConsumeIntegralInRange<size_t>(0, all.size() - 1)], in, handles);
            if (!handles.live.empty() && in.ConsumeIntegralInRange<int>(0, 3) == 0) {
                zel_ReleaseHandle(handles.live.back());
                handles.released.push_back(handles.live.back());
                handles.live.pop_back();
            }
        }
        for (ZelHandle h : handles.live) zel_ReleaseHandle(h);
        for (ZelHandle h : handles.released) zel_ReleaseHandle(h);  // a second release does nothing
    }
    if (zel::core::handleCount() != handlesBefore) broken();
    return 0;
}
