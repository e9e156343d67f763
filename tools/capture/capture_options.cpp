/*
 * Turns the command line of morvex-capture into a CaptureOptions, or into one sentence saying what
 * is wrong with it. ParseCaptureOptions walks the arguments once, setting plain words aside and
 * handing the rest to ReadOption, which tries the switches first and then the table of options
 * that take a value. The table's number readers all go through ParseUnsigned, so they share one
 * idea of a valid number. Values are stored as they are met, so a repeated option keeps its last
 * value, and a failed parse can leave the options half filled. Checks that involve several
 * arguments wait until the loop is over, because options may come in any order.
 */
#include "capture_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <strings.h>
#include <vector>

// CaptureMain prints this to standard output for --help and to standard error after a bad command
// line. The limits and defaults in it are plain text, so a change to kValueOptions, ReadSwitch or
// the defaults of CaptureOptions has to be repeated here.
const char kCaptureUsage[] =
    "usage: morvex-capture [OPTIONS] DEMO.xml OUTPUT\n"
    "       morvex-capture --help | --version\n"
    "Plays a demo on a frame clock and writes every frame, in the demo's working\n"
    "directory (SDL.ini, Errorlog.txt, libraries, music), as the player does.\n"
    "  OUTPUT        a folder (made when missing) for frame-000000.png, ...;\n"
    "                or a file ending in .mp4, encoded by ffmpeg with the music\n"
    "  --fps N       frames per second, 1 to 1000 (default 60)\n"
    "  --size WxH    window size in pixels (default: the size in SDL.ini)\n"
    "  --start MS    demo time of the first frame (default 0)\n"
    "  --end MS      last demo time captured (default: the demo's running time)\n"
    "  --first-frame N  the first frame drawn, by its number in the capture from\n"
    "                START to END (default 0); pictures keep these numbers\n"
    "  --frames M    how many frames are drawn from there (default: all the rest)\n"
    "  --jobs N      split the frames into N ranges, each drawn by a capture\n"
    "                process of its own, and join them (default: no split)\n"
    "  --hosts FILE  run the ranges on the machines of FILE over ssh with GNU\n"
    "                parallel (its --sshloginfile; \"N/LOGIN\": N ranges at once\n"
    "                there, default 1); the working directory goes to each, the\n"
    "                frames come back (default --jobs: the ranges the hosts take)\n"
    "  --xvfb        draw on an Xvfb of its own, whatever DISPLAY says\n"
    "  --no-sound    an MP4 without the music\n"
    "  --log-file F  the log in F instead of Errorlog.txt\n"
    "  --start-up-only  load the demo and its libraries and draw no frame: what\n"
    "                they prepare for later runs (a beat cache) is made\n"
    "  --report-frames  on standard output: \"total N\" (the frames from START to\n"
    "                END) with --start-up-only, else \"done N\" after each frame\n"
    "  --log         write the start-up trace to Errorlog.txt\n"
    "  --quiet       no progress bar on standard error\n"
    "  --help, -h    this text\n"
    "  --version     the version\n"
    "Frame n shows demo time START + round(n * 1000 / FPS). Esc, closing the\n"
    "window or Ctrl-C end the capture early with a playable result. No audio\n"
    "device is opened. The log is Errorlog.txt in the working directory; on a\n"
    "failure it is copied to standard error.\n"
    "With --jobs, every range starts fresh at its first frame and writes its log\n"
    "beside OUTPUT until the join; without a display each range gets its own\n"
    "Xvfb (xvfb-run). The pictures are the same as those of one process; an\n"
    "MP4 is joined from one segment per range, the music muxed over the whole.\n"
    "An effect library named without a '/' is looked for in the working\n"
    "directory, on the system's library path, in each folder of\n"
    "MORVEX_LIBRARY_PATH, then in ../lib/morvex from the program's folder.\n"
    "Environment:\n"
    "  MORVEX_LIBRARY_PATH  folders of effect libraries, separated by ':'\n"
    "Exit code: 0 done, 1 failed (Errorlog.txt says why), 2 bad command line.\n";

