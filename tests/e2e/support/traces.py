"""Reading what strace wrote of a program: calls as whole lines, and waiting for one."""
import re
import time


def whole_calls(trace_text):
    """The trace's lines with each call that another thread interrupted joined up again."""
    pending = {}
    for line in trace_text.splitlines():
        pid = line.split(" ", 1)[0]
        if line.endswith(" <unfinished ...>"):
            pending[pid] = line[:-len(" <unfinished ...>")]
            continue
        resumed = re.match(r"^(\d+) +<\.\.\. \w+ resumed>(.*)$", line)
        if resumed and pid in pending:
            yield pending.pop(pid) + resumed.group(2)
        else:
            yield line


def read_trace(trace):
    """The trace as it is now, each call on a line of its own."""
    with open(trace, encoding="latin-1") as f:
        return "\n".join(whole_calls(f.read()))


def wait_for_trace(trace, pattern, seconds):
    """The trace once a call in it matches pattern, or as it is when seconds have passed."""
    deadline = time.monotonic() + seconds
    while True:
        text = read_trace(trace)
        if re.search(pattern, text) or time.monotonic() >= deadline:
            return text
        time.sleep(0.1)
