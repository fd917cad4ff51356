#!/usr/bin/python3
"""Images that this build's program writes, booted on VICE x64sc (see
vice_rig.py), one case a run:

  menu.screens         a menu of the collection's cartridges and a program:
                       VICE shows, a second after power-on and after keys,
                       the screen that the test-side C64 shows at the same
                       times after the same keys (menu_picture)
  menu.long_screens    the same for a menu of 30 programs, moved down the list
  menu.entry.N.NAME    entry N of that menu, started by keys: some seconds
                       later the screen of the cartridge booted alone at the
                       same time after its start; for the program, the text
                       and colours that it writes
  startup.NAME         the -s images of a collection cartridge, joined: the
                       screen of the cartridge booted alone
  convert.NAME         an EasyFlash cartridge of the collection converted
                       and joined back: the screen of the original

Where a cartridge shows the EasyFlash's own registers and RAM
($DE00-$DFFF), those cells are left out (HARDWARE_CELLS). Cases of
known_open show what VICE showed and report skipped until they pass.

  vice_test.py --list
  vice_test.py CASE --packages FOLDER --program ROMTWINE --picture MENU_PICTURE --corpus FOLDER --work FOLDER
  vice_test.py --all --results FOLDER --packages ... --work FOLDER
  vice_test.py CASE --results FOLDER

A case runs alone in a Chromium of its own; --all runs every case in one,
the screens of a cartridge booted alone shared between the cases, and
writes each case's outcome to RESULTS/CASE, which CASE --results reports
(the ctest tests: one run of all, then a test for each case).

Exit status 0 passed, 1 failed, 77 skipped (no Chromium, chromedriver,
Selenium or packages; no collection; a case of known_open)."""

import argparse
import shutil
import subprocess
import sys
import time
import traceback
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import vice_rig  # noqa: E402
from vice_rig import Press, frame_of_seconds  # noqa: E402

SKIPPED = 77

# The collection's cartridges that a menu takes (normal ones of bank 0
# alone: 8K, 16K, Ultimax), in the menu's order, then the test program.
MENU_CARTRIDGES = ["C64_carts_8kgame.crt", "C64_carts_16kgame.crt", "CPU_cpuport_initvalue.crt",
                   "testbench_selftest_c64-pass.crt", "VICII_lp-trigger_lpcart.crt"]
PROGRAM_NAME = "vice_test.prg"

# The collection's cartridges that -s serves.
STARTUP_CARTRIDGES = ["C64_autostart_defaults_test.crt", "C64_carts_16kgame.crt", "C64_carts_8kgame.crt",
                      "C64_carts_ef-eapi_test-eapi.crt", "C64_carts_ef-test_ef_test.crt",
                      "C64_carts_ocean_ocean.crt", "C64_carts_romram.crt", "C64_carts_ultimax_16k-vic-ef.crt",
                      "C64_carts_ultimax_8k-vic-ef.crt", "C64_carts_ultimax_ultimax-ef.crt",
                      "C64_carts_ultimax_ultimax-vic-ef.crt", "CPU_cpuport_initvalue.crt",
                      "VICII_lp-trigger_lpcart.crt", "testbench_selftest_c64-pass.crt"]

# The collection's EasyFlash cartridges (hardware type 32).
EASYFLASH_CARTRIDGES = ["C64_autostart_defaults_test.crt", "C64_carts_ef-eapi_test-eapi.crt",
                        "C64_carts_ef-test_ef_test.crt", "C64_carts_romram.crt", "C64_carts_tamtest_tamtest.crt",
                        "C64_carts_ultimax_16k-vic-ef.crt", "C64_carts_ultimax_8k-vic-ef.crt",
                        "C64_carts_ultimax_ultimax-ef.crt", "C64_carts_ultimax_ultimax-vic-ef.crt"]

def cells(line, column, count):
    """`count` cells from (line, column) on, as the screen holds them."""
    runs = []
    while count > 0:
        end = min(40, column + count)
        runs.append((line, column, end))
        count -= end - column
        line, column = line + 1, 0
    return runs


# Cells that show $DE00-$DFFF, the EasyFlash's registers and RAM, which a
# cartridge on its own hardware does not have: (line, first column, end
# column), left out of the comparison.
# The memory maps of the 8K and 16K cartridges: the columns DE- and DF- of
# their I/O rows. The Ocean cartridge: the lines DE00 and DF00 (the first
# bytes of each page in hex), and both pages as screen codes, 256 cells
# from line 10 and from line 17.
IO_ROWS = [(line, 28, 36) for line in (14, 16, 18)]
HARDWARE_CELLS = {
    "C64_carts_8kgame.crt": IO_ROWS,
    "C64_carts_16kgame.crt": IO_ROWS,
    "C64_carts_ocean_ocean.crt": cells(0, 0, 80) + cells(10, 0, 256) + cells(17, 0, 256),
}

