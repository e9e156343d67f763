#!/usr/bin/env python3
"""Prints what a demo description names that its folder must hold:
    scripts/demo-names.py DESCRIPTION
lines "library NAME" (every Library element's FileName), then from the first
Settings element "music NAME" and "seconds N" (its RunningTime in whole
seconds, rounded up; 8 when it is not a number)."""
import sys
import xml.etree.ElementTree as tree

try:
    root = tree.parse(sys.argv[1]).getroot()
except Exception as error:
    sys.exit("demo-names: cannot read %s: %s" % (sys.argv[1], error))
for library in root.iter("Library"):
    if library.get("FileName"):
        print("library", library.get("FileName"))
settings = next(root.iter("Settings"), None)
if settings is not None and settings.get("InputMusicFile"):
    print("music", settings.get("InputMusicFile"))
    running = settings.get("RunningTime", "0").strip()
    print("seconds", max(1, (int(running) + 999) // 1000) if running.isdigit() else 8)
