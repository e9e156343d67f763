#!/usr/bin/env python3
"""Prints the FileName of every Library element of a demo description, one a
line, in the order of the description:
    scripts/demo-libraries.py DESCRIPTION"""
import sys
import xml.etree.ElementTree as tree

try:
    root = tree.parse(sys.argv[1]).getroot()
except Exception as error:
    sys.exit("demo-libraries: cannot read %s: %s" % (sys.argv[1], error))
for library in root.iter("Library"):
    if library.get("FileName"):
        print(library.get("FileName"))
