#!/usr/bin/env python3
"""Writes kelvane.xml, the description of the Kelvane demo, next to itself.

Nested groups turn under a drifting camera: a stage that sways, a sun of
additive light spinning on it, three arms carrying tumbling planets with
their moons and glass panes, and large slow panes far behind; a
kaleidoscope winds a spiral stair of petals behind the sun, and a crown
spinning over the sun is copied onto every planet. Everything is made of
Kelvane's group, kaleidoscope, copy, camera, rectangle and show effects,
with a glare, a blur and a moment of inverted colours from its
post-processing effects.

Tracks are called from the last to the first in every frame, so the file
lists them in the reverse of the order they must run in: Show3D first, then
the rectangles, then the groups from the innermost to the outermost, then
the camera, and Clear3D last. The post-processing effects work on what
Show3D drew, so their tracks come before Show3D's: the inversion first of
all, since it must run last.
"""
import math
import os

RUNNING_TIME = 20000
LIBRARY = "Kelvane.so"
GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO = 1, 0x0302, 0x0303, 0
FULL = 100000  # quaternion and scale words: 100000 is 1.0

texts = ["unused", "theWorld"]


def name(text):
    texts.append(text)
    return len(texts) - 1


def const(value):
    return f'<param type="const" val="{int(value)}"/>'


def sine(ampli, period, offset=0, height=0):
    return (f'<param type="sin" ampli="{int(ampli)}" period="{int(period)}" '
            f'offset="{int(offset)}" height="{int(height)}"/>')


def curve(start, *segments):
    """A smooth curve from start through (duration, value) segments."""
    segs = "".join(f'<seg time="{t}" val="{int(v)}"/>' for t, v in segments)
    return f'<param type="multi" interpol="smooth" val="{int(start)}">{segs}</param>'


