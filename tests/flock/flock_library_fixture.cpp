/*
 * Starts and stops the library around a test, with the log and texts in statics because the
 * services are plain functions. Both are set before StartLibrary, so they are ready for it.
 */
#include "flock_library_fixture.h"

#include <cstdint>
#include <utility>

namespace {

std::vector<std::string>& Texts()
{
    static std::vector<std::string> texts;
    return texts;
}

std::string& Captured()
{
    static std::string log;
    return log;
}

void CaptureLog(const char* text)
{
    Captured() += text;
}

// Null for an index outside the table, negative ones included.
const char* TextAt(int32_t index)
{
    const std::vector<std::string>& texts = Texts();
    return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts[index].c_str()
                                                                   : nullptr;
}

}  // namespace

FlockFixture::FlockFixture(std::vector<std::string> texts)
{
    Texts() = std::move(texts);
    Captured().clear();
    HostServices services{};
    services.log = CaptureLog;
    services.textByIndex = TextAt;
    StartLibrary(services);
}

FlockFixture::~FlockFixture()
{
    StopLibrary();
}

const std::string& FlockFixture::Log()
{
    return Captured();
}

FlockLibrary* FlockFixture::Library_()
{
    // Without the :: this would name the member function.
    return ::Library();
}
