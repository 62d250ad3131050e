"""The page served from 127.0.0.1 and a headless Chromium that saves its
downloads to a folder without asking: shared by the browser test and the
benchmark."""

import functools
import http.server
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class RecordingHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the folder and keeps the path of every request it answers."""

    requests = []

    def log_message(self, *unused):
        pass

    def do_GET(self):
        RecordingHandler.requests.append(self.path)
        super().do_GET()


def serve(folder):
    """A server of folder on a free port of 127.0.0.1, running in a thread."""
    handler = functools.partial(RecordingHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_url(server, download="blob"):
    # A download link rather than the picker, which lands in the download
    # folder without a dialog: "blob" through the page's private files where
    # the browser has them, "memory" through a Blob held in memory.
    return "http://127.0.0.1:%d/index.html?download=%s" % (server.server_port, download)


def chromium(downloads, patience):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--window-size=900,760", "--force-device-scale-factor=1",
                     "--lang=en-US"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {
        "download.default_directory": str(downloads),
        "download.prompt_for_download": False,
        "download.directory_upgrade": True,
        "safebrowsing.enabled": False,
    })
    # The console's errors (a refused script or style among them) are kept.
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(patience)
    return driver


def finished_download(folder):
    """The one file in folder once its download has finished, else None:
    Chromium writes to a hidden or .crdownload name and renames at the end."""
    names = [path for path in folder.iterdir()]
    if (len(names) == 1 and not names[0].name.startswith(".")
            and not names[0].name.endswith(".crdownload")):
        return names[0]
    return None
