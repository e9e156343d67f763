#pragma once

// A fixture for Kelvane on a real OpenGL window under Xvfb: a 640 x 480
// window opened once per test suite, the window's GL state cache installed
// and Kelvane initialised on it as the player does it.
#include "gl_test_window.h"
#include "kelvane_host.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

class KelvaneWindow : public ::testing::Test {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

protected:
    static void SetUpTestSuite() { windowError = OpenTestGLWindow(kWidth, kHeight); }
    static void TearDownTestSuite() { CloseTestGLWindow(); }

    void SetUp() override
    {
        ASSERT_TRUE(windowError.empty()) << windowError;
        InstallGLState(&cache);
        while (glGetError() != GL_NO_ERROR) {
        }
        host = std::make_unique<KelvaneHost>(&cache);
        ASSERT_TRUE(host->Initialised());
    }

    void TearDown() override
    {
        host.reset();
        InstallGLState(nullptr);
    }

    static inline std::string windowError;
    GLStateCache cache{kWidth, kHeight};
    std::unique_ptr<KelvaneHost> host;
};
