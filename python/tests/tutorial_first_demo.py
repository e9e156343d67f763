"""The steps of docs/first-demo.md run as written: each script writes its
description, the real linter finds it clean, and the real capture tool
plays one frame of it with the built Kelvane.so and Flock.so, in a folder
prepared by scripts/prepare-demo.sh as the tutorial says. Needs the build
(MORVEX_BUILD_DIR, or build/ of the clone) and an X display."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from tests.png_pixels import read_rgb
from tests.xtest_player import BUILD, CAPTURE, CLONE, LINT, MISSING, tool_environment

STEPS = os.path.join(CLONE, "docs", "first-demo")
TUTORIAL = os.path.join(CLONE, "docs", "first-demo.md")
DESCRIPTION = "first-demo.xml"
# The moment each step is captured at, as the tutorial's pictures are.
MOMENT_MS = "5000"
# What each step's frame must at least hold: distinct colours. The first
# is a square on a plain background; the others add a moving camera,
# additive petals, rainbow ribbons and a glow.
STEP_COLOURS = [("step1.py", 2), ("step2.py", 2), ("step3.py", 3), ("step4.py", 40),
                ("step5.py", 40)]


def move_track(text, function, ahead_of):
    """The description with the track of `function` moved to just before
    the track of `ahead_of` in the file, as a hand-written file might hold
    them."""
    tracks = re.findall(r"  <Track>\n.*?\n  </Track>\n", text, re.S)
    moved = next(t for t in tracks if f'FunctionName="{function}"' in t)
    text = text.replace(moved, "", 1)
    anchor = next(t for t in tracks if f'FunctionName="{ahead_of}"' in t)
    return text.replace(anchor, moved + anchor, 1)


def without_indents(text):
    return "\n".join(line.strip() for line in text.splitlines())


class TutorialCodeTest(unittest.TestCase):
    def test_the_tutorials_python_is_taken_from_the_steps_it_runs(self):
        steps = [without_indents(open(os.path.join(STEPS, name)).read())
                 for name, _ in STEP_COLOURS]
        with open(TUTORIAL) as tutorial:
            blocks = re.findall(r"```python\n(.*?)```", tutorial.read(), re.S)
        self.assertEqual(len(blocks), len(steps))
        for block in blocks:
            with self.subTest(block.splitlines()[0]):
                self.assertTrue(any(without_indents(block) in step for step in steps))


@unittest.skipIf(MISSING, "not built yet, so the tutorial's steps are neither linted nor "
                 "played: " + ", ".join(MISSING))
class FirstDemoStepsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        shutil.copy(os.path.join(CLONE, "demos", "intro", "SDL.ini"), self.folder)

    def run_in_folder(self, *arguments, env=None):
        return subprocess.run(list(arguments), cwd=self.folder, capture_output=True,
                              text=True, timeout=180, env=env or tool_environment())

    def write_step(self, script):
        environment = dict(os.environ, PYTHONPATH=os.path.join(CLONE, "python"))
        written = self.run_in_folder(sys.executable, os.path.join(STEPS, script), DESCRIPTION,
                                     env=environment)
        self.assertEqual(written.returncode, 0, written.stderr)

    def prepare(self):
        """Libraries, font and music next to the description, as the
        tutorial has them put there: each step's own libraries."""
        prepared = self.run_in_folder(os.path.join(CLONE, "scripts", "prepare-demo.sh"),
                                      self.folder, BUILD, env=dict(os.environ))
        self.assertEqual(prepared.returncode, 0, prepared.stderr)
        self.assertTrue(os.path.exists(os.path.join(self.folder, "flock-120bpm.ogg")),
                        prepared.stderr)

    def lint(self):
        return self.run_in_folder(LINT, DESCRIPTION)

    def capture_colours(self, frames):
        """The distinct colours of the frame at the tutorial's moment."""
        log = os.path.join(self.folder, "Errorlog.txt")
        if os.path.exists(log):
            os.remove(log)
        capture = self.run_in_folder(CAPTURE, "--quiet", "--size", "160x120", "--start",
                                     MOMENT_MS, "--end", MOMENT_MS, DESCRIPTION, frames)
        self.assertEqual(capture.returncode, 0, capture.stderr)
        with open(log) as text:
            self.assertEqual(text.read(), "")
        width, height, rows = read_rgb(os.path.join(self.folder, frames, "frame-000000.png"))
        self.assertEqual((width, height), (160, 120))
        return rows, {pixel for row in rows for pixel in row}

    def test_each_step_runs_lints_clean_and_draws(self):
        previous = None
        for script, least in STEP_COLOURS:
            with self.subTest(script):
                self.write_step(script)
                self.prepare()
                lint = self.lint()
                self.assertEqual((lint.returncode, lint.stdout + lint.stderr), (0, ""))
                rows, colours = self.capture_colours("frames-" + script[:-3])
                self.assertGreaterEqual(len(colours), least)
                # Each step adds something to the picture.
                self.assertNotEqual(rows, previous)
                previous = rows

    def test_the_tutorials_misordered_swarm_is_what_the_linter_reports(self):
        self.write_step("step4.py")
        path = os.path.join(self.folder, DESCRIPTION)
        with open(path) as text:
            ordered = text.read()
        # The swarm's track before its ribbons' in the file: it would run
        # after them in every frame.
        with open(path, "w") as text:
            text.write(move_track(ordered, "MakeSwarm", "ShowRibbons3D"))
        self.prepare()
        lint = self.lint()
        self.assertNotEqual(lint.returncode, 0)
        report = [line for line in (lint.stdout + lint.stderr).splitlines()
                  if "before it is made" in line]
        self.assertTrue(report, lint.stdout + lint.stderr)
        with open(TUTORIAL) as tutorial:
            quoted = tutorial.read()
        for line in report:
            self.assertTrue(line in quoted, "docs/first-demo.md does not quote: " + line)


if __name__ == "__main__":
    unittest.main()
