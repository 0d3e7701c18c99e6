#!/usr/bin/env python3
"""Runs check_layers.py on copies of the program's folders, each with one
include planted, and expects it to name every wrong one and pass the rest."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

TESTS = pathlib.Path(__file__).resolve().parent
GUI = TESTS.parent
CHECK = TESTS / "check_layers.py"
LAYERS = ("model", "platform", "app", "pictures", "windows")

# (file the include is planted in, the include line, the breach it names)
WRONG = [
    ("model/history_count.cpp", '#include "app/console_programs.h"', "model/ may not include app/"),
    ("model/history_count.cpp", "#include <app/console_programs.h>", "model/ may not include app/"),
    ("model/history_count.cpp", "  #  include<app/console_programs.h>", "model/ may not include app/"),
    ("model/history_count.cpp", '#include "../app/console_programs.h"', "model/ may not include app/"),
    ("model/history_count.cpp", '#include "./../pictures/pictures.h"', "model/ may not include pictures/"),
    ("model/history_count.cpp", "#include <model/../app/app.h>", "model/ may not include app/"),
    ("model/history_count.cpp", '#include "../tests/test_app.h"', "model/ may not include tests/"),
    ("platform/units.cpp", "#include <model/bins.h>", "platform/ may not include model/"),
    ("app/app.cpp", "#include <pictures/pictures.h>", "app/ may not include pictures/"),
    ("app/app.h", "#include <windows/start_window.h>", "app/ may not include windows/"),
    ("pictures/pictures.cpp", '#include "app/app.h"', "pictures/ may not include app/"),
    ("pictures/pictures.h", "#include <windows/window_catalog.h>",
     "pictures/ may not include windows/"),
    ("windows/spectrum_window.cpp", "#include <windows/main_input_window.h>",
     "spectrum_window may not include main_input_window"),
    ("windows/spectrum_window.cpp", '#include "main_input_window.h"',
     "spectrum_window may not include main_input_window"),
    ("windows/results_texts.cpp", "#include <windows/main_input_window.h>",
     "results_window may not include main_input_window"),
]
RIGHT = [
    ("model/history_count.cpp", "#include <QString>"),
    ("model/history_count.cpp", "#include <formats/work_files.h>"),
    ("model/history_count.cpp", '#include "bins.h"'),
    ("model/history_count.cpp", "#include <model/bins.h>"),
    ("app/app.cpp", "#include <platform/units.h>"),
    ("pictures/pictures.cpp", '#include "../model/bins.h"'),
    ("windows/spectrum_window.cpp", "#include <windows/window_catalog.h>"),
    ("windows/main_input_window.cpp", "#include <windows/spectrum_window.h>"),
    ("windows/main_input_window.cpp", '#include "spectrum_window.h"'),
    ("windows/main_input_texts.cpp", '#include "windows/main_input_window.h"'),
    ("windows/window_catalog.cpp", "#include <windows/dose_chart_window.h>"),
]


class CheckLayersTest(unittest.TestCase):
    def copy_of_folders(self):
        tree = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, tree)
        for folder in LAYERS + ("tests",):
            shutil.copytree(GUI / folder, tree / folder)
        return tree

    def check(self, tree, file=None, line=None):
        """The checker's exit code and output, with line appended to file."""
        if file:
            with open(tree / file, "a", encoding="utf-8") as out:
                out.write(line + "\n")
        run = subprocess.run([sys.executable, str(CHECK), str(tree)],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout

    def test_the_folders_as_they_are_pass(self):
        self.assertEqual(self.check(self.copy_of_folders()), (0, ""))

    def test_each_wrong_include_is_named(self):
        for file, line, why in WRONG:
            with self.subTest(file=file, line=line):
                tree = self.copy_of_folders()
                number = len((tree / file).read_text(encoding="utf-8").splitlines()) + 1
                self.assertEqual(self.check(tree, file, line), (1, f"{file}:{number}: {why}\n"))

    def test_allowed_includes_pass(self):
        for file, line in RIGHT:
            with self.subTest(file=file, line=line):
                self.assertEqual(self.check(self.copy_of_folders(), file, line), (0, ""))

    def test_a_link_into_another_folder_is_followed(self):
        tree = self.copy_of_folders()
        (tree / "model/app").symlink_to(tree / "app")
        code, out = self.check(tree, "model/history_count.cpp", '#include "app/console_programs.h"')
        self.assertEqual(code, 1)
        self.assertIn("model/ may not include app/", out)


if __name__ == "__main__":
    unittest.main()
