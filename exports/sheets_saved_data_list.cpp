// Entries of the sheet module wsSavedDataList, bound to the list sheet's buttons. CommandButton1
// switches the list (its caption names the list it calls up); CommandButton3, shown only with the
// sibling list, takes the selected sibling job over.
#include "exports/entry.hpp"
#include "sheets/saved_data_list_sheet.hpp"

namespace sdl = zel::sheets::wsSavedDataList;

ZEL_PROCEDURE(wsSavedDataList, switchSavedList, "") { sdl::switchSavedList(); }
ZEL_EVENT(wsSavedDataList, switchSavedList, "wsSavedDataList", "CommandButton1", "Click", nullptr);
ZEL_PROCEDURE(wsSavedDataList, loadSelectedJob, "") { sdl::loadSelectedJob(); }
ZEL_EVENT(wsSavedDataList, loadSelectedJob, "wsSavedDataList", "CommandButton_load", "Click", nullptr);
ZEL_EVENT(wsSavedDataList, loadSelectedJob, "wsSavedDataList", "CommandButton3", "Click", nullptr);
ZEL_PROCEDURE(wsSavedDataList, deleteSelectedJob, "") { sdl::deleteSelectedJob(); }
ZEL_EVENT(wsSavedDataList, deleteSelectedJob, "wsSavedDataList", "CommandButton_delete", "Click", nullptr);
