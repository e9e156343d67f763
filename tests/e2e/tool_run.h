#pragma once

// The real player in its tool mode, started in a DemoFixture's directory
// with the log switch and driven with keys through xdotool. Tests follow it
// through the lines it logs once the first frame after a seek or a reload
// is shown.

#include "demo_fixture.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

class ToolRun {
public:
    // Links the overlay's font into the directory, starts "player demo.xml
    // 0 255 1.0 tool log" there and waits until the recording libraries
    // have seen a frame begin (false from Started() when none came).
    explicit ToolRun(const DemoFixture& demo);

    bool Started() const { return started_; }

    // Sends one key (an xdotool key name, "shift+Right" for instance) to the
    // window under the pointer, which is moved into the player's window first.
    void Press(const std::string& key) const;

    // The number of the log's lines that contain part.
    size_t LogLines(const std::string& part) const;

    // Waits until the log holds count lines that contain part.
    bool WaitForLogLines(const std::string& part, size_t count,
                         std::chrono::seconds timeout = std::chrono::seconds(30)) const;

    // Waits until the record holds count lines more than before that
    // contain part.
    bool WaitForMoreRecords(const std::string& part, size_t more,
                            std::chrono::seconds timeout = std::chrono::seconds(30)) const;

    // Ends the player with Esc and waits for it.
    PlayerRun Quit();

private:
    const DemoFixture& demo_;
    std::unique_ptr<RunningProgram> player_;
    bool started_ = false;
};

// The lines of a "Tool: seek" or "Tool: reload" response in the log.
extern const char kSeekLine[];
extern const char kReloadLine[];
