#!/usr/bin/env python3
"""Runs check_layers.py on copies of the program's folders, each with one
include planted, and expects it to name every wrong one and pass the rest.

Usage: check_layers_test.py QT_HEADERS [unittest arguments]"""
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
QT = None  # Qt's header folder, from the command line

# (file the include is planted in, the include's lines, the breach it names
# on their last line)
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
    # Qt modules, in every spelling that reaches a module's header.
    ("model/history_count.cpp", "#include <QtWidgets/QPushButton>",
     "model/ may not include QtWidgets"),
    ("model/history_count.cpp", "#include <QPushButton>", "model/ may not include QtWidgets"),
    ("model/history_count.cpp", '#include "qpushbutton.h"', "model/ may not include QtWidgets"),
    ("model/history_count.cpp", "#include <QtWidgets>", "model/ may not include QtWidgets"),
    ("model/history_count.cpp", "#include <QtCore/../QtWidgets/QLabel>",
     "model/ may not include QtWidgets"),
    ("app/app.h", "#include <QWidget>", "app/ may not include QtWidgets"),
    ("app/app.cpp", "#include <QtGui/QColor>", "app/ may not include QtGui"),
    ("pictures/pictures.cpp", "#include <QLabel>", "pictures/ may not include QtWidgets"),
    ("platform/units.cpp", "#include <QTcpSocket>", "platform/ may not include QtNetwork"),
    ("windows/spectrum_window.cpp", "#include <QtTest>", "windows/ may not include QtTest"),
    # Comments, splices and literals as the compiler reads them.
    ("model/history_count.cpp", "/* the buttons */ #include <QtWidgets/QPushButton>",
     "model/ may not include QtWidgets"),
    ("model/history_count.cpp", "/* the buttons,\n   two lines */ #include <QPushButton>",
     "model/ may not include QtWidgets"),
    ("model/history_count.cpp", "# /* x */ include /* y */ <app/app.h> // z",
     "model/ may not include app/"),
    ("model/history_count.cpp", "#inc\\\nlude <app/app.h>", "model/ may not include app/"),
    ("model/history_count.cpp", "%:include <app/app.h>", "model/ may not include app/"),
    ("model/history_count.cpp", 'const char* kOpen = "/*";\n#include <app/app.h>',
     "model/ may not include app/"),
    ("model/history_count.cpp", "const int kMany = 1'000 + '/*';\n#include <app/app.h>",
     "model/ may not include app/"),
    ("model/history_count.cpp", "#include APP_HEADER", "an include of a macro cannot be checked"),
]
# What the compiler reads beyond a line appended to a file: each puts its
# files in the copy of the folders (`tree`) and in a folder outside it
# (`outside`), and returns the breach it names.


def byte_order_mark_before_an_include(tree, outside):
    path = tree / "model/history_count.cpp"
    path.write_bytes("\ufeff#include <app/app.h>\n".encode() + path.read_bytes())
    return "model/history_count.cpp:1: model/ may not include app/"


def included_file_of_another_extension(tree, outside):
    (tree / "model/spectrum_steps.inl").write_text("\n#include <QtWidgets/QLabel>\n")
    append(tree / "model/history_count.cpp", '#include "spectrum_steps.inl"')
    return "model/spectrum_steps.inl:2: model/ may not include QtWidgets"


def qt_header_through_a_system_folder(tree, outside):
    number = append(tree / "model/history_count.cpp", "#include <qt6/QtWidgets/QLabel>")
    return f"model/history_count.cpp:{number}: model/ may not include QtWidgets"


def header_through_a_link_out_of_the_tree(tree, outside):
    (outside / "widgets.h").write_text("#include <QtWidgets/QLabel>\n")
    (tree / "model/vendor").symlink_to(outside)
    append(tree / "model/history_count.cpp", '#include "vendor/widgets.h"')
    return "model/vendor/widgets.h:1: model/ may not include QtWidgets"


COMPILER_READS = [
    byte_order_mark_before_an_include,
    included_file_of_another_extension,
    qt_header_through_a_system_folder,
    header_through_a_link_out_of_the_tree,
]


