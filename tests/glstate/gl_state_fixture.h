#pragma once

#include "gl_recorder.h"
#include "gl_state_cache.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

// A cache for a 640 x 600 screen, installed, with the calls of the install
// and the counters cleared.
class InstalledGLStateTest : public ::testing::Test {
protected:
    static constexpr uint32_t kScreenWidth = 640;
    static constexpr uint32_t kScreenHeight = 600;

    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&cache);
        ClearRecordedGLCalls();
        ResetGLStateCounters();
    }

    void TearDown() override { InstallGLState(nullptr); }

    GLStateCache cache{kScreenWidth, kScreenHeight};
};

inline uint32_t Bits(int32_t value)
{
    return static_cast<uint32_t>(value);
}
