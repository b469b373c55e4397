// The application object's duties toward event handlers.
#pragma once

#include <functional>

// Every call from the event loop into a handler goes through here, so no exception crosses Qt:
// an error escaping the handler is shown in the error box after the FPU environment is restored.
// Returns false when the handler ended with an error.
bool RunHandler(const std::function<void()>& handler);
