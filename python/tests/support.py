"""What the package's tests share: the fixture catalogues and a demo on them."""
import os
import xml.etree.ElementTree as ElementTree

from morvex import Demo

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def fixture_demo(length=8, bpm=128, **settings):
    return Demo(music="music.ogg", bpm=bpm, length=length, library_path=[FIXTURES],
                **settings)


def tracks_in_run_order(demo):
    """(function, start, end, [param elements]) of every track as the player
    runs them: the file's last track first."""
    root = ElementTree.fromstring(demo.description())
    events = [track.find("Event") for track in root.findall("Track")]
    return [(e.get("FunctionName"), int(e.get("StartTime")), int(e.get("EndTime")),
             list(e)) for e in reversed(events)]


def texts(demo):
    root = ElementTree.fromstring(demo.description())
    return [t.text for t in root.iter("Text")]
