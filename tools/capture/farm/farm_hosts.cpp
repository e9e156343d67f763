/*
 * Reads the hosts file line by line, skips blanks and comments, and rewrites each remaining line
 * so that its count is explicit. The counts add up on the way and their total, capped, becomes the
 * slots. A line that names no usable host ends the reading with an exception.
 */
#include "farm_hosts.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <stdexcept>

namespace {

std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// "[@groups/][N/]login" with "1/" put in when N is missing; adds N to slots.
std::string WithSlots(const std::string& line, const std::string& where, uint64_t& slots)
{
    static const std::regex kLine("^(@[^/]*/)?(([0-9]+)/)?(.*)$");
    std::smatch parts;
    std::regex_match(line, parts, kLine);
    const std::string login = parts[4];
    if (login == ":")
        throw std::runtime_error(where + " is \":\", this machine without ssh: name it by an ssh "
                                 "login (localhost), or leave --hosts out and use --jobs");
    // At most six digits are read, which keeps stoull from overflowing: 12345678 counts as 123456.
    const uint64_t count = parts[3].matched ? std::stoull(parts[3].str().substr(0, 6)) : 1;
    if (count == 0 || login.empty())
        throw std::runtime_error(where + " names no host to draw on: " + line);
    slots += count;
    // "render1" becomes "1/render1", while "@a/2/render1" stays as it is.
    return parts[1].str() + std::to_string(count) + "/" + login;
}

}  // namespace

Hosts ReadHosts(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read the hosts file " + path);
    Hosts hosts;
    uint64_t slots = 0;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        // Skipped lines count too, so an error gives the line's place in the file.
        ++number;
        line = Trimmed(line);
        if (!line.empty() && line[0] != '#')
            hosts.lines.push_back(
                WithSlots(line, path + ", line " + std::to_string(number), slots));
    }
    if (slots == 0)
        throw std::runtime_error("the hosts file " + path + " lists no host");
    // The cap is on the total alone; the lines keep their own counts.
    hosts.slots = static_cast<uint32_t>(std::min<uint64_t>(slots, 256));
    return hosts;
}
