"""The web page in headless Chromium, checked byte for byte against the companion.

Run by tests/web/run, which gives it a network namespace with only loopback:
    browser_test.py BUILD_WEB_DIR COMPANION [--screenshot FILE]
"""

import argparse
import pathlib
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import pagehost

SAMPLES = pathlib.Path(__file__).resolve().parents[2] / "samples"
RECORD_SIZE = 28
ROW_WIDTH = 43
# Waiting is for the page to finish, never a measure of its speed.
PATIENCE = 300

args = None


def record(word, description):
    """One cheat record: the code word at byte 2, the description at byte 8."""
    return struct.pack("<2sH4s18s2s", b"\x01\x02", word, b"\x03\x04\x05\x06",
                       description, b"\x07\x08")


def random_records(count, seed):
    rng = random.Random(seed)
    return rng.randbytes(count * RECORD_SIZE)


def all_code_words():
    return b"".join(record(word, b"Word %05d" % word) for word in range(65536))


def report_rows(report):
    """The code rows of a report. Descriptions may hold CR LF themselves, so
    the lines are taken by their widths: the number, two spaces, the row."""
    at = 0
    for unused in range(6):
        at = report.index(b"\r\n", at) + 2
    rows = []
    while at < len(report):
        width = max(3, len(str(len(rows) + 1))) + 2
        rows.append(row_text(report[at + width:at + width + ROW_WIDTH]))
        at += width + ROW_WIDTH + 2
    return rows


def row_text(row):
    """A code row as the page shows it, from its bytes in the report."""
    # windows-1252 as browsers read it: its five unassigned bytes stand for
    # the control characters of the same number.
    return "".join(chr(b) if 0x80 <= b < 0xA0 and b in b"\x81\x8d\x8f\x90\x9d"
                   else bytes([b]).decode("cp1252") for b in row)


