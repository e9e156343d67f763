/*
 * Drives a running player from outside and gathers what the tests judge it by. Keys go in through
 * xdotool, the player's answers are read back from its log as lines starting with "Tool: ", and
 * pictures come from the screen or from a separate capture run. A caller notes the count of
 * ToolLines before pressing a key and hands it to WaitForToolLine, so that an older answer can't
 * pass for the new one. Difference then compares two pictures pixel by pixel.
 */
#include "tool_player.h"

#include "capture_run.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <thread>

std::vector<std::string> ToolArguments(uint32_t start)
{
    return {std::to_string(start), "255", "1.0", "tool", "log"};
}

void PressKeys(const std::vector<std::string>& keys)
{
    RunProgram("/usr/bin/xdotool", "xdotool", {"mousemove", "10", "10"}, ".");
    // All keys go to one xdotool call, which spaces them by 80 ms. No window is named, so they
    // reach whichever one has the focus.
    std::vector<std::string> arguments{"key", "--delay", "80"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    RunProgram("/usr/bin/xdotool", "xdotool", arguments, ".");
}

std::vector<std::string> ToolLines(const DemoFixture& demo)
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(demo.Log()))
        if (line.rfind("Tool: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

std::vector<std::string> OtherLogLines(const DemoFixture& demo)
{
    // These are matched whole, so the trailing spaces count; a line that differs by one is
    // reported as unexpected.
    static const std::set<std::string> kTrace{
        "Setting warning function", "Setting viewport to correct aspect ratio ",
        "Initialising libraries: ", "Initializing openGL state "};
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(demo.Log()))
        if (line.rfind("Tool: ", 0) != 0 && line.rfind("Initializing lib ", 0) != 0 &&
            kTrace.count(line) == 0)
            lines.push_back(line);
    return lines;
}

bool WaitForToolLine(const DemoFixture& demo, size_t after, const std::string& part,
                     std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::vector<std::string> lines = ToolLines(demo);
        // The size check must come first, as begin() + after would otherwise point past the end.
        // With after = 3 and four lines, only the last is searched.
        if (lines.size() > after &&
            std::any_of(lines.begin() + after, lines.end(),
                        [&](const std::string& line) { return line.find(part) != line.npos; }))
            return true;
        // Tested after the search, so even a timeout of zero looks at the log once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool WaitUntilToolAnswers(const DemoFixture& demo)
{
    // Home is pressed anew every round because a press made before the player takes keys gets no
    // answer. On success the player has been sent to 0 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
        const size_t before = ToolLines(demo).size();
        PressKeys({"Home"});
        if (WaitForToolLine(demo, before, "seek at 0 ms", std::chrono::seconds(2)))
            return true;
    }
    return false;
}

namespace {

// A program that has exited stays a zombie until it is collected.
bool HasExited(int pid)
{
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    // The program's name stands in parentheses and may itself hold spaces or a ')', so the last
    // one is sought. In "12 (a) b) S 1" the state is the S two places after it.
    const size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() || stat[end + 2] == 'Z';
}

}  // namespace

bool RunsFor(const RunningProgram& program, std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
        if (HasExited(program.Pid()))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Catches an exit during the last sleep.
    return !HasExited(program.Pid());
}

ScreenPicture WindowPicture(const DemoFixture& demo, int width, int height)
{
    return CaptureScreen(width, height, demo.Dir().File("window.rgb"));
}

// Start and end are both t, so the frame wanted is number 0. Failure gives an empty picture, so
// callers check its width before comparing.
RgbPicture ReferenceFrame(const DemoFixture& demo, uint32_t t, int width, int height)
{
    const std::string folder = "reference-" + std::to_string(t);
    const PlayerRun run =
        RunCapture(demo, {"--quiet", "--start", std::to_string(t), "--end", std::to_string(t),
                          "--size", std::to_string(width) + "x" + std::to_string(height),
                          "demo.xml", folder});
    // In the sanitizer build LeakSanitizer's own tracer now and then fails
    // when the capture exits, after its frame is written: there the frame
    // is taken as written, and the pixels judge it.
    if (run.exitCode != 0 && !PlayerKeepsModulesLoaded())
        return RgbPicture{};
    try {
        return ReadPng(demo.Dir().File(folder + "/frame-000000.png"));
    } catch (const std::exception&) {
        return RgbPicture{};
    }
}

std::ostream& operator<<(std::ostream& out, const PictureDifference& difference)
{
    out << difference.pixels << " pixels differ";
    if (difference.pixels > 0)
        out << ", by up to " << difference.largest << ", the first at (" << difference.firstX
            << ", " << difference.firstY << ")";
    return out;
}

PictureDifference Difference(const ScreenPicture& a, const RgbPicture& b)
{
    ScreenPicture other;
    other.width = b.width;
    other.height = b.height;
    other.rgb = b.rgb;
    return Difference(a, other);
}

PictureDifference Difference(const ScreenPicture& a, const ScreenPicture& b)
{
    PictureDifference difference;
    if (a.Empty() || a.width != b.width || a.height != b.height) {
        // Pictures of different sizes count as wholly different: 76800 pixels for a 320 x 240 one.
        difference.pixels = static_cast<long>(a.width) * a.height;
        difference.largest = 255;
        return difference;
    }
    for (size_t pixel = 0; pixel < a.rgb.size() / 3; ++pixel) {
        // A pixel differs by its worst channel: (10, 20, 30) against (12, 15, 30) gives 5.
        int largest = 0;
        for (size_t channel = pixel * 3; channel < pixel * 3 + 3; ++channel)
            largest = std::max(largest, std::abs(int{a.rgb[channel]} - int{b.rgb[channel]}));
        if (largest == 0)
            continue;
        // The count is still 0 only at the first differing pixel. At width 320, index 645 is (5,
        // 2).
        if (difference.pixels++ == 0) {
            difference.firstX = static_cast<int>(pixel % a.width);
            difference.firstY = static_cast<int>(pixel / a.width);
        }
        difference.largest = std::max(difference.largest, largest);
    }
    return difference;
}
