#include "layout/make_program.hpp"

#include <string>

#include "host/workbook.hpp"

namespace zel::layout::make_program {

void markDone(std::optional<DoneMark> mark) {
    wb::Sheet s = wb::sheet(kCodeName);
    s.unprotect();
    if (mark) s.setCell(rowOf(*mark), kDoneColumn, core::Variant(std::string(kDoneText)));
    s.protect();
}

void clearDone(std::optional<DoneMark> mark) {
    wb::setScreenUpdating(false);
    wb::setEnableEvents(false);
    wb::Sheet s = wb::sheet(kCodeName);
    s.unprotect();
    if (mark) s.setCell(rowOf(*mark), kDoneColumn, core::Variant(std::string()));
    s.protect();
    wb::setScreenUpdating(true);
    wb::setEnableEvents(true);
}

}  // namespace zel::layout::make_program
