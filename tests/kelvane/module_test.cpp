// Kelvane.so as the player gets it: what it exports, and that it unloads.
#include <dlfcn.h>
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
        char type = 0;
        char name[1000] = {};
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

TEST(KelvaneModule, ExportsOnlyItsEntryPointsProducersAndEffects)
{
    EXPECT_EQ(ExportedNames(KELVANE_MODULE),
              (std::set<std::string>{"Morvex_Init", "Morvex_BeginNewFrame", "Morvex_Quit",
                                     "ProduceWorld", "ReleaseWorld", "Make3DGroup", "Clear3D",
                                     "SetCamera3D", "Show3D", "Rectangle3D", "Make3DKaleido",
                                     "MakeSwarmGroup", "CopyGroupToGroups", "ShowRibbons3D",
                                     "ProduceRenderTexture", "ReleaseRenderTexture",
                                     "PostBlurUgly", "PostBlurPrecise", "PostGlare",
                                     "InvertColors"}));
}

TEST(KelvaneModule, UnloadsWhenClosed)
{
    void* module = dlopen(KELVANE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, "Morvex_Init"), nullptr);
    EXPECT_EQ(dlsym(module, "_Z17SetGLStatePointerP12GLStateCache"), nullptr);
    ASSERT_EQ(dlclose(module), 0);
    EXPECT_EQ(dlopen(KELVANE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "Kelvane.so stayed loaded after its last dlclose";
}

}  // namespace
