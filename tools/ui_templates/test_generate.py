#!/usr/bin/env python3
"""The template generator keeps one description per template and its check
catches a committed file that drifted from it."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate as g  # noqa: E402


class OneSourcePerTemplate(unittest.TestCase):
    def test_a_second_definition_is_refused_naming_both_scripts(self):
        reg = g.Registry()
        reg.define("UI/PauseWindow", {"name": "PauseWindow"}, "tools/a.py")
        with self.assertRaises(g.DuplicateTemplate) as e:
            reg.define_all({"UI/PauseWindow": {"name": "Other"}}, "tools/b.py")
        self.assertIn("tools/a.py", str(e.exception))
        self.assertIn("tools/b.py", str(e.exception))
        self.assertEqual(reg.docs["UI/PauseWindow"]["name"], "PauseWindow", "the first stays")

    def test_check_reports_drift_missing_and_undescribed_files(self):
        reg = g.collect()
        with tempfile.TemporaryDirectory() as tmp:
            g.write_all(reg, tmp)
            self.assertEqual(g.check(reg, tmp), [], "freshly written output matches")
            with open(os.path.join(tmp, "UI", "PauseWindow.json"), "a") as f:
                f.write(" ")
            os.remove(os.path.join(tmp, "UI", "QuitWindow.json"))
            shutil.copy(os.path.join(tmp, "UI", "MessageWindow.json"), os.path.join(tmp, "UI", "HandMade.json"))
            problems = "\n".join(g.check(reg, tmp))
            self.assertIn("differs: UI/PauseWindow.json", problems)
            self.assertIn("missing: UI/QuitWindow.json", problems)
            self.assertIn("not described by any script: UI/HandMade.json", problems)


if __name__ == "__main__":
    unittest.main()
