#!/usr/bin/env python3
"""Writes swarms.xml, the description of the swarm demo, next to itself.

Kelvane's swarm groups and ribbons drawn from the swarms of the test 'SWRM'
producer (tests/effect_libs/swarms.cpp, built as swarms.so): lanterns that
light up one by one on the particles of grid12, a rainbow ring of ribbon
dashes (ring48, a moving swarm, turned by the producer's MoveSwarm), a
spiral of ten thousand particles drawn as a see-through ribbon (cloud10000,
a stable swarm), and a ring of white squares made by a kaleidoscope.

Tracks are called from the last to the first in every frame, so the file
lists them in the reverse of the order they must run in: Show3D first, then
the ribbons and rectangles, then the groups, then the producer's effects,
the camera, and Clear3D last.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from description_parts import (FULL, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ZERO,
                               Texts, c, event as any_event, library, ramp, sine, track,
                               turning, write_description)

RUNNING_TIME = 14000
KELVANE, SWARMS = "Kelvane.so", "swarms.so"

texts = Texts()
name = texts.name


def event(library_file, function, params, start=0, end=RUNNING_TIME):
    return any_event(library_file, function, params, start, end)


def square(group, color, alpha, blend, scale, position=(0, 0, 0)):
    return event(KELVANE, "Rectangle3D",
                 [c(2), c(2)] + [c(v) for v in color] + [c(v) for v in position] +
                 [c(0)] * 4 + [c(alpha), c(blend[0]), c(blend[1]), c(scale), c(group), c(0)])


world = 1
stage = name("stage")
lanterns = name("lanterns")
halo = name("halo")
grid12, ring48, cloud = name("grid12"), name("ring48"), name("cloud10000")

# The stage sways gently; everything hangs in it, 20 units in front of the
# camera.
stage_group = event(KELVANE, "Make3DGroup",
                    [c(stage), c(0), c(0), c(-20000), sine(12000, 9000), sine(9000, 11000),
                     c(0), c(FULL), c(FULL), c(0), c(0)])

# Lanterns on the twelve particles of grid12, lighting up one by one: the
# copy count climbs from 0 to 12 over six seconds; each copy is turned 30
# degrees more than the one before, and spins with the group.
lantern_group = event(KELVANE, "MakeSwarmGroup",
                      [c(lanterns), c(grid12), c(0), c(500), c(0)] + turning(2, 7000) +
                      [c(150000), c(stage), c(0), ramp(0, 26), c(0),
                       c(0), c(0), c(0), c(0), c(0), c(25882), c(96593), c(FULL)])
lantern = square(lanterns, (255, 200, 80), 255, (GL_ONE, GL_ZERO), 12000)
lantern_glow = square(lanterns, (255, 230, 150), 200, (GL_SRC_ALPHA, GL_ONE), 22000,
                      (0, 0, -100))

# A halo of sixteen white squares around everything, made by a kaleidoscope
# whose step turns by 22.5 degrees.
halo_group = event(KELVANE, "Make3DKaleido",
                   [c(halo), c(0), c(0), c(0)] + turning(2, -20000) +
                   [c(FULL), c(stage), c(0), c(16), c(0),
                    c(0), c(0), c(0), c(0), c(0), c(19509), c(98079), c(FULL)])
halo_square = square(halo, (235, 235, 255), 255, (GL_ONE, GL_ZERO), 10000, (3600, 0, 0))

# The rainbow ring: ring48 in dashes of six particles, turned by the
# producer (a moving swarm: Kelvane builds its ribbon anew every frame).
ring_turn = event(SWARMS, "MoveSwarm", [c(ring48), c(0), c(0), c(0), ramp(0, 540000)])
ring_ribbon = event(KELVANE, "ShowRibbons3D",
                    [c(ring48), c(8), c(6), c(0), c(0), c(300), c(0), c(0), c(0), c(0),
                     c(255), c(GL_ONE), c(GL_ZERO), c(80000), c(stage), c(0)])

# The spiral: cloud10000 as one see-through ribbon in segments of 40,
# tumbling slowly about x (a stable swarm: built once, colours refreshed).
spiral = event(KELVANE, "ShowRibbons3D",
               [c(cloud), c(3), c(40), c(0), c(0), c(-1500),
                sine(3000, 16000), c(0), c(0), c(10000),
                c(110), c(GL_SRC_ALPHA), c(GL_ONE_MINUS_SRC_ALPHA), c(70000), c(stage), c(0)])

camera = event(KELVANE, "SetCamera3D",
               [sine(700, 13000), sine(500, 9000), c(0), c(0), c(0), c(0), c(FULL),
                c(13333), c(4), c(10000)])

show = event(KELVANE, "Show3D", [c(0), c(0), c(0), c(0), c(1), c(6), c(4), c(22)])

tracks = [track(t) for t in (show, spiral, ring_ribbon, lantern, lantern_glow, halo_square,
                             lantern_group, halo_group, stage_group, ring_turn, camera,
                             event(KELVANE, "Clear3D", []))]


write_description(
    __file__, "swarms.xml",
    "     Swarm groups and ribbons from the test 'SWRM' producer swarms.so.",
    [library(KELVANE, [("Clear3D", 0), ("Make3DGroup", 11), ("SetCamera3D", 10),
                       ("Show3D", 8), ("Rectangle3D", 18), ("Make3DKaleido", 21),
                       ("MakeSwarmGroup", 22), ("ShowRibbons3D", 16)]),
     library(SWARMS, [("MoveSwarm", 5)])],
    RUNNING_TIME, "swarms.ogg", tracks, texts)
