#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window as a screen reader meets it in the page, in a headless Chromium
(tests/support/browser_page.py): the browser's accessibility tree (Accessibility.getFullAXTree)
holds each control of the window with the words the desktop gives its screen readers, the
window is an application and no editable text, the tree's focus follows the program's, and
operating the mirrored controls, by keys or by what a screen reader does to an element, operates
the program: the values in the tree and the pixels of the canvas say so. Then the keys again,
typed on an X server's keyboard into Chromium as on a desktop (its window on an Xvfb of its
own, xdotool's XTEST keys).

Usage: accessibility_tests.py PAGE_FILE; exits 1 if anything failed.
"""
import importlib.util
import json
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import time
import zlib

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


# The window's controls as the desktop's screen readers hear them, in the order Tab reaches them
# from where the focus starts, then the preview: role, name, description, value.
CONTROLS = [
    ("slider", "Прозрачность", "Насколько плотно ложится цвет: от 0 — совсем не ложится, до 10 — "
     "закрывает холст полностью", 3),
    ("listbox", "Цвет", "Цвет, которым рисует кисть", None),
    ("button", "Очистить", "Закрашивает весь холст белым", None),
    ("button", "Создать точку", "Создаёт круглую кисть выбранного цвета и размера", None),
    ("slider", "Размер точки", "Размер круглой кисти от 0 до 10; кисть создаётся заново при каждом "
     "изменении", 5),
    ("button", "Создать метель", "Создаёт кисть из случайно разбросанных точек выбранного цвета",
     None),
    ("image", "Холст", "Рисуйте, ведя указатель с нажатой кнопкой мыши. Ctrl+Z — отменить, "
     "Ctrl+Shift+Z или Ctrl+Y — вернуть, Ctrl+C — копировать рисунок", None),
    ("image", "Образец кисти", "Форма и цвет кисти, которой рисуете", None),
]
# The colour list's plain colours in their order, with their words and values; the 30 system
# colours follow, described by the part of the desktop they colour.
PLAIN_COLOURS = [
    ("clBlack", "Чёрный", (0, 0, 0)), ("clMaroon", "Бордовый", (128, 0, 0)),
    ("clGreen", "Зелёный", (0, 128, 0)), ("clOlive", "Оливковый", (128, 128, 0)),
    ("clNavy", "Тёмно-синий", (0, 0, 128)), ("clPurple", "Фиолетовый", (128, 0, 128)),
    ("clTeal", "Сине-зелёный", (0, 128, 128)), ("clGray", "Серый", (128, 128, 128)),
    ("clSilver", "Серебристый", (192, 192, 192)), ("clRed", "Красный", (255, 0, 0)),
    ("clLime", "Ярко-зелёный", (0, 255, 0)), ("clYellow", "Жёлтый", (255, 255, 0)),
    ("clBlue", "Синий", (0, 0, 255)), ("clFuchsia", "Фуксия", (255, 0, 255)),
    ("clAqua", "Голубой", (0, 255, 255)), ("clWhite", "Белый", (255, 255, 255)),
    ("clMoneyGreen", "Серо-зелёный", (192, 220, 192)),
    ("clSkyBlue", "Небесно-голубой", (166, 202, 240)),
    ("clCream", "Кремовый", (255, 251, 240)), ("clMedGray", "Средне-серый", (160, 160, 164)),
]
SYSTEM_COLOURS = [
    "clActiveBorder", "clActiveCaption", "clAppWorkSpace", "clBackground", "clBtnFace",
    "clBtnHighlight", "clBtnShadow", "clBtnText", "clCaptionText", "clGradientActiveCaption",
    "clGradientInactiveCaption", "clGrayText", "clHighlight", "clHighlightText", "clHotLight",
    "clInactiveBorder", "clInactiveCaption", "clInactiveCaptionText", "clInfoBk", "clInfoText",
    "clMenu", "clMenuBar", "clMenuHighlight", "clMenuText", "clScrollBar", "cl3DDkShadow",
    "cl3DLight", "clWindow", "clWindowFrame", "clWindowText",
]
# Where the canvas and the buttons lie in the window, in its pixels.
CANVAS = (224, 72, 689, 513)
PREVIEW = (8, 152, 89, 81)
# Under the colour box, where the window shows its background unless the list is dropped down.
UNDER_LIST, BACKGROUND = (8, 34, 145, 40), (0xEA, 0xEA, 0xEA)
BUTTON1 = (528, 8, 75, 25)
WHITE, RED, BLACK = (255, 255, 255), (255, 0, 0), (0, 0, 0)
# A round brush of size p paints the disc drawn in the box (2, 2)-(5p, 5p) below and to the right
# of the stamp's place, which lies 3 pixels on along a stroke: (13, 13) is inside the disc of
# size 5 and of size 10, (40, 40) inside the disc of 10 alone, (60, 60) outside both.
INSIDE_BOTH, INSIDE_TEN, OUTSIDE = (13, 13), (40, 40), (60, 60)
# The spray brush: at most 361 dots within the preview's scanned area, 85 x 77 from (1, 1).
SPRAY_DOTS, SPRAY_AREA = 361, (1, 1, 85, 77)


def png_pixels(data):
    """The RGB pixels of an 8-bit, non-interlaced PNG (RGB or RGBA), rows of (r, g, b)."""
    at, chunks = 8, []
    width = height = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                    else up_left)) & 255
        rows.append([tuple(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return rows


class Window:
    """The page with the program, seen through its accessibility tree and its pixels."""

    def __init__(self, page_file, display=None, environment=None, arguments=()):
        self.page = browser_page.Page(page_file, 1, 1400, 1300, flags=arguments, display=display,
                                      environment=environment)
        self.page.page.call("Accessibility.enable")
        self.origin = self.page.client()[:2]
        self.folder = tempfile.TemporaryDirectory(prefix="kraska-a11y-")

    def nodes(self):
        self.page.sync()
        found = []
        every = self.page.page.call("Accessibility.getFullAXTree")["nodes"]
        ignored = {n["nodeId"]: n.get("parentId") for n in every if n.get("ignored")}
        for node in every:
            if node.get("ignored"):
                continue
            # The tree's parent as a screen reader sees it: past the nodes the tree ignores.
            parent = node.get("parentId")
            while parent in ignored:
                parent = ignored[parent]
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            found.append(dict(
                id=node["nodeId"], parent=parent, role=node["role"]["value"],
                name=node.get("name", {}).get("value", ""),
                description=node.get("description", {}).get("value", ""),
                value=node.get("value", {}).get("value"), properties=properties))
        return found

    def application(self):
        nodes = self.nodes()
        apps = [n for n in nodes if n["role"] == "application"]
        assert len(apps) == 1, [n["role"] for n in nodes]
        return apps[0], nodes

    def controls(self):
        """The application's children in the tree's order."""
        app, nodes = self.application()
        return [n for n in nodes if n["parent"] == app["id"]]

    def control(self, name):
        return next(n for n in self.controls() if n["name"] == name)

    def focused(self):
        """What the tree says has the focus, below the page itself."""
        nodes = [n for n in self.nodes() if n["properties"].get("focused")
                 and n["role"] != "RootWebArea"]
        return [(n["role"], n["name"]) for n in nodes]

    def chosen_colour(self):
        return [n["name"] for n in self.nodes() if n["role"] == "option"
                and n["properties"].get("selected")]

    def element(self, name):
        """A script expression for the mirrored element of the control with that name."""
        return ("[...document.getElementById('screen').children].find(e => "
                f"(e.getAttribute('aria-label') || e.textContent) === {json.dumps(name)})")

    def evaluate(self, script):
        value = self.page.evaluate(script)
        self.page.sync()
        return value

    def keys(self, *names):
        self.page.keys(names)
        self.page.sync()

    def stroke(self, x, y):
        """A press at the canvas pixel (x, y) and a move of one pixel to the right: one stamp,
        at (x + 3, y)."""
        left, top = self.origin[0] + CANVAS[0], self.origin[1] + CANVAS[1]
        self.page.move(left + x, top + y)
        self.page.press(1)
        self.page.move(left + x + 1, top + y)
        self.page.release(1)
        self.page.sync()

    def click_window(self, box):
        self.page.move(self.origin[0] + box[0] + box[2] // 2, self.origin[1] + box[1] + box[3] // 2)
        self.page.press(1)
        self.page.release(1)
        self.page.sync()

    def picture_once(self, box, predicate, seconds=10):
        """The pixels of that part of the window once the predicate holds of them, or as they
        are when the time is up: a button pressed through its accessible action clicks once its
        short press has been shown."""
        deadline = time.monotonic() + seconds
        while True:
            picture = self.picture(box)
            if predicate(picture) or time.monotonic() > deadline:
                return picture
            time.sleep(0.05)

    def canvas_once(self, predicate):
        return self.picture_once(CANVAS, predicate)

    def picture(self, box):
        file = pathlib.Path(self.folder.name) / "window.png"
        self.page.screenshot(self.origin[0] + box[0], self.origin[1] + box[1], box[2], box[3],
                             str(file))
        return png_pixels(file.read_bytes())

    def canvas(self):
        return self.picture(CANVAS)

    def close(self):
        errors = self.page.close()
        self.folder.cleanup()
        return errors


def stamp_pixel(canvas, stroke_at, offset):
    x, y = stroke_at[0] + 3 + offset[0], stroke_at[1] + offset[1]
    return canvas[y][x]


def colours(picture):
    return {pixel for row in picture for pixel in row}


def all_white(canvas):
    return all(pixel == WHITE for row in canvas for pixel in row)


def painted_in(canvas, stroke_at, area):
    left, top, width, height = area
    x0, y0 = stroke_at[0] + 3 + left, stroke_at[1] + top
    return [canvas[y][x] for y in range(y0, y0 + height) for x in range(x0, x0 + width)
            if canvas[y][x] != WHITE]


def test_tree(window):
    app, nodes = window.application()
    check("the window is an application named as on the desktop", app["name"] == "Краска", app)
    editable = [(n["role"], n["name"]) for n in nodes if "editable" in n["properties"]]
    check("nothing on the page is announced as editable text", editable == [], editable)
    check("the canvas element is not editable", not window.page.evaluate(
        "document.getElementById('screen').isContentEditable"))
    controls = window.controls()
    seen = [(c["role"], c["name"], c["description"], c["value"]) for c in controls]
    check("the application holds the window's controls with their words and values, in the "
          "order Tab reaches them", seen == CONTROLS, json.dumps(seen, ensure_ascii=False))
    for control in controls:
        if control["role"] == "slider":
            limits = (control["properties"].get("valuemin"), control["properties"].get("valuemax"))
            check(f"the slider {control['name']} ranges from 0 to 10", limits == (0, 10), limits)
    box = next(c for c in controls if c["role"] == "listbox")
    options = [n for n in nodes if n["parent"] == box["id"]]
    words = [(o["name"], o["description"]) for o in options]
    expected = [(name, f"{colour}, RGB {r}, {g}, {b}") for name, colour, (r, g, b) in PLAIN_COLOURS]
    check("the colour list's entries are its options, the plain colours first with their words",
          words[:len(expected)] == expected, json.dumps(words[:len(expected)], ensure_ascii=False))
    system = words[len(expected):]
    check("then the system colours, each described by the part of the desktop it colours",
          [name for name, _ in system] == SYSTEM_COLOURS and all(
              d.startswith("Цвет рабочего стола: ") for _, d in system),
          json.dumps(system[:3], ensure_ascii=False))
    check("the chosen entry is the start colour", window.chosen_colour() == ["clBlue"],
          window.chosen_colour())


def test_focus_follows_the_program(window):
    # The page's focus comes to the canvas as from a click on the window; the program's focus
    # starts on the opacity slider, and Tab goes through the controls as on the desktop.
    window.page.focus()
    check("with the canvas focused the tree's focus is on the program's focus",
          window.focused() == [("slider", "Прозрачность")], window.focused())
    tab_order = [(role, name) for role, name, _, _ in CONTROLS[:7]]
    for step, expected in enumerate(tab_order[1:] + tab_order[:1], start=1):
        window.keys("Tab")
        check(f"Tab {step} brings the tree's focus to {expected[1]}",
              window.focused() == [expected], window.focused())
    window.keys("shift+Tab")
    check("Shift+Tab brings it back to Холст", window.focused() == [("image", "Холст")],
          window.focused())
    window.keys("Tab")
    # A click on one of the window's buttons gives it the program's focus, and the tree's.
    window.click_window(BUTTON1)
    check("a click on the window's button Очистить moves the tree's focus there",
          window.focused() == [("button", "Очистить")], window.focused())


def test_keys_on_the_mirror(window):
    # The elements have the page's focus now; the keys still reach the program, and its values
    # come back to the tree.
    window.evaluate(window.element("Прозрачность") + ".focus()")
    check("focusing the mirrored slider gives it the tree's focus",
          window.focused() == [("slider", "Прозрачность")], window.focused())
    for key, value in (("Right", 4), ("Page_Up", 6), ("End", 10), ("Left", 9), ("Home", 0),
                       ("End", 10)):
        window.keys(key)
        got = window.control("Прозрачность")["value"]
        check(f"{key} on the mirrored opacity slider makes it {value}", got == value, got)
    window.keys("Tab")
    check("Tab from there reaches the colour list", window.focused() == [("listbox", "Цвет")],
          window.focused())
    for key, colour in (("Up", "clYellow"), ("Down", "clBlue"), ("Down", "clFuchsia"),
                        ("Up", "clBlue")):
        window.keys(key)
        check(f"{key} in the colour list chooses {colour}", window.chosen_colour() == [colour],
              window.chosen_colour())
    # The list dropped down is the program's own window, whose view has the program's focus:
    # the tree's stays on the list box, whose option follows each step.
    for key, colour, dropped in (("alt+Down", "clBlue", True), ("Down", "clFuchsia", True),
                                 ("Down", "clAqua", True), ("Return", "clAqua", False),
                                 ("Up", "clFuchsia", False), ("Up", "clBlue", False)):
        window.keys(key)
        shown = window.picture_once(UNDER_LIST, lambda p: (colours(p) != {BACKGROUND}) == dropped,
                                    seconds=3)
        check(f"after {key} the list is {'dropped down' if dropped else 'closed'}",
              (colours(shown) != {BACKGROUND}) == dropped, colours(shown))
        check("and the tree's focus is on the list box", window.focused() == [
              ("listbox", "Цвет")], window.focused())
        check(f"and {colour} chosen", window.chosen_colour() == [colour], window.chosen_colour())


def test_screen_reader_actions(window):
    # What Chromium does to an element for a screen reader's actions: an option chosen with its
    # input and change events, a click, a slider stepped up by an arrow key pressed on it while
    # the page's focus is elsewhere.
    window.evaluate("""(() => { const list = %s;
        list.selectedIndex = [...list.options].findIndex(o => o.text === 'clRed');
        for (const type of ['input', 'change']) list.dispatchEvent(new Event(type, {bubbles: true}));
      })()""" % window.element("Цвет"))
    check("choosing clRed in the mirrored list chooses it in the program",
          window.chosen_colour() == ["clRed"], window.chosen_colour())
    check("the page's focus is not on the size slider",
          window.focused() != [("slider", "Размер точки")], window.focused())
    window.evaluate("""(() => { const slider = %s;
        for (let step = 0; step < 5; ++step)
          for (const type of ['keydown', 'keyup'])
            slider.dispatchEvent(new KeyboardEvent(type, {key: 'ArrowRight', code: 'ArrowRight',
                keyCode: 39, bubbles: true, cancelable: true}));
      })()""" % window.element("Размер точки"))
    check("five steps up on the mirrored size slider take the program's from 5 to 10",
          window.control("Размер точки")["value"] == 10, window.control("Размер точки"))
    check("and the colour they left alone is still clRed", window.chosen_colour() == ["clRed"],
          window.chosen_colour())

    # The size slider made a round brush of size 10 in red; the opacity is 10, so the stamp
    # paints pure red.
    window.stroke(100, 100)
    canvas = window.canvas()
    for offset, colour in ((INSIDE_BOTH, RED), (INSIDE_TEN, RED), (OUTSIDE, WHITE)):
        got = stamp_pixel(canvas, (100, 100), offset)
        check(f"the stamp of the round brush of size 10 in red is {colour} at {offset}",
              got == colour, got)

    window.evaluate(window.element("Очистить") + ".click()")
    canvas = window.canvas_once(all_white)
    check("a click on the mirrored Очистить clears the canvas to white", all_white(canvas))
    window.keys("ctrl+z")
    got = stamp_pixel(window.canvas(), (100, 100), INSIDE_TEN)
    check("Ctrl+Z with an element focused undoes the clearing", got == RED, got)
    # Space and Enter on the focused button are the program's: each presses it once, so one
    # undo brings back the stroke made just before.
    for key, at in (("space", (100, 200)), ("Return", (300, 200))):
        window.stroke(*at)
        window.evaluate(window.element("Очистить") + ".focus()")
        window.keys(key)
        canvas = window.canvas_once(all_white)
        check(f"{key} on the focused mirrored Очистить clears the canvas", all_white(canvas))
        window.keys("ctrl+z")
        got = stamp_pixel(window.canvas(), at, INSIDE_TEN)
        check(f"one undo after {key} brings back the stroke before it: one press", got == RED, got)

    # The spray brush is made once its button has clicked: its black dots show in the preview.
    window.evaluate(window.element("Создать метель") + ".click()")
    window.picture_once(PREVIEW, lambda preview: BLACK in colours(preview))
    window.stroke(300, 100)
    canvas = window.canvas()
    dots = painted_in(canvas, (300, 100), (0, 0, 100, 100))
    inside = painted_in(canvas, (300, 100), SPRAY_AREA)
    check("a click on the mirrored Создать метель makes the spray brush: a stamp of at most 361 "
          "red dots within the preview's scanned area",
          0 < len(dots) <= SPRAY_DOTS and len(inside) == len(dots) and set(dots) == {RED},
          (len(dots), len(inside), set(dots)))

    window.evaluate(window.element("Создать точку") + ".click()")
    window.picture_once(PREVIEW, lambda preview: BLACK not in colours(preview))
    window.stroke(100, 300)
    got = stamp_pixel(window.canvas(), (100, 300), INSIDE_TEN)
    check("a click on the mirrored Создать точку makes the round brush of size 10 again",
          got == RED, got)

    # A screen reader moves the focus to an element: the program's focus follows, and its keys.
    window.evaluate(window.element("Размер точки") + ".focus()")
    window.keys("Home")
    check("Home on the size slider focused through its element sets the program's to 0",
          window.control("Размер точки")["value"] == 0, window.control("Размер точки"))
    window.stroke(100, 450)
    canvas = window.canvas()
    got = [stamp_pixel(canvas, (100, 450), offset) for offset in (INSIDE_BOTH, INSIDE_TEN)]
    check("the brush of size 0 that made paints neither the disc of 5 nor of 10",
          got == [WHITE, WHITE], got)


def test_pointer_events_of_elements(window):
    # The pointer events a screen reader's click makes on an element carry a place; over the
    # canvas they would paint if the window took them.
    window.evaluate(window.element("Очистить") + ".click()")
    check("the canvas is clear before the pointer events", all_white(window.canvas_once(all_white)))
    left, top = window.origin[0] + CANVAS[0], window.origin[1] + CANVAS[1]
    window.evaluate("""(() => { const button = %s;
        for (const [type, x, buttons] of [['pointerover', 200, 0], ['pointerenter', 200, 0],
            ['pointerdown', 200, 1], ['mousedown', 200, 1], ['pointermove', 260, 1],
            ['mousemove', 260, 1], ['pointerup', 260, 0], ['mouseup', 260, 0],
            ['pointerout', 260, 0], ['pointerleave', 260, 0]])
          button.dispatchEvent(new (type.startsWith('pointer') ? PointerEvent : MouseEvent)(
              type, {bubbles: true, clientX: %d + x, clientY: %d + 200, buttons, button: 0,
                     pointerId: 1, isPrimary: true}));
      })()""" % (window.element("Создать точку"), left, top))
    check("pointer events on an element do not paint on the canvas", all_white(window.canvas()))
    # The errors the page logs are counted at the end: the window's own handlers fail on
    # events that are not from its canvas.


def until(read, expected, seconds=10):
    """What read() gives once it is `expected`, or when the time is up: keys typed into the X
    server reach the page on their own time."""
    deadline = time.monotonic() + seconds
    while True:
        got = read()
        if got == expected or time.monotonic() > deadline:
            return got
        time.sleep(0.05)


def announcing(command, **options):
    """Starts a server that writes where it is on the descriptor its command's "{fd}" names;
    the process and that line."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen([part.format(fd=write_end) for part in command],
                               pass_fds=[write_end], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        return process, announced.readline().strip()


