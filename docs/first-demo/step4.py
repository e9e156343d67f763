#!/usr/bin/env python3
"""Step 4 of docs/first-demo.md: a flock of 150 birds round the stage,
drawn as rainbow ribbons along their trails that widen on every beat."""
from morvex import beat
from step1 import draw, output
from step3 import with_kaleidoscope

TRAIL = 16  # points a bird leaves behind it, 30 ms apart


def with_flock():
    demo = with_kaleidoscope()
    # Called before the swarm it draws: the package still runs the swarm's
    # track first (the ribbons use what MakeSwarm makes).
    demo.ShowRibbons3D(swarm="flock", group="stage", segment=TRAIL,
                       ribbon_width=beat("kick", 0.05, 0.15), alpha=90, blend="add")
    # Birds held to a ball 3.5 units across round the stage's centre, 0.5
    # apart, flying 3 units a second, coloured round the colour wheel.
    demo.MakeSwarm(name="flock", count=150, seed=7, size=3.5, spacing=0.5, speed=3,
                   colours=1, trail=TRAIL)
    return demo


if __name__ == "__main__":
    demo = with_flock()
    draw(demo)
    demo.write(output())
