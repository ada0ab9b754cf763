#!/usr/bin/env python3
"""Sets every level's moves and star thresholds from the bot's runs, and draws the pack's curve.

The bot's play does not depend on how many moves a level gives (the same seed plays the same shots until the
moves run out), so one pass with plenty of moves tells, for every run, how many moves its win needed; a level
then gets the moves that let the share of runs its place in the curve asks for win (make_levels.py's
target_win_rate). A second pass with those moves is the real thing: its report gives the win rates, and the
winning scores set the stars (one star at the lowest winning score, three at the score only about a tenth of
the wins reach, two at the median).

    python3 tools/calibrate_levels.py moves  [--range A-B] [--jobs N]   # pass 1: the moves
    python3 tools/calibrate_levels.py moves --adjusted                 # again, the levels it adjusted
    python3 tools/calibrate_levels.py moves --adjusted --keep-recipes  # last: moves only, recipes as they are
    python3 tools/calibrate_levels.py stars  [--range A-B] [--jobs N]   # pass 2: the stars and the report
    python3 tools/calibrate_levels.py plot                              # tools/level_curve.png from the report

Both passes keep what they set in tools/level_calibration.json and rewrite data/Levels; `stars` keeps the
bot's report in tools/level_report.json (the plot and tools/LEVELS.md's table come from it).
"""
import argparse
import json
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
PLOT = os.path.join(HERE, "level_curve.png")
BOT = os.path.join(ROOT, "build", "release", "quorvex")
RUNS = 20
PLENTY = 90  # moves of the first pass: more than any level's winning runs need
MIN_MOVES = 6  # a level the bot wins in fewer is made harder: a few shots are not a level
MAX_ADJUST = 3
STAR_STEP = 50
THREE_STAR_SHARE = 0.1


def parse_range(text):
    first, _, last = text.partition("-")
    return int(first), int(last or first)


def run_bot(levels_dir, first, last, jobs):
    command = [BOT, "bot", "--levels", levels_dir, "--range", f"{first}-{last}", "--runs", str(RUNS),
               "--jobs", str(jobs), "--json"]
    start = time.monotonic()
    done = subprocess.run(command, capture_output=True, text=True)
    seconds = time.monotonic() - start
    if done.returncode not in (0, 1) or not done.stdout.strip():
        sys.exit(f"the bot failed ({done.returncode}): {done.stderr.strip()}")
    print(f"bot: levels {first}-{last}, {RUNS} runs each, {seconds:.0f} s with {jobs} jobs", file=sys.stderr)
    report = json.loads(done.stdout)
    report["seconds"] = round(seconds, 1)
    report["jobs"] = jobs
    return report


def load_calibration():
    if not os.path.exists(make_levels.CALIBRATION):
        return {}
    with open(make_levels.CALIBRATION) as f:
        return {int(k): v for k, v in json.load(f)["levels"].items()}


def save_calibration(calibration):
    with open(make_levels.CALIBRATION, "w", newline="\n") as f:
        json.dump({"levels": {str(k): calibration[k] for k in sorted(calibration)}}, f, indent=None,
                  separators=(",", ":"))
        f.write("\n")


def moves_for(level, winning_moves):
    """The fewest moves with which the share of the runs the curve asks for win (at least one run)."""
    wanted = max(1, round(make_levels.target_win_rate(level) * RUNS))
    needed = sorted(winning_moves)
    if not needed:
        return None
    moves = max(3, needed[min(wanted, len(needed)) - 1])
    # After the first chapter no level is won by every run: ties at the chosen moves can make it so.
    if level > make_levels.CHAPTER_LENGTH and len(needed) == RUNS and moves >= needed[-1] > needed[0]:
        moves = max(needed[0], needed[-1] - 1)
    return moves


