#include "setup_display_config.h"

#include "setup_controller.h"

#include <SDL.h>

namespace {

constexpr int32_t kDemoDepth = 32;
constexpr int32_t kDemoAudioRate = 44100;
constexpr int32_t kDemoAudioChannels = 2;
constexpr int32_t kDemoAudioBuffer = 4096;

}  // namespace

void ConfigureSetupWindow(DisplayConfig& config)
{
    DisplayConfigDefaults(&config);
    config.initFlags = kInitVideo;
    config.width = kSetupWindowWidth;
    config.height = kSetupWindowHeight;
    config.videoFlags &= ~(SDL_FULLSCREEN | SDL_DOUBLEBUF | SDL_OPENGL);
    config.videoFlags |= SDL_DOUBLEBUF | SDL_OPENGL;
}

void WriteDemoConfig(const SetupController& choices, DisplayConfig& config)
{
    config.initFlags = kInitTimer | kInitAudio | kInitVideo;
    config.width = choices.width;
    config.height = choices.height;
    config.depth = kDemoDepth;
    if (choices.fullscreen)
        config.videoFlags |= SDL_FULLSCREEN;
    else
        config.videoFlags &= ~SDL_FULLSCREEN;
    // SDL 1.2 cannot show a software surface on an OpenGL window, so only
    // the start-up, which knows whether the demo draws with OpenGL, sets it.
    config.videoFlags &= ~SDL_OPENGL;
    config.videoFlags |= SDL_DOUBLEBUF | SDL_HWSURFACE;
    // No driver names: SDL chooses, honouring SDL_VIDEODRIVER and
    // SDL_AUDIODRIVER.
    config.videoDriver = nullptr;
    config.audioRate = kDemoAudioRate;
    config.audioChannels = kDemoAudioChannels;
    config.audioFormat = AUDIO_S16LSB;
    config.audioBuffer = kDemoAudioBuffer;
    config.audioDriver = nullptr;
}
