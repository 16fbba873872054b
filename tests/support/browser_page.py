#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program's web page in a headless Chromium of its own, driven as a user drives it.

Serves the page's folder on a loopback port, opens the page in a fresh browser (an empty
profile of its own) and takes commands, one a line, on descriptor 3, answering each with a line
there: "ok" and what was asked, or "error" and why. Input goes in through the DevTools
protocol's input events, the same the browser makes of a real mouse and keyboard; pointer
coordinates are device pixels of the page's viewport. The browser's and the page's messages go
to the standard error.

Usage: browser_page.py PAGE_FILE RATIO WIDTH HEIGHT [touch]
WIDTH and HEIGHT are the viewport's size in CSS pixels; with "touch" the browser is a phone's or
a tablet's: it lays the page out as its viewport meta asks, shows it scaled, and has a touch
screen.
With KRASKA_BROWSER_WEBGL=off in the environment the browser runs without WebGL, and the driver
checks that the page really has none.

Commands:
  move X Y | press BUTTON | release BUTTON      pointer; buttons 1 left, 2 middle, 3 right
  keys NAME...        keys in turn, named as X names them ("Right", "ctrl+shift+z", "space")
  kept NAME...        keys in turn, as keys does, answering for each whether the page left its
                      press to the browser ("kept") or took it ("taken")
  zoom RATIO          the device pixel ratio changes to RATIO (a decimal) while the page runs,
                      as the browser's zoom or another screen changes it; coordinates follow it.
                      Answers the device pixels a CSS pixel of the page takes then, to every
                      digit (the ratio as the browser keeps it, times the scale it shows the
                      page at)
  touch-start X Y | touch-move X Y | touch-end     one finger on the touch screen
  pinch SCALE         the browser shows the page at SCALE, as a pinch leaves it; answers as zoom
  turn WIDTH HEIGHT   the screen is turned: the viewport becomes WIDTH x HEIGHT; answers as zoom
  client              where the program's canvas is: X Y W H in device pixels of the viewport
  ratio               answers as zoom, the ratio unchanged
  rendered            the size of the program's canvas in its own pixels: W H
  click-text          a click on the text under the window, as a user clicks to read it
  focus               the keyboard focus to the program's canvas
  sync                waits until the page has handled every event and drawn a frame
  screenshot X Y W H FILE    a PNG of that part of the viewport, in device pixels
  clipboard FORM FILE the clipboard's content in that form ("TARGETS": the forms, a line each)
  close               closes the page; answers "ok" and the number of errors the page had
"""
import base64
import ctypes
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

import websocket

KEYS = {
    # X's name: the DOM's key, code and Windows virtual key code, and the text it types.
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""),
    "Page_Up": ("PageUp", "PageUp", 33, ""),
    "Page_Down": ("PageDown", "PageDown", 34, ""),
    "Tab": ("Tab", "Tab", 9, ""),
    "Return": ("Enter", "Enter", 13, "\r"),
    "KP_Enter": ("Enter", "NumpadEnter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "space": (" ", "Space", 32, " "),
    "BackSpace": ("Backspace", "Backspace", 8, ""),
    "Delete": ("Delete", "Delete", 46, ""),
    "F5": ("F5", "F5", 116, ""),
}
MODIFIERS = {
    # The modifier key's own key event, and its bit in the protocol's modifiers.
    "ctrl": (("Control", "ControlLeft", 17, ""), 2),
    "shift": (("Shift", "ShiftLeft", 16, ""), 8),
    "alt": (("Alt", "AltLeft", 18, ""), 1),
}
BUTTONS = {1: ("left", 1), 2: ("middle", 4), 3: ("right", 2)}


def log(*text):
    print("browser_page:", *text, file=sys.stderr, flush=True)


class Handler(http.server.SimpleHTTPRequestHandler):
    """The page's folder, each file in its precompressed form where the browser takes it, as a
    web server set up for the page sends it."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".html": "text/html"}

    def send_head(self):
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                with open(path + suffix, "rb") as f:
                    body = f.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                return _Body(body)
        return super().send_head()

    def log_message(self, format, *args):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class DevTools:
    """One DevTools connection: commands answered in turn, events noted on the way."""

    def __init__(self, url, on_event):
        self.ws = websocket.create_connection(url, suppress_origin=True, timeout=120)
        self.next_id = 0
        self.on_event = on_event

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if self.is_event(message):
                self.on_event(message)
            elif message.get("id") == self.next_id:
                error = self.error_of(message)
                if error:
                    raise RuntimeError(f"{method}: {error}")
                return message.get("result", {})

    @staticmethod
    def is_event(message):
        return "method" in message and "id" not in message

    @staticmethod
    def error_of(message):
        return message["error"].get("message") if "error" in message else None


def die_with_parent():
    # The browser goes when this driver goes, however it goes.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


