#!/usr/bin/python3
"""The offline page, romtwine.html, in headless Chromium opened as a file://
URL. Each case of the table gives the page files as a user would (chosen in
the file input, or dropped on the page), and everything the page shows is
compared with what this build's program prints and writes for the same
input, run here: the console texts, the status, the downloads' names and
bytes, the listing and the chip map drawn from its rows.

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


@dataclass
class Case:
    description: str
    files: list               # names in the inputs folder
    run: str                  # what the page runs: "convert", "join" or "nothing"
    pad: bool = False         # with "pad to 512 kB" checked
    drop: bool = False        # dropped on the page instead of chosen in the file input
    status: int = None        # the program's status that the case is about (None: any)
    overwritten: tuple = ()   # the map's overwritten cells, (chip, bank)


CASES = [
    Case("easy.crt", ["easy.crt"], "convert", status=0),
    Case("easy.crt padded", ["easy.crt"], "convert", pad=True, status=0),
    Case("cut short", ["cut_short.crt"], "convert", status=16),
    Case("bad signature", ["bad_signature.crt"], "convert", status=4),
    Case("listing with overwrites, dropped", ["overwrites.crt"], "convert", drop=True, status=0,
         overwritten=(("U4", 0),)),
    Case("header not EasyFlash", ["other_hardware.crt"], "convert", status=0),
    Case("name starting with a dash", ["-h.crt"], "convert", status=0),
    Case("name with blanks and UTF-8", ["große Spiele.crt"], "convert", status=0),
    Case("join", ["pair_U4.bin", "pair_U3.bin"], "join", status=0),
    Case("join, dropped U3 first", ["pair_U3.bin", "pair_U4.bin"], "join", drop=True, status=0),
    Case("blank join", ["blank_U4.bin", "blank_U3.bin"], "join", status=8),
    Case("a chip image alone", ["pair_U4.bin"], "nothing"),
    Case("a .crt with a chip image", ["easy.crt", "pair_U3.bin"], "nothing"),
    Case("chip images of two names", ["pair_U4.bin", "blank_U3.bin"], "nothing"),
]

# Copies of the generated inputs under names a user may have.
COPIES = {"-h.crt": "easy.crt", "große Spiele.crt": "overwrites.crt"}


# ---- The program, run natively on the same input ----------------------------

@dataclass
class Run:
    status: int
    output: bytes
    written: dict  # name -> bytes of every file the run left beside its inputs


def run_program(program, args, inputs):
    with tempfile.TemporaryDirectory(prefix="romtwine-native-") as folder:
        for name, data in inputs.items():
            (Path(folder) / name).write_bytes(data)
        done = subprocess.run([program, *args], cwd=folder, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, timeout=60)
        written = {p.name: p.read_bytes() for p in Path(folder).iterdir() if p.name not in inputs}
    return Run(done.returncode, done.stdout, written)


def prompt_name(name):
    """The name as typed at a prompt, where a leading '-' would make a switch."""
    return "./" + name if name.startswith("-") else name


def console_text(output):
    return output.decode("utf-8", errors="replace").replace("\a", "")


# ---- The chip map, from the listing's rows --------------------------------

HEADING = "    offset bank   load  size chip     at"
ROW = re.compile(r" *(\d+) +(\d+)  \$([0-9A-F]{4}) +(\d+) +(U4|U3) \$([0-9A-F]{5})(  overwrites)?")


def map_cells(listing):
    """[chip, bank, state, title] per cell: the rows after the heading, each
    touching the 8 KiB banks of its chip from "at" for "size" bytes."""
    lines = listing.split("\n")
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
    cells = []
    for chip in CHIPS:
        for bank in range(BANK_COUNT):
            packets = touching[chip, bank]
            state = ("overwritten" if any(p.endswith("overwrites") for p in packets)
                     else "written" if packets else "blank")
            cells.append([chip, bank, state, "\n".join([f"{chip} bank {bank}: {state}", *packets])])
    return cells


# ---- What the page must show ------------------------------------------------

def expected_page(case, inputs, program):
    """status, console, listing, downloads (name -> bytes) and cells."""
    expected = {"status": None, "console": "", "listing": "", "downloads": {}, "cells": map_cells("")}
    if case.run == "convert":
        name = prompt_name(case.files[0])
        conversion = run_program(program, [name] + (["-p"] if case.pad else []), inputs)
        listing = console_text(run_program(program, [name, "-l"], inputs).output)
        result = conversion
    elif case.run == "join":
        stem = next(n for n in case.files if n.endswith("_U4.bin"))[:-len("_U4.bin")]
        result = run_program(program, [prompt_name(stem + ".crt"), "-j"], inputs)
        listing = ""
        if result.status == 0:
            (joined,) = result.written
            listing = console_text(run_program(program, [prompt_name(joined), "-l"], result.written).output)
    else:
        return expected
    expected.update(status=str(result.status), console=console_text(result.output), listing=listing,
                    downloads=result.written if result.status == 0 else {}, cells=map_cells(listing))
    return expected


def differences(case, shown, expected, page):
    """The ways the page differs from what it must show, in words."""
    found = []

    def differ(what, got, want):
        if got != want:
            found.append(f"{what}:\n    page:     {got!r}\n    expected: {want!r}")

    differ("data-status", shown["status"], expected["status"])
    if case.status is not None:
        differ("the program's status for this case", expected["status"], str(case.status))
    text = shown["status_text"]
    if expected["status"] is None:
        if not text or text.startswith("Status"):
            found.append(f"#status should hold the page's own message, holds {text!r}")
    elif not text.startswith(f"Status {expected['status']}: ") or len(text) < 20:
        found.append(f"#status should say what status {expected['status']} means, says {text!r}")
    differ("#console", shown["console"], expected["console"])
    differ("#listing", shown["listing"], expected["listing"])
    names = [name for name, _ in shown["downloads"]]
    differ("download names", sorted(names), sorted(expected["downloads"]))
    for name, href in shown["downloads"]:
        if name in expected["downloads"]:
            data = page.download(href)
            if data != expected["downloads"][name]:
                found.append(f"download {name}: {len(data)} bytes differ from the program's "
                             f"{len(expected['downloads'][name])}")
    if shown["cells"] != expected["cells"]:
        wrong = [f"{w[:3]} != {e[:3]}" if w[:3] != e[:3] else f"{w[0]} {w[1]} title {w[3]!r} != {e[3]!r}"
                 for w, e in zip(shown["cells"], expected["cells"]) if w != e]
        if len(shown["cells"]) != len(expected["cells"]):
            wrong.insert(0, f"{len(shown['cells'])} cells, expected {len(expected['cells'])}")
        found.append("chip map:\n    " + "\n    ".join(wrong[:8]))
    overwritten = tuple((c[0], c[1]) for c in expected["cells"] if c[2] == "overwritten")
    if case.overwritten:
        differ("overwritten cells for this case", overwritten, case.overwritten)
    return found


def run_case(page, case, folder, program):
    paths = [folder / name for name in case.files]
    inputs = {p.name: p.read_bytes() for p in paths}
    expected = expected_page(case, inputs, program)
    page.set_pad(case.pad)
    (page.drop if case.drop else page.choose)(paths)
    return differences(case, page.result(), expected, page)


# ---- Checks of the page as a whole -------------------------------------------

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


def usability_problems(page, folder, output):
    """A labelled input, one tab stop in the map with the arrow keys moving in
    it, and a phone-sized screen without sideways scrolling of the page."""
    driver = page.driver
    found = []
    page.choose([folder / "overwrites.crt"])
    for control in ("file-input", "pad"):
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
    driver.set_window_size(375, 740)
    width = driver.execute_script(
        "return [document.documentElement.scrollWidth, window.innerWidth,"
        " Math.min(...Array.from(document.querySelectorAll('#chip-map .bank'),"
        " (c) => c.getBoundingClientRect().width))]")
    if width[0] > width[1] or width[2] < 12:
        found.append(f"on a phone: page {width[0]} px wide in {width[1]} px, cells {width[2]:.1f} px")
    driver.execute_script("document.getElementById('result-heading').scrollIntoView()")
    page.screenshot(output / "page-on-a-phone.png")
    return found


# ---- The run -------------------------------------------------------------------

def make_inputs(args, folder):
    subprocess.run([args.make_inputs, str(folder)], check=True)
    shutil.copyfile(args.example, folder / "easy.crt")
    for copy, original in COPIES.items():
        shutil.copyfile(folder / original, folder / copy)


def corpus_cases(corpus):
    files = sorted(p.name for p in Path(corpus).glob("*.crt")) if corpus else []
    return [Case(f"corpus {name}", [name], "convert") for name in files]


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
        cases = corpus_cases(args.corpus)
        if not cases:
            print(f"skipped: no cartridge collection (*.crt) in {args.corpus}")
            return SKIPPED
        folder = Path(args.corpus)
    try:
        page = page_driver.Page(args.page, width=1000, height=1500)
    except page_driver.Unavailable as reason:
        print(f"skipped: {reason}")
        return SKIPPED

    with page, tempfile.TemporaryDirectory(prefix="romtwine-page-inputs-") as made:
        if folder is None:
            folder = Path(made)
            make_inputs(args, folder)
        if args.readme_screenshot:
            page.drop([folder / "overwrites.crt"])
            page.driver.execute_script("document.querySelector('[data-chip=U4][data-bank=\"0\"]').focus()")
            page.screenshot(args.readme_screenshot)
            return 0
        failed = 0
        for case in cases:
            problems = run_case(page, case, folder, args.program)
            if case.drop and case.run == "convert" and args.corpus is None:
                page.screenshot(output / "page-after-drop.png")
            print(f"{'FAIL' if problems else 'ok  '}  {case.description}")
            for problem in problems:
                print("      " + problem.replace("\n", "\n      "))
            failed += bool(problems)
        whole = offline_problems(page, page.downloads_read)
        checked = "no request besides the page"
        if args.corpus is None:
            whole += usability_problems(page, folder, output)
            checked += "; labels, keyboard, phone-sized screen"
        print(f"{'FAIL' if whole else 'ok  '}  {checked}")
        for problem in whole:
            print("      " + problem)
        failed += bool(whole)
    print(f"{len(cases) + 1 - failed} passed, {failed} failed; screenshots in {output}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
