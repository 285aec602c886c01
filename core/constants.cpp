/*
 * Holds PI and the degree factor, both zero until initProjectConstants runs.
 */
#include "core/constants.hpp"

namespace zel::core {

double PI = 0.0;
double degreeFactor = 0.0;

void initProjectConstants() {
    PI = 3.14159265358979;
    degreeFactor = PI / 180.0;
}

}  // namespace zel::core