def home_of_its_own(folder):
    """A desktop session's folders inside `folder`: what the session's programs keep there
    (settings, caches, sockets) stays out of the real home."""
    return {"HOME": folder, "XDG_RUNTIME_DIR": folder, "XDG_CONFIG_HOME": folder + "/config",
            "XDG_CACHE_HOME": folder + "/cache", "XDG_DATA_HOME": folder + "/data"}


def start_accessibility_bus(display, runtime):
    """The accessibility bus as a desktop session starts it: a session bus of its own, the
    AT-SPI bus launcher and the registry, with a home of their own in `runtime`. The
    processes, and the session bus's address."""
    session, address = announcing(["dbus-daemon", "--session", "--nofork",
                                   "--print-address={fd}"])
    environment = dict(os.environ, DISPLAY=display, DBUS_SESSION_BUS_ADDRESS=address,
                       **home_of_its_own(runtime))
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                env=environment, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.a11y.Bus.GetAddress"]
    deadline = time.monotonic() + 30
    while subprocess.run(ask, env=environment, capture_output=True).returncode != 0:
        if time.monotonic() > deadline or launcher.poll() is not None:
            for process in (launcher, session):
                process.kill()
                process.wait()
            raise RuntimeError("the accessibility bus did not start")
        time.sleep(0.02)
    registry = subprocess.Popen(["/usr/libexec/at-spi2-registryd"], env=environment,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    # What a screen reader says when it starts, and browsers wait for to serve the bus.
    for status in ("IsEnabled", "ScreenReaderEnabled"):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", f"string:{status}", "variant:boolean:true"],
                       env=environment, capture_output=True, check=True)
    # Asked to end, the launcher ends the accessibility bus it started.
    return [registry, launcher, session], address