def append(path, line):
    """Appends line to the file; the number of its last line."""
    with open(path, "a", encoding="utf-8") as out:
        out.write(line + "\n")
    return len(path.read_text(encoding="utf-8").splitlines())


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
    ("model/history_count.cpp", "#include <QtGui/QColor>"),
    ("model/history_count.cpp", "#include <QColor>"),
    ("model/history_count.cpp", "#include <qaction.h>"),  # QtGui's, and QtWidgets' old place
    ("model/history_count.cpp", "// #include <QtWidgets/QPushButton>"),
    ("model/history_count.cpp", "/* #include <app/app.h> */"),
    ("model/history_count.cpp", 'const char* kLine = "#include <app/app.h>";'),
    ("model/history_count.cpp", 'const char* kLine = R"(\n#include <app/app.h>\n)";'),
    ("app/app.cpp", "#include <QTimer>"),
    ("pictures/pictures.cpp", "#include <QPainter>"),
    ("platform/units.cpp", "#include <QtWidgets/QWidget>"),
    ("windows/spectrum_window.cpp", "#include <QLabel>"),
    ("model/history_count.cpp", "#include <qt6/QtGui/QColor>"),
]


class CheckLayersTest(unittest.TestCase):
    def copy_of_folders(self):
        tree = self.new_folder()
        for folder in LAYERS + ("tests",):
            shutil.copytree(GUI / folder, tree / folder)
        return tree

    def new_folder(self):
        folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, folder)
        return folder

    def system_folder(self):
        """A system include folder that holds Qt's as "qt6", as a system's
        own include folder may."""
        folder = self.new_folder()
        (folder / "qt6").symlink_to(QT)
        return folder

    def check(self, tree, file=None, line=None, qt=None):
        """The checker's exit code and output, with line appended to file."""
        if file:
            append(tree / file, line)
        run = subprocess.run([sys.executable, str(CHECK), "--qt", str(qt or QT),
                              "--system", str(self.system_folder()), str(tree)],
                             capture_output=True, text=True, check=False)
        return run.returncode, run.stdout

    def test_the_folders_as_they_are_pass(self):
        self.assertEqual(self.check(self.copy_of_folders()), (0, ""))

    def test_each_wrong_include_is_named(self):
        for file, line, why in WRONG:
            with self.subTest(file=file, line=line):
                tree = self.copy_of_folders()
                number = len((tree / file).read_text(encoding="utf-8").splitlines())
                number += line.count("\n") + 1
                self.assertEqual(self.check(tree, file, line), (1, f"{file}:{number}: {why}\n"))

    def test_allowed_includes_pass(self):
        for file, line in RIGHT:
            with self.subTest(file=file, line=line):
                self.assertEqual(self.check(self.copy_of_folders(), file, line), (0, ""))

    def test_a_link_into_another_folder_is_followed(self):
        for link, to, line, why in [
            ("app", lambda tree: tree / "app", '#include "app/console_programs.h"',
             "model/ may not include app/"),
            ("push_button", lambda tree: QT / "QtWidgets/QPushButton", '#include "push_button"',
             "model/ may not include QtWidgets"),
        ]:
            with self.subTest(line=line):
                tree = self.copy_of_folders()
                (tree / "model" / link).symlink_to(to(tree))
                code, out = self.check(tree, "model/history_count.cpp", line)
                self.assertEqual(code, 1)
                self.assertIn(why, out)

    def test_what_the_compiler_reads_is_checked(self):
        for plant in COMPILER_READS:
            with self.subTest(plant.__name__):
                tree = self.copy_of_folders()
                why = plant(tree, self.new_folder())
                self.assertEqual(self.check(tree), (1, why + "\n"))

    def test_a_folder_without_qt_is_refused(self):
        # Else every Qt include would pass unseen.
        tree = self.copy_of_folders()
        self.assertEqual(self.check(tree, qt=tree)[0], 2)


if __name__ == "__main__":
    QT = pathlib.Path(sys.argv.pop(1))
    unittest.main()
