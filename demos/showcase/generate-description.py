#!/usr/bin/env python3
"""Writes showcase.xml, the description of the showcase demo, next to itself
(or to the path given as its argument).

A minute of Kelvane and Flock on music of the project's own
(scripts/make-showcase-music.sh, 128 beats per minute, 32 bars of four
beats; scripts/prepare-demo.sh makes showcase.ogg when it is missing). The
scenes follow the music's sections, four bars (7.5 s) each:

  0.0-7.5 s    Bloom: a flower of light unfolds (kaleidoscopes, glare),
               breathing with a beat typed in by hand (MakeBeat).
  7.5-15 s     Tunnel: the kick comes in; the flower falls into a tunnel
               of neon frames that flies past one frame a beat.
  15-22.5 s    Flock: out of the tunnel into a flock of birds drawn as
               rainbow ribbons and lanterns on their trails, soft-blurred.
  22.5-30 s    Insets: two more cameras, above and beside the flock, drawn
               into Render1 and Render2 and shown as insets (ShowTexture).
  30-33.75 s   Breakdown: the drums stop and the picture blurs away.
  33.75-37.5 s Build-up: it sharpens again, a mandala gathers, and the
               colours strobe inverted on the last beats.
  37.5-52.5 s  Drop: the mandala, gems copied onto the mandala and the
               flock's trails, glare on the beat; then tiles of the
               other cameras' pictures flashing on the beat.
  52.5-60 s    Outro: everything shrinks and blurs, and the picture
               folds into a shrinking screen, as an old set switched off.

Every effect of both libraries is used, and every form of parameter:
constants, ramps, linear and smooth curves of keys, sines, sums and
products, and beat curves from the music (the text "beats:showcase.ogg",
found by Flock.so) and from MakeBeat.

The effects are called in the order they run in every frame, each part of
the frame with its scenes in the order they come: the producers of the
typed-in beat and the flock first, then Clear3D and the camera, the groups
(parents before children), what hangs in them, the copies, Show3D into the
window, the post-processing, the other cameras with their Show3D into the
render textures, the insets, and InvertColors, which runs last. The morvex
package writes the tracks in the reverse order the player wants.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "python"))
from morvex import Demo, beat, keys, ramp, sine, smooth_keys, spin, turn  # noqa: E402

MUSIC = "showcase.ogg"
demo = Demo(music=MUSIC, bpm=128, length=60, author="The Morvex developers",
            comment="Made by demos/showcase/generate-description.py: edit that and run it "
                    "again.")
END = demo.length


def at(bar, beats=0):
    """The demo time of a beat (seconds), on the 10 ms step at or before it:
    events start and end in whole tens of ms, and a scene's events end
    just before the beat that begins the next."""
    return math.floor(demo.beat(bar, beats) * 100) / 100


def on_beat(low, high):
    """low between the music's beats, high on a beat."""
    return beat("beats:" + MUSIC, low, high)


def on_pulse(low, high):
    """low between the typed-in pulse's beats, high on one."""
    return beat("pulse", low, high)


def saw_per_beat(first_bar, count, low, high):
    """A saw tooth: from low to high over every beat, then straight back to
    low (two keys at the same time), for count beats from first_bar."""
    points = [(at(first_bar), low)]
    for k in range(1, count + 1):
        edge = demo.beat(first_bar, k)
        points += [(edge, high), (edge, low)]
    return keys(*points)


# The scenes' times.
BLOOM_END = at(4, 3)
TUNNEL_START, TUNNEL_END = at(4), at(9)
FLOCK_START = at(8)
INSETS_START, INSETS_END = at(12), at(16)
BREAK, BUILD, DROP = at(16), at(18), at(20)
TILES, OUTRO = at(24), at(28)
FOLD = END - 3

# The pictures of the other cameras: 512 x 384 pixels of the render
# textures, 4:3 like the window.
INSET_WIDTH, INSET_HEIGHT = 512, 384

