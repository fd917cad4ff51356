#!/usr/bin/python3
"""The offline page, romtwine.html, in headless Chromium opened as a file://
URL. Each case of the table gives the page files as a user would (chosen in
the file input, or dropped on the page), and everything the page shows is
compared with what this build's program prints and writes for the same
files, run here: the console texts, the status, the downloads' names and
bytes, the cartridges offered in #shown, the listing, the start line and the
chip map drawn from the listing. The boxes give the program their switches
after the names (-p, -s, or both), for one file or several; the menu box
and its name give -m NAME (and -p), and the page shows the menu's table as
the program prints it. Then the page as
a whole: one WebAssembly instance for all choices, picking the cartridge
shown, the boxes after a run, no request at all, and the layout at 1280 and
at 390 pixels.

Exit status 0 passed, 1 failed, 77 skipped (no Chromium, chromedriver or
Selenium; with --corpus, no cartridge collection)."""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import page_driver  # noqa: E402

SKIPPED = 77
BANK_SIZE = 8192
BANK_COUNT = 64
CHIPS = ("U4", "U3")
STARTS = ": an EasyFlash starts this cartridge."


@dataclass
class Case:
    description: str
    files: list               # paths in the inputs folder, in the order chosen
    status: int = None        # the run's status that the case is about (None: any, or no run)
    pad: bool = False         # with "pad to 512 kB" checked
    start_up: bool = False    # with "add start-up code" checked
    drop: bool = False        # dropped on the page instead of chosen in the file input
    downloads: tuple = None   # the files offered (None: those of the one cartridge or pair)
    offered: tuple = ()       # the cartridges there are to show, the first shown (#shown offers two or more)
    start: str = None         # what the start line says, in part
    overwritten: tuple = ()   # the map's overwritten cells, (chip, bank)
    start_up_mode: str = None # the mode that start-up code would start the cartridge shown in
    says: tuple = ()          # words that the result line holds, from the program's report
    menu: str = None          # with "One cartridge with a menu" ticked and this name ("" for none)
    taken: tuple = ()         # (file, words) that the page's list of what the program made of each file holds


def images(*stems):
    return tuple(f"{stem}_{chip}.bin" for stem in stems for chip in CHIPS)


