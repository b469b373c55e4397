// Reading the text of a real number: the grammar, without the rounding to 80 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// sign · 0.digits × 10^exponent, digits without leading or trailing zeros (empty for zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Nothing when the text does not follow the grammar.
std::optional<DecimalNumber> ReadRealText(std::string_view text, char separator);
