#include <gtest/gtest.h>

#include <cmath>

#include "platform/RateText.hpp"

namespace {

TEST(RateText, ShowsHowFarARateNearOneLiesFromOne) {
    const struct {
        long double rate;
        const char* text;
    } cases[] = {
        {0, "0,00000"},
        {0.5L, "0,50000"},
        {0.123456789L, "0,12346"},
        {0.9L, "0,90000"},
        {0.99810L, "0,99810"},       // the slow chain 2, −1 at order 50
        {0.99999L, "0,99999"},       // five decimals tell it from 1 already
        {0.999997L, "0,999997"},     // 1 − q ≈ 3·10⁻⁶, once shown as 1,00000
        {0.99999949L, "0,9999995"},  // up to the first decimal that is not 9, rounded
        {0.9999948L, "0,999995"},
        {0.99999995L, "0,99999995"},
        {0.9999999999L, "0,99999999990"},  // 0,99999999989999…: the first not 9 is the 11th
        {1 - std::ldexp(1.0L, -40), "0,9999999999991"},
        {1 - std::ldexp(1.0L, -64), "0,99999999999999999995"},  // the last value below 1
        {1, "1,00000"},
        {1.000003L, "1,000003"},  // a growing change, just above 1
        {1.5L, "1,50000"},
        {2.000001L, "2,00000"},
    };
    for (const auto& c : cases) EXPECT_EQ(RateText(c.rate, ','), c.text) << double(c.rate);
    EXPECT_EQ(RateText(0.999997L, '.'), "0.999997");
}

}  // namespace
