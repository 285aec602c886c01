/*
 * zelcore — the C interface of the gear-machining engine.
 *
 * Life cycle
 *   1. zel_RegisterDocument(n, doc) for every document of the workbook, by its number in the
 *      catalogue order (ZEL_DOC_*), and zel_RegisterService(kind, service) for each service.
 *   2. SetThisWorkbook(workbook): takes hold of the host, sets the project constants and gives
 *      every module its initial state. Entries called before this do nothing; value entries
 *      return #VALUE!.
 *   3. Entries, on the host's thread, possibly nested (a change handler inside a cell write).
 *   4. TearDown() or SetThisWorkbook(NULL): runs every module's terminator. TearDown also runs
 *      when the library is unloaded.
 *
 * Entry naming
 *   Every procedure, function and class member of the workbook's code has one exported entry
 *   named zel_<Module>_<member>, because the same member names occur in several modules
 *   (zel_GearToothMath_lead, zel_GearData_lead). Class properties: zel_<Class>_get_<name> and
 *   zel_<Class>_let_<name>. Entries of one kind share one signature (see ZelFormulaFn ...), so a
 *   host can reach any of them by name; zel_EntryCatalog lists them with their argument names.
 *
 * Ownership
 *   Arguments are owned by the caller and only read. A ZelValue filled by the library (a result)
 *   may own a text or an array; release it with zel_ReleaseValue. Class objects are handles
 *   (ZelHandle, never 0 when valid); each handle returned by the library is released with
 *   zel_ReleaseHandle. The library keeps its own reference where module state holds the object.
 *
 * Errors
 *   No exception ever leaves an entry. A value entry that fails returns #VALUE!
 *   (kind ZEL_ERROR, code ZEL_ERR_VALUE). A number-valued class member returns
 *   ZEL_ERROR_NUMBER instead. A procedure ends silently. zel_LastError tells the host which
 *   run-time error ended an entry of its last call.
 */
#ifndef ZELCORE_ZELCORE_H
#define ZELCORE_ZELCORE_H

#include <stdint.h>

#if defined(_WIN32)
#define ZEL_API __declspec(dllexport)
#else
#define ZEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Kinds of a value (the numbers of the host's automation variant types). */
enum {
    ZEL_EMPTY = 0,
    ZEL_INTEGER = 2,  /* 16-bit integer, in `code` */
    ZEL_LONG = 3,     /* 32-bit integer, in `code` */
    ZEL_DOUBLE = 5,   /* in `number` */
    ZEL_DATE = 7,     /* date serial number (days since 1899-12-30) in `number` */
    ZEL_STRING = 8,   /* UTF-8 in `text`, `length` bytes (NUL-terminated as well) */
    ZEL_ERROR = 10,   /* worksheet error code in `code` */
    ZEL_BOOLEAN = 11, /* 0 or 1 in `code` */
    ZEL_ARRAY = 8192  /* two-dimensional array in `array` */
};

/* Worksheet error codes. */
enum {
    ZEL_ERR_NULL = 2000,
    ZEL_ERR_DIV0 = 2007,
    ZEL_ERR_VALUE = 2015,
    ZEL_ERR_REF = 2023,
    ZEL_ERR_NAME = 2029,
    ZEL_ERR_NUM = 2036,
    ZEL_ERR_NA = 2042
};

/* What a number-valued class member returns when it fails: the host's #VALUE! error code
 * (0x800A07DF) read as a signed number. */
#define ZEL_ERROR_NUMBER (-2146826273.0)

typedef struct ZelArray ZelArray;

typedef struct ZelValue {
    int32_t kind;
    int32_t code;     /* integer, long, boolean (0/1) or error code */
    double number;    /* double */
    const char* text; /* string: UTF-8 */
    int32_t length;   /* string: bytes */
    ZelArray* array;  /* array */
} ZelValue;

/* A two-dimensional array with explicit bounds; items row by row:
 * item(r, c) = items[(r - lower1) * (upper2 - lower2 + 1) + (c - lower2)]. */
struct ZelArray {
    int32_t lower1, upper1, lower2, upper2;
    ZelValue* items;
};

typedef int64_t ZelHandle;

/* Entry signatures, one per kind of entry. */
typedef void (*ZelFormulaFn)(ZelValue* result, const ZelValue* args, int32_t argc);
typedef void (*ZelFunctionFn)(ZelValue* result, const ZelValue* args, int32_t argc);
typedef void (*ZelProcedureFn)(const ZelValue* args, int32_t argc);
typedef ZelHandle (*ZelConstructorFn)(void);
typedef double (*ZelMemberNumberFn)(ZelHandle self, const ZelValue* args, int32_t argc);
typedef void (*ZelMemberValueFn)(ZelHandle self, ZelValue* result, const ZelValue* args, int32_t argc);
typedef void (*ZelMemberProcedureFn)(ZelHandle self, const ZelValue* args, int32_t argc);
typedef void (*ZelSetterFn)(ZelHandle self, const ZelValue* value);

enum {
    ZEL_ENTRY_FORMULA = 1,          /* formula function of a cell: ZelFormulaFn */
    ZEL_ENTRY_FUNCTION = 2,         /* other function returning a value: ZelFunctionFn */
    ZEL_ENTRY_PROCEDURE = 3,        /* procedure (button, event, form event): ZelProcedureFn */
    ZEL_ENTRY_CONSTRUCTOR = 4,      /* new object of a class: ZelConstructorFn */
    ZEL_ENTRY_MEMBER_NUMBER = 5,    /* number-valued class member: ZelMemberNumberFn */
    ZEL_ENTRY_MEMBER_VALUE = 6,     /* variant-valued class member: ZelMemberValueFn */
    ZEL_ENTRY_MEMBER_PROCEDURE = 7, /* class member without a value: ZelMemberProcedureFn */
    ZEL_ENTRY_SETTER = 8            /* property let: ZelSetterFn */
};

