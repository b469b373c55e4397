/*
 * Runs small handlers through RunHandler, which answers true when they end normally; when an
 * exception escapes, it shows the text and answers false. A recorder takes the place of the error
 * dialogs.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Convert.hpp"
#include "platform/Float80.hpp"
#include "tests/support/DialogRecorder.hpp"
#include "tests/support/X87ControlWord.hpp"
#include "ui/Application.hpp"

TEST(RunHandler, AHandlerThatEndsNormallyShowsNothing) {
    DialogRecorder dialogs;
    bool ran = false;
    EXPECT_TRUE(RunHandler([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(RunHandler, AnEscapingErrorIsShownWithAFullStopAfterACharacterAboveIt) {
    // A full stop is added only if the last character's code is above that of '.', 46: '7' is 55
    // and gets one, '-' is 45 and does not. Cyrillic letters count as above, and an empty text
    // stays empty.
    const struct {
        const char* what;
        const char* shown;
    } cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"Ends in a slash/", "Ends in a slash/."},  // '/' is the first code above '.'
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in a minus-", "Ends in a minus-"},
        {"Ends in a bang!", "Ends in a bang!"},
        {"Ends in a blank ", "Ends in a blank "},
        {"Ошибка", "Ошибка."},
        {"", ""},
    };
    for (const auto& c : cases) {
        DialogRecorder dialogs;
        EXPECT_FALSE(RunHandler([&] { throw ConvertError(c.what); }));
        EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{c.shown}) << c.what;
    }
}

TEST(RunHandler, AnArithmeticErrorLeavesTheFpuEnvironmentRestored) {
    DialogRecorder dialogs;
    // Kept to be loaded again at the end, so that later tests do not inherit a changed control
    // word.
    const std::uint16_t before = ControlWord();
    EXPECT_FALSE(RunHandler([] {
        LoadControlWord(0x0E7F);  // 53-bit precision, rounding toward zero
        throw EOverflow();
    }));
    // Full 64-bit significand, round to nearest, every exception masked.
    EXPECT_EQ(ControlWord() & 0x0F3F, 0x033F);
    EXPECT_EQ(dialogs.TakeErrors(), std::vector<std::string>{"Floating point overflow."});
    LoadControlWord(before);
}
