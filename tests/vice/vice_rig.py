"""VICE x64sc for the tests: EmulatorJS's VICE core in headless Chromium
(Debian's chromium, chromium-driver and python3-selenium), served from a
local HTTP server on 127.0.0.1 that the rig starts and stops, offline.

Time is counted in emulated frames (PAL: 19,656 cycles a frame), run one
a tick of the page's frame clock, flat out, so that a run is the same run
every time. The screen is read from the C64's RAM in the emulator's save
state, as the test-side C64 reads its own (tests/support/c64_screen.cpp).

The packages are those that scripts/install_vice.sh puts into a folder;
Chromium and chromedriver are found on PATH, or named by the environment
variables ROMTWINE_CHROMIUM and ROMTWINE_CHROMEDRIVER."""

import base64
import functools
import http.server
import io
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import zipfile
from pathlib import Path

CYCLES_PER_SECOND = 985248
CYCLES_PER_FRAME = 19656
FRAMES_PER_SECOND = CYCLES_PER_SECOND / CYCLES_PER_FRAME

# Where the colour RAM lies in the VIC-II module of this core's snapshots.
COLOUR_RAM_AT = 761

PAGE = Path(__file__).with_name("vice_page.html")

# The core's options: a PAL C64, the faster of its SIDs, and every key of
# the PC's keyboard to the C64's (none kept for the joypad).
OPTIONS = {"vice_c64_model": "C64 PAL", "vice_sid_engine": "FastSID",
           "vice_physical_keyboard_pass_through": "enabled"}

# Power-on RAM in its fixed pattern, and keys at a fixed moment of a frame:
# two runs give the same RAM byte for byte.
COMMAND = "x64sc -raminitrandomchance 0 -seed 1"

# C64 keys by their names here, as KeyboardEvent key, code and keyCode of
# the PC key that VICE's positional map puts there.
KEYS = {
    "RETURN": ("Enter", "Enter", 13),
    "DOWN": ("ArrowDown", "ArrowDown", 40),
    "UP": ("ArrowUp", "ArrowUp", 38),
    "RIGHT": ("ArrowRight", "ArrowRight", 39),
    "LEFT": ("ArrowLeft", "ArrowLeft", 37),
    "RUNSTOP": ("Escape", "Escape", 27),
    "HOME": ("Home", "Home", 36),
    "SPACE": (" ", "Space", 32),
    "LSHIFT": ("Shift", "ShiftLeft", 16),
    "F1": ("F1", "F1", 112),
}
for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
    KEYS[letter] = (letter.lower(), "Key" + letter, ord(letter))
for digit in "0123456789":
    KEYS[digit] = (digit, "Digit" + digit, ord(digit))


class Unavailable(Exception):
    """Chromium, chromedriver, Selenium or the packages are missing: the caller skips."""


def frame_of_seconds(seconds):
    return round(seconds * FRAMES_PER_SECOND)


def _find(variable, *names):
    if os.environ.get(variable):
        if not os.path.isfile(os.environ[variable]):
            raise Unavailable(f"no {os.environ[variable]} ({variable})")
        return os.environ[variable]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise Unavailable(f"none of {', '.join(names)} on PATH (or set {variable})")


class _Core:
    """The core's file that the page asked for, and the same files
    unpacked and zipped without compression, which EmulatorJS opens in a
    tenth of the time that it takes to unpack the package's 7z archive."""

    def __init__(self):
        self.path = None
        self.stored_zip = None


class _Files(http.server.SimpleHTTPRequestHandler):
    """The page at /, EmulatorJS and the core under /data/, nothing else."""

    def __init__(self, *args, packages, core, **kwargs):
        self.packages = packages
        self.core = core
        super().__init__(*args, directory=str(packages), **kwargs)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path.startswith("/data/cores/") and path.endswith("-wasm.data"):
            self.core.path = path
            if self.core.stored_zip is not None:
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(self.core.stored_zip)))
                self.end_headers()
                self.wfile.write(self.core.stored_zip)
                return
        super().do_GET()

    def end_headers(self):
        # Every boot reads the files afresh: the core's file changes.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def translate_path(self, path):
        path = path.split("?", 1)[0].split("#", 1)[0]
        if path in ("/", "/vice_page.html"):
            return str(PAGE)
        if path.startswith("/data/") and ".." not in path:
            return str(self.packages / path.lstrip("/"))
        return str(self.packages / "not-here")

    def log_message(self, *args):
        pass