# Cases that show today what they should not; each reports skipped with
# its reason until it passes, and then fails until it is taken off here.
known_open = {
}

# When the screens are compared: seconds after power-on or after the start.
LOOKS = (4.0, 8.0)

# Keys as a user presses them: held 3 frames (60 ms), 12 frames apart,
# from a second after power-on, when the menu is up.
FIRST_KEY = frame_of_seconds(1.0)
KEY_HOLD = 3
KEY_GAP = 12


def test_program():
    """A BASIC program (10 SYS2061) that clears the screen to spaces in
    green, writes its text on line 12 in colours 1-15, and waits; and that
    screen as VICE shows it."""
    text = "ROMTWINE TEST PROGRAM"
    codes = bytes(ord(c) - 64 if c.isalpha() else ord(c) for c in text)
    colours = bytes(column % 15 + 1 for column in range(len(text)))
    line = 12
    start, screen, colour_ram = 0x0801, 0x0400 + line * 40, 0xD800 + line * 40
    code = bytes([0x0B, 0x08, 0x0A, 0x00, 0x9E]) + b"2061" + bytes([0, 0, 0])
    code += bytes([0xA2, 0x00, 0xA9, 0x20, 0x9D, 0x00, 0x04, 0x9D, 0x00, 0x05, 0x9D, 0x00, 0x06, 0x9D, 0x00, 0x07,
                   0xA9, 0x05, 0x9D, 0x00, 0xD8, 0x9D, 0x00, 0xD9, 0x9D, 0x00, 0xDA, 0x9D, 0x00, 0xDB,
                   0xE8, 0xD0, 0xE1])  # $080D: clear the screen, all of colour RAM green
    data = start + len(code) + 20  # after the 17 bytes of the text's loop and the JMP
    code += bytes([0xA2, len(text) - 1,
                   0xBD, data & 0xFF, data >> 8, 0x9D, screen & 0xFF, screen >> 8,
                   0xBD, (data + len(text)) & 0xFF, (data + len(text)) >> 8, 0x9D, colour_ram & 0xFF, colour_ram >> 8,
                   0xCA, 0x10, 0xF1])  # the text and its colours
    wait = start + len(code)
    code += bytes([0x4C, wait & 0xFF, wait >> 8])
    assert start + len(code) == data
    code += codes + colours
    lines = [" " * 40] * 25
    lines[line] = text.ljust(40)
    colour_rows = [[5] * 40 for _ in range(25)]
    colour_rows[line][:len(text)] = list(colours)
    expected = vice_rig.Screen(lines, [[False] * 40 for _ in range(25)], colour_rows)
    return bytes([start & 0xFF, start >> 8]) + code, expected


def in_menu_order(files):
    """The files as the menu shows them, A to Z by their names (the file's
    name less its ending, upper case, '_' a blank), equal names as given."""
    return sorted(files, key=lambda file: Path(file).stem.upper().replace("_", " "))


def case_names():
    names = ["menu.screens", "menu.long_screens"]
    for number, name in enumerate(in_menu_order(MENU_CARTRIDGES + [PROGRAM_NAME]), 1):
        names.append(f"menu.entry.{number}.{name}")
    names += [f"startup.{name}" for name in STARTUP_CARTRIDGES]
    names += [f"convert.{name}" for name in EASYFLASH_CARTRIDGES]
    return names


class Failed(Exception):
    pass


class Run:
    """One case's run: its work folder, the VICE session, and the screens
    of the collection's cartridges booted alone, which cases share."""

    def __init__(self, options, vice, work, alone_screens):
        self.options = options
        self.vice = vice
        self.work = work
        self.corpus = Path(options.corpus)
        self.alone_screens = alone_screens

    def romtwine(self, *arguments):
        run = subprocess.run([self.options.program, *arguments], cwd=self.work, stdin=subprocess.DEVNULL,
                             capture_output=True)
        if run.returncode != 0:
            raise Failed(f"romtwine {' '.join(arguments)} ended with status {run.returncode}:\n"
                         + run.stdout.decode(errors="replace"))

    def corpus_file(self, name):
        """The collection's file copied into the work folder."""
        source = self.corpus / name
        if not source.is_file():
            raise Skipped(f"no {name} in {self.corpus}")
        shutil.copyfile(source, self.work / name)
        return name

    def joined(self, stem):
        """STEM_U4.bin and STEM_U3.bin joined into STEM.crt by the program."""
        self.romtwine(f"{stem}_U4.bin", f"{stem}_U3.bin")
        return (self.work / f"{stem}.crt").read_bytes()

    def menu(self):
        names = [self.corpus_file(name) for name in MENU_CARTRIDGES]
        program, _ = test_program()
        (self.work / PROGRAM_NAME).write_bytes(program)
        self.romtwine(*names, PROGRAM_NAME, "-m", "collection")
        return self.joined("collection")

    def screens(self, cartridge=None, presses=(), looks=()):
        self.vice.boot(cartridge=cartridge)
        return [machine.screen() for machine in self.vice.run(presses, looks)]

    def alone(self, name):
        """The cartridge of the collection booted alone: its screens at LOOKS."""
        if name not in self.alone_screens:
            self.alone_screens[name] = self.screens((self.corpus / name).read_bytes(),
                                                    looks=[frame_of_seconds(at) for at in LOOKS])
        return self.alone_screens[name]


