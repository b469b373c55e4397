#include "platform/Float80.hpp"

#include <cstdint>

void SetFpuEnvironment() {
    // 0x037F: precision control 11 (64-bit significand), rounding 00 (to nearest), every
    // exception masked. fnclex drops flags left by earlier work so none is pending.
    static constexpr std::uint16_t ControlWord = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(ControlWord) : "memory");
}
