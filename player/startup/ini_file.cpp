#include "ini_file.h"

#include <fstream>

namespace {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Reads one significant line into the file; false when it is malformed.
bool ReadLine(const std::string& line, std::string& section, IniFile& ini)
{
    if (line.front() == '[') {
        if (line.back() != ']')
            return false;
        section = Trim(line.substr(1, line.size() - 2));
        return !section.empty();
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string key = Trim(line.substr(0, equals));
    if (key.empty())
        return false;
    ini.values[section.empty() ? key : section + "." + key] = Trim(line.substr(equals + 1));
    return true;
}

}  // namespace

IniFile ReadIniFile(const char* path)
{
    IniFile ini;
    std::ifstream in(path);
    if (!in) {
        ini.error = std::string("cannot open ") + path;
        return ini;
    }
    std::string section;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (!ReadLine(line, section, ini)) {
            ini.error = std::string(path) + " line " + std::to_string(number) +
                        ": cannot read \"" + line + "\"";
            return ini;
        }
    }
    return ini;
}
