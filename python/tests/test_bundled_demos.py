"""The bundled demos written by the package: each committed description is
what its generator writes now."""
import os
import subprocess
import sys
import tempfile
import unittest

DEMOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "demos")


class BundledDemosTest(unittest.TestCase):
    def test_each_description_is_what_its_generator_writes(self):
        for demo in ["kelvane", "flock", "swarms", "showcase", "intro"]:
            description = demo + ".xml"
            with self.subTest(demo=demo), tempfile.TemporaryDirectory() as folder:
                written = os.path.join(folder, description)
                subprocess.run([sys.executable,
                                os.path.join(DEMOS, demo, "generate-description.py"), written],
                               check=True)
                with open(written) as new, open(os.path.join(DEMOS, demo, description)) as old:
                    self.assertEqual(new.read(), old.read(),
                                     f"run demos/{demo}/generate-description.py again")


if __name__ == "__main__":
    unittest.main()
