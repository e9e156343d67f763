// Feeds arbitrary bytes to the description linter. Every input must end in
// a report, without a crash, leak or undefined behaviour. Only the
// description is checked: no library it names is loaded (loading runs the
// library's code) and no music file is opened. No finding may span two
// lines, and when the loader refuses the input, its message must be the one
// line of the report. Kelvane's and Flock's catalogues give their words, so
// that the name and order checks see the input too.

#include "basic_exception.h"
#include "demo.h"
#include "demo_memory_loader.h"
#include "library_catalogues.h"
#include "lint_description.h"
#include "log.h"
#include "text_table.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

LibraryCatalogues catalogues;

void ReadCatalogue(const char* library, const char* path)
{
    std::string error;
    if (!ReadEffectCatalogue(path, catalogues[library], error))
        std::abort();  // the fuzzer would miss the checks that need it
}

bool LoaderRefuses(const uint8_t* data, std::size_t size)
{
    Demo demo;
    TextTable texts;
    try {
        LoadDemoFromMemory(reinterpret_cast<const char*>(data), size, "fuzz input", demo, texts);
    } catch (const BasicException&) {
        return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Held for the whole run, so that each load's own initialisation only
    // counts up and down instead of starting the platform anew.
    xercesc::XMLPlatformUtils::Initialize();
    // The parser's messages for broken input would otherwise fill the output.
    OpenLog("/dev/null");
    ReadCatalogue("Kelvane.so", KELVANE_CATALOGUE);
    ReadCatalogue("Flock.so", FLOCK_CATALOGUE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const LintReport report =
        LintDescriptionBytes(reinterpret_cast<const char*>(data), size, "fuzz input", catalogues);
    const std::vector<std::string> lines = report.Lines("fuzz.xml");
    // Every finding is one line, whatever the names in the input hold.
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
    }
    // A refused description has the loader's message as its one problem.
    if (LoaderRefuses(data, size) && lines.size() != 1)
        std::abort();
    return 0;
}
