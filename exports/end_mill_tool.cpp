// Entry of the radial approach's end-mill construction.
#include "exports/entry.hpp"
#include "paths/flank_chamfer/end_mill_tool.hpp"

ZEL_PROCEDURE(DiaApp, buildEndMillTool, "R, D, theta, Lf, Lt, alpha, Ds, Dh") {
    zel::paths::DiaApp::buildEndMillTool(a.num(0), a.num(1), a.num(2), a.num(3), a.num(4), a.num(5), a.num(6),
                                         a.num(7));
}
