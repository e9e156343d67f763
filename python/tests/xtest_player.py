"""A demo written by the package, checked by the real linter and played
for a frame by the real capture tool with Kelvane. Needs the build (the
folder in MORVEX_BUILD_DIR, or build/ of the clone) and an X display."""
import os
import shutil
import subprocess
import tempfile
import unittest

from morvex import Demo, beat, keys, turn
from tests.png_pixels import read_rgb

CLONE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = os.environ.get("MORVEX_BUILD_DIR", os.path.join(CLONE, "build"))
LINT = os.path.join(BUILD, "tools", "lint", "morvex-lint")
CAPTURE = os.path.join(BUILD, "tools", "capture", "morvex-capture")
KELVANE = os.path.join(BUILD, "kelvane", "Kelvane.so")
FLOCK = os.path.join(BUILD, "flock", "Flock.so")
MISSING = [p for p in (LINT, CAPTURE, KELVANE, FLOCK) if not os.path.exists(p)]
SDL_INI = "[video]\nwidth = 160\nheight = 120\n[audio]\nenabled = no\n"


def tool_environment():
    """The environment of the tools: a sanitizer build's test command names
    what they must have preloaded (see tests/sanitizers/keep_modules.c)."""
    environment = dict(os.environ)
    preload = os.environ.get("MORVEX_TOOL_PRELOAD")
    if preload:
        environment["LD_PRELOAD"] = ":".join(
            p for p in (preload, os.environ.get("LD_PRELOAD")) if p)
    return environment


def write_small_demo(folder):
    """Two seconds: a square in a turned group, its red rising from 0 to
    255 over the first bar at 120 BPM. Called in an order the tracks cannot
    run in: the square before its group, Clear3D last."""
    demo = Demo(music="music.ogg", bpm=120, length=2)
    demo.Rectangle3D(group="stage", size=(2, 2), green=0x40, blue=0xc0,
                     red=keys((demo.bar(0), 0), (demo.bar(1), 255)))
    demo.Make3DGroup(name="stage", position=(0, 0, -10), rotation=turn(5))
    demo.Show3D(clear=True)
    demo.Clear3D()
    demo.write(os.path.join(folder, "small.xml"))


def write_resource_demo(folder):
    """A beat, a swarm, groups and a render texture, each called after
    what uses it: the tracks must be turned round for every one of them."""
    demo = Demo(music="music.ogg", bpm=120, length=2)
    demo.ShowRibbons3D(swarm="flock", ribbon_width=beat("kick", 0.1, 0.3), group="lantern")
    demo.MakeSwarmGroup(name="lantern", swarm="flock", parent="stage", copies=8)
    demo.Make3DGroup(name="stage", position=(0, 0, -12))
    demo.MakeSwarm(name="flock", count=50, trail=8)
    demo.MakeBeat(name="kick", tempo=120, first_beat=demo.bar(0))
    demo.ShowTexture(texture="Render2", left=0.6, top=0.6, size=(0.3, 0.3))
    demo.Show3D(to_texture=True, texture="Render2", size=(256, 192))
    demo.Show3D()
    demo.Clear3D()
    demo.write(os.path.join(folder, "resources.xml"))
    return demo


@unittest.skipIf(MISSING, "not built yet, so the description is neither linted nor played: "
                 + ", ".join(MISSING))
class PlayerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        os.symlink(KELVANE, os.path.join(self.folder, "Kelvane.so"))
        os.symlink(FLOCK, os.path.join(self.folder, "Flock.so"))
        with open(os.path.join(self.folder, "SDL.ini"), "w") as ini:
            ini.write(SDL_INI)
        subprocess.run([os.path.join(CLONE, "scripts", "make-music.sh"),
                        os.path.join(self.folder, "music.ogg"), "2"], check=True,
                       capture_output=True)
        write_small_demo(self.folder)

    def run_tool(self, *arguments):
        return subprocess.run(list(arguments), cwd=self.folder, capture_output=True,
                              text=True, timeout=120, env=tool_environment())

    def test_the_linter_finds_the_description_clean(self):
        lint = self.run_tool(LINT, "small.xml")
        self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, ""))

    def test_makers_run_before_users_as_the_linter_sees_it(self):
        demo = write_resource_demo(self.folder)
        lint = self.run_tool(LINT, "resources.xml")
        self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, ""))
        self.assertEqual([e.effect.name for e in demo.run_order()],
                         ["Clear3D", "Make3DGroup", "MakeSwarm", "MakeSwarmGroup", "MakeBeat",
                          "ShowRibbons3D", "Show3D", "ShowTexture", "Show3D"])

    def test_one_frame_shows_the_square_in_its_group(self):
        capture = self.run_tool(CAPTURE, "--quiet", "--start", "1500", "--end", "1500",
                                "small.xml", "frames")
        self.assertEqual(capture.returncode, 0, capture.stderr)
        with open(os.path.join(self.folder, "Errorlog.txt")) as log:
            self.assertEqual(log.read(), "")
        width, height, rows = read_rgb(os.path.join(self.folder, "frames", "frame-000000.png"))
        self.assertEqual((width, height), (160, 120))
        # Three quarters of the way from bar 0 to bar 1 the red word is 191.
        red, green, blue = rows[height // 2][width // 2]
        self.assertLessEqual(abs(red - 191), 2)
        self.assertEqual((green, blue), (0x40, 0xc0))
        self.assertEqual(rows[2][2], (0, 0, 0))


if __name__ == "__main__":
    unittest.main()
