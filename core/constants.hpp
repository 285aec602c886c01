// Project constants: PI (the 15-digit value 3.14159265358979, not full-precision pi) and the
// degree factor PI / 180. Set once at start-up by initProjectConstants; a reset of the modules
// after a stop leaves them as they are.
#pragma once

namespace zel::core {

extern double PI;
extern double degreeFactor;  // PI / 180

void initProjectConstants();

}  // namespace zel::core
