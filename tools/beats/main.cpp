// morvex-beats MUSIC [--png FILE]: the beats Flock finds in a music file,
// printed, and with --png drawn over the music's onsets.

#include "beat_picture.h"
#include "beat_report.h"
#include "beats_options.h"
#include "listen_to_music.h"
#include "morvex_version.h"
#include "png_image.h"

#include <cstdio>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    BeatsOptions options;
    std::string error;
    // A wrong command line puts the usage on standard error and leaves standard output empty; help
    // asked for goes to standard output instead.
    if (!ParseBeatsOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "morvex-beats: %s\n%s", error.c_str(), kBeatsUsage);
        return 2;
    }
    // Help comes before version, so given both, only the help text is printed.
    if (options.help) {
        std::fputs(kBeatsUsage, stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(VersionLine("morvex-beats").c_str(), stdout);
        return 0;
    }
    HeardBeats heard;
    FoundBeats found;
    // Music without a steady beat is no failure here: it gets its report and, if asked for, a
    // picture without a grid.
    if (!ListenToMusic(options.music, heard, found, error)) {
        std::fprintf(stderr, "morvex-beats: cannot read the music %s: %s\n",
                     options.music.c_str(), error.c_str());
        return 1;
    }
    // Printed before the picture is tried, so a picture that cannot be written still leaves the
    // full report, though the exit code is 1.
    std::fputs(DescribeBeats(options.music, heard, found).c_str(), stdout);
    if (options.png.empty())
        return 0;
    try {
        WritePng(options.png, DrawBeatPicture(heard, found));
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "morvex-beats: cannot write the picture: %s\n", failure.what());
        return 1;
    }
    return 0;
}