class Screen:
    """The text screen: 25 lines of 40 characters (reversed cells between
    [ and ]), and the colour of each cell as a hex digit."""

    def __init__(self, lines, reversed_cells, colours):
        self.lines = lines
        self.reversed = reversed_cells
        self.colours = colours

    def text(self, leave_out=()):
        """The picture and the colours, as the test-side tool prints them;
        the cells of leave_out, (line, first column, end column), show as
        ~ with colour -."""
        out = {(line, column) for line, first, end in leave_out for column in range(first, end)}
        shown = []
        for number, line in enumerate(self.lines):
            picture = ""
            in_reverse = False
            for column, character in enumerate(line):
                reversed_cell = self.reversed[number][column] and (number, column) not in out
                if reversed_cell != in_reverse:
                    picture += "[" if reversed_cell else "]"
                in_reverse = reversed_cell
                picture += "~" if (number, column) in out else character
            if in_reverse:
                picture += "]"
            shown.append("|" + picture + "|")
        for number, colours in enumerate(self.colours):
            shown.append("".join("-" if (number, column) in out else "%X" % colour
                                 for column, colour in enumerate(colours)))
        return "\n".join(shown) + "\n"


def character_of(code):
    """The character a screen code shows with the upper case set, as ASCII,
    read as the test-side C64 reads it."""
    code &= 0x7F
    if code == 0:
        return "@"
    if code <= 26:
        return chr(ord("A") + code - 1)
    if code == 27:
        return "["
    if code == 29:
        return "]"
    if 0x20 <= code <= 0x3F:
        return chr(code)
    return "~"


def _modules(snapshot):
    """The modules of a VICE snapshot by name: their bodies."""
    magic = b"VICE Snapshot File\x1a"
    if not snapshot.startswith(magic):
        raise ValueError("no VICE snapshot in the save state")
    at = len(magic) + 2 + 16  # the format's version, the machine's name
    if snapshot[at:at + 13] == b"VICE Version\x1a":
        at += 13 + 4 + 4  # VICE's version and its revision
    modules = {}
    while at + 22 <= len(snapshot):
        name = snapshot[at:at + 16].rstrip(b"\0").decode("latin-1")
        size = struct.unpack_from("<I", snapshot, at + 18)[0]
        if size < 22:
            break
        modules[name] = snapshot[at + 22:at + size]
        at += size
    return modules


def _vice_snapshot(state):
    """The VICE snapshot inside a RetroArch save state: its MEM block."""
    if state.startswith(b"RASTATE"):
        at = 8
        while at + 8 <= len(state):
            tag = state[at:at + 4]
            size = struct.unpack_from("<I", state, at + 4)[0]
            if tag == b"MEM ":
                return state[at + 8:at + 8 + size]
            at += 8 + ((size + 7) & ~7)
        raise ValueError("no MEM block in the save state")
    return state


class Machine:
    """The C64's memory and registers from a save state."""

    def __init__(self, state):
        modules = _modules(_vice_snapshot(state))
        memory = modules["C64MEM"]
        self.cpu_port_latch = memory[0]
        self.cpu_port_direction = memory[1]
        self.ram = memory[4:4 + 0x10000]
        self.vic = modules["VIC-II"]
        self.cia2 = modules["CIA2"]
        self.modules = modules

    def d018(self):
        return self._vic_register(0x18)

    def _vic_register(self, number):
        # The VIC-II module of this core: a byte, then the 64 registers.
        return self.vic[1 + number]

    def vic_bank_base(self):
        # CIA 2: port A's latch and its direction register, first two bytes.
        port_a, direction = self.cia2[0], self.cia2[2]
        lines = (port_a | ~direction) & 3
        return (3 - lines) * 0x4000

    def colour_ram(self):
        # In this core's VIC-II module, after the registers and the state
        # of the raster: the 1 KiB of colour RAM, a nybble a byte.
        return self.vic[COLOUR_RAM_AT:COLOUR_RAM_AT + 0x400]

    def screen(self):
        colour_ram = self.colour_ram()
        base = self.vic_bank_base() + (self.d018() >> 4) * 0x400
        lines, reversed_cells, colours = [], [], []
        for line in range(25):
            cells = self.ram[base + line * 40:base + line * 40 + 40]
            lines.append("".join(character_of(c) for c in cells))
            reversed_cells.append([(c & 0x80) != 0 for c in cells])
            colours.append([colour_ram[line * 40 + column] & 0x0F for column in range(40)])
        return Screen(lines, reversed_cells, colours)


