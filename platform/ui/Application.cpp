#include "Application.hpp"

#include <exception>
#include <string>

#include "Convert.hpp"
#include "Dialogs.hpp"
#include "Float80.hpp"

namespace {

// A full stop follows a last character coded above it (a letter, a digit), not one coded at
// or below it (a full stop, '!', a closing quote, a blank). Bytes compare unsigned, so a
// Cyrillic last letter counts as above.
std::string ErrorBoxText(std::string text) {
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

}  // namespace

bool RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const ConvertError& error) {
        SetFpuEnvironment();
        ShowErrorBox(ErrorBoxText(error.Message()));
        return false;
    } catch (const std::exception& error) {
        SetFpuEnvironment();
        ShowErrorBox(ErrorBoxText(error.what()));
        return false;
    }
}
