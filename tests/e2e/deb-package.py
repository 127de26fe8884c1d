#!/usr/bin/env python3
"""The Debian package, as a user gets it.

    deb-package.py extracted DEB_DIR SOURCE_DIR BUILD_DIR
    deb-package.py apt DEB_DIR SOURCE_DIR BUILD_DIR

`extracted` unpacks vandomar_*.deb from DEB_DIR into a temporary root (dpkg-deb -x) and checks
what it holds there; `apt` installs it with apt-get (root on a throwaway machine only, as CI
is: CI set in the environment), checks the same from /, then purges it and finds none of its
files left. Either way the quiz is started through its command, headless with a script, with
HOME and XDG_DATA_HOME in a temporary folder: it asks a map question after Start Test, Help
starts the packaged viewer on the packaged help file, and the only files it writes are below
the temporary folder. Nothing the package holds names the source or build folder. Exits 0
when every check held, 77 when the run cannot be made here (with the reason), 1 naming the
first check that failed.
"""
import glob
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing is written beside the scripts
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from traces import read_trace, wait_for_trace, whole_calls  # noqa: E402

SKIP = 77
ICON_SIZES = (16, 32, 48, 64, 128, 256)
APP = "org.vandomar.Vandomar"


class Failure(Exception):
    pass


def check(holds, what, detail=""):
    if not holds:
        raise Failure(what + (":\n" + detail if detail else ""))
    print("ok: " + what)


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          **kwargs)


def check_files(root, files, hidden):
    """What the package installs, below `root` ("/" once installed); `files` are its paths."""
    usr = os.path.join(root, "usr")
    for path in ("games/vandomar", "lib/games/vandomar/terlix", "lib/games/vandomar/winhelp",
                 "lib/games/vandomar/libvandomar-sdl.so", "lib/games/vandomar/vandomar-fonts.conf",
                 "share/games/vandomar/Terlix.dat", "share/games/vandomar/Terlix.hlp",
                 "share/man/man6/vandomar.6.gz"):
        check(os.path.isfile(os.path.join(usr, path)), "the package holds /usr/" + path)

    entry = os.path.join(usr, "share/applications", APP + ".desktop")
    said = run(["desktop-file-validate", entry])
    problems = [l for l in said.stdout.splitlines() if ": hint: " not in l]
    check(said.returncode == 0 and not problems, "desktop-file-validate passes the entry", said.stdout)
    for hint in said.stdout.splitlines():
        print("  (" + hint.split(": ", 1)[1] + ")")
    with open(entry) as f:
        text = f.read()
    check("\nCategories=Education;Geography;Game;\n" in text and "\nExec=vandomar\n" in text,
          "the entry runs vandomar in Education, Geography and Game")
    metainfo = os.path.join(usr, "share/metainfo", APP + ".metainfo.xml")
    said = run(["appstreamcli", "validate", "--no-net", metainfo])
    check(said.returncode == 0, "appstreamcli validates the metainfo", said.stdout)

    for size in ICON_SIZES:
        icon = os.path.join(usr, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP))
        with open(icon, "rb") as f:
            head = f.read(24)
        check(head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (size, size),
              "the %d x %d icon is a PNG of that size" % (size, size))

    naming = []
    for path in files:
        if os.path.islink(path) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            content = f.read()
        naming += [(path, h) for h in hidden if h.encode() in content]
    check(not naming, "no file of the package names the source or build folder: %s" % naming)


