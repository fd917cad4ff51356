#!/usr/bin/python3
"""Drops one cartridge image on the offline page again and again and prints,
as JSON, the page's own timings of each drop (the run that converts it and
the listing, in ms, measured inside the page with performance.now()), after
checking that each conversion ended with status 0 and two chip images, and
that all the drops were run by one WebAssembly instance.

Usage: web_page.py <romtwine.html> <image.crt> <drops>"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))
import page_driver  # noqa: E402


def main():
    page_path, image, drops = sys.argv[1], Path(sys.argv[2]), int(sys.argv[3])
    conversion, listing = [], []
    with page_driver.Page(page_path) as page:
        for _ in range(drops):
            page.drop([image])
            shown = page.result()
            if shown["status"] != "0" or len(shown["downloads"]) != 2:
                sys.exit(f"web_page: drop of {image} gave status {shown['status']}, "
                         f"downloads {[name for name, _ in shown['downloads']]}")
            conversion.append(float(shown["timing"]["runMs"]))
            listing.append(float(shown["timing"]["listingMs"]))
        if page.instances() != 1:
            sys.exit(f"web_page: {page.instances()} WebAssembly instances for {drops} drops")
        user_agent = page.driver.execute_script("return navigator.userAgent")
    json.dump({"conversion_ms": conversion, "listing_ms": listing, "browser": user_agent}, sys.stdout)


if __name__ == "__main__":
    main()
