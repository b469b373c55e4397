// The system as the window held it at closing, kept for a later start, every text byte for byte.
#pragma once

#include <stdexcept>
#include <string>

#include "system/SystemCells.hpp"

struct TKeptSystem {
    TSystemCells Cells;
    std::string FileName;  // of the system's file, empty when it had none
    bool Changed = false;  // since the file was last opened or saved
};

// Lines of "name=value", each value with its backslashes, tabs, line breaks and NUL written as
// escapes; only the cells that hold text.
std::string FormatKeptSystem(const TKeptSystem& kept);

// Raised by ParseKeptSystem with the line at fault and why, in Russian.
class EKeptSystem : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
TKeptSystem ParseKeptSystem(const std::string& text);
