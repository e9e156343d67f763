#pragma once

// The player's setup window driven through X as a person would, with
// xdotool: found by its caption, its widgets pressed where they are drawn.
// Without a window manager the window sits at +0+0, so window pixels are
// screen pixels.

#include <chrono>

// The setup window's caption as the README names it, the name xdotool finds.
constexpr char kSetupWindowName[] = "Morvex Setup";

// Where the setup window's widgets are, in window pixels.
namespace SetupLayout {
constexpr int kSetupWidth = 320, kSetupHeight = 240;
constexpr int kRowHeight = 24;  // of a combo box and of the rows of its open list
constexpr int kAspectBoxX = 265, kAspectBoxY = 10;
constexpr int kResolutionBoxX = 215, kResolutionBoxY = 45;
constexpr int kGammaBoxX = 205, kGammaBoxY = 80;
constexpr int kFullscreenBoxX = 297, kFullscreenBoxY = 115, kFullscreenBoxSize = 17;
constexpr int kSliderX = 120, kSliderY = 150, kSliderLength = 192;
constexpr int kCancelX = 50, kCancelWidth = 70;
constexpr int kStartX = 150, kStartWidth = 100;
constexpr int kButtonY = 200;
}  // namespace SetupLayout

// Waits until a window with the setup window's caption is shown.
bool WaitForSetupWindow(std::chrono::seconds timeout = std::chrono::seconds(30));

// Moves the pointer to (x, y) and clicks the left button there.
bool ClickAt(int x, int y);
// Chooses a row of a combo box's list: a press on the box, a pause, the
// pointer to the row, a pause, the release, so that the three never fall
// into one batch of events (a quick click would pick the first row).
bool ChooseInComboBox(int boxX, int boxY, int row);
bool ToggleFullscreen();
// Presses the volume slider where it sets value (0 to 255).
bool SetVolumeSlider(int value);
bool PressStartDemo();
bool PressCancel();
