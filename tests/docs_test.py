#!/usr/bin/env python3
"""Checks that the documents still say what the repository does.

  docs_test.py figures SOURCE_DIR TABLE PROGRAM=PATH...
    Every row of TABLE (docs_figures.tsv) holds a worked figure that a document quotes: the
    quotation must stand in the document exactly once, and the program, run on the row's input
    set, must print the row's figures.
  docs_test.py packages SOURCE_DIR
    Each list of debian-packages.txt is an apt-get line of the README, its packages in the same
    order, and the lines come in the order of the lists.
  docs_test.py layout SOURCE_DIR
    The README's Layout section names every top-level folder that git tracks, and no other.

A document and a quotation are compared with every run of white space made one blank, so that a
quotation may span lines; in a manual page the roff requests and escapes are first turned into
the text they print (.BR beamtrio (1) reads "beamtrio(1)", \\- reads "-").
"""

import os
import re
import subprocess
import sys
import tempfile


class Failure(Exception):
    pass


# Figures as the programs print them: a sign, digits, decimals, or the field's asterisks.
FIGURE = re.compile(r"-?\d+\.\d+|\*+")
# beamcalc's token for a figure it withholds with a reason.
NONE = "none"
# The last token of a row's figures when the run ends in a math error: function:kind.
MATH_ERROR = re.compile(r"(\w+):(DOMAIN|SING|OVERFLOW)")


def run_calculator(path, values):
    """Runs beamtrio or beamnull on one input set, without a report file, and returns its
    result figures in order, followed by function:kind when the run ends in a math error."""
    with tempfile.TemporaryDirectory() as work:
        run = subprocess.run([path], input=f"n\n{values}\n0 0 0\n".encode(), capture_output=True,
                             env={}, cwd=work, timeout=30)
    out = run.stdout.decode("ascii", "replace")
    err = run.stderr.decode("ascii", "replace")
    figures = re.findall(r"directivity: +(\S+)\r\n", out)
    if run.returncode == 3:
        error = re.search(r"^- (\w+): (\w+) error\r?$", err, re.M)
        if not error:
            raise Failure(f"exit status 3 without a math error report: {err!r}")
        return figures + [f"{error[1]}:{error[2]}"]
    if run.returncode != 0 or err:
        raise Failure(f"exit status {run.returncode}, standard error {err!r}")
    return figures


def run_beamcalc(path, values):
    """Runs beamcalc on one input set given as its arguments (options may come first), and
    returns its six figures in order, none for one it withholds."""
    run = subprocess.run([path, "--format", "csv", *values.split()], capture_output=True,
                         env={}, timeout=30)
    if run.returncode != 0 or run.stderr:
        raise Failure(f"exit status {run.returncode}, standard error {run.stderr!r}")
    row = run.stdout.decode("ascii", "replace").splitlines()[1].split(",")
    return [cell or NONE for cell in row[3:9]]


# How each program of the table is run on a row's input set. A program is added here with a
# function of the same form: (path, input set) -> the figures it prints, in order.
RUNNERS = {"beamtrio": run_calculator, "beamnull": run_calculator, "beamcalc": run_beamcalc}

ROFF_ESCAPES = [(r"\-", "-"), (r"\~", " "), (r"\&", ""), (r"\(aq", "'"), (r"\(dq", '"'),
                (r"\(bu", "*"), (r"\fB", ""), (r"\fI", ""), (r"\fR", ""), (r"\fP", ""),
                (r"\ ", " "), (r"\e", "\\")]
# Font macros whose arguments are printed; the alternating ones join them without a blank.
ROFF_FONTS = {"B": " ", "I": " ", "SH": " ", "SS": " ", "BR": "", "BI": "", "IB": "", "IR": "",
              "RB": "", "RI": ""}


