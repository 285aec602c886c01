// The host layer including the layer above it: refused as well.
#include "layout/make_program.hpp"