def start_quiz(command, work, extra_env=None):
    """Starts the quiz by its command, traced, with a script; returns the process and trace."""
    home, data, runtime = (os.path.join(work, n) for n in ("home", "data", "run"))
    for folder in (home, data, runtime):
        os.makedirs(folder, mode=0o700, exist_ok=True)
    steps = os.path.join(work, "steps.txt")
    with open(steps, "w") as f:
        f.write("wait 300\ndump\npress OK\npress Start Test\npress OK\ndump\n"
                "press Help\necho steps done\nwait 200\n")
    env = {k: v for k, v in os.environ.items() if not k.startswith("WIN_") and k != "DISPLAY"}
    env.update(HOME=home, XDG_DATA_HOME=data, XDG_RUNTIME_DIR=runtime, WIN_BACKEND="headless",
               WIN_SCRIPT=steps, TMPDIR=work)
    env.update(extra_env or {})
    trace = os.path.join(work, "quiz.trace")
    process = subprocess.Popen(
        ["strace", "-f", "-qq", "-s", "4096", "-o", trace,
         "-e", "trace=%file,%process", command],
        cwd=work, env=env, stdout=subprocess.PIPE)
    return process, trace


def read_until(process, wanted, seconds):
    lines, buffer, deadline = [], b"", time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([process.stdout], [], [], 0.2)
        if not ready:
            continue
        chunk = os.read(process.stdout.fileno(), 65536)
        if not chunk:
            break
        buffer += chunk
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            lines.append(line.decode("latin-1"))
            if lines[-1] == wanted:
                return lines
    return lines


def status_field(dump):
    """The painted text of the quiz's status field (the first pane of its bottom bar)."""
    for line in dump:
        if line.startswith("    PaneWindowCL id=0 text=\"\" rect=4,3,"):
            texts = re.search(r"painted=\[(.*)\]$", line).group(1)
            return texts[1:-1] if texts else ""
    return None


def processes_running(program):
    found = []
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                if os.readlink("/proc/%s/exe" % pid) == program:
                    found.append(int(pid))
            except OSError:
                pass
    return found


WRITES = re.compile(r'^(\d+) +(open|openat|creat|mkdir|mkdirat|unlink|unlinkat|rename|renameat2?|'
                    r'symlink|symlinkat|link|linkat|chmod|fchmodat|truncate|utimensat)\((.*)$')


def written_paths(trace_text):
    """Paths the traced processes created, changed or removed (successful calls only)."""
    paths = []
    for line in whole_calls(trace_text):
        m = WRITES.match(line)
        if not m or re.search(r"\)\s+= -1 ", line):
            continue
        call, rest = m.group(2), m.group(3)
        if call in ("open", "openat") and not re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC", rest):
            continue
        paths += re.findall(r'"([^"]*)"', rest)[:2 if call.startswith(("rename", "link", "symlink")) else 1]
    return paths


def check_quiz(root, work):
    command = os.path.join(root, "usr/games/vandomar")
    tools = os.path.realpath(os.path.join(root, "usr/lib/games/vandomar"))
    data = os.path.realpath(os.path.join(root, "usr/share/games/vandomar"))
    viewer = os.path.join(tools, "winhelp")
    quiz, trace = start_quiz(command, work)
    try:
        lines = read_until(quiz, "steps done", 60)
        check(lines and lines[-1] == "steps done", "the script ran to its end", "\n".join(lines))
        dumps = "\n".join(lines).split('AppFrameCL id=0 text="Vandomar"')
        check(len(dumps) == 3, "the quiz's window came up and was dumped twice")
        before, after = status_field(dumps[1].splitlines()), status_field(dumps[2].splitlines())
        with open(os.path.join(data, "Terlix.dat"), "rb") as f:
            names = f.read().decode("latin-1")
        check(before == "" and after and after in names,
              "after Start Test the quiz asks a question of its data (status %r, then %r)"
              % (before, after))
        viewers, deadline = [], time.monotonic() + 30
        while not viewers and time.monotonic() < deadline:
            viewers = processes_running(viewer)
            time.sleep(0.1)
        check(viewers, "Help started the packaged help viewer")
        # The viewer is stopped once it has read the help file (or a generous while has passed).
        help_read = r'open(at)?\([^"]*"%s", O_RDONLY[^)]*\)\s+=\s+\d' % re.escape(
            os.path.join(data, "Terlix.hlp"))
        wait_for_trace(trace, help_read, 60)
        for pid in viewers:
            os.kill(pid, signal.SIGKILL)
        quiz.wait(60)
    finally:
        if quiz.poll() is None:
            quiz.kill()
        for pid in processes_running(viewer):
            os.kill(pid, signal.SIGKILL)
    text = read_trace(trace)
    viewer_lines = [line for line in text.splitlines()
                    if re.search(r"winhelp|\.hlp|exited|killed", line, re.IGNORECASE)]
    check(re.search(help_read, text), "the help viewer (or the quiz) read the packaged help file",
          "\n".join(viewer_lines[-40:]))
    outside = sorted({p for p in written_paths(text)
                      if not (p.startswith(work + "/") or p.startswith("/dev/") or p == work)})
    check(not outside, "the quiz writes nothing outside the user's folders: %s" % outside[:10])
    check(os.path.isdir(os.path.join(work, "data/vandomar/drive_c")),
          "the first start made the user's platform root with drive C: in XDG_DATA_HOME/vandomar")


