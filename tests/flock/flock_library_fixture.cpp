#include "flock_library_fixture.h"

#include <cstdint>
#include <cstdlib>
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

const char* TextAt(int32_t index)
{
    const std::vector<std::string>& texts = Texts();
    return index >= 0 && static_cast<size_t>(index) < texts.size() ? texts[index].c_str()
                                                                   : nullptr;
}

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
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
    return ::Library();
}

bool MakeMusic(const std::vector<std::string>& arguments)
{
    std::string command = Quoted(std::string(MORVEX_SOURCE_DIR) + "/scripts/make-music.sh");
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    return std::system(command.c_str()) == 0;
}
