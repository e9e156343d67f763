#!/usr/bin/env python3
"""Writes a large demo description for the loader benchmark.

    scripts/gen-big-demo.py OUT.xml [TRACKS [EVENTS_PER_TRACK]]

Default: 1,000 tracks of 10 events, each event with 11 parameters of mixed
forms (constants, ramps, linear and smooth multi-segment curves, sines,
combinations, beats), a Library element declaring the functions, and texts.
The output is deterministic.
"""

import sys

PARAM_NAMES = ["name", "parent", "x", "y", "z", "rx", "ry", "rz", "scale",
               "colour", "mode"]
FUNCTIONS = ["Make3DGroup", "Make3DKaleido", "Show3D", "SetCamera3D",
             "Rectangle3D", "ShowRibbons3D", "PostGlare", "PostBlurPrecise"]
TEXT_COUNT = 200


def segments(count, seed):
    return "".join(
        '<seg time="%d" val="%d"/>' % (100 + (seed * 37 + i * 11) % 400,
                                        (seed * 13 + i * 97) % 2000 - 1000)
        for i in range(count))


def params(seed):
    """The 11 parameters of one event, every form represented."""
    return [
        '<param type="constant" val="%d"/>' % (seed % TEXT_COUNT),
        '<param type="constant" val="%d"/>' % (seed * 7 % 1000),
        '<param start="%d" end="%d"/>' % (seed % 500, -(seed % 300)),
        '<param type="multi" interpol="lin" val="%d">%s</param>'
        % (seed % 100, segments(3, seed)),
        '<param type="multi" interpol="smooth" val="%d">%s</param>'
        % (seed % 50, segments(5, seed + 1)),
        '<param type="sin" ampli="%d" period="%d" offset="%d" height="%d"/>'
        % (1000 + seed % 9, 2000 + seed % 500, seed % 1000, seed % 77),
        '<param type="combi" op="0"><a type="constant" val="%d"/>'
        '<b type="sin" ampli="500" period="1500" offset="0" height="0"/></param>'
        % (seed % 321),
        '<param type="beat" ID="%d" min="0" max="10000"/>' % (seed % TEXT_COUNT),
        '<param type="constant" val="%d"/>' % (0xFF000000 - 2**32 + seed % 0xFFFFFF),
        '<param start="0" end="%d"/>' % (10000 + seed % 10),
        '<param type="combi" op="1"><a type="combi" op="0"><x start="0" end="100"/>'
        '<y type="constant" val="10"/></a><b type="multi" interpol="lin" val="0">'
        '%s</b></param>' % segments(2, seed + 2),
    ]


def event(track, index):
    seed = track * 131 + index
    start = index * 1000 + track % 7
    return ('  <Event LibraryFileName="Kelvane.so" FunctionName="%s" '
            'StartTime="%d" EndTime="%d">\n    %s\n  </Event>\n'
            % (FUNCTIONS[seed % len(FUNCTIONS)], start, start + 995,
               "\n    ".join(params(seed))))


def library():
    params_xml = "".join('<Param Name="%s"/>' % n for n in PARAM_NAMES)
    functions = "".join('\n  <Function Name="%s">%s</Function>' % (f, params_xml)
                        for f in FUNCTIONS)
    return '<Library FileName="Kelvane.so">%s\n</Library>\n' % functions


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tracks = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    events = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n<Demo>\n')
        out.write(library())
        out.write('<Settings RunningTime="%d" UseOpenGL="true" '
                  'NumberOfInputSurfaces="0" InputMusicFile="music.ogg" '
                  'AspectRatioX="16" AspectRatioY="9"/>\n' % (events * 1000))
        for track in range(tracks):
            out.write("<Track>\n")
            for index in range(events):
                out.write(event(track, index))
            out.write("</Track>\n")
        out.write("<Texts>\n")
        for i in range(TEXT_COUNT):
            out.write("  <Text>group%d</Text>\n" % i)
        out.write("</Texts>\n</Demo>\n")


if __name__ == "__main__":
    main()
