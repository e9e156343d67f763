#include "beats_options.h"

#include <cstring>

const char kBeatsUsage[] =
    "usage: morvex-beats MUSIC [--png FILE]\n"
    "Finds the beats of a music file as Flock.so does for a text \"beats:MUSIC\"\n"
    "and prints the tempo, the first beat, the length and how steady the beat\n"
    "is. With --png it also draws the music's onset strength over time, ten\n"
    "seconds a row, with the beat grid on it. It listens to the file every\n"
    "time and neither reads nor writes MUSIC.beats. Exit code: 0 when the file\n"
    "was read (with or without a steady beat), 1 when it could not be read or\n"
    "the picture written, 2 for a wrong command line.\n";

bool ParseBeatsOptions(int argc, const char* const* argv, BeatsOptions& options,
                       std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(argument, "--png") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = "--png needs the name of the picture";
                return false;
            }
            options.png = argv[++i];
        } else if (argument[0] == '-' && argument[1] != '\0') {
            error = std::string("unknown option ") + argument;
            return false;
        } else if (options.music.empty()) {
            options.music = argument;
        } else {
            error = std::string("one music file at a time: ") + argument + " is one too many";
            return false;
        }
    }
    if (options.music.empty() && !options.help) {
        error = "which music? give its file";
        return false;
    }
    return true;
}
