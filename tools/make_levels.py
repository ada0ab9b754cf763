#!/usr/bin/env python3
"""Makes level pack v1: data/Levels/1.txt .. 40.txt.

Every level is drawn from a short recipe (mode, colours, depth, moves, pattern) with its own seeded random
generator, so the same script always writes the same texts. The curve: Vertical levels first, animals from
level 6, rounded levels from level 11, then the three mixed, with 3 -> 5 colours and fields growing to the
full 70 rows. Star thresholds come from the bot's scores when tools/level_scores.json exists (see
tools/LEVELS.md), otherwise from a rough estimate of what a level can pay.

    python3 tools/make_levels.py                  # write all 40 into data/Levels/
    python3 tools/make_levels.py --out /tmp/lv    # write elsewhere
    python3 tools/make_levels.py --show 12        # print one level's map to the terminal
"""
import argparse
import json
import os
import random
import sys

COLUMNS = 11
ROWS = 70
ROUNDED_LAST_ROW = 64  # rounded bubbles are placed six rows lower, inside the 71-row grid
ANIMAL = 7
VERTICAL, ANIMALS, ROUNDED = 0, 1, 2
# The colours in the order levels take them up: blue, red, yellow, then green, then violet.
PALETTE = [1, 3, 5, 2, 4]

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


# ---- grid geometry: odd rows sit half a cell to the right -------------------------------------------------

def neighbours(r, c):
    shift = 0 if r % 2 == 0 else 1
    for dr, dc in ((0, -1), (0, 1), (-1, -1 + shift), (-1, shift), (1, -1 + shift), (1, shift)):
        rr, cc = r + dr, c + dc
        if 0 <= rr < ROWS and 0 <= cc < COLUMNS:
            yield rr, cc


def cell_xy(r, c):
    """Cell centre in grid units (x in cells, y in rows of 0.58/0.67 cells), for distances."""
    return c + (0.5 if r % 2 else 0.0), r * 0.58 / 0.67


def empty_map():
    return [[0] * COLUMNS for _ in range(ROWS)]


# ---- patterns ---------------------------------------------------------------------------------------------

def clumps(rng, grid, cells, colours, clump):
    """Random colours on the cells, then smoothed so that same-colour groups form (clump 0..1)."""
    for r, c in cells:
        grid[r][c] = rng.choice(colours)
    cell_set = set(cells)
    for _ in range(2):
        for r, c in cells:
            if rng.random() < clump:
                near = [(rr, cc) for rr, cc in neighbours(r, c) if (rr, cc) in cell_set]
                if near:
                    rr, cc = rng.choice(near)
                    grid[r][c] = grid[rr][cc]


def block(rows, cols):
    return [(r, c) for r in rows for c in cols]


def stripes(rng, grid, rows, colours, width):
    """Vertical bands of one colour each, side by side without two alike next to each other: popping a band
    from below clears it up to the top row."""
    c = 0
    previous = None
    while c < COLUMNS:
        colour = rng.choice([x for x in colours if x != previous])
        for cc in range(c, min(COLUMNS, c + width)):
            for r in rows:
                grid[r][cc] = colour
        previous = colour
        c += width
    # Odd rows shift right: a band edge would touch its neighbour band's colour only along the seam, which
    # is what keeps the bands apart as groups.


