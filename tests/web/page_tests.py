#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The web page around the program, in a headless Chromium (tests/support/browser_page.py):
what it says and in which language, its icon and manifest, its loading indicator, the window at
its own size, that the browser finds it installable as an app, and that after one visit it opens
with the network gone.

Usage: page_tests.py PAGE_FILE; exits 1 on the first failure.
"""
import importlib.util
import json
import pathlib
import sys
import time

here = pathlib.Path(__file__).resolve().parent
module_spec = importlib.util.spec_from_file_location(
    "browser_page", here.parent / "support/browser_page.py")
browser_page = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(browser_page)

failures = []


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
    if failures:
        print(f"{len(failures)} failed")
        sys.exit(1)


main()
