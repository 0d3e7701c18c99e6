#!/usr/bin/python3
"""Checks the seven data tables in a folder against xraylib.

    /usr/bin/python3 tools/check_tables.py physics DIR
        (needs xraylib) the tissue table's log-log lookup against xraylib
        at every simulated bin, and the samplers of photrak run on the
        table against DCS_Rayl_CP and DCS_Compt_CP.
    /usr/bin/python3 tools/check_tables.py reproducible DIR
        (needs xraylib) reruns the generator into a temporary folder and
        compares every file byte for byte with DIR.

Exit status 0 when all checks pass, 1 when one fails, 77 when xraylib is
missing for a check that needs it. Line ends, field widths, spot values
against NIST, the D3mm/Kair anchor points and the tissue table's
constraints are checked by the GoogleTest in data/tests, with the
programs' own readers.
"""
import bisect
import math
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
# The tissue rows reach 0.14 %; the aim is 0.5 %, so 0.2 % flags a worse
# table without waiting for the aim to be missed.
LOOKUP_LIMIT = 0.002

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def e_field(width, decimals):
    return r" *-?\.\d{%d}E[+-]\d\d" % decimals, width


def read_lines(path):
    data = open(path, "rb").read()
    name = os.path.basename(path)
    check(data.endswith(b"\r\n"), f"{name}: last line has no CR LF")
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    result = []
    for n, line in enumerate(lines, 1):
        check(line.endswith(b"\r"), f"{name} line {n}: does not end with CR LF")
        line = line[:-1] if line.endswith(b"\r") else line
        check(b"\r" not in line, f"{name} line {n}: stray CR")
        check(line.strip() != b"", f"{name} line {n}: empty line")
        check(all(32 <= c < 127 for c in line), f"{name} line {n}: not plain ASCII")
        result.append(line.decode("ascii", "replace"))
    return result


def split_fields(name, n, line, fields):
    """Cuts a line into fixed-width fields, each checked against its
    pattern; returns the numbers."""
    values = []
    pos = 0
    for pattern, width in fields:
        text = line[pos:pos + width]
        check(re.fullmatch(pattern, text) is not None,
              f"{name} line {n}: field {text!r} at column {pos + 1} breaks its layout")
        try:
            values.append(float(text))
        except ValueError:
            values.append(float("nan"))
        pos += width
    check(len(line) == pos, f"{name} line {n}: {len(line)} characters, expected {pos}")
    return values


def read_tissue(folder):
    name = "ICRUSoft.dat"
    lines = read_lines(os.path.join(folder, name))
    count = int(split_fields(name, 1, lines[0], [(r" *\d+", 3)])[0])
    split_fields(name, 2, lines[1], [(r" *-?\d*\.\d{6}", 9)])
    check(2 <= count <= 25, f"{name}: row count {count} outside 2..25")
    check(len(lines) == count + 47, f"{name}: {len(lines)} lines, expected {count + 47}")
    rows = [split_fields(name, n + 3, lines[n + 2], [e_field(9, 3)] + [e_field(10, 3)] * 3)
            for n in range(count)]
    ff = [split_fields(name, n + count + 3, lines[n + count + 2],
                       [e_field(10, 3), e_field(12, 5), e_field(12, 5)])
          for n in range(45)]
    return rows, ff


def relative(a, b):
    return abs(a / b - 1.0)


# --- photrak's lookup and samplers, on the table as read ---

def lookup(energies, column, e):
    r = 1
    while energies[r] <= e:
        r += 1
    tau = (math.log(e) - math.log(energies[r - 1])) / (math.log(energies[r]) - math.log(energies[r - 1]))
    la, lb = math.log(column[r - 1]), math.log(column[r])
    return math.exp(la + tau * (lb - la))


def sample_coherent(ff, e, rng):
    fmax = ff[-1][1]
    while True:
        r = rng.random() * fmax
        k = 1
        while ff[k][1] <= r:
            k += 1
        q = ff[k - 1][0] + (r - ff[k - 1][1]) * (ff[k][0] - ff[k - 1][0]) / (ff[k][1] - ff[k - 1][1])
        s = q * 12.4 / e
        if s > 1.0:
            continue
        c = 1.0 - 2.0 * s * s
        if 2.0 * rng.random() <= 1.0 + c * c:
            return min(c, 1.0)