# ---- Producers: the hand-typed beat and the flock.

# The intro's pulse, typed in: one beat a bar (32 beats per minute), on
# every chord change, the first and third of each four accented more; each
# beat falls away smoothly. The pattern has four accents: the others are
# never read.
demo.MakeBeat(name="pulse", length=at(8), tempo=32, accent_count=4, accent1=1,
              accent2=0.55, accent3=0.8, accent4=0.55,
              **{f"accent{k}": 0 for k in range(5, 17)}, smooth=True)

# 260 birds around the stage's centre in rainbow colours, keeping their
# distance (more separation, less cohesion than the defaults) so that the
# flock stays open; each is handed out as a trail of 16 points (where it
# was over the last 0.45 s). It flies from 14 s, a second before it is
# first seen.
TRAIL = 16
demo.MakeSwarm(name="flock", count=260, seed=128, size=6.5, spacing=0.65, speed=3.5,
               separation=1.4, alignment=1, cohesion=0.7, colours=1, trail=TRAIL, start=14)

# ---- The frame's scene.
demo.Clear3D()

# The main camera: it comes in towards the flower over the intro, sways in
# the tunnel, comes closer to the flock, pulls back over the breakdown,
# dollies in on the build-up and pulls back at the end; a slow sine rocks
# it back and forth all along (a sum of a smooth curve and a sine).
demo.SetCamera3D(position=(sine(1.4, 9), sine(0.9, 7),
                           smooth_keys((0, 14), (7, 0), (FLOCK_START, 0), (18, -7),
                                       (BREAK, -7), (BUILD, 2), (DROP, -4), (OUTRO, -1),
                                       (END, 6)) + sine(0.6, demo.bars(2))),
                 rotation=(sine(-0.025, 7), sine(0.035, 9, at=-1.5), sine(0.025, 11), 1),
                 aspect=1.3333, near=2, far=2000)

# ---- The groups, parents before children.

# The stage: everything but the tunnel and the backdrop hangs in it, 24
# units in front of the camera; it turns slowly about y and x in the flock
# scenes and shrinks to a third in the outro.
demo.Make3DGroup(name="stage", position=(0, 0, -24),
                 rotation=(sine(0.09, 23), sine(0.16, 31), 0, 1),
                 scale=smooth_keys((0, 1), (OUTRO + 1, 1), (END, 0.3)))

# The backdrop: large dark panes far behind, drifting in the world.
demo.Make3DGroup(name="backdrop", position=(0, 0, -90), rotation=spin(120))

# 0-9 s, the bloom: a flower of two kaleidoscopes of petals and a ring of
# small squares, unfolding over the intro and falling into the tunnel's far
# end when the kick comes in.
demo.Make3DGroup(name="bloom", parent="stage",
                 position=(0, 0, smooth_keys((0, 0), (TUNNEL_START, 0), (BLOOM_END, -60))),
                 rotation=spin(26),
                 scale=smooth_keys((0, 0), (3.5, 1), (TUNNEL_START, 1.15), (BLOOM_END, 0)),
                 end=BLOOM_END)
STEP16 = turn(22.5)
# The petals: 16 copies around, the count climbing from 2 to 16 over the
# first 4 s, then kept. One event: the rectangles in it would find no group
# between two.
demo.Make3DKaleido(name="petals", parent="bloom", copies=keys((0, 2), (4, 16)),
                   step_rotation=STEP16, end=BLOOM_END)
demo.Make3DKaleido(name="petals2", parent="bloom", rotation=spin(-30, at=1), copies=16,
                   step_rotation=STEP16, start=1, end=BLOOM_END)
demo.Make3DKaleido(name="ring", parent="bloom", position=(0, 0, 0.2), rotation=spin(9),
                   scale=on_pulse(0.7, 1.3), copies=8, step_rotation=turn(45), end=BLOOM_END)

