#!/usr/bin/env python3
"""Step 1 of docs/first-demo.md: a square turning in front of the camera,
fading in over the first bar, on a background that pulses every beat.
Writes the description to the path given, or first-demo.xml here."""
import sys

from morvex import Demo, keys, sine, spin


def first_demo():
    """The demo so far, before Show3D draws it: each step adds to this."""
    demo = Demo(music="flock-120bpm.ogg", bpm=120, length=8)
    demo.Clear3D()
    # A group 20 units in front of the camera, turning once every 8 s.
    demo.Make3DGroup(name="stage", position=(0, 0, -20), rotation=spin(8))
    # A 2 by 2 square in it, fading in from bar 0 to bar 1.
    demo.Rectangle3D(group="stage", size=(2, 2), colour="#ff9030",
                     alpha=keys((demo.bar(0), 0), (demo.bar(1), 255)), blend="alpha")
    return demo


def draw(demo):
    """Draws the world on a dark blue that pulses with the beat."""
    demo.Show3D(red=10, green=20, blue=sine(20, demo.beats(1), centre=60))


def output():
    """Where the description goes: the path given, or first-demo.xml."""
    return sys.argv[1] if len(sys.argv) > 1 else "first-demo.xml"


if __name__ == "__main__":
    demo = first_demo()
    draw(demo)
    demo.write(output())