namespace {

// Accepts text only if all of it is a decimal number from 0 to max; out keeps its old value on
// failure. Callers that cannot take zero test for it themselves.
bool ParseUnsigned(const std::string& text, unsigned long long max, uint64_t& out)
{
    // strtoull would skip leading blanks and take a sign, turning "-1" into a huge value;
    // demanding a digit first rules out both, and the empty text too.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // otherwise look like an overflow here.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    // The character at end catches trailing text: "60fps" stops at 'f' and is refused.
    if (errno != 0 || *end != '\0' || value > max)
        return false;
    out = value;
    return true;
}

// "1280x720" splits at index 4 into "1280" and "720". Only the first 'x' splits, so "1x2x3" fails
// on its second half, "2x3".
bool ParseSize(const std::string& text, CaptureOptions& options)
{
    const std::size_t x = text.find('x');
    uint64_t width = 0;
    uint64_t height = 0;
    // The search result is tested first, so the substrings are taken only when there is an 'x'.
    // Both numbers pass before either is stored, so a bad height does not leave a new width
    // behind.
    if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), 32768, width) ||
        !ParseUnsigned(text.substr(x + 1), 32768, height) || width == 0 || height == 0)
        return false;
    options.width = static_cast<int32_t>(width);
    options.height = static_cast<int32_t>(height);
    return true;
}

