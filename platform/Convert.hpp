// Text conversions between the user's texts and numbers.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

// A text that does not convert; the message names the text. The text may hold a NUL, where
// what() as a C string would end: Message() is the whole of it.
class ConvertError : public std::exception {
  public:
    explicit ConvertError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

  private:
    std::string message_;
};

std::int32_t TextToInt(std::string_view text);
long double TextToReal(std::string_view text, char separator);
// Nine significant digits, five decimals; the exponent form from 1E9 up.
std::string RealToFixedText(long double value, char separator);
// Every digit the value holds: the shortest text that TextToReal reads back to the same bits.
// The plain form from 1E-5 up to 1E9, the exponent form outside, as RealToFixedText writes.
std::string RealToShortestText(long double value, char separator);
std::string IntToText(std::int32_t value);
