/*
 * Turns the gestures on the setup window into xdotool command lines run through the shell, and
 * returns whether the command exited with 0. The named presses aim inside their widget's
 * SetupLayout rectangle. WaitForSetupWindow has to succeed first, since the presses go to screen
 * positions without looking for a window.
 */
#include "setup_window_driver.h"

#include <cstdlib>
#include <string>

namespace {

using namespace SetupLayout;

bool Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " > /dev/null").c_str()) == 0;
}

std::string Point(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

bool WaitForSetupWindow(std::chrono::seconds timeout)
{
    return std::system(("timeout " + std::to_string(timeout.count()) +
                        " xdotool search --sync --onlyvisible --name '^" + kSetupWindowName +
                        "$' > /dev/null")
                           .c_str()) == 0;
}

bool ClickAt(int x, int y)
{
    return Xdotool("mousemove " + Point(x, y) + " click 1");
}

bool ChooseInComboBox(int boxX, int boxY, int row)
{
    const int x = boxX + 20;
    // Row 1 is the first one below the box: with boxY 10 the press is at y 22 and row 1's release
    // at y 46.
    return Xdotool("mousemove " + Point(x, boxY + kRowHeight / 2) + " mousedown 1 sleep 0.3 " +
                   "mousemove " + Point(x, boxY + row * kRowHeight + kRowHeight / 2) +
                   " sleep 0.3 mouseup 1");
}

bool ToggleFullscreen()
{
    return ClickAt(kFullscreenBoxX + kFullscreenBoxSize / 2,
                   kFullscreenBoxY + kFullscreenBoxSize / 2);
}

// The slider maps the pointer's offset q from its track's first pixel to
// q * 255 / length; this is the first offset that gives value.
bool SetVolumeSlider(int value)
{
    // Rounds up: 128 gives 24830 / 255 = 97, and 97 * 255 / 192 is 128 again, while offset 96
    // would give 127.
    const int offset = (value * kSliderLength + 254) / 255;
    return ClickAt(kSliderX + 1 + offset, kSliderY + 5);
}

bool PressStartDemo()
{
    return ClickAt(kStartX + kStartWidth / 2, kButtonY + 12);
}

bool PressCancel()
{
    return ClickAt(kCancelX + kCancelWidth / 2, kButtonY + 12);
}
