import os
import shutil
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from morvex import CatalogueError, Demo, load_effects, search_folders
from tests.support import FIXTURES


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as out:
        out.write(text)


def catalogue(library, effect, words=""):
    return (f'<EffectCatalogue library="{library}"><Effect name="{effect}">{words}'
            f'</Effect></EffectCatalogue>')


class CatalogueTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def test_the_clone_then_the_library_path_then_the_install(self):
        clone_package = os.path.join(self.folder, "clone", "python", "morvex")
        installed = os.path.join(self.folder, "usr", "lib", "python3", "dist-packages", "morvex")
        environment = {"MORVEX_LIBRARY_PATH": os.pathsep.join(["/a", "", "/b"])}
        self.assertEqual(search_folders(clone_package, environment)[:4],
                         [os.path.join(self.folder, "clone", "kelvane"),
                          os.path.join(self.folder, "clone", "flock"), "/a", "/b"])
        self.assertEqual(search_folders(installed, {})[-1],
                         os.path.join(self.folder, "usr", "lib", "morvex"))
        site = os.path.join(self.folder, "opt", "lib", "python3.11", "site-packages", "morvex")
        self.assertEqual(search_folders(site, {})[-1],
                         os.path.join(self.folder, "opt", "lib", "morvex"))

    def test_an_earlier_folder_hides_a_later_catalogue_of_the_same_name(self):
        first, second = os.path.join(self.folder, "1"), os.path.join(self.folder, "2")
        write(first, "A.effects.xml", catalogue("A.so", "Early"))
        write(second, "A.effects.xml", catalogue("A.so", "Late"))
        write(second, "B.effects.xml", catalogue("B.so", "Other"))
        write(second, "notes.xml", catalogue("C.so", "Ignored"))
        self.assertEqual(sorted(load_effects([first, second])), ["Early", "Other"])

    def test_the_package_finds_the_catalogues_of_the_library_path(self):
        old = os.environ.get("MORVEX_LIBRARY_PATH")
        self.addCleanup(lambda: os.environ.__setitem__("MORVEX_LIBRARY_PATH", old)
                        if old is not None else os.environ.pop("MORVEX_LIBRARY_PATH", None))
        write(self.folder, "Own.effects.xml", catalogue("Own.so", "OwnEffect"))
        os.environ["MORVEX_LIBRARY_PATH"] = self.folder
        demo = Demo(music="m.ogg", bpm=120, length=4)
        demo.OwnEffect()
        self.assertIn('FunctionName="OwnEffect"', demo.description())

    def test_a_broken_catalogue_says_where(self):
        cases = [
            ("<EffectCatalogue", "Broken.effects.xml"),
            ("<Other/>", "not EffectCatalogue"),
            (catalogue("X.so", "E", '<Word name="a b" kind="number"/>'), "a b"),
            (catalogue("X.so", "E", '<Word name="start" kind="number"/>'), "start"),
            (catalogue("X.so", "E", '<Word name="w" kind="colour-ish"/>'), "kind"),
            (catalogue("X.so", "E", '<Word name="w" kind="name" use="makes"/>'), "resource"),
            (catalogue("X.so", "E", '<Word name="w" kind="number"/><Word name="w" kind="flag"/>'),
             "more than one word w"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                write(self.folder, "Broken.effects.xml", text)
                with self.assertRaisesRegex(CatalogueError, message):
                    load_effects([self.folder])

    def test_two_libraries_with_one_effect_name_is_an_error(self):
        write(self.folder, "Other.effects.xml", catalogue("Other.so", "Clear3D"))
        with self.assertRaisesRegex(CatalogueError, "Clear3D.*Kelvane.so"):
            load_effects([FIXTURES, self.folder])


if __name__ == "__main__":
    unittest.main()


class CloneCataloguesTest(unittest.TestCase):
    def test_every_effect_of_the_clones_catalogues_can_be_called_with_its_defaults(self):
        demo = Demo(music="m.ogg", bpm=120, length=4)
        self.assertIn("Rectangle3D", demo.effects)
        self.assertIn("MakeSwarm", demo.effects)
        for effect in demo.effects.values():
            required = {w.name: f"{effect.name}-{w.name}" for w in effect.words
                        if w.kind == "name" and w.default is None}
            with self.subTest(effect=effect.name):
                demo.add(effect.name, **required)
        root = ElementTree.fromstring(demo.description())
        for event in root.iter("Event"):
            effect = demo.effects[event.get("FunctionName")]
            self.assertEqual(len(event), len(effect.words), effect.name)
