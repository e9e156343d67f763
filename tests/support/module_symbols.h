#pragma once

#include <set>
#include <string>

// The defined dynamic symbols of a shared object (as nm -D lists them),
// without the sanitizers' own and the linker's section markers.
std::set<std::string> ExportedNames(const std::string& path);
