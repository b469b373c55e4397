// What AskInput (Dialogs.hpp) brings back, and what its real dialog (InputDialog.hpp) is given.
#pragma once

#include <string>

// A number asked for, and a choice beside it.
struct TInputAnswer {
    std::string Text;
    bool Checked = false;
};
