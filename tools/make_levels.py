#!/usr/bin/env python3
"""Makes level pack v3: data/Levels/1.txt .. 400.txt and the tutorial panels' texts, data/tutorials.json.

The pack is 20 chapters of 20 levels. Every level is drawn from a recipe (mode, colours, depth, pattern and its
knobs) with its own seeded random generator, so the same script always writes the same texts. The recipes come
from two tables: TUTORIALS, the hand-set levels on which the tutorial panel introduces something new, and
CHAPTERS, what each chapter's other levels are made of; recipe() fills in the rest from the level's place in
its chapter. The moves and star thresholds come from the bot's runs (tools/calibrate_levels.py keeps them in
tools/level_calibration.json); without them a level gets a generous estimate. The calibration may also move a
level within its chapter (its `places`): the level is drawn under its own number and written to its place.
See tools/LEVELS.md.

    python3 tools/make_levels.py                  # write all 400 and data/tutorials.json
    python3 tools/make_levels.py --out /tmp/lv    # write the levels elsewhere
    python3 tools/make_levels.py --moves 45       # every level with 45 moves (the calibration's first guess)
    python3 tools/make_levels.py --show 12        # print one level's recipe and map to the terminal
"""
import argparse
import functools
import json
import math
import os
import random
import sys

COLUMNS = 11
ROWS = 70
ROUNDED_LAST_ROW = 13  # rounded fields stay within map rows 1..13, so they show whole above the launcher
ANIMAL = 7
LIGHT, CLOUD = 8, 9  # special bubbles: a light blasts its whole row, a cloud takes a colour of the field
FIRST_LIGHT, FIRST_CLOUD = 15, 26  # the levels that introduce them
VERTICAL, ANIMALS, ROUNDED = 0, 1, 2
MODE_NAMES = {VERTICAL: "Vertical", ANIMALS: "Animals", ROUNDED: "Rounded"}
# The colours in the order levels take them up: blue, red, yellow, then green, then violet.
PALETTE = [1, 3, 5, 2, 4]

LEVEL_COUNT = 400
CHAPTER_LENGTH = 20
PEAK = 15  # a chapter's hardest level is its 16th; the four after it ease off
MIN_BODY_COLOURS = 3  # colours of a cut-off's body under its bar
MIN_MOVES = 8  # no level gives fewer moves; deeper fields more (min_moves)
LESSON_WIN_RATE = 0.97  # the lessons and the first levels are set for nearly every run to win

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CALIBRATION = os.path.join(HERE, "level_calibration.json")
HAND_MADE = os.path.join(HERE, "hand_made")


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


def block(rows, cols):
    return [(r, c) for r in rows for c in cols]


# ---- colouring --------------------------------------------------------------------------------------------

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


def banded(rng, grid, cells, colours, band_of):
    """Colours the cells by band (band_of(r, c) -> band number), neighbouring bands never alike."""
    chosen = {}
    for band in sorted({band_of(r, c) for r, c in cells}):
        previous = chosen.get(band - 1)
        chosen[band] = rng.choice([x for x in colours if x != previous] or colours)
    for r, c in cells:
        grid[r][c] = chosen[band_of(r, c)]


# ---- shapes of a field that hangs from the top --------------------------------------------------------------

