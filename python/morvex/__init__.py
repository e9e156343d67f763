"""Writing Morvex demo descriptions in Python: effects called by name with
words in natural units, curves at absolute times, musical time, and the
tracks put in the order they must run.

    from morvex import Demo, keys, turn
    demo = Demo(music="music.ogg", bpm=128, length=8)
    demo.Clear3D()
    demo.Rectangle3D(size=(2, 2), colour="#40c0ff", position=(0, 0, -10),
                     rotation=turn(45))
    demo.Show3D()
    demo.write("demo.xml")
"""
from .catalogue import CatalogueError, load_effects, search_folders
from .curves import beat, constant, keys, ramp, sine, smooth_keys
from .demo import Demo
from .order import OrderCycle
from .rotation import quaternion, spin, turn

__all__ = ["CatalogueError", "Demo", "OrderCycle", "beat", "constant", "keys",
           "load_effects", "quaternion", "ramp", "search_folders", "sine", "smooth_keys",
           "spin", "turn"]
