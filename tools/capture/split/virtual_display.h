#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

// An X display of its own for a capture process on a machine without one:
// an Xvfb server that picks a free display number. It ends with the object.
class VirtualDisplay {
public:
    // A screen of width x height; throws std::runtime_error with the reason
    // when Xvfb cannot be started or names no display.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", for DISPLAY.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A display for a capture whose window is width x height (0 x 0: the size in
// SDL.ini, not known yet): large enough for any window SDL.ini is likely to
// ask for.
std::unique_ptr<VirtualDisplay> CaptureDisplay(int width, int height);
