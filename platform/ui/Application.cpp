#include "Application.hpp"

#include <exception>

bool RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