# 7.5-17 s, the tunnel, in the world: 40 frames 2 units apart, each turned
# 7.5 degrees from the one before. Every beat the tunnel moves 2 units
# closer and turns a step back (a quaternion's z of the sine of half the
# angle), which puts every frame where the one before it was: it flies past
# a frame a beat. The frames appear one by one over a bar and the far end
# comes closer over the last bar: out of the tunnel.
TUNNEL_BEATS = 5 * demo.beats_per_bar  # its five bars
demo.Make3DKaleido(name="tunnel",
                   position=(sine(0.5, 5, at=TUNNEL_START), sine(0.4, 6.1, at=TUNNEL_START),
                             saw_per_beat(4, TUNNEL_BEATS, -6, -4)),
                   rotation=(0, 0, saw_per_beat(4, TUNNEL_BEATS, 0,
                                                math.sin(math.radians(-3.75))), 1),
                   copies=keys((TUNNEL_START, 0), (at(5), 40), (at(8), 40), (TUNNEL_END, 0)),
                   step_position=(0, 0, -2), step_rotation=turn(7.5),
                   start=TUNNEL_START, end=TUNNEL_END)
demo.Make3DGroup(name="frame", parent="tunnel", start=TUNNEL_START, end=TUNNEL_END)

# 15-60 s, the flock's lanterns: a swarm group on the trail points of the
# first three birds, each copy turned 12 degrees from the one before.
demo.MakeSwarmGroup(name="lanterns", swarm="flock", parent="stage", copies=3 * TRAIL,
                    step_rotation=turn(12), start=FLOCK_START)

# Rays behind the flock: a kaleidoscope of 24 long thin strokes round it,
# turning slowly; they grow in after the tunnel and shrink away when the
# drums stop.
demo.Make3DKaleido(name="rays", parent="stage", position=(0, 0, -9),
                   rotation=spin(60, at=FLOCK_START),
                   scale=smooth_keys((FLOCK_START, 0), (at(9), 1), (at(15), 1), (BREAK, 0)),
                   copies=24, step_rotation=turn(15), start=FLOCK_START, end=BREAK)

# 33.75-60 s, the mandala: twelve spokes round the core, each a row of
# squares in the core's colours; its copies gather over the build-up, and
# the core swells on the drop.
MANDALA_START = BUILD
demo.Make3DGroup(name="core", parent="stage", rotation=spin(16, at=MANDALA_START),
                 scale=smooth_keys((MANDALA_START, 0), (MANDALA_START + demo.bars(1), 0.8),
                                   (DROP, 0.8), (DROP + 0.3, 1.3), (DROP + 0.9, 1)),
                 start=MANDALA_START)
demo.Make3DKaleido(name="mandala", parent="core", rotation=spin(-40, at=MANDALA_START),
                   copies=keys((MANDALA_START, 0), (DROP, 12)), step_rotation=turn(30),
                   start=MANDALA_START)
demo.Make3DGroup(name="spoke", parent="mandala", start=MANDALA_START)

# 37.5-60 s: the gem, a white diamond in a green glow, turning, and the
# spark, a small white light, are kept out of sight in a group of scale 0;
# in the drop the gem is copied onto every spoke of the mandala (a ring of
# twelve gems round it) and the spark onto the lanterns on the birds'
# trails.
demo.Make3DGroup(name="store", scale=0, start=DROP)
demo.Make3DGroup(name="gem", parent="store", position=(0, 7.6, 0), rotation=spin(2.5, at=DROP),
                 start=DROP)
demo.Make3DGroup(name="spark", parent="store", rotation=spin(1.5, at=DROP),
                 scale=on_beat(0.5, 1.1), start=DROP)

# ---- What hangs in the groups.

# The backdrop's panes, each drifting on two sines round its place.
PANES = [((40, 20, 90), -30, 16), ((10, 50, 90), 34, -14), ((70, 15, 80), 26, 22),
         ((15, 30, 80), -28, -20)]
