#!/usr/bin/env python3
"""Step 3 of docs/first-demo.md: a kaleidoscope of twelve petals around
the square, swelling on every beat."""
from morvex import beat, turn
from step1 import draw, output
from step2 import with_camera


def with_kaleidoscope():
    demo = with_camera()
    # A beat at the demo's tempo, one a beat from 0 s on, the first of
    # every bar twice as strong.
    demo.MakeBeat(name="kick", tempo=demo.bpm, first_beat=demo.bar(0), accent_count=4,
                  accent1=2, accent2=1, accent3=1, accent4=1)
    # The kaleidoscope hangs in the stage and draws each of its children 12
    # times, each copy turned 30 degrees further; it has its own size
    # between beats, 1.2 times it on a beat and 1.4 times on a bar's first.
    demo.Make3DKaleido(name="petals", parent="stage", copies=12, step_rotation=turn(30),
                       scale=beat("kick", 1, 1.2), start=demo.bar(1))
    # Its child: one thin petal 1.8 units out, adding its light. Sizes are
    # even whole units: an 8 by 2 rectangle at 0.15 of its size is 1.2 by 0.3.
    demo.Rectangle3D(group="petals", size=(8, 2), scale=0.15, position=(1.8, 0, 0),
                     colour=(120, 200, 255), alpha=200, blend="add", start=demo.bar(1))
    return demo


if __name__ == "__main__":
    demo = with_kaleidoscope()
    draw(demo)
    demo.write(output())