class Skipped(Exception):
    pass


def menu_presses(downs, then=()):
    """CRSR DOWN `downs` times from FIRST_KEY, then the chords of `then`:
    the presses and the frame after the last one's release."""
    presses, frame = [], FIRST_KEY
    for chord in [["DOWN"]] * downs + list(then):
        press = Press(frame, chord, KEY_HOLD)
        presses.append(press)
        frame = press.done() + KEY_GAP
    return presses, frame


def test_side_screen(run, stem, presses, frame):
    """The test-side C64's screen of the menu images at `frame` after the
    same presses, in the same text."""
    arguments = [run.options.picture, f"{stem}_U4.bin", f"{stem}_U3.bin", "--colours",
                 "--at", str(frame * 1000 / vice_rig.FRAMES_PER_SECOND)]
    for press in presses:
        downs = {key: at for at, _, what, key in press.events() if what == "down"}
        ups = {key: at for at, _, what, key in press.events() if what == "up"}
        for key in press.keys:
            ms = [at * 1000 / vice_rig.FRAMES_PER_SECOND for at in (downs[key], ups[key])]
            arguments += ["--key", f"{ms[0]}:{ms[1]}:{key}"]
    return subprocess.run(arguments, cwd=run.work, capture_output=True, check=True, text=True).stdout


def compare(seen, expected, what, leave_out=frozenset()):
    """'' when the screens agree outside the cells left out, else both."""
    if seen.text(leave_out) == expected.text(leave_out):
        return ""
    return f"{what}:\n--- VICE shows\n{seen.text(leave_out)}--- where it should show\n{expected.text(leave_out)}"


# What menu.screens and menu.long_screens look at: the screen half a
# second after the keys, each sequence a boot of its own.
SHORT_SEQUENCES = [
    ("a second after power-on", 0, ()),
    ("after CRSR DOWN twice", 2, ()),
    ("after CRSR DOWN five times and SHIFT + CRSR DOWN", 5, [["LSHIFT", "DOWN"]]),
    ("after CRSR DOWN seven times, past the last entry", 7, ()),
]
LONG_SEQUENCES = [
    ("after CRSR DOWN 26 times, the list moved on", 26, ()),
    ("after CRSR DOWN 31 times and SHIFT + CRSR DOWN 8 times", 31, [["LSHIFT", "DOWN"]] * 8),
]


def menu_screens(run, stem, sequences):
    failures = []
    cartridge = (run.work / f"{stem}.crt").read_bytes()
    for what, downs, then in sequences:
        presses, frame = menu_presses(downs, then)
        frame += frame_of_seconds(0.5)
        seen = run.screens(cartridge, presses, [frame])[0]
        expected = test_side_screen(run, stem, presses, frame)
        if seen.text() != expected:
            failures.append(f"{what} (frame {frame}):\n--- VICE shows\n{seen.text()}"
                            f"--- the test-side C64 shows\n{expected}")
    return "\n".join(failures)


def long_menu(run):
    """A menu of 30 copies of the test program, more than a screen shows."""
    program, _ = test_program()
    names = [f"program{number:02}.prg" for number in range(1, 31)]
    for name in names:
        (run.work / name).write_bytes(program)
    run.romtwine(*names, "-m", "long")
    run.joined("long")


def menu_entry(run, number, name):
    cartridge = run.menu()
    presses, _ = menu_presses(number - 1)
    start = Press(presses[-1].done() + KEY_GAP if presses else FIRST_KEY, ["RETURN"], KEY_HOLD)
    looks = [start.frame + frame_of_seconds(at) for at in LOOKS]
    seen = run.screens(cartridge, presses + [start], looks)
    if name == PROGRAM_NAME:
        expected = [test_program()[1]] * len(LOOKS)
    else:
        expected = run.alone(name)
    return "\n".join(filter(None, (compare(s, e, f"{at:g} s after RETURN", HARDWARE_CELLS.get(name, ()))
                                   for s, e, at in zip(seen, expected, LOOKS))))


def images_joined(run, name, *switches):
    """The cartridge converted (with the switches) and joined back."""
    run.corpus_file(name)
    run.romtwine(name, *switches)
    for chip in ("U4", "U3"):
        (run.work / f"{name[:-4]}_{chip}.bin").rename(run.work / f"images_{chip}.bin")
    return run.joined("images")


