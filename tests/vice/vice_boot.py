#!/usr/bin/python3
"""Boots a cartridge (a .crt: a corpus file, or a menu's or -s's images
joined by romtwine) and optionally a program (a .prg, loaded and run as
VICE's autostart does) on VICE x64sc, presses keys at given times and
prints the text screen at others, as the VICE tests read it.

  vice_boot.py CARTRIDGE.crt [PROGRAM.prg] [--at SECONDS]... [--key SECONDS:KEY[+KEY]]...
               [--packages FOLDER]

--at 3 looks at 3 s after power-on (the default); --key 1.5:DOWN presses
CRSR DOWN 1.5 s after power-on for 60 ms, --key 2:LSHIFT+DOWN shift and
CRSR DOWN together. A screen is 25 lines of text (reversed cells between
[ and ]) and under it each cell's colour as a hex digit. The packages are those that
scripts/install_vice.sh installs, by default into build/vice."""

import argparse
import sys
from pathlib import Path

import vice_rig


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("files", nargs="+", help="a .crt, a .prg, or both")
    parser.add_argument("--at", type=float, action="append", help="seconds after power-on to print the screen")
    parser.add_argument("--key", action="append", default=[], help="SECONDS:KEY[+KEY...] (keys: " +
                        " ".join(sorted(vice_rig.KEYS)) + ")")
    parser.add_argument("--packages", default=str(Path(__file__).resolve().parents[2] / "build" / "vice"))
    options = parser.parse_args()
    cartridge = program = None
    for name in options.files:
        contents = Path(name).read_bytes()
        if name.lower().endswith(".prg"):
            program = contents
        else:
            cartridge = contents
    try:
        presses = [vice_rig.parse_press(text) for text in options.key]
    except ValueError as error:
        parser.error(str(error))
    looks = [vice_rig.frame_of_seconds(at) for at in (options.at or [3.0])]
    try:
        with vice_rig.Vice(options.packages) as vice:
            vice.boot(cartridge=cartridge, program=program)
            machines = vice.run(presses, looks)
    except vice_rig.Unavailable as error:
        print(f"vice_boot: {error}", file=sys.stderr)
        return 77
    for at, frame, machine in zip(options.at or [3.0], looks, machines):
        print(f"at {at:g} s (frame {frame}), CPU port: direction ${machine.cpu_port_direction:02X}, "
              f"latch ${machine.cpu_port_latch:02X}:")
        print(machine.screen().text(), end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
