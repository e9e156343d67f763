import unittest

from morvex import OrderCycle, beat
from tests.support import fixture_demo, texts, tracks_in_run_order


def run_order(demo):
    return [(function, params) for function, _, _, params in tracks_in_run_order(demo)]


def names(demo):
    """Each track as 'Function' or 'Function:name' (its first name word)."""
    table = texts(demo)
    result = []
    for function, params in run_order(demo):
        if function in ("Make3DGroup", "MakeBeat"):
            function += ":" + table[int(params[0].get("val"))]
        elif function == "Rectangle3D":
            function += ":" + table[int(params[16].get("val"))]
        result.append(function)
    return result


class OrderTest(unittest.TestCase):
    def test_makers_run_before_users_and_clear_first(self):
        demo = fixture_demo()
        demo.Rectangle3D(group="inner")
        demo.Make3DGroup(name="inner", parent="outer")
        demo.Rectangle3D(group="theWorld")
        demo.Make3DGroup(name="outer")
        demo.Show3D()
        demo.Clear3D()
        self.assertEqual(names(demo), ["Clear3D", "Make3DGroup:outer", "Make3DGroup:inner",
                                       "Rectangle3D:inner", "Rectangle3D:theWorld", "Show3D"])

    def test_clear_goes_before_its_own_library_only(self):
        # A beat of another library called before Clear3D keeps its place;
        # a group called before it still runs after it.
        demo = fixture_demo()
        demo.MakeBeat(name="kick")
        demo.Make3DGroup(name="early")
        demo.Clear3D()
        demo.Rectangle3D(alpha=beat("kick", 0, 255))
        self.assertEqual(names(demo), ["MakeBeat:kick", "Clear3D", "Make3DGroup:early",
                                       "Rectangle3D:theWorld"])

    def test_the_file_holds_the_tracks_in_reverse(self):
        demo = fixture_demo()
        demo.Clear3D()
        demo.Show3D()
        self.assertIn("FunctionName=\"Show3D\"", demo.description().split("<Track>")[1])

    def test_calls_that_need_nothing_of_each_other_keep_their_order(self):
        # Into a texture, a camera move, into the window, the texture shown.
        demo = fixture_demo()
        demo.Make3DGroup(name="a")
        demo.Show3D(to_texture=True, texture="Render1")
        demo.SetCamera3D(z=4)
        demo.Show3D()
        demo.ShowTexture(texture="Render1")
        demo.Make3DGroup(name="b")
        self.assertEqual(names(demo), ["Make3DGroup:a", "Show3D", "SetCamera3D", "Show3D",
                                       "ShowTexture", "Make3DGroup:b"])

    def test_a_beat_curve_runs_after_the_beat_it_reads(self):
        demo = fixture_demo()
        demo.Rectangle3D(alpha=beat("kick", 0, 255))
        demo.Rectangle3D(alpha=beat("beats:music.ogg", 0, 255))
        demo.MakeBeat(name="kick")
        self.assertEqual(names(demo), ["MakeBeat:kick", "Rectangle3D:theWorld",
                                       "Rectangle3D:theWorld"])
        self.assertEqual(run_order(demo)[1][1][12].get("ID"), str(texts(demo).index("kick")))

    def test_list_words_and_empty_names_tie_nothing(self):
        demo = fixture_demo()
        demo.CopyGroupToGroups(source="a", to1="b")
        demo.Make3DGroup(name="b")
        demo.Make3DGroup(name="a")
        demo.Make3DGroup(name="c")
        self.assertEqual(names(demo), ["Make3DGroup:b", "Make3DGroup:a", "CopyGroupToGroups",
                                       "Make3DGroup:c"])

    def test_a_cycle_is_an_error_that_names_it(self):
        demo = fixture_demo()
        demo.Make3DGroup(name="free")
        demo.Make3DGroup(name="a", parent="b")
        demo.Make3DGroup(name="b", parent="a")
        with self.assertRaises(OrderCycle) as raised:
            demo.description()
        message = str(raised.exception)
        self.assertIn("Make3DGroup (call 2, line test_order.py:", message)
        self.assertIn("uses the group 'a' that Make3DGroup (call 2", message)
        self.assertIn("uses the group 'b' that Make3DGroup (call 3", message)
        self.assertNotIn("call 1,", message)
        alone = fixture_demo()
        alone.Make3DGroup(name="self", parent="self")
        with self.assertRaisesRegex(ValueError, "group 'self'"):
            alone.write("/nonexistent/never.xml")


if __name__ == "__main__":
    unittest.main()
