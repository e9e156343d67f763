#pragma once

#include <string>
#include <vector>

// One "key = value" line of an INI file.
struct IniEntry {
    int line = 0;         // counted from 1
    std::string section;  // empty before the first [section]
    std::string key;
    std::string value;    // without the white space around it and any comment after it
};

// An INI file read by inih. Blank lines and lines starting with ';' or '#'
// are skipped; a ';' or '#' after white space starts a comment that runs to
// the end of the line; a UTF-8 byte-order mark at the start is skipped.
// Indentation means nothing (it never continues the previous value).
struct IniFile {
    std::vector<IniEntry> entries;  // in file order
    int badLine = 0;                // the first line that is none of the above, 0 when none
    std::string badLineText;        // what that line holds, or why it could not be read
    std::string error;              // set when the file cannot be opened
};

IniFile ReadIniFile(const char* path);
