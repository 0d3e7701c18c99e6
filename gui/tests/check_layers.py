#!/usr/bin/env python3
"""Checks the include directions of the windowed program's folders.

main -> windows -> {app, model, pictures, platform}; app -> {model,
platform}; pictures -> {model, platform}; model -> formats only; platform
-> platform only. A window never includes its edition texts' users, and
a child window never includes the window that opens it (the owners are
listed below). Each folder uses only its own Qt modules (QT_MODULES):
the model and the pictures know no widgets, App knows no window. Prints
every breach and exits 1 when there is one.

Both include forms count, and an include is followed to the file the
compiler would read (beside the including file for "", then from the top
folder, through ./, ../ and links, then from Qt's header folder, module
folders too, then from the system's include folders, where Qt's folder may
lie: <qt6/QtWidgets/QLabel>), so no spelling reaches a folder or a module
unseen. A file so read is checked in turn, whatever its name ends with
(an .inl): under its own folder's rules when it lies in a layer, under the
including file's when a link leads out of the tree to it. Comments, line
splices, literals and a byte-order mark are read as the compiler reads
them, so none hides an include (a comment before it on its line) or makes
one up (a line of a raw literal). An include of a macro cannot be
followed and is a breach. Headers reached neither through the tree nor in
Qt (the standard library, formats/) are not ours to check.

Usage: check_layers.py --qt QT_HEADERS [--system FOLDER]... [gui folder]
(default gui folder: the one above tests/)
"""
import argparse
import bisect
import functools
import os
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
# The Qt modules each folder may include, as CONTRIBUTING.md lists them.
QT_MODULES = {
    "model": {"QtCore", "QtGui"},
    "platform": {"QtCore", "QtGui", "QtWidgets"},
    "app": {"QtCore"},
    "pictures": {"QtCore", "QtGui"},
    "windows": {"QtCore", "QtGui", "QtWidgets"},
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

# C++ in pieces as far as finding directives needs: a comment, a raw
# literal (its lines are no directives), a pp-number (a digit separator
# starts no character literal), or a run of words, literals and other
# characters that start none of these (a word before a quote may be a
# literal's prefix, so it is a piece of its own).
LITERAL = r"""(?:"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')"""
TOKEN = re.compile(
    rf"""(?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
      | (?P<raw>(?:u8|[uUL])?R"(?P<delim>[^()\\\s]{{0,16}})\(.*?\)(?P=delim)")
      | (?:u8|[uUL])?{LITERAL}
      | \.?[0-9](?:[eEpP][+-]|'?[0-9A-Za-z_.])*
      | (?:[A-Za-z_]\w*+(?!["'])|{LITERAL}|\.(?![0-9])|/(?![/*])|[^/"'\w.])+
      | [A-Za-z_]\w*
      | .""",
    re.S | re.X)
DIRECTIVE = re.compile(
    r"^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(?:include|include_next|import)\b[ \t\f\v]*(.*)$", re.M)
SPLICE = re.compile(r"\\[ \t\f\v]*\n")  # blanks may end a line before its splice
HEADER_NAME = re.compile(r'<[^>\n]+>|"[^"\n]+"')


def unit(path):
    name = path.stem
    for suffix in ("_texts",):
        if name.endswith(suffix):
            return name[: -len(suffix)] + "_window"
    return name


def reached(gui, qt, system, source, spelled):
    """The files an include may read, and whether it reads them through
    the tree: beside source for "", else from gui (the path as the
    compiler names it); else from Qt's folder or a module's (two when two
    modules hold the header), else from the first system folder that
    holds it; none when no folder holds it."""
    name = spelled[1:-1]
    bases = [source.parent, gui] if spelled.startswith('"') else [gui]
    for base in bases:
        if (base / name).is_file():
            return [base / name], True
    found = qt_headers(qt, name)
    if not found:
        found = [(f / name).resolve() for f in system if (f / name).is_file()][:1]
    return found, False


@functools.cache
def qt_headers(qt, name):
    folders = [qt] + sorted(p for p in qt.glob("Qt*") if p.is_dir())
    return [f.joinpath(name).resolve() for f in folders if f.joinpath(name).is_file()]


def window_breach(source, target):
    me, other = unit(source), unit(target)
    if other == me or SHARED_WINDOW_UNITS & {me, other}:
        return None
    if other not in OPENS.get(me, set()):
        return f"{me} may not include {other}"
    return None


def breach(gui, qt, folder, source, targets):
    targets = [t.resolve() for t in targets]
    modules = {t.relative_to(qt).parts[0] for t in targets if t.is_relative_to(qt)}
    if modules:
        # A header two modules hold (Qt keeps old places of moved classes)
        # passes where either may be used.
        if modules & QT_MODULES[folder]:
            return None
        return f"{folder}/ may not include {min(modules)}"
    if not targets or not targets[0].is_relative_to(gui):
        return None
    target = targets[0]
    target_folder = target.relative_to(gui).parts[0]
    if target_folder not in ALLOWED[folder]:
        return f"{folder}/ may not include {target_folder}/"
    if folder == "windows" and target_folder == "windows":
        return window_breach(source, target)
    return None


def layer_sources(gui, folder):
    return sorted(p for p in (gui / folder).rglob("*.[hc]*") if p.is_file())


def spliced(text):
    """text with its line splices gone, and for each offset in it the
    offset in text it came from."""
    pieces, starts, shifts = [], [0], [0]  # a piece's start, and how much later it is in text
    last = 0
    for m in SPLICE.finditer(text):
        pieces.append(text[last : m.start()])
        last = m.end()
        starts.append(starts[-1] + len(pieces[-1]))
        shifts.append(last - starts[-1])
    pieces.append(text[last:])
    return "".join(pieces), lambda i: i + shifts[bisect.bisect_right(starts, i) - 1]


def without_comments(text):
    """text as the compiler reads its directives: the line splices gone,
    each comment one space and each raw literal empty; and for each
    offset in it the offset in text it came from."""
    code, in_text = spliced(text)
    pieces, starts, origins = [], [], []
    length = 0
    for m in TOKEN.finditer(code):
        piece = " " if m.group("comment") else '""' if m.group("raw") else m.group()
        pieces.append(piece)
        starts.append(length)
        origins.append(m.start())
        length += len(piece)

    def origin(i):
        k = bisect.bisect_right(starts, i) - 1
        return in_text(origins[k] + min(i - starts[k], len(pieces[k]) - 1))

    return "".join(pieces), origin


def includes(source):
    """(line number, include as spelled) of each include in source; the
    spelling is None for an include of a macro."""
    text = source.read_text(encoding="utf-8-sig")  # a byte-order mark is no text
    code, origin = without_comments(text)
    for m in DIRECTIVE.finditer(code):
        name = HEADER_NAME.match(m.group(1))
        number = text.count("\n", 0, origin(m.start(1))) + 1
        yield number, name.group() if name else None


def read_next(gui, qt, folder, owner, target, through_tree):
    """The file an include makes the compiler read, as (the path it reads,
    the folder whose rules apply, the file whose window unit applies), when
    it is ours to check: one in a layer folder under that folder's rules,
    one out of the tree reached through it under the including file's. Qt's
    own headers are judged by their module alone."""
    real = target.resolve()
    if real.is_relative_to(gui):
        layer = real.relative_to(gui).parts[0]
        return (target, layer, real) if layer in ALLOWED else None
    return (target, folder, owner) if through_tree and not real.is_relative_to(qt) else None


def breaches(gui, qt, system):
    found = []
    work = [(source, folder, source) for folder in ALLOWED
            for source in layer_sources(gui, folder)]

    def key(read):
        path, folder, owner = read
        return path.resolve(), folder, unit(owner)

    seen = {key(read) for read in work}
    while work:
        source, folder, owner = work.pop(0)
        name = os.path.normpath(source.relative_to(gui))
        for number, spelled in includes(source):
            if spelled is None:
                found.append(f"{name}:{number}: an include of a macro cannot be checked")
                continue
            targets, through_tree = reached(gui, qt, system, source, spelled)
            why = breach(gui, qt, folder, owner, targets)
            if why:
                found.append(f"{name}:{number}: {why}")
                continue
            read = targets and read_next(gui, qt, folder, owner, targets[0], through_tree)
            if read and key(read) not in seen:
                seen.add(key(read))
                work.append(read)
    return found


def main(argv):
    default = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser()
    parser.add_argument("--qt", type=pathlib.Path, required=True,
                        help="Qt's header folder, the one that holds QtCore/")
    parser.add_argument("--system", type=pathlib.Path, action="append", default=[],
                        help="a folder the compiler searches after Qt's, in its order")
    parser.add_argument("gui", type=pathlib.Path, nargs="?", default=default)
    args = parser.parse_args(argv[1:])
    # Without Qt's headers every Qt include would pass unseen.
    if not (args.qt / "QtCore" / "QObject").is_file():
        print(f"{args.qt} holds no QtCore/QObject: not Qt's header folder")
        return 2
    found = breaches(args.gui.resolve(), args.qt.resolve(), args.system)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
