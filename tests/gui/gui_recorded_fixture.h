#pragma once

// A toolkit test against the GL-call recorder: a 320 x 240 GL state cache
// and a painter installed, the install's calls cleared, and the toolkit
// emptied afterwards.

#include "basic_exception.h"
#include "gl_recorder.h"
#include "font_cache.h"
#include "gl_state_cache.h"
#include "gui_container.h"
#include "gui_painter.h"
#include "gui_test_support.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

class RecordedGUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartGLRecording();
        InstallGLState(&cache);
        SetPainter(new GUIPainter());
        ClearRecordedGLCalls();
    }

    void TearDown() override
    {
        EmptyGUIToolkit();
        SetPainter(nullptr);
        InstallGLState(nullptr);
    }

    GLStateCache cache{320, 240};
};

// The same, with SDL's event queue running and the probe log emptied.
class RecordedEventsTest : public RecordedGUITest {
protected:
    void SetUp() override
    {
        RecordedGUITest::SetUp();
        StartSDLEventQueue();
        ProbeLog().clear();
    }
};

// A 320 x 240 "Setup Window" container on the stack whose widgets notify a
// logging controller, with "FreeSerif.ttf" at hand and the default font
// size 16. Every font must be released once its widgets are gone.
class ScreenTest : public RecordedEventsTest {
protected:
    void SetUp() override
    {
        RecordedEventsTest::SetUp();
        Painter().SetDefaultFontSize(16);
        screen = new GUIContainer(&controller, 0, 0, 320, 240, "Setup Window", 0, false);
        controller.container = screen;
        GUISDLHandler::Get().PushUI(screen);
    }

    void TearDown() override
    {
        EmptyGUIToolkit();
        delete screen;
        RunBatch();
        EXPECT_EQ(CachedFontCount(), 0);
        RecordedEventsTest::TearDown();
    }

    template <typename W>
    W* Add(W* widget)
    {
        screen->AddWidget(widget);
        return widget;
    }

    void Click(int x, int y)
    {
        PushPress(x, y);
        PushRelease(x, y);
        RunBatch();
    }

    FontWorkingDirectory directory;
    LoggingController controller;
    GUIContainer* screen = nullptr;
};

inline int CountCalls(const GLCallList& calls, const std::string& name)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const GLCall& c) { return c.name == name; }));
}

inline GLCallList CallsNamed(const GLCallList& calls, const std::string& name)
{
    GLCallList named;
    for (const GLCall& c : calls) {
        if (c.name == name) {
            named.push_back(c);
        }
    }
    return named;
}

// glColor4d of a packed 0xAARRGGBB colour, as the cache sends it.
inline GLCall ColourCall(uint32_t c)
{
    return {"glColor4d",
            {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
             ((c >> 24) & 0xFF) / 255.0}};
}