CASES = [
    Case("easy.crt", ["easy.crt"], 0),
    Case("easy.crt padded", ["easy.crt"], 0, pad=True),
    Case("cut short", ["cut_short.crt"], 16),
    Case("bad signature", ["bad_signature.crt"], 4),
    Case("listing with overwrites, dropped", ["overwrites.crt"], 0, drop=True, overwritten=(("U4", 0),)),
    Case("header not EasyFlash", ["other_hardware.crt"], 0),
    Case("name starting with a dash", ["-h.crt"], 0),
    Case("name with blanks and UTF-8", ["große Spiele.crt"], 0),
    Case("starts in U3 bank 0", ["start_u3.crt"], 0, start="in U3 bank 0" + STARTS),
    Case("starts in U4 bank 0", ["start_u4.crt"], 0, start="in U4 bank 0" + STARTS),
    Case("vector to a blank byte", ["start_blank.crt"], 0, start="points to a blank byte"),
    Case("vector outside", ["start_outside.crt"], 0, start="points outside the cartridge"),
    Case("no vector", ["start_none.crt"], 0, start="no reset vector"),
    Case("bytes after the last packet: no map", ["trailing.crt"], 8),
    Case("a few stray bytes after the last packet: a warning, and the map", ["stray.crt"], 0),
    Case("the map: only the bank written twice is overwritten", ["written_twice.crt"], 0,
         overwritten=(("U3", 3),)),
    Case("join", ["pair_U4.bin", "pair_U3.bin"], 0),
    Case("join, dropped U3 first", ["pair_U3.bin", "pair_U4.bin"], 0, drop=True),
    Case("blank join", ["blank_U4.bin", "blank_U3.bin"], 8),
    Case("three cartridges, one cut short", ["easy.crt", "cut_short.crt", "overwrites.crt"], 16,
         downloads=images("easy", "overwrites"), offered=("easy.crt", "cut_short.crt", "overwrites.crt"),
         says=("cut_short.crt, status 16: ", "CHIP packet at offset 8272 is cut short by the end of the file."),
         taken=(("easy.crt", "to be converted into easy_U4.bin and easy_U3.bin (done)"),
                ("cut_short.crt", "to be converted into cut_short_U4.bin and cut_short_U3.bin (status 16)"))),
    Case("three cartridges, dropped, padded", ["start_u4.crt", "-h.crt", "große Spiele.crt"], 0,
         pad=True, drop=True, downloads=images("start_u4", "-h", "große Spiele"),
         offered=("start_u4.crt", "-h.crt", "große Spiele.crt"), start="in U4 bank 0"),
    Case("a cartridge and a pair", ["easy.crt", "pair_U4.bin", "pair_U3.bin"], 0,
         downloads=images("easy") + ("pair.crt",), offered=("easy.crt", "pair.crt")),
    Case("a pair around a cartridge, joined in the place of its first",
         ["pair_U3.bin", "trailing.crt", "pair_U4.bin"], 8,
         downloads=("pair.crt",), offered=("pair.crt", "trailing.crt")),
    Case("a chip image alone is read as a cartridge", ["pair_U4.bin"], 4,
         says=("pair_U4.bin: read as a cartridge", "Indata is missing valid .crt file header"),
         taken=(("pair_U4.bin", "read as a cartridge to be converted into pair_U4_U4.bin and pair_U4_U3.bin"),)),
    Case("a cartridge with a chip image", ["easy.crt", "pair_U3.bin"], 4,
         downloads=images("easy"), offered=("easy.crt", "pair_U3.bin"),
         says=("pair_U3.bin, status 4: The input has no valid C64 CARTRIDGE header",
               "pair_U3.bin: read as a cartridge")),
    Case("chip images of two names", ["pair_U4.bin", "blank_U3.bin"], 4,
         downloads=(), offered=("pair_U4.bin", "blank_U3.bin")),
    Case("a blank pair and a cartridge", ["blank_U4.bin", "start_none.crt", "blank_U3.bin"], 8,
         downloads=images("start_none"), offered=("start_none.crt",), start="no reset vector"),
    Case("cartridges and a pair, padded: the join is not", ["normal_16k.crt", "pair_U4.bin", "pair_U3.bin", "easy.crt"],
         0, pad=True, downloads=images("normal_16k", "easy") + ("pair.crt",),
         offered=("normal_16k.crt", "pair.crt", "easy.crt"), says=("never padded",)),
    Case("a cartridge with its own chip image: its output is the other's input",
         ["easy.crt", "easy_U4.bin"], 6, downloads=(), offered=("easy.crt", "easy_U4.bin")),
    Case("a file that is no cartridge: the program's refusal", ["notes.txt"], 4,
         says=('Indata is missing valid .crt file header: "C64 CARTRIDGE   ".',),
         taken=(("notes.txt", "to be converted into notes_U4.bin and notes_U3.bin"),)),
    Case("a cartridge with a file that is no cartridge: the program runs the first alone", ["easy.crt", "notes.txt"], 0,
         downloads=images("easy"), offered=("easy.crt",),
         says=("notes.txt: not looked at: it names no cartridge (.crt)", "easy.crt is run alone"),
         taken=(("easy.crt", "to be converted into easy_U4.bin and easy_U3.bin"), ("notes.txt", "not looked at"))),
    Case("a drop of mixed files, padded: the program runs the first alone, as it says",
         ["normal_8k.crt", "pair_U3.bin", "notes.txt", "pair_U4.bin"], 0, drop=True, pad=True,
         says=("pair_U3.bin: not looked at", "-p: not looked at", "normal_8k.crt is run alone"),
         taken=(("normal_8k.crt", "to be converted into normal_8k_U4.bin and normal_8k_U3.bin"),
                ("pair_U3.bin", "not looked at: notes.txt names no cartridge"),
                ("notes.txt", "not looked at: it names no cartridge"))),
    Case("a drop of a cartridge, a pair and a lone chip image, padded",
         ["pair_U3.bin", "normal_8k.crt", "blank_U3.bin", "pair_U4.bin"], 4, drop=True, pad=True,
         downloads=images("normal_8k") + ("pair.crt",), offered=("pair.crt", "normal_8k.crt", "blank_U3.bin"),
         says=("blank_U3.bin, status 4", "Indata is missing valid .crt file header", "never padded",
               "blank_U3.bin: read as a cartridge"),
         taken=(("pair_U3.bin", "to be joined with pair_U4.bin into pair.crt, as its U3 image"),
                ("normal_8k.crt", "to be converted into normal_8k_U4.bin and normal_8k_U3.bin, padded to 512 kB"),
                ("blank_U3.bin", "read as a cartridge"),
                ("pair_U4.bin", "to be joined with pair_U3.bin into pair.crt, as its U4 image"))),
    Case("two files of the same name, from two folders: nothing run", ["easy.crt", "other/easy.crt"],
         says=("same name", "easy.crt")),
    Case("chip images of the same name, dropped: nothing run", ["pair_U4.bin", "pair_U3.bin", "other/pair_U4.bin"],
         drop=True, says=("same name", "pair_U4.bin")),
    Case("start-up code for a normal 8K cartridge", ["normal_8k.crt"], 0, start_up=True,
         start="$FF00, in U3 bank 0" + STARTS),
    Case("start-up code and padding for a normal 16K cartridge", ["normal_16k.crt"], 0, pad=True, start_up=True,
         start="$FF00, in U3 bank 0" + STARTS),
    Case("start-up code for an Ultimax cartridge: none needed", ["other_hardware.crt"], 0, start_up=True),
    Case("start-up code for an EasyFlash cartridge: none needed, dropped", ["easy.crt"], 0, start_up=True,
         drop=True, start="in U3 bank 0" + STARTS),
    Case("start-up code for a freezer: refused", ["freezer.crt"], 32, start_up=True,
         says=("Start-up code cannot be added", "not to hardware type 1 with EXROM line 0, GAME line 0.")),
    Case("a packet cut short: the program's sentence", ["cut_short.crt"], 16,
         says=("CHIP packet at offset 8272 is cut short by the end of the file.",)),
    Case("several files with start-up code and padding, one refused, a pair joined",
         ["normal_8k.crt", "freezer.crt", "pair_U4.bin", "easy.crt", "pair_U3.bin"], 32, pad=True, start_up=True,
         downloads=images("normal_8k", "easy") + ("pair.crt",),
         offered=("normal_8k.crt", "freezer.crt", "pair.crt", "easy.crt"), start="$FF00, in U3 bank 0" + STARTS,
         says=("freezer.crt, status 32", "never padded or given start-up code")),
    Case("a menu of two cartridges and a program", ["normal_8k.crt", "normal_16k.crt", "tool.prg"], 0,
         menu="games", downloads=images("games"), says=("Cartridge with a menu: 3 entries in banks 1 to 3",)),
    Case("a menu, no name, padded, dropped", ["tool.prg", "normal_8k.crt"], 0, menu="", pad=True, drop=True,
         downloads=images("menu")),
    Case("a menu with an EasyFlash cartridge: refused as the program says", ["normal_8k.crt", "easy.crt"], 32,
         menu="games", downloads=(), says=("easy.crt is an EasyFlash cartridge",),
         taken=(("normal_8k.crt", "entry 1 of the menu in games_U4.bin and games_U3.bin"),
                ("easy.crt", "entry 2 of the menu"))),
    Case("a menu with start-up code ticked: the program's note that the menu starts its entries",
         ["normal_8k.crt", "tool.prg"], 0, menu="tools", start_up=True, downloads=images("tools"),
         says=("A menu gets no start-up code",)),
]

