// Surface creation failing part of the way through: real SDL cannot be made
// to fail on the third of five equal surfaces, so this binary defines
// SDL_CreateRGBSurface and SDL_FreeSurface itself. Both pass on to SDL's own
// and keep count of the surfaces that live, and the creation fails on the
// call the test chooses.
#include "basic_exception.h"
#include "library_host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

int callsBeforeFailure = -1;  // negative: never fail
std::set<SDL_Surface*> living;

template <typename Function>
Function SdlFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth,
                                             Uint32 red, Uint32 green, Uint32 blue, Uint32 alpha)
{
    using Create = SDL_Surface* (*)(Uint32, int, int, int, Uint32, Uint32, Uint32, Uint32);
    static const Create create = SdlFunction<Create>("SDL_CreateRGBSurface");
    if (callsBeforeFailure == 0)
        return nullptr;
    if (callsBeforeFailure > 0)
        --callsBeforeFailure;
    SDL_Surface* surface = create(flags, width, height, depth, red, green, blue, alpha);
    living.insert(surface);
    return surface;
}

extern "C" void SDL_FreeSurface(SDL_Surface* surface)
{
    using Free = void (*)(SDL_Surface*);
    static const Free free = SdlFunction<Free>("SDL_FreeSurface");
    living.erase(surface);
    free(surface);
}

namespace {

struct FailureCase {
    int failingCall;  // counted from 0 over 3 input and 2 output surfaces
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << "call " << c.failingCall;
}

class SurfaceFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(SurfaceFailureTest, FreesTheSurfacesAlreadyMade)
{
    const FailureCase& c = GetParam();
    callsBeforeFailure = -1;
    SDL_Surface* screen = SDL_CreateRGBSurface(0, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(screen, nullptr);
    Demo demo;
    demo.settings.inputSurfaceCount = 3;
    demo.outputSurfaceCount = 2;

    callsBeforeFailure = c.failingCall;
    std::string message;
    try {
        CreateSurfaces(demo, 16, 8, screen);
    } catch (const BasicException& e) {
        message = e.Message();
    }
    callsBeforeFailure = -1;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(living, std::set<SDL_Surface*>{screen}) << "surfaces left behind";
    EXPECT_TRUE(demo.inputSurfaces.empty());
    EXPECT_TRUE(demo.outputSurfaces.empty());
    SDL_FreeSurface(screen);
}

const char kInput[] = "Couldn't create an input surface, probably out of memory";
const char kOutput[] = "Couldn't create an output surface, probably out of memory";

INSTANTIATE_TEST_SUITE_P(Host, SurfaceFailureTest,
                         testing::Values(FailureCase{0, kInput}, FailureCase{2, kInput},
                                         FailureCase{3, kOutput}, FailureCase{4, kOutput}),
                         [](const auto& info) {
                             return "Call" + std::to_string(info.param.failingCall);
                         });

}  // namespace