def rounded_field(rng, grid, centre_row, radius, colours, clump, holes):
    centre = (centre_row, COLUMNS // 2)
    cx, cy = cell_xy(*centre)
    cells = []
    for r in range(max(0, centre_row - radius), min(ROUNDED_LAST_ROW, centre_row + radius) + 1):
        for c in range(COLUMNS):
            x, y = cell_xy(r, c)
            if (x - cx) ** 2 + (y - cy) ** 2 <= (radius + 0.3) ** 2 and (r, c) != centre:
                cells.append((r, c))
    clumps(rng, grid, cells, colours, clump)
    for r, c in rng.sample(cells, min(holes, len(cells) // 5)):
        grid[r][c] = 0
    grid[centre[0]][centre[1]] = ANIMAL


# ---- checks the generator keeps to ------------------------------------------------------------------------

def anchored(grid, mode):
    """Cells that hang from the top row (Vertical, Animals) or from the centre (Rounded)."""
    if mode == ROUNDED:
        start = [(r, c) for r in range(ROWS) for c in range(COLUMNS) if grid[r][c] == ANIMAL]
    else:
        start = [(0, c) for c in range(COLUMNS) if grid[0][c]]
    seen = set(start)
    todo = list(start)
    while todo:
        r, c = todo.pop()
        for rr, cc in neighbours(r, c):
            if grid[rr][cc] and (rr, cc) not in seen:
                seen.add((rr, cc))
                todo.append((rr, cc))
    return seen


def drop_loose(grid, mode):
    """Clears bubbles that would fall at once: a level starts with everything hanging."""
    keep = anchored(grid, mode)
    for r in range(ROWS):
        for c in range(COLUMNS):
            if grid[r][c] and (r, c) not in keep:
                grid[r][c] = 0


def bubble_count(grid):
    return sum(1 for row in grid for v in row if v)


# ---- level recipes ----------------------------------------------------------------------------------------

def vertical(rng, spec):
    grid = empty_map()
    colours = PALETTE[:spec["colours"]]
    depth = spec["rows"]
    pattern = spec.get("pattern", "clumps")
    if pattern == "clumps":
        clumps(rng, grid, block(range(depth), range(COLUMNS)), colours, spec.get("clump", 0.5))
    elif pattern == "stripes":
        # Bands from the top down, with a mixed skirt below that has to be worked through first.
        skirt = spec.get("skirt", 6)
        stripes(rng, grid, range(depth - skirt), colours, spec.get("width", 2))
        clumps(rng, grid, block(range(depth - skirt, depth), range(COLUMNS)), colours, spec.get("clump", 0.5))
    elif pattern == "cutoff":
        # A bar of one colour across the top holds a wide mixed block that stays clear of the walls; the bar
        # is reached up the open sides, straight or off a wall, and popping it drops the whole block.
        bar = rng.choice(colours)
        side = spec.get("side", 2)
        for r in range(2):
            for c in range(COLUMNS):
                grid[r][c] = bar
        inner = range(side, COLUMNS - side)
        clumps(rng, grid, block(range(2, depth), inner), [x for x in colours if x != bar] or colours,
               spec.get("clump", 0.5))
    gaps = spec.get("gaps", 0)
    for c in rng.sample(range(COLUMNS), gaps):
        grid[0][c] = 0
    drop_loose(grid, VERTICAL)
    return grid


def animals(rng, spec):
    grid = vertical(rng, dict(spec, gaps=0))
    depth = spec["rows"]
    count = spec["animals"]
    # Animals sit in the lower part of the field (deeper levels hide them further up), never in the top row,
    # and not next to each other.
    low = max(1, depth - spec.get("animal_band", 8))
    places = [(r, c) for r in range(low, depth) for c in range(1, COLUMNS - 1) if grid[r][c]]
    rng.shuffle(places)
    chosen = []
    for r, c in places:
        if len(chosen) == count:
            break
        if all(abs(r - r2) > 1 or abs(c - c2) > 2 for r2, c2 in chosen):
            chosen.append((r, c))
    for r, c in chosen:
        grid[r][c] = ANIMAL
    drop_loose(grid, ANIMALS)
    return grid


def rounded(rng, spec):
    grid = empty_map()
    rounded_field(rng, grid, spec.get("centre_row", 6), spec["radius"], PALETTE[:spec["colours"]],
                  spec.get("clump", 0.5), spec.get("holes", 0))
    drop_loose(grid, ROUNDED)
    return grid


BUILD = {VERTICAL: vertical, ANIMALS: animals, ROUNDED: rounded}

V, A, R = VERTICAL, ANIMALS, ROUNDED
# The curve. rows: depth of the field; gaps: empty top-row places at the start (six free places win a
# Vertical level); animals: how many to free; radius: rows around a rounded level's centre.
LEVELS = [
    # 1-5: Vertical, three colours, shallow, then a first cut-off and a fourth colour
    dict(mode=V, colours=3, rows=6, moves=25, gaps=2, clump=0.45),
    dict(mode=V, colours=3, rows=8, moves=25, gaps=2, clump=0.45),
    dict(mode=V, colours=3, rows=10, moves=28, gaps=0, pattern="stripes", width=2, skirt=4),
    dict(mode=V, colours=3, rows=12, moves=28, gaps=1, pattern="cutoff", side=2),
    dict(mode=V, colours=4, rows=12, moves=30, gaps=2, clump=0.6),
    # 6-10: animals
    dict(mode=A, colours=3, rows=8, moves=31, animals=2, clump=0.6),
    dict(mode=A, colours=3, rows=10, moves=28, animals=3, clump=0.55),
    dict(mode=A, colours=4, rows=12, moves=38, animals=3, clump=0.6),
    dict(mode=A, colours=4, rows=14, moves=32, animals=4, clump=0.55),
    dict(mode=A, colours=4, rows=16, moves=34, animals=4, pattern="cutoff", side=2),
    # 11-15: rounded
    dict(mode=R, colours=3, radius=3, moves=35, clump=0.6),
    dict(mode=R, colours=3, radius=4, moves=45, clump=0.6, holes=3),
    dict(mode=R, colours=4, radius=4, moves=48, clump=0.6),
    dict(mode=R, colours=4, radius=5, moves=52, clump=0.55, holes=4),
    dict(mode=R, colours=4, radius=5, moves=52, clump=0.5),
    # 16-40: mixed, deeper and with more colours
    dict(mode=V, colours=4, rows=20, moves=19, gaps=1, pattern="stripes", width=2, skirt=6),
    dict(mode=A, colours=4, rows=22, moves=34, animals=4, pattern="stripes", width=3, skirt=6),
    dict(mode=R, colours=4, radius=5, moves=52, clump=0.5, holes=2),
    dict(mode=V, colours=4, rows=28, moves=20, gaps=0, pattern="cutoff", side=2),
    dict(mode=A, colours=4, rows=30, moves=21, animals=5, pattern="stripes", width=3, skirt=8),
    dict(mode=R, colours=5, radius=4, moves=50, clump=0.6),
    dict(mode=V, colours=5, rows=34, moves=22, gaps=1, pattern="stripes", width=2, skirt=8),
    dict(mode=A, colours=5, rows=36, moves=38, animals=4, pattern="stripes", width=3, skirt=8),
    dict(mode=R, colours=4, radius=5, moves=55, clump=0.55, holes=3),
    dict(mode=V, colours=5, rows=40, moves=21, gaps=0, pattern="cutoff", side=2, clump=0.45),
    dict(mode=A, colours=5, rows=42, moves=40, animals=5, pattern="stripes", width=3, skirt=10),
    dict(mode=R, colours=5, radius=5, moves=55, clump=0.5),
    dict(mode=V, colours=5, rows=46, moves=23, gaps=0, pattern="stripes", width=2, skirt=10),
    dict(mode=A, colours=5, rows=48, moves=40, animals=5, pattern="cutoff", side=2, animal_band=12),
    dict(mode=R, colours=4, radius=5, moves=58, clump=0.55, holes=4),
    dict(mode=V, colours=5, rows=52, moves=24, gaps=0, pattern="cutoff", side=2, clump=0.4),
    dict(mode=A, colours=5, rows=54, moves=52, animals=6, pattern="stripes", width=3, skirt=10),
    dict(mode=R, colours=5, radius=5, moves=60, clump=0.55, holes=2),
    dict(mode=V, colours=5, rows=58, moves=24, gaps=0, pattern="stripes", width=2, skirt=12),
    dict(mode=A, colours=5, rows=60, moves=33, animals=6, pattern="stripes", width=3, skirt=12),
    dict(mode=R, colours=5, radius=6, moves=30, clump=0.5),
    dict(mode=V, colours=5, rows=64, moves=32, gaps=0, pattern="cutoff", side=2, clump=0.4),
    dict(mode=A, colours=5, rows=66, moves=27, animals=6, pattern="stripes", width=3, skirt=12),
    dict(mode=R, colours=5, radius=6, moves=32, clump=0.5, holes=3),
    dict(mode=V, colours=5, rows=70, moves=26, gaps=0, pattern="stripes", width=2, skirt=14),
]


def estimated_stars(grid, spec):
    """Without the bot's scores: a share of what popping a third of the field in threes and dropping the
    rest into middling pots would pay."""
    n = bubble_count(grid)
    estimate = (n // 3) * 120 // 3 + (2 * n // 3) * 20 + spec["moves"] * 15
    step = 50
    s1 = max(step, round(estimate * 0.35 / step) * step)
    s2 = max(s1 + step, round(estimate * 0.6 / step) * step)
    s3 = max(s2 + step, round(estimate * 0.9 / step) * step)
    return s1, s2, s3


def calibrated_stars(scores):
    """From the bot's winning scores of one level: one star at the 20th percentile, two at the median, three
    at the 85th, each rounded to 50 (tools/LEVELS.md)."""
    wins = sorted(scores)
    if not wins:
        return None

    def pick(q):
        return wins[min(len(wins) - 1, int(q * len(wins)))]

    step = 50
    s1 = max(step, round(pick(0.2) / step) * step)
    s2 = max(s1 + step, round(pick(0.5) / step) * step)
    s3 = max(s2 + step, round(pick(0.85) / step) * step)
    return s1, s2, s3


def level_text(grid, spec, stars):
    lines = [f"MODE {spec['mode']}", "SIZE 11/70", f"LIMIT 0/{spec['moves']}",
             f"COLOR LIMIT {spec['colours']}", "STARS {}/{}/{}".format(*stars)]
    lines += [" ".join(str(v) for v in row) for row in grid]
    return "\n".join(lines) + "\n"


def load_scores():
    """The winning scores per level from `quorvex bot --json` saved as tools/level_scores.json."""
    path = os.path.join(HERE, "level_scores.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        report = json.load(f)
    return {entry["level"]: entry.get("winning_scores", []) for entry in report.get("levels", [])}


def build(number):
    spec = LEVELS[number - 1]
    rng = random.Random(f"quorvex-level-{number}")
    return BUILD[spec["mode"]](rng, spec), spec


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "Levels"))
    parser.add_argument("--show", type=int)
    args = parser.parse_args()
    if args.show:
        grid, spec = build(args.show)
        print(spec)
        for r, row in enumerate(grid):
            if any(row):
                print(f"{r:2d} " + ("  " if r % 2 else "") + "   ".join(".BGRVYx*"[v] for v in row))
        return 0
    scores = load_scores()
    os.makedirs(args.out, exist_ok=True)
    for number in range(1, len(LEVELS) + 1):
        grid, spec = build(number)
        stars = calibrated_stars(scores.get(number, [])) or estimated_stars(grid, spec)
        with open(os.path.join(args.out, f"{number}.txt"), "w", newline="\n") as f:
            f.write(level_text(grid, spec, stars))
    print(f"wrote {len(LEVELS)} levels to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
