#include "command_line.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

bool IsOneOf(const char* argument, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (std::strcmp(argument, name) == 0)
            return true;
    return false;
}

// Switches are searched in every argument from position 1 on, positional
// values included: a switch there is also read as that value.
bool HasSwitch(int argc, const char* const* argv, std::initializer_list<const char*> names)
{
    for (int i = 1; i < argc; ++i)
        if (IsOneOf(argv[i], names))
            return true;
    return false;
}

}  // namespace

std::string DefaultDemoPath(const std::string& programPath)
{
    // The search stops at the second character, so a leading '.' (a hidden
    // or relative path such as "./player") is never taken for an extension.
    for (std::size_t i = programPath.size(); i-- > 1;) {
        if (programPath[i] == '.')
            return programPath.substr(0, i + 1) + "xml";
    }
    return programPath;
}

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine options;
    // A question about the program is never a demo's file name.
    options.help = HasSwitch(argc, argv, {"--help", "-h"});
    options.version = HasSwitch(argc, argv, {"--version"});
    if (options.help || options.version)
        return options;
    options.demoPath = argc > 1 ? argv[1] : DefaultDemoPath(argc > 0 ? argv[0] : "");
    if (argc > 2)
        options.startOffset = static_cast<uint32_t>(std::atoi(argv[2]));
    if (argc > 3)
        options.musicVolume = std::atoi(argv[3]);
    if (argc > 4)
        options.gamma = std::atof(argv[4]);
    options.logSwitch = HasSwitch(argc, argv, {"log", "Log", "-log", "-Log"});
    options.skipSetup = HasSwitch(argc, argv, {"nosetup", "Nosetup", "-nosetup", "-Nosetup"});
    options.toolMode = HasSwitch(argc, argv, {"tool", "Tool", "-tool", "-Tool"});
    if (options.toolMode)
        options.skipSetup = true;
    return options;
}
