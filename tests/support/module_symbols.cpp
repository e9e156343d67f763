/*
 * Runs nm on a shared object and gathers the names of its defined functions, data and weak or
 * unique symbols into a sorted set.
 */
#include "module_symbols.h"

#include <cstdio>

std::set<std::string> ExportedNames(const std::string& path)
{
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only " + path).c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char type = 0;
        char name[1000] = {};
        // The address is skipped, so "0000000000001139 T Foo" gives 'T' and "Foo". The width 999
        // leaves room in name for the terminating zero.
        if (std::sscanf(line, "%*s %c %999s", &type, name) != 2 || (type != 'T' && type != 'D' &&
                                                                    type != 'B' && type != 'V' &&
                                                                    type != 'W' && type != 'u'))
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
