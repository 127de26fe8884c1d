#!/usr/bin/env python3
"""Lists the longest C++ functions of the tree, with the median and 90th percentile.

    tools/function-sizes.py [--rev REV] [--top N] [--tests]

A function is a brace block at namespace level whose head holds a parameter list: free
functions, out-of-class member functions and constructors, lambdas and inline members
counted with the function or class that holds them. Its size runs from the head's first line
to the closing brace. Tests (*_test.cpp) are left out unless --tests is given. With --rev the
files are read as they were at that git revision.
"""
import argparse
import re
import statistics
import subprocess
import sys


def tracked_files(rev):
    listing = ["git", "ls-tree", "-r", "--name-only", rev] if rev else ["git", "ls-files"]
    names = subprocess.run(listing, capture_output=True, text=True, check=True).stdout.split()
    return [n for n in names if n.endswith(".cpp") and "node_modules" not in n]


def read(name, rev):
    if rev:
        return subprocess.run(["git", "show", f"{rev}:{name}"], capture_output=True,
                              text=True, check=True).stdout
    with open(name, encoding="utf-8", errors="replace") as f:
        return f.read()


def code_only(text):
    """The text with comments, strings and character literals blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            if c == '"' and i > 0 and text[i - 1] == "R":  # a raw string R"(...)"
                close = ")" + text[i + 1:text.find("(", i)] + '"'
                j = text.find(close, i)
                j = n if j < 0 else j + len(close)
            else:
                j = i + 1
                while j < n and text[j] != c and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j += 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    # Preprocessor lines are no part of any head.
    return re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)), "".join(out))


NOT_FUNCTIONS = re.compile(r"^\s*(namespace|extern|class|struct|union|enum)\b|=\s*$")


def functions(name, text):
    code = code_only(text)
    found = []
    depth_kinds = []  # for each open brace: "ns" (namespace-like) or "body"
    head_start = 0    # offset where the current head (text since the last ; { }) starts
    for i, c in enumerate(code):
        if c == ";":
            if not depth_kinds or depth_kinds[-1] == "ns":
                head_start = i + 1
        elif c == "{":
            if depth_kinds and depth_kinds[-1] != "ns":
                depth_kinds.append("inner")
                continue
            head = code[head_start:i]
            stripped = head.strip()
            if "(" in stripped and not NOT_FUNCTIONS.search(stripped):
                first = head_start + (len(head) - len(head.lstrip()))
                depth_kinds.append(("body", first, stripped))
            elif stripped and not re.match(r"^\s*(namespace|extern)\b", stripped):
                depth_kinds.append("inner")  # a class body or an initialiser
            else:
                depth_kinds.append("ns")
            head_start = i + 1
        elif c == "}":
            if not depth_kinds:
                continue
            kind = depth_kinds.pop()
            if isinstance(kind, tuple):
                _, first, head = kind
                start_line = code.count("\n", 0, first) + 1
                end_line = code.count("\n", 0, i) + 1
                title = re.sub(r"\s+", " ", head.split("(")[0]).split(" ")[-1]
                found.append((end_line - start_line + 1, f"{name}:{start_line}", title))
            if not depth_kinds or depth_kinds[-1] == "ns":
                head_start = i + 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rev")
    parser.add_argument("--top", type=int, default=15)
    parser.add_argument("--tests", action="store_true")
    args = parser.parse_args()
    everything = []
    for name in tracked_files(args.rev):
        if not args.tests and name.endswith("_test.cpp"):
            continue
        everything += functions(name, read(name, args.rev))
    sizes = sorted(s for s, _, _ in everything)
    if not sizes:
        sys.exit("no functions found")
    p90 = sizes[int(len(sizes) * 0.9)]
    print(f"{len(sizes)} functions, median {statistics.median(sizes)} lines, 90th percentile {p90}")
    for size, where, title in sorted(everything, reverse=True)[:args.top]:
        print(f"{size:5}  {title:40} {where}")


if __name__ == "__main__":
    main()
