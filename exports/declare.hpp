// Declarations of exported entries for in-process callers (tests, benchmarks):
//   ZEL_DECLARE_FORMULA(GearToothMath, arcCos);
#pragma once

#include "zelcore/zelcore.h"

// This is the signature ZEL_FORMULA gives zel_Module_member. The result is written through the
// first pointer, and argc counts args.
#define ZEL_DECLARE_FORMULA(Module, member) \
    extern "C" void zel_##Module##_##member(ZelValue* result, const ZelValue* args, int32_t argc)
// Functions share the formula signature; only their catalogue kind differs.
#define ZEL_DECLARE_FUNCTION(Module, member) ZEL_DECLARE_FORMULA(Module, member)
#define ZEL_DECLARE_PROCEDURE(Module, member) \
    extern "C" void zel_##Module##_##member(const ZelValue* args, int32_t argc)
// The constructor entry is named zel_Class_new and returns the new object's handle.
#define ZEL_DECLARE_CONSTRUCTOR(Class) extern "C" ZelHandle zel_##Class##_new(void)
#define ZEL_DECLARE_MEMBER_NUMBER(Class, member) \
    extern "C" double zel_##Class##_##member(ZelHandle self, const ZelValue* args, int32_t argc)
#define ZEL_DECLARE_MEMBER_VALUE(Class, member) \
    extern "C" void zel_##Class##_##member(ZelHandle self, ZelValue* result, const ZelValue* args, int32_t argc)
#define ZEL_DECLARE_MEMBER_PROCEDURE(Class, member) \
    extern "C" void zel_##Class##_##member(ZelHandle self, const ZelValue* args, int32_t argc)
// A setter is named zel_Class_let_property and takes a single value pointer instead of an argument
// array.
#define ZEL_DECLARE_SETTER(Class, property) \
    extern "C" void zel_##Class##_let_##property(ZelHandle self, const ZelValue* value)
