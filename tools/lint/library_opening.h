#pragma once

#include <memory>
#include <string>

struct ModuleCloser {
    void operator()(void* module) const;
};
using Module = std::unique_ptr<void, ModuleCloser>;

// Opens the library as the player does, from the folder it plays in: a bare
// file name there first, then in the player's other library places; a
// relative path inside that folder. Never calls its Morvex_Init. Null with
// the reason and the places tried when it cannot be opened.
Module OpenLibrary(const std::string& directory, const std::string& fileName,
                   std::string& reason);

// The entry points that every effect library exports.
inline constexpr const char* kEntryPoints[] = {"Morvex_Init", "Morvex_Quit",
                                               "Morvex_BeginNewFrame"};

// The path from which the loader opened module.
std::string LoadedPath(void* module);