typedef struct ZelEntryInfo {
    const char* name;      /* exported symbol name, e.g. "zel_GearToothMath_arcCos" */
    const char* module;    /* "GearToothMath" */
    const char* member;    /* "arcCos" */
    int32_t kind;          /* ZEL_ENTRY_* */
    int32_t argc;          /* number of arguments */
    const char* arguments; /* argument names separated by ", " */
} ZelEntryInfo;

/* Documents, by number, in the workbook's catalogue order. */
enum {
    ZEL_DOC_wsAuxiliaryA = 1,
    ZEL_DOC_wsAuxiliaryB = 2,
    ZEL_DOC_ThisWorkbook = 3,
    ZEL_DOC_wsChamferB = 4,
    ZEL_DOC_wsChamferBCoordinates = 5,
    ZEL_DOC_wsChamferBPlotData = 6,
    ZEL_DOC_wsChamferX = 7,
    ZEL_DOC_wsChamferXCoordinates = 8,
    ZEL_DOC_wsChamferXPlotData = 9,
    ZEL_DOC_wsChamferZ = 10,
    ZEL_DOC_wsChamferZCoordinates = 11,
    ZEL_DOC_wsChamferZPlotData = 12,
    ZEL_DOC_wsAuxiliaryC = 13,
    ZEL_DOC_wsSavedDataList = 14,
    ZEL_DOC_wsPostSettings = 15,
    ZEL_DOC_wsGearDataConversion = 16,
    ZEL_DOC_wsHobGeneration = 17,
    ZEL_DOC_wsHobProfileCheck = 18,
    ZEL_DOC_wsHobGenerationData = 19,
    ZEL_DOC_wsThicknessConversion = 20,
    ZEL_DOC_wsMainNcProgram = 21,
    ZEL_DOC_wsMenu = 22,
    ZEL_DOC_wsMakeProgram = 23,
    ZEL_DOC_wsAuxiliaryD = 24,
    ZEL_DOC_wsSemitopCoordinates = 25,
    ZEL_DOC_wsSemitopGeneration = 26,
    ZEL_DOC_wsSemitopPlotData = 27,
    ZEL_DOC_COUNT = 27
};

/* Services. The pointer is to the matching interface of zelcore/host.hpp. */
enum {
    ZEL_SERVICE_FORM_FACTORY = 1, /* zel::host::IFormFactory */
    ZEL_SERVICE_DEBUG_OUTPUT = 2, /* zel::host::IDebugOutput */
    ZEL_SERVICE_DIALOGS = 3,      /* zel::host::IDialogs (message boxes) */
    ZEL_SERVICE_FOLDER_CHOICE = 4 /* zel::host::IFolderChoice */
};

/* Life cycle. `workbook` is a zel::host::IWorkbook*, or NULL to let go of the host. */
ZEL_API void SetThisWorkbook(void* workbook);
ZEL_API void TearDown(void);
/* Returns 1 when the number is known and the document was kept, else 0. `document` is a
 * zel::host::ISheet* (a zel::host::IWorkbook* for ZEL_DOC_ThisWorkbook); NULL forgets it. */
ZEL_API int32_t zel_RegisterDocument(int32_t number, void* document);
ZEL_API int32_t zel_RegisterService(int32_t kind, void* service);

/* Values and handles. */
ZEL_API void zel_ReleaseValue(ZelValue* value);
ZEL_API void zel_ReleaseHandle(ZelHandle handle);

/* The run-time error trapped during the host's last call of an entry (the entry it called, or
 * an entry run inside it, such as a change handler): its number, 0 when none was. Reading it
 * forgets it, and the call of another entry clears it, so an error is told once. A stop of the
 * whole run after a message box is not an error. When `description` is not NULL it receives the
 * host language's description of the error as a text (empty for 0), to be released with
 * zel_ReleaseValue. */
ZEL_API int32_t zel_LastError(ZelValue* description);

/* Every exported entry, in a fixed order. */
ZEL_API const ZelEntryInfo* zel_EntryCatalog(int32_t* count);

/* The event catalogue: which entry handles which event of the workbook, its sheets, their
 * controls and the user forms. The host binds its event handlers from it when it connects.
 *   source "ThisWorkbook", control "": event "Open" (a procedure without arguments) and
 *     "BeforeClose" (a function of one argument, the event's Cancel as a Boolean; a result
 *     that is True cancels the close).
 *   source a sheet's code name, control "": event "Change", a procedure of one argument, the
 *     changed range as an A1 text.
 *   source a sheet's code name or a form's name, control a control's name: "Change" or
 *     "Click", a procedure.
 *   source a form's name, control "": "Initialize", a procedure, run when the form's default
 *     instance is created.
 * Where one entry serves several controls, `argument` is the text passed as its only argument
 * (the family member it serves); otherwise it is NULL and the entry takes no argument beyond
 * those above. */
typedef struct ZelEventInfo {
    const char* entry;    /* exported name of the handling entry */
    const char* source;   /* "ThisWorkbook", a sheet's code name or a form's name */
    const char* control;  /* a control's name, or "" for the source itself */
    const char* event;    /* "Open", "BeforeClose", "Change", "Click", "Initialize" */
    const char* argument; /* the family argument, or NULL */
    int32_t kind;         /* ZEL_ENTRY_PROCEDURE or ZEL_ENTRY_FUNCTION */
    void* function;       /* the entry (ZelProcedureFn or ZelFunctionFn) */
} ZelEventInfo;
ZEL_API const ZelEventInfo* zel_EventCatalog(int32_t* count);

#ifdef __cplusplus
}
#endif

#endif
