/*
 * Prints the usage text or the version line on standard output and reports success. The program's
 * path is cut to its last component first, so both answers carry the name the program was run
 * under. It is meant to be called once the options ask for one of the two.
 */
#include "player_usage.h"

#include "morvex_version.h"

#include <cstdio>
#include <string>

namespace {

// Used as a printf format: both %s take the program's name, so another one needs another argument
// in AnswerAboutItself.
const char kSynopsis[] =
    "usage: %s [DEMO.xml [START_MS [VOLUME [GAMMA]]]] [log] [nosetup] [tool]\n"
    "       %s --help | --version\n";

// Written with fputs, not as a format, so a percent sign in it would be printed as it is.
const char kHelp[] =
    "Plays a demo: loads its description, the effect libraries it names and its\n"
    "music, first shows the setup window, then plays the demo in a window or\n"
    "full screen. Run it in the demo's folder: it works in the working directory.\n"
    "  DEMO.xml    the demo description (default: the program's own path with its\n"
    "              extension replaced by xml)\n"
    "  START_MS    where in the demo to start, in milliseconds (default 0)\n"
    "  VOLUME      the music's volume, 0 to 128 (default 255, the loudest)\n"
    "  GAMMA       the screen's gamma (default 1.0)\n"
    "  log         also Log, -log, -Log: write the start-up trace to the log\n"
    "  nosetup     also Nosetup, -nosetup, -Nosetup: no setup window; the\n"
    "              settings come from SDL.ini\n"
    "  tool        also Tool, -tool, -Tool: work on the demo in a window: pause,\n"
    "              move in time, loop, reload when its files are saved (F1 or H\n"
    "              shows the keys); implies nosetup\n"    "  --help, -h  this text\n"
    "  --version   the version\n"
    "A value is read only when its position is present, and a switch is also read\n"
    "as the value of its position: put the switches after all four values.\n"
    "Files in the working directory: Errorlog.txt, the log (emptied at every\n"
    "start; nothing is shown on screen), SDL.ini, the display and audio settings,\n"
    "FreeSerif.ttf, the setup window's font, and zenta/, data read ahead.\n"
    "An effect library named without a '/' is looked for in the working\n"
    "directory, on the system's library path, in each folder of\n"
    "MORVEX_LIBRARY_PATH, then in ../lib/morvex from the program's folder.\n"
    "Environment:\n"
    "  MORVEX_LIBRARY_PATH  folders of effect libraries, separated by ':'\n"
    "  SDL_AUDIODRIVER      SDL's audio driver when SDL.ini names none: dummy\n"
    "                       plays nothing, disk writes the sound to the file\n"
    "                       SDL_DISKAUDIOFILE\n"
    "Exit code: 0 when the demo was played, 1 when it could not start or the\n"
    "setup window was cancelled (Errorlog.txt says why).\n";

std::string LastComponent(const std::string& path)
{
    // For bin/player the slash is at 3 and the name starts at 4, giving player. A path without a
    // slash is kept whole, and one that ends in a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int AnswerAboutItself(const CommandLine& options, const char* programPath)
{
    // programPath must not be null, since a std::string is built from it.
    const std::string name = LastComponent(programPath);
    // Help wins when both were asked for; the other branch does not test for the version, so it
    // also answers when neither is set.
    if (options.help) {
        std::printf(kSynopsis, name.c_str(), name.c_str());
        std::fputs(kHelp, stdout);
    } else {
        std::fputs(VersionLine(name).c_str(), stdout);
    }
    return 0;
}
