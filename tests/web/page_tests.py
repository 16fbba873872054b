#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page around the program, in a headless Chromium (tests/support/browser_page.py):
what it says and in which language, its icon and manifest, its loading indicator, the window at
its own size, that the browser finds it installable as an app, and that after one visit it opens
with the network gone; that a new build runs on the next load, each file downloaded once, in
Chromium and in headless Firefox (tests/support/firefox_page.py); and that a start that fails
says why, in Russian.

Usage: page_tests.py PAGE_FILE; exits 1 on the first failure.
"""
import collections
import importlib.util
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

here = pathlib.Path(__file__).resolve().parent
module_spec = importlib.util.spec_from_file_location(
    "firefox_page", here.parent / "support/firefox_page.py")
firefox_page = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(firefox_page)
# The same module the Firefox driver builds on, whose server the tests watch.
browser_page = firefox_page.browser_page

failures = []
sources = here.parent.parent / "packaging/web"
page_files = ("kraska.html", "kraska-page.js", "kraska.js", "kraska.wasm", "kraska.webmanifest",
              "icon-32.png", "icon-192.png", "icon-512.png")

# Every answer the page's server gave, by file: (file, status).
served = []
_send_response = browser_page.Handler.send_response


def _noting_send_response(handler, code, message=None):
    served.append((handler.path.split("?")[0].lstrip("/"), int(code)))
    _send_response(handler, code, message)


browser_page.Handler.send_response = _noting_send_response


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (f": {detail}" if detail and not ok else ""))
    if not ok:
        failures.append(what)


def main():
    page_file = pathlib.Path(sys.argv[1]).resolve()
    folder = page_file.parent
    manifest = json.loads((folder / "kraska.webmanifest").read_text(encoding="utf-8"))
    icons = {icon["sizes"]: icon["src"] for icon in manifest["icons"]}
    check("the manifest names the program in Russian", manifest["name"] == "Краска"
          and manifest["lang"] == "ru", manifest)
    check("the manifest has the icons an installable app needs",
          {"192x192", "512x512"} <= set(icons), icons)
    for size, src in icons.items():
        png = (folder / src).read_bytes()
        width, height = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
        check(f"{src} is a PNG of {size}", png[:8] == b"\x89PNG\r\n\x1a\n"
              and f"{width}x{height}" == size, f"{width}x{height}")

    page = browser_page.Page(str(page_file), 1, 1400, 1300)
    try:
        evaluate = page.evaluate
        check("the page is Russian", evaluate("document.documentElement.lang") == "ru")
        check("its title is the program's name", evaluate("document.title") == "Краска",
              evaluate("document.title"))
        icon = evaluate("document.querySelector('link[rel=icon]').href")
        check("its favicon is the program's icon", icon.endswith("/icon-32.png"), icon)
        text = evaluate("document.body.innerText")
        for key in ("Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+C"):
            check(f"the text under the window names {key}", key in text)
        check("nothing on the page is English or Qt's", "Qt" not in text
              and "Loading" not in text and "WebAssembly" not in evaluate(
                  "document.getElementById('status').textContent + document.title"), text)
        status = evaluate("document.getElementById('status').textContent")
        check("the loading indicator ended on its Russian words", status.startswith(
            "Загрузка программы") or status.startswith("Запуск программы"), status)
        check("the loading indicator is gone once the program runs",
              evaluate("document.getElementById('loading').hidden"))
        check("the window has its own size in the page", page.client()[2:] == [972, 640],
              page.client())
        errors = page.page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check("the browser finds the page installable as an app", errors == [], errors)

        # The service worker takes the page's files on the first visit; without the network the
        # page then opens all the same.
        page.evaluate("navigator.serviceWorker.ready.then(() => true)", promise=True)
        deadline = time.monotonic() + 60
        while not page.evaluate("caches.keys().then(async names => names.length > 0 &&"
                                " (await (await caches.open(names[0])).keys()).length >= 8)",
                                promise=True):
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        page.page.call("Network.enable")
        page.page.call("Network.emulateNetworkConditions", offline=True, latency=0,
                       downloadThroughput=-1, uploadThroughput=-1)
        page.evaluate("window.previousLoad = true")
        page.page.call("Page.reload", ignoreCache=True)
        try:
            page.wait_for("!window.previousLoad && !!window.kraska &&"
                          " document.getElementById('loading').hidden", 60)
            offline = True
        except RuntimeError:
            offline = False
        check("after one visit the page opens with the network gone", offline)
    finally:
        page.quit()

    with tempfile.TemporaryDirectory(prefix="kraska-page-tests-") as temp:
        temp = pathlib.Path(temp)
        new_build_runs_on_next_load(folder, temp / "chromium", browser_page.Page)
        new_build_runs_on_next_load(folder, temp / "firefox", firefox_page.Page, "in Firefox, ")
        failures_said_in_russian(folder, temp)
    if failures:
        print(f"{len(failures)} failed")
        sys.exit(1)


def downloads():
    """How many times each file went whole from the server since the last call."""
    counts = collections.Counter(file for file, status in served if status == 200)
    served.clear()
    return counts


def wait_until(page, expression, seconds=60):
    deadline = time.monotonic() + seconds
    while True:
        try:
            if page.evaluate(expression, promise=True):
                return True
        except RuntimeError:
            pass  # the page between two documents
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)


def cache_name(folder):
    return re.search(r'cacheName = "([^"]+)"', (folder / "service-worker.js").read_text()).group(1)


def kept(name):
    # The files in that cache, once it holds all of them, as the service worker has them.
    return (f"caches.has({json.dumps(name)}).then(async has => has && (await (await caches.open("
            f"{json.dumps(name)})).keys()).length === {len(page_files)} && await caches.keys())")


def new_build_runs_on_next_load(built, temp, browser, where=""):
    """A visit, then a new build of the page (a changed text under the window and a changed
    program, through the build's own step that names the files and the caches), and a load."""
    check = lambda what, ok, detail="": globals()["check"](where + what, ok, detail)
    folder = temp / "page"
    shutil.copytree(built, folder)
    first_name = cache_name(folder)
    served.clear()
    page = browser(str(folder / "kraska.html"), 1, 1400, 1300)
    try:
        check("the first visit keeps every file", wait_until(page, kept(first_name)))
        counts = downloads()
        check("the first visit downloads each file once",
              all(counts[file] == 1 for file in page_files)
              and set(counts) <= set(page_files) | {"service-worker.js"}, dict(counts))

        # The second build: its own sources with another text, and another program.
        source = temp / "source"
        shutil.copytree(sources, source)
        html = (source / "kraska.html.in").read_text(encoding="utf-8")
        (source / "kraska.html.in").write_text(
            html.replace("<h1>Краска</h1>", "<h1>Краска, вторая сборка</h1>"), encoding="utf-8")
        with open(folder / "kraska.js", "a", encoding="utf-8") as program:
            program.write("\nglobalThis.kraskaBuild = 2;\n")
        subprocess.run(["cmake", f"-DSOURCE={source}", f"-DPAGE={folder}", "-P",
                        str(sources / "PageVersion.cmake")], check=True, stdout=subprocess.DEVNULL)
        second_name = cache_name(folder)
        check("the second build has a cache of its own", second_name != first_name, second_name)
        served.clear()

        page.navigate(page.url)
        shown = "!!window.kraska && document.getElementById('loading').hidden"
        ran = wait_until(page, f"document.body.innerText.includes('вторая сборка') && {shown}")
        check("the next load after a new build shows its text", ran,
              page.evaluate("document.querySelector('h1').textContent"))
        check("and runs its program", ran and page.evaluate("globalThis.kraskaBuild === 2"))
        names = json.dumps([second_name])
        check("the old build's cache goes once the new one is kept", wait_until(
            page, f"{kept(second_name)}.then(names => JSON.stringify(names) === {json.dumps(names)})"),
            page.evaluate("caches.keys()", promise=True))
        counts = downloads()
        check("a new build downloads only what changed, once",
              counts["kraska.js"] == 1 and counts["kraska.wasm"] == 0
              and all(n == 1 for n in counts.values()), dict(counts))

        # No server at all now: the new build opens from the cache.
        page.server.shutdown()
        page.server.server_close()
        page.navigate(page.url)
        check("without a server the page opens as the new build", wait_until(
            page, f"document.body.innerText.includes('вторая сборка') && {shown}"
                  " && globalThis.kraskaBuild === 2"))
    finally:
        page.quit()


def failures_said_in_russian(built, temp):
    """Each way the start can fail, as a browser meets it: the page says why, in Russian, in
    place of the loading indicator."""

    def without(*files):
        folder = temp / ("without-" + "-".join(files))
        shutil.copytree(built, folder)
        for file in files:
            for form in ("", ".br", ".gz"):
                (folder / (file + form)).unlink(missing_ok=True)
        return folder

    def damaged(file):
        # The file's length kept and its bytes not a program's, as a broken download leaves it.
        folder = temp / ("damaged-" + file)
        shutil.copytree(built, folder)
        for form in (".br", ".gz"):
            (folder / (file + form)).unlink()
        size = (built / file).stat().st_size
        (folder / file).write_bytes(b"\0asm\1\0\0\0" + b"\xff" * (size - 8))
        return folder

    def cut_short(file):
        # Its brotli form, which the server sends, ends half-way.
        folder = temp / ("cut-short-" + file)
        shutil.copytree(built, folder)
        compressed = (folder / (file + ".br")).read_bytes()
        (folder / (file + ".br")).write_bytes(compressed[:len(compressed) // 2])
        return folder

    def script(source):
        return lambda page: page.page.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def blocked(pattern):
        def block(page):
            page.page.call("Network.enable")
            page.page.call("Network.setBlockedURLs", urls=[pattern])
        return block

    cases = [
        # what fails, the page's folder, what is done before it loads, the words expected
        ("no WebAssembly in the browser", built, script("delete globalThis.WebAssembly;"),
         "Этот браузер не умеет запускать WebAssembly"),
        ("the program's wasm missing on the server (404)", without("kraska.wasm"), None,
         "Не удалось загрузить программу: сервер ответил кодом 404."),
        ("no network for the program's wasm", built, blocked("*kraska.wasm*"),
         "Не удалось загрузить программу: нет связи с сервером."),
        ("the program's script missing", without("kraska.js"), None,
         "Не удалось загрузить программу."),
        ("the program's wasm's download cut short", cut_short("kraska.wasm"), None,
         "Не удалось загрузить программу: загрузка прервалась."),
        ("the program's wasm damaged", damaged("kraska.wasm"), None,
         "Программа не смогла запуститься в этом браузере."),
        ("the browser refusing the window's drawing while the program starts", built,
         script("HTMLCanvasElement.prototype.getContext = function () {"
                " throw new Error('no drawing context'); };"),
         "Программа не смогла запуститься в этом браузере."),
        ("no WebGL context", built,
         script("const getContext = HTMLCanvasElement.prototype.getContext;"
                "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
                " return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest); };"),
         None),
        ("Chromium with WebGL turned off", built, None, None, ["--disable-webgl"]),
    ]
    for what, folder, before, expected, *flags in cases:
        page = browser_page.Page(str(folder / "kraska.html"), 1, 1400, 1300, before, started=False,
                                 flags=flags[0] if flags else ())
        try:
            said = "document.getElementById('loading').getAttribute('role') === 'alert'"
            # Still running two frames after it started: past the loader's start.
            runs = ("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() =>"
                    " done(!!window.kraska && document.getElementById('loading').hidden))))")
            wait_until(page, said if expected else f"{said} || {runs}", 30)
            failed = page.evaluate(said)
            text = page.evaluate("document.getElementById('status').textContent")
            if expected is None:
                # Where the window needs no WebGL, it starts; where it does, it says so.
                started = page.evaluate(runs, promise=True)
                check(f"{what}: the page starts or says why", started or failed and text.startswith(
                    "Программа не смогла запуститься"), text)
                continue
            check(f"{what}: the page says why", failed and text.startswith(expected), text)
            check(f"{what}: in Russian", re.search("[A-Za-z]", text.replace("WebAssembly", ""))
                  is None and not page.evaluate("document.getElementById('loading').hidden"), text)
        finally:
            page.quit()


main()
