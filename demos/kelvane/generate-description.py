#!/usr/bin/env python3
"""Writes kelvane.xml, the description of the Kelvane demo, next to itself
(or to the path given as its argument).

Nested groups turn under a drifting camera: a stage that sways, a sun of
additive light spinning on it, three arms carrying tumbling planets with
their moons and glass panes, and large slow panes far behind; a
kaleidoscope winds a spiral stair of petals behind the sun, and a crown
spinning over the sun is copied onto every planet. Everything is made of
Kelvane's group, kaleidoscope, copy, camera, rectangle and show effects,
with a glare, a blur and a moment of inverted colours from its
post-processing effects.

The effects are called in the order they run in every frame: the scene is
cleared and the camera placed, the groups are made from the outermost in,
the rectangles hang themselves in them, Show3D draws the world and the
post-processing works on what it drew. The morvex package writes the tracks
in the reverse order the player wants.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "python"))
from morvex import Demo, sine, smooth_keys, spin, turn  # noqa: E402

demo = Demo(music="kelvane.ogg", bpm=120, length=20, author="The Morvex developers",
            comment="Made by demos/kelvane/generate-description.py: edit that and run it again.")
END = demo.length


def rises_and_falls(start, end, rise, value):
    """A smooth curve from 0 up to value over rise seconds after start,
    and down to 0 again over the last rise seconds before end."""
    return smooth_keys((start, 0), (start + rise, value), (end - rise, value), (end, 0))


demo.Clear3D()

# The camera drifts sideways and up and down, turned a little so that it
# keeps looking at the middle, and comes closer and goes back once.
demo.SetCamera3D(position=(sine(4, 11), sine(2.5, 7), sine(8, 20, centre=38)),
                 rotation=(sine(-0.032, 7), sine(0.052, 11), 0, 1),
                 aspect=1.3333, near=4, far=10000)

# The stage sways about x and y (small quaternion parts beside a w of 1
# make a tilt of up to about 35 degrees); everything else hangs in it.
demo.Make3DGroup(name="stage", rotation=(sine(0.3, 13), sine(0.25, 17, at=-4), 0, 1))

# The sun turns once every 8 s and breathes in and out with the demo.
demo.Make3DGroup(name="sun", parent="stage", rotation=spin(8),
                 scale=rises_and_falls(0, END, 2, 1))

# A ring of small lights around everything, turning the other way. Its
# scale would shrink away two seconds after the demo's end.
demo.Make3DGroup(name="ring", parent="stage", rotation=spin(-12, at=2),
                 scale=smooth_keys((2, 0), (5, 1), (20, 1), (22, 0)), start=2)

# A kaleidoscope: a spiral stair of 24 warm petals behind the sun, each
# copy turned 30 degrees further and set 0.1 units deeper than the one
# before; the copy count climbs from 0 to 24 over the first six seconds.
demo.Make3DKaleido(name="rosette", parent="stage", position=(0, 0, -2), rotation=spin(24),
                   copies=smooth_keys((0, 0), (6, 24), (20, 24)),
                   step_position=(0, 0, -0.1), step_rotation=turn(30))

# A crown spinning over the sun.
demo.Make3DGroup(name="crown", parent="sun", position=(0, 0, 1.2), rotation=spin(2))

# Three arms, each turned a third of the way further, holding a planet that
# tumbles about its own x axis and a moon that circles it; they come out
# one after another. They are called from the last arm to the first, the
# order in which this demo's tracks have always run.
ARMS = [(k, 1 + 1.5 * k, colour) for k, colour in
        enumerate([(40, 200, 190), (220, 60, 170), (240, 190, 40)])]
for k, start, _ in reversed(ARMS):
    demo.Make3DGroup(name=f"arm{k}", parent="sun", rotation=turn(120 * k), start=start)
for k, start, _ in reversed(ARMS):
    demo.Make3DGroup(name=f"planet{k}", parent=f"arm{k}", position=(6, 0, 0),
                     rotation=spin(3 + 0.7 * k, "x", at=start),
                     scale=rises_and_falls(start, END, 1.5, 1), start=start)
for k, start, _ in reversed(ARMS):
    demo.Make3DGroup(name=f"moon{k}", parent=f"planet{k}", position=(2.5, 0, 1),
                     rotation=spin(1.2, at=start), scale=0.4, start=start)

# The crown is also drawn on every planet, once all three have come out.
# The copy runs after the planets' own events have emptied them, like the
# rectangles.
demo.CopyGroupToGroups(source="crown", destination1="planet0", destination2="planet1",
                       destination3="planet2", start=4.2)
for k in reversed(range(3)):
    angle = 2 * math.pi * k / 3
    demo.Rectangle3D(group="crown", colour=(250, 250, 210),
                     position=(0.9 * math.cos(angle), 0.9 * math.sin(angle), 0), scale=0.25)

# The rosette's petal.
demo.Rectangle3D(group="rosette", size=(2, 6), colour=(255, 170, 90), alpha=110, blend="add",
                 position=(3.6, 0, 0), scale=0.4)

# Panes far behind, drifting slowly in the world itself.
PANES = [((70, 40, 170), (-9, 5), -16), ((20, 110, 150), (8, -4), -20),
         ((110, 30, 120), (10, 7), -24), ((30, 60, 140), (-7, -8), -18)]
for k, (colour, (x, y), z) in reversed(list(enumerate(PANES))):
    demo.Rectangle3D(size=(14, 14), colour=colour, alpha=70, blend="alpha",
                     position=(sine(1.5, 9 + 2 * k, centre=x), sine(1.5, 11 - k, centre=y, at=-2),
                               z),
                     rotation=spin(30 + 7 * k if k % 2 else -36))

# Each planet a square with a glass pane a little behind it (never in its
# plane), and its moon a white square.
for k, start, colour in reversed(ARMS):
    demo.Rectangle3D(group=f"moon{k}", colour=(235, 235, 255), start=start)
    demo.Rectangle3D(group=f"planet{k}", size=(4, 4), colour=colour, alpha=90, blend="alpha",
                     position=(0, 0, -0.3), rotation=turn(45), start=start)
    demo.Rectangle3D(group=f"planet{k}", colour=colour, start=start)

# The ring's eight lights, twinkling one after another.
for k in reversed(range(8)):
    angle = 2 * math.pi * k / 8
    demo.Rectangle3D(group="ring", colour=(120, 200, 255),
                     alpha=sine(60, 1, centre=140, at=2 - 0.125 * k), blend="add",
                     position=(10.5 * math.cos(angle), 10.5 * math.sin(angle), 0),
                     rotation=turn(45 + 45 * k), scale=0.3, start=2)

# The sun: two additive squares turning against each other, breathing with
# the music's two beats a second.
demo.Rectangle3D(group="sun", size=(4, 4), colour=(255, 220, 120), alpha=210, blend="add",
                 rotation=spin(-3), scale=0.8)
demo.Rectangle3D(group="sun", size=(6, 6), colour=(255, 150, 60),
                 alpha=sine(50, demo.beats(1), centre=150), blend="add")

# The world, on a background that fades in from black and out again.
demo.Show3D(width=0, height=0, clear=True, red=rises_and_falls(0, END, 2, 8),
            green=rises_and_falls(0, END, 2, 10), blue=rises_and_falls(0, END, 2, 36))

# Post-processing, after Show3D in every frame. A glare makes the sun and
# the lights glow (what is brighter than 150/256 is blurred 1 to 40 pixels
# wide and added, twice as bright along y); later the whole picture blurs
# out and back; and for a moment every colour is inverted.
demo.PostGlare(threshold=150 / 256, width=smooth_keys((3, 1), (4.5, 40), (7.5, 40), (9, 1)),
               additive=2, start=3, end=9)
demo.PostBlurPrecise(width_x=smooth_keys((9.5, 1), (11, 24), (12.5, 1)),
                     width_y=smooth_keys((9.5, 1), (11, 16), (12.5, 1)), step=1,
                     start=9.5, end=12.5)
demo.InvertColors(start=13, end=13.7)

demo.write(sys.argv[1] if len(sys.argv) > 1 else
           os.path.join(os.path.dirname(os.path.abspath(__file__)), "kelvane.xml"))