def test_desktop(page_file):
    # Chromium as on a desktop, its window on an X server of its own, and the keys typed on
    # that server's keyboard (XTEST), not handed to the page by the browser's protocol; and the
    # mirror worked through the accessibility bus (AT-SPI), as a screen reader on Linux works
    # it, with the client library screen readers use.
    server, display = announcing(["Xvfb", "-displayfd", "{fd}", "-screen", "0", "1600x1400x24",
                                  "-nolisten", "tcp"])
    display = ":" + display
    window = None
    bus = []
    runtime = tempfile.TemporaryDirectory(prefix="kraska-session-")
    try:
        bus, address = start_accessibility_bus(display, runtime.name)
        session = {"DBUS_SESSION_BUS_ADDRESS": address, **home_of_its_own(runtime.name)}
        window = Window(page_file, display, session, ["--force-renderer-accessibility"])
        x11 = dict(os.environ, DISPLAY=display, **session)
        browser = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class",
                                  "chromium"], env=x11, capture_output=True, text=True,
                                 check=True).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", browser[-1]], env=x11, check=True)

        def typed(key):
            subprocess.run(["xdotool", "key", key], env=x11, check=True)

        slider = lambda: window.control("Прозрачность")["value"]
        for key, focus, read, value in (
                ("Right", ("slider", "Прозрачность"), slider, 4),
                ("Tab", ("listbox", "Цвет"), window.chosen_colour, ["clBlue"]),
                ("Down", ("listbox", "Цвет"), window.chosen_colour, ["clFuchsia"]),
                ("Tab", ("button", "Очистить"), None, None),
                ("shift+Tab", ("listbox", "Цвет"), window.chosen_colour, ["clFuchsia"])):
            typed(key)
            got = until(window.focused, [focus])
            check(f"after {key} typed in desktop Chromium the tree's focus is on {focus[1]}",
                  got == [focus], got)
            if read:
                got = until(read, value)
                check(f"and the program's value is {value}", got == value, got)
        window.stroke(100, 100)
        check("a stroke there paints", stamp_pixel(window.canvas(), (100, 100), INSIDE_BOTH)
              != WHITE)
        typed("ctrl+z")
        got = until(lambda: stamp_pixel(window.canvas(), (100, 100), INSIDE_BOTH), WHITE)
        check("Ctrl+Z typed there undoes it", got == WHITE, got)
        typed("ctrl+y")
        got = until(lambda: stamp_pixel(window.canvas(), (100, 100), INSIDE_BOTH) != WHITE, True)
        check("Ctrl+Y typed there redoes it", got)

        def client(*arguments):
            return subprocess.run(["/usr/bin/python3", str(here.parent / "e2e/atspi_client.py"),
                                   "Chromium", *arguments], env=x11, capture_output=True,
                                  text=True, timeout=120)

        described = [line.split("\t")[:2] for line in client("describe").stdout.splitlines()]
        for role, name, _, _ in CONTROLS:
            role = {"slider": "slider", "listbox": "list box", "button": "push button",
                    "image": "image"}[role]
            check(f"the accessibility bus has the {role} {name}", [role, name] in described)
        for name, _, _ in PLAIN_COLOURS:
            if ["entry", name] not in described:
                check(f"the accessibility bus has the colour list's entry {name}", False)

        size = lambda: window.control("Размер точки")["value"]
        for arguments, read, value in (
                (("act", "Прозрачность", "increment"), slider, 5),
                (("act", "Прозрачность", "decrement"), slider, 4),
                (("act", "Размер точки", "increment"), size, 6),
                (("focus", "Прозрачность"), window.focused, [("slider", "Прозрачность")])):
            done = client(*arguments)
            got = until(read, value)
            check(f"{' '.join(arguments)} through the bus gives {value}",
                  done.returncode == 0 and got == value, (done.stderr, got))
        # The bus's client asks for the chosen entry at once; the browser tells it a moment
        # later, so the program's choice is read from the tree.
        client("select", "entry:clRed")
        got = until(window.chosen_colour, ["clRed"])
        check("selecting clRed through the bus chooses it", got == ["clRed"], got)
        done = client("act", "Очистить", "press")
        canvas = window.canvas_once(all_white)
        check("pressing Очистить through the bus clears the canvas",
              done.returncode == 0 and all_white(canvas), done.stderr)
        done = client("act", "Создать метель", "press")
        preview = window.picture_once(PREVIEW, lambda p: BLACK in colours(p))
        check("pressing Создать метель through the bus makes the spray brush",
              done.returncode == 0 and BLACK in colours(preview), done.stderr)
        errors = window.close()
        window = None
        check("the desktop page logged no errors", errors == 0, errors)
    finally:
        if window:
            window.page.quit()
        for process in bus + [server]:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        runtime.cleanup()


def main():
    window = Window(str(pathlib.Path(sys.argv[1]).resolve()))
    try:
        for test in (test_tree, test_focus_follows_the_program, test_keys_on_the_mirror,
                     test_screen_reader_actions, test_pointer_events_of_elements):
            try:
                test(window)
            except Exception as error:
                check(test.__name__, False, repr(error))
        errors = window.close()
        check("the page logged no errors", errors == 0, errors)
    finally:
        window.page.quit()
    try:
        test_desktop(str(pathlib.Path(sys.argv[1]).resolve()))
    except Exception as error:
        check("test_desktop", False, repr(error))
    if failures:
        print(f"{len(failures)} failed")
        sys.exit(1)


main()
