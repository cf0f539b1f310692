// The folder the running program lies in, where the package ships the
// libraries its programs load.
#pragma once

#include <windows.h>

// Loads `fileName` from the program's own folder, by its full path: a library
// of that name found along the search path (the current folder among it)
// must never run inside a program of the package. Null when the program's
// folder has none, or the path does not fit.
HMODULE LoadLibraryBesideProgram(const char* fileName);
