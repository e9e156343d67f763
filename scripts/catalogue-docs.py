#!/usr/bin/env python3
"""Writes the word tables of the effects' docs from the effect catalogues.

Each table lies between two marker comments:

    <!-- effect-words Kelvane.effects.xml Make3DGroup -->
    | word | name | meaning | scale | default |
    ...
    <!-- end effect-words -->

    scripts/catalogue-docs.py           rewrites the tables in place
    scripts/catalogue-docs.py --check   changes nothing; exits with 1 and
                                        names the files whose tables are stale

The catalogues are the */*.effects.xml files of the repository; the docs are
docs/*.md and README.md.
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARKED = re.compile(r"(<!-- effect-words (\S+) (\S+) -->\n)(.*?)(<!-- end effect-words -->)",
                    re.DOTALL)
# Past this many words a run is written as its first and last.
LONGEST_LIST = 4


def read_catalogues(root):
    """{catalogue file name: {effect name: [word attributes, ...]}}"""
    catalogues = {}
    for path in sorted(glob.glob(os.path.join(root, "*", "*.effects.xml"))):
        effects = {}
        for effect in ElementTree.parse(path).getroot().iter("Effect"):
            effects[effect.get("name")] = [dict(word.attrib) for word in effect.iter("Word")]
        catalogues[os.path.basename(path)] = effects
    return catalogues


def number(text):
    """A catalogue number as the docs write it: 0.00001, 2, 1.3333."""
    value = float(text)
    return str(int(value)) if value == int(value) else text


def scale_text(word):
    kind = word["kind"]
    if kind == "name":
        resource = word.get("resource", "resource")
        text = "text index: " + ("names the " if word.get("use") == "makes" else "a ") + resource
        if word.get("zero") == "world":
            text += "; 0 for the world"
        if word.get("when"):
            text += "; read only when " + word["when"] + " is set"
        if word.get("list") == "until-not-positive":
            text += "; the list ends at the first word of 0 or less"
        return text
    if kind == "flag":
        return "flag"
    if kind in ("colour", "alpha"):
        return "0–255"
    if kind == "blend":
        return "OpenGL enum"
    unit = word.get("unit", "")
    scale = word.get("scale", "1")
    if float(scale) == 1:
        # "whole units" for lengths; a unit that counts needs no "whole".
        text = "whole units" if unit == "units" else unit or "whole number"
    else:
        text = ("× " + number(scale) + " " + unit).rstrip()
    if kind == "quaternion":
        text += ", normalised"
    return text


def default_text(word):
    if "default" not in word:
        return "—"
    default = word["default"]
    if word.get("zero") == "world" and default == "0":
        return "0 (the world)"
    if word["kind"] in ("name", "flag"):
        return default
    return number(default)  # in the unit of the scale column


def listed(items):
    if len(items) > LONGEST_LIST:
        return items[0] + " … " + items[-1]
    return ", ".join(items)


def merged_about(abouts):
    """One meaning for a run of words whose meanings differ in one token at
    most ("position x", "position y": "position x, y"); None otherwise."""
    split = [re.split(r"(\W+)", about) for about in abouts]
    if len({len(tokens) for tokens in split}) != 1:
        return None
    differing = [i for i in range(len(split[0])) if len({t[i] for t in split}) > 1]
    if not differing:
        return abouts[0]
    if len(differing) > 1:
        return None
    at = differing[0]
    tokens = split[0][:]
    values = [t[at] for t in split]
    tokens[at] = values[0] + "–" + values[-1] if len(values) > LONGEST_LIST else ", ".join(values)
    return "".join(tokens)


def runs(words):
    """Consecutive words that read alike, as (first index, words)."""
    grouped = []
    for index, word in enumerate(words):
        if grouped:
            first, run = grouped[-1]
            candidate = run + [word]
            same_form = all(scale_text(w) == scale_text(word) for w in run)
            if same_form and merged_about([w["about"] for w in candidate]) is not None:
                grouped[-1] = (first, candidate)
                continue
        grouped.append((index, [word]))
    return grouped


def cell(text):
    return text.replace("|", "\\|")


def table(words):
    lines = ["| word | name | meaning | scale | default |", "|---|---|---|---|---|"]
    for first, run in runs(words):
        number_text = str(first + 1) if len(run) == 1 else f"{first + 1}–{first + len(run)}"
        names = listed(["`" + w["name"] + "`" for w in run])
        defaults = [default_text(w) for w in run]
        default = defaults[0] if len(set(defaults)) == 1 else listed(defaults)
        about = merged_about([w["about"] for w in run])
        lines.append(f"| {number_text} | {names} | {cell(about)} | {cell(scale_text(run[0]))} "
                     f"| {cell(default)} |")
    return "\n".join(lines) + "\n"


def rewrite(text, catalogues, path):
    def replace(match):
        catalogue, effect = match.group(2), match.group(3)
        try:
            words = catalogues[catalogue][effect]
        except KeyError:
            raise SystemExit(f"{path}: no effect {effect} in a catalogue {catalogue}")
        return match.group(1) + (table(words) if words else "No words.\n") + match.group(5)

    return MARKED.sub(replace, text)


def main(arguments):
    check = arguments == ["--check"]
    if arguments and not check:
        print(__doc__, file=sys.stderr)
        return 2
    catalogues = read_catalogues(ROOT)
    stale = []
    for path in sorted(glob.glob(os.path.join(ROOT, "docs", "*.md"))) + \
            [os.path.join(ROOT, "README.md")]:
        with open(path, encoding="utf-8") as file:
            text = file.read()
        current = rewrite(text, catalogues, path)
        if current == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not check:
            with open(path, "w", encoding="utf-8") as file:
                file.write(current)
    if check and stale:
        print("the word tables of " + ", ".join(stale) + " are not those of the catalogues: "
              "run scripts/catalogue-docs.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
