"""Drives romtwine.html in headless Chromium through chromedriver (Debian's
chromium, chromium-driver and python3-selenium), as a user would: files
chosen in the file input or dropped on the page, results read back from the
page's elements. Shared by the page tests and the page benchmark.

Chromium and chromedriver are found on PATH, or named by the environment
variables ROMTWINE_CHROMIUM and ROMTWINE_CHROMEDRIVER."""

import base64
import json
import os
import shutil
import sys
import tempfile
import time
from pathlib import Path


# Added before the page's own scripts: counts the WebAssembly instances that
# the page makes, in whichever way it makes them.
COUNT_INSTANCES = """
(() => {
    window.romtwineInstances = 0;
    const count = () => { window.romtwineInstances += 1; };
    const wasm = WebAssembly;
    for (const name of ["instantiate", "instantiateStreaming"]) {
        const original = wasm[name];
        if (original)
            wasm[name] = function (...args) { count(); return original.apply(this, args); };
    }
    wasm.Instance = new Proxy(wasm.Instance, {
        construct(target, args, newTarget) { count(); return Reflect.construct(target, args, newTarget); },
    });
})();
"""


class Unavailable(Exception):
    """Chromium, chromedriver or Selenium is missing: the caller skips."""


def _find(variable, *names):
    if os.environ.get(variable):
        return os.environ[variable]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise Unavailable(f"none of {', '.join(names)} on PATH (or set {variable})")


