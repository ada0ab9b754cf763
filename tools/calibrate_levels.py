#!/usr/bin/env python3
"""Sets every level's moves and star thresholds from the bot's runs on one set of seeds, checks the pack on
another, and draws the pack's curve.

The fit plays every level with the moves it will ship with (the bot's play depends on the moves given: a run
with fewer moves is not the start of a run with more), on the fit seeds. A level won much more or much less
often than its place in the curve asks (make_levels.target_win_rate) gets fewer or more moves, or a step
easier or harder recipe where the moves leave the allowed range, and is played again, for a few rounds. Its
stars come from the winning scores of the round it was last played in, with exactly its final moves. The
held-out check then plays the finished pack on seeds the fit never saw, 30 runs a level; its report is the
one the plot, the summary and tools/LEVELS.md show. `place` moves each chapter's hardest level to its 16th place
and its easiest to the 17th, by the rates of the fit's runs and of the first held-out check.

    python3 tools/calibrate_levels.py fit     [--range A-B] [--jobs N]   # moves, recipes and stars
    python3 tools/calibrate_levels.py heldout [--range A-B] [--jobs N]   # the check on other seeds
    python3 tools/calibrate_levels.py stars   [--range A-B]              # the stars again from the fit's report
    python3 tools/calibrate_levels.py place   [--range A-B]              # each chapter's hardest to its 16th
    python3 tools/calibrate_levels.py plot                               # tools/level_curve.png
    python3 tools/calibrate_levels.py summary                            # the chapter table

`fit` keeps what it sets in tools/level_calibration.json and rewrites data/Levels; `heldout` writes the report
tools/level_report.json.
"""
import argparse
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import make_levels

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
REPORT = os.path.join(HERE, "level_report.json")
FIT_REPORT = os.path.join(HERE, "level_fit_report.json")
FIRST_CHECK = os.path.join(HERE, "level_first_check.json")  # the first held-out check, seeds 1000-1029
PLOT = os.path.join(HERE, "level_curve.png")
BOT = os.environ.get("QV_BOT") or os.path.join(ROOT, "build", "release", "quorvex")  # a copy keeps a long run safe from rebuilds
FIT_SEED, FIT_RUNS = 100, 20  # the fit plays seeds 100..119 (run i plays seed S + i)
GUESS_RUNS, GUESS_MOVES = 8, 45  # the first guess of a level's moves, from a few runs with many moves
HELDOUT_SEED, HELDOUT_RUNS = 2000, 30  # the check plays seeds 2000..2029
FIT_ROUNDS = 3
TOLERANCE = 0.1  # a fitted level's win rate may be this far from its aim
MAX_MOVES = 60
MAX_ADJUST = 3
STAR_STEP = 50
FIRST_STAR_SHARE = 0.4  # one star well under the poorest winning score of the fit: every win earns a star
FULL_SAMPLE = 10  # with fewer fit wins than this the poorest one says little of how low a win can go
LESSON_ROOM = 1.5  # a lesson gives half as many moves again as the longest win of its fit needed
THREE_STAR_SHARE = 0.1
MIN_BAND = 1.15  # each star asks at least 15 % more than the one before


def parse_range(text):
    first, _, last = text.partition("-")
    return int(first), int(last or first)


def run_bot(levels_dir, first, last, jobs, runs, seed):
    command = [BOT, "bot", "--levels", levels_dir, "--range", f"{first}-{last}", "--runs", str(runs),
               "--seed", str(seed), "--jobs", str(jobs), "--json"]
    start = time.monotonic()
    done = subprocess.run(command, capture_output=True, text=True)
    seconds = time.monotonic() - start
    if done.returncode not in (0, 1) or not done.stdout.strip():
        sys.exit(f"the bot failed ({done.returncode}): {done.stderr.strip()}")
    print(f"bot: levels {first}-{last}, {runs} runs each from seed {seed}, {seconds:.0f} s with {jobs} jobs",
          file=sys.stderr, flush=True)
    report = json.loads(done.stdout)
    report["seconds"] = round(seconds, 1)
    report["jobs"] = jobs
    return report


def load_calibration():
    if not os.path.exists(make_levels.CALIBRATION):
        return {}
    with open(make_levels.CALIBRATION) as f:
        return {int(k): v for k, v in json.load(f)["levels"].items()}


