#!/usr/bin/python3
"""Writes the seven data tables of the programs from xraylib.

    /usr/bin/python3 tools/make_tables.py [--out DIR]

DIR defaults to data/ beside this script. The output depends only on
xraylib's data and on data/d3mm_kair_points.txt, so a rerun rewrites every
file byte for byte. Layouts (every line ends with CR LF):

  ICRUSoft.dat   "(I3)" row count, "(F9.6)" density (unused by readers),
                 rows "(E9.3,3E10.3)": MeV, coherent, incoherent,
                 photoelectric (1/cm); 45 rows "(E10.3,2E12.5)": x (1/A),
                 cumulative coherent distribution A(x), S(x).
  MU_en2016.dat  "(E11.4,4E15.6)": keV, mu_en/rho of dry air, mu/rho of
                 dry air with coherent, mu/rho of dry air without
                 coherent, mu_en/rho of ICRU four-component soft tissue
                 (all cm2/g).
  Aluminum.atc,  "(E10.4,E15.6)": keV, linear attenuation coefficient in
  Tungsten.dat,  1/cm (coherent included). The same fixed layout for all
  Copper.dat     three; it also reads free-format.
  Pb.csv         line 1: density of lead in g/cm3; then one line per bin
                 "keV,mu/rho,mu/rho without coherent,photoelectric mu/rho"
                 (cm2/g), comma-separated, no blanks.
  d-DperK.dDk    "(E10.4,2E15.6)": keV, air kerma per fluence
                 E * mu_en/rho of air (pGy cm2), that times D3mm/Kair.

Row i of every 300-row table is the bin of 0.5 * i keV.
"""
import argparse
import bisect
import math
import os
import re
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

import xraylib

BIN_COUNT = 300
BIN_WIDTH = 0.5  # keV
FIRST_SIMULATED_BIN = 10  # photrak tracks photons from 5 keV on

HERE = os.path.dirname(os.path.abspath(__file__))
DATA_DIR = os.path.join(os.path.dirname(HERE), "data")
POINTS_FILE = os.path.join(DATA_DIR, "d3mm_kair_points.txt")

AIR = "Air, Dry (near sea level)"
TISSUE = "Tissue, Soft (ICRU four-component)"

KEV_TO_JOULE = 1.602176634e-16  # J per keV
# E[keV] * mu_en/rho[cm2/g] -> pGy cm2: J/keV * 1000 g/kg * 1e12 pGy/Gy
KERMA_UNIT = KEV_TO_JOULE * 1.0e3 * 1.0e12

ELECTRON_REST_ENERGY = 510.99895  # keV
SF_COMPT_MIN_Q = 1.0e-3  # 1/A, smallest momentum transfer xraylib tabulates

# Energies (keV) of the tissue cross-section rows: three significant digits
# in MeV, the first below 5 keV, the last above 149.5 keV. Found by
# tools/search_tissue_energies.py: the fewest rows for which some choice of
# three-digit coefficients keeps the log-log lookup within 0.14 % of
# xraylib at every simulated bin; no smaller bound was reachable.
TISSUE_ENERGIES = (
    4.5, 5.14, 6.1, 7.24, 8.88, 11.4, 14.3, 17.7, 21.0, 25.5, 29.4, 33.9,
    34.1, 34.6, 39.3, 40.0, 49.7, 64.5, 86.4, 119.0, 150.0,
)

# Momentum transfer x = sin(theta/2)/lambda (1/A) of the 45 form-factor
# rows: fine where the coherent distribution and S(x) change fast.
FORM_FACTOR_X = (
    0.0, 0.025, 0.05, 0.075, 0.1, 0.125, 0.15, 0.175, 0.2, 0.225, 0.25,
    0.3, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2,
    1.3, 1.4, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 3.0, 3.4, 3.8, 4.2,
    4.6, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0,
)


# --- Records of fixed-width fields, as the console programs write them ---

