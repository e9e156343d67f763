#!/usr/bin/env python3
"""Writes intro.xml, the description of the bundled demo, next to itself
(or to the path given as its argument).

Eight seconds of the test library shapes.so (tests/effect_libs/shapes.cpp):
a background that breathes in colour with the music, and a square that
grows, spins and shrinks in front of it. The background is called first so
that it is drawn first; the morvex package writes the tracks in the reverse
order the player wants.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "python"))
from morvex import Demo, ramp, search_folders, sine, smooth_keys  # noqa: E402

# shapes.so is a library of the tests; its catalogue lies beside its source.
# The music's chord changes every second: a beat of 60 a minute.
demo = Demo(music="intro.ogg", bpm=60, length=8, author="The Morvex developers",
            comment="Made by demos/intro/generate-description.py: edit that and run it again.",
            library_path=search_folders() + [os.path.join(HERE, "..", "..", "tests",
                                                          "effect_libs")])

# Red breathes over two chords and green with every chord, a quarter of a
# breath ahead; blue rises to the middle of the demo and falls again.
demo.ClearScreen(red=sine(40, demo.beats(2), centre=50),
                 green=sine(30, demo.beats(1), centre=40, at=-demo.beats(0.25)),
                 blue=smooth_keys((0, 40), (4, 140), (8, 20)))

# The square turns twice round over its seven seconds, grows to 0.6 of the
# picture's half height and shrinks back by way of 0.45; its red pulses
# a little round 200 with the chords.
SQUARE_START, SQUARE_END = 0.5, 7.5
demo.SpinQuad(angle=ramp(0, 720),
              size=smooth_keys((SQUARE_START, 0), (2, 0.6), (6, 0.45), (SQUARE_END, 0)),
              red=200 + sine(55, demo.beats(1), at=SQUARE_START), green=180, blue=60,
              start=SQUARE_START, end=SQUARE_END)

demo.write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "intro.xml"))
