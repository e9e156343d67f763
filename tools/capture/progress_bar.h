#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

// The capture's progress on standard error: frames done, frames per second
// and the time left. On a terminal one line is redrawn in place a few times
// a second; elsewhere (a script's log) a line is written every few seconds.
class ProgressBar {
public:
    ProgressBar(uint64_t total, bool shown, std::FILE* out = stderr);

    void Update(uint64_t done);
    // The last line, ended.
    void Finish(uint64_t done);
    double Seconds() const;

private:
    void Show(uint64_t done, bool last);

    uint64_t total_;
    bool shown_;
    bool terminal_;
    std::FILE* out_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shownAt_;
};

// "[#####.....]  500/1000 frames   48.1 fps   0:10 left" for done of total
// frames after seconds.
std::string FormatProgress(uint64_t done, uint64_t total, double seconds);
