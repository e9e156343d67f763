#!/usr/bin/env python3
"""Writes flock.xml, the description of the flock demo, next to itself.

A flock of Flock.so (MakeSwarm) drawn by Kelvane twice: as ribbons along
the trails the birds leave, and as a swarm group that hangs a small
glowing square on the trail points of four birds. Everything pulses on the
beats of the demo's own music: Flock.so finds them in flock-120bpm.ogg at
start-up (the text "beats:flock-120bpm.ogg" names them), and beat curves
read them: the ribbons widen, the squares swell and the background flashes
on every beat. scripts/make-music.sh makes the music (a chord and a drum at
120 beats per minute, from its name); scripts/prepare-demo.sh runs it when
the music is missing.

Tracks are called from the last to the first in every frame, so the file
lists them in the reverse of the order they must run in: Show3D first, then
the ribbons and squares, the groups, the swarm (after everything that draws
it, so that it is defined first in each frame), the camera, and Clear3D
last.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from description_parts import (FULL, GL_ONE, GL_SRC_ALPHA, GL_ZERO, Texts, c,
                               event as any_event, library, sine, track, turning,
                               write_description)

RUNNING_TIME = 20000
MUSIC = "flock-120bpm.ogg"
KELVANE, FLOCK = "Kelvane.so", "Flock.so"

texts = Texts()
name = texts.name


def event(library_file, function, params, start=0, end=RUNNING_TIME):
    return any_event(library_file, function, params, start, end)


def beat(low, high):
    """low between beats, high on a beat (a beat curve gives min + value x max)."""
    return f'<param type="beat" ID="{beats}" min="{int(low)}" max="{int(high - low)}"/>'


stage = name("stage")
lanterns = name("lanterns")
flock = name("flock")
beats = name("beats:" + MUSIC)

# 400 birds around the stage's centre, in rainbow colours: a ball of 4
# units, birds keeping 0.35 units apart, flying 2.5 units a second, each
# handed out as a trail of 16 points (where it was over the last 0.45 s).
TRAIL = 16
swarm = event(FLOCK, "MakeSwarm",
              [c(flock), c(400), c(2024), c(4000), c(350), c(2500),
               c(1000), c(1000), c(1000), c(0), c(0), c(0), c(1), c(TRAIL)])

# The stage: 20 units in front of the camera, turning slowly about y.
stage_group = event(KELVANE, "Make3DGroup",
                    [c(stage), c(0), c(0), c(-20000)] + turning(1, 30000) +
                    [c(FULL), c(0), c(0)])

# The ribbons: one strip along each bird's trail, additive, widening on
# the beat.
ribbons = event(KELVANE, "ShowRibbons3D",
                [c(flock), beat(1, 4), c(TRAIL), c(0), c(0), c(0), c(0), c(0), c(0), c(0),
                 c(130), c(GL_SRC_ALPHA), c(GL_ONE), c(FULL), c(stage), c(0)])

# A swarm group on the trail points of the first four birds, each copy
# turned a little more than the one before, carrying a small square that
# swells on the beat: beads along four of the ribbons.
lantern_group = event(KELVANE, "MakeSwarmGroup",
                      [c(lanterns), c(flock), c(0), c(0), c(0), c(0), c(0), c(0), c(0),
                       c(FULL), c(stage), c(0), c(4 * TRAIL), c(0),
                       c(0), c(0), c(0), c(0), c(0), c(8716), c(99619), c(FULL)])
lantern = event(KELVANE, "Rectangle3D",
                [c(2), c(2), c(255), c(150), c(40), c(0), c(0), c(0),
                 c(0), c(0), c(0), c(0), c(255), c(GL_ONE), c(GL_ZERO),
                 beat(8000, 22000), c(lanterns), c(0)])

camera = event(KELVANE, "SetCamera3D",
               [sine(1500, 17000), sine(800, 11000), c(0), c(0), c(0), c(0), c(FULL),
                c(13333), c(4), c(10000)])

# The background flashes blue on the beat.
show = event(KELVANE, "Show3D",
             [c(0), c(0), c(0), c(0), c(1), beat(4, 20), beat(6, 30), beat(16, 70)])

tracks = [track(t) for t in (show, ribbons, lantern, lantern_group, stage_group, swarm,
                             camera, event(KELVANE, "Clear3D", []))]


write_description(
    __file__, "flock.xml",
    "     A flock of Flock.so drawn by Kelvane as ribbons and a swarm group,\n"
    "     pulsing on the beats that Flock.so finds in the demo's music.",
    [library(KELVANE, [("Clear3D", 0), ("Make3DGroup", 11), ("SetCamera3D", 10),
                       ("Show3D", 8), ("Rectangle3D", 18), ("MakeSwarmGroup", 22),
                       ("ShowRibbons3D", 16)]),
     library(FLOCK, [("MakeSwarm", 14)])],
    RUNNING_TIME, MUSIC, tracks, texts)