class Page:
    def __init__(self, page_path, width=1100, height=1400):
        try:
            from selenium import webdriver
            from selenium.webdriver.chrome.service import Service
        except ImportError as error:
            raise Unavailable(f"no Selenium for {sys.executable}: {error}")
        chromium = _find("ROMTWINE_CHROMIUM", "chromium", "chromium-browser")
        chromedriver = _find("ROMTWINE_CHROMEDRIVER", "chromedriver")
        self.profile = tempfile.mkdtemp(prefix="romtwine-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={self.profile}",
                     f"--window-size={width},{height}"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # Every request the browser makes, to check that the page makes none.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(chromedriver), options=options)
        self.url = Path(page_path).resolve().as_uri()
        self.requests = []
        self.downloads_read = set()
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_INSTANCES})
        self.driver.get(self.url)
        self._wait(lambda: self._actions_done() is not None, "the page to start")

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    # ---- actions ----------------------------------------------------------

    def set_pad(self, on):
        """Ticks or clears "pad to 512 kB", and waits for the run it may start."""
        self._set_box("pad", on)

    def set_start_up(self, on):
        """Ticks or clears "add start-up code", and waits for the run it may start."""
        self._set_box("startup", on)

    def set_menu(self, name):
        """With a name ("" for none), types it and ticks "One cartridge with a
        menu"; with None clears the box. Waits for the run it may start."""
        if name is not None:
            field = self.driver.find_element("id", "menuname")
            if field.get_attribute("value") != name:
                self.driver.execute_script(
                    "arguments[0].value = arguments[1]; arguments[0].dispatchEvent(new Event('change'))", field, name)
                self._wait_until_idle()
        self._set_box("menu", name is not None)

    def _set_box(self, box_id, on):
        box = self.driver.find_element("id", box_id)
        if box.is_selected() != on:
            box.click()
            self._wait_until_idle()

    def show(self, name):
        """Picks a cartridge in #shown and waits for its listing."""
        before = self._actions_queued()
        self.driver.execute_script("""
            const shown = document.getElementById("shown");
            shown.value = Array.from(shown.options).find((option) => option.text === arguments[0]).value;
            shown.dispatchEvent(new Event("change"));
        """, name)
        self._wait_for_action(before)

    def choose(self, paths):
        """Chooses the files in #file-input and waits for the page to finish.
        Opening the chooser empties it (WebDriver adds files to those chosen
        instead); chromedriver takes only canonical paths."""
        before = self._actions_queued()
        chooser = self.driver.find_element("id", "file-input")
        self.driver.execute_script("arguments[0].value = ''", chooser)
        chooser.send_keys("\n".join(str(Path(p).resolve()) for p in paths))
        self._wait_for_action(before)

    def drop(self, paths):
        """Drops the files on the page (a drop event with their bytes) and waits."""
        before = self._actions_queued()
        files = [[Path(p).name, base64.b64encode(Path(p).read_bytes()).decode()] for p in paths]
        self.driver.execute_script("""
            const transfer = new DataTransfer();
            for (const [name, data] of arguments[0]) {
                const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
                transfer.items.add(new File([bytes], name));
            }
            document.body.dispatchEvent(new DragEvent("drop",
                { dataTransfer: transfer, bubbles: true, cancelable: true }));
        """, files)
        self._wait_for_action(before)

    def _actions_done(self):
        return self.driver.execute_script("return document.body && document.body.dataset.actionsDone")

    def _actions_queued(self):
        return int(self.driver.execute_script("return document.body.dataset.actionsQueued || '0'"))

    def _idle(self):
        return str(self._actions_queued()) == self._actions_done()

    def _wait_until_idle(self):
        self._wait(self._idle, "the page to finish its actions")

    def _wait_for_action(self, queued_before):
        self._wait(lambda: self._actions_queued() > queued_before and self._idle(),
                   "the page to finish its action")

    def _wait(self, condition, what, timeout=120):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout} s for {what}")
            time.sleep(0.02)

    # ---- what the page shows ------------------------------------------------

    def result(self):
        """Everything a test compares, read in one script."""
        return self.driver.execute_script("""
            const text = (id) => document.getElementById(id).textContent;
            const status = document.getElementById("status");
            return {
                status: status.getAttribute("data-status"),
                status_text: status.textContent,
                taken: Array.from(document.querySelectorAll("#taken li"), (li) => li.textContent),
                console: text("console"),
                listing: text("listing"),
                downloads: Array.from(document.querySelectorAll("#downloads a"),
                                      (a) => [a.getAttribute("download"), a.href]),
                cells: Array.from(document.querySelectorAll("#chip-map [data-chip]"),
                                  (c) => [c.dataset.chip, Number(c.dataset.bank), c.dataset.state, c.title,
                                          c.hasAttribute("data-start")]),
                start: text("start"),
                start_up_hint: text("start-up-hint"),
                starts: document.getElementById("start").getAttribute("data-starts"),
                start_marks: Array.from(document.querySelectorAll("#chip-map [data-start]"), (c) => {
                    const cell = c.getBoundingClientRect();
                    const marks = Array.from(c.querySelectorAll(".start-mark"), (m) => m.getBoundingClientRect())
                        .filter((m) => m.width >= 4 && m.height >= 4 && m.left >= cell.left && m.right <= cell.right
                                       && m.top >= cell.top && m.bottom <= cell.bottom);
                    return [c.dataset.chip, Number(c.dataset.bank), marks.length, c.getAttribute("aria-label")];
                }),
                map_note: text("map-note"),
                menu_rows: Array.from(document.querySelectorAll("#menu-table tbody tr"),
                                      (tr) => Array.from(tr.cells, (cell) => cell.textContent)),
                offered: document.getElementById("shown-choice").hidden ? []
                    : Array.from(document.getElementById("shown").options, (o) => o.text),
                timing: Object.assign({}, document.getElementById("timing").dataset),
            };
        """)

    def runs(self):
        """The calls of the program's run that the page has made."""
        return int(self.driver.execute_script("return document.body.dataset.runs || '0'"))

    def instances(self):
        """The WebAssembly instances the page has made since it was opened."""
        return self.driver.execute_script("return window.romtwineInstances")

    def download(self, href):
        """The bytes behind a download link."""
        data = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            fetch(arguments[0]).then((response) => response.arrayBuffer()).then((buffer) => {
                let binary = "";
                const bytes = new Uint8Array(buffer);
                for (let i = 0; i < bytes.length; i += 0x8000)
                    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                done(btoa(binary));
            }, (error) => done("error: " + error));
        """, href)
        self.downloads_read.add(href)
        if data.startswith("error: "):
            raise RuntimeError(f"cannot read {href}: {data}")
        return base64.b64decode(data)

    def resource_entries(self):
        return self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((entry) => entry.name)")

    def page_requests(self):
        """URLs of every request made for this page's document so far."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent" \
                    and message["params"].get("documentURL") == self.url:
                self.requests.append(message["params"]["request"]["url"])
        return list(self.requests)

    def source(self):
        return self.driver.execute_script("return document.documentElement.outerHTML")

    def set_width(self, width, height=900):
        """The window's size; gives the page's own width, which must be the same."""
        self.driver.set_window_size(width, height)
        return self.driver.execute_script("return window.innerWidth")

    def screenshot(self, path, whole=True):
        """The whole page from its top to its bottom, or what the window
        shows, at the window's width."""
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        if not whole:
            self.driver.save_screenshot(str(path))
            return
        width, height = self.driver.execute_script(
            "return [window.innerWidth, document.documentElement.scrollHeight]")
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": True,
            "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1}})
        Path(path).write_bytes(base64.b64decode(shot["data"]))
