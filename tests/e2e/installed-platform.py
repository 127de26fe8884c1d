#!/usr/bin/env python3
"""The installed platform without the trees it was built from (installed-platform.sh hides
them before it runs this).

    installed-platform.py WORK HIDDEN_FOLDER...

WORK holds the installed prefix (prefix/) and copies of the disks (disks/). The quiz is
installed from the disks by the disks' own setup, in a platform root of the run's own whose
settings record the prefix's platform folder; setup starts the installed Program Manager, which
writes the menu entries. The quiz is then started from its entry's Exec line on a virtual X
display of the run's own, traced: it loads the installed display module and its data, and no
file it (or the launcher) opens, looks for, maps or runs lies in a hidden folder. Exits 0 when
every check held, 1 naming the first that did not.
"""
import os
import re
import select
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing is written beside the scripts
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from traces import read_trace, wait_for_trace  # noqa: E402


class Failure(Exception):
    pass


def check(holds, what):
    if not holds:
        raise Failure(what)
    print("ok: " + what)


WORK = sys.argv[1]
HIDDEN = [os.path.join(f, "") for f in sys.argv[2:]]
PREFIX = os.path.join(WORK, "prefix")
PLATFORM = os.path.join(PREFIX, "lib", "vandomar")
ROOT = os.path.join(WORK, "root")
DATA = os.path.join(WORK, "data")
QUIZ_FOLDER = os.path.join(ROOT, "drive_c", "VANDOMAR")


def hidden(path):
    return any(path == h.rstrip("/") or path.startswith(h) for h in HIDDEN)


def environment(**extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("WIN_") and k not in ("DISPLAY", "FONTCONFIG_FILE", "FONTCONFIG_PATH")}
    env.update(HOME=os.path.join(WORK, "home"), XDG_DATA_HOME=DATA, WIN_ROOT=ROOT,
               XDG_RUNTIME_DIR=os.path.join(WORK, "run"), WIN_BACKEND="headless",
               PATH="/usr/local/bin:/usr/bin:/bin",
               LSAN_OPTIONS="suppressions=%s/lsan-suppressions.txt:print_suppressions=0" % WORK)
    env.update(extra)
    return {k: v for k, v in env.items() if v is not None}


class Lines:
    """The standard output of a process, a line at a time, with a time limit."""

    def __init__(self, process):
        self.process, self.buffer, self.seen = process, b"", []

    def until(self, wanted, seconds=120):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                text = line.decode("latin-1")
                self.seen.append(text)
                if text == wanted:
                    return True
            ready, _, _ = select.select([self.process.stdout], [], [], 0.2)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    return False
                self.buffer += chunk
        return False

    def rest(self, seconds=60):
        self.until(None, seconds)
        return "\n".join(self.seen)


def platform_processes():
    """Processes running a program of the run's own folders (setup, progman, the quiz)."""
    found = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            exe = os.readlink("/proc/%s/exe" % pid)
        except OSError:
            continue
        if exe.startswith(os.path.join(WORK, "")):
            found[int(pid)] = exe
    return found


def install_from_disks():
    for folder in ("home", "data", "run"):
        os.makedirs(os.path.join(WORK, folder), mode=0o700, exist_ok=True)
    os.makedirs(ROOT)
    with open(os.path.join(ROOT, "platform.ini"), "w") as ini:
        ini.write("[drives]\nA=%s/disks/disk1\nB=%s/disks/disk2\n[tools]\ndir=%s\n"
                  % (WORK, WORK, PLATFORM))
    fifo = os.path.join(WORK, "setup-steps")
    os.mkfifo(fifo)
    setup = subprocess.Popen([os.path.join(WORK, "disks", "disk1", "setup")],
                             cwd=os.path.join(WORK, "disks", "disk1"),
                             env=environment(WIN_SCRIPT=fifo), stdout=subprocess.PIPE)
    out = Lines(setup)
    steps = open(fifo, "w")

    def send(text):
        steps.write(text)
        steps.flush()

    until_idle = "wait 30000\n" * 4
    send("wait 700\nexpect Vandomar Setup\nexpect A:\\\n"
         "key Tab\ntype C:\\VANDOMAR\npress Ok\n" + until_idle +
         "expect Insert disk 2 in drive:\n"
         "click 100 54\nkey Ctrl+A\ntype B:\\\npress Ok\n" + until_idle +
         "expect Add programs to Windows Program Manager?\n")
    check(out.until('expect "Add programs to Windows Program Manager?": ok'),
          "setup from the disk copy reaches the Program Manager question:\n" + "\n".join(out.seen))
    # The second disk's unpack step runs on its own.
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and (
            not os.path.exists(os.path.join(QUIZ_FOLDER, "winhelp")) or
            os.path.exists(os.path.join(QUIZ_FOLDER, "winhelp._"))):
        time.sleep(0.1)
    send("press Yes\n" + until_idle + "expect Installation Complete!\npress OK\n")
    steps.close()
    said = out.rest()
    check(setup.wait(60) == 0 and "Installation Complete!" in said,
          "the installation completes:\n" + said)
    programs = platform_processes().values()
    check(os.path.join(PLATFORM, "progman") in programs,
          "setup started the installed Program Manager (running: %s)" % sorted(programs))


