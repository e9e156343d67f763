// Kelvane.so as the player gets it: what it exports, and that it unloads.
#include "module_symbols.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KelvaneModule, ExportsOnlyItsEntryPointsProducersAndEffects)
{
    // Compares whole sets, so a symbol exported by accident fails the test just as a missing entry
    // point does.
    EXPECT_EQ(ExportedNames(KELVANE_MODULE),
              (std::set<std::string>{"Morvex_Init", "Morvex_BeginNewFrame", "Morvex_Quit",
                                     "Morvex_Reset", "ProduceWorld", "ReleaseWorld", "Make3DGroup", "Clear3D",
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
    // The mangled name of SetGLStatePointer(GLStateCache*), a C++ function that must stay
    // invisible from outside the module.
    EXPECT_EQ(dlsym(module, "_Z17SetGLStatePointerP12GLStateCache"), nullptr);
    ASSERT_EQ(dlclose(module), 0);
    // RTLD_NOLOAD loads nothing: it yields a handle only if the module is still in the process.
    // The check therefore needs that nothing else in this test program holds Kelvane.so open.
    EXPECT_EQ(dlopen(KELVANE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "Kelvane.so stayed loaded after its last dlclose";
}

}  // namespace
