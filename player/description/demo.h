#pragma once

#include "morvex.h"
#include "param_curve.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

// The in-memory demo description. Arrays are vectors whose sizes are the
// counts of the description; everything is owned by the Demo and freed with
// it, except the surfaces, which the library host creates and frees.

struct EffectFunctionDecl {
    EffectFunction function = nullptr;  // bound by the library host
    std::string name;                   // exported name of the function
    std::vector<std::string> paramNames;  // kept, not used by the player
};

// A loaded library unloads its module when it is destroyed with the handle
// still set; the host clears the handle when it unloads the module itself.
struct EffectLibrary {
    EffectLibrary() = default;
    EffectLibrary(EffectLibrary&& other) noexcept;
    EffectLibrary& operator=(EffectLibrary&& other) noexcept;
    EffectLibrary(const EffectLibrary&) = delete;
    EffectLibrary& operator=(const EffectLibrary&) = delete;
    ~EffectLibrary();

    std::string fileName;  // as written; the key by which events name it
    std::vector<EffectFunctionDecl> functions;
    MorvexInitFunction init = nullptr;
    MorvexBeginNewFrameFunction beginNewFrame = nullptr;
    MorvexQuitFunction quit = nullptr;
    void* module = nullptr;  // SDL_LoadObject handle
};

struct Event {
    uint32_t start = 0;  // ms, a multiple of 10
    uint32_t end = 0;    // ms, a multiple of 10; active from start to end inclusive
    EffectFunction function = nullptr;  // set when matched
    std::string libraryFileName;
    std::string functionName;
    std::vector<ParamKind> paramKinds;  // one per parameter, in file order
    std::vector<ParamCurve> params;     // the curve of each parameter

    uint32_t ParamCount() const { return static_cast<uint32_t>(params.size()); }
};

struct Track {
    std::vector<Event> events;  // in file order; expected ascending, no overlap
};

struct DemoSettings {
    uint32_t runningTime = 0;
    bool useOpenGL = false;
    uint32_t inputSurfaceCount = 0;
    std::string inputMusicFile;
    int32_t aspectRatioX = 4;
    int32_t aspectRatioY = 3;
    std::optional<std::string> author;     // not read by the player
    std::optional<std::string> group;      // not read by the player
    std::optional<std::string> extraInfo;  // not read by the player
};

struct Demo {
    std::vector<Track> tracks;  // the index is the track number
    DemoSettings settings;
    std::vector<SDL_Surface*> inputSurfaces;   // created and freed by the host
    uint32_t outputSurfaceCount = 0;           // set by the start-up (always 2)
    std::vector<SDL_Surface*> outputSurfaces;  // created and freed by the host
    std::vector<EffectLibrary> libraries;  // also the order of init, frames, quit
};
