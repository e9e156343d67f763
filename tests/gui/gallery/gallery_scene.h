#pragma once

// A small gallery of every widget of the toolkit in a 400 x 300 window: the
// scene of the screenshot test, the allocation test, the draw benchmarks
// and the gallery program that a person (or xdotool) can drive.

#include "gui_container.h"
#include "gui_screen.h"
#include "gui_widget.h"

#include <cstdio>

constexpr int kGalleryWidth = 400;
constexpr int kGalleryHeight = 300;

// Where the widgets are (window pixels), for tests and scripts.
namespace GalleryLayout {
constexpr int kBackground = 0xFF303030;
constexpr int kPressButtonX = 10, kPressButtonY = 35, kPressButtonW = 90;  // id 10, 24 high
constexpr uint32_t kPressButtonColour = 0xFF705050;
constexpr int kStartButtonX = 110, kStartButtonY = 35, kStartButtonW = 80;  // id 11
constexpr uint32_t kStartButtonColour = 0xFF507050;
constexpr int kComboX = 210, kComboY = 35, kComboW = 100;  // id 40, rows 24 high
constexpr uint32_t kComboColour = 0xFF505050;
constexpr int kCheckedX = 10, kCheckedY = 75, kCheckSize = 17;  // id 20
constexpr int kUncheckedX = 40, kUncheckedY = 75;               // id 21
constexpr int kSliderX = 10, kSliderY = 105, kSliderLength = 192;  // id 30, 0..255
constexpr int kVSliderX = 370, kVSliderY = 35, kVSliderLength = 120;  // id 31, 0..100
constexpr int kScrollX = 10, kScrollY = 130, kScrollW = 200, kScrollH = 100;  // id 50
constexpr uint32_t kScrollPanelColour = 0xFF404060;
constexpr int kSecondComboX = 230, kSecondComboY = 150, kSecondComboW = 120;  // id 41
}  // namespace GalleryLayout

// Prints one line per notification ("button 10", "check 20 0", "slider 30
// 200", "combo 40 2") when given a stream.
class GalleryController : public GUIController {
public:
    explicit GalleryController(std::FILE* out) : out_(out) {}
    void Build(GUIContainer* target) override;
    void OnWidgetEvent(GUIWidget* widget, int32_t id, void* data) override;

private:
    std::FILE* out_;
};

// The gallery's container, built and pushed; popped and deleted (with the
// deferred deletions run) on destruction. Needs an installed painter and
// "FreeSerif.ttf" in the working directory.
class Gallery {
public:
    explicit Gallery(std::FILE* out = nullptr);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    GUIContainer& Root() { return *root_; }
    GUIContainer& Scroller();

private:
    GalleryController controller_;
    GUIContainer* root_;
};