def roff_text(source):
    """The text that a manual page prints, line by line, as far as the quotations need it."""
    lines = []
    for line in source.splitlines():
        if line.startswith((".", "'")):
            request, _, rest = line[1:].partition(" ")
            if request not in ROFF_FONTS:
                continue
            words = [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', rest)]
            line = ROFF_FONTS[request].join(words)
        for escape, text in ROFF_ESCAPES:
            line = line.replace(escape, text)
        lines.append(line)
    return "\n".join(lines)


def flat(text):
    return " ".join(text.split())


def document_text(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return flat(roff_text(text) if re.search(r"\.\d$", path) else text)


def read_table(path):
    """Rows of (line number, document, program, input set, figures, quotation)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5:
                raise Failure(f"{path}:{number}: {len(fields)} fields, not 5: {line!r}")
            rows.append((number, *fields))
    return rows


def check_row(source, programs, documents, row):
    _, document, program, values, figures, quote = row
    if document not in documents:
        documents[document] = document_text(os.path.join(source, document))
    found = documents[document].count(flat(quote))
    if found != 1:
        raise Failure(f"{document} holds the quotation {found} times, not once: {quote!r}")
    expected = figures.split()
    # The table itself must agree with the quotation: each figure it names stands in it.
    for figure in expected:
        if FIGURE.fullmatch(figure) and not re.search(
                r"(?<![\d.-])" + re.escape(figure) + r"(?![\d])", flat(quote)):
            raise Failure(f"the figure {figure} is not in the quotation {quote!r}")
        if not (figure in ("_", NONE) or FIGURE.fullmatch(figure) or MATH_ERROR.fullmatch(figure)):
            raise Failure(f"{figure!r} is no figure, _, none or function:kind")
    if program not in RUNNERS or program not in programs:
        raise Failure(f"no way to run {program!r}: it needs a runner and a PROGRAM=PATH argument")
    printed = RUNNERS[program](programs[program], values)
    if len(printed) != len(expected) or any(
            want not in ("_", got) for want, got in zip(expected, printed)):
        raise Failure(f"{program} on {values!r} prints {' '.join(printed)}, "
                      f"the document says {figures}")


def check_figures(source, table, program_args):
    programs = {name: os.path.abspath(path)
                for name, path in (arg.split("=", 1) for arg in program_args)}
    documents = {}
    rows = read_table(table)
    failed = 0
    for row in rows:
        try:
            check_row(source, programs, documents, row)
        except (Failure, OSError, subprocess.SubprocessError) as failure:
            failed += 1
            print(f"FAIL: {os.path.basename(table)}:{row[0]}: {failure}")
    print(f"{len(rows) - failed} passed, {failed} failed")
    return failed == 0


def readme(source):
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        return f.read()


# The lists of debian-packages.txt: a line "[NAME]" starts one, "#" starts a comment.
def package_lists(source):
    lists = []
    with open(os.path.join(source, "debian-packages.txt"), encoding="utf-8") as f:
        for line in f:
            word = line.split("#")[0].strip()
            if re.fullmatch(r"\[.+\]", word):
                lists.append([])
            elif word:
                if not lists:
                    raise Failure(f"debian-packages.txt names {word} before a list's name")
                lists[-1].append(word)
    return lists


def check_packages(source):
    try:
        wanted = ["sudo apt-get install " + " ".join(names) for names in package_lists(source)]
    except Failure as failure:
        print(f"FAIL: {failure}")
        return False
    lines = [line.strip() for line in readme(source).splitlines() if "apt-get install" in line]
    found = [line for line in lines if line in wanted]
    if found != wanted:
        print("FAIL: the README's apt-get lines\n    " + "\n    ".join(lines) +
              "\nare not the lists of debian-packages.txt, in order\n    " + "\n    ".join(wanted))
        return False
    return True


def check_layout(source):
    try:
        tracked = subprocess.run(["git", "-C", source, "ls-files"], capture_output=True,
                                 text=True, check=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        print("SKIP: the layout check needs git and a git work tree")
        sys.exit(77)
    folders = {path.split("/")[0] + "/" for path in tracked if "/" in path}
    section = re.search(r"^## Layout\n(.*?)(?=^## )", readme(source), re.M | re.S)
    if not section:
        print("FAIL: README.md has no Layout section")
        return False
    listed = set(re.findall(r"^- (.*?):", section[1], re.M))
    listed = {name for item in listed for name in re.findall(r"`([^`]+/)`", item)}
    if listed != folders:
        print(f"FAIL: the Layout section lists {sorted(listed)}; "
              f"the top-level folders are {sorted(folders)}")
        return False
    return True


def main(argv):
    if len(argv) >= 4 and argv[1] == "figures":
        return check_figures(argv[2], argv[3], argv[4:])
    if len(argv) == 3 and argv[1] == "packages":
        return check_packages(argv[2])
    if len(argv) == 3 and argv[1] == "layout":
        return check_layout(argv[2])
    print(__doc__)
    return False


if __name__ == "__main__":
    sys.exit(0 if main(sys.argv) else 1)
