// A geometry file that reaches the host directly: the layering check must refuse this tree.
#include "core/checked.hpp"
#include "host/workbook.hpp"
