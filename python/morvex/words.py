"""An effect's keyword arguments turned into its words: each kind's natural
unit and range, and the arguments that set several words at once (a size,
a colour, a position, a rotation, a blend)."""
import math
import re

from .curves import Curve, Constant, as_curve, round_word
from .rotation import Quaternion, turn

# OpenGL blend factors by their names without GL_, in lower case.
BLEND_FACTORS = {
    "zero": 0, "one": 1, "src_color": 0x0300, "one_minus_src_color": 0x0301,
    "src_alpha": 0x0302, "one_minus_src_alpha": 0x0303, "dst_alpha": 0x0304,
    "one_minus_dst_alpha": 0x0305, "dst_color": 0x0306, "one_minus_dst_color": 0x0307,
    "src_alpha_saturate": 0x0308,
}
# Blends by what they do: opaque, see-through by alpha, adding light.
BLENDS = {"opaque": (1, 0), "alpha": (0x0302, 0x0303), "add": (0x0302, 1)}


def _is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _a(kind):
    return f"{'an' if kind[0] in 'aeiou' else 'a'} {kind}"


class WordConverter:
    """Natural values of one word to its 32-bit words."""

    def __init__(self, effect, word):
        self.effect = effect
        self.word = word
        self.where = f"{effect.name}: {word.name}"

    def _number(self, value):
        if isinstance(value, bool) and self.word.kind == "flag":
            return int(value)
        if not _is_number(value):
            raise TypeError(f"{self.where} takes a number"
                            f"{' (' + self.word.unit + ')' if self.word.unit else ''}, "
                            f"not {value!r}")
        if isinstance(value, float) and not math.isfinite(value):
            raise ValueError(f"{self.where}: {value} is no value")
        return value

    def delta(self, value):
        """A difference of values in words, such as a sine's amplitude."""
        kind = self.word.kind
        value = self._number(value)
        if kind == "time":
            return round_word(value * 1000 / self.word.scale)
        return round_word(value / self.word.scale)

    def __call__(self, value):
        kind = self.word.kind
        if kind == "blend" and isinstance(value, str):
            if value.lower() not in BLEND_FACTORS:
                raise ValueError(f"{self.where}: {value!r} is no blend factor; one of "
                                 f"{', '.join(BLEND_FACTORS)}")
            return BLEND_FACTORS[value.lower()]
        if kind in ("colour", "alpha") and _is_number(value) and 0 < value < 1:
            # A fraction of full is the unit of many tools; here it would
            # round to 0 or 1 of 255 and the colour would all but vanish.
            raise ValueError(f"{self.where} is {_a(kind)} from 0 to 255, not a fraction of 1: "
                             f"{value!r} is {round_word(value * 255)} of 255")
        word = self.delta(value)
        if kind == "flag" and value not in (0, 1):
            raise ValueError(f"{self.where} is a flag: True or False, not {value!r}")
        if kind in ("colour", "alpha") and not 0 <= word <= 255:
            raise ValueError(f"{self.where} is {_a(kind)} from 0 to 255, not {value!r}")
        return word


def _hex_colour(value, where):
    if not isinstance(value, str) or not re.fullmatch(r"#[0-9a-fA-F]{6}", value):
        raise ValueError(f"{where} takes a colour \"#rrggbb\" or (red, green, blue) from 0 "
                         f"to 255, not {value!r}")
    return tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))


def _split_colour(value, where):
    if isinstance(value, str):
        return _hex_colour(value, where)
    return _split_tuple(value, 3, where)


def _split_tuple(value, count, where):
    if not isinstance(value, (tuple, list)) or len(value) != count:
        raise TypeError(f"{where} takes {count} values, not {value!r}")
    return tuple(value)


def _split_rotation(value, where):
    if _is_number(value):
        value = turn(value)
    if isinstance(value, Quaternion):
        return tuple(value)
    return _split_tuple(value, 4, where)


def _split_blend(value, where):
    if isinstance(value, str):
        if value not in BLENDS:
            raise ValueError(f"{where}: {value!r} is no blend; one of {', '.join(BLENDS)}, "
                             f"or (source, destination) factors")
        return BLENDS[value]
    return _split_tuple(value, 2, where)


