/*
 * Turns a generated integer system into cell texts, and reads the variant number it is generated
 * from.
 */
#include "system/RandomSystemTexts.hpp"

#include <string>

#include "solver/RandomSystem.hpp"

std::optional<std::uint32_t> VariantNumber(std::string_view text) {
    // Nine digits at most keep value within 32 bits: 999999999 is below 4294967295, so the loop
    // cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + std::uint32_t(c - '0');
    }
    // Zero is refused, "000" included, while "007" gives 7.
    if (value == 0) return std::nullopt;
    return value;
}

TSystemTexts RandomSystemTexts(int n, std::uint32_t variant, bool shuffle, char separator) {
    const TWholeSystem system = RandomSystem(n, variant, shuffle);
    TSystemTexts texts{std::string("0") + separator + "001", {}};
    for (int i = 0; i < n; ++i) {
        std::vector<std::string>& row = texts.Rows.emplace_back();
        for (std::int64_t a : system.A[i]) row.push_back(std::to_string(a));
        row.push_back(std::to_string(system.B[i]));
    }
    return texts;
}
