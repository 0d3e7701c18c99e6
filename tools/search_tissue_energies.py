#!/usr/bin/python3
"""Finds energies for the tissue cross-section rows of ICRUSoft.dat.

    /usr/bin/python3 tools/search_tissue_energies.py BOUND_PERCENT...

For each bound, a breadth-first search over candidate row energies (three
significant digits in MeV, first at or below 5 keV, last above 149.5 keV)
and over the three-digit values next to each coefficient finds the fewest
rows for which the log-log lookup stays within the bound of xraylib at
every simulated bin, in all three columns. Prints the energies, or None
when no table of at most 25 rows reaches the bound. Takes about a minute
per bound. make_tables.py keeps the result in TISSUE_ENERGIES.
"""
import math
import sys
from functools import lru_cache
from itertools import product

import make_tables as mt

MAX_ROWS = 25
BINS = [mt.bin_energy(i) for i in range(mt.FIRST_SIMULATED_BIN, mt.BIN_COUNT)]
LOG_BINS = [math.log(e) for e in BINS]
LOG_EXACT = [[math.log(c) for c in mt.tissue_coefficients(e)] for e in BINS]
CANDIDATES = ([k / 50 for k in range(225, 500)] + [k / 10 for k in range(100, 1000)]
              + [float(k) for k in range(100, 161)])


@lru_cache(None)
def options(e):
    """log of the three-digit values next to each coefficient at e keV."""
    return tuple(tuple(math.log(v) for v in mt._three_digit_neighbours(c))
                 for c in mt.tissue_coefficients(e))


@lru_cache(None)
def segment(ia, ib, first, last, bound):
    """For each column the pairs of options of rows a and b that keep the
    bins served by a..b within the bound, and the error without rounding."""
    a, b = CANDIDATES[ia], CANDIDATES[ib]
    la, lb = math.log(a), math.log(b)
    served = [j for j, e in enumerate(BINS) if (first or e >= a) and (last or e < b)]
    taus = [(LOG_BINS[j] - la) / (lb - la) for j in served]
    exact_a = [math.log(c) for c in mt.tissue_coefficients(a)]
    exact_b = [math.log(c) for c in mt.tissue_coefficients(b)]
    unrounded = 0.0
    pairs = []
    for c in range(3):
        for t, j in zip(taus, served):
            unrounded = max(unrounded, abs(math.expm1(
                exact_a[c] + t * (exact_b[c] - exact_a[c]) - LOG_EXACT[j][c])))
        ok = set()
        for i, va in enumerate(options(a)[c]):
            for k, vb in enumerate(options(b)[c]):
                if all(abs(math.expm1(va + t * (vb - va) - LOG_EXACT[j][c])) <= bound
                       for t, j in zip(taus, served)):
                    ok.add((i, k))
        pairs.append(ok)
    return pairs, unrounded


def search(bound):
    layer = {}
    seen = set()
    for ia, e in enumerate(CANDIDATES):
        if e <= 5.0:
            for o in product(range(3), repeat=3):
                layer[(ia,) + o] = [e]
    for rows in range(2, MAX_ROWS + 1):
        next_layer = {}
        for state, path in layer.items():
            ia = state[0]
            first = rows == 2
            for ib in range(ia + 1, len(CANDIDATES)):
                b = CANDIDATES[ib]
                if first and b <= 5.0:
                    continue
                last = b > 149.5
                pairs, unrounded = segment(ia, ib, first, last, bound)
                if unrounded > 2 * bound:
                    break
                for ob in product(range(3), repeat=3):
                    if all((state[1 + c], ob[c]) in pairs[c] for c in range(3)):
                        if last:
                            return path + [b]
                        key = (ib,) + ob
                        if key not in seen:
                            seen.add(key)
                            next_layer[key] = path + [b]
        layer = next_layer
        if not layer:
            return None
    return None


if __name__ == "__main__":
    for text in sys.argv[1:]:
        print(text, "%:", search(float(text) / 100.0))
