// The user's decimal separator, as the locale gives it: the one place the program asks Qt for it,
// shared by the window and jacobi-solve so that both read a number alike.
#pragma once

// The separator in force (platform/DecimalSeparator.hpp) becomes the user's locale's.
void ReadUserDecimalSeparator();
