// Feeds arbitrary bytes to the demo description loader. Every input must end
// in a filled demo or a BasicException, without a crash, leak or undefined
// behaviour.

#include "basic_exception.h"
#include "demo.h"
#include "demo_memory_loader.h"
#include "log.h"
#include "text_table.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Held for the whole run, so that each load's own initialisation only
    // counts up and down instead of starting the platform anew.
    xercesc::XMLPlatformUtils::Initialize();
    // The parser's messages for broken input would otherwise fill the output.
    OpenLog("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Demo demo;
    TextTable texts;
    try {
        LoadDemoFromMemory(reinterpret_cast<const char*>(data), size, "fuzz input", demo, texts);
    } catch (const BasicException&) {
    }
    return 0;
}