class Vice:
    """One Chromium for many boots: each boot loads the page afresh."""

    def __init__(self, packages):
        if not packages:
            raise Unavailable("no folder of EmulatorJS and its VICE core given (sh scripts/install_vice.sh FOLDER)")
        self.packages = Path(packages)
        if not (self.packages / "data" / "loader.js").is_file():
            raise Unavailable(f"no EmulatorJS in {self.packages} (sh scripts/install_vice.sh {self.packages})")
        try:
            from selenium import webdriver
            from selenium.webdriver.chrome.service import Service
        except ImportError as error:
            raise Unavailable(f"no Selenium for {sys.executable}: {error}")
        chromium = _find("ROMTWINE_CHROMIUM", "chromium", "chromium-browser")
        chromedriver = _find("ROMTWINE_CHROMEDRIVER", "chromedriver")
        self.core = _Core()
        handler = functools.partial(_Files, packages=self.packages, core=self.core)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.profile = tempfile.mkdtemp(prefix="romtwine-vice-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                     "--mute-audio", f"--user-data-dir={self.profile}", "--window-size=800,600"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        try:
            self.driver = webdriver.Chrome(service=Service(chromedriver), options=options)
        except Exception:
            self.server.shutdown()
            raise
        self.driver.set_script_timeout(600)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            self.server.server_close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *args):
        self.close()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def boot(self, cartridge=None, program=None, arguments=""):
        """Switches a fresh C64 on with the cartridge (bytes of a .crt) in
        its port, or with a program (bytes of a .prg) to autostart."""
        files, command = {}, COMMAND
        if cartridge is not None:
            files["/cart.crt"] = base64.b64encode(cartridge).decode()
            command += " -cartcrt /cart.crt"
        if program is not None:
            files["/program.prg"] = base64.b64encode(program).decode()
            command += " -autostart /program.prg"
        if arguments:
            command += " " + arguments
        self.driver.get(self.url)
        self.js("viceBoot(arguments[0])", {"files": files, "command": command, "options": OPTIONS})
        deadline = time.monotonic() + 60
        while not self.js("return vice.started || vice.failed"):
            if time.monotonic() > deadline:
                raise RuntimeError("VICE did not start within 60 s")
            time.sleep(0.05)
        failed = self.js("return vice.failed")
        if failed:
            raise RuntimeError(failed)
        self.frame = 0
        if self.core.stored_zip is None:
            self._unpack_core()

    def _unpack_core(self):
        """The core that the page loaded, unpacked by EmulatorJS's own
        code, zipped without compression for the boots after this one."""
        files = self.driver.execute_async_script(
            "viceUnpackedCore(arguments[0]).then(arguments[arguments.length - 1])", self.core.path)
        stored = io.BytesIO()
        with zipfile.ZipFile(stored, "w", zipfile.ZIP_STORED) as archive:
            for name, text in files.items():
                archive.writestr(name, base64.b64decode(text))
        self.core.stored_zip = stored.getvalue()

    def frames(self):
        return self.js("return viceFrames()")

    def run_to(self, frame):
        reached = self.js("return viceRunTo(arguments[0], arguments[1])", frame, 4 * frame + 1000)
        if reached < frame:
            raise RuntimeError(f"VICE stopped at frame {reached} before {frame}")
        return reached

    def key(self, name, down):
        key, code, key_code = KEYS[name]
        self.js("viceKey(arguments[0], arguments[1], arguments[2], arguments[3])",
                "keydown" if down else "keyup", key, code, key_code)

    def state(self):
        return base64.b64decode(self.js("return viceState()"))

    def machine(self):
        return Machine(self.state())

    def run(self, presses=(), looks=()):
        """Runs the C64 from where it is (frame 0 is the boot's), presses the keys (press objects) and looks at the
        frames given: the machines seen there, in the order of looks."""
        events = []
        for press in presses:
            events.extend(press.events())
        for at in looks:
            events.append((at, 1, "look", None))
        seen = {}
        for at, _, what, key in sorted(events, key=lambda event: (event[0], event[1])):
            self.run_to(self.frame + at)
            if what == "look":
                seen[at] = self.machine()
            else:
                self.key(key, what == "down")
        return [seen[at] for at in looks]


class Press:
    """Keys pressed together at a frame: modifiers first, each a few frames
    after the one before (keys that go down in one frame may reach the C64
    out of order), then held for `hold` frames and let go together."""

    STEP = 2

    def __init__(self, frame, keys, hold=3):
        self.frame = frame
        self.keys = keys
        self.hold = hold

    def events(self):
        events = []
        for number, key in enumerate(self.keys):
            events.append((self.frame + number * self.STEP, 0, "down", key))
        up = self.frame + (len(self.keys) - 1) * self.STEP + self.hold
        for key in self.keys:
            events.append((up, 0, "up", key))
        return events

    def done(self):
        return self.frame + (len(self.keys) - 1) * self.STEP + self.hold


def parse_press(text):
    """SECONDS:KEY[+KEY...], as the tool takes it."""
    seconds, _, keys = text.partition(":")
    names = keys.split("+")
    for name in names:
        if name not in KEYS:
            raise ValueError(f"no key {name!r}; the keys: {' '.join(sorted(KEYS))}")
    return Press(frame_of_seconds(float(seconds)), names)