def to_single(value):
    """The nearest single-precision value, as a Python float."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def _significant(a, digits):
    """(mantissa digits, exponent) of a > 0 as 0.d1d2..dn x 10^e, rounded
    half up in magnitude at `digits` digits."""
    e = a.adjusted() + 1
    m = a.scaleb(-e).quantize(Decimal(1).scaleb(-digits), rounding=ROUND_HALF_UP)
    if m >= 1:
        m = m / 10
        e += 1
    return str(int(m.scaleb(digits))).rjust(digits, "0"), e


def format_exponent(value, width, decimals):
    """Ew.d of a single-precision value: no digit before the point,
    exponent with sign and two digits, at most 7 significant digits."""
    v = to_single(value)
    if v == 0.0:
        text = "." + "0" * decimals + "E+00"
    else:
        kept = min(decimals, 7)
        digits, e = _significant(abs(Decimal(v)), kept)
        if abs(e) > 99:
            raise ValueError(f"exponent out of range: {value}")
        sign = "-" if v < 0 else ""
        text = (f"{sign}.{digits}{'0' * (decimals - kept)}"
                f"E{'+' if e >= 0 else '-'}{abs(e):02d}")
    return "*" * width if len(text) > width else text.rjust(width)


def format_fixed(value, width, decimals):
    """Fw.d of a single-precision value: no digit before the point when the
    integer part is zero."""
    a = abs(Decimal(to_single(value)))
    step = -decimals
    if a != 0:
        step = max(step, a.adjusted() - 6)  # 7 significant digits at most
    r = a.quantize(Decimal(1).scaleb(step), rounding=ROUND_HALF_UP)
    whole = int(r)
    frac = r - whole
    frac_digits = str(int(frac.scaleb(decimals))).rjust(decimals, "0") if decimals else ""
    head = str(whole) if whole else ("0" if decimals == 0 else "")
    sign = "-" if value < 0 and r != 0 else ""
    text = f"{sign}{head}.{frac_digits}"
    return "*" * width if len(text) > width else text.rjust(width)


def format_integer(value, width):
    text = str(int(value))
    return "*" * width if len(text) > width else text.rjust(width)


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


# --- Physics from xraylib ---

def bin_energy(i):
    return BIN_WIDTH * i


def _or_zero(function, *args):
    try:
        return function(*args)
    except ValueError:  # xraylib: no data for this element, shell or line
        return 0.0


def _lines_of(shell_prefix):
    names = sorted(n for n in dir(xraylib)
                   if re.fullmatch(shell_prefix + r"[L-Q]\d_LINE", n))
    return [getattr(xraylib, n) for n in names]


# Shells whose fluorescence can escape: K and L, with their line families
# (IUPAC names). Fluorescence from outer shells is far below 1 keV and
# counts as absorbed.
FLUORESCENT_SHELLS = (
    (xraylib.K_SHELL, _lines_of("K")),
    (xraylib.L1_SHELL, _lines_of("L1")),
    (xraylib.L2_SHELL, _lines_of("L2")),
    (xraylib.L3_SHELL, _lines_of("L3")),
)


def _fluorescence_energy(z, shell, lines):
    """Mean fluorescence energy (keV) emitted per vacancy in `shell`."""
    yield_ = _or_zero(xraylib.FluorYield, z, shell)
    if yield_ == 0.0:
        return 0.0
    total = 0.0
    for line in lines:
        rate = _or_zero(xraylib.RadRate, z, line)
        if rate > 0.0:
            total += rate * xraylib.LineEnergy(z, line)
    return yield_ * total


def _compton_dcs(z, e, theta):
    """DCS_Compt, continued below the smallest tabulated momentum transfer
    with S(q) ~ q^2."""
    q = xraylib.MomentTransf(e, theta)
    if q >= SF_COMPT_MIN_Q:
        return xraylib.DCS_Compt(z, e, theta)
    s = xraylib.SF_Compt(z, SF_COMPT_MIN_Q) * (q / SF_COMPT_MIN_Q) ** 2
    return xraylib.DCS_KN(e, theta) * s


def _compton_energy_transfer(z, e, steps=2000):
    """Integral of DCS_Compt times the fraction (E - E')/E over the sphere
    (cm2/g), Simpson's rule in theta."""
    h = math.pi / steps
    total = 0.0
    for k in range(1, steps):
        theta = k * h
        scattered = e / (1.0 + e / ELECTRON_REST_ENERGY * (1.0 - math.cos(theta)))
        f = (_compton_dcs(z, e, theta) * (1.0 - scattered / e)
             * 2.0 * math.pi * math.sin(theta))
        total += f * (4.0 if k % 2 else 2.0)
    return total * h / 3.0  # both ends are 0 (sin theta)


def element_mu_en(z, e):
    """Mass energy-absorption coefficient (cm2/g) of element z at e keV:
    photoabsorption less the fluorescence that escapes, plus the energy
    Compton scattering transfers. Bremsstrahlung of the secondary
    electrons is negligible below 150 keV."""
    absorbed = xraylib.CS_Photo(z, e)
    for shell, lines in FLUORESCENT_SHELLS:
        partial = _or_zero(xraylib.CS_Photo_Partial, z, shell, e)
        if partial > 0.0:
            absorbed -= partial * _fluorescence_energy(z, shell, lines) / e
    return absorbed + _compton_energy_transfer(z, e)


def compound_mu_en(name, e):
    c = xraylib.GetCompoundDataNISTByName(name)
    return sum(w * element_mu_en(z, e)
               for z, w in zip(c["Elements"], c["massFractions"]))


def attenuation(z, e):
    """Linear attenuation coefficient (1/cm), coherent included."""
    return xraylib.CS_Total(z, e) * xraylib.ElementDensity(z)


def tissue_coefficients(e):
    """Coherent, incoherent and photoelectric linear attenuation (1/cm)."""
    rho = xraylib.GetCompoundDataNISTByName(TISSUE)["density"]
    return (xraylib.CS_Rayl_CP(TISSUE, e) * rho,
            xraylib.CS_Compt_CP(TISSUE, e) * rho,
            xraylib.CS_Photo_CP(TISSUE, e) * rho)


def atoms_per_electron(name):
    """(Z, atoms of Z per electron) of a compound."""
    c = xraylib.GetCompoundDataNISTByName(name)
    moles = [w / xraylib.AtomicWeight(z)
             for z, w in zip(c["Elements"], c["massFractions"])]
    electrons = sum(n * z for n, z in zip(moles, c["Elements"]))
    return [(z, n / electrons) for z, n in zip(c["Elements"], moles)]


def form_factor_squared(atoms, t):
    return sum(n * xraylib.FF_Rayl(z, t) ** 2 for z, n in atoms)


def cumulative_form_factor(atoms, xs, steps=64):
    """A(x) = integral from 0 to x of F_mol(t)^2 d(t^2) at every x of the
    ascending list xs (Simpson's rule within each interval)."""
    result = [0.0]
    for a, b in zip(xs, xs[1:]):
        h = (b - a) / steps
        s = 0.0
        for k in range(steps + 1):
            t = a + k * h
            f = form_factor_squared(atoms, t) * 2.0 * t
            s += f * (1.0 if k in (0, steps) else (4.0 if k % 2 else 2.0))
        result.append(result[-1] + s * h / 3.0)
    return result


def incoherent_function(atoms, x):
    if x == 0.0:
        return 0.0  # xraylib refuses q = 0; S(0) = 0
    return sum(n * xraylib.SF_Compt(z, x) for z, n in atoms)


# --- Tissue cross sections: three digits, chosen for the log-log lookup ---

def _written(value, digits):
    """The decimal an E field with `digits` digits holds for value > 0."""
    d, e = _significant(abs(Decimal(to_single(value))), digits)
    return Decimal(int(d)).scaleb(e - digits)


def _stored(value, digits):
    """A value as it reads back from an E field with `digits` digits."""
    return to_single(float(_written(value, digits)))


def _three_digit_neighbours(value):
    """The three-digit values next to the nearest one, nearest first."""
    nearest = _written(value, 3)
    e = nearest.adjusted()
    unit = Decimal(1).scaleb(e - 2)
    below = nearest - unit if nearest.scaleb(-e) > 1 else nearest - unit / 10
    above = nearest + unit
    return [to_single(float(v)) for v in (nearest, below, above)]


def _stored_energy_kev(e_kev):
    """A row energy as photrak holds it: MeV from "E9.3" times 1000."""
    return to_single(_stored(e_kev / 1000.0, 3) * 1000.0)


def _lookup(energies, values, e):
    """Part of photrak's lookup: log-log between the rows around e, the
    search starting at row 2 (extrapolating below row 1)."""
    r = 1
    while energies[r] <= e:
        r += 1
    tau = ((math.log(e) - math.log(energies[r - 1]))
           / (math.log(energies[r]) - math.log(energies[r - 1])))
    la, lb = math.log(values[r - 1]), math.log(values[r])
    return math.exp(la + tau * (lb - la))


def _segment_of_bins(energies):
    """For every simulated bin, the index r of the upper row it uses."""
    result = {}
    for i in range(FIRST_SIMULATED_BIN, BIN_COUNT):
        e = bin_energy(i)
        r = 1
        while energies[r] <= e:
            r += 1
        result[i] = r
    return result


def choose_tissue_column(energies, exact_at_rows, exact_at_bins):
    """Three-digit values for one column so that the worst relative lookup
    error over the simulated bins is smallest: each row takes the nearest
    three-digit value or one of its neighbours (a minimax path over rows)."""
    seg = _segment_of_bins(energies)
    bins_of = {}
    for i, r in seg.items():
        bins_of.setdefault(r, []).append(i)
    options = [_three_digit_neighbours(v) for v in exact_at_rows]
    logs_e = [math.log(e) for e in energies]

    def segment_error(r, va, vb):
        worst = 0.0
        la, lb = math.log(va), math.log(vb)
        for i in bins_of.get(r, ()):
            tau = (math.log(bin_energy(i)) - logs_e[r - 1]) / (logs_e[r] - logs_e[r - 1])
            got = math.exp(la + tau * (lb - la))
            worst = max(worst, abs(got / exact_at_bins[i] - 1.0))
        return worst

    best = [(0.0, [v]) for v in options[0]]
    for r in range(1, len(energies)):
        step = []
        for vb in options[r]:
            choice = None
            for cost, path in best:
                c = max(cost, segment_error(r, path[-1], vb))
                if choice is None or c < choice[0]:
                    choice = (c, path + [vb])
            step.append(choice)
        best = step
    return min(best, key=lambda p: p[0])[1]


def tissue_table():
    energies = [_stored_energy_kev(e) for e in TISSUE_ENERGIES]
    exact_rows = [tissue_coefficients(e) for e in TISSUE_ENERGIES]
    exact_bins = {i: tissue_coefficients(bin_energy(i))
                  for i in range(FIRST_SIMULATED_BIN, BIN_COUNT)}
    columns = []
    for k in range(3):
        columns.append(choose_tissue_column(
            energies, [row[k] for row in exact_rows],
            {i: c[k] for i, c in exact_bins.items()}))
    return energies, columns, exact_bins


def tissue_lookup_errors(energies, columns, exact_bins):
    """Worst relative error (coherent, incoherent, photoelectric, total) of
    the lookup over the simulated bins, with the bin of each worst."""
    worst = [(0.0, 0)] * 4
    for i, exact in exact_bins.items():
        got = [_lookup(energies, col, bin_energy(i)) for col in columns]
        errs = [abs(g / x - 1.0) for g, x in zip(got, exact)]
        errs.append(abs(sum(got) / sum(exact) - 1.0))
        worst = [max(w, (e, i)) for w, e in zip(worst, errs)]
    return worst


# --- D3mm/Kair: monotone cubic through the anchor points ---

def read_points(path):
    points = []
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                e, r = line.split()
                points.append((float(e), float(r)))
    if any(b[0] <= a[0] for a, b in zip(points, points[1:])):
        raise ValueError(f"{path}: energies must rise")
    return points


def _pchip_end_slope(h0, h1, d0, d1):
    s = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1)
    if math.copysign(1.0, s) != math.copysign(1.0, d0) or d0 == 0.0:
        return 0.0
    if math.copysign(1.0, d0) != math.copysign(1.0, d1) and abs(s) > abs(3.0 * d0):
        return 3.0 * d0
    return s


