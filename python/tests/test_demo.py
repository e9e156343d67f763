import os
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from tests.support import fixture_demo, tracks_in_run_order


class DemoTest(unittest.TestCase):
    def test_bars_and_beats_at_the_demos_tempo(self):
        demo = fixture_demo(bpm=128, first_beat=0.5, beats_per_bar=3)
        self.assertEqual(demo.beats(1), 0.46875)
        self.assertEqual(demo.bars(2), 6 * 0.46875)
        self.assertEqual(demo.bar(0), 0.5)
        self.assertEqual(demo.beat(4, 2), 0.5 + 14 * 0.46875)

    def test_event_times_are_rounded_to_the_nearest_10_ms(self):
        demo = fixture_demo(length=20, bpm=128)
        cases = [(demo.beat(0, 1), 470), (demo.beat(1, 0), 1880), (demo.beat(0, 3), 1410),
                 (0.004999, 0), (0.005, 10), (1.2349, 1230), (3, 3000)]
        for start, expected in cases:
            demo.Clear3D(start=start, end=start + 10)
        got = [start for _, start, _, _ in tracks_in_run_order(demo)]
        self.assertEqual(got, [expected for _, expected in cases])

    def test_times_outside_the_demo_name_the_effect(self):
        demo = fixture_demo(length=8)
        for start, end, message in [(2, 2.004, "not after its start"),
                                    (0, 8.01, "after the demo's end"),
                                    (-1, 2, "before the demo's start"),
                                    ("1s", 2, "time in seconds")]:
            with self.subTest(message=message):
                with self.assertRaisesRegex((ValueError, TypeError), f"Clear3D.*{message}"):
                    demo.Clear3D(start=start, end=end)

    def test_the_description_holds_settings_declarations_and_texts(self):
        demo = fixture_demo(length=12.5, aspect=(16, 9), author="A & B", input_surfaces=2,
                            comment="Made by hand.\nTwo lines.")
        demo.Clear3D()
        demo.Make3DGroup(name="<stage>")
        self.assertIn("<!-- Written by the morvex Python package.\n     Made by hand.\n"
                      "     Two lines.\n", demo.description())
        root = ElementTree.fromstring(demo.description())
        settings = root.find("Settings")
        self.assertEqual((settings.get("RunningTime"), settings.get("InputMusicFile"),
                          settings.get("AspectRatioX"), settings.get("AspectRatioY"),
                          settings.get("UseOpenGL"), settings.get("NumberOfInputSurfaces")),
                         ("12500", "music.ogg", "16", "9", "true", "2"))
        self.assertIn('UseOpenGL="false"', fixture_demo(opengl=False).description())
        self.assertEqual(root.find("Author").text, "A & B")
        library, = root.findall("Library")
        self.assertEqual(library.get("FileName"), "Kelvane.so")
        self.assertEqual([(f.get("Name"), len(f)) for f in library],
                         [("Clear3D", 0), ("Make3DGroup", 11)])
        self.assertEqual([p.get("Name") for p in library[1]][:3], ["name", "x", "y"])
        self.assertEqual([t.text for t in root.iter("Text")], ["unused", "<stage>"])

    def test_a_comment_that_xml_cannot_hold_is_an_error(self):
        for comment in ["a -- b", "ends in -"]:
            with self.subTest(comment=comment):
                with self.assertRaisesRegex(ValueError, "comment"):
                    fixture_demo(comment=comment)

    def test_a_demo_that_cannot_be_written_leaves_the_file_as_it_was(self):
        demo = fixture_demo()
        demo.Make3DGroup(name="loop", parent="loop")
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "demo.xml")
            with open(path, "w") as out:
                out.write("the demo before")
            with self.assertRaises(ValueError):
                demo.write(path)
            with open(path) as kept:
                self.assertEqual(kept.read(), "the demo before")


if __name__ == "__main__":
    unittest.main()
