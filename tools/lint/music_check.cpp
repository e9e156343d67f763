/*
 * Tests the description's music in steps, each of which can end the check with a problem: the
 * name, the kind of file on disk, then a trial load by SDL_mixer. The load runs while a
 * SilentAudio object holds the dummy device open, and that object undoes its set-up when the check
 * returns. A file that loads but is not Ogg Vorbis gives a note instead of a problem, since it
 * still plays from the start.
 */
#include "lint_checks.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        // The old value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        // An empty optional means that the variable was not set, which differs from set to an
        // empty string; the first is restored by unsetenv.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// SDL_mixer loads some kinds of music (WAV) only with the audio open; the
// linter opens SDL's silent driver, so that it never makes a sound.
class SilentAudio {
public:
    SilentAudio()
    {
        // Must be set before SDL_InitSubSystem, which picks the driver. The old value returns when
        // this constructor ends, while the device stays open.
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure_ = SDL_GetError();
            return;
        }
        // Set before the mixer is opened, so that a failure there still has the destructor quit
        // the subsystem.
        subsystem_ = true;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            failure_ = Mix_GetError();
        else
            open_ = true;
    }
    // Undoes only the steps that succeeded, the mixer before the subsystem it runs on.
    ~SilentAudio()
    {
        if (open_)
            Mix_CloseAudio();
        if (subsystem_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    SilentAudio(const SilentAudio&) = delete;
    SilentAudio& operator=(const SilentAudio&) = delete;

    bool Open() const { return open_; }
    const std::string& Failure() const { return failure_; }

private:
    bool subsystem_ = false;
    bool open_ = false;
    std::string failure_;
};

// MUS_OGG has no case here because CheckMusicFile asks only about other kinds.
const char* MusicKind(Mix_MusicType type)
{
    switch (type) {
    case MUS_WAV:
        return "WAV";
    case MUS_MOD:
    case MUS_MODPLUG:
        return "a tracker module";
    case MUS_MID:
        return "MIDI";
    case MUS_MP3:
    case MUS_MP3_MAD:
        return "MP3";
    case MUS_FLAC:
        return "FLAC";
    case MUS_CMD:
        return "played by a command";
    default:
        return "of an unknown kind";
    }
}

// Whether path names a regular file; a device or a pipe could keep SDL_mixer
// reading for ever.
enum class FileKind { Missing, Regular, Other };

// stat follows links, so a link to a regular file is Regular. Any failure of stat counts as
// Missing, also a folder on the way that may not be searched.
FileKind KindOf(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return FileKind::Missing;
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

void CheckMusicFile(const std::string& name, const std::string& path, uint64_t line,
                    LintReport& report)
{
    // Stays in scope for the whole function, so the music is loaded and freed while the device is
    // open.
    const SilentAudio audio;
    if (!audio.Open()) {
        report.Problem(line, "the music file " + name +
                                 " cannot be checked: no silent audio device (" +
                                 audio.Failure() + ")");
        return;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        report.Problem(line, "SDL_mixer cannot load the music file " + name + ": " +
                                 Mix_GetError());
        return;
    }
    // The type is read before the music is freed, as the handle is not valid afterwards.
    const Mix_MusicType type = Mix_GetMusicType(music);
    Mix_FreeMusic(music);
    if (type != MUS_OGG)
        report.Note(line, "the music file " + name + " is " + MusicKind(type) +
                              ", not Ogg Vorbis: the player cannot start it at an offset, so "
                              "with a start offset the music and the demo both start at 0");
}

}  // namespace

void CheckMusic(const LintSubject& subject, LintReport& report)
{
    const std::string& name = subject.demo.settings.inputMusicFile;
    const uint64_t line = subject.places.SettingsLine();
    if (name.empty()) {
        report.Problem(line, "InputMusicFile names no file");
        return;
    }
    const std::string path = BesideDescription(subject.directory, name);
    // Only a regular file gets past the switch and reaches SDL_mixer.
    switch (KindOf(path)) {
    case FileKind::Missing:
        report.Problem(line, "the music file " + name + " is missing (looked for " + path + ")");
        return;
    case FileKind::Other:
        report.Problem(line, "the music file " + name + " is not a regular file (" + path + ")");
        return;
    case FileKind::Regular:
        break;
    }
    CheckMusicFile(name, path, line, report);
}
