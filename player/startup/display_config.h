#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

// The display and audio settings that open the demo's window and audio
// device. The setup window and "SDL.ini" fill it field by field; the layout
// is the platform's C layout of this field order.
struct DisplayConfig {
    uint32_t initFlags;         // SDL_Init subsystems: timer 0x01, audio 0x10, video 0x20
    int32_t width;              // video mode, pixels
    int32_t height;
    int32_t depth;              // bits per pixel
    uint32_t videoFlags;        // SDL_SetVideoMode flags
    const char* videoDriver;    // null: SDL's own choice
    int32_t audioRate;          // samples per second
    int32_t audioChannels;
    uint16_t audioFormat;       // SDL audio format code
    int32_t audioBuffer;        // samples
    const char* audioDriver;    // null: SDL's own choice
};

static_assert(offsetof(DisplayConfig, width) == 4, "record layout");
static_assert(offsetof(DisplayConfig, videoFlags) == 16, "record layout");
static_assert(offsetof(DisplayConfig, videoDriver) == 24, "record layout");
static_assert(offsetof(DisplayConfig, audioFormat) == 40, "record layout");
static_assert(offsetof(DisplayConfig, audioBuffer) == 44, "record layout");
static_assert(offsetof(DisplayConfig, audioDriver) == 48, "record layout");

constexpr uint32_t kInitTimer = 0x01;
constexpr uint32_t kInitAudio = 0x10;
constexpr uint32_t kInitVideo = 0x20;

// Fills the defaults: 800 x 600, 32 bits, a window; 44100 Hz stereo 16-bit
// audio with a 2048-sample buffer; SDL's own driver choices.
void DisplayConfigDefaults(DisplayConfig* config);

// Reads the INI file at path over what config holds. Returns 0, or -1 when
// the file is missing or a line or value is malformed (the reason is logged).
int DisplayConfigLoad(const char* path, DisplayConfig* config);

// Starts the SDL subsystems of the flags, sets the GL attributes, opens the
// window and, with the audio flag, the audio device. Returns the screen, or
// null with SDL's reason in the log.
SDL_Surface* DisplayConfigInit(const DisplayConfig* config);

// Closes the audio device and the video subsystem.
void DisplayConfigQuit(const DisplayConfig* config);
