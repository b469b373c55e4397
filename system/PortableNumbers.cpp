/*
 * Rewrites number texts to one decimal separator, judging each text by whether it reads as a
 * number.
 */
#include "system/PortableNumbers.hpp"

#include "platform/RealText.hpp"

std::string WithDecimalSeparator(std::string text, char separator) {
    if (ReadRealText(text, separator)) return text;
    for (const char other : {',', '.'}) {
        if (other == separator || !ReadRealText(text, other)) continue;
        // With ',' wanted, "1.5" fails under ',' but reads under '.', so its '.' is replaced.
        text[text.find(other)] = separator;
        return text;
    }
    return text;
}

void UseDecimalSeparator(TSystemTexts& texts, char separator) {
    texts.Precision = WithDecimalSeparator(std::move(texts.Precision), separator);
    for (std::vector<std::string>& row : texts.Rows)
        for (std::string& text : row) text = WithDecimalSeparator(std::move(text), separator);
}
