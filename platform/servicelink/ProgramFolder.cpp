#include "ProgramFolder.h"

#include <cstring>

HMODULE LoadLibraryBesideProgram(const char* fileName)
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* folderEnd = length > 0 && length < MAX_PATH ? std::strrchr(path, '\\') : nullptr;
    if (folderEnd == nullptr || (folderEnd + 1 - path) + std::strlen(fileName) >= MAX_PATH)
        return nullptr;
    std::strcpy(folderEnd + 1, fileName);
    return LoadLibraryA(path);
}
