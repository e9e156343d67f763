#pragma once

#include <cstdint>

// How far the start-up got. The value only grows; it selects what the
// shutdown undoes and appears in the failure message.
enum StartupStep : int32_t {
    kStepNothing = 0,
    kStepDemoLoaded = 1,
    kStepWindowOpen = 2,
    kStepLibrariesLoaded = 3,
    kStepEventsMatched = 4,
    kStepSurfacesCreated = 5,
    kStepTimelineStarted = 9,
};
