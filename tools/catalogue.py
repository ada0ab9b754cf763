#!/usr/bin/env python3
"""The game's message catalogues (data/locale/*.po, gettext's format, read by the game's own reader).

    tools/catalogue.py update   writes data/locale/quorvex.pot from the code and data/tutorials.json, then
                                merges it into each language's .po (new texts come in untranslated)
    tools/catalogue.py check    fails when a text of the code bypasses the catalogue, when a language's
                                catalogue lacks a translation (or has a fuzzy one), when a translation drops
                                or adds a {N} place, or when Debian's msgfmt finds the file broken

A text is in the catalogue when the code hands it to Tr("..."), TrFormat("...", ...) or TrKey("...") as a
string literal (adjacent literals joined, as the compiler joins them), or when it is a title or text of
data/tutorials.json. The bypass scan reads the calls that put a text on screen (the sinks below) and
reports every string literal with a letter in a text argument that is not inside Tr/TrFormat/TrKey.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
LOCALE = ROOT / "data" / "locale"
LANGUAGES = ["de", "es", "fr"]

# The calls that put a text on screen, with the index of their text argument (None: the right-hand side of an
# assignment to a text).
SINKS = {
    "PanelText": 3,
    "HudText": 3,
    "CardText": 3,
    "Label": 3,
    "ActionButton": 4,
    "PanelBackground": 2,
    "SwitchRow": 3,
    "BuildBanner": 3,
    "AudioToggle": 3,
    "SetDescendantText": 2,
    "Toast::ShowMessage": 0,
    "PlayerNotice::Show": 1,
    "AddComponent<Text>": 0,
    "AddComponent<TextMesh>": 0,
}
ASSIGNMENTS = re.compile(r"(?:->|\.)text\s*=(?!=)")

# Literals in a text argument that no player needs translated, with why.
ALLOWED = {
    "+": "the plus sign on the shop buttons",
}

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
MARKED = re.compile(r"\b(?:Tr|TrFormat|TrKey)\(\s*((?:" + LITERAL + r"\s*)+)")


def unescape_one(match):
    code = match.group(1)
    if code[0] in "uU" and len(code) > 1:
        return chr(int(code[1:], 16))
    return {"n": "\n", "t": "\t"}.get(code, code)


def unescape(literal_run):
    text = ""
    for literal in re.findall(LITERAL, literal_run):
        body = literal[1:-1]
        text += re.sub(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|.)", unescape_one, body)
    return text


def sources():
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            yield path


def strip_comments(code):
    """The code with // and /* */ comments blanked (line breaks kept), string literals left alone."""
    out = []
    i = 0
    while i < len(code):
        if code.startswith("//", i):
            end = code.find("\n", i)
            i = len(code) if end < 0 else end
        elif code.startswith("/*", i):
            end = code.find("*/", i)
            end = len(code) if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", code[i:end]))
            i = end
        elif code[i] == '"':
            m = re.match(LITERAL, code[i:])
            n = len(m.group(0)) if m else 1
            out.append(code[i:i + n])
            i += n
        elif code[i] == "'":
            m = re.match(r"'(?:[^'\\]|\\.)*'", code[i:])
            n = len(m.group(0)) if m else 1
            out.append(code[i:i + n])
            i += n
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def line_of(code, index):
    return code.count("\n", 0, index) + 1


def extract():
    """Every catalogue text with the places it comes from, in first-seen order."""
    texts = {}
    for path in sources():
        code = strip_comments(path.read_text(encoding="utf-8"))
        for m in MARKED.finditer(code):
            text = unescape(m.group(1))
            if text:
                texts.setdefault(text, []).append(f"{path.relative_to(ROOT)}:{line_of(code, m.start())}")
    tutorials = ROOT / "data" / "tutorials.json"
    for entry in json.loads(tutorials.read_text(encoding="utf-8")).get("tutorials", []):
        for field in ("title", "text"):
            if entry.get(field):
                texts.setdefault(entry[field], []).append(f"data/tutorials.json:level {entry.get('level')}")
    return texts


def arguments(code, open_paren):
    """The top-level arguments of the call whose "(" is at open_paren, each with its offset."""
    args, depth, start, i = [], 0, open_paren + 1, open_paren
    while i < len(code):
        c = code[i]
        if c == '"':
            m = re.match(LITERAL, code[i:])
            i += len(m.group(0)) if m else 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append((code[start:i], start))
                return args
        elif c == "," and depth == 1:
            args.append((code[start:i], start))
            start = i + 1
        i += 1
    return args


def unmarked_literals(fragment):
    """The literals with a letter in a fragment of code that are not inside a Tr/TrFormat/TrKey call."""
    marked = [(m.start(), m.end()) for m in MARKED.finditer(fragment)]
    for m in re.finditer(LITERAL, fragment):
        if any(a <= m.start() < b for a, b in marked):
            continue
        text = unescape(m.group(0))
        if re.search(r"[A-Za-z]", text) and text not in ALLOWED:
            yield m.start(), text


