/*
 * Builds a demo in a scratch directory and runs programs against it. The setup methods link
 * libraries and write the description, configuration and music there, and have to be called before
 * the run that needs them. Run goes through RunPlayer and returns a finished result, while the
 * background starts all end in StartOther, which adds the shared environment. That environment
 * names record.txt, the file WaitForRecord and Record read back.
 */
#include "demo_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <sstream>
#include <stdexcept>
#include <thread>

DemoFixture::DemoFixture() = default;

void DemoFixture::AddLibrary(const std::string& name) const
{
    LinkFile(std::string(MORVEX_EFFECT_LIBS_DIR) + "/" + name + ".so", name + ".so");
}

// A link that already exists under the name makes symlink fail, so the same name cannot be added
// twice. A missing target is not noticed here, since symlink does not check it.
void DemoFixture::LinkFile(const std::string& path, const std::string& name) const
{
    if (symlink(path.c_str(), dir_.File(name).c_str()) != 0)
        throw std::runtime_error("cannot link " + path);
}

// A failed ASSERT only returns from this function, so the caller goes on with the test already
// marked as failed. The tone is first made as tone.wav: "ogg" encodes it and leaves the wav beside
// the result, other kinds just rename it to "music." plus the kind.
void DemoFixture::MakeToneMusic(const std::string& kind, int silence) const
{
    const std::string wav = dir_.File("tone.wav");
    ASSERT_EQ(std::system(("sox -q -n -r 22050 -c 2 -b 16 -e signed-integer " + wav +
                           " synth 2 sine 440 vol 0.8 pad " + std::to_string(silence) + " 0")
                              .c_str()),
              0);
    if (kind == "ogg")
        ASSERT_EQ(std::system(("oggenc -Q -q 4 -o " + dir_.File("music.ogg") + " " + wav).c_str()),
                  0);
    else
        std::rename(wav.c_str(), dir_.File("music." + kind).c_str());
}

void DemoFixture::AddSetupFont() const
{
    LinkFile(SystemFontFile(), "FreeSerif.ttf");
}

// The settings text lands inside the tag, so it must be attributes only, whereas libraries and
// tracks are whole elements. Further elements such as Texts can be appended to tracks.
void DemoFixture::WriteDescription(const std::string& libraries, const std::string& settings,
                                   const std::string& tracks) const
{
    dir_.Write("demo.xml", "<Demo>\n" + libraries + "\n<Settings " + settings + "/>\n" +
                               tracks + "\n</Demo>\n");
}

void DemoFixture::WriteDisplayConfig(const std::string& contents) const
{
    dir_.Write("SDL.ini", contents);
}

void DemoFixture::UseBundledDescription(const std::string& path) const
{
    dir_.Write("demo.xml", ReadWholeFile(std::string(MORVEX_SOURCE_DIR) + "/demos/" + path));
}

namespace {

// The description comes first, so the caller's arguments follow it on the command line.
std::vector<std::string> PlayerArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{"demo.xml"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

}  // namespace

// The caller's entries go after the defaults, which lets a test replace one, for example by
// passing SDL_AUDIODRIVER=disk.
std::vector<std::string> DemoFixture::Environment(const std::vector<std::string>& extra) const
{
    std::vector<std::string> variables{"MORVEX_RECORD_FILE=" + dir_.File("record.txt"),
                                       "SDL_AUDIODRIVER=dummy"};
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

PlayerRun DemoFixture::Run(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) const
{
    return RunPlayer(PlayerArguments(arguments), dir_.Path(), Environment(environment));
}

std::unique_ptr<RunningProgram> DemoFixture::Start(const std::vector<std::string>& arguments,
                                                   const std::vector<std::string>& environment) const
{
    return Launch(WithoutSetupWindow(PlayerArguments(arguments)), environment);
}

std::unique_ptr<RunningProgram> DemoFixture::StartWithSetupWindow(
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment) const
{
    return Launch(PlayerArguments(arguments), environment);
}

std::unique_ptr<RunningProgram> DemoFixture::Launch(const std::vector<std::string>& allArguments,
                                                    const std::vector<std::string>& environment) const
{
    return StartOther(PlayerBinary(), "player", allArguments, environment);
}

std::unique_ptr<RunningProgram> DemoFixture::StartOther(
    const std::string& program, const std::string& argv0,
    const std::vector<std::string>& arguments, const std::vector<std::string>& environment) const
{
    return StartProgram(program, argv0, arguments, dir_.Path(),
                        PlayerEnvironment(Environment(environment)));
}

// The temporary that owns the program lives until the end of the full expression, so it is
// destroyed only after Wait has returned.
PlayerRun DemoFixture::RunOther(const std::string& program, const std::string& argv0,
                                const std::vector<std::string>& arguments,
                                const std::vector<std::string>& environment,
                                std::chrono::seconds timeout) const
{
    return StartOther(program, argv0, arguments, environment)->Wait(timeout);
}

// Reads the whole record again every 20 ms and searches it as one text, so a line still being
// written can already match. The steady clock keeps the deadline independent of changes to the
// system time. With a timeout of zero the file is never read and the result is false.
bool DemoFixture::WaitForRecord(const std::string& part, std::chrono::seconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (dir_.Read("record.txt").find(part) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::vector<std::string> DemoFixture::Record() const
{
    return SplitLines(dir_.Read("record.txt"));
}

// A final line break adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives
// "a", "" and "b". Empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