for k, (colour, x, y) in enumerate(PANES):
    demo.Rectangle3D(group="backdrop", size=(60, 60), colour=colour, alpha=60, blend="alpha",
                     position=(sine(4, 13 + 3 * k, centre=x), sine(3, 17 - 2 * k, centre=y),
                               -3 * k),
                     rotation=turn(20 * k + 10))

# The bloom's petals: long additive strokes pointing out, warm outside,
# pink inside; they breathe with the hand-typed pulse.
demo.Rectangle3D(group="petals", size=(2, 10), colour=(255, 130, 50),
                 alpha=on_pulse(120, 240), blend="add", position=(0, 3.3, 0), scale=0.32,
                 end=BLOOM_END)
demo.Rectangle3D(group="petals", colour=(255, 230, 160), blend="add", position=(0, 5.2, 0),
                 rotation=turn(45), scale=0.18, end=BLOOM_END)
# The inner petals lie half a step (11.25 degrees) round, 2 units out.
HALF_STEP = 11.25
demo.Rectangle3D(group="petals2", size=(2, 8), colour=(230, 60, 200),
                 alpha=on_pulse(100, 220), blend="add",
                 position=(-2 * math.sin(math.radians(HALF_STEP)),
                           2 * math.cos(math.radians(HALF_STEP)), -0.1),
                 rotation=turn(HALF_STEP), scale=0.28, start=1, end=BLOOM_END)
demo.Rectangle3D(group="ring", colour=(120, 230, 255), blend="add", position=(0, 1.1, 0),
                 rotation=turn(45), scale=0.14, end=BLOOM_END)
# The heart of the flower, spinning, swelling on the pulse.
demo.Rectangle3D(group="bloom", colour=(255, 250, 230), alpha=on_pulse(160, 255), blend="add",
                 rotation=spin(3), scale=on_pulse(0.4, 0.6), end=BLOOM_END)

# A frame of the tunnel: four neon bars round a square, magenta, and a cyan
# diamond half a frame further; both flash on the music's beats.
for x, y, angle in [(-3, 0, 0), (3, 0, 0), (0, 3, 90), (0, -3, 90)]:
    demo.Rectangle3D(group="frame", size=(2, 42), colour=(255, 40, 170),
                     alpha=on_beat(110, 255), blend="add", position=(x, y, 0),
                     rotation=turn(angle), scale=0.15, start=TUNNEL_START, end=TUNNEL_END)
for angle in [45, 135, 225, 315]:
    a = math.radians(angle)
    demo.Rectangle3D(group="frame", size=(2, 28), colour=(40, 220, 255),
                     alpha=on_beat(60, 200), blend="add",
                     position=(2.1 * math.cos(a), 2.1 * math.sin(a), -1),
                     rotation=turn(angle), scale=0.15, start=TUNNEL_START, end=TUNNEL_END)

# 15-60 s: the flock, drawn as ribbons along the birds' trails in the
# stage, fading in, widening on the beat.
demo.ShowRibbons3D(swarm="flock", group="stage", ribbon_width=on_beat(0.1, 0.25),
                   segment=TRAIL, alpha=keys((FLOCK_START, 0), (FLOCK_START + 1.5, 150)),
                   blend="alpha", start=FLOCK_START)
# The lanterns' size: a slow swell times the beat (a product: the factor
# runs from 0.6 between beats to 1.4 on one).
demo.Rectangle3D(group="lanterns", colour=(255, 190, 70), rotation=turn(45),
                 scale=sine(0.05, demo.bars(2), centre=0.12, at=FLOCK_START) *
                 on_beat(0.6, 1.4),
                 start=FLOCK_START, end=BREAK)
# A ray, flashing on the beat.
demo.Rectangle3D(group="rays", size=(2, 60), colour=(150, 90, 255), alpha=on_beat(25, 120),
                 blend="add", position=(0, 8.5, 0), scale=0.1, start=FLOCK_START, end=BREAK)