def spin(axis, period):
    """Quaternion words for a full turn about axis every period ms."""
    half_turn = 2 * period  # the quaternion turns at half the angle
    words = [const(0), const(0), const(0)]
    words[axis] = sine(FULL, half_turn)
    return words + [sine(FULL, half_turn, offset=half_turn // 4)]


def fixed_turn(degrees, axis=2):
    half = math.radians(degrees) / 2
    words = [const(0), const(0), const(0)]
    words[axis] = const(FULL * math.sin(half))
    return words + [const(FULL * math.cos(half))]


def grow_and_shrink(start, end, size=FULL):
    """A scale word that grows in over 1.5 s and shrinks away at the end."""
    life = end - start
    return curve(0, (1500, size), (life - 3000, size), (1500, 0))


def event(function, params, start=0, end=RUNNING_TIME):
    body = "".join(params)
    return (f'    <Event LibraryFileName="{LIBRARY}" FunctionName="{function}" '
            f'StartTime="{start}" EndTime="{end}">{body}</Event>')


def track(*events):
    return "  <Track>\n" + "\n".join(events) + "\n  </Track>"


def group(group_name, parent, position, rotation, scale, start=0, end=RUNNING_TIME):
    return event("Make3DGroup", [const(group_name)] + position + rotation +
                 [scale, const(parent), const(0)], start, end)


def rectangle(size, color, alpha, blend, group_name, position=None, rotation=None,
              scale=None, start=0, end=RUNNING_TIME):
    position = position or [const(0)] * 3
    rotation = rotation or [const(0)] * 4
    scale = scale or const(FULL)
    red, green, blue = (const(c) for c in color)
    params = ([const(size[0]), const(size[1]), red, green, blue] + position + rotation +
              [alpha if isinstance(alpha, str) else const(alpha),
               const(blend[0]), const(blend[1]), scale, const(group_name), const(0)])
    return event("Rectangle3D", params, start, end)


OPAQUE = (GL_ONE, GL_ZERO)
GLOW = (GL_SRC_ALPHA, GL_ONE)
GLASS = (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)

world = 1
stage = name("stage")
sun = name("sun")
rect_tracks, group_tracks = [], []

# The stage sways about x and y (small quaternion words beside a constant w
# make a tilt of up to about 35 degrees); everything else hangs in it.
group_tracks.append(group(stage, 0, [const(0)] * 3,
                          [sine(30000, 13000), sine(25000, 17000, 4000), const(0), const(FULL)],
                          const(FULL)))

# The sun: two additive squares turning against each other, breathing with
# the music's two beats a second.
group_tracks.append(group(sun, stage, [const(0)] * 3, spin(2, 8000),
                          curve(0, (2000, FULL), (16000, FULL), (2000, 0))))
rect_tracks.append(rectangle((6, 6), (255, 150, 60), sine(50, 500, 0, 150), GLOW, sun))
rect_tracks.append(rectangle((4, 4), (255, 220, 120), 210, GLOW, sun, rotation=spin(2, -3000),
                             scale=const(80000)))

# A ring of small lights around everything, turning the other way.
ring = name("ring")
group_tracks.append(group(ring, stage, [const(0)] * 3, spin(2, -12000),
                          curve(0, (3000, FULL), (15000, FULL), (2000, 0)), 2000))
for k in range(8):
    angle = 2 * math.pi * k / 8
    rect_tracks.append(rectangle((2, 2), (120, 200, 255), sine(60, 1000, 125 * k, 140), GLOW,
                                 ring, position=[const(10500 * math.cos(angle)),
                                                 const(10500 * math.sin(angle)), const(0)],
                                 rotation=fixed_turn(45 + 45 * k), scale=const(30000),
                                 start=2000))

# Three arms, each turned a third of the way further, holding a planet that
# tumbles about its own x axis and a moon that circles it.
planet_colors = [(40, 200, 190), (220, 60, 170), (240, 190, 40)]
moon_groups, planet_groups, arm_groups = [], [], []
for k in range(3):
    start = 1000 + 1500 * k
    arm = name(f"arm{k}")
    planet = name(f"planet{k}")
    moon = name(f"moon{k}")
    arm_groups.append(group(arm, sun, [const(0)] * 3, fixed_turn(120 * k), const(FULL),
                            start, RUNNING_TIME))
    planet_groups.append(group(planet, arm, [const(6000), const(0), const(0)],
                               spin(0, 3000 + 700 * k), grow_and_shrink(start, RUNNING_TIME),
                               start, RUNNING_TIME))
    moon_groups.append(group(moon, planet, [const(2500), const(0), const(1000)],
                             spin(2, 1200), const(40000), start, RUNNING_TIME))
    color = planet_colors[k]
    rect_tracks.append(rectangle((2, 2), color, 255, OPAQUE, planet, start=start))
    # The pane sits a little behind the square, never in its plane.
    rect_tracks.append(rectangle((4, 4), color, 90, GLASS, planet,
                                 position=[const(0), const(0), const(-300)],
                                 rotation=fixed_turn(45), start=start))
    rect_tracks.append(rectangle((2, 2), (235, 235, 255), 255, OPAQUE, moon, start=start))

# Panes far behind, drifting slowly in the world itself.
panes = [((70, 40, 170), (-9000, 5000), -16000), ((20, 110, 150), (8000, -4000), -20000),
         ((110, 30, 120), (10000, 7000), -24000), ((30, 60, 140), (-7000, -8000), -18000)]
for k, (color, (x, y), z) in enumerate(panes):
    rect_tracks.append(rectangle((14, 14), color, 70, GLASS, world,
                                 position=[sine(1500, 9000 + 2000 * k, 0, x),
                                           sine(1500, 11000 - 1000 * k, 2000, y), const(z)],
                                 rotation=spin(2, 30000 + 7000 * k if k % 2 else -36000)))

# A kaleidoscope: a spiral stair of 24 warm petals behind the sun, each
# copy turned 30 degrees further and set 0.1 units deeper than the one
# before; the copy count climbs from 0 to 24 over the first six seconds.
rosette = name("rosette")
group_tracks.append(event("Make3DKaleido", [
    const(rosette), const(0), const(0), const(-2000)] + spin(2, 24000) + [
    const(FULL), const(stage), const(0),
    curve(0, (6000, 24), (RUNNING_TIME - 6000, 24)), const(0),
    const(0), const(0), const(-100)] + fixed_turn(30) + [const(FULL)]))
rect_tracks.append(rectangle((2, 6), (255, 170, 90), 110, GLOW, rosette,
                             position=[const(3600), const(0), const(0)], scale=const(40000)))

# Copies: a crown of three small squares spinning over the sun is also drawn
# on every planet, once all three have come out. The copy runs after the
# planets' own events have emptied them, like the rectangles.
crown = name("crown")
group_tracks.append(group(crown, sun, [const(0), const(0), const(1200)], spin(2, 2000),
                          const(FULL)))
for k in range(3):
    angle = 2 * math.pi * k / 3
    rect_tracks.append(rectangle((2, 2), (250, 250, 210), 255, OPAQUE, crown,
                                 position=[const(900 * math.cos(angle)),
                                           const(900 * math.sin(angle)), const(0)],
                                 scale=const(25000)))
planets = [texts.index(f"planet{k}") for k in range(3)]
rect_tracks.append(event("CopyGroupToGroups", [const(crown)] + [const(p) for p in planets] +
                         [const(0)] * 9, 4200))

# The camera drifts sideways and up and down, turned a little so that it
# keeps looking at the middle, and comes closer and goes back once.
camera = event("SetCamera3D", [
    sine(4000, 11000), sine(2500, 7000), sine(8000, RUNNING_TIME, 0, 38000),
    sine(-3200, 7000), sine(5200, 11000), const(0), const(FULL),
    const(13333), const(4), const(10000)])

show = event("Show3D", [const(0), const(0), const(0), const(0), const(1),
                        curve(0, (2000, 8), (16000, 8), (2000, 0)),
                        curve(0, (2000, 10), (16000, 10), (2000, 0)),
                        curve(0, (2000, 36), (16000, 36), (2000, 0))])

# Post-processing, after Show3D in every frame. A glare makes the sun and
# the lights glow (what is brighter than 150/256 is blurred 1 to 40 pixels
# wide and added, twice as bright along y); later the whole picture blurs
# out and back; and for a moment every colour is inverted.
glare = event("PostGlare", [const(150), curve(1, (1500, 40), (3000, 40), (1500, 1)),
                            const(2)], 3000, 9000)
blur = event("PostBlurPrecise", [curve(1, (1500, 24), (1500, 1)),
                                 curve(1, (1500, 16), (1500, 1)), const(1)], 9500, 12500)
invert = event("InvertColors", [], 13000, 13700)

tracks = ([track(invert), track(blur), track(glare), track(show)] + [track(r) for r in rect_tracks] +
          [track(g) for g in moon_groups] + [track(g) for g in planet_groups] +
          [track(g) for g in arm_groups] + [track(g) for g in reversed(group_tracks)] +
          [track(camera), track(event("Clear3D", []))])


def declaration(function, count):
    params = "".join(f'<Param Name="p{i}"/>' for i in range(count))
    return f'    <Function Name="{function}">{params}</Function>'


declarations = "\n".join(declaration(f, n) for f, n in [
    ("Clear3D", 0), ("Make3DGroup", 11), ("SetCamera3D", 10), ("Show3D", 8),
    ("Rectangle3D", 18), ("Make3DKaleido", 21), ("CopyGroupToGroups", 13),
    ("PostGlare", 3), ("PostBlurPrecise", 3), ("InvertColors", 0)])
text_elements = "\n".join(f"    <Text>{t}</Text>" for t in texts)

description = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by generate-description.py: edit that and run it again.
     Nested groups turning under a circling camera, with blended rectangles,
     a kaleidoscope, copied groups, a glare, a blur and a moment of inverted
     colours.
     Tracks run from the last to the first: Clear3D last in the file so that it
     runs first, Show3D first so that it runs last. -->
<Demo>
  <Library FileName="{LIBRARY}">
{declarations}
  </Library>
  <Settings RunningTime="{RUNNING_TIME}" UseOpenGL="true" NumberOfInputSurfaces="0"
            InputMusicFile="kelvane.ogg" AspectRatioX="4" AspectRatioY="3"/>
  <Author>The Morvex developers</Author>
{chr(10).join(tracks)}
  <Texts>
{text_elements}
  </Texts>
</Demo>
"""

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "kelvane.xml"), "w") as out:
    out.write(description)
