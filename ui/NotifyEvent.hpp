// A plain event: a click, the form's creation.
#pragma once

#include <functional>

using TNotifyEvent = std::function<void()>;
