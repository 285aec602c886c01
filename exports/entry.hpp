// Exported entries. One declaration per entry generates its extern "C" frame and its line in the
// entry catalogue; the body follows as a block:
//
//   ZEL_FORMULA(GearToothMath, arcCos, "x") { return gtm::arcCos(a.num(0)); }
//   ZEL_PROCEDURE(AxisAppFlank, calcAxisAppFlank, "side") { flank::calcAxisAppFlank(parseSide(a.text(0))); }
//   ZEL_CONSTRUCTOR(GearData)                              -> zel_GearData_new
//   ZEL_MEMBER_NUMBER(GearData, baseDiameter, "") { return self.baseDiameter(); }
//   ZEL_MEMBER_NUMBER(GearData, get_teeth, "") { return self.teeth; }       -> zel_GearData_get_teeth
//   ZEL_MEMBER_VALUE(GearData, overBallDistance, "dp") { return self.overBallDistance(a.num(0)); }
//   ZEL_SETTER(GearData, teeth) { self.teeth = a.num(0); }  -> zel_GearData_let_teeth
//   ZEL_FORM_PROCEDURE(CalendarForm, nextMonth, "") { cal::nextMonth(); }
//
// (exports/gear_tooth_math.cpp, axis_app_flank.cpp, gear_data.cpp, forms_calendar.cpp.)
// ZEL_MEMBER_PROCEDURE declares a procedure of a class the same way; no class has one yet.
//
// Inside a body, `a` holds the arguments (a.num(i), a.text(i), a.var(i), a.int16(i) convert
// them as the host language does: a failure is a run-time error of the entry; a.textView(i) is
// the text without a copy, valid during the body; a.nums<N, First>() reads N numbers at once)
// and, in class members, `self` is the object:
//
//   ZEL_FORMULA(GearToothMath, lead, "z, mn, beta") {
//       const auto [z, mn, beta] = a.nums<3>();
//       return gtm::lead(z, mn, beta);
//   }
// A value body returns a Result: a double goes back to the caller as it is, anything else
// (a Variant, an array, a text ...) as the variant it makes. The class name of a member entry
// must name the C++ class in the exporting file (a using-declaration at file scope).
//
// Frames: formula and function entries give #VALUE! on a run-time error, on a stop and on a
// result that is not a finite number; number-valued members give ZEL_ERROR_NUMBER; member
// procedures and setters end silently; procedures end with the error told (core::Trap::Tell:
// screen updating and events back on, one message when the outermost entry ends). A wrong
// argument count is a run-time error.
#pragma once

#include <array>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/checked.hpp"
#include "core/convert.hpp"
#include "core/handles.hpp"
#include "core/runtime.hpp"
#include "core/variant.hpp"
#include "exports/abi_value.hpp"
#include "zelcore/zelcore.h"