class Page:
    """before_navigate(page), if given, runs once the page's target is set up and before it
    navigates; started=False does not wait for the program to show; flags go to the browser;
    display: an X display to show the browser's window on, as a desktop's Chromium, instead of
    running it headless; environment: variables for the browser besides this one's."""

    def __init__(self, page_file, ratio, width, height, before_navigate=None, started=True,
                 flags=(), display=None, environment=None, touch=False):
        self.ratio = ratio
        self.width, self.height = width, height
        self.touch = touch
        self.errors = 0
        folder, name = os.path.split(os.path.abspath(page_file))
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.server = server
        origin = f"http://127.0.0.1:{server.server_address[1]}"

        self.profile = tempfile.mkdtemp(prefix="kraska-browser-")
        command = ["/usr/bin/chromium", "--headless", "--disable-gpu", "--disable-quic",
                   "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + self.profile, "--remote-debugging-address=127.0.0.1",
                   "--remote-debugging-port=0", f"--window-size={width},{height}", *flags,
                   "about:blank"]
        self.webgl = os.environ.get("KRASKA_BROWSER_WEBGL", "on") != "off"
        if not self.webgl:
            command[1:1] = ["--disable-webgl", "--disable-3d-apis"]
        environment = dict(os.environ, **(environment or {}))
        if display:
            # WebGL as headless Chromium has it, drawn on the processor by SwiftShader.
            command = [c for c in command if c not in ("--headless", "--disable-gpu")]
            command[1:1] = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
            environment["DISPLAY"] = display
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.browser = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stderr,
                                        stderr=sys.stderr, env=environment,
                                        preexec_fn=die_with_parent)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        for _ in range(600):
            if os.path.exists(port_file) and len(open(port_file).read().split()) == 2:
                break
            if self.browser.poll() is not None:
                raise RuntimeError("the browser ended at start-up")
            time.sleep(0.05)
        port, path = open(port_file).read().split()
        self.devtools = DevTools(f"ws://127.0.0.1:{port}{path}", self.note)
        self.devtools.call("Browser.grantPermissions", origin=origin,
                           permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        target = self.devtools.call("Target.createTarget", url="about:blank")["targetId"]
        self.target = target
        self.page = DevTools(f"ws://127.0.0.1:{port}/devtools/page/{target}", self.note)
        self.page.call("Runtime.enable")
        self.page.call("Page.enable")
        self.set_screen(width, height, ratio)
        if touch:
            self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # A headless page never has the focus of a desktop's window; the clipboard and the
        # keyboard want it.
        self.page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        if before_navigate:
            before_navigate(self)
        self.started = time.monotonic()
        self.url = f"{origin}/{name}"
        self.page.call("Page.navigate", url=self.url)
        self.x = self.y = 0.0
        self.buttons = 0
        self.device_per_css = ratio
        if not started:
            return
        self.wait_for("!!window.kraska && document.getElementById('loading').hidden", 60)
        self.sync()
        self.read_scale()
        self.shown = time.monotonic() - self.started
        if not self.webgl and self.evaluate(
                "['webgl', 'webgl2', 'experimental-webgl'].some("
                "kind => !!document.createElement('canvas').getContext(kind))"):
            raise RuntimeError("the browser has WebGL although told to run without it")
        # Whether each key press reached the browser's own handling: noted after the page's
        # handlers, as the event leaves the page.
        self.evaluate("window.addEventListener('keydown', e => "
                      "(window.kraskaKeys = window.kraskaKeys || []).push(e.defaultPrevented))")

    def note(self, message):
        method, params = message["method"], message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            log(f"console.{params['type']}:", text)
            if params["type"] == "error":
                self.errors += 1
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            log("exception:", details.get("exception", {}).get("description", details["text"]))
            self.errors += 1

    def evaluate(self, expression, promise=False):
        result = self.page.call("Runtime.evaluate", expression=expression, awaitPromise=promise,
                                returnByValue=True, userGesture=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError(details.get("exception", {}).get("description", details["text"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds):
        deadline = time.monotonic() + seconds
        while not self.evaluate(expression):
            if time.monotonic() > deadline:
                raise RuntimeError("the page did not show the program: " + expression)
            time.sleep(0.02)

    def navigate(self, url):
        self.page.call("Page.navigate", url=url)

    def set_screen(self, width, height, ratio):
        orientation = (dict(type="portraitPrimary", angle=0) if height >= width
                       else dict(type="landscapePrimary", angle=90))
        self.page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=ratio, mobile=self.touch, screenWidth=width,
                       screenHeight=height, screenOrientation=orientation)

    def scale(self):
        """The scale the browser shows the page at: below 1 where a phone fits it to its
        screen, above where it is pinched in."""
        return self.evaluate("window.visualViewport.scale")

    def read_scale(self):
        # Input events take CSS pixels of the page, which the scale makes other than the
        # screen's device-independent ones.
        self.device_per_css = self.ratio * self.scale()

    def window_ratio(self):
        """Device pixels a CSS pixel of the page takes on the screen: the ratio times the
        scale, a float's hair off a 64th taken as that 64th."""
        ratio = self.device_per_css
        whole = round(ratio * 64) / 64
        return whole if abs(ratio - whole) < 1e-6 else ratio

    def client(self):
        box = self.evaluate("(() => { const r = document.getElementById('screen')"
                            ".getBoundingClientRect(); const v = window.visualViewport;"
                            "return [r.x - v.offsetLeft, r.y - v.offsetTop, r.width, r.height]; })()")
        ratio = self.window_ratio()
        return [round(v * ratio) for v in box]

    def mouse(self, kind, button=0):
        name = BUTTONS[button][0] if button else "none"
        self.page.call("Input.dispatchMouseEvent", type=kind, x=self.x, y=self.y, button=name,
                       buttons=self.buttons, clickCount=1 if button else 0)

    def move(self, x, y):
        self.x, self.y = x / self.device_per_css, y / self.device_per_css
        held = [b for b, (_, bit) in BUTTONS.items() if self.buttons & bit]
        self.mouse("mouseMoved", held[0] if held else 0)

    def press(self, button):
        self.buttons |= BUTTONS[button][1]
        self.mouse("mousePressed", button)

    def release(self, button):
        self.buttons &= ~BUTTONS[button][1]
        self.mouse("mouseReleased", button)

    def key_event(self, kind, key, modifiers):
        dom_key, code, keycode, text = key
        params = dict(type=kind, key=dom_key, code=code, windowsVirtualKeyCode=keycode,
                      nativeVirtualKeyCode=keycode, modifiers=modifiers)
        if kind == "keyDown" and text:
            params["text"] = params["unmodifiedText"] = text
        elif kind == "keyDown":
            params["type"] = "rawKeyDown"
        self.page.call("Input.dispatchKeyEvent", **params)

    def keys(self, names):
        for name in names:
            *held, last = name.split("+")
            modifiers = 0
            for modifier in held:
                key, bit = MODIFIERS[modifier.lower()]
                modifiers |= bit
                self.key_event("keyDown", key, modifiers)
            if last in KEYS:
                key = KEYS[last]
            elif len(last) == 1 and last.isalnum():
                letter = last.upper() if modifiers & 8 else last.lower()
                code = ("Key" if last.isalpha() else "Digit") + last.upper()
                key = (letter, code, ord(last.upper()), "" if modifiers & 3 else letter)
            else:
                raise RuntimeError("no such key: " + last)
            self.key_event("keyDown", key, modifiers)
            self.key_event("keyUp", key, modifiers)
            for modifier in reversed(held):
                key, bit = MODIFIERS[modifier.lower()]
                modifiers &= ~bit
                self.key_event("keyUp", key, modifiers)

    def kept(self, names):
        answers = []
        for name in names:
            self.evaluate("window.kraskaKeys = []")
            self.keys([name])
            # The last press is the key's own, after its modifiers'.
            taken = self.evaluate("window.kraskaKeys")[-1]
            answers.append("taken" if taken else "kept")
        return answers

    def zoom(self, ratio):
        self.set_screen(self.width, self.height, ratio)
        self.ratio = ratio
        # A headless browser tells the page of the new ratio (its media queries' change) only
        # when it next renders the page; a real one renders it at once.
        self.page.call("Page.captureScreenshot", format="png",
                       clip=dict(x=0, y=0, width=1, height=1, scale=1))
        self.wait_for(f"Math.abs(window.devicePixelRatio - {ratio}) < 1e-6", 10)
        self.sync()
        self.sync()
        # The ratio as the page has it: the browser keeps it as a float (1.1 is 1.10000002).
        self.ratio = self.evaluate("window.devicePixelRatio")
        self.read_scale()
        return self.window_ratio()

    def touch_point(self, kind, x, y):
        self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=[
            dict(x=x / self.device_per_css, y=y / self.device_per_css, id=0)]
            if kind != "touchEnd" else [])

    def pinch(self, scale):
        self.page.call("Emulation.setPageScaleFactor", pageScaleFactor=scale)
        self.wait_for(f"Math.abs(window.visualViewport.scale - {scale}) < 1e-6", 10)
        self.sync()
        self.sync()
        self.read_scale()
        return self.window_ratio()

    def turn(self, width, height):
        self.width, self.height = width, height
        self.set_screen(width, height, self.ratio)
        portrait = "true" if height >= width else "false"
        self.wait_for(f"matchMedia('(orientation: portrait)').matches === {portrait}", 10)
        self.sync()
        self.sync()
        self.read_scale()
        return self.window_ratio()

    def click_text(self):
        box = self.evaluate("(() => { const r = document.getElementById('help')"
                            ".getBoundingClientRect(); return [r.x + 20, r.y + 30]; })()")
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                           button="left", buttons=buttons, clickCount=1)
        self.x, self.y = box

    def focus(self):
        self.evaluate("document.getElementById('screen').focus()")

    def sync(self):
        self.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame("
                      "() => done(true))))", promise=True)

    def screenshot(self, x, y, width, height, file):
        # The box in the page's CSS pixels, and the image at the scale the browser shows it at.
        r, scale = self.window_ratio(), self.device_per_css / self.ratio
        shot = self.page.call("Page.captureScreenshot", format="png", clip=dict(
            x=x / r, y=y / r, width=width / r, height=height / r, scale=scale))
        with open(file, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def clipboard(self, form, file):
        data = self.evaluate("""(async () => {
            const items = await navigator.clipboard.read();
            const form = %s;
            if (form === "TARGETS") return btoa(items.flatMap(i => i.types).join("\\n"));
            for (const item of items) {
              if (!item.types.includes(form)) continue;
              const bytes = new Uint8Array(await (await item.getType(form)).arrayBuffer());
              let text = "";
              for (let i = 0; i < bytes.length; i += 32768)
                text += String.fromCharCode(...bytes.subarray(i, i + 32768));
              return btoa(text);
            }
            throw new Error("no " + form + " on the clipboard");
          })()""" % json.dumps(form), promise=True)
        with open(file, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.devtools.call("Target.closeTarget", targetId=self.target)
        errors = self.errors
        self.quit()
        return errors

    def ask_to_close(self):
        self.devtools.call("Browser.close")

    def quit(self):
        try:
            self.ask_to_close()
        except Exception:
            pass
        try:
            self.browser.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.browser.kill()
            self.browser.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def main(page_class=Page):
    """Opens the page in the browser page_class drives and answers the commands on descriptor 3
    (the module's usage); another browser's driver runs this with its own class."""
    page_file, ratio, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    touch = sys.argv[5:] == ["touch"]
    channel = socket.socket(fileno=3)
    lines = channel.makefile("r", encoding="utf-8")
    writer = channel.makefile("w", encoding="utf-8")

    class answers:
        @staticmethod
        def write(line):
            writer.write(line)
            writer.flush()

    try:
        page = page_class(page_file, ratio, width, height, touch=touch)
    except Exception as e:
        answers.write(f"error {e}\n".replace("\n", " ") + "\n")
        raise
    log(f"the program's canvas shown {page.shown:.3f} s after the page was asked for")
    answers.write("ok " + " ".join(map(str, page.client())) + "\n")
    for line in lines:
        command, *arguments = line.split()
        try:
            if command == "move":
                page.move(float(arguments[0]), float(arguments[1]))
            elif command == "press":
                page.press(int(arguments[0]))
            elif command == "release":
                page.release(int(arguments[0]))
            elif command == "keys":
                page.keys(arguments)
            elif command == "kept":
                answers.write("ok " + " ".join(page.kept(arguments)) + "\n")
                continue
            elif command == "zoom":
                answers.write(f"ok {page.zoom(float(arguments[0])):.17g}\n")
                continue
            elif command in ("touch-start", "touch-move", "touch-end"):
                kind = {"touch-start": "touchStart", "touch-move": "touchMove"}.get(command,
                                                                                   "touchEnd")
                page.touch_point(kind, *(map(float, arguments[:2]) if arguments else (0, 0)))
            elif command == "rendered":
                answers.write("ok " + " ".join(map(str, page.evaluate(
                    "[document.getElementById('screen').width,"
                    " document.getElementById('screen').height]"))) + "\n")
                continue
            elif command == "ratio":
                answers.write(f"ok {page.window_ratio():.17g}\n")
                continue
            elif command == "pinch":
                answers.write(f"ok {page.pinch(float(arguments[0])):.17g}\n")
                continue
            elif command == "turn":
                answers.write(f"ok {page.turn(int(arguments[0]), int(arguments[1])):.17g}\n")
                continue
            elif command == "click-text":
                page.click_text()
            elif command == "focus":
                page.focus()
            elif command == "sync":
                page.sync()
            elif command == "client":
                answers.write("ok " + " ".join(map(str, page.client())) + "\n")
                continue
            elif command == "screenshot":
                page.screenshot(*map(int, arguments[:4]), arguments[4])
            elif command == "clipboard":
                page.clipboard(arguments[0], arguments[1])
            elif command == "close":
                answers.write(f"ok {page.close()}\n")
                return
            else:
                raise RuntimeError("no such command: " + command)
            answers.write("ok\n")
        except Exception as e:
            log(f"{command}: {e}")
            answers.write(f"error {command}: {e}".replace("\n", " ") + "\n")
    page.quit()


if __name__ == "__main__":
    main()
