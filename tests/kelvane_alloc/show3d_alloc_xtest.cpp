// A frame whose scene does not change allocates nothing in Show3D: the
// traversal's arrays and the draw order are kept from one drawing to the
// next. Kelvane on real Mesa OpenGL, with every allocation counted.

#include "allocation_counter.h"
#include "gl_test_window.h"
#include "kelvane_host.h"

#include <gtest/gtest.h>

namespace {

int* volatile escaped = nullptr;

TEST(Show3DAllocationTest, SteadyFrameAllocatesNothing)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    ASSERT_EQ(OpenTestGLWindow(kWidth, kHeight), "");
    {
        GLStateCache cache(kWidth, kHeight);
        InstallGLState(&cache);
        KelvaneHost host(&cache);
        ASSERT_TRUE(host.Initialised()) << KelvaneHost::Log();
        {
            // Enough drawables, a quarter of them blended, that the arrays
            // grow several times in the first drawing.
            GroupedRectangles scene(100, 10, 4);
            scene.Frame();
            ASSERT_TRUE(scene.Show());

            long counted = 0;
            for (int frame = 0; frame < 5; ++frame) {
                scene.Frame();
                ResetAllocationCount();
                ASSERT_TRUE(scene.Show());
                counted += CountedAllocations();
            }
            // The count would see an allocation made in between.
            ResetAllocationCount();
            escaped = new int(1);
            delete escaped;
            const long witness = CountedAllocations();

            EXPECT_EQ(counted, 0);
            EXPECT_EQ(witness, 1);
        }
        EXPECT_EQ(KelvaneHost::Log(), "");
        host.Quit();
        InstallGLState(nullptr);
    }
    CloseTestGLWindow();
}

}  // namespace