def save_calibration(calibration, places=None):
    """Writes the levels' moves, stars and adjustments, and the places of the moved levels (kept as they are
    unless given)."""
    places = make_levels.load_places() if places is None else places
    data = {"levels": {str(k): calibration[k] for k in sorted(calibration)}}
    if places:
        data["places"] = {str(k): places[k] for k in sorted(places)}
    with open(make_levels.CALIBRATION, "w", newline="\n") as f:
        json.dump(data, f, indent=None, separators=(",", ":"))
        f.write("\n")


def place_of(level):
    """The place in the pack of a level drawn under this number (the calibration may have moved it)."""
    return next((p for p, k in make_levels.load_places().items() if k == level), level)


def aim(level):
    """The win rate the level's place in the curve asks for."""
    return make_levels.target_win_rate(place_of(level))


def moves_for(level, winning_moves, runs):
    """The fewest moves with which the share of the runs the curve asks for won in this pass (a first guess
    for the pass with many moves; fewer moves for a level won too often)."""
    wanted = max(1, round(aim(level) * runs))
    needed = sorted(winning_moves)
    if not needed:
        return None
    return needed[min(wanted, len(needed)) - 1]


def round_down(score):
    return max(STAR_STEP, int(score) // STAR_STEP * STAR_STEP)


def first_star_share(wins):
    """The share of the poorest winning score the first star asks: 40 % from ten wins on, less with fewer (a
    level won once in the fit was won on other seeds with a fifth of that score)."""
    return FIRST_STAR_SHARE * min(1.0, (wins + 1) / (FULL_SAMPLE + 1))


def stars_for(winning_scores):
    """One star well under the poorest winning score (a win always earns it, on other seeds too), three at the
    score about a tenth of the wins reach, two at the median; each star at least 15 % above the one before,
    so that the bands stay wide where every win scores about the same (a cut-off's big drop)."""
    wins = sorted(winning_scores)
    if not wins:
        return None
    s1 = round_down(first_star_share(len(wins)) * wins[0])
    s2 = round_down(wins[len(wins) // 2])
    reach_three = max(1, round(THREE_STAR_SHARE * len(wins)))
    s3 = round_down(wins[-reach_three])
    s2 = max(s2, round_down(s1 * MIN_BAND) + STAR_STEP)
    s3 = max(s3, round_down(s2 * MIN_BAND) + STAR_STEP)
    return [s1, s2, s3]


def plan_of(level, calibration):
    return make_levels.recipe(level, calibration.get(level, {}).get("adjust", 0))


def moves_range(level, calibration):
    plan = make_levels.hand_made(level)[1] if make_levels.hand_made(level) else plan_of(level, calibration)
    return make_levels.min_moves(plan), MAX_MOVES


def play(levels, jobs, runs, seed, moves=None):
    """The bot's entries of the levels as the calibration now writes them (every level `moves` moves when
    given), by the level's own number (the bot plays them at their places)."""
    entries = {}
    places = make_levels.load_places()
    with tempfile.TemporaryDirectory() as tmp:
        make_levels.write_pack(tmp, moves)
        for first, last in groups(place_of(level) for level in levels):
            for entry in run_bot(tmp, first, last, jobs, runs, seed)["levels"]:
                entry["level"] = places.get(entry["level"], entry["level"])
                entries[entry["level"]] = entry
    return entries


def step_recipe(level, known, step):
    """A step easier (-1) or harder (+1); false when the recipe has taken all the steps it may."""
    adjust = known.get("adjust", 0) + step
    if abs(adjust) > MAX_ADJUST or make_levels.hand_made(level):
        return False
    known["adjust"] = adjust
    return True


def off_aim(level, entry):
    """How far the level's win rate in this pass lies from its aim (0 within the tolerance)."""
    rate = entry["wins"] / max(1, entry["runs"])
    wanted = aim(level)
    if make_levels.is_lesson(level):
        return min(0.0, rate - (wanted - 0.05))  # a lesson is never too easy
    return 0.0 if abs(rate - wanted) <= TOLERANCE else rate - wanted


def refit(level, known, entry, calibration):
    """New moves (or a recipe step) for a level off its aim; false when nothing is left to change."""
    low, high = moves_range(level, calibration)
    moves = known["moves"]
    rate = entry["wins"] / max(1, entry["runs"])
    wanted = aim(level)
    if rate > wanted:
        fewer = moves_for(level, entry.get("winning_moves", []), entry["runs"])
        fewer = min(moves - 1, fewer if fewer is not None else moves - 1)
        if fewer >= low:
            known["moves"] = fewer
            return True
        if moves > low:
            known["moves"] = low
            return True
        return step_recipe(level, known, 1)
    more = math.ceil(moves * (1 + 1.5 * (wanted - rate))) + 1
    if moves < high:
        known["moves"] = min(high, more)
        return True
    if step_recipe(level, known, -1):
        known["moves"] = max(low, moves // 2 + 4)
        return True
    return False


def give_lesson_room(known, entry):
    """More moves for a lesson whose longest win in the fit came near its moves: every draw should win it,
    and a win on 19 of 20 fit seeds with 18 of 19 moves was one of 5 lost on other seeds. True when raised."""
    longest = max(entry.get("winning_moves") or [0])
    roomy = min(MAX_MOVES, math.ceil(LESSON_ROOM * longest))
    if roomy <= known["moves"]:
        return False
    known["moves"] = roomy
    return True


def fit(levels, jobs):
    """The moves and stars of the levels, fitted on the fit seeds."""
    calibration = load_calibration()
    for level in levels:
        calibration.setdefault(level, {})
    # A first guess of each level's moves from a few runs with many moves.
    guesses = play(levels, jobs, GUESS_RUNS, FIT_SEED, GUESS_MOVES)
    for level in levels:
        known = calibration[level]
        low, high = moves_range(level, calibration)
        guess = moves_for(level, guesses.get(level, {}).get("winning_moves", []), GUESS_RUNS)
        if guess is None:
            step_recipe(level, known, -1)
            guess = GUESS_MOVES
        known["moves"] = max(low, min(high, guess + 1))
    save_calibration(calibration)
    played = {}
    todo = list(levels)
    for round_number in range(1, FIT_ROUNDS + 1):
        entries = play(todo, jobs, FIT_RUNS, FIT_SEED)
        played.update(entries)
        last_round = round_number == FIT_ROUNDS
        todo = []
        for level, entry in entries.items():
            if off_aim(level, entry) and not last_round and refit(level, calibration[level], entry, calibration):
                todo.append(level)
        save_calibration(calibration)
        print(f"fit round {round_number}: {len(entries)} levels played, {len(todo)} to play again",
              file=sys.stderr, flush=True)
        if not todo:
            break
    roomy = [level for level in levels if make_levels.is_lesson(level)
             and give_lesson_room(calibration[level], played.get(level, {}))]
    if roomy:  # played again with the moves they ship with, for their stars
        save_calibration(calibration)
        played.update(play(roomy, jobs, FIT_RUNS, FIT_SEED))
        print(f"lessons given more moves: {roomy}", file=sys.stderr, flush=True)
    never = []
    for level in levels:
        stars = stars_for(played[level].get("winning_scores", []))
        if stars is None:
            never.append(level)
            stars = calibration[level].get("stars")
        calibration[level]["stars"] = stars
        played[level]["thresholds"] = stars
    save_calibration(calibration)
    make_levels.write_pack(os.path.join(ROOT, "data", "Levels"))
    keep_report(FIT_REPORT, [played[k] for k in sorted(played)], levels)
    if never:
        print("never won in the fit:", never, file=sys.stderr)


def restar(levels):
    """The stars of the levels again from the fit's report, with no run played: after a change of the star
    rule (the report holds each level's winning scores with the moves it ships with)."""
    calibration = load_calibration()
    with open(FIT_REPORT) as f:
        fitted = {e["level"]: e for e in json.load(f)["levels"]}
    for level in levels:
        stars = stars_for(fitted.get(level, {}).get("winning_scores", []))
        if stars is not None:
            calibration[level]["stars"] = stars
            fitted[level]["thresholds"] = stars
    save_calibration(calibration)
    make_levels.write_pack(os.path.join(ROOT, "data", "Levels"))
    keep_report(FIT_REPORT, [fitted[k] for k in levels if k in fitted], levels)


def keep_report(path, entries, levels):
    """Writes the entries into the report at path, keeping the other levels' entries when only some are
    recalibrated."""
    by_level = {}
    if os.path.exists(path) and len(levels) < make_levels.LEVEL_COUNT:
        with open(path) as f:
            by_level = {e["level"]: e for e in json.load(f)["levels"]}
    by_level.update({e["level"]: e for e in entries})
    with open(path, "w", newline="\n") as f:
        json.dump({"levels": [by_level[k] for k in sorted(by_level)]}, f, separators=(",", ":"))
        f.write("\n")


def heldout(levels, jobs):
    """Plays the pack as written on the held-out seeds; the report the plot and the summary show."""
    start = time.monotonic()
    entries = {}
    for first, last in groups(levels):
        for entry in run_bot(os.path.join(ROOT, "data", "Levels"), first, last, jobs, HELDOUT_RUNS,
                             HELDOUT_SEED)["levels"]:
            entries[entry["level"]] = entry
    calibration = load_calibration()
    places = make_levels.load_places()
    for place, entry in entries.items():
        entry["thresholds"] = calibration.get(places.get(place, place), {}).get("stars")
    keep_report(REPORT, [entries[k] for k in sorted(entries)], list(levels))
    print(f"held-out: {len(entries)} levels in {time.monotonic() - start:.0f} s with {jobs} jobs", file=sys.stderr)
    summary()


def groups(levels):
    """Runs of consecutive level numbers, for the bot's --range."""
    out = []
    for level in sorted(levels):
        if out and out[-1][1] == level - 1:
            out[-1][1] = level
        else:
            out.append([level, level])
    return out


def earned_stars(score, thresholds):
    return sum(1 for t in thresholds if score >= t) if thresholds else 0


def chapter_rows(report):
    rows = []
    for chapter in range(make_levels.LEVEL_COUNT // make_levels.CHAPTER_LENGTH):
        entries = [e for e in report["levels"] if make_levels.chapter_of(e["level"]) == chapter]
        if not entries:
            continue
        runs = sum(e["runs"] for e in entries)
        wins = sum(e["wins"] for e in entries)
        peak = chapter * make_levels.CHAPTER_LENGTH + 1 + make_levels.PEAK
        lowest = min(entries, key=lambda e: (e["win_rate"], e["level"] != peak))  # the 16th where tied
        rate = {e["level"]: e["win_rate"] for e in entries}
        three = sum(1 for e in entries for s in e["winning_scores"] if earned_stars(s, e["thresholds"]) == 3)
        rows.append((chapter + 1, entries[0]["level"], entries[-1]["level"], wins / runs,
                     lowest["win_rate"], lowest["level"], rate.get(peak), rate.get(peak + 1), three / max(1, wins)))
    return rows


def summary():
    """The chapter table of tools/LEVELS.md and the pack's checks, from the held-out report."""
    with open(REPORT) as f:
        report = json.load(f)
    levels = report["levels"]
    print("| chapter | levels | runs won | hardest level | 16th | 17th | 3 stars of the wins |")
    print("|---|---|---|---|---|---|---|")
    for chapter, a, b, rate, low, low_level, peak, after, three in chapter_rows(report):
        shown = lambda share: "-" if share is None else f"{share:.0%}"  # noqa: E731
        print(f"| {chapter} | {a}-{b} | {rate:.0%} | {low:.0%} (level {low_level}) | {shown(peak)} | "
              f"{shown(after)} | {three:.0%} |")
    runs = sum(e["runs"] for e in levels)
    wins = sum(e["wins"] for e in levels)
    won = sum(1 for e in levels if e["wins"] > 0)
    three = sum(1 for e in levels for s in e["winning_scores"] if earned_stars(s, e.get("thresholds")) == 3)
    starless = [(e["level"], s) for e in levels for s in e["winning_scores"]
                if earned_stars(s, e.get("thresholds")) == 0]
    print(f"\nlevels won at least once: {won} of {len(levels)}; runs won: {wins} of {runs} ({wins / runs:.0%}); "
          f"three stars: {three / max(1, wins):.0%} of the wins; wins without a star: {len(starless)}"
          + (f" {starless[:10]}" if starless else ""))
    checks(levels)


def checks(levels):
    """What the pack promises, on the held-out runs: the lessons won, each chapter's hardest at its 16th with
    a breather after, how far the levels lie from their aims here and in the fit."""
    rate = {e["level"]: e["win_rate"] for e in levels}
    lessons = sorted(k for k in rate if make_levels.is_lesson(k))
    weak = [(k, rate[k]) for k in lessons if rate[k] < 0.9]
    print(f"lesson levels won in at least 90 % of the runs: {len(lessons) - len(weak)} of {len(lessons)}"
          + (f"; below: {weak}" if weak else ""))
    peaks, alone, breathers = 0, 0, 0
    chapters = make_levels.LEVEL_COUNT // make_levels.CHAPTER_LENGTH
    for chapter in range(chapters):
        first = chapter * make_levels.CHAPTER_LENGTH + 1
        members = [k for k in range(first, first + make_levels.CHAPTER_LENGTH) if k in rate]
        hardest = first + make_levels.PEAK
        if len(members) < make_levels.CHAPTER_LENGTH:
            continue
        peaks += all(rate[hardest] <= rate[k] for k in members)
        alone += all(rate[hardest] < rate[k] for k in members if k != hardest)
        breathers += rate[hardest + 1] >= rate[hardest] + 0.15
    print(f"chapters whose 16th level is their hardest: {peaks} of {chapters} ({alone} alone, the others tied); "
          f"with a breather after it (15 points easier): {breathers}")
    calibration = load_calibration()
    places = make_levels.load_places()
    fewest = min((calibration.get(places.get(k, k), {}).get("moves", 0), k) for k in rate)
    print(f"fewest moves: {fewest[0]} (level {fewest[1]})")
    held = [abs(rate[k] - make_levels.target_win_rate(k)) for k in rate]
    line = f"distance from the aim, mean over the levels: held-out {100 * sum(held) / len(held):.1f} points"
    if os.path.exists(FIT_REPORT):
        with open(FIT_REPORT) as f:
            fitted = {e["level"]: e["win_rate"] for e in json.load(f)["levels"]}
        fit = [abs(fitted[places.get(k, k)] - make_levels.target_win_rate(k)) for k in rate
               if places.get(k, k) in fitted]
        line += f", fit {100 * sum(fit) / max(1, len(fit)):.1f} points"
    print(line)


# ---- the chapter's peak and breather: which level sits at its 16th and 17th places -------------------------

def measured_rates():
    """Each level's win rate over the fit's runs and the first held-out check's (seeds 100-119 and 1000-1029,
    50 runs with the moves it ships with), by the level's own number. The check on seeds 2000-2029 stays out
    of it, so that it can judge the order this makes."""
    wins, runs = {}, {}
    for path in (FIT_REPORT, FIRST_CHECK):
        with open(path) as f:
            for e in json.load(f)["levels"]:
                wins[e["level"]] = wins.get(e["level"], 0) + e["wins"]
                runs[e["level"]] = runs.get(e["level"], 0) + e["runs"]
    return {k: wins[k] / runs[k] for k in wins}


def varied(order, before):
    """True when a chapter's order keeps the pack's variety: no mode three times running, no two hanging
    fields in a row with the same shape (the chapter's first against `before`, the level placed before it)."""
    plans = [make_levels.hand_made(k)[1] if make_levels.hand_made(k) else make_levels.recipe(k) for k in order]
    modes = [p["mode"] for p in plans]
    if any(modes[i] == modes[i + 1] == modes[i + 2] for i in range(len(modes) - 2)):
        return False
    levels = ([before] if before else []) + list(order)
    shapes = [None if make_levels.is_lesson(k) else make_levels.recipe(k).get("shape") for k in levels]
    return all(a is None or a != b for a, b in zip(shapes, shapes[1:]))


def placed_chapter(first, rates, before):
    """The chapter's levels in their new order: the hardest level that may sit at the 16th place moves there,
    the easiest that may sit at the 17th moves there (unless the 17th is a lesson), each by swapping places
    with the level there, and only where the chapter keeps its variety. Lessons never move."""
    order = list(range(first, first + make_levels.CHAPTER_LENGTH))
    movable = [i for i, k in enumerate(order) if not make_levels.is_lesson(k)]
    plan = {k: make_levels.recipe(k) for k in order if not make_levels.is_lesson(k)}

    def moved(order, *cycle):
        """The order with the levels at the places of the cycle moved one place on (i to j, j to k, k to i)."""
        new = list(order)
        for a, b in zip(cycle, cycle[1:] + cycle[:1]):
            new[b] = order[a]
        fits = all(make_levels.fits_place(plan[new[x]], first + x) for x in cycle)
        return new if fits and varied(new, before) else None

    def to_peak(order, i):
        """The level at i moved to the 16th place: a swap, or where that breaks the variety, the 16th's level
        moved on to a third place whose level takes i."""
        new = moved(order, i, peak)
        for j in movable:
            if new:
                return new
            if j not in (i, peak, breather):
                new = moved(order, i, peak, j)
        return new

    def swapped(order, i, j):
        return moved(order, i, j)

    peak, breather = make_levels.PEAK, make_levels.PEAK + 1
    for i in sorted(movable, key=lambda i: rates[order[i]]):
        new = order if i == peak else to_peak(order, i)
        if new:
            order = new
            break
    if breather in movable:
        for i in sorted((i for i in movable if i != peak), key=lambda i: -rates[order[i]]):
            new = order if i == breather else swapped(order, i, breather)
            if new:
                order = new
                break
    return order


def replace_report(path, old, new):
    """The held-out report with every level's runs under its new place: a level's play does not depend on
    the number its text is saved under (the same text and seed play the same run at any number), so its
    runs stand wherever it moves."""
    if not os.path.exists(path):
        return
    with open(path) as f:
        entries = json.load(f)["levels"]
    by_level = {old.get(e["level"], e["level"]): e for e in entries}
    moved = []
    for place in sorted(by_level):
        entry = dict(by_level[new.get(place, place)])
        entry["level"] = place
        moved.append(entry)
    with open(path, "w", newline="\n") as f:
        json.dump({"levels": moved}, f, separators=(",", ":"))
        f.write("\n")


def place(levels):
    """Sets the places of the chapters' levels from their measured win rates and writes the pack."""
    rates = measured_rates()
    chapters = sorted({make_levels.chapter_of(k) for k in levels})
    kept = {p: k for p, k in make_levels.load_places().items() if make_levels.chapter_of(p) not in chapters}
    places = {}
    for chapter in chapters:
        first = chapter * make_levels.CHAPTER_LENGTH + 1
        before = {**kept, **places}.get(first - 1, first - 1) if first > 1 else None
        for i, level in enumerate(placed_chapter(first, rates, before)):
            if level != first + i:
                places[first + i] = level
    kept.update(places)
    old = make_levels.load_places()
    save_calibration(load_calibration(), kept)
    make_levels.write_pack(os.path.join(ROOT, "data", "Levels"))
    replace_report(REPORT, old, kept)
    print(f"moved: {', '.join(f'{k} to {p}' for p, k in sorted(places.items())) or 'none'}", file=sys.stderr)


# ---- the plot: a small PNG drawn by hand (no plotting library on the build machines) ----------------------

FONT = {  # 3 x 5 pixel digits and the few letters the plot needs
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "%": "101001010100101", "*": "000101010101000",
    "C": "111100100100111", "H": "101101111101101", "W": "101101101111101", "I": "111010010010111",
    "N": "101111111111101", "S": "111100111001111", "T": "111010010010010", "A": "010101111101101",
    "R": "110101110101101", "E": "111100110100111", "L": "100100100100111", "V": "101101101101010",
    " ": "000000000000000", "-": "000000111000000", "P": "110101110100100", "M": "101111111101101",
    "/": "001001010100100", "U": "101101101101111", "O": "111101101101111", "G": "111100101101111",
    "D": "110101101101110", "F": "111100110100100", "B": "110101110101110", "K": "101101110101101",
    "Y": "101101010010010", "X": "101101010101101", ".": "000000000000010", ",": "000000000010100",
}


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray([255] * (width * height * 3))

    def dot(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, min(y0, y1)), min(self.h, max(y0, y1) + 1)):
            for x in range(max(0, min(x0, x1)), min(self.w, max(x0, x1) + 1)):
                self.dot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(steps + 1):
            x = round(x0 + (x1 - x0) * k / steps)
            y = round(y0 + (y1 - y0) * k / steps)
            self.rect(x - width // 2, y - width // 2, x + (width - 1) // 2, y + (width - 1) // 2, colour)

    def text(self, x, y, words, colour, scale=2):
        for ch in words.upper():
            glyph = FONT.get(ch, FONT[" "])
            for k, bit in enumerate(glyph):
                if bit == "1":
                    gx, gy = x + (k % 3) * scale, y + (k // 3) * scale
                    self.rect(gx, gy, gx + scale - 1, gy + scale - 1, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + \
            chunk(b"IEND", b"")


def plot():
    with open(REPORT) as f:
        report = json.load(f)
    levels = report["levels"]
    count = make_levels.LEVEL_COUNT
    left, right, top, bottom = 60, 20, 50, 50
    per = 3
    width, height = left + right + per * count, 420
    c = Canvas(width, height)
    y_of = lambda share: round(top + (height - top - bottom) * (1 - share))  # noqa: E731
    x_of = lambda level: left + per * (level - 1)  # noqa: E731
    grey, dark, blue, orange, aim = (225, 225, 225), (60, 60, 60), (40, 90, 200), (235, 130, 20), (150, 200, 150)
    for k in range(0, 5):
        share = k / 4
        c.line(left, y_of(share), width - right, y_of(share), grey)
        c.text(8, y_of(share) - 5, f"{round(share * 100)}%", dark)
        c.text(width - right + 2, y_of(share) - 5, f"{share * 3:.0f}" if k % 4 == 0 else "", orange)
    for chapter in range(count // make_levels.CHAPTER_LENGTH + 1):
        x = x_of(chapter * make_levels.CHAPTER_LENGTH + 1) - 1
        c.line(x, top, x, height - bottom, (170, 170, 170))
        if chapter < count // make_levels.CHAPTER_LENGTH:
            c.text(x + 8, height - bottom + 8, str(chapter + 1), dark)
    # What the bot won, the curve the moves were set for, then the mean stars (0..3 on the same height).
    for entry in levels:
        x = x_of(entry["level"])
        c.rect(x, y_of(entry["win_rate"]), x + per - 2, y_of(0), (175, 195, 235))
    for level in range(1, count):
        c.line(x_of(level), y_of(make_levels.target_win_rate(level)), x_of(level + 1),
               y_of(make_levels.target_win_rate(level + 1)), aim, 2)
    previous = None
    for entry in levels:
        runs = max(1, entry["runs"])
        stars = sum(earned_stars(s, entry.get("thresholds")) for s in entry["winning_scores"]) / runs
        point = (x_of(entry["level"]) + 1, y_of(stars / 3))
        if previous:
            c.line(*previous, *point, orange, 2)
        previous = point
    chapter_means = {}
    for entry in levels:
        chapter_means.setdefault(make_levels.chapter_of(entry["level"]), []).append(entry["win_rate"])
    for chapter, rates in chapter_means.items():
        x0 = x_of(chapter * make_levels.CHAPTER_LENGTH + 1)
        y = y_of(sum(rates) / len(rates))
        c.line(x0, y, x0 + per * make_levels.CHAPTER_LENGTH - 2, y, blue, 2)
    c.text(left, 12, "WIN % PER LEVEL", blue)
    c.text(left + 160, 12, "- CHAPTER MEAN", blue)
    c.text(left + 320, 12, "- AIM", aim)
    c.text(left + 400, 12, "- MEAN * PER RUN 0-3", orange)
    c.text(left, height - 22, "CHAPTERS 1-20, 20 LEVELS EACH", dark)
    with open(PLOT, "wb") as f:
        f.write(c.png())
    print(f"wrote {PLOT}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("step", choices=["fit", "heldout", "stars", "place", "plot", "summary"])
    parser.add_argument("--range", default=f"1-{make_levels.LEVEL_COUNT}")
    parser.add_argument("--jobs", type=int, default=8)
    args = parser.parse_args()
    first, last = parse_range(args.range)
    levels = list(range(first, last + 1))
    if args.step == "fit":
        fit(levels, args.jobs)
    elif args.step == "heldout":
        heldout(levels, args.jobs)
        plot()
    elif args.step == "stars":
        restar(levels)
    elif args.step == "place":
        place(levels)
    elif args.step == "plot":
        plot()
    else:
        summary()
    return 0


if __name__ == "__main__":
    sys.exit(main())