def pchip(points):
    """Fritsch-Carlson monotone piecewise cubic Hermite interpolant."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    n = len(xs)
    h = [xs[k + 1] - xs[k] for k in range(n - 1)]
    d = [(ys[k + 1] - ys[k]) / h[k] for k in range(n - 1)]
    m = [0.0] * n
    for k in range(1, n - 1):
        if d[k - 1] * d[k] > 0.0:
            w1 = 2.0 * h[k] + h[k - 1]
            w2 = h[k] + 2.0 * h[k - 1]
            m[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k])
    m[0] = _pchip_end_slope(h[0], h[1], d[0], d[1])
    m[-1] = _pchip_end_slope(h[-1], h[-2], d[-1], d[-2])

    def value(x):
        if x <= xs[0]:
            return ys[0]
        if x >= xs[-1]:
            return ys[-1]
        k = bisect.bisect_right(xs, x) - 1
        t = (x - xs[k]) / h[k]
        h00 = (1 + 2 * t) * (1 - t) ** 2
        h10 = t * (1 - t) ** 2
        h01 = t * t * (3 - 2 * t)
        h11 = t * t * (t - 1)
        return (h00 * ys[k] + h10 * h[k] * m[k]
                + h01 * ys[k + 1] + h11 * h[k] * m[k + 1])

    return value


def dose_ratio_function(points):
    curve = pchip(points)
    first = points[0][0]
    return lambda e: 0.0 if e <= first else curve(e)


# --- The seven tables ---

def make_tissue(out):
    energies, columns, exact_bins = tissue_table()
    rho = xraylib.GetCompoundDataNISTByName(TISSUE)["density"]
    lines = [format_integer(len(energies), 3), format_fixed(rho, 9, 6)]
    for r, e in enumerate(TISSUE_ENERGIES):
        lines.append(format_exponent(e / 1000.0, 9, 3)
                     + "".join(format_exponent(col[r], 10, 3) for col in columns))
    atoms = atoms_per_electron(TISSUE)
    a = cumulative_form_factor(atoms, FORM_FACTOR_X)
    for x, ax in zip(FORM_FACTOR_X, a):
        lines.append(format_exponent(x, 10, 3) + format_exponent(ax, 12, 5)
                     + format_exponent(incoherent_function(atoms, x), 12, 5))
    write_lines(os.path.join(out, "ICRUSoft.dat"), lines)
    return tissue_lookup_errors(energies, columns, exact_bins)


def make_air(out):
    lines = []
    air_mu_en = {}
    for i in range(1, BIN_COUNT + 1):
        e = bin_energy(i)
        mu_en = compound_mu_en(AIR, e)
        air_mu_en[i] = mu_en
        total = xraylib.CS_Total_CP(AIR, e)
        without_coherent = total - xraylib.CS_Rayl_CP(AIR, e)
        lines.append(format_exponent(e, 11, 4)
                     + "".join(format_exponent(v, 15, 6) for v in (
                         mu_en, total, without_coherent,
                         compound_mu_en(TISSUE, e))))
    write_lines(os.path.join(out, "MU_en2016.dat"), lines)
    return air_mu_en


def make_attenuation(out, name, z):
    lines = [format_exponent(bin_energy(i), 10, 4)
             + format_exponent(attenuation(z, bin_energy(i)), 15, 6)
             for i in range(1, BIN_COUNT + 1)]
    write_lines(os.path.join(out, name), lines)


def make_lead(out):
    z = 82
    lines = [f"{xraylib.ElementDensity(z):.2f}"]
    for i in range(1, BIN_COUNT + 1):
        e = bin_energy(i)
        total = xraylib.CS_Total(z, e)
        without_coherent = total - xraylib.CS_Rayl(z, e)
        photo = xraylib.CS_Photo(z, e)
        lines.append(f"{e:.1f},{total:.5E},{without_coherent:.5E},{photo:.5E}")
    write_lines(os.path.join(out, "Pb.csv"), lines)


def make_dose(out, air_mu_en, points):
    ratio = dose_ratio_function(points)
    lines = []
    for i in range(1, BIN_COUNT + 1):
        e = bin_energy(i)
        kerma = e * air_mu_en[i] * KERMA_UNIT
        lines.append(format_exponent(e, 10, 4) + format_exponent(kerma, 15, 6)
                     + format_exponent(kerma * ratio(e), 15, 6))
    write_lines(os.path.join(out, "d-DperK.dDk"), lines)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=DATA_DIR, help="output folder")
    parser.add_argument("--points", default=POINTS_FILE,
                        help="D3mm/Kair anchor points")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    points = read_points(args.points)

    make_attenuation(args.out, "Tungsten.dat", 74)
    make_attenuation(args.out, "Aluminum.atc", 13)
    make_attenuation(args.out, "Copper.dat", 29)
    make_lead(args.out)
    air_mu_en = make_air(args.out)
    make_dose(args.out, air_mu_en, points)
    worst = make_tissue(args.out)
    names = ("coherent", "incoherent", "photoelectric", "total")
    print("tissue lookup, worst error over bins %d..%d:" % (FIRST_SIMULATED_BIN, BIN_COUNT - 1))
    for name, (err, i) in zip(names, worst):
        print(f"  {name:13s} {100 * err:.3f} % at {bin_energy(i):g} keV")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
