// The formatter's first step against the exact decimal expansion of the binary value.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/DecimalSignificand.hpp"
#include "tests/platform/ExactDecimal.hpp"

namespace {

// The exact digits rounded to 18, ties to even.
ExactDecimal RoundedTo18(ExactDecimal exact) {
    // An expansion of 18 digits or fewer needs no rounding, so zeros only fill it up: 0.5 becomes
    // a 5 and 17 zeros with its exponent unchanged.
    if (exact.digits.size() <= 18) {
        exact.digits.resize(18, '0');
        return exact;
    }
    const std::string rest = exact.digits.substr(18);
    exact.digits.resize(18);
    const bool tie = rest == "5";  // the exact digits end without zeros
    const bool odd = (exact.digits.back() - '0') % 2 == 1;
    // The cut digits decide by their first one, except at 5: a lone 5 is the exact half and goes
    // up only after an odd digit, while 51 is already above the half and goes up in either case.
    if (rest[0] < '5' || (tie && !odd)) return exact;
    auto digit = exact.digits.rbegin();
    // The carry turns trailing nines to zeros and stops at the first other digit. If all 18 are
    // nines the value becomes a 1 and 17 zeros, one power of ten higher.
    for (; digit != exact.digits.rend() && *digit == '9'; ++digit) *digit = '0';
    if (digit == exact.digits.rend()) {
        exact.digits = "1" + std::string(17, '0');
        ++exact.exponent;
    } else {
        ++*digit;
    }
    return exact;
}

void ExpectSignificand(long double magnitude, const ExactDecimal& exact) {
    const ExactDecimal expected = RoundedTo18(exact);
    const DecimalSignificand significand = SignificandOf(magnitude);
    EXPECT_EQ(std::string(significand.digits.begin(), significand.digits.end()), expected.digits)
        << "for 0." << exact.digits << "E" << exact.exponent;
    EXPECT_EQ(significand.exponent, expected.exponent);
}

TEST(DecimalSignificandTest, RandomValuesMatchTheExactExpansion) {
    std::mt19937_64 random(4242);
    const auto between = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    for (int i = 0; i < 3000; ++i) {
        const bool wide = between(1, 8) == 1;
        // The forced top bit gives a full 64-bit significand. With exponents from -16445 to 16320
        // the value then runs from the smallest normal number to just below 2^16384, so it stays
        // finite.
        BinaryValue value{random() | (std::uint64_t{1} << 63),
                          wide ? between(-16445, 16320) : between(-120, 60)};
        // The shift clears the top bit, which at 2^-16445 makes a denormal. It can also leave
        // zero, which the next line skips.
        if (between(1, 20) == 1) value = {random() >> between(1, 63), -16445};
        if (value.significand == 0) continue;
        ExpectSignificand(ValueOf(value), DecimalOf(value.significand, value.exponent));
    }
}

// Integers of 19 digits ending in 5 are exact 80-bit values, so they are true ties.
TEST(DecimalSignificandTest, TiesAtTheEighteenthDigitGoToEven) {
    // The 18th digits are 0, 1, 9 and 8: the first and last tie stay, the second goes up to 2, and
    // the third carries through all its nines to give 0.1 with exponent 20.
    for (const std::uint64_t tie : {1000000000000000005ull, 1000000000000000015ull,
                                    9999999999999999995ull, 1234567890123456785ull}) {
        const std::string digits = std::to_string(tie);
        ExpectSignificand(static_cast<long double>(tie), DecimalOf(digits, 19));
    }
}

}  // namespace
