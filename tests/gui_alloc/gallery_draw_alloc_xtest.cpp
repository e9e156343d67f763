// Drawing the toolkit allocates nothing: every widget of the gallery, text
// included, with a combo list open, redrawn on real Mesa OpenGL while every
// allocation of the program is counted.

#include "allocation_counter.h"
#include "gallery_scene.h"
#include "gl_test_window.h"
#include "gui_sdl_handler.h"
#include "gui_test_support.h"

#include <gtest/gtest.h>

namespace {

int* volatile escaped = nullptr;

TEST(GalleryDrawAllocationTest, RedrawingAllocatesNothing)
{
    ASSERT_EQ(OpenTestGLWindow(kGalleryWidth, kGalleryHeight), "");
    {
        FontWorkingDirectory directory;
        GUIScreen screen(kGalleryWidth, kGalleryHeight);
        Gallery gallery;
        GUIMouseState press{GalleryLayout::kComboX + 5, GalleryLayout::kComboY + 5,
                            GalleryLayout::kComboX + 5, GalleryLayout::kComboY + 5, 1, kMousePress};
        ASSERT_TRUE(gallery.Root().FindWidget(40)->OnMouse(0, 0, press));
        ASSERT_EQ(GUISDLHandler::Get().GetUICount(), 2);
        gallery.Scroller().scrollY = 37;
        screen.Redraw();

        ResetAllocationCount();
        for (int frame = 0; frame < 20; ++frame) {
            screen.Redraw();
        }
        const long counted = CountedAllocations();
        // The count would see an allocation made in between.
        escaped = new int(1);
        delete escaped;

        EXPECT_EQ(counted, 0);
        EXPECT_EQ(CountedAllocations(), 1);
        GUISDLHandler::Get().PopUI();
    }
    CloseTestGLWindow();
}

}  // namespace
