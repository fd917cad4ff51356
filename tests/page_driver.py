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
        box = self.driver.find_element("id", "pad")
        if box.is_selected() != on:
            box.click()

    def choose(self, paths):
        """Chooses the files in #file-input and waits for the page to finish.
        chromedriver takes only canonical paths."""
        before = self._actions_done()
        self.driver.find_element("id", "file-input").send_keys("\n".join(str(Path(p).resolve()) for p in paths))
        self._wait_for_action(before)

    def drop(self, paths):
        """Drops the files on the page (a drop event with their bytes) and waits."""
        before = self._actions_done()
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

    def _wait_for_action(self, before):
        self._wait(lambda: self._actions_done() != before, "the page to finish its action")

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
                console: text("console"),
                listing: text("listing"),
                downloads: Array.from(document.querySelectorAll("#downloads a"),
                                      (a) => [a.getAttribute("download"), a.href]),
                cells: Array.from(document.querySelectorAll("#chip-map [data-chip]"),
                                  (c) => [c.dataset.chip, Number(c.dataset.bank), c.dataset.state, c.title]),
                timing: Object.assign({}, document.getElementById("timing").dataset),
            };
        """)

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

    def screenshot(self, path):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        self.driver.save_screenshot(str(path))
