#!/usr/bin/env python3
"""InlinePage.py PAGE_FOLDER MODULE_SCRIPT OUTPUT: writes the page as one file
for file://, where a page can load nothing beside it: each stylesheet and
script the page names is put in its place (the module's script, with the wasm
inside it, for tallowmerebrook.js), each local url() of a stylesheet becomes
a data: URL, and the Content-Security-Policy allows exactly those inline
scripts and styles by their hashes, and data: fonts and images, and the
module's fetch of its own wasm from its data: URL."""

import base64
import hashlib
import mimetypes
import pathlib
import re
import sys

MODULE_NAME = "tallowmerebrook.js"


def fail(text):
    sys.exit("InlinePage.py: " + text)


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def data_url(path):
    kind = mimetypes.guess_type(path.name)[0] or "application/octet-stream"
    return "data:" + kind + ";base64," + base64.b64encode(path.read_bytes()).decode()


def inline_urls(css, folder):
    def replace(match):
        target = match.group(2)
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            return match.group(0)
        path = folder / target
        if not path.is_file():
            fail("the stylesheet names " + target + ", which is not in " + str(folder))
        return "url(" + data_url(path) + ")"

    return re.sub(r"""url\(\s*(['"]?)([^'")]+)\1\s*\)""", replace, css)


def main():
    if len(sys.argv) != 4:
        fail("usage: InlinePage.py PAGE_FOLDER MODULE_SCRIPT OUTPUT")
    folder = pathlib.Path(sys.argv[1])
    module = pathlib.Path(sys.argv[2])
    page = (folder / "index.html").read_text(encoding="utf-8")
    scripts = []
    styles = []

    def script(match):
        name = match.group(1)
        path = module if name == MODULE_NAME else folder / name
        text = path.read_text(encoding="utf-8")
        if re.search(r"</script", text, re.IGNORECASE):
            fail(name + " holds </script, which would end its inline script")
        scripts.append(text)
        return "<script>" + text + "</script>"

    def style(match):
        name = match.group(1)
        text = inline_urls((folder / name).read_text(encoding="utf-8"), folder)
        if re.search(r"</style", text, re.IGNORECASE):
            fail(name + " holds </style, which would end its inline style")
        styles.append(text)
        return "<style>" + text + "</style>"

    page = re.sub(r"""<script\s+src=["']([^"']+)["']\s*>\s*</script>""", script, page)
    page = re.sub(r"""<link\s+rel=["']stylesheet["']\s+href=["']([^"']+)["']\s*/?>""", style, page)
    if not any("createTallowmerebrook" in text for text in scripts):
        fail("index.html loads no " + MODULE_NAME)

    def sources(texts):
        return " ".join(digest(text) for text in texts) or "'none'"

    policy = (
        "default-src 'none'; script-src 'wasm-unsafe-eval' "
        + sources(scripts)
        + "; style-src "
        + sources(styles)
        + "; font-src data:; img-src data:; connect-src data:"
    )
    meta = re.compile(
        r"""<meta\s+http-equiv=["']Content-Security-Policy["']\s+content=("[^"]*"|'[^']*')\s*/?>""",
        re.IGNORECASE,
    )
    if not meta.search(page):
        fail("index.html has no Content-Security-Policy meta to rewrite")
    page = meta.sub(lambda _: '<meta http-equiv="Content-Security-Policy" content="' + policy + '">', page, count=1)
    pathlib.Path(sys.argv[3]).write_text(page, encoding="utf-8")


main()
