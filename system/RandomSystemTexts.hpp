// Exercises as texts, written alike by the window and by jacobi-solve --generate.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "system/SystemTexts.hpp"

// The variant as a teacher numbers it: decimal digits only, 1 to 999999999.
std::optional<std::uint32_t> VariantNumber(std::string_view text);

// RandomSystem's numbers in plain decimal, the precision 0,001 written with the separator given.
TSystemTexts RandomSystemTexts(int n, std::uint32_t variant, bool shuffle, char separator);
