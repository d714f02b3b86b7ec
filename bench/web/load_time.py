#!/usr/bin/env python3
"""From navigation to the first result possible: the site served from
localhost (gzip, as tests/web/site_server.py serves it) to Debian's headless
Chromium, until the module is ready and Calculate is enabled
(window.ostrevoReadyAt, on the navigation's clock), then one calculation timed
from the click to the result. Measured twice:
  cold    the browser's cache off and no service worker: every file from the host;
  cached  after one visit, the host gone: everything from the service worker's cache.

Usage: load_time.py SITE_DIR [RUNS]   prints the median, the fastest and the slowest.
"""

import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from site_server import serve  # noqa: E402


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", f"--user-data-dir={profile}"):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def first_result(driver, url):
    """Navigation to ready, and the click to the result, in ms."""
    driver.get(url)
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
    at = driver.execute_script("return window.ostrevoReadyAt")
    took = driver.execute_script("""
        document.getElementById('RdGrpCalcType2').click();
        document.getElementById('EditOutputVoltage').value = '5';
        document.getElementById('EditR1Res').value = '240';
        const start = performance.now();
        document.getElementById('BtnCalc').click();
        const lines = document.getElementById('MemoResult').value.split('\\n');
        return lines[3].startsWith('R2 = 720') ? performance.now() - start : -1;""")
    if took < 0:
        raise RuntimeError("the page did not calculate R2 = 720")
    return at, took


def measure(runs, load):
    ready, result = [], []
    for run in range(runs + 1):  # the first load warms the browser up and is not counted
        at, took = load()
        if run > 0:
            ready.append(at)
            result.append(took)
    return ready, result


def report(name, ready, result):
    print(f"{name}: navigation to ready (Calculate enabled), {len(ready)} loads: "
          f"median {statistics.median(ready):.0f} ms, fastest {min(ready):.0f} ms, "
          f"slowest {max(ready):.0f} ms; one calculation: median {statistics.median(result):.2f} ms")


def main():
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            report("cold", *measure(runs, lambda: first_result(driver, url)))

            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
            first_result(driver, url)
            WebDriverWait(driver, 15).until(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null"))
            server.shutdown()
            server.server_close()
            report("cached", *measure(runs, lambda: first_result(driver, url)))
        finally:
            driver.quit()
            server.shutdown()


if __name__ == "__main__":
    main()