def bypasses():
    found = []
    for path in sources():
        code = strip_comments(path.read_text(encoding="utf-8"))
        where = path.relative_to(ROOT)
        for name, index in SINKS.items():
            for m in re.finditer(r"(?<![\w:])" + re.escape(name) + r"\s*\(", code):
                args = arguments(code, m.end() - 1)
                # A declaration or definition of the sink itself has types, not texts.
                if index >= len(args) or re.match(r"\s*(const\s|std::|Scene&|GameObject&)", args[0][0]):
                    continue
                text, offset = args[index]
                for at, literal in unmarked_literals(text):
                    found.append(f"{where}:{line_of(code, offset + at)}: {json.dumps(literal)} ({name})")
        for m in ASSIGNMENTS.finditer(code):
            end = code.find(";", m.end())
            for at, literal in unmarked_literals(code[m.end():end]):
                found.append(f"{where}:{line_of(code, m.end() + at)}: {json.dumps(literal)} (text =)")
    return found


def po_quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    if "\n" not in text:
        return '"' + escaped.replace("\n", "\\n") + '"'
    parts = escaped.split("\n")
    lines = ['""'] + ['"' + p + '\\n"' for p in parts[:-1]] + (['"' + parts[-1] + '"'] if parts[-1] else [])
    return "\n".join(lines)


def write_template(texts, path):
    out = [
        "# The game's texts, made by tools/catalogue.py update from the code and data/tutorials.json.",
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: quorvex\\n"',
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        "",
    ]
    for text, places in texts.items():
        out += ["#: " + " ".join(p.replace(" ", "_") for p in places[:3]), "msgid " + po_quote(text), 'msgstr ""', ""]
    path.write_text("\n".join(out), encoding="utf-8")


def read_po(path):
    """{msgid: (msgstr, fuzzy)} of a .po file, the header left out."""
    entries, fuzzy, field, current = {}, False, None, {"msgid": "", "msgstr": ""}

    def finish():
        nonlocal fuzzy, field, current
        if field == "msgstr" and current["msgid"]:
            entries[current["msgid"]] = (current["msgstr"], fuzzy)
        fuzzy, field, current = False, None, {"msgid": "", "msgstr": ""}

    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if line.startswith("#,"):
            finish()
            fuzzy = "fuzzy" in line
        elif line.startswith("#~"):
            continue
        elif line.startswith("msgid "):
            if field == "msgstr":
                finish()
            field = "msgid"
            current["msgid"] = unescape(line[6:])
        elif line.startswith("msgstr "):
            field = "msgstr"
            current["msgstr"] = unescape(line[7:])
        elif line.startswith('"') and field:
            current[field] += unescape(line)
    finish()
    return entries


def update():
    texts = extract()
    template = LOCALE / "quorvex.pot"
    write_template(texts, template)
    for language in LANGUAGES:
        po = LOCALE / f"{language}.po"
        if not po.exists():
            subprocess.run(["msginit", "--no-translator", "-l", language, "-i", str(template), "-o", str(po)],
                           check=True)
        else:
            subprocess.run(["msgmerge", "--quiet", "--update", "--no-fuzzy-matching", "--backup=none", str(po),
                            str(template)], check=True)
            subprocess.run(["msgattrib", "--no-obsolete", "-o", str(po), str(po)], check=True)
    print(f"catalogue: {len(texts)} texts; {template.relative_to(ROOT)} and {', '.join(LANGUAGES)} updated")


def check():
    problems = [f"bypasses the catalogue: {b}" for b in bypasses()]
    texts = extract()
    for language in LANGUAGES:
        po = LOCALE / f"{language}.po"
        if not po.exists():
            problems.append(f"{po.relative_to(ROOT)}: missing")
            continue
        broken = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(po)], capture_output=True, text=True)
        if broken.returncode != 0:
            problems.append(f"{po.relative_to(ROOT)}: msgfmt: {broken.stderr.strip()}")
        entries = read_po(po)
        for text, places in texts.items():
            translation, fuzzy = entries.get(text, ("", False))
            name = f"{language}: {json.dumps(text)} ({places[0]})"
            if not translation:
                problems.append(f"untranslated {name}")
            elif fuzzy:
                problems.append(f"fuzzy {name}")
            elif sorted(re.findall(r"\{\d+\}", translation)) != sorted(re.findall(r"\{\d+\}", text)):
                problems.append(f"the places {{N}} differ in {name}: {json.dumps(translation)}")
        unused = [t for t in entries if t not in texts]
        if unused:
            print(f"catalogue: {language}: {len(unused)} entries no longer used (tools/catalogue.py update "
                  f"marks them obsolete)")
    for p in problems:
        print("catalogue: " + p)
    print(f"catalogue: {len(texts)} texts, {len(LANGUAGES)} languages, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    command = sys.argv[1] if len(sys.argv) > 1 else "check"
    if command == "update":
        update()
    elif command == "check":
        sys.exit(check())
    else:
        sys.exit(__doc__)
