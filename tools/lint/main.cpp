// morvex-lint DEMO.xml: reports every problem of a demo description, one
// line each, and exits with 1 when there was any, 0 when there was none.

#include "lint_description.h"
#include "log.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: morvex-lint DEMO.xml\n"
    "Checks a demo description as the player would load and play it and prints\n"
    "every problem, one line each: FILE:LINE: what is wrong. The libraries and\n"
    "the music it names are looked for beside DEMO.xml; libraries are opened\n"
    "but never initialised. Exit code: 0 when nothing was found, 1 when\n"
    "anything was, 2 for a wrong command line.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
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
