/*
 * Runs a shell script through std::system, single-quoting its path and each argument so the shell
 * passes them on unchanged.
 */
#include "music_script.h"

#include <cstdlib>

namespace {

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    // Inside single quotes nothing can be escaped, so each ' closes, adds \' and reopens: it's
    // becomes 'it'\''s'.
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

bool MakeMusic(const std::vector<std::string>& arguments)
{
    std::string command = Quoted(std::string(MORVEX_SOURCE_DIR) + "/scripts/make-music.sh");
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    return std::system(command.c_str()) == 0;
}
