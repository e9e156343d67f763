#!/usr/bin/env python3
"""Counts redundant GL state calls in an apitrace dump.

Reads the text of `apitrace dump --color=never` and follows, for every GL
context, the states that the GL state cache covers: GL_BLEND, GL_DEPTH_TEST,
GL_TEXTURE_2D and the four clip planes (enabled or not), the blend factors
and equation, the current colour, the clear colour, the colour mask, the
depth mask, the shade model, the clip plane equations, the 2D texture bound
to each texture unit, the matrix mode, the viewport and the projection
matrix. A call that sets one of them to the value it already holds is
redundant. Calls between glBegin and glEnd set vertex attributes, not
state: they are followed but never counted.

Frames end at each glXSwapBuffers. The first frame also holds the start-up
and the last part (after the last swap) the shutdown; both are reported
apart from the frames in between.

    apitrace dump --color=never TRACE | scripts/gl_traffic.py [--examples N]
"""
import argparse
import re
import struct
import sys
from collections import Counter, defaultdict

CALL = re.compile(r"^(\d+) (\w+)\((.*)\)(?: = (.*?))?(?: // fake)?$")
ARGUMENT = re.compile(r"(\w+) = (\{[^}]*\}|[^,]+)")

CAPABILITIES = {
    "GL_BLEND", "GL_DEPTH_TEST", "GL_TEXTURE_2D",
    # apitrace names GL_CLIP_PLANEi by the enum of the same value.
    "GL_CLIP_PLANE0", "GL_CLIP_PLANE1", "GL_CLIP_PLANE2", "GL_CLIP_PLANE3",
    "GL_CLIP_DISTANCE0", "GL_CLIP_DISTANCE1", "GL_CLIP_DISTANCE2", "GL_CLIP_DISTANCE3",
}
DRAWS = {"glDrawArrays", "glDrawElements", "glDrawRangeElements", "glMultiDrawArrays",
         "glMultiDrawElements", "glDrawArraysEXT", "glMultiDrawArraysEXT"}
MODELVIEW_CHANGES = {"glLoadIdentity", "glLoadMatrixf", "glLoadMatrixd", "glMultMatrixf",
                     "glMultMatrixd", "glTranslatef", "glTranslated", "glRotatef",
                     "glRotated", "glScalef", "glScaled", "glPopMatrix", "glOrtho",
                     "glFrustum", "glLoadTransposeMatrixf", "glMultTransposeMatrixf"}
UNKNOWN = object()  # a value that cannot be known from the trace


def parse_arguments(text):
    return {name: value.strip() for name, value in ARGUMENT.findall(text)}


def as_float(text):
    """The value as OpenGL keeps it: a single-precision float."""
    return struct.unpack("f", struct.pack("f", float(text)))[0]


def colour(name, args):
    """The RGBA colour a glColor call sets, as floats."""
    values = [args[key] for key in ("red", "green", "blue", "alpha") if key in args]
    if not values and "v" in args:
        values = args["v"].strip("{}").split(",")
    scale = 1.0
    if name.endswith("ub") or name.endswith("ubv"):
        scale = 255.0
    floats = [as_float(float(v) / scale) for v in values]
    while len(floats) < 4:
        floats.append(1.0)
    return tuple(floats)


class Context:
    """What one GL context holds, as far as the trace tells."""

    def __init__(self):
        self.enabled = defaultdict(lambda: False)
        self.blend_func = ("GL_ONE", "GL_ZERO", "GL_ONE", "GL_ZERO")
        self.blend_equation = ("GL_FUNC_ADD", "GL_FUNC_ADD")
        self.colour = (1.0, 1.0, 1.0, 1.0)
        self.clear_colour = (0.0, 0.0, 0.0, 0.0)
        self.colour_mask = ("GL_TRUE",) * 4
        self.depth_mask = "GL_TRUE"
        self.shade_model = "GL_SMOOTH"
        self.clip_planes = {}  # plane: (equation, modelview generation)
        self.texture_unit = "GL_TEXTURE0"
        self.bound = defaultdict(lambda: "0")  # unit: texture
        self.matrix_mode = "GL_MODELVIEW"
        self.viewport = UNKNOWN
        self.projection = ["identity"]  # a stack of descriptions
        self.modelview_generation = 0
        self.colour_array = False
        self.in_begin = False


