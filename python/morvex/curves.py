"""Parameter curves in natural units: what one word of an event does over
time. Each curve is written as one of the description's param forms once
the event it belongs to, and the word's scale, are known.

Times are seconds of demo time. The description holds whole milliseconds
for keys and sine periods, so each absolute time is rounded once to the
nearest millisecond and the keys' durations are the differences of the
rounded times: rounding never adds up along a curve.
"""
import math

INT32_MIN, INT32_MAX = -2 ** 31, 2 ** 31 - 1
PRODUCT_UNIT = 10000  # a product gives a x b / 10000


def milliseconds(seconds):
    """The nearest whole millisecond of a time in seconds (half away from 0)."""
    value = seconds * 1000.0
    return int(math.floor(value + 0.5)) if value >= 0 else -int(math.floor(-value + 0.5))


def round_word(value):
    """The nearest word of a value already in word units (half away from 0)."""
    return int(math.floor(value + 0.5)) if value >= 0 else -int(math.floor(-value + 0.5))


class Context:
    """What writing a curve needs: the event's times in ms, the conversion
    of natural values to words, the name of a beat as a text index, and
    where the curve is for error messages."""

    def __init__(self, start_ms, end_ms, to_word, to_delta, text_index, where):
        self.start_ms = start_ms
        self.end_ms = end_ms
        self.to_word = to_word  # a value, checked against the word's range
        self.to_delta = to_delta  # a difference of values, such as an amplitude
        self.text_index = text_index
        self.where = where

    def as_factor(self):
        """The same context for a product's factor: 1.0 is 10000."""
        return Context(self.start_ms, self.end_ms, _factor_word, _factor_word,
                       self.text_index, self.where + " (factor)")


def _factor_word(value):
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        raise TypeError(f"a product's factor is a number, not {value!r}")
    return round_word(value * PRODUCT_UNIT)


def _check_word(value, where):
    if not INT32_MIN <= value <= INT32_MAX:
        raise ValueError(f"{where}: {value} does not fit in a 32-bit word")
    return value


class Curve:
    """A word's value over the event. `element(context, tag)` gives its
    XML element; `bounds(context)` the least and greatest word it takes."""

    resources = ()  # (kind, name) pairs the curve reads

    def __add__(self, other):
        return Sum(self, as_curve(other))

    def __radd__(self, other):
        return Sum(as_curve(other), self)

    def __mul__(self, factor):
        """The curve times a factor curve (or number): 1 leaves it as it is."""
        return Product(self, as_curve(factor))

    def uses(self):
        return list(self.resources)


def _attributes(pairs):
    return " ".join(f'{key}="{value}"' for key, value in pairs)


class Constant(Curve):
    def __init__(self, value):
        self.value = value

    def words(self, context):
        return _check_word(context.to_word(self.value), context.where)

    def element(self, context, tag="param"):
        return f'<{tag} type="const" val="{self.words(context)}"/>'

    def bounds(self, context):
        word = self.words(context)
        return word, word


class Ramp(Curve):
    """From start at the event's start to end at its end."""

    def __init__(self, start, end):
        self.start, self.end = start, end

    def _words(self, context):
        return (_check_word(context.to_word(self.start), context.where),
                _check_word(context.to_word(self.end), context.where))

    def element(self, context, tag="param"):
        start, end = self._words(context)
        return f'<{tag} start="{start}" end="{end}"/>'

    def bounds(self, context):
        return tuple(sorted(self._words(context)))


class Keys(Curve):
    """Values at absolute demo times (seconds), joined by straight lines or
    smoothly. Before the first key the curve holds the first value; the
    description's segments are the differences of the rounded key times."""

    def __init__(self, keys, smooth=False):
        self.keys = [(t, v) for t, v in keys]
        self.smooth = smooth
        if not self.keys:
            raise ValueError("a curve of keys needs at least one key")

    def segments(self, context):
        times = [milliseconds(t) for t, _ in self.keys]
        values = [_check_word(context.to_word(v), context.where) for _, v in self.keys]
        if times[0] < context.start_ms:
            raise ValueError(f"{context.where}: a key at {times[0] / 1000:g} s lies before "
                             f"the event's start at {context.start_ms / 1000:g} s")
        for earlier, later in zip(times, times[1:]):
            if later < earlier:
                raise ValueError(f"{context.where}: the key at {later / 1000:g} s comes "
                                 f"after a key at {earlier / 1000:g} s")
        moments = [context.start_ms] + times
        durations = [b - a for a, b in zip(moments, moments[1:])]
        segments = list(zip(durations, values))
        if durations[0] == 0:
            segments = segments[1:]  # the first key is the start value itself
        return values[0], segments

    def element(self, context, tag="param"):
        first, segments = self.segments(context)
        if not segments:
            return f'<{tag} type="const" val="{first}"/>'
        interpol = "smooth" if self.smooth else "lin"
        children = "".join(f'<seg time="{t}" val="{v}"/>' for t, v in segments)
        return f'<{tag} type="multi" interpol="{interpol}" val="{first}">{children}</{tag}>'

    def bounds(self, context):
        first, segments = self.segments(context)
        values = [first] + [v for _, v in segments]
        return min(values), max(values)


