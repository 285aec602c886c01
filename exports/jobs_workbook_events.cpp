// Entries of WorkbookEvents, the handlers of the workbook's Open and BeforeClose events. The
// BeforeClose entry takes the event's Cancel and returns the new Cancel; before the library is
// started it gives #VALUE!, which the host takes as "no handler" (the close goes on).
#include "exports/entry.hpp"
#include "jobs/workbook_events.hpp"

namespace events = zel::jobs::WorkbookEvents;
using zel::core::Variant;

ZEL_PROCEDURE(WorkbookEvents, onWorkbookOpen, "") { events::onWorkbookOpen(); }
ZEL_EVENT(WorkbookEvents, onWorkbookOpen, "ThisWorkbook", "", "Open", nullptr);

ZEL_FUNCTION(WorkbookEvents, confirmSaveOnClose, "cancel") {
    bool cancel = a.boolean(0);
    events::confirmSaveOnClose(cancel);
    return Variant::boolean(cancel);
}
ZEL_EVENT(WorkbookEvents, confirmSaveOnClose, "ThisWorkbook", "", "BeforeClose", nullptr);