class Analysis:
    def __init__(self):
        self.contexts = defaultdict(Context)
        self.current = None
        self.frames = [Counter()]  # per frame: "calls", and redundant calls by name
        self.examples = defaultdict(list)  # name: [(number, frame, reason, previous call)]
        self.previous = ""  # the call before, vertex data left out

    def context(self):
        return self.contexts[self.current]

    def redundant(self, number, name, reason):
        context = self.context()
        if context.in_begin:
            return
        frame = self.frames[-1]
        frame["redundant"] += 1
        frame[name] += 1
        self.examples[name].append((number, len(self.frames) - 1, reason, self.previous))

    def check(self, number, name, old, new, what):
        if old is not UNKNOWN and old == new:
            self.redundant(number, name, what)

    def call(self, number, name, args, fake):
        if name in ("glXMakeCurrent", "glXMakeContextCurrent"):
            self.current = args.get("ctx")
            return
        if name == "glXSwapBuffers":
            self.frames.append(Counter())
            return
        if not name.startswith("gl") or name.startswith("glX"):
            return
        self.frames[-1]["calls"] += 0 if fake else 1
        context = self.context()
        handler = getattr(self, "on_" + name, None)
        if handler:
            handler(number, name, args, context, fake)
        elif name.startswith("glColor") and not name.startswith("glColorMask") \
                and not name.startswith("glColorPointer"):
            new = colour(name, args)
            self.check(number, name, context.colour, new, "colour")
            context.colour = new
        if name in DRAWS and context.colour_array:
            context.colour = UNKNOWN  # left as the array's last colour
        if name in MODELVIEW_CHANGES and context.matrix_mode == "GL_MODELVIEW":
            context.modelview_generation += 1
        if not name.startswith(("glVertex", "glTexCoord", "glNormal")):
            self.previous = name

    def on_glEnable(self, number, name, args, context, fake):
        self.capability(number, name, args["cap"], True, context)

    def on_glDisable(self, number, name, args, context, fake):
        self.capability(number, name, args["cap"], False, context)

    def capability(self, number, name, cap, on, context):
        if cap in CAPABILITIES:
            self.check(number, name, context.enabled[cap], on, cap)
            context.enabled[cap] = on

    def on_glEnableClientState(self, number, name, args, context, fake):
        if args.get("array") == "GL_COLOR_ARRAY":
            context.colour_array = True

    def on_glDisableClientState(self, number, name, args, context, fake):
        if args.get("array") == "GL_COLOR_ARRAY":
            context.colour_array = False

    def on_glBlendFunc(self, number, name, args, context, fake):
        new = (args["sfactor"], args["dfactor"]) * 2
        self.check(number, name, context.blend_func, new, "blend factors")
        context.blend_func = new

    def on_glBlendFuncSeparate(self, number, name, args, context, fake):
        new = (args["sfactorRGB"], args["dfactorRGB"], args["sfactorAlpha"], args["dfactorAlpha"])
        self.check(number, name, context.blend_func, new, "blend factors")
        context.blend_func = new

    def on_glBlendEquation(self, number, name, args, context, fake):
        new = (args["mode"],) * 2
        self.check(number, name, context.blend_equation, new, "blend equation")
        context.blend_equation = new

    def on_glBlendEquationSeparate(self, number, name, args, context, fake):
        new = (args["modeRGB"], args["modeAlpha"])
        self.check(number, name, context.blend_equation, new, "blend equation")
        context.blend_equation = new

    def on_glClearColor(self, number, name, args, context, fake):
        new = tuple(as_float(args[k]) for k in ("red", "green", "blue", "alpha"))
        self.check(number, name, context.clear_colour, new, "clear colour")
        context.clear_colour = new

    def on_glColorMask(self, number, name, args, context, fake):
        new = tuple(args[k] for k in ("red", "green", "blue", "alpha"))
        self.check(number, name, context.colour_mask, new, "colour mask")
        context.colour_mask = new

    def on_glDepthMask(self, number, name, args, context, fake):
        self.check(number, name, context.depth_mask, args["flag"], "depth mask")
        context.depth_mask = args["flag"]

    def on_glShadeModel(self, number, name, args, context, fake):
        self.check(number, name, context.shade_model, args["mode"], "shade model")
        context.shade_model = args["mode"]

    def on_glClipPlane(self, number, name, args, context, fake):
        # The plane is kept in eye coordinates: the same equation under
        # another modelview matrix is another plane.
        new = (args["equation"], context.modelview_generation)
        self.check(number, name, context.clip_planes.get(args["plane"], UNKNOWN), new,
                   "clip plane")
        context.clip_planes[args["plane"]] = new

    def on_glActiveTexture(self, number, name, args, context, fake):
        context.texture_unit = args["texture"]

    def on_glBindTexture(self, number, name, args, context, fake):
        if args.get("target") != "GL_TEXTURE_2D":
            return
        unit = context.texture_unit
        self.check(number, name, context.bound[unit], args["texture"], "bound texture")
        context.bound[unit] = args["texture"]

    def on_glMatrixMode(self, number, name, args, context, fake):
        self.check(number, name, context.matrix_mode, args["mode"], "matrix mode")
        context.matrix_mode = args["mode"]

    def on_glViewport(self, number, name, args, context, fake):
        new = tuple(args[k] for k in ("x", "y", "width", "height"))
        if not fake:  # apitrace's note of the drawable's size on a make-current
            self.check(number, name, context.viewport, new, "viewport")
        context.viewport = new

    def on_glPushAttrib(self, number, name, args, context, fake):
        pass

    def on_glPopAttrib(self, number, name, args, context, fake):
        # Restores a whole group of states: start from nothing known.
        self.contexts[self.current] = Context()
        self.contexts[self.current].viewport = UNKNOWN
        self.contexts[self.current].colour = UNKNOWN

    # The projection: loaded as identity and then one glOrtho or glFrustum,
    # as the cache sends it, or as a whole matrix.
    def projection_mode(self, context):
        return context.matrix_mode == "GL_PROJECTION"

    def on_glLoadIdentity(self, number, name, args, context, fake):
        if self.projection_mode(context):
            context.loading = (number, context.projection[-1])
            context.projection[-1] = "identity"

    def on_glOrtho(self, number, name, args, context, fake):
        self.multiply_projection(number, name, args, context)

    def on_glFrustum(self, number, name, args, context, fake):
        self.multiply_projection(number, name, args, context)

    def multiply_projection(self, number, name, args, context):
        if not self.projection_mode(context):
            return
        new = (context.projection[-1], name, tuple(sorted(args.items())))
        loading = getattr(context, "loading", None)
        if loading and context.projection[-1] == "identity" and loading[1] == new:
            self.redundant(loading[0], "glLoadIdentity", "projection")
            self.redundant(number, name, "projection")
        context.loading = None
        context.projection[-1] = new

    def on_glLoadMatrixf(self, number, name, args, context, fake):
        if self.projection_mode(context):
            new = ("matrix", args.get("m"))
            self.check(number, name, context.projection[-1], new, "projection")
            context.projection[-1] = new

    def on_glPushMatrix(self, number, name, args, context, fake):
        if self.projection_mode(context):
            context.projection.append(context.projection[-1])

    def on_glPopMatrix(self, number, name, args, context, fake):
        if self.projection_mode(context) and len(context.projection) > 1:
            context.projection.pop()

    def on_glBegin(self, number, name, args, context, fake):
        context.in_begin = True

    def on_glEnd(self, number, name, args, context, fake):
        context.in_begin = False


