#!/usr/bin/env python3
"""Plays the quiz end to end: runs the real terlix headless on a data file, reads what it shows
from the window tree (`dump`) and answers through a pipe that is its script.

    terlix-play.py TERLIX DATA_FILE OUTPUT_DIR SCENARIO

The driver knows the map from the data file: a point inside every area (the middle of its
longest run that the map pane shows) and each city question's answer. It reads the question
from the status field's painted text, answers it, and checks what follows: the verdict, the
blinking of the right answer (pixels of screenshots), the score report's numbers. Each scenario
is a function below; the script exits 0 when every check held and 1, naming the first that did
not, otherwise.
"""
import errno
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

QUIZ_TIME = "1700000000"  # the calendar clock, so that every run draws the same orders
MAP_WIDTH, MAP_HEIGHT = 632, 420  # what the map pane shows of the picture
SEA = (10, 10)  # a white pixel of the map that no area covers
WHITE = (255, 255, 255)
STATE_GREEN = (0, 128, 0)


class Failure(Exception):
    pass


def check(holds, what):
    if not holds:
        raise Failure(what)
    print("ok: " + what)


# ---------------------------------------------------------------------------------------------
# The data file, read as the quiz reads it (keyword lines exact, groups back to back).

class Area:
    def __init__(self, kind, name, runs):
        self.kind, self.name, self.runs = kind, name, runs
        visible = [r for r in runs if 0 <= r[1] < MAP_HEIGHT and r[0] < MAP_WIDTH]
        if not visible:
            raise Failure("the area %s has no run the map pane shows" % name)
        x1, y, x2, _ = max(visible, key=lambda r: min(r[2], MAP_WIDTH - 1) - r[0])
        self.point = ((x1 + min(x2, MAP_WIDTH - 1)) // 2, y)

    def contains(self, x, y):
        return any(r[1] == y and r[0] <= x <= r[2] for r in self.runs)


class City:
    def __init__(self, kind, name, answer, candidates):
        self.kind, self.name, self.answer, self.candidates = kind, name, answer, candidates


def read_data(path):
    text = open(path, "rb").read().split(b"\x1a")[0].replace(b"\r", b"").decode("latin-1")
    lines = text.split("\n")
    items, i = [], 0
    while i < len(lines):
        line = lines[i]
        if line in ("StateArea", "WaterArea"):
            runs = [tuple(int(n, 0) for n in g.split())
                    for g in re.findall(r"\{([^}]*)\}", lines[i + 2])]
            items.append(Area(line, lines[i + 1], runs))
            i += 3
        elif line in ("CapitalCity", "LargestCity"):
            name, answer, j = lines[i + 1], lines[i + 2], i + 3
            candidates = [answer]
            while lines[j] != ".":
                candidates.append(lines[j])
                j += 1
            items.append(City(line, name, answer, candidates))
            i = j + 1
        else:
            i += 1
    return items


# ---------------------------------------------------------------------------------------------
# Screenshots: the PNGs that `shot` writes (8-bit RGB or RGBA).

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("%s is not a PNG" % path)
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride if kind else 0):
            a = row[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        previous = row
    return lambda x, y: tuple(rows[y][x * channels:x * channels + 3])


# ---------------------------------------------------------------------------------------------
# The window tree that `dump` prints.

LINE = re.compile(r'^( *)(\S+) id=(-?\d+) text="((?:[^"\\]|\\.)*)" rect=(-?\d+),(-?\d+),(-?\d+),'
                  r'(-?\d+) visible=(\d) enabled=(\d) checked=(\d) focused=(\d) painted=\[(.*)\]$',
                  re.S)
PAINTED = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "r": "\r"}.get(m.group(1), m.group(1)), text)


