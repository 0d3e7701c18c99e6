#!/usr/bin/env python3
"""Checks the include directions of the windowed program's folders.

main -> windows -> {app, model, pictures, platform}; app -> {model,
platform}; pictures -> {model, platform}; model -> formats only; platform
-> platform only. A window never includes its edition texts' users, and
a child window never includes the window that opens it (the owners are
listed below). Prints every breach and exits 1 when there is one.
"""
import pathlib
import re
import sys

GUI = pathlib.Path(__file__).resolve().parent.parent
ALLOWED = {
    "model": {"model"},
    "platform": {"platform"},
    "app": {"app", "model", "platform"},
    "pictures": {"pictures", "model", "platform"},
    "windows": {"windows", "app", "model", "pictures", "platform"},
}
# Which windows each window may include: the ones it opens or uses.
OPENS = {
    "start_window": {"main_input_window"},
    "main_input_window": {"spectrum_window", "results_window", "simulation_start_window",
                          "geometry_window", "phantom_window", "eye_lens_window"},
    "results_window": {"kerma_map_window", "eye_lens_window", "dose_chart_window",
                       "geometry_window"},
    "eye_lens_window": {"dose_chart_window"},
}
INCLUDE = re.compile(r'#include "([a-z_]+)/([a-z_]+)\.h"')


def unit(path):
    name = path.stem
    for suffix in ("_texts",):
        if name.endswith(suffix):
            return name[: -len(suffix)] + "_window"
    return name


def main():
    breaches = []
    for folder, allowed in ALLOWED.items():
        for path in sorted((GUI / folder).glob("*.[hc]*")):
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line.strip())
                if not m:
                    continue
                target_folder, target = m.groups()
                where = f"{path.relative_to(GUI)}:{number}"
                if target_folder not in allowed:
                    breaches.append(f"{where}: {folder}/ may not include {target_folder}/")
                elif folder == "windows" and target_folder == "windows":
                    me = unit(path)
                    if target in (me, "window_catalog", "condition_boxes") or me in (
                        "window_catalog", "condition_boxes"):
                        continue
                    if target not in OPENS.get(me, set()):
                        breaches.append(f"{where}: {me} may not include {target}")
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
