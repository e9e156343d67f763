#pragma once

#include "morvex.h"
#include "param_curve.h"
#include "sync_tracks.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

// The in-memory demo description. Arrays are vectors whose sizes are the
// counts of the description, or, for the events' parameters, arrays in the
// demo's ParamArena; everything is owned by the Demo and freed with it,
// except the surfaces, which the library host creates and frees.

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
    MorvexResetFunction reset = nullptr;  // optional
    void* module = nullptr;  // SDL_LoadObject handle
};

struct Event {
    // What every frame reads comes first.
    uint32_t start = 0;  // ms, a multiple of 10
    uint32_t end = 0;    // ms, a multiple of 10; active from start to end inclusive
    EffectFunction function = nullptr;  // set when matched
    uint32_t paramCount = 0;
    const ParamKind* paramKinds = nullptr;  // [paramCount], one per parameter, in file order
    const ParamCurve* params = nullptr;     // [paramCount], the curve of each parameter
    std::string libraryFileName;
    std::string functionName;

    uint32_t ParamCount() const { return paramCount; }
};

// Gives event the parameters params: their kinds and records are copied
// into arena; what the records point to must live as long (in arena, say).
void SetEventParams(Event& event, ParamArena& arena, const std::vector<KindedCurve>& params);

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
    // Rows of the sync editor a minute; 0 when the description does not set
    // it, which it may only without track parameters.
    uint32_t syncRowsPerMinute = 0;
    std::string syncFile;  // the editor's saved tracks; empty when not set
};

struct Demo {
    // The events' parameters; first, so that it is freed after the events.
    ParamArena paramArena;
    std::vector<Track> tracks;  // the index is the track number
    DemoSettings settings;
    std::vector<SDL_Surface*> inputSurfaces;   // created and freed by the host
    uint32_t outputSurfaceCount = 0;           // set by the start-up (always 2)
    std::vector<SDL_Surface*> outputSurfaces;  // created and freed by the host
    std::vector<EffectLibrary> libraries;  // also the order of init, frames, quit
    // The tracks of the "track" parameters, whose curves point here: held
    // apart from the demo, so that it stays in place when the demo is moved.
    std::unique_ptr<SyncTracks> syncTracks = std::make_unique<SyncTracks>();
};

// Lays out the parameters of all events anew in one arena, in the order of
// the events' start times: the events that play at the same moment, on
// whatever tracks, then have their parameters side by side in memory, where
// a frame reads them together. The values do not change.
void LayOutParamsByStartTime(Demo& demo);
