"""The redundant-call count of scripts/gl_traffic.py on small dumps written
as apitrace writes them."""
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import gl_traffic  # noqa: E402

WINDOW = "glXMakeCurrent(dpy = 0x1, drawable = 5, ctx = 0xa) = True"


def dump(*calls):
    """Numbered dump lines, the window's context made current first."""
    return [f"{number} {call}\n" for number, call in enumerate((WINDOW,) + calls, start=1)]


def redundant(*calls):
    """The redundant calls of the dump, by name."""
    analysis = gl_traffic.analyse(dump(*calls))
    names = {}
    for name, examples in analysis.examples.items():
        names[name] = len(examples)
    return names


class RedundantCalls(unittest.TestCase):
    def test_a_capability_set_twice(self):
        self.assertEqual(redundant("glEnable(cap = GL_BLEND)", "glEnable(cap = GL_BLEND)",
                                   "glDisable(cap = GL_BLEND)"), {"glEnable": 1})

    def test_the_defaults_of_a_new_context_count(self):
        self.assertEqual(redundant("glDisable(cap = GL_DEPTH_TEST)",
                                   "glBlendFunc(sfactor = GL_ONE, dfactor = GL_ZERO)",
                                   "glMatrixMode(mode = GL_MODELVIEW)",
                                   "glBindTexture(target = GL_TEXTURE_2D, texture = 0)"),
                         {"glDisable": 1, "glBlendFunc": 1, "glMatrixMode": 1,
                          "glBindTexture": 1})

    def test_each_context_keeps_its_own_states(self):
        self.assertEqual(redundant(
            "glEnable(cap = GL_BLEND)",
            "glXMakeContextCurrent(dpy = 0x1, draw = 7, read = 7, ctx = 0xb) = True",
            "glEnable(cap = GL_BLEND)",
            "glXMakeContextCurrent(dpy = 0x1, draw = 5, read = 5, ctx = 0xa) = True",
            "glEnable(cap = GL_BLEND)"), {"glEnable": 1})

    def test_colours_compare_as_opengl_keeps_them(self):
        self.assertEqual(redundant(
            "glColor4d(red = 1, green = 1, blue = 1, alpha = 1)",  # the default
            "glColor4ub(red = 255, green = 0, blue = 0, alpha = 255)",
            "glColor4f(red = 1, green = 0, blue = 0, alpha = 1)",
            "glColor3f(red = 1, green = 0, blue = 0)"),
            {"glColor4d": 1, "glColor4f": 1, "glColor3f": 1})

    def test_vertex_colours_and_colour_arrays_are_not_state_settings(self):
        self.assertEqual(redundant(
            "glBegin(mode = GL_QUADS)",
            "glColor4f(red = 1, green = 1, blue = 1, alpha = 1)",
            "glEnd()",
            "glEnableClientState(array = GL_COLOR_ARRAY)",
            "glDrawArrays(mode = GL_QUADS, first = 0, count = 4)",
            "glColor4d(red = 1, green = 1, blue = 1, alpha = 1)"), {})

    def test_a_projection_loaded_again(self):
        frustum = "glFrustum(left = -1, right = 1, bottom = -1, top = 1, zNear = 1, zFar = 9)"
        self.assertEqual(redundant(
            "glMatrixMode(mode = GL_PROJECTION)", "glLoadIdentity()", frustum,
            "glLoadIdentity()", frustum,
            "glLoadIdentity()", "glOrtho(left = 0, right = 8, bottom = 6, top = 0, "
                                "zNear = 1, zFar = -1)"),
            {"glLoadIdentity": 1, "glFrustum": 1})

    def test_the_drawables_size_is_the_first_viewport(self):
        self.assertEqual(redundant(
            "glViewport(x = 0, y = 0, width = 800, height = 600) // fake",
            "glViewport(x = 0, y = 0, width = 800, height = 600)",
            "glViewport(x = 0, y = 0, width = 400, height = 600)"), {"glViewport": 1})

    def test_textures_are_bound_per_unit(self):
        self.assertEqual(redundant(
            "glBindTexture(target = GL_TEXTURE_2D, texture = 3)",
            "glActiveTexture(texture = GL_TEXTURE1)",
            "glBindTexture(target = GL_TEXTURE_2D, texture = 3)",
            "glActiveTexture(texture = GL_TEXTURE0)",
            "glBindTexture(target = GL_TEXTURE_2D, texture = 3)"), {"glBindTexture": 1})

    def test_a_clip_plane_under_another_matrix_is_another_plane(self):
        plane = "glClipPlane(plane = GL_CLIP_DISTANCE0, equation = {-1, 0, 0, 5})"
        self.assertEqual(redundant(plane, "glTranslatef(x = 1, y = 0, z = 0)", plane, plane),
                         {"glClipPlane": 1})


class Frames(unittest.TestCase):
    def test_counts_each_frame_apart_from_start_up_and_shutdown(self):
        swap = "glXSwapBuffers(dpy = 0x1, drawable = 5)"
        blend_on, blend_off = "glEnable(cap = GL_BLEND)", "glDisable(cap = GL_BLEND)"
        analysis = gl_traffic.analyse(dump(
            blend_on, blend_on, swap,                     # start-up: 1 (call 3)
            "glClear(mask = GL_COLOR_BUFFER_BIT)", swap,  # frame 2: none
            blend_off, blend_off, blend_off, swap,        # frame 3: 2 (calls 8, 9)
            blend_on, blend_on))                          # shutdown: 1 (call 12)
        out = io.StringIO()
        self.assertEqual(gl_traffic.report(analysis, 1, out), 2)
        text = out.getvalue()
        self.assertIn("frames traced: 3", text)
        self.assertIn("GL calls per frame (frames 2 to 3): mean 2.0, min 1, max 3", text)
        self.assertIn("redundant state calls per frame: mean 1.00, min 0, max 2, in all 2", text)
        self.assertIn("in the first frame (start-up): 1; in the shutdown: 1", text)
        self.assertIn("glDisable: 2 in the frames\n", text)
        self.assertIn("call 8 in frame 3, after glDisable: GL_BLEND unchanged", text)
        self.assertIn("glEnable: 1 in the first, 1 in the shutdown\n", text)


if __name__ == "__main__":
    unittest.main()
