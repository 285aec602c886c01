// Short cell values for the stand-in's tests.
#pragma once

#include "zelcore/host.hpp"

namespace zel::standin::testing {

using host::CellRange;
using host::CellValue;

inline CellValue num(double v) { return CellValue::ofNumber(v); }
inline CellValue txt(const char* v) { return CellValue::ofText(v); }
inline const CellValue kNA = CellValue::ofError(2042);

}  // namespace zel::standin::testing
