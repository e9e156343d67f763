#!/usr/bin/env python3
"""Measures of captured PNG frames, one line per frame, decoded by ffmpeg:

    frame_measures.py share R,G,B FRAME...   the share of pixels within 10 of
                                             the colour in every channel
    frame_measures.py colours FRAME...       the number of distinct colours
"""
import subprocess
import sys


def pixels(frame):
    """The frame's pixels as (r, g, b) tuples."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", frame, "-f", "rawvideo",
                          "-pix_fmt", "rgb24", "-"], check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def share(colour, frame):
    found = pixels(frame)
    near = sum(1 for p in found if all(abs(a - b) <= 10 for a, b in zip(p, colour)))
    return near / len(found)


def main(arguments):
    if len(arguments) >= 3 and arguments[0] == "share":
        colour = tuple(int(c) for c in arguments[1].split(","))
        for frame in arguments[2:]:
            print("%.4f" % share(colour, frame))
    elif len(arguments) >= 2 and arguments[0] == "colours":
        for frame in arguments[1:]:
            print(len(set(pixels(frame))))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