def sample_compton(ff, e, rng):
    smax = ff[-1][2]
    a = 511.0 / e
    p = (a + 2.0) / (9.0 * a + 2.0)
    while True:
        u1, u2, u3 = rng.random(), rng.random(), rng.random()
        if u1 > p:
            eta = (a + 2.0) / (a + 2.0 * (1.0 - u2))
            accept = u3 < 0.5 * ((1.0 + a - a * eta) ** 2 + 1.0 / eta)
        else:
            eta = 1.0 + (2.0 / a) * u2
            accept = u3 < 4.0 * (1.0 / eta - 1.0 / eta ** 2)
        if not accept:
            continue
        c = min(1.0 - a * (eta - 1.0), 1.0)
        q = math.sqrt((1.0 - c) / 2.0) * e / 12.4
        if q < 10.0:
            k = 1
            while ff[k][0] <= q:
                k += 1
            sq = ff[k - 1][2] + (ff[k][2] - ff[k - 1][2]) / (ff[k][0] - ff[k - 1][0]) * (q - ff[k - 1][0])
            if sq / smax < rng.random():
                continue
        return c


def ks_distance(samples, dcs, e, steps=1800):
    """Largest gap between the sampled distribution of theta and the one
    of dcs(e, theta) * sin(theta)."""
    thetas = [math.pi * k / steps for k in range(steps + 1)]
    density = [dcs(e, t) * math.sin(t) for t in thetas]
    cdf = [0.0]
    for k in range(steps):
        cdf.append(cdf[-1] + 0.5 * (density[k] + density[k + 1]))
    total = cdf[-1]
    angles = sorted(math.acos(max(-1.0, min(1.0, c))) for c in samples)
    n = len(angles)
    return max(abs(bisect.bisect_right(angles, t) / n - f / total) for t, f in zip(thetas, cdf))


def compton_dcs(xraylib, compound, e, theta):
    try:
        return xraylib.DCS_Compt_CP(compound, e, theta)
    except ValueError:  # below the smallest tabulated momentum transfer
        return 0.0


def check_physics(folder):
    try:
        import xraylib
    except ImportError:
        print("xraylib is not installed: physics checks skipped")
        return SKIP
    tissue = "Tissue, Soft (ICRU four-component)"
    rows, ff = read_tissue(folder)
    energies = [r[0] * 1000.0 for r in rows]
    columns = [[r[k] for r in rows] for k in (1, 2, 3)]
    names = ("coherent", "incoherent", "photoelectric", "total")
    worst = [(0.0, 0.0)] * 4
    for i in range(10, 300):
        e = 0.5 * i
        exact = (xraylib.CS_Rayl_CP(tissue, e), xraylib.CS_Compt_CP(tissue, e), xraylib.CS_Photo_CP(tissue, e))
        got = [lookup(energies, col, e) for col in columns]
        errs = [relative(g, x) for g, x in zip(got, exact)] + [relative(sum(got), sum(exact))]
        worst = [max(w, (err, e)) for w, err in zip(worst, errs)]
    print("tissue lookup against xraylib, worst over 5..149.5 keV:")
    for name, (err, e) in zip(names, worst):
        print(f"  {name:13s} {100 * err:.3f} % at {e:g} keV")
        check(err < LOOKUP_LIMIT, f"tissue lookup: {name} off by {100 * err:.3f} % at {e} keV")

    samples = 100000
    limit = 0.01  # statistical spread of the distance is about 0.004
    rng = random.Random(20240611)
    print(f"samplers against xraylib, {samples} scatterings each (distance of the theta distributions):")
    for e in (5.0, 10.0, 20.0, 40.0, 70.0, 100.0, 149.5):
        coherent = ks_distance([sample_coherent(ff, e, rng) for _ in range(samples)],
                               lambda en, t: xraylib.DCS_Rayl_CP(tissue, en, t), e)
        compton = ks_distance([sample_compton(ff, e, rng) for _ in range(samples)],
                              lambda en, t: compton_dcs(xraylib, tissue, en, t), e)
        print(f"  {e:6.1f} keV  coherent {coherent:.4f}  Compton {compton:.4f}")
        check(coherent < limit, f"coherent sampling at {e} keV: distance {coherent:.4f}")
        check(compton < limit, f"Compton sampling at {e} keV: distance {compton:.4f}")
    return 0


def check_reproducible(folder):
    try:
        import xraylib  # noqa: F401
    except ImportError:
        print("xraylib is not installed: reproducibility check skipped")
        return SKIP
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(HERE, "make_tables.py"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        written = sorted(os.listdir(out))
        check(written, "the generator wrote no table")
        for name in written:
            new = open(os.path.join(out, name), "rb").read()
            old = open(os.path.join(folder, name), "rb").read()
            check(new == old, f"{name}: the generator writes different bytes")
    return 0


def main(argv):
    if len(argv) != 2 or argv[0] not in ("physics", "reproducible"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, folder = argv
    try:
        status = {"physics": check_physics,
                  "reproducible": check_reproducible}[mode](folder) or 0
    except (OSError, ValueError, IndexError) as error:
        failures.append(f"cannot go on: {error!r}")
    for message in failures:
        print("FAIL:", message)
    if failures:
        return 1
    if status == 0:
        print(f"{mode}: all checks passed")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