def exec_words(value):
    """An Exec value as a desktop runs it: string escapes undone, then the Exec quoting."""
    value = re.sub(r"\\(.)", lambda m: {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(
        m.group(1), m.group(1)), value)
    words, word, quoted, in_word, i = [], "", False, False, 0
    while i < len(value):
        c = value[i]
        if quoted and c == "\\" and i + 1 < len(value):
            i += 1
            word += value[i]
        elif c == '"':
            quoted, in_word = not quoted, True
        elif c == " " and not quoted:
            if in_word:
                words.append(word)
            word, in_word = "", False
        else:
            word, in_word = word + c, True
        i += 1
    if in_word:
        words.append(word)
    return words


def quiz_entry():
    entry = os.path.join(DATA, "applications", "vandomar-vandomar-1.desktop")
    check(os.path.exists(entry), "Program Manager wrote the quiz's menu entry")
    with open(entry, encoding="utf-8") as f:
        lines = [l[5:].rstrip("\n") for l in f if l.startswith("Exec=")]
    check(len(lines) == 1, "the entry has one Exec line")
    words = exec_words(lines[0])
    check(words and words[0] == os.path.join(PLATFORM, "win-launch"),
          "the entry runs the installed launcher: " + lines[0])
    return words


def traced(words, trace, **env):
    # The leak checker cannot run under a tracer; every other check of the sanitizers does.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    return subprocess.Popen(["strace", "-f", "-qq", "-s", "4096", "-o", trace,
                             "-e", "trace=%file,%process"] + words,
                            cwd="/", env=environment(**env), stdout=subprocess.PIPE)


def data_read_pattern():
    data = os.path.join(QUIZ_FOLDER, "Terlix.dat")
    return r'open(at)?\([^"]*"%s", [^)]*\)\s+=\s+\d' % re.escape(data)


def check_trace(trace):
    text = read_trace(trace)
    paths = set(re.findall(r'"(/[^"]*)"', text))
    inside = sorted(p for p in paths if hidden(p))
    check(not inside, "the launcher and the quiz touch nothing in the hidden folders: %s"
          % inside[:10])
    ran = re.findall(r'execve\("([^"]*)"', text)
    check(ran[:2] == [os.path.join(PLATFORM, "win-launch"), os.path.join(QUIZ_FOLDER, "terlix")],
          "the launcher ran the installed quiz (ran: %s)" % ran)
    check(re.search(data_read_pattern(), text), "the quiz read its installed data file")


def display_run(words):
    display_file = os.path.join(WORK, "display")
    with open(display_file, "w") as fd:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(fd.fileno()), "-screen", "0",
                                 "1024x768x24", "-nolisten", "tcp"],
                                pass_fds=[fd.fileno()], stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not open(display_file).read().strip():
            time.sleep(0.05)
        display = ":" + open(display_file).read().strip()
        check(display != ":", "Xvfb reported its display")
        trace = os.path.join(WORK, "display.trace")
        run = traced(words, trace, DISPLAY=display, WIN_BACKEND=None)
        quiz = os.path.join(QUIZ_FOLDER, "terlix")
        maps, pid = "", None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and "libvandomar-sdl.so" not in maps:
            pid = next((p for p, exe in platform_processes().items() if exe == quiz), None)
            if pid:
                try:
                    with open("/proc/%d/maps" % pid) as f:
                        maps = f.read()
                except OSError:
                    maps = ""
            time.sleep(0.2)
        module = os.path.join(PLATFORM, "libvandomar-sdl.so")
        check(module in maps, "the quiz on the display maps the installed module")
        # The map and the data are read on the start-up timer: the picture is taken once the
        # trace shows the data read (or a generous while has passed).
        wait_for_trace(trace, data_read_pattern(), 60)
        time.sleep(0.5)  # the map drawn after the data: for the picture only, nothing checks it
        subprocess.run(["import", "-window", "root", os.path.join(WORK, "installed-quiz.png")],
                       env=dict(os.environ, DISPLAY=display), check=False)
        mapped = sorted({line.split(None, 5)[5] for line in maps.splitlines()
                         if len(line.split(None, 5)) == 6 and line.split(None, 5)[5].startswith("/")})
        inside = [m for m in mapped if hidden(m)]
        check(not inside, "nothing the quiz maps lies in the hidden folders: %s" % inside)
        os.kill(pid, signal.SIGKILL)
        run.wait(30)
        check_trace(trace)
    finally:
        xvfb.kill()
        xvfb.wait()


def main():
    try:
        for folder in HIDDEN:
            check(not os.path.isdir(folder) or os.listdir(folder) == [], "%s is hidden" % folder)
        install_from_disks()
        words = quiz_entry()
        display_run(words)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAILED: " + str(failure))
        return 1
    finally:
        for pid in platform_processes():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