# Runs of words that one argument sets: the words' name endings, the
# argument's name ending and how the argument is split into the words.
_GROUPS = [
    ("colour", ("red", "green", "blue"), "colour", _split_colour),
    ("quaternion", ("qx", "qy", "qz", "qw"), "rotation", _split_rotation),
    ("number", ("x", "y", "z"), "position", lambda v, where: _split_tuple(v, 3, where)),
    ("number", ("width", "height"), "size", lambda v, where: _split_tuple(v, 2, where)),
    ("blend", ("src", "dst"), "", _split_blend),
]


def _group_at(words, start, kind, endings):
    """The common prefix when the words from start are of the kind and end
    in the endings."""
    run = words[start:start + len(endings)]
    if len(run) < len(endings) or any(w.kind != kind for w in run):
        return None
    prefix = run[0].name[:len(run[0].name) - len(endings[0])]
    if all(w.name == prefix + e for w, e in zip(run, endings)):
        return prefix
    return None


def combined_arguments(effect):
    """The arguments that set several words of effect: name to (split,
    word names). An argument whose name is a word's own is left out."""
    combined = {}
    for start in range(len(effect.words)):
        for kind, endings, suffix, split in _GROUPS:
            prefix = _group_at(effect.words, start, kind, endings)
            if prefix is None:
                continue
            name = (prefix + suffix) if suffix else prefix.rstrip("_")
            if name and not effect.word(name) and name not in combined:
                combined[name] = (split, [prefix + e for e in endings])
    return combined


def _default(effect, word):
    """The word's default in natural units, from the catalogue."""
    text = word.default
    if word.kind == "name":
        if text in (None, "", "0"):
            return None
        return text
    if text is None:
        return 0
    try:
        return float(text) if any(c in text for c in ".eE") else int(text)
    except ValueError:
        raise ValueError(f"{effect.name}: {word.name}'s default {text!r} is no number") \
            from None


def name_value(effect, word, value):
    """A name word's text, or None for 0 (the world, or nothing)."""
    where = f"{effect.name}: {word.name}"
    if value is None or (value == 0 and _is_number(value)):
        if word.zero == "world" or word.listed or word.when:
            return None
        raise ValueError(f"{where} must be given: it names the {word.resource}")
    if not isinstance(value, str):
        raise TypeError(f"{where} takes the name of a {word.resource}, not {value!r}")
    if not value:
        raise ValueError(f"{where}: a {word.resource}'s name cannot be empty")
    return value


def _given_words(effect, arguments):
    """The words the keyword arguments set: word name to (argument, value)."""
    combined = combined_arguments(effect)
    given = {}
    for name, value in arguments.items():
        if effect.word(name):
            targets = [(name, value)]
        elif name in combined:
            split, names = combined[name]
            targets = list(zip(names, split(value, f"{effect.name}: {name}")))
        else:
            choices = [w.name for w in effect.words] + sorted(combined)
            raise TypeError(f"{effect.name} has no word {name!r}; its words are "
                            f"{', '.join(choices) if choices else 'none'}")
        for word_name, word_value in targets:
            if word_name in given:
                raise TypeError(f"{effect.name}: {word_name} is given twice (by {name} and "
                                f"{given[word_name][0]})")
            given[word_name] = (name, word_value)
    return given


def _number_curve(effect, word, value):
    """The curve of a word that is no name, from a number or a curve."""
    where = f"{effect.name}: {word.name}"
    if isinstance(value, str) and word.kind != "blend":
        raise TypeError(f"{where} takes a number"
                        f"{' (' + word.unit + ')' if word.unit else ''}, not {value!r}")
    if isinstance(value, bool) and word.kind == "flag":
        value = int(value)
    if not isinstance(value, (Curve, str)) and not _is_number(value):
        raise TypeError(f"{where} takes a number or a curve, not {value!r}")
    if isinstance(value, Curve) and not isinstance(value, Constant) and \
            word.kind in ("flag", "blend"):
        raise TypeError(f"{where} is a {word.kind} and takes no curve")
    return as_curve(value)


def event_words(effect, arguments):
    """Every word of effect from the keyword arguments: (word, value) in
    order, the value a curve for a number and a text (or None) for a name.
    A word not given takes its default."""
    given = _given_words(effect, arguments)
    result = []
    for word in effect.words:
        value = given[word.name][1] if word.name in given else _default(effect, word)
        if word.kind == "name":
            result.append((word, name_value(effect, word, value)))
        else:
            result.append((word, _number_curve(effect, word, value)))
    return result