# The mandala's spokes: five squares out along each, each spinning at its
# own pace and swelling on the beat.
SPOKE_COLOURS = [(255, 240, 200), (255, 170, 60), (255, 60, 140), (140, 60, 255),
                 (40, 200, 255)]
for k, colour in enumerate(SPOKE_COLOURS):
    demo.Rectangle3D(group="spoke", colour=colour, alpha=230, blend="add",
                     position=(0, 1.4 + 1.1 * k, -0.06 * k),
                     rotation=spin(2 + 0.7 * k, at=MANDALA_START),
                     scale=on_beat(0.18 + 0.04 * k, 0.3 + 0.06 * k), start=MANDALA_START)

# The gem and the spark.
demo.Rectangle3D(group="gem", rotation=turn(45), scale=0.24, start=DROP)
demo.Rectangle3D(group="gem", colour=(80, 255, 200), alpha=on_beat(90, 220), blend="add",
                 position=(0, 0, -0.05), scale=on_beat(0.4, 0.6), start=DROP)
demo.Rectangle3D(group="spark", colour=(255, 250, 220), blend="add", scale=0.2, start=DROP)

# 37.5 s, the drop: a white flash in the world itself, fading over 0.7 s.
demo.Rectangle3D(alpha=keys((DROP, 255), (DROP + 0.7, 0)), blend="add", position=(0, 0, -3),
                 scale=3, start=DROP, end=DROP + 0.7)

# ---- The copies, after the groups' own events have emptied and filled
# them.
demo.CopyGroupToGroups(source="gem", destination1="spoke", start=DROP)
demo.CopyGroupToGroups(source="spark", destination1="lanterns", start=DROP)

# ---- The window's own picture, over a night blue that lightens on the
# beat, in the flock scenes; in the others a post-processing effect draws
# the whole picture.
demo.Show3D(width=0, height=0, red=on_beat(6, 30), green=on_beat(4, 20),
            blue=on_beat(20, 60), start=FLOCK_START, end=INSETS_END)

# ---- Post-processing.

# Glare over the bloom and the tunnel: what is brighter than 140/256
# glows, the glow widening over the first seconds. In the drop the
# threshold falls on every beat (more glows) and the glow narrows over a
# bar.
demo.PostGlare(threshold=140 / 256, width=smooth_keys((0, 1), (4, 14)), additive=2,
               end=FLOCK_START - 0.01)
demo.PostGlare(threshold=on_beat(190 / 256, 120 / 256),
               width=keys((DROP, 24), (DROP + demo.bars(1), 10)), additive=2,
               start=DROP, end=OUTRO)
# Soft light over the flock: two small renders of the world added over the
# picture.
demo.PostBlurUgly(div_x=4, div_y=4, start=FLOCK_START, end=INSETS_END)
# 30-37.5 s, breakdown and build-up: the picture blurs away over the
# breakdown (a ramp of the blur's widths) and comes back over the
# build-up. 52.5-57 s, the outro: it blurs and sharpens again before the
# fold (straight lines through keys).
demo.PostBlurPrecise(width_x=ramp(1, 24), width_y=ramp(1, 16), step=2, start=BREAK,
                     end=BUILD - 0.01)
demo.PostBlurPrecise(width_x=ramp(24, 1), width_y=ramp(16, 1), step=2, start=BUILD,
                     end=DROP - 0.01)
OUTRO_BLUR = keys((OUTRO, 1), (FOLD - 1.5, 18), (FOLD - 0.1, 1))
demo.PostBlurPrecise(width_x=OUTRO_BLUR, width_y=OUTRO_BLUR, step=1, start=OUTRO,
                     end=FOLD - 0.01)

# ---- The other cameras, after the window's picture and its
# post-processing. 22.5-30 s: the camera above the flock draws into
# Render1, the camera beside it into Render2. 45-52.5 s: the main camera's
# picture goes into Render1 again, for the tiles, and the camera above's,
# from higher, into Render2. 57-60 s: the main camera's picture goes into
# Render1, for the fold, and a camera that looks away draws the window's
# own picture, empty.