class Sine(Curve):
    """centre + amplitude x sin(2 pi (t - at) / period): the wave rises
    through its centre at the absolute time `at` (seconds), and every period
    before and after it, whatever event it is in."""

    def __init__(self, amplitude, period, centre=0, at=0.0):
        self.amplitude, self.period, self.centre, self.at = amplitude, period, centre, at

    def _words(self, context):
        period = milliseconds(self.period)
        if period <= 0:
            raise ValueError(f"{context.where}: a sine's period must be at least 1 ms, "
                             f"not {self.period!r} s")
        offset = (context.start_ms - milliseconds(self.at)) % period
        amplitude = context.to_delta(self.amplitude)
        height = context.to_word(self.centre)
        return (_check_word(amplitude, context.where), period, offset,
                _check_word(height, context.where))

    def element(self, context, tag="param"):
        amplitude, period, offset, height = self._words(context)
        return (f'<{tag} type="sin" ampli="{amplitude}" period="{period}" '
                f'offset="{offset}" height="{height}"/>')

    def bounds(self, context):
        amplitude, _, _, height = self._words(context)
        return height - abs(amplitude), height + abs(amplitude)


class Beat(Curve):
    """low between beats, high on a beat of accent 1, of the beat named
    `name` (made by MakeBeat, or "beats:FILE" for a music file's beats)."""

    def __init__(self, name, low, high):
        if not isinstance(name, str) or not name:
            raise TypeError(f"a beat curve takes the beat's name, not {name!r}")
        self.name, self.low, self.high = name, low, high
        self.resources = (("beat", name),)

    def _words(self, context):
        low = _check_word(context.to_word(self.low), context.where)
        high = _check_word(context.to_word(self.high), context.where)
        return low, high - low

    def element(self, context, tag="param"):
        low, scale = self._words(context)
        return (f'<{tag} type="beat" ID="{context.text_index(self.name)}" min="{low}" '
                f'max="{scale}"/>')

    def bounds(self, context):
        # Accents run from 0 to 1 in the usual beats; a stronger accent goes
        # further, which the bound cannot know.
        low, scale = self._words(context)
        return min(low, low + scale), max(low, low + scale)


class _Combination(Curve):
    op = None

    def __init__(self, a, b):
        self.a, self.b = a, b
        self.resources = tuple(a.uses()) + tuple(b.uses())

    def _operand_contexts(self, context):
        return context, context

    def element(self, context, tag="param"):
        a_context, b_context = self._operand_contexts(context)
        self.bounds(context)
        return (f'<{tag} type="combi" op="{self.op}">{self.a.element(a_context, "a")}'
                f'{self.b.element(b_context, "b")}</{tag}>')


class Sum(_Combination):
    """a + b, both in the word's units."""
    op = 0

    def bounds(self, context):
        (a_low, a_high), (b_low, b_high) = self.a.bounds(context), self.b.bounds(context)
        return _check_word(a_low + b_low, context.where), _check_word(a_high + b_high,
                                                                      context.where)


class Product(_Combination):
    """a times the factor b (1 leaves a as it is). The player multiplies in
    32-bit words (a x b / 10000), so the product of the words must fit."""
    op = 1

    def _operand_contexts(self, context):
        return context, context.as_factor()

    def bounds(self, context):
        a = self.a.bounds(context)
        b = self.b.bounds(context.as_factor())
        corners = [x * y for x in a for y in b]
        if min(corners) < INT32_MIN or max(corners) > INT32_MAX:
            raise ValueError(f"{context.where}: a product of words up to {max(map(abs, a))} "
                             f"and {max(map(abs, b))} overflows the player's 32-bit "
                             f"arithmetic")
        return min(corners) // PRODUCT_UNIT, max(corners) // PRODUCT_UNIT


def as_curve(value):
    """A curve, or a constant of a plain value."""
    return value if isinstance(value, Curve) else Constant(value)


def constant(value):
    return Constant(value)


def ramp(start, end):
    return Ramp(start, end)


def keys(*pairs):
    """Straight lines through (time in seconds, value) keys."""
    return Keys(pairs)


def smooth_keys(*pairs):
    """A smooth curve through (time in seconds, value) keys, flat at every
    peak and trough."""
    return Keys(pairs, smooth=True)


def sine(amplitude, period, centre=0, at=0.0):
    return Sine(amplitude, period, centre, at)


def beat(name, low, high):
    return Beat(name, low, high)
