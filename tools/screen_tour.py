#!/usr/bin/env python3
"""Every screen of the game in every language, as pictures to look at for text that does not fit.

Drives `quorvex sim --lang CODE` to each screen (the title and its panels, the map and its menus and shops, a
level's panels, HUD, pause, boost shop, results, the editor, the level-error screen) and writes
OUT/<screen>-<lang>.png; and OUT/<screen>.png, the languages side by side.

    tools/screen_tour.py [--quorvex build/release/quorvex] [--out DIR] [--lang de,fr] [--screen map,pause]
"""
import argparse
import json
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
LANGUAGES = ["en", "de", "es", "fr"]

START_LEVEL = ["pref set OpenLevel int 1", "scene game", "until PreTutorial"]
IN_PLAY = START_LEVEL + ["click Close", "until Playing"]
ON_MAP = ["scene map", "frames 30"]
# A first start would give the new player's lives, and the one-time grant would fill the boosts.
NOT_NEW = ["pref set Lauched int 1", "pref set OnTimeSetPower int 1"]

# Each screen: the sim commands that lead there (the screenshot follows them).
SCREENS = {
    "title": ["scene menu", "frames 90"],
    "title-settings": ["scene menu", "frames 30", "click PlayMain/SettingsSlot/Settings", "frames 60"],
    "exit": ["scene menu", "frames 30", "key escape down", "key escape up", "frames 60"],
    "map": ON_MAP + ["frames 30"],
    "level-start": ON_MAP + ["click Level1", "frames 60"],
    "level-list": ON_MAP + ["click HUD/TopBar/Levels", "frames 60"],
    "life-shop": NOT_NEW + ["pref set Lifes int 2"] + ON_MAP + ["click HUD/TopBar/BuyLives", "frames 60"],
    "gem-shop": ON_MAP + ["click HUD/TopBar/BuyGems", "frames 60"],
    "goal": START_LEVEL + ["frames 30"],
    "tutorial": ["scene menu", "frames 30", "click PlayMain/SoundSlot/Info", "frames 60"],
    "playing": IN_PLAY + ["frames 30", "pointer down -1.5 2", "frames 5"],
    "pause": IN_PLAY + ["click HUD/Pause", "frames 60"],
    "leave-level": IN_PLAY + ["click HUD/Pause", "frames 60", "click MenuSettings/Home", "frames 60"],
    "boost-shop": NOT_NEW + ["pref set FiveBallsBoost int 0"] + IN_PLAY + ["click HUD/Boosts/FiveBalls", "frames 60"],
    "out-of-moves": IN_PLAY + ["key l down", "key l up", "seconds 4"],
    "game-over": IN_PLAY + ["key l down", "key l up", "seconds 4", "click MenuPreGameOver/Close", "seconds 2"],
    "won": IN_PLAY + ["key w down", "key w up", "seconds 25"],
    "editor": ["scene menu", "frames 30", "click Canvas/PlayMain/Editor", "frames 60"],
    "level-error": ["pref set OpenLevel int 1", "scene game", "seconds 2"],
}
BROKEN_LEVELS = {"level-error"}  # played from a pack whose level 1 the reader refuses


def read_png(path):
    """The rows of an 8-bit RGBA PNG as the sim writes it (no interlace), filters undone."""
    data = path.read_bytes()
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", dict(chunks)[b"IHDR"][:10])
    if (depth, colour) != (8, 6):
        raise ValueError(f"{path}: not an 8-bit RGBA picture")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, corner = previous[x], previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, rows


def side_by_side(pictures, target):
    """One picture of the languages next to each other, a thin grey gap between them."""
    loaded = [read_png(p) for p in pictures]
    height = min(len(rows) for _, rows in loaded)
    gap = bytes([128, 128, 128, 255]) * 6
    rows = [gap.join(rows[y] for _, rows in loaded) for y in range(height)]
    width = sum(w for w, _ in loaded) + 6 * (len(loaded) - 1)
    body = zlib.compress(b"".join(b"\0" + row for row in rows), 6)

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    target.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                       chunk(b"IDAT", body) + chunk(b"IEND", b""))


def run_screen(quorvex, name, lang, out, broken_pack):
    picture = out / f"{name}-{lang}.png"
    commands = list(SCREENS[name]) + [f"screenshot {json.dumps(str(picture))}", "state"]
    args = [str(quorvex), "sim", "--lang", lang]
    if name in BROKEN_LEVELS:
        args += ["--levels", str(broken_pack)]
    answers = subprocess.run(args, input="\n".join(commands) + "\n", capture_output=True, text=True, timeout=300)
    errors = [(c, a) for c, a in zip(commands, answers.stdout.splitlines()) if '"error"' in a]
    for command, answer in errors:
        print(f"{name} ({lang}): {command}: {answer}", file=sys.stderr)
    state = json.loads(answers.stdout.splitlines()[-1]) if answers.stdout else {}
    print(f"{picture.name}: scene {state.get('scene')}, menus {state.get('menus')}")
    return not errors and picture.exists()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quorvex", default=str(ROOT / "build/release/quorvex"))
    parser.add_argument("--out", default=str(ROOT / "build/screens"))
    parser.add_argument("--lang", default=",".join(LANGUAGES))
    parser.add_argument("--screen", default=",".join(SCREENS))
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    languages = args.lang.split(",")
    screens = args.screen.split(",")
    unknown = [s for s in screens if s not in SCREENS]
    if unknown:
        parser.error(f"no such screen: {', '.join(unknown)} (the screens: {', '.join(SCREENS)})")
    ok = True
    with tempfile.TemporaryDirectory() as broken:
        broken_pack = pathlib.Path(broken)
        (broken_pack / "1.txt").write_text("MODE 0\nSIZE 11 70\nthis is no level\n")
        for name in screens:
            for lang in languages:
                ok = run_screen(args.quorvex, name, lang, out, broken_pack) and ok
            pictures = [out / f"{name}-{lang}.png" for lang in languages]
            if len(languages) > 1 and all(p.exists() for p in pictures):
                side_by_side(pictures, out / f"{name}.png")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
