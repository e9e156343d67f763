#pragma once

#include <sys/types.h>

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
