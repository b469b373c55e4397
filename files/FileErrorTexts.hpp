// Why a file could not be opened, read or written, in the user's words: the texts the window and
// jacobi-solve show, written here once for both.
#pragma once

#include <string>

// A sentence with its full stop for every errno that opening, reading, writing, syncing or
// renaming a file can bring; an unforeseen one is named by its number, never in English.
std::string FileErrorText(int error);

extern const std::string OutOfMemoryText;     // "Недостаточно памяти…"
extern const std::string WriteProtectedText;  // "Файл защищён от записи."