def package_file(deb_dir):
    debs = sorted(glob.glob(os.path.join(deb_dir, "vandomar_*.deb")))
    if len(debs) != 1:
        raise Failure("one vandomar_*.deb in %s (found %s)" % (deb_dir, debs))
    return debs[0]


def extracted(deb_dir, hidden):
    deb = package_file(deb_dir)
    with tempfile.TemporaryDirectory(prefix="vandomar-deb.") as work:
        work = os.path.realpath(work)
        root = os.path.join(work, "root")
        said = run(["dpkg-deb", "-x", deb, root])
        check(said.returncode == 0, "dpkg-deb -x unpacks the package", said.stdout)
        files = [os.path.join(folder, name) for folder, _, names in os.walk(root) for name in names]
        check_files(root, files, hidden)
        user = os.path.join(work, "user")
        os.makedirs(user)
        check_quiz(root, user)
    return 0


def apt(deb_dir, hidden):
    if os.geteuid() != 0 or not os.environ.get("CI"):
        print("SKIPPED: installing the package with apt-get needs root on a throwaway machine "
              "(CI set in the environment, as CI services do); here uid=%d, CI=%r"
              % (os.geteuid(), os.environ.get("CI")))
        return SKIP
    if run(["dpkg-query", "-W", "vandomar"]).returncode == 0:
        print("SKIPPED: a vandomar package is installed already; its files are left alone")
        return SKIP
    deb = package_file(deb_dir)
    lock = ["-o", "DPkg::Lock::Timeout=300"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    said = run(["apt-get", "install", "-y", "--no-install-recommends"] + lock + [os.path.abspath(deb)], env=env)
    check(said.returncode == 0, "apt-get installs the package", said.stdout)
    try:
        listed = run(["dpkg", "-L", "vandomar"]).stdout.split()
        check(os.path.join("/usr/games/vandomar") in listed, "dpkg -L lists /usr/games/vandomar")
        check_files("/", listed, hidden)
        with tempfile.TemporaryDirectory(prefix="vandomar-apt.") as work:
            check_quiz("/", work)
    finally:
        said = run(["apt-get", "purge", "-y"] + lock + ["vandomar"], env=env)
    check(said.returncode == 0, "apt-get purge removes the package", said.stdout)
    left = [p for p in listed if os.path.lexists(p) and not os.path.isdir(p)]
    left += [p for p in listed if os.path.isdir(p) and "vandomar" in p and os.path.lexists(p)]
    check(not left, "nothing of the package is left: %s" % left)
    return 0


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("extracted", "apt"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, deb_dir, source, build = sys.argv[1:]
    hidden = [os.path.realpath(source), os.path.realpath(build)]
    for tool in ("strace", "dpkg-deb", "desktop-file-validate", "appstreamcli"):
        if shutil.which(tool) is None:
            print("%s is not installed (tools/install-deps.sh installs it)" % tool)
            return 2
    try:
        return extracted(deb_dir, hidden) if mode == "extracted" else apt(deb_dir, hidden)
    except Failure as failure:
        print("FAILED: " + str(failure))
        return 1


if __name__ == "__main__":
    sys.exit(main())
