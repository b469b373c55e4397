/*
 * Closes an error text with a full stop, judging by its last byte.
 */
#include "platform/ErrorBoxText.hpp"

std::string ErrorBoxText(std::string text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}