def shape_cells(rng, plan, depth):
    """The cells of a Vertical or Animals field, by its shape."""
    shape = plan.get("shape", "block")
    if shape == "block":
        return block(range(depth), range(COLUMNS))
    if shape == "funnel":  # wide at the top, narrowing towards the bottom
        cells = []
        for r in range(depth):
            half = 5.5 - 4.0 * r / max(1, depth - 1)
            cells += [(r, c) for c in range(COLUMNS) if abs(c + (0.5 if r % 2 else 0) - 5.25) <= half]
        return cells
    if shape == "pillars":  # columns hanging from a top bar, with gaps that let a shot reach high
        width, gap = plan.get("width", 2), plan.get("gap", 1)
        bar = plan.get("bar", 2)
        cols = [c for c in range(COLUMNS) if c % (width + gap) < width]
        return block(range(bar), range(COLUMNS)) + block(range(bar, depth), cols)
    if shape == "curtains":  # two side blocks and a thinner middle that hangs lower
        cells = []
        for r in range(depth):
            for c in range(COLUMNS):
                side = c <= 2 or c >= 8
                if side and r < depth * 0.6 or not side and (r < 2 or 4 <= c <= 6):
                    cells.append((r, c))
        return cells
    if shape == "diamond":  # a bar across the top holding a diamond below it
        cells = block(range(2), range(COLUMNS))
        body = depth - 2
        for r in range(2, depth):
            k = r - 2
            half = 5.5 * (1 - abs(k - body / 2) / (body / 2 + 0.5)) + 0.6
            cells += [(r, c) for c in range(COLUMNS) if abs(c + (0.5 if r % 2 else 0) - 5.25) <= half]
        return cells
    if shape == "hourglass":  # full at the top and the bottom, pinched in the middle
        cells = []
        for r in range(depth):
            pinch = 1 - abs(r - depth / 2) / (depth / 2 + 0.5)
            half = 5.5 - 3.2 * pinch
            cells += [(r, c) for c in range(COLUMNS) if abs(c + (0.5 if r % 2 else 0) - 5.25) <= half]
        return cells
    if shape == "steps":  # a staircase: deep on one side, one step shallower every two columns
        side = rng.choice([0, 1])
        cells = []
        for c in range(COLUMNS):
            k = c if side == 0 else COLUMNS - 1 - c
            bottom = max(2, depth - (k // 2) * max(1, depth // 8))
            cells += [(r, c) for r in range(bottom)]
        return cells
    if shape == "arch":  # an arch: full at the top, a hollow in the middle of its lower part
        cells = []
        for r in range(depth):
            for c in range(COLUMNS):
                hollow = r >= depth * 0.45 and 3 <= c <= 7
                if not hollow:
                    cells.append((r, c))
        return cells
    raise ValueError(f"unknown shape {shape}")


def colour_field(rng, grid, cells, colours, plan, depth):
    """Fills the shape's cells by the level's pattern."""
    pattern = plan.get("pattern", "clumps")
    clump = plan.get("clump", 0.5)
    if pattern == "clumps":
        clumps(rng, grid, cells, colours, clump)
    elif pattern == "stripes":
        # Vertical bands of one colour from the top down, over a mixed skirt: once the skirt under a band is
        # worked away, one shot pops the band and frees its top-row places.
        width, skirt = plan.get("width", 2), plan.get("skirt", 6)
        banded(rng, grid, [(r, c) for r, c in cells if r < depth - skirt], colours, lambda r, c: c // width)
        clumps(rng, grid, [(r, c) for r, c in cells if r >= depth - skirt], colours, clump)
    elif pattern == "zigzag":  # slanting bands, each one colour group from the top down
        width = plan.get("width", 2)
        skirt = plan.get("skirt", 4)
        banded(rng, grid, [(r, c) for r, c in cells if r < depth - skirt], colours,
               lambda r, c: (c + (r // 3) % 2) // width)
        clumps(rng, grid, [(r, c) for r, c in cells if r >= depth - skirt], colours, clump)
    elif pattern == "patches":  # squares of one colour, a quilt
        h, w = plan.get("patch_rows", 3), plan.get("patch_cols", 3)
        band_colour = {}
        for r, c in cells:
            key = (r // h, c // w)
            if key not in band_colour:
                above = band_colour.get((key[0] - 1, key[1]))
                left = band_colour.get((key[0], key[1] - 1))
                band_colour[key] = rng.choice([x for x in colours if x not in (above, left)] or colours)
            grid[r][c] = band_colour[key]
        # A few odd bubbles in every patch, so a patch is worked, not popped at once.
        for r, c in rng.sample(cells, len(cells) // 8):
            grid[r][c] = rng.choice(colours)
    elif pattern == "cutoff":
        # A two-row bar across the top holds the rest of the field. The bar is made of `segments` blocks of one
        # colour each, reached up the open sides, straight or off a wall; once the last of them pops,
        # everything below drops into the pots.
        segments = plan.get("segments", 1)
        banded(rng, grid, [(r, c) for r, c in cells if r < 2], colours, lambda r, c: c * segments // COLUMNS)
        bars = {grid[r][c] for r, c in cells if r < 2}
        rest = [(r, c) for r, c in cells if r >= 2]
        # The body below the bar keeps at least three colours: a one-colour body pops in one shot, a lottery.
        body = [x for x in colours if x not in bars]
        if len(body) < MIN_BODY_COLOURS:
            body = body + [x for x in colours if x in bars][:MIN_BODY_COLOURS - len(body)]
        clumps(rng, grid, rest, body, clump)
    else:
        raise ValueError(f"unknown pattern {pattern}")


def cutoff_cells(plan, depth):
    """The cut-off's shape: the bar across the top and a block that keeps `side` columns clear of each wall."""
    side = plan.get("side", 2)
    return block(range(2), range(COLUMNS)) + block(range(2, depth), range(side, COLUMNS - side))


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


# ---- the three modes --------------------------------------------------------------------------------------

def hanging_field(rng, plan):
    grid = empty_map()
    colours = PALETTE[:plan["colours"]]
    depth = plan["rows"]
    cells = cutoff_cells(plan, depth) if plan.get("pattern") == "cutoff" else shape_cells(rng, plan, depth)
    colour_field(rng, grid, cells, colours, plan, depth)
    return grid


def vertical(rng, plan):
    grid = hanging_field(rng, plan)
    for c in rng.sample(range(COLUMNS), plan.get("gaps", 0)):
        grid[0][c] = 0
    drop_loose(grid, VERTICAL)
    return grid


def animal_places(rng, grid, plan):
    """Where the animals sit, by the level's layout; never in the top row, never next to each other."""
    depth = plan["rows"]
    count = plan["animals"]
    layout = plan.get("layout", "scatter")
    full = [(r, c) for r in range(1, depth) for c in range(COLUMNS) if grid[r][c]]
    if layout == "row":  # a line across one row near the bottom
        row = max(1, depth - 2 - rng.randrange(3))
        cols = [round(1 + i * 8 / max(1, count - 1)) for i in range(count)] if count > 1 else [5]
        wanted = [(row, c) for c in cols]
    elif layout == "corners":  # close to the walls, low and high
        wanted = []
        for i in range(count):
            c = 0 if i % 2 == 0 else COLUMNS - 1
            r = max(1, depth - 1 - (i // 2) * max(2, depth // (count // 2 + 1)))
            wanted.append((r, c))
    elif layout == "column":  # one above the other down the middle
        step = max(2, (depth - 2) // max(1, count))
        wanted = [(max(1, depth - 1 - i * step), 4 + (i % 2) * 2) for i in range(count)]
    elif layout == "deep":  # spread over the whole depth
        wanted = []
        for i in range(count):
            r = max(1, round(depth * (i + 1) / (count + 1)))
            wanted.append((r, rng.randrange(1, COLUMNS - 1)))
    else:  # scatter: anywhere in the lower part of the field
        low = max(1, depth - plan.get("animal_band", 8))
        band = [(r, c) for r, c in full if r >= low and 1 <= c < COLUMNS - 1]
        rng.shuffle(band)
        wanted = band
    chosen = []
    for r, c in wanted:
        if len(chosen) == count:
            break
        if not grid[r][c]:
            continue
        if all(abs(r - r2) > 1 or abs(c - c2) > 2 for r2, c2 in chosen):
            chosen.append((r, c))
    # A layout that found too few places falls back to any free place low in the field.
    rest = sorted(full, key=lambda rc: (-rc[0], rng.random()))
    for r, c in rest:
        if len(chosen) == count:
            break
        if all(abs(r - r2) > 1 or abs(c - c2) > 2 for r2, c2 in chosen):
            chosen.append((r, c))
    return chosen


def animals(rng, plan):
    grid = hanging_field(rng, plan)
    places = animal_places(rng, grid, plan)
    for r, c in places:
        grid[r][c] = ANIMAL
        if plan.get("cages"):
            # Each animal in a cage: its neighbours one colour, so one good shot opens it.
            colour = rng.choice(PALETTE[:plan["colours"]])
            for rr, cc in neighbours(r, c):
                if grid[rr][cc] and grid[rr][cc] != ANIMAL:
                    grid[rr][cc] = colour
    drop_loose(grid, ANIMALS)
    return grid


def rounded(rng, plan):
    grid = empty_map()
    radius = plan["radius"]
    centre_row = 6
    centre = (centre_row, COLUMNS // 2)
    cx, cy = cell_xy(*centre)
    cells = []
    for r in range(max(1, centre_row - radius), min(ROUNDED_LAST_ROW, centre_row + radius) + 1):
        for c in range(COLUMNS):
            x, y = cell_xy(r, c)
            d = math.hypot(x - cx, y - cy)
            if d <= radius + 0.3 and (r, c) != centre and d >= plan.get("inner", 0):
                cells.append((r, c))
    colours = PALETTE[:plan["colours"]]
    pattern = plan.get("pattern", "clumps")
    if pattern == "rings":  # concentric rings, one colour each
        banded(rng, grid, cells, colours, lambda r, c: int(math.hypot(*(a - b for a, b in zip(cell_xy(r, c),
                                                                                            (cx, cy))))))
        # Mixed bubbles break the rings up, the innermost most, so that no one ring pops the field away.
        for r, c in cells:
            near = math.hypot(*(a - b for a, b in zip(cell_xy(r, c), (cx, cy)))) < 1.5
            if rng.random() < (0.6 if near else 0.3):
                grid[r][c] = rng.choice(colours)
    elif pattern == "spokes":  # wedges around the centre
        wedges = plan.get("wedges", 6)

        def wedge(r, c):
            x, y = cell_xy(r, c)
            return int((math.atan2(y - cy, x - cx) + math.pi) / (2 * math.pi) * wedges) % wedges

        banded(rng, grid, cells, colours, wedge)
        for r, c in rng.sample(cells, len(cells) // 6):
            grid[r][c] = rng.choice(colours)
    else:
        clumps(rng, grid, cells, colours, plan.get("clump", 0.5))
    for r, c in rng.sample(cells, min(plan.get("holes", 0), len(cells) // 5)):
        grid[r][c] = 0
    grid[centre[0]][centre[1]] = ANIMAL
    drop_loose(grid, ROUNDED)
    return grid


BUILD = {VERTICAL: vertical, ANIMALS: animals, ROUNDED: rounded}


def add_specials(rng, grid, plan):
    """Puts the recipe's light bubbles (one a row at most: the first blast drops the row, the others with it)
    and cloud bubbles on colour bubbles of the field, away from the top row."""
    colour_cells = [(r, c) for r in range(1, ROWS) for c in range(COLUMNS) if 1 <= grid[r][c] <= 6]
    rng.shuffle(colour_cells)
    if plan.get("specials_low"):
        # A lesson puts what it teaches within reach of the first shots: on the field's lower edge, where a
        # straight shot lands beside it.
        def open_below(r, c):
            return r + 1 >= ROWS or any(not grid[rr][cc] for rr, cc in neighbours(r, c) if rr == r + 1)
        colour_cells.sort(key=lambda rc: (not open_below(*rc), -rc[0]))
    rows_with_light = set()
    lights = plan.get("lights", 0)
    for r, c in colour_cells:
        if lights == 0:
            break
        if r not in rows_with_light:
            grid[r][c] = LIGHT
            rows_with_light.add(r)
            lights -= 1
    clouds = [(r, c) for r, c in colour_cells if grid[r][c] != LIGHT][:plan.get("clouds", 0)]
    for r, c in clouds:
        grid[r][c] = CLOUD

V, A, R = VERTICAL, ANIMALS, ROUNDED

# ---- the levels that bring something new, with what their tutorial panel says ------------------------------
# The game shows its tutorial panel on levels 1 to 8, 11, 15, 17, 26 and 41; each of these levels is the first
# to have what its panel explains. picture: a sprite of data/art.
TUTORIALS = {
    1: (dict(mode=V, colours=3, rows=6, gaps=2, clump=0.5),
        "Pop three", "Aim and let go: three or more of a colour pop. Soon spiders sit below; falling bubbles "
        "that hit them pay more.", "spider"),
    2: (dict(mode=V, colours=3, rows=8, gaps=1, clump=0.45),
        "Free the top", "Clear six places of the top row to win. Each bubble popped up there frees one.",
        "target_star"),
    3: (dict(mode=V, colours=3, rows=10, pattern="cutoff", side=2),
        "Let them fall", "Pop the bar the block hangs from and the whole block drops into the pots below.",
        "pot"),
    4: (dict(mode=V, colours=3, rows=12, shape="pillars", width=2, gap=1, clump=0.55),
        "Off the walls", "Shots bounce off the side walls: bank one to reach a bubble behind the others.",
        "aim_dot"),
    5: (dict(mode=V, colours=3, rows=12, pattern="stripes", width=2, skirt=4),
        "Swap", "Tap the swap button to trade the bubble in the launcher for the one behind it.",
        "swap_button"),
    6: (dict(mode=A, colours=3, rows=7, animals=2, clump=0.6, animal_band=3),
        "Save the animals", "Animals are stuck in the field. Drop every one of them into a pot to win.",
        "animal_bunny"),
    7: (dict(mode=V, colours=4, rows=10, clump=0.6, gaps=1),
        "A fourth colour", "Green bubbles join in: four colours now, so plan each shot a little more.",
        "ball_green"),
    8: (dict(mode=R, colours=3, radius=2, clump=0.6),
        "Rings", "The bubbles hold on to the centre bubble. Clear every one of them to set the centre free.",
        "ball_centerball"),
    11: (dict(mode=R, colours=3, radius=3, holes=3, pattern="rings"),
         "Bigger rings", "Rings come in many sizes. Break a ring's outer bands first to reach the centre.",
         "ball_centerball"),
    15: (dict(mode=V, colours=4, rows=12, clump=0.5, lights=3, specials_low=True),
         "Light bubbles", "Land a shot next to a light bubble: it blasts, and its whole row drops into the pots.",
         "ball_light"),
    17: (dict(mode=V, colours=4, rows=26, pattern="stripes", width=2, skirt=6),
         "Deep fields", "This field is deeper than the screen: it moves down as you clear, so aim for the top.",
         "ball_blue"),
    26: (dict(mode=A, colours=4, rows=12, animals=3, layout="scatter", clump=0.55, clouds=6, specials_low=True),
         "Cloud bubbles", "A cloud takes a colour when a shot lands or a bubble pops next to it. Then it pops "
         "like any bubble.", "ball_cloud"),
    41: (dict(mode=V, colours=5, rows=14, clump=0.6, gaps=1),
         "A fifth colour", "Violet bubbles arrive: five colours from here on. Use the swap to keep your pairs.",
         "ball_violet"),
}

# ---- the chapters -----------------------------------------------------------------------------------------
# colours: the range over a chapter (the last level of the rise has the most); depth: Vertical and Animals rows
# from the chapter's first level to its hardest; animals: how many from first to hardest; radius: rounded rings;
# modes: the chapter's mix of modes as weights V/A/R.
CHAPTERS = [
    dict(colours=(3, 4), depth=(8, 16), animals=(2, 3), radius=(2, 4), modes=(10, 5, 5)),
    dict(colours=(3, 4), depth=(10, 26), animals=(2, 4), radius=(3, 4), modes=(8, 6, 6)),
    dict(colours=(4, 5), depth=(12, 30), animals=(3, 4), radius=(3, 5), modes=(8, 6, 6)),
    dict(colours=(4, 5), depth=(14, 34), animals=(3, 5), radius=(3, 5), modes=(7, 7, 6)),
    dict(colours=(4, 5), depth=(16, 38), animals=(3, 5), radius=(4, 5), modes=(7, 7, 6)),
    dict(colours=(4, 5), depth=(18, 42), animals=(3, 5), radius=(4, 5), modes=(7, 6, 7)),
    dict(colours=(4, 5), depth=(20, 46), animals=(4, 5), radius=(4, 6), modes=(7, 7, 6)),
    dict(colours=(4, 5), depth=(20, 50), animals=(4, 6), radius=(4, 6), modes=(7, 7, 6)),
    dict(colours=(4, 5), depth=(22, 54), animals=(4, 6), radius=(4, 6), modes=(7, 7, 6)),
    dict(colours=(5, 5), depth=(22, 58), animals=(4, 6), radius=(4, 6), modes=(7, 6, 7)),
] + [dict(colours=(4 if k % 3 == 0 else 5, 5), depth=(24, 62 + min(8, k)), animals=(4, 6 + k % 2),
          radius=(4, 6), modes=(7, 7, 6) if k % 2 else (7, 6, 7)) for k in range(10)]

SHAPES = ["block", "funnel", "pillars", "curtains", "diamond", "arch", "hourglass", "steps"]
PATTERNS_SHALLOW = ["clumps", "patches", "zigzag", "stripes", "cutoff"]
PATTERNS_DEEP = ["stripes", "zigzag", "cutoff", "patches"]  # deep fields need groups that reach the top row
LAYOUTS = ["scatter", "row", "corners", "column", "deep"]
RING_PATTERNS = ["clumps", "rings", "spokes"]


def chapter_of(level):
    return (level - 1) // CHAPTER_LENGTH


def rise(level):
    """How far into its chapter's rise a level is: from 0 at the chapter's first level to 0.6 at its 15th, 1 at
    its hardest (the 16th, standing clear of the others), then a breather at 0.15 on the 17th and a slow climb
    over the last three."""
    p = (level - 1) % CHAPTER_LENGTH
    if p < PEAK:
        return 0.6 * p / (PEAK - 1)
    if p == PEAK:
        return 1.0
    return 0.15 + 0.1 * (p - PEAK - 1)


def is_lesson(level):
    return level in TUTORIALS or level <= 5


def target_win_rate(level):
    """The share of the bot's runs a level is set to be won by: the lessons and the first levels nearly every
    run; otherwise a sawtooth whose chapter starts fall from about 93 % to 65 % and whose hardest levels fall
    from about 55 % to 27 % (tools/LEVELS.md)."""
    if is_lesson(level):
        return LESSON_WIN_RATE
    c = chapter_of(level) / (LEVEL_COUNT // CHAPTER_LENGTH - 1)
    easy = 0.93 - 0.28 * c ** 0.8  # a chapter's first level
    hard = easy - 0.38  # its hardest
    return round(easy + (hard - easy) * rise(level), 3)


def min_moves(plan):
    """The fewest moves a level gives: 8, and one more for every ten rows of a deep field."""
    return MIN_MOVES + (plan.get("rows", 0) // 10 if plan["mode"] != ROUNDED else 0)


def span(rng, pair, t):
    lo, hi = pair
    return max(lo, min(hi, round(lo + (hi - lo) * t + rng.uniform(-0.4, 0.4))))


def mode_plan(chapter):
    """The modes of a chapter's 20 levels: its weights, shuffled so that no mode comes three times running."""
    plan = CHAPTERS[chapter]
    rng = random.Random(f"quorvex-chapter-{chapter + 1}")
    v, a, r = plan["modes"]
    while True:
        modes = [V] * v + [A] * a + [R] * r
        rng.shuffle(modes)
        if all(not (modes[i] == modes[i + 1] == modes[i + 2]) for i in range(len(modes) - 2)):
            return modes


def recipe(level, adjust=0):
    """The recipe of one level: its tutorial entry, or one drawn for its place in its chapter; then made
    easier (adjust < 0) or harder (adjust > 0) by as many steps, where the bot's runs asked for it."""
    plan = dict(TUTORIALS[level][0]) if level in TUTORIALS else drawn_recipe(level)
    for _ in range(abs(adjust)):
        plan = (harder if adjust > 0 else easier)(plan, level)
    return plan


def colour_cap(level):
    """The colours a level may have: the fourth comes with level 7, the fifth with level 41."""
    return 3 if level < 7 else 4 if level < 41 else 5


def easier(plan, level):
    plan = dict(plan)
    if plan["mode"] == ROUNDED:
        plan["radius"] = max(2, plan["radius"] - 1)
    else:
        plan["rows"] = max(6, round(plan["rows"] * 0.75))
        plan["skirt"] = min(plan.get("skirt", 4), max(2, plan["rows"] // 3))
        if plan["mode"] == ANIMALS:
            plan["animals"] = max(1, plan["animals"] - 1)
            plan["layout"] = "scatter"
            plan["cages"] = True
    if plan["colours"] > 3 and plan.get("eased"):
        plan["colours"] -= 1
    plan["eased"] = True
    return plan


def harder(plan, level):
    plan = dict(plan)
    plan["colours"] = min(colour_cap(level), plan["colours"] + 1)
    if plan["mode"] == ROUNDED:
        plan["radius"] = min(6, plan["radius"] + 1)
        plan["holes"] = 0
        plan["pattern"] = "clumps"
    else:
        plan["rows"] = min(ROWS, round(plan["rows"] * 1.3) + 2)
        plan["gaps"] = 0
        if plan.get("pattern") == "cutoff":
            plan["segments"] = min(5, plan.get("segments", 1) + 1)
        else:
            plan["skirt"] = plan.get("skirt", 4) + 3
        if plan["mode"] == ANIMALS:
            plan["animals"] += 1
            plan["cages"] = False
    return plan


def previous_shape(level):
    """The shape the level before this one was drawn with (None for a lesson, a Rounded level or a cut-off)."""
    if level <= 1 or level - 1 in TUTORIALS:
        return None
    return drawn_recipe(level - 1).get("shape")


def drawn_recipe(level):
    return dict(_drawn_recipe(level))


@functools.lru_cache(maxsize=None)
def _drawn_recipe(level):
    chapter = chapter_of(level)
    plan = CHAPTERS[chapter]
    t = rise(level)
    rng = random.Random(f"quorvex-recipe-{level}")
    mode = mode_plan(chapter)[(level - 1) % CHAPTER_LENGTH]
    if level <= 5:
        mode = V
    elif level < 8 and mode == R:
        mode = A
    colours = min(span(rng, plan["colours"], t), colour_cap(level))
    out = dict(mode=mode, colours=colours, clump=round(0.55 - 0.15 * t - 0.05 * rng.random(), 2))
    if level > FIRST_LIGHT and rng.random() < 0.3:
        out["lights"] = rng.randint(1, 3)
    if level > FIRST_CLOUD and rng.random() < 0.3:
        out["clouds"] = rng.randint(2, 6)
    if mode == R:
        out["radius"] = span(rng, plan["radius"], t)
        if level < 11:
            out["radius"] = min(out["radius"], 3)
        out["pattern"] = rng.choice(RING_PATTERNS if level >= 11 else ["clumps"])
        out["holes"] = rng.choice([0, 0, 2, 3, 4])
        if out["pattern"] == "spokes":
            out["wedges"] = rng.choice([4, 6, 8])
        return out
    depth = span(rng, plan["depth"], t)
    if level < 17:
        depth = min(depth, 18)  # deep fields start with their tutorial level
    out["rows"] = depth
    deep = depth > 18
    pattern = rng.choice(PATTERNS_DEEP if deep else PATTERNS_SHALLOW)
    if level < 3 and pattern == "cutoff":
        pattern = "clumps"
    out["pattern"] = pattern
    if pattern in ("stripes", "zigzag"):
        out["width"] = rng.choice([2, 2, 3])
        out["skirt"] = rng.choice([6, 8, 10]) if deep else rng.choice([4, 5, 6])
    elif pattern == "patches":
        out["patch_rows"], out["patch_cols"] = rng.choice([(3, 3), (4, 3), (2, 4), (4, 4)])
    elif pattern == "cutoff":
        out["side"] = rng.choice([1, 2, 2, 3])
        out["segments"] = rng.choice([2, 3, 3, 4])
    if pattern != "cutoff":
        # Every shape at every depth, and never the shape of the level before: the pack keeps changing.
        before = previous_shape(level)
        out["shape"] = rng.choice([x for x in SHAPES if x != before])
        if out["shape"] == "pillars":
            out["width"], out["gap"] = rng.choice([(2, 1), (3, 1), (2, 2)])
    if mode == A:
        out["animals"] = span(rng, plan["animals"], t)
        out["layout"] = rng.choice(LAYOUTS)
        out["cages"] = level > 17 and rng.random() < 0.3  # each animal in a ring of one colour
        out["animal_band"] = 8 if depth < 24 else 14
    else:
        out["gaps"] = rng.choice([0, 0, 0, 1]) if level > 10 else rng.choice([0, 1])
    return out


# ---- moves and stars --------------------------------------------------------------------------------------

def estimated_moves(grid, plan):
    """Without the bot's runs: enough moves for most players (the calibration replaces them)."""
    return min(60, 12 + bubble_count(grid) // 12 + 2 * plan["colours"])


def estimated_stars(grid, plan, moves):
    """Without the bot's scores: a share of what popping a third of the field in threes and dropping the
    rest into middling pots would pay."""
    n = bubble_count(grid)
    estimate = (n // 3) * 120 // 3 + (2 * n // 3) * 20 + moves * 15
    step = 50
    s1 = max(step, round(estimate * 0.35 / step) * step)
    s2 = max(s1 + step, round(estimate * 0.6 / step) * step)
    s3 = max(s2 + step, round(estimate * 0.9 / step) * step)
    return s1, s2, s3


def level_text(grid, plan, moves, stars):
    lines = [f"MODE {plan['mode']}", "SIZE 11/70", f"LIMIT 0/{moves}",
             f"COLOR LIMIT {plan['colours']}", "STARS {}/{}/{}".format(*stars)]
    lines += [" ".join(str(v) for v in row) for row in grid]
    return "\n".join(lines) + "\n"


def load_calibration():
    """Per level: the moves and star thresholds the calibration set (tools/calibrate_levels.py)."""
    if not os.path.exists(CALIBRATION):
        return {}
    with open(CALIBRATION) as f:
        return {int(k): v for k, v in json.load(f)["levels"].items()}


def load_places():
    """Which drawn level sits at which place of the pack, where the calibration moved one ({place: level}; a
    place not named holds the level of its own number). A level is drawn, fitted and keyed under its own
    number wherever it sits: its play does not depend on the number its text is saved under."""
    if not os.path.exists(CALIBRATION):
        return {}
    with open(CALIBRATION) as f:
        return {int(k): v for k, v in json.load(f).get("places", {}).items()}


def fits_place(plan, place):
    """True when a level's recipe may sit at a place: nothing in it comes before the level that introduces it."""
    if plan.get("rows", 0) > 18 and place < 17:
        return False
    if plan.get("lights") and place <= FIRST_LIGHT or plan.get("clouds") and place <= FIRST_CLOUD:
        return False
    return plan["colours"] <= colour_cap(place)


def hand_made(level):
    """A level an author drew by hand: tools/hand_made/<level>.txt, a level text whose MODE, COLOR LIMIT and map
    rows are taken as they stand (its LIMIT and STARS lines, if any, are left to the calibration)."""
    path = os.path.join(HAND_MADE, f"{level}.txt")
    if not os.path.exists(path):
        return None
    plan, grid = {"mode": VERTICAL, "colours": 3, "hand_made": True}, []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("MODE "):
                plan["mode"] = int(line[5:])
            elif line.startswith("COLOR LIMIT "):
                plan["colours"] = int(line[12:])
            elif line and line[0].isdigit():
                grid.append([int(piece[0]) for piece in line.split()][:COLUMNS])
    grid = [row + [0] * (COLUMNS - len(row)) for row in grid[:ROWS]]
    grid += [[0] * COLUMNS for _ in range(ROWS - len(grid))]
    return grid, plan


def build(level, adjust=0):
    drawn = hand_made(level)
    if drawn:
        return drawn
    plan = recipe(level, adjust)
    rng = random.Random(f"quorvex-level-{level}")
    grid = BUILD[plan["mode"]](rng, plan)
    add_specials(rng, grid, plan)
    return grid, plan


def tutorials_json():
    entries = [{"level": level, "title": title, "text": text, "picture": picture}
               for level, (_, title, text, picture) in sorted(TUTORIALS.items())]
    return json.dumps({"tutorials": entries}, indent=2, ensure_ascii=False) + "\n"


def write_pack(out, moves_override=None, first=1, last=LEVEL_COUNT):
    calibration = {} if moves_override else load_calibration()
    os.makedirs(out, exist_ok=True)
    adjustments = load_calibration()  # the recipes' adjustments hold for every pass
    places = load_places()
    for place in range(first, last + 1):
        level = places.get(place, place)
        grid, plan = build(level, adjustments.get(level, {}).get("adjust", 0))
        known = calibration.get(level, {})
        moves = max(min_moves(plan), moves_override or known.get("moves") or estimated_moves(grid, plan))
        stars = known.get("stars") or estimated_stars(grid, plan, moves)
        with open(os.path.join(out, f"{place}.txt"), "w", newline="\n") as f:
            f.write(level_text(grid, plan, moves, stars))


def show(place):
    level = load_places().get(place, place)
    grid, plan = build(level, load_calibration().get(level, {}).get("adjust", 0))
    drawn = f", drawn as level {level}" if level != place else ""
    print(f"level {place} (chapter {chapter_of(place) + 1}, aim {target_win_rate(place):.0%}{drawn}):", plan)
    for r, row in enumerate(grid):
        if any(row):
            print(f"{r:2d} " + ("  " if r % 2 else "") + "   ".join(".BGRVYx*LC"[v] for v in row))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "Levels"))
    parser.add_argument("--moves", type=int, help="give every level this many moves (and estimated stars)")
    parser.add_argument("--show", type=int)
    args = parser.parse_args()
    if args.show:
        show(args.show)
        return 0
    write_pack(args.out, args.moves)
    if args.out == parser.get_default("out"):
        with open(os.path.join(ROOT, "data", "tutorials.json"), "w", newline="\n") as f:
            f.write(tutorials_json())
    print(f"wrote {LEVEL_COUNT} levels to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
