/*
 * Writes a 32-bit integer in decimal, with a minus when negative.
 */
#include "platform/Convert.hpp"

std::string IntToText(std::int32_t value) {
    return std::to_string(value);
}
