"""Times of the page in headless Chromium beside the companion's.

For each size: the time from choosing a cheat file (its change event) and
clicking Extract Codes to the count shown, and from clicking Save to File!
to the finished download on disk, beside the companion writing the same
report with -o. Each is measured a few times; the best and the median are
printed. Nothing is asserted about time.
"""

import pathlib
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))

import pagehost  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

RECORD_SIZE = 28
RUNS = 3
PATIENCE = 600

# Stamps the chooser's change and the count's arrival in the page's own clock.
WATCH = """
window.benchTimes = {};
document.getElementById('cmdBrowse0').addEventListener('change',
    () => { benchTimes.chosen = performance.now(); }, {capture: true});
new MutationObserver(() => {
    if (document.getElementById('lblFound').value === arguments[0]) {
        benchTimes.counted = benchTimes.counted || performance.now();
    }
}).observe(document.getElementById('lblFound'), {childList: true, characterData: true,
                                                  subtree: true});
"""

WAIT_COUNTED = """
const done = arguments[arguments.length - 1];
(function poll() {
    if (window.benchTimes.counted) { done(benchTimes.counted - benchTimes.chosen); }
    else { setTimeout(poll, 1); }
})();
"""


def wait_for(condition):
    deadline = time.monotonic() + PATIENCE
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError("the page did not finish")
        time.sleep(0.005)


def write_random_records(path, records):
    rng = random.Random(records)
    with open(path, "wb") as cheat:
        for start in range(0, records, 1000000):
            cheat.write(rng.randbytes(min(1000000, records - start) * RECORD_SIZE))


def page_times(driver, server, downloads, cheat, records):
    driver.get(pagehost.page_url(server))
    wait_for(lambda: driver.execute_script("return document.documentElement.dataset.ready"))
    driver.execute_script(WATCH, str(records))
    driver.find_element(By.ID, "cmdBrowse0").send_keys(str(cheat))
    driver.find_element(By.ID, "cmdRip").click()
    to_count = driver.execute_async_script(WAIT_COUNTED) / 1000

    for old in downloads.iterdir():
        old.unlink()
    start = time.monotonic()
    driver.find_element(By.ID, "cmdSave").click()
    wait_for(lambda: pagehost.finished_download(downloads) is not None)
    to_download = time.monotonic() - start
    report = pagehost.finished_download(downloads)
    return to_count, to_download, report


def companion_time(companion, cheat, out):
    start = time.monotonic()
    subprocess.run([companion, str(cheat), "-o", str(out)], check=True)
    return time.monotonic() - start


def figures(times):
    return "best %7.3f s  median %7.3f s" % (min(times), statistics.median(times))


def main():
    web, companion = sys.argv[1], sys.argv[2]
    sizes = [int(n) for n in sys.argv[3:]] or [1000000, 10000000]
    folder = pathlib.Path(tempfile.mkdtemp(prefix="tmb-web-bench-"))
    downloads = folder / "downloads"
    downloads.mkdir()
    server = pagehost.serve(web)
    driver = pagehost.chromium(downloads, PATIENCE)
    module = sum(p.stat().st_size for p in pathlib.Path(web).glob("tallowmerebrook.wasm"))
    print("module: tallowmerebrook.wasm %d bytes" % module)
    try:
        for records in sizes:
            cheat = folder / "random.cht"
            write_random_records(cheat, records)
            out = folder / "companion.txt"
            counts, downloads_done, companions = [], [], []
            same = True
            for unused in range(RUNS):
                to_count, to_download, report = page_times(driver, server, downloads,
                                                           cheat, records)
                companions.append(companion_time(companion, cheat, out))
                same = same and report.read_bytes() == out.read_bytes()
                report.unlink()
                counts.append(to_count)
                downloads_done.append(to_download)
            print("%d records (%d bytes), report %d bytes, page's report the companion's: %s"
                  % (records, cheat.stat().st_size, out.stat().st_size,
                     "yes" if same else "NO"))
            print("  page: choose and extract to the count shown  " + figures(counts))
            print("  page: Save to File! to the finished download " + figures(downloads_done))
            print("  companion: report to a file with -o          " + figures(companions))
            print("  page: choose to count, then the download     "
                  + figures([a + b for a, b in zip(counts, downloads_done)]))
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