def booted_as_alone(run, name, *switches):
    cartridge = images_joined(run, name, *switches)
    seen = run.screens(cartridge, looks=[frame_of_seconds(at) for at in LOOKS])
    expected = run.alone(name)
    return "\n".join(filter(None, (compare(s, e, f"{at:g} s after power-on", HARDWARE_CELLS.get(name, ()))
                                   for s, e, at in zip(seen, expected, LOOKS))))


def run_case(run, case):
    group, _, rest = case.partition(".")
    if case == "menu.screens":
        run.menu()
        return menu_screens(run, "collection", SHORT_SEQUENCES)
    if case == "menu.long_screens":
        long_menu(run)
        return menu_screens(run, "long", LONG_SEQUENCES)
    if group == "menu":
        number, _, name = rest[len("entry."):].partition(".")
        return menu_entry(run, int(number), name)
    if group == "startup":
        return booted_as_alone(run, rest, "-s")
    return booted_as_alone(run, rest)


def outcome(run, case):
    """The case run: its exit status and what it prints."""
    try:
        failure = run_case(run, case)
    except Skipped as reason:
        return SKIPPED, f"skipped: {reason}"
    except Failed as failure_text:
        failure = str(failure_text)
    except Exception:  # noqa: BLE001 - the rig or a tool broke: this case fails, the others go on
        failure = traceback.format_exc()
    if case in known_open:
        if failure:
            return SKIPPED, f"{failure}\nskipped: known open: {known_open[case]}"
        return 1, f"{case} now shows what it should: take it off known_open in {__file__}"
    if failure:
        return 1, failure
    return 0, "passed" + left_out(case)


def left_out(case):
    """What a case that passed did not compare, in words."""
    runs = HARDWARE_CELLS.get(case.rpartition(".crt")[0].split(".")[-1] + ".crt")
    if not runs:
        return ""
    shown = ", ".join(f"line {line} columns {first}-{end - 1}" for line, first, end in runs)
    return f", leaving out the cells that show the EasyFlash's own $DE00-$DFFF: {shown}"


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    path.mkdir(parents=True)
    return path


def run_all(options, cases):
    """Every case in one VICE session, each one's outcome written to
    RESULTS/CASE: its status on the first line, then what it prints."""
    results = fresh_folder(Path(options.results))
    outcomes = {}
    try:
        if not Path(options.corpus).is_dir():
            raise vice_rig.Unavailable(f"no cartridge collection at {options.corpus}")
        with vice_rig.Vice(options.packages) as vice:
            alone_screens = {}
            for case in cases:
                started = time.monotonic()
                run = Run(options, vice, fresh_folder(Path(options.work) / case), alone_screens)
                outcomes[case] = outcome(run, case)
                print(f"{case}: {time.monotonic() - started:.1f} s", flush=True)
    except vice_rig.Unavailable as reason:
        for case in cases:
            (results / case).write_text(f"{SKIPPED}\nskipped: {reason}\n")
        print(f"skipped: {reason}")
        return SKIPPED
    for case, (status, text) in outcomes.items():
        (results / case).write_text(f"{status}\n{text}\n")
    return 0


def reported(options, case):
    """The outcome that run_all wrote for the case."""
    try:
        status, _, text = (Path(options.results) / case).read_text().partition("\n")
    except OSError:
        print(f"no outcome of {case} in {options.results}: the run of all cases did not get to it")
        return 1
    print(text, end="")
    return int(status)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("case", nargs="?")
    parser.add_argument("--list", action="store_true", help="print the cases' names, one a line")
    parser.add_argument("--all", action="store_true", help="run every case, writing the outcomes to --results")
    parser.add_argument("--results", help="with --all, where the outcomes go; with a case, where to read its one")
    parser.add_argument("--packages")
    parser.add_argument("--program")
    parser.add_argument("--picture")
    parser.add_argument("--corpus")
    parser.add_argument("--work")
    options = parser.parse_args()
    if options.list:
        print("\n".join(case_names()))
        return 0
    if not options.all and options.case not in case_names():
        parser.error(f"no case {options.case!r}")
    if options.case and options.results:
        return reported(options, options.case)
    if options.all:
        return run_all(options, case_names())
    if not Path(options.corpus).is_dir():
        print(f"skipped: no cartridge collection at {options.corpus}")
        return SKIPPED
    try:
        with vice_rig.Vice(options.packages) as vice:
            status, text = outcome(Run(options, vice, fresh_folder(Path(options.work)), {}), options.case)
    except vice_rig.Unavailable as reason:
        status, text = SKIPPED, f"skipped: {reason}"
    print(text)
    return status


if __name__ == "__main__":
    sys.exit(main())
