#pragma once

#include <functional>
#include <string>
#include <vector>

// Where an effect library named in a description is looked for, shared by
// the player and morvex-lint so that both find the same file.
//
// First the place a demo keeps it (given by the caller). A bare file name
// (no '/') is then looked for on the system's search path, in each folder of
// MORVEX_LIBRARY_PATH (colon-separated) and last in lib/morvex/ beside the
// running program's folder (../lib/morvex), where an installed or unpacked
// copy keeps Kelvane.so and Flock.so.

// Opens the module at path; null with the loader's reason when it cannot.
using ModuleOpener = std::function<void*(const std::string& path, std::string& reason)>;

struct LibraryOpening {
    void* module = nullptr;
    // When module is null: the loader's reason, from the first file that
    // exists but does not load (not an ELF file, a missing dependency), else
    // from the system's search path.
    std::string reason;
    // The places tried, in order, for the log.
    std::vector<std::string> tried;
};

// The folder ../lib/morvex from the running program's, without the "..";
// empty when the program's path cannot be read.
std::string LibraryFolderBesideProgram();

// The folders looked in after the system's search path.
std::vector<std::string> ExtraLibraryFolders();

// Opens fileName, first at firstPlace, then in the places above.
LibraryOpening OpenFromLibraryPlaces(const std::string& fileName, const std::string& firstPlace,
                                     const ModuleOpener& open);

// The places tried, "A, B, C", for a message.
std::string ListPlacesTried(const LibraryOpening& opening);
