#include "split_demos.h"

#include "capture_run.h"
#include "description_parts.h"
#include "music_script.h"

#include <gtest/gtest.h>

void PrepareEndedFlock(const DemoFixture& demo)
{
    demo.LinkFile(FLOCK_MODULE, "Flock.so");
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.LinkFile(std::string(MORVEX_SOURCE_DIR) + "/tests/capture/flock-ended.xml", "demo.xml");
    ASSERT_TRUE(MakeMusic({demo.Dir().File("flock-120bpm.ogg"), "20"}));
    demo.WriteDisplayConfig(kSmallWindow);
}

void PrepareKelvaneDemo(const DemoFixture& demo)
{
    PrepareGoldenDemo(demo);
    demo.Dir().Write("demo.xml", GoldenDescription());
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::vector<std::string> DifferingFiles(const std::string& one, const std::string& other)
{
    std::vector<std::string> differing;
    const auto names = FilesIn(one);
    if (names != FilesIn(other))
        differing.push_back("the names");
    for (const std::string& name : names)
        if (ReadWholeFile(one + "/" + name) != ReadWholeFile(other + "/" + name))
            differing.push_back(name);
    return differing;
}