# Copies of the generated inputs under names a user may have; in another
# folder, other files under the same names.
COPIES = {"-h.crt": "easy.crt", "große Spiele.crt": "overwrites.crt", "easy_U4.bin": "pair_U4.bin",
          "other/easy.crt": "overwrites.crt", "other/pair_U4.bin": "blank_U4.bin"}


# ---- The program, run natively on the same input ----------------------------

@dataclass
class Run:
    status: int
    output: bytes
    files: dict  # name -> bytes of every file in its folder afterwards


def run_program(program, args, inputs):
    with tempfile.TemporaryDirectory(prefix="romtwine-native-") as folder:
        for name, data in inputs.items():
            (Path(folder) / name).write_bytes(data)
        done = subprocess.run([program, *args], cwd=folder, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, timeout=60)
        files = {p.name: p.read_bytes() for p in Path(folder).iterdir()}
    return Run(done.returncode, done.stdout, files)


def prompt_name(name):
    """The name as typed at a prompt, where a leading '-' would make a switch."""
    return "./" + name if name.startswith("-") else name


def console_text(output):
    return output.decode("utf-8", errors="replace").replace("\a", "")


def switches(case):
    """The boxes' switches, after the names: for one file as for several,
    with -m and the menu's name first."""
    menu = ["-m", prompt_name(case.menu or "menu")] if case.menu is not None else []
    return (["-p"] if case.pad else []) + (["-s"] if case.start_up else []) + menu


# What a conversion with start-up code says of it.
START_UP = re.compile(r"(?:Start-up code added|No start-up code added): .*")
# What a listing says that start-up code would do.
START_UP_MODE = re.compile(r"With -s, romtwine adds start-up code that starts it in (8K|16K) mode\.")
START_UP_OFFER = re.compile(r"With -s[,:] .*")


def refusals(console):
    """The sentences of the failures that the program printed: each from
    the blank line before it to its "Program will exit", without the blank
    that begins some."""
    found = []
    for part in console.split("\n Program will exit")[:-1]:
        sentence = part[part.rfind("\n\n") + 2:] if "\n\n" in part else part
        found.append(sentence[1:] if sentence.startswith(" ") else sentence)
    return found


# A line of the menu's table: entry, name, kind, bank, size.
MENU_ROW = re.compile(r" *(\d+)  (.{16})  (.{17})  +(\d+) +(\d+)")


def menu_rows(console):
    return [[m[1], m[2].rstrip(), m[3].rstrip(), m[4], m[5]] for m in map(MENU_ROW.fullmatch, console.split("\n")) if m]


# ---- The chip map, from the listing ------------------------------------------

