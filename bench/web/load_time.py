#!/usr/bin/env python3
"""From navigation to the first result possible: the site served from
localhost (gzip, as tests/web/site_server.py serves it) to Debian's headless
Chromium, until the module is ready and Calculate is enabled
(window.ostrevoReadyAt, on the navigation's clock), then one calculation timed
from the click to the result. Measured twice:
  cold    the browser's cache off and no service worker: every file from the host;
  cached  after one visit, the host gone: everything from the service worker's cache.

The same two for the page's floor (bench/web/floor.html): the site's service
worker, script and module with no page around them, ready when the module has
answered once. What the page takes beyond its floor is the page's own; the
floor is what this browser on this machine takes to bring the module from the
host or the cache at all, and it moves with the machine's load as the page does.

Usage: load_time.py SITE_DIR [RUNS]   prints the median, the fastest and the slowest.
"""

import os
import re
import shutil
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


def ready(driver, url):
    """Navigation to ready, in ms."""
    driver.get(url)
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
    return driver.execute_script("return window.ostrevoReadyAt")


def first_result(driver, url):
    """Navigation to ready, and the click to the result, in ms."""
    at = ready(driver, url)
    # The answer comes from the module's worker: the result is looked at as
    # each of its answers arrives, after the page's own handler has taken it
    # (no polling, which would take the processor from the worker).
    took = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const shown = () => {
          const lines = document.getElementById('MemoResult').value.split('\\n');
          return lines.length > 3 && lines[3].startsWith('R2 = 720');
        };
        document.getElementById('RdGrpCalcType2').click();
        document.getElementById('EditOutputVoltage').value = '5';
        document.getElementById('EditR1Res').value = '240';
        const start = performance.now();
        const worker = window.ostrevoWorker;
        if (worker) {
          worker.addEventListener('message', () => {
            if (shown()) done(performance.now() - start);
          });
          setTimeout(() => done(-1), 5000);
        }
        document.getElementById('BtnCalc').click();
        if (!worker) done(shown() ? performance.now() - start : -1);""")
    if took < 0:
        raise RuntimeError("the page did not calculate R2 = 720")
    return at, took


def floor_ready(driver, url):
    """Navigation to the floor's module answering, in ms; it has nothing to click."""
    return ready(driver, url), None


def measure(runs, load):
    ready, result = [], []
    for run in range(runs + 1):  # the first load warms the browser up and is not counted
        at, took = load()
        if run > 0:
            ready.append(at)
            if took is not None:
                result.append(took)
    return ready, result


def report(name, ready, result):
    what = "Calculate enabled" if result else "the module answered"
    line = (f"{name}: navigation to ready ({what}), {len(ready)} loads: "
            f"median {statistics.median(ready):.0f} ms, fastest {min(ready):.0f} ms, "
            f"slowest {max(ready):.0f} ms")
    if result:
        line += f"; one calculation: median {statistics.median(result):.2f} ms"
    print(line)


def floor_site(site, folder):
    """The site with bench/web/floor.html for its page, stamped with the site's build."""
    with open(os.path.join(site, "index.html"), encoding="utf-8") as file:
        build = re.search(r'data-build="([0-9a-f]+)"', file.read()).group(1)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "floor.html"), encoding="utf-8") as file:
        page = file.read().replace("@BUILD@", build)
    shutil.copytree(site, folder, dirs_exist_ok=True)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as file:
        file.write(page)


def cold_and_cached(site, runs, load, name):
    """Cold loads, then cached ones with the host gone, in a browser of their own."""
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            report(f"{name}cold", *measure(runs, lambda: load(driver, url)))

            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
            load(driver, url)
            WebDriverWait(driver, 15).until(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null"))
            server.shutdown()
            server.server_close()
            report(f"{name}cached", *measure(runs, lambda: load(driver, url)))
        finally:
            driver.quit()
            server.shutdown()


def main():
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15
    cold_and_cached(site, runs, first_result, "")
    with tempfile.TemporaryDirectory() as floor:
        floor_site(site, floor)
        cold_and_cached(floor, runs, floor_ready, "floor, ")


if __name__ == "__main__":
    main()
