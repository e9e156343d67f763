#pragma once

#include "player_process.h"

#include <string>
#include <vector>

// A demo in a scratch working directory: its description, "SDL.ini", the
// test effect libraries it names (linked in from the build) and the record
// file those libraries write. Runs the real player there.
class DemoFixture {
public:
    DemoFixture();

    // Links the test effect library "name.so" into the working directory.
    void AddLibrary(const std::string& name) const;
    // Links the file at path into the working directory as name.
    void LinkFile(const std::string& path, const std::string& name) const;
    // Links the setup window's font, "FreeSerif.ttf", into the directory.
    void AddSetupFont() const;
    // Writes "demo.xml" from its parts: the Library elements, the Settings
    // attributes and the Track elements (all as XML text).
    void WriteDescription(const std::string& libraries, const std::string& settings,
                          const std::string& tracks) const;
    void WriteDisplayConfig(const std::string& contents) const;
    // Copies the description of a bundled demo, "demos/" + path in the
    // source tree, as "demo.xml".
    void UseBundledDescription(const std::string& path) const;
    // Writes "music.KIND" (KIND "ogg" or "wav"): silence seconds of silence,
    // then two seconds of a 440 Hz tone at 0.8 of full scale, 22050 Hz
    // 16-bit stereo. Fails the test when sox or oggenc fail.
    void MakeToneMusic(const std::string& kind, int silence) const;

    // Runs "player demo.xml ARGS..." without the setup window (see
    // WithoutSetupWindow), recording into "record.txt" with SDL's silent
    // audio driver; later environment entries override earlier ones.
    PlayerRun Run(const std::vector<std::string>& arguments = {},
                  const std::vector<std::string>& environment = {}) const;

    // The same, in the background.
    std::unique_ptr<RunningProgram> Start(const std::vector<std::string>& arguments = {},
                                          const std::vector<std::string>& environment = {}) const;

    // "player demo.xml ARGS..." as given, in the background: the setup
    // window comes first (see setup_window_driver.h).
    std::unique_ptr<RunningProgram> StartWithSetupWindow(
        const std::vector<std::string>& arguments = {},
        const std::vector<std::string>& environment = {}) const;
    // Another program on the player's core (a capture), run as
    // "argv0 ARGS..." in the directory with what every player run gets.
    PlayerRun RunOther(const std::string& program, const std::string& argv0,
                       const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {},
                       std::chrono::seconds timeout = std::chrono::seconds(120)) const;
    std::unique_ptr<RunningProgram> StartOther(const std::string& program,
                                               const std::string& argv0,
                                               const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& environment = {}) const;

    // Waits until the record holds a line containing part; false after timeout.
    bool WaitForRecord(const std::string& part,
                       std::chrono::seconds timeout = std::chrono::seconds(30)) const;

    std::string Log() const { return dir_.Read("Errorlog.txt"); }
    std::vector<std::string> Record() const;
    const ScratchDirectory& Dir() const { return dir_; }

private:
    std::vector<std::string> Environment(const std::vector<std::string>& extra) const;
    std::unique_ptr<RunningProgram> Launch(const std::vector<std::string>& allArguments,
                                           const std::vector<std::string>& environment) const;

    ScratchDirectory dir_;
};

// The lines of text, without their line breaks.
std::vector<std::string> SplitLines(const std::string& text);
