#!/usr/bin/env python3
"""The game in a real window, driven by real X input (xdotool), checked through its node dumps.

  window_test.py GRIDVANE GRIDVANE_CLI

Runs under the display in DISPLAY (ctest starts it under xvfb-run). First run: a classic board;
the test reads the board from the game's own dump, solves it with gridvane-cli, clicks the
answer's digit in the picker and then its cell, and finds the digit placed in the next dump; then it
moves the keyboard cursor to another blank with the arrow keys and types its answer, presses
Escape and finds the pause menu open; then it goes full screen and back with F11, resizes the
window and closes it. Second run: the window comes back at the size it was left.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

GAME, CLI = sys.argv[1], sys.argv[2]
FRAME = (720, 1280)


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def wait_for(path, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            time.sleep(0.2)  # the dump is written whole, then closed
            return json.load(open(path))
        time.sleep(0.1)
    sys.exit(f"no dump {path} after {seconds} s")


def xdo(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def window_id():
    end = time.time() + 60
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--name", "^Gridvane$"], capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    sys.exit("the window did not appear")


def geometry(wid):
    values = dict(line.split("=") for line in xdo("getwindowgeometry", "--shell", wid).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def click(wid, point):
    """A left click at a point of the frame (points, origin bottom-left)."""
    x, y, w, h = geometry(wid)
    scale = min(w / FRAME[0], h / FRAME[1])
    left, top = (w - FRAME[0] * scale) / 2, (h - FRAME[1] * scale) / 2
    sx, sy = round(left + point[0] * scale), round(top + (FRAME[1] - point[1]) * scale)
    xdo("mousemove", "--window", wid, str(sx), str(sy))
    time.sleep(0.3)
    xdo("click", "1")
    time.sleep(0.5)


def centre(box):
    return (box[0] + box[2] / 2, box[1] + box[3] / 2)


def board_of(dump):
    """The board's digits by cell, and each cell's centre, from the board view's glyphs."""
    panel = next(n for n in walk(dump) if n["class"] == "GridPanel")
    px, py, pw, ph = panel["box"]
    cells, digits = {}, {}
    for r in range(9):
        for c in range(9):
            cells[(r, c)] = (px + pw * (c + 0.5) / 9, py + ph * (r + 0.5) / 9)
    for glyph in walk(panel):
        if glyph["class"] == "SmartDigital" and glyph["visible"]:
            gx, gy = centre(glyph["box"])
            r, c = int((gy - py) * 9 / ph), int((gx - px) * 9 / pw)
            digits[(r, c)] = glyph["tag"]
    return cells, digits


def main():
    data = tempfile.mkdtemp(prefix="gv-window-")
    first, second = os.path.join(data, "first.json"), os.path.join(data, "second.json")
    third, fourth = os.path.join(data, "third.json"), os.path.join(data, "fourth.json")
    script = os.path.join(data, "play.script")
    with open(script, "w") as f:
        f.write(f"wait 3\ndump {first}\nwait 8\ndump {second}\nwait 6\ndump {third}\nwait 4\ndump {fourth}\n"
                "wait 120\n")
    game = subprocess.Popen([GAME, "--data-dir", data, "--classic", "1,0", "--seed", "3", "--language", "en",
                             "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wid = window_id()
        cells, digits = board_of(wait_for(first))
        # Rows of the view count up from the bottom; the puzzle text runs from the top row.
        text = "".join(str(digits.get((8 - r, c), 0)) for r in range(9) for c in range(9))
        solved = subprocess.run([CLI, "solve", "--tsv", "-"], input=text, capture_output=True, text=True,
                                check=True).stdout.split("\t")[4]
        blank = next((r, c) for r in range(9) for c in range(9) if (8 - r, c) not in digits)
        answer = int(solved[blank[0] * 9 + blank[1]])
        picker = next(n for n in walk(wait_for(first)) if n["class"] == "DigitalsPanel")
        stack = max((n for n in walk(picker) if n["class"] == "SmartDigital" and n["tag"] == answer),
                    key=lambda n: n["box"][1])
        click(wid, centre(stack["box"]))
        click(wid, cells[(8 - blank[0], blank[1])])
        _, after = board_of(wait_for(second))
        if after.get((8 - blank[0], blank[1])) != answer:
            sys.exit(f"clicking {answer} then cell {blank} did not place it")
        # The keyboard: the cursor stands on the clicked cell; the first arrow shows it there.
        other = next((r, c) for r in range(9) for c in range(9)
                     if (8 - r, c) not in after and (r, c) != blank)
        subprocess.run(["xdotool", "windowfocus", wid], capture_output=True)
        keys = ["Up"]
        rows = blank[0] - other[0]  # text rows run down, view rows up
        keys += ["Up" if rows > 0 else "Down"] * abs(rows)
        columns = other[1] - blank[1]
        keys += ["Right" if columns > 0 else "Left"] * abs(columns)
        keys.append(solved[other[0] * 9 + other[1]])
        for k in keys:
            xdo("key", k)
            time.sleep(0.15)
        _, typed = board_of(wait_for(third))
        if typed.get((8 - other[0], other[1])) != int(solved[other[0] * 9 + other[1]]):
            sys.exit(f"the keys {keys} did not place {solved[other[0] * 9 + other[1]]} in cell {other}")
        xdo("key", "Escape")
        paused = wait_for(fourth)
        if not any(n["class"] == "SimpleLayerCover" and n["visible"] for n in walk(paused)):
            sys.exit("Escape did not open the pause menu")
        # Full screen on a bare X server (no window manager to ask): the window itself covers the
        # display, and comes back to its place and size.
        before = geometry(wid)
        display = tuple(int(v) for v in xdo("getdisplaygeometry").split())
        xdo("key", "F11")
        time.sleep(1.5)
        if geometry(wid) != (0, 0) + display:
            sys.exit(f"full screen left the window at {geometry(wid)} on a {display} display")
        xdo("key", "F11")
        time.sleep(1.5)
        if geometry(wid) != before:
            sys.exit(f"leaving full screen put the window at {geometry(wid)}, not back at {before}")
        xdo("windowsize", wid, "600", "900")
        time.sleep(1.5)
        game.terminate()
        game.wait(30)

        again = subprocess.Popen([GAME, "--data-dir", data, "--classic", "1,0"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            wid = window_id()
            time.sleep(1)
            size = geometry(wid)[2:]
            if size != (600, 900):
                sys.exit(f"the window came back at {size}, not the 600 x 900 it was left at")
        finally:
            again.terminate()
            again.wait(30)
    finally:
        if game.poll() is None:
            game.kill()
    print("placed by click and by key; paused by Escape; full screen and back; size restored")


main()
