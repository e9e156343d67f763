#!/usr/bin/env python3
"""Writes showcase.xml, the description of the showcase demo, next to itself.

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
constants, ramps, linear and smooth segment curves, sines, sums and
products, and beat curves from the music (the text "beats:showcase.ogg",
found by Flock.so) and from MakeBeat.

Tracks are called from the last to the first in every frame. This script
lists the tracks in the order they must run in (LAYER_ORDER) and writes
them in reverse: the producers of beats and swarms first, then Clear3D,
the camera, the groups (parents before children), what fills them, the
copies, Show3D into the window, the post-processing, the other cameras
with their Show3D into the render textures, the insets, and InvertColors,
which runs last.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from description_parts import (FULL, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ZERO,
                               Texts, beat, c, combi, event, library, multi, ramp, sine,
                               track, write_description)

RUNNING_TIME = 60000
MUSIC = "showcase.ogg"
KELVANE, FLOCK = "Kelvane.so", "Flock.so"
FUNCTIONS = {
    KELVANE: [("Clear3D", 0), ("Make3DGroup", 11), ("Make3DKaleido", 21),
              ("MakeSwarmGroup", 22), ("CopyGroupToGroups", 13), ("SetCamera3D", 10),
              ("Show3D", 8), ("Rectangle3D", 18), ("ShowRibbons3D", 16), ("PostGlare", 3),
              ("PostBlurPrecise", 3), ("PostBlurUgly", 2), ("InvertColors", 0)],
    FLOCK: [("MakeSwarm", 14), ("MakeBeat", 22), ("ShowTexture", 11)],
}
PARAM_COUNTS = {(lib, f): n for lib, fs in FUNCTIONS.items() for f, n in fs}

# ---- Time: 128 beats per minute, four beats a bar.
BEAT = 60000 / 128  # 468.75 ms
BAR = 4 * BEAT      # 1875 ms


def at(bar, beats=0):
    """The demo time of a beat, in whole tens of ms as events keep it."""
    return int((bar * BAR + beats * BEAT) // 10 * 10)


# ---- Layers: one track each, listed in the order they run in a frame.
LAYER_ORDER = ["producers", "clear", "camera", "groups", "drawables", "copies", "show",
               "post", "other cameras", "insets", "last"]


class Layers:
    def __init__(self):
        self.layers = {}  # name -> (kind rank, creation rank, [(start, end, xml)])

    def reserve(self, kind, names):
        """Fixes the order of layers of one kind before their events come."""
        for name in names:
            self.layers[name] = (LAYER_ORDER.index(kind), len(self.layers), [])

    def add(self, kind, name, library_file, function, params, start, end):
        assert len(params) == PARAM_COUNTS[(library_file, function)], (function, len(params))
        assert start % 10 == 0 and end % 10 == 0 and start < end <= RUNNING_TIME, (name, start, end)
        if name not in self.layers:
            self.layers[name] = (LAYER_ORDER.index(kind), len(self.layers), [])
        self.layers[name][2].append((start, end, event(library_file, function, params,
                                                       start, end)))

    def tracks(self):
        ordered = sorted(self.layers.items(), key=lambda item: item[1][:2])
        result = []
        for name, (_, _, events) in reversed(ordered):
            events.sort()
            for (_, end, _), (start, _, _) in zip(events, events[1:]):
                assert end < start, f"events of {name} overlap"
            result.append(f"  <!-- {name} -->\n" + track("\n".join(e for _, _, e in events)))
        return result


layers = Layers()
texts = Texts()
name = texts.name
world = 1


def kelvane(kind, layer, function, params, start, end):
    layers.add(kind, layer, KELVANE, function, params, start, end)


def flock(kind, layer, function, params, start, end):
    layers.add(kind, layer, FLOCK, function, params, start, end)


# ---- Curves.

def smooth(start, *segments):
    return multi("smooth", start, segments)


def linear(start, *segments):
    return multi("lin", start, segments)


def life(duration, size=FULL, grow=1500, shrink=1500, start_size=0):
    """A scale that grows over `grow` ms, holds, and shrinks away at the end."""
    return smooth(start_size, (grow, size), (duration - grow - shrink, size), (shrink, 0))


def spin(axis, period):
    """Quaternion words for a full turn about axis every period ms (negative: the
    other way)."""
    words = [c(0), c(0), c(0)]
    words[axis] = sine(FULL, 2 * period)
    return words + [sine(FULL, 2 * abs(period), offset=abs(period) // 2)]


def turn(degrees, axis=2):
    half = math.radians(degrees) / 2
    words = [c(0), c(0), c(0)]
    words[axis] = c(FULL * math.sin(half))
    return words + [c(FULL * math.cos(half))]


def per_beat(first, count, low, high, start_value=None):
    """A saw tooth: from low to high over every beat, then straight back to
    low (a segment of 0 ms), for count beats from the event's start at
    first; the segments end on whole milliseconds of the exact beats."""
    segments, previous = [], first
    for k in range(1, count + 1):
        edge = int(round(first + k * BEAT))
        segments.append((edge - previous, high))
        segments.append((0, low))
        previous = edge
    return linear(low if start_value is None else start_value, *segments)


def xyz(x, y, z):
    return [v if isinstance(v, str) else c(v) for v in (x, y, z)]


# ---- Effects by their words.

def group(layer, group_name, parent, position, rotation, scale, start, end):
    kelvane("groups", layer, "Make3DGroup",
            [c(group_name)] + xyz(*position) + rotation + [scale, c(parent), c(0)], start, end)


def kaleido(layer, group_name, parent, position, rotation, scale, copies, offset, step_move,
            step_turn, step_scale, start, end):
    kelvane("groups", layer, "Make3DKaleido",
            [c(group_name)] + xyz(*position) + rotation + [scale, c(parent), c(0)] +
            [copies if isinstance(copies, str) else c(copies), c(offset)] + xyz(*step_move) +
            step_turn + [c(step_scale)], start, end)


def rectangle(layer, group_name, size, colour, alpha, blend, start, end, position=(0, 0, 0),
              rotation=None, scale=FULL):
    rotation = rotation or [c(0)] * 4
    kelvane("drawables", layer, "Rectangle3D",
            [c(size[0]), c(size[1])] + [v if isinstance(v, str) else c(v) for v in colour] +
            xyz(*position) + rotation +
            [alpha if isinstance(alpha, str) else c(alpha), c(blend[0]), c(blend[1]),
             scale if isinstance(scale, str) else c(scale), c(group_name), c(0)], start, end)


def camera(kind, layer, position, rotation, start, end, near=2, aspect=13333):
    kelvane(kind, layer, "SetCamera3D",
            xyz(*position) + rotation + [c(aspect), c(near), c(2000)], start, end)


def show(kind, layer, texture, clear_colour, start, end, clear=1):
    texture_words = [c(0), c(0), c(0), c(0)] if texture is None else \
        [c(1), c(texture), c(INSET_WIDTH), c(INSET_HEIGHT)]
    kelvane(kind, layer, "Show3D",
            texture_words + [c(clear)] +
            [v if isinstance(v, str) else c(v) for v in clear_colour], start, end)


def inset(layer, texture, place, tint, alpha, blend, start, end):
    flock("insets", layer, "ShowTexture",
          [c(texture)] + [v if isinstance(v, str) else c(v) for v in place] +
          [v if isinstance(v, str) else c(v) for v in tint] +
          [alpha if isinstance(alpha, str) else c(alpha), c(blend[0]), c(blend[1])],
          start, end)


OPAQUE = (GL_ONE, GL_ZERO)
GLOW = (GL_SRC_ALPHA, GL_ONE)
GLASS = (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
# The pictures of the other cameras: 512 x 384 pixels of the render
# textures, 4:3 like the window.
INSET_WIDTH, INSET_HEIGHT = 512, 384

# ---- Names.
render1, render2 = name("Render1"), name("Render2")
music_beat = name("beats:" + MUSIC)
pulse = name("pulse")
stage, backdrop = name("stage"), name("backdrop")
bloom, petals, petals_inner, ring = name("bloom"), name("petals"), name("petals2"), name("ring")
tunnel, frame = name("tunnel"), name("frame")
birds, lanterns = name("flock"), name("lanterns")
core, mandala, spoke = name("core"), name("mandala"), name("spoke")
store, gem, spark = name("store"), name("gem"), name("spark")


def on_beat(low, high):
    return beat(music_beat, low, high)


def on_pulse(low, high):
    return beat(pulse, low, high)


END = RUNNING_TIME

# ---- Producers: the hand-typed beat and the flock.

# The intro's pulse, typed in: one beat a bar (32 beats per minute), on
# every chord change, the first and third of each four accented more.
flock("producers", "pulse", "MakeBeat",
      [c(pulse), c(0), c(at(8)), c(3200), c(4), c(1000), c(550), c(800), c(550)] +
      [c(0)] * 12 + [c(1)], 0, END)

# 260 birds around the stage's centre in rainbow colours, keeping their
# distance (more separation, less cohesion than the defaults) so that the
# flock stays open; each is handed out as a trail of 16 points (where it
# was over the last 0.45 s). It flies from 14 s, a second before it is
# first seen.
TRAIL = 16
flock("producers", "flock", "MakeSwarm",
      [c(birds), c(260), c(128), c(6500), c(650), c(3500), c(1400), c(1000), c(700),
       c(0), c(0), c(0), c(1), c(TRAIL)], 14000, END)

# ---- The frame's scene.
kelvane("clear", "clear", "Clear3D", [], 0, END)

# The main camera: it comes in towards the flower over the intro, sways in
# the tunnel, comes closer to the flock, pulls back over the breakdown,
# dollies in on the build-up and pulls back at the end; a slow sine rocks
# it back and forth all along (a sum of a segment curve and a sine).
camera("camera", "camera",
       (sine(1400, 9000), sine(900, 7000),
        combi(0, smooth(14000, (7000, 0), (8000, 0), (3000, -7000), (12000, -7000),
                        (3750, 2000), (3750, -4000), (15000, -1000), (7500, 6000)),
              sine(600, 3750))),
       [sine(-2500, 7000), sine(3500, 9000, 1500), sine(2500, 11000), c(FULL)],
       0, END)

# The stage: everything but the tunnel and the backdrop hangs in it, 24
# units in front of the camera; it turns slowly about y and x in the flock
# scenes and shrinks away in the outro.
group("stage", stage, 0, (0, 0, -24000),
      [sine(9000, 23000), sine(16000, 31000), c(0), c(FULL)],
      smooth(FULL, (at(28) + 1000, FULL), (END - at(28) - 1000, 30000)), 0, END)

# The backdrop: large dark panes far behind, drifting in the world.
group("backdrop", backdrop, 0, (0, 0, -90000), spin(2, 120000), c(FULL), 0, END)
for k, (colour, x, y) in enumerate([((40, 20, 90), -30000, 16000), ((10, 50, 90), 34000, -14000),
                                    ((70, 15, 80), 26000, 22000), ((15, 30, 80), -28000, -20000)]):
    rectangle(f"backdrop pane {k}", backdrop, (60, 60), colour, 60, GLASS, 0, END,
              position=(sine(4000, 13000 + 3000 * k, 0, x), sine(3000, 17000 - 2000 * k, 0, y),
                        -3000 * k),
              rotation=turn(20 * k + 10), scale=FULL)

# ---- 0-9 s: the bloom. A flower of two kaleidoscopes of petals and a
# ring of small squares, unfolding over the intro and falling into the
# tunnel's far end when the kick comes in.
BLOOM_END = at(4, 3)
group("bloom", bloom, stage, (0, 0, smooth(0, (at(4), 0), (BLOOM_END - at(4), -60000))),
      spin(2, 26000), smooth(0, (3500, FULL), (at(4) - 3500, 115000), (BLOOM_END - at(4), 0)),
      0, BLOOM_END)
STEP16 = turn(22.5)
# The petals: 16 copies around, the count climbing from 2 to 16 (a ramp
# over the event), then kept.
kaleido("petals", petals, bloom, (0, 0, 0), [c(0)] * 4, c(FULL), ramp(2, 16), 0, (0, 0, 0),
        STEP16, FULL, 0, 4000)
kaleido("petals", petals, bloom, (0, 0, 0), [c(0)] * 4, c(FULL), 16, 0, (0, 0, 0), STEP16, FULL,
        4010, BLOOM_END)
kaleido("petals2", petals_inner, bloom, (0, 0, 0), spin(2, -30000), c(FULL), 16, 0, (0, 0, 0),
        STEP16, FULL, 1000, BLOOM_END)
kaleido("ring", ring, bloom, (0, 0, 200), spin(2, 9000),
        on_pulse(70000, 130000), 8, 0, (0, 0, 0), turn(45), FULL, 0, BLOOM_END)
# Petals: long additive strokes pointing out, warm outside, pink inside;
# they breathe with the hand-typed pulse.
rectangle("petal", petals, (2, 10), (255, 130, 50), on_pulse(120, 240), GLOW, 0, BLOOM_END,
          position=(0, 3300, 0), scale=32000)
rectangle("petal tip", petals, (2, 2), (255, 230, 160), 255, GLOW, 0, BLOOM_END,
          position=(0, 5200, 0), rotation=turn(45), scale=18000)
r = 2000
rectangle("petal inner", petals_inner, (2, 8), (230, 60, 200), on_pulse(100, 220), GLOW,
          1000, BLOOM_END,
          position=(-r * math.sin(math.radians(11.25)), r * math.cos(math.radians(11.25)), -100),
          rotation=turn(11.25), scale=28000)
rectangle("ring light", ring, (2, 2), (120, 230, 255), 255, GLOW, 0, BLOOM_END,
          position=(0, 1100, 0), rotation=turn(45), scale=14000)
rectangle("heart", bloom, (2, 2), (255, 250, 230), on_pulse(160, 255), GLOW, 0, BLOOM_END,
          rotation=spin(2, 3000), scale=on_pulse(40000, 60000))

# Glare over the bloom and the tunnel: what is brighter than 140/256
# glows, the glow widening over the first bars.
kelvane("post", "glare", "PostGlare", [c(140), smooth(1, (4000, 14)), c(2)], 0, at(8) - 10)

# ---- 7.5-17 s: the tunnel, in the world: 40 frames 2 units apart, each
# turned 7.5 degrees from the one before. Every beat the tunnel moves 2
# units closer and turns a step back, which puts every frame where the
# one before it was: it flies past a frame a beat.
TUNNEL_START, TUNNEL_END = at(4), at(9)
tunnel_beats = int((TUNNEL_END - TUNNEL_START) / BEAT) + 1
back = turn(-7.5)
kaleido("tunnel", tunnel, 0,
        (sine(500, 5000), sine(400, 6100), per_beat(TUNNEL_START, tunnel_beats, -6000, -4000)),
        [c(0), c(0), per_beat(TUNNEL_START, tunnel_beats, 0, int(FULL * math.sin(math.radians(-3.75)))),
         c(FULL)],
        c(FULL),
        # The frames appear one by one over a bar and the far end comes
        # closer over the last bar: out of the tunnel.
        linear(0, (at(5) - TUNNEL_START, 40), (at(8) - at(5), 40), (TUNNEL_END - at(8), 0)),
        0, (0, 0, -2000), turn(7.5), FULL, TUNNEL_START, TUNNEL_END)
group("frame", frame, tunnel, (0, 0, 0), [c(0)] * 4, c(FULL), TUNNEL_START, TUNNEL_END)
# A frame: four neon bars round a square, magenta, and a cyan diamond
# half a frame further; both flash on the music's beats.
for k, (x, y, angle) in enumerate([(-3000, 0, 0), (3000, 0, 0), (0, 3000, 90), (0, -3000, 90)]):
    rectangle(f"frame bar {k}", frame, (2, 42), (255, 40, 170), on_beat(110, 255), GLOW,
              TUNNEL_START, TUNNEL_END, position=(x, y, 0), rotation=turn(angle), scale=15000)
for k, angle in enumerate([45, 135, 225, 315]):
    a = math.radians(angle)
    rectangle(f"diamond bar {k}", frame, (2, 28), (40, 220, 255), on_beat(60, 200), GLOW,
              TUNNEL_START, TUNNEL_END,
              position=(2100 * math.cos(a), 2100 * math.sin(a), -1000),
              rotation=turn(angle), scale=15000)

# ---- 15-60 s: the flock, drawn as ribbons along the birds' trails in the
# stage, widening on the beat, and lanterns on the trail points of the
# first three birds.
FLOCK_START = at(8)
kelvane("drawables", "ribbons", "ShowRibbons3D",
        [c(birds), on_beat(2, 5), c(TRAIL), c(0), c(0), c(0), c(0), c(0), c(0), c(0),
         linear(0, (1500, 150)), c(GL_SRC_ALPHA), c(GL_ONE_MINUS_SRC_ALPHA), c(FULL), c(stage),
         c(0)],
        FLOCK_START, END)
# The lanterns' size: a slow swell times the beat (a product: 100000 x
# 10000 / 10000 is the natural size).
kelvane("groups", "lanterns", "MakeSwarmGroup",
        [c(lanterns), c(birds), c(0), c(0), c(0), c(0), c(0), c(0), c(0), c(FULL), c(stage), c(0),
         c(3 * TRAIL), c(0), c(0), c(0), c(0)] + turn(12) + [c(FULL)], FLOCK_START, END)
rectangle("lantern", lanterns, (2, 2), (255, 190, 70), 255, OPAQUE, FLOCK_START, at(16),
          rotation=turn(45),
          scale=combi(1, sine(5000, 3750, 0, 12000), on_beat(6000, 14000)))

# Rays behind the flock: a kaleidoscope of 24 long thin strokes round it,
# turning slowly, flashing on the beat; they grow in after the tunnel and
# shrink away when the drums stop.
rays = name("rays")
kaleido("rays", rays, stage, (0, 0, -9000), spin(2, 60000),
        smooth(0, (at(9) - FLOCK_START, FULL), (at(15) - at(9), FULL), (at(16) - at(15), 0)),
        24, 0, (0, 0, 0), turn(15), FULL, FLOCK_START, at(16))
rectangle("ray", rays, (2, 60), (150, 90, 255), on_beat(25, 120), GLOW, FLOCK_START, at(16),
          position=(0, 8500, 0), scale=10000)

# ---- 22.5-30 s: two more cameras, above the flock and beside it, drawn
# into Render1 and Render2 after the window's picture and shown as insets
# that slide in and out.
INSETS_START, INSETS_END = at(12), at(16)
# After the window's picture and its post-processing: the main camera's
# picture into Render1 (for the tiles and the fold, later), then each
# other camera with its picture, then a camera that looks away with the
# window's own, empty, picture (for the fold).
layers.reserve("other cameras", ["show main into render1", "camera above", "show above",
                                 "camera beside", "show beside", "camera away", "show away"])
camera("other cameras", "camera above", (0, 16000, -24000), turn(-90, 0),
       INSETS_START, INSETS_END)
show("other cameras", "show above", render1, (0, 25, 40), INSETS_START, INSETS_END)
camera("other cameras", "camera beside", (16000, 0, -24000), turn(90, 1),
       INSETS_START, INSETS_END)
show("other cameras", "show beside", render2, (30, 10, 40), INSETS_START, INSETS_END)
slide = INSETS_END - INSETS_START
inset("inset above", render1,
      (smooth(1000, (900, 650), (slide - 1800, 650), (900, 1000)), c(40), c(310), c(310)),
      (255, 255, 255), 255, OPAQUE, INSETS_START, INSETS_END)
inset("inset beside", render2,
      (smooth(-320, (900, 40), (slide - 1800, 40), (900, -320)), c(650), c(310), c(310)),
      (255, 255, 255), 255, OPAQUE, INSETS_START, INSETS_END)

# The window's own picture, over a night blue that lightens on the beat,
# in the flock scenes; in the others a post-processing effect draws the
# whole picture. Soft light over it: two small renders of the world added
# over the picture.
show("show", "show", None, (on_beat(6, 30), on_beat(4, 20), on_beat(20, 60)), FLOCK_START,
     INSETS_END)
kelvane("post", "soft", "PostBlurUgly", [c(4), c(4)], FLOCK_START, INSETS_END)

# ---- 30-37.5 s: breakdown and build-up. The picture blurs away over the
# breakdown (a ramp of the blur's widths) and comes back over the
# build-up; the mandala gathers; on the last beats the colours strobe.
BREAK, BUILD, DROP = at(16), at(18), at(20)
kelvane("post", "blur", "PostBlurPrecise", [ramp(1, 24), ramp(1, 16), c(2)], BREAK, BUILD - 10)
kelvane("post", "blur", "PostBlurPrecise", [ramp(24, 1), ramp(16, 1), c(2)], BUILD, DROP - 10)
for k in range(4):
    kelvane("last", "strobe", "InvertColors", [], at(19, k), at(19, k) + 120)

# ---- 33.75-60 s: the mandala: twelve spokes round the core, each a row
# of squares in the core's colours; its copies gather over the build-up.
MANDALA_START = BUILD
group("core", core, stage, (0, 0, 0), spin(2, 16000),
      smooth(0, (BUILD - MANDALA_START + 1875, 80000), (DROP - BUILD - 1875, 80000),
             (300, 130000), (600, FULL)),
      MANDALA_START, END)
kaleido("mandala", mandala, core, (0, 0, 0), spin(2, -40000), c(FULL),
        linear(0, (DROP - MANDALA_START, 12)), 0, (0, 0, 0), turn(30), FULL, MANDALA_START, END)
group("spoke", spoke, mandala, (0, 0, 0), [c(0)] * 4, c(FULL), MANDALA_START, END)
for k, colour in enumerate([(255, 240, 200), (255, 170, 60), (255, 60, 140), (140, 60, 255),
                            (40, 200, 255)]):
    rectangle(f"spoke square {k}", spoke, (2, 2), colour, 230, GLOW, MANDALA_START, END,
              position=(0, 1400 + 1100 * k, -60 * k), rotation=spin(2, 2000 + 700 * k),
              scale=on_beat(18000 + 4000 * k, 30000 + 6000 * k))

# The gem, a white diamond in a green glow, turning, and the spark, a small white light,
# are kept out of sight in a group of scale 0; in the drop the gem is
# copied onto every spoke of the mandala (a ring of twelve gems round it)
# and the spark onto the lanterns on the birds' trails.
group("store", store, 0, (0, 0, 0), [c(0)] * 4, c(0), DROP, END)
group("gem", gem, store, (0, 7600, 0), spin(2, 2500), c(FULL), DROP, END)
rectangle("gem a", gem, (2, 2), (255, 255, 255), 255, OPAQUE, DROP, END, scale=24000,
          rotation=turn(45))
rectangle("gem b", gem, (2, 2), (80, 255, 200), on_beat(90, 220), GLOW, DROP, END,
          position=(0, 0, -50), scale=on_beat(40000, 60000))
group("spark", spark, store, (0, 0, 0), spin(2, 1500), on_beat(50000, 110000), DROP, END)
rectangle("spark light", spark, (2, 2), (255, 250, 220), 255, GLOW, DROP, END, scale=20000)
kelvane("copies", "gem copies", "CopyGroupToGroups", [c(gem), c(spoke)] + [c(0)] * 11,
        DROP, END)
kelvane("copies", "spark copies", "CopyGroupToGroups", [c(spark), c(lanterns)] + [c(0)] * 11,
        DROP, END)

# ---- 37.5-52.5 s: the drop. A white flash, glare whose threshold falls on
# every beat (more glows), then a wall of tiles flashing on the beat: the
# main camera's picture again, tinted, in Render1, and the camera above's
# in Render2.
rectangle("flash", world, (2, 2), (255, 255, 255), linear(255, (700, 0)), GLOW, DROP, DROP + 700,
          position=(0, 0, -3000), scale=300000)
TILES = at(24)
kelvane("post", "glare", "PostGlare", [on_beat(190, 120), linear(24, (1875, 10)), c(2)],
        DROP, at(28))
show("other cameras", "show main into render1", render1, (0, 0, 0), TILES, at(28))
camera("other cameras", "camera above", (0, 20000, -24000), turn(-90, 0), TILES, at(28))
show("other cameras", "show above", render2, (10, 0, 30), TILES, at(28))
for k, (texture, x, y, tint) in enumerate([(render1, 20, 20, (255, 80, 200)),
                                           (render2, 760, 20, (255, 255, 255)),
                                           (render2, 20, 760, (255, 255, 255)),
                                           (render1, 760, 760, (80, 220, 255))]):
    inset(f"tile {k}", texture, (c(x), c(y), c(220), c(220)), tint,
          on_beat(40, 255), GLOW, TILES, at(28))

# ---- 52.5-60 s: the outro. The stage shrinks to a third (see its
# scale) and the picture blurs and sharpens again; for the last three seconds the main camera's picture goes
# into Render1 instead, and is shown folding into a thin line and a dot,
# while the window's own picture is empty (its camera looks away).
OUTRO, FOLD = at(28), END - 3000
# The blur rises and falls again before the fold (linear segments).
outro_blur = linear(1, (FOLD - OUTRO - 1500, 18), (1400, 1))
kelvane("post", "blur", "PostBlurPrecise", [outro_blur, outro_blur, c(1)], OUTRO, FOLD - 10)
show("other cameras", "show main into render1", render1, (0, 0, 0), FOLD, END)
camera("other cameras", "camera away", (0, 0, 0), turn(180, 1), FOLD, END)
show("other cameras", "show away", None, (0, 0, 0), FOLD, END)
fold = END - FOLD
inset("fold", render1,
      (smooth(0, (1500, 0), (900, 495), (fold - 2400, 500)),
       smooth(0, (1500, 495), (fold - 1500, 500)),
       smooth(1000, (1500, 1000), (900, 10), (fold - 2400, 0)),
       smooth(1000, (1500, 10), (fold - 1500, 0))),
      (255, 255, 255), 255, OPAQUE, FOLD, END)

write_description(
    __file__, "showcase.xml",
    "     The showcase: a minute of every effect of Kelvane and Flock on the\n"
    "     project's own music.",
    [library(KELVANE, FUNCTIONS[KELVANE]), library(FLOCK, FUNCTIONS[FLOCK])],
    RUNNING_TIME, MUSIC, layers.tracks(), texts)
