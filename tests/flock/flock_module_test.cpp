#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The defined dynamic symbols of the module, without the sanitizers' own.
std::set<std::string> ExportedNames(const std::string& path)
{
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only " + path).c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char name[1024];
        if (std::sscanf(line, "%*s %*s %1023s", name) != 1)
            continue;
        const std::string symbol = name;
        if (symbol.rfind("__asan", 0) == 0 || symbol.rfind("___asan", 0) == 0 ||
            symbol.rfind("__odr_asan", 0) == 0 || symbol.rfind("__ubsan", 0) == 0 ||
            symbol.rfind("__sanitizer", 0) == 0 || symbol == "_edata" || symbol == "_end" ||
            symbol == "__bss_start" || symbol == "_init" || symbol == "_fini")
            continue;
        names.insert(symbol);
    }
    pclose(pipe);
    return names;
}

TEST(FlockModule, ExportsOnlyItsEntryPointsAndEffects)
{
    EXPECT_EQ(ExportedNames(FLOCK_MODULE),
              (std::set<std::string>{"MakeBeat", "MakeSwarm", "Morvex_BeginNewFrame",
                                     "Morvex_Init", "Morvex_Quit"}));
}

}  // namespace
