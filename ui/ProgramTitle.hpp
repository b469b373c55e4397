// The program's title: the caption of its message dialogs and error boxes.
#pragma once

#include <string>
#include <string_view>

// The file name without its folder, cut at its first full stop, the first character as it is
// and every further one in lower case: "/opt/bin/JACOBI.bin" gives "Jacobi".
std::string TitleFromExecutablePath(std::string_view path);

// The title of the running executable.
std::string ProgramTitle();
