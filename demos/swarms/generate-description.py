#!/usr/bin/env python3
"""Writes swarms.xml, the description of the swarm demo, next to itself
(or to the path given as its argument).

Kelvane's swarm groups and ribbons drawn from the swarms of the test 'SWRM'
producer (tests/effect_libs/swarms.cpp, built as swarms.so): lanterns that
light up one by one on the particles of grid12, a rainbow ring of ribbon
dashes (ring48, a moving swarm, turned by the producer's MoveSwarm), a
spiral of ten thousand particles drawn as a see-through ribbon (cloud10000,
a stable swarm), and a ring of white squares made by a kaleidoscope.

The effects are called in the order they run in every frame: the scene is
cleared and the camera placed, the producer turns its ring, the groups are
made from the outermost in, the squares and ribbons hang themselves in them
and Show3D draws the world. The morvex package writes the tracks in the
reverse order the player wants.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "python"))
from morvex import Demo, ramp, search_folders, sine, spin, turn  # noqa: E402

# swarms.so is a library of the tests; its catalogue lies beside its source.
demo = Demo(music="swarms.ogg", bpm=120, length=14, author="The Morvex developers",
            comment="Made by demos/swarms/generate-description.py: edit that and run it again.",
            library_path=search_folders() + [os.path.join(HERE, "..", "..", "tests",
                                                          "effect_libs")])

demo.Clear3D()
demo.SetCamera3D(position=(sine(0.7, 13), sine(0.5, 9), 0), aspect=1.3333, near=4, far=10000)

# The rainbow ring: ring48 turned by the producer (a moving swarm: Kelvane
# builds its ribbon anew every frame).
demo.MoveSwarm(name="ring48", turn=ramp(0, 540))

# The stage sways gently; everything hangs in it, 20 units in front of the
# camera.
demo.Make3DGroup(name="stage", position=(0, 0, -20),
                 rotation=(sine(0.12, 9), sine(0.09, 11), 0, 1))

# A halo of sixteen white squares around everything, made by a kaleidoscope
# whose step turns by 22.5 degrees.
demo.Make3DKaleido(name="halo", parent="stage", rotation=spin(-20), copies=16,
                   step_rotation=turn(22.5))

# Lanterns on the twelve particles of grid12, lighting up one by one: the
# copy count climbs from 0 to 12 over six seconds; each copy is turned 30
# degrees more than the one before, and spins with the group.
demo.MakeSwarmGroup(name="lanterns", swarm="grid12", parent="stage", position=(0, 0.5, 0),
                    rotation=spin(7), scale=1.5, copies=ramp(0, 26), step_rotation=turn(30))

demo.Rectangle3D(group="halo", colour=(235, 235, 255), position=(3.6, 0, 0), scale=0.1)
demo.Rectangle3D(group="lanterns", colour=(255, 230, 150), position=(0, 0, -0.1), alpha=200,
                 blend="add", scale=0.22)
demo.Rectangle3D(group="lanterns", colour=(255, 200, 80), scale=0.12)

# The ring in dashes of six particles.
demo.ShowRibbons3D(swarm="ring48", group="stage", ribbon_width=0.4, segment=6,
                   position=(0, 0, 0.3), scale=0.8)

# The spiral: cloud10000 as one see-through ribbon in segments of 40,
# tumbling slowly about x (a stable swarm: built once, colours refreshed).
demo.ShowRibbons3D(swarm="cloud10000", group="stage", ribbon_width=0.15, segment=40,
                   position=(0, 0, -1.5), rotation=(sine(0.3, 16), 0, 0, 1), alpha=110,
                   blend="alpha", scale=0.7)

demo.Show3D(width=0, height=0, red=6, green=4, blue=22)

demo.write(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "swarms.xml"))
