#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program's web page in a Firefox of its own, driven as a user drives it: the same commands
and answers as browser_page.py (its usage), through Firefox's WebDriver BiDi protocol instead of
Chromium's DevTools.

Firefox runs headless, with no X server (and so with no WebGL, which the driver checks: the page
is drawn on a 2D canvas), with an empty profile of its own. Headless Firefox's clipboard keeps
text alone; with KRASKA_FIREFOX_HEADLESS=off in the environment it runs with a window of its own
on the X server DISPLAY names instead, whose clipboard takes images (and where Mesa gives it
WebGL). Pointer and key input goes through BiDi's input actions, which Firefox turns into the
events its widget makes of a real mouse and keyboard; the device pixel ratio and the viewport's
size are BiDi's viewport emulation; screenshots are of the page as drawn.

Usage: firefox_page.py PAGE_FILE RATIO WIDTH HEIGHT   (the viewport's size in CSS pixels)
"""
import base64
import functools
import http.server
import importlib.util
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import threading
import time


_spec = importlib.util.spec_from_file_location(
    "browser_page", pathlib.Path(__file__).resolve().parent / "browser_page.py")
browser_page = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(browser_page)
sys.modules.setdefault("browser_page", browser_page)
log = browser_page.log

# X's key names as WebDriver names them: its code points for keys that type nothing.
KEYS = {
    "Left": "\ue012", "Right": "\ue014", "Up": "\ue013", "Down": "\ue015",
    "Home": "\ue011", "End": "\ue010", "Page_Up": "\ue00e", "Page_Down": "\ue00f",
    "Tab": "\ue004", "Return": "\ue006", "KP_Enter": "\ue007", "Escape": "\ue00c", "space": " ",
}
MODIFIERS = {"ctrl": "\ue009", "shift": "\ue008", "alt": "\ue00a"}
# X's buttons as WebDriver numbers them: 0 left, 1 middle, 2 right.
BUTTONS = {1: 0, 2: 1, 3: 2}

# What Firefox would otherwise do on its own in a fresh profile, and the page's clipboard
# read without the paste menu a user would click (Firefox's own switch for tests).
PREFERENCES = {
    "dom.events.testing.asyncClipboard": True,
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.tabs.warnOnClose": False,
    "dom.disable_open_during_load": False,
}


class Bidi(browser_page.DevTools):
    """One WebDriver BiDi session: the same exchange of commands and answers as the DevTools
    protocol's, with events and errors marked by the message's type."""

    @staticmethod
    def is_event(message):
        return message.get("type") == "event"

    @staticmethod
    def error_of(message):
        if message.get("type") != "error":
            return None
        return f"{message.get('error')}: {message.get('message')}"


class Page(browser_page.Page):
    def __init__(self, page_file, ratio, width, height, before_navigate=None, started=True,
                 flags=(), touch=False):
        if touch:
            raise RuntimeError("this driver has no phone's or tablet's screen")
        self.ratio = ratio
        self.errors = 0
        folder, name = os.path.split(os.path.abspath(page_file))
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(browser_page.Handler, directory=folder))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.server = server
        origin = f"http://127.0.0.1:{server.server_address[1]}"

        self.profile = tempfile.mkdtemp(prefix="kraska-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for key, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.headless = os.environ.get("KRASKA_FIREFOX_HEADLESS", "on") != "off"
        command = ["/usr/bin/firefox-esr", "--no-remote", "--new-instance", "--profile",
                   self.profile, "--remote-debugging-port=0", *flags, "about:blank"]
        environment = dict(os.environ)
        if self.headless:
            command.insert(1, "--headless")
            # No display to open, so that nothing of the run depends on one.
            for variable in ("DISPLAY", "WAYLAND_DISPLAY"):
                environment.pop(variable, None)
        # Its cache and its settings in the profile's folder, not the user's.
        environment.update(HOME=self.profile, XDG_CACHE_HOME=self.profile,
                           XDG_CONFIG_HOME=self.profile, MOZ_CRASHREPORTER_DISABLE="1")
        self.browser = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stderr,
                                        stderr=subprocess.PIPE, env=environment,
                                        preexec_fn=browser_page.die_with_parent)
        address = self._listening_address()
        self.bidi = Bidi(address + "/session", self.note)
        self.bidi.call("session.new", capabilities={})
        self.bidi.call("session.subscribe", events=["log.entryAdded"])
        self.context = self.bidi.call("browsingContext.getTree")["contexts"][0]["context"]
        self.bidi.call("browsingContext.setViewport", context=self.context,
                       viewport=dict(width=width, height=height), devicePixelRatio=ratio)
        if before_navigate:
            before_navigate(self)
        self.started = time.monotonic()
        self.url = f"{origin}/{name}"
        self.bidi.call("browsingContext.navigate", context=self.context, url=self.url,
                       wait="interactive")
        self.x = self.y = 0.0
        # Firefox's page is never scaled: it has no phone's screen.
        self.device_per_css = ratio
        if not started:
            return
        self.wait_for("!!window.kraska && document.getElementById('loading').hidden", 60)
        self.sync()
        self.shown = time.monotonic() - self.started
        if self.headless and self.evaluate("['webgl', 'webgl2', 'experimental-webgl'].some("
                                           "kind => !!document.createElement('canvas')"
                                           ".getContext(kind))"):
            raise RuntimeError("headless Firefox has WebGL: the page is not tested without it")

    def navigate(self, url):
        self.bidi.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def _listening_address(self):
        # Firefox says where its remote protocol listens on its standard error; the rest of
        # what it says goes on to ours.
        found = threading.Event()
        address = []

        def relay():
            for line in iter(self.browser.stderr.readline, b""):
                text = line.decode(errors="replace")
                match = re.search(r"WebDriver BiDi listening on (ws://\S+)", text)
                if match and not address:
                    address.append(match.group(1))
                    found.set()
                sys.stderr.write(text)
                sys.stderr.flush()
            found.set()

        threading.Thread(target=relay, daemon=True).start()
        if not found.wait(60) or not address:
            raise RuntimeError("Firefox did not open its remote protocol")
        return address[0]

    def note(self, message):
        if message.get("method") != "log.entryAdded":
            return
        entry = message["params"]
        log(f"console.{entry.get('level')}:", entry.get("text"))
        if entry.get("level") == "error":
            self.errors += 1

    def evaluate(self, expression, promise=False):
        # The value goes as JSON: BiDi's own form of values is a tree of typed nodes.
        wrapped = ("Promise.resolve(%s).then(v => JSON.stringify(v === undefined ? null : v))"
                   % expression if promise else
                   "JSON.stringify((() => { const v = (%s); return v === undefined ? null : v; })())"
                   % expression)
        result = self.bidi.call("script.evaluate", expression=wrapped,
                                target=dict(context=self.context), awaitPromise=promise,
                                userActivation=True)
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError(details.get("text", "an exception in the page"))
        return json.loads(result["result"]["value"])

    def actions(self, source, kind, steps, parameters=None):
        action = dict(type=kind, id=source, actions=steps)
        if parameters:
            action["parameters"] = parameters
        self.bidi.call("input.performActions", context=self.context, actions=[action])

    def pointer(self, *steps):
        self.actions("mouse", "pointer", list(steps), dict(pointerType="mouse"))

    def move(self, x, y):
        self.x, self.y = x / self.ratio, y / self.ratio
        self.pointer(dict(type="pointerMove", x=self.x, y=self.y, origin="viewport", duration=0))

    def press(self, button):
        self.pointer(dict(type="pointerDown", button=BUTTONS[button]))

    def release(self, button):
        self.pointer(dict(type="pointerUp", button=BUTTONS[button]))

    def keys(self, names):
        steps = []
        for name in names:
            *held, last = name.split("+")
            held = [MODIFIERS[modifier.lower()] for modifier in held]
            if last in KEYS:
                key = KEYS[last]
            elif len(last) == 1 and last.isalnum():
                key = last.upper() if MODIFIERS["shift"] in held else last.lower()
            else:
                raise RuntimeError("no such key: " + last)
            steps += [dict(type="keyDown", value=k) for k in held]
            steps += [dict(type="keyDown", value=key), dict(type="keyUp", value=key)]
            steps += [dict(type="keyUp", value=k) for k in reversed(held)]
        self.actions("keyboard", "key", steps)

    def screenshot(self, x, y, width, height, file):
        r = self.ratio
        shot = self.bidi.call("browsingContext.captureScreenshot", context=self.context,
                              origin="viewport", format=dict(type="image/png"),
                              clip=dict(type="box", x=x / r, y=y / r, width=width / r,
                                        height=height / r))
        with open(file, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def close(self):
        errors = self.errors
        self.quit()
        return errors

    def ask_to_close(self):
        self.bidi.call("browser.close")

    def quit(self):
        super().quit()
        self.server.shutdown()


if __name__ == "__main__":
    browser_page.main(Page)
