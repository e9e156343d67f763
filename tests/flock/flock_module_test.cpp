// Flock.so as the player gets it: what it exports, and that it unloads.
#include "module_symbols.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(FlockModule, ExportsOnlyItsEntryPointsAndEffects)
{
    EXPECT_EQ(ExportedNames(FLOCK_MODULE),
              (std::set<std::string>{"MakeBeat", "MakeSwarm", "Morvex_BeginNewFrame",
                                     "Morvex_Init", "Morvex_Quit", "Morvex_Reset", "ShowTexture"}));
}

TEST(FlockModule, UnloadsWhenClosed)
{
    void* module = dlopen(FLOCK_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, "MakeSwarm"), nullptr);
    EXPECT_EQ(dlsym(module, "ProduceSwarm"), nullptr);
    // Its own copy of the GL state cache stays hidden.
    EXPECT_EQ(dlsym(module, "_Z17SetGLStatePointerP12GLStateCache"), nullptr);
    ASSERT_EQ(dlclose(module), 0);
    EXPECT_EQ(dlopen(FLOCK_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "Flock.so stayed loaded after its last dlclose";
}

}  // namespace