// The limit given to ParseUnsigned makes the narrowing cast lossless; the largest value,
// 4294967295 ms, is about 49.7 days.
bool ParseMilliseconds(const std::string& text, uint32_t& out)
{
    uint64_t value = 0;
    if (!ParseUnsigned(text, UINT32_MAX, value))
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

// One option that needs a value. read stores the value and returns false to refuse it; ReadOption
// then builds the error message from name and expected.
struct ValueOption {
    const char* name;
    const char* expected;  // for the error message
    std::function<bool(const std::string&, CaptureOptions&)> read;
};

// Shared by --first-frame and --frames. The ull suffix makes the product 64 bits wide,
// 4294967295000; in 32 bits it would wrap.
bool ParseCount(const std::string& text, uint64_t& out)
{
    return ParseUnsigned(text, UINT32_MAX * 1000ull, out);
}

const ValueOption kValueOptions[] = {
    {"--fps", "a whole number from 1 to 1000",
     [](const std::string& v, CaptureOptions& o) {
         uint64_t fps = 0;
         // Zero is within ParseUnsigned's range but is refused here, since the time of a frame is
         // found by dividing by the rate.
         if (!ParseUnsigned(v, 1000, fps) || fps == 0)
             return false;
         o.fps = static_cast<uint32_t>(fps);
         return true;
     }},
    {"--size", "WIDTHxHEIGHT, each from 1 to 32768", ParseSize},
    {"--start", "milliseconds", [](const std::string& v, CaptureOptions& o) {
         return ParseMilliseconds(v, o.start);
     }},
    {"--end", "milliseconds", [](const std::string& v, CaptureOptions& o) {
         // Read into a local because o.end is optional: "--end 0" sets an end of 0, which differs
         // from no end at all.
         uint32_t end = 0;
         if (!ParseMilliseconds(v, end))
             return false;
         o.end = end;
         return true;
     }},
    {"--first-frame", "a frame number", [](const std::string& v, CaptureOptions& o) {
         // Zero is valid here, as frames are numbered from 0.
         return ParseCount(v, o.firstFrame);
     }},
    {"--frames", "a whole number of frames, at least 1",
     [](const std::string& v, CaptureOptions& o) {
         uint64_t frames = 0;
         if (!ParseCount(v, frames) || frames == 0)
             return false;
         o.frames = frames;
         return true;
     }},
    {"--jobs", "a whole number from 1 to 256", [](const std::string& v, CaptureOptions& o) {
         // In the options, 0 jobs means no split, so it cannot be asked for by number. "--jobs 1"
         // still takes the split path, with a single range.
         uint64_t jobs = 0;
         if (!ParseUnsigned(v, 256, jobs) || jobs == 0)
             return false;
         o.jobs = static_cast<uint32_t>(jobs);
         return true;
     }},
    {"--log-file", "a file name", [](const std::string& v, CaptureOptions& o) {
         // An empty name stands for the default log, so "--log-file=" is refused rather than
         // quietly meaning the default.
         o.logFile = v;
         return !v.empty();
     }},
    {"--hosts", "a file name", [](const std::string& v, CaptureOptions& o) {
         o.hosts = v;
         return !v.empty();
     }},
};

// Returns a pointer into the static table, valid for the whole run, or null when no name matches
// exactly; abbreviations are not accepted.
const ValueOption* FindValueOption(const std::string& name)
{
    for (const ValueOption& option : kValueOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

// Returns false, with options unchanged, when the name is no switch, which lets ReadOption go on
// to the value table. A switch can only be turned on, so repeating one changes nothing.
bool ReadSwitch(const std::string& name, CaptureOptions& options)
{
    if (name == "--log")
        options.logSwitch = true;
    else if (name == "--quiet")
        options.quiet = true;
    else if (name == "--no-sound")
        options.noSound = true;
    else if (name == "--start-up-only")
        options.startUpOnly = true;
    else if (name == "--report-frames")
        options.reportFrames = true;
    else if (name == "--xvfb")
        options.ownDisplay = true;
    else if (name == "--help" || name == "-h")
        options.help = true;
    else if (name == "--version")
        options.version = true;
    else
        return false;
    return true;
}

// One option at argv[i], with its value either after '=' or in the next
// argument; advances i past what it used.
bool ReadOption(int argc, const char* const* argv, int& i, CaptureOptions& options,
                std::string& error)
{
    std::string name = argv[i];
    std::string value;
    // Splitting at the first '=' keeps later ones in the value: "--log-file=a=b" gives the name
    // "--log-file" and the value "a=b".
    const std::size_t equals = name.find('=');
    const bool inlineValue = equals != std::string::npos;
    if (inlineValue) {
        value = name.substr(equals + 1);
        name.resize(equals);
    }
    // A switch written with a value, such as "--quiet=1", skips this test, is not found in the
    // table and ends as an unknown option.
    if (!inlineValue && ReadSwitch(name, options))
        return true;
    const ValueOption* option = FindValueOption(name);
    if (!option) {
        error = "unknown option " + name;
        return false;
    }
    if (!inlineValue) {
        if (i + 1 >= argc) {
            error = name + " needs a value: " + option->expected;
            return false;
        }
        // The next argument is taken whatever it looks like, so "--start -5" is reported as a bad
        // value. Moving the caller's i keeps the loop from reading the value again as a
        // positional.
        value = argv[++i];
    }
    if (!option->read(value, options)) {
        error = "bad value \"" + value + "\" for " + name + ": expected " + option->expected;
        return false;
    }
    return true;
}

bool CheckPositionals(const std::vector<std::string>& positionals, CaptureOptions& options,
                      std::string& error)
{
    // The third argument is named in the message only when there are more than two, so the index
    // stays in range.
    if (positionals.size() != 2) {
        error = positionals.size() < 2 ? "a demo description and an output are needed"
                                       : "too many arguments: " + positionals[2];
        return false;
    }
    options.demoPath = positionals[0];
    options.output = positionals[1];
    return true;
}

}  // namespace

bool ParseCaptureOptions(int argc, const char* const* argv, CaptureOptions& options,
                         std::string& error)
{
    std::vector<std::string> positionals;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A lone "-" and an empty argument count as positionals, and so does everything after
        // "--", which allows a demo or output whose name starts with '-'.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-')
            positionals.push_back(argument);
        else if (argument == "--")
            optionsEnded = true;
        else if (!ReadOption(argc, argv, i, options, error))
            return false;
    }
    // Has to come before the positionals are checked, or "--help" alone would fail for want of a
    // demo. A malformed option anywhere on the line still fails first.
    if (options.help || options.version)
        return true;
    if (!CheckPositionals(positionals, options, error))
        return false;
    // Compared only after the loop, since --end may precede --start. Equal times are accepted, and
    // without --end there is nothing to compare.
    if (options.end && *options.end < options.start) {
        error = "the end (" + std::to_string(*options.end) + " ms) is before the start (" +
                std::to_string(options.start) + " ms)";
        return false;
    }
    return true;
}

bool IsVideoOutput(const std::string& output)
{
    const std::size_t length = output.size();
    // The length test keeps the pointer inside the string and demands something before the
    // extension, so ".mp4" alone counts as a folder.
    return length > 4 && strcasecmp(output.c_str() + length - 4, ".mp4") == 0;
}
