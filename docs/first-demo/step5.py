#!/usr/bin/env python3
"""Step 5 of docs/first-demo.md: a glare makes what is bright glow, wider
on every beat, after Show3D has drawn the world."""
from morvex import beat, sine
from step1 import draw, output
from step4 import with_flock

if __name__ == "__main__":
    demo = with_flock()
    draw(demo)
    # What is brighter than 60 % glows; the glow is 4 pixels wide between
    # beats and 16 on a beat, swaying by 2 pixels either way every 2 bars.
    demo.PostGlare(threshold=0.6, width=beat("kick", 4, 16) + sine(2, demo.bars(2)),
                   additive=2)
    demo.write(output())
