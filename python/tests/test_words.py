import unittest

from morvex import quaternion, ramp, sine, turn
from tests.support import fixture_demo, texts, tracks_in_run_order


def constants(params):
    return [int(p.get("val")) for p in params]


class WordsTest(unittest.TestCase):
    def rectangle_words(self, **arguments):
        demo = fixture_demo()
        demo.Rectangle3D(**arguments)
        (_, _, _, params), = tracks_in_run_order(demo)
        return constants(params), texts(demo)

    def test_words_not_given_take_their_defaults(self):
        words, names = self.rectangle_words()
        self.assertEqual(words, [2, 2, 255, 255, 255, 0, 0, 0, 0, 0, 0, 100000, 255, 1, 0,
                                 100000, names.index("theWorld"), 0])

    def test_natural_units_become_the_words_scales(self):
        words, names = self.rectangle_words(
            size=(4, 1), colour="#40c0FF", position=(1.5, -0.25, -10), rotation=turn(90),
            alpha=128, blend="add", scale=0.4, group="stage", axes=True)
        self.assertEqual(words, [4, 1, 0x40, 0xc0, 0xff, 1500, -250, -10000, 0, 0, 70711,
                                 70711, 128, 770, 1, 40000, names.index("stage"), 1])

    def test_each_word_can_be_given_by_its_own_name(self):
        words, _ = self.rectangle_words(width=6, red=10, green=20, blue=30, z=-2, qx=1, qw=0,
                                        blend_src="src_alpha", blend_dst="one_minus_src_alpha")
        self.assertEqual(words[:5], [6, 2, 10, 20, 30])
        self.assertEqual(words[7:12], [-2000, 100000, 0, 0, 0])
        self.assertEqual(words[13:15], [770, 771])

    def test_rotations_by_degrees_axis_or_parts(self):
        cases = [(45, [0, 0, 38268, 92388]), (turn(180, "x"), [100000, 0, 0, 0]),
                 (turn(90, (0, 2, 0)), [0, 70711, 0, 70711]),
                 (quaternion(0.1, 0.2, 0.3, 0.4), [10000, 20000, 30000, 40000]),
                 ((0, 0, 0.5, 0.5), [0, 0, 50000, 50000])]
        for rotation, parts in cases:
            with self.subTest(rotation=rotation):
                words, _ = self.rectangle_words(rotation=rotation)
                self.assertEqual(words[8:12], parts)

    def test_a_wrong_word_or_unit_names_the_effect_and_the_word(self):
        cases = [
            (dict(colur="#ffffff"), TypeError, "colur"),
            (dict(width="wide"), TypeError, "width"),
            (dict(alpha=255.6), ValueError, "alpha"),
            (dict(red=256), ValueError, "red"),
            (dict(alpha=0.5), ValueError, "alpha"),
            (dict(colour=(0.25, 0.75, 1.0)), ValueError, "red"),
            (dict(alpha=sine(60, 1, centre=200)), ValueError, "alpha"),
            (dict(colour="#fff"), ValueError, "colour"),
            (dict(colour=(1, 2)), TypeError, "colour"),
            (dict(axes=2), ValueError, "axes"),
            (dict(group=3), TypeError, "group"),
            (dict(group=None), ValueError, "group"),
            (dict(blend="glow"), ValueError, "blend"),
            (dict(blend_src="src_alfa"), ValueError, "blend_src"),
            (dict(axes=ramp(0, 1)), TypeError, "axes"),
            (dict(size=(2, 2), width=4), TypeError, "width"),
            (dict(x=float("nan")), ValueError, "x"),
            (dict(x=1e10), ValueError, "x"),
        ]
        for arguments, error, word in cases:
            with self.subTest(arguments=arguments):
                with self.assertRaises(error) as raised:
                    self.rectangle_words(**arguments)
                self.assertIn(word, str(raised.exception))
                self.assertIn("Rectangle3D", str(raised.exception))

    def test_an_unknown_effect_is_an_error(self):
        with self.assertRaisesRegex(AttributeError, "Rectangle3d"):
            fixture_demo().Rectangle3d()

    def test_a_zero_parent_is_the_world(self):
        demo = fixture_demo()
        demo.Make3DGroup(name="a")
        demo.Make3DGroup(name="b", parent="a")
        (_, _, _, a), (_, _, _, b) = tracks_in_run_order(demo)
        self.assertEqual(int(a[9].get("val")), 0)
        self.assertEqual(int(b[9].get("val")), texts(demo).index("a"))

    def test_a_name_read_only_under_a_flag_is_written_only_when_it_is_set(self):
        demo = fixture_demo()
        demo.Show3D(texture="Render2")
        demo.Show3D(to_texture=True, texture="Render2", size=(256, 192))
        (_, _, _, window), (_, _, _, texture) = tracks_in_run_order(demo)
        self.assertEqual(constants(window)[:2], [0, 0])
        self.assertEqual(constants(texture)[:4], [1, texts(demo).index("Render2"), 256, 192])


if __name__ == "__main__":
    unittest.main()
