// Names the cases of a parameterised table after their own name field, so that a failure and
// a CTest name say which case it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
