/*
 * Runs the capture program inside a fixture's directory, sets up the demos it plays and reads back
 * what it wrote. A test first prepares a demo, then runs the capture to its end or starts it and
 * keeps a handle, and last inspects the result. The inspection of videos goes through Shell, which
 * hands ffprobe's and ffmpeg's output back as a string; the functions share no state beyond the
 * fixture and its files.
 */
#include "capture_run.h"

#include "description_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

PlayerRun RunCapture(const DemoFixture& demo, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment)
{
    return demo.RunOther(CAPTURE_BINARY, "morvex-capture", arguments, environment);
}

// Hands back the program while it is still running, so that a test can signal it and then wait for
// its end.
std::unique_ptr<RunningProgram> StartCapture(const DemoFixture& demo,
                                             const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment)
{
    return demo.StartOther(CAPTURE_BINARY, "morvex-capture", arguments, environment);
}

std::string CaptureBinary()
{
    return CAPTURE_BINARY;
}

// The description names the music, but no music file is made here: a test that wants sound has to
// add it, and one that tests missing music just leaves it out.
void WriteCaptureRecorderDemo(DemoFixture& demo, int runningTime, const std::string& music)
{
    demo.AddLibrary("recorder");
    demo.WriteDisplayConfig(kSmallWindow);
    demo.WriteDescription(kRecorderLibrary, Settings(runningTime, true, music),
                          Track(Event("recorder.so", "Effect0", 0, runningTime)));
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> GoldenCaptureArguments()
{
    std::istringstream words(ReadWholeFile(std::string(MORVEX_SOURCE_DIR) +
                                           "/tests/golden/capture-args"));
    std::vector<std::string> arguments;
    // Splits at any white space, line breaks included, and knows no quoting: an argument in that
    // file cannot contain a space.
    for (std::string word; words >> word;)
        arguments.push_back(word);
    return arguments;
}

std::string GoldenDescription()
{
    return ReadWholeFile(std::string(MORVEX_SOURCE_DIR) + "/tests/golden/golden.xml");
}

void PrepareGoldenDemo(const DemoFixture& demo, const std::string& description)
{
    const std::string golden = std::string(MORVEX_SOURCE_DIR) + "/tests/golden/";
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.LinkFile(golden + "SDL.ini", "SDL.ini");
    // An empty description stands for the golden text.
    demo.Dir().Write("golden.xml", description.empty() ? GoldenDescription() : description);
}

std::string Shell(const std::string& command)
{
    // Holds standard output alone; a command that wants its error messages included must redirect
    // them. The exit status is dropped, and a pipe that cannot be opened gives an empty string.
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

namespace {

// "key=value|key=value" into its values by key.
std::map<std::string, std::string> Fields(const std::string& line)
{
    std::map<std::string, std::string> fields;
    std::istringstream pairs(line);
    for (std::string pair; std::getline(pairs, pair, '|');) {
        // Split at the first equals sign, so a value may contain more of them. A piece without one
        // is skipped.
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            fields[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return fields;
}

}  // namespace

MediaInfo ProbeMedia(const std::string& path)
{
    // -count_frames makes ffprobe decode the streams and count what it gets, rather than trust a
    // number in the header. The compact format gives one line a stream, such as
    // "codec_type=video|width=320|height=240".
    const std::string lines =
        Shell("ffprobe -v error -count_frames -show_entries "
              "stream=codec_type,width,height,nb_read_frames,duration -of compact=p=0 '" +
              path + "'");
    MediaInfo info;
    for (const std::string& line : SplitLines(lines)) {
        auto fields = Fields(line);
        if (fields["codec_type"] == "video") {
            // Set by a video stream, so a file with nothing but sound counts as not read.
            info.read = true;
            info.width = std::stoi(fields["width"]);
            info.height = std::stoi(fields["height"]);
            info.videoSeconds = std::stod(fields["duration"]);
            info.videoFrames = std::stol(fields["nb_read_frames"]);
        } else if (fields["codec_type"] == "audio") {
            info.audio = true;
            info.audioSeconds = std::stod(fields["duration"]);
        }
    }
    return info;
}

bool DecodesCleanly(const std::string& path)
{
    // Errors go into the same text as the exit status, so one comparison checks both: ffmpeg can
    // report a damaged frame and still exit with 0.
    const std::string said = Shell("ffmpeg -nostdin -v error -i '" + path +
                                   "' -f null - 2>&1; echo \"exit $?\"");
    return said == "exit 0\n";
}

std::string DecodedSound(const std::string& path, int rate)
{
    // Four bytes for each stereo frame: at a rate of 22050, one second is 88200 bytes. Error
    // messages are not redirected, so they cannot mix with the samples.
    return Shell("ffmpeg -nostdin -v error -i '" + path + "' -map 0:a -f s16le -ac 2 -ar " +
                 std::to_string(rate) + " -");
}
