import unittest

from morvex import beat, keys, ramp, sine, smooth_keys, spin
from tests.support import fixture_demo, texts, tracks_in_run_order


def alpha_of(demo, **times):
    """The alpha param element of a rectangle of the demo."""
    return tracks_in_run_order(demo)[0][3][12]


def group_scale(curve, start=0, end=None, length=8, bpm=128):
    demo = fixture_demo(length=length, bpm=bpm)
    demo.Make3DGroup(name="g", scale=curve, start=start, end=end)
    return tracks_in_run_order(demo)[0][3][8], demo


class CurvesTest(unittest.TestCase):
    def test_keys_at_absolute_times_end_at_their_rounded_times(self):
        # A beat at 128 BPM is 468.75 ms: durations rounded one by one would
        # drift by a quarter millisecond a beat.
        demo = fixture_demo(length=60)
        times = [demo.beat(0, n) for n in range(1, 101)]
        element, _ = group_scale(keys(*[(t, n % 2) for n, t in enumerate(times)]), start=0.3,
                                 length=60)
        self.assertEqual(element.get("type"), "multi")
        self.assertEqual(element.get("interpol"), "lin")
        self.assertEqual(element.get("val"), "0")
        ends, moment = [], 300
        for segment in element:
            moment += int(segment.get("time"))
            ends.append(moment)
        self.assertEqual(ends, [int(468.75 * n + 0.5) for n in range(1, 101)])
        self.assertEqual([int(s.get("val")) for s in element], [n % 2 * 100000
                                                                for n in range(100)])

    def test_smooth_keys_and_the_value_before_the_first_key(self):
        element, _ = group_scale(smooth_keys((2, 0.5), (3.0004, 1), (3.0006, 0)), start=1)
        self.assertEqual(element.get("interpol"), "smooth")
        self.assertEqual(element.get("val"), "50000")
        self.assertEqual([(int(s.get("time")), int(s.get("val"))) for s in element],
                         [(1000, 50000), (1000, 100000), (1, 0)])

    def test_a_key_at_the_events_start_is_its_start_value(self):
        element, _ = group_scale(keys((1, 0.25), (1.5, 1)), start=1)
        self.assertEqual((element.get("val"), [(s.get("time"), s.get("val")) for s in element]),
                         ("25000", [("500", "100000")]))
        element, _ = group_scale(keys((1, 0.25)), start=1)
        self.assertEqual(dict(element.attrib), {"type": "const", "val": "25000"})

    def test_keys_out_of_place_name_the_effect_and_word(self):
        for curve, message in [(keys((0.5, 1)), "before the event's start"),
                               (keys((2, 1), (1.5, 0)), "comes after")]:
            with self.subTest(message=message):
                with self.assertRaisesRegex(ValueError, f"Make3DGroup: scale.*{message}"):
                    group_scale(curve, start=1)

    def test_a_sine_keeps_its_phase_at_absolute_times(self):
        # The wave rises through its centre at 0.25 s and every 2 s after:
        # an event from 3 s is 0.75 s into a period.
        element, _ = group_scale(sine(0.5, 2, centre=1, at=0.25), start=3)
        self.assertEqual({k: int(v) for k, v in element.attrib.items() if k != "type"},
                         {"ampli": 50000, "period": 2000, "offset": 750, "height": 100000})
        with self.assertRaisesRegex(ValueError, "Make3DGroup: scale.*period"):
            group_scale(sine(1, 0.0004))

    def test_a_spin_turns_once_a_period(self):
        demo = fixture_demo()
        demo.Make3DGroup(name="g", rotation=spin(-3, "x"))
        qx, qy, qz, qw = tracks_in_run_order(demo)[0][3][4:8]
        self.assertEqual((qx.get("ampli"), qx.get("period"), qx.get("offset")),
                         ("-100000", "6000", "0"))
        self.assertEqual((qy.get("val"), qz.get("val")), ("0", "0"))
        self.assertEqual((qw.get("ampli"), qw.get("offset")), ("100000", "1500"))

    def test_sums_products_ramps_and_beats_nest(self):
        demo = fixture_demo()
        demo.Rectangle3D(alpha=beat("beats:music.ogg", 51, 153) * ramp(1, 0) +
                         sine(26, 0.5, centre=26))
        element = tracks_in_run_order(demo)[0][3][12]
        self.assertEqual((element.get("type"), element.get("op")), ("combi", "0"))
        product, wave = list(element)
        self.assertEqual((product.tag, product.get("op")), ("a", "1"))
        self.assertEqual(wave.tag, "b")
        self.assertEqual(wave.get("ampli"), "26")
        beat_curve, fade = list(product)
        self.assertEqual(dict(beat_curve.attrib), {
            "type": "beat", "ID": str(texts(demo).index("beats:music.ogg")), "min": "51",
            "max": "102"})
        self.assertEqual((fade.tag, fade.get("start"), fade.get("end")), ("b", "10000", "0"))

    def test_a_beat_is_named_by_text(self):
        with self.assertRaisesRegex(TypeError, "beat's name"):
            beat(3, 0, 1)

    def test_a_product_that_overflows_32_bits_is_an_error(self):
        with self.assertRaisesRegex(ValueError, "Make3DGroup: scale.*32-bit"):
            group_scale(ramp(0, 1) * 3)
        element, _ = group_scale(ramp(0, 1) * 2)
        self.assertEqual(element.get("type"), "combi")


if __name__ == "__main__":
    unittest.main()
