"""A demo: its settings, musical time, and the effects a script calls, in
the order the script calls them."""
import math
import os
import sys

from .catalogue import load_effects
from .curves import Constant, Context, milliseconds
from .description import description_text
from .order import run_order
from .words import WordConverter, event_words


def event_time_ms(seconds, what):
    """A time in seconds as the description holds event times: the nearest
    multiple of 10 ms (half a step goes up)."""
    if isinstance(seconds, bool) or not isinstance(seconds, (int, float)):
        raise TypeError(f"{what} is a time in seconds, not {seconds!r}")
    if seconds < 0:
        raise ValueError(f"{what}: {seconds} s lies before the demo's start")
    # Straight from seconds: rounding to the millisecond first would take
    # 4.999 ms to 5 ms and then up to 10.
    return int(math.floor(seconds * 100 + 0.5)) * 10


def _caller_line():
    """file:line of the script's call, for messages about it."""
    frame = sys._getframe(1)
    here = os.path.dirname(os.path.abspath(__file__))
    while frame and os.path.dirname(os.path.abspath(frame.f_code.co_filename)) == here:
        frame = frame.f_back
    return f"{os.path.basename(frame.f_code.co_filename)}:{frame.f_lineno}" if frame else ""


def _check_channel_range(word, curve, context):
    """A colour channel or alpha whose curve leaves 0 to 255 would wrap
    round in the effect (it keeps the low 8 bits)."""
    if word.kind not in ("colour", "alpha"):
        return
    low, high = curve.bounds(context)
    if low < 0 or high > 255:
        raise ValueError(f"{context.where}: the curve runs from {low} to {high}, beyond the "
                         f"{word.kind}'s 0 to 255")


class Event:
    """One call of an effect: its words and its times."""

    def __init__(self, effect, words, start_ms, end_ms, call, line):
        self.effect = effect
        self.words = words
        self.start_ms = start_ms
        self.end_ms = end_ms
        self.call = call
        self.line = line

    def _read(self, word):
        """Whether the effect reads the name word (a word read only when a
        flag is set is read when that flag is a constant other than 0)."""
        if not word.when:
            return True
        flag = next((v for w, v in self.words if w.name == word.when), None)
        return isinstance(flag, Constant) and flag.value not in (0, False)

    def _names(self, use):
        return [(word.resource, value) for word, value in self.words
                if word.kind == "name" and word.use == use and value is not None
                and self._read(word)]

    def makes(self):
        return self._names("makes")

    def uses(self):
        curves = [r for w, v in self.words if w.kind != "name" for r in v.uses()]
        return self._names("uses") + curves

    def params(self, text_index):
        """The event's param elements, one per word."""
        elements = []
        for word, value in self.words:
            if word.kind == "name":
                index = text_index(value) if value is not None and self._read(word) else 0
                elements.append(f'<param type="const" val="{index}"/>')
                continue
            convert = WordConverter(self.effect, word)
            context = Context(self.start_ms, self.end_ms, convert, convert.delta, text_index,
                              convert.where)
            elements.append(value.element(context))
            _check_channel_range(word, value, context)
        return elements


class Demo:
    """A demo on music of a steady tempo. Effects are its methods, named
    as in the catalogues: demo.Rectangle3D(start=0, end=4, width=2, ...)."""

    def __init__(self, music, bpm, length, beats_per_bar=4, first_beat=0.0, aspect=(4, 3),
                 opengl=True, input_surfaces=0, author=None, comment=None, library_path=None):
        """music: the music file, from the demo's folder; bpm: its tempo;
        length: the running time in seconds; first_beat: the time in seconds
        of bar 0's first beat; aspect: the picture's (width, height) ratio;
        opengl and input_surfaces: the player's settings of those names;
        comment: a note at the top of the description; library_path: the
        folders to look for effect catalogues in, instead of the usual
        ones."""
        if not bpm > 0:
            raise ValueError(f"the tempo must be above 0 beats a minute, not {bpm!r}")
        if not length > 0:
            raise ValueError(f"the demo's length must be above 0 s, not {length!r}")
        self.music = music
        self.bpm = bpm
        self.length = length
        self.beats_per_bar = beats_per_bar
        self.first_beat = first_beat
        self.aspect = aspect
        self.opengl = opengl
        self.input_surfaces = input_surfaces
        self.author = author
        if comment is not None and ("--" in comment or comment.endswith("-")):
            raise ValueError("an XML comment cannot hold \"--\" or end with \"-\"")
        self.comment = comment
        self.effects = load_effects(library_path)
        self.events = []

    # Musical time, in seconds. Bars and beats count from 0: bar(0) is the
    # first beat, beat(4, 2) the third beat of the fifth bar.
    def beats(self, count):
        """The length of count beats, in seconds."""
        return count * 60.0 / self.bpm

    def bars(self, count):
        return self.beats(count * self.beats_per_bar)

    def beat(self, bar, beat=0):
        return self.first_beat + self.bars(bar) + self.beats(beat)

    def bar(self, bar):
        return self.beat(bar, 0)

    def __getattr__(self, name):
        effects = self.__dict__.get("effects", {})
        if name not in effects:
            raise AttributeError(f"no effect library's catalogue has an effect {name!r}")
        return lambda start=0, end=None, **words: self.add(name, start, end, _line=_caller_line(),
                                                           **words)

    def add(self, effect_name, start=0, end=None, _line="", **arguments):
        """Calls the effect from start to end (seconds; end defaults to the
        demo's end) with its words; returns the event."""
        effect = self.effects.get(effect_name)
        if effect is None:
            raise ValueError(f"no effect library's catalogue has an effect {effect_name!r}")
        start_ms = event_time_ms(start, f"{effect_name}: start")
        end_ms = event_time_ms(self.length if end is None else end, f"{effect_name}: end")
        if end_ms <= start_ms:
            raise ValueError(f"{effect_name}: it ends at {end_ms / 1000:g} s, not after its "
                             f"start at {start_ms / 1000:g} s")
        if end_ms > self.running_time_ms():
            raise ValueError(f"{effect_name}: it ends at {end_ms / 1000:g} s, after the "
                             f"demo's end at {self.running_time_ms() / 1000:g} s")
        event = Event(effect, event_words(effect, arguments), start_ms, end_ms,
                      len(self.events), _line or _caller_line())
        event.params(lambda name: 0)  # every value is checked at the call
        self.events.append(event)
        return event

    def running_time_ms(self):
        return milliseconds(self.length)

    def run_order(self):
        """The events in the order their tracks run in every frame."""
        return run_order(self.events)

    def description(self):
        """The description's XML text."""
        return description_text(self, self.run_order())

    def write(self, path):
        """Writes the description; a demo that cannot be written leaves
        the file as it was."""
        text = self.description()
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
