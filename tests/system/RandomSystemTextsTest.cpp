#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "system/RandomSystemTexts.hpp"
#include "system/SystemFileFormat.hpp"

namespace {

// FNV-1a, 64 bits: any change of a byte of the file changes it.
std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3u;
    return hash;
}

// A teacher's variant is the same file on every machine, every run, with every library: a change
// of the generator's algorithm shows here first.
TEST(RandomSystemTexts, AFixedOrderAndVariantGiveAFixedFile) {
    const std::string small = FormatSystem(RandomSystemTexts(3, 1, false, ','));
    EXPECT_EQ(small, "Точность=0,001\n14\t-8\t4\t24\n-1\t40\t-6\t-272\n-5\t-9\t26\t47\n");
    EXPECT_EQ(Hash(FormatSystem(RandomSystemTexts(5, 2026, false, ','))), 6794585939887316300u);
    EXPECT_EQ(Hash(FormatSystem(RandomSystemTexts(50, 999999999, true, ','))),
              17873486162650155037u);
    EXPECT_TRUE(FormatSystem(RandomSystemTexts(3, 1, false, '.')).starts_with("Точность=0.001\n"));
}

TEST(RandomSystemTexts, AVariantIsANumberFrom1To999999999) {
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"1", 1},
        {"007", 7},
        {"999999999", 999999999},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"1000000000", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5a", std::nullopt},
        {"-1", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(VariantNumber(text), value) << text;
}

}  // namespace
