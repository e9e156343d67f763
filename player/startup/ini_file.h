#pragma once

#include <map>
#include <string>

// A parsed INI file: "section.key" -> value. Blank lines and lines starting
// with ';' or '#' are skipped; white space around keys and values is trimmed;
// keys before the first [section] have no "section." prefix.
struct IniFile {
    std::map<std::string, std::string> values;
    std::string error;  // empty when the file was read and every line understood
};

IniFile ReadIniFile(const char* path);