def stars_for(winning_scores, losing_scores=()):
    """One star at the lowest winning score, three at the score about a tenth of the wins reach, two between.
    The one-star threshold is rounded down to 50 unless that would let a lost run reach it."""
    wins = sorted(winning_scores)
    if not wins:
        return None
    s1 = max(STAR_STEP, wins[0] // STAR_STEP * STAR_STEP)
    if losing_scores and s1 <= max(losing_scores) < wins[0]:
        s1 = wins[0]
    reach_three = round(THREE_STAR_SHARE * len(wins))
    s3 = wins[-reach_three] // STAR_STEP * STAR_STEP if reach_three else (wins[-1] // STAR_STEP + 1) * STAR_STEP
    median = wins[len(wins) // 2]
    s2 = median // STAR_STEP * STAR_STEP
    s2 = min(max(s2, s1 + STAR_STEP), s3 - STAR_STEP) if s3 - s1 >= 2 * STAR_STEP else s1 + STAR_STEP
    s3 = max(s3, s2 + STAR_STEP)
    return [s1, s2, s3]


def groups(levels):
    """Runs of consecutive level numbers, for the bot's --range."""
    out = []
    for level in sorted(levels):
        if out and out[-1][1] == level - 1:
            out[-1][1] = level
        else:
            out.append([level, level])
    return out


def pass_moves(levels, jobs, adjust=True):
    """Plays the levels with plenty of moves and gives each the moves its aim asks for. A level won less often
    than its aim even so is made a step easier, one won in fewer than MIN_MOVES moves a step harder; run the
    pass again over the levels it lists (`--adjusted`) until none is left."""
    calibration = load_calibration()
    entries = []
    with tempfile.TemporaryDirectory() as tmp:
        make_levels.write_pack(tmp, PLENTY)
        for first, last in groups(levels):
            entries += run_bot(tmp, first, last, jobs)["levels"]
    with open(os.path.join(tempfile.gettempdir(), "quorvex-moves-pass.json"), "w") as f:
        json.dump({"levels": entries}, f)  # for a look at the runs; the moves below are what is kept
    adjusted = []
    for entry in entries:
        level = entry["level"]
        known = calibration.setdefault(level, {})
        known.pop("stars", None)  # the stars follow the new moves in the second pass
        known["adjusted"] = False
        winning = entry.get("winning_moves", [])
        moves = moves_for(level, winning)
        known["moves"] = moves or PLENTY
        wanted = round(make_levels.target_win_rate(level) * RUNS)
        step = 0
        if not adjust:
            pass
        elif len(winning) < wanted and known.get("adjust", 0) > -MAX_ADJUST:
            step = -1
            known["eased"] = True  # from now on never made harder again, so that no level swings for ever
        elif (level > 5 and moves is not None and moves < MIN_MOVES and not known.get("eased")
              and known.get("adjust", 0) < MAX_ADJUST):
            step = 1
        if step:
            known["adjust"] = known.get("adjust", 0) + step
            known["adjusted"] = True
            adjusted.append(level)
    save_calibration(calibration)
    make_levels.write_pack(os.path.join(ROOT, "data", "Levels"))
    if adjusted:
        print(f"{len(adjusted)} levels were made easier or harder; play them again with --adjusted:",
              adjusted, file=sys.stderr)


def pass_stars(first, last, jobs):
    report = run_bot(os.path.join(ROOT, "data", "Levels"), first, last, jobs)
    calibration = load_calibration()
    never = []
    for entry in report["levels"]:
        stars = stars_for(entry.get("winning_scores", []), entry.get("losing_scores", []))
        if stars is None:
            never.append(entry["level"])
            continue
        calibration.setdefault(entry["level"], {})["stars"] = stars
    save_calibration(calibration)
    make_levels.write_pack(os.path.join(ROOT, "data", "Levels"))
    # The stars the runs would have earned under the new thresholds: what the plot shows.
    for entry in report["levels"]:
        stars = calibration.get(entry["level"], {}).get("stars")
        entry["thresholds"] = stars
    if os.path.exists(REPORT) and (first, last) != (1, make_levels.LEVEL_COUNT):
        with open(REPORT) as f:
            whole = json.load(f)
        old = {e["level"]: e for e in whole["levels"]}
        old.update({e["level"]: e for e in report["levels"]})
        report["levels"] = [old[k] for k in sorted(old)]
        report["seconds"], report["jobs"] = whole.get("seconds"), whole.get("jobs")  # of the whole pack
    with open(REPORT, "w", newline="\n") as f:
        json.dump(report, f, separators=(",", ":"))
        f.write("\n")
    if never:
        print("never won:", never, file=sys.stderr)
    summary()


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
        lowest = min(entries, key=lambda e: e["win_rate"])
        three = sum(1 for e in entries for s in e["winning_scores"] if earned_stars(s, e["thresholds"]) == 3)
        rows.append((chapter + 1, entries[0]["level"], entries[-1]["level"], wins / runs,
                     lowest["win_rate"], lowest["level"], three / max(1, wins)))
    return rows


def summary():
    """The chapter table of tools/LEVELS.md, from the report."""
    with open(REPORT) as f:
        report = json.load(f)
    levels = report["levels"]
    print("| chapter | levels | runs won | hardest level | 3 stars of the wins |")
    print("|---|---|---|---|---|")
    for chapter, a, b, rate, low, low_level, three in chapter_rows(report):
        print(f"| {chapter} | {a}-{b} | {rate:.0%} | {low:.0%} (level {low_level}) | {three:.0%} |")
    runs = sum(e["runs"] for e in levels)
    wins = sum(e["wins"] for e in levels)
    won = sum(1 for e in levels if e["wins"] > 0)
    three = sum(1 for e in levels for s in e["winning_scores"] if earned_stars(s, e.get("thresholds")) == 3)
    lost = sum(len(e.get("losing_scores", [])) for e in levels)
    lost_with_star = sum(1 for e in levels for s in e.get("losing_scores", [])
                         if earned_stars(s, e.get("thresholds")) > 0)
    print(f"\nlevels won at least once: {won} of {len(levels)}; runs won: {wins} of {runs} ({wins / runs:.0%}); "
          f"three stars: {three / max(1, wins):.0%} of the wins; lost runs that reached a star: {lost_with_star} "
          f"of {lost}; bot: {report.get('seconds')} s with {report.get('jobs')} jobs")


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
    parser.add_argument("step", choices=["moves", "stars", "plot", "summary"])
    parser.add_argument("--range", default=f"1-{make_levels.LEVEL_COUNT}")
    parser.add_argument("--adjusted", action="store_true", help="moves: only the levels the last pass adjusted")
    parser.add_argument("--keep-recipes", action="store_true", help="moves: set the moves, adjust no recipe")
    parser.add_argument("--jobs", type=int, default=8)
    args = parser.parse_args()
    first, last = parse_range(args.range)
    if args.step == "moves":
        levels = range(first, last + 1)
        if args.adjusted:
            levels = [k for k, v in load_calibration().items() if v.get("adjusted") and first <= k <= last]
        pass_moves(levels, args.jobs, adjust=not args.keep_recipes)
    elif args.step == "stars":
        pass_stars(first, last, args.jobs)
        plot()
    elif args.step == "plot":
        plot()
    else:
        summary()
    return 0


if __name__ == "__main__":
    sys.exit(main())
