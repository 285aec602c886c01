// The radial approach's end mill: the eight numbers of its tool column, checked and turned into
// the module's cutter.
#pragma once

namespace zel::paths::DiaApp {

// R nose radius, D tip diameter (0 = full-round tip), theta taper angle (degrees), Lf flute
// length, Lt tool length, alpha shoulder angle (degrees), Ds shank diameter, Dh holder diameter.
// Either the module's endMillTool is a new ToolShape of kind "endmil", or a message was shown and
// the module's abort flag is -1 (its endMillTool then keeps the previous cutter). The taper-end
// check only warns.
void buildEndMillTool(double R, double D, double theta, double Lf, double Lt, double alpha, double Ds, double Dh);

}  // namespace zel::paths::DiaApp
