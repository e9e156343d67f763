/*
 * Makes the showcase's music at the first call that needs it, in a scratch folder that the whole
 * test program shares. PrepareShowcase links that music into a fixture's own directory, along with
 * a copy of any beats stored beside it. KeepShowcaseBeats copies the other way, so it has
 * something to keep only after a run has written its beats file.
 */
#include "showcase_demo.h"

#include "music_script.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The showcase's music, made once for every test of the program.
class SharedMusic {
public:
    SharedMusic() { made_ = MakeMusic({folder_.File("showcase.ogg")}); }
    bool Made() const { return made_; }
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    ScratchDirectory folder_;
    bool made_ = false;
};

const SharedMusic& Music()
{
    static const SharedMusic music;
    return music;
}

}  // namespace

std::string ShowcaseDescription()
{
    return ReadWholeFile(std::string(MORVEX_SOURCE_DIR) + "/demos/showcase/showcase.xml");
}

bool PrepareShowcase(const DemoFixture& demo, int width, int height,
                     const std::string& description)
{
    if (!Music().Made())
        return false;
    demo.LinkFile(KELVANE_MODULE, "Kelvane.so");
    demo.LinkFile(FLOCK_MODULE, "Flock.so");
    demo.LinkFile(Music().File("showcase.ogg"), "showcase.ogg");
    demo.AddSetupFont();
    // There may be no stored beats yet, so a failed copy does not stop the preparation.
    std::error_code ignored;
    fs::copy_file(Music().File("showcase.ogg.beats"), demo.Dir().File("showcase.ogg.beats"),
                  ignored);
    demo.Dir().Write("demo.xml", description.empty() ? ShowcaseDescription() : description);
    demo.WriteDisplayConfig("[video]\nwidth = " + std::to_string(width) + "\nheight = " +
                            std::to_string(height) + "\n[audio]\nenabled = yes\n");
    return true;
}

void KeepShowcaseBeats(const DemoFixture& demo)
{
    std::error_code ignored;
    // Without an overwrite option copy_file fails when the target exists, so the first beats kept
    // stay in place.
    fs::copy_file(demo.Dir().File("showcase.ogg.beats"), Music().File("showcase.ogg.beats"),
                  ignored);
}
