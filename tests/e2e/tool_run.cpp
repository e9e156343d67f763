/*
 * Starts the player, sends it keys and learns what it did by polling two texts, its log and the
 * record of library calls. Each poll fetches the text again and counts matching lines, so a wait
 * ends on a count reached rather than on a particular new line. The constructor has to see a frame
 * begin before keys or waits make sense.
 */
#include "tool_run.h"

#include "description_parts.h"
#include "played_demo.h"

#include <thread>

const char kSeekLine[] = "Tool: seek at ";
const char kReloadLine[] = "Tool: reload at ";

namespace {

template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

ToolRun::ToolRun(const DemoFixture& demo)
    : demo_(demo)
{
    // The overlay's font, which the player looks for where it runs.
    demo_.AddSetupFont();
    player_ = demo_.Start({"0", "255", "1.0", "tool", "log"});
    started_ = demo_.WaitForRecord("Morvex_BeginNewFrame");
}

void ToolRun::Press(const std::string& key) const
{
    RunProgram("/usr/bin/xdotool", "xdotool", {"mousemove", "10", "10"}, demo_.Dir().Path());
    RunProgram("/usr/bin/xdotool", "xdotool", {"key", key}, demo_.Dir().Path());
}

size_t ToolRun::LogLines(const std::string& part) const
{
    return Matching(SplitLines(demo_.Log()), part).size();
}

bool ToolRun::WaitForLogLines(const std::string& part, size_t count,
                              std::chrono::seconds timeout) const
{
    return WaitUntil([&] { return LogLines(part) >= count; }, timeout);
}

bool ToolRun::WaitForMoreRecords(const std::string& part, size_t more,
                                 std::chrono::seconds timeout) const
{
    // Counted once, before waiting: with 7 matching lines and more = 3, the wait ends at 10.
    const size_t target = Matching(demo_.Record(), part).size() + more;
    return WaitUntil([&] { return Matching(demo_.Record(), part).size() >= target; }, timeout);
}

PlayerRun ToolRun::Quit()
{
    return EndWithEscape(demo_, *player_);
}