HEADING = "    offset bank   load  size chip     at"
ROW = re.compile(r" *(\d+) +(\d+)  \$([0-9A-F]{4}) +(\d+) +(U4|U3) \$([0-9A-F]{5})(  overwrites)?")
MAP_ROW = re.compile(r"(U4|U3) {6}([#!.]{64})")
STATES = {"#": "written", "!": "overwritten", ".": "blank"}
START = re.compile(r"Start: .*")
START_BANK = re.compile(r"Start: reset vector (\$[0-9A-F]{4}), in (U4|U3) bank 0: ")


def start_line(listing):
    return next((line for line in listing.split("\n") if START.fullmatch(line)), "")


def map_cells(listing, status):
    """[chip, bank, state, title, start] per cell: the states of the
    listing's map rows, the start from its start line and, in each title, the
    packet rows that touch the bank's 8 KiB. A listing that failed draws no
    cell; with no listing at all the chips are blank."""
    if status is not None and status != 0:
        return []
    lines = listing.split("\n")
    states = {chip: ["blank"] * BANK_COUNT for chip in CHIPS}
    for line in lines:
        match = MAP_ROW.fullmatch(line)
        if match:
            states[match[1]] = [STATES[mark] for mark in match[2]]
    rows = []
    if HEADING in lines:
        for line in lines[lines.index(HEADING) + 1:]:
            match = ROW.fullmatch(line)
            if not match:
                break
            rows.append(match.groups())
    touching = {(chip, bank): [] for chip in CHIPS for bank in range(BANK_COUNT)}
    for offset, _, load, size, chip, at, overwrites in rows:
        size, at = int(size), int(at, 16)
        for bank in range(at // BANK_SIZE, (at + size - 1) // BANK_SIZE + 1) if size else ():
            touching[chip, bank].append(
                f"packet at offset {offset}, load ${load}, {size} bytes" + (", overwrites" if overwrites else ""))
    start = START_BANK.match(start_line(listing))
    cells = []
    for chip in CHIPS:
        for bank in range(BANK_COUNT):
            state = states[chip][bank]
            is_start = bool(start) and start[2] == chip and bank == 0
            lines = [f"{chip} bank {bank}: {state}"]
            if is_start:
                lines.append(f"start: the reset vector {start[1]} points into this bank; an EasyFlash starts here")
            cells.append([chip, bank, state, "\n".join(lines + touching[chip, bank]), is_start])
    return cells


# ---- What the page must show ------------------------------------------------

def nothing_shown():
    return {"status": None, "console": "", "listing": "", "downloads": {}, "offered": [], "menu_rows": [],
            "cells": map_cells("", None), "start": "", "starts": None, "listing_status": None,
            "start_up_mode": None, "start_up_hint": "", "start_up_lines": [], "refusals": []}


def listing_of(program, name, data):
    listing = run_program(program, [prompt_name(name), "-l"], {name: data})
    return console_text(listing.output), listing.status


def shown_part(program, name, data):
    """What the page shows of the cartridge in #shown."""
    text, status = listing_of(program, name, data)
    start = start_line(text) if status == 0 else ""
    mode = next((m[1] for m in map(START_UP_MODE.fullmatch, text.split("\n")) if m), None)
    offer = next((line for line in text.split("\n") if START_UP_OFFER.fullmatch(line)), "") if status == 0 else ""
    return {"listing": text, "listing_status": status, "cells": map_cells(text, status), "start": start,
            "starts": ("yes" if start.endswith(STARTS) else "no") if start else None, "start_up_mode": mode,
            "start_up_hint": offer}


def offered_images_part(program, name, files):
    """With start-up code ticked, the map and the start line are those of
    the chip images offered for the cartridge shown: as the listing of the
    cartridge that the join makes of them gives them (which bank is written,
    where the reset vector leads), though not the packets in each bank's
    title. Nothing changes where the conversion made no images."""
    stem = name[:-len(".crt")]
    images = {f"joined{chip}": files.get(f"{stem}{chip}") for chip in ("_U4.bin", "_U3.bin")}
    if not name.lower().endswith(".crt") or not all(images.values()):
        return {}
    joined = run_program(program, ["joined.crt", "-j"], images).files["joined.crt"]
    text, status = listing_of(program, "joined.crt", joined)
    start = start_line(text)
    return {"cells": map_cells(text, status), "cell_titles": False, "start": start,
            "starts": "yes" if start.endswith(STARTS) else "no", "listing_status": status, "start_up_mode": None,
            "start_up_hint": ""}


def expected_page(case, inputs, program):
    """status, console, downloads (name -> bytes), offered, and what
    shown_part gives for the first cartridge offered; with the native run."""
    expected = nothing_shown()
    names = [Path(path).name for path in case.files]
    if len(set(names)) < len(names):
        return expected, None
    result = run_program(program, [prompt_name(name) for name in names] + switches(case), inputs)
    downloads = case.downloads
    single_pair = downloads is None and len(case.files) == 2
    if downloads is None:
        stem = case.files[0][:-len("_U4.bin")] if single_pair else case.files[0][:-len(".crt")]
        made = (f"{stem}.crt",) if single_pair else images(stem)
        downloads = made if result.status == 0 else ()
    offered = list(case.offered) or [name for name in (downloads if single_pair else case.files[:1])]
    if case.menu is not None:
        offered = []
    console = console_text(result.output)
    expected.update(status=str(result.status), console=console,
                    downloads={name: result.files.get(name) for name in downloads},
                    offered=offered if len(offered) >= 2 else [],
                    menu_rows=menu_rows(console) if result.status == 0 else [],
                    start_up_lines=[line for line in console.split("\n") if START_UP.fullmatch(line)],
                    refusals=refusals(console))
    if offered:
        first = offered[0]
        expected.update(shown_part(program, first, inputs.get(first, result.files.get(first))))
        if case.start_up:
            expected.update(offered_images_part(program, first, result.files), start_up_mode=None, start_up_hint="")
    else:
        expected.update(cells=map_cells("", None))
    return expected, result


def status_problems(shown, expected, case):
    """The result line: the page's own message when nothing ran; else the
    status, every file, what the status means and every start-up line the
    program printed."""
    text = shown["status_text"]
    found = [f"#status does not say {words!r}: {text!r}" for words in case.says if words not in text]
    if expected["status"] is None:
        if not text or text.startswith("Status"):
            found.append(f"#status should hold the page's own message, holds {text!r}")
        return found
    if not text.startswith(f"Status {expected['status']} for ") or len(text) < 30:
        found.append(f"#status should say what status {expected['status']} means, says {text!r}")
    missing = [name for name in map(lambda path: Path(path).name, case.files) if name not in text]
    if missing:
        found.append(f"#status does not name {missing}: {text!r}")
    unsaid = [line for line in expected["start_up_lines"] if line not in text]
    if unsaid:
        found.append(f"#status does not give the program's start-up lines {unsaid}: {text!r}")
    unsaid = [sentence for sentence in expected["refusals"] if sentence not in text]
    if unsaid:
        found.append(f"#status does not give the failures' sentences that the program printed {unsaid}: {text!r}")
    return found


def taken_problems(shown, case):
    """The list of what the program made of each file: one line per file
    chosen, in order, each with the file's name first; the case's words in
    its file's line."""
    names = [Path(path).name for path in case.files]
    lines = shown["taken"]
    if [line.split(": ", 1)[0] for line in lines] != (names if shown["status"] is not None else []):
        return [f"#taken should have a line for each of {names}, has {lines}"]
    found = []
    for name, words in case.taken:
        line = lines[names.index(name)]
        if words not in line:
            found.append(f"#taken says of {name} {line!r}, not {words!r}")
    return found


def cell_problems(shown, expected):
    found = []
    if not expected.get("cell_titles", True):
        shown = dict(shown, cells=[[c[0], c[1], c[2], None, c[4]] for c in shown["cells"]])
        expected = dict(expected, cells=[[c[0], c[1], c[2], None, c[4]] for c in expected["cells"]])
    if shown["cells"] != expected["cells"]:
        wrong = [f"{w[:3] + w[4:]} != {e[:3] + e[4:]}" if w[:3] + w[4:] != e[:3] + e[4:]
                 else f"{w[0]} {w[1]} title {w[3]!r} != {e[3]!r}"
                 for w, e in zip(shown["cells"], expected["cells"]) if w != e]
        if len(shown["cells"]) != len(expected["cells"]):
            wrong.insert(0, f"{len(shown['cells'])} cells, expected {len(expected['cells'])}")
        found.append("chip map:\n    " + "\n    ".join(wrong[:8]))
    for chip, bank, marks, label in shown["start_marks"]:
        if marks != 1 or "start" not in (label or ""):
            found.append(f"start cell {chip} {bank}: {marks} visible marks inside it, label {label!r}")
    failed = expected["listing_status"] not in (None, 0)
    if failed != ("could not be read whole" in shown["map_note"]):
        found.append(f"map note {shown['map_note']!r} for a listing with status {expected['listing_status']}")
    return found


def differences(case, shown, expected, page):
    """The ways the page differs from what it must show, in words."""
    found = []

    def differ(what, got, want):
        if got != want:
            found.append(f"{what}:\n    page:     {got!r}\n    expected: {want!r}")

    differ("data-status", shown["status"], expected["status"])
    if case.status is not None:
        differ("the program's status for this case", expected["status"], str(case.status))
    found += status_problems(shown, expected, case)
    found += taken_problems(shown, case)
    differ("#console", shown["console"], expected["console"])
    differ("#shown options", shown["offered"], expected["offered"])
    differ("#menu-table", shown["menu_rows"], expected["menu_rows"])
    differ("#listing", shown["listing"], expected["listing"])
    differ("#start", [shown["start"], shown["starts"]], [expected["start"], expected["starts"]])
    if case.start is not None and case.start not in expected["start"]:
        found.append(f"the start line for this case says {case.start!r}, the program's: {expected['start']!r}")
    differ("#start-up-hint", shown["start_up_hint"], expected["start_up_hint"])
    if case.start_up_mode is not None:
        differ("the start-up mode for this case", expected["start_up_mode"], case.start_up_mode)
    names = [name for name, _ in shown["downloads"]]
    differ("download names", sorted(names), sorted(expected["downloads"]))
    for name, href in shown["downloads"]:
        if name in expected["downloads"]:
            data = page.download(href)
            if data != expected["downloads"][name]:
                found.append(f"download {name}: {len(data)} bytes differ from the program's "
                             f"{len(expected['downloads'][name] or b'')}")
    found += cell_problems(shown, expected)
    overwritten = tuple((c[0], c[1]) for c in expected["cells"] if c[2] == "overwritten")
    if case.overwritten:
        differ("overwritten cells for this case", overwritten, case.overwritten)
    return found


def run_case(page, case, folder, program):
    paths = [folder / name for name in case.files]
    inputs = {p.name: p.read_bytes() for p in paths}
    expected, native = expected_page(case, inputs, program)
    page.set_pad(case.pad)
    page.set_start_up(case.start_up)
    page.set_menu(case.menu)
    runs = page.runs()
    (page.drop if case.drop else page.choose)(paths)
    found = differences(case, page.result(), expected, page)
    if native is None and page.runs() != runs:
        found.append(f"the page ran the program {page.runs() - runs} times for a choice it refuses")
    return found


# ---- Checks of the page as a whole -------------------------------------------

def shown_problems(page, folder, program):
    """Each cartridge picked in #shown gets its own listing, start line and
    map, and the rest of the result stays as the run left it."""
    files = ["easy.crt", "start_u4.crt", "trailing.crt", "start_u3.crt"]
    page.set_pad(False)
    page.set_start_up(False)
    page.set_menu(None)
    page.choose([folder / name for name in files])
    run = page.result()
    found = []
    for name in ["trailing.crt", "start_u3.crt", "easy.crt"]:
        page.show(name)
        shown = page.result()
        expected = shown_part(program, name, (folder / name).read_bytes())
        for what in ("listing", "start", "starts"):
            if shown[what] != expected[what]:
                found.append(f"#{what} with {name} shown: {shown[what]!r}, expected {expected[what]!r}")
        found += [f"with {name} shown: {problem}" for problem in cell_problems(shown, expected)]
        for what in ("status", "status_text", "console", "downloads", "offered"):
            if shown[what] != run[what]:
                found.append(f"#{what} changed when {name} was shown")
    return found


def boxes_problems(page, folder, program):
    """Either box changed after a run runs that choice again, with the
    switches of both boxes as they then are: -p, -p -s, -s, none."""
    found = []
    cartridge = folder / "normal_8k.crt"
    inputs = {cartridge.name: cartridge.read_bytes()}
    page.set_pad(False)
    page.set_start_up(False)
    page.set_menu(None)
    page.choose([cartridge])
    for pad, start_up in ((True, False), (True, True), (False, True), (False, False)):
        page.set_pad(pad)
        page.set_start_up(start_up)
        shown = page.result()
        args = switches(Case("", [], pad=pad, start_up=start_up))
        native = run_program(program, [cartridge.name] + args, inputs)
        if shown["console"] != console_text(native.output):
            found.append(f"with the switches {args}, #console is not the program's")
        got = {name: page.download(href) for name, href in shown["downloads"]}
        want = {name: native.files[name] for name in images("normal_8k")}
        if got != want:
            found.append(f"with the switches {args}, downloads differ from the program's: of "
                         f"{ {n: len(b) for n, b in got.items()} } bytes, expected { {n: len(b) for n, b in want.items()} }")
        # With -s the map and the start are those of the images offered, and
        # no hint offers -s; -p alone changes nothing of them.
        expected = shown_part(program, cartridge.name, inputs[cartridge.name])
        if start_up:
            expected.update(offered_images_part(program, cartridge.name, native.files), start_up_mode=None,
                            start_up_hint="")
            shown = dict(shown, cells=[[c[0], c[1], c[2], None, c[4]] for c in shown["cells"]])
            expected["cells"] = [[c[0], c[1], c[2], None, c[4]] for c in expected["cells"]]
        for what in ("start", "starts", "cells"):
            if shown[what] != expected[what]:
                found.append(f"with the switches {args}, #{what} is not that of the images offered")
        if shown["start_up_hint"] != expected["start_up_hint"]:
            found.append(f"with the switches {args}, #start-up-hint is {shown['start_up_hint']!r}")
    return found


def offline_problems(page, downloads_read):
    found = []
    if page.resource_entries():
        found.append(f"resource entries besides the page: {page.resource_entries()}")
    others = [url for url in page.page_requests() if url != page.url and url not in downloads_read]
    if others:
        found.append(f"requests besides the page and the downloads read by the test: {others[:5]}")
    if "default-src 'none'" not in page.source():
        found.append("the page has no Content-Security-Policy that forbids loading")
    return found


def usability_problems(page, folder):
    """Labelled controls, a chooser that names the files run (chosen or
    dropped), one tab stop in the map with the arrow keys moving in it."""
    driver = page.driver
    found = []
    chosen = "return Array.from(document.getElementById('file-input').files, (file) => file.name)"
    page.drop([folder / "start_u4.crt", folder / "pair_U4.bin"])
    if driver.execute_script(chosen) != ["start_u4.crt", "pair_U4.bin"]:
        found.append(f"after a drop the chooser holds {driver.execute_script(chosen)}")
    page.choose([folder / "overwrites.crt", folder / "easy.crt"])
    if driver.execute_script(chosen) != ["overwrites.crt", "easy.crt"]:
        found.append(f"after a choice the chooser holds {driver.execute_script(chosen)}")
    for control in ("file-input", "pad", "startup", "menu", "menuname", "shown"):
        if not driver.find_elements("css selector", f'label[for="{control}"]'):
            found.append(f"#{control} has no label")
    stops = driver.find_elements("css selector", "#chip-map [tabindex='0']")
    if len(stops) != 1:
        found.append(f"the chip map has {len(stops)} tab stops, not 1")
    else:
        from selenium.webdriver.common.keys import Keys
        driver.execute_script("arguments[0].focus()", stops[0])
        driver.switch_to.active_element.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
        focused = driver.execute_script(
            "const c = document.activeElement; return [c.dataset.chip, c.dataset.bank, c.title,"
            " document.getElementById('cell-detail').textContent]")
        if focused[:2] != ["U3", "1"] or focused[2] != focused[3]:
            found.append(f"after Right, Down the focus is on {focused[:2]} with detail {focused[3]!r}")
    return found


# Where each bank's ruler stands against the rows it counts, and whether the
# program's texts stay inside their boxes.
LAYOUT = """
const box = (e) => e.getBoundingClientRect();
const parts = Array.from(document.querySelectorAll("#chip-map .map-part"), (part) => {
    const rulers = part.querySelectorAll(".ruler .banks");
    if (rulers.length !== 1)
        return {gap: null, numbers: []};
    const ruler = box(rulers[0]);
    const u4 = box(part.querySelector('[role="row"]'));
    const numbers = Array.from(part.querySelectorAll(".ruler .banks span"), (number) => {
        const cell = document.querySelector(`#chip-map [data-chip="U4"][data-bank="${number.textContent}"]`);
        return [Number(number.textContent), box(number).left - box(cell).left];
    });
    return {gap: u4.top - ruler.bottom, numbers};
});
const texts = ["console", "listing"].map((id) => {
    const e = document.getElementById(id);
    return [id, box(e).right <= window.innerWidth, e.scrollWidth > e.clientWidth, getComputedStyle(e).overflowX];
});
return {
    page: [document.documentElement.scrollWidth, window.innerWidth],
    parts, texts,
    cell: Math.min(...Array.from(document.querySelectorAll("#chip-map .bank"), (c) => box(c).width)),
};
"""


def layout_problems(page, folder, output):
    """At 1280 and at 390 pixels: no sideways scrolling of the page, every
    bank number over its bank and each ruler right over the rows it counts
    (one part of 64 banks on a wide screen, parts of 16 on a phone), the
    program's texts scrolling inside their boxes; screenshots of both."""
    found = []
    page.choose([folder / name for name in ("start_u3.crt", "overwrites.crt", "cut_short.crt")])
    for width, parts in ((1280, 1), (390, 4)):
        inner = page.set_width(width)
        if inner != width:
            found.append(f"a window of {width} px gives the page {inner} px")
        shown = page.driver.execute_script(LAYOUT)
        where = f"at {width} px"
        if shown["page"][0] > shown["page"][1]:
            found.append(f"{where} the page is {shown['page'][0]} px wide in {shown['page'][1]} px")
        if len(shown["parts"]) != parts:
            found.append(f"{where} the map has {len(shown['parts'])} parts, not {parts}")
        numbers = [number for part in shown["parts"] for number, _ in part["numbers"]]
        if numbers != list(range(0, BANK_COUNT, 8)):
            found.append(f"{where} the rulers count {numbers}")
        for part in shown["parts"]:
            if part["gap"] is None:
                found.append(f"{where} a part of the map has no ruler of its own")
            elif not 0 <= part["gap"] < 12 or any(abs(offset) > 2 for _, offset in part["numbers"]):
                found.append(f"{where} a ruler stands {part['gap']:.0f} px over its rows, its numbers "
                             f"{[round(offset) for _, offset in part['numbers']]} px off their banks")
        for name, inside, scrolls, overflow in shown["texts"]:
            if not inside or (width == 390 and not scrolls) or overflow not in ("auto", "scroll"):
                found.append(f"{where} #{name}: inside the page {inside}, scrolls sideways {scrolls}, "
                             f"overflow-x {overflow}")
        if shown["cell"] < 12:
            found.append(f"{where} a bank is {shown['cell']:.1f} px wide")
        page.screenshot(output / f"page-{width}.png")
    page.set_width(1280, 1400)
    return found


# ---- The run -------------------------------------------------------------------

def make_inputs(args, folder):
    subprocess.run([args.make_inputs, str(folder)], check=True)
    shutil.copyfile(args.example, folder / "easy.crt")
    for copy, original in COPIES.items():
        (folder / copy).parent.mkdir(exist_ok=True)
        shutil.copyfile(folder / original, folder / copy)
    (folder / "notes.txt").write_text("not a cartridge\n")
    (folder / "tool.prg").write_bytes(bytes([0x01, 0x08]) + bytes(range(256)) * 12)


def corpus_cases(corpus):
    files = sorted(p.name for p in Path(corpus).glob("*.crt")) if corpus else []
    cases = [Case(f"corpus {name}", [name]) for name in files]
    return cases, files


def all_at_once(files, folder, program, start_up=False):
    """The whole collection in one choice, with start-up code or without:
    the downloads are the chip images of every cartridge that the summary
    does not name as failed."""
    inputs = {name: (folder / name).read_bytes() for name in files}
    case = Case(f"corpus, all {len(files)} at once" + (" with start-up code" if start_up else ""), files,
                start_up=start_up, offered=tuple(files))
    result = run_program(program, files + switches(case), inputs)
    failed = set(re.findall(r"^ (.*): status \d+$", console_text(result.output), re.M))
    case.status = result.status
    case.downloads = images(*(name[:-4] for name in files if name not in failed))
    return case


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True, help="romtwine.html of the web build")
    parser.add_argument("--program", required=True, help="the native romtwine to compare with")
    parser.add_argument("--make-inputs", required=True, help="make_page_inputs")
    parser.add_argument("--example", required=True, help="examples/easy.crt")
    parser.add_argument("--output", required=True, help="folder for the screenshots")
    parser.add_argument("--corpus", help="run the real cartridges of this folder instead of the table")
    parser.add_argument("--readme-screenshot", help="only save the README's picture here")
    args = parser.parse_args()
    args.program = str(Path(args.program).resolve())
    output = Path(args.output)
    output.mkdir(parents=True, exist_ok=True)

    cases = CASES
    folder = None
    if args.corpus is not None:
        cases, files = corpus_cases(args.corpus)
        if not cases:
            print(f"skipped: no cartridge collection (*.crt) in {args.corpus}")
            return SKIPPED
        folder = Path(args.corpus)
        cases += [all_at_once(files, folder, args.program, start_up) for start_up in (False, True)]
    try:
        page = page_driver.Page(args.page, width=1280, height=1400)
    except page_driver.Unavailable as reason:
        print(f"skipped: {reason}")
        return SKIPPED

    with page, tempfile.TemporaryDirectory(prefix="romtwine-page-inputs-") as made:
        if folder is None:
            folder = Path(made)
            make_inputs(args, folder)
        if args.readme_screenshot:
            page.set_width(1280, 1160)
            page.choose([folder / name for name in ("easy.crt", "overwrites.crt", "cut_short.crt")])
            page.driver.execute_script("""
                document.querySelector('[data-chip=U3][data-bank="0"]').focus({preventScroll: true});
                document.getElementById("choose-heading").scrollIntoView();""")
            page.screenshot(args.readme_screenshot, whole=False)
            return 0
        failed = 0
        checked = 0

        def report(description, problems):
            nonlocal failed, checked
            print(f"{'FAIL' if problems else 'ok  '}  {description}")
            for problem in problems:
                print("      " + problem.replace("\n", "\n      "))
            failed += bool(problems)
            checked += 1

        instances = [page.instances()]
        for number, case in enumerate(cases, 1):
            report(case.description, run_case(page, case, folder, args.program))
            if number == 5:
                instances.append(page.instances())
            if case.drop and args.corpus is None:
                page.screenshot(output / "page-after-drop.png")
        if args.corpus is None:
            report("#shown: each cartridge picked gets its listing, start line and map",
                   shown_problems(page, folder, args.program))
            report("pad and start-up boxes ticked and cleared after a run", boxes_problems(page, folder, args.program))
            report("labels, the chooser, keyboard", usability_problems(page, folder))
            report("layout at 1280 and 390 pixels", layout_problems(page, folder, output))
        instances.append(page.instances())
        report(f"one WebAssembly instance, made at load (after load, 5 choices, all: {instances})",
               [] if instances == [1, 1, 1] else ["the page made more than one instance, or none at load"])
        report("no request besides the page", offline_problems(page, page.downloads_read))
    print(f"{checked - failed} passed, {failed} failed; screenshots in {output}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