class Window:
    def __init__(self, match, parent):
        g = match.groups()
        self.depth = len(g[0]) // 2
        self.cls, self.id, self.text = g[1], int(g[2]), unescape(g[3])
        self.rect = tuple(int(v) for v in g[4:8])
        self.visible, self.enabled, self.checked = g[8] == "1", g[9] == "1", g[10] == "1"
        self.painted = [unescape(t) for t in PAINTED.findall(g[12])]
        self.parent, self.children = parent, []

    def origin(self):
        """Where the window's rectangle starts in its top-level window's client area."""
        if self.parent is None:
            return (0, 0)
        x, y = self.parent.origin() if self.parent.parent else (0, 0)
        return (x + self.rect[0], y + self.rect[1])

    def centre(self, dy=None):
        x, y = self.origin()
        return (x + (self.rect[2] - self.rect[0]) // 2,
                y + ((self.rect[3] - self.rect[1]) // 2 if dy is None else dy))

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()


class Tree:
    def __init__(self, text):
        self.tops, stack, lines = [], [], []
        for line in text.split("\n"):
            if line:
                lines.append(line)
        for line in lines:
            m = LINE.match(line)
            if not m:
                raise Failure("a line of the dump does not read: %r" % line)
            depth = len(m.group(1)) // 2
            parent = stack[depth - 1] if depth > 0 else None
            w = Window(m, parent)
            (parent.children if parent else self.tops).append(w)
            del stack[depth:]
            stack.append(w)
        self.text = text

    def top(self, cls, text):
        for w in self.tops:
            if w.cls == cls and w.text == text and w.visible:
                return w
        return None

    def main(self):
        w = self.top("AppFrameCL", "Vandomar")
        if not w:
            raise Failure("no main window in the dump:\n" + self.text)
        return w

    def status(self):
        bar = self.main().children[0]
        field = bar.children[0]
        return field.painted[0] if field.painted else ""

    def first_button(self):
        return self.main().children[0].children[1].children[0].text

    def map_pane(self):
        content = self.main().children[1]
        return content.children[-1]

    def choice_list(self):
        lists = [w for w in self.map_pane().children if w.visible]
        return lists[0] if lists else None

    def score(self):
        dialog = self.top("#32770", "Score")
        if not dialog:
            return None
        return {w.id: w.text for w in dialog.children if 4001 <= w.id <= 4035}


# ---------------------------------------------------------------------------------------------
# The quiz, run with a pipe as its script.

class Quiz:
    def __init__(self, terlix, data_file, out, name):
        self.work = tempfile.mkdtemp(prefix="terlix-play-")
        self.out, self.name, self.shots = out, name, 0
        if data_file:
            shutil.copy(data_file, os.path.join(self.work, "Terlix.dat"))
        os.mkdir(os.path.join(self.work, "root"))
        self.pipe = os.path.join(self.work, "script")
        os.mkfifo(self.pipe)
        env = dict(os.environ, WIN_BACKEND="headless", WIN_SCRIPT=self.pipe, WIN_TIME=QUIZ_TIME,
                   WIN_ROOT=os.path.join(self.work, "root"))
        self.stderr = open(os.path.join(self.work, "stderr.txt"), "wb")
        self.process = subprocess.Popen([terlix], cwd=self.work, env=env, stdout=subprocess.PIPE,
                                        stderr=self.stderr)
        self.script = self.open_script()
        self.pending = b""

    def open_script(self):
        deadline = time.time() + 30
        while True:
            try:
                fd = os.open(self.pipe, os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError as error:
                if error.errno != errno.ENXIO:
                    raise
            if self.process.poll() is not None or time.time() > deadline:
                raise Failure("the quiz never read its script:\n" + self.said())
            time.sleep(0.01)
        os.set_blocking(fd, True)
        return os.fdopen(fd, "w")

    def send(self, *lines):
        try:
            for line in lines:
                self.script.write(line + "\n")
            self.script.flush()
        except BrokenPipeError:
            raise Failure("the quiz stopped reading its script (exit status %s):\n%s" %
                          (self.process.wait(), self.said()))

    def read_until(self, marker, seconds=60):
        while marker not in self.pending:
            ready, _, _ = select.select([self.process.stdout], [], [], seconds)
            chunk = os.read(self.process.stdout.fileno(), 65536) if ready else b""
            if not chunk:
                raise Failure("the quiz said nothing more (exit status %s):\n%s" %
                              (self.process.poll(), self.said()))
            self.pending += chunk
        text, self.pending = self.pending.split(marker, 1)
        return text.decode("latin-1")

    def said(self):
        self.stderr.flush()
        return open(self.stderr.name, "rb").read().decode("latin-1", "replace")

    def dump(self):
        self.send("dump", "echo @@dump-ends@@")
        return Tree(self.read_until(b"@@dump-ends@@\n"))

    def shot(self, keep_as=None):
        """A screenshot of the active window, as a pixel reader."""
        self.shots += 1
        path = os.path.join(self.work, "shot%d.png" % self.shots)
        self.send("shot " + path, "echo @@shot@@")
        self.read_until(b"@@shot@@\n")
        if keep_as:
            shutil.copy(path, os.path.join(self.out, keep_as))
            print("screenshot: " + os.path.join(self.out, keep_as))
        return read_png(path)

    def finish(self):
        self.send("quit")
        self.script.close()
        rest = self.process.stdout.read()
        status = self.process.wait(timeout=60)
        if status != 0:
            raise Failure("the quiz exited with %d:\n%s" % (status, self.said()))
        shutil.rmtree(self.work)
        return rest

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# ---------------------------------------------------------------------------------------------
# Playing.

class Player:
    def __init__(self, quiz, items):
        self.quiz = quiz
        self.items = {i.name: i for i in items}
        self.areas = [i for i in items if isinstance(i, Area)]
        self.asked = []

    def open(self):
        q = self.quiz
        q.send("wait 300")  # the start-up timer: the map and the data
        tree = q.dump()
        check(tree.status() == "" and tree.first_button() == "Start Test",
              "the quiz is up with an empty status field and Start Test")
        q.send("press OK")  # the About pane

    def start(self, boxes=None, cancel=False):
        """Start Test, ticking the boxes given (id -> ticked) in the dialog."""
        q = self.quiz
        q.send("press Start Test")
        tree = q.dump()
        dialog = tree.top("#32770", "Include Questions")
        check(dialog is not None, "Start Test opens Include Questions")
        shown = {w.id: w.checked for w in dialog.children if 3001 <= w.id <= 3004}
        for box, ticked in (boxes or {}).items():
            if shown[box] != ticked:
                label = [w.text for w in dialog.children if w.id == box][0]
                q.send("press " + label)
        q.send("press " + ("Cancel" if cancel else "OK"))
        return shown

    def question(self, tree=None):
        tree = tree or self.quiz.dump()
        return self.items.get(tree.status()), tree

    def press_entry(self, tree, text, which=0):
        """Clicks the entry showing `text`; `which` counts from the top among equal ones."""
        entries = sorted((w for w in tree.choice_list().children if w.text == text),
                         key=lambda w: w.rect[1])
        x, y = entries[which].centre()
        self.quiz.send("click %d %d" % (x, y))

    def answer(self, item, right, tree):
        if isinstance(item, Area):
            x, y = item.point if right else SEA
            if not right:
                check(not item.contains(x, y), "the sea is not %s" % item.name)
            self.quiz.send("click %d %d" % (x, y))
        else:
            wrong = [c for c in item.candidates if c != item.answer]
            self.press_entry(tree, item.answer if right else wrong[0])

    def blinks(self, area):
        """Samples the asked area between the calls of its blinking after a wrong press; returns
        how many samples were white and checks the last is the area's own colour."""
        own = STATE_GREEN if area.kind == "StateArea" else None
        whites, x, y = 0, area.point[0], area.point[1]
        self.quiz.send("wait 125")
        for call in range(9):
            pixel = self.quiz.shot()(x, y)
            if pixel == WHITE:
                whites += 1
            elif own is None:
                own = pixel
            elif pixel != own:
                raise Failure("%s showed %s between blinks" % (area.name, pixel))
            self.quiz.send("wait 250")
        check(pixel == own, "%s ends its blinking in its own colour %s" % (area.name, own))
        return whites

    def play_test(self, right, blink_checks=0, shots=False):
        """Answers every question until the test completes; `right(item, n)` says how. Returns
        the score dialog's fields."""
        q, n, city_shot = self.quiz, 0, False
        while True:
            item, tree = self.question()
            if tree.score() is not None:
                break
            if item is None:
                raise Failure("the status field shows %r, which is no question" % tree.status())
            correct = right(item, n)
            if shots and n == 0 and isinstance(item, Area):
                q.shot("terlix-play-area-question.png")
            if shots and isinstance(item, City) and not city_shot:
                q.shot("terlix-play-city-question.png")
                city_shot = True
            self.answer(item, correct, tree)
            self.asked.append(item)
            if correct:
                check(q.dump().status() == "Correct", "%s answered right: Correct" % item.name)
            elif isinstance(item, Area) and n < blink_checks:
                check(self.blinks(item) == 4, "%s blinks white four times" % item.name)
            elif isinstance(item, Area):
                q.send("wait 2300")
            else:
                q.send("wait 2050")
            if not correct:
                check(q.dump().status() == "Incorrect", "%s answered wrong: Incorrect" % item.name)
            q.send("wait 1000")
            n += 1
        check(tree.status() == "Test Completed", "the test completed: Test Completed")
        check(tree.first_button() == "Start Test", "the first button reads Start Test again")
        return tree.score()

    def close_report(self):
        self.quiz.send("press OK")


def expect_score(score, expected, what):
    wrong = {k: (score.get(k), v) for k, v in expected.items() if score.get(k) != str(v)}
    check(not wrong, what + ("; by field, shown and expected: %s" % wrong if wrong else ""))


def count(items, kind):
    return sum(1 for i in items if i.kind == kind)


def tally(asked, right_of):
    """The expected report of a test: per kind, correct and incorrect; remaining the rest."""
    rows = {"StateArea": 1, "WaterArea": 2, "CapitalCity": 4, "LargestCity": 3}
    out = {}
    for kind, digit in rows.items():
        c = sum(1 for i in asked if i.kind == kind and right_of[i.name])
        w = sum(1 for i in asked if i.kind == kind and not right_of[i.name])
        out[4000 + digit], out[4010 + digit] = c, w
        out[4030 + digit] = c * 100 // (c + w) if c + w else 0
    return out


# ---------------------------------------------------------------------------------------------
# The scenarios.

def all_right(player, items):
    player.open()
    player.start()
    score = player.play_test(lambda item, n: True, shots=True)
    player.quiz.shot("terlix-play-score-report.png")
    player.quiz.send("shot screen " + os.path.join(player.quiz.out,
                                                    "terlix-play-score-report-screen.png"))
    states = [i.name for i in items if i.kind == "StateArea"]
    asked = [i.name for i in player.asked]
    check(sorted(asked) == sorted(states), "every state asked exactly once (%d)" % len(states))
    expect_score(score, {4001: len(states), 4011: 0, 4021: 0, 4031: 100, 4035: 100,
                         4022: count(items, "WaterArea"), 4024: count(items, "CapitalCity"),
                         4023: count(items, "LargestCity"), 4032: 0},
                 "every state correct and 100")
    player.close_report()
    tree = player.quiz.dump()
    check(tree.first_button() == "Start Test" and tree.status() == "Test Completed",
          "after the report: Start Test, Test Completed")


def all_wrong(player, items):
    player.open()
    player.start()
    score = player.play_test(lambda item, n: False, blink_checks=3)
    states = count(items, "StateArea")
    expect_score(score, {4001: 0, 4011: states, 4021: 0, 4031: 0, 4035: 0}, "every state wrong, 0")


def blinking_shot(player, items):
    """A screenshot of an area while it is white in its blinking."""
    player.open()
    player.start()
    item, tree = player.question()
    player.answer(item, False, tree)
    player.quiz.send("wait 375")
    pixel = player.quiz.shot("terlix-play-blinking-area.png")(*item.point)
    check(pixel == WHITE, "%s is white in the screenshot of its blinking" % item.name)


def mixed(player, items):
    player.open()
    player.start({3001: True, 3002: True, 3003: True, 3004: True})
    right_of = {}

    def right(item, n):
        right_of[item.name] = n % 3 != 1
        return right_of[item.name]

    score = player.play_test(right, shots=True)
    kinds = {i.kind for i in player.asked}
    check(kinds == {"StateArea", "WaterArea", "CapitalCity", "LargestCity"},
          "all four categories were asked")
    check(len(player.asked) == len(items), "every item asked once (%d)" % len(items))
    expected = tally(player.asked, right_of)
    expected.update({4021: 0, 4022: 0, 4023: 0, 4024: 0})
    c = sum(1 for v in right_of.values() if v)
    expected[4035] = c * 100 // len(right_of)
    expect_score(score, expected, "the report counts each category as answered")


def end_during_feedback(player, items):
    player.open()
    player.start()
    item, tree = player.question()
    player.answer(item, True, tree)
    player.quiz.send("press End Test")
    tree = player.quiz.dump()
    score = tree.score()
    check(score is not None, "End Test shows the score report at once")
    expect_score(score, {4001: 1, 4011: 0, 4021: count(items, "StateArea") - 1},
                 "the answer just given counts")
    player.close_report()
    player.quiz.send("wait 3000")
    tree = player.quiz.dump()
    check(tree.status() == "Test Ended", "Test Ended, and nothing asked after it")
    check(tree.first_button() == "Start Test", "the first button reads Start Test")


def end_during_blink(player, items):
    player.open()
    player.start()
    item, tree = player.question()
    player.answer(item, False, tree)
    player.quiz.send("wait 300")
    check(player.quiz.shot()(*item.point) == WHITE, "%s is blinking" % item.name)
    player.quiz.send("press End Test")
    score = player.quiz.dump().score()
    check(score is not None, "End Test shows the score report")
    expect_score(score, {4001: 0, 4011: 0, 4021: count(items, "StateArea")},
                 "the withdrawn question is Remaining")
    player.close_report()
    player.quiz.send("wait 3000")
    tree = player.quiz.dump()
    check(tree.status() == "Test Ended", "no Incorrect follows, nothing is asked")
    check(player.quiz.shot()(*item.point) == STATE_GREEN, "%s is back in its green" % item.name)


def all_cleared(player, items):
    player.open()
    player.start({3001: False})
    tree = player.quiz.dump()
    score = tree.score()
    check(score is not None, "with every box cleared the report opens at once")
    check(tree.status() == "Test Completed", "Test Completed at once")
    expect_score(score, {4021: count(items, "StateArea"), 4022: count(items, "WaterArea"),
                         4024: count(items, "CapitalCity"), 4023: count(items, "LargestCity"),
                         4025: len(items), 4005: 0, 4015: 0, 4035: 0}, "everything Remaining")
    player.close_report()
    check(player.quiz.dump().first_button() == "Start Test", "the first button reads Start Test")


def cancel_keeps_flags(player, items):
    player.open()
    player.start({3002: True})
    player.quiz.send("press End Test")
    player.close_report()
    shown = player.start({3002: False, 3003: True}, cancel=True)
    check(shown == {3001: True, 3002: True, 3003: False, 3004: False},
          "the dialog shows the flags of the last OK")
    check(player.quiz.dump().first_button() == "End Test", "Cancel still starts the test")
    score = player.play_test(lambda item, n: True)
    kinds = {i.kind for i in player.asked}
    check(kinds == {"StateArea", "WaterArea"}, "the test asks states, lakes and rivers only")
    expect_score(score, {4001: count(items, "StateArea"), 4002: count(items, "WaterArea"),
                         4004: 0, 4024: count(items, "CapitalCity")},
                 "the old flags held")


def score_during_test(player, items):
    player.open()
    player.start()
    item, tree = player.question()
    player.answer(item, True, tree)
    player.quiz.send("wait 1000")
    second, tree = player.question()
    check(second is not None and second is not item, "the next question is asked")
    player.quiz.send("press Score")
    score = player.quiz.dump().score()
    expect_score(score, {4001: 1, 4021: count(items, "StateArea") - 1},
                 "Score shows the counts so far, the question asked still Remaining")
    player.close_report()
    tree = player.quiz.dump()
    check(tree.status() == second.name and tree.first_button() == "End Test",
          "the test goes on after the report")
    # With feedback pending behind the report, the next question comes while it is up.
    player.answer(second, True, tree)
    player.quiz.send("press Score", "wait 1200")
    tree = player.quiz.dump()
    third = player.items.get(tree.status())
    check(tree.score() is not None and third is not None and third not in (item, second),
          "the next question is asked behind the open report")
    player.close_report()


def presses(player, items):
    player.open()
    player.start()
    item, tree = player.question()
    x, y = item.point
    player.quiz.send("click %d %d right" % (x, y))
    check(player.quiz.dump().status() == "Correct", "the right button answers like the left")
    player.quiz.send("wait 1000")

    item, tree = player.question()
    player.quiz.send("click %d %d double" % SEA, "wait 2300")
    check(player.quiz.dump().status() == "Incorrect", "a double click on the sea: Incorrect")
    player.quiz.send("wait 1000")
    item, tree = player.question()
    check(item is not None, "the next question follows once")

    player.quiz.send("click %d %d" % SEA, "wait 500")
    player.quiz.send("click %d %d" % item.point, "click %d %d right" % item.point, "wait 1800")
    check(player.quiz.dump().status() == "Incorrect", "presses during the blinking are ignored")
    player.quiz.send("wait 1000", "press Score")
    expect_score(player.quiz.dump().score(), {4001: 1, 4011: 2,
                                              4021: count(items, "StateArea") - 3},
                 "each question counted once")


def cities(player, items):
    """On a data file of city questions only."""
    player.open()
    twice_right, lookalikes_wrong, six_seen = 0, 0, False
    for test in range(3):
        player.start({3001: False, 3003: True, 3004: True})
        while True:
            item, tree = player.question()
            if tree.score() is not None:
                player.close_report()
                break
            entries = [w for w in tree.choice_list().children]
            texts = [w.text for w in entries]
            if item.name == "Twice":
                # Both entries of the answer are right: the tests take the upper one, then the
                # lower one, then the upper one again.
                check(texts.count("Springfield") == 2 and all(
                    w.id == 1 for w in entries if w.text == "Springfield"),
                    "the answer listed twice has two entries, both id 1")
                player.press_entry(tree, "Springfield", which=test % 2)
                check(player.quiz.dump().status() == "Correct",
                      "the %s Springfield is right" % ("upper", "lower")[test % 2])
                twice_right += 1
            elif item.name == "Twice again":
                lower = max((w for w in entries if w.text == "Springfield"),
                            key=lambda w: w.rect[1])
                upper = min((w for w in entries if w.text == "Springfield"),
                            key=lambda w: w.rect[1])
                player.press_entry(tree, "Chicago")
                player.quiz.send("wait 125")
                hidden = 0
                for call in range(8):
                    now = {w.rect: w.visible for w in player.quiz.dump().choice_list().children}
                    check(now[upper.rect], "the upper Springfield stays (call %d)" % (call + 1))
                    check(now[lower.rect] == (call % 2 == 1),
                          "the lower Springfield %s (call %d)" %
                          ("shows" if call % 2 else "is hidden", call + 1))
                    hidden += 0 if now[lower.rect] else 1
                    player.quiz.send("wait 250")
                check(hidden == 4, "the lower Springfield disappears four times")
                check(player.quiz.dump().status() == "Incorrect", "and then Incorrect")
            elif item.name == "Lookalikes":
                lookalike = ["portland", "Portland ", "PORTLAND"][test]
                player.press_entry(tree, lookalike)
                player.quiz.send("wait 2050")
                check(player.quiz.dump().status() == "Incorrect",
                      "%r is not the answer Portland" % lookalike)
                lookalikes_wrong += 1
            elif item.name == "Six":
                check(len(entries) == 6, "six candidates give six entries")
                sixth = [w for w in entries if w.rect[1] == 235]
                check(len(sixth) == 1 and sixth[0].rect[3] == 267,
                      "the sixth at y 235 to 266, past the list's lower edge")
                check(tree.choice_list().rect[3] - tree.choice_list().rect[1] == 255,
                      "the list stays 255 high")
                x, y = sixth[0].centre(dy=8)
                player.quiz.send("click %d %d" % (x, y))
                verdict = "Correct" if sixth[0].text == "Albany" else None
                if verdict is None:
                    player.quiz.send("wait 2050")
                    verdict = "Incorrect"
                check(player.quiz.dump().status() == verdict,
                      "the visible part of the sixth entry takes a click")
                six_seen = True
            else:
                raise Failure("an unknown question %r" % tree.status())
            player.quiz.send("wait 1000")
    check(twice_right == 3 and lookalikes_wrong == 3 and six_seen, "every city case was played")


def no_data_file(player, items):
    """In a folder without Terlix.dat."""
    q = player.quiz
    q.send("wait 300")
    tree = q.dump()
    box = tree.top("#32770", "Vandomar")
    check(box is not None, "a message box opens when the data file cannot be read")
    said = " ".join(w.text for w in box.children)
    check("The data file Terlix.dat could not be read: No such file or directory." in said,
          "it names Terlix.dat and says it could not be read: %r" % said)
    q.send("press OK")
    tree = q.dump()
    check(tree.top("#32770", "Vandomar") is None and tree.map_pane().visible,
          "after OK the map is up behind the About pane")
    q.send("press OK")  # the About pane
    player.start()
    tree = q.dump()
    check(tree.status() == "Test Completed", "a test with no questions completes at once")
    expect_score(tree.score(), {id: 0 for id in range(4001, 4036) if id % 10 in range(1, 6)},
                 "the score report is all zeros")
    player.close_report()


CITY_DATA = """CapitalCity
Twice
Springfield
Chicago
Springfield
.
LargestCity
Twice again
Springfield
Springfield
Chicago
.
LargestCity
Lookalikes
Portland
portland
Portland 
PORTLAND
.
CapitalCity
Six
Albany
Buffalo
Rochester
Syracuse
Yonkers
Ithaca
.
"""

# With keys only: no click and no press of a labelled control. Tab takes the focus to Start
# Test, Enter presses it; the Include Questions dialog goes by Tab, Space and Enter.

def keys_start(player, untick=(), tick=()):
    q = player.quiz
    q.send("wait 300")
    q.send("key Tab", "key Enter")
    tree = q.dump()
    dialog = tree.top("#32770", "Include Questions")
    check(dialog is not None, "Tab and Enter open Include Questions")
    for box in (3001, 3002, 3003, 3004):  # the focus starts on the first box, the tab order
        if box in untick or box in tick:
            q.send("key Space")
        q.send("key Tab")
    q.send("key Enter")
    tree = q.dump()
    check(tree.top("#32770", "Include Questions") is None, "Enter closes Include Questions")
    about = tree.main().children[1].children[0]
    check(not about.visible, "the test starts with the About picture put away")
    return tree


def keys_default(player, items):
    q = player.quiz
    tree = keys_start(player)
    item, tree = player.question(tree)
    check(item is not None and item.kind == "StateArea", "a state is asked")
    q.send("key Escape")
    tree = q.dump()
    check(tree.first_button() == "End Test" and tree.status() == item.name,
          "Escape leaves the test running")
    q.send("key Enter")  # the focus is back on the first button, End Test now
    tree = q.dump()
    score = tree.score()
    check(score is not None, "Enter on End Test ends the test with the score report")
    states = count(items, "StateArea")
    expect_score(score, {4001: 0, 4011: 0, 4021: states, 4031: 0, 4025: len(items)},
                 "nothing answered: every state remaining")
    q.send("key Enter")
    tree = q.dump()
    check(tree.score() is None and tree.status() == "Test Ended", "Enter closes the report")


def keys_capitals(player, items):
    q = player.quiz
    tree = keys_start(player, untick=(3001,), tick=(3003,))
    places, n = [0] * 5, 0
    while True:
        item, tree = player.question(tree)
        if tree.score() is not None:
            break
        check(isinstance(item, City) and item.kind == "CapitalCity",
              "a capital is asked: %r" % tree.status())
        entries = sorted(tree.choice_list().children, key=lambda w: w.rect[1])
        place = [w.text for w in entries].index(item.answer)
        places[place] += 1
        if n == 0:
            q.send(*(["key Down"] * place + ["key Enter"]))  # the focus starts at the top
        else:
            q.send("key %d" % (place + 1))
        check(q.dump().status() == "Correct", "%s chosen by keys: Correct" % item.name)
        q.send("wait 1000")
        tree, n = None, n + 1
    capitals = count(items, "CapitalCity")
    check(n == capitals, "every capital asked (%d)" % n)
    expect_score(tree.score(), {4004: capitals, 4014: 0, 4034: 100, 4021: count(items, "StateArea"),
                                4035: 100}, "every capital correct")
    check(min(places) >= 5, "the answer stood in each of the five places at least five times: %s"
          % places)
    q.send("key Enter")
    check(q.dump().score() is None, "Enter closes the report")


SCENARIOS = {
    "all-right": all_right,
    "all-wrong": all_wrong,
    "blinking-shot": blinking_shot,
    "mixed": mixed,
    "end-during-feedback": end_during_feedback,
    "end-during-blink": end_during_blink,
    "all-cleared": all_cleared,
    "cancel-keeps-flags": cancel_keeps_flags,
    "score-during-test": score_during_test,
    "presses": presses,
    "cities": cities,
    "no-data-file": no_data_file,
    "keys-default": keys_default,
    "keys-capitals": keys_capitals,
}


def main():
    if len(sys.argv) != 5 or sys.argv[4] not in SCENARIOS:
        sys.stderr.write("usage: %s TERLIX DATA_FILE OUTPUT_DIR SCENARIO\n  scenarios: %s\n" %
                         (sys.argv[0], ", ".join(SCENARIOS)))
        return 2
    terlix, data_file, out, scenario = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    made = None
    if scenario == "cities":
        made = tempfile.NamedTemporaryFile("w", suffix=".dat", delete=False)
        made.write(CITY_DATA)
        made.close()
        data_file = made.name
    if scenario == "no-data-file":
        data_file = None
    items = read_data(data_file) if data_file else []
    quiz = Quiz(terlix, data_file, out, scenario)
    try:
        SCENARIOS[scenario](Player(quiz, items), items)
        quiz.finish()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        quiz.kill()
        print(quiz.said(), file=sys.stderr)
        return 1
    finally:
        quiz.kill()
        if made:
            os.unlink(made.name)
    print("ok: the scenario %s held" % scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
