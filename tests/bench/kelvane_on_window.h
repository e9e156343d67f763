#pragma once

// Kelvane initialised on a real GL window for one benchmark (run it under
// Xvfb); the benchmark is skipped without a display.

#include "gl_test_window.h"
#include "kelvane_host.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

class KelvaneOnWindow {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    KelvaneOnWindow() : cache_(kWidth, kHeight)
    {
        static const std::string windowError = OpenTestGLWindow(kWidth, kHeight);
        error_ = windowError;
        if (!error_.empty())
            return;
        InstallGLState(&cache_);
        host_ = std::make_unique<KelvaneHost>(&cache_);
    }

    ~KelvaneOnWindow()
    {
        host_.reset();
        InstallGLState(nullptr);
    }

    bool Ready(benchmark::State& state) const
    {
        if (!error_.empty())
            state.SkipWithError(("no GL window: " + error_).c_str());
        return error_.empty();
    }

    KelvaneHost& Host() { return *host_; }

private:
    GLStateCache cache_;
    std::string error_;
    std::unique_ptr<KelvaneHost> host_;
};
