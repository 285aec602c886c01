// Entries of SaveJobDb. saveToDatabase takes the caller's flag (True) and returns it after the
// save: False for a refused or failed save. It is offered with the error trap (an unexpected
// error ends it with #VALUE!) and without it (the error is shown and the run stops).
#include "exports/entry.hpp"
#include "host/workbook.hpp"
#include "jobs/save_job_db.hpp"

namespace save = zel::jobs::SaveJobDb;
using zel::core::Variant;

ZEL_PROCEDURE(SaveJobDb, collectSheetData, "") { save::collectSheetData(); }
ZEL_FUNCTION(SaveJobDb, saveToDatabase, "saved") {
    bool saved = a.boolean(0);
    save::saveToDatabase(saved);
    return Variant::boolean(saved);
}
ZEL_FUNCTION(SaveJobDb, confirmKeyFieldChanges, "") { return Variant::boolean(save::confirmKeyFieldChanges()); }
ZEL_FUNCTION(SaveJobDb, checkUpdateTime, "") { return Variant::boolean(save::checkUpdateTime()); }
ZEL_PROCEDURE(SaveJobDb, insertJobRecord, "") { save::insertJobRecord(); }
ZEL_PROCEDURE(SaveJobDb, updateJobRecord, "") { save::updateJobRecord(); }

// The save without the error trap: an unexpected run-time error is the host language's
// unhandled error. Its number and description are shown, and the run ends as a stop does.
extern "C" ZEL_API void zel_SaveJobDb_saveToDatabaseUntrapped(ZelValue* result, const ZelValue* args, int32_t argc) {
    zel::exports::valueFrame(result, args, argc, 1, [](const zel::exports::Args& a) -> Variant {
        bool saved = a.boolean(0);
        try {
            save::saveToDatabase(saved);
        } catch (const zel::core::RuntimeError& e) {
            zel::wb::msgBox("Run-time error '" + std::to_string(e.number()) + "':" + zel::wb::kCrLf + zel::wb::kCrLf +
                                e.description(),
                            zel::host::kOkOnly | zel::host::kCritical);
            zel::core::stopRun();
        }
        return Variant::boolean(saved);
    });
}
ZEL_ENTRY_REGISTER_(SaveJobDb, saveToDatabaseUntrapped, ZEL_ENTRY_FUNCTION, "saved")
