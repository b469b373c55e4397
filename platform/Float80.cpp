#include "Float80.hpp"

void SetFpuEnvironment() {}