namespace zel::exports {

// A text argument: a view of the caller's own text, or of the text its value converts to (held
// by the Args it was read from, for the time of the body). Trivially destructible, so that
// reading a text leaves nothing to undo on the way out of the body.
class TextArg {
public:
    explicit TextArg(std::string_view text) noexcept : view_(text) {}
    operator std::string_view() const noexcept { return view_; }
    std::string_view view() const noexcept { return view_; }

private:
    std::string_view view_;
};

class Args {
public:
    Args(const ZelValue* values, int32_t count) : v_(values), n_(count) {}
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    int32_t count() const { return n_; }
    core::Variant var(int32_t i) const {
        // a number, the common case, made in place; anything else as fromAbi reads it
        const ZelValue& v = at(i);
        if (v.kind == ZEL_DOUBLE) [[likely]]
            return core::Variant(v.number);
        return fromAbi(v);
    }
    double num(int32_t i) const {
        // the common case, inline and without building a variant
        const ZelValue& v = at(i);
        if (v.kind == ZEL_DOUBLE) [[likely]]
            return v.number;
        return numConverted(v);
    }
    // The N arguments from First on as numbers: the common case (all of them numbers) tested at
    // once and read without a conversion between, so that the values go straight to the body's
    // call; any other argument converted as num(i) converts it, in order. A body reads its texts
    // first, so that no call comes between these numbers and their use.
    template <int32_t N, int32_t First = 0>
    std::array<double, N> nums() const {
        static_assert(N > 0 && First >= 0);
        return numsOf<First>(std::make_integer_sequence<int32_t, N>{});
    }
    std::string text(int32_t i) const {
        const ZelValue& v = at(i);
        if (v.kind == ZEL_STRING) return std::string(callerText(v));
        return core::toText(fromAbi(v));
    }
    TextArg textView(int32_t i) const {
        const ZelValue& v = at(i);
        if (v.kind == ZEL_STRING) [[likely]]
            return TextArg(callerText(v));
        return TextArg(convertedText(v));
    }
    int16_t int16(int32_t i) const {
        const ZelValue& v = at(i);
        if (v.kind == ZEL_DOUBLE) return core::toInteger(v.number);
        return core::toInteger(fromAbi(v));
    }
    int32_t int32(int32_t i) const { return core::toLong(var(i)); }
    bool boolean(int32_t i) const { return core::toBool(var(i)); }

private:
    const ZelValue& at(int32_t i) const {
        if (i < 0 || i >= n_ || !v_) [[unlikely]]
            core::raise(core::kErrInvalidCall);
        return v_[i];
    }
    template <int32_t First, int32_t... I>
    std::array<double, sizeof...(I)> numsOf(std::integer_sequence<int32_t, I...>) const {
        constexpr int32_t n = sizeof...(I);
        if (v_ && n_ >= First + n && ((v_[First + I].kind == ZEL_DOUBLE) & ...)) [[likely]]
            return {v_[First + I].number...};
        // copied element by element, so that the numbers above stay in registers
        const std::array<double, n> converted = numsConverted<n, First>(v_, n_);
        return {converted[I]...};
    }
    // (static, so that the Args of the common case need not exist in memory)
    template <int32_t N, int32_t First>
    [[gnu::noinline]] static std::array<double, N> numsConverted(const ZelValue* values, int32_t count) {
        const Args args(values, count);
        std::array<double, N> out;
        for (int32_t i = 0; i < N; ++i) out[i] = args.num(First + i);
        return out;
    }
    // Any other argument converted as the host language does (out of line: the rare cases).
    static double numConverted(const ZelValue& v);
    // The text a value converts to, kept here until the body ends (nodes of a list: the texts
    // kept earlier do not move).
    std::string_view convertedText(const ZelValue& v) const;
    // The text of a caller's string value (as fromAbi reads it: none for a malformed one).
    static std::string_view callerText(const ZelValue& v) noexcept {
        if (!v.text || v.length < 0) return {};
        return std::string_view(v.text, static_cast<size_t>(v.length));
    }
    const ZelValue* v_;
    int32_t n_;
    mutable std::unique_ptr<std::forward_list<std::string>> converted_;
};

// What a value body returns: a number stays a double on its way to the caller, without a variant
// between; anything else is kept as the variant it makes (made only then: a number result
// constructs and destroys no variant).
class Result {
public:
    Result() noexcept : isNumber_(false) { new (&value_) core::Variant(); }  // Empty
    Result(double number) noexcept : number_(number), isNumber_(true) {}
    Result(core::Variant&& value) noexcept {
        if (const double* d = value.ifDouble()) {  // a number the body made as a variant
            number_ = *d;
            isNumber_ = true;
            return;
        }
        new (&value_) core::Variant(std::move(value));
    }
    template <class T,
              std::enable_if_t<!std::is_same_v<std::decay_t<T>, double> && !std::is_same_v<std::decay_t<T>, Result> &&
                                   !std::is_same_v<T, core::Variant>,
                               int> = 0>
    Result(T&& value) : Result(core::Variant(std::forward<T>(value))) {}
    Result(Result&& other) noexcept : number_(other.number_), isNumber_(other.isNumber_) {
        if (!isNumber_) new (&value_) core::Variant(std::move(other.value_));
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;
    ~Result() {
        if (!isNumber_) value_.~Variant();
    }

    bool isNumber() const noexcept { return isNumber_; }
    double number() const noexcept { return number_; }
    // The variant of a result that is not a number (Empty for a number).
    const core::Variant& variant() const noexcept {
        static const core::Variant none;
        return isNumber_ ? none : value_;
    }

private:
    double number_ = 0.0;
    bool isNumber_ = false;
    union {
        core::Variant value_;
    };
};

// Counts the names of "a, b, c" at compile time ("" is none).
constexpr int32_t countArguments(const char* names) {
    if (!names || !*names) return 0;
    int32_t n = 1;
    for (const char* p = names; *p; ++p)
        if (*p == ',') ++n;
    return n;
}

struct EntryRegistrar {
    EntryRegistrar(const char* name, const char* module, const char* member, int32_t kind, const char* arguments);
};

// A line of the event catalogue: the entry `name` handles `event` of `source`'s `control`.
struct EventRegistrar {
    EventRegistrar(const char* name, const char* source, const char* control, const char* event, const char* argument,
                   int32_t kind, void* function);
};
constexpr int32_t entryKindOf(ZelProcedureFn) { return ZEL_ENTRY_PROCEDURE; }
constexpr int32_t entryKindOf(ZelFunctionFn) { return ZEL_ENTRY_FUNCTION; }

inline void checkArgc(int32_t got, int32_t expected) {
    if (got != expected) core::raise(core::kErrInvalidCall);
}

// A value result: #VALUE! for an error, a stop, or a number that is not finite.
inline void finishValue(const core::Variant& v, ZelValue* result) noexcept {
    if (const double* number = v.ifDouble()) {
        const double d = *number;
        if (!core::isFinite(d)) {
            setError(result, ZEL_ERR_VALUE);
            return;
        }
        *result = ZelValue{};
        result->kind = ZEL_DOUBLE;
        result->number = d;
        return;
    }
    toAbi(v, result);
}

inline void finishValue(const Result& r, ZelValue* result) noexcept {
    if (!r.isNumber()) {
        finishValue(r.variant(), result);
        return;
    }
    if (!core::isFinite(r.number())) {
        setError(result, ZEL_ERR_VALUE);
        return;
    }
    *result = ZelValue{};
    result->kind = ZEL_DOUBLE;
    result->number = r.number();
}

// The frames below are inlined into each entry's extern "C" function together with the body (a
// static function used once), so that an entry is one call: the trap of runEntry, the argument
// count, the body, and its result written straight into the caller's value.
template <class F>
ZEL_FRAME_INLINE void valueFrame(ZelValue* result, const ZelValue* args, int32_t argc, int32_t expected,
                                 F&& body) noexcept {
    if (!result) return;
    const auto outcome = core::runEntry([&] {
        checkArgc(argc, expected);
        finishValue(body(Args(args, argc)), result);  // noexcept: a result is written only here
    });
    if (outcome != core::EntryOutcome::Done) setError(result, ZEL_ERR_VALUE);
}

// A procedure: a run-time error ends it; the procedures of the workbook (buttons, events, forms)
// tell it (core::Trap::Tell), the members and setters of the data classes end silently.
template <core::Trap trap = core::Trap::Tell, class F>
ZEL_FRAME_INLINE void procedureFrame(const ZelValue* args, int32_t argc, int32_t expected, F&& body) noexcept {
    core::runEntry<trap>([&] {
        checkArgc(argc, expected);
        body(Args(args, argc));
    });
}

template <class T>
ZelHandle constructorFrame() noexcept {
    ZelHandle h = 0;
    core::runEntry([&] { h = core::newHandle(std::make_shared<T>()); });
    return h;
}

template <class T, class F>
ZEL_FRAME_INLINE double memberNumberFrame(ZelHandle self, const ZelValue* args, int32_t argc, int32_t expected,
                                          F&& body) noexcept {
    double value = ZEL_ERROR_NUMBER;
    auto outcome = core::runEntry([&] {
        checkArgc(argc, expected);
        auto obj = core::objectOf<T>(self);
        value = core::checked(body(*obj, Args(args, argc)));
    });
    return outcome == core::EntryOutcome::Done ? value : ZEL_ERROR_NUMBER;
}

template <class T, class F>
ZEL_FRAME_INLINE void memberValueFrame(ZelHandle self, ZelValue* result, const ZelValue* args, int32_t argc,
                                       int32_t expected, F&& body) noexcept {
    valueFrame(result, args, argc, expected, [&](const Args& a) -> Result {
        auto obj = core::objectOf<T>(self);
        return body(*obj, a);
    });
}

template <class T, class F>
ZEL_FRAME_INLINE void memberProcedureFrame(ZelHandle self, const ZelValue* args, int32_t argc, int32_t expected,
                                           F&& body) noexcept {
    procedureFrame<core::Trap::Silent>(args, argc, expected, [&](const Args& a) {
        auto obj = core::objectOf<T>(self);
        body(*obj, a);
    });
}

template <class T, class F>
ZEL_FRAME_INLINE void setterFrame(ZelHandle self, const ZelValue* value, F&& body) noexcept {
    procedureFrame<core::Trap::Silent>(value, value ? 1 : 0, 1, [&](const Args& a) {
        auto obj = core::objectOf<T>(self);
        body(*obj, a);
    });
}

// Run-time error 424 unless the named form is open (ZEL_FORM_PROCEDURE).
void requireOpenForm(std::string_view form);

}  // namespace zel::exports

// The body as a closure of its own type, so that each entry instantiates (and inlines) its frame
// with its own body rather than sharing one frame that calls the body through a pointer.
#define ZEL_BODY_(body) [](const ::zel::exports::Args& a_) { return body(a_); }
#define ZEL_MEMBER_BODY_(body) [](auto& self_, const ::zel::exports::Args& a_) { return body(self_, a_); }

#define ZEL_ENTRY_REGISTER_(Module, member, kind, argnames)                                                            \
    static const ::zel::exports::EntryRegistrar zel_registrar_##Module##_##member{"zel_" #Module "_" #member, #Module, \
                                                                                  #member, kind, argnames};

#define ZEL_EVENT_CAT2_(a, b) a##b
#define ZEL_EVENT_CAT_(a, b) ZEL_EVENT_CAT2_(a, b)
// Binds an entry declared above in the same file to an event (see ZelEventInfo of zelcore.h):
//   ZEL_EVENT(Menu, onProcessCheckBoxClick, "wsMenu", "CheckBox1", "Click", "1");
//   ZEL_EVENT(MakeProgram, onMakeProgramChange, "wsMakeProgram", "", "Change", nullptr);
#define ZEL_EVENT(Module, member, source, control, event, argument)                                                  \
    static const ::zel::exports::EventRegistrar ZEL_EVENT_CAT_(zel_event_##Module##_##member##_, __LINE__) {         \
        "zel_" #Module "_" #member, source, control, event, argument,                                                \
            ::zel::exports::entryKindOf(&zel_##Module##_##member), reinterpret_cast<void*>(&zel_##Module##_##member) \
    }

#define ZEL_FORMULA_KIND_(Kind, Module, member, argnames)                                                   \
    static ::zel::exports::Result zel_body_##Module##_##member(const ::zel::exports::Args& a);              \
    extern "C" ZEL_API void zel_##Module##_##member(ZelValue* result, const ZelValue* args, int32_t argc) { \
        ::zel::exports::valueFrame(result, args, argc, ::zel::exports::countArguments(argnames),            \
                                   ZEL_BODY_(zel_body_##Module##_##member));                                \
    }                                                                                                       \
    ZEL_ENTRY_REGISTER_(Module, member, Kind, argnames)                                                     \
    static ::zel::exports::Result zel_body_##Module##_##member([[maybe_unused]] const ::zel::exports::Args& a)

#define ZEL_FORMULA(Module, member, argnames) ZEL_FORMULA_KIND_(ZEL_ENTRY_FORMULA, Module, member, argnames)
#define ZEL_FUNCTION(Module, member, argnames) ZEL_FORMULA_KIND_(ZEL_ENTRY_FUNCTION, Module, member, argnames)

#define ZEL_PROCEDURE(Module, member, argnames)                                              \
    static void zel_body_##Module##_##member(const ::zel::exports::Args& a);                 \
    extern "C" ZEL_API void zel_##Module##_##member(const ZelValue* args, int32_t argc) {    \
        ::zel::exports::procedureFrame(args, argc, ::zel::exports::countArguments(argnames), \
                                       ZEL_BODY_(zel_body_##Module##_##member));             \
    }                                                                                        \
    ZEL_ENTRY_REGISTER_(Module, member, ZEL_ENTRY_PROCEDURE, argnames)                       \
    static void zel_body_##Module##_##member([[maybe_unused]] const ::zel::exports::Args& a)

// A procedure of a user form that works on the form's open instance (its Initialize, the events
// of its controls): run while the form is closed it ends with run-time error 424 before it
// reads or writes anything. The module's name is the form's name.
#define ZEL_FORM_PROCEDURE(Form, member, argnames)                              \
    static void zel_form_body_##Form##_##member(const ::zel::exports::Args& a); \
    ZEL_PROCEDURE(Form, member, argnames) {                                     \
        ::zel::exports::requireOpenForm(#Form);                                 \
        zel_form_body_##Form##_##member(a);                                     \
    }                                                                           \
    static void zel_form_body_##Form##_##member([[maybe_unused]] const ::zel::exports::Args& a)

#define ZEL_CONSTRUCTOR(Class)                                                                                 \
    extern "C" ZEL_API ZelHandle zel_##Class##_new(void) { return ::zel::exports::constructorFrame<Class>(); } \
    ZEL_ENTRY_REGISTER_(Class, new, ZEL_ENTRY_CONSTRUCTOR, "")

#define ZEL_MEMBER_NUMBER(Class, member, argnames)                                                               \
    static double zel_body_##Class##_##member(Class& self, const ::zel::exports::Args& a);                       \
    extern "C" ZEL_API double zel_##Class##_##member(ZelHandle h, const ZelValue* args, int32_t argc) {          \
        return ::zel::exports::memberNumberFrame<Class>(h, args, argc, ::zel::exports::countArguments(argnames), \
                                                        ZEL_MEMBER_BODY_(zel_body_##Class##_##member));          \
    }                                                                                                            \
    ZEL_ENTRY_REGISTER_(Class, member, ZEL_ENTRY_MEMBER_NUMBER, argnames)                                        \
    static double zel_body_##Class##_##member([[maybe_unused]] Class& self,                                      \
                                              [[maybe_unused]] const ::zel::exports::Args& a)

#define ZEL_MEMBER_VALUE(Class, member, argnames)                                                                \
    static ::zel::exports::Result zel_body_##Class##_##member(Class& self, const ::zel::exports::Args& a);       \
    extern "C" ZEL_API void zel_##Class##_##member(ZelHandle h, ZelValue* result, const ZelValue* args,          \
                                                   int32_t argc) {                                               \
        ::zel::exports::memberValueFrame<Class>(h, result, args, argc, ::zel::exports::countArguments(argnames), \
                                                ZEL_MEMBER_BODY_(zel_body_##Class##_##member));                  \
    }                                                                                                            \
    ZEL_ENTRY_REGISTER_(Class, member, ZEL_ENTRY_MEMBER_VALUE, argnames)                                         \
    static ::zel::exports::Result zel_body_##Class##_##member([[maybe_unused]] Class& self,                      \
                                                              [[maybe_unused]] const ::zel::exports::Args& a)

#define ZEL_MEMBER_PROCEDURE(Class, member, argnames)                                                        \
    static void zel_body_##Class##_##member(Class& self, const ::zel::exports::Args& a);                     \
    extern "C" ZEL_API void zel_##Class##_##member(ZelHandle h, const ZelValue* args, int32_t argc) {        \
        ::zel::exports::memberProcedureFrame<Class>(h, args, argc, ::zel::exports::countArguments(argnames), \
                                                    ZEL_MEMBER_BODY_(zel_body_##Class##_##member));          \
    }                                                                                                        \
    ZEL_ENTRY_REGISTER_(Class, member, ZEL_ENTRY_MEMBER_PROCEDURE, argnames)                                 \
    static void zel_body_##Class##_##member([[maybe_unused]] Class& self,                                    \
                                            [[maybe_unused]] const ::zel::exports::Args& a)

#define ZEL_SETTER(Class, property)                                                                        \
    static void zel_body_##Class##_let_##property(Class& self, const ::zel::exports::Args& a);             \
    extern "C" ZEL_API void zel_##Class##_let_##property(ZelHandle h, const ZelValue* value) {             \
        ::zel::exports::setterFrame<Class>(h, value, ZEL_MEMBER_BODY_(zel_body_##Class##_let_##property)); \
    }                                                                                                      \
    ZEL_ENTRY_REGISTER_(Class, let_##property, ZEL_ENTRY_SETTER, "value")                                  \
    static void zel_body_##Class##_let_##property([[maybe_unused]] Class& self,                            \
                                                  [[maybe_unused]] const ::zel::exports::Args& a)