def analyse(lines):
    analysis = Analysis()
    for line in lines:
        match = CALL.match(line.rstrip("\n"))
        if match:
            number, name, text = int(match.group(1)), match.group(2), match.group(3)
            analysis.call(number, name, parse_arguments(text), line.rstrip().endswith("// fake"))
    return analysis


def report(analysis, examples, out=sys.stdout):
    """Prints the counts; returns the redundant calls of the frames after the first."""
    frames = analysis.frames
    middle = frames[1:-1] if len(frames) > 2 else []
    print(f"frames traced: {len(frames) - 1} (the first also holds the start-up; "
          f"the calls after the last one are the shutdown)", file=out)
    redundant = [f["redundant"] for f in middle]
    if middle:
        calls = [f["calls"] for f in middle]
        print(f"GL calls per frame (frames 2 to {len(frames) - 1}): mean "
              f"{sum(calls) / len(calls):.1f}, min {min(calls)}, max {max(calls)}", file=out)
        print(f"redundant state calls per frame: mean {sum(redundant) / len(redundant):.2f}, "
              f"min {min(redundant)}, max {max(redundant)}, in all {sum(redundant)}", file=out)
    print(f"redundant state calls in the first frame (start-up): {frames[0]['redundant']}; "
          f"in the shutdown: {frames[-1]['redundant']}", file=out)
    parts = {"the frames": Counter(), "the first": Counter(), "the shutdown": Counter()}
    for index, frame in enumerate(frames):
        part = "the first" if index == 0 else "the shutdown" if index == len(frames) - 1 \
            else "the frames"
        for name, count in frame.items():
            if name not in ("calls", "redundant"):
                parts[part][name] += count
    total = sum(parts.values(), Counter())
    for name, _ in total.most_common():
        counts = ", ".join(f"{c[name]} in {part}" for part, c in parts.items() if c[name])
        print(f"  {name}: {counts}", file=out)
        # Examples from the frames in between come first: they repeat.
        last = len(frames) - 1
        shown = sorted(analysis.examples[name],
                       key=lambda e: (e[1] == 0 or e[1] == last, e[0]))[:examples]
        for number, frame, reason, previous in shown:
            print(f"    call {number} in frame {frame + 1}, after {previous or 'nothing'}: "
                  f"{reason} unchanged", file=out)
    return sum(redundant)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("dump", nargs="?", help="the dump (default: standard input)")
    parser.add_argument("--examples", type=int, default=3,
                        help="call numbers shown for each redundant function")
    options = parser.parse_args()
    source = open(options.dump) if options.dump else sys.stdin
    with source:
        analysis = analyse(source)
    report(analysis, options.examples)


if __name__ == "__main__":
    main()
