// The lead with hand as a person evaluates it with zelwork.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/zelwork.hpp"

namespace {

using zel::test::zelwork;

TEST(ZelworkNcFormulas, LeadWithHand) {
    auto r = zelwork("formula leadWithHand 2 30 30 RH");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NEAR(std::strtod(r.out.c_str(), nullptr), -376.991118430775, 1e-9) << r.out;
    r = zelwork("formula NcProgramWriter.leadWithHand 2 30 30 rh");
    EXPECT_NEAR(std::strtod(r.out.c_str(), nullptr), 376.991118430775, 1e-9) << r.out;
    r = zelwork("formula leadWithHand 2 30 0 RH");
    EXPECT_EQ(r.out, "∞\n");
}

}  // namespace
