#pragma once

// Kelvane initialised as the player does it, with its GL calls going to the
// GL-call recorder: the fixture of the tests that call effects directly.

#include "gl_recorder.h"
#include "gl_state_cache.h"
#include "kelvane_host.h"
#include "kelvane_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class KelvaneEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&cache);
        ClearRecordedGLCalls();
        host = std::make_unique<KelvaneHost>(&cache);
        ASSERT_TRUE(host->Initialised());
    }

    void TearDown() override
    {
        host.reset();
        InstallGLState(nullptr);
    }

    KelvaneLibrary& Library() { return *::Library(); }
    WorldNode3D& World() { return Library().World(); }
    GroupNode3D* Group(const char* name) { return Library().Groups().Find(name); }
    static const std::string& Log() { return KelvaneHost::Log(); }

    GLStateCache cache{640, 480};
    std::unique_ptr<KelvaneHost> host;
};