def shortened(text):
    """A console message without the middle of the data: URL it may quote."""
    return text if len(text) < 600 else text[:200] + " ... " + text[-300:]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="tmb-web-"))
        cls.downloads = cls.folder / "downloads"
        cls.downloads.mkdir()
        cls.server = pagehost.serve(args.web)
        cls.driver = pagehost.chromium(cls.downloads, PATIENCE)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder)

    # --- helpers ----------------------------------------------------------

    def setUp(self):
        self.cases = pathlib.Path(tempfile.mkdtemp(dir=self.folder))
        self.load()

    maxDiff = None

    def tearDown(self):
        shutil.rmtree(self.cases)
        # A script or style the Content-Security-Policy refuses, a failed
        # request or an uncaught error is an error of the page.
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual([shortened(error) for error in errors], [])

    def load(self, download="blob"):
        self.driver.get(pagehost.page_url(self.server, download))
        self.wait_for(lambda: self.attribute("ready") == "yes", "the module to load")
        pagehost.RecordingHandler.requests.clear()

    def wait_for(self, condition, what):
        deadline = time.monotonic() + PATIENCE
        while not condition():
            if time.monotonic() > deadline:
                self.fail("gave up waiting for " + what)
            time.sleep(0.05)

    def attribute(self, name):
        return self.driver.execute_script(
            "return document.documentElement.dataset[arguments[0]] || ''", name)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def value(self, name):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).value", name)

    def write(self, name, data):
        path = self.cases / name
        path.write_bytes(data)
        return path

    def companion(self, *arguments, check=True):
        run = subprocess.run([args.companion, *map(str, arguments)], capture_output=True)
        if check:
            self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace"))
        return run

    def companion_file(self, *arguments):
        out = self.cases / "companion.out"
        self.companion(*arguments, "-o", out)
        return out.read_bytes()

    def choose(self, name, path):
        self.element(name).send_keys(str(path))

    def click_and_wait(self, button, counter):
        for old in self.downloads.iterdir():
            old.unlink()
        before = self.attribute(counter)
        self.element(button).click()
        self.wait_for(lambda: self.attribute(counter) != before or self.message_open(),
                      button + " to finish")

    def message_open(self):
        return self.driver.execute_script("return document.getElementById('msgBox').open")

    def take_message(self):
        """The open message box's title and text; closes it with OK."""
        self.assertTrue(self.message_open(), "no message box is open")
        title = self.element("msgTitle").get_attribute("textContent")
        text = self.element("msgText").get_attribute("textContent")
        self.element("msgOk").click()
        self.wait_for(lambda: not self.message_open(), "the message box to close")
        return title, text

    def shown_rows(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#lstCodes .codes-rows > div')]"
            ".filter(row => !row.hidden).map(row => row.textContent)")

    def selected_rows(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#lstCodes .selected')]"
            ".map(row => Number(row.dataset.index))")

    def scroll_list(self, where):
        self.driver.execute_script(
            "const list = document.getElementById('lstCodes');"
            "list.scrollTop = arguments[0] === 'end' ? list.scrollHeight : 0;"
            "list.dispatchEvent(new Event('scroll'));", where)

    def downloaded(self):
        """The one finished download's name and bytes."""
        self.wait_for(lambda: pagehost.finished_download(self.downloads) is not None,
                      "the download")
        path = pagehost.finished_download(self.downloads)
        data = path.read_bytes()
        path.unlink()
        return path.name, data

    def extract(self, path):
        self.choose("cmdBrowse0", path)
        self.click_and_wait("cmdRip", "extracted")

    def save(self):
        self.click_and_wait("cmdSave", "saved")
        return self.downloaded()

    # --- the window's commands -------------------------------------------

    REPORT_CASES = [
        ("sample", lambda: (SAMPLES / "example.cht").read_bytes()),
        ("one_record", lambda: record(0, b"Infinite lives\0")),
        ("a_record_and_a_part", lambda: record(65535, b"A" * 18) + b"\xff" * 27),
        ("random_records", lambda: random_records(1000, 1)),
        ("all_code_words", all_code_words),
        ("a_million_random_records", lambda: random_records(1000000, 2)),
    ] + [("%d_bytes" % n, lambda n=n: random_records(1, n)[:n]) for n in (1, 2, 27)]

    def test_report_matches_the_companion(self):
        for name, make in self.REPORT_CASES:
            with self.subTest(name):
                data = make()
                cheat = self.write(name + ".cht", data)
                expected = self.companion_file(cheat)
                rows = report_rows(expected)
                self.assertEqual(len(rows), len(data) // RECORD_SIZE)

                self.extract(cheat)
                self.assertFalse(self.message_open())
                self.assertEqual(self.value("txtFile"), name + ".cht")
                self.assertEqual(self.value("txtOutput"), name + ".txt")
                self.assertEqual(self.element("lblFound").text, str(len(rows)))
                shown = self.shown_rows()
                self.assertEqual(shown, rows[:len(shown)])
                self.assertGreaterEqual(len(shown), min(len(rows), 16))
                self.scroll_list("end")
                shown = self.shown_rows()
                if rows:
                    self.assertEqual(shown[-1], rows[-1])
                    self.assertEqual(shown, rows[len(rows) - len(shown):])

                self.assertEqual(self.save(), (name + ".txt", expected))
                self.assertEqual(self.selected_rows(), [0] if rows else [])
                self.assertEqual(pagehost.RecordingHandler.requests, [])

    def test_each_download_path_writes_every_piece(self):
        cheat = self.write("pieces.cht", random_records(300000, 3))
        expected = self.companion_file(cheat)
        for download in ("blob", "memory"):
            with self.subTest(download):
                self.load(download)
                self.extract(cheat)
                self.assertEqual(self.save(), ("pieces.txt", expected))

    def test_the_single_file_page_works_from_a_file_url(self):
        single = pathlib.Path(args.web) / "tallowmerebrook.html"
        self.driver.get(single.resolve().as_uri() + "?download=blob")
        self.wait_for(lambda: self.attribute("ready") == "yes", "the module to load")
        cheat = self.write("single.cht", random_records(2000, 4))
        self.extract(cheat)
        self.assertEqual(self.element("lblFound").text, "2000")
        self.assertEqual(self.save(), ("single.txt", self.companion_file(cheat)))

    def test_an_empty_file_is_refused_and_the_list_kept(self):
        sample = SAMPLES / "example.cht"
        self.extract(sample)
        empty = self.write("empty.cht", b"")
        self.extract(empty)
        self.assertEqual(self.take_message(), ("Error", "The selected file is empty"))
        self.assertEqual(self.element("lblFound").text, "5")
        self.assertEqual(self.value("txtOutput"), "empty.txt")
        self.assertEqual(self.save(), ("empty.txt", self.companion_file(sample)))

    def test_saving_before_extracting_writes_the_header(self):
        self.choose("cmdBrowse0", SAMPLES / "game.cht")
        header = self.companion_file(self.write("short.cht", b"\0" * 5))
        self.assertEqual(self.save(), ("game.txt", header))

    def test_messages(self):
        header = self.companion_file(self.write("short.cht", b"\0"))
        web_address = header.split(b"\r\n")[2].decode()
        about = "\n".join([
            "This program was created to extract offsets from ",
            "Zsnes CHT files.",
            "",
            "Programmed by: Quorn_Wimble",
            "CHT Format: Oskelt",
            "v1.1 Add-ins: Tarnwick",
            "",
            "Visit our site for Save State Editors, Source Code, ",
            "Tutorials & more utilities.",
            "",
            "Quorn_Wimble",
            web_address + " ",
        ])
        cases = [
            ("extract_without_a_file", "cmdRip", ("Wendlarn", "Please select a file.")),
            ("save_without_a_file", "cmdSave", ("Wendlarn", "No output file.")),
            ("about", "cmdAbout", ("About Tallowmerebrook v1.1", about)),
        ]
        for name, button, expected in cases:
            with self.subTest(name):
                self.load()
                self.element(button).click()
                self.wait_for(self.message_open, "the message box")
                self.assertEqual(self.take_message(), expected)
                self.assertEqual(self.element("lblFound").text, "")
                self.assertEqual(self.shown_rows(), [])
                self.assertEqual(list(self.downloads.iterdir()), [])

    def test_keys_move_the_selection(self):
        # 40 rows: more than the list shows at once.
        self.extract(self.write("forty.cht", b"".join(record(n, b"Code %d" % n)
                                                      for n in range(40))))
        cases = [
            ("down_selects_the_first", [Keys.DOWN], 0),
            ("down_twice", [Keys.DOWN, Keys.DOWN], 1),
            ("end", [Keys.END], 39),
            ("end_then_up", [Keys.END, Keys.UP], 38),
            ("up_stops_at_the_first", [Keys.HOME, Keys.UP], 0),
            ("down_stops_at_the_last", [Keys.END, Keys.DOWN], 39),
            ("page_down", [Keys.HOME, Keys.PAGE_DOWN], 15),
        ]
        for name, keys, expected in cases:
            with self.subTest(name):
                # Extracting again leaves no row selected.
                self.click_and_wait("cmdRip", "extracted")
                self.element("lstCodes").send_keys(*keys)
                self.assertEqual(self.selected_rows(), [expected])
                # The selected row is scrolled into the list's view.
                selected = self.driver.execute_script(
                    "return document.querySelector('#lstCodes .selected').textContent")
                self.assertTrue(selected.startswith(
                    "%-18s    %-10d" % ("Code %d" % expected, expected + 3091)), selected)

    def test_a_click_selects_the_row(self):
        self.extract(SAMPLES / "example.cht")
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#lstCodes .codes-rows > div")
        rows[2].click()
        self.assertEqual(self.selected_rows(), [2])

    def test_tab_moves_through_the_window_in_its_order(self):
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "txtFile")
        order = []
        for unused in range(6):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            order.append(self.driver.switch_to.active_element.get_attribute("id"))
        self.assertEqual(order, ["cmdBrowse0", "lstCodes", "txtOutput", "cmdRip", "cmdSave",
                                 "cmdAbout"])

    # --- the companion's functions ----------------------------------------

    def run_companion_panel(self, button, files, choices=(), codes=""):
        """Chooses the files, sets the drop-down choices and the codes, clicks."""
        for name, path in files:
            self.choose(name, path)
        for name, value in choices:
            self.driver.execute_script(
                "document.getElementById(arguments[0]).value = arguments[1]", name, value)
        self.element("stCodes").send_keys(codes)
        self.click_and_wait(button, "companion")

    def sample_here(self, name):
        """The sample copied into the case folder, where the companion runs,
        so that its messages name the files as the page's do."""
        shutil.copy(SAMPLES / name, self.cases / name)
        return self.cases / name

    def companion_here(self, *arguments):
        return subprocess.run([args.companion, *arguments], capture_output=True,
                              cwd=self.cases)

    def check_panel_result(self, run, download):
        """The page's messages are the companion's, and its download the
        companion's output file, or none when the companion refused."""
        shown = self.element("cmpMessages").get_attribute("textContent")
        self.assertEqual(shown, run.stderr.decode())
        if run.returncode == 0:
            self.assertEqual(self.downloaded(), (download, (self.cases / download).read_bytes()))
        else:
            self.assertEqual(list(self.downloads.iterdir()), [])

    def test_exports_match_the_companion(self):
        suffixes = {"par": "-par.txt", "snes9x": "-snes9x.cht", "retroarch": "-retroarch.cht"}
        cases = [(f, enc, sample) for f in suffixes
                 for enc, sample in (("", "game.cht"), ("utf-8", "example.cht"),
                                     ("cp932", "example.cht"))]
        for format_name, encoding, sample in cases:
            with self.subTest(format=format_name, encoding=encoding, sample=sample):
                self.load()
                download = pathlib.Path(sample).stem + suffixes[format_name]
                options = ["--encoding", encoding] if encoding else []
                run = self.companion_here("--export", format_name, *options,
                                          self.sample_here(sample).name, "-o", download)
                self.run_companion_panel(
                    "cmdExport", [("expCheat", self.cases / sample)],
                    [("expFormat", format_name), ("expEncoding", encoding)])
                self.check_panel_result(run, download)

    def test_imports_match_the_companion(self):
        cases = [("par_list", "codes.txt", "codes.cht"),
                 ("snes9x", "codes.bml", "codes.cht"),
                 ("retroarch", "codes-ra.cht", "codes-ra-zsnes.cht"),
                 ("not_a_list", "bad.txt", "bad.cht")]
        for name, sample, download in cases:
            with self.subTest(name):
                self.load()
                run = self.companion_here("--import", self.sample_here(sample).name,
                                          "-o", download)
                self.run_companion_panel("cmdImport", [("impList", self.cases / sample)])
                self.check_panel_result(run, download)

    def test_save_state_matches_the_companion(self):
        state, cheat = self.sample_here("game.zst").name, self.sample_here("game.cht").name
        for codes in ("", "1,3", "2-4", "1,9"):
            with self.subTest(codes=codes):
                self.load()
                options = ["--codes", codes] if codes else []
                shown = self.companion_here("--show-state", state, *options, cheat)
                self.run_companion_panel(
                    "cmdShowState", [("stState", self.cases / state),
                                     ("stCheat", self.cases / cheat)], codes=codes)
                table = self.driver.execute_script(
                    "return [...document.querySelectorAll('#stTable tr')].map(row =>"
                    " [...row.cells].map(cell => cell.textContent).join('\\t') + '\\n')"
                    ".join('')")
                self.assertEqual(table, shown.stdout.decode())
                self.assertEqual(self.element("cmpMessages").get_attribute("textContent"),
                                 shown.stderr.decode())

                applied = self.companion_here("--apply-to", state, "-o", "game-patched.zst",
                                              *options, cheat)
                self.click_and_wait("cmdApply", "companion")
                self.check_panel_result(applied, "game-patched.zst")

    # --- the picture ------------------------------------------------------

    def test_screenshot(self):
        if not args.screenshot:
            self.skipTest("no --screenshot given")
        self.extract(SAMPLES / "example.cht")
        self.element("lstCodes").send_keys(Keys.DOWN)
        self.driver.save_screenshot(args.screenshot)


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("web")
    parser.add_argument("companion")
    parser.add_argument("--screenshot")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
