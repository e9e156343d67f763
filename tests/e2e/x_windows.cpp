/*
 * Finds the player's drawing window by running xwininfo and parsing its indented tree into a flat
 * list, where a window's first child is the line right after it with a deeper indent. A failed
 * command gives empty text, then an empty list, then a result with found still false.
 */
#include "x_windows.h"

#include <cstdio>
#include <ostream>
#include <regex>
#include <sstream>
#include <vector>

namespace {

struct TreeLine {
    std::size_t indent;
    std::string classes;  // "()" for a window without a class
    int width;
    int height;
};

std::string ReadCommand(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // A line longer than the buffer arrives in pieces, which appending joins again.
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// "     0x40000e "name": ("player" "player")  320x240+0+0  +0+0"
std::vector<TreeLine> WindowTree()
{
    // The example line above gives indent 5, classes ("player" "player"), width 320 and height
    // 240. Heading lines do not match, as the id must follow the leading spaces directly.
    static const std::regex window(R"(^( +)0x[0-9a-f]+ .*: (\(.*\))  (\d+)x(\d+)[+-])");
    std::vector<TreeLine> lines;
    std::istringstream tree(ReadCommand("xwininfo -root -tree 2>/dev/null"));
    for (std::string line; std::getline(tree, line);) {
        std::smatch match;
        if (std::regex_search(line, match, window))
            lines.push_back({static_cast<std::size_t>(match[1].length()), match[2], std::stoi(match[3]), std::stoi(match[4])});
    }
    return lines;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const PlayerWindow& window)
{
    if (!window.found)
        return out << "no player window";
    return out << window.width << "x" << window.height
               << (window.fullscreen ? " full screen in " : " in a window of ")
               << window.screenWidth << "x" << window.screenHeight;
}

PlayerWindow FindPlayerWindow()
{
    const std::vector<TreeLine> lines = WindowTree();
    if (lines.empty())
        return {};
    // The first window listed is a child of the root, so its indent marks the top level.
    const std::size_t topLevel = lines.front().indent;
    // Stops one short of the end because each step also reads the next line; a last window has no
    // child to show.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const TreeLine& holder = lines[i];
        const TreeLine& child = lines[i + 1];
        if (holder.indent != topLevel || child.indent <= topLevel)
            continue;
        const bool ownWindow = holder.classes.find("\"player\"") != std::string::npos;
        const bool unnamed = holder.classes == "()";
        if (!ownWindow && !unnamed)
            continue;
        PlayerWindow found;
        found.found = true;
        found.fullscreen = unnamed;
        found.width = child.width;
        found.height = child.height;
        found.screenWidth = holder.width;
        found.screenHeight = holder.height;
        return found;
    }
    return {};
}
