/*
 * Converts a decimal or hexadecimal text to a 32-bit integer, or throws ConvertError. The prefix
 * decides which of the two parsers gets the rest, and both report failure as an empty optional, so
 * the error is raised in one place. A sign is accepted only by the decimal parser: "-$10" has no
 * prefix at its start and fails there on the '$'.
 */
#include <algorithm>
#include <optional>

#include "platform/Convert.hpp"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<unsigned> HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
    if (text.starts_with("0x") || text.starts_with("0X")) return 2;
    return 0;
}

// Any number of leading zeros, but no more than 32 significant bits; the bits are the value's
// two's-complement pattern, so $FFFFFFFF is -1.
std::optional<std::int32_t> HexValue(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit) return std::nullopt;
        value = value * 16 + *digit;
        // Checked after each digit, so the 64-bit value never grows past 36 bits however long the
        // text is, while leading zeros cost nothing.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> DecimalValue(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    // Collecting the magnitude in 64 bits leaves room for both.
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::int32_t TextToInt(std::string_view text) {
    // For an empty or all-blank text the search gives npos; the min turns that into an empty
    // number, where substr would throw out_of_range. Trailing blanks are not skipped and make the
    // text invalid.
    std::string_view number = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    const std::size_t prefix = HexPrefixLength(number);
    const auto value = prefix > 0 ? HexValue(number.substr(prefix)) : DecimalValue(number);
    if (!value) throw ConvertError("'" + std::string(text) + "' is not a valid integer value");
    return *value;
}
