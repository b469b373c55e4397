/*
 * Splits the text in one pass from left to right, then turns the pieces into a normalized decimal.
 * Reader holds the position: each take either consumes what it matches or leaves the position
 * alone, so optional parts are simply tried in order. The digit runs are views into the caller's
 * text until Normalized copies them into the result.
 */
#include "platform/RealText.hpp"

namespace {

// Exponent digits are taken only while the exponent so far is below this; the digit after it is
// left over and spoils the text, so no exponent of more than four digits gets through.
constexpr int ExponentReadLimit = 500;

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Take(char c) {
        if (AtEnd() || text_[position_] != c) return false;
        ++position_;
        return true;
    }
    bool TakeDigit(int& digit) {
        if (AtEnd() || text_[position_] < '0' || text_[position_] > '9') return false;
        digit = text_[position_++] - '0';
        return true;
    }
    std::string_view TakeDigits() {
        const std::size_t start = position_;
        for (int digit; TakeDigit(digit);) {
        }
        return text_.substr(start, position_ - start);
    }
    void SkipBlanks() {
        while (Take(' ')) {
        }
    }

  private:
    std::string_view text_;
    std::size_t position_ = 0;
};

std::int64_t ReadExponent(Reader& reader) {
    const bool negative = reader.Take('-');
    if (!negative) reader.Take('+');
    std::int64_t exponent = 0;
    // "4999" is read whole, since 499 is still below the limit; "5000" stops at 500 and leaves its
    // last 0 unread. With no digits after the E the exponent stays 0.
    for (int digit; exponent < ExponentReadLimit && reader.TakeDigit(digit);) {
        exponent = exponent * 10 + digit;
    }
    return negative ? -exponent : exponent;
}

DecimalNumber Normalized(bool negative, std::string_view wholeDigits,
                         std::string_view fractionDigits, std::int64_t exponent) {
    std::string digits = std::string(wholeDigits) + std::string(fractionDigits);
    const std::size_t first = digits.find_first_not_of('0');
    // Zero keeps its sign but drops its exponent, so "-0E5" becomes a negative zero with exponent
    // 0.
    if (first == std::string::npos) return {negative, {}, 0};
    digits.erase(digits.find_last_not_of('0') + 1);
    digits.erase(0, first);
    // Leading zeros dropped move the point left: "0,0125" joins to "00125", first is 2, and 1 - 2
    // gives 0.125 × 10^-1.
    const auto pointShift =
        static_cast<std::int64_t>(wholeDigits.size()) - static_cast<std::int64_t>(first);
    return {negative, std::move(digits), pointShift + exponent};
}

}  // namespace

std::optional<DecimalNumber> ReadRealText(std::string_view text, char separator) {
    Reader reader(text);
    reader.SkipBlanks();
    const bool negative = reader.Take('-');
    if (!negative) reader.Take('+');
    const std::string_view wholeDigits = reader.TakeDigits();
    const bool hasSeparator = reader.Take(separator);
    const std::string_view fractionDigits = hasSeparator ? reader.TakeDigits() : std::string_view{};
    // A separator alone is enough and reads as zero; a text with neither digits nor separator is
    // refused.
    if (wholeDigits.empty() && !hasSeparator) return std::nullopt;
    const std::int64_t exponent = reader.Take('E') || reader.Take('e') ? ReadExponent(reader) : 0;
    reader.SkipBlanks();
    // Anything left over, such as a second separator or an unread exponent digit, refuses the
    // whole text.
    if (!reader.AtEnd()) return std::nullopt;
    return Normalized(negative, wholeDigits, fractionDigits, exponent);
}
