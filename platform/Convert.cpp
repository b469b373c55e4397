#include "Convert.hpp"

std::int32_t TextToInt(std::string_view) { return 0; }
long double TextToReal(std::string_view, char) { return 0; }
std::string RealToFixedText(long double, char) { return {}; }
std::string IntToText(std::int32_t value) { return std::to_string(value); }