def camera(position, rotation, start, end):
    demo.SetCamera3D(position=position, rotation=rotation, aspect=1.3333, near=2, far=2000,
                     start=start, end=end)


def into_texture(texture, colour, start, end):
    demo.Show3D(to_texture=True, texture=texture, width=INSET_WIDTH, height=INSET_HEIGHT,
                colour=colour, start=start, end=end)


into_texture("Render1", (0, 0, 0), TILES, OUTRO)
into_texture("Render1", (0, 0, 0), FOLD, END)
camera((0, 16, -24), turn(-90, "x"), INSETS_START, INSETS_END)
camera((0, 20, -24), turn(-90, "x"), TILES, OUTRO)
into_texture("Render1", (0, 25, 40), INSETS_START, INSETS_END)
into_texture("Render2", (10, 0, 30), TILES, OUTRO)
camera((16, 0, -24), turn(90, "y"), INSETS_START, INSETS_END)
into_texture("Render2", (30, 10, 40), INSETS_START, INSETS_END)
camera((0, 0, 0), turn(180, "y"), FOLD, END)
demo.Show3D(width=0, height=0, start=FOLD, end=END)

# ---- The insets, on top of the window's picture.

# 22.5-30 s: the pictures above and beside slide in from the sides and out
# again (left edges in picture widths, from its top-left corner).
demo.ShowTexture(texture="Render1",
                 left=smooth_keys((INSETS_START, 1), (INSETS_START + 0.9, 0.65),
                                  (INSETS_END - 0.9, 0.65), (INSETS_END, 1)),
                 top=0.04, width=0.31, height=0.31, start=INSETS_START, end=INSETS_END)
demo.ShowTexture(texture="Render2",
                 left=smooth_keys((INSETS_START, -0.32), (INSETS_START + 0.9, 0.04),
                                  (INSETS_END - 0.9, 0.04), (INSETS_END, -0.32)),
                 top=0.65, width=0.31, height=0.31, start=INSETS_START, end=INSETS_END)

# 45-52.5 s: a wall of tiles flashing on the beat: the main camera's
# picture, tinted, in Render1, and the camera above's in Render2.
TILE_PLACES = [("Render1", 0.02, 0.02, (255, 80, 200)), ("Render2", 0.76, 0.02, (255, 255, 255)),
               ("Render2", 0.02, 0.76, (255, 255, 255)), ("Render1", 0.76, 0.76, (80, 220, 255))]
for texture, left, top, tint in TILE_PLACES:
    demo.ShowTexture(texture=texture, left=left, top=top, width=0.22, height=0.22, colour=tint,
                     alpha=on_beat(40, 255), blend="add", start=TILES, end=OUTRO)

# 57-60 s: the main camera's picture folds into a thin line and a dot: it
# flattens to a line through the middle, then the line shrinks to a point.
demo.ShowTexture(texture="Render1",
                 left=smooth_keys((FOLD, 0), (FOLD + 1.5, 0), (FOLD + 2.4, 0.495), (END, 0.5)),
                 top=smooth_keys((FOLD, 0), (FOLD + 1.5, 0.495), (END, 0.5)),
                 width=smooth_keys((FOLD, 1), (FOLD + 1.5, 1), (FOLD + 2.4, 0.01), (END, 0)),
                 height=smooth_keys((FOLD, 1), (FOLD + 1.5, 0.01), (END, 0)),
                 start=FOLD, end=END)

# ---- Last of all: on the build-up's last four beats the colours strobe
# inverted, 120 ms a beat.
for k in range(4):
    demo.InvertColors(start=at(19, k), end=at(19, k) + 0.12)

demo.write(sys.argv[1] if len(sys.argv) > 1 else
           os.path.join(os.path.dirname(os.path.abspath(__file__)), "showcase.xml"))
