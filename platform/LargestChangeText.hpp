// The largest change of a sweep as the progress window shows it.
#pragma once

#include <string>

// Four significant digits and a signed exponent of at least two digits: "1,250E-03" with the
// comma as separator.
std::string LargestChangeText(long double change, char separator);
