// morvex-lint DEMO.xml: reports every problem of a demo description, one
// line each, and exits with 1 when there was any, 0 when there was none.

#include "lint_description.h"
#include "log.h"
#include "morvex_version.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: morvex-lint DEMO.xml\n"
    "       morvex-lint --help | --version\n"
    "Checks a demo description as the player would load and play it and prints\n"
    "every problem, one line each, on standard output: FILE:LINE: what is wrong.\n"
    "The libraries and the music it names are looked for beside DEMO.xml, where\n"
    "the player plays it; a library named without a '/' then where the player\n"
    "looks next: on the system's library path, in each folder of\n"
    "MORVEX_LIBRARY_PATH, then in ../lib/morvex from the program's folder.\n"
    "Libraries are opened but never initialised. It writes no log file.\n"
    "  --help, -h  this text\n"
    "  --version   the version\n"
    "Environment:\n"
    "  MORVEX_LIBRARY_PATH  folders of effect libraries, separated by ':'\n"
    "Exit code: 0 when nothing was found, 1 when anything was, 2 for a wrong\n"
    "command line (with this text on standard error).\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs(VersionLine("morvex-lint").c_str(), stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The loader logs the XML parser's place of a fault; the report gives it
    // itself, so the player's log goes nowhere.
    OpenLog("/dev/null");
    const std::string path = argv[1];
    const LintReport report = LintDescriptionFile(path);
    for (const std::string& line : report.Lines(path))
        std::printf("%s\n", line.c_str());
    CloseLog();
    return report.Empty() ? 0 : 1;
}
