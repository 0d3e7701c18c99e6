#!/usr/bin/env python3
"""Checks the include directions of the windowed program's folders.

main -> windows -> {app, model, pictures, platform}; app -> {model,
platform}; pictures -> {model, platform}; model -> formats only; platform
-> platform only. A window never includes its edition texts' users, and
a child window never includes the window that opens it (the owners are
listed below). Prints every breach and exits 1 when there is one.

Both include forms count, and an include is followed to the file the
compiler would read (beside the including file for "", then from the top
folder, through ./, ../ and links), so no spelling reaches a folder
unseen. Headers not found under the top folder (Qt, the standard library,
formats/) are not ours to check.

Usage: check_layers.py [gui folder]   (default: the folder above tests/)
"""
import pathlib
import re
import sys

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
SHARED_WINDOW_UNITS = {"window_catalog", "condition_boxes"}
INCLUDE = re.compile(r'\s*#\s*include\s*(<[^>]+>|"[^"]+")')


def unit(path):
    name = path.stem
    for suffix in ("_texts",):
        if name.endswith(suffix):
            return name[: -len(suffix)] + "_window"
    return name


def resolve(gui, source, spelled):
    """The file an include reads, or None when neither beside source nor under gui."""
    name = spelled[1:-1]
    bases = [source.parent, gui] if spelled.startswith('"') else [gui]
    for base in bases:
        target = (base / name).resolve()
        if target.is_file():
            return target
    return None


def window_breach(source, target):
    me, other = unit(source), unit(target)
    if other == me or SHARED_WINDOW_UNITS & {me, other}:
        return None
    if other not in OPENS.get(me, set()):
        return f"{me} may not include {other}"
    return None


def breach(gui, folder, source, target):
    if not target.is_relative_to(gui):
        return None
    target_folder = target.relative_to(gui).parts[0]
    if target_folder not in ALLOWED[folder]:
        return f"{folder}/ may not include {target_folder}/"
    if folder == "windows" and target_folder == "windows":
        return window_breach(source, target)
    return None


def layer_sources(gui, folder):
    return sorted(p for p in (gui / folder).rglob("*.[hc]*") if p.is_file())


def includes(source):
    """(line number, include as spelled) of each include in source."""
    lines = source.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1)


def breaches(gui):
    found = []
    for folder in ALLOWED:
        for source in layer_sources(gui, folder):
            for number, spelled in includes(source):
                target = resolve(gui, source, spelled)
                why = target and breach(gui, folder, source, target)
                if why:
                    found.append(f"{source.relative_to(gui)}:{number}: {why}")
    return found


def main(argv):
    default = pathlib.Path(__file__).resolve().parent.parent
    gui = pathlib.Path(argv[1]).resolve() if len(argv) > 1 else default
    found = breaches(gui)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
