#!/usr/bin/env python3
"""Writes flock.xml, the description of the flock demo, next to itself
(or to the path given as its argument).

A flock of Flock.so (MakeSwarm) drawn by Kelvane twice: as ribbons along
the trails the birds leave, and as a swarm group that hangs a small
glowing square on the trail points of four birds. Everything pulses on the
beats of the demo's own music: Flock.so finds them in flock-120bpm.ogg at
start-up (the text "beats:flock-120bpm.ogg" names them), and beat curves
read them: the ribbons widen, the squares swell and the background flashes
on every beat. scripts/make-music.sh makes the music (a chord and a drum at
120 beats per minute, from its name); scripts/prepare-demo.sh runs it when
the music is missing.

The effects are called in the order they run in every frame: the scene is
cleared and the camera placed, the flock flies (before everything that
draws it, so that it is there in each frame), the groups are made, the
squares and the ribbons hang themselves in them and Show3D draws the world.
The morvex package writes the tracks in the reverse order the player wants.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "python"))
from morvex import Demo, beat, sine, spin, turn  # noqa: E402

MUSIC = "flock-120bpm.ogg"
demo = Demo(music=MUSIC, bpm=120, length=20, author="The Morvex developers",
            comment="Made by demos/flock/generate-description.py: edit that and run it again.")


def on_beat(low, high):
    """low between beats, high on a beat of the music."""
    return beat("beats:" + MUSIC, low, high)


demo.Clear3D()
demo.SetCamera3D(position=(sine(1.5, 17), sine(0.8, 11), 0), aspect=1.3333, near=4, far=10000)

# 400 birds around the stage's centre, in rainbow colours: a ball of 4
# units, birds keeping 0.35 units apart, flying 2.5 units a second, each
# handed out as a trail of 16 points (where it was over the last 0.45 s).
TRAIL = 16
demo.MakeSwarm(name="flock", count=400, seed=2024, size=4, spacing=0.35, speed=2.5,
               separation=1, alignment=1, cohesion=1, colours=1, trail=TRAIL)

# The stage: 20 units in front of the camera, turning slowly about y.
demo.Make3DGroup(name="stage", position=(0, 0, -20), rotation=spin(30, "y"))

# A swarm group on the trail points of the first four birds, each copy
# turned a little more than the one before, carrying a small square that
# swells on the beat: beads along four of the ribbons.
demo.MakeSwarmGroup(name="lanterns", swarm="flock", parent="stage", copies=4 * TRAIL,
                    step_rotation=turn(10))
demo.Rectangle3D(group="lanterns", colour=(255, 150, 40), scale=on_beat(0.08, 0.22))

# The ribbons: one strip along each bird's trail, additive, widening on
# the beat.
demo.ShowRibbons3D(swarm="flock", group="stage", ribbon_width=on_beat(0.05, 0.2),
                   segment=TRAIL, alpha=130, blend="add")

# The background flashes blue on the beat.
demo.Show3D(width=0, height=0, red=on_beat(4, 20), green=on_beat(6, 30),
            blue=on_beat(16, 70))

demo.write(sys.argv[1] if len(sys.argv) > 1 else
           os.path.join(os.path.dirname(os.path.abspath(__file__)), "flock.xml"))
