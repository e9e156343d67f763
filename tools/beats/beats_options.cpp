/*
 * Reads the command line in one pass from left to right, filling the caller's options as it goes.
 * The first malformed argument ends the pass with a reason in error, and options then keeps what
 * was read before it. Whether a music file was named is checked only after the loop, since options
 * may stand on either side of it.
 */
#include "beats_options.h"

#include <cstring>

const char kBeatsUsage[] =
    "usage: morvex-beats MUSIC [--png FILE]\n"
    "       morvex-beats --help | --version\n"
    "Finds the beats of a music file as Flock.so does for a text \"beats:MUSIC\"\n"
    "and prints the tempo, the first beat, the length and how steady the beat\n"
    "is on standard output. It listens to the file every time and neither reads\n"
    "nor writes MUSIC.beats. It writes no log file: a failure is said on\n"
    "standard error.\n"
    "  MUSIC       the music file, of any kind FFmpeg reads\n"
    "  --png FILE  also draw the music's onset strength over time, ten seconds\n"
    "              a row, with the beat grid on it, into the PNG file FILE\n"
    "  --help, -h  this text\n"
    "  --version   the version\n"
    "Exit code: 0 when the file was read (with or without a steady beat), 1\n"
    "when it could not be read or the picture written, 2 for a wrong command\n"
    "line.\n";

bool ParseBeatsOptions(int argc, const char* const* argv, BeatsOptions& options,
                       std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(argument, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(argument, "--png") == 0) {
            // An empty name is refused because an empty png means that no picture is wanted. Any
            // other word is taken as the name, even one that begins with a dash.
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
    // Help and version need no music, but a malformed argument beside them has already failed in
    // the loop.
    if (options.music.empty() && !options.help && !options.version) {
        error = "which music? give its file";
        return false;
    }
    return true;
}
