"""Rotations for the quaternion words: a fixed turn in degrees, a
quaternion given by its parts, and a steady spin."""
import math

from .curves import Constant, Sine

AXES = {"x": (1, 0, 0), "y": (0, 1, 0), "z": (0, 0, 1)}


class Quaternion:
    """A rotation as the four quaternion parts x, y, z, w; each part may be a
    number or a curve."""

    def __init__(self, x, y, z, w):
        self.parts = (x, y, z, w)

    def __iter__(self):
        return iter(self.parts)

    def __repr__(self):
        return "Quaternion(%r, %r, %r, %r)" % self.parts


def _unit_axis(axis):
    if isinstance(axis, str):
        if axis not in AXES:
            raise ValueError(f"the axis {axis!r} is none of x, y, z")
        return AXES[axis]
    x, y, z = axis
    length = math.sqrt(x * x + y * y + z * z)
    if length == 0:
        raise ValueError("a rotation's axis cannot be (0, 0, 0)")
    return x / length, y / length, z / length


def quaternion(x, y, z, w):
    return Quaternion(x, y, z, w)


def turn(degrees, axis="z"):
    """A fixed turn by degrees about axis ("x", "y", "z" or a vector),
    counter-clockwise when the axis points at the viewer."""
    half = math.radians(degrees) / 2
    x, y, z = _unit_axis(axis)
    return Quaternion(x * math.sin(half), y * math.sin(half), z * math.sin(half),
                      math.cos(half))


def spin(period, axis="z", at=0.0):
    """A full turn about axis every period seconds (a negative period turns
    the other way), unturned at the absolute time at. The parts are sines of
    twice the period, since a quaternion turns by twice its angle."""
    if period == 0:
        raise ValueError("a spin's period cannot be 0")
    x, y, z = _unit_axis(axis)
    double = 2 * abs(period)
    direction = 1 if period > 0 else -1
    # sin(pi (t - at) / |period|), and w the same wave a quarter ahead: cos.
    parts = [Sine(direction * c, double, 0, at) if c else Constant(0) for c in (x, y, z)]
    return Quaternion(*parts, Sine(1, double, 0, at - double / 4))
