#include "command_line.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

bool IsLogSwitch(const char* argument)
{
    for (const char* name : {"log", "Log", "-log", "-Log"})
        if (std::strcmp(argument, name) == 0)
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
    options.demoPath = argc > 1 ? argv[1] : DefaultDemoPath(argc > 0 ? argv[0] : "");
    if (argc > 2)
        options.startOffset = static_cast<uint32_t>(std::atoi(argv[2]));
    if (argc > 3)
        options.musicVolume = std::atoi(argv[3]);
    if (argc > 4)
        options.gamma = std::atof(argv[4]);
    for (int i = 1; i < argc && !options.logSwitch; ++i)
        options.logSwitch = IsLogSwitch(argv[i]);
    return options;
}
