#!/usr/bin/env python3
"""Step 2 of docs/first-demo.md: the camera slides from left to right and
flies in close to the stage half way, then back out."""
from morvex import smooth_keys
from step1 import draw, first_demo, output


def with_camera():
    demo = first_demo()
    # Keys at absolute times in seconds: x is -3 at 0 s and 3 at 8 s; z is
    # 10 at both ends and -6 at 4 s, 14 units from the stage at z = -20.
    demo.SetCamera3D(position=(smooth_keys((0, -3), (8, 3)), 0,
                               smooth_keys((0, 10), (4, -6), (8, 10))))
    return demo


if __name__ == "__main__":
    demo = with_camera()
    draw(demo)
    demo.write(output())
